// DB2 statements of a script's administration read as their words: CONNECT TO | RESET,
// TERMINATE and COMMIT [WORK]. Each keeps its tokens and settles; a CONNECT with parentheses
// that do not close and ROLLBACK TO SAVEPOINT stay as typed among the formatted statements.
#include <gtest/gtest.h>

#include <string>

#include "Db2TestSupport.h"

namespace {

TEST(Db2AdminStatements, ConnectionAndCommitAreReadAsTheirWords)
{
    const std::u16string text = u"connect to sample;\nselect a from t;\ncommit work;\nconnect reset;\nterminate;";
    const std::u16string once = FormatDb2(text);
    EXPECT_EQ(Utf8(once), Utf8(Db2Lines({u"CONNECT TO sample;", u"", u"SELECT a", u"FROM   t;", u"", u"COMMIT WORK;", u"",
                                         u"CONNECT RESET;", u"", u"TERMINATE;"})));
    EXPECT_EQ(Utf8(FormatDb2(once)), Utf8(once));
    // With the at sign as the delimiter the same.
    EXPECT_EQ(Utf8(FormatDb2(u"commit@\nconnect reset@")), Utf8(Db2Lines({u"COMMIT@", u"", u"CONNECT RESET@"})));
}

TEST(Db2AdminStatements, OtherTransactionStatementsStayAsTyped)
{
    const std::u16string text = u"rollback  to savepoint s1;\nselect a from t;";
    EXPECT_EQ(Utf8(FormatDb2(text)), Utf8(Db2Lines({u"rollback  to savepoint s1;", u"", u"SELECT a", u"FROM   t;"})));
}

}  // namespace
