// A statement that keeps no name links (the facade's formatting pass with no host event) resolves
// its names exactly as one that keeps them: the same kinds, places, parent tokens and alias
// queries on every token, the same tables and fields; only the links no reader after the parse
// uses are left out, and none of what it recorded in their place stays on the tokens once the
// statement goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DmlTestSupport.h"
#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"

namespace {

// What a parse leaves on a token and a statement that a reader may ask after the parse (of a
// name's related token, the query it leads to; the parent token of a column of an INSERT's
// select list or query alike), written out so that a difference shows in the failure message.
std::vector<std::string> Outcome(TCustomSqlStatement& s, int parsed)
{
    std::vector<std::string> out;
    out.push_back("parsed " + std::to_string(parsed) + " errors " + std::to_string(s.ErrorCount()));
    for (int i = 0; i < s.Tables().Count(); ++i)
        out.push_back("table: " + Utf8(s.Tables().Items(i)->TableName()) + " " + Utf8(s.Tables().Items(i)->TableAlias()));
    for (int i = 0; i < s.Fields().Count(); ++i)
        out.push_back("field: " + Utf8(s.Fields().Items(i)->FieldName()));
    auto at = [](const TSourceToken* t) { return t ? std::to_string(t->posinlist) : std::string("-"); };
    auto query = [](const TSourceToken* t) { return t && t->RelatedSubquery() ? t : nullptr; };
    // An INSERT's own columns and values have no parent token without links (nothing reads it:
    // it is read of a query's fields only); the names of its query have theirs.
    auto ownField = [&s](const TSourceToken* t) { return s.SqlStatementType == sstInsert && t->Location == elfieldbyattr; };
    const TSourceTokenList* tokens = s.SourceTokenList();
    for (int i = 0; i < tokens->Count(); ++i) {
        const TSourceToken* t = tokens->GetItem(i);
        if (!t->IsSolidToken())
            continue;
        out.push_back(Utf8(t->SourceCode) + " kind " + std::to_string(t->DBObjType) + " type " +
                      std::to_string(t->TokenType) + " code " + std::to_string(t->TokenCode) + " at " +
                      std::to_string(t->Location) + " determined " + std::to_string(t->isTableDetermined) +
                      " parent " + (ownField(t) ? std::string("?") : at(t->ParentToken())) + " related " +
                      at(query(t->RelatedToken())) + " subquery " +
                      std::to_string(t->RelatedSubquery() != nullptr));
    }
    return out;
}

// Parses every statement of the text as the facade's formatting pass does, with or without name
// links, and gives what each parse left. Without links, no token names a column as its child,
// and no deferred relation is marked on a token once the statements are gone.
std::vector<std::vector<std::string>> ParseAll(const std::u16string& text, bool links)
{
    GlobalFmtOpt->InitDefaultConfig();
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(text);
    korvel.GetRawSqlStatements();
    std::vector<std::vector<std::string>> outcomes;
    TLzStatementList& list = *korvel.SqlStatements();
    for (int i = 0; i < list.Count(); ++i) {
        TCustomSqlStatement* s = list.GetStatement(i);
        if (!s)
            continue;
        s->KeepsTokenMarks = false;
        s->LinksNames = links;
        const int parsed = s->ParseStatement(nullptr, false);
        outcomes.push_back(Outcome(*s, parsed));
        if (!links) {
            const TSourceTokenList* tokens = s->SourceTokenList();
            for (int k = 0; k < tokens->Count(); ++k)
                EXPECT_EQ(tokens->GetItem(k)->ChildToken(), nullptr) << k;
        }
        delete s;
        list.SetStatement(i, nullptr);
    }
    const TSourceTokenList* all = korvel.SourceTokenList();
    for (int k = 0; k < all->Count(); ++k)
        EXPECT_FALSE(all->GetItem(k)->hasDeferredRelations) << k;
    return outcomes;
}

void ExpectSameWithoutLinks(const std::u16string& text)
{
    SCOPED_TRACE(Utf8(text));
    const auto linked = ParseAll(text, true);
    const auto unlinked = ParseAll(text, false);
    ASSERT_EQ(linked.size(), unlinked.size());
    for (std::size_t i = 0; i < linked.size(); ++i)
        EXPECT_EQ(unlinked[i], linked[i]) << "statement " << i;
}

TEST(DmlNameLinks, NamesResolveAsWithLinks)
{
    // Columns of one table or of several (then not determined), of a query in FROM through its
    // alias, of an outer query, of a WITH query, three-part names, the ORDER BY of a set.
    const char16_t* cases[] = {
        u"select a, b from t1, t2 where t1.c = t2.c and d = 1",
        u"select x.k, y from (select k, y from u) x, v where x.k = v.k",
        u"select s.k from (select q.k from (select k from w) q) s where s.k > 0",
        u"select a from t where exists (select 1 from u where u.b = t.b and c = a)",
        u"with q as (select 1 a, 2 b from dual) select q.a, b from q",
        u"select scott.emp.ename, emp.sal from scott.emp where scott.emp.deptno = 10",
        u"select a from t union all select b from u order by a",
        u"insert into t (a, b) select c, d from u where u.e = 1",
        u"update t x set a = (select max(b) from u where u.k = x.k) where c = 1",
        u"delete from t where not exists (select 1 from u, v where u.k = t.k and v.j = k)",
        u"merge into t using (select k, v from u) s on (t.k = s.k) when matched then update set t.v = s.v "
        u"when not matched then insert (k, v) values (s.k, s.v)",
    };
    for (const char16_t* text : cases)
        ExpectSameWithoutLinks(text);
}

TEST(DmlNameLinks, InsertListNamesResolveAsWithLinks)
{
    // The names of an INSERT's own column and value lists: one target, several targets (then not
    // determined), a target in a block or with a query, names in the value list, a returning
    // clause, and a WITH query the values name.
    const char16_t* cases[] = {
        u"insert into t (a, b) values (1, 'x')",
        u"insert into t (a, b) values (c, d)",
        u"insert into s.t (a, b) values (t.a, s.t.b)",
        u"insert all into t1 (a, b) values (c, d) into t2 (e) values (f) select c, d, f from u",
        u"insert first when c > 0 then into t1 (a) values (c) else into t2 (b) values (c) select c from u",
        u"insert into t (a) values (b) returning a into :x",
        u"insert into (select a, b from t where c = 1) (a, b) values (1, 2)",
        u"begin insert into t (a, b) values (c, d); insert into u (a) values (a); end;",
        u"declare cursor k is select a from v; begin for r in k loop insert into t (a) values (r.a); end loop; end;",
        u"insert into t (a, b) with q as (select 1 c from dual) select c, c from q",
    };
    for (const char16_t* text : cases)
        ExpectSameWithoutLinks(text);
}

TEST(DmlNameLinks, RealWorldScriptsResolveAsWithLinks)
{
    for (const std::u16string& script : ReadCases(TIDEWELL_DML_DATA, "oracle_dml.sql"))
        ExpectSameWithoutLinks(script);
    for (const std::u16string& script : ReadCases(TIDEWELL_DML_DATA "/../../formatter_select/data", "oracle_queries.sql"))
        ExpectSameWithoutLinks(script);
}

}  // namespace

namespace {

// A parse that keeps its name links points each name part it resolves back at its name node, and
// that node holds the token in one of its roles.
TEST(DmlNameLinks, KeptLinksPointNamePartsAtTheirName)
{
    GlobalFmtOpt->InitDefaultConfig();
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(u"select scott.emp.ename, e.sal from scott.emp e where e.deptno = 10");
    korvel.GetRawSqlStatements();
    TCustomSqlStatement* s = korvel.SqlStatements()->GetStatement(0);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->ParseStatement(nullptr, false), 0);
    const TSourceTokenList* tokens = s->SourceTokenList();
    int named = 0;
    for (int k = 0; k < tokens->Count(); ++k) {
        TSourceToken* t = tokens->GetItem(k);
        const std::string text = Utf8(t->SourceCode);
        if (text != "scott" && text != "ename" && text != "sal" && text != "deptno")
            continue;
        SCOPED_TRACE(text + " at " + std::to_string(k));
        TLz_Attr* name = t->ParentAttr();
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->ObjectNameToken() == t || name->SchemaNameToken() == t || name->ColumnNameToken() == t ||
                    name->GetLastToken() == t);
        ++named;
    }
    EXPECT_EQ(named, 5);
}

}  // namespace
