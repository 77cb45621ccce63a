// The statement model a query builds: fields and aliases, joins and tables, set operands,
// the Oracle hint and name resolution of qualifiers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SelectTestSupport.h"
#include "support/EnteredNodes.h"
#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "tree/NodeTextVisitor.h"
#include "core/SourceToken.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "model/StmtClauses.h"
#include "model/StmtFields.h"
#include "model/StmtJoins.h"
#include "model/StmtTables.h"
#include "printers/SelectPrinter.h"
#include "statements/SelectStatement.h"
#include "tree/ClauseNodes.h"
#include "tree/QueryNodes.h"

namespace {

TEST(SelectModel, FieldsAliasesAndTables)
{
    ParsedSelect p(u"select a x, b as y, c from emp e, dept");
    ASSERT_NE(p.stmt, nullptr);
    ASSERT_EQ(p.result, 0);
    TSelectSqlStatement& s = *p.stmt;
    ASSERT_EQ(s.Fields().Count(), 3);
    struct Row {
        const char16_t* name;
        const char16_t* alias;
    };
    const Row rows[] = {{u"a", u"x"}, {u"b", u"y"}, {u"c", u""}};
    for (int i = 0; i < 3; ++i) {
        TLzField* f = s.Fields().Items(i);
        EXPECT_EQ(f->FieldType, lftAttr);
        EXPECT_EQ(Utf8(f->FieldName()), Utf8(rows[i].name));
        EXPECT_EQ(Utf8(f->FieldAlias()), Utf8(rows[i].alias));
    }
    EXPECT_TRUE(s.Fields().Items(1)->IsHasAs());
    ASSERT_EQ(s.JoinTables().Count(), 2);
    ASSERT_EQ(s.Tables().Count(), 2);
    EXPECT_EQ(Utf8(s.Tables().Items(0)->TableName()), "emp");
    EXPECT_EQ(Utf8(s.Tables().Items(0)->TableAlias()), "e");
    EXPECT_EQ(s.Tables().GetTableIndexByName(u"DEPT"), 1);
    EXPECT_EQ(s.Tables().GetTableIndexByAlias(u"E"), 0);
}

TEST(SelectModel, QualifierResolvesToTableAlias)
{
    ParsedSelect p(u"select e.a from emp e");
    ASSERT_EQ(p.result, 0);
    TLzField* f = p.stmt->Fields().Items(0);
    ASSERT_NE(f->FieldAttr, nullptr);
    TSourceToken* alias = p.stmt->Tables().Items(0)->TableAliasToken();
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->DBObjType, ttObjTableAlias);
    TSourceToken* tableToken = p.stmt->Tables().Items(0)->TableToken();
    ASSERT_NE(tableToken, nullptr);
    EXPECT_EQ(tableToken->RelatedToken(), alias);
}

// A qualifier names a table or an alias whatever its case and quotes; one of the same length
// that is spelt otherwise names neither and is read as a column.
TEST(SelectModel, QualifierMatchesNamesWithoutRegardToCaseOrQuotes)
{
    struct Case {
        const char16_t* sql;
        TDBObjType qualifier;
    };
    const Case cases[] = {
        {u"select E.a from emp e", ttObjTableAlias},   {u"select \"e\".a from emp e", ttObjTableAlias},
        {u"select e.a from emp \"E\"", ttObjTableAlias}, {u"select EMP.a from emp", ttObjTable},
        {u"select ex.a from emp ey", ttObjField},      {u"select emq.a from emp", ttObjField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.sql));
        ParsedSelect p(c.sql);
        ASSERT_EQ(p.result, 0);
        TLz_Attr* name = p.stmt->Fields().Items(0)->FieldAttr;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->relname->DBObjType, c.qualifier);
    }
}

// A name's first and last tokens are those of its written parts; a database link or a sort
// word after it belongs to it.
TEST(SelectModel, NameBoundsAreItsOuterParts)
{
    struct Case {
        const char16_t* sql;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {u"select a from t", "t", "t"},
        {u"select a from s.t", "s", "t"},
        {u"select a from s.t@lnk", "s", "lnk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.sql));
        ParsedSelect p(c.sql);
        ASSERT_EQ(p.result, 0);
        TLz_Attr* name = p.stmt->Tables().Items(0)->TableAttr;
        ASSERT_NE(name, nullptr);
        ASSERT_NE(name->StartToken(), nullptr);
        ASSERT_NE(name->EndToken(), nullptr);
        EXPECT_EQ(Utf8(name->StartToken()->SourceCode), c.first);
        EXPECT_EQ(Utf8(name->EndToken()->SourceCode), c.last);
    }
}

TEST(SelectModel, UnqualifiedColumnOverTwoTables)
{
    struct Case {
        const char* what;
        bool hostKnowsSecond;
        int parent;  // index of the table whose token becomes the column's parent
        bool determined;
    };
    const Case cases[] = {{"no host handler", false, 0, false}, {"host confirms the second table", true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TKorvel korvel(DbVOracle);
        korvel.SetSqlTextFromString(u"select a from t1, t2");
        korvel.GetRawSqlStatements();
        auto* s = dynamic_cast<TSelectSqlStatement*>(korvel.SqlStatements()->GetStatement(0));
        ASSERT_NE(s, nullptr);
        std::vector<std::u16string> reported;
        s->Events().OnFieldToken = [&](TLz_Node*, TSourceToken* t, TCustomSqlStatement*) { reported.push_back(t->SourceCode); };
        if (c.hostKnowsSecond)
            s->Events().OnMetaDatabaseTableColumn = [](TCustomSqlStatement*, const std::u16string&, const std::u16string& table,
                                              const std::u16string&) { return table == u"t2"; };
        ASSERT_EQ(s->Parse(), 0);
        TSourceToken* column = s->Fields().Items(0)->FieldAttr->LastToken();
        EXPECT_EQ(column->ParentToken(), s->Tables().Items(c.parent)->TableToken());
        EXPECT_EQ(column->isTableDetermined, c.determined);
        EXPECT_EQ(reported, std::vector<std::u16string>{u"a"});
    }
}

TEST(SelectModel, CommonTableExpressionNames)
{
    ParsedSelect p(u"with q as (select 1 a from dual) select q.a from q");
    ASSERT_EQ(p.result, 0);
    ASSERT_NE(p.stmt->cte, nullptr);
    ASSERT_EQ(p.stmt->cte->ctes().size(), 1u);
    TCommonTableExpression* entry = p.stmt->cte->ctes()[0];
    ASSERT_NE(entry->ndSelect_with_parens, nullptr);
    EXPECT_EQ(entry->ndSelect_with_parens->Fields().Count(), 1);
    TSourceToken* name = entry->ndTablename->LastToken();
    EXPECT_EQ(name->DBObjType, ttobjTableCTE);
    EXPECT_GE(p.stmt->TableTokens().IndexOf(name), 0);
    TSourceToken* used = p.stmt->Tables().Items(0)->TableToken();
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->DBObjType, ttobjTableCTE);
    EXPECT_EQ(used->ParentToken(), name);
}

// An entry's plain text keeps AS on the name's line; its pretty text starts a line with AS.
TEST(SelectModel, CommonTableExpressionTexts)
{
    ParsedSelect p(u"with q(x,y) as (select 1, 2 from dual) select x from q");
    ASSERT_EQ(p.result, 0);
    TCommonTableExpression* entry = p.stmt->cte->ctes()[0];
    EXPECT_EQ(Utf8(entry->AsText().substr(0, 11)), "q(x,y) as (");
    EXPECT_EQ(Utf8(entry->AsPrettyText().substr(0, 11)), "q(x,y)\r\nAS ");
}

TEST(SelectModel, SetOperationHasTwoOperands)
{
    ParsedSelect p(u"select a from t union all select b from u");
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(p.stmt->SelectSetType, sltUnionAll);
    ASSERT_NE(p.stmt->LeftStmt, nullptr);
    ASSERT_NE(p.stmt->RightStmt, nullptr);
    EXPECT_EQ(p.stmt->LeftStmt->Fields().Count(), 1);
    EXPECT_EQ(p.stmt->RightStmt->JoinTables().Count(), 1);
    EXPECT_EQ(p.stmt->Fields().Count(), 0);
    EXPECT_EQ(p.stmt->JoinTables().Count(), 0);
}

TEST(SelectModel, OracleHintCollectsOnlyHintComments)
{
    ParsedSelect p(u"select /* c */ /*+ first_rows */ --+ index(t i)\n a from t");
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(Utf8(p.stmt->OracleHint), "/*+ first_rows */ --+ index(t i)");
}

TEST(SelectModel, FieldLookupByNameAndAlias)
{
    ParsedSelect p(u"select t.a, b + 1 as c from t");
    ASSERT_EQ(p.result, 0);
    TSourceToken probe(nullptr);
    probe.SourceCode = u"A";
    TSourceToken* found = p.stmt->isFieldInFields(&probe, false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Utf8(found->SourceCode), "a");
    probe.SourceCode = u"c";
    EXPECT_EQ(p.stmt->isFieldInFields(&probe, false), nullptr);
    EXPECT_NE(p.stmt->isFieldInFields(&probe, true), nullptr);
}

TEST(SelectModel, SubqueryInFromIsATableOfItsOwn)
{
    ParsedSelect p(u"select x.a from (select a from t) x");
    ASSERT_EQ(p.result, 0);
    ASSERT_EQ(p.stmt->Tables().Count(), 1);
    TLzTable* table = p.stmt->Tables().Items(0);
    EXPECT_EQ(table->TableType, lttSubquery);
    ASSERT_NE(table->SubQuery, nullptr);
    EXPECT_EQ(Utf8(table->TableAlias()), "x");
}

// A parenthesised subquery answers its end from its closing parenthesis; the answer is the one
// the walk over all its parts finds, whatever stands inside (comments, ORDER BY, a set operation,
// several pairs of parentheses).
TEST(SelectModel, ParenthesisedSubqueryEndIsTheWalksEnd)
{
    const std::u16string texts[] = {
        u"select x.a from (select a from t) x",
        u"select x.a from (select a /* last */ from t -- note\n) x",
        u"select x.a from ((select a from t order by a)) x",
        u"select x.a from ((select a from t) order by 1) x",
        u"select x.a from (select a from t union all select b from u) x",
    };
    for (const std::u16string& text : texts) {
        ParsedSelect p(text);
        ASSERT_EQ(p.result, 0) << Utf8(text);
        ASSERT_EQ(p.stmt->Tables().Count(), 1) << Utf8(text);
        TLz_Node* sub = p.stmt->Tables().Items(0)->SubQuery;
        ASSERT_NE(sub, nullptr) << Utf8(text);
        auto* query = dynamic_cast<TSelectSqlStatement*>(sub);
        ASSERT_NE(query, nullptr) << Utf8(text);
        EXPECT_GT(query->WithParenthesis, 0) << Utf8(text);
        TLzGetTokenVisitor walk;
        walk.ParseTree = sub;
        walk.TokenPos = 2;
        walk.FindToken();
        ASSERT_NE(walk.ResultToken, nullptr) << Utf8(text);
        EXPECT_EQ(sub->EndToken(), walk.ResultToken) << Utf8(text);
        EXPECT_EQ(Utf8(sub->EndToken()->SourceCode), ")") << Utf8(text);
    }
}

TEST(SelectModel, DescriptionText)
{
    ParsedSelect p(u"select a, b from t where x = 1");
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(Utf8(p.stmt->AsText()), Utf8(u"Select a,\r\nb\r\nFrom t\r\nWhere x = 1"));
}

// ORDER BY and the locking clause attached outside a parenthesised query both move the pairs
// counted so far in front of the clause; a second clause of either kind is refused.
TEST(SelectModel, TrailingClausesOfAParenthesisedQuery)
{
    struct Case {
        const char* what;
        bool sort;
        bool lock;
    };
    const Case cases[] = {{"order by", true, false}, {"for update", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLz_SelectStmt select;
        select.subqueryNested = 2;
        TLz_List sort;
        TLz_for_update_clause lock;
        MergeSelectOptions(&select, c.sort ? &sort : nullptr, c.lock ? &lock : nullptr, nullptr);
        EXPECT_EQ(select.subqueryNested, 0);
        EXPECT_EQ(select.subqueryNestedBeforeOrderby, 2);
        EXPECT_EQ(select.sortClause, c.sort ? &sort : nullptr);
        EXPECT_EQ(select.forUpdate, c.lock ? &lock : nullptr);
        EXPECT_THROW(MergeSelectOptions(&select, c.sort ? &sort : nullptr, c.lock ? &lock : nullptr, nullptr),
                     std::runtime_error);
    }
}

TEST(SelectModel, ForeignRootIsRefused)
{
    TSelectSqlStatement s(DbVOracle);
    EXPECT_EQ(s.DoParseStatement(nullptr), -1);
    EXPECT_EQ(s.Fields().Count(), 0);
}

// The XML form names each clause by its element, in order; a plain query without WITH and
// trailing clauses has no statement wrapper, a set operation always has one.
TEST(SelectModel, XmlElementsInOrder)
{
    auto inOrder = [](const std::u16string& xml, std::initializer_list<const char16_t*> elements) {
        std::size_t at = 0;
        for (const char16_t* e : elements) {
            at = xml.find(e, at);
            if (at == std::u16string::npos)
                return ::testing::AssertionFailure() << "missing or out of order: " << Utf8(e) << " in " << Utf8(xml);
        }
        return ::testing::AssertionSuccess();
    };
    ParsedSelect plain(u"select distinct a from t where b = 1 start with p is null connect by prior id = p "
                       u"group by a having count(*) > 1 order by a");
    ASSERT_EQ(plain.result, 0);
    const std::u16string xml = plain.stmt->AsXmlText();
    EXPECT_TRUE(inOrder(xml, {u"<fullselectstmt nestlevel=\"0\">", u"<subselectstmt>", u"<distinctclause>",
                              u"<selectclause>", u"<fromclause>", u"<whereclause>", u"<startwithclause>",
                              u"<connectbyclause>", u"<groupbyclause>", u"<havingclause>", u"</subselectstmt>",
                              u"</fullselectstmt>"}));
    EXPECT_EQ(xml.find(u"<selectstmt>"), std::u16string::npos);

    ParsedSelect set(u"with q as (select 1 a from dual) select a from q union all select b from u for update");
    ASSERT_EQ(set.result, 0);
    EXPECT_TRUE(inOrder(set.stmt->AsXmlText(), {u"<selectstmt>", u"<subselectstmt>", u"<setopclause>union all</setopclause>",
                                               u"<subselectstmt>", u"</fullselectstmt>", u"</selectstmt>"}));
}

// The printer's select list pads each name to the widest aliased one; the INTO list's pretty text.
TEST(SelectModel, PrinterTexts)
{
    ParsedSelect p(u"select a x, longer_name y into v1, v2 from t");
    ASSERT_EQ(p.result, 0);
    const std::u16string list = p.stmt->SelectClausePPText();
    EXPECT_NE(list.find(u"longer_name"), std::u16string::npos) << Utf8(list);
    EXPECT_EQ(p.stmt->Fields().Items(0)->FieldNameWidth, p.stmt->Fields().Items(1)->FieldNameLen());
    EXPECT_NE(p.stmt->IntoClauseAsPrettyText().find(u"v2"), std::u16string::npos);
}

}  // namespace

namespace {

// The statement's printer, made on request: clause keywords in a column at the margin under
// each keyword alignment, a set operation around its operator, nothing for text that does not
// parse, and the owner message for a printer given another node.
TEST(SelectPrinter, WritesTheQueryClauseByClause)
{
    struct Case {
        const char* name;
        TAlignOption align;
        const char16_t* sql;
        std::vector<const char16_t*> lines;
    };
    const Case cases[] = {
        // ORDER BY widens the left-aligned column to eight, SELECT included.
        {"left-aligned", aloLeft, u"select a, b from t where x = 1 order by a",
         {u"SELECT   a,", u"         b", u"FROM     t", u"WHERE    x = 1", u"ORDER BY a"}},
        {"right-aligned", aloRight, u"select a from t where x = 1 group by a having max(b) > 1",
         {u"SELECT a", u"  FROM t", u" WHERE x = 1", u" GROUP BY a", u"HAVING max(b) > 1"}},
        {"set operation", aloLeft, u"select a from t union all select b from u",
         {u"SELECT a", u"FROM   t", u"UNION ALL", u"SELECT b", u"FROM   u"}},
    };
    const TAlignOption saved = GlobalFmtOpt->Select_keywords_alignOption();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalFmtOpt->SetSelect_keywords_alignOption(c.align);
        ParsedSelect p(c.sql);
        ASSERT_EQ(p.result, 0);
        for (TSelectSqlStatement* s : {p.stmt, p.stmt->LeftStmt, p.stmt->RightStmt})
            if (s)
                s->CreatePP();
        std::u16string expected;
        for (const char16_t* l : c.lines)
            expected += (expected.empty() ? u"" : u"\r\n") + std::u16string(l);
        ASSERT_NE(p.stmt->PrettyPrinter(), nullptr);
        EXPECT_EQ(Utf8(p.stmt->PrettyPrinter()->AsPrettyText()), Utf8(expected));
        EXPECT_FALSE(p.stmt->InPrettyPrint && p.stmt->SelectSetType == sltNone);
    }
    GlobalFmtOpt->SetSelect_keywords_alignOption(saved);
}

TEST(SelectPrinter, UnparsedTextAndForeignOwner)
{
    ParsedSelect bad(u"select a, from t");
    ASSERT_NE(bad.stmt, nullptr);
    bad.stmt->CreatePP();
    ASSERT_NE(bad.stmt->PrettyPrinter(), nullptr);
    EXPECT_EQ(Utf8(bad.stmt->PrettyPrinter()->AsPrettyText()), "");
    EXPECT_FALSE(bad.stmt->IsParsed);
    // The caller learns that the statement did not parse; its errors say why.
    EXPECT_EQ(bad.stmt->PrettyPrinter()->LastOutcome(), TPrintOutcome::NotParsed);
    std::u16string out = u"kept";
    EXPECT_FALSE(bad.stmt->PrettyPrinter()->TryPrettyText(out));
    EXPECT_EQ(out, u"kept");
    EXPECT_GT(bad.stmt->ErrorCount(), 0);

    ParsedSelect p(u"select a from t");
    ASSERT_EQ(p.result, 0);
    TSelectSqlStatementPP foreign(nullptr);
    p.stmt->Tables().Items(0)->InsertComponent(&foreign);
    EXPECT_EQ(Utf8(foreign.AsPrettyText()), "Owner class should be TSelectSqlStatement, error classtype:TLzTable");
}

// What a parse leaves on a statement: its text from the model, its tables and fields, and per
// token the kind, type and place name resolution gave it with its links, written out so that a
// difference shows in the failure message.
std::vector<std::string> ParseOutcome(TSelectSqlStatement& s)
{
    std::vector<std::string> out;
    out.push_back("text: " + Utf8(s.AsText()));
    for (int i = 0; i < s.Tables().Count(); ++i)
        out.push_back("table: " + Utf8(s.Tables().Items(i)->TableName()) + " " +
                      Utf8(s.Tables().Items(i)->TableAlias()));
    for (int i = 0; i < s.Fields().Count(); ++i)
        out.push_back("field: " + Utf8(s.Fields().Items(i)->FieldName()) + " " +
                      Utf8(s.Fields().Items(i)->FieldAlias()));
    auto at = [](const TSourceToken* t) { return t ? std::to_string(t->posinlist) : std::string("-"); };
    const TSourceTokenList* tokens = s.SourceTokenList();
    for (int i = 0; i < tokens->Count(); ++i) {
        TSourceToken* t = tokens->GetItem(i);
        if (!t->IsSolidToken())
            continue;
        const TSourceTokenList* related = t->RelatedTokensIfAny();
        out.push_back(Utf8(t->SourceCode) + " kind " + std::to_string(t->DBObjType) + " type " +
                      std::to_string(t->TokenType) + " code " + std::to_string(t->TokenCode) + " at " +
                      std::to_string(t->Location) + " parent " + at(t->ParentToken()) + " related " +
                      at(t->RelatedToken()) + " links " + std::to_string(related ? related->Count() : 0));
    }
    return out;
}

TEST(SelectModel, ParsedAgainGivesTheSameModel)
{
    // A second parse starts from the tokens as they were before the first: the names it resolves
    // are not passed over for the marks the first one left.
    const char16_t* cases[] = {
        u"select e.ename, d.dname From emp e, dept d where e.deptno = d.deptno",
        u"select a, t2.b from t1 join t2 on t1.id = t2.id",
        u"with q as (select 1 a from dual) select q.a from q",
        u"select x from (select y x from u) s where exists (select 1 from v where v.k = s.x)",
        u"select :b, f(c), scott.emp.c from scott.emp where c = :v",
        u"select a from t union all select b from u order by 1",
    };
    for (const char16_t* text : cases) {
        SCOPED_TRACE(Utf8(text));
        ParsedSelect p(text);
        ASSERT_NE(p.stmt, nullptr);
        ASSERT_EQ(p.result, 0);
        const std::vector<std::string> first = ParseOutcome(*p.stmt);
        for (int again = 0; again < 2; ++again) {
            ASSERT_EQ(p.stmt->Parse(), 0);
            EXPECT_EQ(ParseOutcome(*p.stmt), first);
        }
    }
    // The case as reported: the tables keep their names in the statement's text.
    ParsedSelect p(u"select e.ename From emp e, dept d");
    ASSERT_EQ(p.result, 0);
    ASSERT_EQ(p.stmt->Parse(), 0);
    EXPECT_NE(Utf8(p.stmt->AsText()).find("From emp e,dept d"), std::string::npos) << Utf8(p.stmt->AsText());
}

TEST(SelectModel, StatementOfItsOwnTextParsedAgain)
{
    // A statement given its own text lexes it once; the second parse reads the same tokens.
    TSelectSqlStatement stmt(DbVOracle);
    stmt.SetRawSqlText(u"select e.a, d.b from emp e, dept d where e.id = d.id");
    ASSERT_EQ(stmt.Parse(), 0);
    const std::string first = Utf8(stmt.AsText());
    ASSERT_EQ(stmt.Parse(), 0);
    EXPECT_EQ(Utf8(stmt.AsText()), first);
    ASSERT_EQ(stmt.Tables().Count(), 2);
    EXPECT_EQ(Utf8(stmt.Tables().Items(0)->TableName()), "emp");
    EXPECT_EQ(Utf8(stmt.Tables().Items(1)->TableName()), "dept");
}

// Name resolution reads a table's name in place: for every kind of FROM source it is the name
// TableName() gives, also while the name is shown pretty.
TEST(SelectModel, TableNameReadInPlaceIsTheTableName)
{
    const char16_t* froms[] = {u"emp", u"scott.emp e", u"\"Emp\" x", u"emp@remote", u"(select 1 from dual) s",
                               u"table(f(1)) t", u"db.scott.emp"};
    for (const char16_t* from : froms) {
        SCOPED_TRACE(Utf8(from));
        ParsedSelect p(u"select 1 from " + std::u16string(from));
        ASSERT_EQ(p.result, 0);
        ASSERT_GT(p.stmt->Tables().Count(), 0);
        for (const bool pretty : {false, true})
            for (TLzTable* t : p.stmt->Tables()) {
                if (t->TableAttr)
                    t->TableAttr->InPrettyPrint = pretty;
                std::u16string spare;
                EXPECT_EQ(Utf8(std::u16string(t->TableNameView(spare))), Utf8(t->TableName()));
            }
    }
}

bool IsQuery(const TLz_Node* n) { return n->ModelKind() == TLz_Node::TLzModelKind::SelectStatement; }

// Query blocks, tables, joins and join lists answer their first token from their first parts too
// (other nodes may keep a first token set by hand, which is not the walk's).
bool StartFromParts(TLz_Node* n)
{
    return IsQuery(n) || dynamic_cast<TLzTable*>(n) || dynamic_cast<TLzJoin*>(n) || dynamic_cast<TLzJoinList*>(n);
}

std::string BoundText(const TSourceToken* t)
{
    return t ? Utf8(t->SourceCode) + "@" + std::to_string(t->posinlist) : std::string("-");
}

// Every node of a statement answers the last token the walk over it finds: a query block (a set
// branch, a subquery) from its last parts, an EXISTS or a subquery operand from the query's own
// end, tables, joins and join lists from their last parts, and query blocks, tables, joins and
// join lists their first token from their first parts, whichever clause or part ends them and
// whether the parts were asked before or not.
TEST(SelectModel, BoundsMatchTheWalk)
{
    const std::u16string texts[] = {
        u"select a from t where b = 1 union select c from u where d > 2 and e < 3",
        u"select a, count(*) from t group by a having count(*) > 1 union all "
        u"select b, 1 from u having count(*) > 0 group by b",
        u"select a from t connect by prior a = b start with c is null minus select 1 from dual",
        u"select a from t1 join t2 on t1.x = t2.y intersect select b from t3, t4 x",
        u"select a from t where x in (select b from u union select c from v order by 1)",
        u"select distinct a from t union select b from u order by 1",
        u"(select a from t) union (select b from u where c = 1) union select d from v group by d",
        u"select a from t where exists (select 1 from u where u.k = t.k for update)",
        u"select (select max(b) from u) m from t where not exists (select 1 from v) and c = (select 2 from w)",
        u"select 1 from (t1 join t2 on t1.a = t2.a), t3 s left join t5 on t5.b = s.b "
        u"union select 2 from t6 natural join t7",
        u"select 1 from scott.emp e, \"Emp\" x, emp@remote, table(f(1)) t, (select 1 from dual) s "
        u"union select 2 from t8 cross join t9",
        u"select a from t where x in (with w as (select 1 c from dual) select c from w union select 2 from dual)",
    };
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(Utf8(text));
        ParsedSelect walked(text);
        ASSERT_EQ(walked.result, 0);
        const std::vector<TLz_Node*> walkedNodes = NodesOf(walked.stmt);
        std::string expected;
        int queries = 0;
        for (TLz_Node* n : walkedNodes) {
            for (const int tokenPos : {1, 2}) {
                if (tokenPos == 1 && !StartFromParts(n))
                    continue;
                TLzGetTokenVisitor v;
                v.ParseTree = n;
                v.TokenPos = tokenPos;
                v.FindToken();
                expected += BoundText(v.ResultToken) + " ";
            }
            queries += IsQuery(n) ? 1 : 0;
        }
        EXPECT_GE(queries, 2);
        for (const bool partsFirst : {false, true}) {
            ParsedSelect asked(text);
            ASSERT_EQ(asked.result, 0);
            const std::vector<TLz_Node*> nodes = NodesOf(asked.stmt);
            ASSERT_EQ(nodes.size(), walkedNodes.size());
            if (partsFirst)
                for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
                    if (!IsQuery(*it)) {
                        (*it)->StartToken();
                        (*it)->EndToken();
                    }
            std::string bounds;
            for (TLz_Node* n : nodes) {
                if (StartFromParts(n))
                    bounds += BoundText(n->StartToken()) + " ";
                bounds += BoundText(n->EndToken()) + " ";
            }
            EXPECT_EQ(bounds, expected) << (partsFirst ? "parts asked first" : "parts not asked");
        }
    }
}

}  // namespace
