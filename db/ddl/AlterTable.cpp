#include "db/ddl/AlterTable.h"
#include "db/ddl/CheckValues.h"

#include "db/FaultPoint.h"
#include "db/ddl/ColumnClause.h"
#include "db/ddl/ConstraintStates.h"
#include "db/ddl/CrossSchemaKeys.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlTransaction.h"
#include "db/ddl/TableDdl.h"
#include "db/ddl/TemporaryTables.h"
#include "db/ddl/IdentityColumns.h"
#include "db/ddl/TableCompression.h"
#include "db/ddl/TableStorage.h"
#include "db/dictionary/OraDictionary.h"
#include "db/dictionary/VirtualColumnTypes.h"
#include "db/tree/DefinitionStop.h"
#include "db/tree/StatementOutline.h"
#include "tidewell/SyntaxView.h"

#include <algorithm>
#include <limits>

namespace oradb::ddl {

AlterTable::AlterTable(DdlContext& ctx, const DdlStatement& s, size_t action, const QString& owner, const QString& table)
    : FCtx(ctx), FS(s), t(s.t), sql(s.sql), db(ctx.db()), i(action), end(s.t.size()), owner(owner), table(table),
      alias(SchemaAlias(owner, ctx.schema())) {}

const StatementOutline* AlterTable::placed() {
  if (!outlineRead) {
    std::optional<tidewell::SyntaxError> stop;
    outline = OutlineFromTree(sql, nullptr, &stop), outlineRead = true;
    if (stop) refusal = std::make_shared<const tidewell::SyntaxError>(*stop);
  }
  return outline ? &*outline : nullptr;
}

void AlterTable::Run() {
  if (i >= end) NotProperlyEnded(t, i, sql);
  // Other schemas are reached through the ordinary path first, which attaches them.
  FCtx.reachTable(owner, table);
  if (at(i, "RENAME") && at(i + 1, "TO") && IsName(t, i + 2)) return renameTable();
  if (at(i, "RENAME") && at(i + 1, "COLUMN") && IsName(t, i + 2) && at(i + 3, "TO") && IsName(t, i + 4)) return renameColumn();
  if (at(i, "DROP") && at(i + 1, "UNUSED") && at(i + 2, "COLUMNS")) return;  // unused columns are gone already

  std::function<void(TableModel&)> change;
  if (at(i, "ADD")) {
    change = [this](TableModel& m) { addItems(m); };
  } else if (at(i, "MODIFY") && at(i + 1, "CONSTRAINT") && IsName(t, i + 2)) {
    change = [this](TableModel& m) { modifyConstraintState(m); };
  } else if (at(i, "MODIFY")) {
    change = [this](TableModel& m) { modifyColumns(m); };
  } else if (at(i, "DROP") && (at(i + 1, "CONSTRAINT") || at(i + 1, "PRIMARY") || at(i + 1, "UNIQUE"))) {
    change = [this](TableModel& m) { dropConstraint(m); };
  } else if (at(i, "RENAME") && at(i + 1, "CONSTRAINT")) {
    const Renamed r = renamedConstraint();
    change = [this, r](TableModel& m) { renameConstraint(m, r); };
    Step(db, QStringLiteral("UPDATE SYS.CONSTATE$ SET CONSTRAINT_NAME = ? WHERE OWNER = ? AND CONSTRAINT_NAME = ?"), {r.to, owner, r.from});
  } else if ((at(i, "DROP") && (at(i + 1, "COLUMN") || (i + 1 < end && t.IsSymbol(i + 1, "(")))) ||
             (at(i, "SET") && at(i + 1, "UNUSED"))) {
    readDroppedColumns();
    refuseDroppedParentKey();
    change = [this](TableModel& m) { dropColumns(m); };
  } else {
    // Actions of the server's the engine does not take, told from words that are none.
    static const char* const actions[] = {"ADD", "MODIFY", "DROP", "RENAME", "SET", "MOVE", "SPLIT", "MERGE", "EXCHANGE",
                                          "TRUNCATE", "COALESCE", "SHRINK", "ALLOCATE", "DEALLOCATE", "ENABLE", "DISABLE",
                                          "READ", "UPGRADE", "NO", "ROW", "COLUMN", "INMEMORY", "ILM", "FLASHBACK",
                                          "OVERFLOW", "MAPPING", "NOMAPPING", "MEMOPTIMIZE", "INDEXING", "RESULT_CACHE",
                                          "LOB", "PARTITION", "ATTRIBUTE", "OWNER"};
    bool known = false;
    for (const char* a : actions) known = known || at(i, a);
    if (!known) throw EOraError(1735, QStringLiteral("invalid ALTER TABLE option"), t.Begin(i));
    throw EOraError(3001, QStringLiteral("unimplemented feature: this ALTER TABLE action in the embedded database"), t.Begin(i));
  }
  // Every action the engine takes is one the grammar reads: a text it refuses is the server's syntax
  // error, once the action's own reading (which names what is wrong where it knows) has passed it.
  rebuild([this, change](TableModel& m) {
    change(m);
    if (placed(), refusal) ThrowDefinitionStop(*refusal, sql);
  });
  // The rows (a new column's with its default) against what the session checks itself.
  for (const auto& [p, at] : validated) {
    refuseBrokenRows(p, at);
    if (p.type == 'R' && !p.refOwner.isEmpty()) CheckKeysToOtherSchemas(FCtx, owner, table, {p.name}, t.Begin(at));
  }
  for (const QString& c : droppedColumns)
    Step(db, QStringLiteral("DELETE FROM SYS.COM$ WHERE OWNER = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"), {owner, table, c});
}

// Other users' foreign keys name the table and its columns in their own
// tables' text, which a rename here would not reach.
void AlterTable::refuseKeysFromOtherSchemas() const {
  FCtx.dictionary().Refresh();
  for (const ChildKey& k : ReferencingKeys(FCtx, owner, table))
    if (k.owner != owner)
      throw EOraError(3001, QStringLiteral("unimplemented feature: renaming a table or column that the foreign key %1.%2 of another user"
                                           " references in the embedded database").arg(k.owner, k.constraint), t.Begin(i));
}

void AlterTable::renameTable() {
  const QString to = t.Name(i + 2);
  if (i + 3 < end) NotProperlyEnded(t, i + 3, sql);
  refuseKeysFromOtherSchemas();
  RenameKeepingViews(db, [&] { Exec(db, QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(QuoteName(alias), QuoteName(table), QuoteName(to))); });
  for (const char* update : {"UPDATE SYS.COM$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?",
                             "UPDATE SYS.OBJ$ SET OBJECT_NAME = ? WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'TABLE'",
                             "UPDATE SYS.TABPRIV$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?",
                             "UPDATE SYS.COLPRIV$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?",
                             "UPDATE SYS.STATS$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?",
                             "UPDATE SYS.TABCOMPRESS$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?",
                             "UPDATE SYS.TABSTORAGE$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?",
                             "UPDATE SYS.TRIGGER$ SET TABLE_NAME = ? WHERE TABLE_OWNER = ? AND TABLE_NAME = ?",
                             "UPDATE SYS.TEMPTAB$ SET TABLE_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ?"})
    Step(db, QString::fromLatin1(update), {to, owner, table});
}

const StatementOutline::TableAction* AlterTable::placedAction(StatementOutline::TableAction::Kind kind) {
  const StatementOutline* o = placed();
  if (!o) return nullptr;
  for (const StatementOutline::TableAction& a : o->tableActions)
    if (a.kind == kind && a.word == t.Begin(i) && a.span.second == t.End(end - 1)) return &a;
  return nullptr;
}

std::optional<QStringList> AlterTable::placedNames(const std::vector<StatementOutline::Span>& spans) const {
  QStringList names;
  for (const StatementOutline::Span& s : spans) {
    size_t k = i;
    while (k < end && t.Begin(k) < s.first) ++k;
    if (k >= end || t.Begin(k) != s.first || t.End(k) != s.second || !IsName(t, k)) return std::nullopt;
    names << t.Name(k);
  }
  return names;
}

void AlterTable::renameColumn() {
  const StatementOutline::TableAction* a = placedAction(StatementOutline::TableAction::RenameColumn);
  const std::optional<QStringList> placedNames = a ? this->placedNames(a->columns) : std::nullopt;
  if (!placedNames && i + 5 < end) NotProperlyEnded(t, i + 5, sql);
  const QString from = placedNames ? placedNames->at(0) : t.Name(i + 2), to = placedNames ? placedNames->at(1) : t.Name(i + 4);
  refuseKeysFromOtherSchemas();
  Exec(db, QStringLiteral("ALTER TABLE %1.%2 RENAME COLUMN %3 TO %4").arg(QuoteName(alias), QuoteName(table), QuoteName(from), QuoteName(to)));
  // The engine renamed the column in its own text, but not in what the text
  // keeps in comments: a CHECK's written text, and the constraints the session
  // checks itself (TableRebuild.h). The table is made again with those renamed.
  if (Exists(db, QStringLiteral("SELECT 1 FROM %1.sqlite_schema WHERE type = 'table' AND name = ? AND (instr(sql, ?) > 0 OR instr(sql, ?) > 0)")
                     .arg(QuoteName(alias)),
             {table, QString::fromLatin1(kCheckTextMark), QString::fromLatin1(kConstraintStateMark)}))
    RebuildTable(db, alias, owner, table, [&](TableModel& m) {
      const auto renamed = [&](QStringList& names) { std::replace(names.begin(), names.end(), from, to); };
      for (ParsedConstraint& c : m.constraints) {
        renamed(c.columns);
        if (c.type == 'R' && c.refOwner.isEmpty() && c.refTable == table) renamed(c.refColumns);
        if (c.notNull) c.condition = QStringLiteral("\"%1\" IS NOT NULL").arg(c.columns.value(0));
        else if (c.type == 'C') c.condition = RenamedInCondition(c.condition, from, to);
      }
    });
  Step(db, QStringLiteral("UPDATE SYS.COM$ SET COLUMN_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"), {to, owner, table, from});
  Step(db, QStringLiteral("UPDATE SYS.COLPRIV$ SET COLUMN_NAME = ? WHERE OWNER = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"), {to, owner, table, from});
}

void AlterTable::addItems(TableModel& m) {
  const size_t from = i + 1;
  for (auto [a, b] : Items(t, from, end)) {
    const bool constraint =
        t.IsWord(a, "CONSTRAINT") || t.IsWord(a, "PRIMARY") || t.IsWord(a, "UNIQUE") || t.IsWord(a, "FOREIGN") || t.IsWord(a, "CHECK");
    const ConstraintState state = ReadConstraintStates(t, a, b, !constraint);
    if (constraint) {
      for (ParsedConstraint p : ReadTableConstraints(sql, t, a, b, placed())) {
        if (state.written) p.deferrable = state.deferrable, p.initiallyDeferred = state.initiallyDeferred;
        if (p.type == 'C' && !p.notNull) p.condition = EngineCheck(m, p.condition);
        refuseUsedName(m, p.name, a);
        if (p.type == 'P' && std::any_of(m.constraints.begin(), m.constraints.end(), [](const ParsedConstraint& x) { return x.type == 'P'; }))
          throw EOraError(2260, QStringLiteral("table can have only one primary key"), t.Begin(a));
        if (keyOverSameColumns(m, p))
          throw EOraError(2261, QStringLiteral("such unique or primary key already exists in the table"), t.Begin(a));
        for (const QString& col : p.columns)
          if (!m.column(col)) throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(col), t.Begin(a));
        SettleKeyOwner(p, owner, FCtx.schema());
        NameConstraint(p, m);
        validated.push_back({p, a});
        m.constraints.push_back(p);
        added.push_back(p);
      }
      continue;
    }
    if (addIdentity(m, a, b)) continue;
    ColumnClause c = ReadColumnClause(sql, t, a, b, placed());
    if (m.column(c.name)) throw EOraError(1430, QStringLiteral("column being added already exists in table"), t.Begin(a));
    if (c.type.isEmpty()) throw EOraError(902, QStringLiteral("invalid datatype"), t.Begin(a));
    if (c.onNull && c.nullability == -1)
      throw EOraError(30665, QStringLiteral("invalid NOT NULL constraint specified on a DEFAULT ON NULL column"), t.Begin(a));
    const QString engineDefault = c.defaultText.isEmpty() ? QString() : EngineDefault(c.defaultText, c.onNull, c.type);
    refuseUsedName(m, c.notNullName, a);
    m.columns.push_back({c.name, c.type, engineDefault, c.nullability == 1 || c.onNull, c.notNullName, QString()});
    // A virtual column's expression is translated as CREATE TABLE's is (its CAST's length units included).
    m.columns.back().generated = EngineGenerated(c.name, c.type);
    // A deferrable NOT NULL is the session's; rows there without a default break it as they would a NOT NULL.
    if (c.nullability == 1 && DeferAddedNotNull(m, sql.mid(t.Begin(a), t.End(b - 1) - t.Begin(a))) && engineDefault.isEmpty() &&
        SqliteStmt(db, QStringLiteral("SELECT 1 FROM %1.%2 LIMIT 1").arg(QuoteName(alias), QuoteName(table))).Step())
      throw EOraError(1758, QStringLiteral("table must be empty to add mandatory (NOT NULL) column"), t.Begin(a));
    addColumnConstraints(m, c.constraints, a, b, true);
  }
}

// A column's own constraints ADD or MODIFY writes: a CHECK translated as one
// the table was made with, each refused where its name is taken, named, and
// noted as added, so the rows there that break it name it. With `states`
// (ADD; MODIFY refused them before) each takes the state written after it in
// the column's text t[a, b), as CREATE TABLE reads a column's; a state the
// reading cannot place on its constraint is refused rather than dropped.
void AlterTable::addColumnConstraints(TableModel& m, const std::vector<ParsedConstraint>& constraints, size_t a, size_t b, bool states) {
  std::vector<ParsedConstraint> written;
  if (states)
    for (const ParsedConstraint& w : ParseCreateTable(QStringLiteral("CREATE TABLE t (") + Span(sql, t, a, b) + u')').constraints)
      if (!w.notNull) written.push_back(w);
  const bool placed = written.size() == constraints.size() &&
                      std::equal(written.begin(), written.end(), constraints.begin(),
                                 [](const ParsedConstraint& w, const ParsedConstraint& p) { return w.type == p.type && w.name == p.name; });
  if (const ConstraintState state = ReadConstraintStates(t, a, b, true); states && !placed && state.besideKey >= 0)
    throw EOraError(3001, QStringLiteral("unimplemented feature: this state of a column's constraint in the embedded database"), state.besideKey);
  for (size_t k = 0; k < constraints.size(); ++k) {
    ParsedConstraint p = constraints[k];
    if (placed) p.deferrable = written[k].deferrable, p.initiallyDeferred = written[k].initiallyDeferred;
    if (p.type == 'C' && !p.notNull) p.condition = EngineCheck(m, p.condition);
    SettleKeyOwner(p, owner, FCtx.schema());
    refuseUsedName(m, p.name, a), NameConstraint(p, m);
    m.constraints.push_back(p);
    added.push_back(p);
    validated.push_back({p, a});
  }
}

// An identity column added: its system sequence is made in the rebuild's
// transaction, and the rows there take its values as they are copied.
bool AlterTable::addIdentity(TableModel& m, size_t a, size_t b) {
  const std::optional<AddedIdentity> id = PlanAddedIdentity(db, sql, t, a, b, owner, placed());
  if (!id) return false;
  if (m.column(id->column.column)) throw EOraError(1430, QStringLiteral("column being added already exists in table"), t.Begin(a));
  for (const TableColumnDef& c : m.columns)
    if (!IdentityGeneration(db, owner, c.defaultText).isEmpty())
      throw EOraError(30669, QStringLiteral("table can have only one identity column"), id->at);
  // The rows there are numbered in their order as the sequence would number
  // them (the sequence itself draws outside the transaction), and the
  // sequence goes on after them.
  const SequenceOptions& o = id->column.options;
  SqliteStmt count(db, QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(QuoteName(alias), QuoteName(table)));
  count.Step();
  const qint64 rows = count.Int(0);
  const __int128 last = __int128(o.start) + __int128(rows - 1) * o.inc, next = __int128(o.start) + __int128(rows) * o.inc;
  if (rows > 0 && (last > o.hi || last < o.lo || next > std::numeric_limits<qint64>::max() || next < std::numeric_limits<qint64>::min()))
    throw EOraError(3001, QStringLiteral("unimplemented feature: an identity added to more rows than its sequence numbers in the embedded database"),
                    t.Begin(a));
  TableColumnDef column{id->column.column, id->type, id->engineDefault, true, QString(), QString()};
  column.fill = QStringLiteral("(%1 + (ROW_NUMBER() OVER (ORDER BY rowid) - 1) * %2)").arg(o.start).arg(o.inc);
  m.columns.push_back(column);
  CreateIdentitySequences(db, owner, {id->column});
  if (rows > 0)
    Step(db, QStringLiteral("UPDATE SYS.SEQ$ SET LAST_NUMBER = ?, DRAWN = 1 WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"),
         {o.start + rows * o.inc, owner, id->column.sequence});
  return true;
}

// An identity column and a DEFAULT ON NULL column keep their NOT NULL.
void AlterTable::refuseNullable(const TableColumnDef& col, size_t at) const {
  if (!IdentityGeneration(db, owner, col.defaultText).isEmpty())
    throw EOraError(30672, QStringLiteral("cannot drop NOT NULL constraint on an identity column"), t.Begin(at));
  if (col.defaultText.contains(QLatin1String("/*ORA$ON NULL*/")))
    throw EOraError(30667, QStringLiteral("cannot drop NOT NULL constraint on a DEFAULT ON NULL column"), t.Begin(at));
}

namespace {

// A virtual column's engine text split where its GENERATED or AS begins: the type before it, the expression from it on.
std::pair<QString, QString> generatedParts(const QString& text) {
  const WordText w(text);
  const int k = std::min(w.TopLevelWord(0, "GENERATED"), w.TopLevelWord(0, "AS"));
  if (k >= w.Count()) return {text.trimmed(), QString()};
  return {text.left(w.Begin(k)).trimmed(), text.mid(w.Begin(k)).trimmed()};
}

}  // namespace

QString ModifiedGenerated(const QString& name, const QString& before, const QString& written) {
  const auto [typeBefore, expressionBefore] = generatedParts(before);
  const WordText w(written);
  if (w.TopLevelWord(0, "AS") < w.Count()) {
    // A new expression; the type stays unless one is written with it.
    const auto [type, expression] = generatedParts(EngineGenerated(name, written));
    if (expression.isEmpty()) return before;
    return (type.isEmpty() ? typeBefore : type) + (typeBefore.isEmpty() && type.isEmpty() ? QString() : QStringLiteral(" ")) + expression;
  }
  // A new type for the expression it has.
  const QString type = generatedParts(EngineGenerated(name, written + QStringLiteral(" AS (NULL)"))).first;
  return type.isEmpty() ? before : type + u' ' + expressionBefore;
}

void AlterTable::modifyColumns(TableModel& m) {
  const size_t from = i + 1;
  for (auto [a, b] : Items(t, from, end)) {
    if (const std::optional<IdentityChange> change = ReadIdentityChange(sql, t, a, b, placed())) {
      TableColumnDef* col = m.column(change->column.column);
      if (!col) throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(change->column.column), t.Begin(a));
      ApplyIdentityChange(db, alias, owner, table, *col, *change);
      continue;
    }
    ColumnClause c = ReadColumnClause(sql, t, a, b, placed());
    TableColumnDef* col = m.column(c.name);
    if (!col) throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(c.name), t.Begin(a));
    // A key's or a CHECK's own state would need the rows checked the session's way: not taken here.
    if (const ConstraintState state = ReadConstraintStates(t, a, b, true); state.besideKey >= 0)
      throw EOraError(3001, QStringLiteral("unimplemented feature: the state of a column's constraint written by MODIFY in the embedded database"),
                      state.besideKey);
    const bool identity = !IdentityGeneration(db, owner, col->defaultText).isEmpty();
    if (!c.type.isEmpty() && !col->generated.isEmpty()) col->generated = ModifiedGenerated(col->name, col->generated, c.type);
    else if (!c.type.isEmpty() && EngineGenerated(col->name, c.type).size())
      throw EOraError(54026, QStringLiteral("Real column cannot have an expression"), t.Begin(a));
    if (!c.type.isEmpty()) col->type = c.type;
    if (!c.defaultText.isEmpty()) {
      if (identity) throw EOraError(30674, QStringLiteral("identity column cannot have a default value"), t.Begin(a));
      if (c.onNull && c.nullability == -1)
        throw EOraError(30665, QStringLiteral("invalid NOT NULL constraint specified on a DEFAULT ON NULL column"), t.Begin(a));
      // A default written without ON NULL takes it away; the column stays NOT NULL.
      const bool none = !c.onNull && c.defaultText.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
      col->defaultText = none ? QString() : EngineDefault(c.defaultText, c.onNull, col->type);
    }
    // A deferrable NOT NULL is the model's constraint, not the column's.
    const auto deferrable = std::find_if(m.constraints.begin(), m.constraints.end(),
                                         [&](const ParsedConstraint& x) { return x.notNull && x.columns.value(0) == col->name; });
    if (c.nullability == 1) {
      const bool key = std::any_of(m.constraints.begin(), m.constraints.end(),
                                   [&](const ParsedConstraint& x) { return x.type == 'P' && x.columns.contains(col->name); });
      if (col->notNull || key || deferrable != m.constraints.end())
        throw EOraError(1442, QStringLiteral("column to be modified to NOT NULL is already NOT NULL"), t.Begin(a));
      refuseUsedName(m, c.notNullName, a);
      col->notNull = true, col->notNullName = c.notNullName;
      // Written deferrable, it is the model's constraint, and the rows there are checked against it now.
      if (const ParsedConstraint* p = DeferWrittenNotNull(m, *col, sql.mid(t.Begin(a), t.End(b - 1) - t.Begin(a))))
        refuseNullRows(*p, a);
    } else if (c.nullability == -1) {
      refuseNullable(*col, a);
      if (deferrable != m.constraints.end()) m.constraints.erase(deferrable);
      else if (!col->notNull) throw EOraError(1451, QStringLiteral("column to be modified to NULL cannot be modified to NULL"), t.Begin(a));
      col->notNull = false, col->notNullName.clear();
    }
    // ON NULL brings its NOT NULL: the rows there must have values (ORA-02296 from the rebuild).
    if (c.onNull) col->notNull = true;
    addColumnConstraints(m, c.constraints, a, b, false);
  }
}

// A primary or unique key p over the columns of a key the table has already (in any order).
bool AlterTable::keyOverSameColumns(const TableModel& m, const ParsedConstraint& p) {
  if (p.type != 'P' && p.type != 'U') return false;
  QStringList columns = p.columns;
  columns.sort();
  return std::any_of(m.constraints.begin(), m.constraints.end(), [&](const ParsedConstraint& x) {
    QStringList other = x.columns;
    other.sort();
    return (x.type == 'P' || x.type == 'U') && other == columns;
  });
}

// A constraint's name is taken by another of the table's, a NOT NULL's included, or of the schema's other tables.
void AlterTable::refuseUsedNameAt(const TableModel& m, const QString& name, int offset) const {
  if (name.isEmpty()) return;
  const bool used = std::any_of(m.constraints.begin(), m.constraints.end(), [&](const ParsedConstraint& x) { return x.name == name; }) ||
                    std::any_of(m.columns.begin(), m.columns.end(), [&](const TableColumnDef& x) { return x.notNull && x.notNullName == name; });
  if (used) throw EOraError(2264, QStringLiteral("name already used by an existing constraint"), offset);
  // A constraint's name is the schema's: another table's constraint holds it too.
  FCtx.dictionary().Refresh();
  if (Exists(db, QStringLiteral("SELECT 1 FROM temp.\"ORA$CONS\" WHERE OWNER = ? AND CONSTRAINT_NAME = ? AND TABLE_NAME <> ?"),
             {owner, name, table}))
    throw EOraError(2264, QStringLiteral("name already used by an existing constraint"), offset);
}

// The constraint DROP names, from the outline where it places the action: its
// words after DROP (CONSTRAINT, PRIMARY, UNIQUE), its name and UNIQUE's columns.
std::optional<AlterTable::Dropped> AlterTable::placedDrop() {
  const StatementOutline::TableAction* a = placedAction(StatementOutline::TableAction::DropConstraint);
  if (!a) return std::nullopt;
  Dropped d;
  d.what = a->what.first == t.Begin(i + 1) ? t.At(i + 1).toString().toUpper() : QString();
  const std::optional<QStringList> name = a->name.first < 0 ? QStringList{} : placedNames({a->name});
  const std::optional<QStringList> columns = placedNames(a->columns);
  if (d.what.isEmpty() || !name || !columns) return std::nullopt;
  d.name = name->value(0), d.columns = *columns;
  return d;
}

// The same by the words, which must end the statement.
AlterTable::Dropped AlterTable::droppedByWords() const {
  Dropped d;
  size_t k = i + 1;
  if (at(k, "CONSTRAINT") && IsName(t, k + 1)) {
    d.what = QStringLiteral("CONSTRAINT"), d.name = t.Name(k + 1);
    k += 2;
  } else if (at(k, "PRIMARY") && at(k + 1, "KEY")) {
    d.what = QStringLiteral("PRIMARY");
    k += 2;
  } else if (at(k, "UNIQUE")) {
    d.what = QStringLiteral("UNIQUE");
    ++k;
    if (k < end && t.IsSymbol(k, "("))
      for (++k; k < end && !t.IsSymbol(k, ")"); ++k)
        if (IsName(t, k)) d.columns << t.Name(k);
    ++k;
  }
  d.end = k;
  return d;
}

void AlterTable::dropConstraint(TableModel& m) {
  const std::optional<Dropped> placedDrop = this->placedDrop();
  const Dropped d = placedDrop ? *placedDrop : droppedByWords();
  // A text the grammar refuses ends with the options the words know, or is refused before the constraint is looked for.
  if (!placedDrop) {
    size_t k = d.end;
    while (k < end && (at(k, "CASCADE") || at(k, "KEEP") || at(k, "DROP") || at(k, "INDEX"))) ++k;
    if (k < end) NotProperlyEnded(t, k, sql);
  }
  auto found = m.constraints.end();
  if (d.what == u"CONSTRAINT") {
    found = std::find_if(m.constraints.begin(), m.constraints.end(), [&](const ParsedConstraint& x) { return x.name == d.name; });
    if (found == m.constraints.end()) {
      // A named NOT NULL lives with its column.
      for (TableColumnDef& col : m.columns)
        if (col.notNull && col.notNullName == d.name) {
          refuseNullable(col, i);
          col.notNull = false, col.notNullName.clear();
          return;
        }
    }
  } else if (d.what == u"PRIMARY") {
    found = std::find_if(m.constraints.begin(), m.constraints.end(), [](const ParsedConstraint& x) { return x.type == 'P'; });
  } else if (d.what == u"UNIQUE") {
    found = std::find_if(m.constraints.begin(), m.constraints.end(), [&](const ParsedConstraint& x) { return x.type == 'U' && x.columns == d.columns; });
  }
  if (found == m.constraints.end()) throw EOraError(2443, QStringLiteral("Cannot drop constraint  - nonexistent constraint"), t.Begin(i));
  // Another user's foreign key to the key keeps it (the session's checks read it).
  if (found->type == 'P' || found->type == 'U') {
    FCtx.dictionary().Refresh();
    if (Exists(db, QStringLiteral("SELECT 1 FROM temp.\"ORA$CONS\" WHERE CONSTRAINT_TYPE = 'R' AND R_OWNER = ? AND R_CONSTRAINT_NAME = ?"
                                  " AND OWNER <> R_OWNER"),
               {owner, found->name}))
      throw EOraError(2273, QStringLiteral("this unique/primary key is referenced by some foreign keys"), t.Begin(i));
  }
  m.constraints.erase(found);
}

// A deferrable key or CHECK added is the session's to check, not the
// engine's: the rows of the table made again are checked against it here, as
// the server validates a constraint it adds.
void AlterTable::refuseBrokenRows(const ParsedConstraint& p, size_t at) const {
  if (!p.deferrable || p.type == 'R') return;
  SqliteStmt q(db, BrokenRowQuery(alias, table, p));
  if (!q.Step()) return;
  const QString name = owner + u'.' + p.name;
  if (p.type == 'C') throw EOraError(2293, QStringLiteral("cannot validate (%1) - check constraint violated").arg(name), t.Begin(at));
  if (p.type == 'P') throw EOraError(2437, QStringLiteral("cannot validate (%1) - primary key violated").arg(name), t.Begin(at));
  throw EOraError(2299, QStringLiteral("cannot validate (%1) - duplicate keys found").arg(name), t.Begin(at));
}

// A deferrable NOT NULL made on a column with NULL rows: the server names it.
void AlterTable::refuseNullRows(const ParsedConstraint& p, size_t at) const {
  if (SqliteStmt(db, BrokenRowQuery(alias, table, p)).Step())
    throw EOraError(2296, QStringLiteral("cannot enable (%1.%2) - null values found").arg(owner, p.name), t.Begin(at));
}

// MODIFY CONSTRAINT c followed by its state: a deferrable constraint's
// initial state changes; its deferrability stays what it was made with.
void AlterTable::modifyConstraintState(TableModel& m) {
  const QString name = t.Name(i + 2);
  ParsedConstraint* c = m.constraint(name);
  if (!c) throw EOraError(2443, QStringLiteral("Cannot modify constraint (%1) - nonexistent constraint").arg(name), t.Begin(i + 2));
  const auto refuse = [&](size_t w) { throw EOraError(2447, QStringLiteral("cannot defer a constraint that is not deferrable"), t.Begin(w)); };
  size_t k = i + 3;
  if (k >= end) throw EOraError(3001, QStringLiteral("unimplemented feature: this MODIFY CONSTRAINT in the embedded database"), t.Begin(k));
  while (k < end) {
    if (at(k, "DEFERRABLE")) {
      if (!c->deferrable) refuse(k);
      ++k;
    } else if (at(k, "NOT") && at(k + 1, "DEFERRABLE")) {
      if (c->deferrable) throw EOraError(3001, QStringLiteral("unimplemented feature: making a deferrable constraint not deferrable in the embedded database"), t.Begin(k));
      k += 2;
    } else if (at(k, "INITIALLY") && (at(k + 1, "DEFERRED") || at(k + 1, "IMMEDIATE"))) {
      if (at(k + 1, "DEFERRED") && !c->deferrable) refuse(k);
      c->initiallyDeferred = at(k + 1, "DEFERRED");
      k += 2;
    } else {
      NotProperlyEnded(t, k, sql);
    }
  }
}

// The names from the outline where it places the action over the whole
// text; by the words otherwise, which must be a name, TO and a name ending
// the statement.
AlterTable::Renamed AlterTable::renamedConstraint() {
  if (const StatementOutline::TableAction* a = placedAction(StatementOutline::TableAction::RenameConstraint))
    if (const std::optional<QStringList> names = placedNames(a->columns); names && names->size() == 2)
      return {names->at(0), names->at(1), a->columns[0].first, a->columns[1].first};
  const auto offset = [&](size_t k) { return k < end ? t.Begin(k) : int(sql.size()); };
  for (size_t k : {i + 2, i + 4}) {
    if (k == i + 4 && !at(i + 3, "TO")) throw EOraError(946, QStringLiteral("missing TO keyword"), offset(i + 3));
    if (!IsName(t, k)) throw EOraError(2250, QStringLiteral("missing or invalid constraint name"), offset(k));
  }
  if (i + 5 < end) NotProperlyEnded(t, i + 5, sql);
  return {t.Name(i + 2), t.Name(i + 4), t.Begin(i + 2), t.Begin(i + 4)};
}

void AlterTable::renameConstraint(TableModel& m, const Renamed& r) {
  refuseUsedNameAt(m, r.to, r.toAt);
  if (ParsedConstraint* c = m.constraint(r.from)) {
    c->name = r.to;
    return;
  }
  for (TableColumnDef& col : m.columns)
    if (col.notNullName == r.from) {
      col.notNullName = r.to;
      return;
    }
  throw EOraError(23292, QStringLiteral("The constraint does not exist"), r.fromAt);
}

// An unused column can never be used again: SET UNUSED drops it at once.
void AlterTable::readDroppedColumns() {
  // The columns the outline places; the grammar read the options after them.
  if (const StatementOutline::TableAction* a = placedAction(StatementOutline::TableAction::DropColumns))
    if (const std::optional<QStringList> names = placedNames(a->columns); names && !names->isEmpty()) {
      droppedColumns = *names;
      return;
    }
  size_t k = at(i, "SET") ? i + 2 : i + 1;
  if (at(k, "COLUMN")) {
    ++k;
    if (IsName(t, k)) droppedColumns << t.Name(k++);
  } else if (k < end && t.IsSymbol(k, "(")) {
    for (++k; k < end && !t.IsSymbol(k, ")"); ++k)
      if (IsName(t, k)) droppedColumns << t.Name(k);
    ++k;
  }
  while (k < end && (at(k, "CASCADE") || at(k, "CONSTRAINTS") || at(k, "CHECKPOINT") || t.Kind(k) == WordKind::Number)) ++k;
  if (k < end || droppedColumns.isEmpty()) NotProperlyEnded(t, k, sql);
}

// A key other users' foreign keys reference keeps its columns (their checks read them).
void AlterTable::refuseDroppedParentKey() const {
  FCtx.dictionary().Refresh();
  for (const ChildKey& key : ReferencingKeys(FCtx, owner, table))
    for (const QString& c : droppedColumns)
      if (key.owner != owner && key.parentColumns.contains(c))
        throw EOraError(12992, QStringLiteral("cannot drop parent key column"), t.Begin(i));
}

void AlterTable::dropColumns(TableModel& m) {
  for (const QString& c : droppedColumns) {
    auto it = std::find_if(m.columns.begin(), m.columns.end(), [&](const TableColumnDef& x) { return x.name == c; });
    if (it == m.columns.end()) throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(c), t.Begin(i));
    // A virtual column that stays reads it: the server keeps the column.
    for (const TableColumnDef& v : m.columns) {
      if (v.generated.isEmpty() || droppedColumns.contains(v.name)) continue;
      const std::vector<QString> read = NamesIn(VirtualExpressionAsWritten(v.generated));
      if (std::find(read.begin(), read.end(), c) != read.end())
        throw EOraError(54031, QStringLiteral("column to be dropped is used in a virtual column expression"), t.Begin(i));
    }
    m.columns.erase(it);
    // Constraints on the column go with it.
    m.constraints.erase(std::remove_if(m.constraints.begin(), m.constraints.end(),
                                       [&](const ParsedConstraint& x) { return x.columns.contains(c); }),
                        m.constraints.end());
  }
  if (m.columns.empty()) throw EOraError(12983, QStringLiteral("cannot drop all columns in a table"), t.Begin(i));
}

// The rows break a constraint being added: the server names it, and says which rule failed.
void AlterTable::rebuild(const std::function<void(TableModel&)>& change) {
  try {
    RebuildTable(db, alias, owner, table, change);
  } catch (const EOraError& e) {
    const auto addedOf = [&](auto accept) {
      return std::find_if(added.begin(), added.end(), [&](const ParsedConstraint& p) { return accept(p.type); });
    };
    const QString code = e.ErrorCode() == 2293 ? QStringLiteral("C") : e.ErrorCode() == 2437 ? QStringLiteral("PU")
                         : e.ErrorCode() == 2298 ? QStringLiteral("R") : QString();
    // The CHECK the rows break is the one the engine's error names, when it is one of those added.
    auto it = code.isEmpty() ? added.end() : addedOf([&](char type) { return code.contains(QLatin1Char(type)); });
    for (auto c = it; c != added.end() && code == u"C"; ++c)
      if (c->type == 'C' && e.Message().contains(u'(' + c->name + u')')) it = c;
    if (it == added.end()) throw;
    const QString name = owner + u'.' + it->name;
    switch (it->type) {
      case 'C': throw EOraError(2293, QStringLiteral("cannot validate (%1) - check constraint violated").arg(name), e.ErrorOffset());
      case 'P': throw EOraError(2437, QStringLiteral("cannot validate (%1) - primary key violated").arg(name), e.ErrorOffset());
      case 'U': throw EOraError(2299, QStringLiteral("cannot validate (%1) - duplicate keys found").arg(name), e.ErrorOffset());
      default: throw EOraError(2298, QStringLiteral("cannot validate (%1) - parent keys not found").arg(name), e.ErrorOffset());
    }
  }
}

namespace {

// ENABLE / DISABLE [VALIDATE | NOVALIDATE] CONSTRAINT c [CASCADE] [KEEP | DROP INDEX]
// at t[i]: the status is recorded; the engine keeps checking the constraint.
std::unique_ptr<OraCursor> setConstraintState(DdlContext& ctx, DdlStatement& s, size_t i, const QString& owner, const QString& table) {
  const Toks& t = s.t;
  sqlite3* db = ctx.db();
  const bool enable = s.at(i, "ENABLE");
  if (s.at(i + 1, "VALIDATE") || s.at(i + 1, "NOVALIDATE")) ++i;
  const QString constraint = t.Name(i + 2);
  i += 3;
  if (s.at(i, "CASCADE")) ++i;
  if (s.at(i, "KEEP") || s.at(i, "DROP")) i += 2;
  s.endAt(i);
  ctx.commitFirst();
  ctx.dictionary().Refresh();
  if (!Exists(db, QStringLiteral("SELECT 1 FROM temp.\"ORA$CONS\" WHERE OWNER = ? AND TABLE_NAME = ? AND CONSTRAINT_NAME = ?"),
              {owner, table, constraint}))
    throw EOraError(2431, QStringLiteral("cannot disable constraint (%1) - no such constraint").arg(constraint), t.Begin(i - 1));
  if (enable) Step(db, QStringLiteral("DELETE FROM SYS.CONSTATE$ WHERE OWNER = ? AND CONSTRAINT_NAME = ?"), {owner, constraint});
  else Step(db, QStringLiteral("INSERT OR REPLACE INTO SYS.CONSTATE$ VALUES (?, ?, 'DISABLED')"), {owner, constraint});
  return ctx.finish();
}

// ENABLE / DISABLE ALL TRIGGERS at t[i]: every trigger on the table, as
// ALTER TRIGGER would one by one.
std::unique_ptr<OraCursor> setTriggersState(DdlContext& ctx, DdlStatement& s, size_t i, const QString& owner, const QString& table) {
  const bool enable = s.at(i, "ENABLE");
  s.endAt(i + 3);
  ctx.commitFirst();
  ctx.reachTable(owner, table);
  Step(ctx.db(), QStringLiteral("UPDATE SYS.TRIGGER$ SET STATUS = ? WHERE TABLE_OWNER = ? AND TABLE_NAME = ?"),
       {enable ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED"), owner, table});
  return ctx.finish();
}

}  // namespace

std::unique_ptr<OraCursor> AlterTableStatement(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  size_t i = s.kindAt + 1;
  QString owner, name;
  ObjectName(t, i, ctx.schema(), owner, name, s.sql);
  const bool state = s.at(i, "ENABLE") || s.at(i, "DISABLE");
  const size_t validation = s.at(i + 1, "VALIDATE") || s.at(i + 1, "NOVALIDATE") ? 1 : 0;
  if (state && s.at(i + 1 + validation, "CONSTRAINT") && IsName(t, i + 2 + validation)) return setConstraintState(ctx, s, i, owner, name);
  if (state && s.at(i + 1, "ALL") && s.at(i + 2, "TRIGGERS")) return setTriggersState(ctx, s, i, owner, name);
  // Compression and physical attributes: what the table's later rows and
  // extents are declared to be kept as. (MOVE, which would name another
  // tablespace, leaves the server's indexes unusable: the engine refuses it.)
  TableStorage storage;
  std::optional<QString> compressFor;
  size_t k = i;
  while (k < t.size()) {
    if (std::optional<QString> read = ReadCompression(t, k)) compressFor = read;
    else if (!ReadStorageItem(ctx.db(), t, k, StorageUse::AlterTable, storage)) break;
  }
  const bool attributes = k > i;
  if (attributes && k < t.size()) throw EOraError(1735, QStringLiteral("invalid ALTER TABLE option"), t.Begin(k));
  RefuseSessionValuesInChecks(t, i);
  if (!attributes) CheckReferencesGranted(ctx, s, i, t.size(), owner);
  ctx.commitFirst();
  // The table's change and its catalogue rows: all or none. A table renamed in
  // place takes the foreign keys that name it along; a rebuild needs them off.
  const bool renamed = s.at(i, "RENAME") && s.at(i + 1, "TO") && IsName(t, i + 2);
  DdlTransaction steps(ctx, renamed ? ForeignKeys::Kept : ForeignKeys::Off);
  // A temporary table changes only while no session holds rows of it (the session's own included).
  if (TemporaryDuration(ctx.db(), owner, name) && TemporaryTableInUse(ctx.host().folder, owner, name))
    throw EOraError(14450, QStringLiteral("attempt to access a transactional temp table already in use"), t.Begin(2));
  if (!attributes) RefuseKeysWithTemporary(ctx, s, i, owner, name, TemporaryDuration(ctx.db(), owner, name));
  if (attributes) {
    ctx.reachTable(owner, name);
    CheckFreeAndUsed(ctx.db(), owner, name, storage, t.Begin(i));
    if (compressFor) RecordCompression(ctx.db(), owner, name, *compressFor);
    RecordStorage(ctx.db(), owner, name, storage);
  } else {
    // A key's USING INDEX attributes are checked and go: the engine makes the key's index its own way.
    const QString text = TakeUsingIndex(ctx.db(), s.sql, i, t.size());
    DdlStatement without{text, WordText(text), s.binds, s.options, s.kindAt, s.next};
    AlterTable(ctx, without, i, owner, name).Run();
  }
  FaultPoint("alter-table:changed");
  // A renamed table is noted under its new name (the old one is free again).
  if (renamed) name = t.Name(i + 2);
  ctx.recordObject(owner, name, QStringLiteral("TABLE"));
  ctx.InvalidateDependents(owner, name);
  ctx.checkViews(owner);
  auto done = ctx.finish();
  steps.commit();
  return done;
}

}  // namespace oradb::ddl
