// The macro recorder: records the commands an editor executes as a list of
// macro events, plays them back into an editor, and keeps them in a binary
// stream or file and in a readable text form:
//   macro unnamed
//   begin
//     ecChar a
//     ecGotoXY (5, 7) 3
//   end
// Record and playback shortcuts (Ctrl+Shift+R, Ctrl+Shift+P) are bound to two
// command ids of its own in every editor it serves.
#pragma once

#include "editor/InkTypes.h"
#include "editor/plugins/InkEditPlugins.h"

#include <QIODevice>

#include <functional>
#include <memory>
#include <vector>

class TCustomInkEdit;

// msStopped leads to msRecording or msPlaying. msPaused is entered only from msRecording and can
// return to it; Stop ends all three active states.
enum TInkMacroState : std::uint8_t { msStopped = 0, msRecording = 1, msPlaying = 2, msPaused = 3 };

// One recorded command with its parameters. Initialize comes first; LoadFromStream or
// SetParamsFromString may then overwrite what it set. Each reading method must accept what its
// writing partner produces.
class TInkMacroEvent {
 public:
  virtual ~TInkMacroEvent() = default;
  // Stored as one byte, so the highest count is 255.
  std::uint8_t RepeatCount = 1;
  virtual QString AsString() const = 0;
  // Text is what follows the command name and one blank, and may be empty.
  virtual void SetParamsFromString(const QString& Text) = 0;
  // What aData points to depends on the command: a QString for the string event, a TBufferCoord
  // for position events. Both copy it and accept null.
  virtual void Initialize(TInkEditorCommand aCmd, QChar aChar, void* aData) = 0;
  // Reads the record after its command id; bounded by the bytes that remain.
  virtual void LoadFromStream(QIODevice& Stream) = 0;
  // Must write the command id first, although LoadFromStream does not read it.
  virtual void SaveToStream(QIODevice& Stream) const = 0;
  virtual void Playback(TCustomInkEdit* aEditor) = 0;
};

// Serves commands with no parameter but the count, and user commands for which no handler supplies
// an event.
class TInkBasicEvent : public TInkMacroEvent {
 public:
  TInkEditorCommand Command = ecNone;
  QString AsString() const override;
  void SetParamsFromString(const QString& Text) override;
  void Initialize(TInkEditorCommand aCmd, QChar aChar, void* aData) override;
  void LoadFromStream(QIODevice& Stream) override;
  void SaveToStream(QIODevice& Stream) const override;
  void Playback(TCustomInkEdit* aEditor) override;
};

// Keeps no command field, because it stands for ecChar alone.
class TInkCharEvent : public TInkMacroEvent {
 public:
  QChar Key;
  QString AsString() const override;
  void SetParamsFromString(const QString& Text) override;
  void Initialize(TInkEditorCommand aCmd, QChar aChar, void* aData) override;
  void LoadFromStream(QIODevice& Stream) override;
  void SaveToStream(QIODevice& Stream) const override;
  void Playback(TCustomInkEdit* aEditor) override;
};

// Plays its text back as single ecChar commands: ab with count 2 sends a, b, a, b.
class TInkStringEvent : public TInkMacroEvent {
 public:
  QString Value;
  QString AsString() const override;
  void SetParamsFromString(const QString& Text) override;
  void Initialize(TInkEditorCommand aCmd, QChar aChar, void* aData) override;
  void LoadFromStream(QIODevice& Stream) override;
  void SaveToStream(QIODevice& Stream) const override;
  void Playback(TCustomInkEdit* aEditor) override;
};

// Derives from the basic event to reuse Command, since several different commands carry a
// position.
class TInkPositionEvent : public TInkBasicEvent {
 public:
  // The pair (0, 0) stands for no position and is played back as a null pointer.
  TBufferCoord Position{0, 0};
  QString AsString() const override;
  void SetParamsFromString(const QString& Text) override;
  void Initialize(TInkEditorCommand aCmd, QChar aChar, void* aData) override;
  void LoadFromStream(QIODevice& Stream) override;
  void SaveToStream(QIODevice& Stream) const override;
  void Playback(TCustomInkEdit* aEditor) override;
};

class TCustomInkMacroRecorder;
using TInkUserCommandEvent =
    std::function<void(TCustomInkMacroRecorder* aSender, TInkEditorCommand aCmd, TInkMacroEvent*& aEvent)>;

class EInkMacroError : public EInkError {
 public:
  using EInkError::EInkError;
};

// Owns the events and the recording state. It can be attached to several editors but records from
// one at a time.
class TCustomInkMacroRecorder : public TAbstractInkHookerPlugin {
 public:
  explicit TCustomInkMacroRecorder(QObject* AOwner = nullptr);
  ~TCustomInkMacroRecorder() override;

  void RecordMacro(TCustomInkEdit* AEditor);
  void PlaybackMacro(TCustomInkEdit* AEditor);
  void Stop();
  void Pause();
  void Resume();
  void Clear();
  void AddEvent(TInkEditorCommand aCmd, QChar aChar, void* aData) { InsertEvent(EventCount(), aCmd, aChar, aData); }
  void InsertEvent(int aIndex, TInkEditorCommand aCmd, QChar aChar, void* aData);
  void AddCustomEvent(TInkMacroEvent* aEvent) { InsertCustomEvent(EventCount(), aEvent); }
  // Takes ownership of aEvent, even when the index is refused with an exception.
  void InsertCustomEvent(int aIndex, TInkMacroEvent* aEvent);
  void DeleteEvent(int aIndex);
  void LoadFromStream(QIODevice& Stream) { LoadFromStreamEx(Stream, true); }
  // With AClear false the loaded events are appended. A running recording or playback is stopped
  // either way.
  void LoadFromStreamEx(QIODevice& Stream, bool AClear);
  void SaveToStream(QIODevice& Stream) const;
  void LoadFromFile(const QString& FileName);
  void SaveToFile(const QString& FileName) const;
  [[noreturn]] void Error(const QString& Msg) const;

  TInkMacroState State() const { return fState; }
  int EventCount() const { return static_cast<int>(fEvents.size()); }
  bool IsEmpty() const { return fEvents.empty(); }
  // The recorder keeps ownership, so the pointer lasts only as long as the event stays in the
  // list. A bad index throws std::out_of_range.
  TInkMacroEvent* Events(int Index) const { return fEvents.at(static_cast<size_t>(Index)).get(); }
  TInkEditorCommand RecordCommandID() const { return fRecordCommandID; }
  TInkEditorCommand PlaybackCommandID() const { return fPlaybackCommandID; }
  TShortCut RecordShortCut() const { return fRecordShortCut; }
  void SetRecordShortCut(TShortCut Value);
  TShortCut PlaybackShortCut() const { return fPlaybackShortCut; }
  void SetPlaybackShortCut(TShortCut Value);
  bool SaveMarkerPos() const { return fSaveMarkerPos; }
  void SetSaveMarkerPos(bool Value) { fSaveMarkerPos = Value; }
  QString MacroName() const { return fMacroName; }
  void SetMacroName(const QString& Value) { fMacroName = Value; }
  // The editor being recorded; null once stopped or when that editor has been detached.
  TCustomInkEdit* CurrentEditor() const { return fCurrentEditor; }
  QString AsString() const;
  void SetAsString(const QString& Value);

  // Called after the state has changed, so State() already gives the new value.
  std::function<void(QObject* Sender)> OnStateChange;
  // Consulted for user commands during recording, loading and text parsing alike, so a custom
  // event must support all three.
  TInkUserCommandEvent OnUserCommand;

  void HandleCommand(QObject* Sender, bool AfterProcessing, bool& Handled, TInkEditorCommand& Command, QChar& AChar,
                     void* Data, void* HandlerData) override;

 protected:
  void EditorAttached(TCustomInkEdit* AEditor) override;
  void EditorDetached(TCustomInkEdit* AEditor) override;
  std::unique_ptr<TInkMacroEvent> NewEventForCommand(TInkEditorCommand aCmd);

 private:
  void SetState(TInkMacroState Value);
  // Field is the member to update and holds the old shortcut on entry.
  void SetShortCut(TInkEditorCommand Id, TShortCut& Field, TShortCut Value);
  std::vector<std::unique_ptr<TInkMacroEvent>> fEvents;
  TCustomInkEdit* fCurrentEditor = nullptr;
  TInkMacroState fState = msStopped;
  TInkEditorCommand fRecordCommandID;
  TInkEditorCommand fPlaybackCommandID;
  TShortCut fRecordShortCut;
  TShortCut fPlaybackShortCut;
  // Affects marker commands that arrive without coordinates, and only while recording.
  bool fSaveMarkerPos = false;
  // LoadFromFile replaces it with the file's base name after a successful load.
  QString fMacroName = QStringLiteral("unnamed");
};

class TInkMacroRecorder : public TCustomInkMacroRecorder {
 public:
  using TCustomInkMacroRecorder::TCustomInkMacroRecorder;
};
