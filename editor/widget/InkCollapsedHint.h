#pragma once

#include <QFrame>
#include <QStringList>

// The popup that shows the lines a collapsed range hides while the mouse
// rests on the range's collapsed-code mark. An unparented frameless tool-tip
// window, so it never takes the focus from the editor.
class TInkCollapsedHint : public QFrame {
 public:
  // At most this many hidden lines are shown; a longer range ends in "...".
  static constexpr int MaxLines = 30;

  TInkCollapsedHint();

  // Fills the popup with Lines in Font (tabs expanded to TabWidth blanks) and
  // shows it with its top-left corner at the global point At.
  void ShowLines(const QStringList& Lines, const QFont& Font, int TabWidth, QPoint At);
  // The lines the popup shows now (tabs expanded, cut to MaxLines).
  const QStringList& Lines() const { return fLines; }
  // The range the popup was opened for (an opaque key; never dereferenced).
  const void* Owner() const { return fOwner; }
  void SetOwner(const void* Value) { fOwner = Value; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QStringList fLines;
  const void* fOwner = nullptr;
};
