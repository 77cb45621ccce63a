// The printers of MySQL stored code (CreatePP): the layout each writes, the owner check, and a
// walk over the test scripts that makes a printer for every node and prints every MySQL
// statement, whose text must read back to the same tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MySQLTestSupport.h"
#include "dialects/mysql/MySQLBodyStatements.h"
#include "dialects/mysql/MySQLPrinters.h"
#include "dialects/mysql/MySQLStmtBase.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "printers/PrinterSupport.h"
#include "support/FormatterCases.h"
#include "tree/Node.h"

namespace {

// The statements of a text, parsed, with a printer made for every node.
struct Printed {
    // Splits the text, then parses every MySQL statement it holds and makes its printers. A
    // statement that fails to parse still goes into the list, because the result of ParseStatement
    // is not looked at. A test that needs parsed input has to check IsParsed itself.
    explicit Printed(const std::u16string& text) : split(text)
    {
        for (int i = 0; i < split.Count(); ++i) {
            TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(i);
            // Statements of other classes are left out, so an index into statements counts the
            // MySQL ones and can differ from the index in the split's own list.
            if (!dynamic_cast<TCustomMySQLStmt*>(s))
                continue;
            // Parsing has to come before the printers are made, since the walk in PPCreatePrinters
            // goes over the tree and child statements that parsing builds.
            s->ParseStatement(nullptr, false);
            // A printer for every node and statement of the tree, the child statements of
            // routine bodies among them.
            PPCreatePrinters(s);
            s->CreatePP();
            statements.push_back(s);
        }
    }
    // A text without a MySQL statement leaves the list empty, and at() then throws
    // std::out_of_range instead of reading past the end. The tests assert that the list is not
    // empty before they call this.
    std::u16string Text(int i) const { return statements.at(static_cast<std::size_t>(i))->AsPrettyText(); }

    // The pointers in statements are taken from this object's list and are not deleted here, so
    // they may be used just as long as the Printed object lives.
    TMySQLSplit split;
    std::vector<TCustomSqlStatement*> statements;
};

// One row of the layout test. The expected text is compared whole, so blanks and line breaks in it
// count.
struct PrintCase {
    const char* name;
    std::u16string input;
    std::u16string expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PrintCase. Without it a failing case would be reported as a dump of bytes instead of by its
// name.
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class MySQLPrinter : public ::testing::TestWithParam<PrintCase> {};

// Compares the first MySQL statement of the input with the whole expected layout. Both sides go
// through Utf8 so that a mismatch is reported as readable text.
TEST_P(MySQLPrinter, WritesTheLayoutOfItsStatement)
{
    const PrintCase& c = GetParam();
    Printed p(c.input);
    ASSERT_FALSE(p.statements.empty());
    EXPECT_EQ(Utf8(p.Text(0)), Utf8(c.expected));
    // Printing again builds the same text, and leaves the statement unmarked.
    EXPECT_EQ(Utf8(p.Text(0)), Utf8(c.expected));
    EXPECT_FALSE(p.statements[0]->InPrettyPrint);
}

// The blanks in the expected lines are part of the check, such as the one before PROCEDURE after a
// DEFINER line and the three before END LOOP. Statements after THEN line up under the first one:
// in "  IF a = 1 THEN SET b = 2;" two blanks of indent and the 14 characters of "IF a = 1 THEN "
// put the next SET behind 16 blanks. In the last case the source breaks its line with \n alone and
// the printed text has \r\n.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MySQLPrinter,
    ::testing::Values(
        PrintCase{"function: blank before the closing parenthesis, RETURNS line, body two blanks in",
                  u"CREATE FUNCTION f(a INT) RETURNS INT RETURN a",
                  Joined({u"CREATE FUNCTION f(a INT )", u"RETURNS INT", u"  RETURN a"})},
        PrintCase{"function without parameters, two characteristics",
                  u"CREATE FUNCTION g() RETURNS INT DETERMINISTIC NO SQL RETURN 1",
                  Joined({u"CREATE FUNCTION g( )", u"RETURNS INT", u"DETERMINISTIC", u"NO SQL", u"  RETURN 1"})},
        PrintCase{"procedure: parameters as the separators give them, empty block",
                  u"CREATE PROCEDURE p(IN a INT,OUT b VARCHAR(10)) BEGIN END",
                  Joined({u"CREATE PROCEDURE p(IN a INT,OUT b VARCHAR(10))", u"BEGIN", u"END"})},
        PrintCase{"procedure with a DEFINER clause and a characteristic",
                  u"CREATE DEFINER = `root`@`localhost` PROCEDURE p() COMMENT 'x' BEGIN SET @a = 1; END",
                  Joined({u"CREATE", u"DEFINER=`root`@`localhost`", u" PROCEDURE p()", u"COMMENT 'x'", u"BEGIN",
                          u"  SET @a = 1;", u"END"})},
        PrintCase{"labelled block, statements on consecutive lines",
                  u"CREATE PROCEDURE p() main: BEGIN SET @a = 1; SET @b = 2; END main",
                  Joined({u"CREATE PROCEDURE p()", u"main: BEGIN", u"  SET @a = 1;", u"  SET @b = 2;",
                          u"END main"})},
        PrintCase{"trigger: time and event, ON, FOR EACH ROW",
                  u"CREATE TRIGGER t BEFORE INSERT ON orders FOR EACH ROW SET NEW.total = 0",
                  Joined({u"CREATE TRIGGER t BEFORE INSERT", u"ON orders", u"FOR EACH ROW", u"  SET NEW.total = 0"})},
        PrintCase{"IF without ELSEIF and ELSE: END IF on the next line",
                  u"CREATE PROCEDURE p() BEGIN IF a = 1 THEN SET b = 2; SET c = 3; END IF; END",
                  Joined({u"CREATE PROCEDURE p()", u"BEGIN", u"  IF a = 1 THEN SET b = 2;",
                          u"                SET c = 3;", u"  END IF;", u"END"})},
        PrintCase{"IF with ELSEIF and ELSE two blanks in",
                  u"CREATE PROCEDURE p() BEGIN IF a THEN SET b = 1; ELSEIF c THEN SET b = 2; ELSE SET b = 3; "
                  u"END IF; END",
                  Joined({u"CREATE PROCEDURE p()", u"BEGIN", u"  IF a THEN SET b = 1;", u"    ELSEIF c THEN SET b = 2;",
                          u"    ELSE SET b = 3;", u"  END IF;", u"END"})},
        PrintCase{"CASE: WHEN, ELSE and END in the column of CASE",
                  u"CREATE PROCEDURE p() BEGIN CASE n WHEN 1 THEN SET m = 'a'; ELSE SET m = 'b'; END CASE; END",
                  Joined({u"CREATE PROCEDURE p()", u"BEGIN", u"  CASE n", u"  WHEN 1 THEN SET m = 'a';",
                          u"  ELSE SET m = 'b';", u"  END CASE;", u"END"})},
        PrintCase{"loops: END LOOP with a blank, WHILE after a blank",
                  u"CREATE PROCEDURE p() BEGIN l: LOOP LEAVE l; END LOOP l; WHILE i < 3 DO SET i = i + 1; "
                  u"END WHILE; REPEAT SET i = i - 1; UNTIL i = 0 END REPEAT; END",
                  Joined({u"CREATE PROCEDURE p()", u"BEGIN", u"  l: LOOP", u"    LEAVE l;", u"   END LOOP l;",
                          u"   WHILE i < 3 DO", u"    SET i = i + 1;", u"  END WHILE;", u"  REPEAT",
                          u"    SET i = i - 1;", u"  UNTIL i = 0", u"  END REPEAT;", u"END"})},
        PrintCase{"DECLARE: variables, handler on three lines, cursor, FETCH and OPEN",
                  u"CREATE PROCEDURE p() BEGIN DECLARE a,b INT DEFAULT 0; "
                  u"DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1; OPEN c; FETCH NEXT FROM c INTO a,b; END",
                  Joined({u"CREATE PROCEDURE p()", u"BEGIN", u"  DECLARE a,b INT DEFAULT 0;",
                          u"  DECLARE CONTINUE HANDLER", u"  FOR NOT FOUND", u"    SET done = 1;", u"  OPEN c;",
                          u"  FETCH NEXT FROM c INTO a,b;", u"END"})},
        PrintCase{"SET keeps the blanks, line breaks and comments of its source",
                  u"SET @a =  1, /* two */\n  @b = 2;", u"SET @a =  1, /* two */\r\n  @b = 2;"}));

struct DatabaseCase {
    const char16_t* input;
    std::u16string expected;
};

// Without options the statement stays on one line. With CHARACTER SET or COLLATE a \r\n and two
// blanks come before the first option, and a second option follows on that same line.
TEST(MySQLPrinterDatabase, OptionsStandOnTheSecondLine)
{
    const DatabaseCase cases[] = {
        {u"CREATE DATABASE IF NOT EXISTS shop", u"CREATE DATABASE IF NOT EXISTS shop"},
        {u"CREATE DATABASE shop CHARACTER SET utf8mb4 COLLATE utf8mb4_bin",
         u"CREATE DATABASE shop\r\n  CHARACTER SET utf8mb4 COLLATE utf8mb4_bin"},
        {u"CREATE DATABASE shop COLLATE utf8mb4_bin", u"CREATE DATABASE shop\r\n  COLLATE utf8mb4_bin"},
    };
    for (const DatabaseCase& c : cases) {
        TMySQLSplit split(c.input);
        TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(0);
        ASSERT_NE(s, nullptr);
        // There is no ParseStatement call before this one, unlike in Printed, so the layout must
        // come out without the caller parsing first.
        s->CreatePP();
        EXPECT_EQ(Utf8(s->AsPrettyText()), Utf8(c.expected));
    }
}

// Hangs a printer made for SET statements under an OPEN statement. The printer must answer with a
// message naming both the class it wants and the class it found, and record the outcome as
// WrongOwner.
TEST(MySQLPrinterOwner, AnotherClassGetsTheOwnerMessage)
{
    TMySQLOpenCursor open(DbVMysql);
    // The printer starts without an owner and gets one through InsertComponent, which is how the
    // mismatch can be set up at all.
    TMySQLSetPP pp(nullptr);
    open.InsertComponent(&pp);
    const std::u16string text = pp.AsPrettyText();
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // message begins with these words. The class found is looked for separately, wherever it
    // stands in the rest.
    EXPECT_EQ(Utf8(text).rfind("Owner class should be TMySQLSet, error classtype:", 0), 0u);
    EXPECT_NE(text.find(u"TMySQLOpenCursor"), std::u16string::npos);
    EXPECT_EQ(pp.LastOutcome(), TPrintOutcome::WrongOwner);
    // Both objects are locals and pp is destroyed before open, so the link between them is undone
    // while both still exist.
    open.RemoveComponent(&pp);
}

// The parameter list has no closing parenthesis. The statement still gets a printer, which writes
// an empty text and tells the reason through LastOutcome.
TEST(MySQLPrinterOwner, AStatementThatDoesNotParseGivesTheEmptyText)
{
    Printed p(u"CREATE PROCEDURE p( BEGIN END");
    ASSERT_FALSE(p.statements.empty());
    EXPECT_EQ(Utf8(p.Text(0)), "");
    auto* pp = dynamic_cast<TCustomPP*>(p.statements[0]->PrettyPrinter());
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(pp->LastOutcome(), TPrintOutcome::NotParsed);
}

// Every MySQL statement of the test scripts printed through its printer reads back to the
// same tokens (comments aside: a printer writes the statement's own words only).
class MySQLPrinterCorpus : public ::testing::TestWithParam<const char*> {};

std::vector<std::u16string> SolidWords(const std::u16string& text)
{
    std::vector<std::u16string> out;
    // The reference is not const so that a kept word can be moved into the result instead of
    // copied.
    for (std::u16string& w : MySQLWords(text))
        if (w.rfind(u"--", 0) != 0 && w.rfind(u"/*", 0) != 0 && w.rfind(u"#", 0) != 0)
            out.push_back(std::move(w));
    return out;
}

// True for a word made up of nothing but the characters ; $ and /, so ";", "$$" and "//" pass
// while "END$" and the empty word do not.
bool IsEndMark(const std::u16string& w)
{
    return !w.empty() && w.find_first_not_of(u";$/") == std::u16string::npos;
}

// Takes the source text and the printed text of each parsed statement apart with the same function
// and compares the word lists. Layout may differ freely, but a lost, added or reordered word
// fails.
TEST_P(MySQLPrinterCorpus, PrintedStatementsReadBackToTheSameTokens)
{
    const std::vector<std::u16string> cases = ReadMarkedCases(std::string(TIDEWELL_MYSQL_DATA) + "/" + GetParam());
    // An empty case list would let the loop below pass without checking anything. The count of
    // printed statements guards against the same thing further on.
    ASSERT_FALSE(cases.empty());
    int printed = 0;
    for (const std::u16string& text : cases) {
        Printed p(text);
        for (TCustomSqlStatement* s : p.statements) {
            // Statements that did not parse are passed over without a failure, so this test says
            // nothing about whether the scripts parse in full.
            if (!s->IsParsed)
                continue;
            std::u16string source;
            // The tokens are joined with nothing between them, so the blanks that keep words apart
            // have to come from tokens of the list itself.
            for (int i = 0; i < s->SourceTokenList()->Count(); ++i)
                source += s->SourceTokenList()->GetItem(i)->SourceCode;
            std::vector<std::u16string> want = SolidWords(source);
            std::vector<std::u16string> got = SolidWords(s->AsPrettyText());
            // The statement's end (";" or the client's delimiter) belongs to the script when the
            // statement does not hold it as its own ";": the printer does not write it then.
            if (!want.empty() && want.size() == got.size() + 1 && IsEndMark(want.back()))
                want.pop_back();
            // On a mismatch the message shows the printed text first, then a rule, then the
            // source.
            EXPECT_EQ(got, want) << Utf8(s->AsPrettyText()) << "\n----\n" << Utf8(source);
            ++printed;
        }
    }
    EXPECT_GT(printed, 0);
}

// Every script is a test of its own, so each one must yield at least one printed statement.
INSTANTIATE_TEST_SUITE_P(Scripts, MySQLPrinterCorpus,
                         ::testing::Values("mysql_app.sql", "mysql_routines.sql", "mysql_dump.sql", "mysql_shop_ops.sql"));

}  // namespace
