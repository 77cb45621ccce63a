/*
 * Translates between Qt keys, shortcuts, stored key codes and command names, and keeps an editor's
 * list of key bindings. A Qt key event is normalised by InkKeyFromQt and can then be looked up
 * with the Find methods of TInkEditKeyStrokes. Saving turns each stroke into ten bytes with
 * Windows virtual-key codes, and loading reverses this through the same table. Loaded data is
 * built up apart from the live objects and put in place only when complete, so a failed load keeps
 * the old bindings.
 */
#include "editor/InkKeyCmds.h"

#include <QIODevice>
#include <QKeyCombination>
#include <QKeySequence>

#include <algorithm>
#include <array>

namespace {

// CommandToName searches the table of these by halving, so a new command must go in at its place
// by id.
struct CommandName {
  TInkEditorCommand id;
  const char* name;
};

// Sorted by id.
constexpr CommandName kCommandNames[] = {
    {0, "ecNone"},
    {1, "ecLeft"},
    {2, "ecRight"},
    {3, "ecUp"},
    {4, "ecDown"},
    {5, "ecWordLeft"},
    {6, "ecWordRight"},
    {7, "ecLineStart"},
    {8, "ecLineEnd"},
    {9, "ecPageUp"},
    {10, "ecPageDown"},
    {11, "ecPageLeft"},
    {12, "ecPageRight"},
    {13, "ecPageTop"},
    {14, "ecPageBottom"},
    {15, "ecEditorTop"},
    {16, "ecEditorBottom"},
    {17, "ecGotoXY"},
    {101, "ecSelLeft"},
    {102, "ecSelRight"},
    {103, "ecSelUp"},
    {104, "ecSelDown"},
    {105, "ecSelWordLeft"},
    {106, "ecSelWordRight"},
    {107, "ecSelLineStart"},
    {108, "ecSelLineEnd"},
    {109, "ecSelPageUp"},
    {110, "ecSelPageDown"},
    {111, "ecSelPageLeft"},
    {112, "ecSelPageRight"},
    {113, "ecSelPageTop"},
    {114, "ecSelPageBottom"},
    {115, "ecSelEditorTop"},
    {116, "ecSelEditorBottom"},
    {117, "ecSelGotoXY"},
    {198, "ecSelWord"},
    {199, "ecSelectAll"},
    {201, "ecCopy"},
    {211, "ecScrollUp"},
    {212, "ecScrollDown"},
    {213, "ecScrollLeft"},
    {214, "ecScrollRight"},
    {221, "ecInsertMode"},
    {222, "ecOverwriteMode"},
    {223, "ecToggleMode"},
    {231, "ecNormalSelect"},
    {232, "ecColumnSelect"},
    {233, "ecLineSelect"},
    {250, "ecMatchBracket"},
    {251, "ecCommentBlock"},
    {301, "ecGotoMarker0"},
    {302, "ecGotoMarker1"},
    {303, "ecGotoMarker2"},
    {304, "ecGotoMarker3"},
    {305, "ecGotoMarker4"},
    {306, "ecGotoMarker5"},
    {307, "ecGotoMarker6"},
    {308, "ecGotoMarker7"},
    {309, "ecGotoMarker8"},
    {310, "ecGotoMarker9"},
    {351, "ecSetMarker0"},
    {352, "ecSetMarker1"},
    {353, "ecSetMarker2"},
    {354, "ecSetMarker3"},
    {355, "ecSetMarker4"},
    {356, "ecSetMarker5"},
    {357, "ecSetMarker6"},
    {358, "ecSetMarker7"},
    {359, "ecSetMarker8"},
    {360, "ecSetMarker9"},
    {490, "ecContextHelp"},
    {501, "ecDeleteLastChar"},
    {502, "ecDeleteChar"},
    {503, "ecDeleteWord"},
    {504, "ecDeleteLastWord"},
    {505, "ecDeleteBOL"},
    {506, "ecDeleteEOL"},
    {507, "ecDeleteLine"},
    {508, "ecClearAll"},
    {509, "ecLineBreak"},
    {510, "ecInsertLine"},
    {511, "ecChar"},
    {550, "ecImeStr"},
    {601, "ecUndo"},
    {602, "ecRedo"},
    {603, "ecCut"},
    {604, "ecPaste"},
    {610, "ecBlockIndent"},
    {611, "ecBlockUnindent"},
    {612, "ecTab"},
    {613, "ecShiftTab"},
    {620, "ecUpperCase"},
    {621, "ecLowerCase"},
    {622, "ecToggleCase"},
    {623, "ecTitleCase"},
    {625, "ecUpperCaseBlock"},
    {626, "ecLowerCaseBlock"},
    {627, "ecToggleCaseBlock"},
    {650, "ecAutoCompletion"},
    {1001, "ecUserFirst"},
};

// One key under both numberings: vk is written to streams, qt is used in memory. A key missing
// from the table can be used in a binding but not saved.
struct KeyPair {
  std::uint16_t vk;
  int qt;
};

// The one translation between Windows virtual-key codes (the stored form)
// and Qt key codes. Digits 0-9 and letters A-Z have the same code on both
// sides and are handled by range in the two functions below.
constexpr KeyPair kVirtualKeys[] = {
    {8, Qt::Key_Backspace},     {9, Qt::Key_Tab},           {12, Qt::Key_Clear},
    {13, Qt::Key_Return},       {16, Qt::Key_Shift},        {17, Qt::Key_Control},
    {18, Qt::Key_Alt},          {19, Qt::Key_Pause},        {20, Qt::Key_CapsLock},
    {27, Qt::Key_Escape},       {32, Qt::Key_Space},        {33, Qt::Key_PageUp},
    {34, Qt::Key_PageDown},     {35, Qt::Key_End},          {36, Qt::Key_Home},
    {37, Qt::Key_Left},         {38, Qt::Key_Up},           {39, Qt::Key_Right},
    {40, Qt::Key_Down},         {41, Qt::Key_Select},       {43, Qt::Key_Execute},
    {44, Qt::Key_Print},        {45, Qt::Key_Insert},       {46, Qt::Key_Delete},
    {47, Qt::Key_Help},         {91, Qt::Key_Super_L},      {92, Qt::Key_Super_R},
    {93, Qt::Key_Menu},         {95, Qt::Key_Sleep},        {106, Qt::Key_Asterisk},
    {107, Qt::Key_Plus},        {112, Qt::Key_F1},          {113, Qt::Key_F2},
    {114, Qt::Key_F3},          {115, Qt::Key_F4},          {116, Qt::Key_F5},
    {117, Qt::Key_F6},          {118, Qt::Key_F7},          {119, Qt::Key_F8},
    {120, Qt::Key_F9},          {121, Qt::Key_F10},         {122, Qt::Key_F11},
    {123, Qt::Key_F12},         {124, Qt::Key_F13},         {125, Qt::Key_F14},
    {126, Qt::Key_F15},         {127, Qt::Key_F16},         {128, Qt::Key_F17},
    {129, Qt::Key_F18},         {130, Qt::Key_F19},         {131, Qt::Key_F20},
    {132, Qt::Key_F21},         {133, Qt::Key_F22},         {134, Qt::Key_F23},
    {135, Qt::Key_F24},         {144, Qt::Key_NumLock},     {145, Qt::Key_ScrollLock},
    {186, Qt::Key_Semicolon},   {187, Qt::Key_Equal},       {188, Qt::Key_Comma},
    {189, Qt::Key_Minus},       {190, Qt::Key_Period},      {191, Qt::Key_Slash},
    {192, Qt::Key_QuoteLeft},   {219, Qt::Key_BracketLeft}, {220, Qt::Key_Backslash},
    {221, Qt::Key_BracketRight}, {222, Qt::Key_Apostrophe},
};

// Only capital letters count, which is how Qt numbers its letter keys. Codes in these ranges need
// no row in the table.
bool IsSameOnBothSides(int code) { return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'); }

// The shift bits of the stored form: Shift 1, Alt 2, Ctrl 4.
constexpr std::uint16_t kStoredShiftMask = 0x7;

// The low byte goes first whatever the machine's own order: 301, or 0x012D, is written as 2D 01.
void WriteWord(QByteArray& out, std::uint16_t v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>(v >> 8));
}

// The bytes pass through unsigned char because a signed char of 0x80 or more would turn negative
// and spoil the upper bits. The caller makes sure that at + 1 is inside the array.
std::uint16_t ReadWord(const QByteArray& in, qsizetype at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                    (static_cast<unsigned char>(in[at + 1]) << 8));
}

// 0 means that there is no key and stays 0. A key without a virtual code throws, as storing 0 for
// it would lose the binding without a word.
std::uint16_t StoredKey(int key) {
  if (key == 0) return 0;
  const std::uint16_t vk = QtKeyToVirtualKey(key);
  if (vk == 0) throw EInkKeyError(QStringLiteral("Key %1 cannot be stored in a key map").arg(ShortCutToText(key)));
  return vk;
}

// The reverse of StoredKey: 0 stays no key, and a code that the table lacks is an error.
int LoadedKey(std::uint16_t vk) {
  if (vk == 0) return 0;
  const int key = VirtualKeyToQtKey(vk);
  if (key == 0) throw EInkKeyError(QStringLiteral("Unknown key code %1 in the key map stream").arg(vk));
  return key;
}

// Five words: key, shift, second key, second shift, command. Ctrl+Shift+Z for ecRedo (602) gives
// 5A 00, 05 00, 00 00, 00 00, 5A 02, the shift being 1 + 4. StrokeFromBytes must read the same
// order.
QByteArray StrokeBytes(const TInkEditKeyStroke& k) {
  QByteArray out;
  WriteWord(out, StoredKey(k.Key()));
  WriteWord(out, static_cast<std::uint16_t>(k.Shift().bits() & kStoredShiftMask));
  WriteWord(out, StoredKey(k.Key2()));
  WriteWord(out, static_cast<std::uint16_t>(k.Shift2().bits() & kStoredShiftMask));
  WriteWord(out, k.Command());
  return out;
}

void StrokeFromBytes(TInkEditKeyStroke& k, const QByteArray& in, qsizetype at) {
  // Both keys are decoded before the first setter runs, because LoadedKey can throw and would
  // otherwise leave k half changed.
  const int key = LoadedKey(ReadWord(in, at));
  const auto shift = TShiftState::fromBits(ReadWord(in, at + 2) & kStoredShiftMask);
  const int key2 = LoadedKey(ReadWord(in, at + 4));
  const auto shift2 = TShiftState::fromBits(ReadWord(in, at + 6) & kStoredShiftMask);
  k.SetKey(key);
  k.SetShift(shift);
  k.SetKey2(key2);
  k.SetShift2(shift2);
  k.SetCommand(ReadWord(in, at + 8));
}

// A sequential device such as a pipe has no size or position, so there only the bytes that have
// already arrived count. For other devices a position past the end gives 0.
qsizetype Remaining(QIODevice& s) {
  if (s.isSequential()) return s.bytesAvailable();
  return std::max<qint64>(0, s.size() - s.pos());
}

// A partial write counts as a failure too, as does the -1 that write returns on an error.
void WriteAll(QIODevice& s, const QByteArray& bytes) {
  if (s.write(bytes) != bytes.size())
    throw EInkKeyError(QStringLiteral("Cannot write the key map: %1").arg(s.errorString()));
}

}  // namespace

// Qt keeps the modifiers in the bits above the key, so Ctrl+Z becomes 0x04000000 + 0x5A. Without a
// key the result is 0 whatever the modifiers, which leaves a single value for no shortcut.
TShortCut ShortCut(int Key, TShiftState Shift) {
  if (Key == 0) return 0;
  Qt::KeyboardModifiers mods;
  if (Shift.contains(ssShift)) mods |= Qt::ShiftModifier;
  if (Shift.contains(ssCtrl)) mods |= Qt::ControlModifier;
  if (Shift.contains(ssAlt)) mods |= Qt::AltModifier;
  return QKeyCombination(mods, static_cast<Qt::Key>(Key)).toCombined();
}

// Undoes ShortCut. Modifiers other than Shift, Ctrl and Alt are dropped, and 0 gives no key and an
// empty shift state.
void ShortCutToKey(TShortCut ShortCut, int& Key, TShiftState& Shift) {
  const QKeyCombination kc = QKeyCombination::fromCombined(ShortCut);
  Key = ShortCut == 0 ? 0 : static_cast<int>(kc.key());
  Shift = ShiftStateFromQt(kc.keyboardModifiers());
}

// PortableText gives the same text in every user language, such as Ctrl+Shift+Z.
QString ShortCutToText(TShortCut ShortCut) {
  if (ShortCut == 0) return QString();
  return QKeySequence(QKeyCombination::fromCombined(ShortCut)).toString(QKeySequence::PortableText);
}

// The keypad and Meta flags have no place in TShiftState, so a key pressed with them matches the
// same binding as without.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers Modifiers) {
  TShiftState s;
  s.set(ssShift, Modifiers.testFlag(Qt::ShiftModifier));
  s.set(ssCtrl, Modifiers.testFlag(Qt::ControlModifier));
  s.set(ssAlt, Modifiers.testFlag(Qt::AltModifier));
  return s;
}

// Qt reports Shift+Tab as Key_Backtab and the keypad's Enter as Key_Enter. Both are turned into
// the keys that the default bindings and the stored form use; without this step neither would
// match them.
void InkKeyFromQt(int QtKey, Qt::KeyboardModifiers Modifiers, int& Key, TShiftState& Shift) {
  Shift = ShiftStateFromQt(Modifiers);
  Key = QtKey;
  if (QtKey == Qt::Key_Backtab) {
    Key = Qt::Key_Tab;
    Shift.include(ssShift);
  } else if (QtKey == Qt::Key_Enter) {
    Key = Qt::Key_Return;
  }
}

// Returns 0 for a key without a virtual code. Backtab and the keypad Enter are among these until
// InkKeyFromQt has replaced them.
std::uint16_t QtKeyToVirtualKey(int QtKey) {
  if (IsSameOnBothSides(QtKey)) return static_cast<std::uint16_t>(QtKey);
  for (const auto& p : kVirtualKeys)
    if (p.qt == QtKey) return p.vk;
  return 0;
}

int VirtualKeyToQtKey(std::uint16_t VirtualKey) {
  if (IsSameOnBothSides(VirtualKey)) return VirtualKey;
  for (const auto& p : kVirtualKeys)
    if (p.vk == VirtualKey) return p.qt;
  return 0;
}

// Runs through the whole table, since it is sorted by id and not by name. Command is left
// untouched when nothing matches.
bool CommandFromName(const QString& Ident, TInkEditorCommand& Command) {
  for (const auto& c : kCommandNames) {
    if (Ident.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
      Command = c.id;
      return true;
    }
  }
  return false;
}

bool CommandToName(TInkEditorCommand Command, QString& Ident) {
  // Finds the first id not below Command, which still has to be compared: 18 is not in the table
  // and lands on 101, so the answer is false.
  const auto it = std::lower_bound(std::begin(kCommandNames), std::end(kCommandNames), Command,
                                   [](const CommandName& c, TInkEditorCommand id) { return c.id < id; });
  if (it == std::end(kCommandNames) || it->id != Command) return false;
  Ident = QLatin1String(it->name);
  return true;
}

// A command without a name becomes its number, so 700 gives the text 700. CommandFromName does not
// read such numbers back.
QString CommandToCodeText(TInkEditorCommand Command) {
  QString name;
  return CommandToName(Command, name) ? name : QString::number(Command);
}

std::vector<std::pair<TInkEditorCommand, QString>> EditorCommandNames() {
  std::vector<std::pair<TInkEditorCommand, QString>> r;
  for (const auto& c : kCommandNames) r.emplace_back(c.id, QLatin1String(c.name));
  return r;
}

// fCollection is left alone, so a stroke stays in its own list while taking another's keys and
// command. Duplicates are not looked for.
void TInkEditKeyStroke::Assign(const TInkEditKeyStroke& Source) {
  FCommand = Source.FCommand;
  FKey = Source.FKey;
  FKey2 = Source.FKey2;
  FShift = Source.FShift;
  FShift2 = Source.FShift2;
}

// Uniqueness is checked for the pair of first and second shortcut, and only inside a collection.
// When another item already uses the first shortcut alone, a two-key stroke must therefore get its
// second key before its first, or this throws. Clearing with 0 is not checked.
void TInkEditKeyStroke::SetShortCut(TShortCut Value) {
  if (Value != 0 && fCollection) {
    const int found = fCollection->FindShortcut2(Value, GetShortCut2());
    // Finding this very item is no clash: it happens when the same shortcut is set again.
    if (found >= 0 && fCollection->GetItem(found) != this)
      throw EInkKeyError(QStringLiteral("Shortcut already exists"));
  }
  ShortCutToKey(Value, FKey, FShift);
}

// The same check as in SetShortCut, with the new second shortcut paired with the present first
// one.
void TInkEditKeyStroke::SetShortCut2(TShortCut Value) {
  if (Value != 0 && fCollection) {
    const int found = fCollection->FindShortcut2(GetShortCut(), Value);
    if (found >= 0 && fCollection->GetItem(found) != this)
      throw EInkKeyError(QStringLiteral("Shortcut already exists"));
  }
  ShortCutToKey(Value, FKey2, FShift2);
}

// Gives, for example, ecUndo - Ctrl+Z; a second shortcut follows after a blank.
QString TInkEditKeyStroke::GetDisplayName() const {
  QString r = CommandToCodeText(FCommand) + QStringLiteral(" - ") + ShortCutToText(GetShortCut());
  if (FKey2 != 0) r += QLatin1Char(' ') + ShortCutToText(GetShortCut2());
  return r;
}

// The bytes are complete before the write starts, so a key that cannot be stored throws with
// nothing written.
void TInkEditKeyStroke::SaveToStream(QIODevice& AStream) const { WriteAll(AStream, StrokeBytes(*this)); }

void TInkEditKeyStroke::LoadFromStream(QIODevice& AStream) {
  if (Remaining(AStream) < 10) throw EInkKeyError(QStringLiteral("The key map stream is truncated"));
  const QByteArray in = AStream.read(10);
  if (in.size() != 10) throw EInkKeyError(QStringLiteral("The key map stream is truncated"));
  // Decoded into a stroke without a collection, then copied. If decoding throws, this stroke is
  // unchanged, though the stream has already moved on by ten bytes.
  TInkEditKeyStroke loaded;
  StrokeFromBytes(loaded, in, 0);
  Assign(loaded);
}

// The list owns the stroke. The pointer stays good while others are added, since only the owning
// pointers move when the vector grows, and ends when the item is removed.
TInkEditKeyStroke* TInkEditKeyStrokes::Add() {
  fItems.push_back(std::make_unique<TInkEditKeyStroke>(this));
  return fItems.back().get();
}

// Uses the plain setters, so no duplicate is refused here; among equal bindings the Find methods
// return the one added first.
TInkEditKeyStroke* TInkEditKeyStrokes::AddKey(TInkEditorCommand ACmd, int AKey, TShiftState AShift) {
  auto item = std::make_unique<TInkEditKeyStroke>(this);
  item->SetKey(AKey);
  item->SetShift(AShift);
  item->SetKey2(0);
  item->SetShift2({});
  item->SetCommand(ACmd);
  fItems.push_back(std::move(item));
  return fItems.back().get();
}

void TInkEditKeyStrokes::Assign(const TInkEditKeyStrokes& Source) {
  // Without this test Clear would empty the source before it is copied.
  if (&Source == this) return;
  Clear();
  // Add comes first so that each copy belongs to this list and not to the source's.
  for (const auto& k : Source.fItems) Add()->Assign(*k);
}

void TInkEditKeyStrokes::Delete(int Index) {
  // Called only for its range check, which throws before erase could get a bad position.
  GetItem(Index);
  fItems.erase(fItems.begin() + Index);
}

// Returns the first binding of the command. After ResetDefaults ecCopy gives Ctrl+Ins and not
// Ctrl+C, because that one is added earlier.
int TInkEditKeyStrokes::FindCommand(TInkEditorCommand Cmd) const {
  for (int i = 0; i < Count(); ++i)
    if (fItems[static_cast<size_t>(i)]->Command() == Cmd) return i;
  return -1;
}

// Finds single-key strokes only: one that needs a second key is passed over even if its first key
// matches. The shift state must match exactly.
int TInkEditKeyStrokes::FindKeycode(int Code, TShiftState SS) const {
  for (int i = 0; i < Count(); ++i) {
    const auto& k = *fItems[static_cast<size_t>(i)];
    if (k.Key() == Code && k.Shift() == SS && k.Key2() == 0) return i;
  }
  return -1;
}

int TInkEditKeyStrokes::FindKeycode2(int Code1, TShiftState SS1, int Code2, TShiftState SS2) const {
  for (int i = 0; i < Count(); ++i) {
    const auto& k = *fItems[static_cast<size_t>(i)];
    if (k.Key() == Code1 && k.Shift() == SS1 && k.Key2() == Code2 && k.Shift2() == SS2) return i;
  }
  return -1;
}

// Compares the first shortcut alone, so a two-key stroke is found by its first key as well.
// FindShortcut2 with 0 as its second value leaves those out.
int TInkEditKeyStrokes::FindShortcut(TShortCut SC) const {
  for (int i = 0; i < Count(); ++i)
    if (fItems[static_cast<size_t>(i)]->GetShortCut() == SC) return i;
  return -1;
}

int TInkEditKeyStrokes::FindShortcut2(TShortCut SC, TShortCut SC2) const {
  for (int i = 0; i < Count(); ++i) {
    const auto& k = *fItems[static_cast<size_t>(i)];
    if (k.GetShortCut() == SC && k.GetShortCut2() == SC2) return i;
  }
  return -1;
}

// Throws for an index outside the list, so the result is not null. The list still owns the stroke.
TInkEditKeyStroke* TInkEditKeyStrokes::GetItem(int Index) const {
  if (Index < 0 || Index >= Count()) throw EInkKeyError(QStringLiteral("List index out of bounds (%1)").arg(Index));
  return fItems[static_cast<size_t>(Index)].get();
}

// Overwrites the stroke in place, so pointers to it stay good; equal shortcuts elsewhere in the
// list are not looked for.
void TInkEditKeyStrokes::SetItem(int Index, const TInkEditKeyStroke& Value) { GetItem(Index)->Assign(Value); }

// Destroys the present strokes, so pointers to them must not be used afterwards. The order of the
// lines matters where a command has several keys, as FindCommand reports the first.
void TInkEditKeyStrokes::ResetDefaults() {
  Clear();
  const TShiftState none;
  const TShiftState shift{ssShift};
  const TShiftState ctrl{ssCtrl};
  const TShiftState ctrlShift{ssCtrl, ssShift};
  const TShiftState alt{ssAlt};
  const TShiftState shiftAlt{ssShift, ssAlt};

  AddKey(ecUp, Qt::Key_Up, none);
  AddKey(ecSelUp, Qt::Key_Up, shift);
  AddKey(ecScrollUp, Qt::Key_Up, ctrl);
  AddKey(ecDown, Qt::Key_Down, none);
  AddKey(ecSelDown, Qt::Key_Down, shift);
  AddKey(ecScrollDown, Qt::Key_Down, ctrl);
  AddKey(ecLeft, Qt::Key_Left, none);
  AddKey(ecSelLeft, Qt::Key_Left, shift);
  AddKey(ecWordLeft, Qt::Key_Left, ctrl);
  AddKey(ecSelWordLeft, Qt::Key_Left, ctrlShift);
  AddKey(ecRight, Qt::Key_Right, none);
  AddKey(ecSelRight, Qt::Key_Right, shift);
  AddKey(ecWordRight, Qt::Key_Right, ctrl);
  AddKey(ecSelWordRight, Qt::Key_Right, ctrlShift);
  AddKey(ecPageDown, Qt::Key_PageDown, none);
  AddKey(ecSelPageDown, Qt::Key_PageDown, shift);
  AddKey(ecPageBottom, Qt::Key_PageDown, ctrl);
  AddKey(ecSelPageBottom, Qt::Key_PageDown, ctrlShift);
  AddKey(ecPageUp, Qt::Key_PageUp, none);
  AddKey(ecSelPageUp, Qt::Key_PageUp, shift);
  AddKey(ecPageTop, Qt::Key_PageUp, ctrl);
  AddKey(ecSelPageTop, Qt::Key_PageUp, ctrlShift);
  AddKey(ecLineStart, Qt::Key_Home, none);
  AddKey(ecSelLineStart, Qt::Key_Home, shift);
  AddKey(ecEditorTop, Qt::Key_Home, ctrl);
  AddKey(ecSelEditorTop, Qt::Key_Home, ctrlShift);
  AddKey(ecLineEnd, Qt::Key_End, none);
  AddKey(ecSelLineEnd, Qt::Key_End, shift);
  AddKey(ecEditorBottom, Qt::Key_End, ctrl);
  AddKey(ecSelEditorBottom, Qt::Key_End, ctrlShift);
  AddKey(ecToggleMode, Qt::Key_Insert, none);
  AddKey(ecCopy, Qt::Key_Insert, ctrl);
  AddKey(ecCut, Qt::Key_Delete, shift);
  AddKey(ecPaste, Qt::Key_Insert, shift);
  AddKey(ecDeleteChar, Qt::Key_Delete, none);
  AddKey(ecDeleteLastChar, Qt::Key_Backspace, none);
  AddKey(ecDeleteLastChar, Qt::Key_Backspace, shift);
  AddKey(ecDeleteLastWord, Qt::Key_Backspace, ctrl);
  AddKey(ecUndo, Qt::Key_Backspace, alt);
  AddKey(ecRedo, Qt::Key_Backspace, shiftAlt);
  AddKey(ecLineBreak, Qt::Key_Return, none);
  AddKey(ecLineBreak, Qt::Key_Return, shift);
  AddKey(ecTab, Qt::Key_Tab, none);
  AddKey(ecShiftTab, Qt::Key_Tab, shift);
  AddKey(ecContextHelp, Qt::Key_F1, none);
  AddKey(ecSelectAll, Qt::Key_A, ctrl);
  AddKey(ecCopy, Qt::Key_C, ctrl);
  AddKey(ecPaste, Qt::Key_V, ctrl);
  AddKey(ecCut, Qt::Key_X, ctrl);
  AddKey(ecBlockIndent, Qt::Key_I, ctrlShift);
  AddKey(ecBlockUnindent, Qt::Key_U, ctrlShift);
  AddKey(ecLineBreak, Qt::Key_M, ctrl);
  AddKey(ecInsertLine, Qt::Key_N, ctrl);
  AddKey(ecDeleteWord, Qt::Key_T, ctrl);
  AddKey(ecDeleteLine, Qt::Key_Y, ctrl);
  AddKey(ecDeleteEOL, Qt::Key_Y, ctrlShift);
  AddKey(ecUndo, Qt::Key_Z, ctrl);
  AddKey(ecRedo, Qt::Key_Z, ctrlShift);
  // Relies on the marker commands and the digit keys both being numbered without gaps: i = 3 binds
  // ecGotoMarker3 (304) to Ctrl+3.
  for (int i = 0; i <= 9; ++i) AddKey(static_cast<TInkEditorCommand>(ecGotoMarker0 + i), Qt::Key_0 + i, ctrl);
  for (int i = 0; i <= 9; ++i) AddKey(static_cast<TInkEditorCommand>(ecSetMarker0 + i), Qt::Key_0 + i, ctrlShift);
  AddKey(ecMatchBracket, Qt::Key_B, ctrlShift);
}

// Writes a four-byte count and then ten bytes per stroke, so two strokes take 24 bytes. All of it
// is built before the single write, and a key that cannot be stored leaves the stream untouched.
void TInkEditKeyStrokes::SaveToStream(QIODevice& AStream) const {
  QByteArray out;
  const auto n = static_cast<std::uint32_t>(fItems.size());
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((n >> (8 * i)) & 0xFF));
  for (const auto& k : fItems) out += StrokeBytes(*k);
  WriteAll(AStream, out);
}

void TInkEditKeyStrokes::LoadFromStream(QIODevice& AStream) {
  // Every count is checked against the bytes that remain before anything is
  // read or allocated, so a short or hostile stream is an error, not a crash.
  if (Remaining(AStream) < 4) throw EInkKeyError(QStringLiteral("The key map stream is truncated"));
  const QByteArray head = AStream.read(4);
  if (head.size() != 4) throw EInkKeyError(QStringLiteral("The key map stream is truncated"));
  // Puts the count together from its lowest byte up: 02 00 00 00 is 2. The top byte is widened
  // first because shifting 0x80 or more by 24 does not fit an int.
  const auto raw = static_cast<std::uint32_t>(static_cast<unsigned char>(head[0]) |
                                              (static_cast<unsigned char>(head[1]) << 8) |
                                              (static_cast<unsigned char>(head[2]) << 16) |
                                              (static_cast<std::uint32_t>(static_cast<unsigned char>(head[3])) << 24));
  const auto count = static_cast<std::int32_t>(raw);
  if (count < 0) throw EInkKeyError(QStringLiteral("Invalid binding count %1 in the key map stream").arg(count));
  // Multiplied in 64 bits, since a count of 500000000 times 10 would overflow 32.
  if (static_cast<qint64>(count) * 10 > Remaining(AStream))
    throw EInkKeyError(QStringLiteral("The key map stream is truncated"));
  const QByteArray body = AStream.read(static_cast<qint64>(count) * 10);
  // The device may still deliver less than it announced, so the length is tested again before the
  // bytes are indexed.
  if (body.size() != static_cast<qsizetype>(count) * 10)
    throw EInkKeyError(QStringLiteral("The key map stream is truncated"));
  // Filled apart from fItems: if a stroke has an unknown key code the exception drops these and
  // the present bindings remain.
  std::vector<std::unique_ptr<TInkEditKeyStroke>> loaded;
  loaded.reserve(static_cast<size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    auto k = std::make_unique<TInkEditKeyStroke>(this);
    StrokeFromBytes(*k, body, static_cast<qsizetype>(i) * 10);
    loaded.push_back(std::move(k));
  }
  // The exchange itself cannot fail. The old strokes are destroyed on return, along with the
  // validity of pointers to them.
  fItems.swap(loaded);
}
