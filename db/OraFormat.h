#pragma once
// Oracle datetime and number format models (TO_CHAR, TO_DATE, TO_NUMBER).
// Dates travel through the engine as ISO texts "YYYY-MM-DD HH24:MI:SS" and
// timestamps as "YYYY-MM-DD HH24:MI:SS.FFFFFF"; these routines convert
// between those texts, QDateTime and the user's format models. Every failure
// raises the Oracle error the server would give (ORA-01821 for an unknown
// format element, ORA-01843 for a bad month, ...).
#include "db/OraNumber.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace oradb {

// Formats a date-time with an Oracle datetime format model.
QString FormatOraDate(const QDateTime& value, const QString& format);
// Reads a text with an Oracle datetime format model; missing parts default as
// the server does (first day of the current month, midnight).
QDateTime ParseOraDate(const QString& text, const QString& format);

// The engine's storage texts.
QString DateToIso(const QDateTime& value);       // "YYYY-MM-DD HH:MM:SS"
QString TimestampToIso(const QDateTime& value);  // with ".ffffff"
// Accepts "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.f...]]" (and a "T" separator).
bool IsoToDateTime(const QString& text, QDateTime& value);

// Interval values travel as the server's texts of them: day to second
// "+DDDDDDDDD HH:MI:SS.FFFFFFFFF", year to month "+YYYYYYYYY-MM".
QString DsIntervalText(qint64 nanoseconds);
QString YmIntervalText(qint64 months);
bool ParseDsInterval(const QString& text, qint64& nanoseconds);
bool ParseYmInterval(const QString& text, qint64& months);

// Number to text the way the server writes a number without a format
// ("0.5" becomes ".5", no trailing zeros).
QString NumberToOraText(const QVariant& number);
// Number formatting with a format model made of 9 0 , . G D $ S MI FM.
QString FormatOraNumber(double value, const QString& format);
QString FormatOraNumber(const OraDecimal& value, const QString& format);
// Text to number, with an optional format model; ORA-01722 when it is not one.
QVariant ParseOraNumber(const QString& text, const QString& format = QString());

}  // namespace oradb
