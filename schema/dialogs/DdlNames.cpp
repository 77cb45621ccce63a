/*
 * Turns link names, literals and name lists into DDL text, leaving the quoting of names to
 * TypedName and QuoteName.
 */
#include "schema/dialogs/DdlNames.h"

#include "schema/SqlNames.h"

QString LinkName(const QString& Text) {
  const QString T = Text.trimmed();
  if (T.isEmpty()) return QString();
  QStringList Parts;
  for (const QString& P : T.split(QLatin1Char('.'))) {
    const QString N = TypedName(P);
    // If TypedName returns nothing for one part, the whole trimmed text becomes a single quoted
    // name.
    if (N.isEmpty()) return QuoteName(T);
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
  for (const QString& N : Names) Quoted << QuoteName(N);
  return Quoted.join(QStringLiteral(", "));
}
