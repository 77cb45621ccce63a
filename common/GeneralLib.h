#pragma once
// Shell and window routines shared by the program.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <stdexcept>

class QComboBox;
class QWidget;
class QTableWidget;

// Raised when the operating system refuses a request (a program cannot start).
class EOSError : public std::runtime_error {
 public:
  explicit EOSError(const QString& Message);
};

// Shows the wait cursor while it lives (when there is a GUI).
class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  bool FSet = false;
};

// Starts Program with Argument (when not empty) as its one argument, without a
// shell, and does not wait for it; raises EOSError when it cannot start.
void RunCommand(const QString& Program, const QString& Argument);
// Opens an http, https or mailto address in the user's browser or mail
// program; false for other addresses or when nothing could open it.
bool BrowseURL(const QString& URL);
// A description of the operating system ("Debian GNU/Linux 12 (bookworm) (Kernel 6.1.0)").
QString GetOSInfo();
// A left edge for a window of Width: Left when the window overlaps any work
// area; centred on the primary screen when it lies wholly beside all of them.
int LeftInsideWorkArea(int Left, int Width);
int LeftInsideWorkArea(int Left, int Width, const QList<QRect>& WorkAreas, int ScreenWidth);
// The place to store for a window so that move() puts it back where it was:
// the outer (frame) top-left of its normal-state geometry. The normal geometry
// is the inner one, so the decoration's offset (the title bar) is taken off.
QPoint NormalFramePosition(const QRect& NormalGeometry, const QRect& Geometry, const QRect& FrameGeometry);
QPoint NormalFramePosition(const QWidget* Window);
// Every visible column from FirstCol on as wide as its widest text plus 7
// pixels; then the grid as wide as its first two columns plus 2, and shown.
void AutoSizeStringGridColumns(QTableWidget* Grid, int FirstCol);
// Keeps a combo box's items as a most-recently-used list headed by its text.
void InsertTextToCombo(QComboBox* Combo);

// The elapsed time of a search as its status line shows it: "1 min 5.250 s"
// from a minute on, else "5.250 s"; hours are not shown. The words come from
// the Constant catalogue ("Minute", "Second").
QString SearchElapsedText(qint64 Ms);
