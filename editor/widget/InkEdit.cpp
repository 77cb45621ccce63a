// Construction, properties, the paint lock, the line buffer's notifications
// and the highlighter's range rescans of the editor control.
#include "editor/widget/InkEdit.h"
#include "editor/widget/InkEditCodeFoldingPlugin.h"

#include "editor/highlight/InkHighlighter.h"

#include <QFontInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>

#include <cassert>
#include <climits>
#include <utility>

namespace {
// What the word-wrap layout sees of the control: the wrap width, not the
// window's width in characters.
class TInkWrapHost : public IInkWordWrapHost {
 public:
  explicit TInkWrapHost(TCustomInkEdit* AEdit) : fEdit(AEdit) {}
  int CharsInWindow() const override { return fEdit->WrapAreaWidth(); }
  int LineCount() const override { return fEdit->LineCount(); }
  QString WidenedLine(int Index) override { return fEdit->WidenedLine(Index); }
  bool IsWordBreakChar(QChar C) const override { return fEdit->IsWordBreakChar(C); }

 private:
  // Borrowed: the control owns this host and outlives it.
  TCustomInkEdit* fEdit;
};
}  // namespace

// Builds the parts in an order their callbacks depend on. The settings objects get their OnChange
// handlers first, then come drawers, keyboard, marks, timers and scroll bars. fConstructed stays
// false until all of them exist, which keeps the minimap's handler from measuring with parts not
// yet made. The closing SetFont takes the first measurements.
TCustomInkEdit::TCustomInkEdit(QWidget* AOwner) : QAbstractScrollArea(AOwner) {
  fWrapHost = std::make_unique<TInkWrapHost>(this);
  fOrigLines = std::make_unique<TInkEditStringList>([this](const QString& S) { return ExpandAtWideGlyphs(S); });
  // fOrigLines owns this control's own text, while fLines is a plain pointer to the buffer in use.
  // Code that works on the text has to go through fLines.
  fLines = fOrigLines.get();

  fScrollBars = std::make_unique<TInkScrollBars>();
  fScrollBars->OnChange = [this](TInkPersistent*) { UpdateFlatScrollBars(); };
  fRightEdge = std::make_unique<TInkRightEdge>();
  fRightEdge->OnChange = [this](TInkPersistent*) {
    // The right edge matters to the layout only when lines wrap at it; otherwise a repaint is
    // enough.
    if (WordWrapActive() && fWordWrap->Style() == wwsRightEdge) fWordWrapPlugin->DisplayChanged();
    InvalidateAll();
  };
  fLineDivider = std::make_unique<TInkLineDivider>();
  fLineDivider->OnChange = [this](TInkPersistent*) { InvalidateAll(); };
  fActiveLine = std::make_unique<TInkActiveLine>();
  fActiveLine->OnChange = [this](TInkPersistent*) {
    InvalidateLine(fSel.CaretY);
    InvalidateGutter();
  };
  fWordWrap = std::make_unique<TInkWordWrap>();
  fWordWrap->OnChange = [this](TInkPersistent*) {
    // Either wrapping itself was switched, or another of its settings changed and the existing
    // layout has to be worked out again.
    if (fWordWrap->Enabled() != WordWrapActive())
      SetWordWrapActive(fWordWrap->Enabled());
    else if (WordWrapActive())
      fWordWrapPlugin->DisplayChanged();
    InvalidateAll();
  };
  FBackground = std::make_unique<TInkEditBackground>();
  FBackground->OnChange = [this](TInkPersistent*) { InvalidateAll(); };

  fLines->OnChange = [this](TInkEditStringList*) { HandleLinesChanged(); };
  fLines->OnChanging = [this](TInkEditStringList*) { HandleLinesChanging(); };
  fLines->OnCleared = [this](TInkEditStringList*) { HandleListCleared(); };
  fLines->OnDeleted = [this](TInkEditStringList*, int i, int c) { HandleListDeleted(i, c); };
  fLines->OnInserted = [this](TInkEditStringList*, int i, int c) { HandleListInserted(i, c); };
  fLines->OnPutted = [this](TInkEditStringList*, int i, int c) { HandleListPut(i, c); };
  fLines->OnBeforePutted = [this](TInkEditStringList*, int i, int c) { HandleListBeforePut(i, c); };
  fLines->OnBeforeDeleted = [this](TInkEditStringList*, int i, int c) { HandleListBeforeDelete(i, c); };

  fOrigUndoList = std::make_unique<TInkEditUndoList>();
  fOrigRedoList = std::make_unique<TInkEditUndoList>();
  // The same split as for the text: the control owns the two original lists and works through
  // plain pointers.
  fUndoList = fOrigUndoList.get();
  fRedoList = fOrigRedoList.get();
  fUndoList->OnAddedUndo = [this](TInkEditUndoList* L) { UndoListChanged(L); };
  fRedoList->OnAddedUndo = [this](TInkEditUndoList* L) { UndoListChanged(L); };

  fActiveLineColor = clNone;
  fSelectedColor = std::make_unique<TInkSelectedColor>();
  fSelectedColor->OnChange = [this](TInkPersistent*) { InvalidateSelection(); };
  fBookMarkOpt = std::make_unique<TInkBookMarkOpt>(this);
  fBookMarkOpt->OnChange = [this](TInkPersistent*) { InvalidateGutter(); };
  fGutter = std::make_unique<TInkGutter>();
  fGutter->OnChange = [this](TInkPersistent*) { GutterChanged(); };
  fAllFoldRanges = std::make_unique<TInkEditAllFoldRanges>();
  fCodeFoldingPlugin = new TInkEditCodeFoldingPlugin(this);
  fCodeFolding = std::make_unique<TInkCodeFolding>();
  fCodeFolding->OnChange = [this](TInkCodeFoldingChanges Kind) { CodeFoldingChanged(Kind); };
  FMinimap = std::make_unique<TInkMinimap>();
  FMinimap->OnChange = [this](TInkPersistent*) {
    if (DisplayLineCount() > 0) UpdateMinimapTopLine();
    if (fConstructed) {
      RecalcCharExtent();
      AfterSizeOrFontChange(false);
    }
    InvalidateAll();
  };
  fWordWrapGlyph = std::make_unique<TInkGlyph>(TColor(0x00FF00), QStringLiteral("InkEditWrapped"));

  fTextOffset = fGutter->Width() + 2;
  // Qt no longer clears the background before painting, so the paint code has to cover the whole
  // area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_InputMethodEnabled);  // the control holds the focus
  setAcceptDrops(true);  // text dragged from this or another editor
  viewport()->setAcceptDrops(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setMouseTracking(true);  // the cursor follows the mouse over gutter, text and selection
  setFocusPolicy(Qt::StrongFocus);
  resize(200, 150);

  fFontDummy = QFont(QStringLiteral("Courier New"));
  fFontDummy.setPointSize(10);
  fFontDummy.setStyleHint(QFont::TypeWriter);
  fFontDummy.setFixedPitch(true);
  fTextDrawer = std::make_unique<TheTextDrawer>(TFontStyles{fsBold}, fFontDummy);
  fMinimapDrawer = std::make_unique<TheTextDrawer>(TFontStyles{}, FMinimap->Font());
  fFont = fFontDummy;

  fKbdHandler = std::make_unique<TInkEditKbdHandler>();
  fKeyStrokes = std::make_unique<TInkEditKeyStrokes>(this);
  fMarkList = std::make_unique<TInkEditMarkList>(this);
  fMarkList->EventSender = this;
  fMarkList->OnChange = [this](TInkEditMarkList*) { InvalidateGutter(); };
  fBookmarks = std::make_unique<TInkBookmarks>(this, *fMarkList);
  fBookmarks->EventSender = this;
  SetDefaultKeystrokes();

  fFoldRescanTimer.setSingleShot(true);
  fFoldRescanTimer.setInterval(400);
  // The timer runs once for each start. By the time it fires, folding may have been switched off
  // or the pending work done, so both are checked again.
  connect(&fFoldRescanTimer, &QTimer::timeout, this, [this] {
    if (fCodeFolding->Enabled() && (fNeedToReScan > 0 || fFoldDirtyFrom != 0)) ReScanForFoldRanges();
  });
  fScrollTimer.setInterval(100);
  connect(&fScrollTimer, &QTimer::timeout, this, [this] { DragScrollTimerTick(); });
  fCaretTimer.setInterval(500);
  // Half a second on, half a second off. Only the caret's rectangle, widened by 2 pixels on both
  // sides, is repainted; an empty one means there is nothing to blink.
  connect(&fCaretTimer, &QTimer::timeout, this, [this] {
    fCaretBlinkOn = !fCaretBlinkOn;
    if (!fCaretRect.isEmpty()) viewport()->update(fCaretRect.adjusted(-2, 0, 2, 0));
  });

  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
    if (fSyncingScrollBars) return;
    // During this signal the bar's slider position already holds the proposed place while its
    // value is still the old one. The step and page actions are passed on as scroll codes, and
    // just the slider move hands over a position.
    const int pos = verticalScrollBar()->sliderPosition();
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: SetVerticalScrollBarPos(SB_LINEDOWN, 0); break;
      case QAbstractSlider::SliderSingleStepSub: SetVerticalScrollBarPos(SB_LINEUP, 0); break;
      case QAbstractSlider::SliderPageStepAdd: SetVerticalScrollBarPos(SB_PAGEDOWN, 0); break;
      case QAbstractSlider::SliderPageStepSub: SetVerticalScrollBarPos(SB_PAGEUP, 0); break;
      case QAbstractSlider::SliderToMinimum: SetVerticalScrollBarPos(SB_TOP, 0); break;
      case QAbstractSlider::SliderToMaximum: SetVerticalScrollBarPos(SB_BOTTOM, 0); break;
      case QAbstractSlider::SliderMove: SetVerticalScrollBarPos(SB_THUMBTRACK, pos); break;
      default: break;
    }
    // The bar shows the editor's position, not the one it proposed.
    QMetaObject::invokeMethod(this, [this] { RefreshScrollBars(); }, Qt::QueuedConnection);
  });
  connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] { SetVerticalScrollBarPos(SB_ENDSCROLL, 0); });
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
    if (fSyncingScrollBars) return;
    const int pos = horizontalScrollBar()->sliderPosition();
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: SetHorizontalScrollBarPos(SB_LINEDOWN, 0); break;
      case QAbstractSlider::SliderSingleStepSub: SetHorizontalScrollBarPos(SB_LINEUP, 0); break;
      case QAbstractSlider::SliderPageStepAdd: SetHorizontalScrollBarPos(SB_PAGEDOWN, 0); break;
      case QAbstractSlider::SliderPageStepSub: SetHorizontalScrollBarPos(SB_PAGEUP, 0); break;
      case QAbstractSlider::SliderToMinimum: SetHorizontalScrollBarPos(SB_TOP, 0); break;
      case QAbstractSlider::SliderToMaximum: SetHorizontalScrollBarPos(SB_BOTTOM, 0); break;
      case QAbstractSlider::SliderMove: SetHorizontalScrollBarPos(SB_THUMBTRACK, pos); break;
      default: break;
    }
    // Queued because Qt sets the bar's value from the proposed position after this handler
    // returns, which would overwrite a refresh made directly here.
    QMetaObject::invokeMethod(this, [this] { RefreshScrollBars(); }, Qt::QueuedConnection);
  });
  connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this,
          [this] { SetHorizontalScrollBarPos(SB_ENDSCROLL, 0); });

  fConstructed = true;
  SetFont(fFontDummy);
}

// Takes the control apart while its members still exist. The loops over clients and plugins rely
// on each call or deletion taking its entry off the list, as nothing here removes it. The
// highlighter is let go before the marks and the wrap layout, because SetHighlighter still
// measures the font and repaints.
TCustomInkEdit::~TCustomInkEdit() {
  // Controls sharing this one's text go back to their own; this one lets go
  // of the text it shares.
  while (!fChainedClients.empty()) fChainedClients.back()->RemoveLinesPointer();
  if (fChainedEditor)
    RemoveLinesPointer();
  else
    UnHookTextBuffer();
  while (!fPlugins.empty()) delete fPlugins.back();
  fScrollTimer.stop();
  fCaretTimer.stop();
  fFoldRescanTimer.stop();
  SetHighlighter(nullptr);
  // The buffer reports nothing to a control that is going away.
  fLines->OnChange = nullptr;
  fLines->OnChanging = nullptr;
  fLines->OnCleared = nullptr;
  fLines->OnDeleted = nullptr;
  fLines->OnInserted = nullptr;
  fLines->OnPutted = nullptr;
  fLines->OnBeforePutted = nullptr;
  fLines->OnBeforeDeleted = nullptr;
  fMarkList->OnChange = nullptr;
  // The bookmarks were built on a reference to the mark list, so they go first.
  fBookmarks.reset();
  fMarkList.reset();
  fWordWrapPlugin.reset();
}

void TCustomInkEdit::SetDefaultKeystrokes() { fKeyStrokes->ResetDefaults(); }

void TCustomInkEdit::SetLines(const QStringList& Value) {
  // The bracket presents clearing and filling to the buffer as one update.
  fLines->BeginUpdate();
  fLines->Clear();
  fLines->AddStrings(Value);
  fLines->EndUpdate();
}

QString TCustomInkEdit::LineText() const {
  // CaretY is 1-based and the buffer 0-based. A caret below the last line, or an empty buffer,
  // gives an empty string.
  return (fSel.CaretY >= 1 && fSel.CaretY <= fLines->Count()) ? fLines->Get(fSel.CaretY - 1) : QString();
}

QString TCustomInkEdit::WidenedLine(int Index) { return ExpandAtWideGlyphs(fLines->GetExpandedString(Index)); }

// AdditionalIdentChars has the last word: a hyphen breaks words by default, but once listed there
// it does not, even if AdditionalWordBreakChars holds it too. Both sets cover codes below 256;
// higher ones are left to the highlighter or, without one, do not break words.
bool TCustomInkEdit::IsWordBreakChar(QChar C) const {
  const char16_t c = C.unicode();
  const bool extra = c < 256 && AdditionalWordBreakChars.test(c);
  const bool ident = c < 256 && AdditionalIdentChars.test(c);
  // Control characters, blank and ASCII punctuation except the underscore,
  // plus the section, degree and acute-accent signs.
  const bool builtin = fHighlighter ? fHighlighter->IsWordBreakChar(C) : c <= 47 || (c >= 58 && c <= 64) || (c >= 91 && c <= 94) || c == 96 ||
                       (c >= 123 && c <= 126) || c == 167 || c == 176 || c == 180;
  return (builtin || extra) && !ident;
}

// ---------------------------------------------------------------- properties

void TCustomInkEdit::SetOptions(TInkEditorOptions Value) {
  if (Value == fOptions) return;
  // These four options change how far the text may scroll or how the bars look, so the bars and
  // both scroll positions are worked out again below.
  const bool scrollChange = Value.contains(eoScrollPastEof) != fOptions.contains(eoScrollPastEof) ||
                            Value.contains(eoScrollPastEol) != fOptions.contains(eoScrollPastEol) ||
                            Value.contains(eoHideShowScrollbars) != fOptions.contains(eoHideShowScrollbars) ||
                            Value.contains(eoDisableScrollArrows) != fOptions.contains(eoDisableScrollArrows);
  // Stored before the caret is moved, so that the move is judged by the new options.
  fOptions = Value;
  // The caret and the block are limited again under the new options.
  MoveCaretToEx(false, CaretXY());
  if (SelAvail()) {
    const TBufferCoord b = fSel.RawBegin;
    const TBufferCoord e = fSel.RawEnd;
    auto limit = [this](TBufferCoord v) {
      v.Line = std::clamp(v.Line, 1, std::max(1, fLines->Count()));
      // One place behind the last character is still allowed: in a line of 5 characters, 20
      // becomes 6.
      v.Char = std::clamp(v.Char, 1, static_cast<int>(fLines->Get(v.Line - 1).size()) + 1);
      return v;
    };
    if (!fOptions.contains(eoScrollPastEol)) {
      fSel.RawBegin = limit(b);
      fSel.RawEnd = limit(e);
    }
  } else {
    fSel.RawBegin = fSel.RawEnd = CaretXY();
  }
  if (fOptions.contains(eoNoSelection) && SelAvail()) SetBlockBegin(CaretXY());
  fShowSpecChar = fOptions.contains(eoShowSpecialChars);
  if (scrollChange) {
    RefreshScrollBars();
    // Setting a position to its present value sends it through its setter again, now under the new
    // options.
    SetTopLine(fTopLine);
    SetLeftChar(fLeftChar);
  }
  RecreateCaret();
  InvalidateAll();
}

void TCustomInkEdit::SetColor(TColor Value) {
  if (Value == fColor) return;
  fColor = Value;
  InvalidateAll();
}

void TCustomInkEdit::SetActiveLineColor(TColor Value) {
  if (Value == fActiveLineColor) return;
  fActiveLineColor = Value;
  InvalidateLine(fSel.CaretY);
}

void TCustomInkEdit::SetTabWidth(int Value) {
  // Clamped before the comparison, so 0 counts as 1 and changes nothing if the width is already 1.
  Value = std::clamp(Value, 1, 256);
  if (Value == fTabWidth) return;
  fTabWidth = Value;
  fLines->SetTabWidth(Value);
  // Tabs now take a different number of columns, so the places where lines wrap are no longer
  // valid.
  if (WordWrapActive()) fWordWrapPlugin->Reset();
  InvalidateAll();
}

void TCustomInkEdit::SetMaxScrollWidth(int Value) {
  Value = std::max(1, Value);
  if (Value == fMaxScrollWidth) return;
  fMaxScrollWidth = Value;
  // The maximum width bears on the left position only when scrolling past the line's end is
  // allowed.
  if (fOptions.contains(eoScrollPastEol)) SetLeftChar(fLeftChar);
  RefreshScrollBars();
}

void TCustomInkEdit::SetInsertMode(bool Value) {
  if (Value == fInserting) return;
  fInserting = Value;
  // Insert and overwrite mode have caret shapes of their own.
  RecreateCaret();
  StatusChanged(TInkStatusChanges{scInsertMode});
}

void TCustomInkEdit::SetInsertCaret(TInkEditCaretType Value) {
  if (Value == fInsertCaret) return;
  fInsertCaret = Value;
  RecreateCaret();
}

void TCustomInkEdit::SetOverwriteCaret(TInkEditCaretType Value) {
  if (Value == fOverwriteCaret) return;
  fOverwriteCaret = Value;
  RecreateCaret();
}

void TCustomInkEdit::SetReadOnly(bool Value) {
  if (Value == fReadOnly) return;
  fReadOnly = Value;
  StatusChanged(TInkStatusChanges{scReadOnly});
}

void TCustomInkEdit::SetHideSelection(bool Value) {
  if (Value == fHideSelection) return;
  fHideSelection = Value;
  InvalidateSelection();
}

void TCustomInkEdit::SetAlwaysShowCaret(bool Value) {
  if (Value == fAlwaysShowCaret) return;
  fAlwaysShowCaret = Value;
  RecreateCaret();
}

void TCustomInkEdit::SetNonBlinkingCaretColor(TColor Value) {
  if (Value == FNonBlinkingCaretColor) return;
  FNonBlinkingCaretColor = Value;
  UpdateCaret();
}

// Sets the lasting mode and, through SetActiveSelectionMode, the mode of the present block. The
// latter can also be changed alone, without touching the user's choice.
void TCustomInkEdit::SetSelectionMode(TInkSelectionMode Value) {
  if (Value == fSel.Mode) return;
  fSel.Mode = Value;
  SetActiveSelectionMode(Value);
}

void TCustomInkEdit::SetActiveSelectionMode(TInkSelectionMode Value) {
  if (Value == fSel.ActiveMode) return;
  if (SelAvail()) InvalidateSelection();
  fSel.ActiveMode = Value;
  if (SelAvail()) InvalidateSelection();
  StatusChanged(TInkStatusChanges{scSelection});
}

void TCustomInkEdit::SetModified(bool Value) {
  if (Value == fModified) return;
  fModified = Value;
  // The save point ends a group, so later typing never joins earlier typing.
  if (!Value && fOptions.contains(eoGroupUndo) && fUndoList->CanUndo()) fUndoList->AddGroupBreak();
  // The undo list learns whether the present state is the unmodified one.
  fUndoList->SetInitialState(!Value);
  if (!Value) {
    // The buffer marks its lines as saved, and the gutter is repainted to match.
    fLines->MarkSaved();
    InvalidateGutter();
  }
  StatusChanged(TInkStatusChanges{scModified});
}

void TCustomInkEdit::SetBorderStyle(TBorderStyle Value) {
  if (Value == fBorderStyle) return;
  fBorderStyle = Value;
  setFrameShape(Value == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TCustomInkEdit::SetLineSpacing(int Value) {
  if (Value == FLineSpacing) return;
  FLineSpacing = Value;
  // The spacing is part of the line height, which is worked out again along with the font.
  FontChanged();
}

void TCustomInkEdit::SetLineSpacingRule(TLineSpacingRule Value) {
  if (Value == FLineSpacingRule) return;
  FLineSpacingRule = Value;
  FontChanged();
}

void TCustomInkEdit::SetFontSmoothing(TInkFontSmoothMethod Value) {
  if (Value == fFontSmoothing) return;
  fFontSmoothing = Value;
  QFont f(fFont);
  f.setStyleStrategy(Value == fsmNone ? QFont::NoAntialias : QFont::PreferAntialias);
  // Goes through SetFont so that the text is measured again with the new strategy.
  SetFont(f);
}

namespace {

// A family that really resolves to a fixed-pitch font here: the system's
// fixed font when it is one (on some installations it is not), the usual
// monospace families, then any fixed-pitch family installed.
QString FixedPitchFamily() {
  QStringList candidates{QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), QStringLiteral("DejaVu Sans Mono"),
                         QStringLiteral("Liberation Mono"), QStringLiteral("Noto Sans Mono"),
                         QStringLiteral("Courier New"), QStringLiteral("Monospace")};
  for (const QString& family : candidates) {
    QFont probe(family);
    probe.setStyleHint(QFont::TypeWriter);
    // QFontInfo describes the font really chosen, which may replace a family that is not
    // installed. The name returned is therefore the resolved one, not the candidate's.
    const QFontInfo info(probe);
    if (info.fixedPitch()) return info.family();
  }
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isFixedPitch(family) && QFontInfo(QFont(family)).fixedPitch()) return family;
  // No fixed-pitch font was found at all; the list has fixed entries, so there is a first one to
  // return.
  return candidates.first();
}

}  // namespace

// The control keeps a fixed-pitch font: a proportional one is replaced by the
// fixed-pitch font closest to it in size and style.
void TCustomInkEdit::SetFont(const QFont& Value) {
  QFont f(Value);
  if (!QFontInfo(f).fixedPitch()) {
    // Looked up once and kept, since the search may have to go through all installed families.
    static const QString fixedFamily = FixedPitchFamily();
    f.setFamily(fixedFamily);
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
  }
  fFont = f;
  // The buffer is told before the control measures, and the gutter comes last because the width of
  // its line numbers follows from the new font.
  fLines->FontChanged();
  FontChanged();
  if (fGutter->ShowLineNumbers()) GutterChanged();
}

// Swaps the highlighter, which the control does not own. The old one is unhooked and disconnected
// before the pointer changes, then the new one is hooked up and the text scanned again. Null is
// allowed and leaves the text without highlighting.
void TCustomInkEdit::SetHighlighter(TInkCustomHighlighter* Value) {
  // If the old highlighter has already been deleted, the guard is null while the plain pointer may
  // be stale. Clearing it first keeps the unhooking below from calling into a dead object.
  if (fHighlighterGuard.isNull()) fHighlighter = nullptr;
  if (Value == fHighlighter) return;
  if (fHighlighter) {
    fHighlighter->UnhookAttrChangeEvent(TInkNotifyEventChain::TNotifyEvent(this, &TCustomInkEdit::HighlighterHook));
    disconnect(fHighlighter, nullptr, this, nullptr);
  }
  fHighlighter = Value;
  fHighlighterGuard = Value;
  if (fHighlighter) {
    fHighlighter->HookAttrChangeEvent(TInkNotifyEventChain::TNotifyEvent(this, &TCustomInkEdit::HighlighterHook));
    connect(fHighlighter, &QObject::destroyed, this, [this] {
      // QObject sends this signal from its own destructor, when the derived part is already gone.
      // So the pointer is just dropped, with no call to unhook.
      fHighlighter = nullptr;
      InvalidateAll();
    });
  }
  // The stored line states came from the previous highlighter and mean nothing to the new one.
  RescanAllRanges();
  if (fConstructed) FontChanged();
  InvalidateAll();
}

void TCustomInkEdit::HighlighterHook(QObject*) { HighlighterAttrChanged(); }

void TCustomInkEdit::HighlighterAttrChanged() {
  // A changed attribute is treated like a new highlighter: states, measurements and picture are
  // all renewed.
  RescanAllRanges();
  FontChanged();
  InvalidateAll();
}

// ---------------------------------------------------------------- paint lock and status

void TCustomInkEdit::UnlockPaint() {
  assert(fPaintLock > 0);
  if (fPaintLock <= 0) return;
  // Locks nest, and only the outermost unlock goes on to carry out what was put off meanwhile.
  if (--fPaintLock > 0) return;
  if (fStateFlags.contains(sfScrollbarChanged)) RefreshScrollBars();
  if (WordWrapActive() && (fStatusChanges.contains(scCaretX) || fStatusChanges.contains(scCaretY))) {
    const TDisplayCoord vCaretRow = DisplayXY();
    const int w = WrapAreaWidth();
    // With wrapping on, a caret beyond the column just behind the wrap width has no place on its
    // row: at width 80, column 81 is accepted and 82 is not. If fCaretAtEOL is set, clearing it is
    // enough. Otherwise, after a change of line, the caret is set to the character found at that
    // display position, and the column kept for vertical moves follows it.
    if (w > 0 && vCaretRow.Column > w + 1) {
      if (fCaretAtEOL) {
        fCaretAtEOL = false;
      } else if (fStatusChanges.contains(scCaretY)) {
        fSel.CaretX = DisplayToBufferPos(vCaretRow).Char;
        fStatusChanges.include(scCaretX);
        StoreLastCaretX();
      }
      fStateFlags.include(sfCaretChanged);
    }
  }
  if (fStateFlags.contains(sfCaretChanged)) UpdateCaret();
  // Fired last, so that the handler sees the scroll bars and the caret already settled.
  if (!fStatusChanges.empty()) FireStatusChange(fStatusChanges);
}

void TCustomInkEdit::StatusChanged(TInkStatusChanges Changes) {
  // Changes made under a paint lock add up here, so several of them reach the handler as one event
  // when UnlockPaint ends the lock.
  fStatusChanges = fStatusChanges | Changes;
  if (fPaintLock == 0) FireStatusChange(fStatusChanges);
}

void TCustomInkEdit::FireStatusChange(TInkStatusChanges Changes) {
  if (OnStatusChange) {
    OnStatusChange(this, Changes);
    fStatusChanges = TInkStatusChanges();
  }
}

void TCustomInkEdit::FireChange() {
  if (OnChange) OnChange(this);
}

bool TCustomInkEdit::FireSpecialLineColors(int Line, TColor& Foreground, TColor& Background) {
  // The answer stays false unless the handler sets it. The two colours are passed by reference and
  // may be replaced by the handler.
  bool special = false;
  if (OnSpecialLineColors) OnSpecialLineColors(this, Line, special, Foreground, Background);
  return special;
}

void TCustomInkEdit::FirePaint(QPainter& Canvas) {
  if (OnPaint) {
    // The handler finds the canvas prepared with the editor's font and background colour.
    Canvas.setFont(fFont);
    Canvas.setBrush(ColorOf(fColor));
    OnPaint(this, Canvas);
  }
}

void TCustomInkEdit::FirePaintTransientEx(TTransientType TransientType, bool Lock) {
  // With Lock, calls nest and just the outermost pair paints. The first ttBefore finds the count
  // at 0, runs and raises it to 1; an inner pair goes to 2 and back to 1 in silence; the last
  // ttAfter brings it to 0 and runs.
  bool run = FPaintTransientLock == 0;
  if (Lock) {
    if (TransientType == ttBefore) {
      ++FPaintTransientLock;
    } else {
      FPaintTransientLock = std::max(0, FPaintTransientLock - 1);
      run = FPaintTransientLock == 0;
    }
  }
  if (!run) return;
  // Works on a copy of the list, so a plugin that adds or removes plugins during the call does not
  // upset the loop.
  for (TInkEditPlugin* p : std::vector<TInkEditPlugin*>(fPlugins)) p->PaintTransientOverlay(nullptr, TransientType);
  if (OnPaintTransient) OnPaintTransient(this, nullptr, TransientType);
}

void TCustomInkEdit::FirePaintTransient(TTransientType TransientType) { FirePaintTransientEx(TransientType, false); }

// ---------------------------------------------------------------- buffer notifications

void TCustomInkEdit::HandleLinesChanging() { fStateFlags.include(sfLinesChanging); }

// Runs when a change of the buffer is complete and settles what depends on the text as a whole:
// scroll bars, block, collected repaint area, gutter digits, top line and wrap layout.
void TCustomInkEdit::HandleLinesChanged() {
  fStateFlags.exclude(sfLinesChanging);
  RefreshScrollBars();
  // The block is set anew at the caret, and the selection mode is put back afterwards so that this
  // leaves it unchanged.
  const TInkSelectionMode vOldMode = fSel.ActiveMode;
  SetBlockBegin(CaretXY());
  fSel.ActiveMode = vOldMode;
  if (!fInvalidateRect.isEmpty()) {
    InvalidateArea(fInvalidateRect);
    fInvalidateRect = QRect();
  }
  if (fGutter->ShowLineNumbers() && fGutter->AutoSize()) {
    const int old = fGutter->EffectiveDigitCount();
    fGutter->AutoSizeDigitCount(fLines->Count());
    // The gutter is laid out again only when its digit count really changes, not on each added
    // line.
    if (old != fGutter->EffectiveDigitCount()) GutterChanged();
  }
  // After a deletion the top line may lie too far down, so it is set again to be limited.
  if (!fOptions.contains(eoScrollPastEof)) SetTopLine(fTopLine);
  if (WordWrapActive()) fWordWrapPlugin->Reset();
}

// The undo and redo entries describe text that no longer exists, so clearing the buffer empties
// both lists and cannot be undone. Caret, block and scroll position return to the start by direct
// assignment, without the scrolling and events of their setters; the closing scAll reports it all
// at once.
void TCustomInkEdit::HandleListCleared() {
  if (WordWrapActive()) fWordWrapPlugin->Reset();
  fUndoList->Clear();
  fRedoList->Clear();
  fInvalidateRect = QRect();
  InvalidateAll();
  fSel.CaretX = fSel.CaretY = fSel.LastCaretX = 1;
  fSel.RawBegin = fSel.RawEnd = {1, 1};
  fTopLine = 1;
  fLeftChar = 1;
  fTextOffset = GutterWidth() + 2;
  StatusChanged(TInkStatusChanges{scAll});
}

namespace {
// The gutter width to show for the line count, after an auto-size.
bool GutterNeedsNewWidth(TInkGutter& g, int lines, int digitWidth, int& width) {
  // The digit count has to be brought up to date first, because the real width is computed from
  // it.
  if (g.ShowLineNumbers() && g.AutoSize()) g.AutoSizeDigitCount(lines);
  width = g.RealGutterWidth(digitWidth);
  return width != g.Width();
}
}  // namespace

// Index is 0-based as in the buffer, while bookmarks, plugins and the repaint calls count lines
// from 1, hence the + 1. The text has already changed here, so fLines->Count() is the new number
// of lines.
void TCustomInkEdit::HandleListDeleted(int Index, int Count) {
  if (fCodeFolding->Enabled()) {
    ShiftFoldDirtyLines(Index, -Count);
    if (std::exchange(fFoldDeletingKeyword, false))
      NoteFoldLinesChanged(std::max(1, Index), std::min(Index + 1, std::max(1, fLines->Count())));
  }
  // The line now at Index has a new predecessor, so its starting state may differ.
  if (fHighlighter && fLines->Count() > 0) RescanRangesFrom(std::max(0, Index));
  if (WordWrapActive()) fWordWrapPlugin->LinesDeleted(Index, Count);
  fBookmarks->LinesDeleted(Index + 1, Count);
  for (TInkEditPlugin* p : std::vector<TInkEditPlugin*>(fPlugins)) p->LinesDeleted(Index + 1, Count);
  int w = 0;
  // The gutter's change handler is taken away while the digits are counted. Otherwise a new digit
  // count would run GutterChanged in the middle of this update; the new width is applied below
  // instead.
  auto saved = std::move(fGutter->OnChange);
  const bool newWidth = GutterNeedsNewWidth(*fGutter, fLines->Count(), fGutterCharWidth, w);
  fGutter->OnChange = std::move(saved);
  if (!newWidth) {
    // The lines below have moved, so the repaint runs to the end of the text.
    InvalidateLines(Index + 1, INT_MAX);
    InvalidateGutterLines(Index + 1, INT_MAX);
  } else {
    ApplyGutterWidth(w);
  }
}

void TCustomInkEdit::HandleListInserted(int Index, int Count) {
  if (fCodeFolding->Enabled()) {
    ShiftFoldDirtyLines(Index, Count);
    // A set fFoldingLock means that folding itself puts lines back, which is no edit that folding
    // has to look at.
    if (fFoldingLock == 0 && LinesMatterToFolding(Index, Count)) NoteFoldLinesChanged(Index + 1, Index + Count);
  }
  if (fHighlighter && fLines->Count() > 0) {
    if (fFoldingLock > 0 && Count > 0 && fLines->GetRange(Index) != kInkRangeUnscanned &&
        fLines->GetRange(Index + Count - 1) != kInkRangeUnscanned) {
      // Lines put back by expanding a level keep their highlighter states:
      // only a changed start, or what follows, is scanned again.
      RescanRangesFrom(Index);
      RescanRangesFrom(Index + Count);
    } else {
      int vLastScan = Index;
      do {
        // A rescan stops at the first line whose state is unchanged, and that may be inside the
        // inserted block. It is started again behind that line until the block is covered: for
        // Index 10 and Count 3, stops at 10, 11 and 12 lead to 13, which ends the loop.
        vLastScan = RescanRangesFrom(vLastScan);
        ++vLastScan;
      } while (vLastScan < Index + Count);
    }
  }
  if (WordWrapActive()) fWordWrapPlugin->LinesInserted(Index, Count);
  fBookmarks->LinesInserted(Index + 1, Count);
  for (TInkEditPlugin* p : std::vector<TInkEditPlugin*>(fPlugins)) p->LinesInserted(Index + 1, Count);
  int w = 0;
  auto saved = std::move(fGutter->OnChange);
  const bool newWidth = GutterNeedsNewWidth(*fGutter, fLines->Count(), fGutterCharWidth, w);
  fGutter->OnChange = std::move(saved);
  if (!newWidth) {
    InvalidateLines(Index + 1, INT_MAX);
    InvalidateGutterLines(Index + 1, INT_MAX);
  } else {
    ApplyGutterWidth(w);
  }
  if (fOptions.contains(eoAutoSizeMaxScrollWidth)) {
    const int len = fLines->GetExpandedStringLength(Index);
    if (len > fMaxScrollWidth) SetMaxScrollWidth(len);
  }
}

void TCustomInkEdit::HandleListPut(int Index, int Count) {
  bool rowsChanged = false;
  // A result other than 0 means that the line now takes a different number of rows. What follows
  // has then moved, and the repaint reaches to the end instead of covering the changed lines
  // alone.
  if (WordWrapActive()) rowsChanged = fWordWrapPlugin->LinesPutted(Index, Count) != 0;
  if (rowsChanged)
    InvalidateGutterLines(Index + 1, INT_MAX);
  else
    InvalidateGutterLines(Index + 1, Index + Count);
  if (fHighlighter) {
    // A change can alter the colours far below, as when it opens a comment that spans lines. The
    // rescan returns the last line it looked at, and the repaint goes at least that far.
    const int vEndLine = std::max(RescanRangesFrom(Index), Index + Count - 1);
    InvalidateLines(Index + 1, rowsChanged ? INT_MAX : vEndLine + 1);
  } else {
    InvalidateLines(Index + 1, rowsChanged ? INT_MAX : Index + Count);
  }
  if (fOptions.contains(eoAutoSizeMaxScrollWidth)) {
    const int len = fLines->GetExpandedStringLength(Index);
    if (len > fMaxScrollWidth) SetMaxScrollWidth(len);
  }
  // An edit that changed the line's fold keyword asks for a rescan.
  if (fCodeFolding->Enabled() && fFoldingLock == 0 && Index >= 0 && Index < fLines->Count()) {
    QString after;
    FindFoldKeyword(fLines->Get(Index), after);
    // A keyword that appears, disappears or changes all show up as a difference from the one noted
    // for the old text. The raised counter is what the fold timer tests before it scans.
    if (after != fFoldKeywordBeforePut) {
      ++fNeedToReScan;
      NoteFoldLinesChanged(Index + 1, Index + 1);
    } else if (fFoldSkipTextBeforePut || HoldsFoldSkipText(fLines->Get(Index))) {
      NoteFoldLinesChanged(Index + 1, Index + 1);  // read again by the next rescan
    }
  }
}

namespace {
// Storing a range state is no change of the text: the buffer's change
// notifications stay quiet meanwhile.
class TQuietRanges {
 public:
  explicit TQuietRanges(TInkEditStringList& L)
      : fL(L), fChange(std::move(L.OnChange)), fChanging(std::move(L.OnChanging)) {
    // Set to null explicitly, because a callback that has been moved from is not certain to be
    // empty.
    L.OnChange = nullptr;
    L.OnChanging = nullptr;
  }
  // The handlers return when the scope ends, so the early return in RescanRangesFrom restores them
  // too.
  ~TQuietRanges() {
    fL.OnChange = std::move(fChange);
    fL.OnChanging = std::move(fChanging);
  }
  // A copy would put the handlers back a second time, after the first had already given them away.
  TQuietRanges(const TQuietRanges&) = delete;
  TQuietRanges& operator=(const TQuietRanges&) = delete;

 private:
  TInkEditStringList& fL;
  TInkEditStringList::TNotifyEvent fChange, fChanging;
};
}  // namespace

int TCustomInkEdit::RescanRangesFrom(int Index) {
  if (!fHighlighter || Index >= fLines->Count()) return Index;
  const TQuietRanges quiet(*fLines);
  if (Index == 0)
    fHighlighter->ResetRange();
  else
    fHighlighter->SetRange(fLines->GetRange(Index - 1));
  const int last = fLines->Count() - 1;
  do {
    fHighlighter->SetLine(fLines->Get(Index), Index);
    fHighlighter->NextToEol();
    const TInkRange r = fHighlighter->GetRange();
    if (fLines->GetRange(Index) == r) return Index;
    fLines->PutRange(Index, r);
    ++Index;
  } while (Index <= last);
  // Here the text ran out before a state matched; Index is one past the last line.
  return Index - 1;
}

// Unlike RescanRangesFrom this does not stop at a state that matches, because the stored ones may
// come from another highlighter or from old settings. The highlighter carries its state from one
// line to the next, so the lines have to be scanned in order.
void TCustomInkEdit::RescanAllRanges() {
  if (!fHighlighter || fLines->Count() == 0) return;
  const TQuietRanges quiet(*fLines);
  fHighlighter->ResetRange();
  const int n = fLines->Count();
  for (int i = 0; i < n; ++i) {
    fHighlighter->SetLine(fLines->Get(i), i);
    fHighlighter->NextToEol();
    fLines->PutRange(i, fHighlighter->GetRange());
  }
}

void TCustomInkEdit::SetWordWrapActive(bool Value) {
  if (Value == WordWrapActive()) return;
  // Wrapping changes the caret's display row but not its place in the text, so the buffer position
  // is saved here and put back below.
  const TBufferCoord caret = CaretXY();
  if (Value) {
    fWordWrapPlugin = std::make_unique<TInkWordWrapPlugin>(fWrapHost.get());
    fWordWrapPlugin->Reset();
    // Wrapped rows fit the wrap width, so the view starts at the left edge.
    SetLeftChar(1);
  } else {
    fWordWrapPlugin.reset();
  }
  // The top line counts display rows, whose number has just changed: with 200 rows left after
  // unwrapping, a top line of 450 becomes 200. An empty text still gives 1.
  fTopLine = std::max(1, std::min(fTopLine, std::max(1, DisplayLineCount())));
  fSel.CaretX = caret.Char;
  fSel.CaretY = caret.Line;
  RefreshScrollBars();
  EnsureCursorPosVisible();
  InvalidateAll();
}
