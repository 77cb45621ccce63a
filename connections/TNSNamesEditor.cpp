/*
 * Implements a single-window editor for tnsnames.ora with a text pane, an outline of its aliases,
 * a search bar and printing. The constructor builds the widgets and registers the commands by
 * name; Open then restores the window place, applies the options and loads the client's file.
 * LoadFile fills the editor and the outline, and SaveFile ends by loading the file again so the
 * two match. A trailing "~" on FTNSNamesFileName marks unsaved edits: EditorChanged adds it, and
 * undoing everything, loading or saving takes it off. A timer keeps command states and status
 * panels in step with the editor.
 */
#include "connections/TNSNamesEditor.h"

#include "common/FileDialogs.h"
#include "common/GeneralLib.h"
#include "common/HandlerGuard.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"
#include "common/OptionsContainer.h"
#include "connections/TNSNamesOutline.h"
#include "controls/EditorStyle.h"
#include "controls/VXControls.h"
#include "controls/VXImageList.h"
#include "controls/VXInkEdit.h"
#include "db/OraServer.h"
#include "editor/InkTypes.h"
#include "editor/print/InkEditPrint.h"
#include "controls/PrintPreview.h"
#include "editor/print/InkEditPrintPreview.h"
#include "editor/search/InkEditRegexSearch.h"
#include "editor/search/InkEditSearch.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDialog>
#include <QPrinter>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Data kept on each outline item: its kind, its character offset in the editor text, and whether
// its children have already been built.
constexpr int KKindRole = Qt::UserRole + 1;
constexpr int KPositionRole = Qt::UserRole + 2;
constexpr int KExpandedRole = Qt::UserRole + 3;

// The form deletes itself on close. QPointer then turns null, so the next TNSNamesEditorForm call
// creates a new window instead of returning a dangling pointer.
QPointer<TTNSNamesEditorForm>& Instance() {
  static QPointer<TTNSNamesEditorForm> Form;
  return Form;
}

// A missing translation must not keep the window from opening, so both an empty result and an
// exception end in the built-in fallback text.
QString Catalogue(const char* Name, const char* Fallback, bool FileTypes = false) {
  try {
    const QString T = FileTypes ? LanguageDataModule()->GetFileTypes(QString::fromLatin1(Name))
                                : LanguageDataModule()->GetConstant(QString::fromLatin1(Name));
    if (!T.isEmpty()) return T;
  } catch (...) {
  }
  return QString::fromLatin1(Fallback);
}

QString Filter() {
  return QStringLiteral("All Files (*.*)|*.*|") +
         Catalogue("SQLNet", "SQL*Net configuration files (*.ora)", true) + QStringLiteral("|*.ora");
}

}  // namespace

TTNSNamesEditorForm* TNSNamesEditorForm() {
  auto& Form = Instance();
  if (!Form) Form = new TTNSNamesEditorForm(QApplication::activeWindow());
  return Form;
}

TTNSNamesEditorForm::TTNSNamesEditorForm(QWidget* Parent) : QMainWindow(Parent, Qt::Window) {
  setObjectName(QStringLiteral("TNSNamesEditorForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(ApplicationIcon());

  // Editor.
  InkEdit = new TVXInkEdit(this);
  InkEdit->setObjectName(QStringLiteral("InkEdit"));
  InkEdit->SetOptions(InkEdit->Options() + eoAltSetsColumnMode + eoAutoIndent + eoDragDropEditing +
                      eoEnhanceEndKey + eoGroupUndo + eoScrollPastEol + eoShowScrollHint + eoSmartTabDelete +
                      eoSmartTabs + eoTabsToSpaces + eoTrimTrailingSpaces);
  InkEdit->SetWantTabs(true);
  InkEdit->Gutter().SetShowLineNumbers(true);
  InkEdit->Gutter().SetAutoSize(true);
  FPlainSearch = new TInkEditSearch(this);
  FRegexSearch = new TInkEditRegexSearch(this);
  InkEdit->SetSearchEngine(FPlainSearch);
  // This also runs for changes made by LoadFile, which is why EditorChanged checks FLoading.
  InkEdit->OnChange = [this](TCustomInkEdit*) { EditorChanged(); };
  InkEdit->installEventFilter(this);

  // Outline.
  VirtualDrawTree = new QTreeWidget(this);
  VirtualDrawTree->setObjectName(QStringLiteral("VirtualDrawTree"));
  VirtualDrawTree->setHeaderHidden(true);
  VirtualDrawTree->setTextElideMode(Qt::ElideRight);
  connect(VirtualDrawTree, &QTreeWidget::itemExpanded, this, Guarded([this](QTreeWidgetItem* I) { ExpandAlias(I); }));
  connect(VirtualDrawTree, &QTreeWidget::itemClicked, this, Guarded([this](QTreeWidgetItem* I) { SelectEntry(I); }));

  // Search bar.
  SearchPanel = new QWidget(this);
  SearchPanel->setObjectName(QStringLiteral("SearchPanel"));
  auto* SearchLayout = new QHBoxLayout(SearchPanel);
  SearchLayout->setContentsMargins(2, 2, 2, 2);
  SearchForEdit = new TVXEdit(SearchPanel);
  SearchForEdit->setObjectName(QStringLiteral("SearchForEdit"));
  CaseSensitiveCheckBox = new TVXCheckBox(QStringLiteral("Case sensitive"), SearchPanel);
  WholeWordsCheckBox = new TVXCheckBox(QStringLiteral("Whole words"), SearchPanel);
  RegularExpressionCheckBox = new TVXCheckBox(QStringLiteral("Regular expression"), SearchPanel);
  SearchLayout->addWidget(SearchForEdit, 1);
  SearchPanel->hide();

  // Commands.
  auto* Tools = addToolBar(QStringLiteral("ActionToolBar"));
  Tools->setObjectName(QStringLiteral("ActionToolBar"));
  // Creates and registers a command, connects its handler and returns it, leaving the caller to
  // place it on the toolbar or the search bar.
  auto Add = [&](const char* Name, const char* Caption, const char* Hint, const char* Key, int Image,
                 auto Handler) {
    QAction* A = AddAction(QString::fromLatin1(Name), QString::fromLatin1(Caption), QString::fromLatin1(Hint),
                           QString::fromLatin1(Key), Image);
    connect(A, &QAction::triggered, this, Handler);
    return A;
  };
  Tools->addAction(Add("FileOpenAction", "Open...", "Open an existing tnsnames.ora file", "", 135, [this] {
    // The dialog leaves the chosen names in Files, so an empty list is treated like a cancel.
    if (OpenFiles(this, QFileInfo(FTNSNamesFileName).absolutePath(), Filter(), Catalogue("Open", "Open")) &&
        !Files.isEmpty())
      LoadFile(Files.first());
  }));
  Tools->addAction(Add("FileSaveAction", "Save", "Save file", "", 167, [this] { SaveFile(false); }));
  Tools->addAction(Add("FileSaveAsAction", "Save As...", "Save with a new name", "", 169, [this] { SaveFile(true); }));
  InkEditPrint = new TInkEditPrint(this);
  Tools->addAction(Add("FilePrintAction", "Print...", "Print", "", 150, [this] { PrintActionExecute(); }));
  Tools->addAction(Add("FilePrintPreviewAction", "Print Preview", "", "", 148, [this] { PrintPreviewActionExecute(); }));
  Tools->addSeparator();
  Tools->addAction(Add("EditIncreaseIndentAction", "Increase Indent", "Increase indent", "", 100,
                       [this] { InkEdit->ExecuteCommand(610, QChar(), nullptr); }));
  Tools->addAction(Add("EditDecreaseIndentAction", "Decrease Indent", "Decrease indent", "", 101,
                       [this] { InkEdit->ExecuteCommand(611, QChar(), nullptr); }));
  Tools->addAction(Add("EditToggleCaseAction", "Toggle Case", "Toggle case", "", 25,
                       [this] { InkEdit->ExecuteCommand(627, QChar(), nullptr); }));
  Tools->addAction(Add("EditUndoAction", "Undo", "Undo the last action", "", 223, [this] { UndoStep(); }));
  Tools->addAction(Add("EditRedoAction", "Redo", "Redo the previously undone action", "", 160,
                       [this] { InkEdit->Redo(); }));
  Tools->addSeparator();
  // The work hangs on toggled rather than triggered, so the setChecked calls in Open apply the
  // setting too. The signal fires on a change of state; setting the state a button already has
  // runs nothing.
  auto Toggle = [&](const char* Name, const char* Caption, const char* Hint, int Image, auto Apply) {
    QAction* A = Add(Name, Caption, Hint, "", Image, [] {});
    A->setCheckable(true);
    connect(A, &QAction::toggled, this, Apply);
    Tools->addAction(A);
  };
  Toggle("ViewWordWrapAction", "Word Wrap", "Toggle word wrap", 237,
         [this](bool On) { InkEdit->WordWrap().SetEnabled(On); });
  Toggle("ViewLineNumbersAction", "Line Numbers", "Toggle line numbers", 119,
         [this](bool On) { InkEdit->Gutter().SetShowLineNumbers(On); });
  Toggle("ViewSpecialCharsAction", "Special Characters", "Toggle special characters", 144, [this](bool On) {
    InkEdit->SetOptions(On ? InkEdit->Options() + eoShowSpecialChars : InkEdit->Options() - eoShowSpecialChars);
  });
  Toggle("ViewSelectionModeAction", "Selection Mode",
         "Toggle selection mode. Also pressing Alt on editor will toggle selection mode.", 29,
         [this](bool On) { InkEdit->SetSelectionMode(On ? smColumn : smNormal); });
  Tools->addSeparator();
  // isHidden looks at the panel's own flag, so the command alternates between showing and hiding
  // the search bar.
  Tools->addAction(Add("SearchAction", "Search", "", "Ctrl+F", 81, [this] { ShowSearch(SearchPanel->isHidden()); }));
  QAction* Next = Add("SearchFindNextAction", "Find Next", "Find the next matching text", "F3", 84,
                      [this] { Search(false); });
  QAction* Previous = Add("SearchFindPreviousAction", "Find Previous", "Find the previous matching text", "Shift+F3",
                          83, [this] { Search(true); });
  QAction* Clear = Add("SearchClearAction", "Clear", "", "", 58, [this] { SearchForEdit->clear(); });
  QAction* CloseSearch = Add("SearchCloseAction", "Close", "Close Search", "", 85, [this] { ShowSearch(false); });
  // The buttons share the QAction objects, so enabling or disabling a command in UpdateStatus
  // reaches its button as well.
  for (QAction* A : {Next, Previous, Clear, CloseSearch}) {
    auto* B = new QToolButton(SearchPanel);
    B->setDefaultAction(A);
    B->setAutoRaise(true);
    SearchLayout->addWidget(B);
  }
  SearchLayout->addWidget(CaseSensitiveCheckBox);
  SearchLayout->addWidget(WholeWordsCheckBox);
  SearchLayout->addWidget(RegularExpressionCheckBox);
  // Searches while the user types. Each change restarts at the top, so extending "or" to "ora" can
  // still match at the place already found instead of skipping past it.
  connect(SearchForEdit, &QLineEdit::textChanged, this, Guarded([this] {
    InkEdit->SetCaretXY({1, 1});
    Search(false);
  }));

  // Layout: outline | (search bar over editor).
  auto* Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->addWidget(VirtualDrawTree);
  auto* Right = new QWidget(Splitter);
  auto* RightLayout = new QVBoxLayout(Right);
  RightLayout->setContentsMargins(0, 0, 0, 0);
  RightLayout->setSpacing(0);
  RightLayout->addWidget(SearchPanel);
  RightLayout->addWidget(InkEdit, 1);
  Splitter->addWidget(Right);
  Splitter->setSizes({257, 600});
  // Extra width goes to the editor side when the window grows; the outline keeps its size.
  Splitter->setStretchFactor(1, 1);
  setCentralWidget(Splitter);

  // Status bar: caret, insert mode, modified mark, hint.
  for (int I = 0; I < 4; ++I) {
    auto* Panel = new QLabel(statusBar());
    Panel->setObjectName(QStringLiteral("StatusPanel%1").arg(I));
    // The first three panels get a minimum width so they do not jump as their text changes; the
    // last one stretches to hold the hints.
    if (I < 3) Panel->setMinimumWidth(90);
    statusBar()->addWidget(Panel, I == 3 ? 1 : 0);
    FPanels << Panel;
  }
  // Command states and panels follow the editor; a short timer coalesces the updates.
  FStatusTimer = new QTimer(this);
  FStatusTimer->setInterval(100);
  connect(FStatusTimer, &QTimer::timeout, this, Guarded([this] { UpdateStatus(); }));
  FStatusTimer->start();
  UpdateCaption();
  // Must come after all commands and panels exist, since it looks them up by name and index.
  UpdateStatus();
}

TTNSNamesEditorForm::~TTNSNamesEditorForm() = default;

// Registers the command under its object name in FActions, the table through which UpdateStatus
// and Open reach it. A name used twice would replace the earlier entry.
QAction* TTNSNamesEditorForm::AddAction(const QString& Name, const QString& Caption, const QString& Hint,
                                        const QString& Shortcut, int ImageIndex) {
  auto* A = new QAction(ImageListIcon(ImageIndex), Caption, this);
  A->setObjectName(Name);
  A->setStatusTip(Hint);
  // A command without a hint shows its caption as the tool tip, while its status tip stays empty.
  A->setToolTip(Hint.isEmpty() ? Caption : Hint);
  if (!Shortcut.isEmpty()) {
    A->setShortcut(QKeySequence(Shortcut));
    A->setShortcutContext(Qt::WindowShortcut);
  }
  // Adding the action to the window itself keeps its shortcut working even when its button sits in
  // the hidden search bar, as with F3 for Find Next.
  addAction(A);
  FActions.insert(Name, A);
  return A;
}

// An index outside the existing panels gives an empty string rather than an access out of range.
QString TTNSNamesEditorForm::StatusPanelText(int Panel) const {
  return Panel >= 0 && Panel < FPanels.size() ? FPanels[Panel]->text() : QString();
}

void TTNSNamesEditorForm::UpdateCaption() {
  setWindowTitle(QStringLiteral("TNSNames Editor - [%1]").arg(FTNSNamesFileName));
}

// Polled every 100 ms, so it should stay cheap and free of side effects on the text.
void TTNSNamesEditorForm::UpdateStatus() {
  const bool Sel = InkEdit->SelAvail();
  Action(QStringLiteral("FileSaveAction"))->setEnabled(InkEdit->Modified());
  for (const char* N : {"EditIncreaseIndentAction", "EditDecreaseIndentAction", "EditToggleCaseAction"})
    Action(QString::fromLatin1(N))->setEnabled(Sel);
  Action(QStringLiteral("EditUndoAction"))->setEnabled(InkEdit->CanUndo());
  Action(QStringLiteral("EditRedoAction"))->setEnabled(InkEdit->CanRedo());
  const bool HasSearch = !SearchForEdit->text().isEmpty();
  Action(QStringLiteral("SearchFindNextAction"))->setEnabled(HasSearch);
  Action(QStringLiteral("SearchFindPreviousAction"))->setEnabled(HasSearch);
  auto Set = [this](int Panel, const QString& Text) {
    // Writes a label only when its text differs, which avoids needless repaints at ten calls a
    // second.
    if (FPanels[Panel]->text() != Text) FPanels[Panel]->setText(Text);
  };
  Set(0, QStringLiteral("%1: %2").arg(InkEdit->CaretY()).arg(InkEdit->CaretX()));
  Set(1, InkEdit->InsertMode() ? QStringLiteral("Insert") : QStringLiteral("Overwrite"));
  Set(2, InkEdit->Modified() ? QStringLiteral("Modified") : QString());
}

// Without saved values the window takes half the screen and is centred: on 1920 by 1080 that is
// 960 by 540 at left 480, top 270. Size is read before position because the default position
// depends on it.
void TTNSNamesEditorForm::Open() {
  const TBigIniFile Ini(GetIniFilename());
  const QRect Screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                        : QRect(0, 0, 1024, 768);
  const int W = Ini.ReadInteger(QStringLiteral("TNSNamesEditorSize"), QStringLiteral("Width"),
                                qRound(Screen.width() / 2.0));
  const int H = Ini.ReadInteger(QStringLiteral("TNSNamesEditorSize"), QStringLiteral("Height"),
                                qRound(Screen.height() / 2.0));
  const int L = Ini.ReadInteger(QStringLiteral("TNSNamesEditorPosition"), QStringLiteral("Left"), (Screen.width() - W) / 2);
  const int T = Ini.ReadInteger(QStringLiteral("TNSNamesEditorPosition"), QStringLiteral("Top"), (Screen.height() - H) / 2);
  resize(W, H);
  move(LeftInsideWorkArea(L, W), T);
  const TQuilletOptionsContainer& O = *OptionsContainer();
  OptionsContainer()->AssignTo(InkEdit);
  UpdateInkEditStyle(InkEdit);
  Action(QStringLiteral("ViewWordWrapAction"))->setChecked(O.EnableWordWrap);
  Action(QStringLiteral("ViewLineNumbersAction"))->setChecked(O.EnableLineNumbers);
  Action(QStringLiteral("ViewSpecialCharsAction"))->setChecked(O.EnableSpecialChars);
  Action(QStringLiteral("ViewSelectionModeAction"))->setChecked(O.EnableSelectionMode);
  // The access layer knows where the client's tnsnames file is.
  LoadFile(oradb::TnsNames::FileName());
  show();
  raise();
  activateWindow();
}

// An empty or missing name returns quietly and leaves the present text, caption and outline as
// they are. SaveFile also calls this to rebuild the outline from the text just written.
void TTNSNamesEditorForm::LoadFile(const QString& FileName) {
  if (FileName.isEmpty() || !QFileInfo::exists(FileName)) return;
  // Keeps EditorChanged from marking the freshly loaded text as edited. The flag is cleared on an
  // exception too; otherwise later edits would go unnoticed.
  FLoading = true;
  try {
    InkEdit->LoadFromFile(FileName);
  } catch (...) {
    FLoading = false;
    throw;
  }
  FLoading = false;
  // From here an empty undo list means the text equals the file, which UndoStep relies on.
  InkEdit->ClearUndo();
  InkEdit->SetModified(false);
  // Assigned after the load has succeeded, so a failed load keeps the earlier name. This also
  // drops any "~" mark.
  FTNSNamesFileName = FileName;
  UpdateCaption();
  // Painting is held back while the items are replaced, so a long alias list does not redraw for
  // each entry.
  VirtualDrawTree->setUpdatesEnabled(false);
  VirtualDrawTree->clear();
  for (const TTNSNamesNode& N : TNSNamesAliases(InkEdit->Text())) {
    auto* Item = new QTreeWidgetItem(VirtualDrawTree);
    Item->setText(0, N.Name);
    Item->setData(0, KKindRole, N.Kind);
    Item->setData(0, KPositionRole, N.Position);
    Item->setIcon(0, ImageListIcon(44));
    // The children are not built until the alias is opened. Without a forced indicator the item
    // would look like a leaf and offer nothing to expand.
    Item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  }
  VirtualDrawTree->setUpdatesEnabled(true);
}

// Builds the children of an alias on its first expansion. Kind 0 marks an alias here; other kinds
// and aliases already filled are left alone.
void TTNSNamesEditorForm::ExpandAlias(QTreeWidgetItem* Item) {
  if (!Item || Item->data(0, KKindRole).toInt() != 0 || Item->data(0, KExpandedRole).toBool()) return;
  // Set even when no children turn up, so the text is parsed once per item and opening it again
  // adds no duplicates.
  Item->setData(0, KExpandedRole, true);
  const QList<TTNSNamesNode> Children = TNSNamesChildren(InkEdit->Text(), Item->text(0), Item->data(0, KPositionRole).toInt());
  for (const TTNSNamesNode& N : Children) {
    auto* Child = new QTreeWidgetItem(Item);
    Child->setText(0, N.Name);
    Child->setData(0, KKindRole, N.Kind);
    Child->setData(0, KPositionRole, N.Position);
  }
  // Takes back the forced indicator once it is known that there is nothing below this alias.
  if (Children.isEmpty()) Item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Selects the name in the text: an item "ORCL" with position 120 sets the selection start to 120
// and its length to 4.
void TTNSNamesEditorForm::SelectEntry(QTreeWidgetItem* Item) {
  if (!Item) return;
  InkEdit->SetSelStart(Item->data(0, KPositionRole).toInt());
  InkEdit->SetSelLength(int(Item->text(0).size()));
}

// The first edit turns "tnsnames.ora" into "tnsnames.ora~" and refreshes the caption; the check
// stops later edits from adding further marks. Code that needs the real file name has to strip the
// mark, as SaveFile does.
void TTNSNamesEditorForm::EditorChanged() {
  if (FLoading) return;
  if (!FTNSNamesFileName.contains(QLatin1Char('~'))) {
    FTNSNamesFileName += QLatin1Char('~');
    UpdateCaption();
  }
  InkEdit->viewport()->update();
}

void TTNSNamesEditorForm::UndoStep() {
  InkEdit->Undo();
  // Nothing left to undo means the text is back at its loaded state, so the modified flag and the
  // "~" mark both go.
  if (!InkEdit->CanUndo()) {
    InkEdit->SetModified(false);
    if (FTNSNamesFileName.endsWith(QLatin1Char('~'))) FTNSNamesFileName.chop(1);
    UpdateCaption();
  }
}

// Returns true once the file is written. A cancelled dialog, a character the encoding cannot hold
// or a write error returns false with the editor text untouched.
bool TTNSNamesEditorForm::SaveFile(bool SaveAs) {
  QString Name = FTNSNamesFileName;
  // Strips the edit mark when the first "~" is also the last character, so "PROGRA~1/tnsnames.ora"
  // stays whole. For an empty name both sides are -1, and chopping an empty string changes
  // nothing.
  if (Name.indexOf(QLatin1Char('~')) == Name.size() - 1) Name.chop(1);
  if (SaveAs || Name.isEmpty()) {
    int FilterIndex = 1;
    // The leading "::" is required: without it the name would resolve to this member function
    // instead of the file dialog.
    if (!::SaveFile(this, QFileInfo(Name).absolutePath(), Filter(), Catalogue("SaveAs", "Save As"), FilterIndex,
                    QFileInfo(Name).fileName(), QStringLiteral("ora")) ||
        Files.isEmpty()) {
      InkEdit->setFocus();
      return false;
    }
    Name = Files.first();
  }
  // Text the file's encoding cannot hold is refused, never replaced by "?".
  const TInkTextEncoding Encoding = InkEdit->Encoding().value_or(TInkTextEncoding::UTF8);
  const QString Text = InkEdit->Text();
  if (const qsizetype At = FirstUnencodable(Text, Encoding); At >= 0) {
    // The offset is turned into a line and column so that the message points to the place the user
    // must change.
    const TBufferCoord Where = InkEdit->CharIndexToRowCol(int(At));
    ShowErrorMessage(QStringLiteral("The file's encoding cannot hold the character at line %1, column %2; "
                                    "nothing was saved.")
                         .arg(Where.Line)
                         .arg(Where.Char));
    return false;
  }
  try {
    InkEdit->SaveToFile(Name);  // a temporary file renamed over the original
  } catch (const std::exception& E) {
    // Returning here leaves the undo history, the modified flag and the "~" mark in place, so the
    // user can try again or choose another name.
    ShowErrorMessage(QString::fromUtf8(E.what()));
    return false;
  }
  InkEdit->ClearUndo();
  InkEdit->SetModified(false);
  // The name is set before the reload because LoadFile returns early if the file cannot be found;
  // UpdateCaption below then still shows the saved name.
  FTNSNamesFileName = Name;
  LoadFile(Name);
  UpdateCaption();
  return true;
}

// Opening the bar takes the selected text as the search term and looks for it from the top.
// Closing it hands the focus back to the editor.
void TTNSNamesEditorForm::ShowSearch(bool Show) {
  SearchPanel->setVisible(Show);
  if (!Show) {
    InkEdit->setFocus();
    return;
  }
  if (InkEdit->SelAvail()) SearchForEdit->setText(InkEdit->SelText());
  SearchForEdit->setFocus();
  InkEdit->SetCaretXY({1, 1});
  // setText above starts a search by itself only if the term changed; this call covers reopening
  // the bar with the same term.
  Search(false);
}

// Finds the next or previous match and returns whether there was one. An empty term returns false
// without a beep. The engine and options are read from the check boxes on each call, so a changed
// box takes effect at the next search.
bool TTNSNamesEditorForm::Search(bool Backwards) {
  if (SearchForEdit->text().isEmpty()) return false;
  InkEdit->SetSearchEngine(RegularExpressionCheckBox->isChecked() ? static_cast<TInkEditSearchCustom*>(FRegexSearch)
                                                                  : FPlainSearch);
  TInkSearchOptions Options;
  if (CaseSensitiveCheckBox->isChecked()) Options = Options + ssoMatchCase;
  if (WholeWordsCheckBox->isChecked()) Options = Options + ssoWholeWord;
  if (Backwards) {
    Options = Options + ssoBackwards;
    // Back from the start of the current find, so it is not found again.
    if (InkEdit->SelAvail()) InkEdit->SetCaretXY(InkEdit->CharIndexToRowCol(InkEdit->SelStart()));
  }
  // The options ask for a find without replacing, so the replacement text is left empty.
  if (InkEdit->SearchReplace(SearchForEdit->text(), QString(), Options) > 0) return true;
  InformationBeep();
  // Nothing found: the selection collapses to its end (start when searching back).
  const int Start = InkEdit->SelStart(), Length = InkEdit->SelLength();
  // Start and length were read first because this call changes them. With a selection at 40 of
  // length 4, a forward search leaves the caret at 44 and a backward one at 40.
  InkEdit->SetSelLength(0);
  InkEdit->SetSelStart(Backwards ? Start : Start + Length);
  return false;
}

bool TTNSNamesEditorForm::event(QEvent* Event) {
  // Takes the hints of commands into the fourth panel. Left to QMainWindow, they would appear as
  // temporary status bar messages, which hide the other panels while shown.
  if (Event->type() == QEvent::StatusTip) {
    FPanels[3]->setText(static_cast<QStatusTipEvent*>(Event)->tip());
    return true;
  }
  return QMainWindow::event(Event);
}

bool TTNSNamesEditorForm::eventFilter(QObject* Watched, QEvent* Event) {
  // Alt alone on the editor switches a normal selection to column mode.
  if (Watched == InkEdit && Event->type() == QEvent::KeyPress) {
    const auto* K = static_cast<QKeyEvent*>(Event);
    // The comparison is exact, so Alt together with Ctrl or Shift does not switch. The key press
    // is still passed on afterwards.
    if (K->modifiers() == Qt::AltModifier && InkEdit->SelectionMode() == smNormal)
      InkEdit->SetSelectionMode(smColumn);
  }
  return QMainWindow::eventFilter(Watched, Event);
}

// Stores the window place under the keys that Open reads. A maximized, minimized or full-screen
// window is skipped, so its size does not replace the last normal one.
void TTNSNamesEditorForm::WritePlace() {
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
  TBigIniFile Ini(GetIniFilename());
  const QPoint Place = NormalFramePosition(this);
  Ini.WriteInteger(QStringLiteral("TNSNamesEditorSize"), QStringLiteral("Width"), width());
  Ini.WriteInteger(QStringLiteral("TNSNamesEditorSize"), QStringLiteral("Height"), height());
  Ini.WriteInteger(QStringLiteral("TNSNamesEditorPosition"), QStringLiteral("Left"), Place.x());
  Ini.WriteInteger(QStringLiteral("TNSNamesEditorPosition"), QStringLiteral("Top"), Place.y());
  Ini.UpdateFile();
}

void TTNSNamesEditorForm::closeEvent(QCloseEvent* Event) {
  // Failing to store the window place must not keep the window from closing, so standard
  // exceptions are dropped here.
  try {
    WritePlace();
  } catch (const std::exception&) {
  }
  FStatusTimer->stop();
  QMainWindow::closeEvent(Event);
}

// Sets up header, footer, text and title for both printing and preview.
TInkEditPrint* TTNSNamesEditorForm::PreparePrint() {
  THeader& H = InkEditPrint->Header();
  // The print component lives as long as the form, so without clearing, each run would add the
  // same header lines once more; the footer is cleared for the same reason.
  H.Clear();
  H.Add(FTNSNamesFileName, nullptr, taLeftJustify, 1);
  H.Add(QStringLiteral("Page: $PAGENUM$ of $PAGECOUNT$"), nullptr, taRightJustify, 1);
  TFooter& F = InkEditPrint->Footer();
  F.Clear();
  F.Add(QStringLiteral("Printed by Quillet"), nullptr, taLeftJustify, 1);
  F.Add(QStringLiteral("$DATE$ $TIME$"), nullptr, taRightJustify, 1);
  InkEditPrint->SetInkEdit(InkEdit);
  InkEditPrint->SetTitle(QFileInfo(FTNSNamesFileName).fileName());
  return InkEditPrint;
}

void TTNSNamesEditorForm::PrintActionExecute() {
  QPrinter Printer;
  if (!PrintDialog(this, &Printer, false)) return;
  // Runs after the dialog is accepted, so a cancel leaves the print component unchanged.
  PreparePrint();
  InkEditPrint->SetPrinter(&Printer);
  InkEditPrint->SetCopies(Printer.copyCount());
  InkEditPrint->SetSelectedOnly(Printer.printRange() == QPrinter::Selection);
  // A range such as 2 to 3 prints those pages; the other choices go through Print, with
  // SetSelectedOnly limiting it to the selection when that was picked.
  if (Printer.printRange() == QPrinter::PageRange) InkEditPrint->PrintRange(Printer.fromPage(), Printer.toPage());
  else InkEditPrint->Print();
  // Printer is a local object, so the component must let go of it before this method returns.
  InkEditPrint->SetPrinter(nullptr);
}

void TTNSNamesEditorForm::PrintPreviewActionExecute() {
  PreparePrint();
  // The preview uses the shared printer from GlobalPrinter instead of a local one, and the
  // component keeps it after the dialog closes.
  InkEditPrint->SetPrinter(GlobalPrinter());
  TPrintPreviewDialog* D = PrintPreviewDialog(this);
  D->InkEditPrintPreview->SetInkEditPrint(InkEditPrint);
  D->exec();
}
