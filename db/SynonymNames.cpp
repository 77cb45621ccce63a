#include "db/SynonymNames.h"

#include "db/DatabaseLinks.h"
#include "db/OraError.h"
#include "db/ReservedWords.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/tree/StatementOutline.h"

#include <algorithm>

#include <QSet>

namespace oradb {
namespace {

// Where a name stands: a row source (an alias keeps the name the statement
// calls it by), the target of an INSERT or LOCK TABLE (no alias), a sequence
// or a call (pkg.f(...) may name a package through a synonym).
enum class Place { RowSource, Insert, Sequence, Call };

// A name the statement reads: its words ([schema .] name), each with where it is written.
struct NameRead {
  struct Word {
    int begin = 0, end = 0;
    QString name;  // as the engine names it
  };
  std::vector<Word> words;
  Place place = Place::Sequence;
  bool aliased = false;  // a row source written with its alias
};

using Span = StatementOutline::Span;

// The first `count` names the grammar placed within `span` (empty when fewer stand there).
std::vector<NameRead::Word> namesWithin(const std::vector<StatementOutline::Name>& names, Span span, int count) {
  std::vector<NameRead::Word> words;
  for (const StatementOutline::Name& n : names) {
    if (int(words.size()) == count) break;
    if (n.span.first >= span.first && n.span.second <= span.second)
      words.push_back({n.span.first, n.span.second, n.name});
  }
  if (int(words.size()) != count) words.clear();
  return words;
}

// A [schema.]table the outline names, found with the words written for it.
void takeTable(const StatementOutline& o, Span span, const QString& schema, const QString& table, Place place,
               bool aliased, std::vector<NameRead>& found) {
  if (table.isEmpty() || span.first < 0) return;
  std::vector<NameRead::Word> words = namesWithin(o.names, span, schema.isEmpty() ? 1 : 2);
  if (words.empty() || words.back().name != table || (!schema.isEmpty() && words.front().name != schema)) return;
  found.push_back({std::move(words), place, aliased});
}

// A MERGE's [schema.]table: its view gives the name's span as written, the
// names within it read from that span.
void takeMergeTable(const QString& sql, const MergeOutline::RowSource& r, std::vector<NameRead>& found) {
  if (r.table.isEmpty() || r.name.first < 0) return;
  const WordText t(sql.mid(r.name.first, r.name.second - r.name.first));
  const int last = r.schema.isEmpty() ? 0 : 2;
  if (t.Count() != last + 1 || !t.IsName(0) || t.Name(last) != r.table || (last && t.Name(0) != r.schema)) return;
  NameRead read{
      {{r.name.first + t.Begin(0), r.name.first + t.End(0), t.Name(0)}}, Place::RowSource, r.alias.first >= 0};
  if (last) read.words.push_back({r.name.first + t.Begin(last), r.name.first + t.End(last), t.Name(last)});
  found.push_back(std::move(read));
}

// The names the outline reads as row sources, writes into, draws from or calls.
std::vector<NameRead> namesReadIn(const StatementOutline& o, const QString& sql) {
  std::vector<NameRead> found;
  for (const StatementOutline::Query& q : o.queries)
    for (const StatementOutline::Query::Source& s : q.joined)
      if (s.kind == StatementOutline::Query::Source::Table)
        takeTable(o, s.span, s.schema, s.table, Place::RowSource, s.alias.first >= 0, found);
  if (o.target && !o.target->query) {
    const bool insert = o.write && o.write->kind == StatementOutline::Write::Insert;
    takeTable(o, o.target->name, o.target->schema, o.target->table, insert ? Place::Insert : Place::RowSource,
              o.target->alias.first >= 0, found);
  }
  if (o.merge)
    for (const MergeOutline::RowSource* r : {&o.merge->target, &o.merge->source}) takeMergeTable(sql, *r, found);
  // seq.NEXTVAL, owner.seq.NEXTVAL: the names before the pseudo-column.
  for (const StatementOutline::SequenceValue& v : o.sequenceValues) {
    if (v.names.size() < 2 || v.names.size() > 3 || v.nameSpans.size() != v.names.size()) continue;
    NameRead read{{}, Place::Sequence, false};
    for (size_t i = 0; i + 1 < v.names.size(); ++i)
      read.words.push_back({v.nameSpans[i].first, v.nameSpans[i].second, v.names[i]});
    found.push_back(std::move(read));
  }
  // f(...), pkg.f(...), owner.f(...)
  for (const StatementOutline::Call& c : o.calls) {
    if (c.name.first < 0) continue;
    NameRead read{{}, Place::Call, false};
    for (const StatementOutline::Name& n : o.functionNames)
      if (n.span.first >= c.name.first && n.span.second <= c.name.second)
        read.words.push_back({n.span.first, n.span.second, n.name});
    if (read.words.size() == 1 || read.words.size() == 2) found.push_back(std::move(read));
  }
  std::sort(found.begin(), found.end(),
            [](const NameRead& a, const NameRead& b) { return a.words.front().begin < b.words.front().begin; });
  return found;
}

// A text the grammar does not read is searched word by word: the row
// sources after FROM, JOIN and commas, the targets, seq.NEXTVAL and calls.
struct NameAt {
  int first = 0, last = 0;  // word indices: [schema .] name
  Place place = Place::Sequence;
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
      if (t.IsWord(after, "NEXTVAL") || t.IsWord(after, "CURRVAL")) found.push_back({k, owned ? k + 2 : k, Place::Sequence});
      else if (t.IsName(k + 2) && t.IsSymbol(k + 3, "(") && !t.IsSymbol(k + 4, "+")) found.push_back({k, k + 2, Place::Sequence});
    } else if (t.IsName(k) && !t.IsSymbol(k - 1, ".") && t.IsSymbol(k + 1, "(") && k > 0 && !t.IsWord(k - 1, "INTO") &&
               !t.IsSymbol(k + 2, "+")) {  // c(+) marks an outer join's column
      found.push_back({k, k, Place::Sequence});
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

// The names at `places` among the words, as the outline's are given.
std::vector<NameRead> namesReadInWords(const WordText& t, const std::vector<NameAt>& places) {
  std::vector<NameRead> found;
  for (const NameAt& at : places) {
    NameRead read{{{t.Begin(at.first), t.End(at.first), t.Name(at.first)}}, at.place, false};
    if (at.last != at.first) read.words.push_back({t.Begin(at.last), t.End(at.last), t.Name(at.last)});
    if (at.place == Place::Sequence && t.IsSymbol(at.last + 1, "(")) read.place = Place::Call;
    read.aliased = at.place == Place::RowSource && aliasAt(t, at.last + 1);
    found.push_back(std::move(read));
  }
  return found;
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
  std::vector<NameRead> read;
  QSet<QString> withNames;
  if (const std::optional<StatementOutline> o = OutlineFromTree(sql)) {
    read = namesReadIn(*o, sql);
    for (const StatementOutline::WithEntry& w : o->withEntries) withNames.insert(w.table);
    // The grammar's view has no LOCK TABLE: its one name is the word after TABLE.
    if (const WordText t(sql); t.IsWord(0, "LOCK") && t.IsWord(1, "TABLE"))
      if (const std::optional<NameAt> at = nameAt(t, 2, Place::Insert))
        read.insert(read.begin(), namesReadInWords(t, {*at}).front());
  } else {
    const WordText t(sql);
    read = namesReadInWords(t, namesRead(t));
    withNames = queryNames(t);
  }
  const Resolver resolver(catalogue, schema);
  SynonymRewrite out;
  int copied = 0;
  for (NameRead& at : read) {
    if (at.words.front().begin < copied) continue;
    // pkg.f(...) of a package no schema's name: the package is what a synonym may give.
    if (at.place == Place::Call && at.words.size() == 2 && !catalogue.isSchema(at.words.front().name)) at.words.pop_back();
    const NameRead::Word& first = at.words.front();
    const NameRead::Word& last = at.words.back();
    if (!names.contains(last.name) || (at.words.size() == 1 && withNames.contains(last.name))) continue;
    const QString owner = at.words.size() == 1 ? QString() : first.name;
    const std::optional<Target> target = resolver.resolve(owner, last.name, first.begin);
    if (!target) continue;
    QString text = QuoteName(target->owner) + u'.' + QuoteName(target->name);
    if (at.place == Place::RowSource && !at.aliased) text += u' ' + QuoteName(last.name);
    out.sql += QStringView(sql).mid(copied, first.begin - copied);
    out.pieces.push_back({int(out.sql.size()), int(text.size()), first.begin, last.end - first.begin});
    out.sql += text;
    copied = last.end;
  }
  if (out.pieces.empty()) return std::nullopt;
  out.sql += QStringView(sql).mid(copied);
  return out;
}

}  // namespace oradb
