// The clause nodes of DB2's table statements: what the grammar files in them, and the plain and
// pretty text each writes of itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Db2TestSupport.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2DdlActions.h"
#include "dialects/db2/Db2SqlParser.h"
#include "dialects/db2/Db2TableClauses.h"
#include "dialects/db2/Db2TableRefs.h"
#include "model/CustomSqlStatement.h"
#include "model/DmlNodes.h"
#include "model/StatementList.h"
#include "model/StmtTables.h"
#include "tree/DdlNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ValueClause.h"

namespace {

// The cast gives null for any other kind of root and callers dereference the answer at once, so
// use it only on CREATE TABLE text that has parsed.
TLz_CreateTableStmt* Table(const Db2Parsed& p) { return dynamic_cast<TLz_CreateTableStmt*>(p.root); }

// DB2's DEFAULT, WITH DEFAULT and GENERATED ALWAYS AS (expression) are all filed as a column
// constraint of kind ctDb2GeneratedColumnSpec, and the clause node hangs from that constraint. A
// first option of another kind gives null, which the caller's ASSERT_NE reports. The column itself
// is not checked: the table's first element must be a column that has at least one option.
TLz_Node* FirstColumnOption(const Db2Parsed& p)
{
    auto* column = dynamic_cast<TLzColumnDef*>(Table(p)->element_list->NodeAt(0));
    auto* option = dynamic_cast<TLzConstraint*>(column->RawColumnConstraintList->NodeAt(0));
    return option && option->ConstraintType == ctDb2GeneratedColumnSpec ? option->_ndDb2GeneratedColumnSpec : nullptr;
}

// An ALTER action keeps its alteration in one of two slots. The column slot is tried first, and
// the constraint slot is returned even when it is null, so the caller must test the result.
TLz_Node* Alteration(const Db2Parsed& p)
{
    auto* alter = dynamic_cast<TLz_alterTableStmt*>(p.root);
    auto* a = dynamic_cast<TLzAlterTableOption*>(alter->_ndAlterOptionList->NodeAt(0));
    return a->_Db2ColumnAlteration ? a->_Db2ColumnAlteration : a->_Db2ConstraintAlteration;
}

// n must not be negative: the cast to size_t would turn it into a huge length.
std::u16string Spaces(int n) { return std::u16string(static_cast<std::size_t>(n), u' '); }

// The expected texts are strings rather than literals because some are put together from line
// breaks and computed indents. The node member takes either a named helper or a lambda that
// reaches into one field of the statement.
struct Case {
    const char16_t* text;
    std::function<TLz_Node*(const Db2Parsed&)> node;
    std::u16string plain;
    std::u16string pretty;
};

// Each case parses a whole statement, picks one clause node out of the tree and compares both of
// its texts to the last blank: the double blanks in "DISABLE  QUERY  OPTIMIZATION" and the
// trailing one in "NOT ENFORCED " are part of the result. An alteration's text leaves out ALTER
// and COLUMN, and for a key or check also the constraint's kind and name.
TEST(Db2TableClauses, WriteTheirOwnText)
{
    const std::u16string crlf = u"\r\n";
    // Items after the first in a broken list are indented to a fixed column. "ORGANIZE BY KEY
    // SEQUENCE ( " is 27 characters long, so b stands under a. OPTIONS indents by 10, the length
    // of "OPTIONS ( "; its plain text has a second blank after the parenthesis, so there the first
    // item stands one column further right than the next.
    const Case cases[] = {
        {u"ALTER TABLE t ALTER COLUMN c SET DATA TYPE VARCHAR(20)", Alteration, u"c SET DATA TYPE VARCHAR(20)",
         u"c SET DATA TYPE VARCHAR(20)"},
        {u"ALTER TABLE t ALTER c DROP DEFAULT", Alteration, u"c DROP DEFAULT", u"c DROP DEFAULT"},
        {u"ALTER TABLE t ALTER c SET NOT NULL", Alteration, u"c SET NOT NULL", u"c SET NOT NULL"},
        {u"ALTER TABLE t ALTER c SET WITH DEFAULT 5", Alteration, u"c SET WITH DEFAULT 5", u"c SET WITH DEFAULT 5"},
        {u"ALTER TABLE t ALTER c SET EXPRESSION AS (a + b)", Alteration, u"c SET EXPRESSION AS ( a + b )",
         u"c SET EXPRESSION AS ( a + b )"},
        {u"ALTER TABLE t ALTER c COMPRESS SYSTEM DEFAULT", Alteration, u"c COMPRESS SYSTEM DEFAULT",
         u"c COMPRESS SYSTEM DEFAULT"},
        {u"ALTER TABLE t ALTER FOREIGN KEY k NOT ENFORCED", Alteration, u"NOT ENFORCED ", u"NOT ENFORCED "},
        {u"ALTER TABLE t ALTER CHECK k DISABLE QUERY OPTIMIZATION ENFORCED", Alteration,
         u"DISABLE  QUERY  OPTIMIZATION ENFORCED", u"DISABLE  QUERY  OPTIMIZATION ENFORCED"},
        {u"CREATE TABLE t (a INT) ORGANIZE BY KEY SEQUENCE (a STARTING FROM 1 ENDING AT 10, b ENDING AT 5) "
         u"DISALLOW OVERFLOW",
         [](const Db2Parsed& p) { return Table(p)->_ndDb2OrganizeBy; },
         u"ORGANIZE BY KEY SEQUENCE ( a STARTING FROM 1 ENDING AT 10," + crlf + Spaces(27) + u"b ENDING AT 5 ) DISALLOW OVERFLOW",
         u"ORGANIZE BY KEY SEQUENCE ( a STARTING FROM 1 ENDING AT 10," + crlf + Spaces(27) + u"b ENDING AT 5 )" + crlf +
             u"DISALLOW OVERFLOW"},
        {u"CREATE TABLE t (a INT) ORGANIZE BY DIMENSIONS (region, (opened))",
         [](const Db2Parsed& p) { return Table(p)->_ndDb2OrganizeBy; }, u"ORGANIZE BY DIMENSIONS ( region,(opened) )",
         // The bare value list's pretty text opens with the blank that VALUES would have taken.
         u"ORGANIZE BY DIMENSIONS (  region," + crlf + Spaces(26) + u"(opened) )"},
        {u"CREATE TABLE t (a INT) OPTIONS (a 'x', ADD b 'y')",
         [](const Db2Parsed& p) { return Table(p)->_ndDb2Createtableoptions; },
         u"OPTIONS (  a 'x'," + crlf + Spaces(10) + u"ADD b 'y' )", u"OPTIONS ( a 'x'," + crlf + Spaces(10) + u"ADD b 'y' )"},
        {u"CREATE TABLE t (a INT) IN ts INDEX IN its LONG IN lts",
         [](const Db2Parsed& p) { return Table(p)->_ndDb2InTablespace; }, u"IN ts INDEX IN its LONG IN lts",
         u"IN ts INDEX IN its LONG IN lts"},
        {u"CREATE TABLE t (a INT) PARTITIONING KEY (a, b) USING HASHING",
         [](const Db2Parsed& p) { return Table(p)->_ndDb2CreateTablePartition; },
         u"PARTITIONING KEY ( a,b ) USING HASHING", u"PARTITIONING KEY ( a,b ) USING HASHING"},
        {u"CREATE TABLE t (a INT) REPLICATED", [](const Db2Parsed& p) { return Table(p)->_ndDb2CreateTablePartition; },
         u"REPLICATED", u"REPLICATED"},
        {u"CREATE TABLE t AS (SELECT a FROM u) WITH NO DATA",
         [](const Db2Parsed& p) { return Table(p)->_ndDb2MaterializedQueryTableOptions; }, u"WITH NO DATA", u"WITH NO DATA"},
        {u"CREATE TABLE t AS (SELECT a FROM u) DATA INITIALLY DEFERRED REFRESH IMMEDIATE ENABLE QUERY OPTIMIZATION "
         u"MAINTAINED BY USER",
         [](const Db2Parsed& p) { return Table(p)->_ndDb2MaterializedQueryTableOptions; },
         u"DATA INITIALLY DEFERRED REFRESH IMMEDIATE ENABLE QUERY OPTIMIZATION MAINTAINED BY USER",
         u"DATA INITIALLY DEFERRED REFRESH IMMEDIATE ENABLE QUERY OPTIMIZATION MAINTAINED BY USER"},
        {u"CREATE TABLE t (a INT WITH DEFAULT)", FirstColumnOption, u"WITH DEFAULT", u"WITH DEFAULT"},
        {u"CREATE TABLE t (a INT DEFAULT 0)", FirstColumnOption, u"DEFAULT 0", u"DEFAULT 0"},
        {u"CREATE TABLE t (a INT GENERATED ALWAYS AS (b * 2))", FirstColumnOption, u"GENERATED ALWAYS AS ( b * 2 )",
         u"GENERATED ALWAYS AS ( b * 2 )"},
        {u"UPDATE t INCLUDE (a INT, b DATE) SET c = 1",
         [](const Db2Parsed& p) { return dynamic_cast<TLz_UpdateStmt*>(p.root)->_ndIncludeColumns; },
         u"INCLUDE(a INT,b DATE)", u"INCLUDE(a INT,b DATE)"},
    };
    for (const Case& c : cases) {
        // The terminator keeps the statement's last line break out of the clause's last word.
        Db2Parsed p(std::u16string(c.text) + u";");
        // An ASSERT leaves the whole test, so one text that fails to parse also keeps the later
        // cases from running. It has to stand before the node lookup, which walks the tree without
        // null checks.
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        TLz_Node* n = c.node(p);
        // Null here means that the statement parsed but the grammar filed the clause in some other
        // field than the one the case reads.
        ASSERT_NE(n, nullptr) << Utf8(c.text);
        EXPECT_EQ(Utf8(n->GetAsText()), Utf8(c.plain)) << Utf8(c.text);
        EXPECT_EQ(Utf8(n->GetAsPrettyText()), Utf8(c.pretty)) << Utf8(c.text);
    }
}

// Several clauses follow one another in a single statement, which shows that each lands in its own
// field and does not displace another. The second half reads the parts of a sequence key.
TEST(Db2TableClauses, TheStatementHoldsEveryClause)
{
    Db2Parsed p(u"CREATE TABLE t (a INT NOT NULL GENERATED BY DEFAULT AS IDENTITY (START WITH 1, CACHE 20)) "
                u"PARTITIONING KEY (a) ORGANIZE BY (a) DATA CAPTURE CHANGES IN ts OPTIONS (srv 'y')");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    TLz_CreateTableStmt* t = Table(p);
    EXPECT_EQ(t->_ndDb2CreateTablePartition->Nodetype(), T_Db2CreateTablePartition);
    // ORGANIZE BY (a) without DIMENSIONS keeps its columns in a value clause whose VALUES token is
    // null, so code that handles value clauses must allow for that token being absent.
    auto* organize = dynamic_cast<TLz_Db2OrganizeBy*>(t->_ndDb2OrganizeBy);
    ASSERT_NE(organize, nullptr);
    ASSERT_NE(organize->_ndVr, nullptr);
    EXPECT_EQ(organize->_ndVr->_stValues, nullptr);
    EXPECT_EQ(organize->_ndVr->_lstValueList->Count(), 1);
    ASSERT_NE(t->_ndLogsqlchange, nullptr);
    // DATA CAPTURE CHANGES is held as a generic node with one token per word, CHANGES being the
    // third.
    EXPECT_EQ(Utf8(t->_ndLogsqlchange->token3->SourceCode), "CHANGES");
    EXPECT_EQ(t->_ndDb2InTablespace->Nodetype(), T_Db2InTablespace);
    EXPECT_EQ(t->_ndDb2Createtableoptions->Nodetype(), T_Db2CreateTableOptions);
    // The table is defined by columns and not by a query, so the query table's options stay null.
    EXPECT_EQ(t->_ndDb2MaterializedQueryTableOptions, nullptr);

    auto* column = dynamic_cast<TLzColumnDef*>(t->element_list->NodeAt(0));
    // An identity clause has a field of its own on the column and is not looked for among the
    // column's constraints, where FirstColumnOption finds the other generated forms.
    auto* identity = dynamic_cast<TLz_Db2GeneratedColumnSpec*>(column->_ndIdentity);
    ASSERT_NE(identity, nullptr);
    // GENERATED BY DEFAULT AS IDENTITY gives kind 2 and keeps its BY token; a node that nothing
    // has filled has kind 0.
    EXPECT_EQ(identity->_kind, 2);
    EXPECT_NE(identity->_stBy, nullptr);
    EXPECT_EQ(identity->_lstIdentityOptions->Count(), 2);
    EXPECT_EQ(Utf8(identity->GetAsText()), "GENERATED BY DEFAULT AS IDENTITY ( START WITH 1, CACHE 20 )");

    // The short form leaves out STARTING and AT. The start token is then null while the end number
    // is still filled, so the two bounds must be tested separately.
    Db2Parsed keys(u"CREATE TABLE t (a INT) ORGANIZE BY KEY SEQUENCE (a ENDING 9) ALLOW OVERFLOW");
    ASSERT_EQ(keys.result, 0) << Utf8(keys.errors);
    organize = dynamic_cast<TLz_Db2OrganizeBy*>(Table(keys)->_ndDb2OrganizeBy);
    auto* key = dynamic_cast<TLz_Db2SequenceKeySpec*>(organize->_ndSk->NodeAt(0));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->_stStaring, nullptr);
    EXPECT_EQ(Utf8(key->_stEndNum->SourceCode), "9");
    // The field holds ALLOW as well, so its being set does not mean DISALLOW; the token's text has
    // to be read.
    EXPECT_EQ(Utf8(organize->_stDisAllow->SourceCode), "ALLOW");
}

// A column alteration reports T_Invalid, so it has to be recognised by its class or by the slot
// that holds it, not by Nodetype().
TEST(Db2TableClauses, ColumnAlterationHasNoTagAndAnUnsetClauseWritesNothing)
{
    Db2Parsed p(u"ALTER TABLE t ALTER c DROP IDENTITY");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    EXPECT_EQ(Alteration(p)->Nodetype(), T_Invalid);
    // Built without a parser, the node has no tokens at all, and its text must come out empty
    // rather than fail.
    TLz_Db2GeneratedColumnSpec unset;
    EXPECT_EQ(unset._kind, 0);
    EXPECT_TRUE(unset.GetAsText().empty());
}

// Tables defined without column definitions: by LIKE, as a staging table FOR another one, and by a
// query. Each form fills fields of its own.
TEST(Db2TableClauses, TableFormsOfTheirOwn)
{
    Db2Parsed like(u"CREATE TABLE t LIKE s.u");
    ASSERT_EQ(like.result, 0) << Utf8(like.errors);
    EXPECT_NE(Table(like)->_withLike, nullptr);
    EXPECT_EQ(Utf8(Table(like)->_withlikename->AsText()), "s.u");

    Db2Parsed staging(u"CREATE TABLE t (a, b) FOR s.u PROPAGATE IMMEDIATE");
    ASSERT_EQ(staging.result, 0) << Utf8(staging.errors);
    // Names without data types go to name_list. The staging form is then told by _ndStagingTable,
    // the query form by RawSelectStmt.
    EXPECT_EQ(Table(staging)->name_list->Count(), 2);
    EXPECT_EQ(Utf8(Table(staging)->_ndStagingTable->AsText()), "s.u");
    EXPECT_NE(Table(staging)->_stPropgate, nullptr);
    EXPECT_NE(Table(staging)->_stImmediate, nullptr);

    Db2Parsed query(u"CREATE TABLE t (a, b) AS (SELECT x, y FROM u) WITH NO DATA");
    ASSERT_EQ(query.result, 0) << Utf8(query.errors);
    EXPECT_NE(Table(query)->RawSelectStmt, nullptr);
    EXPECT_NE(Table(query)->_astoken, nullptr);

    // What LIKE copies stands on the LIKE line after the source's name.
    Db2Parsed copies(u"CREATE TABLE t LIKE s.u INCLUDING COLUMN DEFAULTS EXCLUDING IDENTITY COLUMN ATTRIBUTES");
    ASSERT_EQ(copies.result, 0) << Utf8(copies.errors);
    EXPECT_EQ(Utf8(Table(copies)->_withlikename->AsText()), "s.u");
    EXPECT_EQ(Utf8(Table(copies)->_opt_physical_properties->AsText()),
              "LIKE s.u INCLUDING COLUMN DEFAULTS EXCLUDING IDENTITY COLUMN ATTRIBUTES");
}

// Forms of db2look and hand-written schemas the grammar reads: the statement parses, and its
// answer keeps its words.
TEST(Db2TableClauses, SchemaFormsAreRead)
{
    for (const char16_t* text :
         {u"CREATE TABLE t (a INT, FOREIGN KEY fk_t_p (a) REFERENCES p ON DELETE CASCADE)",
          u"CREATE TABLE t (a INT) VALUE COMPRESSION", u"CREATE TABLE t (a INT) COMPRESS YES ADAPTIVE VALUE COMPRESSION",
          u"CREATE TABLE t LIKE s INCLUDING IDENTITY",
          u"CREATE TABLE t (a INT, changed TIMESTAMP NOT NULL IMPLICITLY HIDDEN, b INT)"}) {
        // The checks in this loop do not stop it, so the trace is what ties a failure to its text.
        SCOPED_TRACE(Utf8(text));
        Db2Parsed p(text);
        EXPECT_EQ(p.result, 0) << Utf8(p.errors);
        const std::u16string answer = FormatDb2(text);
        // Db2Words drops layout and raises words to capitals, so re-casing and new line breaks
        // pass, while a lost, added or reordered word fails.
        EXPECT_EQ(Db2Words(answer), Db2Words(text));
    }
    Db2Parsed named(u"CREATE TABLE t (a INT, FOREIGN KEY fk_t_p (a) REFERENCES p)");
    // Element 0 is the column a, so the key is element 1. Its name stands after FOREIGN KEY
    // instead of after CONSTRAINT, and is kept in _stMySQLIndexName.
    auto* fk = dynamic_cast<TLzConstraint*>(Table(named)->element_list->NodeAt(1));
    ASSERT_NE(fk, nullptr);
    EXPECT_EQ(fk->ConstraintType, ctForeignkey);
    EXPECT_EQ(Utf8(fk->_stMySQLIndexName->SourceCode), "fk_t_p");
    Db2Parsed hidden(u"CREATE TABLE t (changed TIMESTAMP NOT NULL IMPLICITLY HIDDEN)");
    auto* column = dynamic_cast<TLzColumnDef*>(Table(hidden)->element_list->NodeAt(0));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(Utf8(column->AsText()), "changed TIMESTAMP NOT NULL IMPLICITLY HIDDEN");
}

}  // namespace

namespace {

// The statement model reads FINAL | NEW | OLD TABLE ( change ) into a table of its own kind that
// holds the change as a statement.
TEST(Db2DataChangeTables, HoldTheChangeAsAStatement)
{
    struct Case {
        const char16_t* text;
        TSqlStatementType inner;
    } cases[] = {
        {u"SELECT id FROM FINAL TABLE (INSERT INTO t (a) VALUES (1), (2))", sstInsert},
        {u"SELECT a FROM NEW TABLE (UPDATE t SET a = a + 1 WHERE b = 2) n", sstUpdate},
        {u"SELECT COUNT(*) FROM OLD TABLE (DELETE FROM t WHERE a = 1)", sstDelete},
    };
    for (const Case& c : cases) {
        // Db2Parsed runs the grammar alone and builds no statement model, so this test splits the
        // text and then parses through the library object.
        TDb2Split split(c.text);
        split.k.Parse();
        TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(0);
        ASSERT_TRUE(s->IsParsed) << Utf8(c.text);
        TLzTable* table = nullptr;
        // The table is found by its type, not by its position among the query's tables; if several
        // matched, the last would be kept.
        for (int i = 0; i < s->Tables().Count(); ++i)
            if (s->Tables().GetTable(i)->TableType == lttDataChangeTableRef) table = s->Tables().GetTable(i);
        ASSERT_NE(table, nullptr) << Utf8(c.text);
        ASSERT_NE(table->dctr(), nullptr);
        ASSERT_NE(table->DmlStmt(), nullptr) << Utf8(c.text);
        // The inner statement must have its own type, INSERT, UPDATE or DELETE, and must itself be
        // parsed, not merely split off.
        EXPECT_EQ(table->DmlStmt()->SqlStatementType, c.inner) << Utf8(c.text);
        EXPECT_TRUE(table->DmlStmt()->IsParsed);
    }
}

}  // namespace
