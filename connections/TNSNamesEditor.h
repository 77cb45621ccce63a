#pragma once
// The tnsnames editor: a non-modal window that edits the Oracle client's
// tnsnames.ora in place, with an outline of its aliases (each expandable to
// its protocol, host, port, SID and service name) left of the text. A click
// on an outline entry selects its text. Saving writes a temporary file and
// renames it over the original, so a failed write never truncates the file,
// and refuses text that the file's encoding cannot hold.

#include "common/ActionLookup.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TInkEditPrint;
class TInkEditRegexSearch;
class TInkEditSearch;
class TVXCheckBox;
class TVXEdit;
class TVXInkEdit;

class TTNSNamesEditorForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TTNSNamesEditorForm(QWidget* Parent = nullptr);
  ~TTNSNamesEditorForm() override;

  // Prepares and shows the window with the client's tnsnames file.
  void Open();
  // Loads a file and rebuilds the outline; a missing file changes nothing.
  void LoadFile(const QString& FileName);
  // Saves under the current name, or asks for one when SaveAs; false when
  // nothing was written (cancelled, or an error was shown).
  bool SaveFile(bool SaveAs);

  TVXInkEdit* InkEdit;
  QTreeWidget* VirtualDrawTree;
  QWidget* SearchPanel;
  TVXEdit* SearchForEdit;
  TVXCheckBox* CaseSensitiveCheckBox;
  TVXCheckBox* WholeWordsCheckBox;
  TVXCheckBox* RegularExpressionCheckBox;
  QString FTNSNamesFileName;

  // Actions by name: raises for a name no action carries.
  QAction* Action(const QString& Name) const { return ActionByName(FActions, Name, this); }
  QString StatusPanelText(int Panel) const;
  // Builds the children of an alias entry (done when it is first expanded).
  void ExpandAlias(QTreeWidgetItem* Item);
  // Selects in the editor the text of an outline entry.
  void SelectEntry(QTreeWidgetItem* Item);
  // Searches from the caret with the chosen engine; false when nothing was found.
  bool Search(bool Backwards);
  void UpdateStatus();
  // The print object with the header, footer, source and title of this file.
  TInkEditPrint* PreparePrint();
  TInkEditPrint* InkEditPrint = nullptr;

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // Hints of the window's commands show in the last status panel.
  bool event(QEvent* Event) override;

 private:
  QAction* AddAction(const QString& Name, const QString& Caption, const QString& Hint, const QString& Shortcut,
                     int ImageIndex);
  void UpdateCaption();
  void EditorChanged();
  void UndoStep();
  void ShowSearch(bool Show);
  void WritePlace();
  void PrintActionExecute();
  void PrintPreviewActionExecute();

  QHash<QString, QAction*> FActions;
  QList<QLabel*> FPanels;
  TInkEditSearch* FPlainSearch;
  TInkEditRegexSearch* FRegexSearch;
  QTimer* FStatusTimer;
  bool FLoading = false;
};

// The one tnsnames editor while it is open (made on first use, freed on close).
TTNSNamesEditorForm* TNSNamesEditorForm();
