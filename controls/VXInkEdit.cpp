#include "controls/VXInkEdit.h"

#include "common/FileSave.h"

#include <QBuffer>
#include <QFile>

TVXInkEdit::TVXInkEdit(QWidget* Parent) : TInkEdit(Parent) {}

void TVXInkEdit::LoadFromFile(const QString& FileName) {
  FEncoding.reset();
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly))
    throw EInkError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, File.errorString()));
  FEncoding = Lines().LoadFromStream(File);
  // Nothing counts as changed or saved right after loading.
  Lines().SetAllLineStates(lsNone);
}

void TVXInkEdit::SaveToFile(const QString& FileName) {
  const TInkTextEncoding Encoding = EncodingThatHolds(Text(), FEncoding.value_or(TInkTextEncoding::UTF8));
  QBuffer Buffer;
  Buffer.open(QIODevice::WriteOnly);
  Lines().SaveToStream(Buffer, Encoding);
  try {
    SaveFileBytes(FileName, Buffer.data());
  } catch (const EFileSaveError& E) {
    throw EInkError(E.Message());
  }
  FEncoding = Encoding;
}

void TVXInkEdit::FireProcessCommand(TInkEditorCommand& Command, QChar& AChar, void* Data) {
  TInkEdit::FireProcessCommand(Command, AChar, Data);
  TCustomInkMacroRecorder* r = FInkMacroRecorder.get();
  if (!r || r->State() != msRecording || Command == ecNone) return;
  // A recorder that serves this editor records through its own command hook;
  // feeding it here as well would record every command twice.
  for (int i = 0; i < r->EditorCount(); ++i)
    if (r->Editors(i) == this) return;
  r->AddEvent(Command, AChar, Data);
}
