// The "Tool Bar" page of the options dialog and its "Select Items" dialog: the
// SQL editor pages' tool-bar list, kept in section "ToolBarItems".
#include "options/OptionsPages.h"

#include "frame/FrameAction.h"
#include "common/Dialog.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "controls/VXImageList.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Each value in this section is an action's object name, or "-" for a divider; the keys are
// running numbers from 0.
const QString KItems = QStringLiteral("ToolBarItems");
constexpr int KActionRole = Qt::UserRole + 1;

// The row holds the action's address as an integer and does not own it, so the action must live as
// long as the row is read. A null item gives nullptr.
QAction* ActionOf(const QTreeWidgetItem* Item) {
  return Item ? reinterpret_cast<QAction*>(Item->data(0, KActionRole).value<quintptr>()) : nullptr;
}

// The mark says that the action is already on the page's list, and the Select Items dialog leaves
// marked actions out. It sits on the action itself and so outlives the page, which is why loading
// and resetting clear it first.
void Mark(QAction* A, bool On) {
  if (A) A->setProperty("Tag", On ? 1 : 0);
}
bool Marked(const QAction* A) { return A->property("Tag").toInt() == 1; }

QString CaptionOf(const QAction* A) { return A->text(); }

void ShowAction(QTreeWidgetItem* Item, QAction* A) {
  Item->setData(0, KActionRole, QVariant::fromValue(reinterpret_cast<quintptr>(A)));
  Item->setText(0, CaptionOf(A));
  const int Image = A->property("ImageIndex").toInt();
  // A missing property also converts to 0, which would pass for the first image; hence the isValid
  // test.
  if (A->property("ImageIndex").isValid() && Image >= 0) Item->setIcon(0, ImageListIcon(Image));
}

// On the page a divider's "-" is drawn long enough to fill its row.
class TDividerDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    if (Option->text != QStringLiteral("-")) return;
    const int Dash = std::max(1, Option->fontMetrics.horizontalAdvance(QLatin1Char('-')));
    // In a row 200 pixels wide with a dash of 6, 200 / 6 + 1 gives 34 dashes, 204 pixels, enough
    // to reach the edge. Only the painted text changes; the item keeps its single "-". Eliding is
    // turned off because the excess would otherwise end in an ellipsis.
    Option->text = QString(Option->rect.width() / Dash + 1, QLatin1Char('-'));
    Option->textElideMode = Qt::ElideNone;
  }
};

}  // namespace

class TOptionsToolBarItemsDialog : public TDialog {
 public:
  explicit TOptionsToolBarItemsDialog(QWidget* Owner) : TDialog(Owner) {
    setWindowTitle(QStringLiteral("Select Items"));
    auto* L = new QVBoxLayout(this);
    FTree = new QTreeWidget(this);
    FTree->setHeaderLabels({QStringLiteral("Menu Item")});
    FTree->setRootIsDecorated(false);
    L->addWidget(FTree, 1);
    auto* Buttons = new QDialogButtonBox(this);
    QPushButton* Add = Buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    Add->setDefault(true);
    Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    L->addWidget(Buttons);
    resize(314, 376);
    StoreDesignedSize();
  }
  void GetToolBarItems(const QList<QAction*>& Candidates) {
    FTree->clear();
    for (QAction* A : Candidates) {
      // Relies on the marks being current, so the page must have loaded its list before the dialog
      // is filled.
      if (Marked(A)) continue;
      auto* Item = new QTreeWidgetItem(FTree);
      ShowAction(Item, A);
      // An item shows a check box only once it has a check state.
      Item->setCheckState(0, Qt::Unchecked);
    }
  }
  bool Open() { return exec() == QDialog::Accepted; }
  // The result follows the order of the candidates, not the order in which the boxes were ticked.
  QList<QAction*> Checked() const {
    QList<QAction*> R;
    for (int I = 0; I < FTree->topLevelItemCount(); ++I)
      if (FTree->topLevelItem(I)->checkState(0) == Qt::Checked) R << ActionOf(FTree->topLevelItem(I));
    return R;
  }
  QTreeWidget* Tree() const { return FTree; }

 private:
  QTreeWidget* FTree;
};

// Returns the dialog filled but not yet shown; the caller opens it and deletes it.
TOptionsToolBarItemsDialog* OptionsToolBarItemsDialog(const QList<QAction*>& Candidates, QWidget* Owner) {
  auto* D = new TOptionsToolBarItemsDialog(Owner);
  D->GetToolBarItems(Candidates);
  return D;
}

TOptionsToolBarFrame::TOptionsToolBarFrame(QWidget* AOwner) : TOptionsFrame(AOwner) {
  FList = new QTreeWidget(this);
  FList->setObjectName(QStringLiteral("VirtualDrawTree"));
  FList->setHeaderLabels({QStringLiteral("Menu Item")});
  FList->setRootIsDecorated(false);
  FList->setItemDelegate(new TDividerDelegate(FList));
  FList->setToolTip(QStringLiteral(
      "Use drag and drop to move menu items. Right click popup menu to insert and delete items."));
  // Reordering by drag and drop within the list only (between items: no item takes a drop).
  FList->setDragDropMode(QAbstractItemView::InternalMove);
  FList->setDefaultDropAction(Qt::MoveAction);
  // The tree moves a dragged item by taking it out and inserting it again.
  connect(FList->model(), &QAbstractItemModel::rowsInserted, this, [this] {
    // InsertItem raises FInserting around its own insertions, so what remains here is a row moved
    // by dragging.
    if (!FInserting) FIsChanged = true;
  });
  Layout()->insertWidget(0, FList, 1);
  auto* Menu = new QMenu(this);
  auto Command = [this, Menu](const QString& Caption, const QString& Hint, int Image, auto Handler) {
    auto* A = Menu->addAction(ImageListIcon(Image), Caption);
    A->setStatusTip(Hint);
    connect(A, &QAction::triggered, this, Handler);
  };
  Command(QStringLiteral("Add Item"), QStringLiteral("Add item"), 147, [this] {
    TOptionsToolBarItemsDialog* D = OptionsToolBarItemsDialog(FActionList, this);
    // Checked returns the actions, not the dialog's rows, so they stay valid after the dialog is
    // deleted.
    if (D->Open()) AddItems(D->Checked());
    delete D;
  });
  Command(QStringLiteral("Add Divider"), QStringLiteral("Add divider"), 64, [this] { AddDivider(); });
  Command(QStringLiteral("Delete"), QStringLiteral("Delete"), 132, [this] { DeleteItem(); });
  Menu->addSeparator();
  Command(QStringLiteral("Reset"), QStringLiteral("Reset menu items"), 164, [this] { Reset(); });
  FList->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
  // the tree, whose header would shift it.
  connect(FList, &QWidget::customContextMenuRequested, this,
          [this, Menu](const QPoint& At) { Menu->popup(FList->viewport()->mapToGlobal(At)); });
}

// Dividers are created without a parent, so the page has to delete them; the actions in
// FActionList are not its own.
TOptionsToolBarFrame::~TOptionsToolBarFrame() { qDeleteAll(FDividers); }

// Every divider gets its own action, so that one row's divider can be deleted without touching
// another's.
QAction* TOptionsToolBarFrame::NewDivider() {
  auto* A = new QAction(QStringLiteral("-"), nullptr);
  FDividers << A;
  return A;
}

QAction* TOptionsToolBarFrame::FindActionByName(const QString& Value) const {
  for (QAction* A : FActionList)
    if (A->objectName() == Value) return A;
  return nullptr;
}

// Reloads from the ini file, so edits on the page that are not yet stored disappear from the list.
void TOptionsToolBarFrame::SetActionList(const QList<QAction*>& List) {
  FActionList = List;
  GetToolBarItems();
}

QTreeWidgetItem* TOptionsToolBarFrame::InsertItem(QAction* Action, QTreeWidgetItem* After) {
  auto* Item = new QTreeWidgetItem;
  // Without the drop flag a row cannot be dropped onto another and become its child; ItemNames
  // reads top-level rows only and would miss it.
  Item->setFlags((Item->flags() | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
  ShowAction(Item, Action);
  // The row goes directly below After, so After at 2 gives 3; without After it goes to the end.
  const int At = After ? FList->indexOfTopLevelItem(After) + 1 : FList->topLevelItemCount();
  FInserting = true;
  FList->insertTopLevelItem(At, Item);
  FInserting = false;
  return Item;
}

// Loading leaves FIsChanged alone, so closing with OK after merely looking at the page does not
// rewrite the section.
void TOptionsToolBarFrame::GetToolBarItems() {
  FList->clear();
  for (QAction* A : FActionList) Mark(A, false);
  QStringList Names;
  try {
    const TBigIniFile Ini(GetIniFilename());
    // Takes everything after the first equals sign: "3=RunAction" gives "RunAction", and a name
    // that contains an equals sign stays whole.
    for (const QString& Line : Ini.ReadSectionValues(KItems)) Names << Line.section(QLatin1Char('='), 1);
  } catch (const std::exception&) {
  }
  for (const QString& Name : Names) {
    if (Name == QStringLiteral("-")) {
      InsertItem(NewDivider(), nullptr);
    } else if (QAction* A = FindActionByName(Name)) {
      // A name that matches no command is left out: it is neither shown nor stored again.
      InsertItem(A, nullptr);
      Mark(A, true);
    }
  }
  if (FList->topLevelItemCount() > 0) FList->setCurrentItem(FList->topLevelItem(0));
}

QStringList TOptionsToolBarFrame::ItemNames() const {
  QStringList R;
  for (int I = 0; I < FList->topLevelItemCount(); ++I) {
    const QAction* A = ActionOf(FList->topLevelItem(I));
    // A divider is recognised by its address in FDividers, not by its caption. The cast only
    // satisfies the list's element type; nothing is modified.
    R << (FDividers.contains(const_cast<QAction*>(A)) ? QStringLiteral("-") : A->objectName());
  }
  return R;
}

void TOptionsToolBarFrame::AddItems(const QList<QAction*>& Chosen) {
  for (QAction* A : Chosen) {
    QTreeWidgetItem* Item = InsertItem(A, FList->currentItem());
    Mark(A, true);
    // Making the new row current keeps the chosen order: with X current, adding A and B gives X,
    // A, B. Otherwise B would land between X and A.
    FList->setCurrentItem(Item);
    FIsChanged = true;
  }
}

void TOptionsToolBarFrame::AddDivider() {
  // Unlike AddItems, this leaves the current row where it was, so an item added next goes above
  // the divider.
  InsertItem(NewDivider(), FList->currentItem());
  FIsChanged = true;
}

void TOptionsToolBarFrame::DeleteItem() {
  QTreeWidgetItem* Item = FList->currentItem();
  if (!Item) return;  // nothing selected: nothing to delete
  // The address must be read before the row is deleted.
  QAction* A = ActionOf(Item);
  delete Item;
  // A divider dies with its row, while a command only loses its mark and is offered again in the
  // Select Items dialog.
  if (FDividers.removeOne(A)) delete A;
  else Mark(A, false);
  FIsChanged = true;
}

// Rebuilds the list on screen from the default names; the ini file stays untouched until PutData.
// Default names without a matching action are skipped.
void TOptionsToolBarFrame::Reset() {
  while (FList->topLevelItemCount() > 0) {
    QAction* A = ActionOf(FList->topLevelItem(FList->topLevelItemCount() - 1));
    delete FList->topLevelItem(FList->topLevelItemCount() - 1);
    if (FDividers.removeOne(A)) delete A;
  }
  for (QAction* A : FActionList) Mark(A, false);
  for (const QString& Name : DefaultToolBarItems()) {
    if (Name == QStringLiteral("-")) {
      InsertItem(NewDivider(), nullptr);
    } else if (QAction* A = FindActionByName(Name)) {
      InsertItem(A, nullptr);
      Mark(A, true);
    }
  }
  if (FList->topLevelItemCount() > 0) FList->setCurrentItem(FList->topLevelItem(0));
  // InsertItem hides its insertions from the change handler, so the change is recorded here.
  FIsChanged = true;
}

// The base version is not called, as this page registers no bindings.
void TOptionsToolBarFrame::PutData() {
  if (!FIsChanged) return;
  TBigIniFile Ini(GetIniFilename());
  Ini.WriteString(QStringLiteral("ToolBarItemsChanged"), QStringLiteral("Changed"), QStringLiteral("1"));
  // Erased first because a shorter list would leave old keys behind: going from five items to
  // three would keep 3 and 4, and they would be loaded again.
  Ini.EraseSection(KItems);
  const QStringList Names = ItemNames();
  for (int I = 0; I < Names.size(); ++I) Ini.WriteString(KItems, QString::number(I), Names[I]);
  Ini.UpdateFile();
}
