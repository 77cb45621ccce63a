/*
 * Tests the macro recorder from its command ids to playback and storage. Keys typed into an
 * attached editor become events while recording is on; the event list can then be replayed, turned
 * into text or written to a stream, and both stored forms must load back into the same list.
 * Recording, pausing, resuming and stopping depend on the current state, and calls that do not fit
 * it throw. Editors may be destroyed while the recorder still serves them.
 */
#include "editor/plugins/InkMacroRecorder.h"
#include "editor/widget/InkEdit.h"
#include "editor_edit/InkEditEditSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

TEST(PluginIds, AllocatedInPairsAndGivenBackInReverse) {
  const TInkEditorCommand a1 = AllocPluginCommandId(), a2 = AllocPluginCommandId();
  const TInkEditorCommand b1 = AllocPluginCommandId(), b2 = AllocPluginCommandId();
  EXPECT_EQ(a2, a1 + 1);
  EXPECT_EQ(b1, a1 + 2);
  // Ids go back in reverse order of allocation, after which the next allocation starts at a1
  // again. The recorders below rely on that for adjacent ids.
  FreePluginCommandId(b2);
  FreePluginCommandId(b1);
  FreePluginCommandId(a2);
  FreePluginCommandId(a1);
  EXPECT_EQ(AllocPluginCommandId(), a1);
  FreePluginCommandId(a1);
  // Two recorders take 64000-style pairs one after the other.
  TInkMacroRecorder r1, r2;
  EXPECT_EQ(r2.RecordCommandID(), r1.PlaybackCommandID() + 1);
}

TEST(MacroRecorder, ShortcutsRecordPauseResumeAndStop) {
  auto e = MakeEdit<TInkEdit>({QString()});
  TInkMacroRecorder rec;
  EXPECT_EQ(rec.AddEditor(e.get()), 0);
  // An editor that is already served is not added again, and -1 reports it.
  EXPECT_EQ(rec.AddEditor(e.get()), -1);
  QTest::keyClick(e.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(rec.State(), msRecording);
  Type(*e, QStringLiteral("ab"));
  // The same shortcut depends on the state: it pauses while recording, resumes when paused and
  // plays when stopped.
  QTest::keyClick(e.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(rec.State(), msPaused);
  // Typed while paused, so the x reaches the editor's text but not the macro.
  Type(*e, QStringLiteral("x"));
  QTest::keyClick(e.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(rec.State(), msRecording);
  Key(*e, Qt::Key_Home);
  QTest::keyClick(e.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(rec.State(), msStopped);
  EXPECT_EQ(rec.AsString(), QStringLiteral("macro unnamed\r\nbegin\r\n  ecChar a\r\n  ecChar b\r\n  ecLineStart\r\nend"));
  // Playing it back types the same again.
  e->SetCaretXY({4, 1});
  QTest::keyClick(e.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  // The caret stood behind "abx", so playback appends "ab"; the recorded ecLineStart then puts the
  // caret at column 1.
  EXPECT_EQ(e->LineText(), QStringLiteral("abxab"));
  EXPECT_EQ(e->CaretX(), 1);
  EXPECT_EQ(rec.State(), msStopped);
}

TEST(MacroRecorder, StreamAndTextRoundTrip) {
  TInkMacroRecorder rec;
  TBufferCoord p{5, 7};
  // The data pointer's type depends on the command: a TBufferCoord for ecGotoXY, a QString for
  // ecString.
  rec.AddEvent(ecGotoXY, QChar(), &p);
  rec.Events(0)->RepeatCount = 3;
  QString s = QStringLiteral("it's");
  rec.AddEvent(ecString, QChar(), &s);
  rec.AddEvent(ecChar, QLatin1Char('q'), nullptr);
  rec.AddEvent(ecDeleteLastChar, QChar(), nullptr);
  const QString text = rec.AsString();
  EXPECT_TRUE(text.contains(QStringLiteral("\r\n  ecGotoXY (5, 7) 3\r\n")));
  // A quote inside a string is doubled in the text form, so the parser can tell it from the
  // closing one.
  EXPECT_TRUE(text.contains(QStringLiteral("  ecString 'it''s'\r\n")));
  TInkMacroRecorder back;
  back.SetAsString(text);
  EXPECT_EQ(back.AsString(), text);
  auto* pos = dynamic_cast<TInkPositionEvent*>(back.Events(0));
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->Position, (TBufferCoord{5, 7}));
  EXPECT_EQ(pos->RepeatCount, 3);
  EXPECT_EQ(dynamic_cast<TInkStringEvent*>(back.Events(1))->Value, QStringLiteral("it's"));

  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  rec.SaveToStream(buf);
  buf.seek(0);
  TInkMacroRecorder loaded;
  loaded.LoadFromStream(buf);
  EXPECT_EQ(loaded.AsString(), text);
  // A damaged string length is refused instead of read past the end.
  QByteArray bad = buf.data();
  // The offset, 17, points into the length of the second event's string. It depends on the stream
  // layout and on the position event being added first.
  bad[4 + 2 + 1 + 8 + 2] = char(0x7F);
  QBuffer in;
  in.setData(bad);
  in.open(QIODevice::ReadOnly);
  EXPECT_THROW(loaded.LoadFromStream(in), EInkMacroError);
}

TEST(MacroRecorder, StateErrorsAndEmptyRecording) {
  auto e = MakeEdit<TInkEdit>({QString()});
  TInkMacroRecorder rec;
  rec.RecordMacro(e.get());
  try {
    rec.RecordMacro(e.get());
    FAIL();
  } catch (const EInkMacroError& x) {
    EXPECT_EQ(x.Message(), QStringLiteral("Cannot record macro; already recording or playing"));
  }
  rec.Stop();
  EXPECT_TRUE(rec.IsEmpty());
  // Resume needs a paused recording, and Stop has already ended this one.
  EXPECT_THROW(rec.Resume(), EInkMacroError);
}

TEST(MacroRecorder, DestroyedEditorLeavesTheRecorder) {
  auto e = MakeEdit<TInkEdit>();
  TInkMacroRecorder rec;
  auto f = MakeEdit<TInkEdit>();
  rec.SetEditor(e.get());
  rec.AddEditor(f.get());
  auto g = MakeEdit<TInkEdit>();
  rec.SetEditor(g.get());  // two served: the new one joins, both stay
  EXPECT_EQ(rec.EditorCount(), 3);
  e.reset();
  EXPECT_EQ(rec.EditorCount(), 2);
  // With e gone, f has moved up to index 0, which is what the removal returns.
  EXPECT_EQ(rec.RemoveEditor(f.get()), 0);
  EXPECT_EQ(f->HookedCommandHandlerCount(), 0);
}

}  // namespace
