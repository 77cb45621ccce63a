// Error records, the statement list, keyword predicates and the parser factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/CustomSqlStatement.h"
#include "model/DbConsts.h"
#include "facade/Korvel.h"
#include "model/LzCustomLexer.h"
#include "model/ParserFactory.h"
#include "statements/SimpleStatements.h"
#include "model/StatementList.h"
#include "core/SyntaxError.h"

namespace {

// Widens the decimal text of i one char at a time, which works because std::to_string yields only
// ASCII characters here.
std::u16string Num(int i)
{
    const std::string s = std::to_string(i);
    return std::u16string(s.begin(), s.end());
}

TEST(ErrorRecords, ListKeepsOneHundredAndOverwritesTheLast)
{
    TKorvel k(DbVOracle);
    // Records 1 to 99 fill slots 0 to 98. From the 100th on, each report lands in slot 99, so the
    // count stays at 100 and that slot ends up holding report 150.
    for (int i = 1; i <= 150; ++i) k.OnParseError(spSyntaxError, u"hint" + Num(i), u"tok" + Num(i), i, i);
    EXPECT_EQ(k.ErrorCount(), 100);
    EXPECT_EQ(k.Errors()[98].Token, u"tok99");
    EXPECT_EQ(k.Errors()[99].Token, u"tok150");
    EXPECT_EQ(k.Errors()[99].Hint, u"hint150");
    EXPECT_EQ(k.Errors()[99].XPosition, 150);
}

TEST(ErrorRecords, CopiesHoldTheirOwnRecords)
{
    TLzSyntaxErrorList a;
    // All 100 slots exist from the start and ErrorCount() tells how many are used, so reading slot
    // 99 of an empty list gives a blank record.
    EXPECT_EQ(a.SyntaxErrors().size(), 100u);
    EXPECT_EQ(a[99].Token, u"");
    // Add takes the token before the hint, while OnParseError takes the hint first.
    a.Add(spSyntaxError, u"t", u"h", 2, 3);
    TLzSyntaxErrorList copied(a);
    TLzSyntaxErrorList assigned;
    assigned = a;
    TLzSyntaxErrorList appended;
    // CopyFrom appends instead of replacing: two calls with a one-record source leave two records.
    appended.CopyFrom(a);
    appended.CopyFrom(a);
    // Added after the copies were made, so a copy sharing its records with a would show it.
    a.Add(spSyntaxError, u"later", u"h", 9, 9);
    for (const TLzSyntaxErrorList* l : {&copied, &assigned}) {
        EXPECT_EQ(l->ErrorCount(), 1);
        EXPECT_EQ((*l)[0].Token, u"t");
        EXPECT_EQ((*l)[1].Token, u"");
    }
    EXPECT_EQ(appended.ErrorCount(), 2);
    EXPECT_EQ(appended[1].XPosition, 2);
}

TEST(ErrorRecords, RecoverReportsAndNegativeColumns)
{
    TKorvel first(DbVMssql);
    // A recover report is kept when it is the first one, but adds nothing once another error is
    // recorded, as the second half shows.
    first.OnParseError(spmssqlrecover, u"m", u"t", 1, 1);
    EXPECT_EQ(first.ErrorCount(), 1);

    TKorvel later(DbVMssql);
    later.OnParseError(spSyntaxError, u"m", u"t", 1, -1);
    later.OnParseError(spmssqlrecover, u"m", u"t", 1, 1);
    EXPECT_EQ(later.ErrorCount(), 1);
    // The column -1 is stored as 0. The recover report had column 1, so this also proves that slot
    // 0 still holds the first error.
    EXPECT_EQ(later.Errors()[0].YPosition, 0);
}

TEST(ErrorRecords, MessagesOnePerLine)
{
    TLzSyntaxErrorList l;
    l.Add(spSyntaxError, u"x", u"FROM", 3, 5);
    l.Add(spSyntaxError, u"y", u"WHERE", 4, 1);
    // Records are joined by CRLF with none after the last, and each reads token(x,y) followed by
    // the hint.
    EXPECT_EQ(l.ErrorMessages(), u"x(3,5) expected token:FROM\r\ny(4,1) expected token:WHERE");
    TLzSyntaxErrorList p;
    // A spPpError message shows the hint alone, without token or position.
    p.Add(spPpError, u"t", u"lost a token", 1, 1);
    EXPECT_EQ(p.ErrorMessages(), u"pretty print error(lost a token)");
    EXPECT_TRUE(p.HasType(spPpError));
    EXPECT_FALSE(l.HasType(spPpError));
}

TEST(ErrorRecords, ExpressionCheckErrorsDoNotMakeAStatementInvalid)
{
    TCustomSqlStatement s(DbVOracle);
    // Set by hand because nothing is parsed here; otherwise the missing parse alone could make the
    // statement count as invalid.
    s.IsParsed = true;
    s.SetErrorMessage(spSyntaxError5, u"invalid relational operator", u"=", 1, 1);
    EXPECT_FALSE(s.isnotParsedOrParseError());
    s.SetErrorMessage(spSyntaxError, u"x", u"y", 1, 2);
    EXPECT_TRUE(s.isnotParsedOrParseError());
}

TEST(StatementList, SlotsEnumeratorAndOwnership)
{
    TLzStatementList empty(false);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.StartToken(), nullptr);
    EXPECT_EQ(empty.EndToken(), nullptr);
    EXPECT_FALSE(empty.GetEnumerator().MoveNext());
    EXPECT_THROW(empty.GetStatement(0), std::out_of_range);

    TCustomSqlStatement a(DbVOracle), b(DbVOracle), c(DbVOracle);
    // The list must not own its items: a, b and c live on the stack and would otherwise be freed
    // twice.
    TLzStatementList l(false);
    l.Add(&a);
    l.Add(&b);
    l.Add(&c);
    auto e = l.GetEnumerator();
    int n = 0;
    while (e.MoveNext()) ++n;
    EXPECT_EQ(n, 3);
    // After MoveNext has returned false, Current still gives the last item.
    EXPECT_EQ(e.Current(), &c);
    // Storing null empties the slot without closing the gap, so c keeps index 2 and IndexOf can
    // find the null.
    l.SetStatement(1, nullptr);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.GetStatement(1), nullptr);
    EXPECT_EQ(l.IndexOf(nullptr), 1);

    // An owning list frees what it removes; Extract hands the statement back alive.
    TLzStatementList owning(true);
    owning.Add(new TUnknownSqlStatement(DbVOracle));
    owning.Add(new TUnknownSqlStatement(DbVOracle));
    std::unique_ptr<TCustomSqlStatement> taken(owning.Extract(0));
    EXPECT_EQ(taken->SqlStatementType, sstUnknown);
    // Extract closed the gap, so the second statement is now at index 0.
    owning.Remove(0);
    EXPECT_EQ(owning.Count(), 0);
}

TEST(SimpleStatements, SlashStatementAndSyntaxChecks)
{
    TKorvel k(DbVOracle);
    // The slash on its own line ends the SELECT, which has no semicolon, and is itself the second
    // of three statements.
    k.SetSqlTextFromString(u"SELECT 1 FROM DUAL\r\n/\r\nALTER SESSION SET x = 'y';");
    ASSERT_EQ(k.GetRawSqlStatements(), 0);
    ASSERT_EQ(k.SqlStatements()->Count(), 3);
    auto* slash = dynamic_cast<TSqlplusCmdStatement*>(k.SqlStatements()->GetStatement(1));
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->ParseStatement(nullptr, false), 0);
    EXPECT_FALSE(slash->isnotParsedOrParseError());
    EXPECT_EQ(slash->DoParseStatement(nullptr), 0);
    EXPECT_EQ(slash->FirstToken()->TokenType, ttSTMT_DELIMITER);
    TCustomSqlStatement* session = k.SqlStatements()->GetStatement(2);
    EXPECT_EQ(session->CheckSyntax(), 0);
    EXPECT_EQ(session->ErrorCount(), 0);
}

TEST(KeywordPredicates, ListsAndCase)
{
    TLzDbConsts c;
    EXPECT_TRUE(c.isoraclekeyword(u"access"));
    EXPECT_TRUE(c.isoraclekeyword(u"with"));
    EXPECT_FALSE(c.isoraclekeyword(u"salary"));
    EXPECT_TRUE(c.isplsqlreserved_or_keywords(u"Declare"));
    EXPECT_TRUE(c.isplsqlreserved_or_keywords(u"year"));
    EXPECT_FALSE(c.isplsqlreserved_or_keywords(u"salary"));
    // In each pair one word begins the other, and both the shorter and the longer must be found.
    for (const char16_t* w : {u"CLUSTER", u"FOR", u"CLUSTERS", u"FORM"}) EXPECT_TRUE(c.isplsqlreservedwords(w));
    for (const char16_t* w : {u"CHARACTER", u"CHARSET", u"OCIDATE", u"OCIREF", u"CHAR_BASE", u"CHARSETID",
                              u"OCIDATETIME", u"OCIREFCURSOR", u"A", u"ZONE"})
        EXPECT_TRUE(c.isplsqlkeywords(w));
}

TEST(ParserFactory, VendorRule)
{
    struct Case {
        int vendor;
        TDbVendor stored;
        bool hasLexer;
    };
    // Vendors 4, -3 and 11 are all stored as DbVMssql. Vendors 10 and 6 keep their own value but
    // get no lexer.
    for (const Case& c : {Case{4, DbVMssql, true}, Case{-3, DbVMssql, true}, Case{11, DbVMssql, true},
                          Case{1, DbVOracle, true}, Case{10, DbVMdx, false}, Case{6, DbVSybase, false}}) {
        TLzParserFactory f(static_cast<TDbVendor>(c.vendor));
        EXPECT_EQ(f.DbVendor(), c.stored) << c.vendor;
        std::unique_ptr<TLzCustomLexer> lexer(f.CreateLexerInstance());
        EXPECT_EQ(lexer != nullptr, c.hasLexer) << c.vendor;
        // The PL/SQL parser is null for every other vendor in the table, even for DbVMssql, which
        // does have a lexer.
        if (c.stored != DbVOracle) {
            EXPECT_EQ(f.CreateYaccPlSQLInstance(nullptr), nullptr);
        }
    }
}

}  // namespace
