/*
 * Tests the object search window against a scratch server whose objects carry the text ename in
 * names or comments. The suite builds the server once; before each test a session and a fresh form
 * are opened. A search fills in the text and the case option, runs the search action, and the test
 * reads the result tree and the status line. The tests only read the schema, so they share it
 * without a reset.
 */
#include "ToolServer.h"

#include "schema/tools/ObjectSearch.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdlib>

namespace {

class ObjectSearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Static, so the server's folder lasts until the process ends and not just until this function
    // returns.
    static QTemporaryDir Root;
    CreateToolServers(Root.path());
    auto S = ToolSession(QStringLiteral("SRV.A"));
    for (const char* SQL : {"CREATE TABLE emp (empno NUMBER(4), ename VARCHAR2(10))",
                            "COMMENT ON COLUMN emp.ename IS 'The ename of a person'",
                            "CREATE TABLE payroll (amount NUMBER)",
                            "COMMENT ON TABLE payroll IS 'Pay per ename'",
                            "CREATE SEQUENCE ename_seq"})
      S->ExecSQL(QString::fromUtf8(SQL));
    S->Commit();
  }
  void SetUp() override {
    FSession = ToolSession(QStringLiteral("SRV.A"));
    FForm = new TObjectSearhForm;
    FForm->Open(FSession.get());
  }
  // The form goes first: it was opened on the raw pointer held by FSession, which lives on until
  // the fixture is destroyed.
  void TearDown() override { delete FForm; }
  void Search(const QString& Text, bool CaseSensitive) {
    FForm->SearchEdit->setText(Text);
    FForm->CaseSensitiveCheckBox->setChecked(CaseSensitive);
    FForm->SearchActionExecute();
  }
  static QStringList Lines(QTreeWidgetItem* Parent, const QString& Indent = QString()) {
    QStringList R;
    for (int I = 0; I < Parent->childCount(); ++I) {
      QTreeWidgetItem* N = Parent->child(I);
      // Expanding comes before the recursive call, so rows that a node adds only when it opens are
      // listed too.
      N->setExpanded(true);
      R << QStringLiteral("%1%2 | %3").arg(Indent, N->text(0), N->text(1));
      R << Lines(N, Indent + QStringLiteral("  "));
    }
    return R;
  }
  std::unique_ptr<oradb::TOraSession> FSession;
  TObjectSearhForm* FForm = nullptr;
};

// The table branches are joined by UNION: a table found by its column and its comment is listed once.
TEST_F(ObjectSearchTest, HitsAreGroupedAndTablesExpandToTheirColumnsAndComments) {
  Search(QStringLiteral("ename"), false);
  EXPECT_EQ(Lines(FForm->VirtualDrawTree->invisibleRootItem()),
            (QStringList{"Table [2] | ", "  HR.EMP | ", "    ENAME | Column name", "      Column comment | The ename of a person",
                         "  HR.PAYROLL | ", "    Table comment | Pay per ename", "Sequence [1] | ",
                         "  HR.ENAME_SEQ | Object name"}));
  // Objects are counted, not matches: EMP matches by column name and by comment but adds one, so 2
  // tables and 1 sequence give 3.
  EXPECT_TRUE(FForm->StatusText().startsWith(QStringLiteral("3 occurence(s) have been found in "))) << FForm->StatusText().toStdString();
}

TEST_F(ObjectSearchTest, CaseSensitiveLowerCaseFindsNoDictionaryNamesAndKeepsTheTree) {
  Search(QStringLiteral("EMPNO"), false);
  const int Groups = FForm->VirtualDrawTree->topLevelItemCount();
  EXPECT_EQ(Groups, 1);
  // Dictionary names are upper case, so the exact search for empno misses EMPNO, and the tree of
  // the first search has to stay.
  Search(QStringLiteral("empno"), true);
  EXPECT_EQ(FForm->StatusText(), QStringLiteral("Cannot find the string 'empno'"));
  EXPECT_EQ(FForm->VirtualDrawTree->topLevelItemCount(), Groups);
}

TEST_F(ObjectSearchTest, TheWindowOpensCentredOnTheScreen) {
  ASSERT_TRUE(FForm->isVisible());
  const QRect Screen = FForm->screen()->availableGeometry();
  const QPoint Centre = FForm->geometry().center();
  // Two pixels of slack cover the rounding of integer centres.
  EXPECT_LE(std::abs(Centre.x() - Screen.center().x()), 2) << Centre.x();
  EXPECT_LE(std::abs(Centre.y() - Screen.center().y()), 2) << Centre.y();
}

}  // namespace
