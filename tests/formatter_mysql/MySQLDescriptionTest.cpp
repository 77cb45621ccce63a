// The descriptions of MySQL stored code (a statement's AsText): routine heads on their lines,
// bodies two columns in, branches hanging after THEN and ELSE, each body statement with its ";".
#include <gtest/gtest.h>

#include <string>

#include "MySQLTestSupport.h"
#include "dialects/mysql/MySQLStmtBase.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "support/FormatterCases.h"

namespace {

// The description of the first statement of a text, parsed.
std::u16string Describe(const std::u16string& text)
{
    // The statement pointer below comes out of split.k, so split has to stay alive until the
    // description has been taken; the string returned is a value of its own and outlives it.
    TMySQLSplit split(text);
    TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(0);
    // A text that splits into nothing yields this marker, which matches no expected description,
    // so the case fails with a readable message instead of a null dereference.
    if (!s)
        return u"<no statement>";
    // The parse result is not looked at here: a statement that fails to parse shows up only as a
    // description that differs from the expected one.
    s->ParseStatement(nullptr, false);
    return s->AsText();
}

// An empty fixture that carries the parameter type. Being a suite apart from MySQLGoldenForms, it
// lets the same GoldenCase struct be compared with AsText here and with the formatter's output
// there.
class MySQLDescription : public ::testing::TestWithParam<GoldenCase> {};

// Describes the input twice over: once through Describe for the expected text, then on a statement
// split and parsed afresh, to see that asking for the description leaves it unchanged.
TEST_P(MySQLDescription, DescribesTheStatement)
{
    const GoldenCase& c = GetParam();
    const std::u16string once = Describe(c.input);
    // Both sides go through Utf8 so that a mismatch prints as text; blanks and line ends count in
    // the comparison.
    EXPECT_EQ(Utf8(once), Utf8(c.expected));
    // Reading the description again gives the same text.
    TMySQLSplit split(c.input);
    TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(0);
    // Leaves the test before the pointer is used; Describe reports the same situation with its
    // marker text.
    ASSERT_NE(s, nullptr);
    s->ParseStatement(nullptr, false);
    // Two calls on one object that was parsed once: they differ if building the description alters
    // the state it is built from.
    EXPECT_EQ(Utf8(s->AsText()), Utf8(s->AsText()));
}

// The columns follow from the text before them. In the ELSEIF case "  IF a > 1 THEN " is 16
// characters wide, so the branch's second statement, SET c = 1, starts after 16 blanks; ELSEIF and
// ELSE stand four columns in, END IF two. A routine whose body is a single statement indents it by
// two and adds no ";". Keywords keep the case they were typed in, and DECLARE x, y closes up to
// x,y.
INSTANTIATE_TEST_SUITE_P(
    Stored, MySQLDescription,
    ::testing::Values(
        GoldenCase{"function with empty parentheses and one statement",
                   u"create function f() returns int deterministic return 1",
                   Joined({u"create function f( )", u"returns int", u"deterministic", u"  return 1"})},
        GoldenCase{"procedure block with variables and a SET",
                   u"CREATE PROCEDURE p(IN a INT,OUT b VARCHAR(10)) BEGIN DECLARE x, y INT DEFAULT 0; "
                   u"SET x = a; END",
                   Joined({u"CREATE PROCEDURE p(IN a INT,OUT b VARCHAR(10))", u"BEGIN", u"  DECLARE x,y INT DEFAULT 0;",
                           u"  SET x = a;", u"END"})},
        GoldenCase{"procedure with a definer and a labelled block",
                   u"CREATE DEFINER=`root`@`localhost` PROCEDURE p() blk: BEGIN LEAVE blk; END blk",
                   Joined({u"CREATE", u"DEFINER=`root`@`localhost`", u" PROCEDURE p()", u"blk: BEGIN", u"  LEAVE blk;",
                           u"END blk"})},
        GoldenCase{"trigger",
                   u"CREATE TRIGGER trg BEFORE INSERT ON t FOR EACH ROW SET NEW.a = 1",
                   Joined({u"CREATE TRIGGER trg BEFORE INSERT", u"ON t", u"FOR EACH ROW", u"  SET NEW.a = 1"})},
        GoldenCase{"IF with ELSEIF and ELSE",
                   u"CREATE PROCEDURE p() BEGIN IF a > 1 THEN SET b = 1; SET c = 1; ELSEIF a < 0 THEN SET b = 2; "
                   u"ELSE SET b = 3; END IF; END",
                   Joined({u"CREATE PROCEDURE p()", u"BEGIN", u"  IF a > 1 THEN SET b = 1;", u"                SET c = 1;",
                           u"    ELSEIF a < 0 THEN SET b = 2;", u"    ELSE SET b = 3;", u"  END IF;", u"END"})},
        GoldenCase{"IF alone takes two lines",
                   u"CREATE PROCEDURE p() BEGIN IF a THEN SET b = 1; END IF; END",
                   Joined({u"CREATE PROCEDURE p()", u"BEGIN", u"  IF a THEN SET b = 1;", u"  END IF;", u"END"})},
        GoldenCase{"CASE with an operand",
                   u"CREATE PROCEDURE p() BEGIN CASE x WHEN 1 THEN SET y = 1; WHEN 2 THEN SET y = 2; "
                   u"ELSE SET y = 0; END CASE; END",
                   Joined({u"CREATE PROCEDURE p()", u"BEGIN", u"  CASE x", u"  WHEN 1 THEN SET y = 1;",
                           u"  WHEN 2 THEN SET y = 2;", u"  ELSE SET y = 0;", u"  END CASE;", u"END"})},
        GoldenCase{"labelled loops",
                   u"CREATE PROCEDURE p() BEGIN l1: LOOP LEAVE l1; END LOOP l1; REPEAT SET i = i + 1; UNTIL i > 5 "
                   u"END REPEAT; w: WHILE i < 9 DO ITERATE w; END WHILE w; END",
                   Joined({u"CREATE PROCEDURE p()", u"BEGIN", u"  l1: LOOP", u"    LEAVE l1;", u"   END LOOP l1;",
                           u"  REPEAT", u"    SET i = i + 1;", u"  UNTIL i > 5", u"  END REPEAT;",
                           u"  w:  WHILE i < 9 DO", u"    ITERATE w;", u"  END WHILE w;", u"END"})},
        GoldenCase{"handler, condition, cursor and FETCH",
                   u"CREATE PROCEDURE p() BEGIN DECLARE dup CONDITION FOR SQLSTATE '23000'; "
                   u"DECLARE CONTINUE HANDLER FOR NOT FOUND, dup SET done = 1; "
                   u"FETCH NEXT FROM c INTO a, b; OPEN c; CLOSE c; END",
                   Joined({u"CREATE PROCEDURE p()", u"BEGIN", u"  DECLARE dup CONDITION FOR SQLSTATE '23000';",
                           u"  DECLARE CONTINUE HANDLER", u"  FOR NOT FOUND,dup", u"    SET done = 1;",
                           u"  FETCH NEXT FROM c INTO a,b;", u"  OPEN c;", u"  CLOSE c;", u"END"})},
        // A statement of the script ends with its own token ";", which the description leaves out.
        GoldenCase{"SET keeps its comments and spacing",
                   u"SET @a = 1 /* one */,  @b = 2;", u"SET @a = 1 /* one */,  @b = 2"}));

// List spacing depends on the statement: DROP TABLE keeps the blank after its comma, while DROP
// VIEW turns "v1, v2" into "v1,v2". Words stay in the case they were typed in.
INSTANTIATE_TEST_SUITE_P(
    Drops, MySQLDescription,
    ::testing::Values(GoldenCase{"DROP INDEX ON a table", u"drop index i on db.t", u"drop index i on db.t"},
                      GoldenCase{"DROP TABLE of qualified names", u"drop table if exists db.t, `db2`.`u`",
                                 u"drop table if exists db.t, `db2`.`u`"},
                      GoldenCase{"DROP VIEW IF EXISTS with two views", u"drop view if exists v1, v2 cascade",
                                 u"drop view if exists v1,v2 cascade"}));

// The LIMIT clause is described as laid out, so it ends its line as it does in a query's description.
INSTANTIATE_TEST_SUITE_P(
    DataChanges, MySQLDescription,
    ::testing::Values(
        GoldenCase{"UPDATE with ORDER BY and LIMIT", u"update t set a = 1 where b > 2 order by c, d desc limit 10",
                   MySQLLines({u"update t set a = 1", u"where b > 2", u"Order by c,", u"d desc", u"limit 10"})},
        GoldenCase{"UPDATE with modifiers and LIMIT alone", u"update low_priority ignore t set a = 1 limit 5",
                   MySQLLines({u"update low_priority ignore t set a = 1", u"limit 5"})},
        GoldenCase{"DELETE with a modifier", u"delete quick from t where a = 1", Joined({u"Delete quick from t", u"Where a = 1"})},
        GoldenCase{"DELETE with ORDER BY and an offset LIMIT", u"delete from t where a = 1 order by b limit 2, 5",
                   MySQLLines({u"Delete from t", u"Where a = 1", u"Order by b", u"limit 2,5"})},
        GoldenCase{"multi-table DELETE has no ORDER BY", u"delete t from t, u where t.id = u.id",
                   Joined({u"Delete t", u"from t,", u"u", u"Where t.id = u.id"})}));

// "Window " takes seven columns, so the second definition starts after seven blanks, right under
// the first. Clause words get a capital first letter here although they were typed in lower case,
// and the blank before the parenthesis that closes the PARTITION BY window is part of the expected
// text.
INSTANTIATE_TEST_SUITE_P(
    Queries, MySQLDescription,
    ::testing::Values(GoldenCase{"a WINDOW clause lists its definitions one under the other",
                                 u"select a from t window w as (partition by a), w2 as (w order by b)",
                                 Joined({u"Select a", u"From t", u"Window w as(partition by a ),",
                                         u"       w2 as(w order by b)"})}));

}  // namespace
