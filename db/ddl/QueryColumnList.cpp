// CREATE TABLE t (a, b ...) AS query: the list of the query's column names.
#include "db/ddl/QueryColumnList.h"

#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlSupport.h"
#include "db/ddl/TableRebuild.h"

#include <QSet>

namespace oradb::ddl {
namespace {

// Raises ORA-03001 naming the token at k in upper case. Being noreturn, it can end a branch whose
// caller then goes on as if k had been consumed.
[[noreturn]] void unimplemented(const DdlStatement& s, size_t k) {
  throw EOraError(3001, QStringLiteral("unimplemented feature: %1 in the column list of a table made from a query in the embedded database")
                            .arg(s.t.Str(int(k)).toUpper()),
                  s.pos(k));
}

// The names inside the brackets at s.t[open], each one of the list's columns.
QStringList keyColumns(const DdlStatement& s, size_t open, size_t end, const QSet<QString>& listed) {
  // ORA-00906 when PRIMARY KEY or UNIQUE is not followed by its bracketed columns.
  if (!s.t.IsSymbol(int(open), "(")) throw EOraError(906, QStringLiteral("missing left parenthesis"), s.pos(open));
  const size_t close = MatchingClose(s.t, open, end);
  QStringList names;
  for (const auto& [a, b] : Items(s.t, open, close + 1)) {
    // An item must be exactly one token and a name the list holds: in (a, b) both items pass,
    // while (a DESC) has two tokens and raises invalid identifier.
    if (b != a + 1 || !IsName(s.t, a) || !listed.contains(s.t.Name(int(a))))
      throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), s.pos(a));
    names << s.t.Name(int(a));
  }
  return names;
}

// [CONSTRAINT name] at k: the name (empty without one); k moves past it.
QString constraintName(const DdlStatement& s, size_t& k, size_t end) {
  // Without CONSTRAINT k stays where it is, so callers can call this before any constraint. With
  // it, k moves two tokens on, to the constraint's own first word.
  if (!s.at(k, "CONSTRAINT")) return QString();
  if (k + 1 >= end || !IsName(s.t, k + 1)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), s.pos(k + 1));
  k += 2;
  return s.t.Name(int(k) - 1);
}

// Reads the list in two passes over the same items and writes the result into the caller's
// QueryColumnList. It holds references to the statement and the list, so both must outlive it.
class ListReader {
public:
  ListReader(const DdlStatement& s, QueryColumnList& list) : s(s), list(list) {}

  void Read() {
    // Each item is a token range [a, b), its end excluded.
    const std::vector<std::pair<size_t, size_t>> items = Items(s.t, list.open, list.close + 1);
    // The names first: a key further on may name any of them.
    for (const auto& [a, b] : items)
      if (!startsKey(a)) listed.insert(s.t.Name(int(a)));
    // Items are taken in written order, so list.columns lines up by position with the query's
    // columns. Keys standing on their own are not counted among them.
    for (const auto& [a, b] : items) startsKey(a) ? key(a, b) : column(a, b);
  }

private:
  // The first word alone decides. CHECK and FOREIGN count as keys here so that key() refuses them,
  // instead of their being read as column names.
  bool startsKey(size_t a) const { return s.at(a, "CONSTRAINT") || s.at(a, "PRIMARY") || s.at(a, "UNIQUE") || s.at(a, "CHECK") || s.at(a, "FOREIGN"); }

  // [CONSTRAINT name] PRIMARY KEY (columns) | UNIQUE (columns).
  void key(size_t a, size_t b) {
    size_t k = a;
    ParsedConstraint c;
    c.name = constraintName(s, k, b);
    const size_t word = k;
    // Type and step belong to one branch through the comma: PRIMARY KEY takes two tokens, UNIQUE
    // one.
    if (s.at(k, "PRIMARY") && s.at(k + 1, "KEY")) c.type = 'P', k += 2;
    else if (s.at(k, "UNIQUE")) c.type = 'U', ++k;
    else if (s.at(k, "CHECK") || s.at(k, "FOREIGN")) unimplemented(s, k);
    else throw EOraError(902, QStringLiteral("invalid datatype"), s.pos(k));
    // keyColumns takes k by value, so k still stands at the opening bracket and the next line can
    // find the closing one from it.
    c.columns = keyColumns(s, k, b, listed);
    k = MatchingClose(s.t, k, b) + 1;
    // Anything after the key's bracket, such as USING INDEX, is refused as unimplemented.
    if (k < b) unimplemented(s, k);
    addKey(c, word);
  }

  // name [[CONSTRAINT n] NOT NULL | NULL | PRIMARY KEY | UNIQUE] ...
  void column(size_t a, size_t b) {
    if (!IsName(s.t, a)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), s.pos(a));
    QueryColumnList::Column c{s.t.Name(int(a)), s.pos(a), false, QString()};
    for (const QueryColumnList::Column& other : list.columns)
      if (other.name == c.name) throw EOraError(957, QStringLiteral("duplicate column name"), c.at);
    // Each turn either moves k on or throws, which ends the loop. For "a CONSTRAINT n NOT NULL
    // UNIQUE" the first turn gives n to NOT NULL and moves past it, and the second adds an unnamed
    // UNIQUE key.
    for (size_t k = a + 1; k < b;) {
      const QString name = constraintName(s, k, b);
      const size_t word = k;
      if (s.at(k, "NOT") && s.at(k + 1, "NULL")) {
        c.notNull = true, c.notNullName = name, k += 2;
      } else if (s.at(k, "NULL") && name.isEmpty()) {
        // A plain NULL changes nothing. One with a constraint name does not match here and ends as
        // unimplemented below.
        ++k;
      } else if ((s.at(k, "PRIMARY") && s.at(k + 1, "KEY")) || s.at(k, "UNIQUE")) {
        ParsedConstraint key;
        key.type = s.at(k, "UNIQUE") ? 'U' : 'P';
        key.name = name;
        key.columns << c.name;
        addKey(key, word);
        k += key.type == 'P' ? 2 : 1;
      } else if (k == a + 1 && name.isEmpty() && IsBuiltinTypeWord(s.t.Name(int(k)))) {
        // A type is recognised only straight after the column's name.
        throw EOraError(1773, QStringLiteral("may not specify column datatypes in this CREATE TABLE"), s.pos(k));
      } else if (s.at(k, "CHECK") || s.at(k, "REFERENCES") || s.at(k, "DEFAULT") || s.at(k, "NULL")) {
        unimplemented(s, k);
      } else {
        throw EOraError(907, QStringLiteral("missing right parenthesis"), s.pos(k));
      }
    }
    list.columns.push_back(c);
  }

  // Takes keys written beside a column and keys written on their own alike, so a second PRIMARY
  // KEY is found whichever way each was given. Keys and keyAt grow together: the same index means
  // the same key.
  void addKey(const ParsedConstraint& c, size_t word) {
    for (const ParsedConstraint& other : list.keys)
      if (c.type == 'P' && other.type == 'P') throw EOraError(2260, QStringLiteral("table can have only one primary key"), s.pos(word));
    list.keys.push_back(c);
    list.keyAt.push_back(s.pos(word));
  }

  const DdlStatement& s;
  QueryColumnList& list;
  QSet<QString> listed;
};

}  // namespace

// The bracket alone does not tell a list from column definitions; a top-level AS after it does. "t
// (a) AS SELECT ..." is read, "t (a NUMBER)" gives nullopt.
std::optional<QueryColumnList> ReadQueryColumnList(const DdlStatement& s, size_t afterName) {
  if (!s.t.IsSymbol(int(afterName), "(")) return std::nullopt;
  const size_t close = MatchingClose(s.t, afterName, s.t.size());
  // The query's AS follows the list (after the table's clauses: ON COMMIT, storage); a list of definitions has none after it.
  if (close >= s.t.size() || size_t(s.t.TopLevelWord(int(close) + 1, "AS")) >= s.t.size()) return std::nullopt;
  QueryColumnList list;
  list.open = afterName;
  list.close = close;
  list.at = s.pos(afterName);
  // Column definitions (a name and its type) before AS are the server's ORA-01773 too, read below.
  ListReader(s, list).Read();
  return list;
}

// Writes one blank for each character, brackets included: "(a, b)" becomes six blanks. Positions
// reported for the rest of the statement therefore still fit the original text.
QString WithoutColumnList(const DdlStatement& s, const QueryColumnList& list) {
  QString text = s.sql;
  for (int k = s.t.Begin(int(list.open)); k < s.t.End(int(list.close)); ++k) text[k] = u' ';
  return text;
}

// Describes the query without fetching its rows and counts the columns that are not hidden: two
// names over a query of three visible columns raise ORA-01730.
void CheckColumnListCount(DdlContext& ctx, const DdlStatement& s, const QueryColumnList& list, size_t queryAt) {
  std::vector<OraBind> binds = s.binds;
  OraExecOptions describe;
  describe.describeOnly = true;
  const auto cursor = ctx.host().run(s.sql.mid(s.t.Begin(int(queryAt))), binds, describe);
  size_t columns = 0;
  for (const OraColumn& c : cursor->Columns()) columns += c.hidden ? 0 : 1;
  if (columns != list.columns.size())
    throw EOraError(1730, QStringLiteral("invalid number of column names specified"), list.at);
}

// Checks the rows while the table still has the query's column names, then renames the columns and
// adds the keys in one rebuild. A refusal comes before the rebuild begins.
void ApplyColumnList(DdlContext& ctx, const QString& owner, const QString& name, const QueryColumnList& list) {
  sqlite3* db = ctx.db();
  const QString alias = SchemaAlias(owner, ctx.schema());
  const QString table = QuoteName(alias) + u'.' + QuoteName(name);
  TableModel made = LoadTable(db, alias, owner, name);
  // From here on, columns are paired by index alone, so the counts must agree.
  if (made.columns.size() != list.columns.size())
    throw EOraError(1730, QStringLiteral("invalid number of column names specified"), list.at);
  // The rows came in as the server's insert of them into the listed table, which they must fit.
  const auto engineName = [&](const QString& listed) {
    // Turns a list name into the quoted name the table has now, found at the same position.
    for (size_t k = 0; k < list.columns.size(); ++k)
      if (list.columns[k].name == listed) return QuoteName(made.columns[k].name);
    return QString();
  };
  for (size_t k = 0; k < list.columns.size(); ++k) {
    // A primary key's columns must hold no NULL either, even without NOT NULL beside them.
    bool mandatory = list.columns[k].notNull;
    for (const ParsedConstraint& key : list.keys) mandatory = mandatory || (key.type == 'P' && key.columns.contains(list.columns[k].name));
    if (mandatory && Exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL").arg(table, QuoteName(made.columns[k].name)), {}))
      throw EOraError(1400, QStringLiteral("cannot insert NULL into (\"%1\".\"%2\".\"%3\")").arg(owner, name, list.columns[k].name));
  }
  std::vector<ParsedConstraint> keys = list.keys;
  for (size_t k = 0; k < keys.size(); ++k) {
    // The number is the key's place in the list, from 1. The name is set before the duplicate
    // check, whose message needs it.
    if (keys[k].name.isEmpty()) keys[k].name = GeneratedConstraintName(owner, name, int(k) + 1);
    QStringList columns;
    for (const QString& c : keys[k].columns) columns << engineName(c);
    const QString all = columns.join(QStringLiteral(", "));
    // Rows with a NULL in any key column are left out: for (A, B), two rows (1, NULL) pass, while
    // two rows (1, 2) form a group of 2 and raise the error.
    const QString notNull = columns.join(QStringLiteral(" IS NOT NULL AND ")) + QStringLiteral(" IS NOT NULL");
    if (Exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 GROUP BY %3 HAVING COUNT(*) > 1").arg(table, notNull, all), {}))
      throw EOraError(oraUniqueViolated, QStringLiteral("unique constraint (%1.%2) violated").arg(owner, keys[k].name));
  }
  RebuildTable(db, alias, owner, name, [&](TableModel& m) {
    for (size_t k = 0; k < m.columns.size() && k < list.columns.size(); ++k) {
      m.columns[k].name = list.columns[k].name;
      // NOT NULL that the table already has is kept; the list can add it but not take it away.
      m.columns[k].notNull = m.columns[k].notNull || list.columns[k].notNull;
      if (list.columns[k].notNull) m.columns[k].notNullName = list.columns[k].notNullName;
    }
    // The keys use the list's names, which is right because the same rebuild renames the columns.
    m.constraints.insert(m.constraints.end(), keys.begin(), keys.end());
  });
}

}  // namespace oradb::ddl
