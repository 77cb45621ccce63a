#pragma once
// Reading a whole text file in its detected encoding (a UTF-16 or UTF-8 mark,
// UTF-8 when the bytes read as such, else code page 1252). Both raise
// std::runtime_error when the file cannot be read.

#include "editor/InkEditStringList.h"

#include <QString>
#include <QStringList>

// The file's lines; the encoding found goes to *Encoding when given.
QStringList ReadFileLines(const QString& FileName, TInkTextEncoding* Encoding = nullptr);
// The file's whole text, decided and decoded the same way, its line breaks as written.
QString ReadFileText(const QString& FileName, TInkTextEncoding* Encoding = nullptr);
