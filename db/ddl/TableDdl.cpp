#include "db/ddl/TableDdl.h"

#include "db/FaultPoint.h"
#include "db/ddl/CheckPadding.h"
#include "db/ddl/CheckValues.h"
#include "db/ddl/ConstraintStates.h"
#include "db/ddl/CrossSchemaKeys.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlTransaction.h"
#include "db/ddl/IdentityColumns.h"
#include "db/ddl/PrivateTemporaryTables.h"
#include "db/ddl/QueriedColumns.h"
#include "db/ddl/QueryColumnList.h"
#include "db/ddl/RecycleBin.h"
#include "db/ddl/TableCompression.h"
#include "db/ddl/TableRebuild.h"
#include "db/ddl/TableStorage.h"
#include "db/ddl/TableTriggers.h"
#include "db/ddl/TemporaryTables.h"
#include "db/dictionary/OraDictionary.h"

#include <QSet>

#include <algorithm>

namespace oradb::ddl {

namespace {

// The foreign keys of the text to other schemas' tables name their parent's
// owner, which the engine's text cannot: the text the engine runs names the
// table alone (the table is made again with them the session's at once).
QString withoutParentOwners(const QString& text, const QString& owner) {
  const WordText t(text);
  QString out = text;
  for (int i = 0; i + 3 < t.Count(); ++i)
    if (t.IsWord(i, "REFERENCES") && t.IsSymbol(i + 2, ".") && t.Name(i + 1) != owner)
      for (int k = t.Begin(i + 1); k < t.Begin(i + 3); ++k) out[k] = u' ';
  return out;
}

// The model's foreign keys take the parent owners of the written ones, in
// the order both hold them.
void placeParentOwners(TableModel& m, const std::vector<ParsedConstraint>& written) {
  std::vector<const ParsedConstraint*> keys;
  for (const ParsedConstraint& w : written)
    if (w.type == 'R') keys.push_back(&w);
  size_t k = 0;
  for (ParsedConstraint& c : m.constraints) {
    if (c.type != 'R') continue;
    if (k >= keys.size() || keys[k]->refTable != c.refTable)
      throw EOraError(3001, QStringLiteral("unimplemented feature: this foreign key to another user's table in the embedded database"));
    c.refOwner = keys[k++]->refOwner;
  }
}

// Where the first foreign key to another schema's table names its parent.
int firstKeyToOtherSchema(const DdlStatement& s, size_t from, const QString& owner, const QString& schema) {
  for (size_t i = from; i + 1 < s.t.size(); ++i)
    if (s.at(i, "REFERENCES") && s.nameAt(i + 1, schema).owner != owner) return s.t.Begin(int(i) + 1);
  return s.t.Begin(int(from));
}

// Of a table's segment attributes, a temporary table takes only TABLESPACE (a temporary one).
bool segmentAttribute(const DdlStatement& s, size_t i) {
  for (const char* w : {"PCTFREE", "PCTUSED", "INITRANS", "MAXTRANS", "STORAGE", "LOGGING", "NOLOGGING", "FILESYSTEM_LIKE_LOGGING"})
    if (s.at(i, w)) return true;
  return false;
}

// A global temporary table's ON COMMIT DELETE ROWS | PRESERVE ROWS, after its
// columns and before a query that fills it: taken out of the text (the engine's
// table has no such clause) into `duration`. Such a table refers to no other
// and no other to it.
QString takeOnCommit(const DdlStatement& s, size_t from, QString& duration) {
  const Toks& t = s.t;
  duration = QStringLiteral("SYS$TRANSACTION");
  QString text = s.sql;
  bool read = false;
  int depth = 0;
  for (size_t i = from; i < t.size(); ++i) {
    if (t.IsSymbol(i, "(")) ++depth;
    else if (t.IsSymbol(i, ")")) --depth;
    else if (depth == 0 && s.at(i, "AS")) break;
    else if (depth == 0 && segmentAttribute(s, i))
      throw EOraError(14451, QStringLiteral("unsupported feature with temporary table"), t.Begin(i));
    else if (depth == 0 && s.at(i, "ON") && s.at(i + 1, "COMMIT")) {
      if (read) throw EOraError(922, QStringLiteral("missing or invalid option"), t.Begin(i));
      if (!(s.at(i + 2, "DELETE") || s.at(i + 2, "PRESERVE")) || !s.at(i + 3, "ROWS"))
        throw EOraError(905, QStringLiteral("missing keyword"), s.pos(i + 2));
      read = true;
      if (s.at(i + 2, "PRESERVE")) duration = QStringLiteral("SYS$SESSION");
      text = s.sql.left(t.Begin(i)) + QString(t.End(i + 3) - t.Begin(i), u' ') + s.sql.mid(t.End(i + 3));
    }
  }
  return text;
}

// Where the query that fills the table begins (its AS outside the column
// list), or the statement's end when it is made from columns.
size_t queryStart(const DdlStatement& s, size_t from) { return size_t(s.t.TopLevelWord(int(from), "AS")); }

bool fillsFromQuery(const DdlStatement& s, size_t from) { return queryStart(s, from) < s.t.size(); }

// The rows CREATE TABLE ... AS SELECT wrote into a temporary table's
// definition are the session's own: a transaction's rows go with the DDL's
// commit, a session's stay in its copy.
void keepQueriedRows(DdlContext& ctx, const QString& owner, const QString& name, const QString& duration) {
  sqlite3* db = ctx.db();
  if (owner == ctx.schema() && duration == u"SYS$SESSION") {
    MakeSessionCopy(db, name, name);
    Exec(db, QStringLiteral("INSERT INTO temp.%1 SELECT * FROM main.%1").arg(QuoteName(name)));
  }
  Exec(db, QStringLiteral("DELETE FROM %1.%2").arg(QuoteName(SchemaAlias(owner, ctx.schema())), QuoteName(name)));
}

// A CHECK comparing a CHAR column with a VARCHAR2 one compares without
// padding: the table is made again from its model, which marks it (CheckPadding.h).
void markUnpaddedChecks(DdlContext& ctx, const QString& owner, const QString& name) {
  const QString alias = SchemaAlias(owner, ctx.schema());
  QString sql;
  {
    SqliteStmt q(ctx.db(), QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?").arg(QuoteName(alias)));
    if (!q.Bind(1, name).Step()) return;
    sql = q.Text(0);
  }
  if (MarkUnpaddedChecks(sql) != sql) RebuildTable(ctx.db(), alias, owner, name, [](TableModel&) {});
}

// `list`: the names the statement gives the query's columns (its text here without them); null when the query names them.
std::unique_ptr<OraCursor> createTable(DdlContext& ctx, DdlStatement& s, const std::optional<QString>& temporary,
                                       const QueryColumnList* list) {
  const bool global = s.at(s.kindAt, "GLOBAL");
  const auto [owner, name, end] = s.nameAt(global ? s.kindAt + 3 : s.kindAt + 1, ctx.schema());
  RefusePrivatePrefix(s, name, global ? s.kindAt + 3 : s.kindAt + 1);
  // CREATE TABLE t AS query: the query's select items name the columns, unless a list names them.
  if (list) {
    CheckColumnListCount(ctx, s, *list, queryStart(s, end) + 1);
  } else if (s.at(end, "AS") && end + 1 < s.t.size()) {
    CheckQueryColumnNames(s.sql.mid(s.t.Begin(int(end) + 1)), s.t.Begin(int(end) + 1));
  }
  RefuseSessionValuesInChecks(s.t, end);
  CheckReferencesGranted(ctx, s, end, queryStart(s, end), owner);
  ctx.commitFirst();
  // The table, its rebuild, sequences, storage and catalogue rows: all or none.
  DdlTransaction steps(ctx);
  // Identity columns run as defaults drawing from their system sequences, made once the table is.
  std::vector<IdentityColumn> identities;
  std::optional<QString> compressFor;
  TableStorage storage;
  QString text =
      TakeStorage(ctx.db(), TakeCompression(PlanIdentityColumns(ctx.db(), s, end, owner, identities), end, compressFor), end, storage);
  // GLOBAL TEMPORARY: the definition is an ordinary table of the engine's.
  if (global) {
    const WordText words(text);
    text = text.left(words.Begin(1)) + text.mid(words.Begin(3));
  }
  RefuseKeysWithTemporary(ctx, s, end, owner, name, temporary);
  // The constraints' states go on the table's model once the engine made it.
  bool deferrable = false;
  text = TakeCreateTableStates(text, deferrable);
  std::vector<ParsedConstraint> written =
      deferrable || text.contains(QLatin1String("REFERENCES"), Qt::CaseInsensitive) ? ParseCreateTable(s.sql).constraints
                                                                                    : std::vector<ParsedConstraint>();
  for (ParsedConstraint& w : written) SettleKeyOwner(w, owner, ctx.schema());
  // A foreign key to a deferrable key, or to another schema's table, is the session's too: the table is made again to say so.
  const bool toDeferrable = !MarkKeysToDeferrableKeys(ctx.db(), SchemaAlias(owner, ctx.schema()), name, written).empty();
  const bool toOtherSchema = std::any_of(written.begin(), written.end(), [](const ParsedConstraint& w) { return !w.refOwner.isEmpty(); });
  if (toOtherSchema) text = withoutParentOwners(text, owner);
  auto c = ctx.host().run(text, s.binds, {});
  FaultPoint("create-table:made");
  if (deferrable || toDeferrable || toOtherSchema) {
    RebuildTable(ctx.db(), SchemaAlias(owner, ctx.schema()), owner, name, [&](TableModel& m) {
      ApplyConstraintStates(m, written);
      if (toOtherSchema) placeParentOwners(m, written);
    });
  }
  if (toOtherSchema) CheckKeysToOtherSchemas(ctx, owner, name, {}, firstKeyToOtherSchema(s, end, owner, ctx.schema()));
  // A temporary table's rows are moved to the session's copy below; its columns keep the engine's types.
  if (fillsFromQuery(s, end) && !temporary) TakeQueriedColumnTypes(ctx, s, queryStart(s, end) + 1, owner, name);
  if (list) ApplyColumnList(ctx, owner, name, *list);
  markUnpaddedChecks(ctx, owner, name);
  CreateIdentitySequences(ctx.db(), owner, identities);
  RecordCompression(ctx.db(), owner, name, compressFor.value_or(QString()));
  if (temporary) {
    RecordTemporaryTable(ctx.db(), owner, name, *temporary);
    if (fillsFromQuery(s, end)) keepQueriedRows(ctx, owner, name, *temporary);
  }
  // A table goes to its owner's default tablespace when it names none, a temporary one to the temporary tablespace.
  if (!storage.tablespace) storage.tablespace = temporary ? std::optional<QString>(QStringLiteral("TEMP")) : DefaultTablespace(ctx.db(), owner);
  ForgetStorage(ctx.db(), owner, name);
  RecordStorage(ctx.db(), owner, name, storage);
  ctx.recordObject(owner, name, QStringLiteral("TABLE"));
  ctx.checkViews(owner);
  FaultPoint("create-table:recorded");
  auto done = ctx.finish(std::move(c));
  steps.commit();
  return done;
}

}  // namespace

void RefuseKeysWithTemporary(DdlContext& ctx, const DdlStatement& s, size_t from, const QString& owner, const QString& table,
                             const std::optional<QString>& duration) {
  // The query that fills the table holds no keys.
  for (size_t i = from, end = queryStart(s, from); i < end; ++i) {
    if (!s.at(i, "REFERENCES") || i + 1 >= s.t.size()) continue;
    const NamedObject parent = s.nameAt(i + 1, ctx.schema());
    const bool itself = parent.owner == owner && parent.name == table;
    const std::optional<QString> parentDuration = itself ? duration : TemporaryDuration(ctx.db(), parent.owner, parent.name);
    if (duration.has_value() != parentDuration.has_value())
      throw EOraError(14455, QStringLiteral("attempt to create referential integrity constraint on temporary table"), s.t.Begin(i));
    if (!duration) continue;
    // Between two temporary tables each session's rows refer to its own rows of
    // the parent, which its copies of its own schema's tables hold side by side;
    // a row kept for the session cannot refer to one that goes at COMMIT.
    if (parent.owner != owner)
      throw EOraError(3001, QStringLiteral("unimplemented feature: a foreign key to another schema's temporary table in the embedded database"),
                      s.t.Begin(i));
    if (*duration == u"SYS$SESSION" && *parentDuration == u"SYS$TRANSACTION")
      throw EOraError(3001, QStringLiteral("unimplemented feature: a foreign key from rows kept for the session to rows kept for a"
                                           " transaction in the embedded database"),
                      s.t.Begin(i));
  }
}

// A constraint's name is the schema's: one another constraint holds already, or
// that the statement gives twice, is refused (ORA-02264) at the second.
static void refuseUsedConstraintNames(DdlContext& ctx, const DdlStatement& s, size_t from, const QString& owner) {
  QSet<QString> named;
  for (size_t i = from, end = queryStart(s, from); i + 1 < end; ++i) {
    if (!s.at(i, "CONSTRAINT") || !IsName(s.t, i + 1)) continue;
    const QString name = s.t.Name(int(i) + 1);
    if (named.isEmpty()) ctx.dictionary().Refresh();
    if (named.contains(name) ||
        Exists(ctx.db(), QStringLiteral("SELECT 1 FROM temp.\"ORA$CONS\" WHERE OWNER = ? AND CONSTRAINT_NAME = ?"), {owner, name}))
      throw EOraError(2264, QStringLiteral("name already used by an existing constraint"), s.pos(i + 1));
    named.insert(name);
  }
}

// Tables are the engine's own; the catalogue notes when.
std::unique_ptr<OraCursor> CreateTable(DdlContext& ctx, DdlStatement& s) {
  const bool global = s.at(s.kindAt, "GLOBAL");
  if (global && (!s.at(s.kindAt + 1, "TEMPORARY") || !s.at(s.kindAt + 2, "TABLE")))
    throw EOraError(901, QStringLiteral("invalid CREATE command"), s.pos(s.kindAt + 1));
  const auto named = s.nameAt(s.kindAt + (global ? 3 : 1), ctx.schema());
  refuseUsedConstraintNames(ctx, s, named.end, named.owner);
  // The list of the query's column names goes; the table takes them once made.
  const std::optional<QueryColumnList> list = ReadQueryColumnList(s, named.end);
  const QString bare = list ? WithoutColumnList(s, *list) : s.sql;
  DdlStatement unlisted{bare, list ? WordText(bare) : s.t, s.binds, s.options, s.kindAt, s.next};
  if (!global) return createTable(ctx, unlisted, std::nullopt, list ? &*list : nullptr);
  QString duration;
  const QString text = takeOnCommit(unlisted, named.end, duration);
  DdlStatement without{text, WordText(text), s.binds, s.options, s.kindAt, s.next};
  return createTable(ctx, without, duration, list ? &*list : nullptr);
}

std::unique_ptr<OraCursor> DropTable(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  sqlite3* db = ctx.db();
  const auto [owner, name, end] = s.nameAt(s.next, ctx.schema());
  if (SessionHoldsPrivateTable(ctx, owner, name)) return DropPrivateTemporaryTable(ctx, s, name, end);
  bool purge = false, cascade = false;
  for (size_t i = end; i < t.size();) {
    if (s.at(i, "CASCADE") && s.at(i + 1, "CONSTRAINTS")) i += 2, cascade = true;
    else if (s.at(i, "PURGE")) purge = true, ++i;
    else s.notEnded(i);
  }
  ctx.commitFirst();
  const QString alias = SchemaAlias(owner, ctx.schema());
  ctx.reachTable(owner, name);
  // A temporary table goes only while no session holds rows of it, and not to the recycle bin.
  const bool temporary = TemporaryDuration(db, owner, name).has_value();
  if (temporary && TemporaryTableInUse(ctx.host().folder, owner, name))
    throw EOraError(14452, QStringLiteral("attempt to create, alter or drop an index on temporary table already in use"), t.Begin(2));
  purge = purge || temporary;
  // Foreign keys of other tables that reference this one: refused, or dropped with CASCADE CONSTRAINTS.
  ctx.dictionary().Refresh();
  const std::vector<ChildKey> children = ReferencingKeys(ctx, owner, name);
  if (!children.empty() && !cascade)
    throw EOraError(2449, QStringLiteral("unique/primary keys in table referenced by foreign keys"), t.Begin(2));
  // Other schemas' tables whose keys go are reached before the steps begin.
  for (const ChildKey& k : children)
    if (k.owner != ctx.schema()) ctx.reachTable(k.owner, k.table);
  if (!purge) {
    ctx.InvalidateDependents(owner, name);
    // (The bin's own steps keep an intent record across the two files:
    // RecycleBin.h.) The other tables' keys go in the rename's transaction.
    if (children.empty()) DropToRecycleBin(ctx, owner, name, alias);
    else DropToRecycleBin(ctx, owner, name, alias, [&] { DropChildKeys(ctx, children); });
    ctx.checkViews(owner);
    return ctx.finish();
  }
  // The table, its keys elsewhere, its sequences and catalogue rows: all or none.
  DdlTransaction steps(ctx);
  ctx.InvalidateDependents(owner, name);
  DropChildKeys(ctx, children);
  DropIdentitySequences(db, alias, owner, name);
  // The table's indexes go with it, and what they were declared with.
  Step(db, QStringLiteral("DELETE FROM SYS.INDSTORAGE$ WHERE OWNER = ? AND INDEX_NAME IN (SELECT name FROM %1.sqlite_schema"
                          " WHERE type = 'index' AND tbl_name = ?)").arg(QuoteName(alias)),
       {owner, name});
  std::vector<OraBind> none;
  ctx.host().runChecked(QStringLiteral("DROP TABLE %1%2").arg(SchemaPrefix(owner, ctx.schema()), QuoteName(name)), none, {});
  FaultPoint("drop-table:purged");
  Step(db, QStringLiteral("DELETE FROM SYS.COM$ WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, name});
  ForgetTemporaryTable(db, owner, name);
  RecordCompression(db, owner, name, QString());
  ForgetStorage(db, owner, name);
  DropTriggers(ctx, owner, name);
  ctx.dropObject(owner, name, QStringLiteral("TABLE"));
  ctx.checkViews(owner);
  auto done = ctx.finish();
  steps.commit();
  return done;
}

std::unique_ptr<OraCursor> AnalyzeTable(DdlContext& ctx, DdlStatement& s) {
  const auto [owner, name, end] = s.nameAt(s.next, ctx.schema());
  ctx.commitFirst();
  std::vector<OraBind> none;
  auto c = ctx.host().runChecked(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(SchemaPrefix(owner, ctx.schema()), QuoteName(name)), none, {});
  std::vector<std::vector<QVariant>> rows;
  c->Fetch(1, rows);
  Step(ctx.db(), QStringLiteral("INSERT OR REPLACE INTO SYS.STATS$ VALUES (?, ?, ?, ?)"), {owner, name, rows.at(0).at(0), Now()});
  return ctx.finish();
}

std::unique_ptr<OraCursor> TruncateTable(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const auto [owner, name, end] = s.nameAt(s.next, ctx.schema());
  for (size_t i = end; i < t.size();) {
    if ((s.at(i, "PRESERVE") || s.at(i, "PURGE")) && s.at(i + 1, "MATERIALIZED") && s.at(i + 2, "VIEW") && s.at(i + 3, "LOG")) i += 4;
    else if (s.at(i, "DROP") && s.at(i + 1, "ALL") && s.at(i + 2, "STORAGE")) i += 3;
    else if ((s.at(i, "DROP") || s.at(i, "REUSE")) && s.at(i + 1, "STORAGE")) i += 2;
    else if (s.at(i, "CASCADE"))
      throw EOraError(3001, QStringLiteral("unimplemented feature: TRUNCATE ... CASCADE in the embedded database"), t.Begin(i));
    else s.notEnded(i);
  }
  if (SessionHoldsPrivateTable(ctx, owner, name)) return TruncatePrivateTemporaryTable(ctx, name);
  ctx.commitFirst();
  ctx.reachTable(owner, name);
  // (A temporary table's key too: another temporary table's rows may refer to it.)
  ctx.dictionary().Refresh();
  if (!ReferencingKeys(ctx, owner, name).empty())
    throw EOraError(2266, QStringLiteral("unique/primary keys in table referenced by enabled foreign keys"), t.Begin(2));
  // A temporary table's TRUNCATE empties the session's own rows (its copy is aside while DDL runs).
  if (TemporaryDuration(ctx.db(), owner, name)) {
    if (owner == ctx.schema()) RunOneStatement(ctx.db(), QStringLiteral("DELETE FROM temp.%1").arg(QuoteName(SessionRowsName(name))));
    return ctx.finish();
  }
  // The emptied table and its catalogue row: all or none.
  DdlTransaction steps(ctx);
  EmptyTable(ctx.db(), SchemaAlias(owner, ctx.schema()), owner, name);
  FaultPoint("truncate-table:emptied");
  ctx.recordObject(owner, name, QStringLiteral("TABLE"));
  auto done = ctx.finish();
  steps.commit();
  return done;
}

std::unique_ptr<OraCursor> TruncateOther(DdlContext&, DdlStatement& s) {
  if (s.at(1, "CLUSTER"))
    throw EOraError(3001, QStringLiteral("unimplemented feature: TRUNCATE CLUSTER in the embedded database"), s.t.Begin(1));
  throw EOraError(3290, QStringLiteral("Invalid truncate command - missing CLUSTER or TABLE keyword"), s.pos(1));
}

}  // namespace oradb::ddl
