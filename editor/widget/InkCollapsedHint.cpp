/*
 * Shows a list of text lines in a small framed tool-tip window. ShowLines expands the tabs, cuts
 * the list, sizes the window from the font and places it on the screen; paintEvent then draws the
 * stored lines with the same font, margin and line height. The two have to agree on these
 * measures, or text would be clipped.
 */
#include "editor/widget/InkCollapsedHint.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int kMargin = 3;

QString ExpandTabs(const QString& s, int tabWidth) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s) {
    if (c == QLatin1Char('\t')) {
      // Fills up to the next tab stop: with width 4, a tab after "ab" becomes two blanks. A width
      // of 0 or less gives one blank.
      const int n = tabWidth > 0 ? tabWidth - static_cast<int>(out.size()) % tabWidth : 1;
      out.append(QString(n, QLatin1Char(' ')));
    } else {
      out.append(c);
    }
  }
  return out;
}
}  // namespace

TInkCollapsedHint::TInkCollapsedHint() : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setAutoFillBackground(true);
  // The frame paints with the window colours, so the tool-tip colours are copied into those roles.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
  pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
  setPalette(pal);
}

void TInkCollapsedHint::ShowLines(const QStringList& Lines, const QFont& Font, int TabWidth, QPoint At) {
  fLines.clear();
  for (const QString& s : Lines) {
    if (fLines.size() == MaxLines) {
      fLines.append(QStringLiteral("..."));
      break;
    }
    fLines.append(ExpandTabs(s, TabWidth));
  }
  setFont(Font);
  const QFontMetrics fm(Font);
  int width = 0;
  for (const QString& s : fLines) width = std::max(width, fm.horizontalAdvance(s));
  // The last 2 stands for the one-pixel frame on both sides.
  QSize size(width + 2 * kMargin + 2, static_cast<int>(fLines.size()) * fm.height() + 2 * kMargin + 2);
  // Keep the popup on the screen it opens on.
  if (QScreen* screen = QGuiApplication::screenAt(At)) {
    const QRect avail = screen->availableGeometry();
    // Bounding the size first keeps the upper limit of each clamp from falling below its lower
    // one.
    size = size.boundedTo(avail.size());
    At.setX(std::clamp(At.x(), avail.left(), avail.right() - size.width() + 1));
    At.setY(std::clamp(At.y(), avail.top(), avail.bottom() - size.height() + 1));
  }
  resize(size);
  move(At);
  show();
  update();
}

void TInkCollapsedHint::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter p(this);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics fm(font());
  // Text is drawn from its baseline, hence the ascent.
  int y = kMargin + 1 + fm.ascent();
  for (const QString& s : fLines) {
    p.drawText(kMargin + 1, y, s);
    y += fm.height();
  }
}
