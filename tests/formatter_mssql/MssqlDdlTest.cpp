// FormatSQL with vendor 0 on table, index and view definitions: CREATE TABLE with column and
// table constraints, file groups and TEXTIMAGE_ON, ALTER TABLE alterations, CREATE INDEX with
// INCLUDE / WITH / ON, CREATE and ALTER VIEW; and statements inside blocks laid out like at the
// top. Every answer formats to itself a second time.
#include <gtest/gtest.h>

#include <string>

#include "MssqlTestSupport.h"

namespace {

// Braces fill the fields by position. The input and output share a type, so a row with the two
// swapped still compiles and shows up only as a failing test.
struct DdlCase {
    // Free text, because it is only printed: the instantiations pass no name generator, so
    // GoogleTest numbers the tests, as in Tables/MssqlDdl.Formats/0. A row put in the middle
    // shifts the numbers of the rows after it, which matters to a filter that picks one by number.
    const char* name;
    // Mostly lower case and on one line, so that the case and the breaks in the answer come from
    // the formatter. Where the input has tabs and breaks of its own, as in the generated Orders
    // table, the answer keeps none of the tabs.
    std::u16string input;
    // Has to be a layout the formatter leaves alone, since the second check formats it again. Rows
    // build it with CrLfLines, one element per line. Two literals with no comma between them are
    // one line: in the fk_x row "ON " and "UPDATE CASCADE" join to "ON UPDATE CASCADE".
    std::u16string output;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of DdlCase.
// Without it a failing row would be shown as a dump of the object's bytes instead of its name.
void PrintTo(const DdlCase& c, std::ostream* os) { *os << c.name; }

// Holds no state and no set-up; it only fixes the parameter type. The six instantiations below
// hang their rows on this one class, so a new group needs just a prefix of its own and no new test
// body.
class MssqlDdl : public ::testing::TestWithParam<DdlCase> {};

// Runs once per row in two passes: the first checks the layout, the second that this layout is a
// fixed point. Without the second, a rule that shifts text a little further on each run would go
// unnoticed.
TEST_P(MssqlDdl, Formats)
{
    const DdlCase& c = GetParam();
    // Kept in a variable because it is compared, printed and then used as the input of the second
    // pass.
    const std::u16string answer = FormatMssql(c.input);
    // Blanks and line ends count in this comparison. EXPECT rather than ASSERT lets the second
    // pass run after a mismatch, and Narrow adds the answer as readable text to the message.
    EXPECT_EQ(answer, c.output) << Narrow(answer);
    // Compared with the expected text and not with the answer, so a wrong first pass usually fails
    // here too. The pass matters where the first one inserts something: "(a)with (" in the Keys
    // group gets one blank before WITH, and reading the result again must not add another.
    EXPECT_EQ(FormatMssql(answer), c.output);
}

// The parentheses stand two blanks in and the elements five. Types line up one blank after the
// longest column name: [OrderDate] has 11 characters and [OrderID] 9, so [OrderID] is followed by
// three blanks. Constraint lines take no part in that width. The formatter adds or drops no comma:
// the one before the closing parenthesis stays, and two keys typed without one still get a line
// each. A collation name comes out in lower case, bracketed names are left as typed, and
// "orders(id)" and "orders (id)" both keep their spacing.
INSTANTIATE_TEST_SUITE_P(
    Tables, MssqlDdl,
    ::testing::Values(
        DdlCase{"temp table with a computed column, a trailing comma and file groups",
                u"create table #t (a int not null, c as a+1 persisted, constraint pk primary key (a),) on [primary] "
                u"textimage_on tx",
                CrLfLines({u"CREATE TABLE #t", u"  (", u"     a INT NOT NULL,", u"     c AS a + 1 PERSISTED,",
                           u"     CONSTRAINT pk PRIMARY KEY (a),", u"  ) ON [primary] TEXTIMAGE_ON tx"})},
        DdlCase{"a generated script's table with a clustered key, its options and file group",
                u"CREATE TABLE [dbo].[Orders](\r\n\t[OrderID] [int] IDENTITY(1,1) NOT NULL,\r\n"
                u"\t[OrderDate] [datetime] NULL CONSTRAINT [DF_Orders_OrderDate] DEFAULT (getdate()),\r\n"
                u" CONSTRAINT [PK_Orders] PRIMARY KEY CLUSTERED ([OrderID] ASC) WITH (PAD_INDEX = OFF) ON [PRIMARY]\r\n"
                u") ON [PRIMARY]",
                CrLfLines({u"CREATE TABLE [dbo].[Orders]", u"  (",
                           u"     [OrderID]   [int] IDENTITY(1, 1) NOT NULL,",
                           u"     [OrderDate] [datetime] NULL CONSTRAINT [DF_Orders_OrderDate] DEFAULT (Getdate()),",
                           u"     CONSTRAINT [PK_Orders] PRIMARY KEY CLUSTERED ([OrderID] ASC) WITH (PAD_INDEX = OFF) ON [PRIMARY]",
                           u"  ) ON [PRIMARY]"})},
        DdlCase{"a key after a key without a comma",
                u"create table t (a int, primary key (a) unique (a))",
                CrLfLines({u"CREATE TABLE t", u"  (", u"     a INT,", u"     PRIMARY KEY (a)", u"     UNIQUE (a)", u"  )"})},
        DdlCase{"references, collations, actions and not for replication",
                u"create table dbo.lines (id int identity primary key, order_id int not null foreign key references "
                u"dbo.orders(id) on delete cascade, name varchar(20) collate Latin1_General_CI_AS null, "
                u"b int references u (x) not for replication, "
                u"constraint fk_x foreign key (order_id) references dbo.orders (id) on delete no action on update cascade)",
                CrLfLines({u"CREATE TABLE dbo.lines", u"  (", u"     id       INT IDENTITY PRIMARY KEY,",
                           u"     order_id INT NOT NULL FOREIGN KEY REFERENCES dbo.orders(id) ON DELETE CASCADE,",
                           u"     name     VARCHAR(20) COLLATE latin1_general_ci_as NULL,",
                           u"     b        INT REFERENCES u (x) NOT FOR REPLICATION,",
                           u"     CONSTRAINT fk_x FOREIGN KEY (order_id) REFERENCES dbo.orders (id) ON DELETE NO ACTION ON "
                           u"UPDATE CASCADE",
                           u"  )"})},
        DdlCase{"persisted not null, rowguidcol, default with values and a partition scheme",
                u"create table t (a int, b as a * 2 persisted not null, c uniqueidentifier rowguidcol not null default "
                u"newid() with values) on ps_by_month (a)",
                CrLfLines({u"CREATE TABLE t", u"  (", u"     a INT,", u"     b AS a * 2 PERSISTED NOT NULL,",
                           u"     c UNIQUEIDENTIFIER ROWGUIDCOL NOT NULL DEFAULT Newid() WITH VALUES",
                           u"  ) ON ps_by_month (a)"})},
        DdlCase{"a table variable's collation and sorted key columns",
                u"declare @t table (name varchar(20) collate Latin1_General_CI_AS not null, id int, "
                u"primary key (id desc, name asc))",
                CrLfLines({u"DECLARE @t TABLE", u"  (", u"     name VARCHAR(20) COLLATE latin1_general_ci_as NOT NULL,",
                           u"     id   INT,", u"     PRIMARY KEY (id DESC, name ASC)", u"  )"})}));

// An alteration goes on one line, two blanks in, however many elements it has: "a int, b int"
// stays together after ADD, unlike the columns of CREATE TABLE. FOR a belongs to the default
// before it, so the comma after it starts the next constraint. FILLFACTOR = 90 without parentheses
// does not gain any. DROP COLUMN takes a list while DROP CONSTRAINT does not, so the last row
// expects its lower-case text back with nothing but a line end added; that makes it the row to
// change if the grammar ever learns such a list.
INSTANTIATE_TEST_SUITE_P(
    Alterations, MssqlDdl,
    ::testing::Values(
        DdlCase{"add columns", u"alter table t add a int, b int", CrLfLines({u"ALTER TABLE t", u"  ADD a INT, b INT"})},
        DdlCase{"drop columns", u"alter table t drop column a, b", CrLfLines({u"ALTER TABLE t", u"  DROP COLUMN a, b"})},
        DdlCase{"drop one constraint", u"alter table t drop constraint pk_t",
                CrLfLines({u"ALTER TABLE t", u"  DROP CONSTRAINT pk_t"})},
        DdlCase{"switch the constraints off", u"alter table t nocheck constraint all",
                CrLfLines({u"ALTER TABLE t", u"  NOCHECK CONSTRAINT ALL"})},
        DdlCase{"add a checked foreign key",
                u"alter table dbo.t with check add constraint fk foreign key (a) references u (b)",
                CrLfLines({u"ALTER TABLE dbo.t", u"  WITH CHECK ADD CONSTRAINT fk FOREIGN KEY (a) REFERENCES u (b)"})},
        DdlCase{"add a default for a column and a check",
                u"alter table t add constraint df_t_a default 0 for a, constraint ck_t check (a >= 0)",
                CrLfLines({u"ALTER TABLE t", u"  ADD CONSTRAINT df_t_a DEFAULT 0 FOR a, CONSTRAINT ck_t CHECK (a >= 0)"})},
        DdlCase{"add a key with its fill factor and file group",
                u"alter table dbo.t add constraint pk_t primary key nonclustered (id) with fillfactor = 90 on [INDEXES]",
                CrLfLines({u"ALTER TABLE dbo.t",
                           u"  ADD CONSTRAINT pk_t PRIMARY KEY NONCLUSTERED (id) WITH FILLFACTOR = 90 ON [INDEXES]"})},
        DdlCase{"alter a column's type, collation and nullability",
                u"alter table t alter column a varchar(20) collate Latin1_General_CI_AS not null",
                CrLfLines({u"ALTER TABLE t", u"  ALTER COLUMN a VARCHAR(20) COLLATE latin1_general_ci_as NOT NULL"})},
        DdlCase{"add rowguidcol to a column", u"alter table t alter column g add rowguidcol",
                CrLfLines({u"ALTER TABLE t", u"  ALTER COLUMN g ADD ROWGUIDCOL"})},
        // DROP CONSTRAINT takes one name: the statement is written as typed.
        DdlCase{"two constraint names are not read", u"alter table t drop constraint c, d",
                CrLfLines({u"alter table t drop constraint c, d"})}));

// Index clauses get a line each, two blanks in, while sort words stay inside their column list.
// For views the attributes, AS and WITH CHECK OPTION stand at the margin and the query is indented
// by two. Its second column therefore starts after nine blanks, two for the indent and seven for
// "SELECT ". With a common table expression AS goes under the name r, at seven blanks, and "AS ("
// moves the inner FROM and ORDER BY to eleven, under the inner SELECT.
INSTANTIATE_TEST_SUITE_P(
    IndexesAndViews, MssqlDdl,
    ::testing::Values(
        DdlCase{"every index option part starts a line",
                u"create unique clustered index ix on t (a desc, b) include (c) with (fillfactor = 80, pad_index = on) "
                u"on ps (a)",
                CrLfLines({u"CREATE UNIQUE CLUSTERED INDEX ix", u"  ON t (a DESC, b)", u"  INCLUDE (c)",
                           u"  WITH (FILLFACTOR = 80, PAD_INDEX = ON)", u"  ON ps (a)"})},
        DdlCase{"options without parentheses and a file group", u"create index ix on t (a) with fillfactor = 80 on [PRIMARY]",
                CrLfLines({u"CREATE INDEX ix", u"  ON t (a)", u"  WITH FILLFACTOR = 80", u"  ON [PRIMARY]"})},
        DdlCase{"view with columns, schemabinding and check option",
                u"create view v (a) with schemabinding as select 1 with check option",
                CrLfLines({u"CREATE VIEW v (a)", u"WITH SCHEMABINDING", u"AS", u"  SELECT 1", u"WITH CHECK OPTION"})},
        DdlCase{"alter view", u"alter view dbo.v as select a, b from dbo.t where a > 1",
                CrLfLines({u"ALTER VIEW dbo.v", u"AS", u"  SELECT a,", u"         b", u"  FROM   dbo.t", u"  WHERE  a > 1"})},
        DdlCase{"create or alter view with two attributes",
                u"create or alter view dbo.v with schemabinding, encryption as select a from dbo.t",
                CrLfLines({u"CREATE OR ALTER VIEW dbo.v", u"WITH SCHEMABINDING, ENCRYPTION", u"AS", u"  SELECT a",
                           u"  FROM   dbo.t"})},
        DdlCase{"a view over a common table expression",
                u"create view dbo.v_recent as with r as (select top 10 * from dbo.t order by id desc) select * from r",
                CrLfLines({u"CREATE VIEW dbo.v_recent", u"AS", u"  WITH r", u"       AS (SELECT TOP 10 *",
                           u"           FROM   dbo.t", u"           ORDER  BY id DESC)", u"  SELECT *", u"  FROM   r"})}));

// Forms the grammar refused before: a system function called with "::", TOP of a query, joins
// whose ON clauses follow them, doubled parentheses around a join, and a row assigned in SET.
INSTANTIATE_TEST_SUITE_P(
    Sources, MssqlDdl,
    ::testing::Values(
        DdlCase{"a system function after ::", u"select * from ::fn_trace_getinfo(default) t",
                CrLfLines({u"SELECT *", u"FROM   ::Fn_trace_getinfo(DEFAULT) t"})},
        DdlCase{"top of a query", u"select top (select count(*) from u) * from t",
                CrLfLines({u"SELECT TOP (SELECT Count(*) FROM u) *", u"FROM   t"})},
        DdlCase{"joins whose ON clauses follow them",
                u"select * from t left join u inner join v on v.id = u.id on u.id = t.id where t.a = 1",
                CrLfLines({u"SELECT *", u"FROM   t", u"       LEFT JOIN u", u"                 INNER JOIN v",
                           u"                         ON v.id = u.id", u"              ON u.id = t.id", u"WHERE  t.a = 1"})},
        DdlCase{"a join in two pairs of parentheses", u"select * from ((a inner join b on 1 = 1))",
                CrLfLines({u"SELECT *", u"FROM   ((a", u"         INNER JOIN b", u"                 ON 1 = 1))"})},
        DdlCase{"a row of columns set from a query", u"update t set (a, b) = (select 1, 2)",
                CrLfLines({u"UPDATE t", u"SET    (a, b) = (SELECT 1,", u"                        2)"})},
        DdlCase{"a row of columns set from values", u"update t set (a, b) = (1, 2) where c = 3",
                CrLfLines({u"UPDATE t", u"SET    (a, b) = (1, 2)", u"WHERE  c = 3"})}));

// Nesting only adds to the margin. Inside TRY the margin is two, so "(a)" and "(1)" stand after 14
// blanks, two plus the 12 of "INSERT INTO ". Under IF the block is indented by two and its
// statements by four, which puts the table's parenthesis at six and its column at nine, the same
// distances of two and five as at the top. A blank line separates the statements of a block, and
// also END TRY from BEGIN CATCH. CROSS APPLY stands at seven blanks, the width of "FROM   ".
INSTANTIATE_TEST_SUITE_P(
    Layout, MssqlDdl,
    ::testing::Values(
        DdlCase{"data changes inside TRY are indented like inside BEGIN ... END",
                u"begin try\r\ninsert into t (a) values (1)\r\nupdate t set a = 2\r\nend try\r\nbegin catch\r\nselect 1\r\n"
                u"end catch",
                CrLfLines({u"BEGIN TRY", u"  INSERT INTO t", u"              (a)", u"  VALUES      (1)", u"",
                           u"  UPDATE t", u"  SET    a = 2", u"END TRY", u"", u"BEGIN CATCH", u"  SELECT 1",
                           u"END CATCH"})},
        DdlCase{"definitions inside a branch's block",
                u"if object_id('dbo.t') is null\r\nbegin\r\n    create table dbo.t (id int not null constraint pk_t primary key)\r\n"
                u"    create index ix_t on dbo.t (id)\r\nend",
                CrLfLines({u"IF Object_id('dbo.t') IS NULL", u"  BEGIN", u"    CREATE TABLE dbo.t", u"      (",
                           u"         id INT NOT NULL CONSTRAINT pk_t PRIMARY KEY", u"      )", u"",
                           u"    CREATE INDEX ix_t", u"      ON dbo.t (id)", u"  END"})},
        DdlCase{"an APPLY after the rows of a variable's nodes() starts under the first table",
                u"select t.c.value('@id', 'int') as id from @x.nodes('/r/i') t(c) cross apply t.c.nodes('v') v(x)",
                CrLfLines({u"SELECT t.c.value('@id', 'int') AS id", u"FROM   @x.nodes('/r/i') t(c)",
                           u"       CROSS APPLY t.c.nodes('v') v(x)"})}));

// Keys with their index options, memory-optimized HASH keys, index storage with FILESTREAM_ON,
// CHECK NOT FOR REPLICATION and DEFAULT values that compare: the option words keep the keywords' case, and a key's WITH and ON
// stand one blank after its column list also where the text has none.
INSTANTIATE_TEST_SUITE_P(
    Keys, MssqlDdl,
    ::testing::Values(
        DdlCase{"a generated key with its options glued to the column list",
                u"create table t (id int not null, constraint pk_t primary key clustered\r\n(\r\n\t[id] asc\r\n)"
                u"with (pad_index = off, ignore_dup_key = off)on [primary]) on [primary]",
                CrLfLines({u"CREATE TABLE t", u"  (", u"     id INT NOT NULL,",
                           u"     CONSTRAINT pk_t PRIMARY KEY CLUSTERED ([id] ASC) WITH (PAD_INDEX = OFF, IGNORE_DUP_KEY = OFF) "
                           u"ON [primary]",
                           u"  ) ON [primary]"})},
        DdlCase{"a key added with its options", u"alter table t add constraint pk primary key (a)with (fillfactor = 90, data_compression = page)",
                CrLfLines({u"ALTER TABLE t", u"  ADD CONSTRAINT pk PRIMARY KEY (a) WITH (FILLFACTOR = 90, DATA_COMPRESSION = PAGE)"})},
        DdlCase{"a memory-optimized table's hash keys and index",
                u"create table s (id int not null primary key nonclustered hash with (bucket_count = 1024), u int, "
                u"constraint pk_u primary key nonclustered hash (u) with (bucket_count = 64), index ix hash (u) with (bucket_count = 8)) "
                u"with (memory_optimized = on)",
                CrLfLines({u"CREATE TABLE s", u"  (", u"     id INT NOT NULL PRIMARY KEY NONCLUSTERED HASH WITH (BUCKET_COUNT = 1024),",
                           u"     u  INT,", u"     CONSTRAINT pk_u PRIMARY KEY NONCLUSTERED HASH (u) WITH (BUCKET_COUNT = 64),",
                           u"     INDEX ix HASH (u) WITH (BUCKET_COUNT = 8)", u"  )", u"WITH (MEMORY_OPTIMIZED = ON)"})},
        DdlCase{"FILESTREAM_ON after an index's storage", u"create index ix on t (a) include (b) on ps(a) filestream_on fs1",
                CrLfLines({u"CREATE INDEX ix", u"  ON t (a)", u"  INCLUDE (b)", u"  ON ps(a)", u"  FILESTREAM_ON fs1"})},
        DdlCase{"a compression for some partitions",
                u"create index ix on t (a) with (data_compression = page on partitions (1, 3 to 5), online = on)",
                CrLfLines({u"CREATE INDEX ix", u"  ON t (a)", u"  WITH (DATA_COMPRESSION = PAGE ON PARTITIONS (1, 3 TO 5), ONLINE = ON)"})},
        DdlCase{"FILESTREAM_ON DEFAULT alone", u"create index ix on t (a) filestream_on default",
                CrLfLines({u"CREATE INDEX ix", u"  ON t (a)", u"  FILESTREAM_ON DEFAULT"})},
        DdlCase{"checks not enforced for replication",
                u"create table t (a int check not for replication (a > 0), constraint ck check not for replication (a < 9))",
                CrLfLines({u"CREATE TABLE t", u"  (", u"     a INT CHECK NOT FOR REPLICATION (a > 0),",
                           u"     CONSTRAINT ck CHECK NOT FOR REPLICATION (a < 9)", u"  )"})},
        DdlCase{"DEFAULT values that compare", u"create table t (c bit default 1 = 1, constraint d2 default 1 <> 2 for c)",
                CrLfLines({u"CREATE TABLE t", u"  (", u"     c BIT DEFAULT 1 = 1,", u"     CONSTRAINT d2 DEFAULT 1 <> 2 FOR c", u"  )"})}));

}  // namespace
