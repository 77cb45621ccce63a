// The SQL editor page: construction, documents, files, modified marks, the
// reopen list, the file-date check and object completion.
#include "sqleditor/SQLEditorFrame.h"


#include "common/FileDialogs.h"
#include "common/FileUtils.h"
#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "connections/OraPageSession.h"
#include "controls/EditorStyle.h"
#include "controls/HighlighterColors.h"
#include "controls/StyleUtils.h"
#include "controls/VXImageList.h"
#include "controls/VXPageControl.h"
#include "db/OraDataSet.h"
#include "db/OraScript.h"
#include "db/OraSession.h"
#include "editor/completion/InkCompletionProposal.h"
#include "editor/highlight/InkSQLHighlighter.h"
#include "editor/print/InkEditPrint.h"
#include "editor/search/InkEditRegexSearch.h"
#include "editor/search/InkEditSearch.h"
#include "frame/FrameServices.h"
#include "sqleditor/CompareFrame.h"
#include "sqleditor/SQLEditorServices.h"
#include "grid/OutputFrame.h"
#include "sqleditor/SQLEditorTabSheet.h"
#include "sqleditor/SQLEditorTexts.h"
#include "sqleditor/SynonymTarget.h"
#include "texttools/SQLTokenizer.h"
#include "sqleditor/VXOraInkEdit.h"

#include <QAction>
#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace {

// Looks a text up in the "Constant" section of the language catalogue; Fallback is the English
// wording handed along with it.
QString Constant(const char* Name, const char* Fallback) { return CatalogueText("Constant", Name, Fallback); }

// The filter is a row of caption and mask pairs divided by bars. Only the first caption is
// translated.
QString FileFilter() {
  return Constant("AllFiles", "All Files") + QStringLiteral(" (*.*)|*.*|SQL files (*.sql)|*.sql");
}

// Image indexes of the document tabs: a file's own icon, the new-document icon.
constexpr int KNewDocumentImage = 67;
constexpr int KCompareImage = 180;

// The provider is a function static, created at the first call for a named file and shared
// afterwards. An empty name, or a file for which the system has no icon, gets the new-document
// image.
QIcon FileIcon(const QString& FileName) {
  if (FileName.isEmpty()) return ImageListIcon(KNewDocumentImage);
  static QFileIconProvider Provider;
  const QIcon Icon = Provider.icon(QFileInfo(FileName));
  return Icon.isNull() ? ImageListIcon(KNewDocumentImage) : Icon;
}

}  // namespace

// Builds the widgets first, then the shared highlighter, search and print objects, then the
// queries, and connects the signals last, so that the handlers find each part they use in place.
TSQLEditorFrame::TSQLEditorFrame(QWidget* AOwner) : TSQLEditorPage(AOwner) {
  setObjectName(QStringLiteral("SQLEditorFrame"));
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  ToolbarPanel = new QWidget(this);
  ToolbarPanel->setObjectName(QStringLiteral("ToolbarPanel"));
  auto* TL = new QHBoxLayout(ToolbarPanel);
  TL->setContentsMargins(0, 0, 0, 0);
  TL->setSpacing(0);
  TL->addStretch();
  L->addWidget(ToolbarPanel);
  BuildSearchPanel();
  L->addWidget(SearchPanel);
  HorizontalSplitter = new QSplitter(Qt::Vertical, this);
  HorizontalSplitter->setObjectName(QStringLiteral("HorizontalSplitter"));
  DocumentPanel = new QWidget(HorizontalSplitter);
  DocumentPanel->setObjectName(QStringLiteral("DocumentPanel"));
  auto* DL = new QVBoxLayout(DocumentPanel);
  DL->setContentsMargins(0, 0, 0, 0);
  PageControl = new TVXPageControl(DocumentPanel);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->SetTabDragDrop(true);
  DL->addWidget(PageControl);
  OutputPanel = new QWidget(HorizontalSplitter);
  OutputPanel->setObjectName(QStringLiteral("OutputPanel"));
  auto* OL = new QVBoxLayout(OutputPanel);
  OL->setContentsMargins(0, 0, 0, 0);
  FOutputFrame = new TOutputFrame(OutputPanel);
  OL->addWidget(FOutputFrame);
  // The output panel starts hidden; ShowOutputPanel opens it when there is something to show and
  // sets the first sizes.
  OutputPanel->hide();
  HorizontalSplitter->addWidget(DocumentPanel);
  HorizontalSplitter->addWidget(OutputPanel);
  // Three to two is the same split that ShowOutputPanel sets, so resizing keeps the proportion.
  HorizontalSplitter->setStretchFactor(0, 3);
  HorizontalSplitter->setStretchFactor(1, 2);
  L->addWidget(HorizontalSplitter, 1);
  BuildGotoLinePanel();
  L->addWidget(GotoLinePanel);

  InkSQLHighlighter = new TInkSQLHighlighter(this);
  InkSQLHighlighter->setObjectName(QStringLiteral("InkSQLHighlighter"));
  InkSQLHighlighter->SetSQLDialect(TInkSQLTypes::sqlOracle);
  InkEditSearch = new TInkEditSearch(this);
  InkEditRegexSearch = new TInkEditRegexSearch(this);
  InkEditWildcardSearch = new TInkEditWildcardSearch(this);

  InkEditPrint = new TInkEditPrint(this);
  InkEditPrint->setObjectName(QStringLiteral("InkEditPrint"));
  InkEditPrint->SetCopies(1);
  InkEditPrint->SetTabWidth(8);
  InkEditPrint->SetColors(true);
  InkEditPrint->SetHighlight(false);

  OraScript = new oradb::TOraScript(this);
  OraScript->setObjectName(QStringLiteral("OraScript"));
  ScriptQuery = new oradb::TOraQuery(this);
  ScriptQuery->setObjectName(QStringLiteral("ScriptQuery"));
  ScriptQuery->AutoCommit = false;
  // The script executes through ScriptQuery. ExecuteScript depends on this link when it sets
  // parameters and AfterExecute on the query and then runs statements through OraScript.
  OraScript->SetDataSet(ScriptQuery);
  // The helper queries fetch everything and are read-only. They work on the page session, which
  // SetSession hands them.
  ColumnsQuery = new oradb::TOraQuery(this);
  ColumnsQuery->setObjectName(QStringLiteral("ColumnsQuery"));
  ColumnsQuery->FetchAll = true;
  ColumnsQuery->ReadOnly = true;
  ColumnsQuery->AutoCommit = false;
  ErrorsQuery = new oradb::TOraQuery(this);
  ErrorsQuery->setObjectName(QStringLiteral("ErrorsQuery"));
  ErrorsQuery->FetchAll = true;
  ErrorsQuery->ReadOnly = true;
  ErrorsQuery->AutoCommit = false;

  // A double click on a search hit opens its file at the hit.
  FOutputFrame->OnTabsheetDblClick = [this](QObject*) {
    QString File;
    int Ln = 0, Ch = 0;
    if (FOutputFrame->SelectedLine(File, Ln, Ch)) Open(File, {}, Ln, Ch);
  };
  FOutputFrame->ExportTableDataAction = SQLEditorHost().FrameAction(TFrameAction::DatabaseExportTableDataAction);

  EditorPopupMenu = new QMenu(this);
  EditorPopupMenu->setObjectName(QStringLiteral("EditorPopupMenu"));
  BuildEditorPopupMenu();

  // Also runs when a page is added or removed and the current index changes. A page without an
  // editor document, such as a comparison, has no use for the search and line panels, so they are
  // hidden.
  connect(PageControl, &QTabWidget::currentChanged, this, Guarded([this] {
    if (!GetActiveDocumentFound()) {
      SearchPanel->hide();
      GotoLinePanel->hide();
    }
    CheckFileDateTimes();
    RepaintToolButtons();
  }));
  connect(PageControl, &TVXPageControl::CloseButtonClick, this, Guarded([this] { Close(true); }));
  connect(PageControl, &TVXPageControl::DblClick, this, Guarded([this] {
    if (OptionsContainer()->EditorCloseTabByDblClick) Close(true);
  }));
  connect(PageControl, &TVXPageControl::TabMouseDown, this, Guarded([this](Qt::MouseButton Button, int Index) {
    // A negative index means the press was on the strip beside the tabs.
    if (Index < 0) return;
    if (Button == Qt::MiddleButton && OptionsContainer()->EditorCloseTabByMiddleClick) Close(true);
    else if (Button == Qt::RightButton && OptionsContainer()->EditorRightClickSelect) PageControl->setCurrentIndex(Index);
  }));
  PageControl->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position arrives in the tab bar's coordinates, so the tab bar has to map it. No menu
  // appears until SetDocumentPopupMenu has been called.
  connect(PageControl->tabBar(), &QWidget::customContextMenuRequested, this, Guarded([this](const QPoint& At) {
    if (FExternalMenu) FExternalMenu->popup(PageControl->tabBar()->mapToGlobal(At));
  }));
  CreateActionToolBar(true);
}

// QTabWidget::removeTab takes a page out without deleting it, so each page is deleted by hand.
// Taking index 0 until none is left avoids any shifting indexes.
TSQLEditorFrame::~TSQLEditorFrame() {
  // Documents (and the queries and sessions they own) go before the frame's own queries.
  while (PageControl->count() > 0) {
    QWidget* W = PageControl->widget(0);
    PageControl->removeTab(0);
    delete W;
  }
}

// Gives null when the page has no session or its session object is not an Oracle one. The
// execution methods use this as their test for being connected to a page session.
oradb::TOraSession* TSQLEditorFrame::OraSession() const {
  return Session() ? qobject_cast<oradb::TOraSession*>(Session()->SessionObject()) : nullptr;
}

// The base class runs first because OraSession reads the session it stores. ScriptQuery and
// OraScript are not set here; ExecuteScript gives them the session at each run.
void TSQLEditorFrame::SetSession(TPageSession* Value) {
  TSQLEditorPage::SetSession(Value);
  oradb::TOraSession* S = OraSession();
  ColumnsQuery->SetSession(S);
  ErrorsQuery->SetSession(S);
}

// The names are lowered before the highlighter gets them. The object completion takes its insert
// list from the same highlighter, while the list it displays is FObjectNames.
void TSQLEditorFrame::SetHighlighterTableNames(const QStringList& Names) {
  QStringList Lower;
  for (const QString& N : Names) Lower << N.toLower();
  InkSQLHighlighter->SetTableNames(Lower);
}

void TSQLEditorFrame::SetDocumentPopupMenu(QMenu* Menu) { FExternalMenu = Menu; }

// ---------------------------------------------------------------- documents

TSQLEditorTabSheetFrame* TSQLEditorFrame::TabSheetFrameOf(int Page) const {
  return Page < 0 ? nullptr : qobject_cast<TSQLEditorTabSheetFrame*>(PageControl->widget(Page));
}

TVXOraInkEdit* TSQLEditorFrame::InkEditOf(int Page) const {
  TSQLEditorTabSheetFrame* F = TabSheetFrameOf(Page);
  return F ? F->OraInkEdit : nullptr;
}

TVXOraInkEdit* TSQLEditorFrame::GetActiveInkEdit() const { return InkEditOf(PageControl->currentIndex()); }

// Called for a new document and again whenever the options change, so it must be repeatable on an
// editor that is already set up.
void TSQLEditorFrame::ApplyDocumentSettings(TVXOraInkEdit* Editor) {
  const TQuilletOptionsContainer* O = OptionsContainer();
  try {
    O->AssignTo(Editor);
  } catch (const std::exception&) {
    // Without a registered editor applier the page applies the basic settings itself.
    Editor->RightEdge().SetPosition(O->MarginRightMargin);
    Editor->SetTabWidth(O->TabWidth);
    Editor->Gutter().SetShowLineNumbers(O->EnableLineNumbers);
  }
  UpdateInkEditStyle(Editor);
  // Read after UpdateInkEditStyle, which may change the palette the active line colour is derived
  // from.
  const QColor Base = Editor->palette().color(QPalette::Base);
  const QColor Active = LightenColor(Base, O->ColorBrightness / 10.0);
  // TColor keeps red in the lowest byte and blue in the third. Red 1, green 2, blue 3 become 1 +
  // 512 + 196608 = 197121, or 0x030201.
  Editor->SetActiveLineColor(TColor(Active.red() | (Active.green() << 8) | (Active.blue() << 16)));
}

// Creates the tab, wires the editor to the shared highlighter and search engine, adds two
// completion lists and loads the file if there is one. A failing load throws to the caller; Open
// catches it and shows the message.
TVXOraInkEdit* TSQLEditorFrame::AddNewDocument(const QString& FileName) {
  auto* Frame = new TSQLEditorTabSheetFrame(PageControl);
  TVXOraInkEdit* E = Frame->OraInkEdit;
  // Hidden until the text is loaded and the tab is current, so the half-built editor is not
  // painted.
  E->hide();
  const QString Caption =
      FileName.isEmpty() ? QStringLiteral("Sql%1").arg(FNumberOfNewDocument) : QFileInfo(FileName).fileName();
  const int Index = PageControl->addTab(Frame, FileIcon(FileName), Caption);
  PageControl->UpdatePageCaption(Index);
  E->DocumentName = FileName;
  // Remembered for CheckFileDateTimes, which compares it with the time on disk. A new document has
  // no file and keeps an invalid time.
  E->FileDateTime = FileName.isEmpty() ? QDateTime() : GetFileDateTime(FileName);
  E->OnChange = [this](TCustomInkEdit*) { InkEditOnChange(); };
  // The editor is captured by pointer. The callbacks are stored in that same editor, so they do
  // not outlive it.
  E->OnReplaceText = [this, E](TCustomInkEdit*, const QString& S, const QString& R, int Line, int Column,
                               TInkReplaceAction& Action) {
    Action = TInkReplaceAction(AskReplaceAction(E, S, R, Line, Column));
  };
  E->OnPaintTransient = [this, E](TCustomInkEdit*, QPainter* Canvas, TTransientType Type) {
    BracketHighlight(E, Canvas, int(Type));
  };
  E->OnStatusChange = [this](TCustomInkEdit*, TInkStatusChanges) { RepaintToolButtons(); };
  E->SetSearchEngine(InkEditSearch);
  E->SetHighlighter(InkSQLHighlighter);
  E->setContextMenuPolicy(Qt::CustomContextMenu);
  // The text has the editing menu; the document menu (close, save, print) is the tab strip's.
  // A scroll area reports the click in its viewport's coordinates.
  connect(E, &QWidget::customContextMenuRequested, this,
          Guarded([this, E](const QPoint& At) { EditorPopupMenu->popup(E->viewport()->mapToGlobal(At)); }));
  ApplyDocumentSettings(E);
  // Object names (Ctrl+O or Insert Object) and the columns of a table alias after ".".
  auto* Objects = new TInkCompletionProposal(E->parent());  // outlives the editor part of E
  Objects->setObjectName(QStringLiteral("ObjectCompletionProposal"));
  TInkCompletionOptions O = Objects->Options();
  O.include(scoLimitToMatchedText).include(scoUseInsertList).include(scoCompleteWithTab).include(scoCompleteWithEnter);
  Objects->SetOptions(O);
  Objects->SetShortCut(QKeySequence(QStringLiteral("Ctrl+O"))[0].toCombined());
  // These lists are what is known now. ShowObjects sets them afresh before it opens the proposal.
  Objects->SetInsertList(InkSQLHighlighter->TableNames());
  Objects->SetItemList(FObjectNames);
  Objects->SetEditor(E);
  E->ObjectCompletionProposal = Objects;
  auto* Fields = new TInkCompletionProposal(E->parent());
  Fields->setObjectName(QStringLiteral("ObjectFieldCompletionProposal"));
  Fields->SetOptions(O + scoUseBuiltInTimer);
  // This list has no shortcut of its own; typing a "." triggers it through the built-in timer.
  Fields->SetShortCut(0);
  Fields->SetTimerInterval(500);
  Fields->SetTriggerChars(QStringLiteral("."));
  Fields->SetEditor(E);
  // Runs each time the list is about to open. CanExecute false keeps it closed, and the lists are
  // replaced only after a successful lookup.
  Fields->OnExecute = [this, E, Fields](InkCompletionType, QObject*, QString&, int&, int&, bool& CanExecute) {
    QStringList Insert, Items;
    try {
      CanExecute = ObjectFieldCompletionProposalExecute(E, Insert, Items);
    } catch (const std::exception& Error) {
      // Errors cannot cross the event loop: the column query's failure is shown here.
      CanExecute = false;
      ShowErrorMessage(QString::fromUtf8(Error.what()));
    }
    if (CanExecute) {
      Fields->SetInsertList(Insert);
      Fields->SetItemList(Items);
    }
  };
  E->ObjectFieldCompletionProposal = Fields;
  if (!FileName.isEmpty()) {
    E->LoadFromFile(FileName);
    // Loading counts as a change to the editor, so the modified state is reset and the undo list
    // emptied. Otherwise an undo could go back past the loaded text to the empty document.
    E->SetModified(false);
    E->ClearUndo();
  }
  PageControl->setCurrentIndex(Index);
  // Lets pending layout and paint events of the new tab run before the editor is shown.
  QApplication::processEvents();
  E->show();
  // show() does not make the editor visible while a parent is hidden, and in that case the focus
  // is left where it is.
  if (E->isVisible()) E->setFocus();
  return E;
}

void TSQLEditorFrame::New() {
  // Raised before the caption is made, so the first new document is "Sql1". The counter goes back
  // to 0 when the last tab is closed.
  ++FNumberOfNewDocument;
  AddNewDocument(QString());
  RepaintToolButtons();
}

// With an empty name the user picks files and the method calls itself for each one. With a name it
// goes to the tab that holds the file, or loads it into a new one, then places the caret and
// bookmarks and records the file in the reopen list.
void TSQLEditorFrame::Open(const QString& FileName, const QStringList& Bookmarks, int Ln, int Ch) {
  // While this flag is set InkEditOnChange puts no modified mark on the tab and CheckFileDateTimes
  // returns at once. TReset clears it on each way out, exceptions included.
  FProcessing = true;
  struct TReset {
    bool& F;
    ~TReset() { F = false; }
  } Reset{FProcessing};
  if (FileName.isEmpty()) {
    if (!OpenFiles(this, QString(), FileFilter(), Constant("Open", "Open"))) return;
    // Files is filled by the dialog and used by the save dialog as well, so the loop walks a copy
    // of its own.
    const QStringList Chosen = Files;
    for (const QString& F : Chosen) Open(F, {}, 0, 0);
    return;
  }
  const QFileInfo Info(FileName);
  // A directory fails the isFile test. For a path that ends in a slash the file name is empty, and
  // the method returns without a message.
  if (!Info.exists() || !Info.isFile()) {
    if (!Info.fileName().isEmpty()) {
      const QString Msg = CatalogueText("ErrorMessage", "FileNotFound", "File '%s' not found.");
      ShowErrorMessage(QString(Msg).replace(QStringLiteral("%s"), Info.absoluteFilePath()));
    }
    return;
  }
  const QString Full = Info.absoluteFilePath();
  TVXOraInkEdit* E = nullptr;
  // A file that is already open is brought to the front instead of being loaded twice. Absolute
  // paths are compared without regard to letter case.
  for (int I = 0; I < PageControl->count(); ++I)
    if (TVXOraInkEdit* D = InkEditOf(I); D && D->DocumentName.compare(Full, Qt::CaseInsensitive) == 0) {
      PageControl->setCurrentIndex(I);
      E = D;
      break;
    }
  if (!E) {
    try {
      E = AddNewDocument(Full);
    } catch (const std::exception& Error) {
      ShowErrorMessage(QString::fromUtf8(Error.what()));
      return;
    }
  }
  // Open's callers may pass 0 for "no position"; line and column then become 1.
  E->SetCaretXY({std::max(1, Ch), std::max(1, Ln)});
  E->EnsureCursorPosVisibleEx(true);
  // An entry is used if it contains this file's path. After the "=" come parts divided by
  // semicolons: "2;15;4" calls SetBookMark(2, 4, 15), so the third part is passed before the
  // second. Entries with fewer than three parts are skipped.
  for (const QString& B : Bookmarks) {
    if (!B.contains(Full)) continue;
    const QStringList Parts = B.mid(B.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(';'));
    if (Parts.size() >= 3) E->Bookmarks().SetBookMark(Parts[0].toInt(), Parts[2].toInt(), Parts[1].toInt());
  }
  E->setFocus();
  AddToReopenFiles(Full);
  SQLEditorHost().CreateFileReopenList();
}

// Keeps the latest ten files, newest first and without duplicates. From a, b, c, opening c gives
// c, a, b.
void TSQLEditorFrame::AddToReopenFiles(const QString& FileName) {
  try {
    TBigIniFile Ini(GetIniFilename());
    QStringList Values;
    for (const QString& Line : Ini.ReadSectionValues(QStringLiteral("FileReopenFiles")))
      Values << Line.mid(Line.indexOf(QLatin1Char('=')) + 1);
    Values.removeAll(FileName);
    Values.prepend(FileName);
    while (Values.size() > 10) Values.removeLast();
    // The section is emptied before it is written, so no numbered key of a longer, older list
    // remains.
    Ini.EraseSection(QStringLiteral("FileReopenFiles"));
    for (int I = 0; I < Values.size(); ++I)
      Ini.WriteString(QStringLiteral("FileReopenFiles"), QString::number(I), Values[I]);
    Ini.UpdateFile();
  } catch (const std::exception&) {
    // An unwritable ini file only loses the reopen entry.
  }
}

// Saves the document of one page, which need not be the current one. A name is asked for if the
// document has none or SaveAsName is set. If the dialog is cancelled or writing fails, the method
// returns before anything is marked as saved.
void TSQLEditorFrame::SaveDocument(int Page, bool SaveAsName) {
  TVXOraInkEdit* E = InkEditOf(Page);
  if (!E) return;
  TWaitCursor Wait;
  if (E->DocumentName.isEmpty() || SaveAsName) {
    int FilterIndex = 1;
    // The caption may carry the modified mark, which must not become part of the proposed file
    // name.
    const QString Proposed = FormatFileName(PageControl->PageCaption(Page), false);
    if (!SaveFile(this, QString(), FileFilter(), Constant("SaveAs", "Save As"), FilterIndex, Proposed,
                  QStringLiteral("sql"))) {
      E->setFocus();
      return;
    }
    E->DocumentName = QFileInfo(Files.value(0)).absoluteFilePath();
    PageControl->SetPageCaption(Page, QFileInfo(E->DocumentName).fileName());
  }
  try {
    E->SaveToFile(E->DocumentName);
  } catch (const std::exception& Error) {
    ShowErrorMessage(QString::fromUtf8(Error.what()));
    return;  // nothing is marked saved
  }
  // Depending on the option the undo list ends at the save or reaches back past it.
  if (!OptionsContainer()->UndoAfterSave) E->ClearUndo();
  // The new time on disk is taken over, so CheckFileDateTimes does not treat the editor's own save
  // as a change from outside.
  E->FileDateTime = GetFileDateTime(E->DocumentName);
  PageControl->setTabIcon(Page, FileIcon(E->DocumentName));
  E->SetModified(false);
  E->Lines().MarkSaved();
  PageControl->SetPageCaption(Page, FormatFileName(PageControl->PageCaption(Page), false));
  PageControl->UpdatePageCaption(Page);
  UpdateModifiedDocuments();
}

void TSQLEditorFrame::Save() { SaveDocument(PageControl->currentIndex(), false); }
void TSQLEditorFrame::SaveAs() { SaveAsName(); }

// Returns the name the document has after the dialog. If the dialog was cancelled that is the
// earlier name, which is empty for a document that was never saved.
QString TSQLEditorFrame::SaveAsName() {
  SaveDocument(PageControl->currentIndex(), true);
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E ? E->DocumentName : QString();
}

// Goes by page index without switching tabs. A modified document without a name brings up the save
// dialog for that page.
void TSQLEditorFrame::SaveAll() {
  for (int I = 0; I < PageControl->count(); ++I)
    if (TVXOraInkEdit* E = InkEditOf(I); E && E->Modified()) SaveDocument(I, false);
}

// With auto save on, each change is written at once and no mark is set. Otherwise the tab is
// marked, except while FProcessing says that the text is being loaded and not typed.
void TSQLEditorFrame::InkEditOnChange() {
  FModifiedDocuments = true;
  if (OptionsContainer()->AutoSave) {
    Save();
  } else if (!FProcessing) {
    AddModifiedMark();
    PageControl->update();
  }
  RepaintToolButtons();
}

// The mark is a "~" at the end of the caption. It is added once, however many changes follow;
// SaveDocument takes it off, and GetDocumentCaption leaves it out.
void TSQLEditorFrame::AddModifiedMark() {
  const int I = PageControl->currentIndex();
  if (I < 0) return;
  const QString Caption = PageControl->PageCaption(I);
  if (!Caption.endsWith(QLatin1Char('~'))) {
    PageControl->SetPageCaption(I, Caption + QLatin1Char('~'));
    PageControl->UpdatePageCaption(I);
  }
}

// The flag covers all open documents, so saving or closing one cannot simply clear it; the
// documents that remain are asked again.
void TSQLEditorFrame::UpdateModifiedDocuments() {
  bool Any = false;
  for (int I = 0; I < PageControl->count(); ++I)
    if (TVXOraInkEdit* E = InkEditOf(I); E && E->Modified()) Any = true;
  FModifiedDocuments = Any;
}

QString TSQLEditorFrame::GetModifiedInfo() const {
  if (OptionsContainer()->AutoSave) return Constant("AutoSave", "Auto Save");
  if (GetActiveDocumentModified()) return Constant("Modified", "Modified");
  return QString();
}

// Last is worked out before the removal, since the count changes with it. With three tabs, closing
// index 2 leaves two and makes index 1 current. The widget is deleted separately because removeTab
// does not do it.
void TSQLEditorFrame::CloseTab(int Page) {
  QWidget* W = PageControl->widget(Page);
  const bool Last = Page == PageControl->count() - 1 && PageControl->count() > 1;
  PageControl->removeTab(Page);
  delete W;
  if (PageControl->count() > 0 && Last) PageControl->setCurrentIndex(PageControl->count() - 1);
}

// An unmodified document is closed without a question, because Answer starts as mrNo. A comparison
// page has no editor and goes the same way.
void TSQLEditorFrame::Close(bool IncludeCancel) {
  const int I = PageControl->currentIndex();
  if (I < 0) return;
  TVXOraInkEdit* E = InkEditOf(I);
  if (E && E->InThread()) return;  // a document waiting for the server stays
  int Answer = mrNo;
  if (E && E->Modified()) {
    Answer = SaveChanges(IncludeCancel);
    if (Answer == mrYes) SaveDocument(I, false);
  }
  if (Answer == mrCancel) return;
  PageControl->SetTabClosed(true);
  CloseTab(I);
  if (PageControl->count() == 0) FNumberOfNewDocument = 0;
  UpdateModifiedDocuments();
  RepaintToolButtons();
}

// Asks one question for all modified documents. The result is 0 when nothing was modified and
// nothing had to be closed, mrCancel if the user backed out, and mrYes once the documents are
// closed, even if the answer was No.
int TSQLEditorFrame::CloseAll(bool CloseDocuments, bool IncludeCancel) {
  int Result = 0;
  if (FModifiedDocuments) {
    Result = SaveChanges(IncludeCancel);
    // Without a Cancel choice a box closed by other means counts as No.
    if (!IncludeCancel && Result != mrYes) Result = mrNo;
    if (Result == mrYes) SaveAll();
  }
  if (CloseDocuments && Result != mrCancel) {
    // Runs from the last index down, so removing a tab does not move those still to be closed.
    for (int I = PageControl->count() - 1; I >= 0; --I) CloseTab(I);
    FNumberOfNewDocument = 0;
    Result = mrYes;
  }
  UpdateModifiedDocuments();
  return Result;
}

// The active page is moved to index 0 first, so "the others" are simply the pages from 1 up.
// Cancel leaves them open, though the tab stays at the front.
void TSQLEditorFrame::CloseAllOtherPages() {
  const int Active = PageControl->currentIndex();
  if (Active < 0) return;
  PageControl->tabBar()->moveTab(Active, 0);
  bool OtherModified = false;
  for (int I = 1; I < PageControl->count(); ++I)
    if (TVXOraInkEdit* E = InkEditOf(I); E && E->Modified()) OtherModified = true;
  if (OtherModified) {
    const int Answer = SaveChanges(true);
    if (Answer == mrCancel) return;
    if (Answer == mrYes)
      for (int I = 1; I < PageControl->count(); ++I)
        if (TVXOraInkEdit* E = InkEditOf(I); E && E->Modified()) SaveDocument(I, false);
  }
  for (int I = PageControl->count() - 1; I >= 1; --I) CloseTab(I);
  PageControl->setCurrentIndex(0);
  TVXOraInkEdit* E = InkEditOf(0);
  // If the document that stays has no file it counts as the one new document, and the next is
  // called "Sql2". If it has a file, counting starts again at "Sql1".
  FNumberOfNewDocument = (E && !E->DocumentName.isEmpty()) ? 0 : 1;
  UpdateModifiedDocuments();
}

void TSQLEditorFrame::NextPage() {
  const int N = PageControl->count();
  // The remainder wraps the last page to the first: with three pages, 2 goes to (2 + 1) % 3 = 0.
  if (N > 0) PageControl->setCurrentIndex((PageControl->currentIndex() + 1) % N);
}

void TSQLEditorFrame::PreviousPage() {
  const int N = PageControl->count();
  // N is added because -1 % N is negative in C++. With three pages, 0 goes to (0 - 1 + 3) % 3 = 2.
  if (N > 0) PageControl->setCurrentIndex((PageControl->currentIndex() - 1 + N) % N);
}

// Loads the file again from disk. FProcessing keeps the load from being taken for typing. If
// loading fails, the remembered file time stays as it was, so a later check still sees the
// difference.
void TSQLEditorFrame::Refresh(int Page) {
  TVXOraInkEdit* E = InkEditOf(Page);
  if (!E || E->DocumentName.isEmpty()) return;
  FProcessing = true;
  try {
    E->LoadFromFile(E->DocumentName);
    E->FileDateTime = GetFileDateTime(E->DocumentName);
    E->SetModified(false);
  } catch (const std::exception& Error) {
    ShowErrorMessage(QString::fromUtf8(Error.what()));
  }
  FProcessing = false;
}

// Compares each document that has a file with the file on disk. The early return keeps it from
// asking questions while Open or Refresh is changing pages.
void TSQLEditorFrame::CheckFileDateTimes() {
  if (FProcessing) return;
  int Remembered = mrNo;
  for (int I = 0; I < PageControl->count(); ++I) {
    TVXOraInkEdit* E = InkEditOf(I);
    if (!E || E->DocumentName.isEmpty()) continue;
    const QFileInfo Info(E->DocumentName);
    if (!Info.exists()) {
      // The file is gone. With auto save it is written again; otherwise the document is marked as
      // modified, once, since its text now exists nowhere but in the editor.
      if (OptionsContainer()->AutoSave) {
        SaveDocument(I, false);
      } else if (!E->Modified()) {
        E->SetModified(true);
        PageControl->SetPageCaption(I, FormatFileName(PageControl->PageCaption(I), true));
        PageControl->UpdatePageCaption(I);
        FModifiedDocuments = true;
      }
      continue;
    }
    const QDateTime Now = GetFileDateTime(E->DocumentName);
    if (!Now.isValid() || Now == E->FileDateTime) continue;
    int Answer = Remembered;
    // The two "to all" answers hold for the rest of this pass. After a plain Yes or No the next
    // changed document is asked about again.
    if (Remembered != mrNoToAll && Remembered != mrYesToAll) {
      const QString Q = CatalogueText("YesOrNo", "DocumentTimeChanged", "Document %s's time/date changed. Reload?");
      Answer = AskYesOrNoAll(QString(Q).replace(QStringLiteral("%s"), E->DocumentName));
      Remembered = Answer;
    }
    if (Answer == mrYes || Answer == mrYesToAll) Refresh(I);
    PageControl->SetTabClosed(true);
  }
}

void TSQLEditorFrame::AssignOptions() {
  for (int I = 0; I < PageControl->count(); ++I)
    if (TVXOraInkEdit* E = InkEditOf(I)) ApplyDocumentSettings(E);
  FOutputFrame->SetOptions();
}

void TSQLEditorFrame::UpdateMarginsAndControls() {
  const TQuilletOptionsContainer* O = OptionsContainer();
  PageControl->setUsesScrollButtons(!O->EditorMultiLine);
  PageControl->SetShowCloseButton(O->EditorShowCloseButton);
  for (int I = 0; I < PageControl->count(); ++I)
    PageControl->setTabIcon(I, O->EditorShowImage ? FileIcon(InkEditOf(I) ? InkEditOf(I)->DocumentName : QString())
                                                  : QIcon());
  FOutputFrame->UpdateControls();
  // The two kinds of page are handled apart: an editor page gets the document settings and its
  // styles, a comparison page just the padding.
  for (int I = 0; I < PageControl->count(); ++I)
    if (TSQLEditorTabSheetFrame* F = TabSheetFrameOf(I)) {
      ApplyDocumentSettings(F->OraInkEdit);
      F->UpdateOptionsAndStyles(GetStyledRightPadding());
    } else if (auto* C = dynamic_cast<TCompareFrame*>(PageControl->widget(I))) {
      C->SetRightPadding(GetStyledRightPadding());
    }
  UpdateSQLHighlighterColors(InkSQLHighlighter, palette().color(QPalette::Base));
}

// A named file goes first to a comparison page that still lacks a file, so choosing two files one
// after the other fills one page. Without such a page, or without a name, a new one is opened.
void TSQLEditorFrame::CompareFiles(const QString& FileName, bool FileDragDrop) {
  SearchPanel->hide();
  GotoLinePanel->hide();
  QStringList Documents;
  for (int I = 0; I < PageControl->count(); ++I)
    if (TVXOraInkEdit* E = InkEditOf(I); E && !E->DocumentName.isEmpty()) Documents << E->DocumentName;
  if (!FileName.isEmpty())
    for (int I = 0; I < PageControl->count(); ++I)
      if (auto* C = dynamic_cast<TCompareFrame*>(PageControl->widget(I)); C && !C->ComparedFilesSet()) {
        PageControl->setCurrentIndex(I);
        C->SetCompareFile(FileName, FileDragDrop);
        return;
      }
  auto* C = new TCompareFrame(PageControl);
  const int I = PageControl->addTab(C, ImageListIcon(KCompareImage), Constant("CompareFiles", "Compare Files"));
  PageControl->UpdatePageCaption(I);
  PageControl->setCurrentIndex(I);
  C->SetOpenDocumentsList(Documents);
  C->SetSpecialChars(OptionsContainer()->EnableSpecialChars);
  C->SetLineNumbers(OptionsContainer()->EnableLineNumbers);
  if (!FileName.isEmpty()) C->SetCompareFile(FileName, false);
  RepaintToolButtons();
}

void TSQLEditorFrame::SelectForCompare() {
  if (TVXOraInkEdit* E = GetActiveInkEdit()) CompareFiles(E->DocumentName, false);
}

bool TSQLEditorFrame::IsCompareFilesActivePage() const {
  return dynamic_cast<TCompareFrame*>(PageControl->currentWidget()) != nullptr;
}

// Both lists are set again at each call, because the object names may have changed since the
// document was created.
void TSQLEditorFrame::ShowObjects() {
  TVXOraInkEdit* E = GetActiveInkEdit();
  if (!E || !E->ObjectCompletionProposal) return;
  E->ObjectCompletionProposal->SetInsertList(InkSQLHighlighter->TableNames());
  E->ObjectCompletionProposal->SetItemList(FObjectNames);
  E->ObjectCompletionProposal->ActivateCompletion();
}

// The word before the "." is an alias after FROM: "FROM table alias" or
// "FROM table AS alias"; the columns of that table in the page's schema are listed.
bool TSQLEditorFrame::ObjectFieldCompletionProposalExecute(TVXOraInkEdit* E, QStringList& InsertList,
                                                           QStringList& ItemList) {
  const QString Line = E->Lines().Get(E->CaretY() - 1);
  // CaretX is 1-based and stands after the ".", so two is taken off to drop the dot as well. For
  // "select a." the caret is at 10 and left(8) gives "select a"; cutting after the last blank
  // leaves "a". Cutting after "(" does the same for "nvl(a.".
  QString Word = Line.left(std::max(0, E->CaretX() - 2));
  Word = Word.mid(Word.lastIndexOf(QLatin1Char(' ')) + 1);
  Word = Word.mid(Word.lastIndexOf(QLatin1Char('(')) + 1);
  TSQLTokenizer T(E->Text());
  while (!T.Eof() && !T.TokenStrIs(QStringLiteral("FROM"), false)) T.Next();
  if (T.Eof()) return false;
  T.Next();
  auto SkipBlanks = [&T] {
    while (!T.Eof() && (T.TokenStr().trimmed().isEmpty() || T.TokenStrIs(QStringLiteral("AS"), false))) T.Next();
  };
  QString Table;
  SkipBlanks();
  QString Candidate = T.TokenStr();
  T.Next();
  // Candidate is the token before the one being looked at, with blanks and AS passed over. In
  // "FROM emp AS e" Candidate is "emp" when "e" is reached; "e" equals Word, so Table becomes
  // "emp". The comparison minds letter case. If the text ends without a match, Table stays empty
  // and no list is shown.
  while (!T.Eof()) {
    SkipBlanks();
    if (T.Eof()) break;
    const QString Alias = T.TokenStr();
    if (Alias == Word) {
      Table = Candidate;
      break;
    }
    Candidate = Alias;
    T.Next();
  }
  if (Table.isEmpty() || !OraSession()) return false;
  // A synonym's columns are its target's; a broken synonym lists nothing.
  TObjectName Object{SchemaParam(), Table.toUpper()};
  try {
    // If no target is found, the name as typed is used for the column query.
    Object = SynonymTarget(OraSession(), Object, false).value_or(Object);
  } catch (const oradb::EOraError&) {
    return false;
  }
  ColumnsQuery->SetSession(OraSession());
  // The query is shared by all documents, so it is closed before it gets new text and parameters.
  // An exception from Open goes up to the OnExecute handler, which shows it.
  ColumnsQuery->Close();
  ColumnsQuery->SetSQLText(CompletionColumnsSQL());
  ColumnsQuery->ParamByName(QStringLiteral("P_OBJECT_NAME"))->SetAsString(Object.Name);
  ColumnsQuery->ParamByName(QStringLiteral("P_OWNER"))->SetAsString(Object.Owner);
  ColumnsQuery->Open();
  InsertList.clear();
  ItemList.clear();
  for (ColumnsQuery->First(); !ColumnsQuery->Eof(); ColumnsQuery->Next()) {
    // The two lists run in parallel: entry N of one is inserted when entry N of the other is
    // chosen, so both must grow together.
    InsertList << ColumnsQuery->FieldByName(QStringLiteral("COLUMN_NAME"))->AsString();
    ItemList << ColumnsQuery->FieldByName(QStringLiteral("ITEM"))->AsString();
  }
  ColumnsQuery->Close();
  ColumnsQuery->UnPrepare();
  return true;
}

void TSQLEditorFrame::BuildEditorPopupMenu() {
  TFrameServices& Host = SQLEditorHost();
  QAction* ToggleBookmarks = Host.FrameAction(TFrameAction::SearchToggleBookmarksAction);
  QAction* GotoBookmarks = Host.FrameAction(TFrameAction::SearchGotoBookmarksAction);
  // Without a main window there are no actions to show.
  if (!ToggleBookmarks || !GotoBookmarks) return;
  // An action the main window does not supply is left out of the menu without a gap.
  auto Add = [&Host](QMenu* Menu, TFrameAction Action) {
    if (QAction* A = Host.FrameAction(Action)) Menu->addAction(A);
  };
  using A = TFrameAction;
  for (A N : {A::EditCutAction, A::EditCopyAction, A::EditPasteAction, A::EditSelectAllAction}) Add(EditorPopupMenu, N);
  EditorPopupMenu->addSeparator();
  Add(EditorPopupMenu, A::EditUndoAction);
  Add(EditorPopupMenu, A::EditRedoAction);
  EditorPopupMenu->addSeparator();
  Add(EditorPopupMenu, A::SearchToggleBookmarkAction);
  QMenu* Toggle = EditorPopupMenu->addMenu(ToggleBookmarks->text());
  QMenu* Goto = EditorPopupMenu->addMenu(GotoBookmarks->text());
  // Bookmarks 1 to 9 stand in a row in the action list.
  static_assert(int(A::GotoBookmarks9Action) - int(A::GotoBookmarks1Action) == 8);
  // N from 0 to 8 stands for bookmarks 1 to 9 and is added to the enum value of the first one. The
  // toggle actions must keep the same unbroken order as the goto actions checked above.
  for (int N = 0; N < 9; ++N) {
    Add(Toggle, A(int(A::ToggleBookmarks1Action) + N));
    Add(Goto, A(int(A::GotoBookmarks1Action) + N));
  }
  Add(EditorPopupMenu, A::SearchClearBookmarksAction);
  const std::vector<std::vector<A>> Groups = {
      {A::EditIncreaseIndentAction, A::EditDecreaseIndentAction},
      {A::EditSortAscAction, A::EditSortDescAction},
      {A::EditToggleCaseAction},
      {A::InsertObjectAction},
      {A::FormatSQLAction}};
  for (const auto& Group : Groups) {
    // The separator comes before each group, so the menu does not end with one.
    EditorPopupMenu->addSeparator();
    for (A N : Group) Add(EditorPopupMenu, N);
  }
}

// The host's fields are brought up to date first, then the buttons are asked to repaint, so they
// are drawn from the new state.
void TSQLEditorFrame::RepaintToolButtons() {
  SQLEditorHost().SetSQLEditorFields();
  for (QWidget* W : ToolbarPanel->findChildren<QWidget*>()) W->update();
}

// The output tabs are titled with this caption. Without the mark cut off, "Output: x" and "Output:
// x~" would name two different tabs for one document.
QString TSQLEditorFrame::GetDocumentCaption() const {
  const int I = PageControl->currentIndex();
  if (I < 0) return QString();
  QString C = PageControl->PageCaption(I);
  if (C.endsWith(QLatin1Char('~'))) C.chop(1);
  return C;
}

// ---------------------------------------------------------------- state

bool TSQLEditorFrame::GetActiveDocumentModified() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->Modified();
}

bool TSQLEditorFrame::GetSelectionFound() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->SelAvail();
}

QString TSQLEditorFrame::GetSelectedText() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->SelAvail() ? E->SelText() : QString();
}

// Starts a new result tree for a file search. The remembered root item and file belong to the
// previous tree and are dropped, so the first hit begins its own group.
bool TSQLEditorFrame::AddOutputTreeView(const QString& Caption) {
  ShowOutputPanel();
  FSearchTree = FOutputFrame->AddTreeView(Caption, false);
  FSearchRoot = nullptr;
  FSearchRootFile.clear();
  return FSearchTree;
}

void TSQLEditorFrame::AddOutputTreeViewLine(const QString& FileName, int Ln, int Ch, const QString& Text,
                                            const QString& SearchString) {
  if (!FSearchTree) return;  // the tab was closed
  // Hits in a row from the same file share one root item; a new file name clears it. A hit without
  // a file name clears it each time.
  if (FileName != FSearchRootFile || FileName.isEmpty()) FSearchRoot = nullptr;
  FSearchRootFile = FileName;
  FOutputFrame->AddTreeViewLine(FSearchTree, FSearchRoot, FileName, Ln, Ch, Text, SearchString);
}

// A missing tree counts as cancelled, so a search ends when its tab has been closed.
bool TSQLEditorFrame::OutputSearchCancelled() const { return !FSearchTree || FOutputFrame->CancelSearch(); }

// The count is kept by the frame around the tree, so it is read from the tree's parent. A
// cancelled search reports 0.
int TSQLEditorFrame::OutputSearchHitCount() const {
  auto* F = FSearchTree ? qobject_cast<TOutputTreeViewFrame*>(FSearchTree->parentWidget()) : nullptr;
  return F && !FOutputFrame->CancelSearch() ? F->HitCount : 0;
}

bool TSQLEditorFrame::OutputSearchTreeEmpty() const {
  return !FSearchTree || FOutputFrame->CancelSearch() || FSearchTree->topLevelItemCount() == 0;
}

void TSQLEditorFrame::SetOutputSearchScrollBars(bool On) {
  if (!FSearchTree) return;
  FSearchTree->setHorizontalScrollBarPolicy(On ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  FSearchTree->setVerticalScrollBarPolicy(On ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TSQLEditorFrame::SetOutputProcessingTabSheet(bool Value) { FOutputFrame->SetProcessingTabSheet(Value); }

bool TSQLEditorFrame::GetCanUndo() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->CanUndo();
}

bool TSQLEditorFrame::GetCanRedo() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->CanRedo();
}

int TSQLEditorFrame::GetOpenTabSheetCount() const { return PageControl->count(); }
QString TSQLEditorFrame::GetActiveTabSheetCaption() const {
  return PageControl->count() ? PageControl->ActivePageCaption() : QString();
}

QString TSQLEditorFrame::GetActiveDocumentName() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  if (!E || E->DocumentName.isEmpty()) return QString();
  return E->Modified() ? E->DocumentName + QStringLiteral(" - Modified") : E->DocumentName;
}

QString TSQLEditorFrame::GetCaretInfo() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E ? QStringLiteral("%1: %2").arg(E->CaretY()).arg(E->CaretX()) : QString();
}

// The document's query being open is not enough; the output pane must also have a grid as its
// active tab.
bool TSQLEditorFrame::GetDataQueryOpened() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->QueryOpened() && FOutputFrame->IsAnyOutput() && FOutputFrame->GetActiveGrid();
}

bool TSQLEditorFrame::GetOutputGridHasFocus() const {
  QTableView* G = FOutputFrame->GetActiveGrid();
  return G && G->hasFocus();
}

bool TSQLEditorFrame::SelectionMode() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->SelectionMode() == smColumn;
}

bool TSQLEditorFrame::GetMinimapChecked() const {
  TSQLEditorTabSheetFrame* F = TabSheetFrameOf(PageControl->currentIndex());
  return F && F->MinimapVisible();
}

bool TSQLEditorFrame::ActiveEditorHasFocus() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E && E->hasFocus();
}

void TSQLEditorFrame::FocusActiveEditor() {
  if (TVXOraInkEdit* E = GetActiveInkEdit()) E->setFocus();
}

// Looks through bookmarks 0 to 9 and returns pairs of number and line for those that are set. The
// column is read but not passed on.
QList<QPair<int, int>> TSQLEditorFrame::GetActiveBookmarks() const {
  QList<QPair<int, int>> Result;
  TVXOraInkEdit* E = GetActiveInkEdit();
  if (!E) return Result;
  for (int N = 0; N <= 9; ++N) {
    int X = 0, Y = 0;
    if (E->Bookmarks().GetBookMark(N, X, Y)) Result << qMakePair(N, Y);
  }
  return Result;
}

bool TSQLEditorFrame::OutputProcessingTabSheet() const { return FOutputFrame->ProcessingTabSheet(); }
bool TSQLEditorFrame::OutputHasTabs() const { return FOutputFrame->IsAnyOutput(); }
void TSQLEditorFrame::SetOutputPanelVisible(bool Visible) { OutputPanel->setVisible(Visible); }

void TSQLEditorFrame::ShowOutputPanel() {
  // isHidden tells whether the panel itself was hidden, even while the window around it is not
  // shown. Returning early for an open panel keeps the sizes the user has dragged.
  if (!OutputPanel->isHidden()) return;
  OutputPanel->show();
  // The documents keep three fifths of the height when the pane first opens.
  const int H = HorizontalSplitter->height();
  // A height of 500 gives 300 and 200. The second part is the remainder, so rounding loses no
  // pixel: 501 gives 300 and 201. Before the first layout the height may be 0, and then the
  // stretch factors decide.
  if (H > 0) HorizontalSplitter->setSizes({H * 3 / 5, H - H * 3 / 5});
}
bool TSQLEditorFrame::OutputPanelVisible() const { return !OutputPanel->isHidden(); }
void TSQLEditorFrame::CloseOutputTabSheet() { FOutputFrame->CloseTabSheet(); }
QWidget* TSQLEditorFrame::ActiveOutputGrid() const { return FOutputFrame->GetActiveGrid(); }

QString TSQLEditorFrame::ActiveDocumentText() const {
  TVXOraInkEdit* E = GetActiveInkEdit();
  return E ? E->Text() : QString();
}

void TSQLEditorFrame::SetActiveDocumentText(const QString& Text) {
  TVXOraInkEdit* E = GetActiveInkEdit();
  if (!E) return;
  // The replacement is bracketed so that the line list treats it as one update. The line states
  // are cleared afterwards, since setting the text could mark lines as changed.
  E->Lines().BeginUpdate();
  E->SetText(Text);
  E->Lines().EndUpdate();
  E->Lines().SetAllLineStates(lsNone);
}
