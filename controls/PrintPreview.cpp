/*
 * Shows a print job page by page in a maximised window and lets the user move through pages, zoom,
 * toggle line numbers and wrapping, choose a printer and print. The constructor builds the
 * actions, the preview widget and the bars, while showEvent fills in what depends on the print
 * object. Toolbar commands and mouse clicks end in calls to the preview widget or its print
 * object, and a callback from the preview updates the page panel. The print object may be absent,
 * so code that uses it checks for null first.
 */
#include "controls/PrintPreview.h"

#include "common/FileDialogs.h"
#include "common/LanguageDataModule.h"
#include "common/StringUtils.h"
#include "editor/print/InkEditPrint.h"
#include "editor/print/InkEditPrintPreview.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// Becomes null by itself when the window is closed and deleted, so the next request creates a new
// window.
QPointer<TPrintPreviewDialog> GPrintPreviewDialog;

// "Short|Long": the short part is the tool tip, the long part the status text.
void SetHint(QAction* A, const QString& Hint) {
  // Without a bar both places show the whole text.
  const qsizetype Bar = Hint.indexOf(QLatin1Char('|'));
  A->setToolTip(Bar < 0 ? Hint : Hint.left(Bar));
  A->setStatusTip(Bar < 0 ? Hint : Hint.mid(Bar + 1));
}

}  // namespace

// The dialog owns the action. The hover handler reads the status tip at the moment of hovering, so
// a hint replaced later, as showEvent does for PrintAction, is displayed without reconnecting.
QAction* TPrintPreviewDialog::MakeAction(const char* Name, const QString& Caption, const QString& Hint,
                                         const QKeySequence& Shortcut) {
  auto* A = new QAction(Caption, this);
  A->setObjectName(QString::fromLatin1(Name));
  SetHint(A, Hint);
  A->setShortcut(Shortcut);
  connect(A, &QAction::hovered, this, [this, A] { ShowHint(A->statusTip()); });
  return A;
}

// Order matters here: the actions and the preview must exist before the connections and the
// toolbar use them.
TPrintPreviewDialog::TPrintPreviewDialog(QWidget* AOwner) : TDialog(AOwner) {
  setObjectName(QStringLiteral("PrintPreviewDialog"));
  setWindowTitle(QStringLiteral("Print Preview"));
  // Kept apart because showEvent builds the title from it on each show; extending the current
  // title instead would make it grow.
  FDesignedCaption = windowTitle();
  // Makes the dialog an ordinary top-level window.
  setWindowFlags(Qt::Window);
  QStyle* S = style();
  FirstAction = MakeAction("FirstAction", QStringLiteral("FirstCmd"), QStringLiteral("First|Go to first page"),
                           QKeySequence(Qt::ALT | Qt::Key_F));
  PrevAction = MakeAction("PrevAction", QStringLiteral("PrevCmd"), QStringLiteral("Previous|Go to previous page"),
                          QKeySequence(Qt::ALT | Qt::Key_P));
  NextAction = MakeAction("NextAction", QStringLiteral("NextCmd"), QStringLiteral("Next|Go to next page"),
                          QKeySequence(Qt::ALT | Qt::Key_N));
  LastAction = MakeAction("LastAction", QStringLiteral("LastCmd"), QStringLiteral("Last|Go to last page"),
                          QKeySequence(Qt::ALT | Qt::Key_L));
  ZoomAction = MakeAction("ZoomAction", QStringLiteral("FitCmd"), QStringLiteral("Zoom|Zoom In/Out"),
                          QKeySequence(Qt::ALT | Qt::Key_Z));
  PrintSetupAction = MakeAction("PrintSetupAction", QString(), QStringLiteral("Print Setup|Setup printer"),
                                QKeySequence(Qt::CTRL | Qt::Key_S));
  PrintAction = MakeAction("PrintAction", QStringLiteral("PrintCmd"), QStringLiteral("Print|Print the document"),
                           QKeySequence(Qt::CTRL | Qt::Key_P));
  LineNumbersAction = MakeAction("LineNumbersAction", QString(), QStringLiteral("Toggle line numbers"), {});
  WordWrapAction = MakeAction("WordWrapAction", QString(), QString(), {});
  // Qt flips the check mark of a checkable action before it emits triggered. The toggle methods
  // then set the mark from the print object, so the button follows the actual setting.
  LineNumbersAction->setCheckable(true);
  WordWrapAction->setCheckable(true);
  FirstAction->setIcon(S->standardIcon(QStyle::SP_MediaSkipBackward));
  PrevAction->setIcon(S->standardIcon(QStyle::SP_MediaSeekBackward));
  NextAction->setIcon(S->standardIcon(QStyle::SP_MediaSeekForward));
  LastAction->setIcon(S->standardIcon(QStyle::SP_MediaSkipForward));
  ZoomAction->setIcon(S->standardIcon(QStyle::SP_TitleBarMaxButton));
  PrintSetupAction->setIcon(S->standardIcon(QStyle::SP_FileDialogDetailedView));
  PrintAction->setIcon(S->standardIcon(QStyle::SP_DialogSaveButton));
  LineNumbersAction->setText(QStringLiteral("#"));
  WordWrapAction->setText(QStringLiteral("\u21b5"));

  InkEditPrintPreview = new TInkEditPrintPreview(this);
  InkEditPrintPreview->setObjectName(QStringLiteral("InkEditPrintPreview"));
  InkEditPrintPreview->OnPreviewPage = [this](QObject*, int Page) { PageChanged(Page); };
  // In a scroll area mouse presses arrive at the viewport, so the filter has to sit there and not
  // on the preview itself.
  InkEditPrintPreview->viewport()->installEventFilter(this);

  connect(FirstAction, &QAction::triggered, this, [this] { InkEditPrintPreview->FirstPage(); });
  connect(PrevAction, &QAction::triggered, this, [this] { InkEditPrintPreview->PreviousPage(); });
  connect(NextAction, &QAction::triggered, this, [this] { InkEditPrintPreview->NextPage(); });
  connect(LastAction, &QAction::triggered, this, [this] { InkEditPrintPreview->LastPage(); });
  // A click on the zoom button itself fits the whole page; fixed percentages come from its menu.
  connect(ZoomAction, &QAction::triggered, this, [this] { InkEditPrintPreview->SetScaleMode(pscWholePage); });
  connect(PrintSetupAction, &QAction::triggered, this, [this] { PrintSetup(); });
  connect(PrintAction, &QAction::triggered, this, [this] { InkEditPrintPreview->Print(); });
  connect(LineNumbersAction, &QAction::triggered, this, [this] { ToggleLineNumbers(); });
  connect(WordWrapAction, &QAction::triggered, this, [this] { ToggleWordWrap(); });

  ZoomMenu = new QMenu(this);
  ZoomMenu->setObjectName(QStringLiteral("ZoomMenu"));
  // The final percent sign has no digit after it, so arg() leaves it in place: 25 becomes "25%".
  // Each handler captures its own copy of the percentage.
  for (int Percent : {25, 50, 100, 200, 400}) {
    QAction* Item = ZoomMenu->addAction(QStringLiteral("%1%").arg(Percent));
    Item->setData(Percent);  // the item's tag
    connect(Item, &QAction::triggered, this, [this, Percent] { SetScalePercent(Percent); });
  }

  auto* Tools = new QToolBar(this);
  Tools->setObjectName(QStringLiteral("ToolBar"));
  Tools->addActions({FirstAction, PrevAction, NextAction, LastAction});
  Tools->addSeparator();
  auto* ZoomButton = new QToolButton(Tools);
  ZoomButton->setObjectName(QStringLiteral("ZoomToolButton"));
  ZoomButton->setDefaultAction(ZoomAction);
  ZoomButton->setMenu(ZoomMenu);
  // Splits the button in two: the arrow opens the menu, the rest triggers ZoomAction.
  ZoomButton->setPopupMode(QToolButton::MenuButtonPopup);
  Tools->addWidget(ZoomButton);
  Tools->addSeparator();
  Tools->addActions({LineNumbersAction, WordWrapAction});
  Tools->addSeparator();
  Tools->addActions({PrintSetupAction, PrintAction});

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  HintPanel = new QLabel(StatusBar);
  HintPanel->setFixedWidth(400);
  PagePanel = new QLabel(StatusBar);
  PagePanel->setFixedWidth(100);
  StatusBar->addWidget(HintPanel);
  StatusBar->addWidget(PagePanel);

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Layout->addWidget(Tools);
  // The stretch factor gives spare height to the preview, while the bars keep theirs.
  Layout->addWidget(InkEditPrintPreview, 1);
  Layout->addWidget(StatusBar);
  // Closing destroys the window, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowState(Qt::WindowMaximized);
}

// Reads the print object, its printer and the language texts on each show, because the constructor
// runs without knowing them. Page and zoom start over as well, at the first page and 100 percent.
void TPrintPreviewDialog::showEvent(QShowEvent* Event) {
  InkEditPrintPreview->UpdatePreview();
  InkEditPrintPreview->FirstPage();
  PageChanged(InkEditPrintPreview->PageNumber());
  TInkEditPrint* Print = InkEditPrintPreview->InkEditPrint();
  QString PrinterName;
  // The job's own printer comes first, then the system default. If neither has a name, PrintAction
  // keeps the hint it already has.
  if (Print && Print->Printer()) PrinterName = Print->Printer()->printerName();
  if (PrinterName.isEmpty()) PrinterName = QPrinterInfo::defaultPrinterName();
  if (!PrinterName.isEmpty())
    SetHint(PrintAction, Format(LanguageDataModule()->GetConstant(QStringLiteral("PreviewPrintDocument")),
                                {PrinterName, PrinterName}));
  SetScalePercent(100);
  LineNumbersAction->setChecked(Print && Print->LineNumbers());
  WordWrapAction->setChecked(Print && Print->Wrap());
  QFont F(QStringLiteral("Tahoma"), 8);
  // QFontInfo names the family that was really matched, which reveals whether Tahoma is present.
  if (QFontInfo(F).family() != QStringLiteral("Tahoma")) F.setFamily(QStringLiteral("DejaVu Sans"));
  StatusBar->setFont(F);
  UpdateLanguage(this, QString());
  // Set after UpdateLanguage so that the document title stays in the caption whatever that call
  // does to it. A title of "Report" gives "Print Preview - [Report]".
  setWindowTitle(QStringLiteral("%1 - [%2]").arg(FDesignedCaption, Print ? Print->Title() : QString()));
  TDialog::showEvent(Event);
}

void TPrintPreviewDialog::ShowHint(const QString& Hint) { HintPanel->setText(QStringLiteral("  %1").arg(Hint)); }

// Called from the preview's callback and once from showEvent, so the panel has a number before the
// user turns a page.
void TPrintPreviewDialog::PageChanged(int PageNumber) {
  PagePanel->setText(Format(LanguageDataModule()->GetConstant(QStringLiteral("PreviewPage")),
                            {QString::number(PageNumber)}));
}

void TPrintPreviewDialog::SetScalePercent(int Percent) { InkEditPrintPreview->SetScalePercent(Percent); }

// Zooms in by doubling and out by halving, within 25 and 400. Left clicks from 100 give 200, 400
// and then stay at 400; right or middle clicks from 100 give 50, 25 and then stay at 25.
void TPrintPreviewDialog::PageClicked(Qt::MouseButton Button) {
  TInkEditPrintPreview* P = InkEditPrintPreview;
  if (Button == Qt::RightButton || Button == Qt::MiddleButton) {
    P->SetScalePercent(std::max(25, P->ScalePercent() / 2));
  } else if (Button == Qt::LeftButton) {
    // A fitted page has no fixed step to double from, so the first left click goes to 100 percent.
    if (P->ScaleMode() == pscWholePage) P->SetScalePercent(100);
    else P->SetScalePercent(std::min(400, P->ScalePercent() * 2));
  }
  update();
}

bool TPrintPreviewDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == InkEditPrintPreview->viewport() && Event->type() == QEvent::MouseButtonPress) {
    PageClicked(static_cast<QMouseEvent*>(Event)->button());
    // Returning true ends the event here, so the viewport does not handle the press as well.
    return true;
  }
  return QDialog::eventFilter(Watched, Event);
}

void TPrintPreviewDialog::ToggleLineNumbers() {
  if (TInkEditPrint* Print = InkEditPrintPreview->InkEditPrint()) {
    Print->SetLineNumbers(!Print->LineNumbers());
    // Each flag is inverted from its own value: from off and off, one click gives on and on, the
    // next off and off again.
    Print->SetLineNumbersInMargin(!Print->LineNumbersInMargin());
    LineNumbersAction->setChecked(Print->LineNumbers());
  }
  // The preview has to be rebuilt after the change, or it would go on showing the former layout.
  InkEditPrintPreview->UpdatePreview();
}

void TPrintPreviewDialog::ToggleWordWrap() {
  if (TInkEditPrint* Print = InkEditPrintPreview->InkEditPrint()) {
    // Changes the setting of the print object itself, so it also holds for the printout and not
    // just for the view.
    Print->SetWrap(!Print->Wrap());
    WordWrapAction->setChecked(Print->Wrap());
  }
  InkEditPrintPreview->UpdatePreview();
}

void TPrintPreviewDialog::PrintSetup() {
  TInkEditPrint* Print = InkEditPrintPreview->InkEditPrint();
  // The shared printer steps in when there is no print object or it has no printer yet.
  QPrinter* Printer = Print && Print->Printer() ? Print->Printer() : GlobalPrinter();
  // Cancelling leaves before a printer is assigned or the preview is rebuilt.
  if (!PrintDialog(this, Printer, true)) return;
  if (Print) Print->SetPrinter(Printer);
  // Lets pending events, such as repaints after the printer dialog closes, run before the preview
  // is rebuilt.
  QApplication::processEvents();
  InkEditPrintPreview->FirstPage();
  InkEditPrintPreview->UpdatePreview();
}

// Owner counts when a window is created; while one is open, further calls return that same window
// and ignore the argument. The window deletes itself on close, so callers should ask again instead
// of keeping the pointer.
TPrintPreviewDialog* PrintPreviewDialog(QWidget* Owner) {
  if (!GPrintPreviewDialog) GPrintPreviewDialog = new TPrintPreviewDialog(Owner);
  return GPrintPreviewDialog;
}
