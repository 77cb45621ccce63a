#pragma once
// Moving marquee block for progress bars under a custom style: style sheets
// do not animate a busy bar, so a block one tenth of the bar long walks along
// it in ten steps, one every 100 milliseconds. Under the platform look the
// platform's own busy animation runs.

#include <QObject>
#include <QRect>

class QProgressBar;
class QTimer;

class TProgressBarStyleHookMarquee : public QObject {
  Q_OBJECT
 public:
  // Hooks Bar (and is owned by it).
  explicit TProgressBarStyleHookMarquee(QProgressBar* Bar);

  // The bar is in marquee mode when its range is empty (minimum = maximum).
  bool Marquee() const;
  // Starts or stops the timer after the bar's marquee mode changed.
  void Update();
  bool Active() const;
  // The step the next tick paints, 0 to 9.
  int Step() const { return FStep; }
  // The block drawn for Step inside the bar's rectangle.
  QRect BlockRect(int Step) const;
  // One timer tick: paints the block of the current step and moves on, or
  // stops the timer when the bar no longer shows a marquee.
  void Tick();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Paint();
  QProgressBar* FBar;
  QTimer* FTimer;
  int FStep = 0;
  int FShownStep = 0;
};
