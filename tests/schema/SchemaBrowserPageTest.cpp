// The schema-browser page on the real main window and the embedded demo
// server: New Connection, the folders with their counts, a named filter, the
// tree menu and its statements, rename in place and the package outline.
#include <gtest/gtest.h>

#include "MainWindow.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "connections/ConnectList.h"
#include "connections/PasswordStore.h"
#include "support/DemoServerSession.h"
#include "controls/VXPageControl.h"
#include "db/OraDemoServer.h"
#include "db/OraServer.h"
#include "db/OraSession.h"
#include "schema/EditLink.h"
#include "schema/ObjectTree.h"
#include "schema/SchemaBrowserFrame.h"
#include "schema/SchemaLib.h"
#include "sqleditor/SQLEditorServices.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "SchemaPageFixture.h"

namespace {

TEST_F(SchemaBrowserPageTest, NewConnectionShowsTheFourteenFoldersWithCounts) {
  EXPECT_EQ(FPage->GetSchemaName(), "HARBOUR@QUILLET_DEMO");
  EXPECT_EQ(FPage->SchemaParam(), "HARBOUR");
  QTreeWidget* Tree = FTree->VirtualDrawTree();
  QStringList Captions;
  // Rec.NodeText is the bare folder name. The count is added only to the displayed text(0), which
  // is checked separately below.
  for (int I = 0; I < Tree->topLevelItemCount(); ++I)
    Captions << static_cast<TObjectTreeItem*>(Tree->topLevelItem(I))->Rec.NodeText;
  EXPECT_EQ(Captions, QStringList({"Tables", "Views", "Functions", "Procedures", "Packages", "Triggers", "Constraints",
                                   "Indexes", "Sequences", "Synonyms", "DB Links", "Users", "Invalid Objects",
                                   "Recycle Bin"}));
  TObjectTreeItem* Tables = FTree->FolderItem("Tables");
  const QStringList Names = Children(Tables);
  EXPECT_TRUE(Names.contains("O'Brien")) << Names.join(',').toStdString();
  EXPECT_TRUE(Names.contains("My Table"));
  EXPECT_TRUE(Names.contains("EMP"));
  // The expected count comes from the loaded children, not from a fixed number, so five tables
  // would have to read "Tables [5]".
  EXPECT_EQ(Tables->text(0), QStringLiteral("Tables [%1]").arg(Names.size()));
  EXPECT_TRUE(Children(FTree->FolderItem("Constraints")).contains("PK_EMP"));
  EXPECT_EQ(Children(FTree->FolderItem("Packages")), QStringList({"PKG"}));
  // An empty folder shows no count.
  EXPECT_EQ(FTree->FolderItem("DB Links")->text(0), "DB Links");

  FTree->VirtualDrawTree()->expandAll();
  // The picture is taken while a table is shown, so the selection has to come before the grab.
  Select("Tables", "My Table");
  EXPECT_EQ(FPage->ShownObject(), "TABLE HARBOUR.My Table");
  const QString File = QDir(Artifacts()).filePath("schema_browser_page.png");
  EXPECT_TRUE(FForm->grab().save(File));
  EXPECT_TRUE(QFile::exists(File));
  // A null name selects the folder itself, and the right panel falls back to its hint.
  Select("Tables", QString());
  EXPECT_EQ(FPage->RightPanel()->text(), "Select an object from the tree on the left");
}

TEST_F(SchemaBrowserPageTest, NamedFilterNarrowsTheFolder) {
  // The filter is stored before the menu is built, because the menu has to offer it by name. Its
  // key joins the object type, the filter name and the full schema name with the server part,
  // HARBOUR@QUILLET_DEMO.
  WriteSchemaObjectFilter(FormatSchemaObjectFilterKey("TABLE", "Odd names", FPage->GetSchemaName()),
                          QuoteNameList({"O'Brien", "My Table"}));
  Select("Tables", QString());
  FPage->BuildPopupMenu();
  QMenu* FilterMenu = nullptr;
  for (QAction* A : FPage->PopupMenu()->actions())
    if (A->text() == "Table Filter") FilterMenu = A->menu();
  ASSERT_NE(FilterMenu, nullptr);
  QAction* Odd = nullptr;
  for (QAction* A : FilterMenu->actions())
    if (A->text() == "Odd names") Odd = A;
  ASSERT_NE(Odd, nullptr);
  Odd->trigger();
  // The filter lists O'Brien first, yet My Table leads here: the filter decides which names
  // appear, not their order.
  EXPECT_EQ(Children(FTree->FolderItem("Tables")), QStringList({"My Table", "O'Brien"}));
  EXPECT_EQ(FTree->CurrentFilters[0], "Odd names");
  // The filter's choice survives a new reload; "<no filter>" shows everything again.
  FTree->Refresh();
  EXPECT_EQ(Children(FTree->FolderItem("Tables")).size(), 2);
  Select("Tables", QString());
  // The menu is built again for the newly selected folder. If the "<no filter>" entry were
  // missing, nothing would be triggered and the folder would keep two tables, so the last check
  // would fail.
  FPage->BuildPopupMenu();
  for (QAction* A : FPage->PopupMenu()->actions())
    if (A->text() == "Table Filter")
      for (QAction* F : A->menu()->actions())
        if (F->text() == "<no filter>") F->trigger();
  EXPECT_GT(Children(FTree->FolderItem("Tables")).size(), 2);
}

TEST_F(SchemaBrowserPageTest, TableMenuOffersItsActionsInOrder) {
  Select("Tables", "EMP");
  const QStringList Menu = MenuTexts();
  // The whole list is compared, so an extra entry or a changed order fails as well as a missing
  // one.
  EXPECT_EQ(Menu, QStringList({"Alter or Recreate Table EMP...", "Analyze Table EMP...", "Constraints of EMP", "Create",
                               "Drop Table EMP", "Generate Statement", "Grant Privileges For EMP...",
                               "Rename Table EMP", "Triggers of EMP"}))
      << Menu.join(" | ").toStdString();
  // The generated statement goes to the clipboard with CR LF line ends and plain names in lower
  // case. The DELETE below binds its key column as the column name with old_ in front, so empno
  // gives :old_empno.
  FPage->Action("GenerateTableSelectStatementAction")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "SELECT empno, ename\r\n  FROM harbour.emp");
  FPage->Action("GenerateDeleteStatementAction")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "DELETE harbour.emp\r\n WHERE empno = :old_empno");
  Select("Tables", QString());
  EXPECT_TRUE(MenuTexts().contains("Customize Object Browser..."));
}

TEST_F(SchemaBrowserPageTest, DropConstraintAndTableRunAndTheTreeFollows) {
  // Dropping a constraint asks a plain question, whose text ends up in FMessages. Dropping a table
  // opens a dialog with options, which the timer below has to answer.
  Select("Constraints", "PK_EMP");
  FPage->Action("DropAction")->trigger();
  EXPECT_TRUE(FMessages.contains("Drop constraint PK_EMP, are you sure?")) << FMessages.join('\n').toStdString();
  EXPECT_FALSE(Children(FTree->FolderItem("Constraints")).contains("PK_EMP"));

  Select("Tables", "T");
  // The timer must be queued before the action is triggered. The modal dialog runs its own event
  // loop and trigger() does not return until it closes, so only a callback fired inside that loop
  // can reach the dialog.
  QTimer::singleShot(0, [] {
    auto* D = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(D, nullptr);
    // Ticking every box includes the purge option, which is why T must not turn up in the recycle
    // bin afterwards.
    for (QCheckBox* C : D->findChildren<QCheckBox*>()) C->setChecked(true);
    D->accept();
  });
  FPage->Action("DropAction")->trigger();
  EXPECT_FALSE(Children(FTree->FolderItem("Tables")).contains("T"));
  EXPECT_FALSE(Children(FTree->FolderItem("Recycle Bin")).contains("T"));  // purged
}

TEST_F(SchemaBrowserPageTest, QuotedNamesAreRenamedInPlaceAndDropped) {
  ASSERT_NE(Select("Tables", "O'Brien"), nullptr);
  TEditLink* Link = FPage->StartRename();
  ASSERT_NE(Link, nullptr);
  // Real key events are sent here because the upper-casing applies to typing. The result is X
  // alone, so the first key replaces the old name instead of being appended to it.
  QTest::keyClicks(Link->Edit(), "x");
  EXPECT_EQ(Link->Edit()->text(), "X");  // typed upper case
  Link->Edit()->setText("OB RENAMED");
  QTest::keyClick(Link->Edit(), Qt::Key_Return);
  EXPECT_TRUE(FMessages.contains("Do you want to rename TABLE O'Brien to OB RENAMED?"));
  // The selected node carries the new name before any reload. The refresh that follows then proves
  // that the server has it too.
  EXPECT_EQ(FTree->GetSelectedObjectText(), "OB RENAMED");
  FTree->Refresh();
  QStringList Names = Children(FTree->FolderItem("Tables"));
  EXPECT_TRUE(Names.contains("OB RENAMED"));
  EXPECT_FALSE(Names.contains("O'Brien"));

  // A name with a forbidden character is refused before any statement.
  ASSERT_NE(Select("Tables", "My Table"), nullptr);
  // Each rename takes the link from a new StartRename call; the pointer from the finished edit is
  // not used again.
  Link = FPage->StartRename();
  ASSERT_NE(Link, nullptr);
  Link->Edit()->setText("A;B");
  Link->EndEdit();
  EXPECT_TRUE(FMessages.contains("Error - Invalid Name: A;B"));
  EXPECT_TRUE(Children(FTree->FolderItem("Tables")).contains("My Table"));

  // Drop without the options.
  Select("Tables", "My Table");
  // The dialog is accepted with its boxes as they are, again from inside its own event loop.
  QTimer::singleShot(0, [] {
    if (auto* D = qobject_cast<QDialog*>(QApplication::activeModalWidget())) D->accept();
  });
  FPage->Action("DropAction")->trigger();
  Names = Children(FTree->FolderItem("Tables"));
  EXPECT_FALSE(Names.contains("My Table")) << FMessages.join('\n').toStdString();

  // Folders and the Packages folder's objects are not renamed in place.
  Select("Packages", "PKG");
  EXPECT_EQ(FPage->StartRename(), nullptr);
  Select("Tables", QString());
  EXPECT_EQ(FPage->StartRename(), nullptr);
}

TEST_F(SchemaBrowserPageTest, ConstraintRenameNamesItsTableAndOwner) {
  // The statement is only built here, not run. A constraint is renamed through its table, so EMP
  // has to be looked up from PK_EMP over the session. Only names that need quotes get them: EMP PK
  // has a blank and O'Brien an apostrophe and small letters, while STAFF stays bare.
  EXPECT_EQ(RenameObjectSQL(*FSession, "HARBOUR", "CONSTRAINT", "PK_EMP", "EMP PK"),
            "ALTER TABLE HARBOUR.EMP RENAME CONSTRAINT PK_EMP TO \"EMP PK\"");
  EXPECT_EQ(RenameObjectSQL(*FSession, "HARBOUR", "TABLE", "O'Brien", "STAFF"),
            "ALTER TABLE HARBOUR.\"O'Brien\" RENAME TO STAFF");
  // Without a PK_EMP under OTHER there is no table to name, so the call throws instead of
  // returning an incomplete statement.
  EXPECT_THROW(RenameObjectSQL(*FSession, "OTHER", "CONSTRAINT", "PK_EMP", "X"), std::exception);
}

TEST_F(SchemaBrowserPageTest, PackageOutlineListsTheMembers) {
  TObjectTreeItem* Pkg = Select("Packages", "PKG");
  ASSERT_NE(Pkg, nullptr);
  ASSERT_EQ(Pkg->childCount(), 2);
  auto* Spec = static_cast<TObjectTreeItem*>(Pkg->child(0));
  EXPECT_EQ(Spec->Rec.NodeText, "Specification");
  // The node is expanded before its children are read, so the members are in place even if they
  // are filled in on demand.
  Spec->setExpanded(true);
  QStringList Members;
  for (int I = 0; I < Spec->childCount(); ++I) Members << static_cast<TObjectTreeItem*>(Spec->child(I))->Rec.NodeText;
  // The captions follow the outline's rules: the variable in upper case, the programs as written,
  // the function with its return type. The procedure is therefore child 1 below.
  EXPECT_EQ(Members, QStringList({"G_COUNT", "p", "f: NUMBER"}));
  auto* P = static_cast<TObjectTreeItem*>(Spec->child(1));
  ASSERT_EQ(P->childCount(), 2);
  EXPECT_EQ(static_cast<TObjectTreeItem*>(P->child(0))->Rec.NodeText, "a IN NUMBER");
  EXPECT_EQ(static_cast<TObjectTreeItem*>(P->child(1))->Rec.NodeText, "b VARCHAR2");
  EXPECT_EQ(P->Rec.CaretY, 3);
  // With a member as the current node, the object is still the package around it, so the name is
  // PKG and not p.
  FTree->VirtualDrawTree()->setCurrentItem(P);
  EXPECT_TRUE(FTree->SetObjectTypeAndName() || FTree->ObjectName() == "PKG");
  EXPECT_EQ(FTree->ObjectName(), "PKG");
}

TEST_F(SchemaBrowserPageTest, FolderCustomisationOrdersAndHidesFolders) {
  // The captions are read anew on each call, since the folders change with every reload.
  auto Captions = [this] {
    QStringList C;
    for (int I = 0; I < FTree->VirtualDrawTree()->topLevelItemCount(); ++I)
      C << static_cast<TObjectTreeItem*>(FTree->VirtualDrawTree()->topLevelItem(I))->Rec.NodeText;
    return C;
  };
  {
    // UpdateFile writes the entries out before the tree reloads, so the refresh below can read
    // them.
    TBigIniFile Ini(GetIniFilename());
    Ini.WriteString("CustomizeObjectTree", "Views", "True");
    Ini.WriteString("CustomizeObjectTree", "Tables", "True");
    Ini.WriteString("CustomizeObjectTree", "Constraints", "False");
    Ini.UpdateFile();
  }
  FTree->Refresh();
  // Views comes first because its entry was written first. Constraints is hidden by False, and
  // folders without an entry are hidden too once the section has entries.
  EXPECT_EQ(Captions(), QStringList({"Views", "Tables"}));
  EXPECT_TRUE(Children(FTree->FolderItem("Tables")).contains("O'Brien"));
  {
    TBigIniFile Ini(GetIniFilename());
    // The section is erased first; otherwise Views would stay visible from the earlier setting.
    Ini.EraseSection("CustomizeObjectTree");
    Ini.WriteString("CustomizeObjectTree", "Tables", "False");
    Ini.WriteString("CustomizeObjectTree", "Users", "True");
    Ini.WriteString("CustomizeObjectTree", "Invalid Objects", "True");
    Ini.WriteString("CustomizeObjectTree", "Recycle Bin", "True");
    Ini.UpdateFile();
  }
  FTree->Refresh();  // no kind query at all
  EXPECT_EQ(Captions(), QStringList({"Users", "Invalid Objects", "Recycle Bin"}));
  // Another schema than the login's shows no recycle bin.
  FPage->SetSchemaParam("SYSTEM");
  EXPECT_EQ(Captions(), QStringList({"Users", "Invalid Objects"}));
}

}  // namespace
