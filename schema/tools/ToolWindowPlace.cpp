/*
 * Keeps a tool window's size and place between runs, under section names made from the caller's
 * prefix. Both functions must use the same prefix and keys.
 */
#include "schema/tools/ToolWindowPlace.h"

#include "common/GeneralLib.h"
#include "common/IniFile.h"
#include "common/IniPersist.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

void RestoreToolWindowPlace(QWidget* Window, const QString& Prefix) {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  const QRect S = Screen ? Screen->geometry() : QRect(0, 0, 1024, 768);
  const TBigIniFile Ini(GetIniFilename());
  const int W = Ini.ReadInteger(Prefix + QStringLiteral("Size"), QStringLiteral("Width"), int(std::lround(S.width() / 2.0)));
  const int H = Ini.ReadInteger(Prefix + QStringLiteral("Size"), QStringLiteral("Height"), int(std::lround(S.height() / 2.0)));
  // The default place is worked out from the size just read, so a stored size without a position
  // is still centred. On a 1920 x 1080 screen with nothing stored, the window is 960 x 540 at 480,
  // 270.
  const int L = Ini.ReadInteger(Prefix + QStringLiteral("Position"), QStringLiteral("Left"), (S.width() - W) / 2);
  const int T = Ini.ReadInteger(Prefix + QStringLiteral("Position"), QStringLiteral("Top"), (S.height() - H) / 2);
  Window->resize(W, H);
  Window->move(LeftInsideWorkArea(L, W), T);
}

void WriteToolWindowPlace(QWidget* Window, const QString& Prefix) {
  // Skipped so that the size of a maximized window does not replace the normal one.
  if (Window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
  TBigIniFile Ini(GetIniFilename());
  const QPoint Place = NormalFramePosition(Window);
  Ini.WriteInteger(Prefix + QStringLiteral("Size"), QStringLiteral("Width"), Window->width());
  Ini.WriteInteger(Prefix + QStringLiteral("Size"), QStringLiteral("Height"), Window->height());
  Ini.WriteInteger(Prefix + QStringLiteral("Position"), QStringLiteral("Left"), Place.x());
  Ini.WriteInteger(Prefix + QStringLiteral("Position"), QStringLiteral("Top"), Place.y());
  Ini.UpdateFile();
}
