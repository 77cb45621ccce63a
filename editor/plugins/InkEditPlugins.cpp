/*
 * Manages the ties between plug-ins and editors. AddEditor stores an editor with a connection to
 * its destroyed signal; the entry later leaves through RemoveEditor, which notifies the
 * descendant, or through EditorDestroyed, which does not. Hooker plug-ins add key strokes and a
 * command handler to an editor and take them out again.
 */
#include "editor/plugins/InkEditPlugins.h"

#include "editor/widget/InkEdit.h"

#include <algorithm>

namespace {
int gCurrentCommandId = 64000;
}

TInkEditorCommand AllocPluginCommandId() { return static_cast<TInkEditorCommand>(gCurrentCommandId++); }

void FreePluginCommandId(TInkEditorCommand Id) {
  // With 64000 and 64001 handed out, only 64001 can be returned; freeing in reverse order gives
  // back both.
  if (gCurrentCommandId - 1 == Id) gCurrentCommandId = Id;
}

TAbstractInkPlugin::~TAbstractInkPlugin() {
  // A descendant has detached its editors already; these only lose the connection.
  for (auto& e : fEditors) QObject::disconnect(e.Destroyed);
}

void TAbstractInkPlugin::RemoveAllEditors() {
  while (!fEditors.empty()) RemoveEditor(fEditors.front().Edit);
}

int TAbstractInkPlugin::AddEditor(TCustomInkEdit* AEditor) {
  if (!AEditor) return -1;
  for (const auto& e : fEditors)
    if (e.Edit == AEditor) return -1;
  // The QObject pointer is kept as a separate key because the destroyed signal supplies only that,
  // at a time when the editor part is already gone.
  fEditors.push_back({AEditor, AEditor, QObject::connect(AEditor, &QObject::destroyed, this, [this](QObject* o) {
                        EditorDestroyed(o);
                      })});
  EditorAttached(AEditor);
  return EditorCount() - 1;
}

int TAbstractInkPlugin::RemoveEditor(TCustomInkEdit* AEditor) {
  auto it = std::find_if(fEditors.begin(), fEditors.end(), [&](const TEntry& e) { return e.Edit == AEditor; });
  if (it == fEditors.end()) return -1;
  const int index = static_cast<int>(it - fEditors.begin());
  QObject::disconnect(it->Destroyed);
  // The entry goes before the notification, so EditorDetached no longer finds this editor in the
  // list.
  fEditors.erase(it);
  EditorDetached(AEditor);
  return index;
}

void TAbstractInkPlugin::EditorDestroyed(QObject* AEditor) {
  // The editor is being destroyed: it leaves without being called into.
  std::erase_if(fEditors, [&](const TEntry& e) { return e.Key == AEditor; });
}

void TAbstractInkPlugin::SetEditor(TCustomInkEdit* Value) {
  if (Value == Editor()) return;
  // Replaces only a sole editor; with several, the new one is appended and null changes nothing.
  if (Editor() && EditorCount() == 1) RemoveEditor(Editor());
  if (Value) AddEditor(Value);
}

void TAbstractInkHookerPlugin::HookEditorCommand(TCustomInkEdit* AEditor, TInkEditorCommand ACommandID,
                                                 TShortCut AOldShortCut, TShortCut ANewShortCut) {
  TInkEditKeyStrokes& keys = AEditor->Keystrokes();
  if (AOldShortCut != 0) {
    const int i = keys.FindShortcut(AOldShortCut);
    if (i >= 0 && keys.GetItem(i)->Command() == ACommandID) {
      // Rebinding an existing stroke needs no second handler registration.
      keys.GetItem(i)->SetShortCut(ANewShortCut);
      return;
    }
  }
  TInkEditKeyStroke* stroke = keys.Add();
  try {
    stroke->SetShortCut(ANewShortCut);
  } catch (...) {
    // Removes the half-made stroke if its shortcut is refused.
    keys.Delete(keys.Count() - 1);
    throw;
  }
  stroke->SetCommand(ACommandID);
  AEditor->RegisterCommandHandler(THookedCommandEvent(this, &TAbstractInkHookerPlugin::HandleCommand), this);
}

void TAbstractInkHookerPlugin::UnhookEditorCommand(TCustomInkEdit* AEditor, TInkEditorCommand ACommandID,
                                                   TShortCut AShortCut) {
  AEditor->UnregisterCommandHandler(THookedCommandEvent(this, &TAbstractInkHookerPlugin::HandleCommand));
  TInkEditKeyStrokes& keys = AEditor->Keystrokes();
  const int i = keys.FindShortcut(AShortCut);
  // A shortcut since assigned to another command is left alone.
  if (i >= 0 && keys.GetItem(i)->Command() == ACommandID) keys.Delete(i);
}
