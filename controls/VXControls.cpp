/*
 * Implements input controls that can filter or refuse user input, and a progress bar driven by
 * step counts. The edit box cleans its text after each user edit and once more on losing focus,
 * while the combo box and check box block input in their event handlers, leaving changes from code
 * possible. The progress bar owns a marquee hook and tells it about each mode switch. Both IsEmpty
 * methods share CheckEntered, which returns true when a value is present.
 */
#include "controls/VXControls.h"

#include "common/MessageDialogs.h"

#include "controls/ProgressBarMarquee.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>

#include <cmath>

TVXEdit::TVXEdit(QWidget* Parent) : QLineEdit(Parent) {
  // textEdited is sent for user edits but not for setText, so the correction below does not call
  // this handler again, and text set by code is not filtered here.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& Text) {
    if (!FOnlyNumbers) return;
    const QString Kept = FilterNumbers(Text);
    if (Kept != Text) {
      // The cursor moves back by the number of characters removed: "12a3" with the cursor at 3
      // becomes "123" with the cursor at 2.
      const int Pos = cursorPosition() - (Text.size() - Kept.size());
      setText(Kept);
      setCursorPosition(std::max(0, Pos));
    }
  });
}

// Dots may repeat, but a comma, minus or plus is kept once, and plus needs no switch. With commas
// and negatives allowed, "1,2,a-3" becomes "1,2-3".
QString TVXEdit::FilterNumbers(const QString& Text) const {
  QString Result;
  bool Minus = false, Plus = false, Comma = false;
  for (QChar C : Text) {
    if (C.isDigit() && C.unicode() < 128) Result += C;
    else if (C == QLatin1Char('.') && NumbersWithDots) Result += C;
    else if (C == QLatin1Char(',') && NumbersWithSpots && !Comma) {
      Result += C;
      Comma = true;
    } else if (C == QLatin1Char('-') && NumbersAllowNegative && !Minus) {
      Result += C;
      Minus = true;
    } else if (C == QLatin1Char('+') && !Plus) {
      Result += C;
      Plus = true;
    }
  }
  return Result;
}

void TVXEdit::keyPressEvent(QKeyEvent* Event) { QLineEdit::keyPressEvent(Event); }

void TVXEdit::focusOutEvent(QFocusEvent* Event) {
  // While typing a "-" may stand anywhere; leaving the box keeps it only in front.
  if (FOnlyNumbers && NumbersAllowNegative) {
    const QString T = text();
    const int Minus = T.indexOf(QLatin1Char('-'));
    // "12-3" becomes "123", while "-5" has its minus at index 0 and stays.
    if (Minus > 0) setText(T.left(Minus) + T.mid(Minus + 1));
  }
  QLineEdit::focusOutEvent(Event);
}

void TVXEdit::SetEditable(bool Value) {
  setReadOnly(!Value);
  setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

TVXComboBox::TVXComboBox(QWidget* Parent) : QComboBox(Parent) {}

void TVXComboBox::SetReadOnly(bool Value) { FReadOnly = Value; }

void TVXComboBox::SetEditable(bool Value) {
  SetReadOnly(!Value);
  setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TVXComboBox::showPopup() {
  if (FReadOnly) return;
  int Width = DropDownFixedWidth;
  if (Width == 0) {
    const QFontMetrics Metrics(view()->font());
    for (int I = 0; I < count(); ++I) Width = std::max(Width, Metrics.horizontalAdvance(itemText(I)) + 8);
  }
  // This is a lower limit for the list's width, so the view may still be wider.
  view()->setMinimumWidth(Width);
  QComboBox::showPopup();
}

void TVXComboBox::keyPressEvent(QKeyEvent* Event) {
  const bool Navigation = Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Backtab ||
                          Event->key() == Qt::Key_Escape || Event->key() == Qt::Key_Return ||
                          Event->key() == Qt::Key_Enter;
  if ((FReadOnly || DeniedKeyStrokes) && !Navigation) {
    // With typing denied, Up and Down must still reach the base class so that the selection can be
    // moved by keyboard.
    if (DeniedKeyStrokes && !FReadOnly && (Event->key() == Qt::Key_Down || Event->key() == Qt::Key_Up)) {
      QComboBox::keyPressEvent(Event);
      return;
    }
    Event->accept();
    return;
  }
  QComboBox::keyPressEvent(Event);
}

void TVXComboBox::wheelEvent(QWheelEvent* Event) {
  if (FReadOnly) return;
  QComboBox::wheelEvent(Event);
}

void TVXComboBox::mousePressEvent(QMouseEvent* Event) {
  if (FReadOnly) return;
  QComboBox::mousePressEvent(Event);
}

void TVXCheckBox::nextCheckState() {
  if (!ReadOnly) QCheckBox::nextCheckState();
}

TVXProgressBar::TVXProgressBar(QWidget* Parent) : QProgressBar(Parent) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
  FMarqueeHook = new TProgressBarStyleHookMarquee(this);
}

void TVXProgressBar::SetMarquee(bool Value) {
  if (Value) setRange(0, 0);
  else setRange(0, 100);
  // The hook does not see range changes, so without this call its timer would keep its old state.
  FMarqueeHook->Update();
}

void TVXProgressBar::SetCount(int Value) {
  FCount = Value;
  FStep = 0;
  setValue(0);
}

void TVXProgressBar::StepIt() {
  if (FCount <= 0) return;
  // Nearest whole percent, ties to even.
  setValue(static_cast<int>(std::nearbyint(FStep * 100.0 / FCount)));
  ++FStep;
}

namespace {
// The "Set value %s." box for an edit or combo box left empty, then the focus goes there.
bool CheckEntered(QWidget* Control, const QString& Text) {
  if (!Text.trimmed().isEmpty()) return true;
  ShowErrorMessage(QStringLiteral("Set value %1.").arg(Control->toolTip().toLower()));
  // The focus moves only to a control that can accept it.
  if (Control->isEnabled() && Control->focusPolicy() != Qt::NoFocus) Control->setFocus();
  return false;
}
}  // namespace

bool TVXEdit::IsEmpty() { return CheckEntered(this, text()); }

bool TVXComboBox::IsEmpty() { return CheckEntered(this, currentText()); }
