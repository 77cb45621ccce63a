#pragma once
// The one road by which a name enters the SQL the program writes. A name read
// from the data dictionary goes through QuoteName: kept as it stands when it
// is a plain upper-case identifier that is not a reserved word, else enclosed
// in double quotes with inner quotes doubled, so "Mixed", "O'Brien", "My Table"
// and a column called DATE are addressed exactly. A name the user types goes
// through TypedName, which folds a plain identifier to upper case as the
// server would and keeps a quoted one as written.

#include <QString>

// True for the words the server reserves (they cannot name an object unquoted).
bool IsReservedWord(const QString& Word);
// A dictionary name as SQL text: unchanged when it is a plain identifier
// (upper-case letter first, then upper-case letters, digits, "_", "$", "#")
// and no reserved word, else quoted.
QString QuoteName(const QString& Name);
// OWNER.NAME, each part through QuoteName.
QString QualifiedName(const QString& Owner, const QString& Name);
// A new object name as typed, without folding: a name already in double
// quotes is kept, any other through QuoteName. Empty when the text cannot be a
// name at all (a quote inside quotes, nothing between them).
QString NewNameToSQL(const QString& Text);
// A name as typed: trimmed; a text already in double quotes stays as it is;
// letters, digits, "_", "$" and "#" after a first letter are upper-cased;
// anything else is quoted. Empty for an empty text or a text that cannot be a
// name.
QString TypedName(const QString& Text);
