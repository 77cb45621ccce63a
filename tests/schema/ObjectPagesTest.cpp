// The object pages on the right of the schema-browser page, on the demo
// server: the table page's tabs, its data with named filters and sorts,
// editing with Commit and Rollback, the DDL script, and the pages of the
// other object kinds.
#include "SchemaPageFixture.h"

#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "controls/VXInkEdit.h"
#include "controls/VXTreeWidget.h"
#include "editor/highlight/InkStyleTypes.h"
#include "db/OraDataSet.h"
#include "schema/SchemaLib.h"
#include "schema/SchemaObjectLib.h"
#include "schema/pages/DBGrid.h"
#include "schema/pages/DBGridSearchPanel.h"
#include "schema/pages/DataFilterSort.h"
#include "schema/pages/DataTab.h"
#include "schema/pages/ObjectPages.h"
#include "schema/pages/PageCustomize.h"
#include "schema/pages/TableBrowser.h"
#include "schema/pages/TableSourceOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QToolButton>
#include <QTreeWidget>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// Test fixture that gives each test a newly made REGION table in HARBOUR with the rows 1 North, 2
// South and 3 East. Tests compare against these exact names, IDs and code letters, so a change to
// the rows or columns here changes expected values throughout. A test that needs STORE, REGION_V,
// REGION_SEQ or the trigger makes it itself, and the drops in SetUp() clear it away before the
// next test.
class ObjectPagesTest : public SchemaBrowserPageTest {
 protected:
  void SetUp() override {
    SchemaBrowserPageTest::SetUp();
    // A fatal assertion in the base SetUp() returns from that function alone, so without this
    // check the statements below would run on a session that may not have been opened.
    if (HasFatalFailure()) return;
    // The engine keeps a table's trigger when the table is dropped: it goes first.
    for (const char* Drop : {"DROP TRIGGER REGION_BI", "DROP TABLE STORE PURGE",
                             "DROP TABLE REGION CASCADE CONSTRAINTS PURGE", "DROP VIEW REGION_V",
                             "DROP SEQUENCE REGION_SEQ"}) {
      // A drop fails when the object is not there, which is the normal case for those that just
      // some tests create. Each statement has its own try, so one missing object does not keep the
      // others from being dropped. STORE goes before REGION because its foreign key points at it.
      try {
        FSession->ExecSQL(Drop);
      } catch (const std::exception&) {
      }
    }
    // NAME and CODE differ from ID on purpose: ID is NOT NULL, NAME has a column comment and CODE
    // a default but no comment. The script test relies on this mix to see the clauses both present
    // and absent.
    FSession->ExecSQL(
        "CREATE TABLE REGION (ID NUMBER(4) NOT NULL, NAME VARCHAR2(40), CODE VARCHAR2(3) DEFAULT 'XX')");
    FSession->ExecSQL("COMMENT ON TABLE REGION IS 'Sales regions'");
    FSession->ExecSQL("COMMENT ON COLUMN REGION.NAME IS 'Region name'");
    // The index is made before the constraint of the same name, so the primary key takes over this
    // index instead of making its own. The script test expects both statements, in this order.
    FSession->ExecSQL("CREATE UNIQUE INDEX REGION_PK ON REGION (ID)");
    FSession->ExecSQL("ALTER TABLE REGION ADD CONSTRAINT REGION_PK PRIMARY KEY (ID)");
    // The list ends with COMMIT, so a later Rollback in a test goes back to these three rows and
    // not to an empty table.
    for (const char* Row : {"INSERT INTO REGION VALUES (1, 'North', 'N')", "INSERT INTO REGION VALUES (2, 'South', 'S')",
                            "INSERT INTO REGION VALUES (3, 'East', 'E')", "COMMIT"})
      FSession->ExecSQL(Row);
    // REGION was made after the base SetUp(), so the tree is read again here; otherwise
    // Select("Tables", "REGION") could work from an older list.
    FTree->Refresh();
  }
  // Each statement of a generated script, run in order.
  void RunScript(const QString& Script) {
    // The text is cut at a semicolon followed by a line break. "A;\r\n\r\nB;" gives "A" and
    // "\r\nB;", and trimming and chopping make them "A" and "B". The last statement has no line
    // break after it and so still carries its semicolon, which a single SQL statement sent to
    // Oracle must not have. A PL/SQL block would be cut at its inner semicolons, so this suits
    // plain statements alone.
    for (const QString& Statement : Script.split(";\r\n", Qt::SkipEmptyParts)) {
      const QString S = Statement.trimmed().endsWith(';') ? Statement.trimmed().chopped(1) : Statement.trimmed();
      if (!S.isEmpty()) FSession->ExecSQL(S);
    }
  }
  void TearDown() override {
    // The filter and sort dialogs are reached through global functions and their lists outlive a
    // single test. An entry left for HARBOUR.REGION would otherwise filter or sort the rows of the
    // next test.
    DataFilterDialog()->ValuesList().Lines().clear();
    DataSortDialog()->ValuesList().Lines().clear();
    SchemaBrowserPageTest::TearDown();
  }
  TTableBrowserFrame* Table() { return FPage->TableBrowserFrame(); }
  void ShowTab(TObjectBrowserFrame* F, const QString& Caption) {
    // An unknown caption leaves the current tab as it was, and the assertion below then reports
    // it. That assertion returns from this helper and not from the calling test, so the test runs
    // on after such a failure.
    for (int I = 0; I < F->PageControl()->count(); ++I)
      if (F->PageControl()->PageCaption(I) == Caption) F->PageControl()->setCurrentIndex(I);
    ASSERT_EQ(F->ActiveCaption(), Caption);
  }
  // Returns the displayed text of one field for the whole result set. The rows are fetched to the
  // end first, because RecordCount() is the loop's limit. Record numbers start at 1, unlike the
  // row numbers of the grid's model, and an unsorted query gives its values in the order of the
  // dataset.
  QStringList Column(oradb::TOraDataSet* Q, const QString& Field) {
    QStringList L;
    Q->FetchAllRows();
    for (int R = 1; R <= Q->RecordCount(); ++R)
      L << Q->Fields(Q->FieldByName(Field)->Index())->TextOf(Q->RecordValue(R, Q->FieldByName(Field)->Index()));
    return L;
  }
  // Asks the server through a query of its own, so the answer does not depend on what the grid is
  // holding. It runs on FSession and would also see changes this session has sent but not yet
  // committed. The order is by ID, so changing an ID can move a name within the list.
  QStringList RegionNames() {
    oradb::TOraQuery Q;
    Q.SetSession(FSession);
    Q.SetSQLText("SELECT NAME FROM REGION ORDER BY ID");
    Q.Open();
    return Column(&Q, "NAME");
  }
  // The schema-browser page in front, laid out, for clicks where the user clicks.
  void Front() {
    // The page is nested somewhere below one of the main window's tabs, so the tab is found by
    // ancestry and not by index. Handling the pending events afterwards lets the layout settle;
    // without it the rectangles that the click tests compute could be out of date.
    for (int I = 0; I < FForm->PageControl()->count(); ++I)
      if (FForm->PageControl()->widget(I)->isAncestorOf(FPage)) FForm->PageControl()->setCurrentIndex(I);
    QApplication::processEvents();
  }
  // A screenshot of the main window with the schema-browser page in front.
  void Shot(const QString& Name) {
    Front();
    // The test fails when the picture cannot be saved; what the picture shows is not compared with
    // anything.
    EXPECT_TRUE(FForm->grab().save(QDir(Artifacts()).filePath(Name)));
  }
};

TEST_F(ObjectPagesTest, TableTabsFill) {
  // STORE is there to give REGION an entry on "Referenced By" and to have a foreign key of its own
  // for the "References" tab checked at the end.
  FSession->ExecSQL("CREATE TABLE STORE (SID NUMBER, REGION_ID NUMBER(4) CONSTRAINT FK_REGION REFERENCES REGION (ID))");
  FSession->ExecSQL("CREATE SEQUENCE REGION_SEQ START WITH 5");
  FSession->ExecSQL("CREATE OR REPLACE TRIGGER REGION_BI BEFORE INSERT ON REGION FOR EACH ROW\nBEGIN\n  NULL;\nEND;");
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  ASSERT_NE(Table(), nullptr);
  EXPECT_FALSE(Table()->isHidden());
  EXPECT_TRUE(FPage->RightPanel()->text().isEmpty());
  // Blanks are removed from the names before comparing, so padding in this field does not matter
  // to the test.
  EXPECT_EQ(Column(Table()->Query("ColumnsQuery"), "Column Name").replaceInStrings(" ", ""),
            QStringList({"ID", "NAME", "CODE"}));
  // Each entry holds the tab caption, the query behind it, the field to read and the expected
  // values in order. The Data tab has an empty query name because its rows come from the tab's own
  // DataQuery(). The "Check" row on Constraints is ID's NOT NULL, which Oracle keeps as a check
  // constraint.
  const QList<std::tuple<QString, QString, QString, QStringList>> Tabs = {
      {"Constraints", "ConstraintsQuery", "Type", {"Primary Key", "Check"}},
      {"Triggers", "TriggersQuery", "Trigger Name", {"REGION_BI"}},
      {"Indexes", "IndexesQuery", "Index Name", {"REGION_PK"}},
      {"Referenced By", "ReferencedByQuery", "Table", {"STORE"}},
      {"Data", "", "NAME", {"North", "South", "East"}}};
  for (const auto& [Caption, QueryName, Field, Values] : Tabs) {
    ShowTab(Table(), Caption);
    // The query is looked up after the tab is shown, so the checks below tell whether showing a
    // tab leaves its query open with the right rows.
    oradb::TOraDataSet* Q = QueryName.isEmpty() ? Table()->DataTab()->DataQuery() : Table()->Query(QueryName);
    ASSERT_NE(Q, nullptr) << Caption.toStdString();
    EXPECT_TRUE(Q->Active()) << Caption.toStdString();
    EXPECT_EQ(Column(Q, Field), Values) << Caption.toStdString();
  }
  EXPECT_EQ(Table()->DataTab()->StatusText(), "Row 1 of 3 total");
  ShowTab(Table(), "Triggers");
  EXPECT_TRUE(Table()->Editor("TriggerInkEdit")->Text().startsWith("CREATE OR REPLACE TRIGGER REGION_BI"))
      << Table()->Editor("TriggerInkEdit")->Text().toStdString();
  // One enabled trigger selected: Disable and Drop, not Enable.
  Table()->Grid("TriggersDBGrid")->SelectRecords({1});
  // SelectRecords() counts from 1, so the selection is REGION_BI, which is enabled at this point.
  // The action states must follow the selection and the status of the selected trigger.
  EXPECT_FALSE(Table()->Action("EnableTriggerAction")->isEnabled());
  EXPECT_TRUE(Table()->Action("DisableTriggerAction")->isEnabled());
  // The status is read next from the same query without refreshing it here, so the action itself
  // has to bring the grid up to date after changing the trigger.
  Table()->Action("DisableTriggerAction")->trigger();
  EXPECT_EQ(Column(Table()->Query("TriggersQuery"), "Status"), QStringList({"Disabled"}));
  ShowTab(Table(), "Data");
  EXPECT_TRUE(FPage->DataQueryOpened());
  Shot("table_page.png");
  // The constraint's columns follow the constraint.
  ShowTab(Table(), "Constraints");
  EXPECT_EQ(Column(Table()->Query("ConstraintColumnsQuery"), "Constraint Column"), QStringList({"REGION.ID"}));
  // The store's foreign key shows the referenced key on the References tab of STORE.
  ASSERT_NE(Select("Tables", "STORE"), nullptr);
  ShowTab(Table(), "References");
  EXPECT_EQ(Column(Table()->Query("ReferencesQuery"), "Ref. Table"), QStringList({"REGION"}));
  EXPECT_EQ(Column(Table()->Query("ReferencesQuery"), "Foreign Key"), QStringList({"FK_REGION"}));
  // Selecting the same table again keeps the rows; Ctrl+F and Ctrl+S belong to the table page.
  EXPECT_EQ(Table()->DataTab()->FilterAction()->shortcut(), QKeySequence("Ctrl+F"));
  // Qt treats a shortcut held by two active actions in one window as ambiguous and triggers
  // neither, so the view page must not hold Ctrl+F while the table page does.
  EXPECT_TRUE(FPage->ViewBrowserFrame()->DataTab()->FilterAction()->shortcut().isEmpty());
  // The same call must take Ctrl+F away from the table page again, which the next line checks.
  FPage->SetShortCuts(true);
  EXPECT_TRUE(Table()->DataTab()->FilterAction()->shortcut().isEmpty());
}

// Names with a quote or a blank reach the page's SQL quoted.
TEST_F(ObjectPagesTest, OddNamesAreQuoted) {
  // The test creates neither "My Table" nor "O'Brien", so both have to be in the demo schema. The
  // first name needs double quotes for its blank and mixed case, the second for its apostrophe.
  ASSERT_NE(Select("Tables", "My Table"), nullptr);
  ShowTab(Table(), "Data");
  EXPECT_TRUE(Table()->DataTab()->DataQuery()->Active());
  // HARBOUR is written bare and the table name quoted, so quoting is decided for each part of the
  // name on its own.
  EXPECT_TRUE(Table()->DataTab()->BuildSQL().startsWith("SELECT * FROM HARBOUR.\"My Table\" WHERE"));
  ASSERT_NE(Select("Tables", "O'Brien"), nullptr);
  EXPECT_TRUE(Table()->TableSource().startsWith("CREATE TABLE HARBOUR.\"O'Brien\"\r\n(\r\n  ID NUMBER\r\n);"))
      << Table()->TableSource().toStdString();
}

TEST_F(ObjectPagesTest, RegionScriptIsReproducedByteForByte) {
  {
    // Deleting the stored options makes the script use the defaults that the expected text is
    // written for. The inner block ends the life of the ini object before the page reads the file.
    TBigIniFile Ini(GetIniFilename());
    Ini.DeleteKey("TableSource", "Options");
    Ini.UpdateFile();
  }
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  ShowTab(Table(), "Source");
  // Names and types are padded to the longest of their column plus one blank. NAME has 4 letters,
  // so ID is followed by 3 blanks; VARCHAR2(40) has 12 characters, so NUMBER(4) with 9 is followed
  // by 4. A column without a comment still gets a COMMENT statement with an empty text, and the
  // last statement has no line break after it.
  const QString Expected = QStringList({"CREATE TABLE HARBOUR.REGION",
                                        "(",
                                        "  ID   NUMBER(4)    NOT NULL,",
                                        "  NAME VARCHAR2(40),",
                                        "  CODE VARCHAR2(3)  DEFAULT 'XX'",
                                        ");",
                                        "",
                                        "COMMENT ON TABLE HARBOUR.REGION IS 'Sales regions';",
                                        "COMMENT ON COLUMN HARBOUR.REGION.ID IS '';",
                                        "COMMENT ON COLUMN HARBOUR.REGION.NAME IS 'Region name';",
                                        "COMMENT ON COLUMN HARBOUR.REGION.CODE IS '';",
                                        "",
                                        "CREATE UNIQUE INDEX HARBOUR.REGION_PK ON HARBOUR.REGION",
                                        "(ID);",
                                        "",
                                        "ALTER TABLE HARBOUR.REGION ADD (",
                                        "  CONSTRAINT REGION_PK",
                                        "  PRIMARY KEY (ID));"})
                               .join("\r\n");
  // The editor may hand back lone line feeds or full line ends, and the two replacements bring
  // both to one form. The first turns "\n" into "\r\n", but also "\r\n" into "\r\r\n"; the second
  // mends that, so their order matters.
  EXPECT_EQ(Table()->Editor("SourceInkEdit")->Text().replace("\n", "\r\n").replace("\r\r\n", "\r\n"), Expected);
  EXPECT_EQ(Table()->TableSource(), Expected);
  // Every option off gives an empty script.
  TTableSourceOptionsDialog* O = TableSourceOptionsDialog();
  // With the nine boxes cleared even CREATE TABLE is left out. Save() comes before the next
  // TableSource() call so that the cleared boxes count.
  for (int I = 0; I < 9; ++I) O->CheckBox(I)->setChecked(false);
  O->Save();
  EXPECT_EQ(Table()->TableSource(), "");
}

TEST_F(ObjectPagesTest, GeneratedScriptKeepsADeferrableKeysState) {
  // One key starts deferred, the other is deferrable but starts immediate. Immediate is the
  // default start, so the second one is expected with the bare word DEFERRABLE.
  FSession->ExecSQL("CREATE TABLE STORE (SID NUMBER, REGION_ID NUMBER(4) CONSTRAINT FK_REGION REFERENCES REGION (ID)"
                    " DEFERRABLE INITIALLY DEFERRED, OTHER_ID NUMBER(4) CONSTRAINT FK_OTHER REFERENCES REGION (ID) DEFERRABLE)");
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "STORE"), nullptr);
  const QString Store = Table()->TableSource();
  // The state stands on a line of its own after the REFERENCES line, and the bracket that closes
  // ADD ( follows it. The referenced table is written without its schema.
  EXPECT_TRUE(Store.contains("  FOREIGN KEY (REGION_ID)\r\n  REFERENCES REGION (ID)\r\nDEFERRABLE INITIALLY DEFERRED);")) << Store.toStdString();
  EXPECT_TRUE(Store.contains("  FOREIGN KEY (OTHER_ID)\r\n  REFERENCES REGION (ID)\r\nDEFERRABLE);")) << Store.toStdString();
}

// A deferrable unique key or CHECK is written with its state (an immediate
// CHECK is not, as before), and running the script makes them again.
TEST_F(ObjectPagesTest, GeneratedScriptKeepsDeferrableUniqueKeysAndChecks) {
  // The table mixes the cases: a unique key that starts deferred, a deferrable CHECK, a plain
  // CHECK and a deferrable unique key over two columns. The last is declared at table level
  // because it spans ID and LOT.
  FSession->ExecSQL("CREATE TABLE BIN (ID NUMBER, CODE VARCHAR2(3) CONSTRAINT BIN_CODE UNIQUE DEFERRABLE INITIALLY DEFERRED,"
                    " QTY NUMBER CONSTRAINT BIN_QTY CHECK (QTY > 0) DEFERRABLE, LOT NUMBER CONSTRAINT BIN_LOT CHECK (LOT < 9),"
                    " CONSTRAINT BIN_PAIR UNIQUE (ID, LOT) DEFERRABLE)");
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "BIN"), nullptr);
  const QString Before = Table()->TableSource();
  for (const char* Part : {"  CONSTRAINT BIN_CODE\r\n  UNIQUE (CODE)\r\nDEFERRABLE INITIALLY DEFERRED);",
                           "  CONSTRAINT BIN_QTY\r\n  CHECK (QTY > 0)\r\nDEFERRABLE);",
                           "  CONSTRAINT BIN_PAIR\r\n  UNIQUE (ID, LOT)\r\nDEFERRABLE);"})
    EXPECT_TRUE(Before.contains(QLatin1String(Part))) << Part << "\n" << Before.toStdString();
  // BIN_LOT is immediate and so not part of the script. The table made from the script therefore
  // lacks it, and the final comparison still holds because neither script mentions it.
  EXPECT_FALSE(Before.contains("BIN_LOT")) << Before.toStdString();
  // The table has to go before its script can run. The refresh and new selection afterwards make
  // the page read the new table, so the last check compares two scripts read from the dictionary
  // at different times.
  FSession->ExecSQL("DROP TABLE BIN PURGE");
  RunScript(Before);
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "BIN"), nullptr);
  EXPECT_EQ(Table()->TableSource(), Before);
}

TEST_F(ObjectPagesTest, GeneratedScriptRecreatesTheTable) {
  FSession->ExecSQL("CREATE TABLE STORE (SID NUMBER, REGION_ID NUMBER(4) CONSTRAINT FK_REGION REFERENCES REGION (ID))");
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "STORE"), nullptr);
  // STORE's script is taken while both tables still exist, since its foreign key text depends on
  // REGION.
  const QString Store = Table()->TableSource();
  EXPECT_TRUE(Store.contains("  FOREIGN KEY (REGION_ID)\r\n  REFERENCES REGION (ID));")) << Store.toStdString();
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  const QString Before = Table()->TableSource();
  // STORE goes first because Oracle refuses to drop a table whose primary key is referenced by a
  // foreign key, unless the constraints are dropped along with it.
  FSession->ExecSQL("DROP TABLE STORE PURGE");
  FSession->ExecSQL("DROP TABLE REGION PURGE");
  oradb::TOraQuery Run;
  RunScript(Before);
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  // Equal scripts mean that columns, comments, index and primary key came back as they were. The
  // rows are not part of the script, so REGION is empty here.
  EXPECT_EQ(Table()->TableSource(), Before);
}

// A global temporary table's script makes it again as one, its rows kept as
// long as before; of the physical attributes it carries the tablespace alone.
TEST_F(ObjectPagesTest, TemporaryTableScriptRecreatesIt) {
  {
    TBigIniFile Ini(GetIniFilename());
    // Nine letters switch on the storage and parameter parts as well, so the test can see that
    // most physical attributes are still left out for a temporary table.
    Ini.WriteString("TableSource", "Options", "YYYYYYYYY");
    Ini.UpdateFile();
  }
  // Both kinds are tried because the ON COMMIT clause decides whether rows last for the session or
  // for the transaction. The table name is the same in both rounds, which is why each round ends
  // by dropping it.
  for (const char* Duration : {"PRESERVE", "DELETE"}) {
    FSession->ExecSQL(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE SCRATCH (ID NUMBER(4) NOT NULL, NOTE VARCHAR2(10))"
                                     " ON COMMIT %1 ROWS").arg(QLatin1String(Duration)));
    FTree->Refresh();
    ASSERT_NE(Select("Tables", "SCRATCH"), nullptr);
    const QString Before = Table()->TableSource();
    EXPECT_TRUE(Before.startsWith("CREATE GLOBAL TEMPORARY TABLE HARBOUR.SCRATCH\r\n(\r\n")) << Before.toStdString();
    // The expected text runs from the closing bracket to the semicolon, so an attribute written
    // before or after TABLESPACE would make the check fail.
    EXPECT_TRUE(Before.contains(QStringLiteral("\r\n)\r\nON COMMIT %1 ROWS\r\nTABLESPACE    TEMP;").arg(QLatin1String(Duration))))
        << Before.toStdString();
    FSession->ExecSQL("DROP TABLE SCRATCH");
    RunScript(Before);
    FTree->Refresh();
    ASSERT_NE(Select("Tables", "SCRATCH"), nullptr);
    EXPECT_EQ(Table()->TableSource(), Before);
    FSession->ExecSQL("DROP TABLE SCRATCH");
  }
  // Removing the key puts the default options back for whatever reads the file next.
  TBigIniFile Ini(GetIniFilename());
  Ini.DeleteKey("TableSource", "Options");
  Ini.UpdateFile();
}

// A private temporary table is the session's, not the schema's: the browser does not list it.
TEST_F(ObjectPagesTest, PrivateTemporaryTablesAreNotListed) {
  // The name has to start with ORA$PTT_, the default prefix Oracle demands for private temporary
  // tables.
  FSession->ExecSQL("CREATE PRIVATE TEMPORARY TABLE ORA$PTT_SCRATCH (ID NUMBER) ON COMMIT PRESERVE DEFINITION");
  FTree->Refresh();
  // Finding REGION first shows that the tree is filled, so the null result on the next line means
  // that the table is left out and not that the folder is empty.
  EXPECT_NE(Select("Tables", "REGION"), nullptr);
  EXPECT_EQ(Select("Tables", "ORA$PTT_SCRATCH"), nullptr);
  FSession->ExecSQL("DROP TABLE ORA$PTT_SCRATCH");
}

// With storage and parameters on, the script carries the table's physical
// attributes as the dictionary shows them, and running it makes them again.
TEST_F(ObjectPagesTest, GeneratedStorageRecreatesTheTable) {
  {
    TBigIniFile Ini(GetIniFilename());
    // The PCTFREE, STORAGE and similar clauses checked below need these options to be on; the
    // script for the default options, tested above, has none of them.
    Ini.WriteString("TableSource", "Options", "YYYYYYYYY");
    Ini.UpdateFile();
  }
  // The values differ from Oracle's defaults, so a script that merely wrote the defaults would not
  // pass. They are seen again below in the dictionary's form: NEXT 2M becomes 2 * 1024 * 1024 =
  // 2097152, and PARALLEL 4 appears as PARALLEL without its number.
  FSession->ExecSQL("ALTER TABLE REGION PCTFREE 20 INITRANS 3 CACHE NOLOGGING PARALLEL 4 STORAGE (NEXT 2M BUFFER_POOL KEEP)");
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  const QString Before = Table()->TableSource();
  EXPECT_TRUE(Before.contains("TABLESPACE    USERS\r\nPCTUSED       0\r\nPCTFREE       20\r\nINITRANS      3\r\n"))
      << Before.toStdString();
  EXPECT_TRUE(Before.contains("  NEXT        2097152\r\n") && Before.contains("  BUFFER_POOL KEEP\r\n)\r\nNOLOGGING\r\n"
                                                                                  "NOCOMPRESS\r\nCACHE\r\nPARALLEL\r\nMONITORING;"))
      << Before.toStdString();
  FSession->ExecSQL("DROP TABLE REGION PURGE");
  RunScript(Before);
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  EXPECT_EQ(Table()->TableSource(), Before);
  TBigIniFile Ini(GetIniFilename());
  Ini.DeleteKey("TableSource", "Options");
  Ini.UpdateFile();
}

TEST_F(ObjectPagesTest, NamedFilterAndSortAreApplied) {
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  ShowTab(Table(), "Data");
  TDataFilterDialog* F = DataFilterDialog();
  // A new filter starts with the name "Unnamed" and no condition. A name alone is not enough to
  // accept it, so OK stays disabled until there is text in the condition.
  F->Prepare("REGION", "HARBOUR", {"ID", "NAME"});
  EXPECT_EQ(F->NameEdit()->text(), "Unnamed");
  EXPECT_FALSE(F->OKButton()->isEnabled());
  F->NameEdit()->setText("Big");
  // The three calls build the condition piece by piece, as double clicks on lists would, and give
  // a text that selects ID > 1, that is South and East.
  F->InsertOperator("ID", 0);
  F->InsertOperator(" > ", 0);
  F->InsertOperator("1", 0);
  EXPECT_TRUE(F->OKButton()->isEnabled());
  F->Accept();
  // A table of another schema whose name starts alike keeps its own entries.
  F->ValuesList().Set(DataEntryKey("REGION2", "HARBOUR", "Other"), "ID = 9");
  Table()->UpdateFilterDropDownMenu();
  QStringList Items;
  // Entries with Tag 1 are the named filters; the menu's other actions are passed over. The star
  // stands for a checked action, so "Big*" says that accepting the dialog also made the new filter
  // the chosen one.
  for (QAction* A : Table()->DataTab()->FilterDropDownMenu()->actions())
    if (A->property("Tag").toInt() == 1) Items << A->text() + (A->isChecked() ? "*" : "");
  EXPECT_EQ(Items, QStringList({"Big*"}));
  // The query is opened again explicitly, because the checks after it need rows fetched with the
  // new filter.
  Table()->DataTab()->OpenQuery(true, true);
  EXPECT_EQ(Column(Table()->DataTab()->DataQuery(), "NAME"), QStringList({"South", "East"}));
  EXPECT_TRUE(Table()->DataTab()->FilterInForce());
  // A named sort orders the rows and blocks title sorting; its column is checked and quoted.
  DataSortDialog()->ValuesList().Set(DataEntryKey("REGION", "HARBOUR", "ByName"), "NAME DESC NULLS LAST");
  // The first argument tells the two lists apart: false stands for the sort, true for the filter.
  // The filter Big stays in force here, so two rows remain.
  Table()->DataTab()->ChooseEntry(false, "ByName");
  EXPECT_EQ(Column(Table()->DataTab()->DataQuery(), "NAME"), QStringList({"South", "East"}));
  // South before East is also the order by ID, so the rows alone would not prove that the sort was
  // used. The end of the statement does.
  EXPECT_TRUE(Table()->DataTab()->BuildSQL().endsWith("ORDER BY NAME DESC NULLS LAST"))
      << Table()->DataTab()->BuildSQL().toStdString();
  // A sort text that goes beyond a column with its direction has to be refused with an exception
  // before it becomes part of a statement.
  DataSortDialog()->ValuesList().Set(DataEntryKey("REGION", "HARBOUR", "Bad"), "NAME; DROP TABLE REGION");
  EXPECT_THROW(Table()->DataTab()->ChooseEntry(false, "Bad"), std::exception);
  // The named sort must be taken off first, since it blocks the title clicks tested next. Taking
  // the filter off as well brings back the three rows.
  Table()->DataTab()->NoEntry(false);
  Table()->DataTab()->NoEntry(true);
  EXPECT_EQ(Column(Table()->DataTab()->DataQuery(), "NAME").size(), 3);
  // Title clicks cycle ascending, descending and unsorted.
  const int NameColumn = Table()->DataTab()->DataDBGrid()->ColumnOfField("NAME");
  // The first click gives East, North, South, the second the reverse. The third is checked through
  // QuickSort(), because an unsorted query promises no order of rows.
  Table()->DataTab()->TitleClick(NameColumn);
  EXPECT_EQ(Column(Table()->DataTab()->DataQuery(), "NAME"), QStringList({"East", "North", "South"}));
  Table()->DataTab()->TitleClick(NameColumn);
  EXPECT_EQ(Column(Table()->DataTab()->DataQuery(), "NAME"), QStringList({"South", "North", "East"}));
  Table()->DataTab()->TitleClick(NameColumn);
  EXPECT_TRUE(Table()->DataTab()->QuickSort().isEmpty());
}

TEST_F(ObjectPagesTest, EditThenCommitOrRollbackChangesExactlyThatRow) {
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  ShowTab(Table(), "Data");
  TDataTab* D = Table()->DataTab();
  TVXDBGrid* G = D->DataDBGrid();
  const int Name = G->ColumnOfField("NAME");
  // Model rows count from 0, so row 1 is South.
  ASSERT_TRUE(G->model()->setData(G->model()->index(1, Name), "Southern"));
  EXPECT_TRUE(Table()->Action("CommitAction")->isEnabled());
  // RegionNames() would see an uncommitted change made by its own session, so the old name here
  // shows that the edit is still held by the grid. Commit first sends it and then makes it
  // permanent.
  EXPECT_EQ(RegionNames(), QStringList({"North", "South", "East"}));
  Table()->Action("CommitAction")->trigger();
  EXPECT_EQ(RegionNames(), QStringList({"North", "Southern", "East"}));
  EXPECT_FALSE(Table()->Action("CommitAction")->isEnabled());

  ASSERT_TRUE(G->model()->setData(G->model()->index(0, Name), "Northern"));
  // Rollback is checked on both sides: the server keeps "North", and the grid must drop "Northern"
  // again, along with keeping the "Southern" committed before.
  Table()->Action("RollbackAction")->trigger();
  EXPECT_EQ(RegionNames(), QStringList({"North", "Southern", "East"}));
  EXPECT_EQ(Column(D->DataQuery(), "NAME"), QStringList({"North", "Southern", "East"}));

  // A selected row that is not the current one is the row deleted.
  G->setCurrentIndex(G->model()->index(0, Name));
  // The current row is North (model row 0, record 1) while the selection is East (record 3).
  // Deleting must follow the selection; going by the current record would remove North.
  G->SelectRecords({3});
  ASSERT_EQ(D->DataQuery()->RecNo(), 1);
  // The server rows are read after Commit, so the check covers the deletion as it was finally
  // stored.
  D->DeleteRows();
  Table()->Action("CommitAction")->trigger();
  EXPECT_EQ(RegionNames(), QStringList({"North", "Southern"}));
}

// A server error raised by a user's action shows in the error box and the
// program goes on: a filter the server cannot parse, chosen again from the
// drop-down, then the table clicked in the tree and its Data tab clicked.
TEST_F(ObjectPagesTest, BadFilterErrorsAreShownAndThePageGoesOn) {
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  ShowTab(Table(), "Data");
  TDataTab* D = Table()->DataTab();
  // ORA-01756 is Oracle's error for a string without its closing quote, which is what the filter
  // NOTE = 'x lacks. The count is cumulative, so each later step has to add exactly one message.
  auto Errors = [this] { return int(FMessages.filter("ORA-01756").size()); };
  // The filter action opens a modal dialog and does not return until it closes. The timer is
  // therefore set beforehand and fires inside the dialog's own event loop, where it fills in the
  // fields and clicks OK.
  QTimer::singleShot(0, [] {
    auto* F = qobject_cast<TDataFilterDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(F, nullptr);
    F->NameEdit()->setText("Bad");
    F->InsertOperator("NOTE = 'x", 0);
    QTest::mouseClick(F->OKButton(), Qt::LeftButton);
  });
  D->FilterAction()->trigger();
  EXPECT_EQ(Errors(), 1) << FMessages.join('\n').toStdString();

  QAction* Bad = nullptr;
  // The filter was stored although its query failed, so it can be found in the menu. Choosing it
  // again must run the query once more and report the second error.
  for (QAction* A : D->FilterDropDownMenu()->actions())
    if (A->property("Tag").toInt() == 1 && A->text() == "Bad") Bad = A;
  ASSERT_NE(Bad, nullptr);
  Bad->trigger();
  EXPECT_EQ(Errors(), 2);

  // The folder first, then a click on the table.
  QTreeWidget* Tree = FTree->VirtualDrawTree();
  // An empty name selects the folder itself. Moving the selection away from REGION makes the click
  // below a real change of node, which is what loads the page again.
  TObjectTreeItem* Folder = Select("Tables", QString());
  ASSERT_NE(Folder, nullptr);
  QTreeWidgetItem* Item = nullptr;
  for (int I = 0; I < Folder->childCount(); ++I)
    if (static_cast<TObjectTreeItem*>(Folder->child(I))->Rec.NodeText == "REGION") Item = Folder->child(I);
  ASSERT_NE(Item, nullptr);
  Front();
  // The row has to be visible before its rectangle is taken, and the click is sent to the viewport
  // because in Qt's item views that is the widget that receives mouse events.
  Tree->scrollToItem(Item);
  QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, Tree->visualItemRect(Item).center());
  EXPECT_EQ(Errors(), 3);
  // The page shows, so that its filter menu can put the query right.
  EXPECT_FALSE(Table()->isHidden());

  // The Data tab is left first, since clicking the tab that is already current would change
  // nothing. The click on its header then opens the failing query for the fourth time.
  ShowTab(Table(), "Columns");
  Front();
  QTabBar* Tabs = Table()->PageControl()->tabBar();
  for (int I = 0; I < Tabs->count(); ++I)
    if (Table()->PageControl()->PageCaption(I) == "Data") QTest::mouseClick(Tabs, Qt::LeftButton, {}, Tabs->tabRect(I).center());
  EXPECT_EQ(Table()->ActiveCaption(), "Data");
  EXPECT_EQ(Errors(), 4);

  // Without the filter the rows show again.
  D->NoEntry(true);
  EXPECT_EQ(Column(D->DataQuery(), "NAME").size(), 3);
}

// Sorting by a column whose name holds a blank, by title clicks and by a named sort.
TEST_F(ObjectPagesTest, ColumnsWithBlanksSort) {
  // SetUp() does not drop SHIP_LOG, so a table left behind by an interrupted run is removed here.
  try {
    FSession->ExecSQL("DROP TABLE SHIP_LOG PURGE");
  } catch (const std::exception&) {
  }
  FSession->ExecSQL("CREATE TABLE SHIP_LOG (\"x y\" NUMBER, NOTE VARCHAR2(10))");
  // The rows go in as 2, 1, 3, so neither the ascending nor the descending result can be mistaken
  // for the order of insertion.
  for (const char* Row : {"INSERT INTO SHIP_LOG VALUES (2, 'b')", "INSERT INTO SHIP_LOG VALUES (1, 'a')",
                          "INSERT INTO SHIP_LOG VALUES (3, 'c')", "COMMIT"})
    FSession->ExecSQL(Row);
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "SHIP_LOG"), nullptr);
  ShowTab(Table(), "Data");
  TDataTab* D = Table()->DataTab();
  QHeaderView* Header = D->DataDBGrid()->horizontalHeader();
  // Clicks the middle of the column's title as a user would, so the mouse handling of the header
  // is tested too. sectionViewportPosition() allows for horizontal scrolling, and the column is
  // looked up anew each time because sorting reopens the query.
  auto ClickTitle = [&] {
    Front();
    const int C = D->DataDBGrid()->ColumnOfField("x y");
    ASSERT_GE(C, 0);
    QTest::mouseClick(Header->viewport(), Qt::LeftButton, {},
                      QPoint(Header->sectionViewportPosition(C) + Header->sectionSize(C) / 2, Header->height() / 2));
  };
  ClickTitle();
  EXPECT_EQ(Column(D->DataQuery(), "x y"), QStringList({"1", "2", "3"})) << FMessages.join('\n').toStdString();
  ClickTitle();
  EXPECT_EQ(Column(D->DataQuery(), "x y"), QStringList({"3", "2", "1"}));
  ClickTitle();
  EXPECT_TRUE(D->QuickSort().isEmpty());

  // The stored entry holds the name without quotes, blank included. The text after the name has to
  // be recognised as direction and null order, so that just x y ends up in quotes in the
  // statement.
  DataSortDialog()->ValuesList().Set(DataEntryKey("SHIP_LOG", "HARBOUR", "Down"), "x y DESC NULLS LAST");
  D->ChooseEntry(false, "Down");
  EXPECT_EQ(Column(D->DataQuery(), "x y"), QStringList({"3", "2", "1"}));
  EXPECT_TRUE(D->BuildSQL().endsWith("ORDER BY \"x y\" DESC NULLS LAST")) << D->BuildSQL().toStdString();
  // Title clicks report server errors as messages and not as exceptions, so an empty list shows
  // that the server accepted the quoted name each time.
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join('\n').toStdString();
  D->NoEntry(false);
  FSession->ExecSQL("DROP TABLE SHIP_LOG PURGE");
}

// A cell editor takes only what its column holds; an edit the server refuses
// at Commit stays in the grid, to be fixed or cancelled.
TEST_F(ObjectPagesTest, RejectedCommitKeepsTheEdit) {
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  ShowTab(Table(), "Data");
  TDataTab* D = Table()->DataTab();
  TVXDBGrid* G = D->DataDBGrid();
  const QModelIndex Id = G->model()->index(1, G->ColumnOfField("ID"));
  // The delegate is asked for an editor directly, without opening the cell, so the keys typed into
  // it do not touch the row. The test owns the editor; deleting it early also takes it off the
  // viewport, its Qt parent.
  std::unique_ptr<QWidget> Editor(G->itemDelegate()->createEditor(G->viewport(), QStyleOptionViewItem(), Id));
  auto* Line = qobject_cast<QLineEdit*>(Editor.get());
  ASSERT_NE(Line, nullptr);
  QTest::keyClicks(Line, "abc");
  EXPECT_EQ(Line->text(), "");
  // A number may have a sign, a decimal point and an exponent, so the letter e is accepted here
  // although "abc" was refused above.
  QTest::keyClicks(Line, "-12.5e3");
  EXPECT_EQ(Line->text(), "-12.5e3");
  std::unique_ptr<QWidget> CodeEditor(
      G->itemDelegate()->createEditor(G->viewport(), QStyleOptionViewItem(), G->model()->index(1, G->ColumnOfField("CODE"))));
  auto* Code = qobject_cast<QLineEdit*>(CodeEditor.get());
  ASSERT_NE(Code, nullptr);
  // CODE is VARCHAR2(3), so the editor stops after three characters: "ABCDE" leaves "ABC".
  QTest::keyClicks(Code, "ABCDE");
  EXPECT_EQ(Code->text(), "ABC");
  // The model has its own check, so text that gets past an editor is refused too, and the ID
  // values stay as they were.
  EXPECT_FALSE(G->model()->setData(Id, "abc"));
  EXPECT_EQ(Column(D->DataQuery(), "ID"), QStringList({"1", "2", "3"}));

  // 1 is a valid number but already belongs to North. The grid accepts it, and it is the server
  // that refuses the duplicate key with ORA-00001.
  ASSERT_TRUE(G->model()->setData(Id, "1"));
  Table()->Action("CommitAction")->trigger();
  EXPECT_EQ(FMessages.filter("ORA-00001").size(), 1) << FMessages.join('\n').toStdString();
  // After the refusal the grid holds 1, 1, 3 while the server still has its old rows. Commit stays
  // enabled because the edit is still waiting.
  EXPECT_EQ(Column(D->DataQuery(), "ID"), QStringList({"1", "1", "3"}));
  EXPECT_TRUE(Table()->Action("CommitAction")->isEnabled());
  EXPECT_EQ(RegionNames(), QStringList({"North", "South", "East"}));

  // 9 is free, so this Commit succeeds. South now has the highest ID, which moves it behind East
  // in the list by ID, and the message count stays at 1.
  ASSERT_TRUE(G->model()->setData(Id, "9"));
  Table()->Action("CommitAction")->trigger();
  EXPECT_EQ(RegionNames(), QStringList({"North", "East", "South"}));
  EXPECT_EQ(FMessages.size(), 1);
  // The two lookups differ for an unknown name: Action() throws, so its result needs no null
  // check, while FindAction() returns null.
  EXPECT_THROW(Table()->Action("NoSuchAction"), std::invalid_argument);
  EXPECT_EQ(Table()->FindAction("NoSuchAction"), nullptr);
}

// Reserved words and quoted units in the generated sources.
TEST_F(ObjectPagesTest, SourcesQuoteReservedWordsAndQuotedUnits) {
  // These objects are not among those SetUp() drops, so leftovers of an interrupted run are
  // cleared here.
  for (const char* Drop : {"DROP TABLE WORDS PURGE", "DROP PACKAGE \"PKG Q\""}) {
    try {
      FSession->ExecSQL(Drop);
    } catch (const std::exception&) {
    }
  }
  FSession->ExecSQL("CREATE TABLE WORDS (\"DATE\" DATE, \"LEVEL\" NUMBER, \"ORDER\" VARCHAR2(5))");
  FSession->ExecSQL("CREATE PACKAGE \"PKG Q\" AS\n  g NUMBER;\nEND;");
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "WORDS"), nullptr);
  const QString Source = Table()->TableSource();
  // The column names are padded to line up, so the patterns allow one or more blanks before the
  // type. The brackets of VARCHAR2(5) are escaped because they have a meaning of their own in a
  // regular expression.
  for (const char* Column : {"\"DATE\" +DATE", "\"LEVEL\" +NUMBER", "\"ORDER\" +VARCHAR2\\(5\\)"})
    EXPECT_TRUE(Source.contains(QRegularExpression(QString::fromLatin1(Column)))) << Column << Source.toStdString();
  ASSERT_NE(Select("Packages", "PKG Q"), nullptr);
  EXPECT_TRUE(FPage->PackageBrowserFrame()->SpecInkEdit()->Text().startsWith("CREATE OR REPLACE PACKAGE HARBOUR.\"PKG Q\" AS"))
      << FPage->PackageBrowserFrame()->SpecInkEdit()->Text().toStdString();
  FSession->ExecSQL("DROP TABLE WORDS PURGE");
  FSession->ExecSQL("DROP PACKAGE \"PKG Q\"");
}

TEST(StoredUnitSource, TheNameAsWrittenFollowsTheSchema) {
  using Rows = QList<QPair<QString, QString>>;
  // Each source line is a pair of the unit type and its text, as the dictionary stores them. The
  // cases fix these rules: the name keeps its spelling and quotes, a schema already in the source
  // is replaced (other.p becomes "My Schema".p), a name on the next line is pulled up behind the
  // type, the type is written in capitals, and a final line break is dropped. An empty source
  // gives just the heading, with two blanks where the type would stand.
  const struct {
    const char* Schema;
    Rows Source;
    const char* Expected;
  } Cases[] = {
      {"HARBOUR", Rows{{"PACKAGE", "PACKAGE \"PKG Q\" AS\n"}, {"PACKAGE", "  g NUMBER;\n"}, {"PACKAGE", "END;\n"}},
       "CREATE OR REPLACE PACKAGE HARBOUR.\"PKG Q\" AS\n  g NUMBER;\nEND;"},
      {"HARBOUR", Rows{{"PROCEDURE", "PROCEDURE \"proc q\" IS\n"}, {"PROCEDURE", "BEGIN NULL; END;\n"}},
       "CREATE OR REPLACE PROCEDURE HARBOUR.\"proc q\" IS\nBEGIN NULL; END;"},
      {"HARBOUR", Rows{{"FUNCTION", "FUNCTION get_total(p NUMBER)\n"}, {"FUNCTION", "RETURN NUMBER IS BEGIN RETURN p; END;"}},
       "CREATE OR REPLACE FUNCTION HARBOUR.get_total(p NUMBER)\nRETURN NUMBER IS BEGIN RETURN p; END;"},
      {"HARBOUR", Rows{{"PACKAGE BODY", "package  body pkg as\n"}, {"PACKAGE BODY", "END;"}},
       "CREATE OR REPLACE PACKAGE BODY HARBOUR.pkg as\nEND;"},
      {"HARBOUR", Rows{{"PROCEDURE", "PROCEDURE\n"}, {"PROCEDURE", "  p IS BEGIN NULL; END;"}},
       "CREATE OR REPLACE PROCEDURE HARBOUR.p IS BEGIN NULL; END;"},
      {"My Schema", Rows{{"PROCEDURE", "PROCEDURE other.p IS BEGIN NULL; END;"}},
       "CREATE OR REPLACE PROCEDURE \"My Schema\".p IS BEGIN NULL; END;"},
      {"HARBOUR", Rows{}, "CREATE OR REPLACE  HARBOUR."},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(StoredUnitSource(QString::fromUtf8(C.Schema), QString(), C.Source, true), QString::fromUtf8(C.Expected))
        << C.Expected;
}

TEST_F(ObjectPagesTest, OtherObjectPages) {
  FSession->ExecSQL("CREATE VIEW REGION_V AS SELECT ID, NAME FROM REGION");
  FSession->ExecSQL("CREATE SEQUENCE REGION_SEQ START WITH 5 INCREMENT BY 2");
  // The package body alone is created, so the specification of PKG has to be in the demo schema
  // already.
  FSession->ExecSQL("CREATE OR REPLACE PACKAGE BODY PKG AS\n  PROCEDURE p (a IN NUMBER, b VARCHAR2) IS\n  BEGIN\n"
                    "    NULL;\n  END;\n  FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END;\nEND PKG;");
  FTree->Refresh();
  ASSERT_NE(Select("Views", "REGION_V"), nullptr);
  TViewBrowserFrame* V = FPage->ViewBrowserFrame();
  // The object pages share one place on the right, so showing the view's page must hide the
  // table's.
  EXPECT_FALSE(V->isHidden());
  EXPECT_TRUE(Table()->isHidden());
  EXPECT_EQ(Column(V->Query("ColumnsQuery"), "Column Name"), QStringList({"ID", "NAME"}));
  ShowTab(V, "Source");
  EXPECT_TRUE(V->Editor("SourceInkEdit")->Text().startsWith("CREATE OR REPLACE VIEW HARBOUR.REGION_V"))
      << V->Editor("SourceInkEdit")->Text().toStdString();
  ShowTab(V, "Data");
  EXPECT_EQ(Column(V->DataTab()->DataQuery(), "NAME").size(), 3);
  Shot("view_page.png");

  ASSERT_NE(Select("Packages", "PKG"), nullptr);
  TPackageBrowserFrame* P = FPage->PackageBrowserFrame();
  EXPECT_TRUE(P->SpecInkEdit()->Text().startsWith("CREATE OR REPLACE PACKAGE HARBOUR.PKG AS"))
      << P->SpecInkEdit()->Text().toStdString();
  ShowTab(P, "Body");
  EXPECT_TRUE(P->BodyInkEdit()->Text().startsWith("CREATE OR REPLACE PACKAGE BODY HARBOUR.PKG AS"));
  Shot("package_page.png");

  ASSERT_NE(Select("Sequences", "REGION_SEQ"), nullptr);
  TSequenceBrowserFrame* S = FPage->SequenceBrowserFrame();
  // The sequence has not been used since it was made, so the script still gives 5 as its start.
  // CACHE 20, NOCYCLE and NOORDER are Oracle's defaults, written out although CREATE SEQUENCE did
  // not name them.
  const QString Script = S->SequenceSource();
  EXPECT_TRUE(Script.startsWith("DROP SEQUENCE HARBOUR.REGION_SEQ;\r\n\r\nCREATE SEQUENCE HARBOUR.REGION_SEQ\r\n"))
      << Script.toStdString();
  EXPECT_TRUE(Script.contains("  START WITH 5\r\n  INCREMENT BY 2\r\n  CACHE 20\r\n  NOCYCLE\r\n  NOORDER;"))
      << Script.toStdString();

  // The constraint and the index have the same name, so the folder decides which page opens.
  ASSERT_NE(Select("Constraints", "REGION_PK"), nullptr);
  EXPECT_EQ(Column(FPage->ConstraintBrowserFrame()->Query("ConstraintColumnsQuery"), "Constraint Column"),
            QStringList({"REGION.ID"}));
  ASSERT_NE(Select("Indexes", "REGION_PK"), nullptr);
  EXPECT_EQ(Column(FPage->IndexBrowserFrame()->Query("IndexQuery"), "Column Name"), QStringList({"ID"}));

  ASSERT_NE(Select("Users", "HARBOUR"), nullptr);
  TUserBrowserFrame* U = FPage->UserBrowserFrame();
  EXPECT_FALSE(U->isHidden());
  Shot("user_page.png");
  // With a folder selected there is no object to show: the last page is hidden and the hint
  // returns.
  Select("Tables", QString());
  EXPECT_TRUE(U->isHidden());
  EXPECT_EQ(FPage->RightPanel()->text(), "Select an object from the tree on the left");
}

// The data grid's search panel: typing finds, Enter goes on, the filter
// keeps only rows holding the text, and hiding the panel drops both.
TEST_F(ObjectPagesTest, DataSearchPanelFindsAndFilters) {
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  ShowTab(Table(), "Data");
  TDataTab* D = Table()->DataTab();
  TDBGridSearchPanel* P = D->SearchPanel();
  TVXDBGrid* G = D->DataDBGrid();
  ASSERT_TRUE(D->ShowDataSearchPanel());
  EXPECT_FALSE(P->isHidden());
  EXPECT_TRUE(P->FilterButton()->isChecked());  // filtering while typing
  // The filter is switched off so that the steps below are judged by the current cell alone, with
  // no row hidden.
  P->SetFilter(false);
  const int Name = G->ColumnOfField("NAME");
  auto At = [G] { return std::make_pair(G->currentIndex().row(), G->currentIndex().column()); };
  // Setting the text searches at once. The first hit is North in row 0; FindNext() then goes to
  // South in row 1, and East has no "th", so the following search finds nothing.
  P->SearchEdit()->setText("TH");  // North and South, without case
  EXPECT_EQ(At(), std::make_pair(0, Name));
  EXPECT_TRUE(P->StatusText().isEmpty());
  EXPECT_TRUE(P->FindNext());
  EXPECT_EQ(At(), std::make_pair(1, Name));
  EXPECT_FALSE(P->FindNext());  // nothing further down: the current cell stays
  EXPECT_EQ(P->StatusText(), "Not found");
  EXPECT_EQ(At(), std::make_pair(1, Name));
  EXPECT_TRUE(P->FindPrevious());
  EXPECT_EQ(At(), std::make_pair(0, Name));
  // Typing on keeps a current cell that still holds the text.
  P->SearchEdit()->setText("Nor");
  EXPECT_EQ(At(), std::make_pair(0, Name));

  P->SearchEdit()->setText("th");
  // Switching the filter on applies it to the text already typed: rows 0 and 1 stay, East in row 2
  // is hidden.
  P->SetFilter(true);
  EXPECT_TRUE(P->FilterButton()->isChecked());
  EXPECT_FALSE(G->isRowHidden(0));
  EXPECT_FALSE(G->isRowHidden(1));
  EXPECT_TRUE(G->isRowHidden(2));
  // A search skips the rows the filter hides.
  P->SearchEdit()->setText("e");  // North, East: South has no "e"
  EXPECT_TRUE(G->isRowHidden(1));
  EXPECT_FALSE(G->isRowHidden(2));
  // Starting again from row 0, the search must pass over the hidden South and stop at East in row
  // 2.
  G->setCurrentIndex(G->model()->index(0, Name));
  EXPECT_TRUE(P->FindNext());
  EXPECT_EQ(G->currentIndex().row(), 2);
  // An empty text hides no row, even though the filter button is still on.
  P->SearchEdit()->clear();
  for (int R = 0; R < 3; ++R) EXPECT_FALSE(G->isRowHidden(R)) << R;

  P->SearchEdit()->setText("South");
  P->SetFilter(true);
  // Both a text and a filter are in force when the panel is hidden. They have to be dropped with
  // it, or rows would stay hidden with no visible control to bring them back.
  D->SetShowDataSearchPanel(false);
  EXPECT_TRUE(P->isHidden());
  EXPECT_TRUE(P->SearchText().isEmpty());
  for (int R = 0; R < 3; ++R) EXPECT_FALSE(G->isRowHidden(R)) << R;
  D->SetShowDataSearchPanel(true);
  EXPECT_FALSE(P->isHidden());
}

// The user page's roles tree: roles granted to roles hang under them, only
// direct grants make GRANT lines, and a role's object privileges are read
// when the role is expanded.
TEST_F(ObjectPagesTest, UserPageRolesAndPrivileges) {
  // Roles belong to the whole database and are not among the objects SetUp() drops, so earlier
  // ones are removed here.
  for (const char* Drop : {"DROP ROLE QA_LEAD", "DROP ROLE QA_READER"}) {
    try {
      FSession->ExecSQL(Drop);
    } catch (const std::exception&) {
    }
  }
  // QA_READER reaches HARBOUR twice, once directly and once through QA_LEAD. It must therefore
  // appear both as a top-level role and below QA_LEAD.
  for (const char* Sql : {"CREATE ROLE QA_READER", "CREATE ROLE QA_LEAD", "GRANT SELECT ON REGION TO QA_READER",
                          "GRANT QA_READER TO QA_LEAD", "GRANT QA_LEAD TO HARBOUR WITH ADMIN OPTION",
                          "GRANT QA_READER TO HARBOUR"})
    FSession->ExecSQL(Sql);
  FTree->Refresh();
  ASSERT_NE(Select("Users", "HARBOUR"), nullptr);
  TUserBrowserFrame* U = FPage->UserBrowserFrame();
  ShowTab(U, "Roles && Privileges");
  QTreeWidget* T = U->VirtualDrawTree();
  // Looks at the top level alone, so that the QA_READER nested under QA_LEAD is not taken for the
  // direct grant.
  auto TopLevel = [T](const QString& Role) -> QTreeWidgetItem* {
    for (int I = 0; I < T->topLevelItemCount(); ++I)
      if (T->topLevelItem(I)->text(0) == Role) return T->topLevelItem(I);
    return nullptr;
  };
  QTreeWidgetItem* Lead = TopLevel("QA_LEAD");
  QTreeWidgetItem* Reader = TopLevel("QA_READER");
  ASSERT_NE(Lead, nullptr);
  ASSERT_NE(Reader, nullptr);
  // Column 1 shows the admin option and column 3 who holds the grant: HARBOUR for the direct one,
  // QA_LEAD for the nested one.
  EXPECT_EQ(Lead->text(1), "YES");
  EXPECT_EQ(Lead->text(3), "HARBOUR");
  ASSERT_EQ(Lead->childCount(), 1);
  QTreeWidgetItem* Nested = Lead->child(0);
  EXPECT_EQ(Nested->text(0), "QA_READER");
  EXPECT_EQ(Nested->text(3), "QA_LEAD");
  // Privileges come with expansion only, and only roles that have some show a button.
  EXPECT_EQ(Reader->childCount(), 0);
  // The reader has no children yet, so the button has to be forced for the user to be able to
  // expand it. QA_LEAD has no object privileges and gets none, although it has a nested role.
  EXPECT_EQ(Reader->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  EXPECT_EQ(Lead->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
  EXPECT_FALSE(Reader->icon(0).isNull());
  T->expandItem(Reader);
  ASSERT_EQ(Reader->childCount(), 1);
  const QTreeWidgetItem* Privilege = Reader->child(0);
  EXPECT_EQ(Privilege->text(0), "SELECT");
  EXPECT_EQ(Privilege->text(3), "QA_READER");
  EXPECT_EQ(Privilege->text(5), "HARBOUR");
  EXPECT_EQ(Privilege->text(6), "REGION");
  // Expanding a second time must not add the privilege again; the row loaded the first time is
  // kept.
  T->collapseItem(Reader);
  T->expandItem(Reader);
  EXPECT_EQ(Reader->childCount(), 1);

  ShowTab(U, "Source");
  const QString Script = U->Editor("SourceInkEdit")->Text();
  // The script cannot know the user's password and puts a placeholder in its place.
  EXPECT_TRUE(Script.startsWith("CREATE USER HARBOUR IDENTIFIED BY \"<password>\";")) << Script.toStdString();
  EXPECT_TRUE(Script.contains("GRANT QA_LEAD TO HARBOUR WITH ADMIN OPTION;\r\n")) << Script.toStdString();
  EXPECT_TRUE(Script.contains("GRANT QA_READER TO HARBOUR;\r\n")) << Script.toStdString();
  // The grant of QA_READER to QA_LEAD belongs to the role, so it must not be repeated in the
  // user's script.
  EXPECT_FALSE(Script.contains("TO QA_LEAD")) << Script.toStdString();
  EXPECT_TRUE(Script.endsWith("ALTER USER HARBOUR DEFAULT ROLE ALL;")) << Script.toStdString();
}

TEST_F(ObjectPagesTest, DatabaseLinkScriptHasNoPassword) {
  try {
    FSession->ExecSQL("DROP DATABASE LINK HARBOUR_LINK");
  } catch (const std::exception&) {
  }
  // A password with a recognisable text is given, so the checks below can tell whether it shows up
  // in the page's source.
  FSession->ExecSQL("CREATE DATABASE LINK HARBOUR_LINK CONNECT TO HARBOUR IDENTIFIED BY secret USING 'QUILLET_DEMO'");
  FTree->Refresh();
  TObjectTreeItem* L = Select("DB Links", "HARBOUR_LINK");
  // Not each engine the tests run on lists database links. Without a tree entry there is no page
  // to look at, so the test is skipped and not failed.
  if (!L) GTEST_SKIP() << "the engine lists no database link";
  const QString Text = FPage->DBLinkBrowserFrame()->Editor("SourceInkEdit")->Text();
  EXPECT_EQ(Text.split('\n').first().trimmed(), "CREATE DATABASE LINK HARBOUR.HARBOUR_LINK");
  EXPECT_TRUE(Text.contains("IDENTIFIED BY \"<password>\""));
  EXPECT_FALSE(Text.contains("secret"));
}

TEST_F(ObjectPagesTest, PageCustomisationOrdersHidesAndRefusesAHiddenDefault) {
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  TVXPageControl* PC = Table()->PageControl();
  TCustomizePageControlDialog* D = CustomizePageControlDialog();
  D->Prepare(PC);
  ASSERT_EQ(D->Rows().size(), 11);
  auto Rows = D->Rows();
  // Data moves from position 2 to 0, which pushes Columns from 0 to 1. That is why the next line
  // hides row 1, and why tab 1 is the invisible one at the end.
  Rows.move(2, 0);  // Data first
  Rows[1].second = "False";  // Columns hidden
  D->SetRows(Rows);
  D->DefaultPageComboBox()->setCurrentText("Columns");
  // The answer to the message box is set before Accept(), which shows the box when it refuses a
  // hidden page as the default.
  FAnswer = "OK";
  EXPECT_FALSE(D->Accept());
  EXPECT_TRUE(FMessages.contains("Default page not visible."));
  D->DefaultPageComboBox()->setCurrentText("Data");
  EXPECT_TRUE(D->Accept());
  EXPECT_EQ(PC->PageCaption(0), "Data");
  EXPECT_FALSE(PC->isTabVisible(1));
  EXPECT_EQ(Table()->ActiveCaption(), "Data");
}

// The stored column list: only the table's own columns, in stored order.
TEST_F(ObjectPagesTest, StoredColumnListIsCheckedAgainstTheTable) {
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  TCustomizeTableColumnsDialog* D = CustomizeTableColumnsDialog();
  D->Prepare(FSession, "HARBOUR", "REGION");
  ASSERT_EQ(D->Rows().size(), 3);
  auto Rows = D->Rows();
  // The swap puts NAME before ID, CODE is switched off, and a row is added for a column the table
  // does not have.
  Rows.swapItemsAt(0, 1);
  Rows[2].second = "False";
  Rows << qMakePair(QString("GONE\" FROM DUAL --"), QString("True"));
  D->SetRows(Rows);
  D->Accept();
  // The stored list keeps the unknown column as it was given. The check against the table happens
  // when the statement is built, which then holds NAME and ID alone.
  EXPECT_EQ(GetVisibleColumnList("HARBOUR", "REGION"), "NAME, ID, GONE\" FROM DUAL --");
  EXPECT_TRUE(Table()->DataTab()->BuildSQL().startsWith("SELECT NAME, ID FROM HARBOUR.REGION WHERE"))
      << Table()->DataTab()->BuildSQL().toStdString();
}

// The grid routines on the data grid: the copy of the selected rows, and
// moving a record up and down (nothing past either end).
TEST_F(ObjectPagesTest, GridRoutines) {
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  ShowTab(Table(), "Data");
  TVXDBGrid* G = Table()->DataTab()->DataDBGrid();
  G->SelectRecords({1, 3});
  // Each value is followed by a semicolon, the last one too, and each line by a line break. The
  // heading is written even when no row is selected, as the next check shows.
  EXPECT_EQ(GridRowsText(*G), "ID;NAME;CODE;\r\n1;North;N;\r\n3;East;E;\r\n");
  G->clearSelection();
  EXPECT_EQ(GridRowsText(*G), "ID;NAME;CODE;\r\n");
  oradb::TOraDataSet* Q = Table()->DataTab()->DataQuery();
  // The move works on the current record, so the position is set first. Moving the first record up
  // must change nothing.
  Q->First();
  MoveRecordUp(*Q);
  EXPECT_EQ(Column(Q, "NAME"), QStringList({"North", "South", "East"}));
  Q->First();
  // North and South change places and the current record goes along with North, hence record
  // number 2.
  MoveRecordDown(*Q);
  EXPECT_EQ(Q->RecNo(), 2);
  EXPECT_EQ(Column(Q, "NAME"), QStringList({"South", "North", "East"}));
  Q->Last();
  MoveRecordDown(*Q);
  EXPECT_EQ(Column(Q, "NAME"), QStringList({"South", "North", "East"}));
  // The new order was never committed, so after Rollback the server rows must be as SetUp() made
  // them.
  Table()->Action("RollbackAction")->trigger();
  EXPECT_EQ(RegionNames(), QStringList({"North", "South", "East"}));
}

TEST(DataStores, PadRight) {
  // The text is trimmed, filled up to the width, and one more blank is added: "abc" at width 5
  // becomes 6 characters. A text longer than the width gets no blank, while one that fits exactly
  // still gets one, as "ab" at width 2 does.
  const QList<std::tuple<QString, int, QString>> Cases = {
      {"abc", 5, "abc   "}, {"abcdefg", 5, "abcdefg"}, {"  ab ", 2, "ab "}, {"", 0, " "}};
  for (const auto& [Text, Width, Out] : Cases) EXPECT_EQ(PadRight(Text, Width), Out) << Text.toStdString();
}

TEST(DataStores, SortListBecomesAnOrderByList) {
  // A comma and a blank go before each line break. In the second case the comma is there already
  // and is not doubled, so just a second blank is added. The last line gets nothing, and an empty
  // list stays empty.
  const QList<QPair<QString, QString>> Cases = {
      {"A ASC NULLS FIRST\r\nB DESC NULLS LAST", "A ASC NULLS FIRST, \r\nB DESC NULLS LAST"},
      {"A ASC NULLS FIRST, \r\nB DESC NULLS LAST", "A ASC NULLS FIRST,  \r\nB DESC NULLS LAST"},
      {"", ""}};
  for (const auto& [In, Out] : Cases) EXPECT_EQ(SortTextToOrderBy(In), Out) << In.toStdString();
}

TEST(DataStores, EntriesBelongToTheirObjectByExactPrefix) {
  QStringList Lines;
  // The list works on the string list it is given a pointer to, so Lines has to outlive it.
  TValuesList L(&Lines);
  L.Set(DataEntryKey("ORDERS", "APP", "Open"), "STATUS = 'O'");
  L.Set(DataEntryKey("ORDERS2", "APP", "Other"), "1 = 1");
  L.Set(DataEntryKey("ORDERS", "APP2", "Elsewhere"), "1 = 1");
  // The marker records which entry is chosen and sits in the same list as the entries. It must not
  // be taken for an entry itself, or the names would hold more than "Open".
  L.Set(DataMarkerKey("ORDERS", "APP"), "Open");
  EXPECT_EQ(DataEntryNames(L, "ORDERS", "APP"), QStringList({"Open"}));
  EXPECT_EQ(L.Value(L.Find(DataEntryKey("ORDERS", "APP", "Open"))), "STATUS = 'O'");
}

TEST_F(ObjectPagesTest, SourceTabsShowTheirTextFromTheStart) {
  // The view's text is one long line, so an editor with its caret at the end would have scrolled
  // sideways and hidden the start.
  FSession->ExecSQL("CREATE OR REPLACE VIEW REGION_V AS SELECT r.ID, r.NAME, r.CODE FROM REGION r WHERE r.ID > 0 AND "
                    "r.NAME IS NOT NULL AND r.CODE IS NOT NULL AND r.NAME <> 'a name long enough to pass the edge'");
  FTree->Refresh();
  for (const auto& [Folder, Name] : {std::pair{"Tables", "REGION"}, std::pair{"Views", "REGION_V"}}) {
    ASSERT_NE(Select(Folder, Name), nullptr) << Name;
    TObjectBrowserFrame* Page = FPage->TableBrowserFrame();
    if (QString(Folder) == "Views") Page = FPage->ViewBrowserFrame();
    ShowTab(Page, "Source");
    TVXInkEdit* E = Page->Editor("SourceInkEdit");
    ASSERT_NE(E, nullptr);
    ASSERT_FALSE(E->Text().isEmpty()) << Name;
    // Line, column and scroll position count from 1, so four ones mean the very beginning of the
    // text.
    EXPECT_EQ(E->CaretXY().Line, 1) << Name;
    EXPECT_EQ(E->CaretXY().Char, 1) << Name;
    EXPECT_EQ(E->LeftChar(), 1) << Name;
    EXPECT_EQ(E->TopLine(), 1) << Name;
  }
}

TEST_F(ObjectPagesTest, TreeLinesAndEditorColoursFollowTheOptions) {
  ASSERT_NE(Select("Tables", "REGION"), nullptr);
  TVXTreeWidget* Tree = FTree->VirtualDrawTree();
  QApplication::processEvents();
  // The picture without lines is taken for comparison, so the test also sees whether the option
  // changes what is drawn and not just the property.
  const QImage Plain = Tree->grab().toImage();
  OptionsContainer()->SchemaBrowserShowTreeLines = true;
  FForm->UpdateMarginsAndControls();
  EXPECT_TRUE(Tree->ShowTreeLines());
  EXPECT_NE(Tree->grab().toImage(), Plain);
  // A new style colour reaches the page's source editors.
  const QPalette Old = QApplication::palette();
  QPalette Odd = Old;
  Odd.setColor(QPalette::Base, QColor(1, 2, 3));
  QApplication::setPalette(Odd);
  FForm->UpdateMarginsAndControls();
  // The colour is read while the odd palette is in force, and the old palette and option are put
  // back before the checks, so a failed check leaves nothing behind for later tests.
  const QColor Got = TColorToQColor(Table()->Editor("SourceInkEdit")->Color());
  QApplication::setPalette(Old);
  OptionsContainer()->SchemaBrowserShowTreeLines = false;
  FForm->UpdateMarginsAndControls();
  EXPECT_EQ(Got, QColor(1, 2, 3));
  EXPECT_FALSE(Tree->ShowTreeLines());
}

TEST_F(ObjectPagesTest, TheDataTabShowsDatesInTheProgramsFormats) {
  try {
    FSession->ExecSQL("DROP TABLE VISIT PURGE");
  } catch (const std::exception&) {
  }
  FSession->ExecSQL("CREATE TABLE VISIT (AT DATE)");
  // The date is given with its own format mask, so the stored value does not depend on the
  // session's date format.
  FSession->ExecSQL("INSERT INTO VISIT VALUES (TO_DATE('02.11.1992 13:14:15', 'DD.MM.YYYY HH24:MI:SS'))");
  FSession->ExecSQL("COMMIT");
  FTree->Refresh();
  ASSERT_NE(Select("Tables", "VISIT"), nullptr);
  ShowTab(Table(), "Data");
  QAbstractItemModel* M = Table()->DataTab()->DataDBGrid()->model();
  ASSERT_GE(M->rowCount(), 1);
  EXPECT_EQ(M->index(0, 0).data().toString(), QStringLiteral("02.11.1992 13:14:15"));
  FSession->ExecSQL("DROP TABLE VISIT PURGE");
}

TEST_F(ObjectPagesTest, TheColumnsTabShowsWholeNamesAndTypes) {
  // Types longer than fourteen characters are shown whole too (an NVARCHAR2 counts its length
  // in bytes, two a character).
  FSession->ExecSQL("CREATE TABLE WIDE_TYPES (NOTE NVARCHAR2(2000), AMOUNT NUMBER(12, 2))");
  FTree->Refresh();
  // Row is the model row, counted from 0, so REGION's row 1 is NAME. The expected text for NOTE is
  // twice its declared length, 2 * 2000 = 4000, because it is shown in bytes.
  const struct {
    const char* Table;
    int Row;
    const char* Type;
  } Cases[] = {{"REGION", 1, "VARCHAR2(40)"}, {"WIDE_TYPES", 0, "NVARCHAR2(4000)"}, {"WIDE_TYPES", 1, "NUMBER(12, 2)"}};
  for (const auto& K : Cases) {
    // Names the table in the message of any failure below, since the same checks run for each
    // case.
    SCOPED_TRACE(K.Table);
    ASSERT_NE(Select("Tables", K.Table), nullptr);
    ShowTab(Table(), "Columns");
    TVXDBGrid* G = Table()->Grid("ColumnsDBGrid");
    QAbstractItemModel* M = G->model();
    ASSERT_GT(M->rowCount(), K.Row);
    // The text is measured in the grid's own font and must be narrower than its column, or it
    // would be cut off. Hidden columns are left out, as their width says nothing about what the
    // user sees.
    const QFontMetrics FM(G->font());
    for (int C = 0; C < M->columnCount(); ++C) {
      if (G->isColumnHidden(C)) continue;
      for (int R = 0; R < M->rowCount(); ++R) {
        const QString Text = M->index(R, C).data().toString();
        EXPECT_FALSE(Text.endsWith(' ')) << Text.toStdString();
        EXPECT_LT(FM.horizontalAdvance(Text), G->columnWidth(C)) << Text.toStdString();
      }
    }
    EXPECT_TRUE(M->index(K.Row, 2).data().toString().startsWith(K.Type)) << M->index(K.Row, 2).data().toString().toStdString();
  }
  // The last case leaves WIDE_TYPES selected, so row 0 is NOTE. This check wants the whole text,
  // where the one in the loop compares its beginning alone.
  EXPECT_EQ(Table()->Grid("ColumnsDBGrid")->model()->index(0, 2).data().toString(), "NVARCHAR2(4000)");
  FSession->ExecSQL("DROP TABLE WIDE_TYPES PURGE");
}

}  // namespace
