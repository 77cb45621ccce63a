// Copy, cut and paste through the system clipboard. Next to the text the
// clipboard carries the kind of selection that was copied, so that a column
// block pasted into an editor arrives as a column block again.
#include "editor/widget/InkEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>


namespace {
QClipboard* SystemClipboard() {
  // Without a QGuiApplication the cast gives null, and so does this function; the callers then do
  // nothing.
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
}  // namespace

bool TCustomInkEdit::CanPaste() const { return !fReadOnly && ClipboardHasText(); }

void TCustomInkEdit::DoCopyToClipboard(const QString& SText) {
  if (SText.isEmpty()) return;
  QClipboard* cb = SystemClipboard();
  if (!cb) return;
  auto* md = new QMimeData;
  md->setText(SText);
  QByteArray block;
  // The private format is one byte for the selection mode, the text in the local 8-bit encoding,
  // and a closing zero. Pasting reads just the mode byte from it.
  block.append(static_cast<char>(fSel.ActiveMode));
  block.append(SText.toLocal8Bit());
  block.append('\0');
  md->setData(InkEditClipboardFormat, block);
  if (fSel.Mode == smColumn) {
    md->setData(IDEBlockClipboardFormat, QByteArray(1, '\2'));
    md->setData(ColumnSelectClipboardFormat, QByteArray(1, '\2'));
  }
  // The clipboard takes ownership of md, so it must not be deleted here.
  cb->setMimeData(md);
}

void TCustomInkEdit::CopyToClipboard() {
  if (!SelAvail()) return;
  QString text;
  if (fSel.ActiveMode == smColumn && fOptions.contains(eoTrimTrailingSpaces)) {
    // Column rows travel padded to the block's width.
    fOptions.exclude(eoTrimTrailingSpaces);
    // The option is changed on the control itself, so it has to be restored on both paths,
    // including when SelText throws.
    try {
      text = SelText();
    } catch (...) {
      fOptions.include(eoTrimTrailingSpaces);
      throw;
    }
    fOptions.include(eoTrimTrailingSpaces);
  } else {
    text = SelText();
  }
  DoCopyToClipboard(text);
}

void TCustomInkEdit::CutToClipboard() {
  if (fReadOnly || !SelAvail()) return;
  // The block must be closed on failure too, or later edits would join it.
  fUndoList->BeginBlock();
  try {
    DoCopyToClipboard(SelText());
    SetSelText(QString());
  } catch (...) {
    fUndoList->EndBlock();
    throw;
  }
  fUndoList->EndBlock();
}

void TCustomInkEdit::PasteFromClipboard() {
  if (!CanPaste()) return;
  QClipboard* cb = SystemClipboard();
  if (!cb) return;
  FirePaintTransient(ttBefore);
  fUndoList->BeginBlock();
  // The current mode applies unless the clipboard names another. The control's own format is asked
  // first, then the two that mark column blocks.
  TInkSelectionMode pasteMode = fSel.Mode;
  if (const QMimeData* md = cb->mimeData()) {
    if (md->hasFormat(InkEditClipboardFormat)) {
      const QByteArray b = md->data(InkEditClipboardFormat);
      // The byte comes from outside, so it is range-checked before the cast; an unknown value
      // leaves pasteMode unchanged.
      if (!b.isEmpty() && static_cast<unsigned char>(b.at(0)) <= smColumn)
        pasteMode = static_cast<TInkSelectionMode>(b.at(0));
    } else if (md->hasFormat(IDEBlockClipboardFormat)) {
      const QByteArray b = md->data(IDEBlockClipboardFormat);
      pasteMode = (!b.isEmpty() && b.at(0) == 2) ? smColumn : smNormal;
    } else if (md->hasFormat(ColumnSelectClipboardFormat)) {
      pasteMode = smColumn;
    }
  }
  try {
    fUndoList->AddChange(crPasteBegin, BlockBegin(), BlockEnd(), QString(), smNormal);
    TBufferCoord start;
    if (SelAvail()) {
      // The record keeps the anchors in the direction they were selected. It must be written
      // before they are put in order below and before the text is replaced.
      fUndoList->AddChange(crDelete, fSel.RawBegin, fSel.RawEnd, SelText(), fSel.ActiveMode);
      start = BlockBegin();
      // A line selection covers whole lines, so the pasted text starts at column 1 wherever the
      // anchor was.
      if (fSel.ActiveMode == smLine) start.Char = 1;
      const TBufferCoord b = BlockBegin();
      const TBufferCoord e = BlockEnd();
      fSel.RawBegin = b;
      fSel.RawEnd = e;
    } else {
      SetActiveSelectionMode(fSel.Mode);
      start = CaretXY();
    }
    ReplaceSelectionEx(pasteMode, ReadClipboardText(), true);
    const TBufferCoord end = BlockEnd();
    if (pasteMode == smNormal) {
      fUndoList->AddChange(crPaste, start, end, QString(), smNormal);
    } else if (pasteMode == smLine) {
      // With the caret at column 1 the pasted lines end above it, so the range stops at end.Line -
      // 1.
      if (fSel.CaretX == 1)
        fUndoList->AddChange(crPaste, {1, start.Line}, {fCharsInWindow, end.Line - 1}, QString(), smLine);
      else
        fUndoList->AddChange(crPaste, {1, start.Line}, end, QString(), smNormal);
    }
  } catch (...) {
    // Closes the pair opened by crPasteBegin even when the paste fails.
    fUndoList->AddChange(crPasteEnd, BlockBegin(), BlockEnd(), QString(), smNormal);
    fUndoList->EndBlock();
    throw;
  }
  fUndoList->AddChange(crPasteEnd, BlockBegin(), BlockEnd(), QString(), smNormal);
  fUndoList->EndBlock();
  EnsureCursorPosVisible();
  StatusChanged(TInkStatusChanges{scSelection});
  FirePaintTransient(ttAfter);
}
