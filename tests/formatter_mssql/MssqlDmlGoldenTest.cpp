// FormatSQL with vendor 0: INSERT, UPDATE, DELETE and MERGE laid out end to end, with TOP,
// hints, the OUTPUT clause, the FROM list of UPDATE and DELETE and the WHEN clauses of MERGE.
#include <gtest/gtest.h>

#include "MssqlTestSupport.h"

namespace {

// One row of a golden table: formatting input must give output character for character, line
// breaks included. A failing row is shown by its name. The two texts own their characters, while
// name is a bare pointer and needs a string literal or something that lives as long.
struct DmlGolden {
    const char* name;
    std::u16string input;
    std::u16string output;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DmlGolden. Without it the library would print the raw bytes of the struct for a failing row.
void PrintTo(const DmlGolden& g, std::ostream* os) { *os << g.name; }

// The fixture carries no state. Two tables feed it under the prefixes Statements and Targets,
// which have to differ. Neither passes a name generator, so rows are numbered from 0: the second
// row of the first table runs as Statements/MssqlDmlGolden.Formats/1, and a row put in the middle
// renumbers those after it.
class MssqlDmlGolden : public ::testing::TestWithParam<DmlGolden> {};

// A row has to pass twice: the typed statement must get the golden layout, and that layout must
// format to itself.
TEST_P(MssqlDmlGolden, Formats)
{
    const DmlGolden& g = GetParam();
    const std::u16string answer = FormatMssql(g.input);
    EXPECT_EQ(answer, g.output) << Narrow(answer);
    // The answer goes in again, so the layout has to be a fixed point. For "insert t values (1,
    // 2), (3, 4), (5, 6)" the second pass reads four lines with aligned rows and must give the
    // same four lines, without adding to the padding. The check above does not end the test, so
    // this one also runs after a wrong first answer.
    EXPECT_EQ(FormatMssql(answer), g.output);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, MssqlDmlGolden,
    ::testing::Values(
        DmlGolden{"insert with columns and one row",
                  u"insert into dbo.t (a, b) values (1, 'x')",
                  CrLfLines({u"INSERT INTO dbo.t", u"            (a,", u"             b)", u"VALUES      (1,",
                             u"             'x')"})},
        DmlGolden{"insert of several rows stacks the rows",
                  u"insert t values (1, 2), (3, 4), (5, 6)",
                  CrLfLines({u"INSERT t", u"VALUES (1, 2),", u"       (3, 4),", u"       (5, 6)"})},
        DmlGolden{"insert from a query", u"insert into #tmp (id) select id from t where x = 1",
                  CrLfLines({u"INSERT INTO #tmp", u"            (id)", u"SELECT id", u"FROM   t", u"WHERE  x = 1"})},
        DmlGolden{"default values stay together", u"insert into t default values",
                  CrLfLines({u"INSERT INTO t", u"DEFAULT VALUES"})},
        // The EXEC is laid out as the EXECUTE statement it is, on a line of its own.
        DmlGolden{"insert of the rows a procedure returns",
                  u"insert into #who (spid, status) exec sp_who @loginame = 'sa'",
                  CrLfLines({u"INSERT INTO #who", u"            (spid,", u"             status)",
                             u"EXEC Sp_who", u"  @loginame = 'sa'"})},
        DmlGolden{"insert with output",
                  u"insert into t (a) output inserted.id, inserted.a as x values (1)",
                  CrLfLines({u"INSERT INTO t", u"            (a)", u"OUTPUT inserted.id,", u"       inserted.a AS x",
                             u"VALUES      (1)"})},
        DmlGolden{"update with top, hints, output into, from and option",
                  u"update top (10) t with (rowlock) set a += 1 output inserted.a, deleted.a into @log (newa, olda) "
                  u"from t join u on u.id = t.id where u.x = 1 option (maxdop 1)",
                  CrLfLines({u"UPDATE TOP (10) t WITH (rowlock)", u"SET    a += 1", u"OUTPUT inserted.a,", u"       deleted.a",
                             u"INTO @log (newa, olda)", u"FROM   t", u"       JOIN u", u"         ON u.id = t.id",
                             u"WHERE  u.x = 1", u"OPTION (MAXDOP 1)"})},
        DmlGolden{"update of a variable and a column",
                  u"update t set @v = a = a + 1, b = default where c = 2",
                  CrLfLines({u"UPDATE t", u"SET    @v = a = a + 1,", u"       b = DEFAULT", u"WHERE  c = 2"})},
        DmlGolden{"delete with a join", u"delete t from t inner join u on t.id = u.id where u.flag = 0",
                  CrLfLines({u"DELETE t", u"FROM   t", u"       INNER JOIN u", u"               ON t.id = u.id",
                             u"WHERE  u.flag = 0"})},
        DmlGolden{"delete with output", u"delete from t output deleted.* where a = 1",
                  CrLfLines({u"DELETE FROM t", u"OUTPUT deleted.*", u"WHERE  a = 1"})},
        DmlGolden{"with before delete", u"with c as (select 1 a) delete from t where a in (select a from c)",
                  CrLfLines({u"WITH c", u"     AS (SELECT 1 a)", u"DELETE FROM t", u"WHERE  a IN (SELECT a",
                             u"             FROM   c)"})},
        DmlGolden{"merge with every kind of when clause",
                  u"merge into dbo.tgt with (holdlock) as t using (select id, name from dbo.stg) as s on t.id = s.id "
                  u"when matched and t.name <> s.name then update set t.name = s.name "
                  u"when not matched by target then insert (id, name) values (s.id, s.name) "
                  u"when not matched by source then delete output $action, inserted.id into @changes (act, id);",
                  CrLfLines({u"MERGE INTO dbo.tgt WITH (holdlock) AS t", u"USING (SELECT id,", u"              name",
                             u"       FROM   dbo.stg) AS s", u"ON t.id = s.id",
                             u"WHEN MATCHED AND t.name <> s.name THEN", u"  UPDATE SET t.name = s.name",
                             u"WHEN NOT MATCHED BY TARGET THEN", u"  INSERT (id,", u"          name)",
                             u"  VALUES (s.id,", u"          s.name)", u"WHEN NOT MATCHED BY SOURCE THEN", u"  DELETE",
                             u"OUTPUT $action,", u"       inserted.id", u"INTO @changes (act, id);"})},
        DmlGolden{"merge: update after not matched by source",
                  u"merge t using s on t.a = s.a when not matched by source then update set t.gone = 1;",
                  CrLfLines({u"MERGE t", u"USING s", u"ON t.a = s.a", u"WHEN NOT MATCHED BY SOURCE THEN",
                             u"  UPDATE SET t.gone = 1;"})}));

// Statements the grammar does not take apart (a queue definition) keep their layout as typed,
// and the statements around them are still formatted.
TEST(MssqlScripts, StatementsOutsideTheGrammarAreWrittenAsTyped)
{
    // The two blanks before "with" and the lower case show that the first statement passed through
    // untouched. The input has one line break between the statements and the answer an empty line,
    // so statement spacing also applies next to raw text. In the INSERT, VALUES is padded so that
    // the row opens in column 13; the second value stands in column 14, under the first, and the
    // semicolon stays with the last value.
    EXPECT_EQ(FormatMssql(u"create queue dbo.q  with status = on;\r\ninsert into t values (1, 'x');"),
              CrLfLines({u"create queue dbo.q  with status = on;", u"", u"INSERT INTO t", u"VALUES      (1,",
                         u"             'x');"}));
}

// Runs of SET, and of DECLARE, stand on consecutive lines (the option "no empty lines between
// multi-set statements", on by default); other statements keep the empty line between them. SET
// and DECLARE are not read by the grammar yet, so they keep their text as typed.
// RETURNING after INSERT, UPDATE and DELETE; a rowset function as the INSERT target; UPDATE over a
// list of tables or a join.
INSTANTIATE_TEST_SUITE_P(
    Targets, MssqlDmlGolden,
    ::testing::Values(
        DmlGolden{"insert returning into a variable", u"insert into t (a) values (1) returning a into @x",
                  CrLfLines({u"INSERT INTO t", u"            (a)", u"VALUES      (1)", u"RETURNING a INTO @x"})},
        DmlGolden{"update returning two values", u"update t set a = 1 where b = 2 returning a, b into @x, @y",
                  CrLfLines({u"UPDATE t", u"SET    a = 1", u"WHERE  b = 2", u"RETURNING a, b INTO @x, @y"})},
        DmlGolden{"delete returning bulk collect", u"delete from t where a = 1 returning a bulk collect into @x",
                  CrLfLines({u"DELETE FROM t", u"WHERE  a = 1", u"RETURNING a BULK COLLECT INTO @x"})},
        DmlGolden{"insert into a linked server's query", u"insert openquery(srv, 'select a from t') values (1)",
                  CrLfLines({u"INSERT OPENQUERY(srv, 'select a from t')", u"VALUES (1)"})},
        DmlGolden{"insert into a linked server's query with columns",
                  u"insert into openquery(srv, 'select a, b from t') (a, b) select 1, 2",
                  CrLfLines({u"INSERT INTO OPENQUERY(srv, 'select a, b from t')", u"            (a,", u"             b)",
                             u"SELECT 1,", u"       2"})},
        DmlGolden{"insert into a full-text rowset with an alias", u"insert containstable(t, c, 'x') k values (1)",
                  CrLfLines({u"INSERT CONTAINSTABLE(t, c, 'x') k", u"VALUES (1)"})},
        DmlGolden{"update of a join", u"update t join u on t.id = u.id set t.a = u.a",
                  CrLfLines({u"UPDATE t", u"       JOIN u", u"         ON t.id = u.id", u"SET    t.a = u.a"})},
        DmlGolden{"update of two tables", u"update t, u set t.a = u.a where t.id = u.id",
                  CrLfLines({u"UPDATE t,", u"       u", u"SET    t.a = u.a", u"WHERE  t.id = u.id"})},
        DmlGolden{"delete at a global cursor's row", u"delete from t where current of global c",
                  CrLfLines({u"DELETE FROM t", u"WHERE  CURRENT OF GLOBAL c"})},
        DmlGolden{"update at a cursor variable's row", u"update t set a = 1 where current of @c",
                  CrLfLines({u"UPDATE t", u"SET    a = 1", u"WHERE  CURRENT OF @c"})},
        DmlGolden{"delete at the row of a cursor named global", u"delete t where current of global",
                  CrLfLines({u"DELETE t", u"WHERE  CURRENT OF global"})},
        DmlGolden{"merge into a table variable inserting default values",
                  u"merge @t as t using s on t.a = s.a when not matched then insert default values;",
                  CrLfLines({u"MERGE @t AS t", u"USING s", u"ON t.a = s.a", u"WHEN NOT MATCHED THEN", u"  INSERT DEFAULT VALUES;"})}));

TEST(MssqlScripts, RunsOfSetAndDeclareStayTogether)
{
    EXPECT_EQ(FormatMssql(u"set @a = 1;\r\nset @b = 2;\r\ndeclare @c int;\r\ndeclare @d int;\r\nselect 1;"),
              CrLfLines({u"SET @a = 1;", u"SET @b = 2;", u"", u"DECLARE @c INT;", u"DECLARE @d INT;", u"",
                         u"SELECT 1;"}));
}

// The expected text is what MssqlNotValid builds from the same input. The suite shares its name
// with that helper without a clash, because TEST joins suite and test name into one class name.
TEST(MssqlNotValid, DmlOutsideTheGrammarComesBackUnchanged)
{
    // In order: VALUES with no row, SET with no assignment, DELETE with no table, MERGE with no
    // WHEN clause, OUTPUT with no list, and UPDATE after a plain NOT MATCHED. The last is close to
    // a golden row that does format, where the same action follows NOT MATCHED BY SOURCE.
    for (const std::u16string text :
         {u"insert into t values", u"update t set where a = 1", u"delete from", u"merge t using s on 1 = 1",
          u"insert into t output values (1)", u"merge t using s on t.a = s.a when not matched then update set a = 1;"}) {
        EXPECT_EQ(FormatMssql(text), MssqlNotValid(text)) << Narrow(text);
    }
}

}  // namespace
