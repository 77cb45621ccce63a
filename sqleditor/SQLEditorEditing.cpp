// The editing commands, view toggles and bracket highlight of the SQL editor page.
#include "sqleditor/SQLEditorFrame.h"

#include "common/FileUtils.h"
#include "controls/VXPageControl.h"
#include "editor/InkKeyCmds.h"
#include "editor/highlight/InkHighlighterAttributes.h"
#include "editor/highlight/InkSQLHighlighter.h"
#include "sqleditor/CompareFrame.h"
#include "grid/OutputFrame.h"
#include "sqleditor/SQLEditorTabSheet.h"
#include "sqleditor/VXOraInkEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTableView>

void TSQLEditorFrame::Undo() {
  TVXOraInkEdit* E = GetActiveInkEdit();
  if (!E) return;
  E->Undo();
  // With nothing left to undo, the page is treated as unmodified: the caption is formatted again
  // with the flag off and the editor's flag is cleared. UpdateModifiedDocuments follows, so it
  // runs after that change.
  if (!E->CanUndo()) {
    const int I = PageControl->currentIndex();
    PageControl->SetPageCaption(I, FormatFileName(PageControl->PageCaption(I), false));
    PageControl->UpdatePageCaption(I);
    E->SetModified(false);
  }
  UpdateModifiedDocuments();
}

void TSQLEditorFrame::Redo() {
  if (TVXOraInkEdit* E = GetActiveInkEdit()) E->Redo();
  UpdateModifiedDocuments();
}

void TSQLEditorFrame::Cut() {
  if (TVXOraInkEdit* E = GetActiveInkEdit()) E->CutToClipboard();
}

void TSQLEditorFrame::CopyToClipboard() {
  TVXOraInkEdit* E = GetActiveInkEdit();
  // Focus decides first. If the editor lacks it, an active output grid is preferred, and the
  // editor's selection is copied only when there is no such grid.
  if (E && E->hasFocus()) E->CopyToClipboard();
  else if (FOutputFrame->GetActiveGrid()) FOutputFrame->CopyToClipboard();
  else if (E) E->CopyToClipboard();
}

void TSQLEditorFrame::Paste() {
  TVXOraInkEdit* E = GetActiveInkEdit();
  if (E && E->hasFocus()) {
    E->PasteFromClipboard();
    return;
  }
  // The page's own edit boxes take what is pasted while they have the focus.
  for (QLineEdit* L : {SearchForEdit, GotoLineNumberEdit})
    if (L->isVisible() && L->hasFocus()) {
      L->paste();
      return;
    }
  // Nothing on the page that takes text has the focus here. A visible search panel then gets the
  // text before the editor does.
  if (SearchPanel->isVisible()) SearchForEdit->paste();
  else if (E) E->PasteFromClipboard();
}

void TSQLEditorFrame::SelectAll() {
  if (SearchForEdit->hasFocus()) SearchForEdit->selectAll();
  if (GotoLineNumberEdit->hasFocus()) GotoLineNumberEdit->selectAll();
  if (GetOutputGridHasFocus()) {
    FOutputFrame->GetActiveGrid()->selectAll();
    return;
  }
  if (TVXOraInkEdit* E = GetActiveInkEdit()) E->SelectAll();
}

namespace {
// Takes a null editor so that the one-line commands below can pass on GetActiveInkEdit unchecked.
void Command(TVXOraInkEdit* E, TInkEditorCommand C) {
  if (E) E->ExecuteCommand(C, QChar(), nullptr);
}
}  // namespace

void TSQLEditorFrame::IncreaseIndent() { Command(GetActiveInkEdit(), ecBlockIndent); }
void TSQLEditorFrame::DecreaseIndent() { Command(GetActiveInkEdit(), ecBlockUnindent); }
void TSQLEditorFrame::InsertLine() { Command(GetActiveInkEdit(), ecInsertLine); }
void TSQLEditorFrame::DeleteWord() { Command(GetActiveInkEdit(), ecDeleteWord); }
void TSQLEditorFrame::DeleteLine() { Command(GetActiveInkEdit(), ecDeleteLine); }
void TSQLEditorFrame::DeleteEOL() { Command(GetActiveInkEdit(), ecDeleteEOL); }
void TSQLEditorFrame::ToggleBookmarks(int Number) {
  // Relies on the marker commands being numbered in sequence: Number 3 gives the command three
  // after ecSetMarker0. GotoBookmarks counts from ecGotoMarker0 in the same way.
  Command(GetActiveInkEdit(), TInkEditorCommand(ecSetMarker0 + Number));
}
void TSQLEditorFrame::GotoBookmarks(int Number) {
  Command(GetActiveInkEdit(), TInkEditorCommand(ecGotoMarker0 + Number));
}

void TSQLEditorFrame::ToggleBookmark() {
  if (TVXOraInkEdit* E = GetActiveInkEdit()) E->Bookmarks().ToggleBookMark(E->CaretXY());
}

void TSQLEditorFrame::ClearBookmarks() {
  if (TVXOraInkEdit* E = GetActiveInkEdit())
    for (int N = 0; N <= 9; ++N) E->Bookmarks().ClearBookMark(N);
}

// Upper, lower, swapped, capitalised, as it was: one step per call while the
// selection stays the same text (in any case).
void TSQLEditorFrame::ToggleCase() {
  TVXOraInkEdit* E = GetActiveInkEdit();
  if (!E || !E->hasFocus() || !E->SelAvail()) return;
  const QString Sel = E->SelText();
  // The comparison ignores case because the previous step changed the case of the selection.
  // Another text restarts the cycle and becomes the new original.
  if (Sel.toUpper() != FSelectedText.toUpper()) {
    FCaseCycle = 0;
    FSelectedText = Sel;
  }
  // Every step works from the text as the cycle found it.
  const QString& Original = FSelectedText;
  QString New;
  // For "abC d" successive calls give "ABC D", "abc d", "ABc D", "Abc d" and again "abC d".
  // Working from the original is what makes the swap and the final restore possible, as the upper
  // and lower steps lose the mixed case.
  switch (FCaseCycle) {
    case 0: New = Original.toUpper(); break;
    case 1: New = Original.toLower(); break;
    case 2:
      // A character without case equals its own upper form and lower-casing leaves it alone, so
      // digits and spaces pass through.
      for (const QChar C : Original) New += C == C.toUpper() ? C.toLower() : C.toUpper();
      break;
    case 3: New = Original.left(1).toUpper() + Original.mid(1).toLower(); break;
    default: New = FSelectedText; break;
  }
  // The block is selected again after the replacement, so the next call finds the same text and
  // carries on with the cycle.
  const TBufferCoord B = E->BlockBegin(), End = E->BlockEnd();
  E->BeginUpdate();
  E->SetSelText(New);
  E->SetBlockBegin(B);
  E->SetBlockEnd(End);
  E->EndUpdate();
  // Five steps, 0 to 4; after the restoring step the count returns to 0.
  FCaseCycle = (FCaseCycle + 1) % 5;
}

static void SortSelection(TVXOraInkEdit* E, bool Ascending) {
  if (!E || !E->SelAvail()) return;
  // The two-character break comes first in the pattern; otherwise a CR LF pair would split twice
  // and add an empty line.
  QStringList Lines = E->SelText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  // Case is ignored and the sort is stable, so lines differing only in case keep their order: "b",
  // "A", "a" becomes "A", "a", "b" ascending and "b", "A", "a" descending.
  std::stable_sort(Lines.begin(), Lines.end(), [Ascending](const QString& A, const QString& B) {
    const int C = A.compare(B, Qt::CaseInsensitive);
    return Ascending ? C < 0 : C > 0;
  });
  // Lines are joined with CR LF whatever break they had. White space at the end of the whole text
  // is then cut, including empty lines that a descending sort moved there.
  QString Text = Lines.join(QStringLiteral("\r\n"));
  while (!Text.isEmpty() && Text.back().isSpace()) Text.chop(1);
  E->SetSelText(Text);
}

void TSQLEditorFrame::SortAsc() { SortSelection(GetActiveInkEdit(), true); }
void TSQLEditorFrame::SortDesc() { SortSelection(GetActiveInkEdit(), false); }

bool TSQLEditorFrame::WordWrap() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->WordWrap().Enabled();
}
bool TSQLEditorFrame::SpecialChars() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->Options().contains(eoShowSpecialChars);
}
bool TSQLEditorFrame::LineNumbers() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->Gutter().ShowLineNumbers();
}

bool TSQLEditorFrame::ToggleWordWrap() {
  bool State = false;
  for (int I = 0; I < PageControl->count(); ++I)
    if (TVXOraInkEdit* E = InkEditOf(I)) {
      // Each editor flips its own setting, and the value returned is that of the last editor
      // visited, or false when there is none. The other toggles over all pages return their state
      // the same way.
      E->WordWrap().SetEnabled(!E->WordWrap().Enabled());
      State = E->WordWrap().Enabled();
    }
  return State;
}

bool TSQLEditorFrame::ToggleSpecialChars() {
  bool State = false;
  for (int I = 0; I < PageControl->count(); ++I)
    if (TVXOraInkEdit* E = InkEditOf(I)) {
      E->SetOptions(E->Options().set(eoShowSpecialChars, !E->Options().contains(eoShowSpecialChars)));
      State = E->Options().contains(eoShowSpecialChars);
    } else if (auto* C = dynamic_cast<TCompareFrame*>(PageControl->widget(I))) {
      // A compare page has its own toggle, and its answer counts as the state like an editor's.
      State = C->ToggleSpecialChars();
    }
  return State;
}

bool TSQLEditorFrame::ToggleSelectionMode() {
  bool State = false;
  for (int I = 0; I < PageControl->count(); ++I)
    if (TVXOraInkEdit* E = InkEditOf(I)) {
      const bool Column = E->SelectionMode() != smColumn;
      E->SetSelectionMode(Column ? smColumn : smNormal);
      // The Alt option is the opposite of the mode: it is off while column mode is on and comes
      // back with normal selection.
      E->SetOptions(E->Options().set(eoAltSetsColumnMode, !Column));
      State = Column;
    }
  return State;
}

bool TSQLEditorFrame::ToggleLineNumbers() {
  bool State = false;
  for (int I = 0; I < PageControl->count(); ++I)
    if (TVXOraInkEdit* E = InkEditOf(I)) {
      E->Gutter().SetShowLineNumbers(!E->Gutter().ShowLineNumbers());
      State = E->Gutter().ShowLineNumbers();
    } else if (auto* C = dynamic_cast<TCompareFrame*>(PageControl->widget(I))) {
      State = C->ToggleLineNumbers();
    }
  return State;
}

void TSQLEditorFrame::ToggleMiniMap() {
  // Unlike the toggles above, this changes the current page only.
  if (TSQLEditorTabSheetFrame* F = TabSheetFrameOf(PageControl->currentIndex())) F->SetMinimapVisible(!F->MinimapVisible());
}

// Before painting, the lines between the bracket and its match are
// invalidated; after it, both brackets are drawn again on aqua.
void TSQLEditorFrame::BracketHighlight(TVXOraInkEdit* E, QPainter* Canvas, int TransientType) {
  if (E->SelAvail() || E->Lines().Count() == 0) return;
  const QString Line = E->Lines().Get(E->CaretY() - 1);
  const int X = E->CaretX();
  // CaretX counts from 1 and the string from 0, so X - 1 is the character after the caret and X -
  // 2 the one before. Past the end of the line or at its start, the missing neighbour is a null
  // character.
  const QChar After = X - 1 < Line.size() ? Line.at(X - 1) : QChar();
  const QChar Before = X - 2 >= 0 && X - 2 < Line.size() ? Line.at(X - 2) : QChar();
  auto IsBracket = [](QChar C) { return C == QLatin1Char('(') || C == QLatin1Char(')'); };
  if (!IsBracket(After) && !IsBracket(Before)) return;
  TBufferCoord P{X, E->CaretY()};
  QChar Bracket = After;
  // The bracket after the caret wins when both sides have one. For "(a)" with the caret at 4 there
  // is nothing after it, so P moves to column 3, the closing bracket.
  if (!IsBracket(After)) {
    P.Char = X - 1;
    Bracket = Before;
  }
  QString Token;
  TInkHighlighterAttributes* Attri = nullptr;
  E->GetHighlighterAttriAtRowCol(P, Token, Attri);
  const TBufferCoord Match = E->GetMatchingBracketEx(P);
  if (TransientType == int(ttBefore)) {
    // The match may lie above or below the caret, hence min and max. A match line of 0 means none
    // was found, and only the caret's line is invalidated.
    E->InvalidateLines(std::min(P.Line, Match.Line > 0 ? Match.Line : P.Line),
                       std::max(P.Line, Match.Line > 0 ? Match.Line : P.Line));
    return;
  }
  // Only brackets the highlighter classes as symbols are marked; one with any other attribute is
  // left as painted.
  if (!Canvas || !Attri || Attri != InkSQLHighlighter->SymbolAttri()) return;
  auto Draw = [&](const TBufferCoord& At, QChar C) {
    const QPoint Pix = E->RowColumnToPixels(E->BufferToDisplayPos(At));
    // A bracket scrolled out to the left would otherwise be drawn over the gutter.
    if (Pix.x() < E->GutterWidth()) return;
    const QRect R(Pix.x(), Pix.y(), E->CharWidth(), E->LineHeight());
    // The fill covers the character already painted, so it has to be drawn again on top.
    Canvas->fillRect(R, QColor(Qt::cyan));
    Canvas->setFont(E->Font());
    Canvas->drawText(R, Qt::AlignCenter, QString(C));
  };
  Draw(P, Bracket);
  if (Match.Line > 0) Draw(Match, E->Lines().Get(Match.Line - 1).at(Match.Char - 1));
}
