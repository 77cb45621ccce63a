/*
 * Runs the options dialog, where a tree of entries on the left picks the page on the right.
 * Execute drives it: Prepare takes the session and actions, restores the window's place and builds
 * the tree; the modal loop runs; Finish saves the place and, after OK, the choices. A page is
 * built when its entry is first selected and then kept in FPages. The entry index ties the table,
 * the tree items, CreatePage and the stored selection together, so they must change together. A
 * form serves one Execute and then deletes itself.
 */
#include "options/OptionsForm.h"

#include "common/TidewellOptions.h"
#include "common/MessageDialogs.h"
#include "common/GeneralLib.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "controls/StyleUtils.h"
#include "controls/VXImageList.h"
#include "options/OptionsFrame.h"
#include "options/OptionsPages.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>

namespace {

// One row of the tree. A parent has to stand before its children, because CreateTree looks it up
// among the items already built.
struct TEntry {
  const char* Caption;
  int Image;   // -1: none
  int Parent;  // index of the parent entry, -1 at the top
};

// The tree in building order; the position is the entry's record Index.
const TEntry KEntries[TOptionsForm::KEntryCount] = {
    {"Editor", 68, -1},         {"Font", 90, 0},         {"Left Margin", 118, 0},
    {"Right Margin", 165, 0},   {"Tabs", 192, 0},        {"Search", 81, 0},
    {"Completion Proposal", 74, 0}, {"Tool Bar", 212, 0}, {"Schema Browser", 214, -1},
    {"Object Frame", 3, 8},     {"Connection", 44, -1},  {"Tabs", 192, 10},
    {"Output", 82, -1},         {"DBMS", 56, 12},        {"Tabs", 192, 12},
    {"Compare Files", 31, -1},  {"Print", 150, -1},      {"Main Menu", 131, -1},
    {"Status Bar", 184, -1},    {"DB Settings", 52, -1}, {"Date Format", 54, 19},
    {"Time Format", 211, 19},   {"SQL Formatter", 91, -1}, {"Alignments", -1, 22},
    {"Capitalization", -1, 22}, {"Indentation", -1, 22}, {"Insert", -1, 22},
    {"Select", -1, 22},         {"Update", -1, 22},      {"Whitespace", -1, 22},
};

// The tree takes 160 of the 512 pixels at first, which leaves 352 for the page.
constexpr int KDesignWidth = 512, KDesignHeight = 495, KDesignTreeWidth = 160;
const QString KSize = QStringLiteral("OptionsSize");
const QString KPosition = QStringLiteral("OptionsPosition");

// A QPointer turns null by itself when the form is destroyed, for example together with its owner
// window, so OptionsForm() never hands out a dangling pointer.
QPointer<TOptionsForm>& Instance() {
  static QPointer<TOptionsForm> Form;
  return Form;
}

}  // namespace

TOptionsRec TOptionsForm::EntryRec(int Index) {
  // An index outside the table gives a default record instead of reading past the end.
  if (Index < 0 || Index >= KEntryCount) return {};
  return {Index, QString::fromLatin1(KEntries[Index].Caption), KEntries[Index].Image};
}

TOptionsForm::TOptionsForm(QWidget* AOwner) : TDialog(AOwner) {
  setObjectName(QStringLiteral("OptionsForm"));
  setWindowTitle(QStringLiteral("Options"));
  setSizeGripEnabled(true);
  auto* Main = new QVBoxLayout(this);
  FSplitter = new QSplitter(Qt::Horizontal, this);
  FTree = new QTreeWidget(FSplitter);
  FTree->setObjectName(QStringLiteral("VirtualDrawTree"));
  FTree->setHeaderHidden(true);
  FTree->setSelectionBehavior(QAbstractItemView::SelectRows);
  FTree->setIconSize(QSize(16, 16));
  FScrollBox = new QScrollArea(FSplitter);
  FScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  FScrollBox->setFrameShape(QFrame::NoFrame);
  FScrollBox->setWidgetResizable(true);
  // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
  FPageArea = new QWidget;
  new QVBoxLayout(FPageArea);
  FPageArea->layout()->setContentsMargins(0, 0, 0, 0);
  FScrollBox->setWidget(FPageArea);
  FSplitter->addWidget(FTree);
  FSplitter->addWidget(FScrollBox);
  // Only the page side grows when the dialog is widened; the tree keeps its width.
  FSplitter->setStretchFactor(1, 1);
  Main->addWidget(FSplitter, 1);
  auto* Buttons = new QDialogButtonBox(this);
  Buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OKButton"));
  Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("CancelButton"));
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Main->addWidget(Buttons);
  // Mouse, keyboard and program selections all arrive here, so selecting an item is enough to show
  // its page.
  connect(FTree, &QTreeWidget::itemSelectionChanged, this, [this] { SetVisibleFrame(); });
  resize(KDesignWidth, KDesignHeight);
  FSplitter->setSizes({KDesignTreeWidth, KDesignWidth - KDesignTreeWidth});
  StoreDesignedSize();
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::CreateTree() {
  FTree->clear();
  QList<QTreeWidgetItem*> Items;
  for (int I = 0; I < KEntryCount; ++I) {
    const TOptionsRec Rec = EntryRec(I);
    // The parent's position in the table is also its position in Items: "Font" has parent 0 and
    // hangs under "Editor".
    QTreeWidgetItem* Item = KEntries[I].Parent < 0 ? new QTreeWidgetItem(FTree)
                                                   : new QTreeWidgetItem(Items[KEntries[I].Parent]);
    Item->setText(0, Rec.Caption);
    Item->setData(0, Qt::UserRole, Rec.Index);
    if (Rec.ImageIndex >= 0) Item->setIcon(0, ImageListIcon(Rec.ImageIndex));
    Items << Item;
  }
  FTree->expandAll();
  // Selecting the first entry already shows its page through the signal, so the session and action
  // list must be set before the tree is built.
  FTree->setCurrentItem(Items.first());
}

// Gives the table index of the selected entry, or -1 when nothing is selected.
int TOptionsForm::SelectedIndex() const {
  const QList<QTreeWidgetItem*> Sel = FTree->selectedItems();
  return Sel.isEmpty() ? -1 : Sel.first()->data(0, Qt::UserRole).toInt();
}

// An index that no entry has, such as an outdated stored one, changes nothing, and the first entry
// stays selected.
void TOptionsForm::SelectEntry(int Index) {
  for (QTreeWidgetItemIterator It(FTree); *It; ++It)
    if ((*It)->data(0, Qt::UserRole).toInt() == Index) {
      FTree->setCurrentItem(*It);
      // Needed when the item was already current, since no selection signal comes then. A second
      // call is harmless, because the page is found in FPages.
      SetVisibleFrame();
      return;
    }
}

// Shows the page of the selected entry and builds it on first use. Later visits skip Init and
// GetData, so edits not yet stored survive a change of entry.
void TOptionsForm::SetVisibleFrame() {
  const int Index = SelectedIndex();
  if (Index < 0) return;
  for (TOptionsFrame* P : FPages) P->hide();
  TOptionsFrame* Page = FPages.value(Index);
  const bool New = !Page;
  if (New) {
    Page = CreatePage(Index);
    if (!Page) return;  // a group entry shows an empty page area
    FPages.insert(Index, Page);
    // Adding the page to the layout also moves it from the form to the page area as its parent.
    FPageArea->layout()->addWidget(Page);
  }
  // The format pages take the session anew, before their first example.
  if (auto* D = qobject_cast<TOptionsDateFormatFrame*>(Page)) D->SetSession(FOraSession);
  if (New) {
    // Init goes first because it prepares what GetData needs, such as the shortcut list of the
    // completion page.
    Page->Init();
    Page->GetData();
  }
  // The tool-bar page shows the stored list again each time its entry is shown.
  if (auto* T = qobject_cast<TOptionsToolBarFrame*>(Page)) T->SetActionList(FActionList);
  Page->show();
}

void TOptionsForm::ReadPlace() {
  const TBigIniFile Ini(GetIniFilename());
  const QRect Screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                        : QRect(0, 0, 1024, 768);
  const int W = Ini.ReadInteger(KSize, QStringLiteral("Width"), width());
  const int H = Ini.ReadInteger(KSize, QStringLiteral("Height"), height());
  // Without a stored position the dialog is centred: at 512 by 495 on the fallback screen of 1024
  // by 768, left is 256 and top is 136.
  const int L = Ini.ReadInteger(KPosition, QStringLiteral("Left"), (Screen.width() - W) / 2);
  const int T = Ini.ReadInteger(KPosition, QStringLiteral("Top"), (Screen.height() - H) / 2);
  const int Tree = Ini.ReadInteger(KSize, QStringLiteral("TreeWidth"), KDesignTreeWidth);
  resize(W, H);
  move(LeftInsideWorkArea(L, W), T);
  // The limit of 0 covers a stored tree width greater than the dialog's, which would otherwise
  // give a negative size.
  FSplitter->setSizes({Tree, std::max(0, W - Tree)});
}

void TOptionsForm::WritePlace() {
  TBigIniFile Ini(GetIniFilename());
  // A maximized, minimized or full-screen window writes no size, so the last normal place stays
  // stored.
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
    const QPoint Place = NormalFramePosition(this);
    Ini.WriteInteger(KSize, QStringLiteral("Width"), width());
    Ini.WriteInteger(KSize, QStringLiteral("Height"), height());
    Ini.WriteInteger(KPosition, QStringLiteral("Left"), Place.x());
    Ini.WriteInteger(KPosition, QStringLiteral("Top"), Place.y());
    Ini.WriteInteger(KSize, QStringLiteral("TreeWidth"), FSplitter->sizes().value(0, KDesignTreeWidth));
  }
  // A cleared selection keeps the entry stored before.
  if (SelectedIndex() >= 0) Ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("OptionsSelectedItemIndex"), SelectedIndex());
  Ini.UpdateFile();
}

// Makes the form ready without running it. The first two assignments must come first, because
// building the tree already shows a page that may use them.
void TOptionsForm::Prepare(oradb::TOraSession* OraSession, const QList<QAction*>& ActionList) {
  FOraSession = OraSession;
  FActionList = ActionList;
  ReadPlace();
  CreateTree();
  const TBigIniFile Ini(GetIniFilename());
  SelectEntry(Ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("OptionsSelectedItemIndex"), 0));
  SetVisibleFrame();
}

// The place is saved after Cancel too; the options are touched only after OK.
void TOptionsForm::Finish(bool Ok) {
  try {
    WritePlace();
  } catch (const std::exception&) {
    // The dialog's place is not worth an error box.
  }
  if (!Ok) return;
  // Only pages that were opened are in FPages, so options on unopened pages keep their values.
  // Hidden pages count as well, so edits made on several pages are all stored.
  for (TOptionsFrame* P : FPages) P->PutData();
  try {
    TidewellOptions()->WriteIniFile();
  } catch (const std::exception& E) {
    // The ini file is left as it was; the choices still hold for this run.
    ShowErrorMessage(QString::fromUtf8(E.what()));
  }
}

bool TOptionsForm::Execute(oradb::TOraSession* OraSession, const QList<QAction*>& ActionList) {
  Prepare(OraSession, ActionList);
  const bool Ok = exec() == QDialog::Accepted;
  Finish(Ok);
  // Cleared now because deleteLater acts only later. Otherwise a call to OptionsForm() in between
  // would return this finished form. The caller must not use the form after Execute.
  if (Instance() == this) Instance() = nullptr;
  deleteLater();
  return Ok;
}

// The case numbers are positions in KEntries. A new entry in the middle shifts them, the parent
// numbers in the table and the meaning of the stored selection, so all of these have to be
// adjusted together.
TOptionsFrame* TOptionsForm::CreatePage(int Index) {
  switch (Index) {
    case 0: return new TOptionsEditorOptionsFrame(this);
    case 1: return new TOptionsEditorFontFrame(this);
    case 2: return new TOptionsEditorLeftMarginFrame(this);
    case 3: return new TOptionsEditorRightMarginFrame(this);
    case 4: return new TOptionsEditorTabsFrame(this);
    case 5: return new TOptionsEditorSearchFrame(this);
    case 6: return new TOptionsEditorCompletionProposalFrame(this);
    case 7: return new TOptionsToolBarFrame(this);
    case 8: return new TOptionsSchemaBrowserFrame(this);
    case 9: return new TOptionsObjectFrameFrame(this);
    case 11: return new TOptionsConnectionTabsFrame(this);
    case 12: return new TOptionsOutputFrame(this);
    case 13: return new TOptionsDBMSOutputFrame(this);
    case 14: return new TOptionsOutputTabsFrame(this);
    case 15: return new TOptionsCompareFrame(this);
    case 16: return new TOptionsPrintFrame(this);
    case 17: return new TOptionsMainMenuFrame(this);
    case 18: return new TOptionsStatusBarFrame(this);
    case 20: return new TOptionsDateFormatFrame(this, false);
    case 21: return new TOptionsTimeFormatFrame(this);
    case 23: return new TOptionsSQLAlignmentsFrame(this);
    case 24: return new TOptionsSQLCapitalizationFrame(this);
    case 25: return new TOptionsSQLIndentationFrame(this);
    case 26: return new TOptionsSQLInsertFrame(this);
    case 27: return new TOptionsSQLSelectFrame(this);
    case 28: return new TOptionsSQLUpdateFrame(this);
    case 29: return new TOptionsSQLWhitespaceFrame(this);
    default: return nullptr;  // "Connection", "DB Settings", "SQL Formatter"
  }
}

// Returns the current form or builds one, owned by the window that is active at that moment.
TOptionsForm* OptionsForm() {
  auto& Form = Instance();
  if (!Form) Form = new TOptionsForm(QApplication::activeWindow());
  return Form;
}
