// Editor commands and the key map. Everything the user can do with the
// keyboard in an editor is a command: a 16-bit number. Numbers from 1001
// (ecUserFirst) on are user commands that only events and hooked handlers see.
//
// Keys are Qt key codes (Qt::Key values) and shift states the editor's own
// TShiftState. The binary key-map form stores each key as the 16-bit virtual-key
// code of the original Windows format; QtKeyToVirtualKey and VirtualKeyToQtKey
// translate through the one table in InkKeyCmds.cpp.
#pragma once

#include "editor/InkTypes.h"

#include <QString>
#include <QtCore/qnamespace.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QIODevice;
class QObject;

using TInkEditorCommand = std::uint16_t;

inline constexpr TInkEditorCommand ecNone = 0;
inline constexpr TInkEditorCommand ecLeft = 1;
inline constexpr TInkEditorCommand ecRight = 2;
inline constexpr TInkEditorCommand ecUp = 3;
inline constexpr TInkEditorCommand ecDown = 4;
inline constexpr TInkEditorCommand ecWordLeft = 5;
inline constexpr TInkEditorCommand ecWordRight = 6;
inline constexpr TInkEditorCommand ecLineStart = 7;
inline constexpr TInkEditorCommand ecLineEnd = 8;
inline constexpr TInkEditorCommand ecPageUp = 9;
inline constexpr TInkEditorCommand ecPageDown = 10;
inline constexpr TInkEditorCommand ecPageLeft = 11;
inline constexpr TInkEditorCommand ecPageRight = 12;
inline constexpr TInkEditorCommand ecPageTop = 13;
inline constexpr TInkEditorCommand ecPageBottom = 14;
inline constexpr TInkEditorCommand ecEditorTop = 15;
inline constexpr TInkEditorCommand ecEditorBottom = 16;
inline constexpr TInkEditorCommand ecGotoXY = 17;
inline constexpr TInkEditorCommand ecSelLeft = 101;
inline constexpr TInkEditorCommand ecSelRight = 102;
inline constexpr TInkEditorCommand ecSelUp = 103;
inline constexpr TInkEditorCommand ecSelDown = 104;
inline constexpr TInkEditorCommand ecSelWordLeft = 105;
inline constexpr TInkEditorCommand ecSelWordRight = 106;
inline constexpr TInkEditorCommand ecSelLineStart = 107;
inline constexpr TInkEditorCommand ecSelLineEnd = 108;
inline constexpr TInkEditorCommand ecSelPageUp = 109;
inline constexpr TInkEditorCommand ecSelPageDown = 110;
inline constexpr TInkEditorCommand ecSelPageLeft = 111;
inline constexpr TInkEditorCommand ecSelPageRight = 112;
inline constexpr TInkEditorCommand ecSelPageTop = 113;
inline constexpr TInkEditorCommand ecSelPageBottom = 114;
inline constexpr TInkEditorCommand ecSelEditorTop = 115;
inline constexpr TInkEditorCommand ecSelEditorBottom = 116;
inline constexpr TInkEditorCommand ecSelGotoXY = 117;
inline constexpr TInkEditorCommand ecSelWord = 198;
inline constexpr TInkEditorCommand ecSelectAll = 199;
inline constexpr TInkEditorCommand ecCopy = 201;
inline constexpr TInkEditorCommand ecScrollUp = 211;
inline constexpr TInkEditorCommand ecScrollDown = 212;
inline constexpr TInkEditorCommand ecScrollLeft = 213;
inline constexpr TInkEditorCommand ecScrollRight = 214;
inline constexpr TInkEditorCommand ecInsertMode = 221;
inline constexpr TInkEditorCommand ecOverwriteMode = 222;
inline constexpr TInkEditorCommand ecToggleMode = 223;
inline constexpr TInkEditorCommand ecNormalSelect = 231;
inline constexpr TInkEditorCommand ecColumnSelect = 232;
inline constexpr TInkEditorCommand ecLineSelect = 233;
inline constexpr TInkEditorCommand ecMatchBracket = 250;
inline constexpr TInkEditorCommand ecCommentBlock = 251;
inline constexpr TInkEditorCommand ecGotoMarker0 = 301;
inline constexpr TInkEditorCommand ecGotoMarker1 = 302;
inline constexpr TInkEditorCommand ecGotoMarker2 = 303;
inline constexpr TInkEditorCommand ecGotoMarker3 = 304;
inline constexpr TInkEditorCommand ecGotoMarker4 = 305;
inline constexpr TInkEditorCommand ecGotoMarker5 = 306;
inline constexpr TInkEditorCommand ecGotoMarker6 = 307;
inline constexpr TInkEditorCommand ecGotoMarker7 = 308;
inline constexpr TInkEditorCommand ecGotoMarker8 = 309;
inline constexpr TInkEditorCommand ecGotoMarker9 = 310;
inline constexpr TInkEditorCommand ecSetMarker0 = 351;
inline constexpr TInkEditorCommand ecSetMarker1 = 352;
inline constexpr TInkEditorCommand ecSetMarker2 = 353;
inline constexpr TInkEditorCommand ecSetMarker3 = 354;
inline constexpr TInkEditorCommand ecSetMarker4 = 355;
inline constexpr TInkEditorCommand ecSetMarker5 = 356;
inline constexpr TInkEditorCommand ecSetMarker6 = 357;
inline constexpr TInkEditorCommand ecSetMarker7 = 358;
inline constexpr TInkEditorCommand ecSetMarker8 = 359;
inline constexpr TInkEditorCommand ecSetMarker9 = 360;
inline constexpr TInkEditorCommand ecContextHelp = 490;
inline constexpr TInkEditorCommand ecDeleteLastChar = 501;
inline constexpr TInkEditorCommand ecDeleteChar = 502;
inline constexpr TInkEditorCommand ecDeleteWord = 503;
inline constexpr TInkEditorCommand ecDeleteLastWord = 504;
inline constexpr TInkEditorCommand ecDeleteBOL = 505;
inline constexpr TInkEditorCommand ecDeleteEOL = 506;
inline constexpr TInkEditorCommand ecDeleteLine = 507;
inline constexpr TInkEditorCommand ecClearAll = 508;
inline constexpr TInkEditorCommand ecLineBreak = 509;
inline constexpr TInkEditorCommand ecInsertLine = 510;
inline constexpr TInkEditorCommand ecChar = 511;
inline constexpr TInkEditorCommand ecImeStr = 550;
inline constexpr TInkEditorCommand ecUndo = 601;
inline constexpr TInkEditorCommand ecRedo = 602;
inline constexpr TInkEditorCommand ecCut = 603;
inline constexpr TInkEditorCommand ecPaste = 604;
inline constexpr TInkEditorCommand ecBlockIndent = 610;
inline constexpr TInkEditorCommand ecBlockUnindent = 611;
inline constexpr TInkEditorCommand ecTab = 612;
inline constexpr TInkEditorCommand ecShiftTab = 613;
inline constexpr TInkEditorCommand ecUpperCase = 620;
inline constexpr TInkEditorCommand ecLowerCase = 621;
inline constexpr TInkEditorCommand ecToggleCase = 622;
inline constexpr TInkEditorCommand ecTitleCase = 623;
inline constexpr TInkEditorCommand ecUpperCaseBlock = 625;
inline constexpr TInkEditorCommand ecLowerCaseBlock = 626;
inline constexpr TInkEditorCommand ecToggleCaseBlock = 627;
inline constexpr TInkEditorCommand ecString = 630;
inline constexpr TInkEditorCommand ecAutoCompletion = 650;
inline constexpr TInkEditorCommand ecUserFirst = 1001;

// Shift state of a key or mouse event.
enum TShiftStateItem : std::uint8_t { ssShift = 0, ssAlt = 1, ssCtrl = 2, ssLeft = 3, ssRight = 4, ssMiddle = 5, ssDouble = 6 };
using TShiftState = TInkSet<TShiftStateItem, std::uint16_t>;

// A shortcut value: a Qt key code combined with Qt modifier flags, as
// QKeyCombination::toCombined() gives it; 0 means no key.
using TShortCut = int;
TShortCut ShortCut(int Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, int& Key, TShiftState& Shift);
QString ShortCutToText(TShortCut ShortCut);

// Translation between Qt key codes and the 16-bit virtual-key codes of the
// stored form; 0 when a key has no counterpart.
std::uint16_t QtKeyToVirtualKey(int QtKey);
int VirtualKeyToQtKey(std::uint16_t VirtualKey);
// A Qt key event in the editor's terms: Backtab is Shift+Tab and the keypad's
// Enter is Return, so both reach the bindings of the main keys.
void InkKeyFromQt(int QtKey, Qt::KeyboardModifiers Modifiers, int& Key, TShiftState& Shift);
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers Modifiers);

bool CommandFromName(const QString& Ident, TInkEditorCommand& Command);
bool CommandToName(TInkEditorCommand Command, QString& Ident);
QString CommandToCodeText(TInkEditorCommand Command);
// Every named command, in id order (for pickers and stored forms).
std::vector<std::pair<TInkEditorCommand, QString>> EditorCommandNames();

class EInkKeyError : public EInkError {
 public:
  using EInkError::EInkError;
};

class TInkEditKeyStrokes;

// One binding from a key, or a chord of two keys, to a command.
class TInkEditKeyStroke {
 public:
  explicit TInkEditKeyStroke(TInkEditKeyStrokes* ACollection = nullptr) : fCollection(ACollection) {}

  void Assign(const TInkEditKeyStroke& Source);
  int Key() const { return FKey; }
  void SetKey(int Value) { FKey = Value; }
  TShiftState Shift() const { return FShift; }
  void SetShift(TShiftState Value) { FShift = Value; }
  int Key2() const { return FKey2; }
  void SetKey2(int Value) { FKey2 = Value; }
  TShiftState Shift2() const { return FShift2; }
  void SetShift2(TShiftState Value) { FShift2 = Value; }
  TInkEditorCommand Command() const { return FCommand; }
  void SetCommand(TInkEditorCommand Value) { FCommand = Value; }
  TShortCut GetShortCut() const { return ShortCut(FKey, FShift); }
  TShortCut GetShortCut2() const { return ShortCut(FKey2, FShift2); }
  // Raise EInkKeyError "Shortcut already exists" when another binding of the
  // same map has the resulting pair; 0 is always accepted.
  void SetShortCut(TShortCut Value);
  void SetShortCut2(TShortCut Value);
  QString GetDisplayName() const;
  // Five 16-bit little-endian values: key, shift, second key, second shift, command.
  void SaveToStream(QIODevice& AStream) const;
  void LoadFromStream(QIODevice& AStream);

 private:
  int FKey = 0;
  TShiftState FShift;
  int FKey2 = 0;
  TShiftState FShift2;
  TInkEditorCommand FCommand = ecNone;
  TInkEditKeyStrokes* fCollection;
};

// The key map of an editor.
class TInkEditKeyStrokes {
 public:
  explicit TInkEditKeyStrokes(QObject* AOwner = nullptr) : FOwner(AOwner) {}
  TInkEditKeyStrokes(const TInkEditKeyStrokes&) = delete;
  TInkEditKeyStrokes& operator=(const TInkEditKeyStrokes&) = delete;

  QObject* Owner() const { return FOwner; }
  int Count() const { return static_cast<int>(fItems.size()); }
  TInkEditKeyStroke* Add();
  TInkEditKeyStroke* AddKey(TInkEditorCommand ACmd, int AKey, TShiftState AShift);
  void Assign(const TInkEditKeyStrokes& Source);
  void Clear() { fItems.clear(); }
  void Delete(int Index);
  int FindCommand(TInkEditorCommand Cmd) const;
  int FindKeycode(int Code, TShiftState SS) const;
  int FindKeycode2(int Code1, TShiftState SS1, int Code2, TShiftState SS2) const;
  int FindShortcut(TShortCut SC) const;
  int FindShortcut2(TShortCut SC, TShortCut SC2) const;
  TInkEditKeyStroke* GetItem(int Index) const;
  void SetItem(int Index, const TInkEditKeyStroke& Value);
  void ResetDefaults();
  // A 32-bit little-endian count, then each binding's 10 bytes.
  void SaveToStream(QIODevice& AStream) const;
  // Reads a whole map; a truncated or malformed stream raises EInkKeyError and
  // leaves the map as it was.
  void LoadFromStream(QIODevice& AStream);

 private:
  QObject* FOwner;
  std::vector<std::unique_ptr<TInkEditKeyStroke>> fItems;
};
