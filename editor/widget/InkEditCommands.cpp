// The commands that change text: typing, input-method text, the deletes,
// line break and insert line. Each records what it changed in the undo list
// so that undo and redo can replay it.
#include "editor/widget/InkEdit.h"

namespace {
constexpr QChar kBlank(u' ');

// An empty string counts as blank, which lets DoTypeChar treat the first blank on an empty line
// like those that follow.
bool OnlyBlanks(const QString& S) {
  for (QChar c : S)
    if (c != kBlank && c != u'\t') return false;
  return true;
}

// Switches on past-end mode for one caret move and restores it, also on failure.
class TPastEnd {
 public:
  // Remembers whether the option was already on, so instances can nest: one that found it on
  // leaves it on. DoLineBreak relies on this when it types indentation through further commands.
  explicit TPastEnd(TInkEditorOptions& Options) : fOptions(Options), fWasOn(Options.contains(eoScrollPastEol)) {
    fOptions.include(eoScrollPastEol);
  }
  ~TPastEnd() {
    if (!fWasOn) fOptions.exclude(eoScrollPastEol);
  }
  // A copy would restore the option a second time, at the wrong moment.
  TPastEnd(const TPastEnd&) = delete;
  TPastEnd& operator=(const TPastEnd&) = delete;

 private:
  TInkEditorOptions& fOptions;
  bool fWasOn;
};

// Opens an undo block for its lifetime.
class TUndoBlock {
 public:
  // Closing in the destructor covers early returns and exceptions, so a block cannot stay open.
  explicit TUndoBlock(TInkEditUndoList& List) : fList(List) { fList.BeginBlock(); }
  ~TUndoBlock() { fList.EndBlock(); }
  TUndoBlock(const TUndoBlock&) = delete;
  TUndoBlock& operator=(const TUndoBlock&) = delete;

 private:
  TInkEditUndoList& fList;
};
}  // namespace

bool TCustomInkEdit::ExecuteEditCommand(TInkEditorCommand Command, QChar AChar, void* Data) {
  if (Command == ecCopy) {
    CopyToClipboard();
    return true;
  }
  if (Command == ecSelWord) {
    SetSelWord();
    return true;
  }
  if (Command == ecMatchBracket) {
    FindMatchingBracket();
    return true;
  }
  // Relies on the order of the command values: a new editing command must lie within one of these
  // two ranges to reach the switch.
  const bool editing = (Command >= ecDeleteLastChar && Command <= ecImeStr) ||
                       (Command >= ecUndo && Command <= ecToggleCaseBlock);
  if (!editing) return false;
  // In read-only mode the command counts as handled although nothing happens, so the caller does
  // not look for another handler.
  if (fReadOnly) return true;
  switch (Command) {
    case ecChar: DoTypeChar(AChar); break;
    case ecImeStr:
      // Data must point to zero-terminated UTF-16 text, because no length is passed along.
      if (Data) DoImeStr(QString::fromUtf16(static_cast<const char16_t*>(Data)));
      break;
    case ecDeleteLastChar: DoDeleteLastChar(); break;
    case ecDeleteChar: DoDeleteChar(); break;
    case ecDeleteWord: DoDeleteWordOrEol(false); break;
    case ecDeleteEOL: DoDeleteWordOrEol(true); break;
    case ecDeleteLastWord: DoDeleteLastWordOrBol(false); break;
    case ecDeleteBOL: DoDeleteLastWordOrBol(true); break;
    case ecDeleteLine: DoDeleteLine(); break;
    case ecClearAll: ClearAll(); break;
    case ecLineBreak: DoLineBreak(true); break;
    case ecInsertLine: DoLineBreak(false); break;
    case ecUndo: Undo(); break;
    case ecRedo: Redo(); break;
    case ecCut:
      if (SelAvail()) CutToClipboard();
      break;
    case ecPaste: PasteFromClipboard(); break;
    case ecBlockIndent: DoBlockIndent(); break;
    case ecBlockUnindent: DoBlockUnindent(); break;
    case ecTab: InsertTabAtCaret(); break;
    case ecShiftTab: RemoveTabAtCaret(); break;
    case ecUpperCase:
    case ecLowerCase:
    case ecToggleCase:
    case ecTitleCase:
    case ecUpperCaseBlock:
    case ecLowerCaseBlock:
    case ecToggleCaseBlock: ChangeCase(Command); break;
    default: break;
  }
  return true;
}

void TCustomInkEdit::DeleteSelectionRecorded() {
  // Anchors, text and mode are read first, since the replacement changes them all.
  const TBufferCoord b = fSel.RawBegin;
  const TBufferCoord e = fSel.RawEnd;
  const QString text = SelText();
  const TInkSelectionMode mode = fSel.ActiveMode;
  ReplaceSelectionEx(mode, QString(), true);
  // The raw anchors keep the direction of the selection. One made from column 5 back to column 2
  // is recorded as crDeleteAfterCursor, the opposite direction as crDelete.
  const bool forward = b.Line < e.Line || (b.Line == e.Line && b.Char < e.Char);
  fUndoList->AddChange(forward ? crDelete : crDeleteAfterCursor, b, e, text, mode);
}

// ---------------------------------------------------------------- typing

void TCustomInkEdit::DoTypeChar(QChar AChar) {
  // Control characters and DEL do not become text; 32, the blank, is the first one accepted.
  if (AChar.unicode() < 32 || AChar.unicode() == 127) return;
  FirePaintTransient(ttBefore);
  struct TAfter {
    TCustomInkEdit* e;
    ~TAfter() { e->FirePaintTransient(ttAfter); }
  } after{this};
  if (SelAvail()) {
    TUndoBlock block(*fUndoList);
    // Recorded before the replacement, while anchors and text are still those of the old
    // selection.
    fUndoList->AddChange(crDelete, fSel.RawBegin, fSel.RawEnd, SelText(), fSel.ActiveMode);
    TBufferCoord start = BlockBegin();
    if (fSel.ActiveMode == smLine) start.Char = 1;
    const TInkSelectionMode mode = fSel.ActiveMode;
    ReplaceSelectionEx(mode, QString(AChar), true);
    if (mode != smColumn) fUndoList->AddChange(crInsert, start, BlockEnd(), QString(), smNormal);
    return;
  }
  // An empty buffer has no line to read or change, so one is added first.
  if (fLines->Count() == 0) fLines->Add(QString());
  const int line = fSel.CaretY;
  const QString old = fLines->Get(line - 1);
  const int len = static_cast<int>(old.size());
  QString padding;
  if (fSel.CaretX > len) {
    // Inserting pads up to the cell before the caret, overwriting pads through the caret's cell.
    // For a line of 3 characters and the caret at 6, that is 2 blanks to append to, or 3 blanks of
    // which the last is replaced.
    const int width = fInserting ? fSel.CaretX - len - 1 : fSel.CaretX - len;
    padding = old.isEmpty() ? GetIndentString(width, true) : QString(std::max(0, width), kBlank);
  }
  TPastEnd pastEnd(fOptions);
  const TBufferCoord before = CaretXY();
  if (fInserting) {
    if (!WordWrapActive() && !fOptions.contains(eoAutoSizeMaxScrollWidth) && fSel.CaretX > fMaxScrollWidth) return;
    QString s = old + padding;
    // With padding the position is taken from the real length, since the string from
    // GetIndentString need not hold one character per column.
    const int at = padding.isEmpty() ? fSel.CaretX - 1 : static_cast<int>(s.size());
    s.insert(at, AChar);
    int newX;
    // A line of nothing but blanks may be stored shorter than typed, and behind the text a
    // character position equals a column. The caret is therefore placed by width: with tab width
    // 4, a blank typed after one tab gives w = 5 and newX = 6, where counting characters would
    // give 3.
    if (fOptions.contains(eoTrimTrailingSpaces) && AChar == kBlank && OnlyBlanks(old)) {
      int w = 0;
      for (int i = 0; i <= at; ++i) w = s.at(i) == u'\t' ? w + fTabWidth - w % fTabWidth : w + 1;
      newX = w + 1;
    } else {
      newX = at + 2;
    }
    SetLineTrimmed(line - 1, s);
    if (padding.isEmpty()) {
      fUndoList->AddChange(crInsert, before, {newX, line}, QString(), smNormal);
    } else {
      // Padding and typed character are separate records, and the block ties them together.
      TUndoBlock block(*fUndoList);
      fUndoList->AddChange(crWhiteSpaceAdd, {at + 1, line}, {len + 1, line}, QString(), smNormal);
      fUndoList->AddChange(crInsert, {at + 1, line}, {at + 2, line}, QString(), smNormal);
    }
    MoveCaretToEx(true, {newX, line});
  } else {
    QString s = old + padding;
    QString replaced;
    const int at = fSel.CaretX - 1;
    if (at < s.size()) {
      // The overwritten character goes into the undo record, as nothing else remembers it.
      replaced = s.at(at);
      s[at] = AChar;
    } else {
      replaced = QString(kBlank);
      s += AChar;
    }
    SetLineTrimmed(line - 1, s);
    fUndoList->AddChange(crInsert, before, {before.Char + 1, line}, replaced, smNormal);
    MoveCaretToEx(true, {before.Char + 1, line});
  }
  // MoveCaretToEx leaves the anchors behind, so they are brought to the caret here; otherwise a
  // selection would appear.
  fSel.RawBegin = fSel.RawEnd = CaretXY();
  if (fSel.CaretX >= fLeftChar + fCharsInWindow && fCharsInWindow > 0)
    SetLeftChar(fLeftChar + std::min(25, fCharsInWindow - 1));
}

void TCustomInkEdit::DoImeStr(const QString& S) {
  if (S.isEmpty()) return;
  if (SelAvail()) {
    TUndoBlock block(*fUndoList);
    fUndoList->AddChange(crDelete, fSel.RawBegin, fSel.RawEnd, SelText(), fSel.ActiveMode);
    const TBufferCoord start = BlockBegin();
    ReplaceSelectionEx(fSel.ActiveMode, S, true);
    fUndoList->AddChange(crInsert, start, BlockEnd(), QString(), smNormal);
    InvalidateGutter();
    return;
  }
  if (fLines->Count() == 0) fLines->Add(QString());
  const int line = fSel.CaretY;
  QString s = fLines->Get(line - 1);
  // Fills the gap to a caret behind the text, so that the insertion below has a valid index.
  if (s.size() < fSel.CaretX - 1) s += QString(fSel.CaretX - 1 - s.size(), kBlank);
  TPastEnd pastEnd(fOptions);
  QString overwritten;
  if (!fInserting) {
    // Replaces as many characters as S holds; at the end of the line fewer may be left. Typing
    // "xy" over "abc" at column 2 keeps "bc" for undo and gives "axy".
    overwritten = s.mid(fSel.CaretX - 1, S.size());
    s.remove(fSel.CaretX - 1, S.size());
  }
  s.insert(fSel.CaretX - 1, S);
  const TBufferCoord before = CaretXY();
  const TBufferCoord to{before.Char + static_cast<int>(S.size()), line};
  SetLineTrimmed(line - 1, s);
  fUndoList->AddChange(crInsert, before, to, overwritten, smNormal);
  MoveCaretToEx(true, to);
  fSel.RawBegin = fSel.RawEnd = CaretXY();
  if (fSel.CaretX >= fLeftChar + fCharsInWindow && fCharsInWindow > 0)
    SetLeftChar(fLeftChar + std::min(25, fCharsInWindow - 1));
}

// ---------------------------------------------------------------- deletes

void TCustomInkEdit::DoDeleteLastChar() {
  FirePaintTransientEx(ttBefore, true);
  // The destructor sends the closing notification on each way out of the method.
  struct TAfter {
    TCustomInkEdit* e;
    ~TAfter() { e->FirePaintTransientEx(ttAfter, true); }
  } after{this};
  if (SelAvail()) {
    DeleteSelectionRecorded();
    return;
  }
  if (fLines->Count() == 0) return;
  const TBufferCoord old = CaretXY();
  const int line = fSel.CaretY;
  QString s = fLines->Get(line - 1);
  const int len = static_cast<int>(s.size());
  TPastEnd pastEnd(fOptions);
  // Behind the text there is nothing to delete: only the caret moves, and no undo record is made.
  if (fSel.CaretX > len + 1) {
    int target;
    // On an empty line the caret goes back to the nearest smaller indentation above. From column
    // 9, with lines above indented by 8 and then 4, 8 is not below 8 but 4 is, so the caret lands
    // in column 5.
    if (fOptions.contains(eoSmartTabDelete) && len == 0) {
      target = 1;
      for (int l = line - 1; l >= 1; --l) {
        const QString above = fLines->Get(l - 1);
        if (above.isEmpty()) continue;
        const int w = fOptions.contains(eoTrimTrailingSpaces) ? LeadingSpaceWidthEx(above, true)
                                                               : LeadingSpaceWidth(above);
        if (w < fSel.CaretX - 1) {
          target = w + 1;
          break;
        }
      }
    } else if (fOptions.contains(eoSmartTabDelete)) {
      target = len + 1;
    } else {
      target = fSel.CaretX - 1;
    }
    MoveCaretToEx(true, {target, line});
    fSel.RawBegin = fSel.RawEnd = CaretXY();
    return;
  }
  QString removed;
  TBufferCoord to = old;
  if (fSel.CaretX == 1) {
    if (line == 1) return;
    const QString prev = fLines->Get(line - 2);
    // Taken before the lines are joined, as this length is where the caret ends up.
    to = {static_cast<int>(prev.size()) + 1, line - 1};
    QString tail = s;
    if (fOptions.contains(eoTrimTrailingSpaces))
      while (!tail.isEmpty() && (tail.back() == kBlank || tail.back() == u'\t')) tail.chop(1);
    // Deleting the lower line first does not shift the index of the upper one.
    fLines->Delete(line - 1);
    fLines->Put(line - 2, prev + tail);
    removed = QStringLiteral("\r\n");
  } else {
    const int lead = LeadingSpaceWidth(s);
    const QChar left = s.at(fSel.CaretX - 2);
    // More than one character can go at once when the caret stands right behind the indentation;
    // elsewhere a single one is removed.
    if (left.unicode() > 32 || fSel.CaretX != lead + 1) {
      removed = left;
      s.remove(fSel.CaretX - 2, 1);
      to = {fSel.CaretX - 1, line};
    } else {
      int count = 0;
      if (fOptions.contains(eoSmartTabDelete)) {
        int target = 0;
        for (int l = line - 1; l >= 1; --l) {
          const int w = LeadingSpaceWidth(fLines->Get(l - 1));
          if (w < lead) {
            target = w;
            break;
          }
        }
        // With an indentation of 8 and the nearest smaller one above being 4, four characters are
        // removed from the front. If no line above is indented less, target is 0 and the whole
        // indentation goes.
        count = lead - target;
        removed = s.left(count);
        s.remove(0, count);
      } else {
        const int dcol = BufferToDisplayPos(old).Column;
        // Distance back to the previous tab stop. With tab width 4, column 7 gives 6 % 4 = 2;
        // column 9 gives 0, which stands for a full step of 4.
        int D = (dcol - 1) % fTabWidth;
        if (D == 0) D = fTabWidth;
        int k = fSel.CaretX - 1;
        int cols = 0;
        while (cols < D && k >= 1) {
          ++count;
          // A tab ends the walk, because it alone reaches back at least to the previous stop.
          if (s.at(k - 1) == u'\t') break;
          ++cols;
          --k;
        }
        removed = s.mid(fSel.CaretX - 1 - count, count);
        s.remove(fSel.CaretX - 1 - count, count);
      }
      to = {fSel.CaretX - count, line};
    }
    SetLineTrimmed(line - 1, s);
    // Trimming a line with tabs can pull the caret's screen column left; it
    // keeps the column it had in the untrimmed text.
    const QString stored = fLines->Get(line - 1);
    if (fOptions.contains(eoTrimTrailingSpaces) && s.contains(u'\t') && stored.size() < s.size()) {
      const int tabWidth = std::max(1, fTabWidth);
      auto column = [tabWidth](const QString& text, int charPos) {
        int col = 1;
        const int n = std::min(charPos - 1, static_cast<int>(text.size()));
        for (int i = 0; i < n; ++i) col += text.at(i) == u'\t' ? tabWidth - (col - 1) % tabWidth : 1;
        return col + std::max(0, charPos - 1 - n);
      };
      // Example with tab width 4: deleting x behind two tabs leaves the caret at character 3,
      // column 9. If the line is stored empty, character 3 would be column 3, so 6 is added and
      // the caret stays in column 9.
      to.Char += column(s, to.Char) - column(stored, to.Char);
    }
  }
  MoveCaretToEx(true, to);
  fSel.RawBegin = fSel.RawEnd = CaretXY();
  if (!(to == old)) fUndoList->AddChange(crSilentDelete, to, old, removed, smNormal);
  EnsureCursorPosVisible();
}

void TCustomInkEdit::DoDeleteChar() {
  FirePaintTransient(ttBefore);
  struct TAfter {
    TCustomInkEdit* e;
    ~TAfter() { e->FirePaintTransient(ttAfter); }
  } after{this};
  if (SelAvail()) {
    DeleteSelectionRecorded();
    return;
  }
  if (fLines->Count() == 0) return;
  StoreLastCaretX();
  const int line = fSel.CaretY;
  QString s = fLines->Get(line - 1);
  const TBufferCoord at = CaretXY();
  // At or behind the end of the line the line break is deleted, which joins the next line; on the
  // last line there is none.
  if (fSel.CaretX >= s.size() + 1) {
    if (line >= fLines->Count()) return;
    // Keeps the joined text at the caret: with "ab", the caret at 5 and "x" below, the result is
    // "ab", two blanks and "x" in column 5.
    if (s.size() < fSel.CaretX - 1) s += QString(fSel.CaretX - 1 - s.size(), kBlank);
    const QString next = fLines->Get(line);
    SetLineTrimmed(line - 1, s + next);
    fLines->Delete(line);
    fUndoList->AddChange(crSilentDeleteAfterCursor, at, {1, line + 1}, QStringLiteral("\r\n"), smNormal);
  } else {
    const QString removed = s.mid(fSel.CaretX - 1, 1);
    s.remove(fSel.CaretX - 1, 1);
    SetLineTrimmed(line - 1, s);
    fUndoList->AddChange(crSilentDeleteAfterCursor, at, {at.Char + 1, line}, removed, smNormal);
  }
}

void TCustomInkEdit::DoDeleteWordOrEol(bool Eol) {
  if (fLines->Count() == 0) return;
  FirePaintTransient(ttBefore);
  const int line = fSel.CaretY;
  const QString s = fLines->Get(line - 1);
  const int len = static_cast<int>(s.size());
  const TBufferCoord caret = CaretXY();
  TBufferCoord end;
  if (Eol) {
    end = {len + 1, line};
  } else {
    end = WordEndEx(caret);
    // No word end lies ahead of the caret. At the end of the text the range then takes in the line
    // break; on a character other than a blank it grows by one, so the command still deletes
    // something.
    if (end.Char < caret.Char || (end.Char == caret.Char && line < fLines->Count())) {
      if (end.Char > len) {
        if (line < fLines->Count()) end = {1, line + 1};
      } else if (s.at(end.Char - 1) != kBlank) {
        ++end.Char;
      }
    }
    while (end.Line == line && end.Char <= len && s.at(end.Char - 1) == kBlank) ++end.Char;
  }
  if (!(end == caret) && (end.Line > line || end.Char > caret.Char)) {
    const TInkSelectionMode saved = fSel.Mode;
    // SetBlockBegin and SetBlockEnd copy Mode into ActiveMode, so a column or line mode would
    // change how they treat this range. Both are restored after the replacement.
    fSel.Mode = smNormal;
    // A caret behind the text has no characters under it, so the range starts at the end of the
    // text and blanks fill the gap. With 3 characters and the caret at 6, from is 4 and fill is 2.
    const TBufferCoord from{std::min(caret.Char, len + 1), line};
    SetCaretAndSelection(caret, from, end);
    // Needed again because SetCaretAndSelection put the earlier ActiveMode back, and SelText is
    // read next.
    fSel.ActiveMode = smNormal;
    const QString text = SelText();
    const int fill = caret.Char - from.Char;
    ReplaceSelectionEx(smNormal, QString(fill, kBlank), false);
    fSel.Mode = saved;
    fSel.ActiveMode = saved;
    fUndoList->AddChange(crSilentDeleteAfterCursor, caret, end, text, smNormal);
    // Lets the caret return to a column that may now lie behind the text.
    TPastEnd pastEnd(fOptions);
    MoveCaretToEx(true, caret);
    fSel.RawBegin = fSel.RawEnd = caret;
  }
  FirePaintTransient(ttAfter);
}

void TCustomInkEdit::DoDeleteLastWordOrBol(bool Bol) {
  if (fLines->Count() == 0) return;
  FirePaintTransient(ttBefore);
  const TBufferCoord caret = CaretXY();
  const TBufferCoord start = Bol ? TBufferCoord{1, fSel.CaretY} : PrevWordPos();
  // With the caret already at the start there is nothing to delete and nothing to record.
  if (!(start == caret)) {
    const TInkSelectionMode saved = fSel.Mode;
    fSel.Mode = smNormal;
    SetCaretAndSelection(start, start, caret);
    fSel.ActiveMode = smNormal;
    // The text for undo must be read before the replacement removes it.
    const QString text = SelText();
    ReplaceSelectionEx(smNormal, QString(), false);
    fSel.Mode = saved;
    fSel.ActiveMode = saved;
    fUndoList->AddChange(crSilentDelete, start, CaretXY(), text, smNormal);
    MoveCaretToEx(true, start);
    fSel.RawBegin = fSel.RawEnd = CaretXY();
  }
  FirePaintTransient(ttAfter);
}

void TCustomInkEdit::DoDeleteLine() {
  if (fLines->Count() == 0) return;
  const int line = fSel.CaretY;
  const QString s = fLines->Get(line - 1);
  if (line >= fLines->Count() && s.isEmpty()) return;
  FirePaintTransient(ttBefore);
  // Drops the selection, so that just the caret's line is affected.
  if (SelAvail()) SetBlockBegin(CaretXY());
  // The last line is emptied rather than removed, and its record holds no line break. Any other
  // line goes together with its break, so that range ends at the start of the following line.
  if (line >= fLines->Count()) {
    fLines->Put(line - 1, QString());
    fUndoList->AddChange(crSilentDeleteAfterCursor, {1, line}, {static_cast<int>(s.size()) + 1, line}, s, smNormal);
  } else {
    fLines->Delete(line - 1);
    fUndoList->AddChange(crSilentDeleteAfterCursor, {1, line}, {1, line + 1}, s + QStringLiteral("\r\n"), smNormal);
  }
  MoveCaretToEx(true, {1, line});
  fSel.RawBegin = fSel.RawEnd = CaretXY();
  FirePaintTransient(ttAfter);
}

// ---------------------------------------------------------------- line break

void TCustomInkEdit::DoLineBreak(bool MoveCaret) {
  // Deleting the selection, breaking the line and typing the indentation share this block.
  TUndoBlock block(*fUndoList);
  if (SelAvail()) DeleteSelectionRecorded();
  if (fLines->Count() == 0) fLines->Add(QString());
  const int line = fSel.CaretY;
  const TBufferCoord caret = CaretXY();
  const QString s = fLines->Get(line - 1);
  const int len = static_cast<int>(s.size());
  TPastEnd pastEnd(fOptions);
  if (len == 0) {
    int indent = 0;
    // The nearest line with text gives the indentation. No blanks are stored: the caret simply
    // stands at that column of an empty line, which needs past-end mode.
    for (int l = line; l >= 1; --l) {
      const QString t = fLines->Get(l - 1);
      if (!t.isEmpty()) {
        indent = LeadingSpaceWidthEx(t, true);
        break;
      }
    }
    fLines->Insert(line - 1, QString());
    fUndoList->AddChange(crLineBreak, caret, caret, QString(), smNormal);
    if (MoveCaret) MoveCaretToEx(true, {indent + 1, line + 1});
  } else if (fSel.CaretX > len) {
    const int indent = LeadingSpaceWidth(s);
    fLines->Insert(line, QString());
    fUndoList->AddChange(crLineBreak, caret, caret, QString(), smNormal);
    if (MoveCaret) {
      MoveCaretToEx(true, {1, line + 1});
      fSel.RawBegin = fSel.RawEnd = CaretXY();
      // The indentation is typed again, so it is recorded and smart tabs
      // apply. A redo replays those typed items itself.
      if (!fUndoList->InsideRedo())
      for (int i = 0; i < indent && i < len; ++i) {
        const QChar c = s.at(i);
        if (c == u'\t')
          CommandProcessor(ecTab, QChar(u'\t'), nullptr);
        else
          CommandProcessor(ecChar, c, nullptr);
      }
    }
  } else if (fSel.CaretX == 1) {
    // The new empty line goes in above, so the text moves down unchanged and keeps its own
    // indentation.
    fLines->Insert(line - 1, QString());
    fUndoList->AddChange(crLineBreak, caret, caret, s, smNormal);
    if (MoveCaret) MoveCaretToEx(true, {1, line + 1});
  } else {
    const QString leftPart = s.left(fSel.CaretX - 1);
    const QString rightPart = s.mid(fSel.CaretX - 1);
    // Rebuilds the indentation from its width in the left part. Breaking four blanks and "abcd" at
    // column 7 leaves "ab" above; with an indent of four blanks, "cd" starts in column 5 below,
    // where the caret goes.
    const QString indent = GetIndentString(LeadingSpaceWidthEx(leftPart, true), true);
    SetLineTrimmed(line - 1, leftPart);
    fLines->Insert(line, indent + rightPart);
    fUndoList->AddChange(crLineBreak, caret, caret, rightPart, smNormal);
    if (MoveCaret) MoveCaretToEx(true, {static_cast<int>(indent.size()) + 1, line + 1});
  }
  // Also needed when the caret stayed in place, since the anchors must match it in either case.
  fSel.RawBegin = fSel.RawEnd = CaretXY();
  EnsureCursorPosVisible();
  StoreLastCaretX();
}
