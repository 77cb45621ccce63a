// The seam between the main window and the features: the action names, the
// frame link, the page registration and the commit-or-rollback question.
#include "frame/FrameServices.h"

#include "common/MessageDialogs.h"
#include "frame/PageFrames.h"

#include <QHash>

#include <iterator>

namespace {

// An enumerator's value is its index here, because the enum and this table expand the same list in
// the same order; #Name turns each entry into its string.
const char* const KActionNames[] = {
#define QUILLET_ACTION(Name, Caption, Shortcuts, Image, Hint, Tag) #Name,
#include "frame/FrameActions.def"
#undef QUILLET_ACTION
};

// The default tool bar of the SQL editor pages.
const char* const KDefaultToolBarItems[] = {
    "ExecuteStatementAction", "ExecuteCurrentStatementAction", "ExecuteScriptAction", "-",
    "DatabaseCommitAction", "DatabaseRollbackAction", "-",
    "DBMSOutputAction", "-",
    "ExplainPlanAction", "-",
    "FileNewAction", "FileOpenAction", "-",
    "FileSaveAction", "FileSaveAsAction", "FileSaveAllAction", "FileCloseAction", "FileCloseAllAction", "-",
    "FilePrintAction", "FilePrintPreviewAction", "-",
    "EditIncreaseIndentAction", "EditDecreaseIndentAction", "-",
    "EditSortAscAction", "EditSortDescAction", "-",
    "EditToggleCaseAction", "-",
    "EditUndoAction", "EditRedoAction", "-",
    "SearchAction", "SearchReplaceAction", "SearchFindInFilesAction", "-",
    "ViewWordWrapAction", "ViewLineNumbersAction", "ViewSpecialCharsAction", "ViewSelectionModeAction", "-",
    "ToolsCompareFilesAction"};

// Each call tests Frame afresh, so attaching or detaching takes effect at once for features that
// already hold the link. A new operation of TFrameServices needs an override here too, or the link
// would keep giving the default while a window is attached.
class TFrameLink final : public TFrameServices {
 public:
  // Not owned: the window must detach before it is destroyed.
  TFrameServices* Frame = nullptr;

  QAction* FrameAction(TFrameAction Action) const override { return Frame ? Frame->FrameAction(Action) : nullptr; }
  void LoadSQLIntoEditor(const QString& Schema, const QString& SQLText) override {
    if (Frame) Frame->LoadSQLIntoEditor(Schema, SQLText);
  }
  void SetStatusPanelText(int Panel, const QString& Text) override {
    if (Frame) Frame->SetStatusPanelText(Panel, Text);
  }
  QStringList* StoredSQLParameters() override { return Frame ? Frame->StoredSQLParameters() : nullptr; }
  QStringList* StoredSQLFilters() override { return Frame ? Frame->StoredSQLFilters() : nullptr; }
  QStringList* StoredSQLSorts() override { return Frame ? Frame->StoredSQLSorts() : nullptr; }
  void CreateFileReopenList() override {
    if (Frame) Frame->CreateFileReopenList();
  }
  void SetSQLEditorFields() override {
    if (Frame) Frame->SetSQLEditorFields();
  }
  void SetOnProgress(bool Value) override {
    if (Frame) Frame->SetOnProgress(Value);
  }
};

// A function-local static is made on first use, so the link also works when called during static
// initialization.
TFrameLink& Link() {
  static TFrameLink L;
  return L;
}

TMainFormServices& Services() {
  static TMainFormServices S;
  return S;
}

}  // namespace

int FrameActionCount() { return int(std::size(KActionNames)); }

QString FrameActionName(TFrameAction Action) {
  const int I = int(Action);
  // A cast can give an enumerator outside the list; that yields an empty name instead of a read
  // past the table.
  return I >= 0 && I < FrameActionCount() ? QString::fromLatin1(KActionNames[I]) : QString();
}

std::optional<TFrameAction> FrameActionByName(const QString& Name) {
  // Built once, on the first call, by inverting the name table. The lookup is case-sensitive, and
  // the "-" divider finds nothing, as it cannot be an enumerator's name.
  static const QHash<QString, TFrameAction> ByName = [] {
    QHash<QString, TFrameAction> H;
    for (int I = 0; I < FrameActionCount(); ++I) H.insert(QString::fromLatin1(KActionNames[I]), TFrameAction(I));
    return H;
  }();
  const auto It = ByName.constFind(Name);
  if (It == ByName.constEnd()) return std::nullopt;
  return *It;
}

QStringList DefaultToolBarItems() {
  QStringList R;
  for (const char* Item : KDefaultToolBarItems) R << QString::fromLatin1(Item);
  return R;
}

TFrameServices& FrameLink() { return Link(); }

// The last window attached wins: after A and then B, DetachFrame(A) leaves B in place.
void AttachFrame(TFrameServices* Frame) { Link().Frame = Frame; }

void DetachFrame(TFrameServices* Frame) {
  // A second window made and dropped in a test must not detach the first.
  if (Link().Frame == Frame) Link().Frame = nullptr;
}

// Replaces the whole record, so members left unset in S clear those registered earlier.
void RegisterMainFormServices(const TMainFormServices& S) { Services() = S; }
const TMainFormServices& MainFormServices() { return Services(); }

bool AskCommitOrRollback(const QString& Name) {
  const QString Msg =
      QStringLiteral("The session '%1' has pending transaction. Do you want to commit or rollback?").arg(Name);
  // Captions stand in the order of the buttons, Commit for mbYes. Any result other than mrYes
  // returns false, which the caller takes as rollback.
  return MessageDialogWithButtonCaptions(Msg, mtConfirmation, {mbYes, mbNo},
                                         {QStringLiteral("Commit"), QStringLiteral("Rollback")}) == mrYes;
}
