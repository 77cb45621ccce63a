/*
 * Turns executed editor commands into a list of event objects, and replays, saves and restores
 * that list. HandleCommand sees a command twice: before processing it reacts to the record and
 * playback commands, afterwards it appends an event if a recording is running in that editor.
 * Recording, stream loading and text parsing all get their events from NewEventForCommand and call
 * Initialize before they fill in parameters. The state field decides what is allowed: recording
 * and playback both start only from msStopped.
 */
#include "editor/plugins/InkMacroRecorder.h"

#include "common/FileSave.h"
#include "editor/print/InkPrintStream.h"
#include "editor/widget/InkEdit.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

namespace {

using namespace InkPrintStream;

void WriteU16(QIODevice& S, std::uint16_t V) {
  const std::uint16_t le = qToLittleEndian(V);
  WriteBytes(S, &le, 2);
}

// The low byte must be read first, and separate statements fix that order. Bytes 34 12 give 0x34 |
// 0x1200 = 0x1234.
std::uint16_t ReadU16(QIODevice& S) {
  const std::uint8_t lo = ReadU8(S);
  const std::uint8_t hi = ReadU8(S);
  return static_cast<std::uint16_t>(lo | (hi << 8));
}

// The command name table has no entry for ecString; the macro text names it
// all the same, so that a recorded string reads back.
const QString StringIdent = QStringLiteral("ecString");

QString Ident(TInkEditorCommand Cmd) {
  if (Cmd == ecString) return StringIdent;
  QString s;
  if (!CommandToName(Cmd, s)) s = CommandToCodeText(Cmd);
  return s;
}

// A count of 1 is left out, and ReadCount returns 1 when it finds no number, so the two agree.
QString CountSuffix(std::uint8_t Count) { return Count > 1 ? QStringLiteral(" %1").arg(Count) : QString(); }

std::uint8_t ReadCount(const QString& Text) {
  bool ok = false;
  const int v = Text.trimmed().toInt(&ok);
  return ok ? static_cast<std::uint8_t>(v) : 1;
}

// These commands carry a TBufferCoord. The range test needs the ten marker commands to have
// consecutive values; HandleCommand casts to TInkPositionEvent on the strength of it.
bool IsPositionCommand(TInkEditorCommand Cmd) {
  return Cmd == ecGotoXY || Cmd == ecSelGotoXY || (Cmd >= ecSetMarker0 && Cmd <= ecSetMarker9);
}

}  // namespace

// ---------------------------------------------------------------- events

QString TInkBasicEvent::AsString() const { return Ident(Command) + CountSuffix(RepeatCount); }
void TInkBasicEvent::SetParamsFromString(const QString& Text) { RepeatCount = ReadCount(Text); }
void TInkBasicEvent::Initialize(TInkEditorCommand aCmd, QChar, void*) { Command = aCmd; }
void TInkBasicEvent::LoadFromStream(QIODevice& S) { RepeatCount = ReadU8(S); }
// The command id goes first because LoadFromStreamEx reads it to choose the event class;
// LoadFromStream starts just after it.
void TInkBasicEvent::SaveToStream(QIODevice& S) const {
  WriteU16(S, Command);
  WriteU8(S, RepeatCount);
}
void TInkBasicEvent::Playback(TCustomInkEdit* aEditor) {
  for (int i = 0; i < RepeatCount; ++i) aEditor->CommandProcessor(Command, QChar(), nullptr);
}

QString TInkCharEvent::AsString() const { return Ident(ecChar) + QLatin1Char(' ') + Key + CountSuffix(RepeatCount); }
// SetAsString strips trailing blanks, so a recorded space arrives as empty text and becomes a
// space again here. In "a 3" the key is a, and the remaining " 3" gives the count.
void TInkCharEvent::SetParamsFromString(const QString& Text) {
  Key = Text.isEmpty() ? QLatin1Char(' ') : Text.at(0);
  RepeatCount = ReadCount(Text.mid(1));
}
void TInkCharEvent::Initialize(TInkEditorCommand, QChar aChar, void*) { Key = aChar; }
void TInkCharEvent::LoadFromStream(QIODevice& S) {
  Key = QChar(ReadU16(S));
  RepeatCount = ReadU8(S);
}
void TInkCharEvent::SaveToStream(QIODevice& S) const {
  WriteU16(S, ecChar);
  WriteU16(S, Key.unicode());
  WriteU8(S, RepeatCount);
}
void TInkCharEvent::Playback(TCustomInkEdit* aEditor) {
  for (int i = 0; i < RepeatCount; ++i) aEditor->CommandProcessor(ecChar, Key, nullptr);
}

QString TInkStringEvent::AsString() const {
  QString v = Value;
  v.replace(QLatin1Char('\''), QStringLiteral("''"));
  return Ident(ecString) + QStringLiteral(" '") + v + QLatin1Char('\'') + CountSuffix(RepeatCount);
}
// Takes what lies between the first and the last quote and halves the doubled ones. For 'it''s' 2
// the quotes are at 0 and 6, the five characters between them become it's, and the rest gives
// count 2.
void TInkStringEvent::SetParamsFromString(const QString& Text) {
  const qsizetype first = Text.indexOf(QLatin1Char('\''));
  const qsizetype last = Text.lastIndexOf(QLatin1Char('\''));
  if (first >= 0 && last > first) {
    Value = Text.mid(first + 1, last - first - 1).replace(QStringLiteral("''"), QStringLiteral("'"));
    RepeatCount = ReadCount(Text.mid(last + 1));
  } else {
    RepeatCount = 1;
  }
}
void TInkStringEvent::Initialize(TInkEditorCommand, QChar, void* aData) {
  Value = aData ? *static_cast<const QString*>(aData) : QString();
}
void TInkStringEvent::LoadFromStream(QIODevice& S) {
  const std::int32_t n = ReadI32(S);
  // Checked before the reserve, so a damaged length cannot ask for a huge buffer. Each character
  // takes two bytes; the 64-bit product cannot overflow as a 32-bit one could.
  if (n < 0 || static_cast<qint64>(n) * 2 > S.bytesAvailable())
    throw EInkMacroError(QStringLiteral("The macro holds a text length of %1 that does not fit.").arg(n));
  QString s;
  s.reserve(n);
  for (int i = 0; i < n; ++i) s += QChar(ReadU16(S));
  // The stored length includes a closing zero, which is cut off here with whatever follows it.
  const qsizetype zero = s.indexOf(QChar(0));
  Value = zero >= 0 ? s.left(zero) : s;
  RepeatCount = ReadU8(S);
}
void TInkStringEvent::SaveToStream(QIODevice& S) const {
  WriteU16(S, ecString);
  WriteI32(S, static_cast<std::int32_t>(Value.size() + 1));
  for (QChar c : Value) WriteU16(S, c.unicode());
  WriteU16(S, 0);
  WriteU8(S, RepeatCount);
}
void TInkStringEvent::Playback(TCustomInkEdit* aEditor) {
  for (int i = 0; i < RepeatCount; ++i)
    for (QChar c : Value) aEditor->CommandProcessor(ecChar, c, nullptr);
}

QString TInkPositionEvent::AsString() const {
  return Ident(Command) + QStringLiteral(" (%1, %2)").arg(Position.Char).arg(Position.Line) + CountSuffix(RepeatCount);
}
void TInkPositionEvent::SetParamsFromString(const QString& Text) {
  const QString t = Text.trimmed();
  // Serves text without coordinates, such as a bare 3. If coordinates are present this yields 1
  // and is replaced at the end.
  RepeatCount = ReadCount(t);
  const qsizetype open = t.indexOf(QLatin1Char('('));
  const qsizetype comma = open >= 0 ? t.indexOf(QLatin1Char(','), open) : -1;
  const qsizetype close = comma >= 0 ? t.indexOf(QLatin1Char(')'), comma) : -1;
  if (close < 0) return;
  const auto num = [](const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 1;
  };
  Position = {num(t.mid(open + 1, comma - open - 1)), num(t.mid(comma + 1, close - comma - 1))};
  RepeatCount = ReadCount(t.mid(close + 1));
}
void TInkPositionEvent::Initialize(TInkEditorCommand aCmd, QChar, void* aData) {
  Command = aCmd;
  Position = aData ? *static_cast<const TBufferCoord*>(aData) : TBufferCoord{0, 0};
}
void TInkPositionEvent::LoadFromStream(QIODevice& S) {
  RepeatCount = ReadU8(S);
  const int x = ReadI32(S);
  const int y = ReadI32(S);
  Position = {x, y};
}
void TInkPositionEvent::SaveToStream(QIODevice& S) const {
  WriteU16(S, Command);
  WriteU8(S, RepeatCount);
  WriteI32(S, Position.Char);
  WriteI32(S, Position.Line);
}
void TInkPositionEvent::Playback(TCustomInkEdit* aEditor) {
  // The command gets the address of a copy, so nothing written through it alters the recorded
  // position.
  TBufferCoord p = Position;
  aEditor->CommandProcessor(Command, QChar(), (p.Char == 0 && p.Line == 0) ? nullptr : &p);
}

// ---------------------------------------------------------------- recorder

TCustomInkMacroRecorder::TCustomInkMacroRecorder(QObject* AOwner)
    : TAbstractInkHookerPlugin(AOwner),
      fRecordCommandID(AllocPluginCommandId()),
      fPlaybackCommandID(AllocPluginCommandId()),
      fRecordShortCut(::ShortCut(Qt::Key_R, TShiftState{ssCtrl, ssShift})),
      fPlaybackShortCut(::ShortCut(Qt::Key_P, TShiftState{ssCtrl, ssShift})) {}

// EditorDetached needs both ids to unhook the shortcuts, so they are freed last.
TCustomInkMacroRecorder::~TCustomInkMacroRecorder() {
  fEvents.clear();
  RemoveAllEditors();
  FreePluginCommandId(fPlaybackCommandID);
  FreePluginCommandId(fRecordCommandID);
}

void TCustomInkMacroRecorder::Error(const QString& Msg) const { throw EInkMacroError(Msg); }

void TCustomInkMacroRecorder::SetState(TInkMacroState Value) {
  fState = Value;
  if (OnStateChange) OnStateChange(this);
}

// A shortcut of 0 means none and is not hooked. The 0 passed as third argument says that no
// earlier shortcut is being replaced.
void TCustomInkMacroRecorder::EditorAttached(TCustomInkEdit* AEditor) {
  if (fRecordShortCut != 0) HookEditorCommand(AEditor, fRecordCommandID, 0, fRecordShortCut);
  if (fPlaybackShortCut != 0) HookEditorCommand(AEditor, fPlaybackCommandID, 0, fPlaybackShortCut);
}

void TCustomInkMacroRecorder::EditorDetached(TCustomInkEdit* AEditor) {
  UnhookEditorCommand(AEditor, fRecordCommandID, fRecordShortCut);
  UnhookEditorCommand(AEditor, fPlaybackCommandID, fPlaybackShortCut);
  // Keeps the pointer from outliving its editor; HandleCommand appends nothing while it is null.
  if (fCurrentEditor == AEditor) fCurrentEditor = nullptr;
}

// Field must keep the old shortcut until the loop is done, because each editor's call needs it to
// name the binding being replaced. A Value of 0 removes the binding.
void TCustomInkMacroRecorder::SetShortCut(TInkEditorCommand Id, TShortCut& Field, TShortCut Value) {
  if (Value == Field) return;
  for (int i = 0; i < EditorCount(); ++i) {
    if (Value != 0)
      HookEditorCommand(Editors(i), Id, Field, Value);
    else
      UnhookEditorCommand(Editors(i), Id, Field);
  }
  Field = Value;
}

void TCustomInkMacroRecorder::SetRecordShortCut(TShortCut Value) { SetShortCut(fRecordCommandID, fRecordShortCut, Value); }

void TCustomInkMacroRecorder::SetPlaybackShortCut(TShortCut Value) {
  SetShortCut(fPlaybackCommandID, fPlaybackShortCut, Value);
}

void TCustomInkMacroRecorder::RecordMacro(TCustomInkEdit* AEditor) {
  if (fState != msStopped) Error(QStringLiteral("Cannot record macro; already recording or playing"));
  Clear();
  fEvents.reserve(512);
  fCurrentEditor = AEditor;
  SetState(msRecording);
}

// Runs the events in order while the state stays msPlaying, so a Stop made from a callback ends
// the run after the current event.
void TCustomInkMacroRecorder::PlaybackMacro(TCustomInkEdit* AEditor) {
  if (fState != msStopped) Error(QStringLiteral("Cannot playback macro; already playing or recording"));
  SetState(msPlaying);
  // Leaves the playing state even when an event throws. The test avoids a second notification if
  // Stop has already ended the run.
  struct TEnd {
    TCustomInkMacroRecorder* r;
    ~TEnd() {
      if (r->fState == msPlaying) r->SetState(msStopped);
    }
  } end{this};
  for (size_t i = 0; i < fEvents.size() && fState == msPlaying; ++i) fEvents[i]->Playback(AEditor);
}

// Drops the editor before notifying, so a listener sees the finished state. An empty list is
// swapped out to release the storage reserved by RecordMacro.
void TCustomInkMacroRecorder::Stop() {
  if (fState == msStopped) return;
  fState = msStopped;
  fCurrentEditor = nullptr;
  if (fEvents.empty()) std::vector<std::unique_ptr<TInkMacroEvent>>().swap(fEvents);
  if (OnStateChange) OnStateChange(this);
}

void TCustomInkMacroRecorder::Pause() {
  if (fState != msRecording) Error(QStringLiteral("Can only pause when recording"));
  SetState(msPaused);
}

void TCustomInkMacroRecorder::Resume() {
  if (fState != msPaused) Error(QStringLiteral("Can only resume when paused"));
  SetState(msRecording);
}

void TCustomInkMacroRecorder::Clear() { std::vector<std::unique_ptr<TInkMacroEvent>>().swap(fEvents); }

std::unique_ptr<TInkMacroEvent> TCustomInkMacroRecorder::NewEventForCommand(TInkEditorCommand aCmd) {
  if (IsPositionCommand(aCmd)) {
    auto e = std::make_unique<TInkPositionEvent>();
    e->Command = aCmd;
    return e;
  }
  if (aCmd == ecChar) return std::make_unique<TInkCharEvent>();
  if (aCmd == ecString) return std::make_unique<TInkStringEvent>();
  // The handler may supply an event of its own, which the recorder then owns. If it leaves the
  // pointer null, a basic event is used.
  if (aCmd >= ecUserFirst && OnUserCommand) {
    TInkMacroEvent* supplied = nullptr;
    OnUserCommand(this, aCmd, supplied);
    if (supplied) return std::unique_ptr<TInkMacroEvent>(supplied);
  }
  auto e = std::make_unique<TInkBasicEvent>();
  e->Command = aCmd;
  return e;
}

void TCustomInkMacroRecorder::InsertEvent(int aIndex, TInkEditorCommand aCmd, QChar aChar, void* aData) {
  auto e = NewEventForCommand(aCmd);
  e->Initialize(aCmd, aChar, aData);
  InsertCustomEvent(aIndex, e.release());
}

void TCustomInkMacroRecorder::InsertCustomEvent(int aIndex, TInkMacroEvent* aEvent) {
  // Ownership is taken before the index check, so a rejected event is deleted and not leaked. An
  // index equal to EventCount() appends.
  std::unique_ptr<TInkMacroEvent> owned(aEvent);
  if (aIndex < 0 || aIndex > EventCount())
    Error(QStringLiteral("Cannot insert a macro event at position %1.").arg(aIndex));
  fEvents.insert(fEvents.begin() + aIndex, std::move(owned));
}

void TCustomInkMacroRecorder::DeleteEvent(int aIndex) {
  if (aIndex < 0 || aIndex >= EventCount()) Error(QStringLiteral("No macro event at position %1.").arg(aIndex));
  fEvents.erase(fEvents.begin() + aIndex);
}

// Before processing, the record command starts or stops a recording, and the playback command
// plays when stopped but pauses or resumes a recording. After processing, an event is appended
// only if the command is not marked as handled, came from fCurrentEditor and the state is
// msRecording.
void TCustomInkMacroRecorder::HandleCommand(QObject* Sender, bool AfterProcessing, bool& Handled,
                                            TInkEditorCommand& Command, QChar& AChar, void* Data, void*) {
  auto* editor = dynamic_cast<TCustomInkEdit*>(Sender);
  if (!AfterProcessing) {
    if (Command == fRecordCommandID) {
      if (fState == msStopped && editor) {
        RecordMacro(editor);
        Handled = true;
      } else if (fState == msRecording) {
        Stop();
        Handled = true;
      }
    } else if (Command == fPlaybackCommandID) {
      if (fState == msStopped && editor) {
        // Set ahead of the run, so it holds even if an event throws.
        Handled = true;
        PlaybackMacro(editor);
      } else if (fState == msRecording) {
        Pause();
        Handled = true;
      } else if (fState == msPaused) {
        Resume();
        Handled = true;
      }
    }
    return;
  }
  if (Handled || !editor || editor != fCurrentEditor || fState != msRecording) return;
  if (Command == fRecordCommandID || Command == fPlaybackCommandID || Command == ecNone) return;
  auto e = NewEventForCommand(Command);
  e->Initialize(Command, AChar, Data);
  // Stores the caret position for a marker set without coordinates, so that playback passes that
  // position and not null.
  if (fSaveMarkerPos && Command >= ecSetMarker0 && Command <= ecSetMarker9 && !Data)
    static_cast<TInkPositionEvent*>(e.get())->Position = editor->CaretXY();
  fEvents.push_back(std::move(e));
}

void TCustomInkMacroRecorder::SaveToStream(QIODevice& S) const {
  WriteI32(S, EventCount());
  for (const auto& e : fEvents) e->SaveToStream(S);
}

void TCustomInkMacroRecorder::LoadFromStreamEx(QIODevice& S, bool AClear) {
  Stop();
  if (AClear) Clear();
  const std::int32_t count = ReadI32(S);
  // A count larger than the data ends the loop when no full command id remains; a zero or negative
  // count loads nothing.
  for (int n = 0; n < count && S.bytesAvailable() >= 2; ++n) {
    const TInkEditorCommand cmd = ReadU16(S);
    auto e = NewEventForCommand(cmd);
    // Sets the command, which LoadFromStream does not read because its id is already consumed.
    e->Initialize(cmd, QChar(), nullptr);
    e->LoadFromStream(S);
    fEvents.push_back(std::move(e));
  }
}

void TCustomInkMacroRecorder::LoadFromFile(const QString& FileName) {
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly))
    Error(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, f.errorString()));
  LoadFromStream(f);
  fMacroName = QFileInfo(FileName).completeBaseName();
}

void TCustomInkMacroRecorder::SaveToFile(const QString& FileName) const {
  // Serialising to memory first means that a failure there leaves the file untouched.
  QBuffer Buffer;
  Buffer.open(QIODevice::WriteOnly);
  SaveToStream(Buffer);
  try {
    SaveFileBytes(FileName, Buffer.data());
  } catch (const EFileSaveError& E) {
    Error(E.Message());
  }
}

QString TCustomInkMacroRecorder::AsString() const {
  QString r = QStringLiteral("macro ") + fMacroName + QStringLiteral("\r\nbegin\r\n");
  for (const auto& e : fEvents) {
    const QString t = e->AsString();
    if (!t.isEmpty()) r += QStringLiteral("  ") + t + QStringLiteral("\r\n");
  }
  return r + QStringLiteral("end");
}

// Replaces the events but not fMacroName. Lines whose first word is no command name are skipped,
// which is how the macro, begin and end lines pass.
void TCustomInkMacroRecorder::SetAsString(const QString& Value) {
  Stop();
  Clear();
  for (const QString& raw : Value.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
    QString line = raw;
    while (!line.isEmpty() && line.front().unicode() <= 32) line.remove(0, 1);
    while (!line.isEmpty() && line.back().unicode() <= 32) line.chop(1);
    // In ecGotoXY (5, 7) 3 the first blank is at 8; the event parses what follows it. Without a
    // blank it gets empty text.
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    const QString word = blank < 0 ? line : line.left(blank);
    TInkEditorCommand cmd = ecNone;
    if (word.compare(StringIdent, Qt::CaseInsensitive) == 0)
      cmd = ecString;
    else if (word.isEmpty() || !CommandFromName(word, cmd))
      continue;
    auto e = NewEventForCommand(cmd);
    e->Initialize(cmd, QChar(), nullptr);
    e->SetParamsFromString(blank < 0 ? QString() : line.mid(blank + 1));
    fEvents.push_back(std::move(e));
  }
}
