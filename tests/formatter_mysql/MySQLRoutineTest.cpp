// Stored code through FormatSQL with vendor 2: routine heads with aligned parameter types, BEGIN
// and END on their own lines, DECLARE, handlers and cursors, nested IF, CASE and labelled loops,
// and the client's DELIMITER lines around them.
#include <gtest/gtest.h>

#include <string>

#include "MySQLTestSupport.h"

namespace {

// Runs MySQL routine text through FormatMySQL and compares the result with the expected layout.
// Each RoutineCase row carries a title, the text as typed and the text wanted, the last built by
// MySQLLines from a list of lines. The parameterized test formats a row once and checks it against
// the wanted text, then formats that output again and requires it not to change. A separate test
// takes a body with an empty IF branch and checks that it survives unaltered and that the output
// is just as stable.
struct RoutineCase {
    const char* name;
    std::u16string input;
    std::u16string expected;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the same namespace
// as RoutineCase. Without it, a failing row would be shown as a dump of the struct's bytes instead
// of its title.
void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.name; }

// Holds no state: it only ties RoutineCase to the suite name that TEST_P and
// INSTANTIATE_TEST_SUITE_P both refer to.
class MySQLRoutineGolden : public ::testing::TestWithParam<RoutineCase> {};

TEST_P(MySQLRoutineGolden, FormatsToTheExpectedTextAndSettles)
{
    const RoutineCase& c = GetParam();
    // Kept in a variable because it is both the result under test and the input of the second
    // pass.
    const std::u16string once = FormatMySQL(c.input);
    // Both sides go through Utf8 so that a mismatch is reported as narrow text. EXPECT rather than
    // ASSERT lets the stability check below run even when the layout is wrong.
    EXPECT_EQ(Utf8(once), Utf8(c.expected));
    // Compared with the first output, not with c.expected, so it judges stability alone. If a
    // second pass added one more blank line after a DECLARE, this line would fail although the one
    // above passed.
    EXPECT_EQ(Utf8(FormatMySQL(once)), Utf8(once));
}

// Columns in the expected text follow from widths. In the first row "OUT total" takes 9
// characters, so "IN a" is padded to 10 and INT starts above DECIMAL; the second parameter is
// indented 19, the length of "CREATE PROCEDURE p(". The rows also fix where blank lines fall: one
// between WHILE and REPEAT in a block, none between IF and CASE inside the loop. The "$" after END
// comes out against it, even with no DELIMITER line before the routine.
INSTANTIATE_TEST_SUITE_P(
    Routines, MySQLRoutineGolden,
    ::testing::Values(
        RoutineCase{"procedure with DECLARE, a handler and SELECT INTO",
                    u"CREATE PROCEDURE p(IN a INT, OUT total DECIMAL(10,2))\nBEGIN\nDECLARE done INT DEFAULT 0;\n"
                    u"DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1;\n"
                    u"SELECT SUM(amount) INTO total FROM payments WHERE customer_id = a;\nEND$\n",
                    MySQLLines({u"CREATE PROCEDURE p(IN a      INT,", u"                   OUT total DECIMAL(10, 2))",
                                u"BEGIN", u"  DECLARE done INT DEFAULT 0;", u"",
                                u"  DECLARE CONTINUE HANDLER", u"  FOR NOT FOUND", u"    SET done = 1;", u"",
                                u"  SELECT Sum(amount)", u"  INTO   total", u"  FROM   payments",
                                u"  WHERE  customer_id = a;", u"END$"})},
        RoutineCase{"nested IF and CASE in a labelled loop",
                    u"CREATE PROCEDURE q()\nBEGIN\nouter_loop: LOOP\n"
                    u"IF done = 1 THEN LEAVE outer_loop; ELSEIF n > 5 THEN SET n = 0; ELSE SET n = n + 1; END IF;\n"
                    u"CASE n WHEN 1 THEN SET m = 'a'; ELSE SET m = 'b'; END CASE;\nEND LOOP outer_loop;\nEND$\n",
                    MySQLLines({u"CREATE PROCEDURE q()", u"BEGIN", u"  outer_loop:", u"  LOOP", u"    IF done = 1 THEN",
                                u"      LEAVE outer_loop;", u"    ELSEIF n > 5 THEN", u"      SET n = 0;", u"    ELSE",
                                u"      SET n = n + 1;", u"    END IF;", u"    CASE n", u"    WHEN 1 THEN",
                                u"      SET m = 'a';", u"    ELSE", u"      SET m = 'b';", u"    END CASE;",
                                u"  END LOOP outer_loop;", u"END$"})},
        RoutineCase{"WHILE and REPEAT",
                    u"CREATE PROCEDURE w() BEGIN WHILE i < 3 DO SET i = i + 1; END WHILE; "
                    u"REPEAT SET i = i - 1; UNTIL i = 0 END REPEAT; END$",
                    MySQLLines({u"CREATE PROCEDURE w()", u"BEGIN", u"  WHILE i < 3 DO", u"    SET i = i + 1;",
                                u"  END WHILE;", u"", u"  REPEAT", u"    SET i = i - 1;", u"  UNTIL i = 0",
                                u"  END REPEAT;", u"END$"})},
        RoutineCase{"function with a characteristic and a one-statement body",
                    u"CREATE FUNCTION f(x INT) RETURNS INT DETERMINISTIC RETURN x * 2;",
                    MySQLLines({u"CREATE FUNCTION f(x INT)", u"RETURNS INT", u"DETERMINISTIC", u"  RETURN x * 2;"})},
        RoutineCase{"trigger",
                    u"CREATE TRIGGER trg BEFORE INSERT ON orders FOR EACH ROW SET NEW.total = 0;",
                    MySQLLines({u"CREATE TRIGGER trg BEFORE INSERT", u"ON orders", u"FOR EACH ROW",
                                u"  SET new.total = 0;"})},
        // A body of one data change without BEGIN ... END stands on its own lines, one indent in,
        // as the statements of a block do.
        RoutineCase{"trigger whose body is an INSERT",
                    u"CREATE TRIGGER t2 AFTER INSERT ON x FOR EACH ROW INSERT INTO log VALUES (NEW.id);",
                    MySQLLines({u"CREATE TRIGGER t2 AFTER INSERT", u"ON x", u"FOR EACH ROW", u"  INSERT INTO log",
                                u"  VALUES      (new.id);"})},
        RoutineCase{"trigger whose body is an UPDATE",
                    u"CREATE TRIGGER t3 AFTER UPDATE ON x FOR EACH ROW UPDATE y SET a = NEW.a WHERE id = NEW.id;",
                    MySQLLines({u"CREATE TRIGGER t3 AFTER UPDATE", u"ON x", u"FOR EACH ROW", u"  UPDATE y",
                                u"  SET    a = new.a", u"  WHERE  id = new.id;"})},
        RoutineCase{"procedures whose body is a DELETE or a SELECT",
                    u"CREATE PROCEDURE p2() DELETE FROM log WHERE id = 1;\nCREATE PROCEDURE p() SELECT 1;",
                    MySQLLines({u"CREATE PROCEDURE p2()", u"  DELETE FROM log", u"  WHERE  id = 1;", u"",
                                u"CREATE PROCEDURE p()", u"  SELECT 1;"})},
        RoutineCase{"function whose body is RETURN",
                    u"CREATE FUNCTION f() RETURNS INT RETURN 1;",
                    MySQLLines({u"CREATE FUNCTION f()", u"RETURNS INT", u"  RETURN 1;"})},
        RoutineCase{"definitions in a body laid out as at the top of a script",
                    u"CREATE PROCEDURE d() BEGIN IF x THEN CREATE TEMPORARY TABLE tmp (a INT); END IF; "
                    u"CREATE INDEX i ON t (a); ALTER TABLE t ADD b INT; TRUNCATE TABLE tmp; DROP VIEW v; "
                    u"DROP INDEX i ON t; CREATE DATABASE db; END$",
                    MySQLLines({u"CREATE PROCEDURE d()", u"BEGIN", u"  IF x THEN", u"    CREATE TEMPORARY TABLE tmp",
                                u"      (", u"         a INT", u"      );", u"  END IF;", u"", u"  CREATE INDEX i",
                                u"    ON t (a);", u"", u"  ALTER TABLE t", u"    ADD b INT;", u"", u"  TRUNCATE TABLE tmp;",
                                u"", u"  DROP VIEW v;", u"", u"  DROP INDEX i ON t;", u"", u"  CREATE DATABASE db;",
                                u"END$"})},
        RoutineCase{"DELIMITER lines around a routine",
                    u"DELIMITER $$\nCREATE PROCEDURE p()\nBEGIN\nSELECT 1;\nEND$$\nDELIMITER ;\nSELECT 2;\n",
                    MySQLLines({u"DELIMITER $$", u"", u"CREATE PROCEDURE p()", u"BEGIN", u"  SELECT 1;", u"END$$", u"",
                                u"DELIMITER ;", u"", u"SELECT 2;"})}));

// A routine body the grammar does not read stays as typed; the text around it is laid out.
TEST(MySQLRoutine, UnreadBodyStandsAsTyped)
{
    // THEN is followed directly by a semicolon, so the IF has no statement in its branch; that is
    // what keeps this body from being read.
    const std::u16string body = u"CREATE PROCEDURE p() BEGIN IF x THEN; END IF; END$";
    // The SELECT on the next line means the unread routine is not the whole input: the formatter
    // has to get past END$ and go on.
    const std::u16string once = FormatMySQL(body + u"\nSELECT 1;");
    // Searches for the routine as one unbroken substring, so a changed letter case, blank or line
    // break within it fails the test, while the text around it may change.
    EXPECT_NE(once.find(body), std::u16string::npos) << Utf8(once);
    EXPECT_EQ(Utf8(FormatMySQL(once)), Utf8(once));
}

}  // namespace
