#pragma once
// The program's side of the formatting library: load it from the executable's
// folder for one request, call its FormatSQL for Oracle, copy the answer, hand
// the buffer back through its FreeAString and unload it again. The library
// reads the formatter options from the ini file itself on every call.

#include <QString>

#include <optional>

// The formatted text, or nothing when the library could not be used (a load
// failure shows "DLL load failure"; a missing FormatSQL export is silent).
std::optional<QString> FormatSQLText(const QString& Text);
// The same with the library at LibraryPath.
std::optional<QString> FormatSQLTextWith(const QString& LibraryPath, const QString& Text);
