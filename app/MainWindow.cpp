// The main window's creation, first show and close.
#include "MainWindow.h"

#include "FormatterLibrary.h"
#include "MenuBarOptions.h"
#include "common/TidewellOptions.h"
#include "common/FileUtils.h"
#include "common/GeneralLib.h"
#include "common/ActionLookup.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/OptionsContainer.h"
#include "common/StringUtils.h"
#include "controls/EditorOptionsTarget.h"
#include "controls/StyleUtils.h"
#include "controls/VXControls.h"
#include "controls/VXImageList.h"
#include "controls/VXPageControl.h"
#include "controls/VXToolBar.h"
#include "editor/widget/InkEdit.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include <cmath>

namespace {

// A function-local static is built on first use, whatever the start-up order of other globals. The
// QPointer turns null by itself if the window is destroyed.
QPointer<TMainForm>& Instance() {
  static QPointer<TMainForm> Form;
  return Form;
}

const QString KOptions = QStringLiteral("Options");

}  // namespace

TMainForm* MainForm() { return Instance(); }

bool IsNoIniSwitch(const QStringList& Arguments) {
  return Arguments.size() > 1 && Arguments.at(1) == QStringLiteral("-noini");
}

// Builds the widgets first, then the actions, menus and handlers that refer to them, and reads the
// window state last because that step checks actions by name. Options and saved connections wait
// for the first showEvent.
TMainForm::TMainForm(QWidget* Parent) : QMainWindow(Parent) {
  // Set before anything else so that code called during construction can already reach the window
  // through MainForm().
  Instance() = this;
  AttachFrame(this);
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Quillet"));
  setAcceptDrops(true);
  setWindowIcon(ApplicationIcon());
  // The static initialiser runs once per process, so creating a second window does not register
  // the option targets again.
  static const bool Registered = [] {
    TOptionsContainer::RegisterAssignTarget(&AssignMenuBarOptions);
    RegisterEditorOptionsTarget();
    return true;
  }();
  (void)Registered;

  // FormCreate
  FOnProgress = false;
  // Both flags stay up past the constructor: FOnStartUp until the first show has finished,
  // FConnecting until a connection attempt or ReadIniFile ends.
  FOnStartUp = true;
  FConnecting = true;
  FTidewellDLLFound = QFileInfo::exists(GetFormatterLibraryFilename());

  FMainMenuPanel = new QWidget(this);
  FMainMenuPanel->setObjectName(QStringLiteral("MainMenuPanel"));
  auto* MenuLayout = new QVBoxLayout(FMainMenuPanel);
  MenuLayout->setContentsMargins(0, 2, 2, 0);
  FActionMainMenuBar = new QMenuBar(FMainMenuPanel);
  FActionMainMenuBar->setObjectName(QStringLiteral("ActionMainMenuBar"));
  FActionMainMenuBar->setNativeMenuBar(false);
  MenuLayout->addWidget(FActionMainMenuBar);

  auto* Central = new QWidget(this);
  auto* CentralLayout = new QVBoxLayout(Central);
  CentralLayout->setContentsMargins(0, 0, 0, 0);
  CentralLayout->setSpacing(0);
  CentralLayout->addWidget(FMainMenuPanel);
  FToolBarPanel = new QWidget(Central);
  FToolBarPanel->setObjectName(QStringLiteral("ToolBarPanel"));
  auto* ToolLayout = new QVBoxLayout(FToolBarPanel);
  ToolLayout->setContentsMargins(2, 2, 2, 0);
  FActionToolBar = new TVXToolBar(FToolBarPanel);
  FActionToolBar->setObjectName(QStringLiteral("ActionToolBar"));
  ToolLayout->addWidget(FActionToolBar);
  CentralLayout->addWidget(FToolBarPanel);
  auto* MainPanel = new QWidget(Central);
  MainPanel->setObjectName(QStringLiteral("MainPanel"));
  auto* MainLayout = new QVBoxLayout(MainPanel);
  MainLayout->setContentsMargins(3, 2, 1, 2);
  FPageControl = new TVXPageControl(MainPanel);
  FPageControl->setObjectName(QStringLiteral("PageControl"));
  FPageControl->SetTabDragDrop(true);
  MainLayout->addWidget(FPageControl);
  CentralLayout->addWidget(MainPanel, 1);
  setCentralWidget(Central);

  FStatusBar = new QStatusBar(this);
  FStatusBar->setObjectName(QStringLiteral("StatusBar"));
  setStatusBar(FStatusBar);

  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  ConnectHandlers();

  FUpdateTimer = new QTimer(this);
  // One shot per burst of input: events at 0, 20 and 40 ms give a single SetFields at about 50 ms.
  // ScheduleSetFields does not restart a running timer, so steady typing cannot keep putting the
  // update off.
  FUpdateTimer->setSingleShot(true);
  FUpdateTimer->setInterval(50);
  connect(FUpdateTimer, &QTimer::timeout, this, Guarded([this] {
    // Not while the active SQL editor page is busy loading or replacing text.
    TSQLEditorPage* E = ActiveSQLEditorFrame();
    // A tick that falls in a busy moment is dropped, not repeated; the next input event starts the
    // timer again.
    if (!FProcessingEventHandler && (!E || !E->Processing())) SetFields();
  }));
  // Installed on the application, not the window, so input in any widget, dialogs included, leads
  // to an update. It must be removed again when the window closes or is destroyed.
  qApp->installEventFilter(this);

  ReadWindowState();
}

TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  // Cleared only if this window is still the registered one, so destroying an older window does
  // not unregister a newer one.
  if (Instance() == this) Instance() = nullptr;
  DetachFrame(this);
}

QAction* TMainForm::Action(const QString& Name) const { return ActionByName(FActionsByName, Name, this); }
QAction* TMainForm::FindAction(const QString& Name) const { return FindActionByName(FActionsByName, Name); }
QAction* TMainForm::FrameAction(TFrameAction A) const { return FindAction(FrameActionName(A)); }

QString TMainForm::StatusPanelText(int Panel) const {
  // A panel number out of range, including before the panels exist, reads as empty text.
  return Panel >= 0 && Panel < FPanels.size() ? FPanels[Panel]->text() : QString();
}

void TMainForm::SetStatusPanelText(int Panel, const QString& Text) {
  // Equal text is not set again, because this runs on frequent refreshes and would otherwise cause
  // needless label updates.
  if (Panel >= 0 && Panel < FPanels.size() && FPanels[Panel]->text() != Text) FPanels[Panel]->setText(Text);
}

void TMainForm::ScheduleSetFields() {
  // FEventsReleased blocks new updates once closing has begun, when pages are being torn down.
  if (!FEventsReleased && !FUpdateTimer->isActive()) FUpdateTimer->start();
}

bool TMainForm::event(QEvent* Event) {
  if (Event->type() == QEvent::StatusTip) {
    SetStatusPanelText(3, static_cast<QStatusTipEvent*>(Event)->tip());
    // Returning true keeps QMainWindow from showing the tip as a temporary status bar message,
    // which would cover the panels. Qt sends an empty tip when the pointer leaves, and that clears
    // the panel.
    return true;
  }
  return QMainWindow::event(Event);
}

// Only observes: whatever the event, the base class result is returned, so no input is swallowed
// here.
bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
  switch (Event->type()) {
    case QEvent::KeyPress:
      // An application filter can see one key press several times, for the native window, the
      // focus widget and its parents. Requiring the watched object to be the focused editor makes
      // a press flip the flag once.
      if (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Insert && Watched == QApplication::focusWidget() &&
          dynamic_cast<TCustomInkEdit*>(Watched))
        FOverwrite = !FOverwrite;
      [[fallthrough]];
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::Shortcut:
      ScheduleSetFields();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(Watched, Event);
}

void TMainForm::ReadWindowState() {
  const TBigIniFile Ini(GetIniFilename());
  FToolBarPanel->setVisible(Ini.ReadBool(KOptions, QStringLiteral("ShowToolBar"), true));
  FStatusBar->setVisible(Ini.ReadBool(KOptions, QStringLiteral("ShowStatusBar"), true));
  Action(QStringLiteral("ViewWordWrapAction"))->setChecked(Ini.ReadBool(KOptions, QStringLiteral("EnableWordWrap"), false));
  Action(QStringLiteral("ViewLineNumbersAction"))
      ->setChecked(Ini.ReadBool(KOptions, QStringLiteral("EnableLineNumbers"), true));
  Action(QStringLiteral("ViewSpecialCharsAction"))
      ->setChecked(Ini.ReadBool(KOptions, QStringLiteral("EnableSpecialChars"), false));
  Action(QStringLiteral("ViewSelectionModeAction"))
      ->setChecked(Ini.ReadBool(KOptions, QStringLiteral("EnableSelectionMode"), false));

  // The fallback size is used when no screen is reported.
  const QRect Screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
  // The default is 80 percent of the screen, centred: on 1920 by 1080 that is 1536 by 864 at left
  // 192, top 108. The position defaults depend on the width and height just read, so the size must
  // be read first.
  const int W = Ini.ReadInteger(QStringLiteral("Size"), QStringLiteral("Width"),
                                static_cast<int>(std::nearbyint(Screen.width() * 0.8)));
  const int H = Ini.ReadInteger(QStringLiteral("Size"), QStringLiteral("Height"),
                                static_cast<int>(std::nearbyint(Screen.height() * 0.8)));
  int L = Ini.ReadInteger(QStringLiteral("Position"), QStringLiteral("Left"), (Screen.width() - W) / 2);
  const int T = Ini.ReadInteger(QStringLiteral("Position"), QStringLiteral("Top"), (Screen.height() - H) / 2);
  // Only the left edge is adjusted to the work area; the top is used as read.
  L = LeftInsideWorkArea(L, W);
  resize(W, H);
  move(L, T);
  // Any other stored number leaves the window state untouched.
  switch (Ini.ReadInteger(QStringLiteral("Size"), QStringLiteral("State"), 0)) {
    case 0: setWindowState(Qt::WindowNoState); break;
    case 1: setWindowState(Qt::WindowMinimized); break;
    case 2: setWindowState(Qt::WindowMaximized); break;
    default: break;
  }
}

void TMainForm::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  // Qt calls this on later shows as well, while start-up must run once.
  if (!FOnStartUp) return;
  // SetNoIni called before the first show survives through FNoIniForced; otherwise the command
  // line decides. The switch stops settings from being written, but ReadIniFile still runs.
  FNoIni = FNoIniForced || IsNoIniSwitch(QCoreApplication::arguments());
  // Comes first because the menus, margins and bars set up below are built from the options it
  // loads.
  ReadIniFile();
  CreateStyleMenu();
  CreateFileReopenList();
  UpdateMarginsAndControls();
  SetStatusBarOptions();
  SetMainMenuOptions();
  FOnStartUp = false;
  SetFields();
}

void TMainForm::ReadIniFile() {
  OptionsContainer()->ReadIniFile();
  TidewellOptions()->ReadIniFile();
  FOnProgress = true;
  // Pages stay disabled while saved connections open, so the user cannot switch or close them
  // halfway through.
  FPageControl->setEnabled(false);
  QStringList OpenConnections;
  {
    TWaitCursor Wait;
    try {
      TBigIniFile Ini(GetIniFilename());
      // On a first run the default tool bar is written out under the keys 0, 1, 2 and so on, and
      // saved at once. An existing section is left alone, even an edited one.
      if (!Ini.SectionExists(QStringLiteral("ToolBarItems"))) {
        int Key = 0;
        for (const QString& Item : DefaultToolBarItems())
          Ini.WriteString(QStringLiteral("ToolBarItems"), QString::number(Key++), Item);
        Ini.UpdateFile();
      }
      auto Values = [&Ini](const QString& Section) { return Ini.ReadSectionValues(Section); };
      OpenConnections = Values(QStringLiteral("OpenConnections"));
      FSQLParameters = Values(QStringLiteral("SQLParameters"));
      FSQLFilters = Values(QStringLiteral("SQLFilters"));
      FSQLSorts = Values(QStringLiteral("SQLSorts"));
    } catch (const std::exception&) {
      // An unreadable ini file leaves the defaults.
    }
  }
  // Saved connections are opened strictly one after the other, in file order.
  std::unique_ptr<QProgressDialog> Progress;
  // The dialog exists only when there is a connection to open, which is what lets the loop below
  // use Progress without a null check. A range of 0 to 0 shows a busy bar, since a connect has no
  // measurable progress, and there is no cancel button.
  if (!OpenConnections.isEmpty()) {
    Progress = std::make_unique<QProgressDialog>(this);
    Progress->setObjectName(QStringLiteral("ProgressDialog"));
    Progress->setRange(0, 0);
    Progress->setCancelButton(nullptr);
    Progress->setMinimumDuration(0);
  }
  const int N = OpenConnections.size();
  for (int I = 0; I < N; ++I) {
    const QString Line = OpenConnections.at(I);
    // Only the first "=" separates key and value, so the encoded text may contain more of them. A
    // line without "=" is decoded whole, because indexOf gives -1 and mid then starts at 0.
    const QString Text = DecodeString(Line.mid(Line.indexOf(QLatin1Char('=')) + 1));
    // The decoded text is the connect string, "||" and the schema, as WriteIniFile joins them.
    // Without the separator the schema stays empty and OpenConnection derives it from the
    // connection's name.
    const int Bar = Text.indexOf(QStringLiteral("||"));
    const QString ConnectText = Bar >= 0 ? Text.left(Bar) : Text;
    const QString Schema = Bar >= 0 ? Text.mid(Bar + 2) : QString();
    Progress->setLabelText(QStringLiteral("Opening a saved connection (%1/%2)...").arg(I + 1).arg(N));
    // OpenConnection shows standard exceptions itself and returns, so one failed connection does
    // not stop the following ones.
    OpenConnection(ConnectText, Schema);
  }
  Progress.reset();
  FPageControl->setEnabled(true);
  FConnecting = false;
  FOnProgress = false;
}

void TMainForm::WriteIniFile() {
  try {
    TBigIniFile Ini(GetIniFilename());
    Ini.WriteString(QStringLiteral("Quillet"), QStringLiteral("Version"), GetFileVersion(QString()));
    // isHidden tells whether the bar itself was switched off. isVisible would also be false
    // whenever the window is not on screen, and the bar would be lost at the next start.
    Ini.WriteString(KOptions, QStringLiteral("ShowToolBar"), !FToolBarPanel->isHidden() ? "True" : "False");
    Ini.WriteString(KOptions, QStringLiteral("ShowStatusBar"), !FStatusBar->isHidden() ? "True" : "False");
    auto Checked = [this](const char* Name) {
      return Action(QString::fromLatin1(Name))->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    };
    Ini.WriteString(KOptions, QStringLiteral("EnableWordWrap"), Checked("ViewWordWrapAction"));
    Ini.WriteString(KOptions, QStringLiteral("EnableLineNumbers"), Checked("ViewLineNumbersAction"));
    Ini.WriteString(KOptions, QStringLiteral("EnableSpecialChars"), Checked("ViewSpecialCharsAction"));
    Ini.WriteString(KOptions, QStringLiteral("EnableSelectionMode"), Checked("ViewSelectionModeAction"));
    Ini.WriteString(KOptions, QStringLiteral("StyleName"), ActiveStyleName());
    // move() places the frame, so the frame's place is stored, not the inner one.
    const QRect Normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    const QPoint Place = NormalFramePosition(this);
    Ini.WriteInteger(QStringLiteral("Position"), QStringLiteral("Left"), Place.x());
    Ini.WriteInteger(QStringLiteral("Position"), QStringLiteral("Top"), Place.y());
    Ini.WriteInteger(QStringLiteral("Size"), QStringLiteral("Width"), Normal.width());
    Ini.WriteInteger(QStringLiteral("Size"), QStringLiteral("Height"), Normal.height());
    // Erased first so that connections closed since the last save do not return at the next start.
    Ini.EraseSection(QStringLiteral("OpenConnections"));
    const QList<QWidget*> All = Pages();
    // The key is the page index, so keys can have gaps: browsers at pages 0 and 3 give keys 0 and
    // 3. ReadIniFile uses only the values and their order. Editor pages are not stored.
    for (int I = 0; I < All.size(); ++I)
      if (TSchemaBrowserPage* S = SchemaBrowserOf(All[I]))
        Ini.WriteString(QStringLiteral("OpenConnections"), QString::number(I),
                        EncodeString(S->GetConnectString() + QStringLiteral("||") + S->SchemaParam()));
    auto WriteLines = [&Ini](const QString& Section, const QStringList& Lines) {
      Ini.EraseSection(Section);
      for (const QString& Line : Lines) {
        // Splits at the first "=", so "a=b=c" is stored as key "a" with value "b=c". A line
        // without "=" becomes a key with an empty value, and a line with an empty key is left out.
        const int Eq = Line.indexOf(QLatin1Char('='));
        const QString Key = Eq >= 0 ? Line.left(Eq) : Line;
        if (!Key.isEmpty()) Ini.WriteString(Section, Key, Eq >= 0 ? Line.mid(Eq + 1) : QString());
      }
    };
    WriteLines(QStringLiteral("SQLParameters"), FSQLParameters);
    WriteLines(QStringLiteral("SQLFilters"), FSQLFilters);
    WriteLines(QStringLiteral("SQLSorts"), FSQLSorts);
    Ini.UpdateFile();
  } catch (const std::exception&) {
    // A read-only or broken ini file never stops the close.
  }
}

void TMainForm::closeEvent(QCloseEvent* Event) {
  // Searches that fill an output tab are asked to stop.
  for (QWidget* Page : Pages())
    if (TSQLEditorPage* E = SQLEditorOf(Page))
      if (E->OutputProcessingTabSheet()) E->CloseOutputTabSheet();
  // The settings are written first (unless "-noini"); a failure there never
  // keeps the pages from being asked about unsaved documents and transactions.
  if (!FNoIni) {
    try {
      OptionsContainer()->WriteIniFile();
    } catch (const std::exception&) {
    }
    WriteIniFile();
  }
  // Raised before the timer stops, so the questions asked while pages close cannot start it again
  // and run SetFields on a half-closed window.
  FEventsReleased = true;
  FUpdateTimer->stop();
  qApp->removeEventFilter(this);
  while (FPageControl->count() > 0) {
    // ClosePage works on the current page, so the last one is made current on each turn. False
    // means the questions are asked without a way to cancel.
    FPageControl->setCurrentIndex(FPageControl->count() - 1);
    try {
      ClosePage(false);
    } catch (const std::exception&) {
      // A page whose closing throws is dropped without further questions; otherwise the loop would
      // meet it again and never end.
      ReleasePage(FPageControl->currentWidget());
    }
  }
  // Freed only when no page is left, since page code reads the shared options.
  FreeTidewellOptions();
  FreeOptionsContainer();
  Event->accept();
}

void TMainForm::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
  PositionProgressBar();
}

void TMainForm::changeEvent(QEvent* Event) {
  QMainWindow::changeEvent(Event);
  // The event arrives both when the window gains and when it loses activation; only the gain
  // matters here. Focus then returns to the editor, so typing can continue after switching from
  // another program.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow()) {
    SetMainMenuOptions();
    if (TSQLEditorPage* E = ActiveSQLEditorFrame())
      if (E->GetActiveDocumentFound()) E->FocusActiveEditor();
  }
}

void TMainForm::SetMainMenuOptions() {
  // A failure here is swallowed because this runs during the first show and on each activation,
  // and neither should stop over the look of the menu.
  try {
    OptionsContainer()->AssignTo(FActionMainMenuBar);
  } catch (const std::exception&) {
  }
}

void TMainForm::SetStatusBarOptions() {
  try {
    OptionsContainer()->AssignTo(FStatusBar);
  } catch (const std::exception&) {
  }
}

void TMainForm::SetPageControlOptions() {
  const TQuilletOptionsContainer* O = OptionsContainer();
  // Document mode can only be switched off here: with the option on, the current mode is kept as
  // it is.
  FPageControl->setDocumentMode(!O->ConnectionDoubleBuffered ? false : FPageControl->documentMode());
  FPageControl->tabBar()->setExpanding(false);
  // Works the opposite way to the multi-line option: scroll buttons appear only when that option
  // is off.
  FPageControl->setUsesScrollButtons(!O->ConnectionMultiLine);
  FPageControl->SetShowCloseButton(O->ConnectionShowCloseButton);
  // Makes a right click emit customContextMenuRequested instead of going to the widget's own
  // context menu handling.
  FPageControl->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Applies changed options to the tabs first and then to each open browser and editor; history
// pages are left as they are.
void TMainForm::UpdateMarginsAndControls() {
  SetPageControlOptions();
  for (QWidget* Page : Pages()) {
    if (TSchemaBrowserPage* S = SchemaBrowserOf(Page)) S->UpdateMarginsAndControls(OptionsContainer()->ConnectionDoubleBuffered);
    else if (TSQLEditorPage* E = SQLEditorOf(Page)) E->UpdateMarginsAndControls();
  }
}
