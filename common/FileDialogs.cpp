/*
 * Runs the file, page set-up and print dialogs and turns the user's answer into plain results.
 * OpenFiles builds its own QFileDialog, while OpenFile and SaveFile go through RunSingle; both
 * ways use Prepare to set the dialog up and Run to get the answer. Run is the one place that
 * either shows the dialog or asks the hook, so a hook sees a dialog that is already fully set up.
 * Accepted names end up in the global Files, which the next accepted dialog overwrites, so callers
 * must read it before opening another.
 */
#include "common/FileDialogs.h"

#include "common/FileSave.h"
#include "common/LanguageDataModule.h"
#include "common/MessageDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

QStringList Files;

namespace {

// A local static exists from its first use, whatever the start-up order of other files. Until
// SetFileDialogHook fills it the function is empty and tests as false.
TFileDialogHook& Hook() {
  static TFileDialogHook H;
  return H;
}

// Filled by position in OpenFile and SaveFile. Several neighbouring fields are QStrings, so a
// changed field order would still compile but mix the values up.
struct TDlgSetUp {
  QWidget* hOwner = nullptr;
  QString iniDirPath;
  QString iniFileName;
  QString Filter;
  QString Title;
  QString DefExt;
  bool Save = false;
};

std::optional<QStringList> Run(QFileDialog& Dialog) {
  if (Hook()) return Hook()(Dialog);
  if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
  return Dialog.selectedFiles();
}

void Prepare(QFileDialog& Dialog, const QString& InitialDir, const QString& Filter, const QString& Title,
             int FilterIndex) {
  // A folder text of fewer than two characters counts as not given, and the dialog starts beside
  // the executable.
  Dialog.setDirectory(InitialDir.size() > 1 ? InitialDir : QCoreApplication::applicationDirPath());
  if (!Title.isEmpty()) Dialog.setWindowTitle(Title);
  const QStringList Filters = FilterToNameFilters(Filter);
  if (!Filters.isEmpty()) {
    Dialog.setNameFilters(Filters);
    // FilterIndex counts from 1: with two filters, 2 selects Filters[1]. An index outside the list
    // leaves the dialog's own choice.
    if (FilterIndex >= 1 && FilterIndex <= Filters.size()) Dialog.selectNameFilter(Filters[FilterIndex - 1]);
  }
}

// The chosen name (empty when cancelled) and the chosen filter index.
QString RunSingle(const TDlgSetUp& S, int& FilterIndex) {
  QFileDialog Dialog(S.hOwner ? S.hOwner : MainWindowForDialogs());
  Prepare(Dialog, S.iniDirPath, S.Filter, S.Title, FilterIndex);
  Dialog.setAcceptMode(S.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // AnyFile also accepts a name that does not exist yet, which OpenFile relies on for its question
  // about creating the file.
  Dialog.setFileMode(QFileDialog::AnyFile);
  if (S.iniFileName.size() > 1) Dialog.selectFile(QDir(S.iniDirPath).filePath(S.iniFileName));
  const std::optional<QStringList> Chosen = Run(Dialog);
  if (!Chosen || Chosen->isEmpty() || Chosen->front().isEmpty()) return QString();
  // Counted from 1 again for the caller. Without a match indexOf gives -1, which becomes 0 here
  // and is raised to 1 below. A cancelled dialog has returned earlier and leaves FilterIndex
  // unchanged.
  FilterIndex = int(Dialog.nameFilters().indexOf(Dialog.selectedNameFilter())) + 1;
  if (FilterIndex < 1) FilterIndex = 1;
  QString Name = Chosen->front();
  if (!S.DefExt.isEmpty() && QFileInfo(Name).suffix().isEmpty()) Name += QLatin1Char('.') + S.DefExt;
  return Name;
}

}  // namespace

void SetFileDialogHook(TFileDialogHook H) { Hook() = std::move(H); }

QStringList FilterToNameFilters(const QString& Filter) {
  // A NUL anywhere makes NUL the separator, and a "|" is then ordinary text. The empty parts left
  // by the closing NULs are dropped next, or they would become empty filters.
  QStringList Parts = Filter.split(Filter.contains(QChar(0)) ? QChar(0) : QChar(u'|'));
  while (!Parts.isEmpty() && Parts.back().trimmed().isEmpty()) Parts.removeLast();
  QStringList Result;
  // Parts go in pairs: "Logs|*.log;*.txt" gives "Logs (*.log *.txt)". A last description without a
  // partner is taken over as it stands.
  for (qsizetype I = 0; I < Parts.size(); I += 2) {
    const QString Description = Parts[I].trimmed();
    const QString Patterns = I + 1 < Parts.size() ? Parts[I + 1].trimmed() : QString();
    if (Patterns.isEmpty()) {
      Result << Description;
      continue;
    }
    QString QtPatterns = Patterns;
    QtPatterns.replace(u';', u' ');
    // "SQL Files (*.sql)" already names its patterns the way Qt reads them.
    if (Description.endsWith(QLatin1Char('(') + Patterns + QLatin1Char(')')) ||
        Description.endsWith(QLatin1Char('(') + QtPatterns + QLatin1Char(')')))
      Result << Description;
    else
      Result << Description + QStringLiteral(" (") + QtPatterns + QLatin1Char(')');
  }
  return Result;
}

bool OpenFiles(QWidget* Owner, const QString& InitialDir, const QString& Filter, const QString& Title) {
  QFileDialog Dialog(Owner ? Owner : MainWindowForDialogs());
  Prepare(Dialog, InitialDir, Filter, Title, 1);
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::ExistingFiles);
  const std::optional<QStringList> Chosen = Run(Dialog);
  if (!Chosen || Chosen->isEmpty()) return false;
  // Cleared only after an accepted choice, so a cancelled dialog keeps the former names.
  Files.clear();
  if (Chosen->size() == 1) {
    Files << QFileInfo(Chosen->front()).absoluteFilePath();
    return true;
  }
  // Several names come relative to their folder, which becomes the current one.
  QDir::setCurrent(QFileInfo(Chosen->front()).absolutePath());
  // These bare names work only while the current folder stays the one just set, which holds for
  // the whole process. The first path alone decides that folder.
  for (const QString& Path : *Chosen) Files << QFileInfo(Path).fileName();
  return true;
}

bool OpenFile(QWidget* Owner, const QString& InitialDir, const QString& Filter, const QString& Title,
              const QString& DefaultExt) {
  TDlgSetUp S{Owner, InitialDir, QString(), Filter, Title, DefaultExt, false};
  int FilterIndex = 1;
  const QString Name = RunSingle(S, FilterIndex);
  if (Name.isEmpty()) return false;
  // An open dialog may name a file that does not exist yet: ask before creating it.
  if (!QFileInfo::exists(Name) &&
      !AskYesOrNo(QStringLiteral("%1\nThis file does not exist.\nDo you want to create it?").arg(Name)))
    return false;
  Files.clear();
  Files << Name;
  return true;
}

bool SaveFile(QWidget* Owner, const QString& InitialDir, const QString& Filter, const QString& Title,
              int& FilterIndex, const QString& FileName, const QString& DefaultExt) {
  // For FileName "query.txt" and DefaultExt "sql", a typed "copy" becomes "copy.txt"; for FileName
  // "query" it becomes "copy.sql".
  const QString Ext = FileName.isEmpty() ? DefaultExt : QFileInfo(FileName).suffix();
  TDlgSetUp S{Owner, InitialDir, FileName, Filter, Title, Ext.isEmpty() ? DefaultExt : Ext, true};
  // Emptied before the dialog runs, so after a cancelled save Files is empty, unlike with the open
  // dialogs.
  Files.clear();
  const QString Name = RunSingle(S, FilterIndex);
  if (Name.isEmpty()) return false;
  Files << Name;
  return true;
}

QPrinter* GlobalPrinter() {
  // Kept until the process ends: print components hold it without owning it.
  static QPrinter* const Printer = new QPrinter(QPrinter::HighResolution);
  return Printer;
}

bool PrintDialog(QWidget* Owner, QPrinter* Printer, bool Setup) {
  if (!Printer) return false;
  QWidget* Parent = Owner ? Owner : MainWindowForDialogs();
  if (Setup) {
    QPageSetupDialog Dialog(Printer, Parent);
    return Dialog.exec() == QDialog::Accepted;
  }
  QPrintDialog Dialog(Printer, Parent);
  return Dialog.exec() == QDialog::Accepted;
}

// Only EFileSaveError becomes a message and false; other exceptions pass on to the caller.
bool SaveFileOrTell(const QString& FileName, QByteArrayView Bytes) {
  try {
    SaveFileBytes(FileName, Bytes);
    return true;
  } catch (const EFileSaveError& E) {
    ShowErrorMessage(E.Message());
    return false;
  }
}
