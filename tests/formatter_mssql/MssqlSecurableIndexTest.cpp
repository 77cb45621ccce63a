// Forms read late: a query as INSERT target, a filtered index, SPARSE columns and RESTRICT as a
// referential action, GRANT on a securable named with its class (SCHEMA::, OBJECT::, SERVICE::),
// and ALTER INDEX kept as its own words. Every answer formats to itself a second time and keeps
// every token of the input.
#include <gtest/gtest.h>

#include <string>

#include "MssqlTestSupport.h"
#include "dialects/mssql/MssqlStmtWrapper.h"
#include "model/StmtJoins.h"
#include "model/StmtTables.h"
#include "statements/CreateIndexStatement.h"
#include "statements/CreateTableStatement.h"
#include "statements/SelectStatement.h"
#include "tree/Expression.h"

namespace {

// Runs short T-SQL scripts through the formatter and compares the answer with a text spelled out
// line by line, then looks inside the parsed statements for some of the same forms. The
// table-driven part feeds FormCase entries from three instantiations into one parameterized body,
// so a new form usually needs a new entry and no new code. The plain tests cover what a pair of
// texts cannot show: the refusal of a repeated referential clause, and what the model records for
// indexes, temporary tables and hints. Several entries expect the input back exactly as typed,
// lower-case keywords included, which is how a statement left without layout shows.
struct FormCase {
    // Serves only to label the case in gtest's output through PrintTo; it takes no part in the
    // check.
    const char* name;
    // May hold several statements in a row, with or without a semicolon between them; the output
    // then has an empty line between one statement and the next.
    std::u16string input;
    // Built with CrLfLines, one element for a line, so leading blanks inside an element are part
    // of what is compared.
    std::u16string output;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// FormCase. Without it a failing case would be shown as a dump of the object's bytes instead of
// its name.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own: it only ties the parameter type FormCase to the suite name that
// TEST_P and the three instantiations share.
class MssqlLateForms : public ::testing::TestWithParam<FormCase> {};

// One body serves the Forms, TablesAndHints and ScriptForms instantiations. gtest numbers the
// cases by their position within an instantiation, so an entry put in the middle shifts the
// numbers of those after it, which matters to anyone filtering by test name.
TEST_P(MssqlLateForms, FormatsKeepsTokensAndIsStable)
{
    // A reference is enough, as gtest keeps the parameter alive while the test runs.
    const FormCase& c = GetParam();
    CheckMssqlFormKeepsTokens(c.input, c.output);
}

// Continuation lines of an index statement stand two blanks in, and further conditions line up
// under the first one: in "  WHERE status = 'open'" the condition starts after 2 + 6 = 8
// characters, so the AND line starts with 8 blanks. A query used as INSERT target stays on one
// line inside its parentheses, while the query used as source is spread over lines.
INSTANTIATE_TEST_SUITE_P(
    Forms, MssqlLateForms,
    ::testing::Values(
        FormCase{"a query as insert target", u"insert into (select a from t) values (1)",
                 CrLfLines({u"INSERT INTO (SELECT a FROM t)", u"VALUES      (1)"})},
        FormCase{"a query with an alias as insert target, a query as source",
                 u"insert (select a, b from dbo.t where b > 0) x select 1, 2 from u",
                 CrLfLines({u"INSERT (SELECT a, b FROM dbo.t WHERE b > 0) x", u"SELECT 1,", u"       2", u"FROM   u"})},
        FormCase{"a query as target and as source", u"insert into (select a from t) select 1 from u",
                 CrLfLines({u"INSERT INTO (SELECT a FROM t)", u"SELECT 1", u"FROM   u"})},
        FormCase{"a filtered index",
                 u"create unique nonclustered index ix on t (c) include (d) where c is not null with (fillfactor = 80, online = on)",
                 CrLfLines({u"CREATE UNIQUE NONCLUSTERED INDEX ix", u"  ON t (c)", u"  INCLUDE (d)", u"  WHERE c IS NOT NULL", u"  WITH (FILLFACTOR = 80, ONLINE = ON)"})},
        FormCase{"a filtered index with two conditions",
                 u"create index ix_open on dbo.orders (due) where status = 'open' and due > '20260101' on [primary]",
                 CrLfLines({u"CREATE INDEX ix_open", u"  ON dbo.orders (due)", u"  WHERE status = 'open'", u"        AND due > '20260101'", u"  ON [primary]"})},
        FormCase{"primary and secondary XML indexes, blanks inside the columns' parentheses dropped",
                 u"create primary xml index pxi on dbo.docs ( body );\r\n"
                 u"create xml index sxi on dbo.docs (body) using xml index pxi for path with (pad_index = on)",
                 CrLfLines({u"CREATE PRIMARY XML INDEX pxi", u"  ON dbo.docs (body);", u"", u"CREATE XML INDEX sxi",
                            u"  ON dbo.docs (body) USING XML INDEX pxi FOR PATH", u"  WITH (PAD_INDEX = ON)"})},
        FormCase{"sparse columns", u"create table t (a int sparse null, b varchar(20) sparse, c int not null)",
                 CrLfLines({u"CREATE TABLE t", u"  (", u"     a INT SPARSE NULL,", u"     b VARCHAR(20) SPARSE,", u"     c INT NOT NULL", u"  )"})},
        FormCase{"restrict as referential action", u"create table t (a int references u (x) on delete restrict on update restrict)",
                 CrLfLines({u"CREATE TABLE t", u"  (", u"     a INT REFERENCES u (x) ON DELETE RESTRICT ON UPDATE RESTRICT", u"  )"})},
        FormCase{"grant on a schema", u"grant execute on schema::dbo to role1", CrLfLines({u"GRANT", u"  EXECUTE", u"  ON SCHEMA::dbo", u"TO role1"})},
        FormCase{"grant on an object with grant option", u"grant select, insert on object::dbo.t to u1, u2 with grant option",
                 CrLfLines({u"GRANT", u"  SELECT,INSERT", u"  ON OBJECT::dbo.t", u"TO u1,u2", u"WITH GRANT OPTION"})},
        FormCase{"grant on a service", u"grant control on service::s to u1", CrLfLines({u"GRANT", u"  CONTROL", u"  ON SERVICE::s", u"TO u1"})},
        FormCase{"alter index rebuild", u"ALTER INDEX ix ON dbo.t REBUILD WITH (FILLFACTOR = 80, ONLINE = ON)",
                 CrLfLines({u"ALTER INDEX ix", u"  ON dbo.t", u"  REBUILD WITH (FILLFACTOR = 80, ONLINE = ON)"})},
        FormCase{"alter index reorganize and disable", u"alter index all on t reorganize\r\nalter index ix on t disable",
                 CrLfLines({u"ALTER INDEX ALL", u"  ON t", u"  REORGANIZE", u"", u"ALTER INDEX ix", u"  ON t", u"  DISABLE"})}));

// Table kinds and forms of CREATE TABLE, MODIFY, JOIN INDEX, variables naming the constraints and
// triggers switched, and hints written after a table without WITH.
INSTANTIATE_TEST_SUITE_P(
    TablesAndHints, MssqlLateForms,
    ::testing::Values(
        FormCase{"a global temporary table", u"create global temporary table tt (a int)",
                 CrLfLines({u"CREATE GLOBAL TEMPORARY TABLE tt", u"  (", u"     a INT", u"  )"})},
        FormCase{"a local temp table", u"create local temp table tt (a int)",
                 CrLfLines({u"CREATE LOCAL TEMP TABLE tt", u"  (", u"     a INT", u"  )"})},
        FormCase{"a table made from a query with its column names",
                 u"create table #recent (id, total) as select id, sum(amount) from dbo.orders group by id",
                 CrLfLines({u"CREATE TABLE #recent", u"  (", u"     id,", u"     total", u"  ) AS", u"  SELECT id,",
                            u"         Sum(amount)", u"  FROM   dbo.orders", u"  GROUP  BY id"})},
        FormCase{"a table of a type is kept as typed", u"create table t of dbo.row_type",
                 CrLfLines({u"create table t of dbo.row_type"})},
        FormCase{"modify columns", u"alter table t modify a int not null, b varchar(10)",
                 CrLfLines({u"ALTER TABLE t", u"  MODIFY a INT NOT NULL, b VARCHAR(10)"})},
        FormCase{"a join index", u"create join index ji for dbo.orders o join dbo.lines l on l.order_id = o.id",
                 CrLfLines({u"CREATE JOIN INDEX ji FOR dbo.orders o", u"    JOIN dbo.lines l", u"      ON l.order_id = o.id"})},
        FormCase{"variables among the constraints checked", u"alter table t check constraint @c1, ck_b",
                 CrLfLines({u"ALTER TABLE t", u"  CHECK CONSTRAINT @c1, ck_b"})},
        FormCase{"variables among the triggers disabled", u"alter table t disable trigger @tr, tr_audit",
                 CrLfLines({u"ALTER TABLE t", u"  DISABLE TRIGGER @tr, tr_audit"})},
        FormCase{"hints after a table without WITH", u"select a from dbo.t (NOLOCK, INDEX(ix)) where a = 1",
                 CrLfLines({u"SELECT a", u"FROM   dbo.t (nolock, INDEX(ix))", u"WHERE  a = 1"})},
        FormCase{"an index hint among WITH hints", u"select a from t with (index(ix), nolock)",
                 CrLfLines({u"SELECT a", u"FROM   t WITH (INDEX(ix), nolock)"})},
        FormCase{"a maintenance script's temp table read without locks",
                 u"select o.name, i.name from sys.objects o (nolock) join #ix i (nolock) on i.object_id = o.object_id",
                 CrLfLines({u"SELECT o.name,", u"       i.name", u"FROM   sys.objects o (nolock)", u"       JOIN #ix i (nolock)",
                            u"         ON i.object_id = o.object_id"})}));

// Forms of SET, RETURN, column constraints, table value constructors and FOR XML, in a script
// the way maintenance jobs write it.
INSTANTIATE_TEST_SUITE_P(
    ScriptForms, MssqlLateForms,
    ::testing::Values(
        FormCase{"an xml method set on a variable", u"set @x.modify('delete /a')", CrLfLines({u"SET @x.modify('delete /a')"})},
        FormCase{"a variable's property set", u"set @v.prop = 1", CrLfLines({u"SET @v.prop = 1"})},
        FormCase{"a query returned without parentheses", u"return select 1", CrLfLines({u"RETURN", u"  SELECT 1"})},
        FormCase{"signed defaults and identity arguments",
                 u"create table t (a int default -1, b int identity(-1, 1), c int default 1 + 1 not null)",
                 CrLfLines({u"CREATE TABLE t", u"  (", u"     a INT DEFAULT -1,", u"     b INT IDENTITY(-1, 1),",
                            u"     c INT DEFAULT 1 + 1 NOT NULL", u"  )"})},
        FormCase{"a table's first element is a column", u"create table t (primary key (a), a int)",
                 CrLfLines({u"create table t (primary key (a), a int)"})},
        FormCase{"rows of a table value constructor stand one under the other",
                 u"select * from (values (1, 'one'), (2, 'two')) as b (id, value)",
                 CrLfLines({u"SELECT *", u"FROM   (VALUES (1, 'one'),", u"               (2, 'two')) AS b (id, value)"})},
        FormCase{"for xml path with its options", u"select * for xml path('r'), root('x'), type",
                 CrLfLines({u"SELECT *", u"FOR XML PATH('r'), ROOT('x'), TYPE"})},
        FormCase{"a maintenance batch with a temp table",
                 u"if object_id('tempdb..#work') is not null drop table #work\r\n"
                 u"create table #work (id int not null primary key, name sysname null)\r\n"
                 u"insert into #work (id, name) select object_id, name from sys.tables (nolock)\r\n"
                 u"set @x.query('/a')",
                 CrLfLines({u"IF Object_id('tempdb..#work') IS NOT NULL", u"  DROP TABLE #work", u"",
                            u"CREATE TABLE #work", u"  (", u"     id   INT NOT NULL PRIMARY KEY,", u"     name SYSNAME NULL",
                            u"  )", u"", u"INSERT INTO #work", u"            (id,", u"             name)",
                            u"SELECT object_id,", u"       name", u"FROM   sys.tables (nolock)", u"", u"SET @x.query('/a')"})},
        FormCase{"another method is no SET form", u"set @x.frobnicate('a')", CrLfLines({u"set @x.frobnicate('a')"})}));

// Each ON DELETE and ON UPDATE clause is written at most once in a reference: a second one makes
// the statement unreadable, and it is written exactly as typed.
TEST(MssqlLateForms, RepeatedReferentialActionIsRefused)
{
    // The two texts cover both places a reference can stand, a column and a table constraint, and
    // both clauses, ON DELETE and ON UPDATE. In each the repeated clause names a different action
    // (cascade, then no action or set null), so differing actions do not excuse the repetition.
    // The lower-case keywords in the expected text prove that no layout took place.
    for (const char16_t* text :
         {u"create table t (a int references u (x) on delete cascade on delete no action)",
          u"alter table t add constraint fk foreign key (a) references u (x) on update cascade on update set null"})
        EXPECT_EQ(FormatMssql(text), CrLfLines({text})) << Narrow(text);
    // The counterpart of the loop above: one clause of each kind is accepted even with ON UPDATE
    // first, so the refusal depends on repetition and not on order.
    const std::u16string both = u"create table t (a int references u (x) on update cascade on delete set null)";
    // The clauses keep the order in which they were typed; ON UPDATE is not moved behind ON
    // DELETE.
    EXPECT_EQ(FormatMssql(both), CrLfLines({u"CREATE TABLE t", u"  (",
                                             u"     a INT REFERENCES u (x) ON UPDATE CASCADE ON DELETE SET NULL",
                                             u"  )"}));
}

// Each block parses a script of its own in its own scope, so the parsed object lives as long as
// the pointers taken from it are used. Pointers are checked with ASSERT_NE before they are
// followed, because an EXPECT would let the test run on into a null pointer.
TEST(MssqlLateForms, ModelsOfTablesIndexesAndHints)
{
    {
        // Two conditions are needed here: with a single comparison the top of the condition would
        // not be an AND.
        TMssqlParsed p(u"create index ix_open on dbo.orders (due) where status = 'open' and due > 0");
        auto* s = StatementAs<TCreateIndexSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        // The root is reached through a more general type, so the cast also checks that the tree
        // holds the node kind of CREATE INDEX; any other kind gives null and stops at the next
        // line.
        auto* node = dynamic_cast<TLz_CreateIndexSqlStatement*>(s->Root());
        ASSERT_NE(node, nullptr);
        // The filter is looked for twice, as a clause on the tree node and as a condition on the
        // statement, so both have to be filled when the index is read.
        ASSERT_NE(node->_ndWhereClause, nullptr);
        ASSERT_NE(s->WhereCondition(), nullptr);
        // Comparisons bind tighter than AND, so status = 'open' and due > 0 become the two
        // operands and AND is the top of the expression.
        EXPECT_EQ(s->WhereCondition()->oper, Expr_AND);
    }
    {
        TMssqlParsed p(u"create join index ji for dbo.orders o join dbo.lines l on l.order_id = o.id");
        auto* s = StatementAs<TCreateIndexSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        // A join index is read into the same statement class as an ordinary index; this option is
        // what tells the two apart.
        EXPECT_TRUE(s->HasOption(ctoJoin));
        // The script names two tables but has a single JOIN, and one entry is expected, not two.
        EXPECT_EQ(s->JoinTables().Count(), 1);
        EXPECT_EQ(s->IndexName(), u"ji");
    }
    {
        // The short word TEMP is used here, while the formatted case for a global table spells out
        // TEMPORARY.
        TMssqlParsed p(u"create global temp table tt (a int)");
        auto* s = StatementAs<TCreateTableSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->TempTableType(), tttGlobalTemp);
    }
    {
        TMssqlParsed p(u"create table t of dbo.row_type");
        // The statement is asked for as TCustomSqlStatement, not as TCreateTableSqlStatement like
        // the one above, so the check rests on the statement type alone. The text is kept as typed
        // when formatted, yet the statement must still be known as a CREATE TABLE.
        auto* s = StatementAs<TCustomSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->SqlStatementType, sstCreateTable);
    }
    {
        // Old-style hints: the table is t, not a function, and INDEX ( ix ) names an index.
        TMssqlParsed p(u"select a from dbo.T (NOLOCK, INDEX(ix_a)) where a = 1");
        auto* s = StatementAs<TSelectSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        // Items(0) below needs at least one table, so an empty list must end the test here.
        ASSERT_GE(s->Tables().Count(), 1);
        TLzTable* t = s->Tables().Items(0);
        // This is the point of the block: parentheses after a name look like a call, and the hint
        // words inside them have to make it a plain table. The last block holds the opposite case.
        EXPECT_EQ(t->TableType, lttAttr);
        // The name comes without its dbo prefix and in the case it was typed, although formatting
        // may change the case of a name.
        EXPECT_EQ(t->TableName(), u"T");
        ASSERT_NE(t->MssqlCallHints(), nullptr);
        // NOLOCK and INDEX(ix_a) make two hints; the name inside INDEX's own parentheses is not
        // counted as a third.
        EXPECT_EQ(t->MssqlCallHints()->Count(), 2);
        // The index name is also recorded with the statement's index tokens, once, and without the
        // word INDEX or the parentheses. The count is asserted first because GetItem(0) follows.
        ASSERT_EQ(s->IndexTokens().Count(), 1);
        EXPECT_EQ(s->IndexTokens().GetItem(0)->SourceCode, u"ix_a");
    }
    {
        // The same shape as the hinted table, a dotted name, a blank and parentheses, but 1 is no
        // hint word, so the name must remain a function call. Loosening the hint recognition would
        // show up here.
        TMssqlParsed p(u"select a from dbo.f (1)");
        auto* s = StatementAs<TSelectSqlStatement>(p);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(s->Tables().Count(), 1);
        EXPECT_EQ(s->Tables().Items(0)->TableType, lttfunc);
    }
    // The two words differ in where the extra x stands. Behind a hint word it is accepted, in
    // front of it refused, so replacing the lookup with a comparison of whole words would break
    // the first expectation.
    EXPECT_TRUE(IsMssqlTableHint(u"rowlockx"));
    EXPECT_FALSE(IsMssqlTableHint(u"xrowlock"));
}

}  // namespace
