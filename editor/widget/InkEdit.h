// The editor control: a scroll area whose viewport shows a gutter with line
// numbers and marks, the text rows and, at the right, a minimap. It owns the
// line buffer, the undo and redo lists, the key map, the handler chains, the
// option objects and a text drawer, and keeps the caret, the selection,
// TopLine and LeftChar. Positions are 1-based (TBufferCoord, TDisplayCoord);
// the line buffer's indexes are 0-based.
//
// "Client" below means the viewport: its width and height are the client
// size, its coordinates the client coordinates.
//
// Multi-step changes run inside the nestable paint lock (BeginUpdate /
// EndUpdate): scroll bars, caret placement and status reports wait until the
// lock returns to 0. Commands enter through ExecuteCommand; this class does
// caret movement, selection and scrolling commands, descendants add editing.
#pragma once

#include "editor/InkCodeFolding.h"
#include "editor/InkFoldScan.h"
#include "editor/InkEditMarks.h"
#include "editor/InkEditOptions.h"
#include "editor/InkEditStringList.h"
#include "editor/InkEditUndoList.h"
#include "editor/InkGutter.h"
#include "editor/InkKbdHandler.h"
#include "editor/InkKeyCmds.h"
#include "editor/InkWordWrap.h"
#include "editor/search/InkEditSearchCustom.h"
#include "editor/widget/InkCaretSelection.h"
#include "editor/widget/InkCollapsedHint.h"
#include "editor/widget/InkEditPlugin.h"
#include "editor/widget/InkTextDrawer.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QPointer>
#include <QTimer>

#include <array>
#include <utility>
#include <bitset>
#include <functional>
#include <memory>

class TInkCustomHighlighter;
class TInkHighlighterAttributes;
class TInkRowPainter;
struct TInkLineTokens;

class QPainter;

enum TInkEditorOption : std::uint8_t {
  eoAltSetsColumnMode = 0,
  eoAutoIndent = 1,
  eoAutoSizeMaxScrollWidth = 2,
  eoDisableScrollArrows = 3,
  eoDragDropEditing = 4,
  eoDropFiles = 5,
  eoEnhanceHomeKey = 6,
  eoEnhanceEndKey = 7,
  eoGroupUndo = 8,
  eoHalfPageScroll = 9,
  eoHideShowScrollbars = 10,
  eoKeepCaretX = 11,
  eoNoCaret = 12,
  eoNoSelection = 13,
  eoRightMouseMovesCursor = 14,
  eoScrollByOneLess = 15,
  eoScrollHintFollows = 16,
  eoScrollPastEof = 17,
  eoScrollPastEol = 18,
  eoShowScrollHint = 19,
  eoShowSpecialChars = 20,
  eoSmartTabDelete = 21,
  eoSmartTabs = 22,
  eoSpecialLineDefaultFg = 23,
  eoTabIndent = 24,
  eoTabsToSpaces = 25,
  eoTrimTrailingSpaces = 26,
  eoTripleClicks = 27,
  eoNonBlinkingCaret = 28
};
using TInkEditorOptions = TInkSet<TInkEditorOption, std::uint32_t>;
inline constexpr TInkEditorOptions InkEditDefaultOptions = TInkEditorOptions::fromBits(0x026C0192u);

enum TInkStateFlag : std::uint8_t {
  sfCaretChanged = 0,
  sfScrollbarChanged = 1,
  sfLinesChanging = 2,
  sfIgnoreNextChar = 3,
  sfCaretVisible = 4,
  sfDblClicked = 5,
  sfPossibleGutterClick = 6,
  sfWaitForDragging = 7,
  sfInsideRedo = 8,
  sfGutterDragging = 9
};
using TInkStateFlags = TInkSet<TInkStateFlag, std::uint16_t>;

enum TInkStatusChange : std::uint8_t {
  scAll = 0,
  scCaretX = 1,
  scCaretY = 2,
  scLeftChar = 3,
  scTopLine = 4,
  scInsertMode = 5,
  scModified = 6,
  scSelection = 7,
  scReadOnly = 8
};
using TInkStatusChanges = TInkSet<TInkStatusChange, std::uint16_t>;

enum TInkEditCaretType : std::uint8_t { ctVerticalLine = 0, ctHorizontalLine = 1, ctHalfBlock = 2, ctBlock = 3 };
enum TLineSpacingRule : std::uint8_t { lsSingle = 0, lsOneAndHalf = 1, lsDouble = 2, lsSpecified = 3 };
enum TInkFontSmoothMethod : std::uint8_t { fsmNone = 0, fsmAntiAlias = 1, fsmClearType = 2 };
enum TTransientType : std::uint8_t { ttBefore = 0, ttAfter = 1 };
enum TInkReplaceAction : std::uint8_t { raCancel = 0, raSkip = 1, raReplace = 2, raReplaceAll = 3 };
enum TScrollBarKind : std::uint8_t { sbHorizontal = 0, sbVertical = 1 };
enum TBorderStyle : std::uint8_t { bsNone = 0, bsSingle = 1 };

// Scroll codes of the scroll-bar handlers.
enum : int {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8
};

class EInkEditError : public EInkError {
 public:
  using EInkError::EInkError;
};

class TCustomInkEdit;

using TPaintEvent = std::function<void(TCustomInkEdit* Sender, QPainter& ACanvas)>;
using TPaintTransient = std::function<void(TCustomInkEdit* Sender, QPainter* Canvas, TTransientType TransientType)>;
using TProcessCommandEvent =
    std::function<void(TCustomInkEdit* Sender, TInkEditorCommand& Command, QChar& AChar, void* Data)>;
using TSpecialLineColorsEvent =
    std::function<void(TCustomInkEdit* Sender, int Line, bool& Special, TColor& FG, TColor& BG)>;
using TScrollEvent = std::function<void(TCustomInkEdit* Sender, TScrollBarKind ScrollBar)>;
using TGutterGetTextEvent = std::function<void(TCustomInkEdit* Sender, int aLine, QString& aText)>;
using TGutterPaintEvent = std::function<void(TCustomInkEdit* Sender, int aLine, int X, int Y)>;
using TStatusChangeEvent = std::function<void(TCustomInkEdit* Sender, TInkStatusChanges Changes)>;
using TInkNotify = std::function<void(TCustomInkEdit* Sender)>;
using TReplaceTextEvent = std::function<void(TCustomInkEdit* Sender, const QString& ASearch, const QString& AReplace,
                                             int Line, int Column, TInkReplaceAction& Action)>;
// A command watcher: called before (AfterProcessing false) and after each
// command; setting Handled before the command cancels it.
using TGutterClickEvent =
    std::function<void(TCustomInkEdit* Sender, TMouseButton Button, int X, int Y, int Line, TInkEditMark* Mark)>;
using TMouseCursorEvent =
    std::function<void(TCustomInkEdit* Sender, const TBufferCoord& aLineCharPos, Qt::CursorShape& aCursor)>;
using THookedCommandEvent = TInkMethod<QObject*, bool, bool&, TInkEditorCommand&, QChar&, void*, void*>;

class TCustomInkEdit : public QAbstractScrollArea, public IInkMarkHost {
 public:
  explicit TCustomInkEdit(QWidget* AOwner = nullptr);
  ~TCustomInkEdit() override;

  // ---- buffer and lists
  TInkEditStringList& Lines() { return *fLines; }
  const TInkEditStringList& Lines() const { return *fLines; }
  void SetLines(const QStringList& Value);
  QString Text() const { return fLines->Text(); }
  // Replaces the whole text as one undoable change; the caret ends after it.
  void SetText(const QString& Value);
  QString LineText() const;
  TInkEditUndoList& UndoList() { return *fUndoList; }
  TInkEditUndoList& RedoList() { return *fRedoList; }
  TInkEditKeyStrokes& Keystrokes() { return *fKeyStrokes; }
  TInkEditKbdHandler& KbdHandler() { return *fKbdHandler; }
  TInkEditMarkList& Marks() { return *fMarkList; }
  TInkBookmarks& Bookmarks() { return *fBookmarks; }
  void SetDefaultKeystrokes();

  // ---- option objects (setters copy)
  TInkGutter& Gutter() { return *fGutter; }
  TInkMinimap& Minimap() { return *FMinimap; }
  TInkRightEdge& RightEdge() { return *fRightEdge; }
  TInkActiveLine& ActiveLine() { return *fActiveLine; }
  TInkSelectedColor& SelectedColor() { return *fSelectedColor; }
  TInkBookMarkOpt& BookMarkOptions() { return *fBookMarkOpt; }
  TInkScrollBars& ScrollBars() { return *fScrollBars; }
  TInkWordWrap& WordWrap() { return *fWordWrap; }
  TInkLineDivider& LineDivider() { return *fLineDivider; }
  TInkEditBackground& Background() { return *FBackground; }
  void SetGutter(const TInkGutter& Value) { fGutter->Assign(Value); }
  void SetRightEdge(const TInkRightEdge& Value) { fRightEdge->Assign(Value); }
  void SetSelectedColor(const TInkSelectedColor& Value) { fSelectedColor->Assign(Value); }
  void SetActiveLine(const TInkActiveLine& Value) { fActiveLine->Assign(Value); }

  // ---- simple properties
  TInkEditorOptions Options() const { return fOptions; }
  virtual void SetOptions(TInkEditorOptions Value);
  TColor Color() const { return fColor; }
  void SetColor(TColor Value);
  const QFont& Font() const { return fFont; }
  TColor FontColor() const { return fFontColor; }
  void SetFontColor(TColor Value);
  void SetFont(const QFont& Value);
  TInkCustomHighlighter* Highlighter() const { return fHighlighter; }
  void SetHighlighter(TInkCustomHighlighter* Value);
  TColor ActiveLineColor() const { return fActiveLineColor; }
  void SetActiveLineColor(TColor Value);
  int TabWidth() const { return fTabWidth; }
  void SetTabWidth(int Value);
  int MaxScrollWidth() const { return fMaxScrollWidth; }
  void SetMaxScrollWidth(int Value);
  int BlockWidth() const { return fBlockWidth; }
  void SetBlockWidth(int Value) { fBlockWidth = std::max(1, Value); }
  bool InsertMode() const { return fInserting; }
  void SetInsertMode(bool Value);
  TInkEditCaretType InsertCaret() const { return fInsertCaret; }
  void SetInsertCaret(TInkEditCaretType Value);
  TInkEditCaretType OverwriteCaret() const { return fOverwriteCaret; }
  void SetOverwriteCaret(TInkEditCaretType Value);
  bool ReadOnly() const { return fReadOnly; }
  virtual void SetReadOnly(bool Value);
  bool HideSelection() const { return fHideSelection; }
  void SetHideSelection(bool Value);
  bool AlwaysShowCaret() const { return fAlwaysShowCaret; }
  void SetAlwaysShowCaret(bool Value);
  TColor NonBlinkingCaretColor() const { return FNonBlinkingCaretColor; }
  void SetNonBlinkingCaretColor(TColor Value);
  TInkSelectionMode SelectionMode() const { return fSel.Mode; }
  void SetSelectionMode(TInkSelectionMode Value);
  TInkSelectionMode ActiveSelectionMode() const { return fSel.ActiveMode; }
  void SetActiveSelectionMode(TInkSelectionMode Value);
  bool WantReturns() const { return fWantReturns; }
  void SetWantReturns(bool Value) { fWantReturns = Value; }
  bool WantTabs() const { return fWantTabs; }
  void SetWantTabs(bool Value) { fWantTabs = Value; }
  bool Modified() const { return fModified; }
  void SetModified(bool Value);
  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  int LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(int Value);
  TLineSpacingRule LineSpacingRule() const { return FLineSpacingRule; }
  void SetLineSpacingRule(TLineSpacingRule Value);
  TInkFontSmoothMethod FontSmoothing() const { return fFontSmoothing; }
  void SetFontSmoothing(TInkFontSmoothMethod Value);
  QString ScrollInfoFmtTop() const { return FScrollInfoFmtTop; }
  TInkStateFlags StateFlags() const { return fStateFlags; }
  int PaintLock() const { return fPaintLock; }
  bool IsScrolling() const { return FIsScrolling; }

  // ---- geometry
  int CharWidth() const { return fCharWidth; }
  int TextHeight() const { return fTextHeight; }
  int LineHeight() const;
  int CharsInWindow() const { return fCharsInWindow; }
  int LinesInWindow() const { return fLinesInWindow; }
  int TopLine() const { return fTopLine; }
  virtual void SetTopLine(int Value);
  int LeftChar() const { return fLeftChar; }
  virtual void SetLeftChar(int Value);
  int DisplayLineCount() const;
  int GutterWidth() const { return fGutter->Width(); }
  int TextOffset() const { return fTextOffset; }
  int ClientWidth() const;
  int ClientHeight() const;
  int WrapAreaWidth() const;
  bool WordWrapActive() const { return fWordWrapPlugin != nullptr; }
  TheTextDrawer& TextDrawer() { return *fTextDrawer; }

  // ---- coordinates
  TDisplayCoord PixelsToRowColumn(int aX, int aY) const;
  TDisplayCoord PixelsToNearestRowColumn(int aX, int aY) const;
  QPoint RowColumnToPixels(const TDisplayCoord& RowCol) const;
  TDisplayCoord BufferToDisplayPos(const TBufferCoord& p) const;
  TBufferCoord DisplayToBufferPos(const TDisplayCoord& p) const;
  int LineToRow(int aLine) const;
  int RowToLine(int aRow) const;
  TDisplayCoord PixelsToMinimapRowColumn(int X, int Y) const;

  // ---- caret
  int CaretX() const { return fSel.CaretX; }
  int CaretY() const { return fSel.CaretY; }
  TBufferCoord CaretXY() const { return fSel.Caret(); }
  void SetCaretX(int Value) { SetCaretXY({Value, fSel.CaretY}); }
  void SetCaretY(int Value) { SetCaretXY({fSel.CaretX, Value}); }
  virtual void SetCaretXY(const TBufferCoord& Value);
  virtual void MoveCaretTo(const TBufferCoord& Value) { MoveCaretToEx(true, Value); }
  void MoveCaretToColumn(int X) { MoveCaretTo({X, fSel.CaretY}); }
  void MoveCaretToLine(int Y) { MoveCaretTo({fSel.CaretX, Y}); }
  virtual void MoveCaretToEx(bool EnsureVisible, const TBufferCoord& Value);
  TDisplayCoord DisplayXY() const;
  int DisplayX() const { return DisplayXY().Column; }
  int DisplayY() const;
  bool CaretInView() const;
  void UpdateCaret();
  void StoreLastCaretX() { fSel.LastCaretX = DisplayX(); }
  void CaretFromMouse(int X, int Y);
  // The caret's rectangle in client coordinates (empty when not shown).
  QRect CaretRect() const { return fCaretRect; }
  void EnsureCursorPosVisible() { EnsureCursorPosVisibleEx(false, false); }
  void EnsureCursorPosVisibleEx(bool ForceToMiddle, bool EvenIfVisible = false);

  // ---- selection
  TBufferCoord BlockBegin() const;
  TBufferCoord BlockEnd() const;
  void SetBlockBegin(TBufferCoord Value);
  void SetBlockEnd(TBufferCoord Value);
  bool SelAvail() const;
  bool SelTabBlock() const;
  bool SelTabLine() const;
  void SelectAll();
  void SetCaretAndSelection(const TBufferCoord& ptCaret, const TBufferCoord& ptBefore, const TBufferCoord& ptAfter);

  // ---- invalidation
  void InvalidateLines(int FirstLine, int LastLine);
  void InvalidateLine(int Line);
  void InvalidateGutter() { InvalidateGutterLines(-1, -1); }
  void InvalidateGutterLine(int aLine);
  void InvalidateGutterLines(int FirstLine, int LastLine) override;
  void InvalidateSelection() { InvalidateLines(BlockBegin().Line, BlockEnd().Line); }
  void InvalidateMinimap();
  virtual void InvalidateArea(const QRect& Rect);
  void InvalidateAll();
  QRect ExcludeMinimapArea(QRect Rect) const;
  bool IsOutsideMinimap(int X) const;

  // ---- paint lock
  void BeginUpdate() { LockPaint(); }
  void EndUpdate() { UnlockPaint(); }

  // ---- scrolling
  void SetHorizontalScrollBarPos(int ScrollCode, int Pos);
  void SetVerticalScrollBarPos(int ScrollCode, int Pos);
  // One wheel event; Delta in eighths of a degree (120 per notch).
  void DoMouseWheel(int Delta, TShiftState Shift);
  void DragScrollFromMouse(int X, int Y);
  void DragScrollTimerTick();
  bool DragScrollActive() const { return fScrollTimer.isActive(); }
  int ScrollDeltaX() const { return fScrollDeltaX; }
  int ScrollDeltaY() const { return fScrollDeltaY; }
  void RefreshScrollBars();
  // Follows a change of the scroll-bar style. Qt draws every style with its
  // own scroll bars, so this only refreshes them and repaints.
  void UpdateFlatScrollBars();
  // The state of bar 0 (horizontal) or 1 (vertical): from the editor's own
  // scroll-bar object under the custom style, else from the Qt scroll bar.
  bool InkGetScrollInfo(int Bar, TScrollInfo& ScrollInfo) const;
  // After the settings were read in one go: gutter, minimap and scroll bars.
  void Loaded();

  // ---- gutter and minimap
  void GutterChanged();
  void FireMinimapClick(TMouseButton Button, int X, int Y);
  bool MinimapClicked() const { return FMinimapClicked; }
  void InvalidateGutterRows(int FirstRow, int LastRow, int LastTextRow);

  // ---- commands
  virtual void CommandProcessor(TInkEditorCommand Command, QChar AChar, void* Data);
  virtual void ExecuteCommand(TInkEditorCommand Command, QChar AChar, void* Data);

  // ---- selected text and words
  // Characters (codes below 256) added to the identifier or word-break set.
  std::bitset<256> AdditionalIdentChars, AdditionalWordBreakChars;
  QString SelText() const;
  void SetSelText(const QString& Value);
  void ClearSelection();
  void SetLineText(const QString& Value);
  // Replaces the selection (or inserts at the caret) as one undoable change.
  void ReplaceSelection(const QString& Value) { ReplaceSelectionEx(fSel.ActiveMode, Value, true); }
  int SelStart() const;
  void SetSelStart(int Value);
  int SelEnd() const;
  void SetSelEnd(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  TBufferCoord CharIndexToRowCol(int Index) const;
  int RowColToCharIndex(const TBufferCoord& RowCol) const;
  bool IsPointInSelection(const TBufferCoord& Value) const;
  virtual bool IsIdentChar(QChar C) const;
  virtual bool IsWhiteChar(QChar C) const;
  virtual TBufferCoord NextWordPosEx(const TBufferCoord& XY) const;
  virtual TBufferCoord WordStartEx(const TBufferCoord& XY) const;
  virtual TBufferCoord WordEndEx(const TBufferCoord& XY) const;
  virtual TBufferCoord PrevWordPosEx(const TBufferCoord& XY) const;
  TBufferCoord NextWordPos() const { return NextWordPosEx(CaretXY()); }
  TBufferCoord WordStart() const { return WordStartEx(CaretXY()); }
  TBufferCoord WordEnd() const { return WordEndEx(CaretXY()); }
  TBufferCoord PrevWordPos() const { return PrevWordPosEx(CaretXY()); }
  void SetWordBlock(TBufferCoord Value);
  void SetSelWord() { SetWordBlock(CaretXY()); }
  QString GetWordAtRowCol(const TBufferCoord& XY) const;
  QString WordAtCursor() const { return GetWordAtRowCol(CaretXY()); }
  // Indentation width of a line (0 without auto-indent); tabs count TabWidth with WantTabs.
  int LeadingSpaceWidthEx(const QString& Line, bool WantTabs) const;
  int LeadingSpaceWidth(const QString& Line) const { return LeadingSpaceWidthEx(Line, false); }
  QString GetIndentString(int Count, bool UseTabs) const;

  // ---- block indent
  void DoBlockIndent();
  void DoBlockUnindent();

  // ---- undo and redo
  void Undo();
  void Redo();
  bool CanUndo() const { return !fReadOnly && fUndoList->CanUndo(); }
  bool CanRedo() const { return !fReadOnly && fRedoList->CanUndo(); }
  void ClearUndo();
  void LockUndo();
  void UnlockUndo();
  void BeginUndoBlock() { fUndoList->BeginBlock(); }
  void EndUndoBlock() { fUndoList->EndBlock(); }
  int MaxUndo() const { return fUndoList->MaxUndoActions(); }
  void SetMaxUndo(int Value);
  void ClearAll();
  void Clear() { ClearAll(); }
  void InsertBlock(const TBufferCoord& BB, const TBufferCoord& BE, bool AddToUndoList, const QString& AText);

  // ---- clipboard
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void DoCopyToClipboard(const QString& SText);
  bool CanPaste() const;

  // ---- brackets and tokens
  bool GetHighlighterAttriAtRowColEx(const TBufferCoord& XY, QString& Token, int& TokenType, int& Start,
                                     TInkHighlighterAttributes*& Attri) const;
  bool GetHighlighterAttriAtRowCol(const TBufferCoord& XY, QString& Token, TInkHighlighterAttributes*& Attri) const;
  TBufferCoord GetMatchingBracketEx(const TBufferCoord& APoint) const;
  TBufferCoord GetMatchingBracket() const { return GetMatchingBracketEx(CaretXY()); }
  void FindMatchingBracket();

  // ---- search and replace
  TInkEditSearchCustom* SearchEngine() const { return fSearchEngine.data(); }
  void SetSearchEngine(TInkEditSearchCustom* Value);
  int SearchReplace(const QString& ASearch, const QString& AReplace, TInkSearchOptions AOptions);
  TReplaceTextEvent OnReplaceText;

  // ---- plug-ins, in the order they joined
  int PluginCount() const { return static_cast<int>(fPlugins.size()); }
  TInkEditPlugin* Plugin(int Index) const { return fPlugins.at(static_cast<size_t>(Index)); }

  // ---- code folding (off until Enabled is set on the options)
  TInkCodeFolding& CodeFolding() { return *fCodeFolding; }
  void SetCodeFolding(const TInkCodeFolding& Value) { fCodeFolding->Assign(Value); }
  TInkEditAllFoldRanges& AllFoldRanges() { return *fAllFoldRanges; }
  // Expands everything and scans the whole text.
  void InitCodeFolding();
  // Scans again, keeping collapsed ranges.
  void ReScanForFoldRanges();
  // Where an edit ends (a space or navigation key, a new kind of undo item):
  // rescans the part of the text the pending changes can affect; when no part
  // qualifies, a long text is rescanned whole once typing pauses, a short one
  // at once, so that a keystroke stays quick.
  void RescanFoldRangesAfterEdit();
  // Texts longer than this many lines wait for a pause before a whole rescan.
  static constexpr int kFoldWholeRescanDeferLines = 20000;
  // The longest part a rescan after an edit reads before it waits instead.
  static constexpr int kFoldPartRescanMaxLines = 50000;
  void UpdateFoldRanges(int CurrentLine, int LineCount);
  bool FindFoldKeyword(const QString& Text, QString& Keyword) const;
  int NeedToReScan() const { return fNeedToReScan; }
  void CollapseFoldRange(TInkEditFoldRange* Range);
  void UncollapseFoldRange(TInkEditFoldRange* Range);
  void CollapseAll();
  void CollapseLevel(int ALevel);
  void UncollapseAll();
  void UncollapseLevel(int ALevel, bool NeedInvalidate = true);
  void CollapseCurrent();
  // The buffer line aLine stands for when every range is expanded.
  int GetRealLineNumber(int aLine) const;
  // The text with every range expanded; the control keeps its collapsed view.
  QStringList GetUncollapsedStrings();
  TInkEditFoldRange* FoldRangeStartingAt(int Line) const;
  TInkEditFoldRange* FoldRangeEndingAt(int Line) const;
  TInkEditFoldRange* CollapsableFoldRangeAt(int Line, int& Count) const;
  bool FoldEndsAtLine(int Line) const;
  bool LineInsideFold(int Line) const;
  QRect GetCollapseMarkRect(TInkEditFoldRange* Range, int Row) const;
  // Shows the lines of the collapsed range whose mark lies under the viewport
  // point (X, Y), or hides that popup; True when the point is on a mark.
  bool UpdateCollapsedHint(int X, int Y);
  void HideCollapsedHint();
  // The collapsed-text popup, nil until first shown.
  TInkCollapsedHint* CollapsedHint() const { return fHint.get(); }
  TInkEditFoldRange* HighlightedFoldRange() const { return fHighlightedFoldRange; }
  void UpdateHighlightedFoldRange();
  void CheckFoldKeyPress(int Key);
  // The left edge of the gutter's fold bar.
  int FoldBarLeft() const { return GutterWidth() - 12; }

  // ---- hooked command handlers
  void RegisterCommandHandler(const THookedCommandEvent& AHandlerProc, void* AHandlerData);
  void UnregisterCommandHandler(const THookedCommandEvent& AHandlerProc);
  int HookedCommandHandlerCount() const { return static_cast<int>(fHookedCommandHandlers.size()); }

  // ---- wide glyphs
  QString ExpandAtWideGlyphs(const QString& S) const;

  // ---- painting into any device (the viewport's paint handler uses it)
  void PaintTo(QPainter& Canvas, const QRect& Clip);

  // ---- word-wrap layout and IInkMarkHost
  int LineCount() const { return fLines->Count(); }
  QString WidenedLine(int Index);
  virtual bool IsWordBreakChar(QChar C) const;
  int MarkLineCount() const override { return fLines->Count(); }
  bool HasBookmarkImages() const override { return fBookMarkOpt->BookmarkImages() != nullptr; }
  TInkEditMarkList* MarkList() override { return fMarkList.get(); }

  // ---- sharing another control's text: this control switches its line
  // buffer and undo and redo lists to the other's and keeps reacting to
  // every change, as the other does
  void HookTextBuffer(TInkEditStringList* aBuffer, TInkEditUndoList* aUndo, TInkEditUndoList* aRedo);
  void UnHookTextBuffer();
  void SetLinesPointer(TCustomInkEdit* AInkEdit);
  void RemoveLinesPointer();
  TCustomInkEdit* ChainedEditor() const { return fChainedEditor; }
  bool TextBufferHooked() const { return fLines != fOrigLines.get(); }

  // ---- bookmarks, lines and the mouse
  virtual void GotoBookMark(int BookMark);
  virtual void GotoLineAndCenter(int aLine);
  // The position under the mouse pointer; false when the pointer is outside the control.
  bool GetPositionOfMouse(TBufferCoord& aPos) const;
  QString WordAtMouse() const;
  // The selection with lines and columns each ordered on their own.
  TBufferBlock UnifiedSelection() const;
  TInkEditStringList& ExpandLines() { return *fLines; }
  void SetExpandLines(const QStringList& Value) { SetLines(Value); }
  // Colours of one 0-based line, and back to the editor's own.
  void SetLineColor(int Line, TColor ForeColor, TColor BackColor);
  void SetLineColorToDefault(int Line);
  // Appends one binding to the key map.
  void AddKey(TInkEditorCommand Command, int Key1, TShiftState Shift1, int Key2 = 0, TShiftState Shift2 = {});
  // Copies Value into the key map; none clears it.
  void SetKeystrokes(const TInkEditKeyStrokes* Value);
  // A typed character: dropped when it belongs to a key that ran a command,
  // else the key-press handlers, then the character command.
  virtual void ProcessWideKeyPress(QChar& Key);

  // ---- events
  TKeyPressWEvent OnKeyPress;
  std::function<void(TCustomInkEdit* Sender, const QString& Word)> OnContextHelp;
  std::function<void(TCustomInkEdit* Sender, int X, int Y, const QStringList& AFiles)> OnDropFiles;
  // Kept for the owner's search handling; the control raises it from nothing of its own.
  std::function<void(QObject* Sender, const QString& FindText)> OnSearchNotFound;
  TInkNotify OnChange;
  TPaintEvent OnPaint;
  TPaintTransient OnPaintTransient;
  TProcessCommandEvent OnProcessCommand, OnProcessUserCommand, OnCommandProcessed;
  TSpecialLineColorsEvent OnSpecialLineColors;
  TScrollEvent OnScroll;
  TGutterGetTextEvent OnGutterGetText;
  TGutterPaintEvent OnGutterPaint;
  TStatusChangeEvent OnStatusChange;
  TInkNotify OnRightEdgeMouseUp;
  TGutterClickEvent OnGutterClick;
  TMouseCursorEvent OnMouseCursor;

  // The cursor shown over the text (the gutter has its own).
  Qt::CursorShape Cursor() const { return fCursor; }
  void SetCursor(Qt::CursorShape Value) { fCursor = Value; }
  void AddMouseCursorHandler(const TMouseCursorMethod& aHandler) { fKbdHandler->AddMouseCursorHandler(aHandler); }
  void RemoveMouseCursorHandler(const TMouseCursorMethod& aHandler) {
    fKbdHandler->RemoveMouseCursorHandler(aHandler);
  }
  // Controls that take the focus in the control's stead (a popup working on
  // its text); the last one added wins.
  void AddFocusControl(QWidget* aControl);
  void RemoveFocusControl(QWidget* aControl);
  // Gives the focus to the last focus control when there is one, else to the control.
  void SetFocus();

 protected:
  // The command bound to a key, 0 when none; keeps the two-key chord state.
  TInkEditorCommand KeyToCommand(int Key, TShiftState Shift);
  virtual void FireGutterClick(TMouseButton Button, int X, int Y);
  virtual void RefreshMouseCursor(int X, int Y);
  void LockPaint() { ++fPaintLock; }
  void UnlockPaint();
  virtual void DrawGutter(QPainter& Canvas, const QRect& AClip, int FirstRow, int LastRow, int LastTextRow);
  virtual void DrawTextRows(QPainter& Canvas, QRect AClip, int FirstRow, int LastRow, int FirstCol, int LastCol,
                            bool Minimap);
  virtual void DrawMinimap(QPainter& Canvas, const QRect& AClip);
  // Steps of DrawTextRows: a line's text as painted (tabs expanded, wide
  // glyphs widened), a display row's first and last characters, and a row's
  // share of the line's highlighted tokens handed to the row painter.
  QString PaintedLineText(int Line, bool TabArrows) const;
  std::pair<int, int> RowCharRange(int Row, bool RowEndsLine, int FirstCol, int LastCol) const;
  void AddRowTokens(TInkRowPainter& Painter, const TInkLineTokens& Line, int LineLen, int FirstChar, int LastChar,
                    bool RowEndsLine, int FirstCol, TFontStyles FontStyle);
  void DrawGutterMark(QPainter& Canvas, TInkEditMark* Mark, int& RowOffset, int Row);
  void PaintCaret(QPainter& Canvas);

  virtual void FirePaint(QPainter& Canvas);
  virtual void FirePaintTransientEx(TTransientType TransientType, bool Lock);
  virtual void FirePaintTransient(TTransientType TransientType);
  virtual bool FireSpecialLineColors(int Line, TColor& Foreground, TColor& Background);
  virtual void FireStatusChange(TInkStatusChanges Changes);
  void StatusChanged(TInkStatusChanges Changes);
  virtual void FireChange();

  // Editing.
  virtual void ReplaceSelectionEx(TInkSelectionMode PasteMode, const QString& Value, bool AddToUndoList);
  virtual void CallHookedCommandHandlers(bool AfterProcessing, TInkEditorCommand& Command, QChar& AChar, void* Data);
  virtual void FireProcessCommand(TInkEditorCommand& Command, QChar& AChar, void* Data);
  virtual void FireCommandProcessed(TInkEditorCommand Command, QChar AChar, void* Data);
  virtual TInkReplaceAction FireReplaceText(const QString& ASearch, const QString& AReplace, int Line, int Column);
  void InsertTabAtCaret();
  void RemoveTabAtCaret();
  void ChangeCase(TInkEditorCommand Command);
  void UndoListChanged(TInkEditUndoList* List);
  void SyncModified();
  void SetLineTrimmed(int Index, const QString& S);
  // Runs an editing command; false when Command is not one.
  bool ExecuteEditCommand(TInkEditorCommand Command, QChar AChar, void* Data);

  // Caret moves of the commands.
  void MoveCaretAndSelection(const TBufferCoord& ptBefore, const TBufferCoord& ptAfter, bool SelectionCommand);
  void MoveCaretByChars(int Delta, bool Select);
  void MoveCaretByRows(int Delta, bool Select);
  void MoveCaretWithSelection(const TBufferCoord& To, bool Select);
  void SetDisplayXY(const TDisplayCoord& aPos);

  // Qt plumbing.
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  // With WantTabs, Tab and Shift+Tab reach the key map instead of moving the focus.
  bool focusNextPrevChild(bool Next) override { return !fWantTabs && QAbstractScrollArea::focusNextPrevChild(Next); }
  void inputMethodEvent(QInputMethodEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* e) override;
  // The input method composes at the caret.
  QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;

  // Layout.
  void FontChanged();
  void RecalcCharExtent();
  void AfterSizeOrFontChange(bool FontChanged);
  void ApplyGutterWidth(int Value);
  int ExtraLineSpacing(int TextHeight) const;
  void RecreateCaret();
  void UpdateMinimapTopLine();

  // Buffer events.
  void HandleLinesChanging();
  virtual void HandleLinesChanged();
  void HandleListCleared();
  void HandleListDeleted(int Index, int Count);
  void HandleListInserted(int Index, int Count);
  void HandleListPut(int Index, int Count);
  int RescanRangesFrom(int Index);
  void RescanAllRanges();
  void HighlighterAttrChanged();
  // Before a line is replaced: remembers its fold keyword.
  void HandleListBeforePut(int Index, int Count);
  // Before lines are deleted: remembers whether they held a fold keyword.
  void HandleListBeforeDelete(int Index, int Count);
  virtual void CodeFoldingChanged(TInkCodeFoldingChanges Kind);
  // Fold facts of the lines FirstLine..LastLine, gathered in one pass over
  // the ranges, so painting costs the same with many ranges.
  struct TFoldLinesInfo {
    int FirstLine = 0;
    std::vector<TInkEditFoldRange*> StartsAt;  // first visible collapsable range starting on the line
    std::vector<char> Inside, EndsAt;
    std::vector<int> RealLine;
  };
  TFoldLinesInfo FoldLinesInfo(int FirstLine, int LastLine) const;
  void DrawFoldMarks(QPainter& Canvas, int FirstRow, int LastRow);
  void DrawFoldVisuals(QPainter& Canvas, int FirstRow, int LastRow);
  void HighlighterHook(QObject* Sender);
  void SetWordWrapActive(bool Value);

 private:
  bool IsFocusedOrShown() const;
  // Editing helpers.
  void DeleteSelectionRaw();
  void InsertStreamText(const QString& Value);
  void InsertLineText(const QString& Value);
  void InsertColumnText(const QString& Value, bool AddToUndoList);
  void DoTypeChar(QChar AChar);
  void DoImeStr(const QString& S);
  void DoDeleteLastChar();
  void DoDeleteChar();
  void DoDeleteWordOrEol(bool Eol);
  void DoDeleteLastWordOrBol(bool Bol);
  void DoDeleteLine();
  void DoLineBreak(bool MoveCaret);
  void DeleteSelectionRecorded();
  void UndoOneItem();
  void RedoOneItem();
  void LinesInsertedAt(int FirstLine, int Count);
  void LinesDeletedAt(int FirstLine, int Count);
  void StartDrag();
  bool TextColumnArea(int X) const { return X >= GutterWidth() && IsOutsideMinimap(X); }

  // Sharing: the saved handlers of the shared buffer and lists, the control
  // whose buffer is used and the controls that use this one's.
  void BufferSwitched();
  struct TChainHandlers {
    TInkEditStringList::TNotifyEvent Cleared, Changing, Changed;
    TInkEditStringList::TStringListChangeEvent Deleted, Inserted, Putted, BeforePutted;
    TInkEditUndoList::TNotifyEvent UndoAdded, RedoAdded;
  } fChain;
  TCustomInkEdit* fChainedEditor = nullptr;
  std::vector<TCustomInkEdit*> fChainedClients;
  friend class TInkEditPlugin;
  friend class TInkEditCodeFoldingPlugin;
  friend class TInkRowPainter;  // the steps of painting a row read the colours and options
  friend class TInkURIOpener;  // asks for the mouse cursor anew when Ctrl changes
  TInkFoldScanOptions FoldScanOptions() const;
  TFoldRegions& ActiveFoldRegions() const;
  void ShiftFoldRanges(TInkEditFoldRange* Range, int LineCount);
  bool IsCaretOnFoldKeyword(bool& IsOpen) const;
  // Collapsed ranges whose lines are being deleted leave the list (plug-in).
  void DeleteCollapsedFoldsIn(int FirstLine, int Count);
  std::unique_ptr<TInkCodeFolding> fCodeFolding;
  std::unique_ptr<TInkEditAllFoldRanges> fAllFoldRanges;
  TInkEditAllFoldRanges* fAllFoldRangesCopy = nullptr;
  TInkEditPlugin* fCodeFoldingPlugin = nullptr;  // among fPlugins
  int fNeedToReScan = 0;
  TInkEditFoldRange* fHighlightedFoldRange = nullptr;
  QString fFoldKeywordBeforePut;
  int fFoldingLock = 0;
  // The visible lines (1-based) whose fold keywords changed since the last
  // scan: 0 when none, -1 when not known, so the next rescan reads everything.
  // A rescan reads again only the part of the text they can affect.
  int fFoldDirtyFrom = 0;
  int fFoldDirtyTo = 0;
  bool fFoldDeletingKeyword = false;
  bool fFoldSkipTextBeforePut = false;
  void NoteFoldLinesChanged(int From, int To);
  // Rescans only the part the pending changes can affect, when one qualifies
  // within MaxLines (0: any length); false when the whole text is needed.
  bool RescanChangedFoldPart(int MaxLines);
  // Moves the pending lines with Count lines inserted (> 0) or deleted (< 0)
  // at the 0-based Index.
  void ShiftFoldDirtyLines(int Index, int Count);
  // Whether lines hold a fold keyword or a string or comment delimiter.
  bool LinesMatterToFolding(int Index, int Count) const;
  bool HoldsFoldSkipText(const QString& Text) const;
  std::unique_ptr<TInkCollapsedHint> fHint;
  // Collapsed ranges whose header was deleted, kept with the lines they hide
  // for undo (the undo item points at them); freed with the control.
  std::vector<std::unique_ptr<TInkEditFoldRange>> fDeletedFoldRanges;
  void DeleteCollapsedFold(int Index, TInkEditFoldRange* Range, int HeaderLength);
  void RestoreDeletedFold(TInkEditFoldRange* Range, int Index);  // collapsing or expanding: line moves are the folding's own
  std::vector<TInkEditPlugin*> fPlugins;  // owned; a plug-in leaves the list when freed
  struct THookedEntry {
    THookedCommandEvent Event;
    void* Data;
  };
  std::vector<THookedEntry> fHookedCommandHandlers;
  std::vector<QPointer<QWidget>> fFocusList;
  Qt::CursorShape fCursor = Qt::IBeamCursor;
  bool fKeypadKey = false;  // the key being mapped came from the numeric keypad
  QPointer<TInkEditSearchCustom> fSearchEngine;
  QString FCharCodeString;
  bool FIgnoreNextChar = false;
  qint64 FLastDblClick = 0;
  int FLastRow = 0;
  int fMouseDownX = 0;
  int fMouseDownY = 0;
  bool fSelAtMouseDown = false;
  TInkSelectionMode FSaveSelectionMode = smNormal;
  bool FAltEnabled = false;
  TBufferCoord fDragBlockBegin, fDragBlockEnd;
  bool fDragging = false;
  bool fRightEdgeMoving = false;
  int fMoveRightEdgePosition = -1;
  TColor DefaultBackground(int Line, bool CaretLine) const;
  TColor DefaultForeground(int Line, bool CaretLine) const;
  QColor ColorOf(TColor c) const;
  TColor ResolvedColor() const;

  // Buffer and lists.
  std::unique_ptr<TInkEditStringList> fOrigLines;
  TInkEditStringList* fLines = nullptr;
  std::unique_ptr<TInkEditUndoList> fOrigUndoList, fOrigRedoList;
  TInkEditUndoList* fUndoList = nullptr;
  TInkEditUndoList* fRedoList = nullptr;
  std::unique_ptr<TInkEditKeyStrokes> fKeyStrokes;
  std::unique_ptr<TInkEditKbdHandler> fKbdHandler;
  std::unique_ptr<TInkEditMarkList> fMarkList;
  std::unique_ptr<TInkBookmarks> fBookmarks;
  std::unique_ptr<IInkWordWrapHost> fWrapHost;
  std::unique_ptr<TInkWordWrapPlugin> fWordWrapPlugin;
  std::unique_ptr<TheTextDrawer> fMinimapDrawer;

  // Option objects.
  std::unique_ptr<TInkScrollBars> fScrollBars;
  std::unique_ptr<TInkRightEdge> fRightEdge;
  std::unique_ptr<TInkLineDivider> fLineDivider;
  std::unique_ptr<TInkActiveLine> fActiveLine;
  std::unique_ptr<TInkWordWrap> fWordWrap;
  std::unique_ptr<TInkEditBackground> FBackground;
  std::unique_ptr<TInkSelectedColor> fSelectedColor;
  std::unique_ptr<TInkBookMarkOpt> fBookMarkOpt;
  std::unique_ptr<TInkGutter> fGutter;
  std::unique_ptr<TInkMinimap> FMinimap;
  std::unique_ptr<TInkGlyph> fWordWrapGlyph;
  std::unique_ptr<TheTextDrawer> fTextDrawer;
  std::unique_ptr<TInkInternalImage> FInternalImage;

  QFont fFontDummy;
  QFont fFont;
  TColor fFontColor = clWindowText;
  TInkCustomHighlighter* fHighlighter = nullptr;
  QPointer<QObject> fHighlighterGuard;
  std::function<void(QObject*)> fHighlighterHook;

  int FLineSpacing = 0;
  TLineSpacingRule FLineSpacingRule = lsSpecified;
  int fBlockWidth = 2;
  int fGutterCharWidth = 0;
  bool fAlwaysShowCaret = false;
  // The caret and the selection: positions, kept column and modes.
  TInkCaretSelection fSel;
  int fLastDisplayY = 1;
  int fCharsInWindow = 0;
  int fCharWidth = 0;
  TInkFontSmoothMethod fFontSmoothing = fsmNone;
  bool fInserting = true;
  int fLinesInWindow = 0;
  int fLeftChar = 1;
  int fMaxScrollWidth = 1024;
  int fPaintLock = 0;
  bool fReadOnly = false;
  TColor FNonBlinkingCaretColor = clBlack;
  int fTextHeight = 0;
  int fTextOffset = 0;
  int fTopLine = 1;
  TColor fActiveLineColor = clNone;
  TColor fColor = clWindow;
  TBorderStyle fBorderStyle = bsSingle;
  bool fHideSelection = false;
  int fMouseWheelAccumulator = 0;
  TInkEditCaretType fOverwriteCaret = ctBlock;
  TInkEditCaretType fInsertCaret = ctVerticalLine;
  QPoint fCaretOffset;
  QSize fCaretSize;
  QRect fCaretRect;
  bool fCaretBlinkOn = true;
  QTimer fCaretTimer;
  bool fModified = false;
  bool fWantReturns = true;
  bool fWantTabs = false;
  bool fCaretAtEOL = false;
  int fTabWidth = 8;
  QRect fInvalidateRect;
  TInkStateFlags fStateFlags;
  TInkEditorOptions fOptions = InkEditDefaultOptions;
  TInkStatusChanges fStatusChanges;
  int fLastKey = 0;
  TShiftState fLastShiftState;
  QTimer fScrollTimer;
  QTimer fFoldRescanTimer;  // the whole rescan waiting for a pause in typing
  int fScrollDeltaX = 0;
  int fScrollDeltaY = 0;
  bool fShowSpecChar = false;
  int FPaintTransientLock = 0;
  bool FIsScrolling = false;
  QString FScrollInfoFmtTop = QStringLiteral("Top Line: %d");
  bool FMinimapClicked = false;
  bool fSyncingScrollBars = false;
  bool fMouseCaptured = false;
  bool fConstructed = false;
};

// The control as placed on the program's forms.
class TInkEdit : public TCustomInkEdit {
 public:
  explicit TInkEdit(QWidget* AOwner = nullptr) : TCustomInkEdit(AOwner) {}
};
