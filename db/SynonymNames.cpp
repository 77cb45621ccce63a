#include "db/SynonymNames.h"

#include "db/DatabaseLinks.h"
#include "db/OraError.h"
#include "db/ReservedWords.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"

#include <QSet>

namespace oradb {
namespace {

// Where a name stands: a row source (an alias keeps the name the statement
// calls it by), the target of an INSERT or LOCK TABLE (no alias), a sequence or a call.
enum class Place { RowSource, Insert, Other };

struct NameAt {
  int first = 0, last = 0;  // word indices: [schema .] name
  Place place = Place::Other;
};

// The words that end a FROM list (or follow a row source without being its alias).
bool endsRowSources(const WordText& t, int k) {
  for (const char* w : {"WHERE", "GROUP", "ORDER", "HAVING", "CONNECT", "START", "UNION", "INTERSECT", "MINUS", "EXCEPT",
                        "FETCH", "OFFSET", "MODEL", "WINDOW", "FOR", "RETURNING", "RETURN", "SET", "VALUES", "LOG", "SELECT",
                        "WHEN", "INTO"})
    if (t.IsWord(k, w)) return true;
  return false;
}

bool aliasAt(const WordText& t, int k) {
  if (t.Kind(k) == WordKind::QuotedName) return true;
  if (t.Kind(k) != WordKind::Name || endsRowSources(t, k)) return false;
  for (const char* w : {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "OUTER", "ON", "USING", "PIVOT",
                        "UNPIVOT", "SAMPLE", "PARTITION", "SUBPARTITION", "VERSIONS", "APPLY", "LIMIT", "AS"})
    if (t.IsWord(k, w)) return false;
  return !IsReservedWord(t.Str(k).toUpper());
}

// [schema.]name at k; nullopt for anything else (a query, TABLE(...), a name over a link).
std::optional<NameAt> nameAt(const WordText& t, int k, Place place) {
  if (!t.IsName(k)) return std::nullopt;
  NameAt at{k, k, place};
  if (t.IsSymbol(k + 1, ".") && t.IsName(k + 2)) at.last = k + 2;
  if (t.IsSymbol(at.last + 1, "@") || t.IsSymbol(at.last + 1, ".")) return std::nullopt;
  if (t.IsSymbol(at.last + 1, "(") && place != Place::Insert) return std::nullopt;  // a call, or an INSERT's columns
  return at;
}

// The names the statement reads as row sources, writes into, draws from or calls.
std::vector<NameAt> namesRead(const WordText& t) {
  std::vector<NameAt> found;
  const bool insert = t.IsWord(0, "INSERT"), merge = t.IsWord(0, "MERGE");
  std::vector<bool> fromList{false}, selects{false};
  bool returning = false;
  const auto take = [&](int k, Place place) {
    if (auto at = nameAt(t, k, place)) found.push_back(*at);
  };
  // CREATE VIEW and CREATE TABLE read names in their query alone: the name made is no synonym's.
  for (int k = t.IsWord(0, "CREATE") ? t.TopLevelWord(0, "AS") : 0; k < t.Count(); ++k) {
    if (t.IsSymbol(k, "(")) {
      fromList.push_back(false), selects.push_back(false);
      continue;
    }
    if (t.IsSymbol(k, ")")) {
      if (fromList.size() > 1) fromList.pop_back(), selects.pop_back();
      continue;
    }
    if (t.IsWord(k, "SELECT")) selects.back() = true;
    if (t.IsWord(k, "RETURNING") || t.IsWord(k, "RETURN")) returning = true;  // INTO then names its variables
    if (endsRowSources(t, k)) fromList.back() = false;
    if (t.IsWord(k, "FROM") && (selects.back() || (k == 1 && t.IsWord(0, "DELETE")))) {
      fromList.back() = true;
      take(k + 1, Place::RowSource);
    } else if (t.IsSymbol(k, ",") && fromList.back()) {
      take(k + 1, Place::RowSource);
    } else if (t.IsWord(k, "JOIN") || (t.IsWord(k, "USING") && merge) || (k == 0 && t.IsWord(k, "DELETE")) ||
               (t.IsWord(k, "UPDATE") && !t.IsWord(k - 1, "FOR") && !t.IsWord(k - 1, "THEN"))) {
      take(k + 1, Place::RowSource);
    } else if (t.IsWord(k, "TABLE") && k == 1 && t.IsWord(0, "LOCK")) {
      take(k + 1, Place::Insert);  // LOCK TABLE takes no alias
    } else if (t.IsWord(k, "INTO") && (insert || merge) && !returning) {
      take(k + 1, merge ? Place::RowSource : Place::Insert);
    } else if (t.IsName(k) && !t.IsSymbol(k - 1, ".") && t.IsSymbol(k + 1, ".")) {
      // seq.NEXTVAL, owner.seq.NEXTVAL; f(...), pkg.f(...), owner.f(...)
      const bool owned = t.IsName(k + 2) && t.IsSymbol(k + 3, ".");
      const int after = owned ? k + 4 : k + 2;
      if (t.IsWord(after, "NEXTVAL") || t.IsWord(after, "CURRVAL")) found.push_back({k, owned ? k + 2 : k, Place::Other});
      else if (t.IsName(k + 2) && t.IsSymbol(k + 3, "(") && !t.IsSymbol(k + 4, "+")) found.push_back({k, k + 2, Place::Other});
    } else if (t.IsName(k) && !t.IsSymbol(k - 1, ".") && t.IsSymbol(k + 1, "(") && k > 0 && !t.IsWord(k - 1, "INTO") &&
               !t.IsSymbol(k + 2, "+")) {  // c(+) marks an outer join's column
      found.push_back({k, k, Place::Other});
    }
  }
  return found;
}

// The names a WITH clause gives its queries: never synonyms.
QSet<QString> queryNames(const WordText& t) {
  QSet<QString> names;
  for (int k = 0; k + 2 < t.Count(); ++k) {
    if (!t.IsName(k)) continue;
    int as = k + 1;
    if (t.IsSymbol(as, "(")) as = t.Closing(as) + 1;
    if (as > k && t.IsWord(as, "AS") && t.IsSymbol(as + 1, "(")) names.insert(t.Name(k));
  }
  return names;
}

struct Target {
  QString owner, name, link;
};

class Resolver {
public:
  Resolver(const SynonymCatalogue& c, const QString& schema) : FC(c), FSchema(schema) {}

  std::optional<Target> synonym(const QString& owner, const QString& name) const {
    SqliteStmt q(FC.db, QStringLiteral("SELECT TABLE_OWNER, TABLE_NAME, COALESCE(DB_LINK, '') FROM SYS.SYN$"
                                       " WHERE OWNER = ? AND SYNONYM_NAME = ?"));
    if (!q.Bind(1, owner).Bind(2, name).Step()) return std::nullopt;
    return Target{q.Text(0), q.Text(1), q.Text(2)};
  }

  // The synonym owner.name stands for, at the end of its chain; `offset`: where it is named.
  Target follow(Target t, const QString& owner, const QString& name, int offset) const {
    QSet<QString> seen{owner + u'.' + name};
    for (;;) {
      if (!t.link.isEmpty()) RefuseDatabaseLink(FC.db, t.link, FSchema, offset);
      if (FC.isObject(t.owner, t.name)) return t;
      std::optional<Target> next = synonym(t.owner, t.name);
      QString key = t.owner + u'.' + t.name;
      if (!next) next = synonym(QStringLiteral("PUBLIC"), t.name), key = QStringLiteral("PUBLIC.") + t.name;
      if (!next) throw EOraError(980, QStringLiteral("synonym translation is no longer valid"), offset);
      if (seen.contains(key)) throw EOraError(1775, QStringLiteral("looping chain of synonyms"), offset);
      seen.insert(key);
      t = *next;
    }
  }

  // What a name written [schema.]name stands for when a synonym gives it; nullopt when it is no synonym's.
  std::optional<Target> resolve(const QString& schema, const QString& name, int offset) const {
    if (!schema.isEmpty()) {
      if (!FC.isSchema(schema) || FC.isObject(schema, name)) return std::nullopt;
      if (auto s = synonym(schema, name)) return follow(*s, schema, name, offset);
      return std::nullopt;
    }
    if (FC.isObject(FSchema, name)) return std::nullopt;
    if (auto s = synonym(FSchema, name)) return follow(*s, FSchema, name, offset);
    if (auto s = synonym(QStringLiteral("PUBLIC"), name)) return follow(*s, QStringLiteral("PUBLIC"), name, offset);
    return std::nullopt;
  }

private:
  const SynonymCatalogue& FC;
  QString FSchema;
};

}  // namespace

int SynonymRewrite::SourceOffset(int offset) const {
  int shift = 0;
  for (const Piece& p : pieces) {
    if (offset < p.at) break;
    if (offset < p.at + p.length) return p.from;
    shift = p.from + p.fromLength - (p.at + p.length);
  }
  return offset + shift;
}

std::optional<std::pair<QString, QString>> SynonymTargetOf(const SynonymCatalogue& catalogue, const QString& owner,
                                                           const QString& name, bool orPublic, int offset) {
  const Resolver resolver(catalogue, owner);
  std::optional<Target> s = resolver.synonym(owner, name);
  QString synOwner = owner;
  if (!s && orPublic) s = resolver.synonym(QStringLiteral("PUBLIC"), name), synOwner = QStringLiteral("PUBLIC");
  if (!s) return std::nullopt;
  const Target t = resolver.follow(*s, synOwner, name, offset);
  return std::make_pair(t.owner, t.name);
}

QStringList SynonymNamesIn(sqlite3* db) {
  QStringList names;
  SqliteStmt q(db, QStringLiteral("SELECT DISTINCT SYNONYM_NAME FROM SYS.SYN$"));
  while (q.Step()) names << q.Text(0);
  return names;
}

std::optional<SynonymRewrite> ReadThroughSynonyms(const QString& sql, const QString& schema, const QStringList& names,
                                                  const SynonymCatalogue& catalogue) {
  if (names.isEmpty()) return std::nullopt;
  if (std::none_of(names.begin(), names.end(), [&](const QString& n) { return sql.contains(n, Qt::CaseInsensitive); }))
    return std::nullopt;
  const WordText t(sql);
  const QSet<QString> withNames = queryNames(t);
  const Resolver resolver(catalogue, schema);
  SynonymRewrite out;
  int copied = 0;
  for (NameAt at : namesRead(t)) {
    if (t.Begin(at.first) < copied) continue;
    // pkg.f(...) of a package no schema's name: the package is what a synonym may give.
    if (at.place == Place::Other && at.first != at.last && t.IsSymbol(at.last + 1, "(") && !catalogue.isSchema(t.Name(at.first)))
      at.last = at.first;
    const QString name = t.Name(at.last);
    if (!names.contains(name) || (at.first == at.last && withNames.contains(name))) continue;
    const QString owner = at.first == at.last ? QString() : t.Name(at.first);
    const std::optional<Target> target = resolver.resolve(owner, name, t.Begin(at.first));
    if (!target) continue;
    QString text = QuoteName(target->owner) + u'.' + QuoteName(target->name);
    if (at.place == Place::RowSource && !aliasAt(t, at.last + 1)) text += u' ' + QuoteName(name);
    out.sql += QStringView(sql).mid(copied, t.Begin(at.first) - copied);
    out.pieces.push_back({int(out.sql.size()), int(text.size()), t.Begin(at.first), t.End(at.last) - t.Begin(at.first)});
    out.sql += text;
    copied = t.End(at.last);
  }
  if (out.pieces.empty()) return std::nullopt;
  out.sql += QStringView(sql).mid(copied);
  return out;
}

}  // namespace oradb
