// Keyboard and mouse handler chains: any number of add-on objects (the
// completion popup, the URI opener) listen to an editor's input. Each chain
// runs its handlers from the last added to the first; a chain never re-enters
// itself while it runs, and a key handler that sets the key to 0 consumes it.
#pragma once

#include "editor/InkKeyCmds.h"
#include "editor/InkMethod.h"
#include "editor/InkTypes.h"

#include <QChar>
#include <QtCore/qnamespace.h>

class QObject;

enum TMouseButton : std::uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// Key is a Qt key code; 0 after a handler consumed it.
using TKeyEventMethod = TInkMethod<QObject*, int&, TShiftState>;
using TKeyPressWMethod = TInkMethod<QObject*, QChar&>;
using TMouseEventMethod = TInkMethod<QObject*, TMouseButton, TShiftState, int, int>;
using TMouseCursorMethod = TInkMethod<QObject*, const TBufferCoord&, Qt::CursorShape&>;

class TInkEditKbdHandler {
 public:
  void AddKeyDownHandler(const TKeyEventMethod& aHandler) { fKeyDownChain.Add(aHandler); }
  void RemoveKeyDownHandler(const TKeyEventMethod& aHandler) { fKeyDownChain.Remove(aHandler); }
  void AddKeyUpHandler(const TKeyEventMethod& aHandler) { fKeyUpChain.Add(aHandler); }
  void RemoveKeyUpHandler(const TKeyEventMethod& aHandler) { fKeyUpChain.Remove(aHandler); }
  void AddKeyPressHandler(const TKeyPressWMethod& aHandler) { fKeyPressChain.Add(aHandler); }
  void RemoveKeyPressHandler(const TKeyPressWMethod& aHandler) { fKeyPressChain.Remove(aHandler); }
  void AddMouseDownHandler(const TMouseEventMethod& aHandler) { fMouseDownChain.Add(aHandler); }
  void RemoveMouseDownHandler(const TMouseEventMethod& aHandler) { fMouseDownChain.Remove(aHandler); }
  void AddMouseUpHandler(const TMouseEventMethod& aHandler) { fMouseUpChain.Add(aHandler); }
  void RemoveMouseUpHandler(const TMouseEventMethod& aHandler) { fMouseUpChain.Remove(aHandler); }
  void AddMouseCursorHandler(const TMouseCursorMethod& aHandler) { fMouseCursorChain.Add(aHandler); }
  void RemoveMouseCursorHandler(const TMouseCursorMethod& aHandler) { fMouseCursorChain.Remove(aHandler); }

  void ExecuteKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void ExecuteKeyUp(QObject* Sender, int& Key, TShiftState Shift);
  void ExecuteKeyPress(QObject* Sender, QChar& Key);
  void ExecuteMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ExecuteMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ExecuteMouseCursor(QObject* Sender, const TBufferCoord& aLineCharPos, Qt::CursorShape& aCursor);

  int KeyDownCount() const { return fKeyDownChain.Count(); }
  int KeyPressCount() const { return fKeyPressChain.Count(); }
  int MouseCursorCount() const { return fMouseCursorChain.Count(); }

 private:
  TMethodList<QObject*, QChar&> fKeyPressChain;
  TMethodList<QObject*, int&, TShiftState> fKeyDownChain;
  TMethodList<QObject*, int&, TShiftState> fKeyUpChain;
  TMethodList<QObject*, TMouseButton, TShiftState, int, int> fMouseDownChain;
  TMethodList<QObject*, TMouseButton, TShiftState, int, int> fMouseUpChain;
  TMethodList<QObject*, const TBufferCoord&, Qt::CursorShape&> fMouseCursorChain;
  bool fInKeyPress = false;
  bool fInKeyDown = false;
  bool fInKeyUp = false;
  bool fInMouseDown = false;
  bool fInMouseUp = false;
  bool fInMouseCursor = false;
};
