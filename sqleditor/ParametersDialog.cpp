/*
 * Asks for bind variable values in a two-column table and writes them to the parameters. Open
 * fills one row per parameter with its remembered value, runs the dialog modally, then stores
 * every value both in the parameter and in the remembered list. That list is the host's when it
 * offers one, otherwise the dialog's own. Key presses in the table and its cell editors reach
 * eventFilter, which moves from row to row and finally presses OK.
 */
#include "sqleditor/ParametersDialog.h"

#include "frame/FrameServices.h"
#include "sqleditor/SQLEditorServices.h"
#include "common/MessageDialogs.h"
#include "common/StringUtils.h"
#include "controls/StyleUtils.h"
#include "db/OraDataSet.h"
#include "db/OraSQL.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Cell editors pass Enter and Tab to the dialog's row handling.
class TValueDelegate : public QStyledItemDelegate {
 public:
  TValueDelegate(QObject* Filter, QObject* Parent) : QStyledItemDelegate(Parent), FFilter(Filter) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* Editor = QStyledItemDelegate::createEditor(Parent, Option, Index);
    // The editor is created anew for an edit, so the filter is attached here; the one on the table
    // does not see keys sent to the editor widget.
    if (Editor) Editor->installEventFilter(FFilter);
    return Editor;
  }

 private:
  QObject* FFilter;
};

}  // namespace

TParametersDialog::TParametersDialog(QWidget* AOwner) : TDialog(AOwner) {
  setObjectName(QStringLiteral("ParametersDialog"));
  setWindowTitle(QStringLiteral("Parameters"));
  resize(332, 292);
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  ValueListEditor = new QTableWidget(0, 2, this);
  ValueListEditor->setObjectName(QStringLiteral("ValueListEditor"));
  ValueListEditor->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Value")});
  ValueListEditor->setColumnWidth(0, 150);
  ValueListEditor->horizontalHeader()->setStretchLastSection(true);
  ValueListEditor->verticalHeader()->hide();
  ValueListEditor->setEditTriggers(QAbstractItemView::AllEditTriggers);
  ValueListEditor->installEventFilter(this);
  ValueListEditor->setItemDelegate(new TValueDelegate(this, ValueListEditor));
  L->addWidget(ValueListEditor);
  auto* Bottom = new QHBoxLayout;
  Bottom->setContentsMargins(6, 6, 6, 6);
  Bottom->addStretch();
  OKButton = new QPushButton(QStringLiteral("&OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  Bottom->addWidget(OKButton);
  Bottom->addWidget(CancelButton);
  L->addLayout(Bottom);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  StoreDesignedSize();
}

TParametersDialog::~TParametersDialog() = default;

QStringList& TParametersDialog::ValuesList() {
  // The host is asked on every call, so callers should fetch the list afresh instead of keeping
  // the reference.
  QStringList* Stored = SQLEditorHost().StoredSQLParameters();
  return Stored ? *Stored : FOwnValues;
}

QString TParametersDialog::Remembered(const QString& Name) {
  // The equals sign belongs to the key; without it a name would also match a longer stored name
  // that begins with it. The first matching line wins, and an unknown name gives an empty string.
  const QString Key = EncodeString(Name) + QLatin1Char('=');
  for (const QString& Line : ValuesList())
    if (Line.startsWith(Key)) return DecodeString(Line.mid(Key.size()));
  return QString();
}

void TParametersDialog::Remember(const QString& Name, const QString& Value) {
  const QString Key = EncodeString(Name) + QLatin1Char('=');
  QStringList& List = ValuesList();
  for (QString& Line : List)
    if (Line.startsWith(Key)) {
      // Rewriting the line in place keeps one entry per name, so Remembered finds the latest value
      // and not an older line further up.
      Line = Key + EncodeString(Value);
      return;
    }
  List << Key + EncodeString(Value);
}

bool TParametersDialog::Open(oradb::TOraQuery* OraQuery) { return Open(OraQuery->Params()); }
bool TParametersDialog::Open(oradb::TOraSQL* OraSQL) { return Open(OraSQL->Params()); }

bool TParametersDialog::Open(oradb::TOraParams& Params) {
  ValueListEditor->setRowCount(0);
  for (int I = 0; I < Params.Count(); ++I) {
    const QString Name = Params.Items(I)->Name();
    ValueListEditor->insertRow(I);
    auto* NameItem = new QTableWidgetItem(Name);
    // Enabled alone makes the name neither selectable nor editable, which matters because the
    // table starts editing on any trigger.
    NameItem->setFlags(Qt::ItemIsEnabled);
    ValueListEditor->setItem(I, 0, NameItem);
    ValueListEditor->setItem(I, 1, new QTableWidgetItem(Remembered(Name)));
  }
  // Once shown, the first value cell is edited with its text selected.
  QTimer::singleShot(0, this, [this] {
    // Queued before exec because exec blocks; the zero timer fires inside its event loop. Without
    // parameters there is no cell to edit.
    if (ValueListEditor->rowCount() == 0) return;
    ValueListEditor->setFocus();
    ValueListEditor->setCurrentCell(0, 1);
    ValueListEditor->editItem(ValueListEditor->item(0, 1));
  });
  const bool Ok = exec() == QDialog::Accepted;
  for (int I = 0; I < Params.Count(); ++I) {
    // This runs after Cancel too, so the parameters are overwritten whatever the result; callers
    // must look at the returned value before executing.
    oradb::TOraParam* P = Params.Items(I);
    const QString Value = ValueListEditor->item(I, 1) ? ValueListEditor->item(I, 1)->text() : QString();
    P->SetAsString(Value);
    Remember(P->Name(), Value);
  }
  return Ok;
}

bool TParametersDialog::eventFilter(QObject* Watched, QEvent* Event) {
  // Cell editors are descendants of the table, so the ancestor test covers them. The type check
  // has to come before the cast to QWidget.
  const bool Ours = Watched == ValueListEditor || (Watched->isWidgetType() &&
                                                   ValueListEditor->isAncestorOf(static_cast<QWidget*>(Watched)));
  if (Ours && Event->type() == QEvent::KeyPress) {
    auto* K = static_cast<QKeyEvent*>(Event);
    const bool Enter = K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter;
    if (Enter || K->key() == Qt::Key_Tab) {
      const int Row = ValueListEditor->currentRow();
      const int Last = ValueListEditor->rowCount() - 1;
      // Leaving the cell commits what was typed in it.
      if (Watched != ValueListEditor) ValueListEditor->setFocus();
      // With three rows, Enter or Tab in row 0 opens the value in row 1. In row 2, Tab wraps to
      // row 0 and Enter clicks OK. With no current cell Row is -1, so the first row is opened.
      if (Row < Last) {
        ValueListEditor->setCurrentCell(Row + 1, 1);
        ValueListEditor->editItem(ValueListEditor->item(Row + 1, 1));
      } else if (K->key() == Qt::Key_Tab) {
        ValueListEditor->setCurrentCell(0, 1);
        ValueListEditor->editItem(ValueListEditor->item(0, 1));
      } else {
        OKButton->click();
      }
      return true;
    }
  }
  return TDialog::eventFilter(Watched, Event);
}

TParametersDialog* ParametersDialog() {
  static QPointer<TParametersDialog> Dialog;
  // QPointer turns null when the owner window deletes the dialog, and the next call then makes a
  // new one.
  if (!Dialog) Dialog = new TParametersDialog(MainWindowForDialogs());
  SetStyledFormSize(Dialog);
  return Dialog;
}
