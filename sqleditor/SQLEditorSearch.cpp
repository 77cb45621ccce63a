// Incremental search, find next and previous, replace, go to line, printing
// and the tool bar of the SQL editor page.
#include "sqleditor/SQLEditorFrame.h"

#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "controls/VXImageList.h"
#include "controls/VXPageControl.h"
#include "common/FileDialogs.h"
#include "common/FileUtils.h"
#include "controls/VXControls.h"
#include "common/StringUtils.h"
#include "editor/print/InkEditPrint.h"
#include "editor/print/InkEditPrintPreview.h"
#include "editor/search/InkEditSearchCustom.h"
#include "sqleditor/ConfirmReplaceDialog.h"
#include "controls/PrintPreview.h"
#include "frame/FrameServices.h"
#include "sqleditor/ReplaceDialog.h"
#include "sqleditor/SQLEditorServices.h"
#include "sqleditor/SQLEditorTexts.h"
#include "sqleditor/VXOraInkEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

namespace {

// Takes a text from the "YesOrNo" catalogue. CatalogueText turns a failed lookup into Fallback, so
// callers get a text to show either way.
QString YesOrNo(const char* Name, const char* Fallback) { return CatalogueText("YesOrNo", Name, Fallback); }

// The button mirrors its default action: icon, tool tip and enabled state follow the QAction, so
// callers enable or disable the action and leave the button alone.
QToolButton* FlatButton(QWidget* Parent, QAction* Action) {
  auto* B = new QToolButton(Parent);
  B->setDefaultAction(Action);
  B->setAutoRaise(true);
  return B;
}

}  // namespace

// Builds the hidden panel once. Its handlers ask GetActiveInkEdit when they run, so the same panel
// serves whichever document is active, and they have to cope with there being none.
void TSQLEditorFrame::BuildSearchPanel() {
  SearchPanel = new QWidget(this);
  SearchPanel->setObjectName(QStringLiteral("SearchPanel"));
  auto* L = new QHBoxLayout(SearchPanel);
  L->setContentsMargins(2, 2, 2, 2);
  auto Make = [this](const char* Name, const QString& Hint, int Image) {
    auto* A = new QAction(Hint, this);
    A->setObjectName(QString::fromLatin1(Name));
    A->setToolTip(Hint);
    A->setIcon(ImageListIcon(Image));
    return A;
  };
  SearchCloseAction = Make("SearchCloseAction", QStringLiteral("Close Search"), 85);
  SearchClearAction = Make("SearchClearAction", QStringLiteral("Clear"), 58);
  SearchFindNextAction = Make("SearchFindNextAction", QStringLiteral("Find the next matching text"), 30);
  SearchFindPreviousAction = Make("SearchFindPreviousAction", QStringLiteral("Find the previous matching text"), 31);
  // The edit starts empty, so there is nothing to find yet. The textChanged handler below enables
  // both actions once there is text and disables them again when it is emptied.
  SearchFindNextAction->setEnabled(false);
  SearchFindPreviousAction->setEnabled(false);
  L->addWidget(FlatButton(SearchPanel, SearchCloseAction));
  L->addWidget(new QLabel(QStringLiteral("Search for"), SearchPanel));
  SearchForEdit = new QLineEdit(SearchPanel);
  SearchForEdit->setObjectName(QStringLiteral("SearchForEdit"));
  SearchForEdit->setClearButtonEnabled(true);
  L->addWidget(SearchForEdit);
  L->addWidget(FlatButton(SearchPanel, SearchFindNextAction));
  L->addWidget(FlatButton(SearchPanel, SearchFindPreviousAction));
  auto Check = [this, L](QCheckBox*& Box, const char* Name, const QString& Caption) {
    Box = new QCheckBox(Caption, SearchPanel);
    Box->setObjectName(QString::fromLatin1(Name));
    L->addWidget(Box);
    // Toggling an option searches again at once, but unlike a change of the text it does not first
    // send the caret back to the top.
    connect(Box, &QCheckBox::toggled, this, Guarded([this] { DoSearch(); }));
  };
  Check(CaseSensitiveCheckBox, "CaseSensitiveCheckBox", QStringLiteral("Case Sensitive"));
  Check(WholeWordsCheckBox, "WholeWordsCheckBox", QStringLiteral("Whole Words Only"));
  Check(RegularExpressionCheckBox, "RegularExpressionCheckBox", QStringLiteral("Regular Expression"));
  Check(WildCardCheckBox, "WildCardCheckBox", QStringLiteral("Wild Card"));
  // "Not found" is said here, not in a box that would take the keys still being typed.
  SearchStatusLabel = new QLabel(SearchPanel);
  SearchStatusLabel->setObjectName(QStringLiteral("SearchStatusLabel"));
  L->addWidget(SearchStatusLabel);
  L->addStretch();
  SearchPanel->hide();
  connect(SearchCloseAction, &QAction::triggered, SearchPanel, &QWidget::hide);
  // Clearing the edit fires textChanged, so this one connection also disables the find actions
  // and, through DoSearch, empties the status label.
  connect(SearchClearAction, &QAction::triggered, SearchForEdit, &QLineEdit::clear);
  connect(SearchFindNextAction, &QAction::triggered, this, Guarded([this] { FindNext(); }));
  connect(SearchFindPreviousAction, &QAction::triggered, this, Guarded([this] { FindPrevious(); }));
  // The caret returns to the top before each search. Otherwise typing "ab" after "a" had matched
  // would look on from that match and could pass over an earlier "ab".
  connect(SearchForEdit, &QLineEdit::textChanged, this, Guarded([this](const QString& Text) {
    if (TVXOraInkEdit* E = GetActiveInkEdit()) E->SetCaretXY({1, 1});
    SearchFindNextAction->setEnabled(!Text.isEmpty());
    SearchFindPreviousAction->setEnabled(!Text.isEmpty());
    DoSearch();
  }));
  // Enter moves on to the next match, while typing keeps looking for the first one.
  connect(SearchForEdit, &QLineEdit::returnPressed, this, Guarded([this] { FindNext(); }));
}

// Same pattern as the search panel: built hidden, shown and hidden by GotoLine, and bound to the
// active editor only when the action runs.
void TSQLEditorFrame::BuildGotoLinePanel() {
  GotoLinePanel = new QWidget(this);
  GotoLinePanel->setObjectName(QStringLiteral("GotoLinePanel"));
  auto* L = new QHBoxLayout(GotoLinePanel);
  L->setContentsMargins(2, 2, 2, 2);
  GotoLineCloseAction = new QAction(ImageListIcon(85), QStringLiteral("Close"), this);
  GotoLineCloseAction->setObjectName(QStringLiteral("GotoLineCloseAction"));
  GotoLineClearAction = new QAction(QStringLiteral("Clear"), this);
  GotoLineClearAction->setObjectName(QStringLiteral("GotoLineClearAction"));
  GotoLineAction = new QAction(ImageListIcon(30), QStringLiteral("Go to line"), this);
  GotoLineAction->setObjectName(QStringLiteral("GotoLineAction"));
  L->addWidget(FlatButton(GotoLinePanel, GotoLineCloseAction));
  L->addWidget(new QLabel(QStringLiteral("Go to Line"), GotoLinePanel));
  GotoLineNumberEdit = new QLineEdit(GotoLinePanel);
  GotoLineNumberEdit->setObjectName(QStringLiteral("GotoLineNumberEdit"));
  GotoLineNumberEdit->setClearButtonEnabled(true);
  L->addWidget(GotoLineNumberEdit);
  L->addWidget(FlatButton(GotoLinePanel, GotoLineAction));
  L->addStretch();
  GotoLinePanel->hide();
  connect(GotoLineCloseAction, &QAction::triggered, GotoLinePanel, &QWidget::hide);
  connect(GotoLineClearAction, &QAction::triggered, GotoLineNumberEdit, &QLineEdit::clear);
  // Enter goes through the action, so the key and the button share the one handler below.
  connect(GotoLineNumberEdit, &QLineEdit::returnPressed, GotoLineAction, &QAction::trigger);
  connect(GotoLineAction, &QAction::triggered, this, Guarded([this] {
    bool Ok = false;
    const int Line = GotoLineNumberEdit->text().trimmed().toInt(&Ok);
    TVXOraInkEdit* E = GetActiveInkEdit();
    if (!Ok || !E) return;  // not a number: ignored
    // Numbers out of range go to the nearest line: in a document of 120 lines, 500 becomes 120 and
    // 0 or -3 becomes 1. The inner max keeps the upper bound at 1 for an empty document, because
    // std::clamp needs a lower bound that is not above the upper one.
    E->SetCaretXY({1, std::clamp(Line, 1, std::max(1, E->Lines().Count()))});
    E->EnsureCursorPosVisibleEx(true);
  }));
}

// The boxes do not exclude each other, so the order decides: with both ticked, the regular
// expression engine wins over the wild card one.
void TSQLEditorFrame::SetSearchEngine(TVXOraInkEdit* E) {
  if (RegularExpressionCheckBox->isChecked()) E->SetSearchEngine(InkEditRegexSearch);
  else if (WildCardCheckBox->isChecked()) E->SetSearchEngine(InkEditWildcardSearch);
  else E->SetSearchEngine(InkEditSearch);
}

// The options shared by DoSearch, FindNext and FindPrevious. No replace option is set, so the
// empty replacement text those methods pass is not put into the document.
static TInkSearchOptions CheckOptions(const QCheckBox* Case, const QCheckBox* Whole) {
  TInkSearchOptions O;
  if (Case->isChecked()) O.include(ssoMatchCase);
  if (Whole->isChecked()) O.include(ssoWholeWord);
  return O;
}

// Toggles the panel: a second call hides it and does nothing else. isHidden tells whether the
// panel itself was hidden, whatever the state of its parents.
void TSQLEditorFrame::Search() {
  SearchPanel->setVisible(SearchPanel->isHidden());
  if (SearchPanel->isHidden()) return;
  TVXOraInkEdit* E = GetActiveInkEdit();
  // The selection has to be read here, before the caret moves. If it differs from the text in the
  // edit, setText runs the textChanged handler and with it a first search.
  if (E && E->SelAvail()) SearchForEdit->setText(E->SelText());
  SearchForEdit->setFocus();
  SearchForEdit->selectAll();
  // That first search may have left the caret at the first match. Going back to the top makes the
  // DoSearch below find the same match again instead of the next one. The call is still needed
  // when setText changed nothing and so fired no signal.
  if (E) E->SetCaretXY({1, 1});
  DoSearch();
}

// The search behind typing and the option boxes. It never asks anything, so the focus stays in the
// edit; a miss gives at most a beep and a text in the label.
void TSQLEditorFrame::DoSearch() {
  // Cleared before the early return, so an old "not found" also goes away when the text is
  // emptied.
  SearchStatusLabel->clear();
  TVXOraInkEdit* E = GetActiveInkEdit();
  const QString Text = SearchForEdit->text();
  if (!E || Text.isEmpty()) return;
  try {
    // The engine belongs to the editor, so it is set from the boxes before the search is made.
    SetSearchEngine(E);
    if (E->SearchReplace(Text, QString(), CheckOptions(CaseSensitiveCheckBox, WholeWordsCheckBox)) == 0) {
      if (OptionsContainer()->BeepIfSearchStringNotFound) InformationBeep();
      E->SetCaretXY(E->BlockEnd());
      ShowSearchNotFound(Text);
    }
  } catch (...) {
    // An invalid pattern finds nothing and says nothing.
  }
}

void TSQLEditorFrame::FindNext() {
  SearchStatusLabel->clear();
  TVXOraInkEdit* E = GetActiveInkEdit();
  const QString Text = SearchForEdit->text();
  if (!E || Text.isEmpty()) return;
  try {
    if (E->SearchReplace(Text, QString(), CheckOptions(CaseSensitiveCheckBox, WholeWordsCheckBox)) > 0) return;
  } catch (...) {
    // A pattern the engine rejects ends here, without the beep and the restart question of an
    // ordinary miss.
    return;
  }
  if (OptionsContainer()->BeepIfSearchStringNotFound) InformationBeep();
  E->SetCaretXY(E->BlockEnd());
  // Tested after the caret has moved to the end of the block, so it is that position and not the
  // one before the search that counts.
  if (E->CaretX() != 1 || E->CaretY() != 1) {
    if (AskYesOrNo(YesOrNo("SearchMatchNotFound", "Search Match Not Found.%sRestart search from the beginning of the file?")
                       .replace(QStringLiteral("%s"), QStringLiteral("\n\n")))) {
      E->SetCaretXY({1, 1});
      // Runs once more from the top. If this misses too and the block end is still at the top, the
      // call ends in the message instead of asking again.
      FindNext();
    }
  } else {
    ShowSearchNotFound(Text);
  }
}

// Only the message depends on ShowSearchStringNotFound; the beep has its own option, which the
// callers check. With the fallback text, searching for foo shows "Search string 'foo' not found".
void TSQLEditorFrame::ShowSearchNotFound(const QString& Text) {
  if (OptionsContainer()->ShowSearchStringNotFound)
    SearchStatusLabel->setText(
        YesOrNo("SearchStringNotFound", "Search string '%s' not found").replace(QStringLiteral("%s"), Text));
}

// Searches backwards from the caret with the same options as FindNext. A miss beeps and puts the
// caret at the beginning of the block; it offers no restart from the end.
void TSQLEditorFrame::FindPrevious() {
  TVXOraInkEdit* E = GetActiveInkEdit();
  const QString Text = SearchForEdit->text();
  if (!E || Text.isEmpty()) return;
  TInkSearchOptions O = CheckOptions(CaseSensitiveCheckBox, WholeWordsCheckBox);
  O.include(ssoBackwards);
  try {
    if (E->SearchReplace(Text, QString(), O) > 0) return;
  } catch (...) {
    return;
  }
  InformationBeep();
  E->SetCaretXY(E->BlockBegin());
}

// Runs the dialog, then replaces in the active editor or in the editors of all pages. The
// selection, if there is one, becomes the suggested search text.
void TSQLEditorFrame::Replace() {
  TVXOraInkEdit* E = GetActiveInkEdit();
  if (!E) return;
  TReplaceDialog* D = ReplaceDialog();
  if (E->SelAvail()) D->SearchForComboBox->setCurrentText(E->SelText());
  const int Result = D->exec();
  // The dialog has two ways to say yes: Accepted asks at each match, mrYes replaces without
  // asking. Any other result leaves the documents alone.
  if (Result != QDialog::Accepted && Result != mrYes) return;
  TInkSearchOptions O;
  if (D->SearchCaseSensitive()) O.include(ssoMatchCase);
  if (D->SearchWholeWords()) O.include(ssoWholeWord);
  O.include(ssoReplace);
  // Set for both answers: ssoPrompt, added below for Accepted, puts a question before the
  // replacements.
  O.include(ssoReplaceAll);
  if (Result == QDialog::Accepted) O.include(ssoPrompt);
  const QString S = D->SearchText(), R = D->ReplaceText();
  if (D->ReplaceInWholeFile()) {
    ReplaceIn(E, S, R, O.bits());
    return;
  }
  // FProcessing and the wait cursor stay set for the whole loop. ReplaceIn swallows the errors of
  // the engine, so a pattern that fails on one page neither stops the others nor skips the reset
  // below.
  FProcessing = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (int I = 0; I < PageControl->count(); ++I) {
    // The page is brought to the front before its replace, so that in a prompted run the editor is
    // on screen when AskReplaceAction places its question at a match.
    PageControl->setCurrentIndex(I);
    if (TVXOraInkEdit* Doc = InkEditOf(I)) {
      ReplaceIn(Doc, S, R, O.bits());
      // The caption is formatted again with the Modified state, which the replace may have just
      // changed. The state of the whole page is updated once, after the loop.
      PageControl->SetPageCaption(I, FormatFileName(PageControl->PageCaption(I), Doc->Modified()));
      PageControl->UpdatePageCaption(I);
    }
  }
  QApplication::restoreOverrideCursor();
  FProcessing = false;
  UpdateModifiedDocuments();
}

void TSQLEditorFrame::ReplaceIn(TVXOraInkEdit* E, const QString& SearchText, const QString& ReplaceText,
                                unsigned Options) {
  // Starting from the top makes the replace cover the whole document, wherever the caret was.
  E->SetCaretXY({1, 1});
  try {
    // Options carries the bits of a TInkSearchOptions and is cut to eight bits here, so an option
    // with a higher bit would be lost on the way.
    E->SearchReplace(SearchText, ReplaceText, TInkSearchOptions::fromBits(std::uint8_t(Options)));
  } catch (...) {
    // A pattern the engine cannot use replaces nothing.
  }
}

// The question per match of a prompted replace, placed at the match.
int TSQLEditorFrame::AskReplaceAction(TVXOraInkEdit* E, const QString& Search, const QString& Replace, int Line,
                                              int Column) {
  // Equal texts are skipped without a question. The comparison is case sensitive, so replacing abc
  // by ABC still asks.
  if (Search == Replace) return raSkip;
  TConfirmReplaceDialog* D = ConfirmReplaceDialog(this);
  // Line and Column are a position in the text. It is turned into a display position, then into
  // pixels of the editor, then into screen coordinates. The column goes first in the pair,
  // although the parameters have the line first.
  const QPoint P = E->RowColumnToPixels(E->BufferToDisplayPos({Column, Line}));
  const QPoint G = E->mapToGlobal(P);
  // The dialog gets the editor's rectangle on the screen, and the top and bottom of the match's
  // line, G.y() and G.y() plus one line height.
  D->PrepareShow(QRect(E->mapToGlobal(QPoint(0, 0)), E->size()), G.x(), G.y(), G.y() + E->LineHeight(), Replace);
  const int Answer = D->exec();
  delete D;
  // Any answer other than the three buttons, such as closing the dialog, cancels the rest of the
  // run.
  switch (Answer) {
    case mrYes: return raReplace;
    case mrNo: return raSkip;
    case mrYesToAll: return raReplaceAll;
    default: return raCancel;
  }
}

// Toggles like Search: a second call hides the panel. The number typed last stays in the edit.
void TSQLEditorFrame::GotoLine() {
  GotoLinePanel->setVisible(GotoLinePanel->isHidden());
  if (GotoLinePanel->isVisible()) GotoLineNumberEdit->setFocus();
}

// Prints the active document with the settings from the print dialog. GlobalPrinter is also what
// PrintPreview uses; declining the dialog ends here, before InkEditPrint is touched.
void TSQLEditorFrame::Print() {
  TVXOraInkEdit* E = GetActiveInkEdit();
  if (!E) return;
  QPrinter* Printer = GlobalPrinter();
  if (!PrintDialog(this, Printer, false)) return;
  PrepareInkEditPrint();
  InkEditPrint->SetPrinter(Printer);
  InkEditPrint->SetCopies(Printer->copyCount());
  // Set on each print, true or false, because InkEditPrint is reused and would otherwise keep the
  // choice of an earlier print.
  InkEditPrint->SetSelectedOnly(Printer->printRange() == QPrinter::Selection);
  // The page numbers are used only when the user chose a page range; a print of everything or of
  // the selection goes through Print.
  if (Printer->printRange() == QPrinter::PageRange) InkEditPrint->PrintRange(Printer->fromPage(), Printer->toPage());
  else InkEditPrint->Print();
}

void TSQLEditorFrame::PrintPreview() {
  // PrepareInkEditPrint uses the active editor without a check, so both of its callers must return
  // first when there is none.
  if (!GetActiveInkEdit()) return;
  PrepareInkEditPrint();
  InkEditPrint->SetPrinter(GlobalPrinter());
  TPrintPreviewDialog* D = PrintPreviewDialog(this);
  D->InkEditPrintPreview->SetInkEditPrint(InkEditPrint);
  D->exec();
}

// Loads the shared InkEditPrint with the active document and the print options. Header and footer
// are emptied first, or each print would add its items to those of the last one.
void TSQLEditorFrame::PrepareInkEditPrint() {
  TVXOraInkEdit* E = GetActiveInkEdit();
  const TQuilletOptionsContainer* O = OptionsContainer();
  InkEditPrint->Header().Clear();
  InkEditPrint->Footer().Clear();
  auto Place = [this](int Where, const QString& Text) {
    switch (Where) {
      case 0: InkEditPrint->Footer().Add(Text, nullptr, taLeftJustify, 1); break;
      case 1: InkEditPrint->Footer().Add(Text, nullptr, taRightJustify, 1); break;
      case 2: InkEditPrint->Header().Add(Text, nullptr, taLeftJustify, 1); break;
      case 3: InkEditPrint->Header().Add(Text, nullptr, taRightJustify, 1); break;
      default: break;  // printed nowhere
    }
  };
  auto Constant = [](const char* Name, const char* Fallback) { return CatalogueText("Constant", Name, Fallback); };
  Place(O->PrintDocumentName, E->DocumentName);
  // The words between dollar signs are handed on as they stand, unlike %s in the next item, which
  // is filled in here.
  Place(O->PrintPageNumber, Constant("PreviewDocumentPage", "Page: $PAGENUM$ of $PAGECOUNT$"));
  Place(O->PrintPrintedBy, Constant("PrintedBy", "Printed by %s").replace(QStringLiteral("%s"), QApplication::applicationName()));
  Place(O->PrintDateTime, QStringLiteral("$DATE$ $TIME$"));
  InkEditPrint->Header().SetFrameTypes(O->PrintShowHeaderLine ? TFrameTypes{ftLine} : TFrameTypes{});
  InkEditPrint->Footer().SetFrameTypes(O->PrintShowFooterLine ? TFrameTypes{ftLine} : TFrameTypes{});
  InkEditPrint->SetLineNumbers(O->PrintShowLineNumbers);
  InkEditPrint->SetWrap(O->PrintWordWrapLine);
  InkEditPrint->SetInkEdit(E);
  InkEditPrint->SetTitle(E->DocumentName);
}

// Builds the tool bar from the ToolBarItems section of the ini file. CreateToolBar forces the
// build; without it the bar is rebuilt only if the file says the items have changed.
void TSQLEditorFrame::CreateActionToolBar(bool CreateToolBar) {
  bool Changed = false;
  QStringList Items;
  try {
    TBigIniFile Ini(GetIniFilename());
    Changed = Ini.ReadBool(QStringLiteral("ToolBarItemsChanged"), QStringLiteral("Changed"), false);
    // The mark is erased as soon as it is read, so one change leads to one rebuild and later calls
    // return early.
    Ini.EraseSection(QStringLiteral("ToolBarItemsChanged"));
    Ini.UpdateFile();
    for (const QString& Line : Ini.ReadSectionValues(QStringLiteral("ToolBarItems")))
      Items << Line.mid(Line.indexOf(QLatin1Char('=')) + 1);
  } catch (const std::exception&) {
  }
  if (!CreateToolBar && !Changed) return;
  ToolbarPanel->hide();
  // With no items, whether none are stored or the file could not be read, the tool bar already
  // there is kept and only shown again.
  if (!Items.isEmpty()) {
    // Deleting a widget also takes it out of its layout, so the loop below is left with items that
    // are not widgets, such as the stretch of an earlier build. The cast relies on the panel
    // having a QHBoxLayout.
    for (QWidget* W : ToolbarPanel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete W;
    auto* L = static_cast<QHBoxLayout*>(ToolbarPanel->layout());
    while (L->count() > 0) delete L->takeAt(0);
    // Items between "-" entries form a group: A, B, -, C gives {A, B} and {C}. The list starts
    // with one empty group so that last() is valid for the first item.
    QList<QStringList> Groups{{}};
    for (const QString& Item : Items) {
      if (Item.trimmed() == QStringLiteral("-")) Groups << QStringList();
      else Groups.last() << Item.trimmed();
    }
    for (int G = 0; G < Groups.size(); ++G) {
      auto* Panel = new QWidget(ToolbarPanel);
      Panel->setObjectName(QStringLiteral("ToolbarGroup%1").arg(G));
      auto* PL = new QHBoxLayout(Panel);
      PL->setContentsMargins(0, 0, 0, 0);
      PL->setSpacing(0);
      // Each group but the first starts with a separator line, so none stands at the left edge of
      // the bar.
      if (G > 0) {
        auto* Bevel = new QFrame(Panel);
        Bevel->setObjectName(QStringLiteral("Separator"));
        Bevel->setFrameShape(QFrame::VLine);
        Bevel->setFixedWidth(4);
        Bevel->setContentsMargins(6, 2, 0, 2);
        PL->addWidget(Bevel);
      }
      auto* Bar = new QToolBar(Panel);
      Bar->setIconSize(QSize(16, 16));
      // A name that FrameActionByName does not know, or for which the host has no action, is left
      // out without a message, so old entries in the ini file do no harm.
      for (const QString& Name : Groups[G])
        if (const auto Action = FrameActionByName(Name))
          if (QAction* A = SQLEditorHost().FrameAction(*Action)) Bar->addAction(A);
      PL->addWidget(Bar);
      L->addWidget(Panel);
    }
    L->addStretch();
  }
  ToolbarPanel->show();
}
