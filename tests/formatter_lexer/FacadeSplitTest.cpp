// The facade's Oracle tokenizing pass, statement splitting and classification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"
#include "model/ScannedToken.h"
#include "model/SqlCmds.h"
#include "model/StatementList.h"

namespace {

// Tokens of a text after the Oracle pass.
struct Tokens {
    // Works in the constructor, so options that affect tokenizing must be set before a Tokens is
    // made and can be put back right after it.
    explicit Tokens(const std::u16string& text) : k(DbVOracle)
    {
        k.SetSqlTextFromString(text);
        result = k.SQLTextToTokenList();
    }
    // The first token with the text (case as written), after skip earlier ones.
    TSourceToken* Find(const std::u16string& text, int skip = 0) const
    {
        // The && tests the text first, so skip is only decremented on a token that matches:
        // Find(u"SELECT", 1) passes over the first SELECT and returns the second. The comparison
        // is by case, so "type" and "TYPE" are different words here.
        for (TSourceToken* t : *k.SourceTokenList())
            if (t->SourceCode == text && skip-- == 0) return t;
        // Null when there are too few matches, so a test asserts on the result before using it
        // where a missing token should fail rather than crash.
        return nullptr;
    }
    // Open to the tests, which go on to call other facade methods on the same token list.
    TKorvel k;
    int result;
};

// Goes one step further than Tokens: the text is also split into statements and each is
// classified.
struct Split {
    explicit Split(const std::u16string& text) : k(DbVOracle)
    {
        k.SetSqlTextFromString(text);
        // The tests read this as a count of errors: 0 for a script that splits cleanly, 1 with one
        // stray word, and below 0 when the input could not be read at all.
        result = k.GetRawSqlStatements();
    }
    int Count() const { return k.SqlStatements()->Count(); }
    TCustomSqlStatement* At(int i) const { return k.SqlStatements()->GetStatement(i); }
    // The statement's text as typed, including the line break that follows its semicolon when
    // there is one.
    std::u16string Text(int i) const { return At(i)->RawTokenText(); }
    TKorvel k;
    int result;
};

// The vendor travels with the text because it selects the scanner that reads it.
struct CheckScanCase {
    TDbVendor vendor;
    std::u16string text;
};

// Texts with every kind of match of each vendor's scanner, SQL*Plus command lines among them.
std::vector<CheckScanCase> CheckScanCases()
{
    // The adjacent literals join into one text. Some pieces span lines or hold a quote on purpose:
    // the bind name :"a, line break, b" crosses a line end, and the PROMPT line has an unpaired
    // quote that must not open a string running over the rest of the script.
    return {CheckScanCase{DbVOracle, u"SELECT a.b, :x, 'it''s' -- c\r\n/* d */ FROM t WHERE x := :\"a\r\nb\" + :y;\r\n"
                                     u"PROMPT hello 'x\r\nSET ROLE r;\r\nSELECT q'[z]', n'w', 1.5e3, 2 FROM t1, t2 "
                                     u"WHERE t1.a = t2.a (+) AND b <> ? || .. ;\r\n<<lbl>> BEGIN NULL; END;\r\n/\r\n"},
            CheckScanCase{DbVMssql,
                          u"SELECT @v, @@ROWCOUNT, [a b], #t, N'x' FROM t WHERE x *= y -- c\r\n/* d */\r\nGO\r\n"}};
}

// Runs `scan` over every case and compares each match it hands over (a Match) with the token a
// fresh scan of the same text makes; `same` compares what only that kind of match holds.
template <class Match, class Scan, class Same>
void ExpectWhatAFreshScanMakes(Scan scan, Same same)
{
    // Each case uses two separate facades, so the scan under test cannot pick up state left by the
    // scan that makes the expected tokens.
    for (const CheckScanCase& c : CheckScanCases()) {
        TKorvel fresh(c.vendor);
        TSourceTokenList expected(true);
        fresh.ParseStrToTokenList(nullptr, c.text, &expected, csOriginal, true);
        // Guards against an empty comparison: if the reference scan made next to nothing, the
        // checks below would pass without testing anything.
        ASSERT_GT(expected.Count(), 20);
        TKorvel check(c.vendor);
        int i = 0;
        // Called once for each match. It answers false when there are more matches than expected
        // tokens, so the list is not read past its end.
        scan(check, c.text, [&](const Match& t) {
            EXPECT_LT(i, expected.Count());
            if (i >= expected.Count()) return false;
            // The index moves on here, before the label is built, so the number in a failure
            // message counts from 1.
            const TSourceToken& e = *expected[i++];
            const std::string at = std::to_string(i) + ": " + std::string(e.SourceCode.begin(), e.SourceCode.end());
            EXPECT_EQ(t.TokenCode, e.TokenCode) << at;
            EXPECT_EQ(t.TokenType, e.TokenType) << at;
            EXPECT_EQ(t.WordType, e.WordType) << at;
            EXPECT_EQ(t.CommentStyle, e.CommentStyle) << at;
            // Going through a string view lets the same line take a match that holds its text in
            // either form and compare it with the expected token's own string.
            EXPECT_EQ(std::u16string(std::u16string_view(t.SourceCode)), e.SourceCode) << at;
            EXPECT_EQ(t.XPosition, e.XPosition) << at;
            EXPECT_EQ(t.YPosition, e.YPosition) << at;
            same(t, e, at);
            return true;
        });
        // Catches a scan that stops early. Missing matches never reach the callback, so nothing
        // inside it could fail for them.
        EXPECT_EQ(i, expected.Count());
    }
}

// The scan that fills no token object answers, match by match, what the tokens of a fresh scan
// of the same text hold.
TEST(CheckScan, MatchesAreWhatAFreshScanMakes)
{
    // Only the match type is spelled out; the types of the two lambdas are deduced from the
    // arguments.
    ExpectWhatAFreshScanMakes<TLzScannedToken>(
        [](TKorvel& check, const std::u16string& text, const auto& each) {
            check.ScanTokens(TLzTextBlockRef(TLzTextBlock::Make(text)), true, each);
        },
        [](const TLzScannedToken& t, const TSourceToken& e, const std::string& at) {
            // The previous text has a different name on this match than on a token, so it is
            // compared here and not in the shared part.
            EXPECT_EQ(std::u16string(t.PrevText), e.PrevSourceCode()) << at;
        });
}

// The output check's scan reuses one token for every match: each token it hands over is the
// token a fresh scan of the same text makes, whatever the token before it set.
TEST(CheckScan, HandsOverWhatAFreshScanMakes)
{
    // Here the match is itself a token, handed over by ScanStr.
    ExpectWhatAFreshScanMakes<TSourceToken>(
        [](TKorvel& check, const std::u16string& text, const auto& each) { check.ScanStr(text, true, each); },
        [](const TSourceToken& t, const TSourceToken& e, const std::string& at) {
            // These fields are checked as well because a value left by the token before would show
            // up in them when one object is used again and again.
            EXPECT_EQ(t.DBObjType, e.DBObjType) << at;
            EXPECT_EQ(t.DbVendor, e.DbVendor) << at;
            EXPECT_EQ(t.PrevSourceCode(), e.PrevSourceCode()) << at;
        });
}

// The slash stands in the first column after a finished statement. Only its code changes to a
// command; its type stays ttDiv, so code that wants to know whether a slash is a command has to
// look at TokenCode.
TEST(OraclePass, SlashAloneOnItsLineIsACommand)
{
    Tokens t(u"SELECT 1 FROM DUAL;\r\n/\r\nSELECT 2 FROM DUAL;");
    ASSERT_EQ(t.result, 0);
    TSourceToken* slash = t.Find(u"/");
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->TokenCode, TC_SQLPLUSCMD);
    EXPECT_EQ(slash->TokenType, ttDiv);
}

// An indented slash is a command only if the line before ended its statement, here with a
// semicolon. Without one it stays a division sign.
TEST(OraclePass, IndentedSlashDependsOnTheLineBefore)
{
    struct Case {
        std::u16string text;
        int code;
    };
    // The third case has the slash in the first column but an operand after it on the same line,
    // so "10 / 2" is still a division although it is spread over two lines.
    for (const Case& c : {Case{u"SELECT 1 FROM DUAL\r\n  /\r\n", '/'}, Case{u"SELECT 1 FROM DUAL;\r\n  /\r\n", TC_SQLPLUSCMD},
                          Case{u"SELECT 10\r\n/ 2 FROM DUAL", '/'}}) {
        Tokens t(c.text);
        ASSERT_NE(t.Find(u"/"), nullptr);
        EXPECT_EQ(t.Find(u"/")->TokenCode, c.code);
    }
}

// The whole word has to match, in any letter case.
TEST(OraclePass, CommandWordsWithoutRegardToCase)
{
    TKorvel k(DbVOracle);
    // The word checks below assume that command handling is switched on, so this is asserted
    // first.
    ASSERT_TRUE(k.IsProcessSqlplusCmd());
    struct Case {
        std::u16string word;
        bool command;
    };
    // The rejected words probe the edges of the match: a shortened PRO, the overlong PROMPTS and
    // DISCONNECTS, one @ too many, the empty word and a letter outside ASCII. The last word is
    // built with length 4 so that its NUL belongs to it; a comparison that stopped at the NUL
    // would wrongly accept it as SET.
    for (const Case& c : {Case{u"prompt", true}, Case{u"Prompt", true}, Case{u"PROMPT", true}, Case{u"a", true},
                          Case{u"disconnect", true}, Case{u"WHENEVER", true}, Case{u"@", true}, Case{u"@@", true},
                          Case{u"set", true}, Case{u"PRO", false}, Case{u"PROMPTS", false}, Case{u"@@@", false},
                          Case{u"DISCONNECTS", false}, Case{u"", false}, Case{u"s\u00e9t", false},
                          Case{u"SELECT", false}, Case{std::u16string(u"SET\0", 4), false}})
        EXPECT_EQ(k.IsSqlplusCmd(c.word), c.command) << std::string(c.word.begin(), c.word.end());
}

// Covers where a command line starts, how far it reaches and what its text may hold.
TEST(OraclePass, SqlplusCommandLines)
{
    Tokens a(u"SELECT 1 FROM DUAL;\r\nSET SERVEROUTPUT ON\r\nSELECT 2 FROM DUAL;");
    TSourceToken* set = a.Find(u"SET");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->TokenCode, TC_SQLPLUSCMD);
    EXPECT_EQ(set->TokenType, ttsqlpluscmd);
    // The rest of a command line is one token, written as typed.
    ASSERT_NE(a.Find(u"SERVEROUTPUT ON"), nullptr);
    // Both ends of the command are checked: the words after SET carry the flag, and the second
    // SELECT, on the next line, no longer does.
    EXPECT_TRUE(a.Find(u"SERVEROUTPUT ON")->insqlpluscmd);
    EXPECT_FALSE(a.Find(u"SELECT", 1)->insqlpluscmd);

    // SET also begins a line here, but the UPDATE before it has no semicolon yet, so it stays the
    // keyword of that statement.
    Tokens b(u"UPDATE T\r\nSET X = 1;");
    EXPECT_EQ(b.Find(u"SET")->TokenCode, RW_SET);

    // A command line ending in "-" goes on, up to an empty line; a quote on a command line
    // opens no string.
    Tokens c(u"PROMPT a -\r\nlong line\r\nSELECT 1 FROM DUAL;");
    // The "-" carries the command over to "long line", which is again one token with the flag set,
    // while the SELECT on the third line is outside it.
    EXPECT_EQ(c.Find(u"PROMPT")->TokenCode, TC_SQLPLUSCMD);
    ASSERT_NE(c.Find(u"long line"), nullptr);
    EXPECT_TRUE(c.Find(u"long line")->insqlpluscmd);
    EXPECT_FALSE(c.Find(u"SELECT")->insqlpluscmd);
    // The empty line uses up the continuation. If it did not, the SELECT would be swallowed as
    // command text.
    Tokens e(u"PROMPT a -\r\n\r\nSELECT 1 FROM DUAL;");
    EXPECT_FALSE(e.Find(u"SELECT")->insqlpluscmd);
    // If the apostrophe opened a string, the rest of the script would be read as a literal and
    // SELECT would not be found as a keyword.
    Tokens d(u"PROMPT it's\r\nSELECT 1 FROM DUAL;");
    ASSERT_NE(d.Find(u"it's"), nullptr);
    EXPECT_TRUE(d.Find(u"it's")->insqlpluscmd);
    EXPECT_EQ(d.Find(u"SELECT")->TokenCode, RW_SELECT);
}

// The same word gets a different code depending on the words around it, so later steps can tell a
// keyword from a name by its code alone.
TEST(OraclePass, WordsRecodedByTheirNeighbours)
{
    struct Case {
        std::u16string text;
        std::u16string word;
        int code;
    };
    // The rows come in contrasting groups. INNER is a keyword before JOIN but a name before a
    // comma or at the end of the text; TYPE is a keyword after CREATE, DROP or DECLARE but a name
    // in a select list; NOT has a code of its own before DEFERRABLE, as FOR has after COMPRESS.
    const std::vector<Case> cases = {
        {u"CREATE TYPE T AS OBJECT (A NUMBER);", u"TYPE", RW_TYPE},
        {u"DECLARE TYPE R IS RECORD (A NUMBER); BEGIN NULL; END;", u"TYPE", RW_TYPE},
        {u"SELECT type FROM t;", u"type", TC_IDENT},
        {u"DROP TYPE T;", u"TYPE", RW_TYPE},
        {u"SELECT X INNER, Y FROM T;", u"INNER", TC_IDENT},
        {u"SELECT * FROM A INNER JOIN B ON 1 = 1;", u"INNER", RW_INNER},
        {u"SELECT 1 FROM T INNER", u"INNER", TC_IDENT},
        {u"ALTER TABLE T ADD CONSTRAINT C CHECK (A > 0) NOT DEFERRABLE;", u"NOT", ORA_NOT_DEFERRABLE},
        {u"SELECT 1 FROM T WHERE NOT A = 1;", u"NOT", RW_NOT},
        {u"CREATE TABLE T (A NUMBER) COMPRESS FOR ALL OPERATIONS;", u"FOR", ORA_FOR_COMPRESS},
    };
    for (const Case& c : cases) {
        Tokens t(c.text);
        ASSERT_NE(t.Find(c.word), nullptr);
        EXPECT_EQ(t.Find(c.word)->TokenCode, c.code);
    }
}

TEST(OraclePass, LineBreaksAbsorbBlanksAndBreaks)
{
    // The two blanks after "a" become an empty token, and the two line breaks with the blanks
    // between them become one token.
    Tokens t(u"a  \r\n  \r\nb");
    const TSourceTokenList* l = t.k.SourceTokenList();
    ASSERT_EQ(l->Count(), 5);  // a, emptied blanks, one line break, b, final line break
    EXPECT_EQ(l->GetItem(1)->TokenType, ttWhiteSpace);
    EXPECT_EQ(l->GetItem(1)->SourceCode, u"");
    // The text a token had before it was emptied can still be read from it, so the original input
    // is not lost.
    EXPECT_EQ(l->GetItem(1)->PrevSourceCode(), u"  ");
    EXPECT_EQ(l->GetItem(2)->SourceCode, u"\r\n  \r\n");
    // XPosition is the line and YPosition the column: "b" is the first character of the third
    // line. Merging the breaks must not change the positions of what follows.
    EXPECT_EQ(l->GetItem(3)->XPosition, 3);
    EXPECT_EQ(l->GetItem(3)->YPosition, 1);
    // Each token's stored place has to agree with its index in the list, also after several breaks
    // were merged into one.
    for (int i = 0; i < l->Count(); ++i) EXPECT_EQ(l->GetItem(i)->posinlist, i);
}

// A plain statement ends at its semicolon. A PL/SQL unit has semicolons inside it, so it runs on
// until a slash line or the start of another unit.
TEST(OracleSplit, StatementsAndTheirBoundaries)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<TSqlStatementType> types;
    };
    // In the second row the SELECT after END; belongs to the block because no slash closes it,
    // giving one statement; the third row adds the slash and gives three. Each slash line counts
    // as a statement of its own, of type sstSqlplusCmd.
    const std::vector<Case> cases = {
        {"slash line ends a statement without semicolon", u"SELECT 1 FROM DUAL\r\n/\r\nSELECT 2 FROM DUAL;",
         {sstSelect, sstSqlplusCmd, sstSelect}},
        {"block absorbs what follows without a slash", u"BEGIN NULL; END;\r\nSELECT 1 FROM DUAL;", {sstplsql_block}},
        {"block ends at its slash", u"BEGIN NULL; END;\r\n/\r\nSELECT 1 FROM DUAL;",
         {sstplsql_block, sstSqlplusCmd, sstSelect}},
        {"package body with a procedure", u"CREATE OR REPLACE PACKAGE BODY P IS PROCEDURE X IS BEGIN NULL; END; END P;\r\n/\r\n",
         {sstplsql_createpackage, sstSqlplusCmd}},
        {"procedure ends before CREATE PACKAGE",
         u"CREATE PROCEDURE X IS BEGIN NULL; END;\r\nCREATE OR REPLACE PACKAGE P IS END;\r\n/\r\n",
         {sstplsql_createprocedure, sstplsql_createpackage, sstSqlplusCmd}},
        {"command line between statements", u"SELECT 1 FROM DUAL;\r\nSET SERVEROUTPUT ON\r\nSELECT 2 FROM DUAL;",
         {sstSelect, sstSqlplusCmd, sstSelect}},
        {"nested IF, LOOP and CASE in a block",
         u"DECLARE X NUMBER; BEGIN IF X = 1 THEN LOOP NULL; END LOOP; END IF; X := CASE WHEN 1 = 1 THEN 1 END; END;\r\n/\r\n",
         {sstplsql_block, sstSqlplusCmd}},
        {"package header", u"CREATE PACKAGE P AS PROCEDURE X; FUNCTION Y RETURN NUMBER; END P;\r\n/\r\n",
         {sstplsql_createpackage, sstSqlplusCmd}},
    };
    for (const Case& c : cases) {
        Split s(c.text);
        EXPECT_EQ(s.result, 0) << c.name;
        // An assertion, so that the loop below does not index past the expected types when the
        // split gives more statements.
        ASSERT_EQ(s.Count(), static_cast<int>(c.types.size())) << c.name;
        for (int i = 0; i < s.Count(); ++i) EXPECT_EQ(s.At(i)->SqlStatementType, c.types[i]) << c.name << " " << i;
    }
}

TEST(OracleSplit, CompleteUnitEndsOnlyBeforeAnotherUnitWord)
{
    // Not after the semicolon: the unit waits for its terminator and ends before the next
    // PROCEDURE word.
    Split s(u"CREATE PROCEDURE X IS BEGIN NULL; END;\r\nCREATE PROCEDURE Y IS BEGIN NULL; END;");
    ASSERT_EQ(s.Count(), 2);
    // The boundary falls between CREATE and PROCEDURE: the second CREATE is the end token of the
    // first unit, and the second unit starts at the word after it.
    EXPECT_EQ(s.At(0)->EndToken()->SourceCode, u"CREATE");
    EXPECT_EQ(s.At(1)->FirstToken()->SourceCode, u"PROCEDURE");
}

// A splitter that kept its nesting in a fixed array of a thousand levels would fail here.
TEST(OracleSplit, NestingDeeperThanAThousandLevelsStaysOneUnit)
{
    std::u16string text = u"DECLARE\r\n";
    const int depth = 3000;
    // Opens 3000 procedures inside one another; the next loop closes them again, innermost first,
    // with one body each.
    for (int i = 0; i < depth; ++i) text += u"PROCEDURE p IS\r\n";
    for (int i = 0; i < depth; ++i) text += u"BEGIN NULL; END;\r\n";
    // The last BEGIN and END belong to the outer DECLARE block. Only then does the slash end the
    // unit, so the whole nest counts as one statement, followed by the slash and the SELECT.
    text += u"BEGIN NULL; END;\r\n/\r\nSELECT 1 FROM dual;";
    Split s(text);
    EXPECT_EQ(s.result, 0);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.At(0)->SqlStatementType, sstplsql_block);
    EXPECT_EQ(s.At(1)->SqlStatementType, sstSqlplusCmd);
    EXPECT_EQ(s.At(2)->SqlStatementType, sstSelect);
}

TEST(OracleSplit, SlashStatementHoldsTheSlashAndSelectKeepsItsBreak)
{
    Split s(u"SELECT 1 FROM DUAL\r\n/\r\n");
    ASSERT_EQ(s.Count(), 2);
    // The line break before the slash stays with the SELECT, so the second statement starts
    // exactly at the slash.
    EXPECT_EQ(s.Text(0), u"SELECT 1 FROM DUAL\r\n");
    EXPECT_EQ(s.At(1)->FirstToken()->SourceCode, u"/");
}

TEST(OracleSplit, SecondSemicolonBecomesAComment)
{
    Split s(u"SELECT 1 FROM DUAL;;");
    ASSERT_EQ(s.Count(), 1);
    const TSourceTokenList* l = s.At(0)->SourceTokenList();
    TSourceToken* first = nullptr;
    TSourceToken* second = nullptr;
    // Keeps the first semicolon in one pointer and a later one in the other.
    for (TSourceToken* t : *l)
        if (t->SourceCode == u";") (first ? second : first) = t;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->TokenCode, ';');
    // The statement's end mark stays on the first semicolon. The second gets the code and type of
    // a comment, so it neither ends an empty statement nor disappears from the token list.
    EXPECT_EQ(s.At(0)->SemiColonEnded, first);
    EXPECT_EQ(second->TokenCode, TC_CMT_DOUBLEHYPHEN);
    EXPECT_EQ(second->TokenType, ttDoublehyphenComment);
}

TEST(OracleSplit, StrayWordIsATokenizerError)
{
    // No statement starts with "foo", so everything up to the semicolon becomes one invalid
    // statement with one error, and splitting goes on normally with the SELECT.
    Split s(u"foo bar;\r\nSELECT 1 FROM DUAL;");
    EXPECT_EQ(s.result, 1);
    ASSERT_EQ(s.k.ErrorCount(), 1);
    const TSyntaxError& e = s.k.Errors()[0];
    EXPECT_EQ(e.ErrorType, spTokenlize);
    EXPECT_EQ(e.Hint, u"Error when tokenlize");
    EXPECT_EQ(e.Token, u"foo");
    EXPECT_EQ(e.XPosition, 1);
    EXPECT_EQ(e.YPosition, 1);
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.At(0)->SqlStatementType, sstInvalid);
    // The invalid statement keeps its full text with the line break, so nothing typed is dropped.
    EXPECT_EQ(s.Text(0), u"foo bar;\r\n");
    EXPECT_EQ(s.At(1)->SqlStatementType, sstSelect);
}

TEST(OracleClassifier, StatementStarts)
{
    struct Case {
        std::u16string text;
        TSqlStatementType type;
        // Checked apart from the type because the two do not go hand in hand: COMMIT has a type of
        // its own, yet its class is Unknown.
        TLzStmtClass kind;
    };
    // Several rows need a look past the first words: DATABASE LINK against DATABASE, a
    // materialized view against its log, the words between CREATE and VIEW, INDEX or TABLE, and
    // opening parentheses before a SELECT. After WITH the main statement decides, so the last row
    // is a DELETE although a SELECT comes first.
    const std::vector<Case> cases = {
        {u"CREATE DATABASE LINK x USING 'y';", sstOracleCreateDatabaseLink, TLzStmtClass::Unknown},
        {u"CREATE DATABASE x;", sstCreateDatabase, TLzStmtClass::CreateDatabase},
        {u"CREATE SYNONYM s FOR t;", sstOracleCreateSynonym, TLzStmtClass::OracleCreateSynonym},
        {u"ALTER SYSTEM FLUSH SHARED_POOL;", sstOracleAlterSystem, TLzStmtClass::Unknown},
        {u"ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY';", sstAlterSession, TLzStmtClass::AlterSession},
        {u"ALTER TABLE t ADD x NUMBER;", sstAlterTable, TLzStmtClass::AlterTable},
        {u"CREATE OR REPLACE VIEW v AS SELECT 1 FROM dual;", sstCreateView, TLzStmtClass::CreateView},
        {u"CREATE UNIQUE INDEX i ON t (a);", sstCreateIndex, TLzStmtClass::CreateIndex},
        {u"CREATE GLOBAL TEMPORARY TABLE t (a NUMBER);", sstCreateTable, TLzStmtClass::CreateTable},
        {u"CREATE MATERIALIZED VIEW LOG ON t;", sstOracleCreateMaterializedViewLog,
         TLzStmtClass::OracleCreateMaterializedViewLog},
        {u"CREATE MATERIALIZED VIEW mv AS SELECT 1 FROM dual;", sstOracleCreateMaterializedView,
         TLzStmtClass::OracleCreateMaterializedView},
        {u"DROP TYPE BODY t;", sstOracleDropTypeBody, TLzStmtClass::Unknown},
        {u"DROP TABLE t;", sstDropTable, TLzStmtClass::DropTable},
        {u"TRUNCATE TABLE t;", sstTruncateTable, TLzStmtClass::TruncateTable},
        {u"COMMENT ON TABLE t IS 'x';", sstOracleComment, TLzStmtClass::OracleCommentOn},
        {u"COMMIT;", sstOracleCommit, TLzStmtClass::Unknown},
        {u"((SELECT 1 FROM dual));", sstSelect, TLzStmtClass::Select},
        {u"MERGE INTO t USING s ON (1 = 1) WHEN MATCHED THEN UPDATE SET a = 1;", sstMerge, TLzStmtClass::Merge},
        {u"CREATE OR REPLACE PACKAGE BODY p IS END;", sstplsql_createpackage, TLzStmtClass::Plsql},
        {u"CREATE FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END;", sstplsql_createfunction, TLzStmtClass::Plsql},
        {u"WITH q AS (SELECT 1 FROM dual) SELECT * FROM q;", sstSelect, TLzStmtClass::Select},
        {u"WITH q AS (SELECT 1 FROM dual) DELETE FROM t WHERE a IN (SELECT * FROM q);", sstDelete,
         TLzStmtClass::Delete},
    };
    for (const Case& c : cases) {
        Split s(c.text);
        // One statement per text also shows that inner words such as the UPDATE in MERGE or the
        // SELECT in a view do not start a new one.
        ASSERT_EQ(s.Count(), 1) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(s.At(0)->SqlStatementType, c.type) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(s.At(0)->StatementClass, c.kind) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(OracleClassifier, WithQueryIsOneSelectWithItsHeadTaken)
{
    Split s(u"WITH q AS (SELECT 1 FROM dual) SELECT * FROM q;");
    ASSERT_EQ(s.Count(), 1);
    TCustomSqlStatement* st = s.At(0);
    EXPECT_TRUE(st->isCTEQuery);
    const TSourceTokenList* l = st->SourceTokenList();
    // Every token after WITH up to the second SELECT is taken by the statement head.
    bool afterWith = false;
    // Counts the SELECT words seen: the first is inside the parentheses of q, the second starts
    // the main query.
    int selects = 0;
    for (TSourceToken* t : *l) {
        if (t->TokenCode == RW_SELECT) ++selects;
        // The check comes before the flag changes below, so WITH itself is left out and the second
        // SELECT is still included.
        if (afterWith && selects <= 2) {
            EXPECT_EQ(t->TokenStatus, tsIgnoredByGetRawStatement) << "at " << t->posinlist;
        }
        if (t->TokenCode == RW_WITH) afterWith = true;
        if (selects == 2 && t->TokenCode == RW_SELECT) afterWith = false;
    }
}

TEST(OracleClassifier, InsideAStatementOnlyRealStartsCount)
{
    struct Case {
        std::u16string text;
        std::u16string word;
        // Passed on to Find: 1 picks the second SELECT, the one after UNION.
        int skip;
        TSqlStatementType current;
        bool starts;
    };
    // The word alone does not decide; the statement it stands in does. SELECT after UNION, AS or
    // INSERT INTO continues the current statement, as does UPDATE after FOR. In the trigger row,
    // DELETE does give a statement.
    const std::vector<Case> cases = {
        {u"SELECT a FROM t UNION SELECT b FROM u", u"SELECT", 1, sstSelect, false},
        {u"CREATE TABLE t AS SELECT 1 FROM dual", u"SELECT", 0, sstCreateTable, false},
        {u"INSERT INTO t SELECT 1 FROM dual", u"SELECT", 0, sstInsert, false},
        {u"SELECT a FROM t UNION ALL SELECT b FROM u", u"SELECT", 1, sstSelect, false},
        {u"CREATE TRIGGER x BEFORE DELETE ON t", u"DELETE", 0, sstplsql_createtrigger, true},
        {u"SELECT 1 FROM t FOR UPDATE", u"UPDATE", 0, sstSelect, false},
        {u"BEGIN NULL; END;", u"BEGIN", 0, sstplsql_block, false},
    };
    for (const Case& c : cases) {
        Tokens t(c.text);
        TSourceToken* tok = t.Find(c.word, c.skip);
        ASSERT_NE(tok, nullptr);
        TLzSqlCmds cmds;
        // A bare statement with only its type set stands in for the one being read, so each row
        // can choose its surroundings freely.
        TCustomSqlStatement current(DbVOracle);
        current.SqlStatementType = c.current;
        TCustomSqlStatement* s = cmds.isSql(tok, DbVOracle, stSql, &current);
        EXPECT_EQ(s != nullptr, c.starts) << std::string(c.text.begin(), c.text.end());
        // isSql hands over a new statement that the caller must free, or null, for which delete
        // does nothing.
        delete s;
    }
}

TEST(Facade, ReadingTheInput)
{
    {
        TKorvel k(DbVOracle);
        // Puts a line into the output first, to show that a run refused for lack of input leaves
        // the earlier output alone.
        k.FormattedSqlText() = {u"kept"};
        EXPECT_LT(k.PrettyPrint(), 0);
        ASSERT_EQ(k.ErrorCount(), 1);
        EXPECT_EQ(k.Errors()[0].Hint, u"No sql statement!");
        EXPECT_EQ(k.FormattedSqlText(), std::vector<std::u16string>{u"kept"});
    }
    {
        TKorvel k(DbVOracle);
        k.Sqlfilename = u"/nonexistent/dir/x.sql";
        EXPECT_LT(k.GetRawSqlStatements(), 0);
        EXPECT_EQ(k.Errors()[0].Hint, u"/nonexistent/dir/x.sql does not exists!");
    }
    {
        // The option is global to the process, so the old value is saved and put back as soon as
        // the text is tokenized; otherwise it would leak into later tests.
        const bool saved = GlobalFmtOpt->RemoveLinebreakBeforeParse();
        GlobalFmtOpt->SetRemoveLinebreakBeforeParse(true);
        Tokens t(u"SELECT 1\r\nFROM\r\nDUAL");
        GlobalFmtOpt->SetRemoveLinebreakBeforeParse(saved);
        for (TSourceToken* tok : *t.k.SourceTokenList()) EXPECT_EQ(tok->XPosition, 1);
    }
    {
        const bool saved = GlobalFmtOpt->TrimQuotedCharOfEachLine();
        GlobalFmtOpt->SetTrimQuotedCharOfEachLine(true);
        // The quotes have blanks outside them, so both have to be trimmed for SELECT to become the
        // first token.
        Tokens t(u"  \"SELECT 1 FROM DUAL\"  ");
        GlobalFmtOpt->SetTrimQuotedCharOfEachLine(saved);
        EXPECT_EQ(t.k.SourceTokenList()->GetItem(0)->SourceCode, u"SELECT");
        // Shows that the closing quote is gone too; left in place, it would open a quoted name
        // after DUAL.
        EXPECT_EQ(t.Find(u"DUAL")->TokenCode, TC_IDENT);
    }
}

TEST(Facade, NulInTheTextIsAnErrorNotASilentEnd)
{
    TKorvel k(DbVOracle);
    // The length is given because the constructor would otherwise stop at the NUL: 8 characters
    // before it, the NUL itself and 10 after it make 19.
    k.SqlText = {std::u16string(u"SELECT 1\0 FROM DUAL", 19)};
    EXPECT_LT(k.GetRawSqlStatements(), 0);
    ASSERT_EQ(k.ErrorCount(), 1);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(k.Errors()[0].Hint.rfind(u"Tokenlizer error: NUL character", 0), 0u);
}

TEST(Facade, VendorWithoutScannerIsRefusedWithAnError)
{
    TKorvel k(10);
    k.SetSqlTextFromString(u"SELECT 1");
    EXPECT_LT(k.GetRawSqlStatements(), 0);
    EXPECT_EQ(k.ErrorCount(), 1);
}

// A keyword the parser stumbles over may be tried again as a plain name. The handler either
// recodes the token and asks to continue, or aborts and leaves the code as it was.
TEST(Facade, KeywordRetriedAsIdentifier)
{
    TKorvel k(DbVOracle);
    struct Case {
        int code;
        TDbVendor vendor;
        TActionOnParseError action;
    };
    // Only the Oracle keyword is retried. A token that is already an identifier, a comma and a
    // code under the other vendor all abort.
    for (const Case& c : {Case{RW_COMMENT, DbVOracle, aopContinue}, Case{TC_IDENT, DbVOracle, aopAbort},
                          Case{',', DbVOracle, aopAbort}, Case{528, DbVMssql, aopAbort}}) {
        TSourceToken tok;
        tok.TokenCode = c.code;
        tok.TokenType = ttKeyWord;
        TSourceToken* p = &tok;
        // Starts as aopContinue, so the abort rows prove that the handler wrote to it; in the
        // continue row the recoded token and the rollback of 1 prove that it ran.
        TActionOnParseError action = aopContinue;
        int rollback = -1;
        bool state = true;
        k.OnParserTokenError(&k, p, c.vendor, u"", action, rollback, state);
        EXPECT_EQ(action, c.action);
        if (c.action == aopContinue) {
            EXPECT_EQ(tok.TokenCode, TC_IDENT);
            // The former code remains readable on the token after it was turned into an
            // identifier.
            EXPECT_EQ(tok.origTokenCode(), c.code);
            EXPECT_EQ(tok.TokenType, ttIdentifier);
            EXPECT_EQ(rollback, 1);
        } else {
            EXPECT_EQ(tok.TokenCode, c.code);
        }
    }
}

TEST(Facade, RawTextAndXmlOfAScript)
{
    TKorvel k(DbVOracle);
    k.SetSqlTextFromString(u"SELECT 1 /* c */ FROM dual;\r\nfoo;");
    ASSERT_EQ(k.GetRawSqlStatements(), 1);
    // The comment is left out but the blanks on both sides of it stay, hence two spaces before
    // FROM. A dashed line separates the statements, and the invalid one is listed as well.
    EXPECT_EQ(k._getrawtext(), u"SELECT 1  FROM dual;\r\n\r\n-------\r\nfoo;\r\n");
    const std::u16string xml = k.XmlText();
    EXPECT_EQ(xml.rfind(u"<?xml version=\"1.0\" ?>\r\n<sqlscript dbvendor=\"oracle\">\r\n<SyntaxError>\r\n", 0), 0u);
    EXPECT_NE(xml.find(u"Error when tokenlize"), std::u16string::npos);
    // The two closing tags have 14 and 12 characters and the line break between them 2, which
    // makes 28.
    EXPECT_EQ(xml.substr(xml.size() - 28), u"</SyntaxError>\r\n</sqlscript>");
}

TEST(Facade, LayoutOrderCheckReportsEachRunOnce)
{
    Tokens t(u"SELECT a , b FROM t");
    // Numbers the solid tokens from 0 in list order, as a layout that reached each of them in turn
    // would; whitespace gets no number.
    int n = 0;
    for (TSourceToken* tok : *t.k.SourceTokenList())
        if (!IsWhiteTokenType(tok->TokenType) && tok->TokenCode != 0) tok->Setpppos(n++);
    std::u16string report;
    EXPECT_EQ(t.k.CheckIterate(report), 0);
    EXPECT_EQ(report, u"");
    // From "b" on nothing is where it belongs: one run, reported at "b".
    t.Find(u"b")->Setpppos(99);
    // The numbers now run 0, 1, 2, 99, 4, 5. Neither the 99 nor what follows it continues the
    // sequence, yet this counts as one error, not one for each token.
    EXPECT_EQ(t.k.CheckIterate(report), 1);
    EXPECT_EQ(report, u"\r\npp error: b(1,12)");
    ASSERT_EQ(t.k.ErrorCount(), 1);
    EXPECT_EQ(t.k.Errors()[0].ErrorType, spPpError);
    EXPECT_TRUE(t.k.IsPPError());
}

// TABLE after FROM is a name unless an opening parenthesis follows, which makes it a table
// expression; after DROP it stays a keyword.
TEST(Facade, TableAfterFromReadAsName)
{
    struct Case {
        std::u16string text;
        int code;
    };
    for (const Case& c : {Case{u"SELECT * FROM TABLE WHERE 1 = 1", TC_IDENT}, Case{u"SELECT * FROM TABLE(f(x))", RW_TABLE},
                          Case{u"DROP TABLE t", RW_TABLE}}) {
        Tokens t(c.text);
        TSourceToken* table = t.Find(u"TABLE");
        // The handler is called directly on the token, so the test does not depend on a parse
        // reaching it.
        t.k.EH_IgnoreTableKeyword(&t.k, table, DbVOracle);
        EXPECT_EQ(table->TokenCode, c.code);
    }
}

TEST(Facade, FormattingKeepsEveryCharacterOfLiterals)
{
    // The whole road through the library entry's seam: nothing of a string or comment is lost.
    for (const std::u16string& text :
         {std::u16string(u"SELECT '&1.' FROM dual;"), std::u16string(u"SELECT q'[a'b]' x FROM dual /* note */;"),
          std::u16string(u"PROMPT it's done\r\nSELECT 1 FROM dual;")}) {
        std::vector<std::u16string> lines;
        const int r = FormatWithFacade(text, DbVOracle, lines);
        EXPECT_GE(r, 0);
        std::u16string joined;
        // The output comes without line ends, so one is added to each line; a piece is then found
        // only if it stayed whole within a line.
        for (const std::u16string& l : lines) joined += l + u"\n";
        for (const char16_t* piece : {u"'&1.'", u"q'[a'b]'", u"/* note */", u"it's done"})
            if (text.find(piece) != std::u16string::npos) {
                // Each text holds only some of the pieces, so a piece is looked for in the output
                // only if it was in the input.
                EXPECT_NE(joined.find(piece), std::u16string::npos);
            }
    }
}

}  // namespace
