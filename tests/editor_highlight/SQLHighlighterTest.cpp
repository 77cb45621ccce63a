/*
 * Pins down how the SQL highlighter cuts lines into tokens and which kind each gets, for Oracle in
 * depth and for other dialects by their peculiarities. Most tests pass lines to ScanLine, which
 * also reports gaps between tokens and hands back the range state at the line's end; feeding that
 * state into the next line is what lets strings and comments span lines. The remaining tests cover
 * the word lists behind the kinds, the hash table that holds such words, the attributes, and what
 * Assign copies.
 */
#include "TokenScan.h"

#include "editor/highlight/InkHashEntry.h"
#include "editor/highlight/InkSQLHighlighter.h"

#include <gtest/gtest.h>

namespace {

using S = TInkSQLHighlighter;

// Tokens compare by text and kind only, so the expected lists need no positions; ScanLine checks
// those itself while it scans.
struct TLineCase
{
    const char* Line;
    std::vector<TScannedToken> Tokens;
};

// The test framework builds a new fixture for each test, so a dialect or table names set in one
// test do not reach the next. Oracle is the starting dialect unless a test switches it.
class SQLHighlighterTest : public ::testing::Test
{
protected:
    SQLHighlighterTest() { H.SetSQLDialect(S::sqlOracle); }
    S H;
};

TEST_F(SQLHighlighterTest, OracleLinesCutIntoTokens)
{
    // Several cuts look odd but are the rule. A colon starts a variable even before "=", so ":="
    // gives two tokens. "1..5" keeps both dots out of the numbers, and "1e5" ends its number
    // before the "e". A doubled quote splits a string in two, while a delimited identifier keeps
    // doubled quotes inside. "<<=" is one symbol but "<>" is two. The word "remark" turns the rest
    // of the line into a comment wherever it stands, whereas "remarks" is a plain identifier.
    const TLineCase Cases[] = {
        {"select * from dual",
         Toks({{"select", S::tkKey}, {" ", S::tkSpace}, {"*", S::tkSymbol}, {" ", S::tkSpace},
               {"from", S::tkKey}, {" ", S::tkSpace}, {"dual", S::tkIdentifier}})},
        {"x := :bind",
         Toks({{"x", S::tkIdentifier}, {" ", S::tkSpace}, {":", S::tkVariable}, {"=", S::tkSymbol},
               {" ", S::tkSpace}, {":bind", S::tkVariable}})},
        {"1.5", Toks({{"1.5", S::tkNumber}})},
        {"1..5", Toks({{"1", S::tkNumber}, {".", S::tkSymbol}, {".", S::tkSymbol}, {"5", S::tkNumber}})},
        {"1e5", Toks({{"1", S::tkNumber}, {"e5", S::tkIdentifier}})},
        {"x = 1-- note", Toks({{"x", S::tkIdentifier}, {" ", S::tkSpace}, {"=", S::tkSymbol}, {" ", S::tkSpace},
                               {"1", S::tkNumber}, {"-- note", S::tkComment}})},
        {"remark this", Toks({{"remark this", S::tkComment}})},
        {"rem", Toks({{"rem", S::tkComment}})},
        {"SELECT remark FROM t", Toks({{"SELECT", S::tkKey}, {" ", S::tkSpace}, {"remark FROM t", S::tkComment}})},
        {"remarks", Toks({{"remarks", S::tkIdentifier}})},
        {"a.b--comment", Toks({{"a", S::tkIdentifier}, {".", S::tkSymbol}, {"b", S::tkIdentifier},
                               {"--comment", S::tkComment}})},
        {"x-1", Toks({{"x", S::tkIdentifier}, {"-", S::tkSymbol}, {"1", S::tkNumber}})},
        {"//", Toks({{"/", S::tkSymbol}, {"/", S::tkSymbol}})},
        {"'it''s'", Toks({{"'it'", S::tkString}, {"'s'", S::tkString}})},
        {"\"My \"\"Col\"\"\" x", Toks({{"\"My \"\"Col\"\"\"", S::tkDelimitedIdentifier}, {" ", S::tkSpace},
                                        {"x", S::tkIdentifier}})},
        {"\"open", Toks({{"\"open", S::tkDelimitedIdentifier}})},
        {"a<<=b<>c", Toks({{"a", S::tkIdentifier}, {"<<=", S::tkSymbol}, {"b", S::tkIdentifier},
                           {"<", S::tkSymbol}, {">", S::tkSymbol}, {"c", S::tkIdentifier}})},
        {"a||b>=c!=d", Toks({{"a", S::tkIdentifier}, {"||", S::tkSymbol}, {"b", S::tkIdentifier},
                             {">=", S::tkSymbol}, {"c", S::tkIdentifier}, {"!=", S::tkSymbol},
                             {"d", S::tkIdentifier}})},
        {"v$session#1 @x", Toks({{"v$session#1", S::tkIdentifier}, {" ", S::tkSpace}, {"@", S::tkSymbol},
                                 {"x", S::tkIdentifier}})},
        {"\t é$", Toks({{"\t ", S::tkSpace}, {"é", S::tkUnknown}, {"$", S::tkUnknown}})},
        {"NUMBER NO_DATA_FOUND DBMS_OUTPUT TO_CHAR PROMPT LOOP",
         Toks({{"NUMBER", S::tkDatatype}, {" ", S::tkSpace}, {"NO_DATA_FOUND", S::tkException},
               {" ", S::tkSpace}, {"DBMS_OUTPUT", S::tkDefaultPackage}, {" ", S::tkSpace},
               {"TO_CHAR", S::tkFunction}, {" ", S::tkSpace}, {"PROMPT", S::tkSQLPlus}, {" ", S::tkSpace},
               {"LOOP", S::tkPLSQL}})},
        {"Select select SELECT", Toks({{"Select", S::tkKey}, {" ", S::tkSpace}, {"select", S::tkKey},
                                       {" ", S::tkSpace}, {"SELECT", S::tkKey}})},
    };
    for (const TLineCase& Case : Cases) {
        std::intptr_t Range = S::rsUnknown;
        EXPECT_EQ(ScanLine(H, QString::fromUtf8(Case.Line), Range), Case.Tokens) << Case.Line;
        // No case may leave a state open for the next line. That includes the unclosed delimited
        // identifier, which ends with its line, unlike an unclosed string.
        EXPECT_EQ(Range, S::rsUnknown) << Case.Line;
    }
}

TEST_F(SQLHighlighterTest, StringsAndCommentsRunOverLineEnds)
{
    struct TStep
    {
        const char* Line;
        std::vector<TScannedToken> Tokens;
        S::TRangeState EndRange;
    };
    // An empty line yields no tokens but must hand the open state on. In the second run the string
    // opened by "'a" therefore survives the empty line, and the quote that starts "'b" closes it,
    // so b is an identifier.
    const std::vector<std::vector<TStep>> Runs = {
        {{"'xyz", Toks({{"'xyz", S::tkString}}), S::rsString},
         {"uvw' || x", Toks({{"uvw'", S::tkString}, {" ", S::tkSpace}, {"||", S::tkSymbol}, {" ", S::tkSpace},
                             {"x", S::tkIdentifier}}),
          S::rsUnknown}},
        {{"x := 'a", Toks({{"x", S::tkIdentifier}, {" ", S::tkSpace}, {":", S::tkVariable}, {"=", S::tkSymbol},
                           {" ", S::tkSpace}, {"'a", S::tkString}}),
          S::rsString},
         {"", {}, S::rsString},
         {"'b", Toks({{"'", S::tkString}, {"b", S::tkIdentifier}}), S::rsUnknown}},
        {{"a /* one", Toks({{"a", S::tkIdentifier}, {" ", S::tkSpace}, {"/* one", S::tkComment}}), S::rsComment},
         {"", {}, S::rsComment},
         {"two */ b", Toks({{"two */", S::tkComment}, {" ", S::tkSpace}, {"b", S::tkIdentifier}}), S::rsUnknown}},
        {{"/* c */x/=2", Toks({{"/* c */", S::tkComment}, {"x", S::tkIdentifier}, {"/=", S::tkSymbol},
                               {"2", S::tkNumber}}),
          S::rsUnknown}},
    };
    for (const auto& Steps : Runs) {
        // Range lives outside the inner loop so that each step starts in the state where the
        // previous one ended; every run begins afresh.
        std::intptr_t Range = S::rsUnknown;
        for (const TStep& Step : Steps) {
            EXPECT_EQ(ScanLine(H, QString::fromUtf8(Step.Line), Range), Step.Tokens) << Step.Line;
            EXPECT_EQ(Range, Step.EndRange) << Step.Line;
        }
    }
}

TEST_F(SQLHighlighterTest, EmptyLineGivesTheEndOfLineToken)
{
    // Without an open string or comment, an empty line puts the scanner straight at its end token.
    // That token has no attribute, so code that paints must expect null.
    H.ResetRange();
    H.SetLine(QString(), 0);
    EXPECT_EQ(H.GetTokenKind(), S::tkNull);
    EXPECT_EQ(H.GetTokenAttribute(), nullptr);
    EXPECT_TRUE(H.GetEol());
}

TEST_F(SQLHighlighterTest, TableNamesNeverOverrideListedWords)
{
    TChangeRecorder Recorder;
    H.HookAttrChangeEvent(Recorder.Event());
    // The list mixes in a reserved word, the same name in two cases and an empty name. The
    // reserved word keeps its kind, the repeated name causes no error, and the whole call sends
    // one notification with the highlighter itself as sender. "dual" is no listed word, so it does
    // become a table name.
    H.SetTableNames({QStringLiteral("dual"), QStringLiteral("select"), QStringLiteral("EMP"),
                     QStringLiteral("emp"), QString()});
    EXPECT_EQ(Recorder.Senders, std::vector<QObject*>{&H});
    EXPECT_EQ(ScanLine(H, QStringLiteral("select Emp from dual")),
              Toks({{"select", S::tkKey}, {" ", S::tkSpace}, {"Emp", S::tkTableName}, {" ", S::tkSpace},
                    {"from", S::tkKey}, {" ", S::tkSpace}, {"dual", S::tkTableName}}));
    // Setting function names must leave the table names in place, which the lookup of "emp"
    // confirms. "to_char" is already a listed function, so naming it again must not fail.
    H.SetFunctionNames({QStringLiteral("my_func"), QStringLiteral("to_char")});
    EXPECT_EQ(ScanLine(H, QStringLiteral("my_func")), Toks({{"my_func", S::tkFunction}}));
    EXPECT_EQ(ScanLine(H, QStringLiteral("emp")), Toks({{"emp", S::tkTableName}}));
}

TEST_F(SQLHighlighterTest, OtherDialectsFollowTheirOwnRules)
{
    struct TDialectCase
    {
        S::TSQLDialect Dialect;
        const char* Line;
        std::vector<TScannedToken> Tokens;
    };
    // The same character can mean different things. Standard SQL takes a single "-" into an
    // identifier, so "x-1" is one token, though "--" still starts a comment. A colon is a plain
    // symbol there but starts a variable in Ingres. MySQL lets a backslash escape a quote inside a
    // string, and MSSQL keeps "]]" inside a bracketed identifier.
    const TDialectCase Cases[] = {
        {S::sqlStandard, "x-1 :v", Toks({{"x-1", S::tkIdentifier}, {" ", S::tkSpace}, {":", S::tkSymbol},
                                        {"v", S::tkIdentifier}})},
        {S::sqlStandard, "a--b", Toks({{"a", S::tkIdentifier}, {"--b", S::tkComment}})},
        {S::sqlMySQL, "`a``b` # note", Toks({{"`a``b`", S::tkDelimitedIdentifier}, {" ", S::tkSpace},
                                            {"# note", S::tkComment}})},
        {S::sqlMySQL, "'a\\'b' /*! x */", Toks({{"'a\\'b'", S::tkString}, {" ", S::tkSpace},
                                                {"/*! x */", S::tkConditionalComment}})},
        {S::sqlMSSQL2K, "[a]]b] @@ROWCOUNT @v", Toks({{"[a]]b]", S::tkDelimitedIdentifier}, {" ", S::tkSpace},
                                                      {"@@ROWCOUNT", S::tkFunction}, {" ", S::tkSpace},
                                                      {"@v", S::tkVariable}})},
        {S::sqlNexus, "x // c", Toks({{"x", S::tkIdentifier}, {" ", S::tkSpace}, {"// c", S::tkComment}})},
        {S::sqlIngres, ":v [", Toks({{":v", S::tkVariable}, {" ", S::tkSpace}, {"[", S::tkSymbol}})},
    };
    for (const TDialectCase& Case : Cases) {
        // One highlighter goes through all the dialects, so each switch has to replace the former
        // rules completely: "[" opens an identifier for sqlMSSQL2K and is a mere symbol for
        // sqlIngres two cases later.
        H.SetSQLDialect(Case.Dialect);
        EXPECT_EQ(ScanLine(H, QString::fromUtf8(Case.Line)), Case.Tokens) << Case.Line;
    }
}

TEST_F(SQLHighlighterTest, EveryListedWordIsFoundWithItsKind)
{
    // Builds the table of every dialect (a word listed twice would raise) and
    // looks every listed word up through the scanner.
    for (int d = S::sqlStandard; d <= S::sqlNexus; ++d) {
        S::TSQLDialect Dialect = S::TSQLDialect(d);
        ASSERT_NO_THROW(H.SetSQLDialect(Dialect)) << d;
        for (int Kind = S::tkComment; Kind < S::tkDelimitedIdentifier; ++Kind) {
            // The words of a kind come as one comma-separated string. Skipping empty parts matters
            // for a kind without words, since splitting an empty string would otherwise give one
            // empty word to look up.
            const QStringList Words = H.GetKeyWords(Kind).split(u',', Qt::SkipEmptyParts);
            for (const QString& Word : Words) {
                // Words are scanned one at a time from a clean state, so nothing left over from
                // the previous word can decide the kind.
                H.ResetRange();
                H.SetLine(Word, 0);
                EXPECT_EQ(H.GetTokenKind(), Kind) << d << ' ' << Word.toStdString();
                // The kind alone could be right for just the front part of a word; comparing the
                // text proves that the whole word is one token.
                EXPECT_EQ(H.GetToken(), Word) << d;
            }
        }
    }
}

TEST_F(SQLHighlighterTest, KeywordQueries)
{
    EXPECT_TRUE(H.IsKeyword(QStringLiteral("select")));
    EXPECT_FALSE(H.IsKeyword(QStringLiteral("SELECT")));  // looked up as given
    EXPECT_TRUE(H.IsKeyword(QStringLiteral("dbms_output")));
    EXPECT_FALSE(H.IsKeyword(QStringLiteral("prompt")));  // SQL*Plus words are no keywords
    EXPECT_FALSE(H.IsKeyword(QStringLiteral("remark")));
    EXPECT_FALSE(H.IsKeyword(QString()));
    // The words come back in upper case, although IsKeyword wants them in lower case.
    EXPECT_TRUE(H.GetKeyWords(S::tkComment) == QStringLiteral("REM,REMA,REMAR,REMARK"));

    QStringList Words;
    H.AddKeywords(Words);
    ASSERT_FALSE(Words.isEmpty());
    EXPECT_EQ(Words.first(), QStringLiteral("ACCESS"));  // reserved words first
    EXPECT_EQ(Words.last(), QStringLiteral("REMARK"));   // remark words last
    EXPECT_TRUE(Words.contains(QStringLiteral("ZERO_DIVIDE")));
    // The return value is the number of entries removed, so 0 means that no word appears in two
    // groups. The call alters the list, hence its place after the other checks.
    EXPECT_EQ(Words.removeDuplicates(), 0);
}

TEST_F(SQLHighlighterTest, AttributesAndDefaults)
{
    const char* Names[] = {"Comment", "ConditionalComment", "DataType", "DefaultPackages", "DelimitedIdentifier",
                           "Exception", "Function", "Identifier", "PLSQL-ReservedWord", "Number", "ReservedWord",
                           "SQLPlus-Command", "Space", "String", "Symbol", "TableName", "Variable"};
    ASSERT_EQ(H.GetAttrCount(), int(std::size(Names)));
    // Attributes are ordered by name regardless of case. The comparison is strict, so no two may
    // share a name, and it starts at 1 because each one is compared with its predecessor.
    for (int i = 1; i < H.GetAttrCount(); ++i)
        EXPECT_LT(H.GetAttribute(i - 1)->Name().compare(H.GetAttribute(i)->Name(), Qt::CaseInsensitive), 0);
    // An index outside 0 to count - 1 gives null on either side.
    EXPECT_EQ(H.GetAttribute(H.GetAttrCount()), nullptr);
    EXPECT_EQ(H.GetAttribute(-1), nullptr);
    EXPECT_EQ(H.KeyAttri()->Name(), QStringLiteral("ReservedWord"));
    EXPECT_EQ(H.KeyAttri()->FriendlyName(), QStringLiteral("Reserved Word"));
    EXPECT_EQ(H.KeyAttri()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(H.CommentAttri()->Style(), TFontStyles{fsItalic});
    EXPECT_EQ(H.StringAttri()->Foreground(), clNone);
    EXPECT_EQ(H.CommentAttribute(), H.CommentAttri());
    EXPECT_EQ(H.SymbolAttribute(), H.SymbolAttri());
    EXPECT_EQ(H.GetDefaultAttribute(6), nullptr);
    EXPECT_EQ(H.DefaultFilter(), QStringLiteral("SQL Files (*.sql)|*.sql"));
    // A filter that still equals its default need not be written out.
    EXPECT_FALSE(H.IsDefaultFilterStored());
    EXPECT_TRUE(H.SampleSource().startsWith(QStringLiteral("PROMPT Oracle sample source")));

    H.SetLine(QStringLiteral("$"), 0);
    EXPECT_EQ(H.GetTokenAttribute(), H.IdentifierAttri());  // unknown characters paint as identifiers
}

TEST(SQLHashTableTest, SecondEntryOfAWordRaises)
{
    TInkHashEntryList Table;
    // Entries go in with lengths 3, 2 and 4 and must come out as 2, 3, 4: the bucket keeps itself
    // sorted by length whatever the order of the calls.
    Table.Put(7, {3, QStringLiteral("abc"), 6});
    Table.Put(7, {2, QStringLiteral("ab"), 6});
    Table.Put(7, {4, QStringLiteral("abcd"), 6});
    const auto* Bucket = Table.Get(7);
    ASSERT_NE(Bucket, nullptr);
    ASSERT_EQ(Bucket->size(), 3u);
    EXPECT_EQ((*Bucket)[0].fKeyword, QStringLiteral("ab"));  // ascending length
    EXPECT_EQ((*Bucket)[2].fKeyword, QStringLiteral("abcd"));
    try {
        // Words are compared without regard to case, and a different last value does not make
        // "ABC" a new entry. The message quotes the spelling already in the table. The try block
        // is there because that text is checked, not just the type of the exception.
        Table.Put(7, {3, QStringLiteral("ABC"), 4});
        FAIL() << "no exception";
    } catch (const EInkError& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Keyword \"abc\" already in list"));
    }
    // A key that was never filled gives null and not an empty bucket, so callers must test the
    // result before using it.
    EXPECT_EQ(Table.Get(8), nullptr);
    EXPECT_EQ(Table.Get(300), nullptr);
}

TEST(SQLHighlighterAssignTest, AssignCopiesColoursAndDialect)
{
    S Source;
    Source.SetSQLDialect(S::sqlOracle);
    Source.KeyAttri()->SetForeground(clBlue);
    S Target;
    // Set before Assign, so that the final check can tell names that were kept from names that
    // were overwritten.
    Target.SetTableNames({QStringLiteral("emp")});
    Target.Assign(Source);
    EXPECT_EQ(Target.SQLDialect(), S::sqlOracle);
    EXPECT_EQ(Target.KeyAttri()->Foreground(), clBlue);
    EXPECT_EQ(Target.TableNames(), QStringList{QStringLiteral("emp")});  // not copied
}

} // namespace
