/*
 * Joins the object tree on the left with one page per object kind on the right, and runs the
 * commands of the tree's context menu. A click, a key or a reload ends in TreeClick, which takes
 * the selected type and name from the tree frame and lets SetFrames show the matching page. The
 * tree frame holds the session, the schema and the current object, and the commands here read them
 * from it at the moment they run. Pages exist only after CreateFrames; until then Frames() is
 * empty and the right side shows a hint. Commands that change the database send their SQL and then
 * refresh the tree.
 */
#include "schema/SchemaBrowserFrame.h"

#include "common/HandlerGuard.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "frame/FrameServices.h"
#include "schema/SchemaHost.h"
#include "controls/VXImageList.h"
#include "db/OraDataSet.h"
#include "db/OraSession.h"
#include "schema/EditLink.h"
#include "schema/ObjectTree.h"
#include "schema/SchemaFilterDialogs.h"
#include "schema/SchemaLib.h"
#include "schema/StatementGenerator.h"
#include "schema/dialogs/AccountDialogs.h"
#include "schema/dialogs/DialogActions.h"
#include "schema/pages/DBGrid.h"
#include "schema/pages/DataTab.h"
#include "schema/pages/ObjectPages.h"
#include "schema/pages/PageCustomize.h"
#include "schema/pages/TableBrowser.h"
#include "controls/VXInkEdit.h"
#include "controls/VXPageControl.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString KSelectCaption = QStringLiteral("Select an object from the tree on the left");

// The match is case-sensitive and may lie anywhere in the text, so captions are tested by a part
// of them and not for equality.
bool Contains(const QString& Text, const char* Word) { return Text.contains(QString::fromLatin1(Word)); }

// Kind words of an invalid object's type: letters and blanks only.
bool IsKindText(const QString& Kind) {
  // The kind goes into SQL without quotes, so it has to pass this test first: "PACKAGE BODY"
  // passes, while an empty text or one with a digit, dot or quote does not.
  if (Kind.isEmpty()) return false;
  for (QChar C : Kind)
    if (!(C.isLetter() || C == QLatin1Char(' '))) return false;
  return true;
}

}  // namespace

// The order matters: the tree frame comes first because CreateActions takes its session and the
// signal connections need its tree. AssignOptions comes last, since it moves widgets of the
// finished layout and may already load a page through TreeClick.
TSchemaBrowserFrame::TSchemaBrowserFrame(QWidget* Parent) : TSchemaBrowserPage(Parent) {
  auto* L = new QHBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  FSplitter = new QSplitter(Qt::Horizontal, this);
  FSplitter->setObjectName(QStringLiteral("Splitter"));
  FObjectTreeFrame = new TObjectTreeFrame(FSplitter);
  FObjectTreeFrame->setObjectName(QStringLiteral("ObjectTreeFrame"));
  // The panel is a label that also carries a layout. Its own text shows while all pages are
  // hidden; SetFrames empties the text when a page takes the space.
  FRightPanel = new QLabel(KSelectCaption, FSplitter);
  FRightPanel->setObjectName(QStringLiteral("RightPanel"));
  FRightPanel->setAlignment(Qt::AlignCenter);
  FRightPanel->setWordWrap(true);
  auto* RL = new QVBoxLayout(FRightPanel);
  RL->setContentsMargins(0, 0, 0, 0);
  FSplitter->addWidget(FObjectTreeFrame);
  FSplitter->addWidget(FRightPanel);
  FSplitter->setSizes({289, 600});
  FSplitter->setStretchFactor(1, 1);
  L->addWidget(FSplitter);
  FPopupMenu = new QMenu(this);
  FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  CreateActions();

  QTreeWidget* Tree = FObjectTreeFrame->VirtualDrawTree();
  Tree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Tree, &QWidget::customContextMenuRequested, this,
          Guarded([this, Tree](const QPoint& P) {
            // The menu's actions work on the page's object: a right click on
            // another node makes that node's object the page's first. When that
            // fails, the guard shows the error and no menu opens.
            TreeClick();
            BuildPopupMenu();
            FPopupMenu->popup(Tree->viewport()->mapToGlobal(P));
          }));
  // Mouse events arrive at the viewport and key events at the tree itself, so eventFilter has to
  // be installed on both.
  Tree->viewport()->installEventFilter(this);
  Tree->installEventFilter(this);
  // A click on the node that was already selected starts the rename after the edit delay.
  connect(Tree, &QTreeWidget::itemPressed, this, Guarded([this, Tree](QTreeWidgetItem* I) {
    // The last pressed item is kept as a bare address that is compared and never dereferenced,
    // because a reload may have deleted the item in the meantime.
    const bool WasSelected = I == Tree->property("LastClicked").value<void*>();
    Tree->setProperty("LastClicked", QVariant::fromValue<void*>(I));
    if (WasSelected && CanEdit())
      QTimer::singleShot(500, this, Guarded([this, Tree, I] {
        // Half a second later the same item must still be current and no mouse button down;
        // otherwise the press was the start of a drag or the selection has moved on. Here too the
        // item is only compared.
        if (Tree->currentItem() == I && !QApplication::mouseButtons()) StartRename();
      }));
  }));
  connect(Tree, &QTreeWidget::itemClicked, this, Guarded([this] { TreeClick(); }));
  // The tree frame emits this signal after a reload as well, so the page follows the tree without
  // a click.
  connect(FObjectTreeFrame, &TObjectTreeFrame::TreeClick, this, Guarded([this] { TreeClick(); }));
  AssignOptions();
}

TSchemaBrowserFrame::~TSchemaBrowserFrame() { delete FEditLink; }

bool TSchemaBrowserFrame::Connect(const QString& ConnectString) { return FObjectTreeFrame->Connect(ConnectString); }
TPageSession* TSchemaBrowserFrame::Session() const { return FObjectTreeFrame->PageSession(); }
QString TSchemaBrowserFrame::GetSchemaName() const { return FObjectTreeFrame->GetSchemaName(); }
QString TSchemaBrowserFrame::GetConnectString() const { return FObjectTreeFrame->GetConnectString(); }
QString TSchemaBrowserFrame::SchemaParam() const { return FObjectTreeFrame->SchemaParam(); }
void TSchemaBrowserFrame::SetSchemaParam(const QString& Value) { FObjectTreeFrame->SetSchemaParam(Value); }
void TSchemaBrowserFrame::Disconnect() { FObjectTreeFrame->Disconnect(); }
void TSchemaBrowserFrame::Refresh() { FObjectTreeFrame->Refresh(); }
int TSchemaBrowserFrame::GetSelectedLevel() const { return FObjectTreeFrame->GetSelectedLevel(); }
QString TSchemaBrowserFrame::GetSelectedObjectText() const { return FObjectTreeFrame->GetSelectedObjectText(); }

QStringList TSchemaBrowserFrame::GetHighlighterObjects(bool WithType) const {
  // The leading :: picks the free function; without it the method would call itself. A failing
  // query gives an empty list, so the pages can still be made, just without names to highlight.
  try {
    return ::GetHighlighterObjects(*FObjectTreeFrame->Session(), SchemaParam(), WithType);
  } catch (const std::exception&) {
    return {};
  }
}

// Makes all pages once; later calls return at the first line. The schema passed here is only a
// starting value, because SetFrames hands the current one to the page before showing it. Each page
// starts hidden in the right panel's layout.
void TSchemaBrowserFrame::CreateFrames() {
  if (FTableBrowserFrame) return;
  oradb::TOraSession* S = FObjectTreeFrame->Session();
  const QString P = SchemaParam();
  const QStringList Names = GetHighlighterObjects(false);
  FTableBrowserFrame = new TTableBrowserFrame(FRightPanel, S, P);
  FViewBrowserFrame = new TViewBrowserFrame(FRightPanel, S, P);
  FFuncProcBrowserFrame = new TFuncProcBrowserFrame(FRightPanel, S, P);
  FPackageBrowserFrame = new TPackageBrowserFrame(FRightPanel, S, P);
  FTriggerBrowserFrame = new TTriggerBrowserFrame(FRightPanel, S, P);
  FConstraintBrowserFrame = new TConstraintBrowserFrame(FRightPanel, S, P);
  FIndexBrowserFrame = new TIndexBrowserFrame(FRightPanel, S, P);
  FSequenceBrowserFrame = new TSequenceBrowserFrame(FRightPanel, S, P);
  FSynonymBrowserFrame = new TSynonymBrowserFrame(FRightPanel, S, P);
  FDBLinkBrowserFrame = new TDBLinkBrowserFrame(FRightPanel, S, P);
  // The recycle bin page takes no schema, which is why SetFrames leaves it out when it passes the
  // schema on.
  FRecycleBinBrowserFrame = new TRecycleBinBrowserFrame(FRightPanel, S);
  FUserBrowserFrame = new TUserBrowserFrame(FRightPanel, S, P);
  for (const auto& F : Frames()) {
    FRightPanel->layout()->addWidget(F.second);
    F.second->hide();
    TCustomizePageControlDialog::SetActivePage(F.second->PageControl());
  }
  for (TObjectBrowserFrame* F : QList<TObjectBrowserFrame*>{FTableBrowserFrame, FViewBrowserFrame,
                                                            FFuncProcBrowserFrame, FPackageBrowserFrame,
                                                            FTriggerBrowserFrame})
    F->SetHighlighterTableNames(Names);
}

// The first part of each pair is the object type as the tree reports it, and SetFrames finds the
// page by comparing the two. PROCEDURE has no pair of its own: SetFrames sends it to the FUNCTION
// page. Loops over this list do nothing before CreateFrames has run.
QList<QPair<QString, TObjectBrowserFrame*>> TSchemaBrowserFrame::Frames() const {
  if (!FTableBrowserFrame) return {};
  return {{"TABLE", FTableBrowserFrame},           {"VIEW", FViewBrowserFrame},
          {"FUNCTION", FFuncProcBrowserFrame},     {"PACKAGE", FPackageBrowserFrame},
          {"TRIGGER", FTriggerBrowserFrame},       {"CONSTRAINT", FConstraintBrowserFrame},
          {"INDEX", FIndexBrowserFrame},           {"SEQUENCE", FSequenceBrowserFrame},
          {"SYNONYM", FSynonymBrowserFrame},       {"DATABASE LINK", FDBLinkBrowserFrame},
          {"USER", FUserBrowserFrame},             {"RECYCLE BIN", FRecycleBinBrowserFrame}};
}

TObjectBrowserFrame* TSchemaBrowserFrame::VisibleFrame() const {
  // isHidden reports the page's own hide state, so the answer is right even while the whole window
  // is not on screen, where isVisible would be false.
  for (const auto& F : Frames())
    if (!F.second->isHidden()) return F.second;
  return nullptr;
}

// The table and view pages each have a filter and a sort action with the same keys. Qt treats a
// key shared by two enabled actions as ambiguous and triggers neither, so both pages are cleared
// first and only the page of the current type gets the keys. Clear stops after the first half.
void TSchemaBrowserFrame::SetShortCuts(bool Clear) {
  if (!FTableBrowserFrame) return;
  for (TDataTab* D : {FTableBrowserFrame->DataTab(), FViewBrowserFrame->DataTab()}) {
    D->FilterAction()->setShortcut(QKeySequence());
    D->SortAction()->setShortcut(QKeySequence());
  }
  if (Clear) return;
  const QString T = FObjectTreeFrame->ObjectType();
  TDataTab* D = T == QStringLiteral("TABLE") ? FTableBrowserFrame->DataTab()
                : T == QStringLiteral("VIEW") ? FViewBrowserFrame->DataTab()
                                              : nullptr;
  if (!D) return;
  D->FilterAction()->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
  D->SortAction()->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
}

bool TSchemaBrowserFrame::DataQueryOpened() const {
  // Testing the table page alone for null is enough, because CreateFrames makes the view page in
  // the same run.
  return FTableBrowserFrame && ((!FTableBrowserFrame->isHidden() && FTableBrowserFrame->QueryOpened()) ||
                                (!FViewBrowserFrame->isHidden() && FViewBrowserFrame->QueryOpened()));
}

bool TSchemaBrowserFrame::SelectionFound() const {
  static const QStringList WithSource = {"TABLE", "VIEW", "FUNCTION", "PROCEDURE", "TRIGGER", "SEQUENCE",
                                         "DATABASE LINK", "PACKAGE"};
  TObjectBrowserFrame* F = VisibleFrame();
  // A visible page is not sufficient: for a type outside the list, such as INDEX or USER, the
  // answer is false whatever the page says.
  return F && WithSource.contains(FObjectTreeFrame->ObjectType()) && F->SelectionFound();
}

void TSchemaBrowserFrame::CopyToClipboard() {
  if (TObjectBrowserFrame* F = VisibleFrame()) F->CopyToClipboard();
}

void TSchemaBrowserFrame::ExportTableData() {
  // ExportGrid is an optional service, and without it the command does nothing. Once
  // DataQueryOpened has answered true, one of the two data pages is showing, so not being the
  // table page means the view page below.
  if (!DataQueryOpened() || !MainFormServices().ExportGrid) return;
  TDataTab* D = !FTableBrowserFrame->isHidden() ? FTableBrowserFrame->DataTab() : FViewBrowserFrame->DataTab();
  MainFormServices().ExportGrid(D->DataDBGrid());
}

void TSchemaBrowserFrame::SelectAll() {
  TObjectBrowserFrame* F = VisibleFrame();
  // Before CreateFrames both F and the page pointers are null and would compare equal; the extra
  // test of F keeps that case from reaching DataTab.
  TDataTab* D = F == FTableBrowserFrame && F ? FTableBrowserFrame->DataTab()
                : F == FViewBrowserFrame && F ? FViewBrowserFrame->DataTab()
                                              : nullptr;
  if (D && F->ActiveCaption() == QStringLiteral("Data")) {
    D->DataDBGrid()->selectAll();
    D->DataQueryAfterScroll();
  } else if (F && F->SourceEditor() && F->ActiveCaption() == QStringLiteral("Source")) {
    F->SourceEditor()->SelectAll();
  }
}

// Applies the options to the tree and moves the schema selector panel to the chosen side. It can
// run repeatedly, because the panel is taken out of the layout before it is put back at the end or
// at index 0, above the tree.
void TSchemaBrowserFrame::AssignOptions() {
  TQuilletOptionsContainer* O = OptionsContainer();
  TVXTreeWidget* Tree = FObjectTreeFrame->VirtualDrawTree();
  // An indent of zero or less counts as not set and becomes 16.
  Tree->setIndentation(O->SchemaBrowserIndent > 0 ? O->SchemaBrowserIndent : 16);
  Tree->SetShowTreeLines(O->SchemaBrowserShowTreeLines);
  // The cast is unchecked, so the tree frame has to keep a vertical box layout as its top layout.
  auto* L = static_cast<QVBoxLayout*>(FObjectTreeFrame->layout());
  QWidget* Bottom = FObjectTreeFrame->BottomPanel();
  L->removeWidget(Bottom);
  if (O->SchemaBrowserAlign == QStringLiteral("Bottom")) {
    L->addWidget(Bottom);
    Bottom->setFixedHeight(26);
    Bottom->layout()->setContentsMargins(0, 2, 0, 1);
  } else {
    L->insertWidget(0, Bottom);
    Bottom->setFixedHeight(24);
    Bottom->layout()->setContentsMargins(0, 0, 0, 0);
  }
  FObjectFrameAlign = O->ObjectFrameAlign == QStringLiteral("Bottom") ? Qt::AlignBottom : Qt::AlignTop;
  // Runs after FObjectFrameAlign is set, since SetFrames passes that value to the page it shows.
  if (FObjectTreeFrame->Session()->Connected()) TreeClick();
}

// Painting always goes through the window's backing store here, so the
// double-buffering flag has nothing to switch.
void TSchemaBrowserFrame::UpdateMarginsAndControls(bool) {
  AssignOptions();
  // SetFrames aligns only the page it shows, so the loop brings the hidden pages up to date as
  // well.
  for (const auto& F : Frames()) {
    F.second->SetObjectFrameAlign(FObjectFrameAlign);
    F.second->UpdateEditorStyles();
  }
}

// The single way to bring the page in line with the tree. The session is reopened first, because
// the page queries that follow need it. Override cursors are stacked in Qt, so every path out has
// to pop the one pushed here, including the path of an exception, which goes on to the caller.
void TSchemaBrowserFrame::TreeClick() {
  QApplication::setOverrideCursor(Qt::BusyCursor);
  try {
    FObjectTreeFrame->SilentReconnect();
    // The result of SetObjectTypeAndName travels through SetFrames as Refresh and ends up in the
    // page's OpenQuery.
    SetFrames(FObjectTreeFrame->SetObjectTypeAndName());
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  FObjectTreeFrame->VirtualDrawTree()->viewport()->update();
  QApplication::restoreOverrideCursor();
}

// Shows the page for the tree's current type and name and hides the others. An entry of the
// invalid objects folder is first rewritten to its real type and name, then the method runs again.
// An unknown or empty type matches no page, so all are hidden and the hint text returns.
void TSchemaBrowserFrame::SetFrames(bool Refresh) {
  QString Type = FObjectTreeFrame->ObjectType();
  QString Name = FObjectTreeFrame->ObjectName();
  if (Type == QStringLiteral("INVALID OBJECT")) {
    // "TYPE OWNER.NAME": the kind before the first blank, the name after the owner.
    const int Blank = int(Name.indexOf(QLatin1Char(' ')));
    // For "PACKAGE BODY SCOTT.PKG" the type becomes PACKAGE and the rest "BODY SCOTT.PKG"; the
    // next two lines cut it to "SCOTT.PKG" and then "PKG". A type cut at the first blank cannot be
    // INVALID OBJECT again, so the second run goes on to the pages.
    Type = Name.left(Blank);
    Name = Name.mid(Blank + 1);
    if (Name.contains(QLatin1Char(' '))) Name = Name.mid(Name.indexOf(QLatin1Char(' ')) + 1);
    if (Name.contains(QLatin1Char('.'))) Name = Name.mid(Name.indexOf(QLatin1Char('.')) + 1);
    // The rewritten values are stored in the tree frame, so commands that read ObjectType and
    // ObjectName, and SetShortCuts below, see the real object and not the folder entry.
    FObjectTreeFrame->SetObjectType(Type);
    FObjectTreeFrame->SetObjectName(Name);
    SetFrames(Refresh);
    return;
  }
  SetShortCuts(false);
  // 255 is the answer for a word that is no object kind; the recycle bin is let in by a test of
  // its own.
  const bool Known = !Type.isEmpty() && (NameToObjectType(Type) != 255 || Type == QStringLiteral("RECYCLE BIN"));
  // Holds, for example, "TABLE SCOTT.EMP" or "RECYCLE BIN EMP", and is empty when no known object
  // is selected.
  FShownObject = !Known ? QString()
                 : Type == QStringLiteral("RECYCLE BIN")
                     ? QStringLiteral("RECYCLE BIN ") + Name
                     : Type + QLatin1Char(' ') + SchemaParam() + QLatin1Char('.') + Name;
  TObjectBrowserFrame* Shown = nullptr;
  std::exception_ptr OpenError;
  for (const auto& [Kind, F] : Frames()) {
    const bool Mine = Kind == Type || (Kind == QStringLiteral("FUNCTION") && Type == QStringLiteral("PROCEDURE"));
    if (!Mine) {
      F->hide();
      continue;
    }
    // The page gets its object before its comments, menus and query are asked for, so that they
    // concern the new object and not the one shown last.
    F->SetObjectName(Name);
    if (F != FRecycleBinBrowserFrame) F->SetSchemaParam(SchemaParam());
    F->SetSchemaActionList(FActions.values());
    if (F == FTableBrowserFrame) {
      FTableBrowserFrame->GetTableComments();
      FTableBrowserFrame->UpdateFilterDropDownMenu();
      FTableBrowserFrame->UpdateSortDropDownMenu();
      FTableBrowserFrame->SetShowDataSearchPanel(OptionsContainer()->ShowDataSearchPanel);
    } else if (F == FViewBrowserFrame) {
      FViewBrowserFrame->GetViewComments();
      FViewBrowserFrame->DataTab()->UpdateFilterDropDownMenu();
      FViewBrowserFrame->DataTab()->UpdateSortDropDownMenu();
    }
    F->SetObjectFrameAlign(FObjectFrameAlign);
    // A query the server refuses (a stored filter it cannot parse) still shows
    // the page, so that its menus can put the query right; the error follows.
    try {
      F->OpenQuery(Refresh);
    } catch (...) {
      OpenError = std::current_exception();
    }
    TCustomizePageControlDialog::CustomizePageControl(F->PageControl());
    Shown = F;
  }
  FRightPanel->setText(Shown ? QString() : KSelectCaption);
  if (Shown) {
    Shown->show();
    // Lets the page appear before a caret is placed in it. Other handlers may run inside this
    // call.
    QApplication::processEvents();
    // Skipped after a failed query, when the editors may not hold the source the positions refer
    // to.
    if (Shown == FPackageBrowserFrame && !OpenError) SelectPackageMember();
  }
  // Thrown only now, with the page shown and the panel text settled; TreeClick restores the cursor
  // and passes the error on.
  if (OpenError) std::rethrow_exception(OpenError);
}

// Moves the package page to the tab and line of the selected part, member or parameter. A
// parameter has no position of its own and stands for its parent member. In the head the position
// stored by the outline is used; in the body the text is searched for the member.
void TSchemaBrowserFrame::SelectPackageMember() {
  TObjectTreeItem* N = FObjectTreeFrame->SelectedItem();
  if (!N || N->Rec.Level < 2) return;
  TObjectTreeItem* Member = N->Rec.Level == 4 ? static_cast<TObjectTreeItem*>(N->parent()) : N;
  QString Name = Member->Rec.NodeText;
  // The node text of a function carries its return type: "F: NUMBER" is cut to "F", the form found
  // in the source.
  if (Name.contains(QLatin1Char(':'))) Name = Name.left(Name.indexOf(QLatin1Char(':')));
  const QString Word = Member->Rec.SourceType;
  TVXPageControl* PC = FPackageBrowserFrame->PageControl();
  // A package's head, its body and their members carry state 10 (head) or 11 (body).
  const bool InHead = Member->Rec.StateIndex == 10;
  PC->setCurrentIndex(InHead ? 0 : 1);
  // Asked for again after the tab switch, because the editor of the tab now in front is read
  // below.
  FPackageBrowserFrame->OpenQuery(false);
  // A part node stands for the whole head or body, so choosing the tab is all it needs.
  if (N->Rec.Level == 2) return;
  if (InHead) {
    TVXInkEdit* E = FPackageBrowserFrame->SpecInkEdit();
    const TBufferCoord At{Member->Rec.CaretX, Member->Rec.CaretY};
    // The caret goes behind the name with the name selected: a name of 4 characters at column 13
    // gives a selection from 13 to 17 and the caret at 17.
    E->SetCaretAndSelection({At.Char + int(Name.size()), At.Line}, At, {At.Char + int(Name.size()), At.Line});
    return;
  }
  TVXInkEdit* E = FPackageBrowserFrame->BodyInkEdit();
  // The search looks at text outside comments for the first line that holds both the name and the
  // kind word. The name must match in case, whereas the line is raised to upper case for the kind
  // word, which the outline stores in capitals.
  bool InComment = false;
  for (int I = 0; I < E->Lines().Count(); ++I) {
    QString Line = E->Lines()[I];
    if (InComment) {
      const int End = int(Line.indexOf(QStringLiteral("*/")));
      if (End < 0) continue;
      Line = Line.mid(End + 2);
      InComment = false;
    }
    const int Dash = int(Line.indexOf(QStringLiteral("--")));
    if (Dash >= 0) Line = Line.left(Dash);
    const int Open = int(Line.indexOf(QStringLiteral("/*")));
    if (Open >= 0) {
      if (!Line.contains(QStringLiteral("*/"))) InComment = true;
      Line = Line.left(Open);
    }
    const int Col = int(Line.indexOf(Name));
    if (Col < 0 || !Line.toUpper().contains(Word)) continue;
    // Editor positions count from 1 and string indexes from 0, hence the added ones for column and
    // line.
    const TBufferCoord From{Col + 1, I + 1}, To{Col + 1 + int(Name.size()), I + 1};
    E->SetCaretAndSelection(To, From, To);
    return;
  }
}

// Creates an action owned by the frame and files it in FActions under Name, which is how
// BuildPopupMenu finds it. A second action with the same name would replace the first in the map.
// An image below 0 means no icon.
QAction* TSchemaBrowserFrame::MakeAction(const QString& Name, const QString& Caption, const QString& Hint, int Image,
                                         std::function<void()> Run) {
  auto* A = new QAction(Caption, this);
  A->setObjectName(Name);
  if (!Hint.isEmpty()) A->setToolTip(Hint);
  if (Image >= 0) A->setIcon(ImageListIcon(Image));
  if (Run)
    connect(A, &QAction::triggered, this, Guarded([Run] { Run(); }));
  else
    A->setEnabled(false);  // the dialog of this action is not part of the program yet
  FActions.insert(Name, A);
  return A;
}

// Fills FActions once, in the constructor. Captions that are empty or contain %s are placeholders:
// BuildPopupMenu sets the real text with the selected object's name each time it adds such an
// action.
void TSchemaBrowserFrame::CreateActions() {
  auto Reload = [this] { FObjectTreeFrame->Refresh(); };
  // The lambdas below keep this pointer for the life of the frame, so the tree frame must go on
  // using the same session object. The schema is read when an action runs and therefore follows
  // the schema selector.
  oradb::TOraSession* S = FObjectTreeFrame->Session();
  MakeAction("AlterTableAction", "Alter or Recreate Table...", "Alter/recreate a table", 31, nullptr);
  MakeAction("AlterViewAction", "Alter View...", "Alter a view", 69, nullptr);
  MakeAction("AnalyzeTableAction", QString(), "Analyze a table", 37, [this] { AnalyzeTable(); });
  MakeAction("ChangeUserPasswordAction", QString(), "Change user's password", -1, nullptr);
  MakeAction("CompileAllInvalidObjectsAction", "Compile All Invalid Objects", QString(), 33,
             [this] { CompileAllInvalidObjects(); });
  MakeAction("CompileInvalidObjectAction", "Compile Invalid Object", QString(), 34, [this] { CompileInvalidObject(); });
  const char* Creates[12][3] = {{"CreateTableAction", "Create table", "56"},
                                {"CreateViewAction", "Create view", "57"},
                                {"CreateFunctionAction", "Create a function", "58"},
                                {"CreateProcedureAction", "Create a procedure", "59"},
                                {"CreatePackageAction", "Create a package", "60"},
                                {"CreateTriggerAction", "Create a trigger", "61"},
                                {"CreateConstraintAction", "Create a constraint", "62"},
                                {"CreateIndexAction", "Create an index", "63"},
                                {"CreateSequenceAction", "Create a sequence", "64"},
                                {"CreateSynonymAction", "Create a synonym", "65"},
                                {"CreateDBLinkAction", "Create a database Link", "66"},
                                {"CreateUserAction", "Create user", "67"}};
  // The third column is the image number as text, so that each row can be a plain array of
  // strings.
  for (auto& C : Creates) MakeAction(C[0], QString(), C[1], QString::fromLatin1(C[2]).toInt(), nullptr);
  MakeAction("CreateConstraintForObjectAction", QString(), "Create a constraint for an object", 62, nullptr);
  MakeAction("CreateIndexForObjectAction", QString(), "Create an index", 63, nullptr);
  MakeAction("CreateSynonymForObjectAction", QString(), "Create a synonym for an object", 65, nullptr);
  MakeAction("CreateTriggerForObjectAction", QString(), "Create a trigger for an object", 61, nullptr);
  MakeAction("GrantPrivilegesForObjectAction", QString(), "Grant privieleges for an object", 70, nullptr);
  MakeAction("CustomizeObjectBrowserAction", "Customize Object Browser...", "Customize object browser", 68, [this] {
    if (TCustomizeObjectBrowserDialog::Open()) FObjectTreeFrame->Refresh();
  });
  MakeAction("CustomizeObjectFiltersAction", "&Customize...", QString(), -1, [this] { CustomizeObjectFilters(); });
  MakeAction("EnableAllConstraintsAction", "Enable All Constraints", QString(), 38, [this, S, Reload] {
    // An exception here leaves the lambda before Reload, so the tree is reloaded only after
    // success. The actions below rely on the same order.
    SetAllConstraintsStatus(*S, SchemaParam(), true);
    Reload();
  });
  MakeAction("DisableAllConstraintsAction", "Disable All Constraints", QString(), 39, [this, S, Reload] {
    SetAllConstraintsStatus(*S, SchemaParam(), false);
    Reload();
  });
  MakeAction("EnableAllTriggersAction", "Enable All Triggers", QString(), 38, [this, S, Reload] {
    SetAllTriggersStatus(*S, SchemaParam(), true);
    Reload();
  });
  MakeAction("DisableAllTriggersAction", "Disable All Triggers", QString(), 39, [this, S, Reload] {
    SetAllTriggersStatus(*S, SchemaParam(), false);
    Reload();
  });
  MakeAction("EnableObjectConstraintsAction", "Enable All", "Enable all constraints", 38, [this, S, Reload] {
    SetObjectConstraintsStatus(*S, SchemaParam(), FObjectTreeFrame->ObjectName(), true);
    Reload();
  });
  MakeAction("DisableObjectConstraintsAction", "Disable All", "Disable all constraints", 39, [this, S, Reload] {
    SetObjectConstraintsStatus(*S, SchemaParam(), FObjectTreeFrame->ObjectName(), false);
    Reload();
  });
  MakeAction("EnableObjectTriggersAction", "Enable All", "Enable all triggers", 38, [this, S, Reload] {
    SetObjectTriggersStatus(*S, SchemaParam(), FObjectTreeFrame->ObjectName(), true);
    Reload();
  });
  MakeAction("DisableObjectTriggersAction", "Disable All", "Disable all triggers", 39, [this, S, Reload] {
    SetObjectTriggersStatus(*S, SchemaParam(), FObjectTreeFrame->ObjectName(), false);
    Reload();
  });
  MakeAction("DropAction", "Drop %s %s", QString(), 82, [this] { Drop(); });
  MakeAction("FlashbackTableAction", "Flashback %s", "Flashback a table", 35, [this] { PurgeObject(true); });
  MakeAction("GenerateTableSelectStatementAction", "Select", "Generate Select Statement To Clipboard", -1,
             [this] { Generate("Select"); });
  MakeAction("GenerateViewSelectStatementAction", "Select", "Generate Select Statement To Clipboard", -1,
             [this] { Generate("Select"); });
  MakeAction("GenerateInsertStatementAction", "Insert", "Generate Insert Statement To Clipboard", -1,
             [this] { Generate("Insert"); });
  MakeAction("GenerateUpdateStatementAction", "Update", "Generate Update Statement To Clipboard", -1,
             [this] { Generate("Update"); });
  MakeAction("GenerateDeleteStatementAction", "Delete", "Generate Delete Statement To Clipboard", -1,
             [this] { Generate("Delete"); });
  // In Oracle this statement empties the recycle bin of the connected user, whichever schema the
  // tree shows.
  MakeAction("PurgeAllObjectsAction", "Purge All Objects", "Purge all objects", 36, [this, Reload] {
    if (Run(QStringLiteral("PURGE RECYCLEBIN"))) Reload();
  });
  MakeAction("PurgeObjectAction", "Purge %s", "Purge an object", 36, [this] { PurgeObject(false); });
  MakeAction("RenameObjectAction", "Rename %s", QString(), 32, [this] { StartRename(); });
  ConnectDialogActions(this);
}

void TSchemaBrowserFrame::ExecuteCreate(const QString& Kind) {
  // Kind is the middle of an action name: "Table" triggers CreateTableAction. A kind without an
  // action does nothing, and Qt ignores trigger() on a disabled action.
  if (QAction* A = FindAction(QStringLiteral("Create%1Action").arg(Kind))) A->trigger();
}

// Runs one statement under the busy cursor. Failure is reported by an exception and never by
// false, so a caller's next step, usually a refresh, is reached only on success.
bool TSchemaBrowserFrame::Run(const QString& SQL) {
  QApplication::setOverrideCursor(Qt::BusyCursor);
  try {
    FObjectTreeFrame->Session()->ExecSQL(SQL);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  return true;
}

// Rebuilds the whole menu from the selection: level, text, parent caption, kind and state decide
// which actions appear. Most entries are the shared actions from CreateActions, relabelled for the
// selected object. They belong to the frame, so clear() takes them off the menu without deleting
// them.
void TSchemaBrowserFrame::BuildPopupMenu() {
  FPopupMenu->clear();
  TObjectTreeFrame* F = FObjectTreeFrame;
  const int L = F->GetSelectedLevel();
  const QString T = F->GetSelectedObjectText(), P = F->GetSelectedObjectParentText(), K = F->GetSelectedObjectType();
  const int S = F->GetSelectedObjectStateIndex();
  // Entries under Recycle Bin count as Object as well, which is why the drop entry below tests for
  // that folder itself.
  const bool Object = L == 1 && !Contains(P, "Invalid Objects");
  auto Add = [this](const QString& Name, const QString& Caption = QString(), const QString& Hint = QString(),
                    QMenu* Menu = nullptr) {
    // Name must be registered by CreateActions: the lookup gives null for an unknown name, and the
    // pointer is used without a test. An empty caption or hint keeps the one the action already
    // has.
    QAction* A = FActions.value(Name);
    if (!Caption.isEmpty()) A->setText(Caption);
    if (!Hint.isEmpty()) A->setToolTip(Hint);
    (Menu ? Menu : FPopupMenu)->addAction(A);
  };
  auto In = [](const QString& Text, std::initializer_list<const char*> Words) {
    for (const char* W : Words)
      if (Contains(Text, W)) return true;
    return false;
  };
  // True for a folder that stands for a real object kind. It controls both the create entry here
  // and the filter submenu further down.
  const bool Row1 = L == 0 && !K.isEmpty() && !Contains(T, "Recycle Bin") && !Contains(T, "Invalid Objects");
  if (Row1) {
    static const char* const Folders[12][2] = {
        {"Tables", "CreateTableAction"},         {"Views", "CreateViewAction"},
        {"Functions", "CreateFunctionAction"},   {"Procedures", "CreateProcedureAction"},
        {"Packages", "CreatePackageAction"},     {"Triggers", "CreateTriggerAction"},
        {"Constraints", "CreateConstraintAction"}, {"Indexes", "CreateIndexAction"},
        {"Sequences", "CreateSequenceAction"},   {"Synonyms", "CreateSynonymAction"},
        {"DB Links", "CreateDBLinkAction"},      {"Users", "CreateUserAction"}};
    for (auto& Fo : Folders)
      if (Contains(T, Fo[0])) {
        Add(QString::fromLatin1(Fo[1]), QStringLiteral("Create %1...").arg(Capitalize(K)));
        break;
      }
  }
  if (L == 0) Add("CustomizeObjectBrowserAction");
  if (Object && Contains(P, "Tables")) {
    Add("AlterTableAction", QStringLiteral("Alter or Recreate Table %1...").arg(T), "Alter/recreate table");
    Add("AnalyzeTableAction", QStringLiteral("Analyze Table %1...").arg(T), "Analyze table");
  } else if (Object && Contains(P, "Views")) {
    Add("AlterViewAction", QStringLiteral("Alter View %1...").arg(T), "Alter view");
  }
  if (L == 0 && Contains(T, "Constraints")) {
    Add("EnableAllConstraintsAction");
    Add("DisableAllConstraintsAction");
  }
  if (L == 0 && Contains(T, "Triggers")) {
    Add("EnableAllTriggersAction");
    Add("DisableAllTriggersAction");
  }
  if (Object && Contains(P, "Users")) Add("ChangeUserPasswordAction", QStringLiteral("Change Password of %1").arg(T));
  // State 2 marks an invalid object, so a valid one is not offered for compiling.
  if (Object && S == 2) Add("CompileInvalidObjectAction");
  if (Object && In(P, {"Tables", "Views"})) {
    QMenu* M = FPopupMenu->addMenu(QStringLiteral("Constraints of ") + T);
    Add("EnableObjectConstraintsAction", "Enable All", "Enable all constraints", M);
    Add("DisableObjectConstraintsAction", "Disable All", "Disable all constraints", M);
  }
  if (Object && In(P, {"Tables", "Views", "Functions", "Procedures", "Packages", "Sequences"})) {
    QMenu* M = FPopupMenu->addMenu(QStringLiteral("Create"));
    if (Contains(P, "Tables")) {
      Add("CreateConstraintForObjectAction", QStringLiteral("Constraint For %1...").arg(T), QString(), M);
      Add("CreateIndexForObjectAction", QStringLiteral("Index For %1...").arg(T), QString(), M);
    }
    Add("CreateSynonymForObjectAction", QStringLiteral("Synonym For %1...").arg(T), QString(), M);
    if (In(P, {"Tables", "Views"}))
      Add("CreateTriggerForObjectAction", QStringLiteral("Trigger For %1...").arg(T), QString(), M);
  }
  if (L == 1 && !Contains(P, "Recycle Bin") && !Contains(P, "Invalid Objects"))
    Add("DropAction", QStringLiteral("Drop %1 %2").arg(Capitalize(K), T), QStringLiteral("Drop ") + K.toLower());
  if (Object && Contains(P, "Tables")) {
    QMenu* M = FPopupMenu->addMenu(QStringLiteral("Generate Statement"));
    for (const char* G : {"GenerateTableSelectStatementAction", "GenerateInsertStatementAction",
                          "GenerateUpdateStatementAction", "GenerateDeleteStatementAction"})
      Add(QString::fromLatin1(G), QString(), QString(), M);
  }
  if (Object && Contains(P, "Views")) {
    QMenu* M = FPopupMenu->addMenu(QStringLiteral("Generate Statement"));
    Add("GenerateViewSelectStatementAction", QString(), QString(), M);
  }
  if (Object && In(P, {"Tables", "Views", "Functions", "Procedures", "Packages", "Sequences"}))
    Add("GrantPrivilegesForObjectAction", QStringLiteral("Grant Privileges For %1...").arg(T));
  if (Object && In(P, {"Tables", "Views", "Triggers", "Constraints", "Indexes", "Sequences", "Synonyms"}))
    Add("RenameObjectAction", QStringLiteral("Rename %1 %2").arg(Capitalize(K), T), "Rename an object");
  if (L == 0 && Contains(T, "Recycle Bin")) Add("PurgeAllObjectsAction", QString(), "Purge all objects");
  if (L == 1 && Contains(P, "Recycle Bin")) {
    Add("PurgeAllObjectsAction", QString(), "Purge all objects");
    Add("PurgeObjectAction", QStringLiteral("Purge %1").arg(T), "Purge object");
    Add("FlashbackTableAction", QStringLiteral("Flashback Table %1").arg(T), "Flashback table");
  }
  if (Row1) {
    // The kind index is stored in each radio entry as its data, and ChooseFilter reads it back
    // from there.
    FMenuKind = NameToObjectType(K);
    QMenu* M = FPopupMenu->addMenu(QStringLiteral("%1 Filter").arg(Capitalize(K)));
    Add("CustomizeObjectFiltersAction", QStringLiteral("Customize %1 Filters...").arg(Capitalize(K)),
        QStringLiteral("Customize %1 filters").arg(K.toLower()), M);
    M->addSeparator();
    auto* Group = new QActionGroup(M);
    // CurrentFilters has 12 entries, so a larger index, including 255 for an unknown kind, must
    // not reach it.
    const QString Current = FMenuKind < 12 ? F->CurrentFilters[size_t(FMenuKind)] : QString();
    auto Radio = [&](const QString& Name, const QString& Hint, bool Checked) {
      QAction* A = M->addAction(Name);
      A->setToolTip(Hint);
      A->setCheckable(true);
      A->setChecked(Checked);
      A->setData(FMenuKind);
      Group->addAction(A);
      connect(A, &QAction::triggered, this, Guarded([this, A] { ChooseFilter(A); }));
    };
    const QString NoFilter = QStringLiteral("<no filter>");
    // The first entry is checked both when no filter was ever set and when "<no filter>" was
    // chosen by name, so the exclusive group does not open without a mark in either case.
    Radio(NoFilter, QStringLiteral("No filter"), Current.isEmpty() || Current == NoFilter);
    for (const QString& N : GetSchemaObjectFilterNames(K, F->GetSchemaName()))
      Radio(N, QStringLiteral("Show customized %1s").arg(K.toLower()), N == Current);
  }
  if (Object && In(P, {"Tables", "Views"})) {
    QMenu* M = FPopupMenu->addMenu(QStringLiteral("Triggers of ") + T);
    Add("EnableObjectTriggersAction", "Enable All", "Enable all triggers", M);
    Add("DisableObjectTriggersAction", "Disable All", "Disable all triggers", M);
  }
  if (L == 0 && Contains(T, "Invalid Objects")) Add("CompileAllInvalidObjectsAction");
  if (L == 1 && Contains(P, "Invalid Objects")) {
    Add("CompileAllInvalidObjectsAction");
    Add("CompileInvalidObjectAction");
  }
}

// Makes the chosen filter current for its kind and rebuilds the tree. Refresh comes last because
// the folders are loaded with the filter set before it.
void TSchemaBrowserFrame::ChooseFilter(QAction* Item) {
  Item->setChecked(true);
  QString Name = Item->text();
  const int Amp = int(Name.indexOf(QLatin1Char('&')));
  // An ampersand in menu text marks the access key and is not part of the filter's name: "&Mine"
  // becomes "Mine".
  if (Amp >= 0) Name.remove(Amp, 1);
  const int Kind = Item->data().toInt();
  FObjectTreeFrame->SetCurrentFilter(Name, Kind);
  FObjectTreeFrame->SetObjectFilter(Name, Kind);
  FObjectTreeFrame->Refresh();
}

void TSchemaBrowserFrame::CustomizeObjectFilters() {
  const QString K = FObjectTreeFrame->GetSelectedObjectType();
  const int Kind = NameToObjectType(K);
  // The filter arrays of the tree frame have 12 entries; this also stops the 255 of an unknown
  // kind.
  if (Kind >= 12) return;
  TCustomizeObjectFiltersDialog D(MainWindowForDialogs());
  D.Setup(*FObjectTreeFrame->Session(), SchemaParam(), FObjectTreeFrame->GetSchemaName(), K);
  // Nothing is changed on cancel. After acceptance the same three steps follow as in ChooseFilter,
  // in the same order.
  if (D.exec() != QDialog::Accepted) return;
  FObjectTreeFrame->SetCurrentFilter(D.FilterName(), Kind);
  FObjectTreeFrame->SetObjectFilter(D.FilterName(), Kind);
  FObjectTreeFrame->Refresh();
}

// Drops the selected object after a confirmation that depends on its folder: tables and users have
// dialogs with options, other kinds a plain question. Only level 1 nodes of a known kind get
// through. The SQL is built last, because constraints and synonyms need a value from the
// dictionary first.
void TSchemaBrowserFrame::Drop() {
  TObjectTreeFrame* F = FObjectTreeFrame;
  const QString T = F->GetSelectedObjectText(), P = F->GetSelectedObjectParentText();
  QString K = F->GetSelectedObjectType();
  if (F->GetSelectedLevel() != 1 || NameToObjectType(K) == 255) return;
  QString Suffix;
  if (Contains(P, "Tables")) {
    std::unique_ptr<TDropTableDialog> D(DropTableDialog());
    if (!D->Open(T)) return;
    // Oracle expects CASCADE CONSTRAINTS before PURGE, so the order of these two lines matters.
    // With both ticked the suffix is " CASCADE CONSTRAINTS PURGE".
    if (D->GetCascadeConstraints()) Suffix += QStringLiteral(" CASCADE CONSTRAINTS");
    if (D->GetPurge()) Suffix += QStringLiteral(" PURGE");
  } else if (Contains(P, "Users")) {
    std::unique_ptr<TDropUserDialog> D(DropUserDialog());
    if (!D->Open(T)) return;
    if (D->GetCascadeObjects()) Suffix = QStringLiteral(" CASCADE");
  } else if (!AskYesOrNo(QStringLiteral("Drop %1 %2, are you sure?").arg(K.toLower(), T))) {
    return;
  }
  oradb::TOraSession& S = *F->Session();
  QString SQL;
  // Reads one value for the selected object from the dictionary. No row, or an empty value, throws
  // and so ends the drop before any statement is built from it.
  auto Lookup = [&](const QString& Text, const QString& Column) {
    oradb::TOraQuery Q;
    Q.SetSession(&S);
    Q.SetSQLText(Text);
    BindParam(Q, QStringLiteral("P_OBJECT_NAME"), T);
    BindParam(Q, QStringLiteral("P_OWNER"), SchemaParam());
    OpenAndWait(Q);
    const QString V = Q.IsEmpty() ? QString() : Q.FieldByName(Column)->AsString();
    Q.Close();
    if (V.isEmpty()) throw std::runtime_error(QStringLiteral("%1 %2 not found.").arg(Capitalize(K), T).toStdString());
    return V;
  };
  if (Contains(P, "Constraints")) {
    // A constraint is dropped by altering its table, but the tree node knows only the constraint's
    // name.
    const QString Table = Lookup(QStringLiteral("SELECT table_name FROM all_constraints WHERE constraint_name = "
                                                ":p_object_name AND owner = :p_owner"),
                                 QStringLiteral("TABLE_NAME"));
    SQL = GetDropConstraintSQL(SchemaParam(), Table, T);
  } else if (Contains(P, "Synonyms")) {
    // The synonym is looked up by the owner of the object it points to. Its own owner can be a
    // different one, such as PUBLIC, and has to be read back for the statement.
    const QString Owner = Lookup(QStringLiteral("SELECT owner FROM all_synonyms WHERE synonym_name = :p_object_name "
                                                "AND table_owner = :p_owner"),
                                 QStringLiteral("OWNER"));
    SQL = GetDropSynonymSQL(Owner, T);
  } else if (K == QStringLiteral("USER") || K == QStringLiteral("DATABASE LINK")) {
    // Users and database links have no owner prefix (a dot belongs to a link's name).
    SQL = QStringLiteral("DROP %1 %2%3").arg(K, QuoteName(T), Suffix);
  } else {
    SQL = QStringLiteral("DROP %1 %2%3").arg(K, QualifiedName(SchemaParam(), T), Suffix);
  }
  if (Run(SQL)) F->Refresh();
}

// Builds the ALTER ... COMPILE statement for a tree entry. Entries of the invalid objects folder
// carry type, owner and name in one text; for other kinds the owner is the current schema and Text
// is the bare name. Text that does not fit throws, so no half-built statement is returned.
QString TSchemaBrowserFrame::CompileStatement(const QString& Kind, const QString& Text) const {
  if (Kind == QStringLiteral("INVALID OBJECT")) {
    // "TYPE OWNER.NAME" from the dictionary: the kind words, then owner and name.
    const int Dot = int(Text.indexOf(QLatin1Char('.')));
    // Searching backwards from the dot keeps kinds of two words whole. In "PACKAGE BODY SCOTT.PKG"
    // the dot is at 18 and the blank at 12, so the type is "PACKAGE BODY", the owner the 18 - 12 -
    // 1 = 5 characters "SCOTT" and the name "PKG".
    const int Blank = int(Text.left(Dot).lastIndexOf(QLatin1Char(' ')));
    QString Type = Text.left(Blank);
    // ALTER has no PACKAGE BODY or TYPE BODY form; the statement for PACKAGE or TYPE compiles the
    // body along with the head.
    if (Type.startsWith(QStringLiteral("PACKAGE"))) Type = QStringLiteral("PACKAGE");
    if (Type.startsWith(QStringLiteral("TYPE"))) Type = QStringLiteral("TYPE");
    // Checks the positions found above as well as the kind: a text without a dot, or without a
    // blank before it, ends here.
    if (Dot < 0 || Blank < 0 || !IsKindText(Type)) throw std::runtime_error("Not an object text.");
    return QStringLiteral("ALTER %1 %2 COMPILE").arg(Type, QualifiedName(Text.mid(Blank + 1, Dot - Blank - 1), Text.mid(Dot + 1)));
  }
  if (NameToObjectType(Kind) == 255) throw std::runtime_error("Not an object kind.");
  return QStringLiteral("ALTER %1 %2 COMPILE").arg(Kind, QualifiedName(SchemaParam(), Text));
}

void TSchemaBrowserFrame::CompileInvalidObject() {
  const QString K = FObjectTreeFrame->GetSelectedObjectType();
  Run(CompileStatement(K, FObjectTreeFrame->GetSelectedObjectText()));
  FObjectTreeFrame->Refresh();
}

// Compiles the schema's invalid objects one after the other. The query writes each name as "TYPE
// OWNER.NAME", the form that CompileStatement takes apart, so the two have to change together.
void TSchemaBrowserFrame::CompileAllInvalidObjects() {
  oradb::TOraQuery Q;
  Q.SetSession(FObjectTreeFrame->Session());
  Q.SetSQLText(QStringLiteral("SELECT   object_type || ' ' || owner || '.' || object_name NAME, 'INVALID OBJECT' TYPE, "
                              "'DISABLED' status\nFROM all_objects\nWHERE status = 'INVALID'\nAND owner = :P_SCHEMA\nORDER BY 1"));
  BindParam(Q, QStringLiteral("P_SCHEMA"), SchemaParam());
  QStringList Names;
  OpenAndWait(Q);
  // The list is read to the end and the query closed before the first compile, because compiling
  // changes the very status the query selects on.
  for (Q.First(); !Q.Eof(); Q.Next()) Names << Q.FieldByName(QStringLiteral("NAME"))->AsString();
  Q.Close();
  for (const QString& N : Names) {
    try {
      Run(CompileStatement(QStringLiteral("INVALID OBJECT"), N));
    } catch (const std::exception& E) {
      ShowErrorMessage(QString::fromUtf8(E.what()));
    }
  }
  FObjectTreeFrame->Refresh();
}

void TSchemaBrowserFrame::AnalyzeTable() {
  oradb::TOraQuery Q;
  Q.SetSession(FObjectTreeFrame->Session());
  // CASCADE => TRUE gathers the statistics of the table's indexes too. Schema and table go in as
  // bind values, so they need no quoting.
  Q.SetSQLText(QStringLiteral("BEGIN SYS.DBMS_STATS.GATHER_TABLE_STATS(:schema, :table, CASCADE => TRUE); END;"));
  BindParam(Q, QStringLiteral("SCHEMA"), SchemaParam());
  // This is the page's object and not the tree selection; the context menu runs TreeClick before
  // it opens, which brings the two together.
  BindParam(Q, QStringLiteral("TABLE"), FObjectTreeFrame->ObjectName());
  try {
    Q.Prepare();
    Q.ExecSQL();
  } catch (const std::exception& E) {
    ShowErrorMessage(QString::fromUtf8(E.what()));
    return;
  }
  ShowInfoMessage(QStringLiteral("Table analyzed."));
}

// Restores the selected table from the recycle bin when Flashback is set, and otherwise removes
// the object for good. Names go without an owner, since both the lookup and the statements concern
// the connected user's own recycle bin.
void TSchemaBrowserFrame::PurgeObject(bool Flashback) {
  const QString T = FObjectTreeFrame->GetSelectedObjectText();
  oradb::TOraQuery Q;
  Q.SetSession(FObjectTreeFrame->Session());
  Q.SetSQLText(QStringLiteral("SELECT type FROM user_recyclebin WHERE original_name = :p_object_name"));
  BindParam(Q, QStringLiteral("P_OBJECT_NAME"), T);
  OpenAndWait(Q);
  // PURGE has to name the kind of object, so it is read from the recycle bin. If no row is found,
  // or the kind is not made of letters and blanks, TABLE is used. The flashback statement has
  // TABLE built in and ignores this value.
  QString Type = Q.IsEmpty() ? QStringLiteral("TABLE") : Q.FieldByName(QStringLiteral("TYPE"))->AsString();
  Q.Close();
  if (!IsKindText(Type)) Type = QStringLiteral("TABLE");
  if (Flashback)
    Run(QStringLiteral("FLASHBACK TABLE %1 TO BEFORE DROP").arg(QuoteName(T)));
  else
    Run(QStringLiteral("PURGE %1 %2").arg(Type, QuoteName(T)));
  FObjectTreeFrame->Refresh();
}

// Puts a generated statement for the page's object on the clipboard. Kind has to be exactly
// Select, Insert, Update or Delete; another word would leave the text empty. Two queries supply
// the input: the primary key columns, then all columns in table order.
void TSchemaBrowserFrame::Generate(const QString& Kind) {
  const QString Object = FObjectTreeFrame->ObjectName();
  oradb::TOraSession* S = FObjectTreeFrame->Session();
  QList<TGenColumn> Columns;
  QStringList Keys;
  {
    oradb::TOraQuery K;
    K.SetSession(S);
    K.SetSQLText(QStringLiteral("SELECT cc.column_name FROM all_constraints c, all_cons_columns cc\n"
                                "WHERE c.owner = :p_owner AND c.table_name = :p_table_name AND c.constraint_type = 'P'\n"
                                "AND cc.owner = c.owner AND cc.constraint_name = c.constraint_name"));
    BindParam(K, QStringLiteral("P_OWNER"), SchemaParam());
    BindParam(K, QStringLiteral("P_TABLE_NAME"), Object);
    OpenAndWait(K);
    for (K.First(); !K.Eof(); K.Next()) Keys << K.FieldByName(QStringLiteral("COLUMN_NAME"))->AsString();
    K.Close();
  }
  oradb::TOraQuery Q;
  Q.SetSession(S);
  Q.SetSQLText(QStringLiteral("SELECT column_name FROM all_tab_columns WHERE owner = :p_owner AND table_name = "
                              ":p_table_name ORDER BY column_id"));
  BindParam(Q, QStringLiteral("P_OWNER"), SchemaParam());
  BindParam(Q, QStringLiteral("P_TABLE_NAME"), Object);
  OpenAndWait(Q);
  for (Q.First(); !Q.Eof(); Q.Next()) {
    const QString N = Q.FieldByName(QStringLiteral("COLUMN_NAME"))->AsString();
    // The flag marks a primary key column: with a key on EMPNO, the columns EMPNO and ENAME give
    // {EMPNO, true} and {ENAME, false}. Without a primary key all flags are false.
    Columns.append({N, Keys.contains(N)});
  }
  Q.Close();
  // A right margin of zero or less counts as not set and becomes 80. Only the select and insert
  // generators take it.
  const int R = OptionsContainer()->MarginRightMargin > 0 ? OptionsContainer()->MarginRightMargin : 80;
  QString Text;
  if (Kind == QStringLiteral("Select")) Text = GenerateSelectStatement(SchemaParam(), Object, Columns, R);
  if (Kind == QStringLiteral("Insert")) Text = GenerateInsertStatement(SchemaParam(), Object, Columns, R);
  if (Kind == QStringLiteral("Update")) Text = GenerateUpdateStatement(SchemaParam(), Object, Columns);
  if (Kind == QStringLiteral("Delete")) Text = GenerateDeleteStatement(SchemaParam(), Object, Columns);
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(Text);
}

// Decides whether the selected node may be renamed in place, for the delayed second click as well
// as for the menu action. It must be an object directly under a folder, and folders whose caption
// holds one of the listed words are excluded.
bool TSchemaBrowserFrame::CanEdit() const {
  TObjectTreeItem* N = FObjectTreeFrame->SelectedItem();
  if (!N || N->Rec.Level != 1 || !N->parent()) return false;
  // The cast is unchecked, so every item that has children in this tree must be a TObjectTreeItem.
  const QString P = static_cast<TObjectTreeItem*>(N->parent())->Rec.NodeText;
  for (const char* W : {"Recycle Bin", "Invalid Objects", "Functions", "Procedures", "Packages", "DB Links"})
    if (Contains(P, W)) return false;
  return true;
}

// Opens the in-place editor on the selected node, or returns null when CanEdit refuses. An editor
// left from an earlier rename is deleted first, so at most one is live.
TEditLink* TSchemaBrowserFrame::StartRename() {
  if (!CanEdit()) return nullptr;
  delete FEditLink;
  FEditLink = new TEditLink(FObjectTreeFrame->Session(), SchemaParam(), this);
  TEditLink* Link = FEditLink;
  // Deleted later and not at once, because the link is still inside its own signal when this runs.
  connect(Link, &TEditLink::Finished, this, [Link] { Link->deleteLater(); });
  QTreeWidget* Tree = FObjectTreeFrame->VirtualDrawTree();
  Link->PrepareEdit(Tree, FObjectTreeFrame->SelectedItem(), -1);
  Link->BeginEdit();
  return Link;
}

// Watches without consuming: every event goes on to the base class, so the tree still handles its
// clicks and keys. The work runs through RunGuarded because Qt does not support exceptions leaving
// an event handler.
bool TSchemaBrowserFrame::eventFilter(QObject* Watched, QEvent* Event) {
  QTreeWidget* Tree = FObjectTreeFrame->VirtualDrawTree();
  if (Watched == Tree->viewport() && Event->type() == QEvent::MouseButtonPress) {
    // Rebuilt at every press; the context-menu request rebuilds it again once
    // the press has selected the node under the mouse.
    RunGuarded([this] { BuildPopupMenu(); });
  }
  if (Watched == Tree && Event->type() == QEvent::KeyRelease) {
    const int Key = static_cast<QKeyEvent*>(Event)->key();
    // Moving with the arrow keys emits no itemClicked, so the page is loaded here. On release the
    // tree has already handled the press, and the selection is the new node.
    if (Key == Qt::Key_Up || Key == Qt::Key_Down) RunGuarded([this] { TreeClick(); });
  }
  return TSchemaBrowserPage::eventFilter(Watched, Event);
}

namespace {

constinit TFrameSlot GHost;  // constant-initialised: usable before any registration

}  // namespace

// Hands out the services stored by RegisterSchemaBrowserServices, which therefore has to run
// before the first use.
TFrameServices& SchemaHost() { return *GHost; }

void RegisterSchemaBrowserServices(TFrameServices& Frame) {
  GHost.Set(Frame);
  // Works on a copy of the current services and registers it again with one entry added, so
  // entries registered earlier are kept. Those set between these two calls would be lost, so
  // nothing may register in between.
  TMainFormServices S = MainFormServices();
  S.CreateSchemaBrowser = [](QWidget* Parent) { return new TSchemaBrowserFrame(Parent); };
  RegisterMainFormServices(S);
}
