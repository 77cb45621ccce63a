/*
 * Feeds literal texts to the editor's text helpers and compares what comes back, whether a
 * returned string, a flag or values written through reference arguments. No window, database or
 * file takes part, so the cases share no state.
 */
#include <gtest/gtest.h>

#include "sqleditor/SQLEditorTexts.h"

namespace {

TEST(SQLEditorTexts, RemoveCommentsKeepsTheCode) {
  const struct {
    const char* In;
    const char* Out;
  } Cases[] = {
      {"select 1 -- one\nfrom dual", "select 1 \r\nfrom dual\r\n"},
      {"select /* a */ 1", "select  1\r\n"},
      {"select /* a\nb */ 1\nfrom dual", "select \r\n 1\r\nfrom dual\r\n"},
      {"-- only a comment", "\r\n"},
      // A "/*" inside a line comment opens no block comment.
      {"select 1 -- see /* this\nfrom dual", "select 1 \r\nfrom dual\r\n"},
  };
  for (const auto& C : Cases) EXPECT_EQ(RemoveComments(QString::fromLatin1(C.In)), QString::fromLatin1(C.Out)) << C.In;
}

TEST(SQLEditorTexts, LeadingParenthesesGo) {
  // Both opening parentheses and the blank between them go, but the closing ones stay, so the
  // result is no longer balanced.
  EXPECT_EQ(RemoveLeadingParentheses("( (select 1 from dual) union (select 2 from dual))"),
            QStringLiteral("select 1 from dual) union (select 2 from dual))"));
  EXPECT_EQ(RemoveLeadingParentheses("select 1"), QStringLiteral("select 1"));
}

TEST(SQLEditorTexts, ErrorLineAndColumnFromAMessage) {
  int L = 0, C = 0;
  EXPECT_TRUE(ParseErrorLineColumn("3/14 PLS-00103: Encountered", L, C));
  EXPECT_EQ(L, 3);
  EXPECT_EQ(C, 14);
  // Rejected in turn: no line/column prefix, a line that is no number, a column that is no number,
  // and empty text.
  for (const char* M : {"ORA-00942: table or view does not exist", "x/1 text", "1/y text", ""}) {
    EXPECT_FALSE(ParseErrorLineColumn(QString::fromLatin1(M), L, C)) << M;
  }
}

TEST(SQLEditorTexts, ExecCallsBecomeBlocks) {
  EXPECT_EQ(RewriteExecCall("EXEC p(1)"), QStringLiteral("BEGIN  p(1); END;"));
  EXPECT_EQ(RewriteExecCall("execute p(1)"), QStringLiteral("BEGIN  p(1); END;"));
  // The keyword must be a whole word: this name starts with EXEC and still comes back unchanged.
  EXPECT_EQ(RewriteExecCall("EXECUTIONS_LOG"), QStringLiteral("EXECUTIONS_LOG"));
  EXPECT_EQ(RewriteExecCall("select 1 from dual"), QStringLiteral("select 1 from dual"));
}

TEST(SQLEditorTexts, DescribeNamesOwnerAndTable) {
  QString Owner, Table;
  ASSERT_TRUE(ParseDescribe("desc ports", "HARBOUR", Owner, Table));
  // A name without an owner takes the second argument as its owner, and the table is upper-cased.
  EXPECT_EQ(Owner + "." + Table, QStringLiteral("HARBOUR.PORTS"));
  ASSERT_TRUE(ParseDescribe("DESCRIBE scott.emp;", "HARBOUR", Owner, Table));
  EXPECT_EQ(Owner + "." + Table, QStringLiteral("SCOTT.EMP"));
  EXPECT_FALSE(ParseDescribe("DESCENDING", "HARBOUR", Owner, Table));
  EXPECT_TRUE(IsQueryText("DESC T"));
  EXPECT_TRUE(IsQueryText("SELECT 1"));
  EXPECT_FALSE(IsQueryText("DESCENDING"));
}

TEST(SQLEditorTexts, ElapsedTimeFormat) {
  EXPECT_EQ(FormatElapsed(0), QStringLiteral("00:00:00.000"));
  // 3723004 ms is 3600000 + 120000 + 3000 + 4: one hour, two minutes, three seconds and 4 ms.
  EXPECT_EQ(FormatElapsed(3723004), QStringLiteral("01:02:03.004"));
}

}  // namespace
