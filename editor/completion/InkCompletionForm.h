// The popup window of the completion proposal: a code list (filtered,
// scrollable, takes the keyboard), a hint box or a parameter hint. It keeps
// the list state (item, insert and shown lists, selected row, filter text),
// handles keys, characters, mouse and wheel in the code list, and paints
// through two back buffers (title strip and item area).
#pragma once

#include "editor/InkKeyCmds.h"
#include "editor/completion/InkCompletionMarkup.h"

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;
class QScrollBar;
class TCustomInkEdit;

// ctCode is the list with keyboard, selection and scrolling; the other two are painted as hint
// boxes and ignore keys and clicks.
enum InkCompletionType : std::uint8_t { ctCode = 0, ctHint = 1, ctParams = 2 };

using TCompletionChange = std::function<void(QObject* Sender, int AIndex)>;
using TValidateEvent = std::function<void(QObject* Sender, TShiftState Shift, QChar EndToken)>;
using TInkBaseCompletionProposalPaintItem =
    std::function<void(QObject* Sender, int Index, QPainter& TargetCanvas, const QRect& ItemRect, bool& CustomDraw)>;
using TInkBaseCompletionProposalMeasureItem =
    std::function<void(QObject* Sender, int Index, QPainter& TargetCanvas, int& ItemWidth)>;
using TCompletionParameter = std::function<void(QObject* Sender, int CurrentIndex, int& Level, int& IndexToDisplay,
                                                QChar& Key, QString& DisplayString)>;
using TInkNotifyEvent = std::function<void(QObject* Sender)>;

class TInkBaseCompletionProposal;

// Keeps three index spaces apart: items, shown rows and pixels. FPosition and the scroll bar count
// shown rows, while the owner's OnChange and the code list's OnPaintItem get item indexes. Many
// setters only store their value and show at the next paint or filter run; those that affect
// metrics recompute them.
class TInkBaseCompletionProposalForm : public QWidget {
 public:
  explicit TInkBaseCompletionProposalForm(TInkBaseCompletionProposal* AOwner);
  ~TInkBaseCompletionProposalForm() override;

  TInkBaseCompletionProposal* OwnerProposal() const { return FOwner; }

  // ---- list state
  QString CurrentString() const { return FCurrentString; }
  // Stores the filter and, in the code list, applies it: with MatchText the shown list is rebuilt,
  // otherwise the first match is selected.
  void SetCurrentString(const QString& Value);
  // Changes made through this reference do not reach the shown list by themselves;
  // SetCurrentString with MatchText, or SetAssignedList, carries them over.
  QStringList& ItemList() { return FItemList; }
  QStringList& InsertList() { return FInsertList; }
  // What the popup shows; each entry's object (AssignedObjects) is its ItemList index.
  QStringList& AssignedList() { return FAssignedList; }
  // Parallel to the shown list when filled by SetAssignedList or by filtering; edits made through
  // AssignedList() do not update it.
  const std::vector<int>& AssignedObjects() const { return FAssignedObjects; }
  // Replaces the shown list without touching the selected row or the scroll bar.
  void SetAssignedList(const QStringList& Value);
  int Position() const { return FPosition; }
  // Selects a shown row, scrolls to it and notifies the owner if the code list is visible. Setting
  // the current row again does nothing.
  void SetPosition(int Value);
  // Moves by a number of rows and stops at either end.
  void MoveSelection(int Delta);
  int LinesInWindow() const { return FLinesInWindow; }
  // Lasts until the next resize or SnapHeight, both of which work the number out again from the
  // height.
  void SetLinesInWindow(int Value) { FLinesInWindow = Value; }
  // Null once the editor has been destroyed, so callers test the result before each use.
  TCustomInkEdit* CurrentEditor() const { return FCurrentEditorRef ? FCurrentEditor : nullptr; }
  void SetCurrentEditor(TCustomInkEdit* Value);
  // The current editor as an object, also while it is being destroyed (no cast to the editor class).
  const QObject* CurrentEditorObject() const { return FCurrentEditorRef.data(); }
  // From shown row to item index; differs from the input only with MatchText.
  int LogicalToPhysicalIndex(int Index) const;
  // From item index to shown row, or -1 when the filter hides the item.
  int PhysicalToLogicalIndex(int Index) const;
  // Takes an item index, not a shown row. An empty filter matches everything.
  bool ItemMatches(int Index) const;
  bool IsEndOfToken(QChar C) const;

  bool CaseSensitive() const { return FCase; }
  void SetCaseSensitive(bool Value) { FCase = Value; }
  bool MatchText() const { return FMatchText; }
  // The shown list follows at the next SetCurrentString, but the index mapping reads the flag at
  // once.
  void SetMatchText(bool Value) { FMatchText = Value; }
  bool UsePrettyText() const { return FFormattedText; }
  void SetUsePrettyText(bool Value) { FFormattedText = Value; }
  bool UseInsertList() const { return FUseInsertList; }
  void SetUseInsertList(bool Value) { FUseInsertList = Value; }
  bool CenterTitle() const { return FCenterTitle; }
  void SetCenterTitle(bool Value);
  bool CompleteWithTab() const { return FCompleteWithTab; }
  void SetCompleteWithTab(bool Value) { FCompleteWithTab = Value; }
  bool CompleteWithEnter() const { return FCompleteWithEnter; }
  void SetCompleteWithEnter(bool Value) { FCompleteWithEnter = Value; }
  InkCompletionType DisplayType() const { return FDisplayKind; }
  // Neither resizes nor repaints; SizeBitmaps, SetSnappedSize and painting read the kind when they
  // next run.
  void SetDisplayType(InkCompletionType Value) { FDisplayKind = Value; }
  InkCompletionType DefaultType() const { return FDefaultKind; }
  void SetDefaultType(InkCompletionType Value) { FDefaultKind = Value; }
  QString EndOfTokenChr() const { return FEndOfTokenChr; }
  void SetEndOfTokenChr(const QString& Value) { FEndOfTokenChr = Value; }
  QString TriggerChars() const { return FTriggerChars; }
  void SetTriggerChars(const QString& Value) { FTriggerChars = Value; }
  int CurrentIndex() const { return FCurrentIndex; }
  void SetCurrentIndex(int Value) { FCurrentIndex = Value; }
  int CurrentLevel() const { return FCurrentLevel; }
  void SetCurrentLevel(int Value) { FCurrentLevel = Value; }

  // ---- painting properties
  QString Title() const { return FTitle; }
  // May add or remove the title strip, so the buffers are sized again.
  void SetTitle(const QString& Value);
  const QFont& Font() const { return FFont; }
  void SetFont(const QFont& Value);
  const QFont& TitleFont() const { return FTitleFont; }
  void SetTitleFont(const QFont& Value);
  TColor TitleFontColor() const { return FTitleFontColor; }
  void SetTitleFontColor(TColor Value) { FTitleFontColor = Value; }
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor Value) { FFontColor = Value; }
  TProposalColumns& Columns() { return *FColumns; }
  TInkImageList* Images() const { return FImages.data(); }
  // The form does not own the image list.
  void SetImages(TInkImageList* Value) { FImages = Value; }
  int ItemHeight() const { return FItemHeight; }
  // 0 or less makes the rows follow the font height.
  void SetItemHeight(int Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value) { FMargin = Value; }
  bool Resizeable() const { return FResizeable; }
  void SetResizeable(bool Value) { FResizeable = Value; }
  TColor ClSelect() const { return FClSelect; }
  void SetClSelect(TColor Value) { FClSelect = Value; }
  TColor ClSelectedText() const { return fClSelectText; }
  void SetClSelectedText(TColor Value) { fClSelectText = Value; }
  TColor ClBackground() const { return fClBackGround; }
  void SetClBackground(TColor Value) { fClBackGround = Value; }
  TColor ClTitleBackground() const { return FClTitleBackground; }
  void SetClTitleBackground(TColor Value) { FClTitleBackground = Value; }
  TColor ClBorder() const { return fClBorder; }
  void SetClBorder(TColor Value) { fClBorder = Value; }

  // ---- metrics
  int EffectiveItemHeight() const { return FEffectiveItemHeight; }
  int FontHeight() const { return FFontHeight; }
  int TitleFontHeight() const { return FTitleFontHeight; }
  // Height of the title strip: 0 without a title, otherwise the title font height plus 4.
  int TitleHeight() const { return FHeightBuffer; }
  int ScrollBarWidth() const;
  static int SystemFrameHeight();
  QScrollBar* Scrollbar() const { return FScrollbar; }
  // Also updates the title strip's height in the code list, so it has to run before
  // LayoutScrollBar when the title or its font changes.
  void SizeBitmaps();
  void LayoutScrollBar();
  // A height request of the code list snaps to whole rows (at least one).
  int SnapHeight(int RequestedHeight);
  // For the code list the height is snapped to whole rows and the width kept at least as wide as
  // frame and scroll bar; hints take the size as given.
  void SetSnappedSize(int W, int H);
  // Renders the window as it paints itself (tests and the paint handler).
  void PaintContents(QPainter& Canvas);
  // A measuring canvas in Font, as the window's own.
  int MeasureText(const QString& Text);

  // ---- input
  virtual void WideKeyPress(QChar Key);
  // Handles keys that do not type text. Does nothing unless the code list is shown.
  void KeyDown(int Key, TShiftState Shift);
  void SelectRowAt(int Y);
  // Delta is in the wheel's units of 120 per notch and may come in fractions of that.
  void WheelDelta(int Delta, bool Ctrl);

  // ---- events
  std::function<void(QObject* Sender, QChar& Key)> OnKeyPress;
  // Setting CustomDraw to true tells the form to skip its own drawing of that row.
  TInkBaseCompletionProposalPaintItem OnPaintItem;
  TInkBaseCompletionProposalMeasureItem OnMeasureItem;
  TCompletionChange OnChangePosition;
  // EndToken is the character that ended the token, or null for Tab, Enter and space.
  TValidateEvent OnValidate;
  // The form does not hide itself on cancel; that is up to the handler.
  TInkNotifyEvent OnCancel;
  TInkNotifyEvent OnDblClick;
  TCompletionParameter OnParameterToken;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void changeEvent(QEvent* e) override;
  // Returning false stops Qt from using Tab to move the focus, so the key reaches keyPressEvent.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void RecalcItemHeight();
  void PaintCodeList(QPainter& Canvas);
  void PaintHint(QPainter& Canvas);
  void ResetCanvas(QPainter& Canvas) const;
  void ScrollbarChanged(int Value);
  void ScrollbarAction();
  void EditorKey(TInkEditorCommand Command, QChar C = QChar());

  TInkBaseCompletionProposal* FOwner;
  QString FCurrentString;
  // The insert list is matched to the item list by index, and the shown list is what is painted.
  QStringList FItemList, FInsertList, FAssignedList;
  // For each shown entry its item index, filled along with FAssignedList.
  std::vector<int> FAssignedObjects;
  // The selected row within FAssignedList, not an item index.
  int FPosition = 0;
  // Whole rows that fit below the title strip; paging and scrolling rely on it.
  int FLinesInWindow = 0;
  int FTitleFontHeight = 0;
  int FFontHeight = 0;
  QScrollBar* FScrollbar = nullptr;
  TColor FClSelect, fClSelectText, FClTitleBackground, fClBackGround, fClBorder;
  QPixmap Bitmap, TitleBitmap;
  TCustomInkEdit* FCurrentEditor = nullptr;  // valid while FCurrentEditorRef is set
  // Tracks the editor's lifetime, as a plain pointer cannot tell that its object is gone.
  QPointer<QObject> FCurrentEditorRef;
  QString FTitle;
  QFont FTitleFont, FFont;
  TColor FTitleFontColor, FFontColor;
  bool FResizeable = true;
  int FItemHeight = 0;
  int FMargin = 2;
  // The row height in use: FItemHeight if positive, otherwise FFontHeight. Code that divides by it
  // checks for 0 first.
  int FEffectiveItemHeight = 0;
  // Becomes null by itself when the image list is destroyed.
  QPointer<TInkImageList> FImages;
  bool FCase = false;
  bool FMatchText = false;
  bool FFormattedText = false;
  bool FCenterTitle = true;
  bool FUseInsertList = false;
  bool FCompleteWithTab = false;
  bool FCompleteWithEnter = false;
  // Wheel movement not yet worth a full notch, kept with its sign between events.
  int FMouseWheelAccumulator = 0;
  InkCompletionType FDisplayKind = ctCode;
  InkCompletionType FDefaultKind = ctCode;
  QString FEndOfTokenChr;
  QString FTriggerChars;
  int FCurrentIndex = 0;
  int FCurrentLevel = 0;
  // The editor's caret setting from before the popup was shown, restored on hiding.
  bool OldShowCaret = false;
  int FHeightBuffer = 0;
  std::unique_ptr<TProposalColumns> FColumns;
  // True until the constructor has measured the fonts; keeps resizeEvent from sizing the buffers
  // too early.
  bool FCreating = true;
  // True while SetPosition moves the scroll bar, so that the resulting signal does not change the
  // selection again.
  bool FSettingPosition = false;
};
