// The main window's command handlers, reopen list, style menu and dropped files.
#include "MainWindow.h"

#include "AboutDialog.h"
#include "FormatterLibrary.h"
#include "common/FileUtils.h"
#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "common/UpdateCheck.h"
#include "controls/StyleUtils.h"
#include "controls/VXImageList.h"
#include "controls/VXPageControl.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

QString HomePageAddress() {
  try {
    const TBigIniFile Ini(GetIniFilename());
    const QString Address = Ini.ReadString(QStringLiteral("Quillet"), QStringLiteral("Homepage"), QString()).trimmed();
    // Only a web address is opened from a setting.
    if (Address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        Address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
      return Address;
  } catch (const std::exception&) {
  }
  return QString();
}

void TMainForm::OnAction(const QString& Name, const std::function<void()>& Handler) {
  connect(Action(Name), &QAction::triggered, this, [this, Handler] {
    RunGuarded(Handler);
    ScheduleSetFields();
  });
}

void TMainForm::OnEditorAction(const QString& Name, const std::function<void(TSQLEditorPage*)>& Handler) {
  OnAction(Name, [this, Handler] {
    if (TSQLEditorPage* E = ActiveSQLEditorFrame()) Handler(E);
  });
}

void TMainForm::ConnectHandlers() {
  using E = TSQLEditorPage;
  OnEditorAction(QStringLiteral("FileNewAction"), [](E* F) { F->New(); });
  OnEditorAction(QStringLiteral("FileOpenAction"), [](E* F) { F->Open(QString()); });
  OnEditorAction(QStringLiteral("FileSaveAction"), [](E* F) { F->Save(); });
  OnEditorAction(QStringLiteral("FileSaveAllAction"), [](E* F) { F->SaveAll(); });
  OnEditorAction(QStringLiteral("FileSaveAsAction"), [](E* F) { F->SaveAs(); });
  OnEditorAction(QStringLiteral("FileCloseAction"), [](E* F) { F->Close(true); });
  OnEditorAction(QStringLiteral("FileCloseAllAction"), [](E* F) { F->CloseAll(true, true); });
  OnEditorAction(QStringLiteral("FileCloseAllOtherPagesAction"), [](E* F) { F->CloseAllOtherPages(); });
  OnEditorAction(QStringLiteral("FilePrintAction"), [](E* F) { F->Print(); });
  OnEditorAction(QStringLiteral("FilePrintPreviewAction"), [](E* F) { F->PrintPreview(); });
  OnEditorAction(QStringLiteral("EditUndoAction"), [](E* F) { F->Undo(); });
  OnEditorAction(QStringLiteral("EditRedoAction"), [](E* F) { F->Redo(); });
  OnEditorAction(QStringLiteral("EditCutAction"), [](E* F) { F->Cut(); });
  OnEditorAction(QStringLiteral("EditPasteAction"), [](E* F) { F->Paste(); });
  OnEditorAction(QStringLiteral("EditIncreaseIndentAction"), [](E* F) { F->IncreaseIndent(); });
  OnEditorAction(QStringLiteral("EditDecreaseIndentAction"), [](E* F) { F->DecreaseIndent(); });
  OnEditorAction(QStringLiteral("EditInsertLineAction"), [](E* F) { F->InsertLine(); });
  OnEditorAction(QStringLiteral("EditDeleteLineAction"), [](E* F) { F->DeleteLine(); });
  OnEditorAction(QStringLiteral("EditDeleteEOLAction"), [](E* F) { F->DeleteEOL(); });
  OnEditorAction(QStringLiteral("EditDeleteWordAction"), [](E* F) { F->DeleteWord(); });
  OnEditorAction(QStringLiteral("EditSortAscAction"), [](E* F) { F->SortAsc(); });
  OnEditorAction(QStringLiteral("EditSortDescAction"), [](E* F) { F->SortDesc(); });
  OnEditorAction(QStringLiteral("EditToggleCaseAction"), [](E* F) { F->ToggleCase(); });
  OnEditorAction(QStringLiteral("SearchAction"), [](E* F) { F->Search(); });
  OnEditorAction(QStringLiteral("SearchReplaceAction"), [](E* F) { F->Replace(); });
  OnEditorAction(QStringLiteral("SearchGotoLineAction"), [](E* F) { F->GotoLine(); });
  OnEditorAction(QStringLiteral("SearchFindNextAction"), [](E* F) { F->FindNext(); });
  OnEditorAction(QStringLiteral("SearchFindPreviousAction"), [](E* F) { F->FindPrevious(); });
  OnEditorAction(QStringLiteral("SearchClearBookmarksAction"), [](E* F) { F->ClearBookmarks(); });
  OnEditorAction(QStringLiteral("SearchToggleBookmarkAction"), [](E* F) { F->ToggleBookmark(); });
  for (int N = 1; N <= 9; ++N) {
    OnEditorAction(QStringLiteral("ToggleBookmarks%1Action").arg(N), [N](E* F) { F->ToggleBookmarks(N); });
    OnEditorAction(QStringLiteral("GotoBookmarks%1Action").arg(N), [N](E* F) { F->GotoBookmarks(N); });
  }
  OnEditorAction(QStringLiteral("ViewWordWrapAction"),
                 [this](E* F) { Action(QStringLiteral("ViewWordWrapAction"))->setChecked(F->ToggleWordWrap()); });
  OnEditorAction(QStringLiteral("ViewLineNumbersAction"),
                 [this](E* F) { Action(QStringLiteral("ViewLineNumbersAction"))->setChecked(F->ToggleLineNumbers()); });
  OnEditorAction(QStringLiteral("ViewSpecialCharsAction"), [this](E* F) {
    Action(QStringLiteral("ViewSpecialCharsAction"))->setChecked(F->ToggleSpecialChars());
  });
  OnEditorAction(QStringLiteral("ViewSelectionModeAction"), [this](E* F) {
    Action(QStringLiteral("ViewSelectionModeAction"))->setChecked(F->ToggleSelectionMode());
  });
  OnEditorAction(QStringLiteral("ViewMiniMapAction"), [](E* F) { F->ToggleMiniMap(); });
  OnEditorAction(QStringLiteral("ViewOutputAction"), [](E* F) { F->SetOutputPanelVisible(!F->OutputPanelVisible()); });
  OnEditorAction(QStringLiteral("ExecuteStatementAction"), [](E* F) { F->ExecuteStatement(false); });
  OnEditorAction(QStringLiteral("ExecuteCurrentStatementAction"), [](E* F) { F->ExecuteCurrentStatement(); });
  OnEditorAction(QStringLiteral("ExecuteScriptAction"), [](E* F) { F->ExecuteScript(false); });
  OnEditorAction(QStringLiteral("ExplainPlanAction"), [](E* F) { F->ExplainPlan(); });
  OnEditorAction(QStringLiteral("InsertObjectAction"), [](E* F) { F->ShowObjects(); });
  OnEditorAction(QStringLiteral("ToolsCompareFilesAction"), [](E* F) { F->CompareFiles(QString(), false); });
  OnEditorAction(QStringLiteral("ToolsSelectForCompareAction"), [](E* F) { F->SelectForCompare(); });
  OnEditorAction(QStringLiteral("DatabaseCommitAction"), [](E* F) {
    if (F->GetInTransaction()) F->Session()->Commit();
  });
  OnEditorAction(QStringLiteral("DatabaseRollbackAction"), [](E* F) {
    if (F->GetInTransaction()) F->Session()->Rollback();
  });

  // The schema browser's commands.
  OnAction(QStringLiteral("DatabaseRefreshAction"), [this] {
    if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) S->Refresh();
  });
  OnAction(QStringLiteral("DatabaseImportTableDataAction"), [this] {
    TSchemaBrowserPage* S = ActiveSchemaBrowserFrame();
    if (S && S->Session() && MainFormServices().ImportTableData)
      MainFormServices().ImportTableData(S->Session()->SessionObject());
    else if (S)
      S->ImportTableData();
  });
  OnAction(QStringLiteral("SchemaDocumentAction"), [this] {
    TSchemaBrowserPage* S = ActiveSchemaBrowserFrame();
    if (S && S->Session() && MainFormServices().SchemaDocument)
      MainFormServices().SchemaDocument(S->Session()->SessionObject(), S->SchemaParam());
  });
  for (const char* Kind : {"Constraint", "DBLink", "Function", "Index", "Package", "Procedure", "Sequence", "Synonym",
                           "Table", "Trigger", "User", "View"}) {
    const QString K = QString::fromLatin1(Kind);
    OnAction(QStringLiteral("DatabaseCreate%1Action").arg(K), [this, K] {
      if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) S->ExecuteCreate(K);
    });
  }
  OnAction(QStringLiteral("DatabaseObjectSearchAction"), [this] {
    TPageSession* Session = nullptr;
    if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) Session = S->Session();
    else if (TSQLEditorPage* F = ActiveSQLEditorFrame()) Session = F->Session();
    if (Session && MainFormServices().ObjectSearch) MainFormServices().ObjectSearch(Session->SessionObject());
  });
  OnAction(QStringLiteral("ToolsCompareSchemasAction"), [this] {
    if (!MainFormServices().CompareSchemas) return;
    QList<QObject*> Sessions;
    for (TPageSession* S : SchemaBrowserSessions()) Sessions << S->SessionObject();
    MainFormServices().CompareSchemas(Sessions);
  });
  OnAction(QStringLiteral("DatabaseExportTableDataAction"), [this] {
    if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) S->ExportTableData();
    else if (TSQLEditorPage* E = ActiveSQLEditorFrame())
      if (QWidget* Grid = E->ActiveOutputGrid(); Grid && MainFormServices().ExportGrid) MainFormServices().ExportGrid(Grid);
  });
  OnAction(QStringLiteral("EditCopyAction"), [this] { EditCopyActionExecute(); });
  OnAction(QStringLiteral("EditSelectAllAction"), [this] { EditSelectAllActionExecute(); });

  // The window's own commands.
  OnAction(QStringLiteral("FileExitAction"), [this] { close(); });
  OnAction(QStringLiteral("ViewToolbarAction"), [this] { FToolBarPanel->setVisible(FToolBarPanel->isHidden()); });
  OnAction(QStringLiteral("StatusBarAction"), [this] { FStatusBar->setVisible(FStatusBar->isHidden()); });
  connect(Action(QStringLiteral("DBMSOutputAction")), &QAction::toggled, this,
          [this](bool On) {
            QAction* A = Action(QStringLiteral("DBMSOutputAction"));
            A->setProperty("ImageIndex", On ? 56 : 57);
            A->setIcon(ImageListIcon(On ? 56 : 57));
          });
  OnAction(QStringLiteral("FormatSQLAction"), [this] { FormatSQLActionExecute(); });
  OnAction(QStringLiteral("ToolsOptionsAction"), [this] { ToolsOptionsActionExecute(); });
  OnAction(QStringLiteral("TNSNamesEditorAction"), [] {
    if (MainFormServices().TNSNamesEditor) MainFormServices().TNSNamesEditor();
  });
  OnAction(QStringLiteral("SearchFindInFilesAction"), [this] {
    if (MainFormServices().FindInFiles) MainFormServices().FindInFiles();
    else SearchFindInFilesActionExecute();
  });
  OnAction(QStringLiteral("HelpCheckForUpdateMenuAction"), [] {
    if (MainFormServices().CheckForUpdates) MainFormServices().CheckForUpdates();
    else CheckForUpdates(QStringLiteral("Quillet"), GetFileVersion(QString()));
  });
  OnAction(QStringLiteral("HelpHomeAction"), [] {
    const QString Address = HomePageAddress();
    if (!Address.isEmpty() && !BrowseURL(Address))
      ShowErrorMessage(QStringLiteral("Cannot open the home page %1.").arg(Address));
  });
  OnAction(QStringLiteral("HelpAboutMenuAction"), [] { AboutDialog()->Open(); });
  OnAction(QStringLiteral("SQLHistoryAction"), [this] { OpenSQLHistory(); });
  OnAction(QStringLiteral("FileReopenClearAction"), [this] {
    try {
      TBigIniFile Ini(GetIniFilename());
      Ini.EraseSection(QStringLiteral("FileReopenFiles"));
    } catch (const std::exception&) {
    }
    CreateFileReopenList();
  });

  // Pages.
  OnAction(QStringLiteral("DatabaseNewConnectionMenuAction"), [this] {
    const int Before = FPageControl->count();
    OpenConnection(QString(), QString());
    // A new schema-browser page gets its SQL editor page beside it.
    if (FPageControl->count() > Before && ActiveSchemaBrowserFrame() && MainFormServices().CreateSQLEditor) {
      OpenSQLEditor(FPageControl->ActivePageCaption(), true);
      PageControlChange();
    }
    UpdateMarginsAndControls();
  });
  OnAction(QStringLiteral("DatabaseEndConnectionMenuAction"), [this] { EndConnection(true); });
  OnAction(QStringLiteral("DatabaseEditorMenuAction"), [this] {
    OpenSQLEditor(FPageControl->ActivePageCaption(), true);
    PageControlChange();
  });
  OnAction(QStringLiteral("DatabaseCloseTabAction"), [this] { ClosePage(true); });
  OnAction(QStringLiteral("DatabaseCloseAllTabAction"), [this] {
    for (int I = FPageControl->count() - 1; I >= 0; --I) {
      if (I >= FPageControl->count()) continue;
      FPageControl->setCurrentIndex(I);
      ClosePage(true);
    }
  });
  OnAction(QStringLiteral("DatabaseCloseAllOtherTabsAction"), [this] {
    QWidget* Keep = FPageControl->currentWidget();
    for (int I = FPageControl->count() - 1; I >= 0; --I) {
      if (I >= FPageControl->count() || FPageControl->widget(I) == Keep) continue;
      FPageControl->setCurrentIndex(I);
      ClosePage(true);
    }
    if (Keep && FPageControl->indexOf(Keep) >= 0) FPageControl->setCurrentWidget(Keep);
  });
  auto PageStep = [this](bool Forward) {
    TSQLEditorPage* F = ActiveSQLEditorFrame();
    if (F && F->ActiveEditorHasFocus()) {
      if (Forward) F->NextPage();
      else F->PreviousPage();
      F->FocusActiveEditor();
    } else if (Forward) {
      NextPage();
    } else {
      PreviousPage();
    }
  };
  OnAction(QStringLiteral("ViewNextPageAction"), [PageStep] { PageStep(true); });
  OnAction(QStringLiteral("ViewPreviousPageAction"), [PageStep] { PageStep(false); });

  connect(FPageControl, &QTabWidget::currentChanged, this, Guarded([this] { PageControlChange(); }));
  connect(FPageControl, &TVXPageControl::CloseButtonClick, this, Guarded([this] { ClosePage(true); }));
  connect(FPageControl, &TVXPageControl::DblClick, this, Guarded([this] {
    if (OptionsContainer()->ConnectionCloseTabByDblClick) ClosePage(true);
  }));
  connect(FPageControl, &TVXPageControl::TabMouseDown, this, Guarded([this](Qt::MouseButton Button, int Index) {
    if (Index < 0) return;
    if (Button == Qt::MiddleButton && OptionsContainer()->ConnectionCloseTabByMiddleClick) {
      FPageControl->setCurrentIndex(Index);
      ClosePage(true);
    } else if (Button == Qt::RightButton && OptionsContainer()->ConnectionRightClickSelect) {
      FPageControl->setCurrentIndex(Index);
    }
  }));
  connect(FPageControl, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { FPageControlPopupMenu->popup(FPageControl->mapToGlobal(At)); });
  FPageControl->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FActionMainMenuBar, &QMenuBar::hovered, this, [this](QAction* A) { SetStatusPanelText(3, A->statusTip()); });
  // A menu's last hint goes when the menu closes.
  for (QAction* A : FActionMainMenuBar->actions())
    if (QMenu* M = A->menu()) connect(M, &QMenu::aboutToHide, this, [this] { SetStatusPanelText(3, QString()); });
}

void TMainForm::FormatSQLActionExecute() {
  TSQLEditorPage* E = ActiveSQLEditorFrame();
  if (!E || !E->GetActiveDocumentFound()) return;
  const QString Text = E->ActiveDocumentText();
  if (Text.trimmed().isEmpty()) return;  // a blank document is not sent
  if (const std::optional<QString> Formatted = FormatSQLText(Text)) E->SetActiveDocumentText(*Formatted);
}

void TMainForm::ToolsOptionsActionExecute() {
  // The tool-bar items page lists every action that has an image and a hint.
  QList<QAction*> List;
  for (QAction* A : FActions) {
    if (A->property("ImageIndex").toInt() == -1 || A->property("Hint").toString().isEmpty()) continue;
    QString Caption = A->text();
    if (const int Amp = Caption.indexOf(QLatin1Char('&')); Amp >= 0) Caption.remove(Amp, 1);
    auto* Copy = new QAction(Caption, nullptr);
    Copy->setObjectName(A->objectName());
    Copy->setProperty("ImageIndex", A->property("ImageIndex"));
    List << Copy;
  }
  struct TFree {
    QList<QAction*>& L;
    ~TFree() { qDeleteAll(L); }
  } Free{List};
  TPageSession* Session = nullptr;
  if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) Session = S->Session();
  else if (TSQLEditorPage* F = ActiveSQLEditorFrame()) Session = F->Session();
  if (!Session || !MainFormServices().ExecuteOptions) return;
  if (!MainFormServices().ExecuteOptions(Session->SessionObject(), List)) return;
  SetMainMenuOptions();
  SetStatusBarOptions();
  SetPageControlOptions();
  bool Changed = false;
  try {
    const TBigIniFile Ini(GetIniFilename());
    Changed = Ini.ReadBool(QStringLiteral("ToolBarItemsChanged"), QStringLiteral("Changed"), false);
  } catch (const std::exception&) {
  }
  for (QWidget* Page : Pages()) {
    if (TSchemaBrowserPage* S = SchemaBrowserOf(Page)) S->AssignOptions();
    else if (TSQLEditorPage* F = SQLEditorOf(Page)) {
      F->AssignOptions();
      F->CreateActionToolBar(Changed);
    } else if (TSQLHistoryPage* H = SQLHistoryOf(Page)) H->AssignOptions();
  }
  update();
}

void TMainForm::EditCopyActionExecute() {
  if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) S->CopyToClipboard();
  else if (TSQLEditorPage* E = ActiveSQLEditorFrame()) E->CopyToClipboard();
}

void TMainForm::EditSelectAllActionExecute() {
  if (TSchemaBrowserPage* S = ActiveSchemaBrowserFrame()) S->SelectAll();
  else if (TSQLEditorPage* E = ActiveSQLEditorFrame()) E->SelectAll();
  else if (TSQLHistoryPage* H = ActiveSQLHistoryFrame()) H->SelectAll();
}

void TMainForm::CreateFileReopenList() {
  qDeleteAll(FReopenActions);
  FReopenActions.clear();
  FReopenMenu->clear();
  QStringList Lines;
  try {
    const TBigIniFile Ini(GetIniFilename());
    Lines = Ini.ReadSectionValues(QStringLiteral("FileReopenFiles"));
  } catch (const std::exception&) {
  }
  QFileIconProvider Icons;
  int N = 0;
  for (const QString& Line : Lines) {
    const QString Path = Line.mid(Line.indexOf(QLatin1Char('=')) + 1);
    if (!QFileInfo::exists(Path)) continue;  // gone files stay in the ini, unlisted
    auto* A = new QAction(QStringLiteral("%1 %2").arg(N).arg(Path), this);
    A->setObjectName(QStringLiteral("ReopenFile%1SelectAction").arg(N));
    A->setProperty("Tag", 1);
    A->setIcon(Icons.icon(QFileInfo(Path)));
    connect(A, &QAction::triggered, this, Guarded([this, A] {
      const QString Caption = A->text();
      SelectReopenFile(Caption.mid(Caption.indexOf(QLatin1Char(' ')) + 1));
    }));
    FReopenMenu->addAction(A);
    FReopenActions << A;
    ++N;
  }
  if (!Lines.isEmpty()) {
    FReopenMenu->addSeparator();
    FReopenMenu->addAction(Action(QStringLiteral("FileReopenClearAction")));
  }
  ScheduleSetFields();
}

void TMainForm::SelectReopenFile(const QString& Path) {
  if (TSQLEditorPage* E = ActiveSQLEditorFrame()) E->Open(Path);
}

void TMainForm::CreateStyleMenu() {
  qDeleteAll(FStyleActions);
  FStyleActions.clear();
  FStyleMenu->clear();
  // The built-in look is always listed, so the submenu is never empty; style
  // files join it when the folder exists.
  const QDir Folder(StylesFolder());
  auto AddEntry = [this](const QString& FileName, const QString& ActionName, const QString& Caption,
                         const QString& Shown, bool Checked) {
    const QString Group = FileName.left(1);
    QMenu* GroupMenu = nullptr;
    for (QAction* A : FStyleMenu->actions())
      if (A->menu() && QString(A->text()).remove(QLatin1Char('&')) == Group) GroupMenu = A->menu();
    if (!GroupMenu) {
      GroupMenu = FStyleMenu->addMenu(Group);
      GroupMenu->setObjectName(QStringLiteral("StyleGroup%1").arg(Group));
    }
    auto* A = new QAction(Shown, this);
    A->setObjectName(ActionName);
    A->setProperty("StyleCaption", Caption);
    A->setCheckable(true);
    A->setChecked(Checked);
    connect(A, &QAction::triggered, this, Guarded([this, A] { SelectStyle(A); }));
    GroupMenu->addAction(A);
    FStyleActions << A;
  };
  const QStringList Files =
      Folder.exists() ? Folder.entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name) : QStringList();
  for (const QString& File : Files) {
    const QString Path = Folder.filePath(File);
    if (!IsValidStyleFile(Path)) continue;
    const QString Name = StyleNameOfFile(Path);
    AddEntry(File, QString(Name).remove(QLatin1Char(' ')) + QStringLiteral("StyleSelectAction"), Path, Name,
             Name == ActiveStyleName());
  }
  AddEntry(QStringLiteral("Windows.qss"), QStringLiteral("WindowsStyleSelectAction"), QStringLiteral("Windows"),
           QStringLiteral("Windows"), ActiveStyleName() == QStringLiteral("Windows"));
}

void TMainForm::SelectStyle(QAction* Sender) {
  const QString Caption = Sender->property("StyleCaption").toString();
  if (Caption == QStringLiteral("Windows")) {
    SetActiveStyle(QStringLiteral("Windows"));
  } else if (!LoadStyleFile(Caption)) {
    ShowErrorMessage(QStringLiteral("Cannot load the style file %1.").arg(Caption));
    Sender->setChecked(false);
    return;
  }
  try {
    TBigIniFile Ini(GetIniFilename());
    Ini.WriteString(QStringLiteral("Options"), QStringLiteral("StyleFilename"),
                    Caption == QStringLiteral("Windows") ? Caption : QFileInfo(Caption).fileName());
    Ini.UpdateFile();
  } catch (const std::exception&) {
  }
  for (QAction* A : FStyleActions) A->setChecked(A == Sender);
  UpdateMarginsAndControls();
  SetStatusBarOptions();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* Event) {
  if (Event->mimeData()->hasUrls()) Event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* Event) {
  TSQLEditorPage* E = ActiveSQLEditorFrame();
  if (!E) return;
  QStringList Files;
  for (const QUrl& Url : Event->mimeData()->urls())
    if (Url.isLocalFile()) Files << Url.toLocalFile();
  if (E->IsCompareFilesActivePage()) {
    for (const QString& F : Files) E->CompareFiles(F, Files.size() == 1);
  } else {
    for (const QString& F : Files) E->Open(F);
  }
  Event->acceptProposedAction();
}
