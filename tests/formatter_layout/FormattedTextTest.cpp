// Formatted text generation: statements written from their marks, comments before the first
// statement, raw statements, unformatted regions, and the output check that rejects any change
// to the token sequence.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestTokens.h"
#include "core/FmtOpt.h"
#include "facade/FormattedText.h"
#include "facade/Korvel.h"
#include "dialects/oracle/OraclePassState.h"
#include "facade/LayoutPasses.h"
#include "core/SyntaxError.h"

using namespace layouttest;

namespace {

// One formatting run over a text: the text is scanned, split into statements at ";", seeded by
// PrepareLayout; the test then sets the marks a statement's layout would set, and Generate runs
// the statement separation, the passes after layout and the writer.
class FormatRun {
public:
    explicit FormatRun(const std::u16string& sql) : input(sql)
    {
        Scan(sql, tokens);
        TLzLayoutPasses::PrepareLayout(tokens);
        TSimpleStmt current;
        TSourceToken* lastNonWhite = nullptr;
        for (TSourceToken* t : tokens) {
            if (IsWhiteTokenType(t->TokenType))
                continue;
            const bool comment = IsCommentTokenType(t->TokenType);
            if (!current.startToken && !(comment && statements.empty()))
                current.startToken = t;
            lastNonWhite = t;
            if (t->TokenType == ttSemicolon && current.startToken) {
                current.endToken = current.endTokenIncludingComment = t;
                statements.push_back(current);
                current = TSimpleStmt{};
            }
        }
        if (current.startToken) {
            current.endToken = current.endTokenIncludingComment = lastNonWhite;
            statements.push_back(current);
        }
        writer.CheckLexer = [](const std::u16string& text, TSourceTokenList& out) { Scan(text, out); };
    }

    TSourceToken* Mark(const std::u16string& text, int breakBefore, int spaceBefore, int occurrence = 1)
    {
        TSourceToken* t = Find(tokens, text, occurrence);
        t->Setpp_linebreakbefore(breakBefore);
        t->Setpp_spacebefore(spaceBefore);
        return t;
    }

    std::u16string Generate(TOutputFmt format = ofSql)
    {
        for (std::size_t i = 0; i < statements.size(); ++i) {
            TSourceToken* start = statements[i].startToken;
            start->Setpp_linebreakbefore(0);
            TSourceToken* prev = start->NextSolidToken(-1, true);
            if (i > 0 && prev && prev->pp_linebreakafter() <= 0)
                start->Setpp_linebreakbefore(1);
        }
        TLzLayoutPasses::ApplyEmptyLines(tokens);
        TLzLayoutPasses::AlignCommentLines(tokens);
        TLzLayoutPasses::TrimSpacesAtBreaks(tokens);
        TLzLayoutPasses::KeepNoFormatLayout(tokens);
        return writer.GenerateFormattedSql(format, tokens, statements, input, &errors);
    }

    std::u16string input;
    TSourceTokenList tokens{true};
    std::vector<TSimpleStmt> statements;
    TLzSyntaxErrorList errors;
    TLzFormattedTextWriter writer{DbVOracle};
};

class FormattedTextTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalFmtOpt->InitDefaultConfig(); }
    void TearDown() override { GlobalFmtOpt->InitDefaultConfig(); }
};

TEST_F(FormattedTextTest, ClausesOnTheirOwnLinesWithSingleBlanksBetweenTokens)
{
    FormatRun run(u"select   a ,b from t\n   where x = 1\n");
    run.Mark(u"from", 1, 0);
    run.Mark(u"where", 1, 0);
    EXPECT_EQ(Show(run.Generate()), Show(u"SELECT a, b\r\nFROM t\r\nWHERE x = 1"));
    EXPECT_EQ(run.errors.ErrorCount(), 0);
}

TEST_F(FormattedTextTest, BreakAfterAndBreakBeforeAreOneBreakUnlessACommentAsksForMore)
{
    FormatRun joined(u"a b");
    joined.tokens[0]->Setpp_linebreakafter(1);
    joined.Mark(u"b", 1, 0);
    EXPECT_EQ(Show(joined.Generate()), Show(u"a\r\nb"));

    FormatRun comment(u"a\n/* c */\nb");
    comment.tokens[0]->Setpp_linebreakafter(1);
    comment.Mark(u"/* c */", 2, 0);
    EXPECT_EQ(Show(comment.Generate()), Show(u"a\r\n\r\n/* c */\r\nb"));
}

TEST_F(FormattedTextTest, IndentationUsesTabsWhenAsked)
{
    GlobalFmtOpt->SetUseTab(true);
    GlobalFmtOpt->SetTabSize(4);
    FormatRun run(u"select a   from t");
    run.Mark(u"from", 1, 10);
    EXPECT_EQ(Show(run.Generate()), Show(u"SELECT a\r\n\t\t  FROM t"));
}

TEST_F(FormattedTextTest, CodeNeverFollowsALineCommentOnItsLine)
{
    FormatRun run(u"select x,\n   a -- c\nfrom t");
    run.Mark(u"a", 1, 3);
    Find(run.tokens, u"-- c")->Setpp_linebreakafter(0);  // a layout that forgot the comment's line end
    EXPECT_EQ(Show(run.Generate()), Show(u"SELECT x,\r\n   a -- c\r\n   FROM t"));
    EXPECT_EQ(run.errors.ErrorCount(), 0);
}

TEST_F(FormattedTextTest, CommentsBeforeTheFirstStatementAreWrittenOrDropped)
{
    FormatRun kept(u"-- head\n/* b */\nselect 1");
    EXPECT_EQ(Show(kept.Generate()), Show(u"-- head\r\n/* b */\r\nSELECT 1"));

    GlobalFmtOpt->Setremove_comment(true);
    FormatRun dropped(u"-- head\n/* b */\nselect 1");
    EXPECT_EQ(Show(dropped.Generate()), Show(u"SELECT 1"));
    EXPECT_EQ(dropped.errors.ErrorCount(), 0);
}

TEST_F(FormattedTextTest, TextWithoutStatementsPassesThrough)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"-- only a comment\r\n", u"-- only a comment\r\n"}, {u"   ", u""}, {u"", u""}};
    for (const auto& [in, out] : cases) {
        FormatRun run(in);
        EXPECT_EQ(Show(run.Generate()), Show(out));
        EXPECT_EQ(run.errors.ErrorCount(), 0);
    }
}

TEST_F(FormattedTextTest, StatementWrittenAsTypedStillStartsOnItsOwnLine)
{
    FormatRun run(u"select 1; select  2 ;");
    run.statements[1].isnotParsedOrParseError = true;
    EXPECT_EQ(Show(run.Generate()), Show(u"SELECT 1;\r\nselect  2 ;"));
    EXPECT_EQ(run.errors.ErrorCount(), 0);
}

TEST_F(FormattedTextTest, UnformattedRegionStandsAsTyped)
{
    FormatRun run(u"select a from t\r\n-- begin_no_format\r\nselect   x ,y\r\n  from   z");
    run.Mark(u"from", 1, 0);
    EXPECT_EQ(Show(run.Generate()),
              Show(u"SELECT a\r\nFROM t\r\n-- begin_no_format\r\nselect   x ,y\r\n  from   z"));
    EXPECT_EQ(run.errors.ErrorCount(), 0);
}

TEST_F(FormattedTextTest, CommentLineTakesTheIndentationOfTheClauseBelow)
{
    FormatRun run(u"select a\n-- about t\nfrom t");
    run.Mark(u"from", 1, 2);
    EXPECT_EQ(Show(run.Generate()), Show(u"SELECT a\r\n  -- about t\r\n  FROM t"));
}

struct CheckCase {
    const char16_t* input;
    const char16_t* output;
    bool removeComment;
    const char16_t* message;  // nullptr: the output passes
};

TEST_F(FormattedTextTest, OutputCheckAcceptsLayoutAndKeywordCaseOnly)
{
    const CheckCase cases[] = {
        {u"select a from t", u"SELECT a\r\n  FROM t", false, nullptr},
        {u"select a, b from t", u"select a, from t", false, u"(1,11)b"},
        {u"select a", u"select a b", false, u"(1,10)b"},
        {u"select 'Abc'", u"select 'ABC'", false, u"(1,8)'Abc'"},
        {u"select \"Ab\"", u"select \"AB\"", false, u"(1,8)\"Ab\""},
        {u"select x /* a\n   b */", u"select x\r\n/* a\r\n b */", false, nullptr},
        {u"select x -- gone", u"select x", true, nullptr},
        {u"select x -- gone", u"select x", false, u"(1,10)-- gone"},
    };
    for (const CheckCase& c : cases) {
        TSourceTokenList in(true);
        TSourceTokenList out(true);
        Scan(c.input, in);
        Scan(c.output, out);
        std::u16string msg;
        const int result = TLzFormattedTextWriter::ComparePPTokens(in, out, c.removeComment, msg);
        SCOPED_TRACE(Show(c.input) + " -> " + Show(c.output));
        EXPECT_EQ(result, c.message ? -1 : 0);
        if (c.message) {
            EXPECT_EQ(Show(msg), Show(c.message));
        }
    }
}

TEST_F(FormattedTextTest, FailedCheckIsRecordedAsADifferenceError)
{
    FormatRun run(u"select a, b from t");
    // A scanner that loses a token of the output stands for a writer that lost one.
    run.writer.CheckLexer = [](const std::u16string& text, TSourceTokenList& out) {
        Scan(text, out);
        Find(out, u"b")->SourceCode = u"c";
    };
    run.Generate();
    ASSERT_EQ(run.errors.ErrorCount(), 1);
    EXPECT_EQ(run.errors[0].ErrorType, spPpDifferenceText);
    EXPECT_EQ(Show(run.errors[0].Hint), "pp check error:(1,11)b");

    // The same difference found by a scanner that hands tokens over one at a time.
    FormatRun streamed(u"select a, b from t");
    streamed.writer.CheckScanner = [](const TLzTextBlockRef& text, TLzTokenSink each) {
        TSourceTokenList out(true);
        Scan(std::u16string(text.View()), out);
        Find(out, u"b")->SourceCode = u"c";
        for (const TSourceToken* t : out)
            if (!each(*t))
                break;
    };
    streamed.Generate();
    ASSERT_EQ(streamed.errors.ErrorCount(), 1);
    EXPECT_EQ(Show(streamed.errors[0].Hint), "pp check error:(1,11)b");

    FormatRun unchecked(u"select a");
    unchecked.writer.CheckLexer = nullptr;
    unchecked.Generate();
    ASSERT_EQ(unchecked.errors.ErrorCount(), 1);
    EXPECT_EQ(unchecked.errors[0].ErrorType, spPpDifferenceText);
}

namespace {

// A check of a written text against the tokens of its input, each read by the vendor's scanner.
struct ScanCheckCase {
    TDbVendor vendor;
    const char16_t* input;
    const char16_t* output;
    const char16_t* message;  // nullptr: the output passes
};

// The written text read as the window pipeline's check reads its last piece: in place, from
// where it starts after text written before it (here a line with an open quote), to its end.
int CompareLastPiece(TDbVendor vendor, const TSourceTokenList& in, std::u16string_view output, std::u16string& msg)
{
    const std::u16string before = u"xyz 'q\r\n";
    const TLzTextBlockRef written(TLzTextBlock::Make(before + std::u16string(output)));
    TKorvel check(vendor);
    TCommandLineState lines;
    int fromToken = 0;
    std::size_t end = 0;
    return TLzFormattedTextWriter::CompareScannedPiece(
        in, fromToken, in.Count(), true, written, before.size(), end,
        [&check, &lines](const TLzTextBlockRef& text, std::size_t start, bool toEnd, TLzScannedSink each) {
            return check.ScanTokensPiece(text, start, lines, toEnd, each);
        },
        false, msg);
}

// The check as the facade runs it (the output read as match records), as the window pipeline
// runs it on a piece of the written text and, with `asTokens`, as it runs it on token objects.
void ExpectScannedCheck(const ScanCheckCase& c, bool asTokens)
{
    SCOPED_TRACE(Show(c.input) + " -> " + Show(c.output));
    TKorvel facade(c.vendor);
    TSourceTokenList in(true);
    facade.ParseStrToTokenList(nullptr, c.input, &in, csOriginal, true);
    const TDbVendor vendor = c.vendor;
    std::u16string msg;
    const int scanned = TLzFormattedTextWriter::CompareScannedText(
        in, TLzTextBlockRef(TLzTextBlock::Make(c.output)),
        [vendor](const TLzTextBlockRef& text, TLzScannedSink each) { TKorvel(vendor).ScanTokens(text, true, each); },
        false, msg);
    EXPECT_EQ(scanned, c.message ? -1 : 0);
    if (c.message) {
        EXPECT_EQ(Show(msg), Show(c.message));
    }
    msg.clear();
    EXPECT_EQ(CompareLastPiece(c.vendor, in, c.output, msg), c.message ? -1 : 0);
    if (c.message) {
        EXPECT_EQ(Show(msg), Show(c.message));
    }
    if (!asTokens)
        return;
    TKorvel again(c.vendor);
    TSourceTokenList out(true);
    again.ParseStrToTokenList(nullptr, c.output, &out, csOriginal, true);
    msg.clear();
    EXPECT_EQ(TLzFormattedTextWriter::ComparePPTokens(in, out, false, msg), c.message ? -1 : 0);
    if (c.message) {
        EXPECT_EQ(Show(msg), Show(c.message));
    }
}

}  // namespace

// The facade's check: the written text read by the vendor's own scanner match by match, with no
// token objects. Whatever a writer could get wrong must come out as a difference naming the
// first input token that is not there as it was.
TEST_F(FormattedTextTest, VendorScannerCheckFindsEveryChangedToken)
{
    const std::u16string nul(1, u'\0');
    const std::u16string withNul = u"select a from t" + nul;
    const ScanCheckCase cases[] = {
        // Layout, keyword case and re-indented comments pass.
        {DbVOracle, u"select a,b from t where x='Ab' -- c\n/* d\n   e */",
         u"SELECT a,\r\n       b\r\n  FROM t\r\n WHERE x = 'Ab' -- c\r\n/* d\r\n e */\r\n", nullptr},
        {DbVOracle, u"select a, b from t", u"select a, from t", u"(1,11)b"},         // dropped
        {DbVOracle, u"select a from t", u"select a from u", u"(1,15)t"},             // changed
        {DbVOracle, u"select abc from t", u"select ab c from t", u"(1,8)abc"},       // blank inside a word
        {DbVOracle, u"select a b from t", u"select ab from t", u"(1,8)a"},           // joined
        {DbVOracle, u"select x - -1 from t", u"select x --1 from t", u"(1,10)-"},    // joined into a comment
        {DbVOracle, u"select a from t", u"select a from t t2", u"(1,17)t2"},         // added
        {DbVOracle, u"select a from t;", u"select a from t", u"(1,16);"},            // lost at the end
        {DbVOracle, u"select 'Abc' from t", u"select 'ABC' from t", u"(1,8)'Abc'"},  // literal changed
        {DbVOracle, u"select 'a b' from t", u"select 'a  b' from t", u"(1,8)'a b'"},
        {DbVOracle, u"select q'[x]' from t", u"select q'[ x]' from t", u"(1,8)q'[x]'"},
        {DbVOracle, u"select \"Ab\" from t", u"select \"AB\" from t", u"(1,8)\"Ab\""},
        {DbVOracle, u"select :a from t", u"select :b from t", u"(1,8):a"},
        {DbVOracle, u"select a from t", u"select\t\f a \r\n\r\n  from\tt\r\n  ", nullptr},  // blanks only
        {DbVOracle, u"select a from t", u"select a \x0b from t", u"(1,10)from"},  // a control character
        {DbVOracle, u"select a from t", u"select a . from t", u"(1,10)from"},      // a character between
        {DbVOracle, u"select a from t", u"select a from t\r\n  ;", u"(2,3);"},   // added after blanks
        // Right after line breaks and indentation, which the check's scan may leave out.
        {DbVOracle, u"select a from t", u"select a\r\n  from\r\n\r\n    u", u"(1,15)t"},
        {DbVOracle, u"select a, b from t", u"select a,\r\n\r\n       from t", u"(1,11)b"},
        {DbVOracle, u"select a from t", u"select a\r\n  x from t", u"(1,10)from"},
        {DbVOracle, u"select a from t", u"select a\r\n  fr\r\n  om t", u"(1,10)from"},
        // A SQL*Plus line is one token to its end, after left-out line breaks too: there a quote
        // opens no string, and a changed word is a difference.
        {DbVOracle, u"select 1 from dual;\nprompt it's\nselect 2 from dual;",
         u"SELECT 1\r\n  FROM dual;\r\n\r\nprompt it's\r\nSELECT 2\r\n  FROM dual;\r\n", nullptr},
        {DbVOracle, u"begin null; end;\n/\nprompt it's\nselect 1 from dual;",
         u"BEGIN\r\n  NULL;\r\nEND;\r\n/\r\n\r\nprompt it's\r\nSELECT 1\r\n  FROM dual;\r\n", nullptr},
        {DbVOracle, u"select 1 from dual;\nprompt it's\n", u"select 1 from dual;\r\n\r\nprompt its\r\n",
         u"(2,8)it's"},
        // A unit that starts after a "/" line reads its lines as PL/SQL, a SQL*Plus word first too.
        {DbVOracle, u"begin null; end;\n/\nbegin\nnull;\npause := 'a  b';\nend;\n/",
         u"BEGIN\r\n  NULL;\r\nEND;\r\n/\r\n\r\nBEGIN\r\n  NULL;\r\n  pause := 'a  b';\r\nEND;\r\n/\r\n", nullptr},
        {DbVMssql, u"select @a,b from [t] -- c\n", u"SELECT @a,\r\n       b\r\n  FROM [t] -- c\r\n", nullptr},
        {DbVMssql, u"select @a, @b from t", u"select @a, from t", u"(1,12)@b"},
        {DbVMssql, u"select a from t", u"select a from u", u"(1,15)t"},
        {DbVMssql, u"select abc from t", u"select ab c from t", u"(1,8)abc"},
        {DbVMssql, u"select a from t", u"select a from t x", u"(1,17)x"},
        {DbVMssql, u"select N'Abc' from t", u"select N'ABC' from t", u"(1,8)N'Abc'"},
        {DbVMssql, u"select \"Ab\" from t", u"select \"A b\" from t", u"(1,8)\"Ab\""},
    };
    for (const ScanCheckCase& c : cases)
        ExpectScannedCheck(c, false);

    // A written text the scanner cannot read to its end differs, even when every input token
    // was read before the failure.
    TKorvel facade(DbVOracle);
    TSourceTokenList in(true);
    facade.ParseStrToTokenList(nullptr, u"select a from t", &in, csOriginal, true);
    std::u16string msg;
    const int result = TLzFormattedTextWriter::CompareScannedText(
        in, TLzTextBlockRef(TLzTextBlock::Make(withNul)),
        [](const TLzTextBlockRef& text, TLzScannedSink each) { TKorvel(DbVOracle).ScanTokens(text, true, each); },
        false, msg);
    EXPECT_EQ(result, -1);
    EXPECT_NE(Show(msg).find("NUL character"), std::string::npos) << Show(msg);
    const std::string whole = Show(msg);
    msg.clear();
    EXPECT_EQ(CompareLastPiece(DbVOracle, in, withNul, msg), -1);
    EXPECT_EQ(Show(msg), whole);
}

// Delimited names name objects by their exact letters: a [bracketed], {braced} or "quoted" name
// the writer changed, lost or added is a difference like any other token, read by either of the
// facade's scans (match records, and token objects as the window pipeline's check reads them).
TEST_F(FormattedTextTest, OutputCheckComparesDelimitedNamesExactly)
{
    const ScanCheckCase cases[] = {
        {DbVMssql, u"select [My Col], {fn now()}, \"Ab\" from [dbo].[T]",
         u"SELECT [My Col],\r\n       {fn now()},\r\n       \"Ab\"\r\n  FROM [dbo].[T]\r\n", nullptr},
        {DbVMssql, u"select [Ab] from t", u"select [AB] from t", u"(1,8)[Ab]"},              // re-cased
        {DbVMssql, u"select [a b] from t", u"select [a  b] from t", u"(1,8)[a b]"},          // blank inside
        {DbVMssql, u"select [a], [b] from t", u"select [a], from t", u"(1,13)[b]"},          // dropped
        {DbVMssql, u"select [a] from t", u"select [a] from t [x]", u"(1,19)[x]"},            // added
        {DbVMssql, u"select a from [t]", u"select a from [u]", u"(1,15)[t]"},                // changed
        {DbVMssql, u"select a from [t]", u"select a from", u"(1,15)[t]"},                    // lost at the end
        {DbVMssql, u"select {fn Now()} from t", u"select {FN NOW()} from t", u"(1,8){fn Now()}"},
        {DbVMssql, u"select {fn now()} from t", u"select {fn now( )} from t", u"(1,8){fn now()}"},
        {DbVMssql, u"select {d '2020-01-01'}, a", u"select a", u"(1,8){d '2020-01-01'}"},
        {DbVMssql, u"select \"Ab\" from t", u"select \"ab\" from t", u"(1,8)\"Ab\""},
        {DbVOracle, u"select \"Ab\", \"Cd\" from t", u"SELECT \"Ab\",\r\n       \"Cd\"\r\n  FROM t\r\n", nullptr},
        {DbVOracle, u"select \"Ab\" from t", u"select \"aB\" from t", u"(1,8)\"Ab\""},
        {DbVOracle, u"select \"Ab\" from t", u"select Ab from t", u"(1,8)\"Ab\""},           // unquoted
        {DbVOracle, u"select \"a\", \"b\" from t", u"select \"a\", from t", u"(1,13)\"b\""},
    };
    for (const ScanCheckCase& c : cases)
        ExpectScannedCheck(c, true);
}

// Long tokens are compared a few code units at a time while they are the same: a change past
// the first units, in case only or not, is judged as one at the start is.
TEST_F(FormattedTextTest, OutputCheckComparesLongTokensToTheirLastUnit)
{
    const ScanCheckCase cases[] = {
        {DbVOracle, u"select employee_id, department_name from employees",
         u"SELECT EMPLOYEE_ID,\r\n       Department_Name\r\n  FROM EMPLOYEES", nullptr},
        {DbVOracle, u"select employee_id from t", u"select employee_ix from t", u"(1,8)employee_id"},
        {DbVOracle, u"select employee_id from t", u"select employee_ id from t", u"(1,8)employee_id"},
        {DbVOracle, u"select employee_id from t", u"select empleyee_id from t", u"(1,8)employee_id"},
        {DbVOracle, u"select 'abcdefgh' from t", u"select 'abcdefgH' from t", u"(1,8)'abcdefgh'"},
        {DbVOracle, u"select 'abcdefgh' from t", u"select 'abcdEfgh' from t", u"(1,8)'abcdefgh'"},
        {DbVOracle, u"select 'Müller-Lüdenscheid' from t", u"select 'Müller-LÜdenscheid' from t",
         u"(1,8)'Müller-Lüdenscheid'"},
        {DbVOracle, u"select \"Employee\" from t", u"select \"EmployeE\" from t", u"(1,8)\"Employee\""},
        {DbVMssql, u"select [Employee Id] from t", u"select [Employee ID] from t", u"(1,8)[Employee Id]"},
        {DbVMssql, u"select @employee_id from t", u"select @employee_ix from t", u"(1,8)@employee_id"},
    };
    for (const ScanCheckCase& c : cases)
        ExpectScannedCheck(c, true);
}

// A written text differs from its input in the case of ASCII letters only when each unit that
// differs is an ASCII letter in the other case: at every place of a token of any length (the
// units are compared a few at a time), never a pair of other characters one bit apart.
TEST_F(FormattedTextTest, OutputCheckTellsCaseChangesFromOtherChanges)
{
    using lzcheck::TTextMatch;
    struct Pair {
        char16_t in, out;
        TTextMatch match;
    };
    const Pair pairs[] = {
        {u'a', u'A', TTextMatch::AsciiCaseOnly}, {u'Z', u'z', TTextMatch::AsciiCaseOnly},
        {u'q', u'q', TTextMatch::Same},          {u'a', u'b', TTextMatch::Other},
        {u'@', u'`', TTextMatch::Other},         {u'[', u'{', TTextMatch::Other},
        {u'0', u'\x10', TTextMatch::Other},      {u'_', u'\x7f', TTextMatch::Other},
        {u'\xe9', u'\xc9', TTextMatch::Other},   {u'\x2061', u'\x2041', TTextMatch::Other},
        {u'a', u'\x8041', TTextMatch::Other},    {u'A', u'\x0161', TTextMatch::Other},
    };
    for (std::size_t size = 1; size <= 9; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            for (const Pair& p : pairs) {
                std::u16string in(size, u'k');
                in[0] = u'S';
                std::u16string out = in;
                out[0] = u's';  // a case change at the start does not hide what comes after
                in[at] = p.in;
                out[at] = p.out;
                const TTextMatch expected =
                    at == 0 || p.match == TTextMatch::Other ? p.match : TTextMatch::AsciiCaseOnly;
                EXPECT_EQ(lzcheck::MatchText(in, out), expected) << Show(in) << " -> " << Show(out);
                EXPECT_EQ(lzcheck::MatchText(in, out + u"k"), TTextMatch::Other);
            }
        }
    }
}

// The case options re-case keywords and plain names only: with every one of them set, delimited
// names come out as typed and the check, exact for them, finds no difference.
TEST_F(FormattedTextTest, CaseOptionsPassTheCheckAndLeaveDelimitedNamesAsTyped)
{
    struct Case {
        TDbVendor vendor;
        const char16_t* input;
        std::vector<const char16_t*> kept;
    };
    const Case cases[] = {
        {DbVMssql, u"select [My Col], \"Other\", {fn Now()}, plain from [dbo].[MyTab] t where t.[Id] = 1",
         {u"[My Col]", u"\"Other\"", u"{fn Now()}", u"[dbo].[MyTab]", u".[Id]"}},
        {DbVOracle, u"select \"My Col\", plain from \"Sales\".\"MyTab\" t where t.\"Id\" = 1",
         {u"\"My Col\"", u"\"Sales\".\"MyTab\"", u".\"Id\""}},
    };
    const TCaseOption options[] = {coUppercase, coLowercase, coInitCap, coInitCapEachWord};
    for (const Case& c : cases) {
        for (TCaseOption o : options) {
            SCOPED_TRACE(Show(c.input) + " case option " + std::to_string(static_cast<int>(o)));
            GlobalFmtOpt->Setcase_keywords(o);
            GlobalFmtOpt->Setcase_identifier(o);
            GlobalFmtOpt->Setcase_quoted_identifier(o);
            GlobalFmtOpt->Setcase_table_name(o);
            GlobalFmtOpt->Setcase_column_name(o);
            GlobalFmtOpt->Setcase_alias_name(o);
            GlobalFmtOpt->Setcase_funcname(o);
            TKorvel facade(c.vendor);
            facade.SetSqlTextFromString(c.input);
            EXPECT_EQ(facade.PrettyPrint(), 0) << Show(facade.ErrorMessages());
            std::u16string out;
            for (const std::u16string& line : facade.FormattedSqlText())
                out += line + u"\n";
            for (const char16_t* name : c.kept)
                EXPECT_NE(out.find(name), std::u16string::npos) << Show(name) << " in " << Show(out);
        }
    }
}

TEST_F(FormattedTextTest, TextBlockGrowsAsItIsAppendedTo)
{
    // The writer's text starts in a block with room for twice the input; a text that outgrows it
    // moves to a bigger block with everything written so far.
    TLzTextBlockRef text(TLzTextBlock::Make({}, 4));
    std::u16string expected;
    const std::vector<std::u16string> pieces = {u"ab", u"cd", u"efghij", std::u16string(600, u'x'), u""};
    for (const std::u16string& piece : pieces) {
        TLzFormattedTextWriter::AppendToText(text, piece);
        expected += piece;
        EXPECT_EQ(std::u16string(text.View()), expected);
        EXPECT_GE(text.Get()->Capacity(), expected.size());
    }
    TLzTextBlockRef none;
    TLzFormattedTextWriter::AppendToText(none, u"x");
    EXPECT_EQ(none.View(), u"x");
}

TEST_F(FormattedTextTest, CheckIsSkippedWhenOptionsDropOrReorderTokens)
{
    GlobalFmtOpt->SetSortDeclareVars(true);
    FormatRun run(u"select a");
    run.writer.CheckLexer = [](const std::u16string&, TSourceTokenList&) {};
    run.Generate();
    EXPECT_EQ(run.errors.ErrorCount(), 0);
    // The option has no built-in default, so resetting the options keeps it: put it back here.
    GlobalFmtOpt->SetSortDeclareVars(false);
}

TEST_F(FormattedTextTest, HtmlOutputIsFramedInTheHighlightFont)
{
    FormatRun run(u"select a");
    const std::u16string html = run.Generate(ofhtml);
    EXPECT_EQ(html.rfind(u"<div><span style=\"font-family: Courier New; font-size: 10pt;\">\r\n", 0), 0u);
    EXPECT_NE(html.find(u"&nbsp;"), std::u16string::npos);
    EXPECT_EQ(run.errors.ErrorCount(), 0);  // only plain SQL is checked
}

}  // namespace
