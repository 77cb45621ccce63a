#include "db/FileDefinitions.h"

#include "db/SqliteUtil.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <vector>

namespace oradb {
namespace {

struct Definition {
  QString type, name, sql;
  qint64 made = 0;  // its place among the file's definitions
  int rank() const { return type == u"table" ? 0 : type == u"index" ? 1 : type == u"view" ? 2 : 3; }
  bool operator<(const Definition& other) const { return std::pair(rank(), made) < std::pair(other.rank(), other.made); }
};

// The file's definitions by type and name, in the order they were made (an
// index's own for a key has no text: it comes with its table).
std::map<std::pair<QString, QString>, Definition> definitionsOf(sqlite3* db, const QString& schema) {
  std::map<std::pair<QString, QString>, Definition> all;
  SqliteStmt q(db, QStringLiteral("SELECT type, name, sql, rowid FROM %1.sqlite_schema WHERE sql IS NOT NULL").arg(QuoteName(schema)));
  while (q.Step()) all[{q.Text(0), q.Text(1)}] = Definition{q.Text(0), q.Text(1), q.Text(2), q.Int(3)};
  return all;
}

// Drops the definitions (what depends on others first), then makes the others
// (what others depend on first).
QStringList steps(std::vector<Definition> dropped, std::vector<Definition> made) {
  std::sort(dropped.begin(), dropped.end(), [](const Definition& a, const Definition& b) { return b < a; });
  std::sort(made.begin(), made.end());
  QStringList out;
  for (const Definition& d : dropped) out << QStringLiteral("DROP %1 IF EXISTS %2").arg(d.type.toUpper(), QuoteName(d.name));
  for (const Definition& d : made) out << d.sql;
  return out;
}

}  // namespace

std::optional<DefinitionSteps> DefinitionChanges(sqlite3* db, const QString& alias, const QString& path) {
  const auto now = definitionsOf(db, alias);
  // A connection of its own reads the file as last committed: the open transaction is not in it.
  SqliteDb committed(path, SQLITE_OPEN_READONLY);
  const auto before = definitionsOf(committed.Handle(), QStringLiteral("main"));
  std::vector<Definition> gone, made;  // as they were, as they are
  for (const auto& [key, d] : before) {
    const auto it = now.find(key);
    if (it != now.end() && it->second.sql == d.sql) continue;
    if (d.type == u"table") return std::nullopt;
    gone.push_back(d);
    if (it != now.end()) made.push_back(it->second);
  }
  for (const auto& [key, d] : now)
    if (!before.contains(key)) made.push_back(d);
  return DefinitionSteps{steps(gone, made), steps(made, gone)};
}

}  // namespace oradb
