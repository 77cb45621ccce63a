#pragma once
// The open, save and print dialogs of the program. The file dialogs hand the
// chosen names over in the global list Files; after a cancelled dialog they
// answer false and callers leave Files alone.
//
// Filters come in either of the two forms the program writes: pairs of
// description and pattern list separated by NUL characters (ended by a second
// NUL), or separated by "|" ("SQL Files (*.sql)|*.sql|Text Files (*.txt)|*.txt").

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFileDialog;
class QPrinter;
class QWidget;

extern QStringList Files;

// Multi-select open dialog. One file chosen: Files holds its full path. Several:
// Files holds the bare names and the current folder becomes theirs.
bool OpenFiles(QWidget* Owner, const QString& InitialDir, const QString& Filter, const QString& Title);
// Single-file open dialog; Files holds the chosen path as its only line.
bool OpenFile(QWidget* Owner, const QString& InitialDir, const QString& Filter, const QString& Title,
              const QString& DefaultExt);
// Save dialog. FilterIndex (from 1) is given and handed back; a chosen name
// without extension gets "." and the default extension (FileName's own, else DefaultExt).
bool SaveFile(QWidget* Owner, const QString& InitialDir, const QString& Filter, const QString& Title,
              int& FilterIndex, const QString& FileName, const QString& DefaultExt);
// Writes Bytes as the file's whole content through the checked save
// (SaveFileBytes); on failure the file is as it was and the error box says
// why. True when the file was written.
bool SaveFileOrTell(const QString& FileName, QByteArrayView Bytes);
// The program's one printer, which the print and set-up dialogs change and
// print runs use; made on first use and kept for the whole run.
QPrinter* GlobalPrinter();
// Print dialog, or the page set-up dialog when Setup, for Printer.
bool PrintDialog(QWidget* Owner, QPrinter* Printer, bool Setup);

// The name filters of a filter text, in Qt's form ("SQL Files (*.sql)").
QStringList FilterToNameFilters(const QString& Filter);

// Instead of showing a file dialog, ask the hook: the chosen paths, or nothing
// for a cancelled dialog. It may pick a name filter with selectNameFilter.
using TFileDialogHook = std::function<std::optional<QStringList>(QFileDialog& Dialog)>;
void SetFileDialogHook(TFileDialogHook Hook);
