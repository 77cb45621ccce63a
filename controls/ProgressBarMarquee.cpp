/*
 * Replaces the painting of a busy progress bar with an empty groove and one highlighted block that
 * a timer moves along. The object filters its bar's events: show, hide and style changes lead to
 * Update, which starts or stops the timer, while paint events lead to Paint. Tick advances the
 * step and requests a repaint, which comes back through the same filter. A changed range is not
 * among the handled events, so code that changes it must call Update itself.
 */
#include "controls/ProgressBarMarquee.h"

#include "controls/StyleUtils.h"

#include <QEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOptionProgressBar>
#include <QTimer>

#include <cmath>

TProgressBarStyleHookMarquee::TProgressBarStyleHookMarquee(QProgressBar* Bar)
    : QObject(Bar), FBar(Bar), FTimer(new QTimer(this)) {
  setObjectName(QStringLiteral("MarqueeHook"));
  FTimer->setInterval(100);
  connect(FTimer, &QTimer::timeout, this, &TProgressBarStyleHookMarquee::Tick);
  Bar->installEventFilter(this);
  Update();
}

bool TProgressBarStyleHookMarquee::Marquee() const { return FBar->minimum() == FBar->maximum(); }

bool TProgressBarStyleHookMarquee::Active() const { return FTimer->isActive(); }

void TProgressBarStyleHookMarquee::Update() {
  if (Marquee() && StyleEnabled() && FBar->isVisible()) {
    if (!FTimer->isActive()) FTimer->start();
  } else {
    FTimer->stop();
  }
}

QRect TProgressBarStyleHookMarquee::BlockRect(int Step) const {
  const QRect Bar = FBar->rect().adjusted(1, 1, -1, -1);
  if (FBar->orientation() == Qt::Horizontal) {
    // A bar 202 pixels wide leaves 200 inside its border, so the block is 20 wide and step 3
    // starts at 1 + 60 = 61.
    const int Width = static_cast<int>(std::lround(Bar.width() / 10.0));
    return QRect(Bar.left() + Width * Step, Bar.top(), Width, Bar.height());
  }
  // Vertical bars move their block upwards from the bottom.
  const int Height = static_cast<int>(std::lround(Bar.height() / 10.0));
  return QRect(Bar.left(), Bar.bottom() + 1 - Height * (Step + 1), Bar.width(), Height);
}

void TProgressBarStyleHookMarquee::Tick() {
  if (!StyleEnabled() || !Marquee() || !FBar->isVisible()) {
    FTimer->stop();
    return;
  }
  // Paint draws FShownStep, because FStep already holds the following step when the repaint
  // arrives.
  FShownStep = FStep;
  FStep = FStep == 9 ? 0 : FStep + 1;
  FBar->update();
}

void TProgressBarStyleHookMarquee::Paint() {
  QPainter P(FBar);
  QStyleOptionProgressBar Option;
  Option.initFrom(FBar);
  Option.minimum = 0;
  Option.maximum = 100;
  Option.progress = 0;
  Option.textVisible = false;
  FBar->style()->drawControl(QStyle::CE_ProgressBarGroove, &Option, &P, FBar);
  P.fillRect(BlockRect(FShownStep), FBar->palette().color(QPalette::Highlight));
}

bool TProgressBarStyleHookMarquee::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FBar) {
    switch (Event->type()) {
      case QEvent::Paint:
        if (Marquee() && StyleEnabled()) {
          Paint();
          // Returning true stops the event here; otherwise the bar's own painting would cover the
          // block.
          return true;
        }
        break;
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::StyleChange:
        Update();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(Watched, Event);
}
