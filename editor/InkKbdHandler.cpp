/*
 * Passes one input event through the handlers of its chain. The Execute methods differ only in
 * chain, running flag and test for a consumed event; RunChain does the work for them.
 */
#include "editor/InkKbdHandler.h"

namespace {

// Sets a running flag for the length of one chain run, exceptions included.
class Running {
 public:
  explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
  ~Running() { flag_ = false; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  bool& flag_;
};

// The arguments reach the handlers as named variables and are not forwarded, so none is moved from
// by the first handler, and a change to Key is seen by the next handler and the caller.
template <typename List, typename Consumed, typename... Args>
void RunChain(bool& inChain, const List& list, Consumed consumed, Args&&... args) {
  if (inChain) return;  // already running further up: no re-entry
  Running running(inChain);
  // The list is taken before the first call, so handlers added or removed during the run count
  // from the next run on.
  const auto handlers = list.Snapshot();
  for (auto i = handlers.size(); i-- > 0;) {
    handlers[i](args...);
    if (consumed()) return;
  }
}

}  // namespace

void TInkEditKbdHandler::ExecuteKeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  RunChain(fInKeyDown, fKeyDownChain, [&Key] { return Key == 0; }, Sender, Key, Shift);
}

void TInkEditKbdHandler::ExecuteKeyUp(QObject* Sender, int& Key, TShiftState Shift) {
  RunChain(fInKeyUp, fKeyUpChain, [&Key] { return Key == 0; }, Sender, Key, Shift);
}

void TInkEditKbdHandler::ExecuteKeyPress(QObject* Sender, QChar& Key) {
  RunChain(fInKeyPress, fKeyPressChain, [&Key] { return Key.unicode() == 0; }, Sender, Key);
}

void TInkEditKbdHandler::ExecuteMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Mouse events cannot be consumed, so the test is false and the whole chain runs.
  RunChain(fInMouseDown, fMouseDownChain, [] { return false; }, Sender, Button, Shift, X, Y);
}

void TInkEditKbdHandler::ExecuteMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  RunChain(fInMouseUp, fMouseUpChain, [] { return false; }, Sender, Button, Shift, X, Y);
}

void TInkEditKbdHandler::ExecuteMouseCursor(QObject* Sender, const TBufferCoord& aLineCharPos,
                                            Qt::CursorShape& aCursor) {
  RunChain(fInMouseCursor, fMouseCursorChain, [] { return false; }, Sender, aLineCharPos, aCursor);
}
