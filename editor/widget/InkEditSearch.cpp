// Search and replace through the control's exchangeable search engine, and
// bracket matching.
#include "editor/highlight/InkHighlighter.h"
#include "editor/search/InkEditSearchCustom.h"
#include "editor/widget/InkEdit.h"

void TCustomInkEdit::SetSearchEngine(TInkEditSearchCustom* Value) { fSearchEngine = Value; }

TInkReplaceAction TCustomInkEdit::FireReplaceText(const QString& ASearch, const QString& AReplace, int Line,
                                                  int Column) {
  // Cancel is the answer if there is no handler or if the handler leaves the action as it is.
  TInkReplaceAction action = raCancel;
  if (OnReplaceText) OnReplaceText(this, ASearch, AReplace, Line, Column, action);
  return action;
}

// Works through the range line by line, selecting each valid match and replacing it if asked.
// Returns the number of matches handled, without those skipped at the prompt; an empty search text
// returns 0, and a missing engine throws.
int TCustomInkEdit::SearchReplace(const QString& ASearch, const QString& AReplace, TInkSearchOptions AOptions) {
  if (!fSearchEngine) throw EInkEditError(QStringLiteral("No search engine has been assigned"));
  if (ASearch.isEmpty()) return 0;
  const bool backwards = AOptions.contains(ssoBackwards);
  bool prompt = AOptions.contains(ssoPrompt);
  const bool replace = AOptions.contains(ssoReplace);
  bool replaceAll = AOptions.contains(ssoReplaceAll);
  const bool fromCaret = !AOptions.contains(ssoEntireScope);
  // Without a selection the option is dropped, and the search covers the text from the caret or as
  // a whole.
  if (!SelAvail()) AOptions.exclude(ssoSelectedOnly);
  const bool selectedOnly = AOptions.contains(ssoSelectedOnly);
  const TInkSelectionMode selMode = fSel.ActiveMode;

  TBufferCoord ptStart, ptEnd;
  if (selectedOnly) {
    ptStart = BlockBegin();
    ptEnd = BlockEnd();
    // A line selection is widened to whole lines, whatever columns it began and ended in. For a
    // column selection, the two columns are put in ascending order.
    if (selMode == smLine) {
      ptStart.Char = 1;
      ptEnd.Char = static_cast<int>(fLines->Get(ptEnd.Line - 1).size()) + 1;
    } else if (selMode == smColumn && ptStart.Char > ptEnd.Char) {
      std::swap(ptStart.Char, ptEnd.Char);
    }
  } else {
    ptStart = {1, 1};
    ptEnd = {static_cast<int>(fLines->Get(fLines->Count() - 1).size()) + 1, std::max(1, fLines->Count())};
    if (fromCaret) {
      // A backward search runs from the caret to the start of the text, so the caret replaces the
      // end of the range instead of its start.
      if (backwards)
        ptEnd = CaretXY();
      else
        ptStart = CaretXY();
    }
  }
  TBufferCoord ptCurrent = backwards ? ptEnd : ptStart;
  fSearchEngine->SetOptions(AOptions);
  fSearchEngine->SetPattern(ASearch);
  FirePaintTransient(ttBefore);
  bool locked = false;
  bool blockOpen = false;
  // Replacing all without questions is painted once and undone in one step.
  if (replaceAll && !prompt) {
    LockPaint();
    locked = true;
    fUndoList->BeginBlock();
    blockOpen = true;
  }
  int result = 0;
  // Runs on the normal way out and on an exception, so that the paint lock and the undo block are
  // closed again and the transient drawing gets its ttAfter.
  auto cleanup = [&] {
    if (locked) UnlockPaint();
    if (blockOpen) fUndoList->EndBlock();
    FirePaintTransient(ttAfter);
  };
  try {
    int replaceLen = 0;
    bool done = false;
    while (!done && ((ptCurrent.Line >= ptStart.Line && ptCurrent.Line <= ptEnd.Line))) {
      // All matches of the line are found before any is replaced. Their positions refer to the old
      // text, which is why offset is added to them below.
      const int n = fSearchEngine->FindAll(fLines->Get(ptCurrent.Line - 1));
      int offset = 0;
      for (int k = 0; k < n && !done; ++k) {
        // Backwards, the matches are taken from the last to the first. A replacement then lies
        // behind those still to come and does not move them.
        const int i = backwards ? n - 1 - k : k;
        const int F = fSearchEngine->GetResult(i) + offset;
        const int L = fSearchEngine->GetLength(i);
        bool valid;
        if (selectedOnly && selMode == smColumn)
          valid = ptEnd.Char <= ptStart.Char || (F >= ptStart.Char && F + L <= ptEnd.Char);
        else if (selectedOnly && selMode == smLine)
          valid = true;
        else
          valid = !(ptCurrent.Line == ptStart.Line && F < ptStart.Char) &&
                  !(ptCurrent.Line == ptEnd.Line && F + L > ptEnd.Char);
        if (!valid) continue;
        ++result;
        SetBlockBegin({F, ptCurrent.Line});
        MoveCaretToEx(false, {1, ptCurrent.Line});
        EnsureCursorPosVisibleEx(true);
        SetBlockEnd({F + L, ptCurrent.Line});
        // The caret ends at the far side of the match as seen in the search direction, so that a
        // repeated search from the caret goes on behind it.
        MoveCaretToEx(true, backwards ? TBufferCoord{F, ptCurrent.Line} : TBufferCoord{F + L, ptCurrent.Line});
        if (!replace && !replaceAll) {
          done = true;
          break;
        }
        TInkReplaceAction action = raReplace;
        if (prompt && OnReplaceText) {
          action = FireReplaceText(ASearch, AReplace, ptCurrent.Line, F);
          if (action == raCancel) {
            done = true;
            break;
          }
        }
        bool replaced = false;
        if (action == raSkip) {
          --result;
        } else {
          // From this answer on the rest is replaced without asking, so the paint lock and undo
          // block are opened now if they are not open yet.
          if (action == raReplaceAll) {
            replaceAll = true;
            prompt = false;
            if (!locked) {
              LockPaint();
              locked = true;
            }
            if (!blockOpen) {
              fUndoList->BeginBlock();
              blockOpen = true;
            }
          }
          const QString text = fSearchEngine->Replace(SelText(), AReplace);
          SetSelText(text);
          replaceLen = fSel.CaretX - F;
          replaced = true;
        }
        if (!backwards) {
          MoveCaretToEx(true, {F + replaceLen, fSel.CaretY});
          // Replacing 2 characters by 4 moves the line's later matches by 2: one found at 7 is now
          // at 9. The end of the range moves along if it is on this line.
          if (replaced && replaceLen != L) {
            offset += replaceLen - L;
            if (selMode != smColumn && fSel.CaretY == ptEnd.Line) {
              ptEnd.Char += replaceLen - L;
              SetBlockEnd(ptEnd);
            }
          }
        }
        // Without replace-all the call ends after one match.
        if (!replaceAll) done = true;
      }
      ptCurrent.Line += backwards ? -1 : 1;
    }
  } catch (...) {
    cleanup();
    throw;
  }
  cleanup();
  return result;
}

// ---------------------------------------------------------------- brackets

bool TCustomInkEdit::GetHighlighterAttriAtRowColEx(const TBufferCoord& XY, QString& Token, int& TokenType,
                                                   int& Start, TInkHighlighterAttributes*& Attri) const {
  // The outputs are cleared first, so they hold defined values when the result is false.
  Token.clear();
  Attri = nullptr;
  TokenType = 0;
  Start = 0;
  if (!fHighlighter || XY.Line < 1 || XY.Line > fLines->Count()) return false;
  const QString line = fLines->Get(XY.Line - 1);
  if (XY.Char < 1 || XY.Char > line.size()) return false;
  // A line can be read correctly only from the state its predecessor left, as a comment may have
  // begun further up. The highlighter is shared, so this call replaces its current line and range,
  // and a scan in progress elsewhere would lose its place.
  if (XY.Line == 1)
    fHighlighter->ResetRange();
  else
    fHighlighter->SetRange(fLines->GetRange(XY.Line - 2));
  fHighlighter->SetLine(line, XY.Line - 1);
  while (!fHighlighter->GetEol()) {
    // GetTokenPos counts from 0, while XY.Char counts from 1.
    const int start = fHighlighter->GetTokenPos() + 1;
    const QString token = fHighlighter->GetToken();
    if (XY.Char >= start && XY.Char < start + token.size()) {
      Token = token;
      Start = start;
      Attri = fHighlighter->GetTokenAttribute();
      TokenType = fHighlighter->GetTokenKind();
      return true;
    }
    fHighlighter->Next();
  }
  return false;
}

bool TCustomInkEdit::GetHighlighterAttriAtRowCol(const TBufferCoord& XY, QString& Token,
                                                 TInkHighlighterAttributes*& Attri) const {
  int type = 0, start = 0;
  return GetHighlighterAttriAtRowColEx(XY, Token, type, start, Attri);
}

// Returns the position of the partner of the bracket at APoint, or {0, 0} if there is no bracket
// or no partner.
TBufferCoord TCustomInkEdit::GetMatchingBracketEx(const TBufferCoord& APoint) const {
  static const QString kBrackets = QStringLiteral("()[]{}<>");
  if (APoint.Line < 1 || APoint.Line > fLines->Count()) return {0, 0};
  const QString line = fLines->Get(APoint.Line - 1);
  if (APoint.Char < 1 || APoint.Char > line.size()) return {0, 0};
  const QChar test = line.at(APoint.Char - 1);
  const int idx = static_cast<int>(kBrackets.indexOf(test));
  if (idx < 0) return {0, 0};
  // Opening brackets have even indexes and their partners the next odd one, so the lowest bit
  // gives both pair and direction: "]" at 3 pairs with "[" at 2 and searches backwards.
  const QChar open = kBrackets.at(idx & ~1);
  const QChar close = kBrackets.at(idx | 1);
  const bool forward = (idx & 1) == 0;
  // Brackets inside strings and comments neither match nor count.
  auto skipped = [this](int c, int l) {
    if (!fHighlighter) return false;
    QString token;
    TInkHighlighterAttributes* attri = nullptr;
    if (!GetHighlighterAttriAtRowCol({c, l}, token, attri)) return false;
    return attri && (attri == fHighlighter->StringAttribute() || attri == fHighlighter->CommentAttribute());
  };
  if (skipped(APoint.Char, APoint.Line)) return {0, 0};
  // The scan begins on the bracket itself, which raises the level to 1. In "(a(b))" from character
  // 1 the level goes 1, 2, 1, 0 and the match is character 6.
  int level = 0;
  int l = APoint.Line;
  int c = APoint.Char;
  for (;;) {
    const QString s = fLines->Get(l - 1);
    for (; c >= 1 && c <= s.size(); c += forward ? 1 : -1) {
      const QChar ch = s.at(c - 1);
      if (ch != open && ch != close) continue;
      // Asked only for brackets of this pair, since each call reads the line from its start again.
      if (skipped(c, l)) continue;
      if (ch == (forward ? open : close)) ++level;
      else if (--level == 0) return {c, l};
    }
    l += forward ? 1 : -1;
    if (l < 1 || l > fLines->Count()) return {0, 0};
    // Backwards over an empty line c becomes 0, which skips the inner loop and moves on to the
    // line above.
    c = forward ? 1 : static_cast<int>(fLines->Get(l - 1).size());
  }
}

void TCustomInkEdit::FindMatchingBracket() {
  const TBufferCoord p = GetMatchingBracket();
  // Char 0 stands for no match, and the caret then stays where it is.
  if (p.Char > 0) MoveCaretTo(p);
}
