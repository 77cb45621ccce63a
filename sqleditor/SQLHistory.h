#pragma once
// The SQL history page: the records of the history file in a grid with a tick
// column; loads a record into an SQL editor, edits records and deletes the
// ticked ones. Records written after the page was loaded show on Refresh and
// are kept when the page rewrites the file.

#include "frame/PageFrames.h"
#include "sqleditor/SQLHistoryFile.h"

#include <functional>

class QAction;
class QToolBar;
class QVBoxLayout;
class TFrameServices;
class TVXStringGrid;

class TSQLHistoryFrame : public TSQLHistoryPage {
 public:
  explicit TSQLHistoryFrame(QWidget* Parent = nullptr, const QString& FileName = QString());

  // Reloads the page from the file.
  void DoInit() override;
  // The tool bar at the bottom of its panel when ObjectFrameAlign is "Bottom", else at the top.
  void AssignOptions() override;
  // Ticks every row.
  void SelectAll() override;

  void SQLEditorActionExecute();
  void EditHistoryActionExecute();
  void CleanUpActionExecute();
  void RefreshActionExecute() { DoInit(); }

  QString FileName() const { return FFileName; }
  // Opens a record's SQL in an editor of its schema; by default the main
  // window's LoadSQLIntoEditor.
  std::function<void(const QString& Schema, const QString& SQLText)> OnLoadSQLIntoEditor;

  TVXStringGrid* SQLHistoryStringGrid = nullptr;
  QWidget* ButtonPanel = nullptr;
  QToolBar* ToolBar = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QToolBar* ToolBar3 = nullptr;
  QAction* SQLEditorAction = nullptr;
  QAction* EditHistoryAction = nullptr;
  QAction* CleanUpAction = nullptr;
  QAction* RefreshAction = nullptr;

 private:
  void LoadHistory();
  void SaveHistory();
  void SetRecordRow(int Row, const QString& Date, const QString& Schema, const QString& SQL);

  QString FFileName;
  QList<TSQLHistoryRecord> FLoadedRecords;  // as read by the last load, for the rewriter
  QVBoxLayout* FLayout = nullptr;
};

// Lets the main window's SQL History command open this page.
void RegisterSQLHistoryPage(TFrameServices& Frame);
