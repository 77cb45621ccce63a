/*
 * Works out which constraint, foreign key or view stands behind an engine error that does not name
 * it. The constraints are parsed afresh from the CREATE TABLE texts in sqlite_master, with
 * generated names filled in, and matched against the failed statement's words and, for foreign
 * keys, the rows now stored. WrittenTable supplies the table that narrows the search. An answer is
 * given only where the match is clear; otherwise the name comes back empty. The view half compiles
 * a query over each view the statement names to find one that no longer reads.
 */
#include "db/dictionary/ConstraintNames.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/ddl/TableRebuild.h"
#include "db/dictionary/TableDdlParser.h"

#include <sqlite3.h>

#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

namespace oradb {
namespace {

// A constraint with its table; constraintsOf fills in the name, so c.name is not empty for an
// unnamed one.
struct NamedConstraint {
  ParsedConstraint c;
  QString table;
};

// The session's own schema is the database "main"; another owner's is attached under the owner's
// name.
QString aliasOf(const QString& owner, const QString& user) { return owner == user ? QStringLiteral("main") : owner; }

// The constraints of the tables of one schema (all of them when table is empty),
// named as the dictionary names them.
std::vector<NamedConstraint> constraintsOf(sqlite3* db, const QString& owner, const QString& user, const QString& table) {
  std::vector<NamedConstraint> out;
  try {
    // LIKE ignores ASCII case, so the table is found however the statement wrote it. Names in BIN$
    // are dropped tables in the recycle bin.
    SqliteStmt q(db, QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' AND name LIKE ?1 ESCAPE '!'"
                                    " AND name NOT LIKE 'BIN$%'")
                         .arg(QuoteName(aliasOf(owner, user))));
    // The escape character is doubled first; done last, it would double the ones just added.
    // EMP_OLD becomes EMP!_OLD, so the underscore matches itself only.
    q.Bind(1, table.isEmpty() ? QStringLiteral("%") : QString(table).replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_")));
    while (q.Step()) {
      int index = 0;
      for (const ParsedConstraint& c : ParseCreateTable(q.Text(1)).constraints) {
        // Named constraints are counted too: the number goes into the generated name, which has to
        // agree with the one OraDictionary::rebuild makes.
        ++index;
        NamedConstraint k{c, q.Text(0)};
        if (k.c.name.isEmpty()) k.c.name = GeneratedConstraintName(owner, k.table, index);
        out.push_back(k);
      }
    }
  } catch (const EOraError&) {
    // A schema that cannot be read names nothing.
  }
  return out;
}

// Order counts: a key on (A, B) is not the key on (B, A).
bool sameColumns(const QStringList& a, const QStringList& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i)
    if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
  return true;
}

// Looks for a primary or unique key with exactly these columns first, then for a unique index.
QString uniqueName(sqlite3* db, const QString& owner, const QString& user, const QString& detail) {
  // "T.A, T.B": the table and the key's columns.
  QString table;
  QStringList columns;
  for (const QString& part : detail.split(u',')) {
    const QString p = part.trimmed();
    // "DEPT.DEPTNO" is cut at its last dot into DEPT and DEPTNO; every part repeats the table, so
    // the last one read serves.
    const int dot = int(p.lastIndexOf(u'.'));
    table = p.left(dot);
    columns << p.mid(dot + 1);
  }
  for (const NamedConstraint& k : constraintsOf(db, owner, user, table))
    if ((k.c.type == 'P' || k.c.type == 'U') && sameColumns(k.c.columns, columns)) return k.c.name;
  // A unique index of its own.
  try {
    // Origin 'c' is an index made by CREATE INDEX; those SQLite makes for a key were covered by
    // the constraints above.
    SqliteStmt il(db, QStringLiteral("SELECT name FROM pragma_index_list(?1, ?2) WHERE \"unique\" = 1 AND origin = 'c'"));
    il.Bind(1, table).Bind(2, aliasOf(owner, user));
    while (il.Step()) {
      QStringList indexed;
      SqliteStmt ix(db, QStringLiteral("SELECT name FROM pragma_index_info(?1, ?2) ORDER BY seqno"));
      ix.Bind(1, il.Text(0)).Bind(2, aliasOf(owner, user));
      while (ix.Step()) indexed << ix.Text(0);
      if (sameColumns(indexed, columns)) return il.Text(0);
    }
  } catch (const EOraError&) {
  }
  return QString();
}

// The columns a REFERENCES names, or the parent's primary key when it names none.
QStringList referencedColumns(sqlite3* db, const QString& owner, const QString& user, const ParsedConstraint& fk) {
  if (!fk.refColumns.isEmpty()) return fk.refColumns;
  for (const NamedConstraint& k : constraintsOf(db, owner, user, fk.refTable))
    if (k.c.type == 'P' && k.table.compare(fk.refTable, Qt::CaseInsensitive) == 0) return k.c.columns;
  return {};
}

// Whether the engine holds this foreign key: not when its parent key is
// deferrable (the session checks such a key, DeferredConstraints), so an
// error of the engine's own is never one of those.
bool engineHolds(sqlite3* db, const QString& owner, const QString& user, const ParsedConstraint& fk) {
  if (!fk.refOwner.isEmpty()) return false;  // another schema's parent: the session's key (db/DeferredConstraints.h)
  for (const NamedConstraint& k : constraintsOf(db, owner, user, fk.refTable))
    if (k.table.compare(fk.refTable, Qt::CaseInsensitive) == 0 &&
        ((k.c.type == 'P' && fk.refColumns.isEmpty()) || ((k.c.type == 'P' || k.c.type == 'U') && sameColumns(k.c.columns, fk.refColumns))))
      return !k.c.deferrable;
  // With no matching parent key found, the key counts as the engine's.
  return true;
}

// Whether a row of `table` has these values in `columns` (all of them given).
bool rowExists(sqlite3* db, const QString& owner, const QString& user, const QString& table, const QStringList& columns,
               const std::vector<QVariant>& values) {
  QStringList terms;
  // Gives terms such as "DEPTNO" = ?1. An equals sign matches no NULL, so the caller drops keys
  // with a null before asking.
  for (int i = 0; i < columns.size(); ++i) terms << QStringLiteral("%1 = ?%2").arg(QuoteName(columns[i])).arg(i + 1);
  SqliteStmt q(db, QStringLiteral("SELECT 1 FROM %1.%2 WHERE %3 LIMIT 1")
                       .arg(QuoteName(aliasOf(owner, user)), QuoteName(table), terms.join(QStringLiteral(" AND "))));
  for (size_t i = 0; i < values.size(); ++i) q.Bind(int(i) + 1, values[i]);
  return q.Step();
}

// Whether a row of the child table points at a row of the parent through this key.
bool referenced(sqlite3* db, const QString& owner, const QString& user, const NamedConstraint& fk, const QStringList& parentColumns) {
  // Columns that cannot be paired prove nothing, so the key stays a candidate.
  if (parentColumns.size() != fk.c.columns.size() || parentColumns.isEmpty()) return true;
  QStringList terms;
  for (int i = 0; i < parentColumns.size(); ++i) terms << QStringLiteral("p.%1 = c.%2").arg(QuoteName(parentColumns[i]), QuoteName(fk.c.columns[i]));
  const QString schema = QuoteName(aliasOf(owner, user));
  SqliteStmt q(db, QStringLiteral("SELECT 1 FROM %1.%2 c WHERE EXISTS (SELECT 1 FROM %1.%3 p WHERE %4) LIMIT 1")
                       .arg(schema, QuoteName(fk.table), QuoteName(fk.c.refTable), terms.join(QStringLiteral(" AND "))));
  return q.Step();
}

// A value written as a literal (a number, a string, NULL); nullopt for anything else.
std::optional<QVariant> literalValue(const WordText& t, int a, int b) {
  // A null QVariant means the statement writes NULL; nullopt means the value is not known.
  // FailedForeignKey treats the two differently.
  if (b == a + 1 && t.IsWord(a, "NULL")) return QVariant();
  if (b == a + 1 && t.Kind(a) == WordKind::String) {
    QStringView text = t.At(a);
    if (text.startsWith(u'N') || text.startsWith(u'n')) text = text.mid(1);  // a national literal
    // Another quoting form, such as q'[x]', is left unknown rather than misread.
    if (!text.startsWith(u'\'')) return std::nullopt;
    // 'it''s' becomes it's, and '' becomes NULL, as in Oracle.
    const QString inner = text.mid(1, text.size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'"));
    return inner.isEmpty() ? QVariant() : QVariant(inner);
  }
  // The minus sign is a word of its own, so -5 spans two words.
  const bool negative = b == a + 2 && t.IsSymbol(a, "-");
  if ((b == a + 1 || negative) && t.Kind(b - 1) == WordKind::Number) {
    bool ok = false;
    const double d = t.At(b - 1).toDouble(&ok);
    if (!ok) return std::nullopt;
    return QVariant(negative ? -d : d);
  }
  return std::nullopt;
}

// Splits [a, b) at its top-level commas.
std::vector<std::pair<int, int>> commaParts(const WordText& t, int a, int b) {
  // Ranges are half open. A = 1, B = F(2, 3) gives two parts, as the comma inside the parentheses
  // is at depth 1.
  std::vector<std::pair<int, int>> parts;
  int depth = 0;
  int from = a;
  for (int k = a; k < b; ++k) {
    if (t.IsSymbol(k, "(")) ++depth;
    else if (t.IsSymbol(k, ")")) --depth;
    else if (depth == 0 && t.IsSymbol(k, ",")) parts.push_back({from, k}), from = k + 1;
  }
  if (b > from) parts.push_back({from, b});
  return parts;
}

}  // namespace

ForeignKeyFailure FailedForeignKey(sqlite3* db, const QString& user, const QString& source) {
  QString owner, table;
  WrittenTable(source, user, owner, table);
  // WrittenTable leaves owner empty for a statement it does not know.
  if (owner.isEmpty()) owner = user;
  const WordText t(source);
  const bool deleting = t.IsWord(0, "DELETE");
  const bool updating = t.IsWord(0, "UPDATE");
  struct Candidate {
    NamedConstraint fk;
    bool childFound;
  };
  std::vector<Candidate> candidates;
  // What the statement writes: the columns with their literal values where it gives them.
  QHash<QString, std::optional<QVariant>> written;
  bool allColumns = deleting;
  try {
    if (updating) {
      int set = 0;
      while (set < t.Count() && !t.IsWord(set, "SET")) ++set;
      int end = set;
      // The depth keeps a WHERE inside a subquery from ending the SET list too early.
      for (int depth = 0; end < t.Count(); ++end) {
        if (t.IsSymbol(end, "(")) ++depth;
        else if (t.IsSymbol(end, ")")) --depth;
        else if (depth == 0 && (t.IsWord(end, "WHERE") || t.IsWord(end, "RETURNING") || t.IsWord(end, "LOG"))) break;
      }
      for (const auto& [a, b] : commaParts(t, set + 1, end)) {
        int eq = a;
        while (eq < b && !t.IsSymbol(eq, "=")) ++eq;
        if (eq >= b) continue;
        // In (A, B) = (SELECT ...) both names are written but their values stay unknown. Only A =
        // 5 and T.A = 5 can give a literal; the T of T.A is skipped because a dot follows it.
        for (int k = a; k < eq; ++k)
          if (t.IsName(k) && (k + 1 >= eq || !t.IsSymbol(k + 1, ".")))
            written.insert(t.Name(k), eq == a + 1 || (eq == a + 3 && t.IsSymbol(a + 1, ".")) ? literalValue(t, eq + 1, b) : std::nullopt);
      }
    } else if (!deleting) {  // INSERT: its column list (all columns without one) and a VALUES row of literals
      int k = 2;
      while (k < t.Count() && !t.IsSymbol(k, "(") && !t.IsWord(k, "VALUES") && !t.IsWord(k, "SELECT")) ++k;
      QStringList columns;
      // A parenthesis before SELECT opens a query, not a column list.
      if (t.IsSymbol(k, "(") && k + 1 < t.Count() && !t.IsWord(k + 1, "SELECT")) {
        int close = k;
        while (close < t.Count() && !t.IsSymbol(close, ")")) ++close;
        for (int c = k + 1; c < close; ++c)
          if (t.IsName(c)) columns << t.Name(c);
        k = close + 1;
      } else {
        allColumns = true;
        SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ?1").arg(QuoteName(aliasOf(owner, user))));
        q.Bind(1, table);
        if (q.Step()) columns = ParseCreateTable(q.Text(0)).columns;
      }
      std::vector<std::pair<int, int>> values;
      // The row is read only when its parenthesis closes the statement; otherwise the columns
      // count as written with unknown values.
      if (t.IsWord(k, "VALUES") && t.IsSymbol(k + 1, "(") && t.IsSymbol(t.Count() - 1, ")"))
        values = commaParts(t, k + 2, t.Count() - 1);
      for (int c = 0; c < columns.size(); ++c)
        written.insert(columns[c].toUpper(), values.size() == size_t(columns.size()) ? literalValue(t, values[size_t(c)].first, values[size_t(c)].second)
                                                                                   : std::nullopt);
    }
    const auto writes = [&](const QStringList& columns) {
      if (allColumns && !updating) return true;
      return std::any_of(columns.begin(), columns.end(), [&](const QString& c) { return written.contains(c.toUpper()); });
    };
    // Keys of the whole schema are needed, since the tables pointing at the written one are others
    // as a rule.
    for (const NamedConstraint& k : constraintsOf(db, owner, user, QString())) {
      if (k.c.type != 'R' || !engineHolds(db, owner, user, k.c)) continue;
      // Both can hold for a key to its own table (EMP.MGR to EMP.EMPNO), which may then add a
      // candidate for each side.
      const bool own = k.table.compare(table, Qt::CaseInsensitive) == 0;
      const bool parent = k.c.refTable.compare(table, Qt::CaseInsensitive) == 0;
      if (own && !deleting && writes(k.c.columns)) {
        // A row whose key values are literals fails only when one is given and no parent row has them.
        std::vector<QVariant> values;
        bool known = true, null = false;
        for (const QString& c : k.c.columns) {
          const std::optional<QVariant> v = written.value(c.toUpper(), std::nullopt);
          if (!v) known = false;
          else if (v->isNull()) null = true;
          else values.push_back(*v);
        }
        const QStringList parentColumns = referencedColumns(db, owner, user, k.c);
        // One null column is enough for a key to pass unchecked. Writing DEPTNO = 10 while DEPT
        // has a row 10 cannot have failed either.
        if (null || (known && size_t(parentColumns.size()) == values.size() && rowExists(db, owner, user, k.c.refTable, parentColumns, values)))
          continue;
        candidates.push_back({k, false});
      }
      if (parent && (deleting || updating)) {
        const QStringList parentColumns = referencedColumns(db, owner, user, k.c);
        // An update that leaves the parent key's columns alone can orphan no child row.
        if (updating && !writes(parentColumns)) continue;
        if (deleting && k.c.deleteRule != u"NO ACTION") continue;  // CASCADE and SET NULL do not fail here
        if (!referenced(db, owner, user, k, parentColumns)) continue;  // no child row to find
        candidates.push_back({k, true});
      }
    }
  } catch (const EOraError&) {
    return {QString(), deleting};
  }
  ForeignKeyFailure failure{QString(), deleting};
  if (candidates.empty()) return failure;
  // The side is taken from the candidates only when they agree, and the name only when there is a
  // single one. With two keys both lacking a parent the side is known and the name stays empty.
  const bool oneSide = std::all_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.childFound == candidates[0].childFound; });
  if (oneSide) failure.childFound = candidates[0].childFound;
  if (candidates.size() == 1) failure.name = owner + u'.' + candidates[0].fk.c.name;
  return failure;
}

// For any other statement owner and table are left as they came in.
void WrittenTable(const QString& source, const QString& user, QString& owner, QString& table) {
  const WordText t(source);
  int i = 0;
  if (t.IsWord(0, "INSERT") || t.IsWord(0, "MERGE")) i = 2;  // INTO
  else if (t.IsWord(0, "UPDATE")) i = 1;
  else if (t.IsWord(0, "DELETE")) i = t.IsWord(1, "FROM") ? 2 : 1;
  else return;
  if (i >= t.Count()) return;
  owner = user;
  table = t.Name(i);
  // The first name moves to owner before the second replaces it.
  if (i + 2 < t.Count() && t.IsSymbol(i + 1, ".")) owner = table, table = t.Name(i + 2);
}

QString ViolatedConstraintName(sqlite3* db, const QString& user, const QString& source, const ViolatedConstraint& what) {
  QString owner, table;
  WrittenTable(source, user, owner, table);
  if (owner.isEmpty()) owner = user;
  QString name;
  switch (what.type) {
    case 'P':
    case 'U': name = uniqueName(db, owner, user, what.detail); break;
    // The engine may report a check by its name or by its condition, so both are compared, the
    // condition with its white space evened out.
    case 'C': {
      for (const NamedConstraint& k : constraintsOf(db, owner, user, table))
        if (k.c.type == 'C' && !k.c.notNull &&
            (k.c.name.compare(what.detail, Qt::CaseInsensitive) == 0 || k.c.condition.simplified() == what.detail.simplified()))
          name = k.c.name;
      break;
    }
    case 'R': {
      // The one foreign key that can have failed: the written table's own, or
      // (rows deleted) the one of another table pointing at it.
      int found = 0;
      for (const NamedConstraint& k : constraintsOf(db, owner, user, what.deleting ? QString() : table))
        if (k.c.type == 'R' && (!what.deleting || k.c.refTable.compare(table, Qt::CaseInsensitive) == 0) && engineHolds(db, owner, user, k.c))
          name = k.c.name, ++found;
      // Two possible keys would make the name a guess.
      if (found != 1) name.clear();
      break;
    }
    default: break;
  }
  return name.isEmpty() ? QString() : owner + u'.' + name;
}

bool ViewReads(sqlite3* db, const QString& alias, const QString& view) {
  sqlite3_stmt* probe = nullptr;
  const QByteArray sql = QStringLiteral("SELECT * FROM %1.%2").arg(QuoteName(alias), QuoteName(view)).toUtf8();
  // Preparing resolves the tables and columns without reading a row; finalizing a null statement
  // does nothing.
  const bool reads = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &probe, nullptr) == SQLITE_OK;
  sqlite3_finalize(probe);
  return reads;
}

QString BrokenViewNamed(sqlite3* db, const QString& user, const QString& source) {
  std::vector<QString> named = NamesIn(source);
  for (QString& n : named) n = n.toUpper();
  std::vector<QString> aliases;
  // SQLite gives a null name past the last database, which ends the loop. The temp views get their
  // own search below.
  for (int i = 0; const char* name = sqlite3_db_name(db, i); ++i)
    if (QString alias = QString::fromUtf8(name); alias != u"temp" && alias != u"SYS") aliases.push_back(alias);
  for (const QString& alias : aliases) {
    std::vector<QString> views;
    try {
      SqliteStmt q(db, QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type = 'view'").arg(QuoteName(alias)));
      while (q.Step())
        if (std::find(named.begin(), named.end(), q.Text(0)) != named.end()) views.push_back(q.Text(0));
    } catch (const EOraError&) {
      continue;  // a schema the session may not read
    }
    for (const QString& view : views)
      if (!ViewReads(db, alias, view)) return (alias == u"main" ? user : alias) + u'.' + view;
  }
  // A view over other users' objects is the connection's temporary view:
  // "OWNER.NAME", the session's own schema's by its name.
  std::vector<QString> temps;
  {
    // For a view named SCOTT.V the last section, V, is what the statement may name.
    SqliteStmt q(db, QStringLiteral("SELECT name FROM temp.sqlite_schema WHERE type = 'view'"));
    while (q.Step())
      if (std::find(named.begin(), named.end(), q.Text(0).section(u'.', -1)) != named.end()) temps.push_back(q.Text(0));
  }
  for (const QString& view : temps)
    if (!ViewReads(db, QStringLiteral("temp"), view)) return view.contains(u'.') ? view : user + u'.' + view;
  return QString();
}

}  // namespace oradb
