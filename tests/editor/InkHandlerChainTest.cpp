/*
 * Checks the order, consumption, re-entry and error rules of two callback lists,
 * TInkEditKbdHandler and TInkMethodChain. Both are fed with methods of Listener, which writes its
 * name to a shared log, so the log shows who ran and in which order. The keyboard handler runs the
 * last added entry first, while the notify chain runs in the order of adding.
 */
#include "editor/InkKbdHandler.h"
#include "editor/InkMethodChain.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

namespace {

// A listener that logs its calls and may consume the key or raise.
struct Listener {
  QString name;
  QStringList* log;
  bool consume = false;
  bool raise = false;
  TInkEditKbdHandler* reenter = nullptr;

  void KeyDown(QObject* sender, int& key, TShiftState shift) {
    *log << name;
    if (reenter) {
      // Works on a copy, so the nested call cannot change the key of the outer one. If the handler
      // did not block re-entry, this call would recurse without end.
      int again = key;
      reenter->ExecuteKeyDown(sender, again, shift);  // must not run the chain again
    }
    if (consume) key = 0;
  }
  void KeyPress(QObject*, QChar& key) {
    *log << name;
    if (consume) key = QChar(0);
  }
  void Cursor(QObject*, const TBufferCoord&, Qt::CursorShape& cursor) {
    *log << name;
    // Each listener sets its own shape, so the final cursor tells which one ran last.
    cursor = name == "A" ? Qt::IBeamCursor : Qt::PointingHandCursor;
  }
  void Notify(QObject*) {
    *log << name;
    if (raise) throw std::runtime_error("listener failed");
  }
};

TEST(InkKbdHandler, LaterHandlersRunFirstAndMayConsume) {
  QStringList log;
  Listener a{"A", &log}, b{"B", &log};
  TInkEditKbdHandler h;
  h.AddKeyPressHandler({&a, &Listener::KeyPress});
  h.AddKeyPressHandler({&b, &Listener::KeyPress});
  QChar key(u'x');
  h.ExecuteKeyPress(nullptr, key);
  EXPECT_EQ(log, (QStringList{"B", "A"}));
  log.clear();
  b.consume = true;
  h.ExecuteKeyPress(nullptr, key);
  // B runs first and sets the key to 0, which stops the chain before A.
  EXPECT_EQ(log, (QStringList{"B"}));
  EXPECT_EQ(key.unicode(), 0);
}

TEST(InkKbdHandler, NoReentryAndDuplicates) {
  QStringList log;
  TInkEditKbdHandler h;
  Listener a{"A", &log};
  a.reenter = &h;
  h.AddKeyDownHandler({&a, &Listener::KeyDown});
  h.AddKeyDownHandler({&a, &Listener::KeyDown});
  // Takes out one of the two equal entries; the method chain below differs and drops them all.
  h.RemoveKeyDownHandler({&a, &Listener::KeyDown});
  EXPECT_EQ(h.KeyDownCount(), 1);
  int key = Qt::Key_A;
  h.ExecuteKeyDown(nullptr, key, {});
  EXPECT_EQ(log, (QStringList{"A"}));
  // An empty chain leaves key and cursor alone.
  TInkEditKbdHandler empty;
  int k = Qt::Key_B;
  empty.ExecuteKeyUp(nullptr, k, {});
  EXPECT_EQ(k, Qt::Key_B);
  Qt::CursorShape cur = Qt::ArrowCursor;
  empty.ExecuteMouseCursor(nullptr, MakeBufferCoord(1, 1), cur);
  EXPECT_EQ(cur, Qt::ArrowCursor);
}

TEST(InkKbdHandler, EveryCursorHandlerRunsAndTheFirstAddedDecides) {
  QStringList log;
  Listener a{"A", &log}, b{"B", &log};
  TInkEditKbdHandler h;
  h.AddMouseCursorHandler({&a, &Listener::Cursor});
  h.AddMouseCursorHandler({&b, &Listener::Cursor});
  Qt::CursorShape cur = Qt::ArrowCursor;
  h.ExecuteMouseCursor(nullptr, MakeBufferCoord(3, 2), cur);
  EXPECT_EQ(log, (QStringList{"B", "A"}));
  // B sets the pointing hand first, then A overwrites it with the I-beam.
  EXPECT_EQ(cur, Qt::IBeamCursor);
}

TEST(InkMethodChain, FiresInOrderAndHandlesExceptions) {
  QStringList log;
  Listener a{"A", &log}, b{"B", &log}, c{"C", &log};
  b.raise = true;
  TInkNotifyEventChain chain;
  chain.Add({&a, &Listener::Notify});
  chain.Add({&b, &Listener::Notify});
  chain.Add({&c, &Listener::Notify});
  EXPECT_THROW(chain.Fire(), std::runtime_error);  // no handler: passed on
  EXPECT_EQ(log, (QStringList{"A", "B"}));

  log.clear();
  // Leaves the flag untouched, which lets the chain go on to C after B has failed.
  chain.ExceptionHandler = [](TInkMethodChain*, const std::exception&, bool&) {};
  chain.Fire();
  EXPECT_EQ(log, (QStringList{"A", "B", "C"}));

  log.clear();
  chain.ExceptionHandler = [](TInkMethodChain*, const std::exception&, bool& go) { go = false; };
  chain.Fire();
  EXPECT_EQ(log, (QStringList{"A", "B"}));

  // An exception from the handler itself must surface as EInkMethodChain, not as the logic_error
  // thrown here.
  chain.ExceptionHandler = [](TInkMethodChain*, const std::exception&, bool&) { throw std::logic_error("x"); };
  try {
    chain.Fire();
    FAIL() << "no error";
  } catch (const EInkMethodChain& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("TInkNotifyEventChain.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler"));
  }
  chain.Add({&a, &Listener::Notify});
  chain.Remove({&a, &Listener::Notify});  // every entry of A goes
  // The chain held A, B, C and A again; B and C remain.
  EXPECT_EQ(chain.Count(), 2);
}

}  // namespace
