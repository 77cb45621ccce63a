/*
 * Builds the content of one document tab: a panel with the editor, and the word completion
 * attached to it. The constructor sets what stays fixed; UpdateOptionsAndStyles applies what
 * depends on the options and can be called again when they change. Each time the completion is
 * asked for, its list is made afresh from the current text, and the popup opens only if there are
 * words.
 */
#include "sqleditor/SQLEditorTabSheet.h"

#include "common/OptionsContainer.h"
#include "controls/StyleUtils.h"
#include "common/StringUtils.h"
#include "editor/InkEditOptions.h"
#include "editor/InkKeyCmds.h"
#include "editor/completion/InkCompletionProposal.h"
#include "editor/highlight/InkSQLHighlighter.h"
#include "sqleditor/VXOraInkEdit.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeySequence>
#include <QFrame>
#include <QVBoxLayout>

TSQLEditorTabSheetFrame::TSQLEditorTabSheetFrame(QWidget* AOwner) : QWidget(AOwner) {
  auto* Outer = new QVBoxLayout(this);
  Outer->setContentsMargins(0, 0, 0, 0);
  Panel = new QFrame(this);
  Panel->setObjectName(QStringLiteral("Panel"));
  Panel->setFrameShape(QFrame::NoFrame);
  Outer->addWidget(Panel);
  auto* Inner = new QVBoxLayout(Panel);
  OraInkEdit = new TVXOraInkEdit(Panel);
  OraInkEdit->setObjectName(QStringLiteral("OraInkEdit"));
  QFont Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  Font.setPixelSize(13);
  OraInkEdit->SetFont(Font);
  OraInkEdit->RightEdge().SetPosition(OptionsContainer()->MarginRightMargin);
  OraInkEdit->SetWantTabs(true);
  Inner->addWidget(OraInkEdit);
  // The margin column goes both ways: read from the options when the tab is built, and written
  // back when the dragged edge is released.
  OraInkEdit->OnRightEdgeMouseUp = [this](TCustomInkEdit*) { OraInkEditRightEdgeMouseUp(); };
  InkCompletionProposal = new TInkCompletionProposal(this);
  InkCompletionProposal->setObjectName(QStringLiteral("InkCompletionProposal"));
  TInkCompletionOptions O;
  O.include(scoLimitToMatchedText).include(scoUsePrettyText).include(scoCompleteWithTab).include(scoCompleteWithEnter);
  InkCompletionProposal->SetOptions(O);
  InkCompletionProposal->SetEndOfTokenChr(QStringLiteral("()[]. "));
  InkCompletionProposal->SetTriggerChars(QStringLiteral("."));
  InkCompletionProposal->SetResizeable(false);
  InkCompletionProposal->SetMargin(4);
  InkCompletionProposal->SetEditor(OraInkEdit);
  // CanExecute carries the answer back: false keeps the popup closed.
  InkCompletionProposal->OnExecute = [this](InkCompletionType, QObject*, QString&, int&, int&, bool& CanExecute) {
    CanExecute = InkCompletionProposalExecute();
  };
  // Must come last, as it uses the panel's layout, the editor and the completion made above.
  UpdateOptionsAndStyles(GetStyledRightPadding());
}

void TSQLEditorTabSheetFrame::UpdateOptionsAndStyles(int Right) {
  Panel->layout()->setContentsMargins(1, 1, Right, 2);
  InkCompletionProposal->SetFont(OraInkEdit->Font());
  const TQuilletOptionsContainer* O = OptionsContainer();
  // The current set is read back and one option changed, so those chosen in the constructor stay.
  TInkCompletionOptions Options = InkCompletionProposal->Options();
  Options.set(scoCaseSensitive, O->CompletionProposalCaseSensitive);
  InkCompletionProposal->SetOptions(Options);
  const QKeySequence Key(O->CompletionProposalShortcut);
  // Only the first key combination of the shortcut is used. Zero stands for no shortcut, when
  // completion is switched off or the key is empty; the test also keeps Key[0] from being read on
  // an empty sequence.
  InkCompletionProposal->SetShortCut(O->CompletionProposalEnabled && !Key.isEmpty() ? Key[0].toCombined() : 0);
}

bool TSQLEditorTabSheetFrame::InkCompletionProposalExecute() {
  InkCompletionProposal->SetNbLinesInWindow(8);
  QStringList Keywords;
  // With another highlighter, or none, the list holds only words of the document.
  if (auto* H = dynamic_cast<TInkSQLHighlighter*>(OraInkEdit->Highlighter())) H->AddKeywords(Keywords);
  QStringList Words;
  const QString Longest =
      GetWordsForCompletion(OraInkEdit->Text(), Keywords, OptionsContainer()->CompletionProposalCaseSensitive, Words);
  InkCompletionProposal->SetItemList(Words);
  // Wide enough for the longest word in the editor's font plus 40 pixels: a word of 120 pixels
  // gives 160.
  InkCompletionProposal->SetWidth(QFontMetrics(OraInkEdit->Font()).horizontalAdvance(Longest) + 40);
  return !Words.isEmpty();
}

bool TSQLEditorTabSheetFrame::MinimapVisible() const { return OraInkEdit->Minimap().Visible(); }

void TSQLEditorTabSheetFrame::SetMinimapVisible(bool Value) {
  OraInkEdit->Minimap().SetVisible(Value);
  // The right padding is asked for again after the minimap has been switched.
  UpdateOptionsAndStyles(GetStyledRightPadding());
}

void TSQLEditorTabSheetFrame::OraInkEditRightEdgeMouseUp() {
  OptionsContainer()->MarginRightMargin = OraInkEdit->RightEdge().Position();
}
