#include "schema/dialogs/DdlNames.h"

#include "schema/SchemaLib.h"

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

QString QuoteIdent(const QString& Name) {
  if (IsReservedWord(Name)) return QLatin1Char('"') + Name + QLatin1Char('"');
  return QuoteName(Name);
}

QString QualifiedIdent(const QString& Owner, const QString& Name) {
  return QuoteIdent(Owner) + QLatin1Char('.') + QuoteIdent(Name);
}

QString TypedName(const QString& Text) {
  const QString T = Text.trimmed();
  if (T.isEmpty()) return QString();
  if (T.startsWith(QLatin1Char('"'))) return NewNameToSQL(T);
  bool Plain = T[0].isLetter() && T[0].unicode() < 128;
  for (QChar C : T)
    if (!IsWordChar(C) || C.unicode() >= 128) Plain = false;
  return QuoteIdent(Plain ? T.toUpper() : T);
}

QString LinkName(const QString& Text) {
  const QString T = Text.trimmed();
  if (T.isEmpty()) return QString();
  QStringList Parts;
  for (const QString& P : T.split(QLatin1Char('.'))) {
    const QString N = TypedName(P);
    if (N.isEmpty()) return QuoteIdent(T);
    Parts << N;
  }
  return Parts.join(QLatin1Char('.'));
}

QString QuoteLiteral(const QString& Text) {
  QString Inner = Text;
  Inner.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + Inner + QLatin1Char('\'');
}

QString JoinIdents(const QStringList& Names) {
  QStringList Quoted;
  for (const QString& N : Names) Quoted << QuoteIdent(N);
  return Quoted.join(QStringLiteral(", "));
}
