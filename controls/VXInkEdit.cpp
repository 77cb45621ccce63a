#include "controls/VXInkEdit.h"

#include <QFile>
#include <QSaveFile>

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
  // Written aside and renamed over the file, so a failed write never leaves half a document.
  QSaveFile File(FileName);
  if (!File.open(QIODevice::WriteOnly))
    throw EInkError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, File.errorString()));
  Lines().SaveToStream(File, FEncoding.value_or(TInkTextEncoding::Ansi));
  if (!File.commit())
    throw EInkError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, File.errorString()));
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
