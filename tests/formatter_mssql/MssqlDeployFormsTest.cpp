// Forms of schema and deploy scripts: ALTER TABLE steps safe to run twice (DROP ... IF EXISTS),
// system versioning switched on and off, FILESTREAM columns, columnstore indexes, TRUNCATE TABLE
// of some partitions, RECONFIGURE and WRITETEXT also inside blocks, and the table hints, the
// EXECUTE source and the truncated table the statement objects hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlBlockStatements.h"
#include "dialects/mssql/MssqlLoadStatements.h"
#include "facade/Korvel.h"
#include "model/CustomSqlStatement.h"
#include "model/DmlNodes.h"
#include "model/StatementList.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateIndexStatement.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "tree/DdlNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "tree/ObjectDdlNodes.h"
#include "tree/QueryNodes.h"

namespace {

// One deploy statement and its layout. Both texts have the same type and are filled in by
// position, so the input must come before the answer.
struct TDeployCase {
    // Says what the form does, for the failure message only; the tests themselves are numbered by
    // their place in the instantiation.
    const char* name;
    std::u16string input;
    std::u16string answer;
};

// Must stay beside TDeployCase, because GoogleTest looks for it in the namespace of the type.
void PrintTo(const TDeployCase& c, std::ostream* os) { *os << c.name; }

// Shared by the AlterTable and StorageAndServer groups. Those rows check the text alone, while the
// MssqlDeployModel tests further down look at the parsed statements for some of the same forms.
class MssqlDeployForms : public ::testing::TestWithParam<TDeployCase> {};

TEST_P(MssqlDeployForms, FormatsKeepsTokensAndIsStable)
{
    const TDeployCase& c = GetParam();
    // The whole check lies in the shared helper, so a row can bring only a text and its answer.
    // What a row cannot express, such as which node holds a word, belongs in the model tests
    // below.
    CheckMssqlFormKeepsTokens(c.input, c.answer);
}

// ALTER TABLE steps of deploy scripts: each alteration on a line of its own under the table.
INSTANTIATE_TEST_SUITE_P(
    AlterTable, MssqlDeployForms,
    ::testing::Values(
        TDeployCase{"drop columns if they exist", u"alter table dbo.customer drop column if exists legacy_code, legacy_flag",
                    CrLfLines({u"ALTER TABLE dbo.customer", u"  DROP COLUMN IF EXISTS legacy_code, legacy_flag"})},
        TDeployCase{"drop a constraint if it exists", u"alter table t drop constraint if exists df_t_a",
                    CrLfLines({u"ALTER TABLE t", u"  DROP CONSTRAINT IF EXISTS df_t_a"})},
        TDeployCase{"drop if exists without the word constraint", u"alter table t drop if exists df_t_a",
                    CrLfLines({u"ALTER TABLE t", u"  DROP IF EXISTS df_t_a"})},
        TDeployCase{"system versioning switched on",
                    u"alter table dbo.supplier set (system_versioning = on (history_table = dbo.supplier_history, "
                    u"data_consistency_check = on))",
                    CrLfLines({u"ALTER TABLE dbo.supplier",
                               u"  SET (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.supplier_history, DATA_CONSISTENCY_CHECK = ON))"})},
        TDeployCase{"a table option set on a line of its own", u"alter table t\r\nset (lock_escalation = auto)",
                    CrLfLines({u"ALTER TABLE t", u"  SET (LOCK_ESCALATION = AUTO)"})},
        TDeployCase{"period columns and their period added together",
                    u"alter table s add f datetime2 generated always as row start hidden not null, "
                    u"t datetime2 generated always as row end hidden not null, period for system_time (f, t)",
                    CrLfLines({u"ALTER TABLE s",
                               u"  ADD f DATETIME2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL, t DATETIME2 GENERATED ALWAYS AS "
                               u"ROW END HIDDEN NOT NULL, PERIOD FOR SYSTEM_TIME (f, t)"})},
        TDeployCase{"the period dropped", u"alter table t drop period for system_time",
                    CrLfLines({u"ALTER TABLE t", u"  DROP PERIOD FOR SYSTEM_TIME"})},
        TDeployCase{"a column masked", u"alter table t alter column email add masked with (function = 'email()')",
                    CrLfLines({u"ALTER TABLE t", u"  ALTER COLUMN email ADD MASKED WITH (FUNCTION = 'email()')"})},
        TDeployCase{"a column's mask dropped", u"alter table t alter column email drop masked",
                    CrLfLines({u"ALTER TABLE t", u"  ALTER COLUMN email DROP MASKED"})},
        TDeployCase{"a constraint checked again", u"alter table t with check check constraint fk_a",
                    CrLfLines({u"ALTER TABLE t", u"  WITH CHECK CHECK CONSTRAINT fk_a"})},
        TDeployCase{"a partition switched out", u"alter table t switch partition 3 to t_archive partition 3",
                    CrLfLines({u"ALTER TABLE t", u"  SWITCH PARTITION 3 TO t_archive PARTITION 3"})},
        TDeployCase{"a table rebuilt compressed", u"alter table t rebuild partition = all with (data_compression = page)",
                    CrLfLines({u"ALTER TABLE t", u"  REBUILD PARTITION = ALL WITH (DATA_COMPRESSION = PAGE)"})}));

// Storage forms of tables and indexes, TRUNCATE of some partitions, and the server settings and
// text writes that are statements of their own, also inside a block.
INSTANTIATE_TEST_SUITE_P(
    StorageAndServer, MssqlDeployForms,
    ::testing::Values(
        TDeployCase{"a filestream column and its file group",
                    u"create table t (id uniqueidentifier rowguidcol not null unique, doc varbinary(max) filestream null) "
                    u"on [primary] filestream_on fs",
                    CrLfLines({u"CREATE TABLE t", u"  (", u"     id  UNIQUEIDENTIFIER ROWGUIDCOL NOT NULL UNIQUE,",
                               u"     doc VARBINARY(MAX) FILESTREAM NULL", u"  ) ON [primary] FILESTREAM_ON fs"})},
        TDeployCase{"a clustered columnstore index names no columns",
                    u"create clustered columnstore index cci on dbo.f with (maxdop = 4) on ps (d)",
                    CrLfLines({u"CREATE CLUSTERED COLUMNSTORE INDEX cci", u"  ON dbo.f", u"  WITH (MAXDOP = 4)", u"  ON ps (d)"})},
        TDeployCase{"a filtered nonclustered columnstore index",
                    u"create nonclustered columnstore index ncci on dbo.f (a, b desc) where a > 0",
                    CrLfLines({u"CREATE NONCLUSTERED COLUMNSTORE INDEX ncci", u"  ON dbo.f (a, b DESC)", u"  WHERE a > 0"})},
        TDeployCase{"indexes among a table variable's elements",
                    u"declare @b table (id int primary key, name sysname index ix_name, index ix_n nonclustered (name, id desc))",
                    CrLfLines({u"DECLARE @b TABLE", u"  (", u"     id   INT PRIMARY KEY,", u"     name SYSNAME INDEX ix_name,",
                               u"     INDEX ix_n NONCLUSTERED (name, id DESC)", u"  )"})},
        TDeployCase{"a clustered columnstore index among a table's elements",
                    u"create table t (a int, index cci clustered columnstore)",
                    CrLfLines({u"CREATE TABLE t", u"  (", u"     a INT,", u"     INDEX cci CLUSTERED COLUMNSTORE", u"  )"})},
        TDeployCase{"a masked column", u"create table t (email nvarchar(320) masked with (function = 'email()') null)",
                    CrLfLines({u"CREATE TABLE t", u"  (", u"     email NVARCHAR(320) MASKED WITH (FUNCTION = 'email()') NULL", u"  )"})},
        TDeployCase{"change tracking switched on", u"alter table t enable change_tracking with (track_columns_updated = on)",
                    CrLfLines({u"ALTER TABLE t", u"  ENABLE CHANGE_TRACKING WITH (TRACK_COLUMNS_UPDATED = ON)"})},
        TDeployCase{"some partitions truncated", u"truncate table dbo.sales with (partitions (1, 3 to 5))",
                    CrLfLines({u"TRUNCATE TABLE dbo.sales WITH (PARTITIONS (1, 3 TO 5))"})},
        TDeployCase{"settings applied", u"reconfigure with override", CrLfLines({u"RECONFIGURE WITH OVERRIDE"})},
        TDeployCase{"the server stopped", u"shutdown with nowait", CrLfLines({u"SHUTDOWN WITH NOWAIT"})},
        TDeployCase{"a text written", u"writetext t.c @p with log 'x'", CrLfLines({u"WRITETEXT t.c @p WITH LOG 'x'"})},
        TDeployCase{"settings applied inside a block",
                    u"if @x = 1\r\nbegin\r\n  exec sp_configure 'a', 1\r\n  reconfigure\r\nend",
                    CrLfLines({u"IF @x = 1", u"  BEGIN", u"    EXEC Sp_configure", u"      'a',", u"      1", u"",
                               u"    RECONFIGURE", u"  END"})}));

// The statements of a text read by the whole model.
struct TDeployModel {
    // Parses at once, so a test can ask for statements as soon as the object exists. The vendor is
    // given to the parser before any text, and the text has to be set before Parse is called.
    explicit TDeployModel(const std::u16string& text) : korvel(DbVMssql)
    {
        korvel.SetSqlTextFromString(text);
        korvel.Parse();
    }
    // Counts from zero and returns a pointer that the tests only borrow. It has the base type, so
    // a test casts it to the class it expects and checks the cast before using it.
    TCustomSqlStatement* At(int i) { return korvel.SqlStatements()->GetStatement(i); }
    int Count() { return korvel.SqlStatements()->Count(); }
    TKorvel korvel;
};

// A missing token becomes "(nil)", so a comparison fails with a readable message instead of ending
// the test program on a null pointer. A token gives its source text as typed, which is why the
// expected words below are in lower case.
std::u16string TokenOf(const TSourceToken* t) { return t ? std::u16string(t->SourceCode) : u"(nil)"; }

// Covers the three places a table name can lead to: a temporary table, a name of several parts
// with partitions after it, and a TRUNCATE inside a block.
TEST(MssqlDeployModel, TruncateTableNamesItsTable)
{
    // No semicolon separates the three statements, so the count of results depends on TRUNCATE and
    // BEGIN each starting a new one.
    TDeployModel m(u"truncate table #work\r\ntruncate table db.dbo.sales with (partitions (1, 3 to 5))\r\n"
                   u"begin truncate table t end");
    // The cast gives null for any other statement class, and the ASSERT after it stops the test
    // before the pointer is used.
    auto* temp = dynamic_cast<TMssqlTruncateTable*>(m.At(0));
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->SqlStatementType, sstMssqlTruncateTable);
    EXPECT_EQ(TokenOf(temp->stTruncate), u"truncate");
    EXPECT_EQ(TokenOf(temp->stTable), u"table");
    ASSERT_NE(temp->stTableName, nullptr);
    // The end token is the last part of the name. For #work that is the whole name, and its
    // leading # makes it a temporary table.
    EXPECT_EQ(temp->stTableName->EndToken()->DBObjType, ttobjTableTemp);
    EXPECT_EQ(temp->AsText(), u"truncate table #work");

    auto* parts = dynamic_cast<TMssqlTruncateTable*>(m.At(1));
    ASSERT_NE(parts, nullptr);
    ASSERT_NE(parts->stTableName, nullptr);
    // For db.dbo.sales the end token is sales, so the table type must sit on the last part and not
    // on db or dbo.
    EXPECT_EQ(parts->stTableName->EndToken()->DBObjType, ttObjTable);
    // The partition clause has to belong to the statement: if it ended at the table name, this
    // text would stop after sales.
    EXPECT_EQ(parts->AsText(), u"truncate table db.dbo.sales with (partitions (1, 3 to 5))");

    auto* block = dynamic_cast<TMssqlBlock*>(m.At(2));
    ASSERT_NE(block, nullptr);
    // The inner TRUNCATE is found in the block's own list, not among the statements of the whole
    // text.
    ASSERT_EQ(block->SqlStatements().Count(), 1);
    EXPECT_NE(dynamic_cast<TMssqlTruncateTable*>(block->SqlStatements().GetStatement(0)), nullptr);
}

TEST(MssqlDeployModel, ServerSettingsAndTextWritesAreStatementsOfTheirOwn)
{
    // The last two lines in the block are the hard part: the argument list of EXEC ends without a
    // semicolon, and RECONFIGURE on the next line must not be read as more of it.
    TDeployModel m(u"reconfigure with override\r\nwritetext t.c @p 'x'\r\nshutdown with nowait\r\n"
                   u"begin\r\n  exec sp_configure 'a', 1\r\n  reconfigure\r\nend");
    // Four, because BEGIN ... END counts as one however many statements it holds. An ASSERT, since
    // the lines below go up to index 3.
    ASSERT_EQ(m.Count(), 4);
    EXPECT_EQ(m.At(0)->SqlStatementType, sstMssqlReconfigure);
    EXPECT_EQ(m.At(1)->SqlStatementType, sstMssqlWritetext);
    EXPECT_EQ(m.At(2)->SqlStatementType, sstMssqlShutdown);
    // Having the right type is not enough; a root shows that the three were also given a parse
    // tree. The block at index 3 is checked through its own list instead.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(m.At(i)->Root(), nullptr) << i;
    auto* block = dynamic_cast<TMssqlBlock*>(m.At(3));
    ASSERT_NE(block, nullptr);
    // EXEC and RECONFIGURE, in this order. If the call had taken in the next line, the count would
    // be 1.
    ASSERT_EQ(block->SqlStatements().Count(), 2);
    EXPECT_EQ(block->SqlStatements().GetStatement(1)->SqlStatementType, sstMssqlReconfigure);
    // A column that happens to be called so is no statement.
    TDeployModel column(u"select reconfigure from t");
    // Were the word taken as the start of a statement wherever it stands, the text would split
    // after SELECT and give 2.
    EXPECT_EQ(column.Count(), 1);
}

// Uses a scope of its own for each text, so p, s and root can be named alike and each parse is
// gone before the next one starts.
TEST(MssqlDeployModel, HintsAndExecuteSourceAreHeldByTheirNodes)
{
    {
        // Two pairs of parentheses follow the table: the first holds hints because WITH stands
        // before it, the second the column list. INTO is left out on purpose, to see WithInto stay
        // false.
        TMssqlParsed p(u"insert t with (tablock) (a) select a from u");
        auto* s = StatementAs<TInsertSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        auto* root = dynamic_cast<TLz_InsertStmt*>(s->Root());
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->WithInto);
        ASSERT_NE(root->_tableref, nullptr);
        ASSERT_NE(root->_tableref->mshintlist(), nullptr);
        // Just tablock; a count of 2 would mean that the column a had been taken for a hint.
        EXPECT_EQ(root->_tableref->mshintlist()->Count(), 1);
        EXPECT_TRUE(root->_tableref->_haswith);
        // No alias follows the hints here, so the flag stays false although WITH is present. The
        // MERGE below shows the opposite case.
        EXPECT_FALSE(root->_tableref->_withBeforeAlias);
    }
    {
        // The rows come from a procedure call, so the call must end up inside the INSERT and not
        // as a second statement.
        TMssqlParsed p(u"insert into @t exec p 1");
        auto* s = StatementAs<TInsertSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        auto* root = dynamic_cast<TLz_InsertStmt*>(s->Root());
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->_insert_restnode, nullptr);
        EXPECT_NE(root->_insert_restnode->execstmt, nullptr);
        // Both fields must point to the same node, so code may read the call from the root or from
        // the rest node and find one object.
        EXPECT_EQ(root->execStmt, root->_insert_restnode->execstmt);
        EXPECT_FALSE(root->_IsMssqlDefaultValues);
    }
    {
        // DEFAULT VALUES is marked on the rest node and on the root alike. The call pointer stays
        // null, which keeps this form apart from the EXECUTE source above.
        TMssqlParsed p(u"insert into t default values");
        auto* s = StatementAs<TInsertSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        auto* root = dynamic_cast<TLz_InsertStmt*>(s->Root());
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->_insert_restnode, nullptr);
        EXPECT_TRUE(root->_insert_restnode->_IsMssqlDefaultValues);
        EXPECT_TRUE(root->_IsMssqlDefaultValues);
        EXPECT_EQ(root->_insert_restnode->execstmt, nullptr);
    }
    {
        // The hints stand between the table and its alias, so the order must be remembered for the
        // text to be written back as "with (holdlock) as x".
        TMssqlParsed p(u"merge into t with (holdlock) as x using u on x.a = u.a when matched then delete;");
        auto* s = StatementAs<TMergeSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        auto* root = dynamic_cast<TLz_MergeStmt*>(s->Root());
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->_ndTableRef1, nullptr);
        // True only because "as x" comes after WITH; _haswith alone would not tell where the hints
        // stood.
        EXPECT_TRUE(root->_ndTableRef1->_withBeforeAlias);
        EXPECT_TRUE(root->_ndTableRef1->_haswith);
        ASSERT_NE(root->_ndTableRef1->mshintlist(), nullptr);
        EXPECT_EQ(root->_ndTableRef1->mshintlist()->Count(), 1);
    }
}

// Checks where the words of each form are kept, since the formatter's rows above show only the
// finished text.
TEST(MssqlDeployModel, AlterTableAndIndexFormsHoldTheirWords)
{
    {
        // One IF EXISTS serves both columns, so its words are stored once, with the first entry of
        // the list.
        TMssqlParsed p(u"alter table t drop column if exists a, b");
        auto* s = StatementAs<TAlterTableStatement>(p);
        ASSERT_NE(s, nullptr);
        auto* root = dynamic_cast<TLz_alterTableStmt*>(s->Root());
        ASSERT_NE(root, nullptr);
        auto* a = dynamic_cast<TLzAlterTableOption*>(root->_ndAlterOptionList->NodeAt(0));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->atOption, atoDropColumn);
        // One entry for a and one for b; the words before a do not make an entry of their own.
        ASSERT_EQ(a->_MssqlDropColumnOrConstraintList->Count(), 2);
        auto* first = dynamic_cast<TLz_DummyNode*>(a->_MssqlDropColumnOrConstraintList->NodeAt(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(TokenOf(first->token1), u"column");
        EXPECT_EQ(TokenOf(first->token3), u"if");
        EXPECT_EQ(TokenOf(first->token4), u"exists");
        // The text of the alteration has a blank on both sides of the comma, although the input
        // had "a, b". It differs in this from the TRUNCATE statement above, whose text came back
        // as typed.
        EXPECT_EQ(a->AsText(), u"drop column if exists a , b");
    }
    {
        // A constraint has a single name, so it is held in a field of the alteration, and IF
        // beside it, rather than in a list as for columns.
        TMssqlParsed p(u"alter table t drop constraint if exists ck_a");
        auto* s = StatementAs<TAlterTableStatement>(p);
        ASSERT_NE(s, nullptr);
        auto* a = dynamic_cast<TLzAlterTableOption*>(dynamic_cast<TLz_alterTableStmt*>(s->Root())->_ndAlterOptionList->NodeAt(0));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->atOption, atoDropConstraint);
        EXPECT_EQ(TokenOf(a->_stIf), u"if");
        EXPECT_EQ(TokenOf(a->_stConstraintName), u"ck_a");
        EXPECT_EQ(a->AsText(), u"drop constraint if exists ck_a");
    }
    {
        TMssqlParsed p(u"alter table t set (system_versioning = on (history_table = dbo.h))");
        auto* s = StatementAs<TAlterTableStatement>(p);
        ASSERT_NE(s, nullptr);
        auto* a = dynamic_cast<TLzAlterTableOption*>(dynamic_cast<TLz_alterTableStmt*>(s->Root())->_ndAlterOptionList->NodeAt(0));
        ASSERT_NE(a, nullptr);
        // SET has no kind of its own here: it falls under the general kind for table words, and
        // the action token tells which word it was.
        EXPECT_EQ(a->atOption, atoMssqlTableWords);
        EXPECT_EQ(TokenOf(a->_stAction), u"set");
    }
    {
        // Neither a column list nor options follow the table, the shortest form the statement
        // takes among these tests.
        TMssqlParsed p(u"create clustered columnstore index cci on dbo.f");
        auto* s = StatementAs<TCreateIndexSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        auto* root = dynamic_cast<TLz_CreateIndexSqlStatement*>(s->Root());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(TokenOf(root->_stColumnstore), u"columnstore");
        EXPECT_EQ(TokenOf(root->_stCluster), u"clustered");
        // Null rather than an empty list, so code that walks the columns has to test the pointer
        // first.
        EXPECT_EQ(root->column_list, nullptr);
        // CLUSTERED is recorded twice, as a token on the root and as an option on the statement,
        // and the two have to agree.
        EXPECT_TRUE(s->HasOption(ctoclustered));
    }
}

}  // namespace
