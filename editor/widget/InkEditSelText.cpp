// Reading and replacing the selected text in stream, line and column mode,
// character indexes, and the word positions used by word movement, word
// deletes, double clicks and the case commands.
#include "editor/highlight/InkHighlighter.h"
#include "editor/widget/InkEdit.h"

namespace {
constexpr QChar kBlank(u' ');

// Drops trailing characters of code 32 and below, so control characters go along with blanks and
// tabs. SelText reads lines through it when trimming is on.
QString TrimRight(const QString& S) {
  int n = static_cast<int>(S.size());
  while (n > 0 && S.at(n - 1).unicode() <= 32) --n;
  return S.left(n);
}

// Narrower than TrimRight: other control characters at the end of a line stay, because this result
// is stored in the buffer.
QString TrimBlanksTabs(const QString& S) {
  int n = static_cast<int>(S.size());
  while (n > 0 && (S.at(n - 1) == kBlank || S.at(n - 1) == u'\t')) --n;
  return S.left(n);
}

// Splits at CR, LF or CR LF; a NUL ends the text.
QStringList SplitText(const QString& Value) {
  QStringList out;
  QString cur;
  for (int i = 0; i < Value.size(); ++i) {
    const QChar c = Value.at(i);
    if (c.unicode() == 0) break;
    if (c == u'\r' || c == u'\n') {
      out << cur;
      cur.clear();
      // CR LF is one break. Without this step "a\r\nb" would give an empty line between "a" and
      // "b".
      if (c == u'\r' && i + 1 < Value.size() && Value.at(i + 1) == u'\n') ++i;
    } else {
      cur += c;
    }
  }
  // The last piece is added even when it is empty, so the list has at least one entry and callers
  // may use first() and last() unchecked. "a\r\n" gives "a" and "".
  out << cur;
  return out;
}
}  // namespace

// Index counts from 0, while the Line of a TBufferCoord counts from 1, so callers pass Line - 1.
void TCustomInkEdit::SetLineTrimmed(int Index, const QString& S) {
  fLines->Put(Index, fOptions.contains(eoTrimTrailingSpaces) ? TrimBlanksTabs(S) : S);
}

// ---------------------------------------------------------------- reading

QString TCustomInkEdit::SelText() const {
  if (!SelAvail()) return {};
  const TBufferCoord first = BlockBegin();
  const TBufferCoord last = BlockEnd();
  const bool trim = fOptions.contains(eoTrimTrailingSpaces);
  // Takes a line number from 1 and trims before the caller cuts. With trimming on, columns 1 to 5
  // of "ab  " therefore give just "ab".
  auto lineAt = [&](int line) {
    const QString s = fLines->Get(line - 1);
    return trim ? TrimRight(s) : s;
  };
  QString out;
  switch (fSel.ActiveMode) {
    case smNormal:
      // Columns count from 1 and the end column is not included: 2 to 4 on "abcd" gives "bc".
      if (first.Line == last.Line) return lineAt(first.Line).mid(first.Char - 1, last.Char - first.Char);
      out = lineAt(first.Line).mid(first.Char - 1) + QStringLiteral("\r\n");
      for (int l = first.Line + 1; l < last.Line; ++l) out += lineAt(l) + QStringLiteral("\r\n");
      out += lineAt(last.Line).left(std::max(0, last.Char - 1));
      return out;
    case smLine:
      // Columns are ignored here and the last line gets its CR LF too. When such text goes back
      // through InsertLineText, its last piece is empty and the line below stays as it is.
      for (int l = first.Line; l <= last.Line; ++l) out += lineAt(l) + QStringLiteral("\r\n");
      return out;
    case smColumn: {
      // The rectangle is measured in display columns and each row is mapped back to characters, so
      // the character range can differ from row to row.
      const TDisplayCoord d1 = BufferToDisplayPos(first);
      const TDisplayCoord d2 = BufferToDisplayPos(last);
      const int left = std::min(d1.Column, d2.Column);
      const int right = std::max(d1.Column, d2.Column);
      for (int row = d1.Row; row <= d2.Row; ++row) {
        const TBufferCoord a = DisplayToBufferPos({left, row});
        const TBufferCoord b = DisplayToBufferPos({right, row});
        const QString s = fLines->Get(a.Line - 1);
        const int count = b.Char - a.Char;
        QString piece = count > 0 ? s.mid(a.Char - 1, count) : QString();
        // A row that ends inside the rectangle is filled up to its width: a count of 4 with the
        // piece "ab" adds two blanks. With trimming on it stays short.
        if (!trim && piece.size() < count) piece += QString(count - piece.size(), kBlank);
        out += piece;
        if (row < d2.Row) out += QStringLiteral("\r\n");
      }
      return out;
    }
  }
  return out;
}

void TCustomInkEdit::SetSelText(const QString& Value) {
  // The deletion has to be recorded before ReplaceSelectionEx runs, because SelText() reads the
  // text from the buffer. The insertion is recorded afterwards, when its end is known.
  fUndoList->BeginBlock();
  if (SelAvail())
    fUndoList->AddChange(crDelete, fSel.RawBegin, fSel.RawEnd, SelText(), fSel.ActiveMode);
  else
    SetActiveSelectionMode(fSel.Mode);
  const TBufferCoord start = BlockBegin();
  const TBufferCoord end = BlockEnd();
  fSel.RawBegin = start;
  fSel.RawEnd = end;
  ReplaceSelectionEx(fSel.ActiveMode, Value, true);
  // Column text is left out because InsertColumnText records each of its pieces itself. For the
  // other modes BlockEnd() is now the end of the new text, as ReplaceSelectionEx collapses the
  // selection to the caret.
  if (!Value.isEmpty() && fSel.ActiveMode != smColumn) {
    TBufferCoord from = start;
    // InsertLineText starts at column 1 whatever the caret column was, and the recorded range has
    // to match.
    if (fSel.ActiveMode == smLine) from.Char = 1;
    fUndoList->AddChange(crInsert, from, BlockEnd(), QString(), fSel.ActiveMode);
  }
  fUndoList->EndBlock();
}

void TCustomInkEdit::SetText(const QString& Value) {
  LockPaint();
  fUndoList->BeginBlock();
  try {
    // The whole text is replaced as a selection, so the old and new text are recorded as a delete
    // and an insert inside the undo block.
    SelectAll();
    SetSelText(Value);
  } catch (...) {
    fUndoList->EndBlock();
    UnlockPaint();
    throw;
  }
  fUndoList->EndBlock();
  UnlockPaint();
}

void TCustomInkEdit::ClearSelection() {
  // Without a selection, SetSelText would still open an undo block and reset the active selection
  // mode.
  if (SelAvail()) SetSelText(QString());
}

void TCustomInkEdit::SetLineText(const QString& Value) {
  if (fSel.CaretY >= 1 && fSel.CaretY <= std::max(fLines->Count(), 1)) {
    if (fLines->Count() == 0)
      fLines->Add(Value);
    else
      fLines->Put(fSel.CaretY - 1, Value);
  }
}

// ---------------------------------------------------------------- replacing

void TCustomInkEdit::DeleteSelectionRaw() {
  // Only text, selection and caret change here. Nothing is recorded for undo, so a caller that
  // wants the deletion undoable adds the entry first, as SetSelText does.
  const TBufferCoord B = BlockBegin();
  const TBufferCoord E = BlockEnd();
  switch (fSel.ActiveMode) {
    case smNormal: {
      if (fLines->Count() == 0) break;
      QString joined = fLines->Get(B.Line - 1).left(B.Char - 1);
      // The selection may begin beyond the end of its line. With B.Char 6 on "ab", three blanks
      // bring the kept part to five characters, so the joined tail starts at column 6.
      if (joined.size() < B.Char - 1) joined += QString(B.Char - 1 - joined.size(), kBlank);
      joined += fLines->Get(E.Line - 1).mid(E.Char - 1);
      if (E.Line > B.Line) fLines->DeleteLines(B.Line, E.Line - B.Line);
      if (fOptions.contains(eoScrollPastEol) && fOptions.contains(eoTrimTrailingSpaces)) joined = TrimBlanksTabs(joined);
      fLines->Put(B.Line - 1, joined);
      fSel.RawBegin = fSel.RawEnd = B;
      MoveCaretToEx(false, B);
      break;
    }
    case smLine:
      if (E.Line >= fLines->Count()) {
        fLines->Put(E.Line - 1, QString());
        if (E.Line > B.Line) fLines->DeleteLines(B.Line - 1, E.Line - B.Line);
      } else {
        fLines->DeleteLines(B.Line - 1, E.Line - B.Line + 1);
      }
      fSel.RawBegin = fSel.RawEnd = {1, B.Line};
      MoveCaretToEx(false, {1, B.Line});
      break;
    case smColumn: {
      // The start of a column block can lie to the right of its end, for instance (8, 1) to (3,
      // 4), so the columns are ordered separately from the lines.
      const int c1 = std::min(B.Char, E.Char);
      const int c2 = std::max(B.Char, E.Char);
      for (int l = B.Line; l <= E.Line && l <= fLines->Count(); ++l) {
        QString s = fLines->Get(l - 1);
        // Lines that end before the left column have nothing to remove. On lines ending inside the
        // block, remove() stops at the end of the string.
        if (s.size() >= c1) s.remove(c1 - 1, c2 - c1);
        SetLineTrimmed(l - 1, s);
      }
      // Column mode removes no lines, so the line number in RawEnd is still valid after the loop.
      const TBufferCoord to{c1, fSel.RawEnd.Line};
      fSel.RawBegin = fSel.RawEnd = to;
      MoveCaretToEx(false, to);
      break;
    }
  }
}

void TCustomInkEdit::InsertStreamText(const QString& Value) {
  // The current line is split at the caret: the first piece joins the left part and the last piece
  // takes the right part. "X\r\nY" at column 3 of "abcd" gives "abX" and "Ycd", with the caret at
  // column 2 of the second line.
  if (fLines->Count() == 0) fLines->Add(QString());
  const int C0 = fSel.CaretX;
  const int L0 = fSel.CaretY;
  QString line = fLines->Get(L0 - 1);
  QString left = line.left(C0 - 1);
  if (left.size() < C0 - 1) left += QString(C0 - 1 - left.size(), kBlank);
  const QString right = line.mid(C0 - 1);
  const QStringList parts = SplitText(Value);
  const bool trim = fOptions.contains(eoTrimTrailingSpaces);
  auto store = [&](int idx, const QString& s) { fLines->Put(idx, trim ? TrimBlanksTabs(s) : s); };
  QString lastStored;
  if (parts.size() == 1) {
    lastStored = left + parts.first() + right;
    store(L0 - 1, lastStored);
  } else {
    store(L0 - 1, left + parts.first());
    QStringList more;
    for (int i = 1; i < parts.size(); ++i) more << (i + 1 == parts.size() ? parts.at(i) + right : parts.at(i));
    // The further lines go into the buffer in one call and bypass store, so they are trimmed here.
    if (trim)
      for (QString& s : more) s = TrimBlanksTabs(s);
    fLines->InsertStrings(L0, more);
    lastStored = more.last();
    fSel.CaretY = L0 + static_cast<int>(parts.size()) - 1;
    fStatusChanges.include(scCaretY);
  }
  int col;
  if (trim) {
    const QString stored = fLines->Get(fSel.CaretY - 1);
    // The column is counted back from the end of the stored line, using the right part as trimming
    // left it. Inserting "X" between "ab" and "cd  " stores "abXcd", and 5 - 2 + 1 gives column 4.
    if (!right.isEmpty())
      col = static_cast<int>(stored.size() - TrimBlanksTabs(right).size()) + 1;
    else {
      // Blanks just inserted at the end of the line may have been trimmed from the stored text, so
      // the column comes from the inserted piece. A blank typed after "ab" leaves "ab" stored but
      // puts the caret at column 4.
      int w = 0;
      for (QChar c : parts.last()) w = c == u'\t' ? w + fTabWidth - w % fTabWidth : w + 1;
      col = (parts.size() == 1 ? static_cast<int>(left.size()) : 0) + w + 1;
    }
  } else {
    col = static_cast<int>(lastStored.size() - right.size()) + 1;
  }
  fSel.CaretX = col;
  fStatusChanges.include(scCaretX);
}

void TCustomInkEdit::InsertLineText(const QString& Value) {
  // Each piece closed by a break becomes a line of its own; the piece after the last break goes in
  // front of the existing line. "a\r\nb" on a line "c" gives "a" and "bc", with the caret at
  // column 2.
  fSel.CaretX = 1;
  const QStringList parts = SplitText(Value);
  for (int i = 0; i + 1 < parts.size(); ++i) {
    // Overwrite mode replaces existing lines, except on the last one, where a line is inserted so
    // that the last line moves down and keeps its text.
    if (fInserting || fSel.CaretY >= fLines->Count())
      fLines->Insert(fSel.CaretY - 1, parts.at(i));
    else
      fLines->Put(fSel.CaretY - 1, parts.at(i));
    ++fSel.CaretY;
    fStatusChanges.include(scCaretY);
  }
  const QString tail = parts.last();
  if (!tail.isEmpty()) {
    if (fSel.CaretY > fLines->Count())
      fLines->Add(fOptions.contains(eoTrimTrailingSpaces) ? TrimBlanksTabs(tail) : tail);
    else
      SetLineTrimmed(fSel.CaretY - 1, tail + fLines->Get(fSel.CaretY - 1));
    fSel.CaretX = static_cast<int>(tail.size()) + 1;
  }
  fStatusChanges.include(scCaretX);
}

void TCustomInkEdit::InsertColumnText(const QString& Value, bool AddToUndoList) {
  // All pieces start at this column, one line further down each time. An empty piece moves the
  // caret down but leaves its line unchanged.
  const int I = fSel.CaretX;
  const QStringList parts = SplitText(Value);
  int lastLen = 0;
  for (int k = 0; k < parts.size(); ++k) {
    const QString& piece = parts.at(k);
    if (k > 0) {
      ++fSel.CaretY;
      fStatusChanges.include(scCaretY);
    }
    if (piece.isEmpty()) continue;
    if (fSel.CaretY > fLines->Count()) {
      if (AddToUndoList && fLines->Count() > 0) {
        const int prev = fLines->Count();
        const TBufferCoord eol{static_cast<int>(fLines->Get(prev - 1).size()) + 1, prev};
        fUndoList->AddChange(crLineBreak, eol, eol, QString(), smNormal);
      }
      fLines->Add(QString(I - 1, kBlank) + piece);
      // Skipped empty pieces may have moved the caret several lines past the end. It is set to the
      // line really added, and the undo entry below uses that number.
      fSel.CaretY = fLines->Count();
    } else {
      QString s = fLines->Get(fSel.CaretY - 1);
      if (s.size() < I - 1) s += QString(I - 1 - s.size(), kBlank);
      s.insert(I - 1, piece);
      SetLineTrimmed(fSel.CaretY - 1, s);
    }
    if (AddToUndoList)
      fUndoList->AddChange(crPaste, {I, fSel.CaretY}, {I + static_cast<int>(piece.size()), fSel.CaretY}, QString(),
                           fSel.ActiveMode);
    lastLen = static_cast<int>(piece.size());
  }
  // Empty pieces do not reset lastLen, so the caret ends behind the width of the last piece that
  // had text.
  fSel.CaretX = I + lastLen;
  fStatusChanges.include(scCaretX);
}

void TCustomInkEdit::ReplaceSelectionEx(TInkSelectionMode PasteMode, const QString& Value, bool AddToUndoList) {
  LockPaint();
  fLines->BeginUpdate();
  try {
    // The deletion follows the active selection mode and the insertion follows PasteMode; the two
    // may differ.
    if (SelAvail()) DeleteSelectionRaw();
    const int oldX = fSel.CaretX;
    const int oldY = fSel.CaretY;
    if (!Value.isEmpty()) {
      if (fLines->Count() == 0) fLines->Add(QString());
      switch (PasteMode) {
        case smNormal: InsertStreamText(Value); break;
        case smLine: InsertLineText(Value); break;
        case smColumn: InsertColumnText(Value, AddToUndoList); break;
      }
    }
    if (fSel.CaretY < 1) fSel.CaretY = 1;
    const TBufferCoord at = CaretXY();
    // The insertion walked the caret fields; the setter places and reports it.
    fSel.CaretX = oldX;
    // The deletion or insertion may have left fewer lines than the old caret line needs, so it is
    // limited before the setter starts from it.
    fSel.CaretY = std::clamp(oldY, 1, std::max(1, fLines->Count()));
    const bool pastEol = fOptions.contains(eoScrollPastEol);
    // Trimming can leave the caret beyond the stored text. The option is switched on for this one
    // move so that the column is kept, and then put back.
    fOptions.include(eoScrollPastEol);
    MoveCaretToEx(true, at);
    if (!pastEol) fOptions.exclude(eoScrollPastEol);
    fSel.RawBegin = fSel.RawEnd = CaretXY();
  } catch (...) {
    fLines->EndUpdate();
    UnlockPaint();
    throw;
  }
  fLines->EndUpdate();
  UnlockPaint();
}

// ---------------------------------------------------------------- indexes

TBufferCoord TCustomInkEdit::CharIndexToRowCol(int Index) const {
  int total = 0;
  for (int l = 0; l < fLines->Count(); ++l) {
    const int len = static_cast<int>(fLines->Get(l).size()) + 2;
    if (total + len > Index) return {Index - total + 1, l + 1};
    total += len;
  }
  // An index behind the last line gives column 1 of the line after it, which does not exist in the
  // buffer.
  return {1, fLines->Count() + 1};
}

int TCustomInkEdit::RowColToCharIndex(const TBufferCoord& RowCol) const {
  const int L = std::min(RowCol.Line, fLines->Count());
  int total = 0;
  for (int l = 0; l < L - 1; ++l) total += static_cast<int>(fLines->Get(l).size()) + 2;
  return total + RowCol.Char - 1;
}

int TCustomInkEdit::SelStart() const { return RowColToCharIndex(SelAvail() ? BlockBegin() : CaretXY()); }
int TCustomInkEdit::SelEnd() const { return RowColToCharIndex(SelAvail() ? BlockEnd() : CaretXY()); }
int TCustomInkEdit::SelLength() const {
  // Each line break crossed counts as two, whatever the selection mode. From column 3 of "abc" to
  // column 2 of the next line is 6 - 2 = 4.
  return SelAvail() ? RowColToCharIndex(BlockEnd()) - RowColToCharIndex(BlockBegin()) : 0;
}

void TCustomInkEdit::SetSelStart(int Value) {
  SetCaretXY(CharIndexToRowCol(Value));
}

void TCustomInkEdit::SetSelEnd(int Value) { SetBlockEnd(CharIndexToRowCol(Value)); }

void TCustomInkEdit::SetSelLength(int Value) {
  const TBufferCoord bb = BlockBegin();
  // The sum is formed in 64 bits, so a very large Value cannot overflow before the range check
  // below.
  const long long I = static_cast<long long>(RowColToCharIndex(bb)) + Value;
  TBufferCoord endText{1, 1};
  if (fLines->Count() > 0)
    endText = {static_cast<int>(fLines->Get(fLines->Count() - 1).size()) + 1, fLines->Count()};
  // A negative length selects to the left and puts the caret at the front: start index 10 with -4
  // selects 6 to 10.
  if (Value < 0 && I >= 0) {
    const TBufferCoord p = CharIndexToRowCol(static_cast<int>(I));
    SetCaretAndSelection(p, p, bb);
  } else {
    // A sum below zero or above INT_MAX selects up to the end of the text.
    const TBufferCoord p = (I < 0 || I > INT_MAX) ? endText : CharIndexToRowCol(static_cast<int>(I));
    SetCaretAndSelection(p, bb, p);
  }
}

bool TCustomInkEdit::IsPointInSelection(const TBufferCoord& Value) const {
  return fSel.IsPointInSelection(Value);
}

// ---------------------------------------------------------------- words

bool TCustomInkEdit::IsIdentChar(QChar C) const {
  const char16_t c = C.unicode();
  // Without a highlighter every character from 33 up counts as part of a word. In both cases a
  // word break character is excluded, even if AdditionalIdentChars lists it.
  const bool b = fHighlighter ? fHighlighter->IsIdentChar(C) : c >= 33;
  return (b || (c < 256 && AdditionalIdentChars.test(c))) && !IsWordBreakChar(C);
}

bool TCustomInkEdit::IsWhiteChar(QChar C) const {
  if (fHighlighter) return fHighlighter->IsWhiteChar(C);
  if (C.unicode() < 33) return true;
  return !IsIdentChar(C) && !IsWordBreakChar(C);
}

TBufferCoord TCustomInkEdit::WordEndEx(const TBufferCoord& XY) const {
  if (XY.Line < 1 || XY.Line > fLines->Count()) return XY;
  const QString s = fLines->Get(XY.Line - 1);
  const int len = static_cast<int>(s.size());
  // The result is the column behind the word. If the position is already on a break character it
  // comes back unchanged, and a line without one gives len + 1.
  for (int c = std::max(1, XY.Char); c <= len; ++c)
    if (IsWordBreakChar(s.at(c - 1))) return {c, XY.Line};
  return {len + 1, XY.Line};
}

TBufferCoord TCustomInkEdit::WordStartEx(const TBufferCoord& XY) const {
  if (XY.Line < 1 || XY.Line > fLines->Count()) return XY;
  const QString s = fLines->Get(XY.Line - 1);
  // Limits a position beyond the end of the line, so that s.at(c - 2) stays inside the string.
  int c = std::min(XY.Char, static_cast<int>(s.size()) + 1);
  if (c > 1 && !IsWordBreakChar(s.at(c - 2))) {
    while (c > 1 && !IsWordBreakChar(s.at(c - 2))) --c;
  }
  return {c, XY.Line};
}

TBufferCoord TCustomInkEdit::NextWordPosEx(const TBufferCoord& XY) const {
  if (XY.Line < 1 || XY.Line > fLines->Count()) return XY;
  const QString s = fLines->Get(XY.Line - 1);
  const int len = static_cast<int>(s.size());
  int c = XY.Char;
  // On the last character or beyond it the search goes on in the next line, even if that character
  // is a word by itself.
  if (c < len) {
    if (IsIdentChar(s.at(c - 1)))
      while (c <= len && !IsWordBreakChar(s.at(c - 1))) ++c;
    while (c <= len && !IsIdentChar(s.at(c - 1))) ++c;
    return {std::min(c, len + 1), XY.Line};
  }
  if (XY.Line < fLines->Count()) {
    const QString n = fLines->Get(XY.Line);
    // Only the next line is searched. If it has no identifier character the result is its column
    // 1, so repeated calls stop at empty lines too.
    for (int k = 1; k <= n.size(); ++k)
      if (IsIdentChar(n.at(k - 1))) return {k, XY.Line + 1};
    return {1, XY.Line + 1};
  }
  return XY;
}

TBufferCoord TCustomInkEdit::PrevWordPosEx(const TBufferCoord& XY) const {
  if (XY.Line < 1 || XY.Line > fLines->Count()) return XY;
  const QString s = fLines->Get(XY.Line - 1);
  int c = std::min(XY.Char, static_cast<int>(s.size()) + 1);
  if (c > 1) {
    // Skip non-identifier characters left of the position, then the word.
    int k = c - 1;
    while (k >= 1 && !IsIdentChar(s.at(k - 1))) --k;
    // Ends one before the word, hence k + 1. In "foo bar" from column 5, with the blank as a
    // break, k goes from 4 to 3 and then to 0, giving column 1.
    if (k >= 1) {
      while (k >= 1 && !IsWordBreakChar(s.at(k - 1))) --k;
      return {k + 1, XY.Line};
    }
  }
  // With no word to the left, the end of the line above is the result; its words are left for the
  // next call.
  if (XY.Line > 1) return {static_cast<int>(fLines->Get(XY.Line - 2).size()) + 1, XY.Line - 1};
  return {1, XY.Line};
}

void TCustomInkEdit::SetWordBlock(TBufferCoord Value) {
  Value.Char = std::max(1, Value.Char);
  if (fOptions.contains(eoScrollPastEol) && !WordWrapActive()) Value.Char = std::min(Value.Char, fMaxScrollWidth + 1);
  Value.Line = std::clamp(Value.Line, 1, std::max(1, fLines->Count()));
  const QString s = fLines->Get(Value.Line - 1);
  const int len = static_cast<int>(s.size());
  // Beyond the end of the line there is no word to select, so the caret just moves to the end.
  if (Value.Char > len + 1) {
    MoveCaretToEx(true, {len + 1, Value.Line});
    return;
  }
  // Grows in both directions, so a position directly behind a word selects it too. With no
  // identifier character on either side the range is empty, which ChangeCase detects through
  // SelAvail().
  int e = Value.Char;
  while (e <= len && IsIdentChar(s.at(e - 1))) ++e;
  int b = Value.Char;
  while (b > 1 && IsIdentChar(s.at(b - 2))) --b;
  SetCaretAndSelection({e, Value.Line}, {b, Value.Line}, {e, Value.Line});
  InvalidateLine(Value.Line);
  StatusChanged(TInkStatusChanges{scSelection});
}

QString TCustomInkEdit::GetWordAtRowCol(const TBufferCoord& XY) const {
  if (XY.Line < 1 || XY.Line > fLines->Count()) return {};
  const QString s = fLines->Get(XY.Line - 1);
  const int len = static_cast<int>(s.size());
  // Stricter than SetWordBlock: the character at the position itself must belong to the word, so
  // the column just behind a word gives an empty string.
  if (len == 0 || XY.Char < 1 || XY.Char > len || !IsIdentChar(s.at(XY.Char - 1))) return {};
  int b = XY.Char, e = XY.Char;
  while (b > 1 && IsIdentChar(s.at(b - 2))) --b;
  while (e <= len && IsIdentChar(s.at(e - 1))) ++e;
  return s.mid(b - 1, e - b);
}

int TCustomInkEdit::LeadingSpaceWidthEx(const QString& Line, bool WantTabs) const {
  if (!fOptions.contains(eoAutoIndent) || Line.isEmpty()) return 0;
  int w = 0;
  for (QChar c : Line) {
    if (c.unicode() > 32) break;
    // A tab counts as the full tab width, not up to the next stop. A tab and two blanks at width 4
    // give 6, or 3 when WantTabs is false.
    w += (c == u'\t' && WantTabs) ? fTabWidth : 1;
  }
  return w;
}

QString TCustomInkEdit::GetIndentString(int Count, bool UseTabs) const {
  if (!UseTabs || fOptions.contains(eoTabsToSpaces) || Count < fTabWidth) return QString(std::max(0, Count), kBlank);
  // Count 10 at width 4 gives two tabs and two blanks.
  return QString(Count / fTabWidth, u'\t') + QString(Count % fTabWidth, kBlank);
}
