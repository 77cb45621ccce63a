// A MERGE in parentheses standing as a table source: the table holds the MERGE statement with
// the parentheses around it, its texts and XML show it, and its clauses line up under MERGE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/SourceToken.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "model/StmtTables.h"

namespace {

// Formats T-SQL in which a MERGE stands in parentheses as a table source, then looks at the parsed
// model behind that layout. The layout cases pair an input with the exact text expected and hand
// both to a shared check. The model tests go through TParsedText, which splits a text, parses its
// first statement and finds the table that holds a MERGE. From there they compare tables, text,
// XML and boundary tokens. TParsedText parses without going through FormatMssql, so the model
// tests call FormatMssql once beforehand to have the grammar registered.
struct TMergeSourceCase {
    const char* name;
    std::u16string input;
    std::u16string answer;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. It makes a failing case show its name instead of a dump of the parameter's bytes.
void PrintTo(const TMergeSourceCase& c, std::ostream* os) { *os << c.name; }

class MssqlMergeSourceLayout : public ::testing::TestWithParam<TMergeSourceCase> {};

TEST_P(MssqlMergeSourceLayout, ClausesStandUnderMerge)
{
    const TMergeSourceCase& c = GetParam();
    CheckMssqlFormKeepsTokens(c.input, c.answer);
}

// The expected columns follow from the text before MERGE. "FROM   (" is 8 characters wide, so
// MERGE starts in column 8 and USING, ON, WHEN and OUTPUT get 8 spaces. The action under WHEN goes
// two further, to 10. "OUTPUT " adds 7, which puts the second output column at 15, and "USING ("
// adds 7 as well, so the FROM of the subquery in the third case also stands at 15.
INSTANTIATE_TEST_SUITE_P(
    Forms, MssqlMergeSourceLayout,
    ::testing::Values(
        TMergeSourceCase{"with an alias and its columns",
                         u"select * from (merge into t using s on t.id = s.id when matched then update set t.v = s.v "
                         u"output $action, inserted.id) as m(a, i)",
                         CrLfLines({u"SELECT *", u"FROM   (MERGE INTO t", u"        USING s", u"        ON t.id = s.id",
                                    u"        WHEN MATCHED THEN", u"          UPDATE SET t.v = s.v",
                                    u"        OUTPUT $action,", u"               inserted.id) AS m(a, i)"})},
        TMergeSourceCase{"as the source of INSERT ... SELECT",
                         u"INSERT INTO log (a) SELECT a FROM (MERGE t USING s ON t.id = s.id WHEN MATCHED THEN UPDATE "
                         u"SET t.v = s.v OUTPUT $action AS a) AS m;",
                         CrLfLines({u"INSERT INTO log", u"            (a)", u"SELECT a", u"FROM   (MERGE t",
                                    u"        USING s", u"        ON t.id = s.id", u"        WHEN MATCHED THEN",
                                    u"          UPDATE SET t.v = s.v", u"        OUTPUT $action AS a) AS m;"})},
        TMergeSourceCase{"joined to a table, with TOP and no alias column list",
                         u"select m.a from (merge top (5) t using (select id from u) x on t.id = x.id when not matched "
                         u"then insert (id) values (x.id) output inserted.id a) m join w on w.a = m.a",
                         CrLfLines({u"SELECT m.a", u"FROM   (MERGE TOP (5) t", u"        USING (SELECT id",
                                    u"               FROM   u) x", u"        ON t.id = x.id",
                                    u"        WHEN NOT MATCHED THEN", u"          INSERT (id)",
                                    u"          VALUES (x.id)", u"        OUTPUT inserted.id a) m", u"       JOIN w",
                                    u"         ON w.a = m.a"})}));

// The first statement of a text, split and parsed.
struct TParsedText {
    // The order matters: the text is set, then split, and only then does the statement list have
    // an entry to fetch. The member initializers for stmt and result run before this body.
    explicit TParsedText(const std::u16string& text) : korvel(DbVMssql)
    {
        korvel.SetSqlTextFromString(text);
        korvel.GetRawSqlStatements();
        stmt = korvel.SqlStatements()->GetStatement(0);
        // Without a first statement the result is -1, so a test that asserts 0 stops there instead
        // of going on with a null stmt.
        result = stmt ? stmt->Parse() : -1;
    }
    // Returns the first table of the statement whose type is lttMssqlMerge, or null if there is
    // none. A null stmt ends the loop at once, so this can be called after a failed split. For a
    // MERGE written as a statement of its own it finds nothing, and TablesTextAndWalk relies on
    // that to tell the two forms apart.
    TLzTable* MergeTable() const
    {
        for (int i = 0; stmt && i < stmt->Tables().Count(); ++i)
            if (TLzTable* t = stmt->Tables().GetTable(i); t->TableType == lttMssqlMerge)
                return t;
        return nullptr;
    }
    // stmt points to an entry of this object's statement list and is never deleted here, so keep
    // the TParsedText in scope for as long as its statement, tables or tokens are in use.
    TKorvel korvel;
    TCustomSqlStatement* stmt = nullptr;
    int result = -1;
};

TEST(MssqlMergeSource, TheTableHoldsTheMergeStatement)
{
    FormatMssql(u"select 1");  // registers the grammar
    TParsedText p(u"select m.a from (merge into t using s on t.id = s.id when matched then update set t.v = s.v "
                  u"output $action, inserted.id) as m(a, i)");
    ASSERT_EQ(p.result, 0);
    TLzTable* table = p.MergeTable();
    // The pointer checks here are ASSERTs because the lines after them dereference the pointers;
    // an EXPECT would let the test run on into a null.
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->MergeStmt(), nullptr);
    EXPECT_EQ(table->MergeStmt()->SqlStatementType, sstMerge);
    EXPECT_TRUE(table->MergeStmt()->IsParsed);
    // The MERGE's target is a table of the MERGE, not of the query.
    ASSERT_GE(table->MergeStmt()->Tables().Count(), 1);
    EXPECT_EQ(table->MergeStmt()->Tables().GetTable(0)->TableName(), u"t");
    // The parenthesized MERGE is the query's one table. If t or s were also entered in the query's
    // list, the count would be 2 or 3.
    EXPECT_EQ(p.stmt->Tables().Count(), 1);
    ASSERT_NE(table->TableLparen, nullptr);
    ASSERT_NE(table->TableRparen, nullptr);
    EXPECT_EQ(table->TableLparen->SourceCode, u"(");
    EXPECT_EQ(table->TableRparen->SourceCode, u")");
    ASSERT_NE(table->TableAliasToken(), nullptr);
    EXPECT_EQ(table->TableAliasToken()->SourceCode, u"m");

    // The name is the statement's text in parentheses; the plain text adds the alias after them.
    const std::u16string name = table->TableName();
    EXPECT_EQ(name, u"(" + table->MergeStmt()->AsText() + u")");
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // text writes MERGE in capitals although the input has it in small letters, while "into" stays
    // as typed.
    EXPECT_EQ(name.rfind(u"(MERGE into t", 0), 0u) << Narrow(name);
    const std::u16string text = table->AsText();
    EXPECT_EQ(text.rfind(name + u" ", 0), 0u) << Narrow(text);
    EXPECT_NE(text.find(u"m(a, i)"), std::u16string::npos) << Narrow(text);

    // The XML is the statement's, inside the table's element.
    const std::u16string xml = table->AsXmlText();
    EXPECT_EQ(xml.rfind(u"<lztable>", 0), 0u) << Narrow(xml);
    // 10 is the length of "</lztable>".
    EXPECT_EQ(xml.substr(xml.size() - 10), u"</lztable>") << Narrow(xml);
    EXPECT_EQ(xml, u"<lztable>" + table->MergeStmt()->AsXmlText() + u"</lztable>");
    // Only the start of the statement's element name is fixed; what follows the underscore is left
    // open.
    EXPECT_EQ(xml.rfind(u"<lztable>\r\n<TMergeSqlStatement_", 0), 0u) << Narrow(xml);

    // The reference runs from its "(" to the alias's last token.
    EXPECT_EQ(table->StartToken(), table->TableLparen);
    ASSERT_NE(table->EndToken(), nullptr);
    // The text ")" alone would also fit the parenthesis that closes the MERGE. The position check
    // that follows settles it: the last token must come later in the token list, which makes it
    // the ")" of m(a, i).
    EXPECT_EQ(table->EndToken()->SourceCode, u")");
    EXPECT_GT(table->EndToken()->posinlist, table->TableRparen->posinlist);
}

// MERGE forms read as a statement: its tables (target first, then the source), its text with
// every WHEN clause and OUTPUT, and its walk, which runs from MERGE to the last token written.
struct TMergeModelCase {
    const char* name;
    std::u16string input;
    // Expected table names in list order. A query used as the source appears as its own text in
    // parentheses without its alias, and a VALUES source has no entry, so that case lists only the
    // target.
    std::vector<std::u16string> tables;
    std::u16string text;
    // Source text of the last token. A closing ";" counts when it is written, even though the
    // expected statement text leaves it out.
    const char16_t* lastToken;
};

void PrintTo(const TMergeModelCase& c, std::ostream* os) { *os << c.name; }

class MssqlMergeModel : public ::testing::TestWithParam<TMergeModelCase> {};

TEST_P(MssqlMergeModel, TablesTextAndWalk)
{
    const TMergeModelCase& c = GetParam();
    FormatMssql(u"select 1");  // registers the grammar
    TParsedText p(c.input);
    ASSERT_EQ(p.result, 0);
    // A MERGE written on its own is the parsed statement itself. In the parenthesized case the
    // parsed statement is the SELECT, so the MERGE is taken from the table that holds it, and the
    // same checks then serve both forms.
    TCustomSqlStatement* merge = p.stmt;
    if (TLzTable* source = p.MergeTable())
        merge = source->MergeStmt();
    ASSERT_NE(merge, nullptr);
    ASSERT_EQ(merge->SqlStatementType, sstMerge);
    // Gathering the names first lets one comparison cover count, order and spelling, and a failure
    // prints both lists.
    std::vector<std::u16string> tables;
    for (int i = 0; i < merge->Tables().Count(); ++i)
        tables.push_back(merge->Tables().GetTable(i)->TableName());
    EXPECT_EQ(tables, c.tables);
    EXPECT_EQ(merge->AsText(), c.text) << Narrow(merge->AsText());
    ASSERT_NE(merge->StartToken(), nullptr);
    std::u16string first = merge->StartToken()->SourceCode;
    // Folds ASCII capitals only, so the check accepts the keyword in either case: 'M' - 'A' + 'a'
    // gives 'm'. The cast is needed because the arithmetic is done in int.
    for (char16_t& ch : first)
        ch = (ch >= u'A' && ch <= u'Z') ? char16_t(ch - u'A' + u'a') : ch;
    EXPECT_EQ(first, u"merge");
    ASSERT_NE(merge->EndToken(), nullptr);
    EXPECT_EQ(merge->EndToken()->SourceCode, c.lastToken);
}

// The expected texts put each clause on a line of its own, and a WHEN clause's action on the line
// after THEN. Line ends need care when editing: the case with OUTPUT INTO ends in a line break,
// while the one with a plain OUTPUT does not.
INSTANTIATE_TEST_SUITE_P(
    Forms, MssqlMergeModel,
    ::testing::Values(
        TMergeModelCase{"a table source and one clause",
                        u"merge into t using s on t.id = s.id when matched then update set t.v = s.v;",
                        {u"t", u"s"},
                        u"MERGE into t\r\nusing s on t.id = s.id\r\nwhen matched then\r\nupdate set t.v = s.v",
                        u";"},
        TMergeModelCase{"TOP, a query source and every kind of clause, OUTPUT INTO",
                        u"merge top (5) into dbo.t as tg using (select id, v from u) as sr on tg.id = sr.id "
                        u"when matched and tg.v <> sr.v then update set tg.v = sr.v "
                        u"when not matched by target then insert (id, v) values (sr.id, sr.v) "
                        u"when not matched by source then delete output $action, inserted.id into @log",
                        {u"t", u"(Select id,\r\nv\r\nFrom u)"},
                        u"MERGE top (5) into dbo.t as tg\r\nusing (Select id,\r\nv\r\nFrom u) as sr on tg.id = sr.id\r\n"
                        u"when matched and tg.v <> sr.v then\r\nupdate set tg.v = sr.v\r\n"
                        u"when not matched by target then\r\ninsert ( id,v )\r\nvalues ( sr.id,sr.v )\r\n"
                        u"when not matched by source then\r\ndelete\r\noutput $action, inserted.id into @log\r\n",
                        u"@log"},
        TMergeModelCase{"a VALUES source with column names",
                        u"merge t using (values (1, 'a'), (2, 'b')) as v(id, n) on t.id = v.id "
                        u"when not matched then insert (id, n) values (v.id, v.n);",
                        {u"t"},
                        u"MERGE t\r\nusing (values (1, 'a'), (2, 'b')) as v(id, n) on t.id = v.id\r\n"
                        u"when not matched then\r\ninsert ( id,n )\r\nvalues ( v.id,v.n )",
                        u";"},
        TMergeModelCase{"in parentheses as a table source",
                        u"select * from (merge into t using s on t.id = s.id when matched then update set t.a = s.a "
                        u"output $action, inserted.id) as m(a, i)",
                        {u"t", u"s"},
                        u"MERGE into t\r\nusing s on t.id = s.id\r\nwhen matched then\r\nupdate set t.a = s.a\r\n"
                        u"output $action, inserted.id",
                        u"id"}));

}  // namespace
