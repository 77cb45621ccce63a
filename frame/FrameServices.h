#pragma once
// What the features (the SQL editor, the schema browser and its tools, the
// options) may ask of the main window: the other half of the page seam of
// PageFrames.h. The main window implements TFrameServices; a feature receives
// the frame it talks to when it is registered and never names the main
// window. Every operation has a harmless default, which is what a feature
// gets while no main window exists (tests of a page on its own, a dialog
// outliving the window).

#include "frame/FrameAction.h"

#include <QString>
#include <QStringList>

class QAction;

class TFrameServices {
 public:
  virtual ~TFrameServices() = default;

  // The main window's action, nullptr when there is none.
  virtual QAction* FrameAction(TFrameAction /*Action*/) const { return nullptr; }
  // Opens an SQL editor page on the schema ("SCHEMA@DATABASE") with the text in a new document.
  virtual void LoadSQLIntoEditor(const QString& /*Schema*/, const QString& /*SQLText*/) {}
  virtual void SetStatusPanelText(int /*Panel*/, const QString& /*Text*/) {}
  // Lines of the remembered bind variables, filters and sorts ("key=value",
  // in the stored-string encoding); nullptr when no frame keeps them.
  virtual QStringList* StoredSQLParameters() { return nullptr; }
  virtual QStringList* StoredSQLFilters() { return nullptr; }
  virtual QStringList* StoredSQLSorts() { return nullptr; }
  // Builds the File > Reopen list again from the stored file list.
  virtual void CreateFileReopenList() {}
  // Recomputes the enabled and checked states of the SQL editor's actions.
  virtual void SetSQLEditorFields() {}
  // Marks a long operation of a tool window (the frame then refuses to close).
  virtual void SetOnProgress(bool /*Value*/) {}
};

// The frame features are registered with: it forwards to the main window
// while one is attached and answers with the harmless defaults otherwise, so
// a feature may keep it for the life of the program.
TFrameServices& FrameLink();
// The main window attaches itself when it is made and detaches when it goes.
void AttachFrame(TFrameServices* Frame);
void DetachFrame(TFrameServices* Frame);

// What a feature keeps of the frame it was registered with. Before any
// registration it talks to FrameLink().
class TFrameSlot {
 public:
  constexpr TFrameSlot() = default;
  void Set(TFrameServices& Frame) { FFrame = &Frame; }
  TFrameServices& operator*() const { return FFrame ? *FFrame : FrameLink(); }
  TFrameServices* operator->() const { return &**this; }

 private:
  TFrameServices* FFrame = nullptr;
};
