// A shown editor with a fixed-pitch font, and short ways to set its text and
// caret and to send it keys.
#pragma once

#include "editor/widget/InkEdit.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <ostream>

// googletest finds these overloads by argument-dependent lookup, so they have to stay in the
// namespace of the types they print.
inline void PrintTo(const QString& S, std::ostream* os) { *os << '"' << S.toStdString() << '"'; }
inline void PrintTo(const QStringList& L, std::ostream* os) { *os << '[' << L.join(QStringLiteral("|")).toStdString() << ']'; }
inline void PrintTo(const TBufferCoord& C, std::ostream* os) { *os << '(' << C.Char << ',' << C.Line << ')'; }

// The caller owns the result. Events are processed after show, so that layout is done before a
// test asks for pixel positions. An empty list skips SetLines; pass {QString()} for one empty
// line.
template <class T = TInkEdit>
std::unique_ptr<T> MakeEdit(const QStringList& Lines = {}, int W = 640, int H = 400) {
  auto e = std::make_unique<T>();
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setPixelSize(14);
  e->SetFont(f);
  e->resize(W, H);
  // Lets the Tab key reach the editor instead of moving the focus.
  e->SetWantTabs(true);
  e->show();
  QApplication::processEvents();
  if (!Lines.isEmpty()) e->SetLines(Lines);
  return e;
}

inline QStringList LinesOf(TCustomInkEdit& e) { return e.Lines().ToStringList(); }

inline void Key(TCustomInkEdit& e, Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { QTest::keyClick(&e, K, M); }

// Only for Latin-1 text: toLatin1 turns other characters into 0.
inline void Type(TCustomInkEdit& e, const QString& Text) {
  for (QChar c : Text) QTest::keyClick(&e, c.toLatin1());
}

// Works on a copy. Removal comes last, so an option in both lists ends up off.
inline TInkEditorOptions With(TInkEditorOptions O, std::initializer_list<TInkEditorOption> Add,
                              std::initializer_list<TInkEditorOption> Remove = {}) {
  for (auto a : Add) O.include(a);
  for (auto r : Remove) O.exclude(r);
  return O;
}
