#pragma once
// Small descendants of the toolkit's controls shared by the program's forms:
// edit boxes with a numbers-only mode and an "editable" switch, combo boxes
// with read-only and "editable" switches, a read-only check box and a progress
// bar that counts steps.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

#include <functional>

class TVXEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TVXEdit(QWidget* Parent = nullptr);

  // Kept for forms that set them; no behaviour uses them.
  bool EnterToTab = false;
  int ErrorColor = 14803455;
  std::function<void(TVXEdit*)> OnValidate;

  bool OnlyNumbers() const { return FOnlyNumbers; }
  void SetOnlyNumbers(bool Value) { FOnlyNumbers = Value; }
  bool NumbersWithDots = false;
  bool NumbersWithSpots = false;
  bool NumbersAllowNegative = false;

  // Editable := Value: read-only when not Value, reached by Tab only when Value.
  void SetEditable(bool Value);
  // The check that a value was entered: true when the trimmed text is not
  // empty; otherwise the error box "Set value %s." (with the hint in lower
  // case), the focus moves here, and false.
  bool IsEmpty();

  // The text an edit in numbers-only mode keeps of Text (typing and pasting).
  QString FilterNumbers(const QString& Text) const;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

 private:
  bool FOnlyNumbers = false;
};

class TVXComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TVXComboBox(QWidget* Parent = nullptr);

  // Keys typed into the box are swallowed; only choosing from the list works.
  bool DeniedKeyStrokes = false;
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  void SetEditable(bool Value);
  // As TVXEdit::IsEmpty.
  bool IsEmpty();
  // 0: the drop-down list is as wide as the widest item text plus 8 pixels; else this width.
  int DropDownFixedWidth = 0;

  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;

 private:
  bool FReadOnly = false;
};

class TVXCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  using QCheckBox::QCheckBox;
  bool ReadOnly = false;

 protected:
  void nextCheckState() override;
};

// A progress bar over Count steps: StepIt moves one step (Count 4 shows 0, 25,
// 50, 75 on the first four calls).
class TProgressBarStyleHookMarquee;

class TVXProgressBar : public QProgressBar {
  Q_OBJECT
 public:
  explicit TVXProgressBar(QWidget* Parent = nullptr);
  // Marquee mode: a moving block instead of a position (an empty range).
  bool Marquee() const { return minimum() == maximum(); }
  void SetMarquee(bool Value);
  TProgressBarStyleHookMarquee* MarqueeHook() const { return FMarqueeHook; }
  int Count() const { return FCount; }
  void SetCount(int Value);
  void StepIt();
  void Show() { show(); }
  void Hide() { hide(); }

 private:
  int FCount = 0;
  int FStep = 0;
  TProgressBarStyleHookMarquee* FMarqueeHook;
};
