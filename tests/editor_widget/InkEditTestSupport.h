// A shown editor with a known fixed-pitch font and plain colours, and a
// helper that paints it into an image.
#pragma once

#include "editor/widget/InkEdit.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

inline QFont TestFont() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setPixelSize(14);
  return f;
}

inline std::unique_ptr<TInkEdit> MakeTestEdit(int W = 640, int H = 400) {
  auto e = std::make_unique<TInkEdit>();
  e->SetFont(TestFont());
  e->resize(W, H);
  e->show();
  QApplication::processEvents();
  return e;
}

inline QStringList NumberedLines(int N, const QString& Prefix = QStringLiteral("line ")) {
  QStringList l;
  l.reserve(N);
  for (int i = 1; i <= N; ++i) l << Prefix + QString::number(i);
  return l;
}

inline QImage RenderEdit(TCustomInkEdit& e) {
  QImage img(e.viewport()->size(), QImage::Format_RGB32);
  img.fill(Qt::magenta);
  QPainter p(&img);
  e.PaintTo(p, img.rect());
  return img;
}

inline QColor Bgr(TColor c) { return InkQColor(c); }
