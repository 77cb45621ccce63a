/*
 * Compares two schemas in the schema compare form and checks what is left in its two trees, one
 * for each side. The suite fills two servers once, with a common base and known differences, and
 * adds a second schema on the first server. SetUp opens the form on a list of sessions; a test
 * picks a session for each side with SelectSchema and reads the trees as text through Lines. An
 * object that matches on both sides appears in neither tree.
 */
#include "ToolServer.h"

#include "schema/tools/SchemaCompare.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Both servers hold schema HR; SRV.B differs in a table, a function line, a
// column comment moved to another column, and has no sequence.
class SchemaCompareTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static QTemporaryDir Root;
    CreateToolServers(Root.path());
    const QStringList Common = {
        "CREATE TABLE emp (empno NUMBER(4) PRIMARY KEY, ename VARCHAR2(10), job VARCHAR2(9))",
        "COMMENT ON TABLE emp IS 'Staff'",
        "CREATE INDEX emp_job ON emp (job)",
    };
    auto A = ToolSession(QStringLiteral("SRV.A"));
    for (const QString& SQL : Common + QStringList{
             "COMMENT ON COLUMN emp.ename IS 'Who'",
             "CREATE SEQUENCE emp_seq",
             "CREATE OR REPLACE FUNCTION f RETURN NUMBER IS\nBEGIN\n  RETURN 1;\nEND;"})
      A->ExecSQL(SQL);
    A->Commit();
    auto B = ToolSession(QStringLiteral("SRV.B"));
    for (const QString& SQL : Common + QStringList{
             "COMMENT ON COLUMN emp.job IS 'Who'",
             "CREATE TABLE bonus (ename VARCHAR2(10))",
             "CREATE OR REPLACE FUNCTION f RETURN NUMBER IS\nBEGIN\n  RETURN 2;\nEND;"})
      B->ExecSQL(SQL);
    B->Commit();
    // A second schema on SRV.A: the same table with a wider column.
    const oradb::OraServerCatalog Catalog(QDir(oradb::OraServerRoot::Path()).filePath(QStringLiteral("SRV.A")));
    Catalog.CreateUser(QStringLiteral("DOCK"), KToolPassword);
    DockSession()->ExecSQL(
        "CREATE TABLE emp (empno NUMBER(4) PRIMARY KEY, ename VARCHAR2(10), job VARCHAR2(50) NOT NULL)");
  }
  // Logs in as DOCK, so a table created without an owner name lands in that schema and not in HR.
  static std::unique_ptr<oradb::TOraSession> DockSession() {
    auto S = std::make_unique<oradb::TOraSession>();
    S->SetConnectString(QStringLiteral("DOCK/@SRV.A"));
    S->SetPassword(KToolPassword);
    S->Connect();
    return S;
  }
  void SetUp() override {
    FA = ToolSession(QStringLiteral("SRV.A"));
    FB = ToolSession(QStringLiteral("SRV.B"));
    FForm = new TSchemaCompareForm;
    FForm->Open({FA.get(), FB.get()});
  }
  void TearDown() override { delete FForm; }

  static QStringList Lines(QTreeWidget* T) {
    QStringList R;
    for (int I = 0; I < T->topLevelItemCount(); ++I) {
      QTreeWidgetItem* G = T->topLevelItem(I);
      R << G->text(0);
      for (int C = 0; C < G->childCount(); ++C) R << QStringLiteral("  %1 | %2").arg(G->child(C)->text(0), G->child(C)->text(1).trimmed());
    }
    return R;
  }

  std::unique_ptr<oradb::TOraSession> FA, FB;
  TSchemaCompareForm* FForm = nullptr;
};

TEST_F(SchemaCompareTest, ASchemaComparedWithItselfLeavesBothTreesEmpty) {
  // The first argument is the side, the second the position in the session list given to Open.
  FForm->SelectSchema(0, 0);
  FForm->SelectSchema(1, 0);
  EXPECT_TRUE(Lines(FForm->Tree[0]).isEmpty());
  EXPECT_TRUE(Lines(FForm->Tree[1]).isEmpty());
  EXPECT_EQ(FForm->PageControl->tabText(0), QStringLiteral("HR@SRV.A"));
}

TEST_F(SchemaCompareTest, TwoSchemasKeepExactlyTheirDifferences) {
  FForm->SelectSchema(0, 0);
  FForm->SelectSchema(1, 1);
  // RETURN 1; is the third line of the function source, and only that line is reported. The 'Who'
  // comment, on ename here and on job in the other schema, appears in neither list.
  EXPECT_EQ(Lines(FForm->Tree[0]), (QStringList{"Function [1]", "  F | Line 3: RETURN 1;", "Sequence [1]",
                                                "  EMP_SEQ | Object"}));
  // A table that exists on one side only is reported twice: as a table and again through its
  // column.
  EXPECT_EQ(Lines(FForm->Tree[1]),
            (QStringList{"Table [1]", "  BONUS | Object", "Function [1]", "  F | Line 3: RETURN 2;",
                         "Column name [1]", "  BONUS | ENAME VARCHAR2(10)"}));
}

TEST_F(SchemaCompareTest, OnlyTheTickedKindsAreCompared) {
  QList<bool> Ticked(14, false);
  Ticked[0] = true;
  EXPECT_TRUE(SchemaCompareSQL(Ticked).endsWith(QStringLiteral("(SELECT mview_name FROM all_mviews) ORDER BY 1, 2, 3, 4")));
  // With no kind ticked there is no SELECT to build, so the text is empty and not a lone ORDER BY.
  EXPECT_TRUE(SchemaCompareSQL(QList<bool>(14, false)).isEmpty());
  for (QCheckBox* B : FForm->KindCheckBox) B->setChecked(false);
  // Index 8 is the sequences, so the differing function and the extra table BONUS drop out.
  FForm->KindCheckBox[8]->setChecked(true);
  FForm->SelectSchema(0, 0);
  FForm->SelectSchema(1, 1);
  EXPECT_EQ(Lines(FForm->Tree[0]), (QStringList{"Sequence [1]", "  EMP_SEQ | Object"}));
  EXPECT_TRUE(Lines(FForm->Tree[1]).isEmpty());
}

TEST_F(SchemaCompareTest, TwoSchemasOfOneServerMatchByNameAndDifferInColumnTypes) {
  auto Dock = DockSession();
  // SetUp opened the form on the two servers; it is replaced so that the list holds both schemas
  // of SRV.A. TearDown deletes the new one.
  delete FForm;
  FForm = new TSchemaCompareForm;
  FForm->Open({FA.get(), Dock.get()});
  for (QCheckBox* B : FForm->KindCheckBox) B->setChecked(false);
  FForm->KindCheckBox[0]->setChecked(true);   // tables
  FForm->KindCheckBox[12]->setChecked(true);  // column names
  FForm->SelectSchema(0, 0);
  FForm->SelectSchema(1, 1);
  // EMP exists in HR and in DOCK, so no table group appears: owners do not count in the match. JOB
  // differs in length and in NOT NULL, so each side shows its own definition.
  EXPECT_EQ(Lines(FForm->Tree[0]), (QStringList{"Column name [1]", "  EMP | JOB VARCHAR2(9)"}));
  EXPECT_EQ(Lines(FForm->Tree[1]), (QStringList{"Column name [1]", "  EMP | JOB VARCHAR2(50) NOT NULL"}));
}

TEST_F(SchemaCompareTest, TheSchemaCombosShareTheGroupsWidth) {
  FForm->resize(800, 500);
  QApplication::processEvents();
  for (QComboBox* C : FForm->SchemaComboBox) EXPECT_GT(C->width(), 300) << C->width();
}

}  // namespace
