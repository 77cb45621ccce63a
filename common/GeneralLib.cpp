/*
 * Wraps desktop services and small window chores: the wait cursor, starting programs, opening
 * addresses, placing windows, sizing grids and wording times. LeftInsideWorkArea and
 * NormalFramePosition come in pairs, where one form reads the live screens or window and the other
 * does the arithmetic on plain values. The routines keep no state of their own between calls.
 * Those that take widgets must run on the GUI thread, as Qt requires.
 */
#include "common/GeneralLib.h"

#include "common/LanguageDataModule.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QHeaderView>
#include <QProcess>
#include <QScreen>
#include <QSysInfo>
#include <QTableWidget>
#include <QUrl>

#include <algorithm>

EOSError::EOSError(const QString& Message) : std::runtime_error(Message.toStdString()) {}

TWaitCursor::TWaitCursor() {
  // Under a plain QCoreApplication there is no cursor to set. FSet records whether one was set,
  // because Qt keeps override cursors on a stack and each restore must match one set; nested
  // objects therefore work.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FSet = true;
  }
}

TWaitCursor::~TWaitCursor() {
  if (FSet) QApplication::restoreOverrideCursor();
}

void RunCommand(const QString& Program, const QString& Argument) {
  // An empty argument is left out altogether, as the program would otherwise receive an empty
  // string as a parameter.
  const QStringList Arguments = Argument.isEmpty() ? QStringList() : QStringList{Argument};
  if (Program.trimmed().isEmpty() || !QProcess::startDetached(Program, Arguments))
    throw EOSError(QStringLiteral("Cannot run \"%1\".").arg(Program));
}

bool BrowseURL(const QString& URL) {
  const QUrl Url(URL.trimmed(), QUrl::StrictMode);
  const QString Scheme = Url.scheme().toLower();
  // The scheme list keeps other addresses, such as file paths, from reaching the desktop's opener.
  if (!Url.isValid() || !(Scheme == u"http" || Scheme == u"https" || Scheme == u"mailto")) return false;
  return QDesktopServices::openUrl(Url);
}

QString GetOSInfo() {
  return QStringLiteral("%1 (Kernel %2)").arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion());
}

int LeftInsideWorkArea(int Left, int Width, const QList<QRect>& WorkAreas, int ScreenWidth) {
  int LeftMost = 0, RightMost = 0;
  for (const QRect& R : WorkAreas) {
    LeftMost = std::min(LeftMost, R.left());
    RightMost = std::max(RightMost, R.left() + R.width());
  }
  // With one area from 0 to 1920, a window of width 800 at 2000 lies beyond the right edge and
  // moves to (1920 - 800) / 2 = 560. Only the outermost edges count, so a gap between two screens
  // is not noticed.
  if (Left + Width < LeftMost || RightMost < Left) return (ScreenWidth - Width) / 2;
  return Left;
}

int LeftInsideWorkArea(int Left, int Width) {
  QList<QRect> Areas;
  for (const QScreen* S : QGuiApplication::screens()) Areas << S->availableGeometry();
  const QScreen* Primary = QGuiApplication::primaryScreen();
  return LeftInsideWorkArea(Left, Width, Areas, Primary ? Primary->geometry().width() : 0);
}

void AutoSizeStringGridColumns(QTableWidget* Grid, int FirstCol) {
  if (!Grid) return;
  const TWaitCursor Wait;
  const QFontMetrics Metrics(Grid->font());
  for (int Col = std::max(FirstCol, 0); Col < Grid->columnCount(); ++Col) {
    if (Grid->isColumnHidden(Col)) continue;
    int Widest = 0;
    // Cells without an item are skipped; a column with no text at all becomes 7 pixels wide.
    // Header texts are not measured.
    for (int Row = 0; Row < Grid->rowCount(); ++Row)
      if (const QTableWidgetItem* Item = Grid->item(Row, Col))
        Widest = std::max(Widest, Metrics.horizontalAdvance(Item->text()));
    Grid->setColumnWidth(Col, Widest + 7);
  }
  int Width = 2;
  for (int Col = 0; Col < std::min(2, Grid->columnCount()); ++Col) Width += Grid->columnWidth(Col);
  Grid->setFixedWidth(Width);
  Grid->setVisible(true);
}

void InsertTextToCombo(QComboBox* Combo) {
  if (!Combo) return;
  // The text is copied before the list changes, since removing the current item can change what
  // the box shows.
  const QString Text = Combo->currentText();
  if (Text.isEmpty()) return;
  const int Index = Combo->findText(Text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (Index == 0) return;
  // The old entry goes first, so the text is not listed twice; it returns at the top.
  if (Index > 0) Combo->removeItem(Index);
  Combo->insertItem(0, Text);
  Combo->setCurrentIndex(0);
  Combo->setEditText(Text);
}

QPoint NormalFramePosition(const QRect& NormalGeometry, const QRect& Geometry, const QRect& FrameGeometry) {
  // With both inner corners at (100,130) and the frame at (98,100), the offset is (2,30) and the
  // result is (98,100).
  return NormalGeometry.topLeft() - (Geometry.topLeft() - FrameGeometry.topLeft());
}

QPoint NormalFramePosition(const QWidget* Window) {
  const QRect Normal = Window->normalGeometry().isValid() ? Window->normalGeometry() : Window->geometry();
  return NormalFramePosition(Normal, Window->geometry(), Window->frameGeometry());
}

QString SearchElapsedText(qint64 Ms) {
  auto Word = [](const char* Name, const char* Fallback) {
    QString T;
    // A failing catalogue must not cost the caller its status text, so an exception or an empty
    // word falls back to the built-in one.
    try {
      T = LanguageDataModule()->GetConstant(QString::fromLatin1(Name));
    } catch (...) {
    }
    return T.isEmpty() ? QString::fromLatin1(Fallback) : T;
  };
  const qint64 Minutes = (Ms / 60000) % 60, Seconds = (Ms / 1000) % 60, Millis = Ms % 1000;
  // Milliseconds are padded to three digits: 65050 ms gives 1 minute, 5 seconds and "050".
  const QString Sec = QStringLiteral("%1.%2 %3").arg(Seconds).arg(Millis, 3, 10, QLatin1Char('0')).arg(Word("Second", "s"));
  return Seconds + 60 * Minutes >= 60 ? QStringLiteral("%1 %2 %3").arg(Minutes).arg(Word("Minute", "min"), Sec) : Sec;
}
