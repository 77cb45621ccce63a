#pragma once
// The output pane under the documents of an SQL editor page: one tab per
// caption ("Data: ", "Plan: ", "Output: ", "Errors: ", "DBMS output: " and the
// document caption, or a search caption), each holding a frame of its kind:
// a result grid, a plan grid, a text list, an errors list, a DBMS output
// editor or a tree of search hits. A producer that runs again with the same
// caption reuses its tab.

#include <QPointer>
#include <QString>
#include <QTreeWidget>

#include "controls/VXTreeWidget.h"
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPainter;
class QTableView;
class TGridFindDialog;
class TOraQueryModel;
class TVXInkEdit;
class TVXPageControl;
class TInkSQLHighlighter;

#include "controls/VXTreeWidget.h"
#include "db/OraDataSet.h"

// Tab images of the kinds.
enum : int {
  KDataGridImage = 195,
  KPlanGridImage = 145,
  KOutputImage = 65,
  KErrorsImage = 170,
  KDBMSOutputImage = 65,
  KSearchImage = 82
};

// Draws Before, then Hit in red bold, then After (shortened with an ellipsis
// when it does not fit) on one line from the left of Rect, vertically centred.
void DrawHitText(QPainter* P, QRect Rect, const QFont& Font, const QColor& Normal, const QString& Before,
                 const QString& Hit, const QString& After);

// The record of one search-tree node.
struct TOutputRec {
  quint8 Level = 0;  // 0: file node; 1: hit node
  QString Filename;
  qint32 Ln = 0;
  qint32 Ch = 0;
  qint32 TextCh = 0;     // position of the hit within Text (1-based)
  QString Text;          // the hit's line, shortened to at most 255 characters
  QString SearchString;  // the searched text
};
Q_DECLARE_METATYPE(TOutputRec)

class TOutputDataGridFrame : public QWidget {
  Q_OBJECT
 public:
  TOutputDataGridFrame(QWidget* Parent, oradb::TOraQuery* Query);
  QTableView* Grid = nullptr;
  TOraQueryModel* Model = nullptr;
  QLabel* StatsTimeLabel = nullptr;
  QLabel* StatsRowsLabel = nullptr;
  void UpdateRowLabel();
  void AutoSizeColumns();
  // A click on a column title: sorts by that column alone, or turns its
  // direction when it is the only sort column; with AddToSort (Ctrl held)
  // the column joins the sort columns after the others, or turns its
  // direction there.
  void TitleClick(int Column, bool AddToSort);
  // The grid's find dialog (Ctrl+F in the grid), made on first use.
  TGridFindDialog* FindDialog();
  void ShowFindDialog();
  // The document's query; none once its document closed.
  oradb::TOraDataSet* Query() const { return FQuery; }

 private:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // The data-set part, which lives to the end of the query's destruction.
  QPointer<oradb::TOraDataSet> FQuery;
  TGridFindDialog* FFindDialog = nullptr;
};

class TOutputPlanGridFrame : public QWidget {
  Q_OBJECT
 public:
  TOutputPlanGridFrame(QWidget* Parent, oradb::TOraQuery* Query);
  QTableView* Grid = nullptr;
  TOraQueryModel* Model = nullptr;
};

class TOutputListBoxFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TOutputListBoxFrame(QWidget* Parent);
  QListWidget* ListBox = nullptr;
  // The selected entries, each followed by CR LF, in list order.
  QString SelectedText() const;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

class TOutputInkEditFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TOutputInkEditFrame(QWidget* Parent);
  ~TOutputInkEditFrame() override;
  TVXInkEdit* InkEdit = nullptr;
  TInkSQLHighlighter* Highlighter = nullptr;
};

// The tree of search hits (tree lines as the output options say).
class TOutputTreeView : public TVXTreeWidget {
  Q_OBJECT
 public:
  using TVXTreeWidget::TVXTreeWidget;
};

class TOutputTreeViewFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TOutputTreeViewFrame(QWidget* Parent);
  TOutputTreeView* VirtualDrawTree = nullptr;
  int HitCount = 0;
};

class TOutputFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TOutputFrame(QWidget* AOwner = nullptr);

  TVXPageControl* PageControl = nullptr;
  QAction* OutputCloseAction = nullptr;
  QAction* ClearDBMSOutputAction = nullptr;
  QAction* OutputCloseAllAction = nullptr;
  QAction* OutputCloseAllOtherPagesAction = nullptr;
  QAction* CopyToClipboardAction = nullptr;
  QMenu* PopupMenu = nullptr;
  // The main window's export command, shown on the menu of data tabs.
  QAction* ExportTableDataAction = nullptr;

  void AddDataGrid(const QString& TabCaption, oradb::TOraQuery* OraQuery, const QString& Time);
  void AddPlanGrid(const QString& TabCaption, oradb::TOraQuery* OraQuery);
  void AddStrings(const QString& TabCaption, const QString& Text);
  void ClearStrings(const QString& TabCaption);
  void AddErrors(const QString& TabCaption, const QString& Text);
  void AddDBMSOutput(const QString& TabCaption, const QString& Text);
  QTreeWidget* AddTreeView(const QString& TabCaption, bool AutoExpand);
  void AddTreeViewLine(QTreeWidget* OutputTreeView, QTreeWidgetItem*& Root, const QString& Filename, int Ln, int Ch,
                       const QString& Text, const QString& SearchString);
  void Clear();
  bool SelectedLine(QString& Filename, int& Ln, int& Ch) const;
  // The grid of the active tab when it is a data tab.
  QTableView* GetActiveGrid() const;
  void CloseTabSheet();
  void CloseAllTabSheets();
  void CloseAllOtherTabSheets();
  void CopyToClipboard();
  void SetOptions();
  void UpdateControls();

  bool IsEmpty() const;
  int Count() const;
  bool IsAnyOutput() const;
  bool ProcessingTabSheet() const { return FProcessingTabSheet; }
  void SetProcessingTabSheet(bool Value);
  bool CancelSearch() const { return FCancelSearch; }
  void SetCancelSearch(bool Value) { FCancelSearch = Value; }
  std::function<void(QObject* Sender)> OnTabsheetDblClick;

  // Lookups by trimmed caption.
  bool SelectTabByCaption(const QString& Caption);
  QListWidget* GetListBox(const QString& Caption) const;
  TOutputDataGridFrame* GetDataGrid(const QString& Caption) const;
  TVXInkEdit* GetDBMSOutputEditor(const QString& Caption) const;
  // The frame of the active tab (any kind).
  QWidget* ActiveFrame() const;
  // A ready-made result (such as the tree of a file search) as a tab of its own; a tab of that
  // caption is replaced.
  void AddWidgetTab(QWidget* Frame, const QString& Caption);
  void RebuildPopupMenu();

 private:
  int IndexOfCaption(const QString& Caption) const;
  QWidget* AddTab(QWidget* Frame, int ImageIndex, const QString& Caption);
  void AddList(const QString& TabCaption, const QString& Text, int ImageIndex);
  bool CanCloseTab();
  void ClearDBMSOutput();
  void CopyTreeToClipboard();

  bool FCancelSearch = false;
  bool FProcessingTabSheet = false;
  QWidget* FProcessingPage = nullptr;
};
