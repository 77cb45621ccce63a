#include "schema/SqlNames.h"

#include <QSet>

namespace {

bool IsWordChar(QChar C) {
  return C.isLetterOrNumber() || C == QLatin1Char('_') || C == QLatin1Char('$') || C == QLatin1Char('#');
}

}  // namespace

bool IsReservedWord(const QString& Word) {
  static const QSet<QString> Words = [] {
    QSet<QString> S;
    for (const char* W :
         {"ACCESS",    "ADD",       "ALL",       "ALTER",     "AND",       "ANY",       "AS",        "ASC",
          "AUDIT",     "BETWEEN",   "BY",        "CHAR",      "CHECK",     "CLUSTER",   "COLUMN",    "COMMENT",
          "COMPRESS",  "CONNECT",   "CREATE",    "CURRENT",   "DATE",      "DECIMAL",   "DEFAULT",   "DELETE",
          "DESC",      "DISTINCT",  "DROP",      "ELSE",      "EXCLUSIVE", "EXISTS",    "FILE",      "FLOAT",
          "FOR",       "FROM",      "GRANT",     "GROUP",     "HAVING",    "IDENTIFIED", "IMMEDIATE", "IN",
          "INCREMENT", "INDEX",     "INITIAL",   "INSERT",    "INTEGER",   "INTERSECT", "INTO",      "IS",
          "LEVEL",     "LIKE",      "LOCK",      "LONG",      "MAXEXTENTS", "MINUS",    "MLSLABEL",  "MODE",
          "MODIFY",    "NOAUDIT",   "NOCOMPRESS", "NOT",      "NOWAIT",    "NULL",      "NUMBER",    "OF",
          "OFFLINE",   "ON",        "ONLINE",    "OPTION",    "OR",        "ORDER",     "PCTFREE",   "PRIOR",
          "PRIVILEGES", "PUBLIC",   "RAW",       "RENAME",    "RESOURCE",  "REVOKE",    "ROW",       "ROWID",
          "ROWNUM",    "ROWS",      "SELECT",    "SESSION",   "SET",       "SHARE",     "SIZE",      "SMALLINT",
          "START",     "SUCCESSFUL", "SYNONYM",  "SYSDATE",   "TABLE",     "THEN",      "TO",        "TRIGGER",
          "UID",       "UNION",     "UNIQUE",    "UPDATE",    "USER",      "VALIDATE",  "VALUES",    "VARCHAR",
          "VARCHAR2",  "VIEW",      "WHENEVER",  "WHERE",     "WITH"})
      S.insert(QString::fromLatin1(W));
    return S;
  }();
  return Words.contains(Word);
}

QString QuoteName(const QString& Name) {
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
  for (QChar C : T)
    if (!IsWordChar(C) || C.unicode() >= 128) Plain = false;
  return QuoteName(Plain ? T.toUpper() : T);
}
