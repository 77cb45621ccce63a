#include "common/OptionsContainer.h"

#include "common/IniFile.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStatusBar>

#include <algorithm>
#include <mutex>

namespace {

const QString KOptions = QStringLiteral("Options");

std::vector<TOptionsContainer::TAssignTarget>& AssignTargets() {
  static std::vector<TOptionsContainer::TAssignTarget> Targets;
  return Targets;
}

std::unique_ptr<TQuilletOptionsContainer>& Instance() {
  static std::unique_ptr<TQuilletOptionsContainer> Options;
  return Options;
}

QFont MenuFont() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) return QApplication::font("QMenu");
  if (QGuiApplication::instance()) return QGuiApplication::font();
  return QFont();
}

// Keys of section "Options" written by earlier versions.
void DeleteObsoleteKeys(std::initializer_list<const char*> Keys) {
  TBigIniFile Ini(GetIniFilename());
  for (const char* Key : Keys) Ini.DeleteKey(KOptions, QString::fromLatin1(Key));
  Ini.UpdateFile();
}

// The built-in font defaults are Windows families. On a fresh start, where
// such a family is not installed, the default becomes the DejaVu family of the
// same kind; a family the ini file holds is the user's and is kept as stored.
QString InstalledDefaultFamily(const QString& Family, bool FixedPitch) {
  if (!QGuiApplication::instance() || QFontDatabase::hasFamily(Family)) return Family;
  const QString Mapped = FixedPitch ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans");
  return QFontDatabase::hasFamily(Mapped) ? Mapped : Family;
}

}  // namespace

#define QUILLET_OPTION_ENTRY(Owner, Type, Member, Key, Default) \
  IniProperty(&Owner::Member, IniValueAttribute(KOptions, QStringLiteral(Key), Default)),
#define QUILLET_BASE_ENTRY(Type, Member, Key, Default) QUILLET_OPTION_ENTRY(TOptionsContainer, Type, Member, Key, Default)
#define QUILLET_PROGRAM_ENTRY(Type, Member, Key, Default) \
  QUILLET_OPTION_ENTRY(TQuilletOptionsContainer, Type, Member, Key, Default)

EAssignError::EAssignError(const QString& Message) : std::runtime_error(Message.toStdString()) {}

const std::vector<TIniProperty>& TOptionsContainer::ClassIniProperties() {
  static const std::vector<TIniProperty> Table{QUILLET_BASE_OPTIONS(QUILLET_BASE_ENTRY)};
  return Table;
}

std::vector<const TIniProperty*> TOptionsContainer::IniProperties() const {
  std::vector<const TIniProperty*> List;
  for (const TIniProperty& P : ClassIniProperties()) List.push_back(&P);
  return List;
}

const std::vector<TIniProperty>& TQuilletOptionsContainer::ClassIniProperties() {
  static const std::vector<TIniProperty> Table{QUILLET_PROGRAM_OPTIONS(QUILLET_PROGRAM_ENTRY)};
  return Table;
}

std::vector<const TIniProperty*> TQuilletOptionsContainer::IniProperties() const {
  std::vector<const TIniProperty*> List = TOptionsContainer::IniProperties();
  for (const TIniProperty& P : ClassIniProperties()) List.push_back(&P);
  return List;
}

void TOptionsContainer::RegisterAssignTarget(TAssignTarget Target) {
  AssignTargets().push_back(std::move(Target));
}

namespace {

// The height a status bar needs for its panels in its font: the bar puts a few pixels above its
// row (Qt's status bar keeps 3), and the row is as tall as its tallest shown panel or a line of
// text. A fixed height below that cuts the panels' lower edge.
int StatusBarHeightFor(const QStatusBar& Bar) {
  int Row = QFontMetrics(Bar.font()).height();
  for (const QWidget* W : Bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!W->isWindow() && W->isVisibleTo(&Bar)) Row = std::max(Row, W->sizeHint().height());
  return Row + 3 + 2;
}

}  // namespace

void TOptionsContainer::AssignTo(QObject* Dest) const {
  if (!Dest) throw EAssignError(QStringLiteral("Cannot assign options to nil"));
  for (const TAssignTarget& Target : AssignTargets())
    if (Target(*this, Dest)) return;
  if (auto* Bar = qobject_cast<QStatusBar*>(Dest)) {
    // With the system font the bar keeps whatever font and height it has.
    if (!StatusBarUseSystemFont) {
      QFont Font = Bar->font();
      Font.setFamily(StatusBarFontName);
      if (StatusBarFontSize > 0) Font.setPointSize(StatusBarFontSize);
      Bar->setFont(Font);
      Bar->setFixedHeight(std::max(StatusBarFontSize + 11, StatusBarHeightFor(*Bar)));
    }
    return;
  }
  throw EAssignError(QStringLiteral("Cannot assign a TOptionsContainer to a %1")
                         .arg(QString::fromLatin1(Dest->metaObject()->className())));
}

void TOptionsContainer::ReadIniFile() {
  TIniPersist::Load(GetIniFilename(), *this);
  const QFont Menu = MenuFont();
  const int MenuSize = Menu.pointSize() > 0 ? Menu.pointSize() : 9;
  const TBigIniFile Ini(GetIniFilename());
  MainMenuSystemFontName = Ini.ReadString(KOptions, QStringLiteral("MainMenuSystemFontName"), Menu.family());
  MainMenuSystemFontSize = Ini.ReadInteger(KOptions, QStringLiteral("MainMenuSystemFontSize"), MenuSize);
  const struct {
    QString* Member;
    const char* Key;
    bool FixedPitch;
  } Fonts[] = {{&FontName, "FontName", true},
               {&MarginFontName, "MarginFontName", true},
               {&MinimapFontName, "MinimapFontName", true},
               {&MainMenuFontName, "MainMenuFontName", false},
               {&StatusBarFontName, "StatusBarFontName", false}};
  for (const auto& F : Fonts)
    if (!Ini.ValueExists(KOptions, QString::fromLatin1(F.Key))) *F.Member = InstalledDefaultFamily(*F.Member, F.FixedPitch);
}

void TOptionsContainer::WriteIniFile() {
  DeleteObsoleteKeys({"ExtraLineSpacing", "MarginAutoSize", "MarginWidth", "MarginVisible", "MinimapFontFactor",
                      "UseSystemFont"});
  TIniPersist::Save(GetIniFilename(), *this);
}

void TQuilletOptionsContainer::WriteIniFile() {
  TOptionsContainer::WriteIniFile();
  DeleteObsoleteKeys({"MarginLineNumbers", "ObjectCreationAndModificationTimestamp"});
}

TQuilletOptionsContainer* OptionsContainer() {
  auto& Options = Instance();
  if (!Options) Options = std::make_unique<TQuilletOptionsContainer>();
  return Options.get();
}

void FreeOptionsContainer() { Instance().reset(); }
