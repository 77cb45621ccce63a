#pragma once
// The options dialog: a tree of 30 entries on the left and the page of the
// selected entry on the right. Pages are made when their entry is first
// shown and live until the dialog goes; leaving an entry only hides its page.
// Closing with OK has every page that was made store its controls, then the
// formatter settings are written to the ini file; Cancel stores nothing.

#include "common/Dialog.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

class QAction;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TOptionsFrame;
namespace oradb {
class TOraSession;
}

// The data of one tree entry.
struct TOptionsRec {
  int Index = 0;
  QString Caption;
  int ImageIndex = -1;
};

class TOptionsForm : public TDialog {
  Q_OBJECT
 public:
  static constexpr int KEntryCount = 30;

  explicit TOptionsForm(QWidget* AOwner = nullptr);
  ~TOptionsForm() override;

  oradb::TOraSession* FOraSession = nullptr;
  QList<QAction*> FActionList;  // tool-bar candidates, owned by the caller

  // Shows the dialog modally and answers true for OK; the form deletes itself afterwards.
  bool Execute(oradb::TOraSession* OraSession, const QList<QAction*>& ActionList);

  // The steps of Execute, for callers that drive the dialog themselves.
  void Prepare(oradb::TOraSession* OraSession, const QList<QAction*>& ActionList);
  void Finish(bool Ok);

  QTreeWidget* Tree() const { return FTree; }
  // Selects the entry with record Index and shows its page.
  void SelectEntry(int Index);
  // The page of entry Index when it was made (nullptr for group entries and
  // pages not shown yet).
  TOptionsFrame* Page(int Index) const { return FPages.value(Index); }
  int SelectedIndex() const;
  static TOptionsRec EntryRec(int Index);

 private:
  void CreateTree();
  void SetVisibleFrame();
  TOptionsFrame* CreatePage(int Index);
  void ReadPlace();
  void WritePlace();

  QTreeWidget* FTree;
  QScrollArea* FScrollBox;
  QWidget* FPageArea;
  QSplitter* FSplitter;
  QMap<int, TOptionsFrame*> FPages;
};

// A fresh options dialog each call (the previous one deleted itself).
TOptionsForm* OptionsForm();

// Registers the dialog, the tnsnames editor and find in files with the main
// window's services.
void RegisterOptionsServices();
