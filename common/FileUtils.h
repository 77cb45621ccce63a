#pragma once
// File routines shared by the program.

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QString>

// The formatting library beside the executable.
QString GetFormatterLibraryFilename();
// "major.minor.release" of a file: the program's own version for a blank name
// or the executable; for a versioned shared library ("libX.so.1.2.3", also
// through a symbolic link) the numbers of its name; otherwise the Constant
// text "VersionInfoNotFound".
QString GetFileVersion(const QString& FileName);
// Count plus the number of files below Folder, every subfolder included
// (hidden files too; symbolic links to folders are not followed).
int CountFilesInFolder(const QString& Folder, int Count);
// Index of the file's icon in the program's shared file-icon list
// (FileIconList), -1 when there is none. Flags are kept for callers that pass
// them and do not change the answer.
int GetIconIndex(const QString& FileName, int Flags);
const QList<QIcon>& FileIconList();
// A shell initialisation that only the original platform has: always false here.
bool InitFileIcons(bool Restore);
// Last-write time (local) of the first entry the name (wildcards allowed in
// its file part) matches; an invalid date-time when none matches.
QDateTime GetFileDateTime(const QString& FileName);
// FileTypes: patterns separated by ";" ("*.sql;*.txt"); true when "*" + Ext
// (Ext with its dot) is one of them, compared in lower case.
bool IsExtInFileTypes(const QString& Ext, const QString& FileTypes);
// The trimmed name without a trailing "~" mark, with "~" appended when Modified.
QString FormatFileName(const QString& FileName, bool Modified);
