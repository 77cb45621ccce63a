#pragma once
// The server's current date and time written in a date format (the options
// pages show it as an example). The format travels as a bind value, never as
// part of the SQL text.

#include <QString>

namespace oradb {
class TOraSession;
}

// Raises the access layer's error when the server rejects the format or the
// session cannot run the query.
QString GetDateFromDual(oradb::TOraSession& Session, const QString& Format);
