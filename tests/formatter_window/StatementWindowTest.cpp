// Formatting a script a window of statements at a time gives exactly the text, the errors and the
// check of formatting it at once: every script of the test data and a set of scripts built around
// what crosses from one statement to the next, at windows of one statement and a few sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/FmtOpt.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"
#include "support/Utf8Decode.h"
#include "statements/DeleteStatement.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/UpdateStatement.h"

namespace {

struct Result {
    std::u16string text;
    int errors = 0;
    std::u16string messages;
    int tokensLeft = 0;
    bool inWindows = false;
};

Result Format(const std::u16string& input, TDbVendor vendor, std::size_t window)
{
    static const bool grammar = (RegisterOracleSqlGrammar(), true);
    (void)grammar;
    // The statement classes are named so that the linker keeps them.
    const TInsertSqlStatement insert(DbVOracle);
    const TUpdateSqlStatement update(DbVOracle);
    const TDeleteSqlStatement del(DbVOracle);
    const TMergeSqlStatement merge(DbVOracle);
    TKorvel korvel(vendor);
    korvel.SetStatementWindow(window);
    korvel.SetSqlTextFromString(input);
    Result r;
    r.errors = korvel.PrettyPrint();
    r.text = korvel.FormattedSql();
    r.messages = korvel.ErrorMessages();
    r.tokensLeft = korvel.SourceTokenList()->Count();
    r.inWindows = korvel.FormattedInWindows();
    return r;
}

std::u16string ReadLatin(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // UTF-8 read as code units one by one: the same text for both runs is all that matters.
    return std::u16string(bytes.begin(), bytes.end());
}

std::vector<std::filesystem::path> DataFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& area : std::filesystem::directory_iterator(TIDEWELL_TESTS_DIR)) {
        const auto data = area.path() / "data";
        if (area.path().filename().string().rfind("formatter", 0) != 0 || !std::filesystem::is_directory(data))
            continue;
        for (const auto& f : std::filesystem::directory_iterator(data))
            if (f.path().extension() == ".sql")
                files.push_back(f.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The first differing line, for a readable failure.
std::string FirstDifference(const std::u16string& a, const std::u16string& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const std::size_t from = a.rfind(u'\n', i == 0 ? 0 : i - 1);
    const std::size_t start = from == std::u16string::npos ? 0 : from + 1;
    return "at " + std::to_string(i) + ":\n  whole:    " + Utf8(a.substr(start, i - start + 60)) +
           "\n  windowed: " + Utf8(b.substr(start, i - start + 60));
}

// Answers in how many of the windowed runs the text went through the windows to the end (the
// rest were sent through the whole-text run).
int ExpectSameInWindows(const std::u16string& input, TDbVendor vendor, const std::string& what)
{
    const Result whole = Format(input, vendor, 0);
    EXPECT_FALSE(whole.inWindows);
    int inWindows = 0;
    for (const std::size_t window : {std::size_t{1}, std::size_t{7}, std::size_t{300}, std::size_t{5000}}) {
        const Result windowed = Format(input, vendor, window);
        EXPECT_TRUE(whole.text == windowed.text)
            << what << " vendor " << vendor << " window " << window << " " << FirstDifference(whole.text, windowed.text);
        EXPECT_EQ(whole.errors, windowed.errors) << what << " window " << window;
        EXPECT_EQ(Utf8(whole.messages), Utf8(windowed.messages)) << what << " window " << window;
        // Errors send the text through the whole-text run; an answer without them comes from the
        // windows.
        EXPECT_EQ(windowed.inWindows, whole.errors == 0 && vendor == DbVOracle && input.size() > window)
            << what << " window " << window;
        inWindows += windowed.inWindows ? 1 : 0;
    }
    return inWindows;
}

class StatementWindowTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }
};

// The cases of a test-data file: the texts between its "@@@@" lines, the header before the
// first one left out.
std::vector<std::u16string> Cases(const std::u16string& file)
{
    std::vector<std::u16string> cases;
    std::u16string current;
    bool header = true;
    std::size_t from = 0;
    while (from < file.size()) {
        std::size_t end = file.find(u'\n', from);
        if (end == std::u16string::npos)
            end = file.size();
        std::u16string line = file.substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        if (line.rfind(u"@@@@", 0) == 0) {
            if (!header && !current.empty())
                cases.push_back(current);
            header = false;
            current.clear();
            continue;
        }
        current += line + u"\n";
    }
    if (!header && !current.empty())
        cases.push_back(current);
    return cases;
}

// Every file as it stands (its header makes most of them errors: the whole-text run answers), and
// the file's cases that format on their own joined into one script, each ended by a "/" line.
TEST_F(StatementWindowTest, TestDataFormatsTheSameInWindows)
{
    const auto files = DataFiles();
    ASSERT_FALSE(files.empty());
    for (const TEmptyLinesOption emptyLines : {eloRemove, eloPreserve}) {
        GlobalFmtOpt->SetEmptyLines(emptyLines);
        for (const auto& file : files) {
            const std::string name = file.filename().string();
            const std::u16string text = ReadLatin(file);
            const TDbVendor vendor = name.find("mssql") != std::string::npos ? DbVMssql : DbVOracle;
            ExpectSameInWindows(text, vendor, name);
            std::u16string script;
            for (const std::u16string& c : Cases(text))
                if (Format(c, vendor, 0).errors == 0)
                    script += c + u"/\n";
            if (script.empty())
                continue;  // a file of cases the grammar does not take
            const int windowed = ExpectSameInWindows(script, vendor, name + " cases");
            if (vendor == DbVOracle && Format(script, vendor, 0).errors == 0) {
                EXPECT_GT(windowed, 0) << name;
            }
        }
    }
}

// What one statement leaves for the next: SQL*Plus lines and "/" after PL/SQL units, words the
// tokenizer re-codes by the words before them, doubled semicolons, unformatted regions, comments
// between and after statements, empty lines, literals over lines written with LF, and errors.
TEST_F(StatementWindowTest, WhatCrossesAStatementBoundaryIsKept)
{
    const char16_t* const scripts[] = {
        u"set serveroutput on\nselect a from t;\nprompt done -\ncontinued\nselect b from u\n/\n",
        u"create or replace procedure p is\nbegin\n  null;\nend;\n/\nexit\nselect 1 from dual;\n",
        u"begin\n  for r in (select a from t) loop\n    null;\n  end loop;\nend;\n/\n\n\nselect c from v;;\n",
        u"select a from t inner\njoin u on t.a = u.a;\nselect not\ndeferrable from t;\n",
        u"alter table t enable\nconstraint c;\nalter table t disable all triggers;\nselect type from t;\n"
        u"create type x as object (a number);\n/\n",
        u"-- begin_no_format\nselect   a,b   from t;\nselect c from u;\n-- end_no_format\nselect d from w;\n",
        u"/* leading\n   comment */\nselect a /* one */ from t; -- after\n\n/* multi\n     line */ select b\nfrom u;\n",
        u"select 'line one\nline two' from t;\nselect \"Quoted\nName\" from u;\r\nselect 3 from v;\r",
        u"select a from t;\nselect from where;\nselect b from u;\n",
        u"select a,\n  -- own line\n\n  b /* after b */\nfrom t -- trails\n\n\n;\n-- between\n\n\nselect c\n"
        u"/* own\n   lines */\nfrom u;\n",
        u"insert into t (a, b) values (1, 'x');\nupdate t set a = 2 where b = 'y';\ndelete from t where a = 3;\n"
        u"merge into t using u on (t.a = u.a) when matched then update set t.b = u.b;\n",
        u"with w as (select a from t) select a from w;\nselect 1 from dual\n/\n@script.sql\nselect 2 from dual;\n",
    };
    for (const TEmptyLinesOption emptyLines : {eloRemove, eloMergeIntoOne, eloPreserve}) {
        GlobalFmtOpt->SetEmptyLines(emptyLines);
        for (const char16_t* script : scripts) {
            std::u16string text;
            for (int i = 0; i < 6; ++i)
                text += script;
            ExpectSameInWindows(text, DbVOracle, Utf8(script));
        }
    }
}

// The first unformatted region may open late in the text, after windows whose tokens were all
// done with before any region was seen: the region and the blanks before its markers are kept
// as typed all the same.
TEST_F(StatementWindowTest, RegionOpenedLateIsKeptAsTyped)
{
    const char16_t* const regions[] = {
        u"-- begin_no_format\nselect   a,b   from t;\n-- end_no_format\n",
        u"   -- begin_no_format\nselect   a,b   from t;\n  select c from u;\n   -- end_no_format\nselect d from w;\n",
    };
    for (const char16_t* region : regions) {
        for (const int before : {1, 40, 460, 900}) {
            std::u16string text;
            for (int i = 0; i < before; ++i)
                text += u"select a, b from t where c = 1;\n";
            text += region;
            text += u"select e from x;\n";
            ExpectSameInWindows(text, DbVOracle, Utf8(region) + " after " + std::to_string(before));
            EXPECT_NE(Format(text, DbVOracle, 1).text.find(u"select   a,b   from t;"), std::u16string::npos)
                << Utf8(region) << " after " << before;
        }
    }
}


// Whether the windowed text ends in a literal left open is learnt from the output check's last
// piece rather than by reading the text again: a break goes after the last line exactly where the
// whole-text run puts one, and is left out only after a literal that runs to the end.
TEST_F(StatementWindowTest, TextEndIsReadOffTheCheck)
{
    const char16_t* const endings[] = {
        u"select 1 from dual /* left open",
        u"select 1 from dual /* left open\n  over two lines\n",
        u"select 1 from dual /* closed */",
        u"select 1 from dual -- a note",
        u"select 1 from dual",
        u"select 1 from dual;   ",
        u"select 'open\nstring",
        u"select \"open name",
        u"select q'[shut ]' from dual",
        u"select q'[open ]",
    };
    for (const char16_t* ending : endings) {
        std::u16string text;
        for (int i = 0; i < 40; ++i)
            text += u"select a, b from t where c = 1;\n";
        text += ending;
        ExpectSameInWindows(text, DbVOracle, Utf8(ending));
        // The answer goes without its closing line break only where a scan of the answer itself
        // finds a literal left open at its end.
        const Result windowed = Format(text, DbVOracle, 300);
        const std::u16string& answer = windowed.text;
        const bool closed = answer.size() >= 2 && answer.compare(answer.size() - 2, 2, u"\r\n") == 0;
        EXPECT_TRUE(closed || LastTokenIsOpenLiteral(answer, DbVOracle)) << Utf8(ending);
    }
}

// A "/" line becomes a command line only when its line break is read, after the blanks and
// comments that follow the "/": a window may end between the two. Before it, statements longer
// than the read-ahead, so that the split looks for the next command line over tokens that hold
// none yet. The second window of a run at window 1 ends about 8 k characters in: the "/" is moved
// over that end a character at a time.
TEST_F(StatementWindowTest, SlashLineEndedInTheNextWindowEndsItsStatement)
{
    for (const char16_t* slashLine : {u"/ -- x\n", u"/ /* c */ \n"}) {
        for (std::size_t pad = 0; pad < 16; ++pad) {
            std::u16string text(pad, u' ');
            for (int i = 0; i < 453; ++i)
                text += u"select a from t;\n";
            text += u"select 1 from dual\n";
            text += slashLine;
            text += u"select 2 from dual;\n";
            const Result whole = Format(text, DbVOracle, 0);
            const Result windowed = Format(text, DbVOracle, 1);
            EXPECT_TRUE(windowed.inWindows) << Utf8(slashLine) << " pad " << pad;
            EXPECT_TRUE(whole.text == windowed.text)
                << Utf8(slashLine) << " pad " << pad << " " << FirstDifference(whole.text, windowed.text);
        }
    }
}

// The output check is run a piece of the written text at a time; it reads SQL*Plus lines as the
// tokenizer does, so a statement that starts a piece is read in the state the text before it
// leaves the check in (inside a PL/SQL unit, on a "-" continued command line, after a "/" line),
// as in the check of the whole text. Scripts long enough for many pieces.
TEST_F(StatementWindowTest, PiecesOfTheCheckReadCommandLinesAsTheWholeText)
{
    const char16_t* const scripts[] = {
        u"begin\n  null;\nend;\n/\nrem a b 'c\nselect 1 from dual;\n",
        u"select 1 from dual\n/\nprompt a 'b\nselect 2 from dual;\n",
        u"prompt a -\ncontinued 'x\nselect 1 from dual;\nset echo on\n",
        u"declare\n  x number;\nbegin\n  x := 1;\nend;\n/\nset define off\nselect '&a' from dual;\n",
        u"create procedure p is\nbegin\n  null;\nend;\n/\nexit 'a\nselect 1 from dual;\n",
        u"create procedure p is\nbegin\n  pause := 'a  b';\n  exit;\nend;\n/\nselect 1 from dual;\n",
        u"declare\n  x number;\nbegin\n  set_x := 'a  b';\n  define := 'c  d';\nend;\n/\n",
    };
    for (const char16_t* script : scripts) {
        std::u16string text;
        while (text.size() < 12000)
            text += script;
        const Result whole = Format(text, DbVOracle, 0);
        for (const std::size_t window : {std::size_t{1}, std::size_t{300}}) {
            const Result windowed = Format(text, DbVOracle, window);
            EXPECT_TRUE(whole.text == windowed.text)
                << Utf8(script) << " window " << window << " " << FirstDifference(whole.text, windowed.text);
            EXPECT_EQ(whole.errors, windowed.errors) << Utf8(script) << " window " << window;
            EXPECT_EQ(Utf8(whole.messages), Utf8(windowed.messages)) << Utf8(script) << " window " << window;
            EXPECT_EQ(windowed.inWindows, whole.errors == 0) << Utf8(script) << " window " << window;
        }
    }
}

// A classifier look-ahead that reaches the last token read before it decides (the query after a
// WITH entry longer than the read-ahead, the VALUES of an INSERT after one, a run of "(" before a
// query) would decide on part of the text: such a text goes through the whole-text run, and its
// answer is that run's. The same statements with a short entry stay in the windows.
TEST_F(StatementWindowTest, LookAheadsBeyondTheTokensReadGoThroughTheWholeText)
{
    // Twenty columns, then a comment longer than the read-ahead of every window below: the
    // tokenizer stops reading after the comment once the splitter may pass the WITH. Over the
    // tokens read, a later AS of the entry ("a as b") has a SELECT after it at its own level.
    std::u16string columns = u"a";
    for (int i = 0; i < 20; ++i)
        columns += u", c" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    const std::u16string longComment = u" /* " + std::u16string(16000, u'x') + u" */";
    const std::u16string longEntry = u"select a as b, " + columns + u" from t union select e as f," + longComment +
                                     u" g from u";
    const std::u16string shortEntry = u"select a as b, c from t where d in (select e as f from u)";
    // Twenty "(" each after a comment longer than the read-ahead: more solid tokens than the
    // tokenizer reads ahead of the splitter, and more text.
    std::u16string parens, closing;
    for (int i = 0; i < 20; ++i) {
        parens += u"( /* " + std::u16string(5200, u'x') + u" */\n";
        closing += u")";
    }
    std::u16string filler;
    for (int i = 0; i < 40; ++i)
        filler += u"select x, y from z where w = 1;\n";
    struct Case {
        std::u16string statement;
        bool longLookAhead;
    };
    const Case cases[] = {
        {u"with w as (" + longEntry + u") select b from w;\n", true},
        {u"with w as (" + longEntry + u"), w2 as (select 1 a from dual) (select b from w);\n", true},
        {u"with w as (" + longEntry + u") insert into t (a) values (1);\n", true},
        {u"with w as (select 1 a from dual) insert into t (" + columns + u"," + longComment + u" d) values (1);\n", true},
        {parens + u"select 1 from dual" + closing + u";\n", true},
        {u"with w as (" + shortEntry + u") select b from w;\n", false},
        {u"with w as (" + shortEntry + u"), w2 as (select 1 a from dual) (select b from w);\n", false},
    };
    for (const Case& c : cases) {
        const std::u16string text = filler + c.statement + filler;
        const std::string what = Utf8(c.statement.substr(0, 60));
        const Result whole = Format(text, DbVOracle, 0);
        for (const std::size_t window : {std::size_t{1}, std::size_t{5000}}) {
            const Result windowed = Format(text, DbVOracle, window);
            EXPECT_TRUE(whole.text == windowed.text)
                << what << " window " << window << " " << FirstDifference(whole.text, windowed.text);
            EXPECT_EQ(whole.errors, windowed.errors) << what << " window " << window;
            EXPECT_EQ(Utf8(whole.messages), Utf8(windowed.messages)) << what << " window " << window;
            if (c.longLookAhead)
                EXPECT_FALSE(windowed.inWindows) << what << " window " << window;
            else
                EXPECT_EQ(windowed.inWindows, whole.errors == 0 && text.size() > window) << what << " window " << window;
        }
    }
}

// The point of the windows: the tokens of the statements written are freed as the text goes on.
TEST_F(StatementWindowTest, TokensOfWrittenStatementsAreFreed)
{
    std::u16string text;
    for (int i = 0; i < 3000; ++i)
        text += u"select a, b from t where c = " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u";\n";
    const Result whole = Format(text, DbVOracle, 0);
    const Result windowed = Format(text, DbVOracle, 4096);
    EXPECT_EQ(Utf8(whole.text), Utf8(windowed.text));
    EXPECT_EQ(windowed.errors, 0);
    EXPECT_LT(windowed.tokensLeft * 4, whole.tokensLeft);
}

// A host that sets a tokenizer or statement event is handed the whole list, as before.
TEST_F(StatementWindowTest, HostEventsGetTheWholeText)
{
    std::u16string text;
    for (int i = 0; i < 200; ++i)
        text += u"select a from t;\n";
    const Result whole = Format(text, DbVOracle, 0);
    TKorvel korvel(DbVOracle);
    korvel.SetStatementWindow(1);
    int listed = -1;
    int statements = 0;
    korvel.AfterTokenlizer = [&listed](TCustomKorvel*, TSourceTokenList* tokens) { listed = tokens->Count(); };
    korvel.OnGetRawSqlStatement = [&statements](TCustomKorvel*, TSqlStatementType, int, int) { ++statements; };
    korvel.SetSqlTextFromString(text);
    EXPECT_EQ(korvel.PrettyPrint(), 0);
    EXPECT_FALSE(korvel.FormattedInWindows());
    EXPECT_EQ(listed, whole.tokensLeft);
    EXPECT_EQ(statements, 200);
    EXPECT_EQ(Utf8(korvel.FormattedSql()), Utf8(whole.text));
}

}  // namespace
