/*
 * Lets the user edit one SQL history record in a modal dialog. The caller gets the dialog from
 * HistoryEditDialog, fills it through SetHistoryDate, SetSchema and SetSQLStatement, runs Open,
 * and on true reads the values back through the matching getters. The widgets themselves hold the
 * values, so nothing is copied back on OK and nothing is undone on Cancel; the caller must ignore
 * the fields when Open returns false. Date and time sit in two pickers but travel as one text,
 * converted by the functions of the SQL history file.
 */
#include "sqleditor/HistoryEdit.h"

#include "common/MessageDialogs.h"
#include "controls/EditorStyle.h"
#include "controls/HighlighterColors.h"
#include "controls/StyleUtils.h"
#include "controls/VXControls.h"
#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/widget/InkEdit.h"
#include "sqleditor/SQLHistoryFile.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>

namespace {

// Becomes null when the caller frees the dialog, which makes the next HistoryEditDialog call
// create a new one.
QPointer<THistoryEditDialog> GHistoryEditDialog;


}  // namespace

THistoryEditDialog::THistoryEditDialog(QWidget* AOwner) : TDialog(AOwner) {
  setObjectName(QStringLiteral("HistoryEditDialog"));
  setWindowTitle(QStringLiteral("Edit History"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* Grid = new QGridLayout(this);
  auto* DateLabel = new QLabel(QStringLiteral("Date"), this);
  DateLabel->setObjectName(QStringLiteral("DateLabel"));
  DateTimePicker = new QDateEdit(this);
  DateTimePicker->setObjectName(QStringLiteral("DateTimePicker"));
  DateTimePicker->setCalendarPopup(true);
  TimeTimePicker = new QTimeEdit(this);
  TimeTimePicker->setObjectName(QStringLiteral("TimeTimePicker"));
  // The long time format of a locale carries a "t" for the time zone, which a time picker has no
  // field for. "HH:mm:ss t" becomes "HH:mm:ss", with trimmed removing the space left behind; the
  // seconds stay editable, unlike with the short format of many locales.
  TimeTimePicker->setDisplayFormat(QLocale().timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed());
  auto* SchemaLabel = new QLabel(QStringLiteral("Schema"), this);
  SchemaLabel->setObjectName(QStringLiteral("SchemaLabel"));
  SchemaEdit = new TVXEdit(this);
  SchemaEdit->setObjectName(QStringLiteral("SchemaEdit"));
  auto* SQLLabel = new QLabel(QStringLiteral("SQL"), this);
  SQLLabel->setObjectName(QStringLiteral("SQLLabel"));
  SQLInkEdit = new TInkEdit(this);
  SQLInkEdit->setObjectName(QStringLiteral("SQLInkEdit"));
  SQLInkEdit->setFont(FixedPitchFont(QStringLiteral("Courier New"), 10));
  SQLInkEdit->Gutter().SetShowLineNumbers(true);
  FHighlighter = new TInkSQLHighlighter(this);
  FHighlighter->SetSQLDialect(TInkSQLHighlighter::sqlOracle);
  SQLInkEdit->SetHighlighter(FHighlighter);
  auto* Buttons = new QDialogButtonBox(this);
  QPushButton* OK = Buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
  OK->setObjectName(QStringLiteral("OKButton"));
  OK->setDefault(true);
  Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* DateRow = new QHBoxLayout;
  DateRow->addWidget(DateTimePicker);
  DateRow->addWidget(TimeTimePicker);
  DateRow->addStretch(1);
  Grid->addWidget(DateLabel, 0, 0);
  Grid->addLayout(DateRow, 0, 1);
  Grid->addWidget(SchemaLabel, 1, 0);
  Grid->addWidget(SchemaEdit, 1, 1);
  Grid->addWidget(SQLLabel, 2, 0, Qt::AlignTop);
  Grid->addWidget(SQLInkEdit, 2, 1);
  // The SQL row takes the extra height when the dialog is enlarged; the other rows keep theirs.
  Grid->setRowStretch(2, 1);
  Grid->addWidget(Buttons, 3, 0, 1, 2);
  resize(629, 259);
  StoreDesignedSize();
}

// Deleting a child widget also takes it off the dialog's list of children, so the later cleanup by
// QObject does not delete the editor a second time.
THistoryEditDialog::~THistoryEditDialog() {
  // The editor goes before the highlighter it paints with.
  delete SQLInkEdit;
  SQLInkEdit = nullptr;
}

// Style and colours are applied on each opening, so a dialog kept alive picks up changes made
// since the last time. The background is read from the editor's palette after its style has been
// updated, since the highlighter colours are chosen against it.
bool THistoryEditDialog::Open() {
  UpdateInkEditStyle(SQLInkEdit);
  UpdateSQLHighlighterColors(FHighlighter, SQLInkEdit->palette().color(QPalette::Base));
  // Subtracting the dialog's own centre gives the top-left corner that centres it. For a parent
  // window at (100, 100) of 800 by 600 and a dialog of 629 by 259 this is (499 - 314, 399 - 129),
  // or (185, 270).
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  return exec() == QDialog::Accepted;
}

// The two pickers are joined into one local date and time. The writer used here and the reader in
// SetHistoryDate form a pair, so a change to the text format has to be made in both.
QString THistoryEditDialog::HistoryDate() const {
  return SQLHistoryDateTimeToStr(QDateTime(DateTimePicker->date(), TimeTimePicker->time()));
}

void THistoryEditDialog::SetHistoryDate(const QString& Value) {
  const QDateTime DT = SQLHistoryStrToDateTime(Value);
  // The whole text is checked before either picker is touched, so a new date can never end up
  // beside an old time.
  if (!DT.isValid()) {
    ShowErrorMessage(QStringLiteral("'%1' is not a valid date and time").arg(Value));
    return;
  }
  DateTimePicker->setDate(DT.date());
  TimeTimePicker->setTime(DT.time());
}

QString THistoryEditDialog::Schema() const { return SchemaEdit->text(); }
void THistoryEditDialog::SetSchema(const QString& Value) { SchemaEdit->setText(Value); }
QString THistoryEditDialog::SQLStatement() const { return SQLInkEdit->Text(); }
void THistoryEditDialog::SetSQLStatement(const QString& Value) { SQLInkEdit->SetText(Value); }

// Owner counts only on creation. A dialog that was not freed comes back with the values of the
// previous edit, so the caller should set all three before calling Open.
THistoryEditDialog* HistoryEditDialog(QWidget* Owner) {
  if (!GHistoryEditDialog) GHistoryEditDialog = new THistoryEditDialog(Owner);
  SetStyledFormSize(GHistoryEditDialog);
  return GHistoryEditDialog;
}
