/*
 * Checks the editor's command names, its default key bindings and the binary form in which
 * bindings are stored. TInkEditKeyStrokes owns the list, and lookups by key, shortcut or command
 * return an index into it, or -1 for an unbound key. Setting a shortcut through an item is checked
 * against the other items of its list, with a second shortcut turning the pair into a chord.
 * Stream tests save a full list, read it back, and then feed in damaged data.
 */
#include "editor/InkKeyCmds.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

const TShiftState kCtrl{ssCtrl};
const TShiftState kCtrlShift{ssCtrl, ssShift};

TEST(InkKeyCmds, CommandNames) {
  // Starts at 0, a value that neither successful lookup expects, so each one has to write its
  // result.
  TInkEditorCommand cmd = 0;
  EXPECT_TRUE(CommandFromName("ecUserFirst", cmd));
  EXPECT_EQ(cmd, 1001);
  EXPECT_TRUE(CommandFromName("ecSelGotoXY", cmd));
  EXPECT_EQ(cmd, ecSelGotoXY);
  EXPECT_FALSE(CommandFromName("ecString", cmd));  // handled without a table entry
  EXPECT_FALSE(CommandFromName("ecNoSuch", cmd));
  // A number without a name is returned as decimal text, so it is not lost when shown or stored.
  EXPECT_EQ(CommandToCodeText(630), QStringLiteral("630"));
  EXPECT_EQ(CommandToCodeText(601), QStringLiteral("ecUndo"));
  EXPECT_EQ(CommandToCodeText(9999), QStringLiteral("9999"));
  // Every named command converts both ways, and the selecting twins sit 100 above.
  const auto names = EditorCommandNames();
  EXPECT_EQ(names.size(), 100u);
  for (const auto& [id, name] : names) {
    QString back;
    ASSERT_TRUE(CommandToName(id, back));
    EXPECT_EQ(back, name);
    // Ids in this range have a selecting twin: mid(2) drops the "ec", so a name such as ecLeft
    // must give ecSelLeft at its id plus 100.
    if (id >= ecLeft && id <= ecGotoXY) {
      ASSERT_TRUE(CommandToName(static_cast<TInkEditorCommand>(id + 100), back));
      EXPECT_EQ(back, QStringLiteral("ecSel") + name.mid(2));
    }
  }
}

TEST(InkKeyCmds, DefaultBindings) {
  TInkEditKeyStrokes keys;
  keys.ResetDefaults();
  EXPECT_EQ(keys.Count(), 79);
  struct Case {
    int key;
    TShiftState shift;
    int command;  // -1: no binding
  } const cases[] = {
      {Qt::Key_Z, kCtrl, ecUndo},
      {Qt::Key_Z, kCtrlShift, ecRedo},
      {Qt::Key_Z, TShiftState{ssCtrl, ssAlt}, -1},
      {Qt::Key_Backspace, TShiftState{ssShift, ssAlt}, ecRedo},
      {Qt::Key_End, kCtrlShift, ecSelEditorBottom},
      {Qt::Key_PageDown, kCtrl, ecPageBottom},
      {Qt::Key_7, kCtrl, ecGotoMarker7},
      {Qt::Key_0, kCtrlShift, ecSetMarker0},
      {Qt::Key_Tab, TShiftState{ssShift}, ecShiftTab},
      {Qt::Key_B, kCtrlShift, ecMatchBracket},
      {Qt::Key_F1, {}, ecContextHelp},
  };
  for (const auto& c : cases) {
    // The shift state must match exactly: Ctrl+Z is bound, yet Ctrl+Alt+Z gives -1.
    const int at = keys.FindKeycode(c.key, c.shift);
    if (c.command < 0) {
      EXPECT_EQ(at, -1) << c.key;
    } else {
      ASSERT_GE(at, 0) << c.key;
      EXPECT_EQ(keys.GetItem(at)->Command(), c.command) << c.key;
    }
  }
  // The Ctrl+C binding, not the earlier Ctrl+Insert one of the same command.
  const int copy = keys.FindShortcut(ShortCut(Qt::Key_C, kCtrl));
  EXPECT_EQ(keys.GetItem(copy)->Key(), Qt::Key_C);
  // FindCommand stops at the first binding of a command, here one that precedes Ctrl+C in the
  // list.
  EXPECT_LT(keys.FindCommand(ecCopy), copy);
}

TEST(InkKeyCmds, QtKeyEventsReachTheMainKeyBindings) {
  int key = 0;
  TShiftState shift;
  // Qt reports Shift+Tab as a key of its own, Key_Backtab, whereas the bindings hold Tab with
  // Shift. Without this mapping ecShiftTab could not be found.
  InkKeyFromQt(Qt::Key_Backtab, Qt::ShiftModifier, key, shift);
  EXPECT_EQ(key, Qt::Key_Tab);
  EXPECT_EQ(shift, TShiftState{ssShift});
  InkKeyFromQt(Qt::Key_Enter, Qt::KeypadModifier, key, shift);
  EXPECT_EQ(key, Qt::Key_Return);
  // The keypad flag must not become part of the shift state, or Enter on the keypad would miss the
  // Return binding.
  EXPECT_TRUE(shift.empty());
}

TEST(InkKeyCmds, ShortcutClashesAreRefused) {
  TInkEditKeyStrokes keys;
  keys.AddKey(ecCopy, Qt::Key_C, kCtrl);
  TInkEditKeyStroke* other = keys.AddKey(ecPaste, Qt::Key_V, kCtrl);
  try {
    other->SetShortCut(ShortCut(Qt::Key_C, kCtrl));
    FAIL() << "no error";
  } catch (const EInkKeyError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Shortcut already exists"));
  }
  // The refused change must leave the old key in place.
  EXPECT_EQ(other->Key(), Qt::Key_V);
  other->SetShortCut(ShortCut(Qt::Key_V, kCtrl));  // its own pair
  // Zero clears the shortcut.
  other->SetShortCut(0);
  EXPECT_EQ(other->Key(), 0);
  // A chord with another second key is a different pair.
  other->SetShortCut2(ShortCut(Qt::Key_K, kCtrl));
  other->SetShortCut(ShortCut(Qt::Key_C, kCtrl));
  EXPECT_EQ(other->GetDisplayName(), QStringLiteral("ecPaste - Ctrl+C Ctrl+K"));
  EXPECT_EQ(keys.GetItem(0)->GetDisplayName(), QStringLiteral("ecCopy - Ctrl+C"));
  EXPECT_EQ(keys.FindKeycode(Qt::Key_C, kCtrl), 0);  // the chord's first key alone is not it
  // Both pairs are needed to find the chord; Ctrl+C alone still leads to item 0.
  EXPECT_EQ(keys.FindKeycode2(Qt::Key_C, kCtrl, Qt::Key_K, kCtrl), 1);
}

TEST(InkKeyCmds, StreamRoundTrip) {
  TInkEditKeyStrokes keys;
  keys.ResetDefaults();
  // Gives one binding a second shortcut, so the round trip also covers those fields with values
  // other than zero.
  keys.GetItem(3)->SetShortCut2(ShortCut(Qt::Key_F5, TShiftState{ssAlt}));
  QByteArray bytes;
  QBuffer out(&bytes);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  keys.SaveToStream(out);
  // A four-byte count comes first, then ten bytes for each binding: 4 + 10 * 79 = 794.
  EXPECT_EQ(bytes.size(), 4 + 10 * 79);
  out.close();
  QBuffer in(&bytes);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  TInkEditKeyStrokes loaded;
  loaded.LoadFromStream(in);
  ASSERT_EQ(loaded.Count(), keys.Count());
  for (int i = 0; i < keys.Count(); ++i) {
    EXPECT_EQ(loaded.GetItem(i)->GetShortCut(), keys.GetItem(i)->GetShortCut()) << i;
    EXPECT_EQ(loaded.GetItem(i)->GetShortCut2(), keys.GetItem(i)->GetShortCut2()) << i;
    EXPECT_EQ(loaded.GetItem(i)->Command(), keys.GetItem(i)->Command()) << i;
  }
  // Ctrl+Z is stored as virtual key 0x5A with shift bit 4.
  const int undo = keys.FindKeycode(Qt::Key_Z, kCtrl);
  const QByteArray rec = bytes.mid(4 + 10 * undo, 10);
  // Numbers are stored low byte first: key 5A 00, shift 04 00, four zero bytes for the absent
  // second shortcut, then command 59 02, which is 0x0259 = 601, ecUndo. The length is given
  // because the literal contains zeros.
  EXPECT_EQ(rec, QByteArray("\x5A\0\x04\0\0\0\0\0\x59\x02", 10));
}

TEST(InkKeyCmds, BadStreamsAreErrorsAndChangeNothing) {
  const QByteArray cases[] = {
      QByteArray("\x01\0", 2),                                 // count cut short
      QByteArray("\x02\0\0\0\x41\0\0\0\0\0\0\0\x01\0", 14),     // one binding of two
      QByteArray("\xFF\xFF\xFF\xFF", 4),                       // negative count
      QByteArray("\xFF\xFF\xFF\x7F", 4),                       // huge count
      QByteArray("\x01\0\0\0\xEE\xEE\0\0\0\0\0\0\x01\0", 14),   // unknown key code
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toHex().toStdString());
    TInkEditKeyStrokes keys;
    // One binding is present beforehand, so a load that emptied the list before failing would show
    // up as a count of 0.
    keys.AddKey(ecCopy, Qt::Key_C, kCtrl);
    QByteArray data = c;
    QBuffer in(&data);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_THROW(keys.LoadFromStream(in), EInkKeyError);
    EXPECT_EQ(keys.Count(), 1);
  }
  // A single binding reads its record without a leading count; three bytes cut it short.
  TInkEditKeyStroke single;
  QByteArray shortData("\x41\0\0", 3);
  QBuffer in(&shortData);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_THROW(single.LoadFromStream(in), EInkKeyError);
}

}  // namespace
