// The main window's commands, reopen list, style menu and dropped files (the
// tables that tie the actions to them are in MainHandlers.cpp).
#include "MainWindow.h"

#include "FormatterLibrary.h"
#include "common/FileUtils.h"
#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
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
