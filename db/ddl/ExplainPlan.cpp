/*
 * Carries out EXPLAIN PLAN by asking SQLite for its query plan and storing it as rows of
 * temp.PLAN_TABLE in Oracle's terms. ExplainPlan reads the clauses before FOR, has the host
 * describe the query so that its errors surface first, then translates it and explains the
 * translation. PlanRows writes a root row for the statement and then one or two rows per SQLite
 * step, numbered in the order they arrive. Table aliases and index names are turned back into
 * those the user knows.
 */
#include "db/ddl/ExplainPlan.h"

#include "db/ReservedWords.h"
#include "db/SqlTranslator.h"
#include "db/SqlWords.h"
#include "db/ddl/DdlContext.h"
#include "db/dictionary/OraDictionary.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace oradb::ddl {
namespace {

// The engine names a table by its alias when it has one: alias -> table.
std::map<QString, QString> tableAliases(const QString& translated) {
  std::map<QString, QString> aliases;
  const Toks q(translated);
  for (size_t k = 0; k + 1 < q.size(); ++k) {
    if (!IsName(q, k) || IsReservedWord(q.Name(k))) continue;
    size_t a = k + 1;
    if (q.IsWord(a, "AS") && a + 1 < q.size()) ++a;
    // A name next to a dot is part of a path and cannot be an alias. EMP AS E, like EMP E, gives E
    // -> EMP, and emplace keeps the first entry when an alias turns up again.
    if (IsName(q, a) && !IsReservedWord(q.Name(a)) && (k == 0 || !q.IsSymbol(k - 1, ".")) &&
        !(a + 1 < q.size() && q.IsSymbol(a + 1, ".")))
      aliases.emplace(q.Str(a), q.Name(k));
  }
  return aliases;
}

// The rows of PLAN_TABLE for one statement.
class PlanRows {
public:
  // One prepared insert and one timestamp serve all rows of the statement.
  PlanRows(DdlContext& ctx, const QString& statementId)
      : FCtx(ctx), FStatementId(statementId), FTime(Now()),
        FInsert(ctx.db(), QStringLiteral("INSERT INTO temp.PLAN_TABLE (STATEMENT_ID, TIMESTAMP, OPERATION, OPTIONS, OBJECT_OWNER,"
                                         " OBJECT_NAME, ID, PARENT_ID, DEPTH, POSITION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {}

  void add(int id, const QVariant& parent, int depth, const QString& op, const QString& options, const QString& object) {
    // The owner is filled in only for rows that name an object.
    FInsert.Bind(1, FStatementId).Bind(2, FTime).Bind(3, op).Bind(4, options).Bind(5, object.isEmpty() ? QString() : FCtx.schema());
    FInsert.Bind(6, object).Bind(7, id).Bind(8, parent).Bind(9, depth).Bind(10, id == 0 ? 0 : 1).Step();
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the next
    // add depends on this.
    sqlite3_reset(FInsert.Handle());
  }

  // An index without a catalogue row keeps the name SQLite gave it.
  QString indexName(const QString& engineName) {
    SqliteStmt ix(FCtx.db(), QStringLiteral("SELECT INDEX_NAME FROM temp.\"ORA$INDEXES\" WHERE ENGINE_NAME = ? AND OWNER = ?"));
    return ix.Bind(1, engineName).Bind(2, FCtx.schema()).Step() ? ix.Text(0) : engineName;
  }

  // The index a key kept as the row id (RowIdKey.h) stands for.
  QString rowIdKeyIndex(const QString& table) {
    // Such a key has no index of its own in SQLite, so its catalogue row is found by the missing
    // engine name. When there is none, the empty result keeps write from adding an index row.
    SqliteStmt ix(FCtx.db(), QStringLiteral("SELECT INDEX_NAME FROM temp.\"ORA$INDEXES\" WHERE OWNER = ? AND TABLE_NAME = ? AND COALESCE(ENGINE_NAME, '') = ''"));
    return ix.Bind(1, FCtx.schema()).Bind(2, table).Step() ? ix.Text(0) : QString();
  }

  // The engine's plan, its steps named as the server names them.
  void write(SqliteStmt& plan, const std::map<QString, QString>& aliases);

private:
  DdlContext& FCtx;
  const QString FStatementId, FTime;
  SqliteStmt FInsert;
};

void PlanRows::write(SqliteStmt& plan, const std::map<QString, QString>& aliases) {
  // SQLite's step ids are not consecutive, so they are mapped to the plan's own. Id 0 is seeded as
  // the root row, under which SQLite's top steps, whose parent is 0, then fall at depth 1.
  std::map<qint64, int> ids{{0, 0}};
  std::map<int, int> depth{{0, 0}};
  int next = 1;
  // Captures the verb, the table or alias, and the access path. SEARCH E USING INDEX IX1 (A=?)
  // gives SEARCH, E and "INDEX IX1", from which mid(6) below takes IX1.
  static const QRegularExpression scan(QStringLiteral("^(SCAN|SEARCH) (\\S+)(?: AS \\S+)?(?: USING (?:COVERING )?(INDEX \\S+|INTEGER PRIMARY KEY|PRIMARY KEY))?"));
  while (plan.Step()) {
    const qint64 engineId = plan.Int(0), engineParent = plan.Int(1);
    const QString detail = plan.Text(3);
    const int parent = ids.count(engineParent) ? ids[engineParent] : 0;
    // A step that the pattern does not match, such as a sort in a temporary B-tree, keeps SQLite's
    // text as its operation, with no options or object.
    QString op = detail, options, object;
    std::pair<QString, bool> keyIndex;  // the index a row-id key stands for, and whether one key is sought
    if (const auto m = scan.match(detail); m.hasMatch()) {
      object = m.captured(2);
      if (auto a = aliases.find(object); a != aliases.end()) object = a->second;
      // The three cases are a named index, a primary key that is the table's own storage, and no
      // index at all. In the first the row names the index instead of the table.
      if (m.captured(3).startsWith(u"INDEX")) {
        op = QStringLiteral("INDEX");
        options = m.captured(1) == u"SEARCH" ? QStringLiteral("RANGE SCAN") : QStringLiteral("FULL SCAN");
        object = indexName(m.captured(3).mid(6));
      } else if (!m.captured(3).isEmpty()) {
        op = QStringLiteral("TABLE ACCESS");
        options = QStringLiteral("BY INDEX ROWID");
        // A key kept as the row id (RowIdKey.h): the server reads its key's index first.
        if (m.captured(3) == u"INTEGER PRIMARY KEY") keyIndex = {rowIdKeyIndex(object), detail.contains(QLatin1String("(rowid=?)"))};
      } else {
        op = QStringLiteral("TABLE ACCESS");
        options = m.captured(1) == u"SEARCH" ? QStringLiteral("BY INDEX ROWID") : QStringLiteral("FULL");
      }
    }
    const int id = next++;
    ids[engineId] = id;
    depth[id] = depth[parent] + 1;
    add(id, parent, depth[id], op, options, object);
    // One SQLite step becomes two rows here. If SEARCH EMP USING INTEGER PRIMARY KEY (rowid=?)
    // comes first, row 1 is the table access at depth 1 and row 2 the index's UNIQUE SCAN beneath
    // it at depth 2; the next step gets id 3, so the ids drift apart from the count of SQLite's
    // steps.
    if (!keyIndex.first.isEmpty()) {
      const int scanId = next++;
      depth[scanId] = depth[id] + 1;
      add(scanId, id, depth[scanId], QStringLiteral("INDEX"), keyIndex.second ? QStringLiteral("UNIQUE SCAN") : QStringLiteral("RANGE SCAN"),
          keyIndex.first);
    }
  }
}

}  // namespace

std::unique_ptr<OraCursor> ExplainPlan(DdlContext& ctx, DdlStatement& s) {
  // Describing ends before any parsing, so it writes no rows and reports no syntax error.
  if (s.options.describeOnly) return std::make_unique<OraDoneCursor>();
  const Toks& t = s.t;
  const QString& sql = s.sql;
  size_t i = 1;
  if (!(i < t.size() && t.IsWord(i, "PLAN"))) NotProperlyEnded(t, i, sql);
  ++i;
  QString statementId;
  if (i + 3 < t.size() && t.IsWord(i, "SET") && t.IsWord(i + 1, "STATEMENT_ID") && t.IsSymbol(i + 2, "=") &&
      t.Kind(i + 3) == WordKind::String)
    statementId = StringValue(t, i + 3), i += 4;
  if (i + 1 < t.size() && t.IsWord(i, "INTO")) i += 2;
  if (!(i < t.size() && t.IsWord(i, "FOR"))) NotProperlyEnded(t, i, sql);
  // Taken from the source text after FOR, so the query keeps its literals and spacing as written.
  const QString query = sql.mid(t.Begin(i) + t.Length(i));
  // Compile the statement the ordinary way (so errors are the server's), then
  // read the engine's plan of its translation.
  std::vector<OraBind> copy = s.binds;
  // The query may be explained without values for its binds: each missing one is added as a null
  // input. This is done on a copy, so the caller's list stays as it was.
  for (const QString& b : BindNames(query))
    if (std::none_of(copy.begin(), copy.end(), [&](const OraBind& x) { return x.name == b; })) copy.push_back({b, QVariant(), ptInput});
  OraExecOptions describe;
  describe.describeOnly = true;
  ctx.host().run(query, copy, describe);
  const Translation tr = TranslateSql(query);
  SqliteStmt plan(ctx.db(), QStringLiteral("EXPLAIN QUERY PLAN ") + tr.sql);
  const std::map<QString, QString> aliases = tableAliases(tr.sql);
  ctx.dictionary().Refresh();
  PlanRows rows(ctx, statementId);
  // The root has no parent, and its operation comes from the statement's verb, as in UPDATE
  // STATEMENT. It is written first because write numbers its rows from 1 and hangs them under id
  // 0.
  rows.add(0, QVariant(), 0, tr.firstWord.isEmpty() ? QStringLiteral("SELECT") : tr.firstWord + QStringLiteral(" STATEMENT"), QString(), QString());
  rows.write(plan, aliases);
  return std::make_unique<OraDoneCursor>();
}

}  // namespace oradb::ddl
