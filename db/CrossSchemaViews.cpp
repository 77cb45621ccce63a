/*
 * Keeps a connection's temporary views in step with the rows of SYS.XVIEW$ and answers which view
 * reads what. Sync reads the catalogue, compares it with the copy left by the last run and, when
 * they differ, drops the temporary views and makes them again through the caller's translation.
 * RolledBack forces that rebuild once the temporary schema's version has moved. The name lookups
 * and the walks over reads use the in-memory copy alone, so they answer as of the last Sync.
 */
#include "db/CrossSchemaViews.h"

#include "db/SqliteUtil.h"

#include <QStringList>

namespace oradb {
namespace {

// Cuts each line at the first separator only: with '.', "HR.A.B" gives ("HR", "A.B"). A line with
// no separator, or one that starts with it, is dropped.
std::vector<std::pair<QString, QString>> splitLines(const QString& text, QChar at) {
  std::vector<std::pair<QString, QString>> out;
  for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
    const int cut = line.indexOf(at);
    if (cut > 0) out.push_back({line.left(cut), line.mid(cut + 1)});
  }
  return out;
}

QString keyOf(const QString& owner, const QString& name) { return owner + u'.' + name; }

}  // namespace

std::vector<std::pair<QString, QString>> CrossView::Reads() const { return splitLines(reads, u'.'); }

std::vector<std::pair<QString, QString>> CrossView::Shape() const { return splitLines(shape, u'\t'); }

const char* CrossViewTableSql() {
  return "CREATE TABLE IF NOT EXISTS SYS.XVIEW$ (OWNER TEXT NOT NULL, VIEW_NAME TEXT NOT NULL, COLUMNS TEXT, QUERY TEXT NOT NULL,"
         " SHAPE TEXT, READS TEXT, PRIMARY KEY (OWNER, VIEW_NAME));";
}

// COALESCE turns NULL into empty text, so the column list can be pasted straight into CREATE VIEW.
// The six values fill the fields in declaration order; rightsHeld keeps its default of true until
// Sync tests the grants.
std::vector<CrossView> ReadCrossViews(sqlite3* db) {
  std::vector<CrossView> views;
  try {
    SqliteStmt q(db, QStringLiteral("SELECT OWNER, VIEW_NAME, COALESCE(COLUMNS, ''), QUERY, COALESCE(SHAPE, ''),"
                                    " COALESCE(READS, '') FROM SYS.XVIEW$ ORDER BY OWNER, VIEW_NAME"));
    while (q.Step()) views.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Text(5)});
  } catch (const EOraError&) {
    return {};  // a catalogue older than such views
  }
  return views;
}

// Asks the table and not FViews, so it also sees a row written since the last Sync.
bool IsCrossView(sqlite3* db, const QString& owner, const QString& name) {
  try {
    SqliteStmt q(db, QStringLiteral("SELECT 1 FROM SYS.XVIEW$ WHERE OWNER = ? AND VIEW_NAME = ?"));
    return q.Bind(1, owner).Bind(2, name).Step();
  } catch (const EOraError&) {
    return false;
  }
}

bool OwnerMayRead(sqlite3* db, const QString& owner, const QString& objOwner, const QString& name, bool grantable) {
  // With ?4 = 1, NOT ?4 is 0: a grant to PUBLIC no longer matches and GRANTABLE must be 'YES'.
  // With ?4 = 0 both limits fall away.
  SqliteStmt granted(db, QStringLiteral("SELECT 1 FROM SYS.TABPRIV$ WHERE (GRANTEE = ?1 OR (GRANTEE = 'PUBLIC' AND NOT ?4))"
                                        " AND OWNER = ?2 AND TABLE_NAME = ?3 AND PRIVILEGE = 'SELECT' AND (GRANTABLE = 'YES' OR NOT ?4)"));
  if (granted.Bind(1, owner).Bind(2, objOwner).Bind(3, name).Bind(4, grantable ? 1 : 0).Step()) return true;
  if (grantable) return false;
  SqliteStmt any(db, QStringLiteral("SELECT 1 FROM SYS.SYSAUTH$ WHERE GRANTEE = ? AND PRIVILEGE = 'SELECT ANY TABLE'"));
  return any.Bind(1, owner).Step();
}

CrossSchemaViews::~CrossSchemaViews() = default;

void CrossSchemaViews::Sync(const QString& schema, const Translate& translate) {
  std::map<QString, CrossView> wanted;
  for (CrossView& v : ReadCrossViews(FDb)) {
    // A grant taken back leaves the view with errors, as on the server.
    for (const auto& [o, n] : v.Reads())
      if (o != v.owner && !OwnerMayRead(FDb, v.owner, o, n, false)) v.rightsHeld = false;
    wanted.emplace(keyOf(v.owner, v.name), std::move(v));
  }
  // Both maps are sorted by key, so equal sizes let them be walked in step. The view comparison
  // leaves out shape, reads and rightsHeld: a change in those alone needs no new temporary view,
  // only the fresh copy stored below.
  bool same = schema == FSchema && wanted.size() == FViews.size();
  for (auto a = wanted.cbegin(), b = FViews.cbegin(); same && a != wanted.cend(); ++a, ++b) same = a->first == b->first && a->second == b->second;
  // A rollback takes back temporary views made inside the transaction.
  if (same && !FMade.empty()) {
    // Counted against FMade, not FViews, so a view that could not be made does not force a rebuild
    // on every call.
    size_t there = 0;
    SqliteStmt q(FDb, QStringLiteral("SELECT name FROM temp.sqlite_schema WHERE type = 'view'"));
    while (q.Step()) there += FMade.count(q.Text(0));
    same = there == FMade.size();
  }
  if (same) {
    FViews = std::move(wanted);  // the shapes may have moved
    if (!FEverMade.empty()) FTempVersion = tempSchemaVersion();
    return;
  }
  dropAll();
  // Schema and views are set before the loop because TempName consults both; with the old ones it
  // would give an empty or wrong name.
  FSchema = schema;
  FViews = std::move(wanted);
  // A view is made after the views it reads; one that cannot be made yet
  // waits a round, and one that cannot be made at all (a table of it gone)
  // answers as a view with errors.
  for (bool made = true; made && FMade.size() < FViews.size();) {
    // If A.V reads B.W and cannot be translated without it, round one makes B.W and round two A.V.
    // A round that makes nothing ends the loop, so views that read each other cannot keep it
    // running.
    made = false;
    for (const auto& [key, v] : FViews) {
      const QString temp = TempName(v.owner, v.name);
      if (FMade.count(temp)) continue;
      QString text;
      try {
        text = translate(QStringLiteral("CREATE VIEW %1 %2 AS %3").arg(QuoteName(temp), v.columns, v.query));
      } catch (const EOraError&) {
        continue;
      }
      // The insertion below counts on this prefix: "CREATE " is 7 characters, giving "CREATE TEMP
      // VIEW ...".
      if (!text.startsWith(QLatin1String("CREATE VIEW "), Qt::CaseInsensitive)) continue;
      text.insert(7, QStringLiteral("TEMP "));
      if (RunOneStatement(FDb, text) != SQLITE_OK) continue;
      FMade.insert(temp);
      FEverMade.insert(temp);
      made = true;
    }
  }
  if (!FEverMade.empty()) FTempVersion = tempSchemaVersion();
}

void CrossSchemaViews::RolledBack(const QString& schema, const Translate& translate) {
  if (FEverMade.empty() || tempSchemaVersion() == FTempVersion) return;
  // What the temporary schema holds now is not what was made last: every view
  // this connection ever made goes (one the rollback brought back among them)
  // and the catalogue's are made anew.
  for (const QString& temp : FEverMade) RunOneStatement(FDb, QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(QuoteName(temp)));
  // Forgetting the last state makes Sync's comparison fail, so it builds the views anew instead of
  // trusting its copy.
  FMade.clear();
  FViews.clear();
  FSchema.clear();
  Sync(schema, translate);
}

qint64 CrossSchemaViews::tempSchemaVersion() const {
  SqliteStmt q(FDb, QStringLiteral("PRAGMA temp.schema_version"));
  return q.Step() ? q.Int(0) : -1;
}

void CrossSchemaViews::dropAll() {
  for (const QString& temp : FMade) RunOneStatement(FDb, QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(QuoteName(temp)));
  FMade.clear();
}

// With FSchema HR, HR.V gives "V" and SCOTT.V gives "SCOTT.V". A view that is known but could not
// be made still gets its name.
QString CrossSchemaViews::TempName(const QString& owner, const QString& name) const {
  if (!FViews.count(keyOf(owner, name))) return QString();
  return owner == FSchema ? name : keyOf(owner, name);
}

// The pointer leads into FViews, so it must not be kept past the next Sync or RolledBack.
const CrossView* CrossSchemaViews::ByTempName(const QString& temp) const {
  auto it = FViews.find(temp.contains(u'.') ? temp : keyOf(FSchema, temp));
  return it == FViews.end() ? nullptr : &it->second;
}

// If A.V reads B.W and B.W reads C.T, the result is A, B, C: the view's own schema comes first. A
// key not in FViews, such as a table's, adds its schema but is not followed; seen stops repeats
// and cycles.
std::vector<QString> CrossSchemaViews::Schemas(const QString& owner, const QString& name) const {
  std::vector<QString> schemas;
  std::set<QString> seen;
  std::vector<QString> todo{keyOf(owner, name)};
  while (!todo.empty()) {
    const QString key = todo.back();
    todo.pop_back();
    if (!seen.insert(key).second) continue;
    auto it = FViews.find(key);
    if (it == FViews.end()) continue;
    const auto add = [&](const QString& s) {
      if (std::find(schemas.begin(), schemas.end(), s) == schemas.end()) schemas.push_back(s);
    };
    add(it->second.owner);
    for (const auto& [o, n] : it->second.Reads()) {
      add(o);
      todo.push_back(keyOf(o, n));
    }
  }
  return schemas;
}

bool CrossSchemaViews::Reaches(const CrossView& from, const CrossView& to) const {
  std::set<QString> seen;
  std::vector<QString> todo{keyOf(from.owner, from.name)};
  const QString target = keyOf(to.owner, to.name);
  while (!todo.empty()) {
    const QString key = todo.back();
    todo.pop_back();
    // Tested before any lookup, so a view reaches itself; ReadsNamed relies on this to cover the
    // reads of its starting view.
    if (key == target) return true;
    if (!seen.insert(key).second) continue;
    auto it = FViews.find(key);
    if (it == FViews.end()) continue;
    for (const auto& [o, n] : it->second.Reads()) todo.push_back(keyOf(o, n));
  }
  return false;
}

// Goes through every known view that can be reached and looks at its direct reads. The owner must
// match exactly, the name in any letter case.
bool CrossSchemaViews::ReadsNamed(const CrossView& from, const QString& owner, const QString& name) const {
  for (const auto& [key, v] : FViews)
    if (Reaches(from, v))
      for (const auto& read : v.Reads())
        if ((owner.isEmpty() || read.first == owner) && read.second.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace oradb
