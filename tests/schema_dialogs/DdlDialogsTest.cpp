// The DDL dialogs on the embedded demo server: each dialog's text for the
// documented examples, run by ExecuteSQL and checked in the data dictionary,
// on a schema other than the login user's; the dialog protocol (cancel, field
// checks, a failing second statement), masked passwords and the browser's
// actions that open the dialogs.
#include <gtest/gtest.h>

#include "TextLines.h"

#include "common/MessageDialogs.h"
#include "controls/VXControls.h"
#include "controls/VXPageControl.h"
#include "controls/VXStringGrid.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "editor/widget/InkEdit.h"
#include "schema/ObjectTree.h"
#include "schema/SchemaBrowserFrame.h"
#include "schema/dialogs/AccountDialogs.h"
#include "schema/dialogs/AlterTableDialog.h"
#include "schema/dialogs/CodeDialogs.h"
#include "schema/dialogs/CreateTableDialog.h"
#include "schema/dialogs/SchemaObjectDialogs.h"
#include "schema/dialogs/TableObjectDialogs.h"
#include "schema/dialogs/ViewDialogs.h"
#include "support/DemoServerSession.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QLabel>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Gives each test its own session as HARBOUR and records the text of message boxes in FMessages. A
// typical test prepares a dialog with that session and HR, fills in its fields, compares the text
// from Source, runs ExecuteSQL and reads the outcome back through Rows. The server is shared by
// the whole suite, so a test has to drop whatever it is about to create, unless SetUp already
// does.
class DdlDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static QTemporaryDir Root;
    StartDemoServer(Root.path());
  }
  void SetUp() override {
    // A real message box would block the test. The hook stores its text and answers with the first
    // button, so FMessages.value(0) is the first message since the test began or since the list
    // was last cleared.
    SetMessageBoxHook([this](QMessageBox& Box) -> QAbstractButton* {
      FMessages << Box.text();
      return Box.buttons().isEmpty() ? nullptr : Box.buttons().first();
    });
    FSession = std::make_unique<oradb::TOraSession>();
    FSession->SetConnectString(QStringLiteral("HARBOUR/%1@QUILLET_DEMO").arg(KDemoPassword));
    FSession->Connect();
    // The dialogs work on HR while the login is HARBOUR.
    Try("CREATE USER HR IDENTIFIED BY \"hr-pw-1\"");
    // Dropping a table takes its indexes, constraints and triggers along, so EMP_IX or
    // ROUNDTRIP_BI need no drop of their own. PURGE keeps the tables out of the recycle bin.
    for (const char* Drop : {"DROP TABLE HR.EMP CASCADE CONSTRAINTS PURGE", "DROP TABLE HR.ROUNDTRIP PURGE",
                             "DROP TABLE HR.T1 PURGE", "DROP PUBLIC SYNONYM EMP", "DROP FUNCTION HR.F"})
      Try(Drop);
  }
  void TearDown() override {
    FSession.reset();
    // The hook captured this fixture, so it must not stay set after the fixture is gone.
    SetMessageBoxHook(nullptr);
  }
  // For statements whose failure is acceptable, such as dropping what is not there or creating a
  // role that an earlier test left behind. Statements a test depends on go to FSession->ExecSQL
  // directly, where an error ends the test.
  void Try(const char* SQL) {
    try {
      FSession->ExecSQL(QString::fromUtf8(SQL));
    } catch (const std::exception&) {
    }
  }
  // The rows of a dictionary query, each row's columns joined by "|".
  QStringList Rows(const QString& SQL) {
    oradb::TOraQuery Q;
    Q.SetSession(FSession.get());
    Q.SetSQLText(SQL);
    Q.Open();
    QStringList Out;
    for (Q.First(); !Q.Eof(); Q.Next()) {
      QStringList Row;
      // A NULL adds an empty field but keeps its separator: a text column without a precision
      // reads NAME|VARCHAR2|N| with a bar at the end.
      for (int I = 0; I < Q.FieldCount(); ++I) Row << Q.Fields(I)->AsString();
      Out << Row.join('|');
    }
    return Out;
  }
  // Shows the Source tab, which rebuilds the text.
  static QString Source(TCreateObjectBaseDialog* D) {
    // Going to the first page before the Source tab makes the next line a real change of tab.
    // Without it a second call, with the Source tab already in front, would not rebuild the text.
    D->PageControl->setCurrentIndex(0);
    D->PageControl->setCurrentWidget(D->SourceTabSheet);
    QString T = D->SourceInkEdit->Text();
    // Only one closing line end is cut, so expected texts can stop at their last line.
    if (T.endsWith("\r\n")) T.chop(2);
    return T;
  }
  // Runs While on the modal dialog Open shows, then Finish closes it.
  static void WhenModal(std::function<void(QWidget*)> Run) {
    // The zero timer fires from the event loop that the modal dialog runs, so WhenModal has to be
    // called before the blocking call that opens the dialog. It fires once; if no modal widget is
    // active at that moment, Run is not called. The lambda holds a copy of Run because this
    // function has returned by then.
    QTimer::singleShot(0, [Run] {
      if (QWidget* W = QApplication::activeModalWidget()) Run(W);
    });
  }

  std::unique_ptr<oradb::TOraSession> FSession;
  QStringList FMessages;
};

TEST_F(DdlDialogsTest, CreateTableWritesTheEmpExampleAndCreatesIt) {
  std::unique_ptr<TCreateTableDialog> D(CreateTableDialog());
  D->Prepare(FSession.get(), "HR");
  D->TableNameEdit->setText("EMP");
  D->CommentEdit->setText("Employees");
  const struct {
    const char *Name, *Type, *Size, *Precision, *NotNull, *Default, *Comment, *Key;
  } Columns[] = {{"ID", "NUMBER", "", "10", "True", "", "", "True"},
                 {"NAME", "VARCHAR2", "50", "", "True", "'x'", "Full name", "False"},
                 {"NOTE", "VARCHAR2", "200", "", "False", "", "", "False"}};
  for (const auto& C : Columns) {
    // Adding a column makes the new row current, so RecNo gives the row that the following edits
    // must go to.
    D->AddColumnAction->trigger();
    const int R = D->ColumnsQuery->RecNo();
    D->ColumnsDBGrid->EditCell(R, "COLUMN_NAME", C.Name);
    D->ColumnsDBGrid->EditCell(R, "DATA_TYPE", C.Type);
    D->ColumnsDBGrid->EditCell(R, "COLUMN_SIZE", C.Size);
    D->ColumnsDBGrid->EditCell(R, "COLUMN_PRECISION", C.Precision);
    // The NULLABLE cell works the other way round from its name: True writes NOT NULL, as ID and
    // NAME show in the expected text.
    D->ColumnsDBGrid->EditCell(R, "NULLABLE", C.NotNull);
    D->ColumnsDBGrid->EditCell(R, "PRIMARY_KEY", C.Key);
    D->ColumnsDBGrid->EditCell(R, "COLUMN_DEFAULT", C.Default);
    D->ColumnCommentsDBGrid->EditCell(R, "COLUMN_COMMENT", C.Comment);
  }
  EXPECT_EQ(D->FRecordCount, 3);
  // The row added last is still current, so it can move up but not down.
  EXPECT_FALSE(D->MoveDownAction->isEnabled());
  EXPECT_TRUE(D->MoveUpAction->isEnabled());
  D->resize(700, 420);
  D->show();
  D->PageControl->setCurrentIndex(0);
  EXPECT_TRUE(D->grab().save(Artifacts() + "/CreateTableDialog.png"));
  // Names are padded to the longest, four characters for NAME, and types to the thirteen of
  // VARCHAR2(200), each followed by one blank. NUMBER(10) therefore has four blanks before NOT
  // NULL and VARCHAR2(50) two before DEFAULT. A column without a comment, such as ID, gets no
  // COMMENT statement.
  const QString Expected =
      Lines({"CREATE TABLE HR.EMP", "(", "  ID   NUMBER(10)    NOT NULL,", "  NAME VARCHAR2(50)  DEFAULT 'x' NOT NULL,",
             "  NOTE VARCHAR2(200)", ");", "", "COMMENT ON TABLE HR.EMP IS 'Employees';",
             "COMMENT ON COLUMN HR.EMP.NAME IS 'Full name';", "", "ALTER TABLE HR.EMP ADD (", "PRIMARY KEY (ID));"});
  EXPECT_EQ(Source(D.get()), Expected);
  EXPECT_TRUE(D->grab().save(Artifacts() + "/CreateTableDialogSource.png"));
  // Showing the Source tab leaves the grids on the first row.
  EXPECT_EQ(D->ColumnsQuery->RecNo(), 0);
  D->hide();
  ASSERT_TRUE(D->ExecuteSQL()) << FMessages.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT column_name, data_type, nullable, data_precision FROM all_tab_columns WHERE owner = 'HR' AND "
                 "table_name = 'EMP' ORDER BY column_id"),
            QStringList({"ID|NUMBER|N|10", "NAME|VARCHAR2|N|", "NOTE|VARCHAR2|Y|"}));
  EXPECT_EQ(Rows("SELECT comments FROM all_tab_comments WHERE owner = 'HR' AND table_name = 'EMP'"), QStringList("Employees"));
  // The text gives the primary key no name, so the server picks one and the query has to find the
  // constraint by its type P.
  EXPECT_EQ(Rows("SELECT cc.column_name FROM all_constraints c, all_cons_columns cc WHERE c.owner = 'HR' AND "
                 "c.table_name = 'EMP' AND c.constraint_type = 'P' AND cc.owner = c.owner AND cc.constraint_name = "
                 "c.constraint_name"),
            QStringList("ID"));
}

TEST_F(DdlDialogsTest, ProtocolCancelChecksAndAFailingSecondStatement) {
  {
    std::unique_ptr<TCreateTableDialog> D(CreateTableDialog());
    WhenModal([](QWidget* W) { static_cast<QDialog*>(W)->reject(); });
    EXPECT_FALSE(D->Open(FSession.get(), "HR"));
  }
  {
    std::unique_ptr<TCreateTableDialog> D(CreateTableDialog());
    // OK without a name: the message, the dialog stays; with a name and a column it closes.
    WhenModal([this](QWidget* W) {
      auto* T = static_cast<TCreateTableDialog*>(W);
      T->OKButton->click();
      EXPECT_TRUE(T->isVisible());
      EXPECT_EQ(FMessages.value(0), "Set table name.");
      T->TableNameEdit->setText("T1");
      // The checks run in order and stop at the first that fails: the name is set now, so the
      // complaint moves on to the columns. Each refused OK adds exactly one message.
      T->OKButton->click();
      EXPECT_EQ(FMessages.value(1), "Set columns.");
      T->AddColumnAction->trigger();
      T->ColumnsDBGrid->EditCell(0, "COLUMN_NAME", "X");
      T->ColumnsDBGrid->EditCell(0, "DATA_TYPE", "DATE");
      T->OKButton->click();
    });
    EXPECT_TRUE(D->Open(FSession.get(), "HR"));
    // Open only reports that OK was accepted; it does not run the text. T1 therefore does not
    // exist yet, and the next block can create it.
    D->CreateSQL();
    EXPECT_EQ(D->ExecuteText(), Lines({"CREATE TABLE HR.T1", "(", "  X DATE", ");"}));
  }
  {
    // A second statement that fails leaves the first one's effect, one error box and false.
    std::unique_ptr<TCreatePackageDialog> D(CreatePackageDialog());
    D->Prepare(FSession.get(), "HR");
    // The two editors serve here as a plain way to run two statements: the specification goes
    // first and the body second. Both create T1, so the second must fail.
    D->SpecificationInkEdit->SetText("CREATE TABLE HR.T1 (X NUMBER)");
    D->BodyInkEdit->SetText("CREATE TABLE HR.T1 (Y NUMBER)");
    // The refused OK clicks above left messages, and the count below must cover this run alone.
    FMessages.clear();
    EXPECT_FALSE(D->ExecuteSQL());
    EXPECT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages.value(0).startsWith("ORA-")) << FMessages.value(0).toStdString();
    // Column X, not Y, shows that the first CREATE took effect and stayed. Oracle commits DDL at
    // once, so a later failure cannot roll it back.
    EXPECT_EQ(Rows("SELECT column_name FROM all_tab_columns WHERE owner = 'HR' AND table_name = 'T1'"), QStringList("X"));
  }
  {
    // Load in Editor closes the dialog without running anything.
    std::unique_ptr<TCreateTableDialog> D(CreateTableDialog());
    WhenModal([](QWidget* W) { static_cast<TCreateTableDialog*>(W)->SQLEditorAction->trigger(); });
    EXPECT_FALSE(D->Open(FSession.get(), "HR"));
  }
  // A dialog used again starts empty.
  std::unique_ptr<TCreateTableDialog> D(CreateTableDialog());
  EXPECT_TRUE(D->TableNameEdit->text().isEmpty());
  EXPECT_EQ(D->ColumnsQuery->RecordCount(), 0);
}

TEST_F(DdlDialogsTest, UniqueIndexFollowsTheGridOrder) {
  FSession->ExecSQL("CREATE TABLE HR.EMP (FIRST_NAME VARCHAR2(20), LAST_NAME VARCHAR2(20))");
  std::unique_ptr<TCreateIndexDialog> D(CreateIndexDialog());
  D->Prepare(FSession.get(), "HR", "EMP");
  EXPECT_TRUE(D->TableNameEdit->isVisibleTo(D.get()));
  D->IndexNameEdit->setText("EMP_IX");
  TVXStringGrid* G = D->ColumnsStringGrid;
  // One heading row plus one row for each of the two columns of EMP. Cells are addressed by column
  // and then row, so the next lines tick rows 1 and 2.
  ASSERT_EQ(G->RowCount(), 3);
  G->SetCells(1, 1, "True");
  G->SetCells(1, 2, "True");
  // Row 2 is LAST_NAME. Moving it up puts it ahead of FIRST_NAME, and the index must list its
  // columns in that order, not in the order of the table.
  G->SetRow(2);
  MoveStringGridRow(G, true);
  EXPECT_EQ(Source(D.get()), Lines({"CREATE UNIQUE INDEX HR.EMP_IX ON HR.EMP", "  (LAST_NAME, FIRST_NAME);"}));
  ASSERT_TRUE(D->ExecuteSQL()) << FMessages.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT uniqueness FROM all_indexes WHERE owner = 'HR' AND index_name = 'EMP_IX'"), QStringList("UNIQUE"));
  EXPECT_EQ(Rows("SELECT column_name FROM all_ind_columns WHERE index_owner = 'HR' AND index_name = 'EMP_IX' ORDER BY "
                 "column_position"),
            QStringList({"LAST_NAME", "FIRST_NAME"}));
  // Only the text is compared from here on, since EMP_IX already exists.
  D->NonuniqueRadioButton->setChecked(true);
  EXPECT_TRUE(Source(D.get()).startsWith("CREATE INDEX HR.EMP_IX"));
}

TEST_F(DdlDialogsTest, ConstraintAndTriggerNameTheSchema) {
  FSession->ExecSQL("CREATE TABLE HR.EMP (ID NUMBER, NAME VARCHAR2(20))");
  std::unique_ptr<TCreateConstraintDialog> C(CreateConstraintDialog());
  C->Prepare(FSession.get(), "HR", "EMP");
  C->ConstraintNameEdit->setText("EMP_UK");
  C->UniqueRadioButton->setChecked(true);
  // Two ticked columns are set up to be refused. Unticking row 1 afterwards leaves NAME as the
  // single column, and it stays ticked for the foreign key and check variants below.
  C->ColumnsStringGrid->SetCells(1, 1, "True");
  C->ColumnsStringGrid->SetCells(1, 2, "True");
  EXPECT_FALSE(C->CheckFields());
  EXPECT_EQ(FMessages.value(0), "Unique and Check type allow only one column.");
  C->ColumnsStringGrid->SetCells(1, 1, "False");
  EXPECT_EQ(Source(C.get()), Lines({"ALTER TABLE HR.EMP", "  ADD CONSTRAINT EMP_UK", "  UNIQUE (NAME);"}));
  ASSERT_TRUE(C->ExecuteSQL()) << FMessages.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT constraint_type FROM all_constraints WHERE owner = 'HR' AND constraint_name = 'EMP_UK'"),
            QStringList("U"));
  // The choice of type decides which pages are offered: a foreign key needs the referenced columns
  // and has no use for a condition.
  C->ForeignKeyRadioButton->setChecked(true);
  EXPECT_TRUE(C->PageControl->isTabVisible(C->PageControl->indexOf(C->ReferencedColumnsTabSheet)));
  EXPECT_FALSE(C->PageControl->isTabVisible(C->PageControl->indexOf(C->ConditionTabSheet)));
  EXPECT_FALSE(C->CheckFields());
  EXPECT_EQ(FMessages.value(1), "Set referenced columns.");
  // Choosing the referenced table fills its column grid: a heading row, ID and NAME make three
  // rows.
  C->RefTableNameComboBox->setCurrentText("EMP");
  ASSERT_EQ(C->RefColumnsStringGrid->RowCount(), 3);
  C->RefColumnsStringGrid->SetCells(1, 1, "True");
  EXPECT_TRUE(C->CheckFields());
  // This text is compared but not run. Oracle would refuse it, since ID is neither a primary nor a
  // unique key and EMP_UK is already taken.
  EXPECT_EQ(Source(C.get()), Lines({"ALTER TABLE HR.EMP", "  ADD CONSTRAINT EMP_UK", "  FOREIGN KEY (NAME)",
                                    "  REFERENCES HR.EMP (ID);"}));
  C->CheckRadioButton->setChecked(true);
  // The editor holds only the part after the equals sign; the dialog puts the ticked column in
  // front, so 'x' becomes NAME = 'x'.
  C->ConditionInkEdit->SetText("'x'");
  EXPECT_EQ(Source(C.get()), Lines({"ALTER TABLE HR.EMP", "  ADD CONSTRAINT EMP_UK", "  CHECK (NAME = 'x');"}));

  std::unique_ptr<TCreateTriggerDialog> T(CreateTriggerDialog());
  T->Prepare(FSession.get(), "HR", "EMP");
  T->TriggerNameEdit->setText("EMP_TRG");
  T->InsertCheckBox->setChecked(true);
  T->UpdateCheckBox->setChecked(true);
  // The blank after FOR EACH ROW belongs to the generated text and has to match. There is no
  // REFERENCING line while both alias fields are empty.
  EXPECT_EQ(Source(T.get()), Lines({"CREATE OR REPLACE TRIGGER HR.EMP_TRG", "BEFORE INSERT OR UPDATE ON HR.EMP",
                                    "FOR EACH ROW ", "BEGIN", "", "END;"}));
  T->ReferenceOldEdit->setText("O");
  T->InsertCheckBox->setChecked(false);
  T->UpdateCheckBox->setChecked(false);
  EXPECT_EQ(Source(T.get()), Lines({"CREATE OR REPLACE TRIGGER HR.EMP_TRG", "BEFORE  ON HR.EMP", "REFERENCING OLD AS O",
                                    "FOR EACH ROW ", "BEGIN", "", "END;"}));
}

TEST_F(DdlDialogsTest, SynonymGrantAndSequence) {
  FSession->ExecSQL("CREATE TABLE HR.EMP (ID NUMBER)");
  std::unique_ptr<TCreateSynonymDialog> S(CreateSynonymDialog());
  S->Prepare(FSession.get(), "HR", "EMP");
  // Nothing was typed: the synonym takes the name of the object it was opened for, and public is
  // the initial choice. PUBLIC SYNONYM has no owner prefix.
  EXPECT_EQ(Source(S.get()), "CREATE OR REPLACE PUBLIC SYNONYM EMP FOR HR.EMP;");
  ASSERT_TRUE(S->ExecuteSQL()) << FMessages.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT owner, table_owner, table_name FROM all_synonyms WHERE synonym_name = 'EMP'"),
            QStringList("PUBLIC|HR|EMP"));
  S->PrivateRadioButton->setChecked(true);
  // A private synonym is written with its owner in front, and a database link is appended to the
  // target after @. The text is only compared, so neither SCOTT nor REMOTE has to exist.
  S->ObjectOwnerComboBox->setCurrentText("SCOTT");
  S->DBLinkComboBox->setCurrentText("REMOTE");
  EXPECT_EQ(Source(S.get()), "CREATE OR REPLACE SYNONYM SCOTT.EMP FOR HR.EMP@REMOTE;");

  Try("CREATE ROLE APP_ROLE");
  Try("GRANT APP_ROLE TO HARBOUR");
  // SetUp does not drop this package, so a copy from an earlier run is removed before the plain
  // CREATE, which would fail on it.
  Try("DROP PACKAGE HR.PKG");
  FSession->ExecSQL("CREATE PACKAGE HR.PKG AS\n  PROCEDURE P;\nEND PKG;");
  std::unique_ptr<TGrantPrivilegesDialog> G(GrantPrivilegesDialog());
  G->Prepare(FSession.get(), "HR", "PKG");
  // A grantee alone is not enough: the check asks for at least one ticked privilege.
  G->PublicRadioButton->setChecked(true);
  EXPECT_FALSE(G->CheckFields());
  EXPECT_EQ(FMessages.value(0), "Set grant.");
  // Position 4 is EXECUTE, as the GRANT text below shows; a package takes no table privilege such
  // as SELECT.
  G->PrivilegeCheckBoxes[4]->setChecked(true);
  EXPECT_TRUE(G->CheckFields());
  G->RoleRadioButton->setChecked(true);
  G->RoleComboBox->setCurrentText("APP_ROLE");
  EXPECT_EQ(Source(G.get()), "GRANT EXECUTE ON HR.PKG TO APP_ROLE;");
  ASSERT_TRUE(G->ExecuteSQL()) << FMessages.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT privilege FROM all_tab_privs WHERE table_schema = 'HR' AND table_name = 'PKG' AND grantee = "
                 "'APP_ROLE'"),
            QStringList("EXECUTE"));

  std::unique_ptr<TCreateSequenceDialog> Q(CreateSequenceDialog());
  Q->Prepare(FSession.get(), "HR");
  Q->SequenceNameEdit->setText("SEQ1");
  // An empty cache field is valid input and is written as NOCACHE.
  Q->CacheEdit->clear();
  // The text does not exist until CreateSQL builds it; filling in fields alone changes nothing.
  // The Source helper hides this step because showing its tab does the building.
  EXPECT_EQ(Q->SourceText(), QString());
  Q->CreateSQL();
  // ExecuteText is read without the trimming that Source does, so the closing line ends appear
  // here as two empty strings.
  EXPECT_EQ(Q->ExecuteText(), Lines({"CREATE SEQUENCE HR.SEQ1", "  MINVALUE 1", "  MAXVALUE 999999999999999999999999999",
                                     "  START WITH 1", "  INCREMENT BY 1", "  NOCACHE", "  NOCYCLE", "  ORDER;", "", ""}));
}

TEST_F(DdlDialogsTest, FunctionSkeletonRuns) {
  std::unique_ptr<TCreateFunctionDialog> D(CreateFunctionDialog());
  D->Prepare(FSession.get(), "HR");
  D->NameEdit->setText("F");
  D->ReturnTypeComboBox->setCurrentText("NUMBER");
  // Without parameters the name is followed by no brackets at all. The body is a skeleton, with
  // the returned expression left for the user to fill in.
  EXPECT_EQ(Source(D.get()), Lines({"CREATE OR REPLACE FUNCTION HR.F", "  RETURN NUMBER", "AS", "BEGIN", "", "  RETURN ;", "END;"}));
  // The empty mode of B must vanish without leaving an extra blank: the result is B VARCHAR2,
  // beside A IN NUMBER.
  for (const auto& P : {std::pair<const char*, const char*>{"A", "IN"}, {"B", ""}}) {
    D->AddColumnAction->trigger();
    const int R = D->ColumnsQuery->RecNo();
    D->ColumnsDBGrid->EditCell(R, "COLUMN_NAME", P.first);
    D->ColumnsDBGrid->EditCell(R, "INOUT", P.second);
    D->ColumnsDBGrid->EditCell(R, "DATA_TYPE", R == 0 ? "NUMBER" : "VARCHAR2");
  }
  EXPECT_EQ(Source(D.get()), Lines({"CREATE OR REPLACE FUNCTION HR.F (", "  A IN NUMBER,", "  B VARCHAR2)", "  RETURN NUMBER",
                                    "AS", "BEGIN", "", "  RETURN ;", "END;"}));
  // Oracle stores a function even when its body does not compile, so the unfinished RETURN does
  // not stop the object from being created. The query below asks for its existence, not its
  // status.
  ASSERT_TRUE(D->ExecuteSQL()) << FMessages.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT object_type FROM all_objects WHERE owner = 'HR' AND object_name = 'F'"), QStringList("FUNCTION"));

  std::unique_ptr<TCreateProcedureDialog> P(CreateProcedureDialog());
  P->Prepare(FSession.get(), "HR");
  EXPECT_FALSE(P->CheckFields());
  EXPECT_EQ(FMessages.value(0), "Set procedure name.");

  std::unique_ptr<TCreatePackageDialog> K(CreatePackageDialog());
  K->Prepare(FSession.get(), "HR");
  EXPECT_TRUE(K->CheckFields());
  K->CreateSQL();
  // With both editors empty only the slash that separates specification and body remains.
  EXPECT_EQ(K->ExecuteText(), "\r\n/\r\n");
  K->PackageNameEdit->setText("PK1");
  // Setting the text from code does not move the focus, so the handler for leaving the field is
  // called by hand. It writes the skeletons of specification and body.
  K->PackageNameEditExit();
  // The skeletons are written only once. Leaving the field with PK2 must not replace text that is
  // already in the editors, so the source still says PK1.
  K->PackageNameEdit->setText("PK2");
  K->PackageNameEditExit();
  EXPECT_EQ(Source(K.get()), Lines({"CREATE OR REPLACE PACKAGE HR.PK1 AS", "", "END PK1;", "/",
                                    "CREATE OR REPLACE PACKAGE BODY HR.PK1 AS", "", "END PK1;"}));
}

TEST_F(DdlDialogsTest, AlterTableRoundTripOnAnotherSchema) {
  FSession->ExecSQL("CREATE TABLE HR.ROUNDTRIP (ID NUMBER(10) NOT NULL, NAME VARCHAR2(20) DEFAULT 'a' NOT NULL, "
                    "OLDCOL NUMBER, CODE VARCHAR2(5))");
  // NAME is left out and takes its default 'a'. That stored value later shows whether changing the
  // default touches existing rows.
  FSession->ExecSQL("INSERT INTO HR.ROUNDTRIP (ID, CODE) VALUES (1, 'c1')");
  FSession->ExecSQL("COMMIT");
  FSession->ExecSQL("CREATE OR REPLACE TRIGGER HR.ROUNDTRIP_BI BEFORE INSERT ON HR.ROUNDTRIP FOR EACH ROW\nBEGIN\n  NULL;\nEND;");
  std::unique_ptr<TAlterTableDialog> D(AlterTableDialog());
  D->Prepare(FSession.get(), "HR", "ROUNDTRIP");
  ASSERT_EQ(D->ColumnsQuery->RecordCount(), 4);
  // The default arrives as the SQL expression, with its quotes, and not as the bare value.
  EXPECT_EQ(D->ColumnsQuery->Value(1, "COLUMN_DEFAULT"), "'a'");
  EXPECT_EQ(D->ColumnsQuery->Value(1, "NULLABLE"), "True");
  // With nothing edited the text holds no ALTER statement, only the closing COMMIT. The same
  // result at the end of the test proves that the applied changes read back exactly.
  EXPECT_EQ(Source(D.get()), "COMMIT;");
  // The bare b is turned into the literal 'b' in the MODIFY statement, because the column is a
  // character type; without quotes it would be read as a name.
  D->ColumnsDBGrid->EditCell(1, "COLUMN_DEFAULT", "b");
  D->ColumnsDBGrid->EditCell(2, "UNUSED", "True");
  // The name is typed in lower case but written as CODE2, without quotes.
  D->ColumnsDBGrid->EditCell(3, "COLUMN_NAME", "code2");
  D->AddColumnAction->trigger();
  // Rows count from 0 and the table has four columns, so the added one is row 4.
  D->ColumnsDBGrid->EditCell(4, "COLUMN_NAME", "NEWCOL");
  D->ColumnsDBGrid->EditCell(4, "DATA_TYPE", "VARCHAR2");
  D->ColumnsDBGrid->EditCell(4, "COLUMN_SIZE", "30");
  D->ColumnsDBGrid->EditCell(4, "COLUMN_DEFAULT", "'z'");
  // The order matters. Unused columns are removed and columns renamed first, so later statements
  // work with the final names. The trigger is disabled before columns are added or modified and
  // enabled again afterwards. MODIFY does not repeat NOT NULL, since only the default of NAME
  // changed.
  EXPECT_EQ(Source(D.get()),
            Lines({"-- set unused columns", "ALTER TABLE HR.ROUNDTRIP SET UNUSED COLUMN OLDCOL;", "", "-- drop unused columns",
                   "ALTER TABLE HR.ROUNDTRIP DROP UNUSED COLUMNS;", "", "-- rename columns",
                   "ALTER TABLE HR.ROUNDTRIP RENAME COLUMN CODE TO CODE2;", "",
                   "-- disable constraints and triggers", "ALTER TRIGGER HR.ROUNDTRIP_BI DISABLE;", "", "/",
                   "-- add columns", "ALTER TABLE HR.ROUNDTRIP ADD (", "  NEWCOL VARCHAR2(30)  DEFAULT 'z'", ");",
                   "-- modify column",
                   "ALTER TABLE HR.ROUNDTRIP MODIFY ", "  NAME VARCHAR2(20) DEFAULT 'b';",
                   "-- enable constraints and triggers", "ALTER TRIGGER HR.ROUNDTRIP_BI ENABLE;", "", "/", "COMMIT;"}));
  // The closing COMMIT finds no transaction open (DDL commits by itself) and succeeds.
  ASSERT_TRUE(D->ExecuteSQL()) << FMessages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Rows("SELECT column_name, data_type, nullable, TRIM(data_default) FROM all_tab_columns WHERE owner = 'HR' AND "
                 "table_name = 'ROUNDTRIP' ORDER BY column_id"),
            QStringList({"ID|NUMBER|N|", "NAME|VARCHAR2|N|'b'", "CODE2|VARCHAR2|Y|", "NEWCOL|VARCHAR2|Y|'z'"}));
  // The existing row keeps 'a', because a changed default applies to new rows only, but it
  // receives 'z' because adding a column with a default fills the rows already there.
  EXPECT_EQ(Rows("SELECT id, name, code2, newcol FROM HR.ROUNDTRIP"), QStringList("1|a|c1|z"));
  EXPECT_EQ(Rows("SELECT status FROM all_triggers WHERE owner = 'HR' AND trigger_name = 'ROUNDTRIP_BI'"), QStringList("ENABLED"));
  // Reloaded, the dialog has nothing left to change.
  D.reset();
  std::unique_ptr<TAlterTableDialog> Again(AlterTableDialog());
  Again->Prepare(FSession.get(), "HR", "ROUNDTRIP");
  EXPECT_EQ(Source(Again.get()), "COMMIT;");
}

TEST_F(DdlDialogsTest, RecreateCopiesTheDataAndKeepsKeyDefaultAndGrants) {
  // SetUp knows nothing of these tables. RC_OLD is the name under which recreating leaves the
  // former table, so a copy from an earlier run would be in the way.
  Try("DROP TABLE HR.RC PURGE");
  Try("DROP TABLE HR.RC_OLD PURGE");
  Try("CREATE ROLE APP_ROLE");
  FSession->ExecSQL("CREATE TABLE HR.RC (ID NUMBER(5) CONSTRAINT RC_PK PRIMARY KEY, V VARCHAR2(10) DEFAULT 'd')");
  FSession->ExecSQL("INSERT INTO HR.RC (ID, V) VALUES (7, 'seven')");
  FSession->ExecSQL("COMMIT");
  FSession->ExecSQL("GRANT SELECT ON HR.RC TO APP_ROLE");
  std::unique_ptr<TAlterTableDialog> D(AlterTableDialog());
  D->Prepare(FSession.get(), "HR", "RC");
  D->RecreateTableRadioButton->setChecked(true);
  // Record numbers count from 0, so this selects V. Moving it up makes it row 0, which is the row
  // renamed to VAL below.
  D->ColumnsQuery->SetRecNo(1);
  EXPECT_TRUE(D->MoveUpAction->isEnabled());
  D->MoveUpAction->trigger();
  D->ColumnsDBGrid->EditCell(0, "COLUMN_NAME", "VAL");
  const QString Text = Source(D.get());
  EXPECT_TRUE(Text.contains("  VAL VARCHAR2(10)  DEFAULT 'd',")) << Text.toStdString();
  // The copy reads the old table, so it uses the old name V but the new order: V fills VAL, and ID
  // follows.
  EXPECT_TRUE(Text.contains("  SELECT V, ID")) << Text.toStdString();
  ASSERT_TRUE(D->ExecuteSQL()) << FMessages.join(QLatin1Char('\n')).toStdString() << Text.toStdString();
  EXPECT_EQ(Rows("SELECT val, id FROM HR.RC"), QStringList("seven|7"));
  EXPECT_EQ(Rows("SELECT column_name, TRIM(data_default) FROM all_tab_columns WHERE owner = 'HR' AND table_name = 'RC' "
                 "ORDER BY column_id"),
            QStringList({"VAL|'d'", "ID|"}));
  // A constraint name may occur only once in a schema. The key of the former table has to become
  // RC_PK_OLD before the new table can take over RC_PK.
  EXPECT_EQ(Rows("SELECT constraint_name, table_name FROM all_constraints WHERE owner = 'HR' AND constraint_type = 'P' "
                 "AND table_name IN ('RC', 'RC_OLD') ORDER BY 1"),
            QStringList({"RC_PK|RC", "RC_PK_OLD|RC_OLD"}));
  // A grant belongs to the table object and not to its name, so the new table has it only if the
  // text grants it again.
  EXPECT_EQ(Rows("SELECT privilege FROM all_tab_privs WHERE table_schema = 'HR' AND table_name = 'RC' AND grantee = 'APP_ROLE'"),
            QStringList("SELECT"));
}

TEST_F(DdlDialogsTest, RecreateCarriesEveryConstraintIndexCommentAndReferencingKey) {
  // The child goes first, because its foreign key would keep RCX from being dropped.
  for (const char* Drop : {"DROP TABLE HR.RCX_CHILD PURGE", "DROP TABLE HR.RCX PURGE", "DROP TABLE HR.RCX_OLD PURGE"}) Try(Drop);
  Try("CREATE ROLE APP_ROLE");
  // Each statement adds something that a new table would lack unless the dialog carries it over: a
  // unique key, a check, an index, a foreign key from another table, two comments and a grant. The
  // rows are there to test the cascading delete afterwards.
  for (const char* SQL : {
           "CREATE TABLE HR.RCX (ID NUMBER(5) CONSTRAINT RCX_PK PRIMARY KEY, CODE VARCHAR2(10) CONSTRAINT RCX_CODE_UK UNIQUE,"
           " QTY NUMBER(5) CONSTRAINT RCX_QTY_CK CHECK (QTY >= 0), NOTE VARCHAR2(20))",
           "CREATE INDEX HR.RCX_NOTE_I ON HR.RCX (NOTE)",
           "CREATE TABLE HR.RCX_CHILD (ID NUMBER(5), RCX_ID NUMBER(5))",
           "ALTER TABLE HR.RCX_CHILD ADD CONSTRAINT RCX_CHILD_FK FOREIGN KEY (RCX_ID) REFERENCES HR.RCX (ID) ON DELETE CASCADE",
           "COMMENT ON TABLE HR.RCX IS 'kept'", "COMMENT ON COLUMN HR.RCX.NOTE IS 'a note'",
           "INSERT INTO HR.RCX VALUES (1, 'a', 5, 'n')", "INSERT INTO HR.RCX_CHILD VALUES (10, 1)", "COMMIT",
           "GRANT SELECT ON HR.RCX TO APP_ROLE"})
    ASSERT_NO_THROW(FSession->ExecSQL(QString::fromUtf8(SQL))) << SQL;
  std::unique_ptr<TAlterTableDialog> D(AlterTableDialog());
  D->Prepare(FSession.get(), "HR", "RCX");
  D->RecreateTableRadioButton->setChecked(true);
  D->ColumnsDBGrid->EditCell(2, "COLUMN_NAME", "AMOUNT");  // the check follows the rename
  const QString Text = Source(D.get());
  ASSERT_TRUE(D->ExecuteSQL()) << FMessages.join(QLatin1Char('\n')).toStdString() << Text.toStdString();
  // The pattern on the name leaves out constraints named by the server. The condition must read
  // AMOUNT >= 0 although the check was created on QTY.
  EXPECT_EQ(Rows("SELECT constraint_name, constraint_type, search_condition FROM all_constraints WHERE owner = 'HR' "
                 "AND table_name = 'RCX' AND constraint_type IN ('P', 'U', 'C') AND constraint_name LIKE 'RCX%' ORDER BY 1"),
            QStringList({"RCX_CODE_UK|U|", "RCX_PK|P|", "RCX_QTY_CK|C|AMOUNT >= 0"}))
      << Text.toStdString();
  EXPECT_EQ(Rows("SELECT index_name FROM all_indexes WHERE owner = 'HR' AND table_name = 'RCX' AND index_name = 'RCX_NOTE_I'"),
            QStringList("RCX_NOTE_I"));
  // The foreign key of the child is joined to the key it points at. The answer has to be RCX: a
  // key still tied to the former table would show RCX_OLD, and its delete rule must have survived
  // as well.
  EXPECT_EQ(Rows("SELECT k.table_name, r.delete_rule FROM all_constraints r, all_constraints k WHERE r.owner = 'HR' "
                 "AND r.constraint_name = 'RCX_CHILD_FK' AND k.owner = r.r_owner AND k.constraint_name = r.r_constraint_name"),
            QStringList("RCX|CASCADE"));
  EXPECT_EQ(Rows("SELECT comments FROM all_tab_comments WHERE owner = 'HR' AND table_name = 'RCX'"), QStringList("kept"));
  EXPECT_EQ(Rows("SELECT comments FROM all_col_comments WHERE owner = 'HR' AND table_name = 'RCX' AND column_name = 'NOTE'"),
            QStringList("a note"));
  EXPECT_EQ(Rows("SELECT privilege FROM all_tab_privs WHERE table_schema = 'HR' AND table_name = 'RCX'"), QStringList("SELECT"));
  // The dictionary entry is not enough: a quantity of -1 has to be rejected, which proves that the
  // carried check is enforced.
  EXPECT_THROW(FSession->ExecSQL("INSERT INTO HR.RCX VALUES (2, 'b', -1, 'n')"), oradb::EOraError);
  // Deleting the parent has to remove child row 10 through the cascade. The rollback then restores
  // both rows for the part that follows.
  FSession->ExecSQL("DELETE FROM HR.RCX WHERE ID = 1");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM HR.RCX_CHILD"), QStringList("0"));
  FSession->ExecSQL("ROLLBACK");

  // Dropping the indexed column would lose the index: refused, with the reason.
  D.reset();
  // A new dialog reads the table as it is now, with AMOUNT in place of QTY. The columns are ID,
  // CODE, AMOUNT and NOTE, so record 3 is NOTE.
  D.reset(AlterTableDialog());
  D->Prepare(FSession.get(), "HR", "RCX");
  D->RecreateTableRadioButton->setChecked(true);
  D->ColumnsQuery->SetRecNo(3);
  D->DeleteColumnAction->trigger();
  // In place of a script the text is a comment that gives the reasons. ExecuteSQL then returns
  // false and shows them, and the table keeps its NOTE column.
  EXPECT_TRUE(Source(D.get()).startsWith("-- Recreate Table cannot carry over:")) << Source(D.get()).toStdString();
  FMessages.clear();
  EXPECT_FALSE(D->ExecuteSQL());
  EXPECT_TRUE(FMessages.join('\n').contains("Index RCX_NOTE_I: its column NOTE is dropped.")) << FMessages.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM all_tab_columns WHERE owner = 'HR' AND table_name = 'RCX' AND column_name = 'NOTE'"),
            QStringList("1"));
}

TEST_F(DdlDialogsTest, PasswordsStayMaskedUnlessShown) {
  Try("DROP USER DLG_USER CASCADE");
  std::unique_ptr<TCreateUserDialog> D(CreateUserDialog());
  D->Prepare(FSession.get(), "HR");
  D->UsernameEdit->setText("DLG_USER");
  D->PasswordEdit->setText("s3cret-pw");
  const QString Shown = Source(D.get());
  // The placeholder stands only in the text meant for display; ExecuteText, checked further down,
  // has the real password in quotes.
  EXPECT_EQ(Shown, Lines({"CREATE USER DLG_USER IDENTIFIED BY <password>;", "", "ALTER USER DLG_USER DEFAULT ROLE ALL;"}));
  // Two roles granted, the second with Admin: two GRANT lines after the empty line.
  TVXStringGrid* Roles = D->RolesStringGrid;
  // Row 0 is the heading. Column 0 holds the role, column 1 whether it is granted and column 2 the
  // admin option.
  Roles->SetRowCount(3);
  Roles->SetCells(0, 1, "R1");
  Roles->SetCells(1, 1, "True");
  Roles->SetCells(2, 1, "False");
  Roles->SetCells(0, 2, "R2");
  Roles->SetCells(1, 2, "True");
  Roles->SetCells(2, 2, "True");
  EXPECT_EQ(Source(D.get()), Lines({"CREATE USER DLG_USER IDENTIFIED BY <password>;", "", "GRANT R1 TO DLG_USER;",
                                    "GRANT R2 TO DLG_USER WITH ADMIN OPTION;", "ALTER USER DLG_USER DEFAULT ROLE ALL;"}));
  // Back to the heading row alone: this test does not create R1 and R2, so granting them would
  // make the later ExecuteSQL fail.
  Roles->SetRowCount(1);
  // The clipboard has to receive the masked text too, since copying takes it out of the dialog.
  D->CopyToClipboardAction->trigger();
  EXPECT_FALSE(QApplication::clipboard()->text().contains("s3cret"));
  EXPECT_TRUE(D->ExecuteText().contains("IDENTIFIED BY \"s3cret-pw\";"));
  D->ShowPasswordsCheckBox->setChecked(true);
  EXPECT_TRUE(D->SourceText().contains("\"s3cret-pw\""));
  ASSERT_TRUE(D->ExecuteSQL()) << FMessages.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT username FROM all_users WHERE username = 'DLG_USER'"), QStringList("DLG_USER"));
  // The password is written between double quotes, so one inside it would end it early. Oracle
  // allows no such character there, and the field check refuses it.
  D->PasswordEdit->setText("a\"b");
  EXPECT_FALSE(D->CheckFields());

  std::unique_ptr<TCreateDBLinkDialog> L(CreateDBLinkDialog());
  L->Prepare(FSession.get(), "HR");
  L->LinkNameEdit->setText("REMOTE");
  L->UserNameEdit->setText("SCOTT");
  L->PasswordEdit->setText("tiger-1");
  L->ServiceNameComboBox->setCurrentText("ORCL");
  EXPECT_EQ(Source(L.get()), Lines({"CREATE PUBLIC DATABASE LINK REMOTE", "  CONNECT TO SCOTT", "  IDENTIFIED BY <password>",
                                    "  USING 'ORCL';"}));
  EXPECT_TRUE(L->ExecuteText().contains("IDENTIFIED BY \"tiger-1\""));

  // The password dialog opens empty however it was left.
  TChangeUserPasswordDialog* P = ChangeUserPasswordDialog();
  // The second round is the one that counts: the dialog object is the same, and the password typed
  // in the first round must not be found again.
  for (int Use = 0; Use < 2; ++Use) {
    QString Before;
    // The field is read while the dialog is open, since what it holds on opening cannot be seen
    // once a new password has been typed.
    WhenModal([&Before](QWidget* W) {
      auto* Dlg = static_cast<TChangeUserPasswordDialog*>(W);
      Before = Dlg->PasswordEdit->text();
      Dlg->PasswordEdit->setText("n3w-pw");
      Dlg->accept();
    });
    ASSERT_TRUE(P->Open("DLG_USER"));
    EXPECT_EQ(Before, QString());
    EXPECT_EQ(P->GetSQL(), "ALTER USER DLG_USER IDENTIFIED BY \"n3w-pw\"");
    EXPECT_EQ(P->windowTitle(), "Change Password of DLG_USER");
  }
  // This dialog is held by a plain pointer, so the test deletes it itself.
  delete P;
}

TEST_F(DdlDialogsTest, ViewDialogsWriteAndReadBack) {
  FSession->ExecSQL("CREATE TABLE HR.EMP (A NUMBER, B NUMBER)");
  Try("DROP VIEW HR.V");
  std::unique_ptr<TCreateViewDialog> D(CreateViewDialog());
  D->Prepare(FSession.get(), "HR");
  D->ViewNameEdit->setText("V");
  for (const char* N : {"A", "B"}) {
    D->AddColumnAction->trigger();
    D->ColumnsDBGrid->EditCell(D->ColumnsQuery->RecNo(), "COLUMN_NAME", N);
  }
  // The query is entered without a semicolon; the generated text adds it.
  D->SQLInkEdit->SetText("SELECT a, b FROM emp");
  EXPECT_EQ(Source(D.get()), Lines({"CREATE OR REPLACE VIEW HR.V", "(A, B) AS", "SELECT a, b FROM emp;"}));
  ASSERT_TRUE(D->ExecuteSQL()) << FMessages.join('\n').toStdString();
  std::unique_ptr<TAlterViewDialog> A(AlterViewDialog());
  A->Prepare(FSession.get(), "HR", "V");
  ASSERT_EQ(A->ColumnsQuery->RecordCount(), 2);
  A->ColumnCommentsDBGrid->EditCell(1, "COLUMN_COMMENT", "second");
  // The view has to be loaded with its two columns before a comment on row 1 can be written as one
  // for column B. Other statements may precede it, so only the end of the text is compared.
  EXPECT_TRUE(Source(A.get()).endsWith("COMMENT ON COLUMN HR.V.B IS 'second';")) << Source(A.get()).toStdString();
  A->ColumnsDBGrid->EditCell(0, "COLUMN_NAME", "A2");
  A->SQLInkEdit->SetText("SELECT 1 FROM dual");
  // Resetting drops the edits to names and query and goes back to the stored view: A2 is A again,
  // and the query reads from emp. The comment is then entered again, so it is the change that gets
  // saved.
  A->ResetColumnsAction->trigger();
  EXPECT_EQ(A->ColumnsQuery->Value(0, "COLUMN_NAME"), "A");
  EXPECT_TRUE(A->SQLInkEdit->Text().contains("emp")) << A->SQLInkEdit->Text().toStdString();
  A->ColumnCommentsDBGrid->EditCell(1, "COLUMN_COMMENT", "second");
  ASSERT_TRUE(A->ExecuteSQL()) << FMessages.join('\n').toStdString();
  EXPECT_EQ(Rows("SELECT comments FROM all_col_comments WHERE owner = 'HR' AND table_name = 'V' AND column_name = 'B'"),
            QStringList("second"));
}

TEST_F(DdlDialogsTest, BrowserActionsOpenTheirDialogs) {
  // The frame is not connected yet, and the actions must be enabled even so.
  TSchemaBrowserFrame Frame;
  for (const char* Name : {"CreateTableAction", "CreateViewAction", "CreateFunctionAction", "CreateProcedureAction",
                           "CreatePackageAction", "CreateTriggerAction", "CreateConstraintAction", "CreateIndexAction",
                           "CreateSequenceAction", "CreateSynonymAction", "CreateDBLinkAction", "CreateUserAction",
                           "CreateConstraintForObjectAction", "CreateIndexForObjectAction", "CreateSynonymForObjectAction",
                           "CreateTriggerForObjectAction", "GrantPrivilegesForObjectAction", "AlterTableAction",
                           "AlterViewAction", "ChangeUserPasswordAction"})
    EXPECT_TRUE(Frame.Action(Name)->isEnabled()) << Name;
  QString Opened;
  WhenModal([&Opened](QWidget* W) {
    Opened = W->objectName();
    static_cast<QDialog*>(W)->reject();
  });
  // The call blocks until the dialog closes. Canceling must leave no message behind, neither a
  // confirmation nor an error.
  Frame.ExecuteCreate("Table");
  EXPECT_EQ(Opened, "CreateTableDialog");
  EXPECT_TRUE(FMessages.isEmpty());

  // Connected on HR: the new table is made there, confirmed and listed.
  ASSERT_TRUE(Frame.Connect(QStringLiteral("HARBOUR/%1@QUILLET_DEMO").arg(KDemoPassword)));
  Frame.SetSchemaParam("HR");
  WhenModal([](QWidget* W) {
    auto* D = static_cast<TCreateTableDialog*>(W);
    D->TableNameEdit->setText("T1");
    D->AddColumnAction->trigger();
    D->ColumnsDBGrid->EditCell(0, "COLUMN_NAME", "X");
    D->ColumnsDBGrid->EditCell(0, "DATA_TYPE", "DATE");
    // This one click starts the whole chain: the field check, running the text, the confirmation
    // and the update of the tree.
    D->OKButton->click();
  });
  Frame.Action("CreateTableAction")->trigger();
  EXPECT_EQ(FMessages, QStringList("Table created."));
  EXPECT_EQ(Rows("SELECT owner FROM all_tables WHERE table_name = 'T1'"), QStringList("HR"));
  // The test does not refresh the tree itself, so finding T1 here proves that the action did.
  TObjectTreeItem* Tables = Frame.ObjectTreeFrame()->FolderItem("Tables");
  ASSERT_NE(Tables, nullptr);
  QStringList Names;
  for (int I = 0; I < Tables->childCount(); ++I) Names << static_cast<TObjectTreeItem*>(Tables->child(I))->Rec.NodeText;
  EXPECT_TRUE(Names.contains("T1")) << Names.join(',').toStdString();
}

TEST_F(DdlDialogsTest, DropConfirmationsAnswerTheirOptions) {
  std::unique_ptr<TDropTableDialog> D(DropTableDialog());
  WhenModal([](QWidget* W) {
    auto* Dlg = static_cast<TDropTableDialog*>(W);
    Dlg->PurgeCheckBox->setChecked(true);
    Dlg->accept();
  });
  ASSERT_TRUE(D->Open("T"));
  // The label and both options are read after the dialog has closed, so they must keep their
  // values until then. Only Purge was ticked, and cascading has to stay off on its own.
  EXPECT_EQ(D->MessageLabel->text(), "Drop table T, are you sure?");
  EXPECT_FALSE(D->GetCascadeConstraints());
  EXPECT_TRUE(D->GetPurge());
  EXPECT_GE(D->width(), 180);
  std::unique_ptr<TDropUserDialog> U(DropUserDialog());
  WhenModal([](QWidget* W) { static_cast<QDialog*>(W)->reject(); });
  EXPECT_FALSE(U->Open("BOB"));
  EXPECT_FALSE(U->GetCascadeObjects());
}

TEST_F(DdlDialogsTest, TheTreeMenuAltersTheTableRightClicked) {
  FSession->ExecSQL("CREATE TABLE HR.T1 (A NUMBER, B VARCHAR2(9))");
  TSchemaBrowserFrame Frame;
  Frame.resize(900, 600);
  Frame.show();
  ASSERT_TRUE(Frame.Connect(QStringLiteral("HARBOUR/%1@QUILLET_DEMO").arg(KDemoPassword)));
  Frame.SetSchemaParam("HR");
  Frame.Refresh();
  QTreeWidget* Tree = Frame.ObjectTreeFrame()->VirtualDrawTree();
  TObjectTreeItem* Tables = Frame.ObjectTreeFrame()->FolderItem("Tables");
  ASSERT_NE(Tables, nullptr);
  Tables->setExpanded(true);
  QTreeWidgetItem* T1 = nullptr;
  for (int I = 0; I < Tables->childCount(); ++I)
    if (static_cast<TObjectTreeItem*>(Tables->child(I))->Rec.NodeText == "T1") T1 = Tables->child(I);
  ASSERT_NE(T1, nullptr);
  // No page was shown for the table: the right click alone names it.
  Tree->scrollToItem(T1);
  const QPoint At = Tree->visualItemRect(T1).center();
  // A simulated press does not produce a context menu event as a real right click does, so one is
  // sent by hand at the same spot. Positions are relative to the viewport, while the event also
  // needs the global point.
  QTest::mousePress(Tree->viewport(), Qt::RightButton, {}, At);
  QContextMenuEvent Menu(QContextMenuEvent::Mouse, At, Tree->viewport()->mapToGlobal(At));
  QApplication::sendEvent(Tree->viewport(), &Menu);
  // An open popup takes over mouse and keyboard input, so it is closed before the button is
  // released and the action triggered.
  if (auto* Popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) Popup->close();
  QTest::mouseRelease(Tree->viewport(), Qt::RightButton, {}, At);
  QString Name;
  // The starting values, an empty name and -1, cannot come from a loaded table, so they show if
  // the dialog never opened.
  int Columns = -1;
  WhenModal([&Name, &Columns](QWidget* W) {
    auto* D = static_cast<TAlterTableDialog*>(W);
    Name = D->TableNameEdit->text();
    Columns = D->ColumnsQuery->RecordCount();
    D->reject();
  });
  Frame.Action("AlterTableAction")->trigger();
  EXPECT_EQ(Name, "T1");
  EXPECT_EQ(Columns, 2);
}

TEST_F(DdlDialogsTest, ADialogWhoseTextFailsStaysOpenWithItsInput) {
  FSession->ExecSQL("CREATE TABLE HR.T1 (A NUMBER)");
  TSchemaBrowserFrame Frame;
  ASSERT_TRUE(Frame.Connect(QStringLiteral("HARBOUR/%1@QUILLET_DEMO").arg(KDemoPassword)));
  Frame.SetSchemaParam("HR");
  int Shown = 0;
  QString Kept;
  // Each showing is handled once: OK and Cancel hide the dialog at once.
  QTimer Poll;
  // WhenModal fires once, but here the dialog has to be met twice: first to send a text that
  // fails, then to look at what is left. A repeating timer does both, and the counter tells the
  // two showings apart.
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    auto* D = qobject_cast<TCreateTableDialog*>(QApplication::activeModalWidget());
    if (!D || !D->isVisible()) return;
    if (++Shown == 1) {
      D->TableNameEdit->setText("T1");  // taken: the text fails
      D->AddColumnAction->trigger();
      D->ColumnsDBGrid->EditCell(0, "COLUMN_NAME", "X");
      D->ColumnsDBGrid->EditCell(0, "DATA_TYPE", "DATE");
      D->OKButton->click();
    } else {
      // Name and row count are joined so that one comparison covers both: T1/1 means that the name
      // and the single column survived the failure.
      Kept = D->TableNameEdit->text() + "/" + QString::number(D->ColumnsQuery->RecordCount());
      D->reject();
    }
  });
  Poll.start(10);
  Frame.Action("CreateTableAction")->trigger();
  EXPECT_EQ(Shown, 2);
  EXPECT_EQ(Kept, "T1/1");
  // The failure is reported exactly once, and no confirmation follows it. ORA-00955 is Oracle's
  // error for a name already in use.
  ASSERT_EQ(FMessages.size(), 1);
  EXPECT_TRUE(FMessages[0].startsWith("ORA-00955")) << FMessages[0].toStdString();
}

TEST_F(DdlDialogsTest, ASequenceWithTheDialogsOwnDefaultsIsCreated) {
  Try("DROP SEQUENCE HR.SEQ_DEFAULTS");
  std::unique_ptr<TCreateSequenceDialog> Q(CreateSequenceDialog());
  Q->Prepare(FSession.get(), "HR");
  Q->SequenceNameEdit->setText("SEQ_DEFAULTS");
  // Apart from the name no field was touched, so this shows that the server accepts the limits,
  // cache and order settings the dialog starts with.
  ASSERT_TRUE(Q->ExecuteSQL()) << FMessages.join('\n').toStdString();
  // The first value drawn is the START WITH value, 1.
  EXPECT_EQ(Rows("SELECT HR.SEQ_DEFAULTS.NEXTVAL FROM dual"), QStringList("1"));
  // Beyond 28 digits a bound is no number a sequence can have.
  EXPECT_THROW(FSession->ExecSQL("CREATE SEQUENCE HR.SEQ_WIDE MAXVALUE 99999999999999999999999999999"),
               oradb::EOraError);
}

}  // namespace
