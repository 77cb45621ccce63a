// Components that attach themselves to editor controls from outside:
// TAbstractInkPlugin keeps the editors a component serves and tells its
// descendant when one joins or leaves (a destroyed editor leaves by itself);
// TAbstractInkHookerPlugin binds shortcuts to command ids of its own in an
// editor's key map and watches every command of the editor. Command ids for
// plug-ins come from one process-wide allocator starting at 64000.
#pragma once

#include "editor/InkKeyCmds.h"

#include <QObject>

#include <memory>
#include <vector>

class TCustomInkEdit;

TInkEditorCommand AllocPluginCommandId();
// Gives Id back when it is the one handed out last.
void FreePluginCommandId(TInkEditorCommand Id);

class TAbstractInkPlugin : public QObject {
 public:
  explicit TAbstractInkPlugin(QObject* AOwner = nullptr) : QObject(AOwner) {}
  ~TAbstractInkPlugin() override;

  // The editor's position, or -1 when it is served already.
  int AddEditor(TCustomInkEdit* AEditor);
  // The editor's former position, or -1 when it was not served.
  int RemoveEditor(TCustomInkEdit* AEditor);
  TCustomInkEdit* Editor() const { return fEditors.empty() ? nullptr : fEditors.front().Edit; }
  void SetEditor(TCustomInkEdit* Value);
  int EditorCount() const { return static_cast<int>(fEditors.size()); }
  TCustomInkEdit* Editors(int Index) const { return fEditors.at(static_cast<size_t>(Index)).Edit; }

 protected:
  virtual void EditorAttached(TCustomInkEdit*) {}
  virtual void EditorDetached(TCustomInkEdit*) {}
  // Detaches every editor (descendants call it from their destructor, while
  // their own EditorDetached still runs).
  void RemoveAllEditors();

 private:
  struct TEntry {
    TCustomInkEdit* Edit;
    QObject* Key;
    QMetaObject::Connection Destroyed;
  };
  void EditorDestroyed(QObject* AEditor);
  std::vector<TEntry> fEditors;
};

class TAbstractInkHookerPlugin : public TAbstractInkPlugin {
 public:
  using TAbstractInkPlugin::TAbstractInkPlugin;

  virtual void HandleCommand(QObject* Sender, bool AfterProcessing, bool& Handled, TInkEditorCommand& Command,
                             QChar& AChar, void* Data, void* HandlerData) = 0;

 protected:
  void HookEditorCommand(TCustomInkEdit* AEditor, TInkEditorCommand ACommandID, TShortCut AOldShortCut,
                         TShortCut ANewShortCut);
  void UnhookEditorCommand(TCustomInkEdit* AEditor, TInkEditorCommand ACommandID, TShortCut AShortCut);
};
