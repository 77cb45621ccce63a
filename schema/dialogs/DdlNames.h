#pragma once
// How names and literals enter the DDL the dialogs generate. Names read from
// the data dictionary go through QuoteIdent: kept when they are plain
// upper-case identifiers that are not reserved words, double-quoted (inner
// quotes doubled) otherwise. Names typed by the user go through TypedName,
// which folds a plain identifier to upper case as the server would.

#include <QString>
#include <QStringList>

// True for the words the server reserves (they cannot name an object unquoted).
bool IsReservedWord(const QString& Word);
// A dictionary name as SQL text.
QString QuoteIdent(const QString& Name);
// OWNER.NAME, both through QuoteIdent.
QString QualifiedIdent(const QString& Owner, const QString& Name);
// A name as typed: trimmed; a text already in double quotes stays as it is;
// letters, digits, "_", "$" and "#" after a first letter are upper-cased;
// anything else is quoted. Empty for an empty text or a text that cannot be a
// name (a quote inside quotes).
QString TypedName(const QString& Text);
// A database link name (dots allowed between its parts).
QString LinkName(const QString& Text);
// A text as a string literal: single quotes around, inner quotes doubled.
QString QuoteLiteral(const QString& Text);
// The names joined by ", ", each through QuoteIdent.
QString JoinIdents(const QStringList& Names);
