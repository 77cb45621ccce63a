/*
 * Keeps the active style's name in one process-wide string and applies the matching style sheet to
 * the application. SetActiveStyle resets to the platform look or builds a path for LoadStyleFile,
 * which changes the name and sheet only once the file has opened, so a failed load leaves the
 * previous style in force. The colour, padding and size helpers work from the current state, so
 * their results can change after a style switch.
 */
#include "controls/StyleUtils.h"

#include "common/Dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QStyle>

#include <cmath>

namespace {

QString& StyleName() {
  static QString Name = QStringLiteral("Windows");
  return Name;
}

int Lightness(const QColor& C) { return C.red() + C.green() + C.blue(); }

}  // namespace

QString ActiveStyleName() { return StyleName(); }

bool StyleEnabled() { return StyleName().compare(QStringLiteral("Windows"), Qt::CaseInsensitive) != 0; }

QString StylesFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Styles/"); }

// Only the last extension is cut: "Dark.v2.qss" gives "Dark.v2".
QString StyleNameOfFile(const QString& FileName) { return QFileInfo(FileName).completeBaseName(); }

bool IsValidStyleFile(const QString& FileName) {
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly)) return false;
  return !File.readAll().trimmed().isEmpty();
}

bool LoadStyleFile(const QString& FileName) {
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly)) return false;
  const QString Sheet = QString::fromUtf8(File.readAll());
  // Named first: widgets reacting to the style change ask which style is active.
  StyleName() = StyleNameOfFile(FileName);
  if (auto* App = qobject_cast<QApplication*>(QCoreApplication::instance())) App->setStyleSheet(Sheet);
  return true;
}

bool SetActiveStyle(const QString& Name) {
  if (Name.isEmpty() || Name.compare(QStringLiteral("Windows"), Qt::CaseInsensitive) == 0) {
    StyleName() = QStringLiteral("Windows");
    if (auto* App = qobject_cast<QApplication*>(QCoreApplication::instance())) App->setStyleSheet(QString());
    return true;
  }
  return LoadStyleFile(StylesFolder() + Name + QStringLiteral(".qss"));
}

QColor LightenColor(const QColor& Color, double Factor) {
  auto Channel = [Factor](int C) {
    // For channel 100 and Factor 0.5 this is 100 + 62.5 = 162.5, which rounds to 162.
    const double V = std::nearbyint(C + Factor * (225 - C));  // default rounding: half to even
    return std::clamp(static_cast<int>(V), 0, 255);
  };
  return QColor(Channel(Color.red()), Channel(Color.green()), Channel(Color.blue()));
}

int GetStyledRightPadding() {
  if (!StyleEnabled()) return 3;
  const QColor Panel = QApplication::palette().color(QPalette::Window);
  // The sum of three channels runs from 0 to 765; a panel of 240, 240, 240 gives 720 and so
  // padding 2.
  return Lightness(Panel) > 500 ? 2 : 1;
}

void SetStyledFormSize(TDialog* Dialog) {
  if (!Dialog) return;
  // Two zeros mean that no size is recorded yet. Later calls start from the recorded size, so the
  // extra 10 pixels do not add up.
  if (Dialog->OrigWidth == 0 && Dialog->OrigHeight == 0) {
    Dialog->OrigWidth = Dialog->width();
    Dialog->OrigHeight = Dialog->height();
  }
  Dialog->resize(Dialog->OrigWidth + (StyleEnabled() ? 10 : 0), Dialog->OrigHeight);
}
