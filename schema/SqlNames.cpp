/*
 * Turns object names into SQL text, quoting where the server would otherwise fold or misread them.
 * QuoteName does the deciding, and the other builders hand their text to it unless it already
 * carries its own quotes. A typed text that cannot be a name comes back empty, so callers can test
 * for that.
 */
#include "schema/SqlNames.h"

#include "db/ReservedWords.h"

namespace {

bool IsWordChar(QChar C) {
  return C.isLetterOrNumber() || C == QLatin1Char('_') || C == QLatin1Char('$') || C == QLatin1Char('#');
}

}  // namespace

// The server's own list, and PRIVILEGES, which GRANT and REVOKE read as a keyword.
bool IsReservedWord(const QString& Word) { return oradb::IsOracleReservedWord(Word) || Word == u"PRIVILEGES"; }

QString QuoteName(const QString& Name) {
  // The empty test comes before Name[0] is read; an empty name comes out as a bare pair of quotes.
  bool Plain = !IsReservedWord(Name) && !Name.isEmpty() && Name[0] >= QLatin1Char('A') && Name[0] <= QLatin1Char('Z');
  for (QChar C : Name)
    if (!((C >= QLatin1Char('A') && C <= QLatin1Char('Z')) || (C >= QLatin1Char('0') && C <= QLatin1Char('9')) ||
          C == QLatin1Char('_') || C == QLatin1Char('$') || C == QLatin1Char('#')))
      Plain = false;
  if (Plain) return Name;
  QString Inner = Name;
  Inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + Inner + QLatin1Char('"');
}

QString QualifiedName(const QString& Owner, const QString& Name) {
  return QuoteName(Owner) + QLatin1Char('.') + QuoteName(Name);
}

QString NewNameToSQL(const QString& Text) {
  const QString T = Text.trimmed();
  if (T.isEmpty()) return QString();
  // The length test keeps a lone quote, which both starts and ends the text, from passing as a
  // quoted name.
  if (T.size() >= 2 && T.startsWith(QLatin1Char('"')) && T.endsWith(QLatin1Char('"'))) {
    const QString Inner = T.mid(1, T.size() - 2);
    if (Inner.isEmpty() || Inner.contains(QLatin1Char('"'))) return QString();
    return T;
  }
  if (T.contains(QLatin1Char('"'))) return QString();
  return QuoteName(T);
}

QString TypedName(const QString& Text) {
  const QString T = Text.trimmed();
  if (T.isEmpty()) return QString();
  if (T.startsWith(QLatin1Char('"'))) return NewNameToSQL(T);
  bool Plain = T[0].isLetter() && T[0].unicode() < 128;
  // IsWordChar also takes accented letters, so the limit of 128 leaves those to be quoted with
  // their case kept. Thus emp gives EMP, date gives "DATE" and my table gives "my table".
  for (QChar C : T)
    if (!IsWordChar(C) || C.unicode() >= 128) Plain = false;
  return QuoteName(Plain ? T.toUpper() : T);
}
