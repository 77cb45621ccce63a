/*
 * Runs the completion popup: filter text narrows a list or moves within it, and keys, mouse, wheel
 * and scroll bar move the one selected row. SetCurrentString applies the filter and either
 * rebuilds the shown list or calls SetPosition, which scrolls the row into view and reports it
 * through the owner. Keys that also act on the text go on to the current editor, while accepting
 * and cancelling are left to OnValidate and OnCancel. Fonts and title determine FHeightBuffer and
 * the row height, which painting, scrolling and hit testing share, so these must be measured
 * before buffers are sized.
 */
#include "editor/completion/InkCompletionForm.h"

#include "editor/InkCanvasText.h"
#include "editor/InkColors.h"
#include "editor/completion/InkCompletionProposal.h"
#include "editor/widget/InkEdit.h"

#include <QApplication>
#include <QCollator>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

QColor Qc(TColor c) { return TColorToQColor(InkColorToRGB(c)); }

const QString MeasureSample = QStringLiteral("CompletionProposal");

// The dialog font of the system where the named one is missing.
QFont DialogFont(bool Bold) {
  QFont f(QStringLiteral("MS Shell Dlg 2"));
  if (!QFontInfo(f).exactMatch()) f = QApplication::font();
  f.setPointSize(8);
  f.setBold(Bold);
  return f;
}

}  // namespace

TInkBaseCompletionProposalForm::TInkBaseCompletionProposalForm(TInkBaseCompletionProposal* AOwner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FOwner(AOwner),
      FClSelect(clHighlight),
      fClSelectText(clHighlightText),
      FClTitleBackground(clBtnFace),
      fClBackGround(clWindow),
      fClBorder(clBtnFace),
      FTitleFont(DialogFont(true)),
      FFont(DialogFont(false)),
      FTitleFontColor(clSystemColor | 18),
      FFontColor(clWindowText),
      FColumns(std::make_unique<TProposalColumns>(AOwner)) {
  // The window paints its own pixels from the back buffers; without these two attributes Qt would
  // erase the background before each paint and the popup would flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  FScrollbar = new QScrollBar(Qt::Vertical, this);
  // The form handles the keyboard itself, so a click on the scroll bar must not take the focus.
  FScrollbar->setFocusPolicy(Qt::NoFocus);
  QObject::connect(FScrollbar, &QScrollBar::valueChanged, this, [this](int v) { ScrollbarChanged(v); });
  // valueChanged also fires for setValue calls, actionTriggered does not, so handing the focus
  // back to the editor hangs on this signal and not on that one.
  QObject::connect(FScrollbar, &QScrollBar::actionTriggered, this, [this](int) { ScrollbarAction(); });
  RecalcItemHeight();
  FTitleFontHeight = QFontMetrics(FTitleFont).height();
  resize(260, 100);
  // resizeEvent leaves the back buffers alone while FCreating is set; by now both font heights
  // that SizeBitmaps relies on are measured.
  FCreating = false;
  SizeBitmaps();
}

TInkBaseCompletionProposalForm::~TInkBaseCompletionProposalForm() = default;

int TInkBaseCompletionProposalForm::MeasureText(const QString& Text) { return QFontMetrics(FFont).horizontalAdvance(Text); }

int TInkBaseCompletionProposalForm::ScrollBarWidth() const { return FScrollbar->sizeHint().width(); }

int TInkBaseCompletionProposalForm::SystemFrameHeight() {
  return QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

// The row height is the larger of the sample's bounding box and the font's line height, unless
// FItemHeight is positive. With a font height of 13, FItemHeight 0 gives rows of 13 and
// FItemHeight 16 gives rows of 16. FFontHeight keeps the 13, which painting needs to centre
// formatted text in the row.
void TInkBaseCompletionProposalForm::RecalcItemHeight() {
  FFontHeight = QFontMetrics(FFont).boundingRect(MeasureSample).height();
  FFontHeight = std::max(FFontHeight, QFontMetrics(FFont).height());
  FEffectiveItemHeight = FItemHeight > 0 ? FItemHeight : FFontHeight;
}

void TInkBaseCompletionProposalForm::SetFont(const QFont& Value) {
  FFont = Value;
  RecalcItemHeight();
  SizeBitmaps();
}

void TInkBaseCompletionProposalForm::SetTitleFont(const QFont& Value) {
  FTitleFont = Value;
  FTitleFontHeight = QFontMetrics(FTitleFont).height();
  SizeBitmaps();
}

void TInkBaseCompletionProposalForm::SetItemHeight(int Value) {
  FItemHeight = Value;
  RecalcItemHeight();
}

void TInkBaseCompletionProposalForm::SetTitle(const QString& Value) {
  FTitle = Value;
  SizeBitmaps();
}

void TInkBaseCompletionProposalForm::SetCenterTitle(bool Value) {
  FCenterTitle = Value;
  update();
}

// In the code list the item buffer leaves out the scroll bar and the title strip, which has a
// buffer of its own; a hint uses one buffer for the whole window. At 260 x 100 with a title font
// height of 13 and a scroll bar 16 wide, FHeightBuffer is 17, Bitmap 244 x 83 and TitleBitmap 260
// x 17. The minimum of 1 avoids a null pixmap, on which no QPainter can begin.
void TInkBaseCompletionProposalForm::SizeBitmaps() {
  const int cw = width(), ch = height();
  if (FDisplayKind == ctCode) {
    FHeightBuffer = FTitle.isEmpty() ? 0 : FTitleFontHeight + 4;
    const int sw = ScrollBarWidth();
    if (cw >= sw && ch >= FHeightBuffer) Bitmap = QPixmap(std::max(1, cw - sw), std::max(1, ch - FHeightBuffer));
    if (cw > 0 && FHeightBuffer > 0) TitleBitmap = QPixmap(cw, FHeightBuffer);
  } else if (cw > 0 && ch > 0) {
    Bitmap = QPixmap(cw, ch);
  }
}

// The scroll bar's value is the index of the topmost shown row, so its range ends at entries minus
// visible rows: 30 entries with 8 visible give 0 to 22. A list that fits gets the range 0 to 0,
// which also pulls the value back to 0. setRange may change the value and so call
// ScrollbarChanged.
void TInkBaseCompletionProposalForm::LayoutScrollBar() {
  if (FDisplayKind != ctCode) return;
  const int sw = ScrollBarWidth();
  FScrollbar->setGeometry(width() - sw, FHeightBuffer, sw, height() - FHeightBuffer);
  const int entries = static_cast<int>(FAssignedList.size());
  if (entries < FLinesInWindow) {
    FScrollbar->setPageStep(0);
    FScrollbar->setRange(0, 0);
    FScrollbar->setEnabled(false);
  } else {
    const int max = entries - FLinesInWindow;
    FScrollbar->setRange(0, max);
    if (max != 0) {
      FScrollbar->setPageStep(std::max(1, FLinesInWindow));
      FScrollbar->setSingleStep(1);
      FScrollbar->setEnabled(true);
    } else {
      FScrollbar->setEnabled(false);
    }
  }
}

// Rounds down to whole rows and stores the row count in FLinesInWindow on the way. With a frame of
// 1, a title strip of 17 and rows of 13, a request of 100 leaves 81, which holds 6 rows, and the
// result is 6 * 13 + 17 + 2 = 97. A zero row height gives no rows and just the title and frame.
int TInkBaseCompletionProposalForm::SnapHeight(int RequestedHeight) {
  const int frame = 2 * SystemFrameHeight();
  int rows = 0;
  if (FEffectiveItemHeight != 0) rows = std::max(1, (RequestedHeight - frame - FHeightBuffer) / FEffectiveItemHeight);
  FLinesInWindow = rows;
  return rows * FEffectiveItemHeight + FHeightBuffer + frame;
}

void TInkBaseCompletionProposalForm::SetSnappedSize(int W, int H) {
  if (FDisplayKind == ctCode) {
    // SnapHeight subtracts the title strip, so its height is brought up to date first; SizeBitmaps
    // would do so only after the resize.
    FHeightBuffer = FTitle.isEmpty() ? 0 : FTitleFontHeight + 4;
    H = SnapHeight(H);
    W = std::max(W, 2 * SystemFrameHeight() + ScrollBarWidth());
  }
  resize(W, H);
}

void TInkBaseCompletionProposalForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (FEffectiveItemHeight != 0) FLinesInWindow = (height() - FHeightBuffer) / FEffectiveItemHeight;
  if (!FCreating) SizeBitmaps();
  // Comes after the row count and the title height are updated, as the scroll bar's range and
  // place are derived from them.
  LayoutScrollBar();
  update();
}

// ---------------------------------------------------------------- list state

void TInkBaseCompletionProposalForm::SetAssignedList(const QStringList& Value) {
  FAssignedList = Value;
  // The objects restart as the identity, entry i standing for item i, so the given list is taken
  // to run parallel to the item list.
  FAssignedObjects.clear();
  for (int i = 0; i < Value.size(); ++i) FAssignedObjects.push_back(i);
}

// Turns a shown row into an item index. With items foo, bar, fob and the filter "fo",
// FAssignedObjects is {0, 2}, so row 1 gives 2. Without FMatchText, or for a row out of range, the
// index comes back unchanged.
int TInkBaseCompletionProposalForm::LogicalToPhysicalIndex(int Index) const {
  if (FMatchText && Index >= 0 && Index < static_cast<int>(FAssignedObjects.size()))
    return FAssignedObjects[static_cast<size_t>(Index)];
  return Index;
}

// The reverse search: in the same example item 2 gives row 1, while item 1 gives -1 because the
// filter left it out.
int TInkBaseCompletionProposalForm::PhysicalToLogicalIndex(int Index) const {
  if (!FMatchText) return Index;
  for (size_t i = 0; i < FAssignedObjects.size(); ++i)
    if (FAssignedObjects[i] == Index) return static_cast<int>(i);
  return -1;
}

bool TInkBaseCompletionProposalForm::ItemMatches(int Index) const {
  if (FCurrentString.isEmpty()) return true;
  QString text;
  // With an insert list, the filter is compared with the text to be inserted rather than the text
  // displayed.
  if (FUseInsertList) {
    // An insert list shorter than the item list has nothing to match for the rest.
    if (Index < 0 || Index >= FInsertList.size()) return false;
    text = FInsertList.at(Index);
  } else {
    text = FItemList.at(Index);
    // Markup is stripped first, or its codes would count as part of the prefix.
    if (FFormattedText) text = PlainItemText(text);
  }
  // Cutting the text to the filter's length turns the comparison into a prefix test: for the
  // filter "str", "String" is cut to "Str", which matches unless FCase is set.
  const QString head = text.left(FCurrentString.size());
  if (FCase) return head == FCurrentString;
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator.compare(head, FCurrentString) == 0;
}

bool TInkBaseCompletionProposalForm::IsEndOfToken(QChar C) const {
  // The editor's word breaks count only if the owner's options ask for them; FEndOfTokenChr
  // applies in either case.
  if (FOwner && FOwner->Options().contains(scoConsiderWordBreakChars) && CurrentEditor() &&
      CurrentEditor()->IsWordBreakChar(C))
    return true;
  return FEndOfTokenChr.contains(C);
}

void TInkBaseCompletionProposalForm::SetCurrentString(const QString& Value) {
  FCurrentString = Value;
  // Hints have no filtered list or selection, so they only remember the string.
  if (FDisplayKind != ctCode) return;
  if (FMatchText) {
    FAssignedList.clear();
    FAssignedObjects.clear();
    for (int i = 0; i < FItemList.size(); ++i) {
      if (ItemMatches(i)) {
        FAssignedList << FItemList.at(i);
        FAssignedObjects.push_back(i);
      }
    }
    // The range has to fit the rebuilt list before the scroll bar is moved to its top.
    LayoutScrollBar();
    FPosition = 0;
    // FPosition is already 0, so ScrollbarChanged finds the selected row in a window of at least
    // one row and merely repaints.
    FScrollbar->setValue(0);
    // The owner is told directly: SetPosition(0) would return early because the position is
    // already 0, although row 0 may now be a different item.
    if (isVisible() && FOwner && FOwner->OnChange) FOwner->OnChange(FOwner, LogicalToPhysicalIndex(FPosition));
    update();
  } else {
    // Without FMatchText the list stays whole and the selection jumps to the first match, or to
    // row 0 when nothing matches.
    int first = 0;
    for (int i = 0; i < FItemList.size(); ++i) {
      if (ItemMatches(i)) {
        first = i;
        break;
      }
    }
    SetPosition(first);
  }
}

void TInkBaseCompletionProposalForm::SetPosition(int Value) {
  // Negative values become 0, but a value past the last row is ignored, not clamped. With an empty
  // list the limit is -1, so every value is rejected.
  Value = std::max(0, Value);
  if (Value == FPosition || Value > FAssignedList.size() - 1) return;
  FPosition = Value;
  const int top = FScrollbar->value();
  // setValue calls ScrollbarChanged at once; the flag makes that call only repaint instead of
  // choosing a row itself.
  FSettingPosition = true;
  // Scrolls just far enough to show the row. With top row 0 and 6 visible rows, going to row 9
  // sets the scroll bar to 9 - 6 + 1 = 4, so rows 4 to 9 show.
  if (Value < top)
    FScrollbar->setValue(Value);
  else if (Value > top + FLinesInWindow - 1)
    FScrollbar->setValue(Value - FLinesInWindow + 1);
  FSettingPosition = false;
  if (isVisible() && FDisplayKind == ctCode && FOwner && FOwner->OnChange)
    FOwner->OnChange(FOwner, LogicalToPhysicalIndex(Value));
  update();
}

void TInkBaseCompletionProposalForm::MoveSelection(int Delta) {
  const int count = static_cast<int>(FAssignedList.size());
  // SetPosition ignores a target past the end, so the downward step is limited here: in a list of
  // 10, moving 6 rows from row 7 lands on row 9.
  if (Delta <= 0)
    SetPosition(std::max(0, FPosition + Delta));
  else
    SetPosition(FPosition + Delta < count ? FPosition + Delta : count - 1);
}

void TInkBaseCompletionProposalForm::ScrollbarChanged(int Value) {
  // A selection still in view stays; otherwise it moves to the new top row. With 6 visible rows
  // and row 2 selected, scrolling to 4 selects row 4.
  if (FSettingPosition || (FPosition >= Value && FPosition < Value + FLinesInWindow))
    update();
  else
    SetPosition(Value);
  update();
}

void TInkBaseCompletionProposalForm::ScrollbarAction() {
  TCustomInkEdit* Editor = CurrentEditor();
  if (!Editor) return;
  Editor->SetFocus();
  // Switching the always-shown caret off and on makes it reappear.
  const bool shown = Editor->AlwaysShowCaret();
  Editor->SetAlwaysShowCaret(!shown);
  Editor->SetAlwaysShowCaret(shown);
}

// ---------------------------------------------------------------- painting

void TInkBaseCompletionProposalForm::ResetCanvas(QPainter& Canvas) const {
  // The pen is left in the background colour, so text drawn after this needs its pen set again, as
  // the callers do.
  Canvas.setPen(Qc(fClBackGround));
  Canvas.setBrush(Qc(fClBackGround));
  Canvas.setFont(FFont);
}

void TInkBaseCompletionProposalForm::PaintCodeList(QPainter& Canvas) {
  const int cw = width(), ch = height();
  const int sw = ScrollBarWidth();
  if (Bitmap.isNull()) SizeBitmaps();
  {
    // The block ends this painter before Bitmap is drawn to the window.
    QPainter bc(&Bitmap);
    ResetCanvas(bc);
    bc.fillRect(QRect(0, 0, cw, ch), Qc(fClBackGround));
    bc.setPen(Qc(FFontColor));
    const int h = FEffectiveItemHeight;
    const int count = static_cast<int>(FAssignedList.size());
    const int top = FScrollbar->value();
    // The loop runs one row beyond FLinesInWindow so that a partly visible last row is drawn too;
    // the check on index stops it at the end of the list.
    for (int r = 0; r <= std::min(count - 1, FLinesInWindow); ++r) {
      const int index = r + top;
      if (index >= count) break;
      const bool selected = index == FPosition;
      const QRect row(0, r * h, cw - sw, h);
      if (selected) {
        bc.fillRect(row, Qc(FClSelect));
        bc.setPen(Qc(fClSelectText));
      }
      bool custom = false;
      // The handler gets the item index, not the shown row, and draws over the selection colour
      // already filled in.
      if (OnPaintItem) OnPaintItem(this, LogicalToPhysicalIndex(index), bc, row, custom);
      // A handler may leave its own pen, brush or font behind, so these are reset before the next
      // row.
      if (custom) {
        ResetCanvas(bc);
        bc.setPen(Qc(FFontColor));
        continue;
      }
      // Formatted text is centred in the row by FFontHeight, whereas plain text starts at the
      // row's top edge.
      if (FFormattedText)
        DrawItemMarkup(bc, QRect(FMargin, r * h + (h - FFontHeight) / 2, Bitmap.width() - FMargin, h),
                       FAssignedList.at(index), selected, FColumns.get(), FImages.data());
      else
        CanvasTextOut(bc, FMargin, r * h, FAssignedList.at(index));
      if (selected) {
        ResetCanvas(bc);
        bc.setPen(Qc(FFontColor));
      }
    }
  }
  Canvas.drawPixmap(0, FHeightBuffer, Bitmap);
  Canvas.setPen(Qc(fClBorder));
  Canvas.drawLine(0, 0, cw, 0);
  Canvas.drawLine(0, 0, 0, ch - 1);
  Canvas.drawLine(0, ch - 1, cw, ch - 1);
  if (!FTitle.isEmpty() && !TitleBitmap.isNull()) {
    QPainter tc(&TitleBitmap);
    tc.fillRect(QRect(0, 0, cw + 1, FHeightBuffer), Qc(FClTitleBackground));
    tc.setPen(Qc(clSystemColor | 16));
    tc.drawLine(cw, FHeightBuffer - 1, 0, FHeightBuffer - 1);
    tc.setFont(FTitleFont);
    tc.setPen(Qc(FTitleFontColor));
    int x = 2;
    // A title too wide to centre starts at 2 and is not pushed off the left edge.
    if (FCenterTitle) x = std::max(2, (TitleBitmap.width() - CanvasTextWidth(tc, FTitle)) / 2);
    tc.setBrush(Qt::NoBrush);
    CanvasTextRect(tc, QRect(0, 0, cw, FHeightBuffer), x, 1, FTitle);
    // TitleBitmap's painter has to end before the pixmap is drawn to the window.
    tc.end();
    Canvas.drawPixmap(0, 0, TitleBitmap);
  }
}

void TInkBaseCompletionProposalForm::PaintHint(QPainter& Canvas) {
  const int cw = width(), ch = height();
  // SetDisplayType does not rebuild the buffers, so Bitmap may still have the smaller size of the
  // code list.
  if (Bitmap.size() != size()) Bitmap = QPixmap(std::max(1, cw), std::max(1, ch));
  {
    QPainter bc(&Bitmap);
    ResetCanvas(bc);
    bc.fillRect(QRect(0, 0, cw, ch), Qc(fClBackGround));
    bc.setPen(Qc(clSystemColor | 22));  // 3-D light
    bc.drawLine(0, 0, cw - 1, 0);
    bc.drawLine(0, 0, 0, ch - 1);
    bc.setPen(Qc(clSystemColor | 21));  // 3-D dark shadow
    bc.drawLine(0, ch - 1, cw - 1, ch - 1);
    bc.drawLine(cw - 1, 0, cw - 1, ch - 1);
    bc.setPen(Qc(FFontColor));
    const int h = FEffectiveItemHeight;
    // A hint does not scroll: every line is drawn from the top, and the row number is passed to
    // the handler without index mapping.
    for (int i = 0; i < FAssignedList.size(); ++i) {
      bool custom = false;
      if (OnPaintItem) OnPaintItem(this, i, bc, QRect(0, i * h + FMargin, cw, h), custom);
      if (custom) {
        ResetCanvas(bc);
        bc.setPen(Qc(FFontColor));
        continue;
      }
      QString text = FAssignedList.at(i);
      // Only the first line of a parameter hint is reworked for the current parameter, and only if
      // the owner formats parameters.
      if (i == 0 && FDisplayKind == ctParams && FOwner && FOwner->FormatParams())
        text = BoldParameterList(text, FCurrentIndex);
      DrawItemMarkup(bc, QRect(FMargin + 1, i * h + (h - FFontHeight) / 2 + FMargin, Bitmap.width() - 1 - FMargin - 1, h),
                     text, false, nullptr, FImages.data());
    }
  }
  Canvas.drawPixmap(0, 0, Bitmap);
}

void TInkBaseCompletionProposalForm::PaintContents(QPainter& Canvas) {
  if (FDisplayKind == ctCode)
    PaintCodeList(Canvas);
  else
    PaintHint(Canvas);
}

void TInkBaseCompletionProposalForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintContents(p);
}

// ---------------------------------------------------------------- input

void TInkBaseCompletionProposalForm::EditorKey(TInkEditorCommand Command, QChar C) {
  if (CurrentEditor()) CurrentEditor()->CommandProcessor(Command, C, nullptr);
}

void TInkBaseCompletionProposalForm::KeyDown(int Key, TShiftState Shift) {
  if (FDisplayKind != ctCode) return;
  const bool ctrl = Shift.contains(ssCtrl);
  switch (Key) {
    case Qt::Key_Backspace:
    case Qt::Key_Left: {
      // Backspace together with any modifier leaves both filter and editor alone here.
      if (Key == Qt::Key_Backspace && !Shift.empty()) break;
      const TInkEditorCommand cmd = Key == Qt::Key_Backspace ? ecDeleteLastChar : ecLeft;
      // With no filter left, the step takes the caret in front of the text being completed, so the
      // popup is cancelled. Otherwise filter and editor both go back one character, "pri" becoming
      // "pr".
      if (FCurrentString.isEmpty()) {
        EditorKey(cmd);
        if (OnCancel) OnCancel(this);
      } else {
        SetCurrentString(FCurrentString.left(FCurrentString.size() - 1));
        EditorKey(cmd);
      }
      break;
    }
    case Qt::Key_Tab:
      // Tab and Enter are used up even when they are not set to complete.
      if (FCompleteWithTab && OnValidate) OnValidate(this, Shift, QChar());
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (FCompleteWithEnter && OnValidate) OnValidate(this, Shift, QChar());
      break;
    case Qt::Key_Escape:
      if (OnCancel) OnCancel(this);
      break;
    case Qt::Key_PageUp:
      MoveSelection(-FLinesInWindow);
      break;
    case Qt::Key_PageDown:
      MoveSelection(FLinesInWindow);
      break;
    case Qt::Key_Home:
      SetPosition(0);
      break;
    case Qt::Key_End:
      SetPosition(static_cast<int>(FAssignedList.size()) - 1);
      break;
    case Qt::Key_Up:
      if (ctrl)
        SetPosition(0);
      else
        MoveSelection(-1);
      break;
    case Qt::Key_Down:
      if (ctrl)
        SetPosition(static_cast<int>(FAssignedList.size()) - 1);
      else
        MoveSelection(1);
      break;
    case Qt::Key_Right:
      if (CurrentEditor()) {
        const QString line = CurrentEditor()->LineText();
        const int x = CurrentEditor()->CaretX();
        // CaretX counts from 1, so caret 3 in "abcd" reads 'c'. Past the end of the line a space
        // stands in for the missing character.
        const QChar c = x <= line.size() ? line.at(x - 1) : QLatin1Char(' ');
        if (IsEndOfToken(c)) {
          if (OnCancel) OnCancel(this);
        } else {
          SetCurrentString(FCurrentString + c);
        }
        // The caret moves only after the character was read, and it moves even when the popup was
        // cancelled.
        EditorKey(ecRight);
      }
      break;
    case Qt::Key_Delete:
      // Delete removes text after the caret, which the filter does not cover, so the filter stays.
      EditorKey(ecDeleteChar);
      break;
    default:
      break;
  }
  update();
}

void TInkBaseCompletionProposalForm::WideKeyPress(QChar Key) {
  if (Key.unicode() == 0) return;
  // KeyDown has already shortened the filter and edited the text; only OnKeyPress still needs to
  // hear of the backspace.
  if (Key.unicode() == 8) {
    if (OnKeyPress) OnKeyPress(this, Key);
  } else if (Key.unicode() == 13 || Key.unicode() == 27) {
    // handled as keys
  } else if (Key.unicode() >= 32) {
    // A character that ends the token accepts the selection first: '(' is passed on as the end
    // token, a space as a null QChar. It then still joins the filter and reaches OnKeyPress.
    if (IsEndOfToken(Key) && OnValidate) OnValidate(this, {}, Key == QLatin1Char(' ') ? QChar() : Key);
    SetCurrentString(FCurrentString + Key);
    if (OnKeyPress) OnKeyPress(this, Key);
  } else {
    // Other control characters go straight to the editor and close the popup.
    if (CurrentEditor()) CurrentEditor()->CommandProcessor(ecChar, Key, nullptr);
    if (OnCancel) OnCancel(this);
  }
  update();
}

void TInkBaseCompletionProposalForm::keyPressEvent(QKeyEvent* e) {
  // Accepting the event keeps Qt from passing the key on to a parent, even for hints, which ignore
  // it.
  e->accept();
  if (FDisplayKind != ctCode) return;
  int key = 0;
  TShiftState shift;
  InkKeyFromQt(e->key(), e->modifiers(), key, shift);
  switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Delete:
      KeyDown(key, shift);
      // Backspace counts both as a key and as a character, so it takes both paths.
      if (key == Qt::Key_Backspace) WideKeyPress(QChar(8));
      return;
    default:
      break;
  }
  // The characters the key typed, as the character handler reads them.
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return;
  for (QChar c : e->text()) WideKeyPress(c);
}

void TInkBaseCompletionProposalForm::SelectRowAt(int Y) {
  if (FEffectiveItemHeight <= 0) return;
  // Y is measured from the window's top. With a title strip of 17, rows of 13 and top row 4, Y =
  // 50 gives 33 / 13 = 2 and so row 6. A click below the last entry is ignored by SetPosition.
  SetPosition((Y - FHeightBuffer) / FEffectiveItemHeight + FScrollbar->value());
}

void TInkBaseCompletionProposalForm::mousePressEvent(QMouseEvent* e) {
  if (FDisplayKind == ctCode) SelectRowAt(static_cast<int>(e->position().y()));
}

void TInkBaseCompletionProposalForm::mouseDoubleClickEvent(QMouseEvent* e) {
  if (FDisplayKind != ctCode) return;
  // The row is selected before the handler runs, so the handler finds the clicked entry as the
  // current one.
  SelectRowAt(static_cast<int>(e->position().y()));
  if (OnDblClick) OnDblClick(this);
}

void TInkBaseCompletionProposalForm::WheelDelta(int Delta, bool Ctrl) {
  // Ctrl scrolls by a whole page per notch; otherwise the system's line count applies, limited to
  // a page.
  int lines = FLinesInWindow;
  if (!Ctrl) {
    lines = QApplication::wheelScrollLines();
    if (lines == -1 || lines > FLinesInWindow) lines = FLinesInWindow;
  }
  FMouseWheelAccumulator += Delta;
  // Fine-grained wheels send less than 120 per event, so the rest is carried over: two deltas of
  // 80 give no notch, then one with 40 left. A positive delta moves the selection up.
  const int notches = FMouseWheelAccumulator / 120;
  FMouseWheelAccumulator %= 120;
  if (notches != 0) SetPosition(FPosition - notches * lines);
}

void TInkBaseCompletionProposalForm::wheelEvent(QWheelEvent* e) {
  WheelDelta(e->angleDelta().y(), (e->modifiers() & Qt::ControlModifier) != 0);
  e->accept();
}

void TInkBaseCompletionProposalForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (CurrentEditor()) {
    // hideEvent puts this value back, so the popup's change to the caret lasts only while it is
    // shown.
    OldShowCaret = CurrentEditor()->AlwaysShowCaret();
    CurrentEditor()->SetAlwaysShowCaret(CurrentEditor()->hasFocus() || CurrentEditor()->viewport()->hasFocus());
  }
  if (FOwner && FOwner->OnShow) FOwner->OnShow(this);
}

void TInkBaseCompletionProposalForm::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (CurrentEditor()) {
    CurrentEditor()->SetAlwaysShowCaret(OldShowCaret);
    // Undoes the AddFocusControl call made in changeEvent.
    CurrentEditor()->RemoveFocusControl(this);
  }
  if (FDisplayKind == ctCode && FOwner) {
    // Hands the owner the width and row count the list ended with.
    FOwner->SetWidth(width());
    FOwner->SetNbLinesInWindow(FLinesInWindow);
  }
  if (FOwner && FOwner->OnClose) FOwner->OnClose(this);
}

void TInkBaseCompletionProposalForm::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    if (FDisplayKind == ctCode && CurrentEditor()) CurrentEditor()->AddFocusControl(this);
  } else if (isVisible() && FOwner) {
    FOwner->Deactivate();
  }
}

void TInkBaseCompletionProposalForm::SetCurrentEditor(TCustomInkEdit* Value) {
  // Both are set together: the QPointer clears itself when the editor is destroyed, and
  // CurrentEditor then returns null instead of the stale plain pointer.
  FCurrentEditor = Value;
  FCurrentEditorRef = Value;
}
