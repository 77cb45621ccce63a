#pragma once
// String routines shared by the whole program, and the stored-string encoding.

#include <QString>
#include <QStringList>

// The reversible rotation applied to texts the program stores (connections,
// bind values, filters, sorts, history records): every code moves up by one.
// Codes 0..255 wrap inside that range (255 becomes 0); high and low
// surrogates each wrap inside their own half (so a character beyond U+FFFF
// stays a valid pair and survives UTF-8); the other codes from 256 on wrap
// inside theirs, skipping the surrogates (65535 becomes 256). Every 16-bit code
// has exactly one encoded form and every text decodes to what was encoded.
QString EncodeString(const QString& Text);
QString DecodeString(const QString& Text);

// First character upper case, the rest lower case (locale-aware).
QString Capitalize(const QString& Text);
// "a".."z" to "A".."Z"; every other character unchanged.
QString UpperCaseASCII(const QString& Text);
// The text without blanks, tabs, line breaks, VT, FF, U+0085, U+00A0 and
// Unicode space, line and paragraph separators.
QString RemoveWhiteSpace(const QString& Text);
// True when a character of Chars occurs in Text; false for empty Chars.
bool ContainsAnyChar(const QString& Chars, const QString& Text);

// The words of a completion list: every maximal run of letters of Text and
// every keyword, without duplicates (compared with or without case) and
// sorted. Answers the longest letter run of Text (the first of equal length).
QString GetWordsForCompletion(const QString& Text, const QStringList& Keywords, bool CaseSensitive,
                              QStringList& Words);

// Fills the "%s" and "%d" places of a catalogue text in order ("%%" is "%");
// a place without an argument stays as written.
QString Format(const QString& Fmt, const QStringList& Args);

// The display form of a server text: upper-cased, every part up to and
// including a ":" removed, then only what follows the first "=" ("host:1521:
// sid=orcl" gives "ORCL", an alias its upper-cased self).
QString FormatServerName(const QString& Server);
// "schema@server" shown as the schema unchanged, "@" and FormatServerName of
// the rest; a text without "@" gives FormatServerName of the whole.
QString FormatConnectionName(const QString& Text);
