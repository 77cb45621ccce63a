// Identifier quoting, the statements the schema actions run, the stored
// filter lists, the statement generators and the progress dialog.
#include <gtest/gtest.h>

#include "schema/EditLink.h"
#include "schema/ProgressDialog.h"
#include "schema/SchemaLib.h"
#include "schema/StatementGenerator.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

// Upper-case letters, digits and _ $ # after a leading letter go bare. Lower case, a blank, a
// leading digit or a reserved word forces double quotes, and an inner double quote is doubled: A"B
// becomes "A""B". DATED beside DATE shows that a reserved word counts only as the whole name.
TEST(SchemaLib, NamesAreQuotedOnlyWhereTheyMustBe) {
  const struct {
    const char* Name;
    const char* SQL;
  } Cases[] = {{"EMP", "EMP"},
               {"EMP_2$#", "EMP_2$#"},
               {"My Table", "\"My Table\""},
               {"O'Brien", "\"O'Brien\""},
               {"emp", "\"emp\""},
               {"2X", "\"2X\""},
               {"A\"B", "\"A\"\"B\""},
               // Reserved words name columns and tables only quoted.
               {"DATE", "\"DATE\""},
               {"LEVEL", "\"LEVEL\""},
               {"ORDER", "\"ORDER\""},
               {"DATED", "DATED"}};
  for (const auto& C : Cases) EXPECT_EQ(QuoteName(QString::fromUtf8(C.Name)), QString::fromUtf8(C.SQL)) << C.Name;
}

TEST(SchemaLib, StatementsNameTheSchemaAndQuote) {
  EXPECT_EQ(GetDropConstraintSQL("SCOTT", "EMP", "PK_EMP"), "ALTER TABLE SCOTT.EMP DROP CONSTRAINT PK_EMP");
  EXPECT_EQ(GetDropConstraintSQL("SCOTT", "My Table", "O'Brien"),
            "ALTER TABLE SCOTT.\"My Table\" DROP CONSTRAINT \"O'Brien\"");
  EXPECT_EQ(GetConstraintStatusSQL("SCOTT", "EMP", "PK_EMP", true), "ALTER TABLE SCOTT.EMP ENABLE CONSTRAINT PK_EMP");
  // Disabling adds CASCADE because Oracle refuses to disable a key that an enabled foreign key
  // depends on; enabling has no such clause.
  EXPECT_EQ(GetConstraintStatusSQL("SCOTT", "EMP", "PK_EMP", false),
            "ALTER TABLE SCOTT.EMP DISABLE CONSTRAINT PK_EMP CASCADE");
  EXPECT_EQ(GetTriggerStatusSQL("SCOTT", "EMP_BI", false), "ALTER TRIGGER SCOTT.EMP_BI DISABLE");
  EXPECT_EQ(GetDropTriggerSQL("SCOTT", "t 1"), "DROP TRIGGER SCOTT.\"t 1\"");
  // PUBLIC is not written as an owner: Oracle wants the word before SYNONYM and the name without a
  // prefix.
  EXPECT_EQ(GetDropSynonymSQL("PUBLIC", "S"), "DROP PUBLIC SYNONYM S");
  EXPECT_EQ(GetDropSynonymSQL("BOB", "S"), "DROP SYNONYM BOB.S");
  EXPECT_EQ(GetRevokeSQL("SCOTT", "select", "EMP", "BOB"), "REVOKE SELECT ON SCOTT.EMP FROM BOB");
  // A privilege is a keyword and cannot be quoted, so a text that is not one yields an empty
  // string instead of a statement.
  EXPECT_EQ(GetRevokeSQL("SCOTT", "SELECT; DROP", "EMP", "BOB"), QString());
}

TEST(SchemaLib, KindNamesMapBothWays) {
  EXPECT_EQ(ObjectTypeToName(0), "TABLE");
  EXPECT_EQ(ObjectTypeToName(10), "DATABASE LINK");
  EXPECT_EQ(ObjectTypeToName(12), QString());
  EXPECT_EQ(NameToObjectType("USER"), 11);
  // The lookup is case-sensitive: TABLE has index 0, but lower-case table finds nothing, and 255
  // is the answer for no match.
  EXPECT_EQ(NameToObjectType("table"), 255);
}

TEST(SchemaLib, NameListsDoubleQuotesInsideNames) {
  const QStringList Names = {"EMP", "O'Brien", "My Table"};
  // These are SQL string literals, not identifiers, so the single quote is the one doubled.
  // Parsing has to undo that, or O'Brien would not survive the round trip.
  EXPECT_EQ(QuoteNameList(Names), "'EMP','O''Brien','My Table'");
  EXPECT_EQ(ParseNameList(QuoteNameList(Names)), Names);
  EXPECT_TRUE(ParseNameList(QString()).isEmpty());
  EXPECT_EQ(FormatSchemaObjectFilterKey("TABLE", "Mine", "SCOTT@ORCL"), "TABLE;Mine;SCOTT@ORCL");
}

TEST(SchemaLib, NewNamesRefuseTheForbiddenCharacters) {
  for (const char* Bad : {"A;B", "A^B", "A\\B", "A*B", "A?B", "A/B", "A=B", "A\"B", "A<B", "A>B", "A|B", "A:B", "A,B",
                          "A+B", "", "  "})
    EXPECT_FALSE(IsValidNewObjectName(QString::fromUtf8(Bad))) << Bad;
  EXPECT_TRUE(IsValidNewObjectName("MY TABLE"));
  EXPECT_TRUE(IsValidNewObjectName("O'BRIEN"));
}

TEST(StatementGenerator, InsertWrapsAtTheMarginWithThirteenBlanks) {
  QList<TGenColumn> Cols;
  for (const char* N : {"EMPNO", "ENAME", "JOB", "MGR", "HIREDATE", "SAL", "COMM", "DEPTNO"}) Cols.append({N, false});
  Cols[0].Pk = true;
  const QString Insert = GenerateInsertStatement("SCOTT", "EMP", Cols, 40);
  const QStringList Lines = Insert.split("\r\n");
  ASSERT_GE(Lines.size(), 5) << Insert.toStdString();
  EXPECT_EQ(Lines[0], "INSERT INTO scott.emp");
  // Twelve blanks and the bracket put the first name in the column where thirteen blanks put a
  // continued line. The five blanks before VALUES align its list the same way.
  EXPECT_TRUE(Lines[1].startsWith("            (empno, ename")) << Lines[1].toStdString();
  EXPECT_TRUE(Lines[2].startsWith(QString(13, ' ') + "h") || Lines[2].startsWith(QString(13, ' ') + "m"))
      << Lines[2].toStdString();
  // The margin of 40 decides where to wrap; the check itself leaves five characters of slack.
  for (const QString& L : Lines) EXPECT_LE(L.size(), 45) << L.toStdString();
  EXPECT_TRUE(Insert.contains("     VALUES (:empno, :ename"));
  EXPECT_TRUE(Insert.endsWith(":deptno)"));
  // The key flag set on EMPNO selects the WHERE column. Its bind has the prefix old_, which keeps
  // it apart from the :empno that INSERT and UPDATE use for the new value.
  EXPECT_EQ(GenerateDeleteStatement("SCOTT", "EMP", Cols), "DELETE scott.emp\r\n WHERE empno = :old_empno");
  EXPECT_EQ(GenerateSelectStatement("SCOTT", "My Table", {{"ID", false}, {"a b", false}}, 80),
            "SELECT id, \"a b\"\r\n  FROM scott.\"My Table\"");
  // Reserved words and mixed case keep their quotes and letters.
  EXPECT_EQ(GenerateSelectStatement("HR", "Mixed", {{"DATE", false}, {"LEVEL", false}, {"ORDER", false}}, 80),
            "SELECT \"DATE\", \"LEVEL\", \"ORDER\"\r\n  FROM hr.\"Mixed\"");
  // A bind name can hold neither quotes nor a blank, so column "a b" binds as :a_b while the
  // column list keeps the quoted name.
  EXPECT_EQ(GenerateInsertStatement("SCOTT", "T", {{"a b", false}}, 80),
            "INSERT INTO scott.t\r\n            (\"a b\")\r\n     VALUES (:a_b)");
  EXPECT_TRUE(GenerateUpdateStatement("SCOTT", "EMP", Cols).startsWith("UPDATE scott.emp\r\n   SET empno = :empno, \r\n"));
}

TEST(ProgressDialogTest, CancelStopsUpdatesAndSizesFollowTheButton) {
  TProgressDialog* D = ProgressDialog(nullptr);
  // Repeated calls share one instance for as long as it exists.
  EXPECT_EQ(ProgressDialog(nullptr), D);
  D->Open(0, 10, false, false);
  EXPECT_EQ(D->height(), 99);
  EXPECT_TRUE(D->CancelButton()->isHidden());
  D->Open(0, 10, true, false);
  EXPECT_EQ(D->height(), 140);
  EXPECT_TRUE(D->OnProgress());
  D->SetProgressPosition(4);
  D->SetInformationText("Row 4");
  EXPECT_EQ(D->ProgressBar()->value(), 4);
  D->CancelButton()->click();
  EXPECT_FALSE(D->OnProgress());
  // After Cancel the operation may still report until it sees OnProgress return false. Those late
  // updates must not replace the canceling text or move the bar from 4 to 5.
  D->SetInformationText("Row 5");
  D->SetProgressPosition(5);
  EXPECT_EQ(D->InformationLabel()->text(), "Canceling...");
  EXPECT_EQ(D->ProgressBar()->value(), 4);
  // Opening again ends the canceled state. A QProgressBar whose range is 0 to 0 shows a busy
  // indicator.
  D->Open(0, 10, false, true);
  EXPECT_EQ(D->ProgressBar()->maximum(), 0);  // marquee
  delete D;
  // Deleting the dialog must also clear the shared pointer, or this call would hand out a dangling
  // one.
  EXPECT_NE(ProgressDialog(nullptr), nullptr);
  delete ProgressDialog(nullptr);
}

TEST(ProgressDialogTest, EscCancelsAsCancelDoes) {
  TProgressDialog* D = ProgressDialog(nullptr);
  D->Open(0, 10, true, false);
  QTest::keyClick(D, Qt::Key_Escape);
  EXPECT_FALSE(D->OnProgress());
  EXPECT_EQ(D->InformationLabel()->text(), "Canceling...");
  EXPECT_TRUE(D->isVisible());  // the operation closes it when it has stopped
  // Without Cancel on offer Esc changes nothing.
  D->Open(0, 10, false, false);
  // OnProgress being true also proves that the second Open cleared the cancel left by the first
  // Escape.
  QTest::keyClick(D, Qt::Key_Escape);
  EXPECT_TRUE(D->OnProgress());
  delete D;
}
