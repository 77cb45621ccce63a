// Every vendor reaches its dialect through the one registration: the facade's scanner, settings
// and passes are the registered dialect's, and a vendor no dialect serves gets none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "model/Dialect.h"
#include "facade/Korvel.h"
#include "model/LzCustomLexer.h"
#include "model/SqlCmds.h"
#include "model/StatementList.h"

namespace {

// DialectOf turns a vendor into its dialect, and the tests compare what that dialect gives
// directly with what a TKorvel built for the same vendor uses. The later tests go through the
// facade: set the text, call GetRawSqlStatements, then read the statements or the error messages.
// A dialect may have no scanner, and then the run fails with a negative result.
TEST(Dialect, EachVendorGetsItsRegisteredDialect)
{
    // vendor is an int so that a number outside the enum, such as 99, can be tried.
    struct Case {
        int vendor;
        TDbVendor served;
        bool scanner;
        char16_t delimiter;
        bool sqlplus;
        bool windows;
    };
    // The generic vendor and the unknown 99 are both served by the DbVMssql dialect, while DbVMdx
    // has a dialect of its own but no scanner.
    for (const Case& c : {Case{DbVOracle, DbVOracle, true, u'/', true, true},
                          Case{DbVMssql, DbVMssql, true, u';', false, false},
                          Case{DbVGeneric, DbVMssql, true, u';', false, false},
                          Case{99, DbVMssql, true, u';', false, false},
                          Case{DbVMysql, DbVMysql, true, u'$', false, false},
                          Case{DbVMdx, DbVMdx, false, u';', false, false}}) {
        const TLzDialect& d = DialectOf(static_cast<TDbVendor>(c.vendor));
        EXPECT_EQ(d.Vendor(), c.served) << c.vendor;
        // The caller owns the new lexer, and the pointer is null for a dialect without a scanner.
        std::unique_ptr<TLzCustomLexer> lexer(d.NewLexer());
        EXPECT_EQ(lexer != nullptr, c.scanner) << c.vendor;
        EXPECT_EQ(d.NewWindowPasses() != nullptr, c.windows) << c.vendor;
        TKorvel k(c.vendor);
        // Compares addresses: the facade has to refer to the registered dialect itself, not to a
        // copy.
        EXPECT_EQ(&k.Dialect(), &d) << c.vendor;
        EXPECT_EQ(k.DelimiterChar(), c.delimiter) << c.vendor;
        EXPECT_EQ(k.IsProcessSqlplusCmd(), c.sqlplus) << c.vendor;
        EXPECT_EQ(k.IsProcessSubstitutionVar, c.sqlplus) << c.vendor;
        EXPECT_EQ(k.Lexer() != nullptr, c.scanner) << c.vendor;
    }
}

TEST(Dialect, KeywordTablesAnswerThroughTheDialect)
{
    struct Case {
        TDbVendor vendor;
        const char16_t* word;
        bool keyword;
    };
    // SeLeCt shows that the lookup ignores case.
    for (const Case& c : {Case{DbVOracle, u"select", true}, Case{DbVOracle, u"SeLeCt", true},
                          Case{DbVOracle, u"connect", true}, Case{DbVOracle, u"zzz_name", false},
                          Case{DbVMssql, u"select", true}, Case{DbVMssql, u"waitfor", true},
                          Case{DbVMssql, u"zzz_name", false}, Case{DbVMysql, u"select", true},
                          Case{DbVMysql, u"zzz_name", false}}) {
        // Starts at -1 so that the check for a code above 0 proves the lookup has written one. For
        // words that are no keywords the code is not checked.
        int code = -1;
        EXPECT_EQ(DialectOf(c.vendor).IsKeyword(c.word, code), c.keyword)
            << c.vendor << " " << std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word));
        if (c.keyword) {
            EXPECT_GT(code, 0);
        }
    }
}

// The first statement the facade's splitter finds in a text, by the dialect's classifier.
TEST(Dialect, SplitterAndClassifierAreTheDialects)
{
    struct Case {
        TDbVendor vendor;
        const char16_t* text;
        int statements;
        TSqlStatementType first;
    };
    // The semicolons inside begin null; end; do not split the block, so with the "/" line and the
    // select there are three statements. The DbVMssql rows have no semicolons: go stands as a
    // statement between select and waitfor, and an if with its else branch stays one statement.
    for (const Case& c : {Case{DbVOracle, u"select 1 from dual;\nprompt hi\n", 2, sstSelect},
                          Case{DbVOracle, u"begin null; end;\n/\nselect 1 from dual;", 3, sstplsql_block},
                          Case{DbVMssql, u"select 1\ngo\nwaitfor delay '00:01'", 3, sstSelect},
                          Case{DbVMssql, u"if 1 = 1 select 1 else select 2", 1, sstMssqlIf}}) {
        TKorvel k(c.vendor);
        k.SetSqlTextFromString(c.text);
        ASSERT_EQ(k.GetRawSqlStatements(), 0) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        // Stops the test on a wrong count, so GetStatement(0) below is not asked of an empty list.
        ASSERT_EQ(k.SqlStatements()->Count(), c.statements)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(k.SqlStatements()->GetStatement(0)->SqlStatementType, c.first);
    }
}

// A vendor no dialect serves has nothing to scan: the run says so instead of answering nothing.
TEST(Dialect, UnservedVendorReportsNoScanner)
{
    // Building the facade and setting the text work for this vendor too; the failure appears only
    // when the statements are asked for.
    TKorvel k(DbVPostgresql);
    k.SetSqlTextFromString(u"select 1 from pg_catalog.pg_class");
    EXPECT_LT(k.GetRawSqlStatements(), 0);
    // Only this part of the message is fixed; the words around it may change.
    EXPECT_NE(k.ErrorMessages().find(u"no scanner"), std::u16string::npos);
}

}  // namespace
