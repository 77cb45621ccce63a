// Stored code and table changes as schema scripts write them: routines whose bodies mix
// DECLARE, SET and SELECT, loops and IFs nested several deep, cursors with their handler, and
// the ALTER TABLE actions on a table's partitions. Each comes out as expected, keeps every token
// and formats to itself a second time (the test of MySQLGoldenForms).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MySQLTestSupport.h"
#include "support/FormatterCases.h"
#include "core/FmtOpt.h"
#include "facade/FormatFacade.h"

namespace {

// Pins down the exact layout of routine bodies and partition actions, then the effect of the
// routine options on a parameter list. Two tables of input and expected lines feed the
// parameterised MySQLGoldenForms test, a separate test covers texts that must stay as typed, and
// the last one formats a single procedure under changed settings. That last test works on
// GlobalFmtOpt, an object shared with whatever else runs in the process. It therefore resets the
// object before each case, changes it only after the call to FormatMySQL, and resets it again at
// the end.
INSTANTIATE_TEST_SUITE_P(
    Routines, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"procedure with DECLARE, SET and SELECT: aligned parameter types, BEGIN and END alone",
                   u"CREATE PROCEDURE load_totals(IN p_customer INT, IN p_from DATE, OUT p_total DECIMAL(12,2))\n"
                   u"BEGIN\nDECLARE v_count INT DEFAULT 0;\nSET v_count = v_count + 1, @last_run = NOW();\n"
                   u"SELECT SUM(amount) INTO p_total FROM payments WHERE customer_id = p_customer AND paid_on >= p_from;\n"
                   u"END$",
                   MySQLLines({u"CREATE PROCEDURE load_totals(IN p_customer INT,",
                               u"                             IN p_from     DATE,",
                               u"                             OUT p_total   DECIMAL(12, 2))",
                               u"BEGIN", u"  DECLARE v_count INT DEFAULT 0;", u"",
                               u"  SET v_count = v_count + 1, @last_run = Now();", u"", u"  SELECT Sum(amount)",
                               u"  INTO   p_total", u"  FROM   payments", u"  WHERE  customer_id = p_customer",
                               u"         AND paid_on >= p_from;", u"END$"})},
        GoldenCase{"trigger ordered after another, with a DO in its body and one at the top",
                   u"CREATE TRIGGER t_bu BEFORE UPDATE ON products FOR EACH ROW PRECEDES t_audit\nBEGIN\n"
                   u"IF NEW.stock < 0 THEN\nSET NEW.stock = 0;\nEND IF;\nDO RELEASE_LOCK('p');\nEND$\ndo sleep(1);",
                   MySQLLines({u"CREATE TRIGGER t_bu BEFORE UPDATE", u"ON products", u"FOR EACH ROW PRECEDES t_audit",
                               u"BEGIN", u"  IF new.stock < 0 THEN", u"    SET new.stock = 0;", u"  END IF;",
                               u"  DO Release_lock('p');", u"END$", u"", u"DO Sleep(1);"})},
        GoldenCase{"labelled loops three deep with nested IFs, each level one indent further in",
                   u"CREATE PROCEDURE nest()\nBEGIN\nouter_l: LOOP\ninner_w: WHILE i < 10 DO\n"
                   u"r1: REPEAT SET j = j + 1; UNTIL j > 3 END REPEAT r1;\n"
                   u"IF i > 5 THEN IF j > 2 THEN LEAVE outer_l; END IF; END IF;\n"
                   u"END WHILE inner_w;\nEND LOOP outer_l;\nEND$",
                   MySQLLines({u"CREATE PROCEDURE nest()", u"BEGIN", u"  outer_l:", u"  LOOP", u"    inner_w:",
                               u"    WHILE i < 10 DO", u"      r1:", u"      REPEAT", u"        SET j = j + 1;",
                               u"      UNTIL j > 3", u"      END REPEAT r1;", u"      IF i > 5 THEN", u"        IF j > 2 THEN",
                               u"          LEAVE outer_l;", u"        END IF;", u"      END IF;", u"    END WHILE inner_w;",
                               u"  END LOOP outer_l;", u"END$"})},
        GoldenCase{"function with a searched CASE closed by END CASE",
                   u"CREATE FUNCTION grade(score INT) RETURNS CHAR(1) DETERMINISTIC\nBEGIN\n"
                   u"CASE WHEN score >= 90 THEN RETURN 'A'; WHEN score >= 80 THEN RETURN 'B'; ELSE RETURN 'C'; END CASE;\n"
                   u"END$",
                   MySQLLines({u"CREATE FUNCTION grade(score INT)", u"RETURNS CHAR(1)", u"DETERMINISTIC", u"BEGIN", u"  CASE",
                               u"  WHEN score >= 90 THEN", u"    RETURN 'A';", u"  WHEN score >= 80 THEN", u"    RETURN 'B';",
                               u"  ELSE", u"    RETURN 'C';", u"  END CASE;", u"END$"})},
        GoldenCase{"cursor, DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1 and a read loop",
                   u"CREATE PROCEDURE cur()\nBEGIN\nDECLARE done INT DEFAULT 0;\nDECLARE c CURSOR FOR SELECT id FROM t;\n"
                   u"DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1;\nOPEN c;\nread_loop: LOOP\nFETCH c INTO v;\n"
                   u"IF done THEN LEAVE read_loop; END IF;\nITERATE read_loop;\nEND LOOP;\nCLOSE c;\nEND$",
                   MySQLLines({u"CREATE PROCEDURE cur()", u"BEGIN", u"  DECLARE done INT DEFAULT 0;", u"",
                               u"  DECLARE c CURSOR FOR", u"    SELECT id", u"    FROM   t;", u"",
                               u"  DECLARE CONTINUE HANDLER", u"  FOR NOT FOUND", u"    SET done = 1;", u"", u"  OPEN c;", u"",
                               u"  read_loop:", u"  LOOP", u"    FETCH c INTO v;", u"    IF done THEN", u"      LEAVE read_loop;",
                               u"    END IF;", u"    ITERATE read_loop;", u"  END LOOP;", u"", u"  CLOSE c;", u"END$"})},
        GoldenCase{"procedure with a definer, characteristics and a one-statement body",
                   u"CREATE DEFINER = 'app'@'localhost' PROCEDURE d() SQL SECURITY INVOKER COMMENT 'x' SELECT 1;",
                   MySQLLines({u"CREATE DEFINER = 'app'@'localhost' PROCEDURE d()", u"SQL SECURITY INVOKER", u"COMMENT 'x'",
                               u"  SELECT 1;"})},
        GoldenCase{"labelled body: the label alone before BEGIN, the closing label alone under END",
                   u"CREATE PROCEDURE p() lbl: BEGIN SELECT 1; SELECT 2; END lbl$",
                   MySQLLines({u"CREATE PROCEDURE p()", u"lbl:", u"BEGIN", u"  SELECT 1;", u"", u"  SELECT 2;", u"END",
                               u"lbl$"})},
        GoldenCase{"routine changes kept as words, their characteristics cased, the names not",
                   u"CREATE PROCEDURE q() BEGIN alter procedure db.r comment 'y' sql security invoker; "
                   u"drop function if exists comment; alter function year language sql; END$",
                   MySQLLines({u"CREATE PROCEDURE q()", u"BEGIN", u"  ALTER PROCEDURE db.r COMMENT 'y' SQL SECURITY INVOKER;",
                               u"", u"  DROP FUNCTION IF EXISTS comment;", u"", u"  ALTER FUNCTION year LANGUAGE SQL;",
                               u"END$"})},
        GoldenCase{"prepared statements in a body, PREPARE cased as the statement's word",
                   u"CREATE PROCEDURE p() BEGIN prepare s from @q; execute s using @a; deallocate prepare s; "
                   u"drop prepare s; END$",
                   MySQLLines({u"CREATE PROCEDURE p()", u"BEGIN", u"  PREPARE s FROM @q;", u"", u"  EXECUTE s USING @a;", u"",
                               u"  DEALLOCATE PREPARE s;", u"", u"  DROP PREPARE s;", u"END$"})},
        GoldenCase{"trigger with a block body",
                   u"CREATE TRIGGER trg AFTER UPDATE ON orders FOR EACH ROW BEGIN INSERT INTO log (id) VALUES (NEW.id); END$",
                   MySQLLines({u"CREATE TRIGGER trg AFTER UPDATE", u"ON orders", u"FOR EACH ROW", u"BEGIN",
                               u"  INSERT INTO log", u"              (id)", u"  VALUES      (new.id);", u"END$"})}));

// The actions on partitions and the other actions kept as words are read with their words as written: verbs and the partitioning's
// words cased as keywords, the partitions a definition list holds each on a line of its own.
INSTANTIATE_TEST_SUITE_P(
    PartitionActions, MySQLGoldenForms,
    ::testing::Values(
        GoldenCase{"ADD PARTITION", u"alter table t add partition (partition p3 values less than (2000));",
                   MySQLLines({u"ALTER TABLE t", u"  ADD PARTITION (", u"      PARTITION p3 VALUES LESS THAN (2000));"})},
        GoldenCase{"DROP PARTITION of two", u"alter table t drop partition p1, p2;",
                   MySQLLines({u"ALTER TABLE t", u"  DROP PARTITION p1, p2;"})},
        GoldenCase{"REORGANIZE PARTITION ... INTO",
                   u"ALTER TABLE t REORGANIZE PARTITION p1 INTO (PARTITION p1a VALUES LESS THAN (10), "
                   u"PARTITION p1b VALUES LESS THAN (20));",
                   MySQLLines({u"ALTER TABLE t", u"  REORGANIZE PARTITION p1 INTO (",
                               u"      PARTITION p1a VALUES LESS THAN (10),", u"      PARTITION p1b VALUES LESS THAN (20));"})},
        GoldenCase{"TRUNCATE PARTITION ALL", u"alter table t truncate partition all;",
                   MySQLLines({u"ALTER TABLE t", u"  TRUNCATE PARTITION ALL;"})},
        GoldenCase{"COALESCE PARTITION", u"alter table t coalesce partition 2;",
                   MySQLLines({u"ALTER TABLE t", u"  COALESCE PARTITION 2;"})},
        GoldenCase{"EXCHANGE PARTITION ... WITH TABLE ... WITHOUT VALIDATION",
                   u"alter table t exchange partition p0 with table t2 without validation;",
                   MySQLLines({u"ALTER TABLE t", u"  EXCHANGE PARTITION p0 WITH TABLE t2 WITHOUT VALIDATION;"})},
        GoldenCase{"maintenance of partitions",
                   u"alter table t analyze partition p1, p2;\nalter table t check partition p1;\n"
                   u"alter table t optimize partition p1;\nalter table t rebuild partition p1;\nalter table t repair partition all;",
                   MySQLLines({u"ALTER TABLE t", u"  ANALYZE PARTITION p1, p2;", u"", u"ALTER TABLE t", u"  CHECK PARTITION p1;",
                               u"", u"ALTER TABLE t", u"  OPTIMIZE PARTITION p1;", u"", u"ALTER TABLE t",
                               u"  REBUILD PARTITION p1;", u"", u"ALTER TABLE t", u"  REPAIR PARTITION ALL;"})},
        GoldenCase{"DISCARD and IMPORT a partition's tablespace",
                   u"alter table t discard partition p1 tablespace;\nalter table t import partition p1 tablespace;",
                   MySQLLines({u"ALTER TABLE t", u"  DISCARD PARTITION p1 TABLESPACE;", u"", u"ALTER TABLE t",
                               u"  IMPORT PARTITION p1 TABLESPACE;"})},
        GoldenCase{"a partition action after a column action", u"alter table t add column c int, drop partition p1;",
                   MySQLLines({u"ALTER TABLE t", u"  ADD COLUMN c INT,", u"  DROP PARTITION p1;"})},
        GoldenCase{"DATA DIRECTORY and INDEX DIRECTORY",
                   u"create table t (a int) data directory = '/d' index directory '/i' engine=MyISAM;",
                   MySQLLines({u"CREATE TABLE t", u"  (", u"     a INT", u"  ) DATA DIRECTORY = '/d' INDEX DIRECTORY '/i' ENGINE=myisam;"})},
        GoldenCase{"CONVERT TO CHARACTER SET with its collation",
                   u"alter table t convert to character set utf8mb4 collate utf8mb4_unicode_ci;",
                   MySQLLines({u"ALTER TABLE t", u"  CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"})},
        GoldenCase{"renamed columns and indexes", u"alter table t rename column a to b, rename index i1 to i2, rename key k1 to k2;",
                   MySQLLines({u"ALTER TABLE t", u"  RENAME COLUMN a TO b,", u"  RENAME INDEX i1 TO i2,", u"  RENAME KEY k1 TO k2;"})},
        GoldenCase{"checks added and dropped",
                   u"alter table t add constraint chk check (a > 0), drop check chk2, drop constraint c3;",
                   MySQLLines({u"ALTER TABLE t", u"  ADD CONSTRAINT chk CHECK (a > 0),", u"  DROP CHECK chk2,",
                               u"  DROP CONSTRAINT c3;"})},
        GoldenCase{"an index made invisible, a rebuild and the keys switched off and on",
                   u"alter table t alter index i invisible, force;\nalter table t disable keys;\nalter table t enable keys;",
                   MySQLLines({u"ALTER TABLE t", u"  ALTER INDEX i INVISIBLE,", u"  FORCE;", u"", u"ALTER TABLE t",
                               u"  DISABLE KEYS;", u"", u"ALTER TABLE t", u"  ENABLE KEYS;"})},
        GoldenCase{"REMOVE PARTITIONING", u"alter table t remove partitioning;",
                   MySQLLines({u"ALTER TABLE t REMOVE PARTITIONING;"})}));

// Texts MySQL refuses stay as typed: DUMPFILE writes one row raw and takes no FIELDS or LINES
// options; a partition action needs one of the verbs; a function declares its variables only
// inside BEGIN ... END.
TEST(MySQLStoredCodeForms, RefusedFormsStandAsTyped)
{
    // Each text breaks a single rule and is otherwise ordinary, so it is that rule which keeps it
    // from being laid out. In the second text the `\\n` is a backslash followed by an n, not a
    // line break, and the text goes on after it with FROM.
    for (const char16_t* text : {u"SELECT a FROM t INTO DUMPFILE '/tmp/f' FIELDS TERMINATED BY ',';",
                                 u"SELECT a INTO DUMPFILE '/tmp/f' LINES TERMINATED BY '\\n' FROM t;",
                                 u"ALTER TABLE t FROB PARTITION p1;",
                                 u"ALTER TABLE t ALTER INDEX i FOO;",
                                 u"CREATE FUNCTION f() RETURNS INT DECLARE x INT;"}) {
        const std::u16string once = FormatMySQL(text);
        // Only the first part of the output, as long as the input, is compared, because the
        // formatter may add a line end after the text. If the output were shorter, substr would
        // return what there is and the comparison would fail rather than throw.
        EXPECT_EQ(Utf8(once.substr(0, std::u16string(text).size())), Utf8(text));
        // Formats the output, not the input, a second time. The whole strings are compared here,
        // so a line end added by the first pass must not be added again by the second.
        EXPECT_EQ(Utf8(FormatMySQL(once)), Utf8(once));
    }
}

}  // namespace

namespace {

// The text formatted under the options object as the test set it (FormatSQL reads a few of the
// options from its ini file; the routine layout reads more).
std::u16string FormatWithOptions(const std::u16string& text)
{
    // This function goes to the facade itself instead of through FormatMySQL, so it does the MySQL
    // registration first. It is called twice for each case of the test below, which means the
    // registration has to bear being repeated.
    RegisterMySQLForTests();
    std::vector<std::u16string> lines;
    // Any result other than 0 counts as failure. The marker returned then equals none of the
    // expected layouts, so the test fails with a readable difference instead of an empty string.
    if (FormatWithFacade(text, DbVMysql, lines) != 0)
        return u"<not formatted>";
    std::u16string answer;
    // Every line gets a line end, the last one included: a layout of six lines ends in its sixth
    // \r\n. The expected texts are compared with this whole string, so leaving out the final one
    // would make each case fail.
    for (const std::u16string& l : lines)
        answer += l + u"\r\n";
    return answer;
}

// The routine options: where the parameter list's parentheses and first parameter stand, how
// the commas break the list, the body's indentation and its blank lines.
TEST(MySQLStoredCodeForms, RoutineOptions)
{
    // One procedure serves all cases, so the differences between the expected texts come from the
    // options alone. Its two parameters differ in width, `IN a` with 4 characters and `OUT b` with
    // 5, which makes the padding before the types visible. The two body statements are there for
    // the blank line between them, and the type VARCHAR(10) brings a pair of parentheses that must
    // not be taken for those of the list.
    const std::u16string text = u"CREATE PROCEDURE p(IN a INT, OUT b VARCHAR(10)) BEGIN SET b = 'x'; SELECT a; END$";
    // The setter is a function rather than a single value because some cases need two options at
    // once. Expected columns follow from the text: `CREATE PROCEDURE p(` has 19 characters, so OUT
    // normally stands at column 19, and at 20 once the parentheses are padded. With commas in
    // front, the comma takes column 19 and OUT moves to 20, which puts its type at 26; `IN a`
    // still starts at 19 and ends before 23, so it needs three blanks to bring INT to 26 as well.
    struct Case {
        const char* name;
        std::function<void(TLzFmtOpt&)> set;
        std::u16string expected;
    } cases[] = {
        {"left parenthesis on a new line, indented",
         [](TLzFmtOpt& o) { o.SetBEStyle_Function_leftBEOnNewline(true); o.SetBEStyle_Function_leftBEIndentSize(2); },
         MySQLLines({u"CREATE PROCEDURE p", u"  (IN a  INT,", u"   OUT b VARCHAR(10))", u"BEGIN", u"  SET b = 'x';", u"",
                     u"  SELECT a;", u"END$"})},
        {"right parenthesis on a new line",
         [](TLzFmtOpt& o) { o.SetBEStyle_Function_rightBEOnNewline(true); o.SetBEStyle_Function_rightBEIndentSize(0); },
         MySQLLines({u"CREATE PROCEDURE p(IN a  INT,", u"                   OUT b VARCHAR(10)", u")", u"BEGIN",
                     u"  SET b = 'x';", u"", u"  SELECT a;", u"END$"})},
        {"first parameter on a new line", [](TLzFmtOpt& o) { o.SetBEStyle_Function_FirstParamInNewline(true); },
         MySQLLines({u"CREATE PROCEDURE p(", u"  IN a  INT,", u"  OUT b VARCHAR(10))", u"BEGIN", u"  SET b = 'x';", u"",
                     u"  SELECT a;", u"END$"})},
        // The comma stands under the first parameter, and the types are padded past it.
        {"commas before the parameters", [](TLzFmtOpt& o) { o.SetParameters_Comma(lfBeforeComma); },
         MySQLLines({u"CREATE PROCEDURE p(IN a   INT", u"                   ,OUT b VARCHAR(10))", u"BEGIN", u"  SET b = 'x';",
                     u"", u"  SELECT a;", u"END$"})},
        {"padding inside the parentheses", [](TLzFmtOpt& o) { o.SetWSPadding_ParenthesesInFunction(true); },
         MySQLLines({u"CREATE PROCEDURE p( IN a  INT,", u"                    OUT b VARCHAR(10) )", u"BEGIN",
                     u"  SET b = 'x';", u"", u"  SELECT a;", u"END$"})},
        {"no blank lines between body statements, a wider indent",
         [](TLzFmtOpt& o) { o.SetInsertBlankLineInBatchSqls(false); o.SetIndentLen(4); },
         MySQLLines({u"CREATE PROCEDURE p(IN a  INT,", u"                   OUT b VARCHAR(10))", u"BEGIN",
                     u"    SET b = 'x';", u"    SELECT a;", u"END$"})},
    };
    // The checks inside are EXPECTs, so one wrong layout does not hide the others and the reset
    // after the loop is still reached. An ASSERT would return from the test with the options of
    // the failing case left in place.
    for (const Case& c : cases) {
        // Undoes what the case before has set. Without it the left parenthesis put on a new line
        // by the first case would still be there in the second, whose expected text has it
        // directly after the name.
        GlobalFmtOpt->InitDefaultConfig();
        // Called for its effect on the options; the formatted text is thrown away. It has to stand
        // before the setter, since running it later could overwrite what the case has just chosen.
        FormatMySQL(u"SELECT 1;");  // the options FormatSQL starts from
        // Changes the shared object itself through the reference. FormatWithOptions takes no
        // options as a parameter, so this object is the way a case's choice reaches the formatter.
        c.set(*GlobalFmtOpt);
        // Uses FormatWithOptions rather than FormatMySQL, so that nothing sets options again
        // between the setter and the formatting.
        const std::u16string once = FormatWithOptions(text);
        EXPECT_EQ(Utf8(once), Utf8(c.expected)) << c.name;
        // The second pass runs under the same options, with no reset in between, and starts from
        // text that is already broken and padded. Input blanks and line breaks must therefore not
        // add up: `IN a  INT` keeps its two blanks, a comma at the start of a line stays there,
        // and a parenthesis already on its own line is not moved again.
        EXPECT_EQ(Utf8(FormatWithOptions(once)), Utf8(once)) << c.name;
    }
    // The last case leaves an indent of 4 and no blank lines between body statements. Since the
    // object outlives this test, tests that run later in the same process would otherwise get that
    // layout.
    GlobalFmtOpt->InitDefaultConfig();
    // Repeats the step that follows the reset in the loop, so the options end in the state each
    // case started from, not just in the plain defaults.
    FormatMySQL(u"SELECT 1;");
}

}  // namespace
