// Tab and back-tab at the caret, block indent and unindent, and the case
// commands.
#include "editor/widget/InkEdit.h"

namespace {
constexpr QChar kBlank(u' ');

int ExpandedWidth(const QString& S, int TabWidth) {
  int w = 0;
  // A tab advances to the next multiple of the width: "a\tb" at width 4 goes 1, 4, 5.
  for (QChar c : S) w = c == u'\t' ? w + TabWidth - w % TabWidth : w + 1;
  return w;
}
}  // namespace

void TCustomInkEdit::InsertTabAtCaret() {
  if (fOptions.contains(eoTabIndent) && (SelTabBlock() || SelTabLine())) {
    const bool wholeLine = SelTabLine() && !SelTabBlock();
    DoBlockIndent();
    if (wholeLine) {
      // DoBlockIndent moved both columns to the right. The left end returns to column 1 so that
      // the selection still includes the new indentation.
      if (fSel.RawBegin.Char < fSel.RawEnd.Char) fSel.RawBegin.Char = 1; else fSel.RawEnd.Char = 1;
    }
    return;
  }
  fUndoList->BeginBlock();
  try {
    // The selection goes first, because line, text and caret below must be read after it is gone.
    if (SelAvail()) DeleteSelectionRecorded();
    if (fLines->Count() == 0) fLines->Add(QString());
    const int line = fSel.CaretY;
    QString s = fLines->Get(line - 1);
    const TBufferCoord caret = CaretXY();
    const int caretDisp = BufferToDisplayPos(caret).Column;
    // Smart tabs: the next word start of the nearest longer line above.
    int smartDisp = 0;
    if (fOptions.contains(eoSmartTabs) && line > 1) {
      for (int l = line - 1; l >= 1 && smartDisp == 0; --l) {
        const QString above = fLines->Get(l - 1);
        const TBufferCoord p = DisplayToBufferPos({caretDisp, LineToRow(l)});
        // A line that does not reach the caret's display column cannot give a stop, so the search
        // goes further up.
        if (p.Char > above.size()) continue;
        int k = p.Char;
        while (k <= above.size() && above.at(k - 1) != kBlank && above.at(k - 1) != u'\t') ++k;
        while (k <= above.size() && (above.at(k - 1) == kBlank || above.at(k - 1) == u'\t')) ++k;
        if (k > p.Char) smartDisp = BufferToDisplayPos({k, l}).Column;
      }
    }
    QString ins;
    if (fOptions.contains(eoTabsToSpaces)) {
      // Without a smart stop the gap runs to the next tab stop. Display column 6 at width 4 gives
      // 4 - 5 % 4 = 3, which leads to column 9.
      const int gap = smartDisp > caretDisp ? smartDisp - caretDisp : fTabWidth - ((caretDisp - 1) % fTabWidth);
      ins = QString(gap, kBlank);
    } else if (smartDisp > caretDisp && s.left(fSel.CaretX - 1).remove(u'\t').trimmed().isEmpty()) {
      // With only white space left of the caret, tabs are used as far as they fit and blanks fill
      // the rest. From column 1 to 11 at width 4 that is two tabs, reaching 9, and two blanks.
      int col = caretDisp;
      const int nextStop = col + fTabWidth - ((col - 1) % fTabWidth);
      if (nextStop <= smartDisp) {
        ins += u'\t';
        col = nextStop;
        while (col + fTabWidth <= smartDisp) {
          ins += u'\t';
          col += fTabWidth;
        }
      }
      ins += QString(smartDisp - col, kBlank);
    } else {
      ins = QStringLiteral("\t");
    }
    int newX;
    if (!fOptions.contains(eoTabsToSpaces) && fOptions.contains(eoTrimTrailingSpaces) && fSel.CaretX > s.size()) {
      // At the end of the line the new white space would be trimmed again, so only the caret
      // moves. No text changes and no undo entry is added.
      newX = fSel.CaretX + (smartDisp > caretDisp ? smartDisp - caretDisp : fTabWidth - ((caretDisp - 1) % fTabWidth));
    } else {
      // Has to be found out before the insertion. On a blank line trimming removes the inserted
      // white space, so the caret advances by display width: a tab of width 4 counts 4 there, but
      // 1 on a line with text.
      const bool blankLine = s.trimmed().isEmpty();
      if (s.size() < fSel.CaretX - 1) s += QString(fSel.CaretX - 1 - s.size(), kBlank);
      s.insert(fSel.CaretX - 1, ins);
      SetLineTrimmed(line - 1, s);
      newX = (fOptions.contains(eoTrimTrailingSpaces) && blankLine) ? caret.Char + ExpandedWidth(ins, fTabWidth)
                                                                   : caret.Char + static_cast<int>(ins.size());
      if (fSel.ActiveMode != smColumn)
        fUndoList->AddChange(crInsert, caret, {caret.Char + static_cast<int>(ins.size()), line}, QString(), smNormal);
    }
    const bool pastEol = fOptions.contains(eoScrollPastEol);
    // The new column may lie beyond the trimmed text, so the move needs this option for a moment.
    fOptions.include(eoScrollPastEol);
    MoveCaretToEx(true, {newX, line});
    if (!pastEol) fOptions.exclude(eoScrollPastEol);
    fSel.RawBegin = fSel.RawEnd = CaretXY();
  } catch (...) {
    fUndoList->EndBlock();
    throw;
  }
  fUndoList->EndBlock();
  EnsureCursorPosVisible();
}

void TCustomInkEdit::RemoveTabAtCaret() {
  if (fOptions.contains(eoTabIndent) && (SelTabBlock() || SelTabLine())) {
    DoBlockUnindent();
    return;
  }
  if (fLines->Count() == 0 || fSel.CaretX <= 1) return;
  const int line = fSel.CaretY;
  const QString s = fLines->Get(line - 1);
  const int caretX = fSel.CaretX;
  int target = caretX;
  if (fOptions.contains(eoSmartTabs) && line > 1) {
    for (int l = line - 1; l >= 1; --l) {
      const QString above = fLines->Get(l - 1);
      // The first line above that reaches the character before the caret decides; shorter ones are
      // skipped.
      if (above.size() < caretX - 1) continue;
      // Goes left over blanks, then over the word to its start. Under "foo   bar" with the caret
      // at column 7, k runs from 6 to 3 and then to 1.
      int k = caretX - 1;
      while (k > 1 && above.at(k - 1) == kBlank) --k;
      while (k > 1 && above.at(k - 2) != kBlank) --k;
      target = k;
      break;
    }
  }
  if (target == caretX) {
    // The tab stop before the caret: column 7 at width 4 gives 4 * (5 / 4) + 1 = 5, and column 5
    // gives 1.
    const int P = fTabWidth * ((caretX - 2) / fTabWidth) + 1;
    if (caretX - 1 <= s.size() && s.at(caretX - 2) == u'\t' && P < caretX) {
      target = caretX - 1;
    } else {
      // Goes back no further than that stop and ends at the first character that is not a blank.
      // Positions beyond the end of the line count as blanks.
      target = caretX;
      while (target > P && (target - 2 >= s.size() || s.at(target - 2) == kBlank)) --target;
    }
  }
  // Only blanks (or a single tab) left of the caret are removed, never text,
  // also when the caret stands beyond the end of the line.
  while (target < caretX && target - 1 < s.size() && s.at(target - 1) != kBlank &&
         !(s.at(target - 1) == u'\t' && target == caretX - 1))
    ++target;
  if (target >= caretX) return;
  const TBufferCoord from{target, line};
  const TBufferCoord to{caretX, line};
  QString removed;
  // If the whole range lies beyond the end of the line there is nothing to cut; removed stays
  // empty, no undo entry is added, and only the caret moves.
  if (target - 1 < s.size()) {
    removed = s.mid(target - 1, caretX - target);
    QString t = s;
    t.remove(target - 1, caretX - target);
    SetLineTrimmed(line - 1, t);
  }
  if (!removed.isEmpty()) fUndoList->AddChange(crSilentDelete, from, to, removed, smNormal);
  const bool pastEol = fOptions.contains(eoScrollPastEol);
  fOptions.include(eoScrollPastEol);
  MoveCaretToEx(true, from);
  if (!pastEol) fOptions.exclude(eoScrollPastEol);
  fSel.RawBegin = fSel.RawEnd = CaretXY();
}

// ---------------------------------------------------------------- blocks

void TCustomInkEdit::DoBlockIndent() {
  if (!SelAvail()) return;
  const TBufferCoord BB = BlockBegin();
  const TBufferCoord BE = BlockEnd();
  const TBufferCoord oldCaret = CaretXY();
  const TInkSelectionMode mode = fSel.ActiveMode;
  const QString step = fOptions.contains(eoTabsToSpaces) ? QString(fTabWidth, kBlank) : QStringLiteral("\t");
  const int stepLen = static_cast<int>(step.size());
  const int lastLine = BE.Char == 1 ? BE.Line - 1 : BE.Line;
  const int x = BE.Char == 1 ? 1 : oldCaret.Char + stepLen;
  // A column block is indented at its left edge, other selections at the start of the line.
  const int col = mode == smColumn ? std::min(BB.Char, BE.Char) : 1;
  QStringList pieces;
  // One step for each line. Joined with CR LF and inserted as a column block, the text is split
  // again by InsertColumnText, one piece per line.
  for (int l = BB.Line; l <= std::max(BB.Line, lastLine); ++l) pieces << step;
  fUndoList->BeginBlock();
  try {
    InsertBlock({col, BB.Line}, {col, BB.Line}, true, pieces.join(QStringLiteral("\r\n")));
    // These two entries hold the bounds of the block before and after the shift; the inserted text
    // itself is recorded by InsertBlock.
    fUndoList->AddChange(crIndent, BB, BE, QString(), smColumn);
    fUndoList->AddChange(crIndent, {BB.Char + stepLen, BB.Line}, {BE.Char + stepLen, BE.Line}, QString(), smColumn);
  } catch (...) {
    fUndoList->EndBlock();
    fSel.ActiveMode = mode;
    throw;
  }
  fUndoList->EndBlock();
  const TBufferCoord nb{BB.Char + stepLen, BB.Line};
  // An end at column 1 stays there, because its line was not indented.
  const TBufferCoord ne{BE.Char == 1 ? 1 : BE.Char + stepLen, BE.Line};
  const bool pastEol = fOptions.contains(eoScrollPastEol);
  fOptions.include(eoScrollPastEol);
  MoveCaretToEx(true, {x, oldCaret.Line});
  if (!pastEol) fOptions.exclude(eoScrollPastEol);
  fSel.RawBegin = nb;
  fSel.RawEnd = ne;
  // If the caret stood at the start of the block, the ends are exchanged so that the selection
  // keeps its direction.
  if (oldCaret == BB) std::swap(fSel.RawBegin, fSel.RawEnd);
  // InsertBlock leaves the active mode at smColumn, so the former mode is put back, as in the
  // error path above.
  fSel.ActiveMode = mode;
  InvalidateLines(BB.Line, BE.Line);
}

void TCustomInkEdit::DoBlockUnindent() {
  if (!SelAvail()) return;
  const TBufferCoord BB = BlockBegin();
  const TBufferCoord BE = BlockEnd();
  const TBufferCoord oldCaret = CaretXY();
  const TInkSelectionMode mode = fSel.ActiveMode;
  const int lastLine = BE.Char == 1 ? std::max(BB.Line, BE.Line - 1) : BE.Line;
  int newX = oldCaret.Char;
  QStringList removed;
  std::vector<int> offsets;
  bool any = false;
  int firstLen = 0, lastLen = 0;
  bool firstSeen = false;
  // This pass only measures and collects. The text is changed in a second pass, so a block with
  // nothing to remove returns without touching the buffer or the undo list.
  for (int l = BB.Line; l <= lastLine; ++l) {
    const QString s = fLines->Get(l - 1);
    const int off =
        mode == smColumn ? std::min({BB.Char - 1, BE.Char - 1, static_cast<int>(s.size())}) : 0;
    // One step is a tab, up to fTabWidth blanks, or fewer blanks followed by a tab. At width 4,
    // two blanks and a tab remove three characters, and six blanks lose four.
    int n = 0;
    if (off < s.size() && s.at(off) == u'\t') {
      n = 1;
    } else {
      while (n < fTabWidth && off + n < s.size() && s.at(off + n) == kBlank) ++n;
      if (n < fTabWidth && off + n < s.size() && s.at(off + n) == u'\t') ++n;
    }
    // Lines that lose nothing add an empty string, so the entries of removed and offsets match the
    // lines one to one in the second pass and in the undo text.
    removed << s.mid(off, n);
    offsets.push_back(off);
    if (n > 0) {
      any = true;
      if (!firstSeen) firstLen = n, firstSeen = true;
      lastLen = n;
    }
    if (l == oldCaret.Line && oldCaret.Char > 1) newX -= n;
  }
  if (!any) return;
  for (int l = BB.Line; l <= lastLine; ++l) {
    QString s = fLines->Get(l - 1);
    const int i = l - BB.Line;
    s.remove(offsets[static_cast<size_t>(i)], static_cast<int>(removed.at(i).size()));
    fLines->Put(l - 1, s);
  }
  // Only the removed white space is stored, one piece per line, together with the bounds from
  // before the change.
  fUndoList->AddChange(crUnindent, BB, BE, removed.join(QStringLiteral("\r\n")), mode);
  if (mode == smColumn) {
    SetCaretAndSelection(oldCaret, BB, BE);
  } else {
    const bool pastEol = fOptions.contains(eoScrollPastEol);
    fOptions.include(eoScrollPastEol);
    MoveCaretToEx(true, {std::max(1, newX), oldCaret.Line});
    if (!pastEol) fOptions.exclude(eoScrollPastEol);
    fSel.RawBegin = {std::max(1, BB.Char - firstLen), BB.Line};
    // An end at column 1 is not moved, since the line it stands on was not unindented.
    fSel.RawEnd = {std::max(1, BE.Char - (BE.Char == 1 ? 0 : lastLen)), BE.Line};
    if (oldCaret == BB) std::swap(fSel.RawBegin, fSel.RawEnd);
  }
  fSel.ActiveMode = mode;
  InvalidateLines(BB.Line, BE.Line);
}

void TCustomInkEdit::InsertBlock(const TBufferCoord& BB, const TBufferCoord& BE, bool AddToUndoList,
                                 const QString& AText) {
  SetCaretAndSelection(BB, BB, BE);
  // Set after the selection and before the replacement, because the deletion step works by the
  // active mode. It is not put back here; a caller that needs its old mode must restore it.
  fSel.ActiveMode = smColumn;
  ReplaceSelectionEx(smColumn, AText, AddToUndoList);
  StatusChanged(TInkStatusChanges{scSelection});
}

// ---------------------------------------------------------------- case

void TCustomInkEdit::ChangeCase(TInkEditorCommand Command) {
  // Relies on the order of the command values: the word commands come first and ecTitleCase is the
  // last of them.
  const bool word = Command <= ecTitleCase;
  const TBufferCoord oldCaret = CaretXY();
  const TBufferCoord oldBegin = fSel.RawBegin;
  const TBufferCoord oldEnd = fSel.RawEnd;
  const bool hadSel = SelAvail();
  if (word) {
    SetSelWord();
    // If there is no word at the caret, the previous word position is tried, at most twice, so the
    // search can pass a line start.
    for (int i = 0; i < 2 && !SelAvail(); ++i) SetWordBlock(PrevWordPos());
  } else if (!hadSel) {
    const QString s = LineText();
    // Behind the end of the line there is no character to change; the command just moves to the
    // next line, if there is one.
    if (fSel.CaretX > s.size()) {
      if (fSel.CaretY < fLines->Count()) MoveCaretTo({1, fSel.CaretY + 1});
      return;
    }
    // Without a selection a block command takes the single character at the caret. The caret stays
    // behind it, so repeating the command works through the line.
    SetCaretAndSelection({fSel.CaretX + 1, fSel.CaretY}, CaretXY(), {fSel.CaretX + 1, fSel.CaretY});
  }
  if (!SelAvail()) return;
  const QString text = SelText();
  QString out;
  switch (Command) {
    case ecUpperCase:
    case ecUpperCaseBlock: out = text.toUpper(); break;
    case ecLowerCase:
    case ecLowerCaseBlock: out = text.toLower(); break;
    case ecTitleCase: out = text.left(1).toUpper() + text.mid(1).toLower(); break;
    default:
      // A character equal to its upper case form becomes lower case, any other becomes upper case.
      // Digits and signs have no case and stay the same.
      for (QChar c : text) out += c == c.toUpper() ? c.toLower() : c.toUpper();
      break;
  }
  const TBufferCoord selBegin = fSel.RawBegin;
  const TBufferCoord selEnd = fSel.RawEnd;
  fUndoList->BeginBlock();
  try {
    // The selection and caret entries are added before the text changes, in the same block as the
    // replacement, because SetSelText moves both.
    if (hadSel || word)
      fUndoList->AddChange(crSelection, selBegin, selEnd, QString(), fSel.ActiveMode);
    else
      fUndoList->AddChange(crSelection, oldCaret, oldCaret, QString(), fSel.ActiveMode);
    fUndoList->AddChange(crCaret, oldCaret, oldCaret, QString(), fSel.ActiveMode);
    SetSelText(out);
  } catch (...) {
    fUndoList->EndBlock();
    throw;
  }
  fUndoList->EndBlock();
  if (word) {
    // A word command puts the caret back and leaves nothing selected, while a block command
    // restores the former selection with both ends as they were.
    MoveCaretToEx(true, oldCaret);
    fSel.RawBegin = fSel.RawEnd = CaretXY();
  } else if (hadSel) {
    SetCaretAndSelection(oldCaret, oldBegin, oldEnd);
  }
}
