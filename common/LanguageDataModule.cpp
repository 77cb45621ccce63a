/*
 * Supplies the program's texts in two ways: built-in catalogues looked up by item name, and
 * translation of a widget tree from an ini-style language file. The catalogue getters all pass
 * through Text, which differs for them only in the holder it searches. UpdateLanguage settles the
 * language, opens its file, sets the window title, then flattens the tree with CollectOwned and
 * hands each object to TranslateComponent. Every lookup uses the section named after the root
 * control, and an absent entry leaves the present text alone. The folder override is the one piece
 * of state guarded by a mutex.
 */
#include "common/LanguageDataModule.h"

#include "common/IniFile.h"
#include "common/IniPersist.h"
#include "common/RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMutex>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace {

// Held for each read and write of GFolderOverride, which is copied while the lock is still held.
QMutex GFolderLock;
QString GFolderOverride;

// Trims what the catalogues' line joins and stray control characters leave.
QString TrimControls(const QString& S) {
  // [B, E) is the part to keep, in UTF-16 units: "  ab\n" ends with B = 2, E = 4 and gives "ab".
  // Breaks between lines survive because both loops stop at the first unit above 0x20. For an
  // all-blank text B meets E and the result is empty.
  qsizetype B = 0, E = S.size();
  while (B < E && S[B].unicode() <= 0x20) ++B;
  while (E > B && S[E - 1].unicode() <= 0x20) --E;
  return S.mid(B, E - B);
}

TVXMultiStringHolder* MakeHolder(QObject* Owner, const char* Name) {
  auto* H = new TVXMultiStringHolder(Owner);
  H->setObjectName(QString::fromLatin1(Name));
  return H;
}

// The QTabWidget whose page W is, if any.
QTabWidget* TabWidgetOfPage(QWidget* W) {
  // QTabWidget keeps its pages inside a QStackedWidget of its own, so the tab widget is the page's
  // grandparent. A stack used by itself fails the second cast.
  auto* Stack = qobject_cast<QStackedWidget*>(W->parentWidget());
  if (!Stack) return nullptr;
  auto* Tabs = qobject_cast<QTabWidget*>(Stack->parentWidget());
  return Tabs && Tabs->indexOf(W) >= 0 ? Tabs : nullptr;
}

// Every object the control holds, in creation order, depth first; separate
// windows (dialogs, pop-ups parented to it) translate themselves.
void CollectOwned(QObject* Parent, QList<QObject*>& Out) {
  for (QObject* Child : Parent->children()) {
    if (auto* W = qobject_cast<QWidget*>(Child); W && W->isWindow()) continue;
    Out << Child;
    // A radio group's buttons are its items: it rebuilds them itself.
    if (!qobject_cast<TVXRadioGroup*>(Child)) CollectOwned(Child, Out);
  }
}

// Applies the entries keyed by the object's name. The order of the type tests matters: the first
// match decides, so derived classes must come before their bases, and a tab page is recognised
// before the group box and item view tests are reached.
void TranslateComponent(const TBigIniFile& Lng, const QString& Section, QObject* C) {
  const QString Name = C->objectName();
  if (Name.isEmpty()) return;
  auto Value = [&](const QString& Key) { return Lng.ReadString(Section, Key, QString()); };
  const QString V = Value(Name);

  if (auto* W = qobject_cast<QWidget*>(C)) {
    // Check boxes and radio buttons are also QAbstractButtons; tested after the general button
    // branch, they would never get here.
    if (qobject_cast<QCheckBox*>(W)) {
      if (!V.isEmpty()) static_cast<QCheckBox*>(W)->setText(QLatin1Char(' ') + V);
    } else if (qobject_cast<QRadioButton*>(W)) {
      // Radio buttons stand alone only inside radio groups, which carry their texts.
    } else if (auto* B = qobject_cast<QAbstractButton*>(W)) {
      if (!V.isEmpty()) B->setText(V);
    } else if (auto* L = qobject_cast<QLabel*>(W)) {
      if (!V.isEmpty()) L->setText(V);
    } else if (QTabWidget* Tabs = TabWidgetOfPage(W)) {
      // The caption belongs to the tab widget, yet its key is the page's own name.
      if (!V.isEmpty()) Tabs->setTabText(Tabs->indexOf(W), V);
    } else if (auto* R = qobject_cast<TVXRadioGroup*>(W)) {
      if (!V.isEmpty()) {
        R->setTitle(V);
        // Items are read from keys with a running number until the first missing one: for a group
        // "Mode" with Mode0, Mode1 and Mode3, only the first two are added. The old items go as
        // soon as a title is found, so a section that translates the title has to list the items
        // too.
        R->ClearItems();
        for (int I = 0;; ++I) {
          const QString Item = Value(Name + QString::number(I));
          if (Item.isEmpty()) break;
          R->AddItem(Item);
        }
      }
    } else if (auto* G = qobject_cast<QGroupBox*>(W)) {
      if (!V.isEmpty()) G->setTitle(QLatin1Char(' ') + V + QLatin1Char(' '));
    } else if (auto* View = qobject_cast<QAbstractItemView*>(W)) {
      // Suffixes tell a view's entries apart: "List:h" is the tooltip and "List:0", "List:1" are
      // the column headers. A missing column number is skipped without ending the loop.
      const QString Hint = Value(Name + QStringLiteral(":h"));
      if (!Hint.isEmpty()) View->setToolTip(Hint);
      if (QAbstractItemModel* Model = View->model()) {
        for (int I = 0; I < Model->columnCount(); ++I) {
          const QString Column = Value(Name + QLatin1Char(':') + QString::number(I));
          if (!Column.isEmpty()) Model->setHeaderData(I, Qt::Horizontal, Column);
        }
      }
    }
    return;
  }
  if (auto* A = qobject_cast<QAction*>(C)) {
    // An action without a caption (a separator, an icon-only command) keeps none.
    if (!A->text().isEmpty() && !V.isEmpty()) A->setText(V);
    const QString Shortcut = Value(Name + QStringLiteral(":s"));
    // PortableText reads key names in Qt's fixed spelling, such as "Ctrl+S", so the file's
    // shortcuts don't depend on the platform's or Qt's own translation.
    if (!Shortcut.isEmpty()) A->setShortcut(QKeySequence::fromString(Shortcut, QKeySequence::PortableText));
    const QString Hint = Value(Name + QStringLiteral(":h"));
    if (!Hint.isEmpty()) {
      A->setToolTip(Hint);
      A->setStatusTip(Hint);
    }
  }
}

}  // namespace

// The QObject base is complete before the members are initialised, so this can already serve as
// the holders' parent, which later deletes them. FillCatalogues runs in the body, when all the
// holders exist.
TLanguageDataModule::TLanguageDataModule()
    : YesOrNoMultiStringHolder(MakeHolder(this, "YesOrNoMultiStringHolder")),
      MessageMultiStringHolder(MakeHolder(this, "MessageMultiStringHolder")),
      ErrorMessageMultiStringHolder(MakeHolder(this, "ErrorMessageMultiStringHolder")),
      WarningMessageMultiStringHolder(MakeHolder(this, "WarningMessageMultiStringHolder")),
      ConstantMultiStringHolder(MakeHolder(this, "ConstantMultiStringHolder")),
      FileTypesMultiStringHolder(MakeHolder(this, "FileTypesMultiStringHolder")),
      ConvertConstantMultiStringHolder(MakeHolder(this, "ConvertConstantMultiStringHolder")),
      TidewellMultiStringHolder(MakeHolder(this, "TidewellMultiStringHolder")) {
  setObjectName(QStringLiteral("LanguageDataModule"));
  FillCatalogues();
}

TLanguageDataModule::~TLanguageDataModule() = default;

// Lines "A", "B" and "" join to "A\nB\n" and come back as "A\nB". The exception for an unknown
// name passes through to the caller.
QString TLanguageDataModule::Text(const TVXMultiStringHolder* Holder, const QString& Name) {
  return TrimControls(Holder->GetStringsByName(Name).join(u'\n'));
}

QString TLanguageDataModule::GetYesOrNoMessage(const QString& Name) const { return Text(YesOrNoMultiStringHolder, Name); }
QString TLanguageDataModule::GetMessage(const QString& Name) const { return Text(MessageMultiStringHolder, Name); }
QString TLanguageDataModule::GetErrorMessage(const QString& Name) const {
  return Text(ErrorMessageMultiStringHolder, Name);
}
QString TLanguageDataModule::GetWarningMessage(const QString& Name) const {
  return Text(WarningMessageMultiStringHolder, Name);
}
QString TLanguageDataModule::GetConstant(const QString& Name) const { return Text(ConstantMultiStringHolder, Name); }
QString TLanguageDataModule::GetFileTypes(const QString& Name) const { return Text(FileTypesMultiStringHolder, Name); }
QString TLanguageDataModule::GetConvertConstant(const QString& Name) const {
  return Text(ConvertConstantMultiStringHolder, Name);
}
QString TLanguageDataModule::GetTidewell(const QString& Name) const { return Text(TidewellMultiStringHolder, Name); }

// Each call stores a new buffer that lives as long as the module, so two calls for one name return
// different pointers. Growth of the vector moves the unique_ptrs but not the arrays they own,
// which keeps earlier pointers valid.
const char16_t* TLanguageDataModule::GetPConstant(const QString& Name) {
  const QString S = GetConstant(Name);
  auto Buffer = std::make_unique<char16_t[]>(size_t(S.size()) + 1);
  std::copy(S.utf16(), S.utf16() + S.size(), Buffer.get());
  Buffer[size_t(S.size())] = u'\0';
  FHookedConstantsList.push_back(std::move(Buffer));
  return FHookedConstantsList.back().get();
}

// The static is built by the first call and destroyed at program exit; callers must not delete it.
TLanguageDataModule* LanguageDataModule() {
  static TLanguageDataModule Module;
  return &Module;
}

QString GetSelectedLanguage(const QString& Default) {
  const TBigIniFile Ini(GetIniFilename());
  return Ini.ReadString(QStringLiteral("Options"), QStringLiteral("Language"), Default);
}

// "English" passes; "a/b", "a\\b" and ".." don't. Both separators are refused on every platform,
// and so is an embedded NUL character.
bool IsBareFileName(const QString& Name) {
  return !Name.isEmpty() && Name != u"." && Name != u".." && !Name.contains(u'/') && !Name.contains(u'\\') &&
         !Name.contains(QChar(0));
}

QString GetLanguagesFolder() {
  {
    // The inner block releases the lock before the default path is worked out.
    QMutexLocker Lock(&GFolderLock);
    if (!GFolderOverride.isEmpty()) return GFolderOverride;
  }
  return QCoreApplication::applicationDirPath() + QStringLiteral("/Languages");
}

void SetLanguagesFolder(const QString& Folder) {
  QMutexLocker Lock(&GFolderLock);
  GFolderOverride = Folder;
}

void UpdateLanguage(QWidget* Control, const QString& Language) {
  if (!Control) return;
  // An explicit language wins over the stored one. With neither, Lang stays empty and nothing is
  // translated.
  QString Lang = Language.isEmpty() ? GetSelectedLanguage(QString()) : Language;
  if (Lang.isEmpty() || !IsBareFileName(Lang)) return;
  const QDir Folder(GetLanguagesFolder());
  if (!Folder.exists()) return;
  const QString FileName = Folder.filePath(Lang + QStringLiteral(".lng"));
  if (!QFileInfo::exists(FileName)) return;
  const TBigIniFile Lng(FileName);
  const QString Section = Control->objectName();
  const QString Caption = Lng.ReadString(Section, QStringLiteral("Caption"), QString());
  if (!Caption.isEmpty()) Control->setWindowTitle(Caption);
  QList<QObject*> Owned;
  // The list is complete before the first text changes, so a radio group that rebuilds its buttons
  // can't disturb the walk.
  CollectOwned(Control, Owned);
  for (QObject* C : Owned) TranslateComponent(Lng, Section, C);
}
