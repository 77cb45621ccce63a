#include "db/DatabaseLinks.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"

namespace oradb {

void RefuseDatabaseLinks(sqlite3* db, const QString& sql, const QString& owner) {
  if (!sql.contains(u'@')) return;
  const WordText t(sql);
  for (int k = 1; k + 1 < t.Count(); ++k) {
    if (!t.IsSymbol(k, "@") || !t.IsName(k - 1) || !t.IsName(k + 1)) continue;
    // The link's name, with its domain when one is written (far.example.com).
    QString link = t.Name(k + 1);
    for (int d = k + 2; t.IsSymbol(d, ".") && t.IsName(d + 1); d += 2) link += u'.' + t.Name(d + 1);
    RefuseDatabaseLink(db, link, owner, t.Begin(k + 1));
  }
}

void RefuseDatabaseLink(sqlite3* db, const QString& link, const QString& owner, int offset) {
  // A link kept with its domain is found by its first name too.
  SqliteStmt known(db, QStringLiteral("SELECT 1 FROM SYS.LINK$ WHERE OWNER IN (?1, 'PUBLIC') AND "
                                      "(DB_LINK = ?2 OR substr(DB_LINK, 1, length(?2) + 1) = ?2 || '.')"));
  known.Bind(1, owner).Bind(2, link);
  if (known.Step()) throw EOraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified"), offset);
  throw EOraError(2019, QStringLiteral("connection description for remote database not found"), offset);
}

}  // namespace oradb
