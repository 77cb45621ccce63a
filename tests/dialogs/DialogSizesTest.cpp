// Every dialog of the program opens at least at the size its layout asks for,
// also when the font is larger than the one the dialog was laid out with.
#include <gtest/gtest.h>

#include "AboutDialog.h"
#include "FindInFiles.h"
#include "common/Dialog.h"
#include "common/IniPersist.h"
#include "common/OptionsContainer.h"
#include "common/UpdateCheck.h"
#include "connections/ConnectDialogs.h"
#include "connections/ConnectList.h"
#include "controls/PrintPreview.h"
#include "grid/GridFindDialog.h"
#include "options/OptionsForm.h"
#include "schema/ProgressDialog.h"
#include "schema/SchemaFilterDialogs.h"
#include "schema/dialogs/AccountDialogs.h"
#include "schema/pages/DataFilterSort.h"
#include "schema/pages/PageCustomize.h"
#include "schema/pages/TableSourceOptions.h"
#include "schema/tools/ExportTableDataDialog.h"
#include "schema/tools/ImportTableDataDialog.h"
#include "sqleditor/ConfirmReplaceDialog.h"
#include "sqleditor/HistoryEdit.h"
#include "sqleditor/ParametersDialog.h"
#include "sqleditor/ProgressDialogs.h"
#include "sqleditor/ReplaceDialog.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Each test gets its own settings file and an enlarged application font. Both are process-wide, so
// TearDown undoes them before the next test starts.
class DialogSizesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no dialog is opened without a
    // valid settings directory.
    ASSERT_TRUE(FDir.isValid());
    SetIniFilename(FDir.filePath(QStringLiteral("Quillet.ini")));
    FreeOptionsContainer();
    FFont = QApplication::font();
    // A large font: a dialog sized for the usual one would be cramped.
    QFont Large = FFont;
    // A size in pixels, unlike one in points, does not depend on the resolution of the screen the
    // test runs on.
    Large.setPixelSize(22);
    // Has to happen before a test constructs its dialogs, so that their layouts are computed with
    // the large font from the start.
    QApplication::setFont(Large);
  }
  void TearDown() override {
    QApplication::setFont(FFont);
    // The directory is removed along with the fixture, after TearDown, so the name pointing into
    // it is dropped first.
    SetIniFilename(QString());
  }
  // Shows D and checks it holds its layout whole.
  static void ExpectRoomy(QDialog& D, const char* Name) {
    // The size under test is the one the dialog has once shown, so both the hint and the actual
    // size are read after this call.
    D.show();
    // Within the screen: a layout wider than the screen gets the screen.
    const QSize Hint = D.sizeHint().boundedTo(D.screen()->availableGeometry().size());
    // Non-fatal checks: a dialog that is too narrow is still checked for height, and the caller's
    // loop goes on to the next dialog. For a hint of 900x1300 on a screen with 1280x1024
    // available, the dialog has to reach 900x1024.
    EXPECT_GE(D.width(), Hint.width()) << Name;
    EXPECT_GE(D.height(), Hint.height()) << Name;
    D.close();
  }
  // Deletes the directory and the settings file in it when the fixture is destroyed. Every test
  // has its own fixture object and so starts with an empty directory.
  QTemporaryDir FDir;
  QFont FFont;
};

// A size set before showing acts as a lower bound: 60x20 has to grow to fit the label, while
// 700x500 already exceeds its layout and must not shrink to it.
TEST_F(DialogSizesTest, ADesignedSizeSmallerThanTheLayoutGrowsAndALargerOneStays) {
  TDialog Small;
  auto* Layout = new QVBoxLayout(&Small);
  Layout->addWidget(new QLabel(QStringLiteral("A label much wider than the size the dialog was designed at"), &Small));
  Small.resize(60, 20);
  ExpectRoomy(Small, "small");
  TDialog Large;
  (new QVBoxLayout(&Large))->addWidget(new QLabel(QStringLiteral("short"), &Large));
  Large.resize(700, 500);
  // Shown directly, since ExpectRoomy checks a lower bound and this case needs the exact size.
  Large.show();
  EXPECT_EQ(Large.size(), QSize(700, 500));
}

// Goes through a table of named factories. A new dialog is covered by adding a row, and the name
// tells which one failed.
TEST_F(DialogSizesTest, EveryDialogOpensAtLeastAtItsLayoutsSize) {
  // The grid and the two lists are handed to dialogs by pointer, so they are declared outside the
  // loop and outlive every dialog made in it.
  QTableView Grid;
  QStringList Filters, Sorts;
  // Holds functions instead of finished dialogs, so that a dialog is constructed just before its
  // check and no two of them exist at once.
  const struct {
    const char* Name;
    std::function<QDialog*()> Make;
  } Dialogs[] = {
      {"About", [] { return new TAboutDialog; }},
      {"Find in files", [] { return new TFindInFilesDialog; }},
      {"Download", [] { return new TDownloadURLDialog; }},
      {"Connect list", [] { return new TConnectListDialog; }},
      {"Connect client", [] { return new TConnectClientDialog(nullptr); }},
      {"Connect direct", [] { return new TConnectDirectDialog(nullptr); }},
      {"Print preview", [] { return new TPrintPreviewDialog; }},
      {"Grid find", [&Grid] { return new TGridFindDialog(&Grid); }},
      {"Options", [] { return new TOptionsForm; }},
      {"Progress", [] { return new TProgressDialog; }},
      {"Schema filter", [] { return new TSchemaFilterDialog; }},
      {"Customize browser", [] { return new TCustomizeObjectBrowserDialog; }},
      {"Customize filters", [] { return new TCustomizeObjectFiltersDialog; }},
      {"Create user", [] { return new TCreateUserDialog; }},
      {"Grant privileges", [] { return new TGrantPrivilegesDialog; }},
      {"Change password", [] { return new TChangeUserPasswordDialog; }},
      {"Drop confirm", [] { return new TDropConfirmDialog(nullptr, {QStringLiteral("Cascade Constraints")}); }},
      {"Drop table", [] { return new TDropTableDialog; }},
      {"Drop user", [] { return new TDropUserDialog; }},
      {"Data filter", [&Filters] { return new TDataFilterDialog(&Filters, nullptr); }},
      {"Data sort", [&Sorts] { return new TDataSortDialog(&Sorts, nullptr); }},
      {"Table source options", [] { return new TTableSourceOptionsDialog; }},
      {"Customize pages", [] { return new TCustomizePageControlDialog; }},
      {"Customize columns", [] { return new TCustomizeTableColumnsDialog; }},
      {"String data", [] { return new TStringDataDialog; }},
      {"Blob", [] { return new TBlobDialog; }},
      {"Export table data", [] { return new TExportTableDataDialog; }},
      {"Import table data", [] { return new TImportTableDataDialog; }},
      {"History edit", [] { return new THistoryEditDialog; }},
      {"Parameters", [] { return new TParametersDialog; }},
      {"Confirm replace", [] { return new TConfirmReplaceDialog; }},
      {"Replace", [] { return new TReplaceDialog; }},
      {"Statement progress", [] { return new TStatementProgressDialog; }},
  };
  for (const auto& D : Dialogs) {
    // Takes ownership of the new dialog and deletes it at the end of the round, also when a check
    // has failed.
    std::unique_ptr<QDialog> Dialog(D.Make());
    ExpectRoomy(*Dialog, D.Name);
  }
}

}  // namespace
