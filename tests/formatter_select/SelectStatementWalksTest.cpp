// What a host reaches through the statement walks and the facade's secondary outputs:
// substitution variables supplied before the text is read, the text rebuilt from a parse, the
// fields of an expression, the objects a statement names, the removal of conditions on dropped
// host variables, and the enumerators of the statement model's lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SelectTestSupport.h"
#include "core/SourceToken.h"
#include "core/SubstitutionVars.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "model/StmtClauses.h"
#include "model/StmtJoins.h"
#include "model/StmtTables.h"
#include "statements/SelectStatement.h"
#include "tree/Expression.h"

namespace {

// Runs the processor over text with a handler that gives each name listed its value.
std::u16string Substitute(const std::u16string& text, const std::vector<std::pair<std::u16string, std::u16string>>& values,
                          std::vector<std::u16string>* names = nullptr)
{
    TSubStitutionVarProcess p;
    p.SetSqlText(text);
    // The handler has to be in place before ProcessIt, which is what calls it. The expected name
    // lists hold each occurrence once, so the event must fire a single time with the whole list.
    p.SetSubstitutionVarProcessEvent([&](TSubstitutionVarList* list) {
        for (int i = 0; i < list->Count(); ++i) {
            TSubstitutionVar* v = list->SubstitutionVars(i);
            if (names)
                names->push_back(v->VarName());
            // Names are compared with their ampersands, so &b and &&b are different keys. The loop
            // does not stop at a match: if a name were listed twice, the later value would win.
            for (const auto& [name, value] : values)
                if (v->VarName() == name)
                    v->SetVarValue(value);
        }
    });
    p.ProcessIt();
    // The processor replaces the text it holds, so the result is read back from the same property
    // the input was set through.
    return p.SqlText();
}

TEST(SubstitutionVars, FoundInTextOrderAndReplaced)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<std::pair<std::u16string, std::u16string>> values;
        // One entry per occurrence, not per name: &a used twice is expected twice, in text order.
        std::vector<std::u16string> found;
        std::u16string result;
    };
    // In the second row the name stops before the 0, so &a10 is the variable &a1 followed by a
    // plain 0, and the value 9 gives 90. In the third row &v gets no value and becomes one blank,
    // which with its two neighbours leaves three between select and from.
    const Case cases[] = {
        {"single twice, double once", u"select &a, &&b from t where x = &a",
         {{u"&a", u"1"}, {u"&&b", u"2"}},
         {u"&a", u"&&b", u"&a"},
         u"select 1, 2 from t where x = 1"},
        {"zero ends the name", u"select &a10 from t", {{u"&a1", u"9"}}, {u"&a1"}, u"select 90 from t"},
        {"empty value is one blank", u"select &v from t", {}, {u"&v"}, u"select   from t"},
        {"lone ampersand at the end", u"select 1 from t &", {{u"&", u"x"}}, {u"&"}, u"select 1 from t x"},
        {"inside strings and comments too", u"select '&s' from t -- &c", {{u"&s", u"S"}, {u"&c", u"C"}},
         {u"&s", u"&c"}, u"select 'S' from t -- C"},
        {"names with $ # _", u"&v$x_#1 + &&w", {{u"&v$x_#1", u"a"}, {u"&&w", u"b"}}, {u"&v$x_#1", u"&&w"}, u"a + b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u16string> found;
        // Runs first because the call also fills found, which the next check compares.
        EXPECT_EQ(Utf8(Substitute(c.text, c.values, &found)), Utf8(c.result));
        EXPECT_EQ(found, c.found);
    }
}

TEST(SubstitutionVars, ListLookupAndOwnership)
{
    TSubStitutionVarProcess p;
    p.SetSqlText(u"&Abc &x");
    p.ProcessIt();  // no handler: the text stays, the list is filled
    EXPECT_EQ(Utf8(p.SqlText()), "&Abc &x");
    TSubstitutionVarList* list = p.SubstitutionVarList();
    ASSERT_EQ(list->Count(), 2);
    // The lookup ignores letter case: &ABC finds the variable written &Abc. A name that is not in
    // the list gives -1, not an exception.
    EXPECT_EQ(list->GetSubstitutionVarIndexByName(u"&ABC"), 0);
    EXPECT_EQ(list->GetSubstitutionVarIndexByName(u"&y"), -1);
    EXPECT_EQ(list->IndexOf(list->First()), 0);
    // With two entries the valid indexes are 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(list->SubstitutionVars(2), std::out_of_range);

    TSubstitutionVarList borrowed(false);
    // Allocated on the heap because ClearAndFree deletes it. The pointer must not be used after
    // that call.
    auto* v = new TSubstitutionVar();
    borrowed.Add(v);
    borrowed.ClearAndFree();  // frees even though the list does not own
    EXPECT_EQ(borrowed.Count(), 0);
    EXPECT_FALSE(borrowed.OwnsObjects());

    // A handler that throws leaves the text as far as it got.
    TSubStitutionVarProcess failing;
    failing.SetSqlText(u"&a");
    failing.SetSubstitutionVarProcessEvent([](TSubstitutionVarList*) { throw std::runtime_error("no"); });
    // The handler's exception must not leave ProcessIt: if it did, the test would end here and the
    // text check would not run.
    failing.ProcessIt();
    EXPECT_EQ(Utf8(failing.SqlText()), "&a");
}

TEST(SubstitutionVars, FacadeAndStatementAskTheHostBeforeReading)
{
    // Gives every variable the same value whatever its name, so finding emp as the table name
    // proves that the parser read the replaced text.
    auto handler = [](TSubstitutionVarList* list) {
        for (int i = 0; i < list->Count(); ++i)
            list->SubstitutionVars(i)->SetVarValue(u"emp");
    };
    TKorvel korvel(DbVOracle);
    korvel.OnSubstitutionVar = handler;
    // The semicolon is not part of the variable's name and still ends the statement after the
    // replacement.
    korvel.SetSqlTextFromString(u"select a\nfrom &tab;");
    ASSERT_EQ(korvel.Parse(), 0);
    TCustomSqlStatement* s = korvel.SqlStatements()->GetStatement(0);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Tables().Count(), 1);
    EXPECT_EQ(Utf8(s->Tables().GetTable(0)->TableName()), "emp");

    // Without the option the text is read as written.
    TKorvel off(DbVOracle);
    off.OnSubstitutionVar = handler;
    // Substitution is on unless switched off: the facade above never set this option and still
    // called the handler.
    off.IsProcessSubstitutionVar = false;
    off.SetSqlTextFromString(u"select a from &tab");
    // The return value is left unchecked, since this part is about the table name and not about
    // whether such a text parses.
    off.Parse();
    ASSERT_NE(off.SqlStatements()->GetStatement(0), nullptr);
    // With any count other than one the expression yields an empty string, so the comparison fails
    // with a message instead of indexing a table that is not there.
    EXPECT_EQ(off.SqlStatements()->GetStatement(0)->Tables().Count() == 1
                  ? Utf8(off.SqlStatements()->GetStatement(0)->Tables().GetTable(0)->TableName())
                  : std::string(),
              "&tab");

    // A statement given its own text.
    TSelectSqlStatement stmt(DbVOracle);
    // The statement has an event of its own, so substitution works without a facade around it.
    // Both the event and the text are set before Parse.
    stmt.OnSubstitutionVar = handler;
    stmt.SetRawSqlText(u"select a from &t");
    ASSERT_EQ(stmt.Parse(), 0);
    ASSERT_EQ(stmt.Tables().Count(), 1);
    EXPECT_EQ(Utf8(stmt.Tables().GetTable(0)->TableName()), "emp");
}

TEST(TextFromParseTree, RebuildsEachStatementWithItsComments)
{
    const std::u16string script = u"-- first\r\nselect a, /* inner */ b\r\n  from t; -- after\r\n\r\n"
                                  u"/* head */\r\nselect c from u where x = 1;\r\n-- tail\r\n";
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(script);
    ASSERT_EQ(korvel.Parse(), 0);
    ASSERT_EQ(korvel.SqlStatements()->Count(), 2);
    // The line break after the first statement holds the empty line too.
    EXPECT_EQ(Utf8(korvel.SqlStatements()->GetStatement(0)->GetTextFromParseTree()),
              "-- first\r\nselect a, /* inner */ b\r\n  from t; -- after\r\n\r\n");
    EXPECT_EQ(Utf8(korvel.SqlStatements()->GetStatement(1)->GetTextFromParseTree()),
              "/* head */\r\nselect c from u where x = 1;\r\n-- tail\r\n");
    // The facade adds a line break between the statements: two follow "-- after" in the script and
    // three here, so the joined text is not the script byte for byte.
    EXPECT_EQ(Utf8(korvel.GetTextFromParseTree()),
              "-- first\r\nselect a, /* inner */ b\r\n  from t; -- after\r\n\r\n\r\n"
              "/* head */\r\nselect c from u where x = 1;\r\n-- tail\r\n");

    // A statement with errors gives its messages instead; one not parsed gives nothing.
    TKorvel bad(DbVOracle);
    bad.SetSqlTextFromString(u"select from;");
    // The failure is intended, so the result is not asserted.
    bad.Parse();
    TCustomSqlStatement* s = bad.SqlStatements()->GetStatement(0);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->GetTextFromParseTree().empty());
    // The facade sets a line break before the messages, even though this is the first statement.
    EXPECT_EQ(Utf8(bad.GetTextFromParseTree()), Utf8(u"\r\n" + s->ErrorMessages()));
}

TEST(StatementWalks, FieldsOfAnExpression)
{
    TSelectSqlStatement stmt(DbVOracle);
    stmt.SetRawSqlText(u"select 1 from emp e, dept where e.deptno = dept.id and upper(name) = 'X' and sal > 10");
    ASSERT_EQ(stmt.Parse(), 0);
    ASSERT_NE(stmt.WhereClause, nullptr);
    // The vector starts with an entry of its own, which shows that the call clears it and does not
    // append.
    std::vector<std::u16string> fields{u"left over"};
    stmt.GetFieldsFromExpr(stmt.WhereClause, fields);
    std::vector<std::string> got;
    for (const auto& f : fields)
        got.push_back(Utf8(f));
    // Fields come in text order with their qualifiers. The function name upper and the literals
    // 'X' and 10 are left out, but the column inside the call is found.
    EXPECT_EQ(got, (std::vector<std::string>{"e.deptno", "dept.id", "name", "sal"}));
}

TEST(StatementWalks, OneRecordPerObjectWithAllItsTokens)
{
    TSelectSqlStatement stmt(DbVOracle);
    stmt.SetRawSqlText(u"select e.ename, e.sal, upper(e.job) from emp e where e.deptno in "
                       u"(select d.deptno from dept d where d.loc = 'X')");
    ASSERT_EQ(stmt.Parse(), 0);
    stmt.InspectDBObject();
    // A reference to the statement's own records, so the lookup below also sees the result of the
    // second run.
    auto& objs = stmt.InspectedDBObjs();
    // Kind and name must both match, since a table and a column may share a name. The pointer
    // returned is still owned by the list.
    auto find = [&](TDBObjType kind, const char* name) -> TLzInspectDBObj* {
        for (auto& o : objs)
            if (o->ObjType == kind && Utf8(o->ObjName) == name)
                return o.get();
        return nullptr;
    };
    TLzInspectDBObj* emp = find(ttObjTable, "emp");
    ASSERT_NE(emp, nullptr);
    // The table token, its alias and the four qualifiers naming it.
    EXPECT_EQ(emp->ObjTokens()->Count(), 6);
    TLzInspectDBObj* dept = find(ttObjTable, "dept");
    ASSERT_NE(dept, nullptr);
    // The table token, its alias d and the qualifiers of d.deptno and d.loc make four, so the walk
    // goes into the subquery too.
    EXPECT_EQ(dept->ObjTokens()->Count(), 4);
    EXPECT_NE(find(ttObjField, "ename"), nullptr);
    EXPECT_NE(find(ttObjFunction, "upper"), nullptr);
    // Records are ordered by kind. Starting at 1 gives each comparison a predecessor.
    for (std::size_t i = 1; i < objs.size(); ++i)
        EXPECT_LE(objs[i - 1]->ObjType, objs[i]->ObjType);
    // A second run gives the same records.
    const std::size_t n = objs.size();
    stmt.InspectDBObject();
    EXPECT_EQ(stmt.InspectedDBObjs().size(), n);
    // Looked up again instead of reusing emp, because a second run may have replaced the records.
    EXPECT_EQ(find(ttObjTable, "emp")->ObjTokens()->Count(), 6);
}

TEST(StatementWalks, RebuildDropsConditionsOnDeletedHostVariables)
{
    struct Case {
        const char* name;
        std::u16string sql;
        // Tested only for zero or not: any other value deletes the last host variable the token
        // loop finds.
        int dropped;  // the occurrence of the host variable token to delete, 0 for none
        std::string where;
    };
    // In the first row x = :v goes together with its AND, leaving y = 2. In the second there is no
    // other condition to keep, so the clause remains and its text is just two blanks.
    const Case cases[] = {
        // The blanked condition is left out of the AND with it.
        {"first of two", u"select a from t where x = :v and y = 2", 1, "y = 2"},
        {"one condition", u"select a from t where x = :v", 1, "  "},
        {"nothing dropped", u"select a from t where x = :v and y = 2", 0, "x = :v AND y = 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSelectSqlStatement stmt(DbVOracle);
        stmt.SetRawSqlText(c.sql);
        ASSERT_EQ(stmt.Parse(), 0);
        ASSERT_NE(stmt.WhereClause, nullptr);
        TSourceToken* var = nullptr;
        // Walks the token list that the clause's first token belongs to and keeps the last
        // variable seen. Each query has one, so the choice is not ambiguous.
        for (int i = 0; i < stmt.WhereClause->StartToken()->Container->Count(); ++i) {
            TSourceToken* t = stmt.WhereClause->StartToken()->Container->GetItem(i);
            if (t->TokenType == ttSqlVar || t->TokenType == ttBindVar)
                var = t;
        }
        ASSERT_NE(var, nullptr);
        const TTokenType kept = var->TokenType;
        // The token is given this type for the rebuild, whichever of the two types the parser
        // chose, and gets its own back before the text is read.
        var->TokenType = ttSqlVar;
        // The mark has to be set before ReBuildSql, which acts on it.
        if (c.dropped)
            var->TokenStatus = tsDeleted;
        stmt.ReBuildSql(TCustomSqlStatement::rfClearRemovedVars);
        var->TokenType = kept;
        std::string where = Utf8(stmt.WhereClause->AsText());
        // Both sides are raised to upper case so that the case of keywords does not matter. The
        // cast to unsigned char is needed because toupper is undefined for negative char values.
        for (char& ch : where)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::string expected = c.where;
        for (char& ch : expected)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(where, expected);
    }
}

TEST(StatementModelLists, EnumeratorsWalkEveryItemOnce)
{
    TSelectSqlStatement stmt(DbVOracle);
    stmt.SetRawSqlText(u"select a from t1 join t2 on t1.x = t2.x join t3 on t3.y = t1.y, u order by a, b desc, c");
    ASSERT_EQ(stmt.Parse(), 0);
    TLzJoinList& joins = stmt.JoinTables();
    // The comma starts a new join: t1 with its two joined tables is the first entry and u, alone,
    // the second.
    ASSERT_EQ(joins.Count(), 2);
    int n = 0;
    // An enumerator starts before the first item, so MoveNext comes before Current. The counter
    // rises after the body and serves as the index inside it; the check after the loop catches a
    // walk that ends early.
    for (auto e = joins.GetEnumerator(); e.MoveNext(); ++n)
        EXPECT_EQ(e.Current(), joins.GetItem(n));
    EXPECT_EQ(n, 2);
    // The items are the joined tables t2 and t3; the leading t1 is not among them.
    TLzJoinItemList& arms = joins.GetItem(0)->JoinItems();
    EXPECT_EQ(arms.Nodetype(), T_JoinItemList);
    n = 0;
    for (auto e = arms.GetEnumerator(); e.MoveNext(); ++n)
        EXPECT_EQ(e.Current(), arms.GetItem(n));
    EXPECT_EQ(n, 2);
    const std::string xml = Utf8(arms.AsXmlText());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(xml.rfind("<joinitemlist><joinitem>", 0), 0u) << xml;
    const std::string tail = "</joinitem></joinitemlist>";
    // Guards the subtraction below, which would wrap round for a text shorter than the tail.
    ASSERT_GE(xml.size(), tail.size());
    EXPECT_EQ(xml.substr(xml.size() - tail.size()), tail) << xml;
    ASSERT_NE(stmt.SortClause, nullptr);
    n = 0;
    for (auto e = stmt.SortClause->GetEnumerator(); e.MoveNext(); ++n)
        EXPECT_EQ(e.Current(), stmt.SortClause->GetValue(n));
    EXPECT_EQ(n, 3);

    // On an empty list the first MoveNext must already be false, so that a loop never reaches
    // Current.
    TLzStatementList empty(false);
    auto e = empty.GetEnumerator();
    EXPECT_FALSE(e.MoveNext());
    TLzJoinItemList none;
    EXPECT_FALSE(none.GetEnumerator().MoveNext());
}

}  // namespace

namespace {

TEST(StatementTexts, RawPreparedAndTrailingComments)
{
    TKorvel korvel(DbVOracle);
    // The script uses bare line feeds, while the raw text checked below comes back with CR LF.
    korvel.SetSqlTextFromString(u"-- head\n\nselect 1 from dual; -- one\nselect 2 from dual where x = 1\n");
    ASSERT_EQ(korvel.Parse(), 0);
    ASSERT_EQ(korvel.SqlStatements()->Count(), 2);
    TCustomSqlStatement* first = korvel.SqlStatements()->GetStatement(0);
    TCustomSqlStatement* second = korvel.SqlStatements()->GetStatement(1);
    EXPECT_EQ(Utf8(first->RawSqlText()).rfind("-- head\r\n\r\nselect 1 from dual;", 0), 0u) << Utf8(first->RawSqlText());
    // The comment "-- one" stands after the first semicolon on the same line, so it must not open
    // the second statement's raw text.
    EXPECT_EQ(Utf8(second->RawSqlText()).rfind("select 2", 0), 0u) << Utf8(second->RawSqlText());
    // The prepared text has neither the leading comment nor the semicolon, though the raw text
    // above has both.
    EXPECT_EQ(Utf8(first->PreparedSqlText()), "select 1 from dual");
    EXPECT_EQ(Utf8(first->GetRawSqlTextBeforeSemiColon()), "select 1 from dual");
    // Only the start is compared, which leaves open what follows the last condition.
    EXPECT_EQ(Utf8(second->PreparedSqlTextWithNoCmt()).rfind("select 2 from dual where x = 1", 0), 0u);
    // Ready only where there is a WHERE clause: the second statement has one and the first does
    // not.
    EXPECT_TRUE(second->IsWhereClauseTextReadyForPP());
    EXPECT_FALSE(first->IsWhereClauseTextReadyForPP());
    EXPECT_EQ(Utf8(second->WhereClauseAsPrettyText()), Utf8(second->WhereClause->AsPrettyText()));
    const std::string trailing = Utf8(first->CommentAfterStmt());
    EXPECT_NE(trailing.find("-- one"), std::string::npos) << trailing;
    EXPECT_TRUE(second->CommentAfterStmt().empty());
}

}  // namespace
