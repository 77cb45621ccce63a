/*
 * Gives the DDL handlers their shared reading of tokens and their access to SQLite. The reading
 * side works on token indexes and half-open ranges, turning them into names, literals, list items
 * or source text, and reports errors at character offsets in the statement. On the database side,
 * Step and Exists bind values to parameters, while Exec runs finished text and turns SQLite's
 * messages into Oracle error numbers. CheckQueryColumnNames stands apart: it tokenises a query
 * itself and checks the names of its select items.
 */
#include "db/ddl/DdlSupport.h"

#include "db/OraFormat.h"
#include "db/ReservedWords.h"

#include <QDateTime>

namespace oradb::ddl {

QString Now() { return DateToIso(QDateTime::currentDateTime()); }

void NotProperlyEnded(const Toks& t, size_t i, const QString& sql) {
  throw EOraError(oraNotProperlyEnded, QStringLiteral("SQL command not properly ended"), i < t.size() ? t.Begin(i) : int(sql.size()));
}

bool IsName(const Toks& t, size_t i) {
  return i < t.size() && (t.Kind(i) == WordKind::Name || t.Kind(i) == WordKind::QuotedName);
}

// With HR.EMP at i = 2, owner becomes HR, name EMP and i 5. A dot with no name after it is not
// consumed: i stops on the dot and the caller meets it. When the first token is no name, this
// throws before changing any argument.
void ObjectName(const Toks& t, size_t& i, const QString& defOwner, QString& owner, QString& name, const QString& sql) {
  if (!IsName(t, i)) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"), i < t.size() ? t.Begin(i) : int(sql.size()));
  owner = defOwner;
  name = t.Name(i);
  if (i + 2 < t.size() && t.IsSymbol(i + 1, ".") && IsName(t, i + 2)) owner = name, name = t.Name(i + 2), i += 2;
  ++i;
}

// Token i must be a quoted literal, since its first and last characters are cut off unseen:
// 'it''s' becomes it's.
QString StringValue(const Toks& t, size_t i) {
  const QString text = t.Str(i);
  return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
}

void Step(sqlite3* db, const QString& sql, const QVariantList& args) {
  SqliteStmt st(db, sql);
  for (int k = 0; k < args.size(); ++k) st.Bind(k + 1, args[k]);
  st.Step();
}

// True when the query gives at least one row; the row's values are not read.
bool Exists(sqlite3* db, const QString& sql, const QVariantList& args) {
  SqliteStmt st(db, sql);
  for (int k = 0; k < args.size(); ++k) st.Bind(k + 1, args[k]);
  return st.Step();
}

void Exec(sqlite3* db, const QString& sql) {
  QString msg;
  const int rc = RunOneStatement(db, sql, &msg);
  if (rc != SQLITE_OK) {
    ThrowIfEngineFault(db, rc);  // DDL does not wait for another session's lock
    // These two recognise messages that stand for a specific error of their own, so they are tried
    // before the general text matches below. What nothing recognises ends as an internal error
    // that keeps SQLite's message.
    if (std::optional<EOraError> e = ImpureExpressionError(msg)) throw *e;
    if (std::optional<EOraError> e = RaisedError(msg)) throw *e;
    if (msg.contains(QLatin1String("no such column"))) throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"));
    if (msg.contains(QLatin1String("already exists")) || msg.contains(QLatin1String("duplicate column")))
      throw EOraError(oraNameInUse, QStringLiteral("name is already used by an existing object"));
    if (msg.startsWith(QLatin1String("UNIQUE constraint failed")))
      throw EOraError(1452, QStringLiteral("cannot CREATE UNIQUE INDEX; duplicate keys found"));
    throw EOraError(oraInternal, QStringLiteral("internal error code, arguments: [%1]").arg(msg));
  }
}

// t[open] must be the "(" itself, as depth counts from there. For ( a ( b ) ) with open 0 and end
// 6, depth runs 1, 2, 1, 0 and the result is 5.
size_t MatchingClose(const Toks& t, size_t open, size_t end) {
  int depth = 0;
  for (size_t k = open; k < end; ++k) {
    if (t.IsSymbol(k, "(")) ++depth;
    else if (t.IsSymbol(k, ")") && --depth == 0) return k;
  }
  return end;
}

// For (A, NUMBER(5,2)) as t[0, 10), the outer brackets go and the items are [1, 2) and [3, 9); the
// comma inside NUMBER's brackets has depth 1 and does not split. A trailing comma adds no empty
// item.
std::vector<std::pair<size_t, size_t>> Items(const Toks& t, size_t a, size_t b) {
  std::vector<std::pair<size_t, size_t>> out;
  if (a < b && t.IsSymbol(a, "(")) {
    size_t close = MatchingClose(t, a, b);
    if (close == b) close = a;  // unclosed: the complaint points just after the "("
    if (close + 1 != b) NotProperlyEnded(t, close + 1, QString());
    ++a, b = close;
  }
  int depth = 0;
  size_t start = a;
  for (size_t k = a; k < b; ++k) {
    if (t.IsSymbol(k, "(")) ++depth;
    else if (t.IsSymbol(k, ")")) --depth;
    else if (t.IsSymbol(k, ",") && depth == 0) out.push_back({start, k}), start = k + 1;
  }
  if (start < b) out.push_back({start, b});
  return out;
}

// Cut from the source rather than joined from tokens, so spacing and comments between the tokens
// survive.
QString Span(const QString& sql, const Toks& t, size_t a, size_t b) {
  if (a >= b) return QString();
  return sql.mid(t.Begin(a), t.Begin(b - 1) + t.Length(b - 1) - t.Begin(a));
}

QString SchemaPrefix(const QString& owner, const QString& schema) { return owner == schema ? QString() : QuoteName(owner) + u'.'; }

// SQLite calls a connection's primary database "main".
QString SchemaAlias(const QString& owner, const QString& schema) { return owner == schema ? QStringLiteral("main") : owner; }

void CheckQueryColumnNames(const QString& query, int offset) {
  const Toks t(query);
  const size_t n = t.size();
  // The first query block's SELECT outside brackets (after a WITH clause's
  // queries), within those the query opens with: `(SELECT a ...) UNION ...`.
  int opening = 0;
  while (t.IsSymbol(opening, "(")) ++opening;
  const size_t select = size_t(t.TopLevelWord(opening, "SELECT"));
  const size_t from = size_t(t.TopLevelWord(int(select) + 1, "FROM"));
  size_t first = select + 1;
  if (t.IsWord(int(first), "DISTINCT") || t.IsWord(int(first), "UNIQUE") || t.IsWord(int(first), "ALL")) ++first;
  if (select >= n || from >= n || first >= from) return;
  // A reserved word can name a column only when quoted.
  auto alias = [&](int k) { return t.IsName(k) && !(t.Kind(k) == WordKind::Name && IsReservedWord(t.Name(k))); };
  QSet<QString> names;
  std::vector<std::pair<size_t, size_t>> items;
  // FROM acts as the last comma and closes the final item. Commas in brackets, as in NVL(A, 0), do
  // not split.
  for (size_t k = first, start = first, depth = 0; k <= from; ++k) {
    if (k == from || (depth == 0 && t.IsSymbol(int(k), ","))) items.push_back({start, k}), start = k + 1;
    else if (t.IsSymbol(int(k), "(")) ++depth;
    else if (t.IsSymbol(int(k), ")")) --depth;
  }
  for (const auto& [a, b] : items) {
    const int last = int(b) - 1;
    if (a >= b || t.IsSymbol(last, "*")) continue;
    // a column (t.col; a pseudo-column such as ROWNUM passes as it is), or any value with an alias after it
    const bool lone = b - a == 1 && t.Kind(int(a)) == WordKind::Name;
    // A column path has an odd number of tokens, names and dots in turn: HR.EMP.ID is five, with
    // dots at the odd offsets.
    bool column = (last - int(a)) % 2 == 0;
    for (int k = int(a); k <= last && column; ++k) column = (k - int(a)) % 2 == 0 ? alias(k) : t.IsSymbol(k, ".");
    // The token before an alias must be able to end a value: SAL * 2 T is named T, while in A + B
    // the "+" shows that B is an operand. END is excluded so that a CASE without an alias is not
    // taken as named END.
    const bool named = lone || column || (int(b) - int(a) >= 2 && alias(last) && !t.IsWord(last, "END") &&
                                  (t.IsWord(last - 1, "AS") || t.IsName(last - 1) || t.IsSymbol(last - 1, ")") ||
                                   t.Kind(last - 1) == WordKind::Number || t.Kind(last - 1) == WordKind::String));
    if (!named) throw EOraError(998, QStringLiteral("must name this expression with a column alias"), offset + t.Begin(int(a)));
    // The last token is the column's name, so E.ID and D.ID collide as ID.
    if (names.contains(t.Name(last))) throw EOraError(957, QStringLiteral("duplicate column name"), offset + t.Begin(last));
    names.insert(t.Name(last));
  }
}

}  // namespace oradb::ddl
