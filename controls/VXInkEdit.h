#pragma once
// The editor control for documents kept in files: it remembers the encoding
// a file was read in and writes the file back in the same encoding (with or
// without a byte-order mark as the file had it), and keeps the document's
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
  // without mark (judged on the first 16384 bytes), else code page 1252. A
  // file that cannot be opened raises EInkError; the lines stay as they were.
  void LoadFromFile(const QString& FileName);
  // Writes the lines in the encoding of the last load (code page 1252 before
  // any); raises EInkError when the file cannot be written.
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
