#pragma once
// The base of the dialogs that create or alter a schema object by generating
// DDL: the dialog's own tabs come first, the last tab "Source" shows the text
// the dialog will run, rebuilt from the fields (CreateSQL) whenever a field
// or the tab changes. Open shows it modally on a session and a schema (and an
// object); after OK the caller runs ExecuteSQL, which executes the text as a
// script on that session and stops at the first failing statement.
//
// Passwords never show in the Source tab, in the editor it loads into, the
// clipboard or a saved file unless "Show passwords" is ticked: a dialog that
// writes one hands SetSourceSQL the text to run and the text to show.

#include "common/Dialog.h"
#include "db/OraTypes.h"

#include "common/MessageDialogs.h"
#include "controls/StyleUtils.h"

#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QVBoxLayout;
class TInkEdit;
class TInkSQLHighlighter;
class TVXPageControl;
class TVXToolBar;
class TColumnGrid;
class TColumnTable;
struct TGridColumn;

namespace oradb {
class EOraError;
class TOraSession;
class TOraQuery;
}  // namespace oradb

class TCreateObjectBaseDialog : public TDialog {
  Q_OBJECT
 public:
  explicit TCreateObjectBaseDialog(QWidget* AOwner = nullptr);
  ~TCreateObjectBaseDialog() override;

  // Shows the dialog modally; true when it closed with OK.
  bool Open(oradb::TOraSession* OraSession, const QString& SchemaParam);
  bool Open(oradb::TOraSession* OraSession, const QString& SchemaParam, const QString& ObjectName);
  // Shows the dialog again with the input it holds (after its text failed); true on OK.
  bool Reopen();
  // What Open does before it shows the dialog (session, schema, Initialize).
  void Prepare(oradb::TOraSession* OraSession, const QString& SchemaParam, const QString& ObjectName = QString());
  // Runs the text once more generated from the fields; true when every
  // statement ran. Fields that fail CheckFields run nothing (false).
  bool ExecuteSQL();

  virtual bool CheckFields() { return true; }
  virtual void CreateSQL() {}
  virtual void Initialize();

  // Handlers bound in the form.
  virtual void PageControlChange();
  void OKActionExecute();
  void SQLEditorActionExecute();
  void CopyToClipboardActionExecute();
  void SaveToFileActionExecute();
  void OraScriptError(const oradb::EOraError& E, oradb::TErrorAction& Action);

  // The text ExecuteSQL runs (passwords in clear) and the text the Source tab shows.
  QString ExecuteText() const { return FExecuteText; }
  QString SourceText() const;

  oradb::TOraSession* FOraSession = nullptr;
  QString FSchemaParam;
  QString FObjectName;

  TVXPageControl* PageControl = nullptr;
  QWidget* SourceTabSheet = nullptr;
  TInkEdit* SourceInkEdit = nullptr;
  TInkSQLHighlighter* InkSQLHighlighter = nullptr;
  TVXToolBar* SourceToolBar = nullptr;
  QAction* SQLEditorAction = nullptr;
  QAction* CopyToClipboardAction = nullptr;
  QAction* SaveToFileAction = nullptr;
  QAction* OKAction = nullptr;
  QCheckBox* ShowPasswordsCheckBox = nullptr;  // only in dialogs that write a password
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QStatusBar* StatusBar = nullptr;

 protected:
  // The area above the tabs, where the dialog puts its name fields.
  QVBoxLayout* TopLayout() const { return FTopLayout; }
  // Adds a tab in front of the Source tab.
  QWidget* AddTabSheet(const QString& Caption, const QString& Name);
  // Sets the Source text; Shown is what the user sees when it differs (a
  // password masked), empty for the same text.
  void SetSourceSQL(const QString& Text, const QString& Shown = QString());
  // Offers "Show passwords" on the Source tab.
  void EnableShowPasswords();
  // An SQL editor with the Oracle highlighter on a tab of the dialog.
  TInkEdit* NewSQLEditor(QWidget* Parent, const QString& Name);
  // An action of the form; Run is its OnExecute.
  QAction* NewAction(const char* Name, const char* Hint, int Image, std::function<void()> Run);
  // Move up, Move down, Add column and Delete column of a column list; After
  // runs after each one (the action states).
  struct TColumnActions {
    QAction* MoveUp;
    QAction* MoveDown;
    QAction* Add;
    QAction* Delete;
  };
  TColumnActions NewColumnActions(TColumnTable* Table, const char* UpHint, const char* DownHint, std::function<void()> After);
  // A tab in front of Source with a grid over Table and, below it, a tool bar with Actions.
  TColumnGrid* AddGridTab(const QString& Caption, const QString& Name, TColumnTable* Table,
                          const QList<TGridColumn>& Columns, const QString& GridName, const QList<QAction*>& Actions);
  // The "Column Comments" tab: the names (read-only, button face) and the comments.
  TColumnGrid* AddColumnCommentsTab(TColumnTable* Table);
  // A failed field check: the message, the focus on the field (if any), false.
  static bool FieldError(const QString& Message, QWidget* Focus = nullptr);
  // Runs a dictionary query on the dialog's session with the parameters bound
  // by name, calling Row at every row; the SQL-wait cursor shows meanwhile.
  using TParams = QList<QPair<QString, QString>>;
  void QueryRows(const QString& SQL, const TParams& Params, const std::function<void(oradb::TOraQuery&)>& Row);
  // Rows of one column of a dictionary query.
  QStringList QueryList(const QString& SQL, const QString& Column, const TParams& Params);
  void showEvent(QShowEvent* Event) override;
  // Dialogs focus their name field.
  virtual void FormShow() {}

 private:
  QVBoxLayout* FTopLayout = nullptr;
  QList<TInkEdit*> FEditors;
  QString FExecuteText;
  QString FShownText;
  bool FShowing = false;
};

// The accessor of a dialog class: the one instance, made on first use and
// sized for the style; the caller deletes it after use, which clears Global.
template <class T>
T* DialogInstance(QPointer<T>& Global) {
  if (!Global) Global = new T(MainWindowForDialogs());
  SetStyledFormSize(Global);
  return Global;
}

// An edit that turns what is typed into upper case.
class TVXEdit;
TVXEdit* NewUpperCaseEdit(QWidget* Parent, const QString& Name, const QString& Hint);
// A labelled row of the top area.
void AddLabelledRow(QVBoxLayout* Layout, const QString& Label, QWidget* Field);

// The arrow images of a pair of move actions.
void SetMoveIcons(QAction* Up, QAction* Down);
// An editor's whole text without the line break after its last line.
QString EditorText(const TInkEdit* Editor);

// The text shown for a password in generated DDL.
inline const QString KPasswordMask = QStringLiteral("<password>");
