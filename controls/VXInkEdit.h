#pragma once
// The editor control for documents kept in files: it remembers the encoding
// and line break a file was read with and writes the file back in them (with
// or without a byte-order mark as the file had it), and keeps the document's
// name and time stamp for its owner.

#include "editor/InkEditStringList.h"
#include "editor/plugins/InkMacroRecorder.h"
#include "editor/widget/InkEdit.h"

#include <QDateTime>

#include <memory>
#include <optional>

class TVXInkEdit : public TInkEdit {
  Q_OBJECT
 public:
  explicit TVXInkEdit(QWidget* Parent = nullptr);

  QString DocumentName;     // full path, set by the owner
  QDateTime FileDateTime;   // last-write time at load or save, set by the owner
  int HtmlVersion = 0;      // stored only

  // The encoding chosen at the last load; none before the first load.
  std::optional<TInkTextEncoding> Encoding() const { return FEncoding; }

  // Loads the document and chooses its encoding: a UTF-16 mark, UTF-8 with or
  // without mark (judged on the whole file), else code page 1252; the file's
  // line break becomes the document's. A file that cannot be opened raises
  // EInkError; the lines stay as they were.
  void LoadFromFile(const QString& FileName);
  // Writes the lines in the encoding of the last load (UTF-8 before any)
  // through the program's checked save; a code-page file whose text no longer
  // fits the code page is written, and from then on kept, as UTF-8 with a
  // mark. Raises EInkError when the file cannot be written; it is then as it was.
  void SaveToFile(const QString& FileName);

  // The recorder fed with this editor's commands while it records (owned; may be none).
  TCustomInkMacroRecorder* InkMacroRecorder() const { return FInkMacroRecorder.get(); }
  void SetInkMacroRecorder(std::unique_ptr<TCustomInkMacroRecorder> Value) { FInkMacroRecorder = std::move(Value); }

 protected:
  void FireProcessCommand(TInkEditorCommand& Command, QChar& AChar, void* Data) override;

 private:
  std::optional<TInkTextEncoding> FEncoding;
  std::unique_ptr<TCustomInkMacroRecorder> FInkMacroRecorder;
};
