#include "db/ddl/TableRebuild.h"

#include "db/CommitAcrossFiles.h"
#include "db/OraError.h"
#include "db/OraNumber.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"
#include "db/ddl/CheckPadding.h"
#include "db/ddl/RowIdKey.h"

#include <QHash>
#include <QRegularExpression>

#include <map>
#include <set>

namespace oradb {
namespace {

// One statement at a time: column types and defaults are the user's words.
void exec(sqlite3* db, const QString& sql) {
  QString msg;
  const int rc = RunOneStatement(db, sql, &msg);
  if (rc == SQLITE_OK) return;
  ThrowIfEngineFault(db, rc);
  if (std::optional<EOraError> e = ImpureExpressionError(msg)) throw *e;
  if (std::optional<EOraError> e = RaisedError(msg)) throw *e;
  switch (sqlite3_extended_errcode(db)) {
    case SQLITE_CONSTRAINT_NOTNULL:
      throw EOraError(2296, QStringLiteral("cannot enable constraint - null values found"));
    case SQLITE_CONSTRAINT_CHECK:
      throw EOraError(2293, QStringLiteral("cannot validate (%1) - check constraint violated").arg(msg.section(u':', -1).trimmed()));
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      throw EOraError(2437, QStringLiteral("cannot validate - primary key violated"));
    default: break;
  }
  if (msg.contains(QLatin1String("no such column")))
    throw EOraError(oraInvalidIdentifier, QStringLiteral("invalid identifier"));
  throw EOraError(oraInternal, QStringLiteral("internal error code, arguments: [%1]").arg(msg));
}

QString list(const QStringList& names) {
  QStringList q;
  for (const QString& n : names) q << QuoteName(n);
  return q.join(QStringLiteral(", "));
}

bool isPlainDefault(const QString& text) {
  static const QRegularExpression plain(QStringLiteral("^(?:'(?:[^']|'')*'|[-+]?\\d+(?:\\.\\d*)?(?:[eE][-+]?\\d+)?|NULL|CURRENT_\\w+|\\(.*\\))$"),
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return plain.match(text.trimmed()).hasMatch();
}

}  // namespace

QString IndexSqlIn(const QString& sql, const QString& alias) {
  // The stored text names the index without its database.
  const WordText t(sql);
  int k = 1;
  while (t.IsWord(k, "UNIQUE") || t.IsWord(k, "INDEX") || t.IsWord(k, "IF") || t.IsWord(k, "NOT") || t.IsWord(k, "EXISTS")) ++k;
  return k < t.Count() ? sql.left(t.Begin(k)) + alias + u'.' + sql.mid(t.Begin(k)) : QString();
}


namespace {

// The words [a, b) of the column's definition in a CREATE TABLE text; {0, 0} when none is there.
std::pair<int, int> columnElement(const WordText& t, const QString& column) {
  int open = 0;
  while (open < t.Count() && !t.IsSymbol(open, "(")) ++open;
  const int close = t.Closing(open);
  // Each element of the list: a column definition begins with its name.
  for (int a = open + 1; close >= 0 && a < close;) {
    int b = a, depth = 0;
    for (; b < close && !(depth == 0 && t.IsSymbol(b, ",")); ++b)
      depth += t.IsSymbol(b, "(") ? 1 : t.IsSymbol(b, ")") ? -1 : 0;
    if (t.IsName(a) && t.Name(a) == column) return {a, b};
    a = b + 1;
  }
  return {0, 0};
}

// Whether the column's NOT NULL is the one its key brought (RowIdKey.h).
bool keysOwnNotNull(const QString& createSql, const WordText& t, const QString& column) {
  const auto [a, b] = columnElement(t, column);
  if (a >= b) return false;
  const int end = b < t.Count() ? t.Begin(b) : int(createSql.size());
  return createSql.mid(t.Begin(a), end - t.Begin(a)).contains(KeyNotNullNote());
}

}  // namespace

QString GeneratedDefinition(const QString& createSql, const QString& column) {
  const WordText t(createSql);
  const auto [a, b] = columnElement(t, column);
  for (int k = a + 1, level = 0; k < b; ++k) {
    level += t.IsSymbol(k, "(") ? 1 : t.IsSymbol(k, ")") ? -1 : 0;
    if (level != 0 || !t.IsWord(k, "AS") || !t.IsSymbol(k + 1, "(")) continue;
    int end = t.Closing(k + 1) + 1;
    if (end <= 0 || end > b) return QString();
    if (t.IsWord(end, "VIRTUAL") || t.IsWord(end, "STORED")) ++end;
    return createSql.mid(t.Begin(a + 1), t.End(end - 1) - t.Begin(a + 1));
  }
  return QString();
}

QString GeneratedConstraintName(const QString& owner, const QString& table, int index) {
  const size_t h = qHash(owner + u'.' + table + u'#' + QString::number(index), size_t(0));
  return QStringLiteral("SYS_C%1").arg(qulonglong(h % 900000 + 100000), 7, 10, QLatin1Char('0'));
}

QString BrokenRowQuery(const QString& dbAlias, const QString& table, const ParsedConstraint& c, const QString& parentAlias) {
  const QString from = QuoteName(dbAlias) + u'.' + QuoteName(table);
  if (c.type == 'C') return QStringLiteral("SELECT 1 FROM %1 WHERE NOT (%2) LIMIT 1").arg(from, c.condition);
  if (c.type == 'R') {  // a child row, no column of its key NULL, whose parent is not there
    QStringList set, match;
    for (qsizetype k = 0; k < c.columns.size(); ++k) {
      const QString child = QStringLiteral("c.") + QuoteName(c.columns[k]);
      set << child + QStringLiteral(" IS NOT NULL");
      match << QStringLiteral("p.%1 = %2").arg(QuoteName(c.refColumns.value(k)), child);
    }
    return QStringLiteral("SELECT 1 FROM %1 c WHERE %2 AND NOT EXISTS (SELECT 1 FROM %3.%4 p WHERE %5) LIMIT 1")
        .arg(from, set.join(QStringLiteral(" AND ")), QuoteName(parentAlias.isEmpty() ? dbAlias : parentAlias), QuoteName(c.refTable),
             match.join(QStringLiteral(" AND ")));
  }
  // Rows whose key columns are all NULL are no key's; the others of one value are one too many.
  QStringList columns, nulls;
  for (const QString& n : c.columns) columns << QuoteName(n), nulls << QuoteName(n) + QStringLiteral(" IS NULL");
  return QStringLiteral("SELECT 1 FROM %1 WHERE NOT (%2) GROUP BY %3 HAVING COUNT(*) > 1 LIMIT 1")
      .arg(from, nulls.join(QStringLiteral(" AND ")), columns.join(QStringLiteral(", ")));
}

std::vector<ParsedConstraint> MarkKeysToDeferrableKeys(sqlite3* db, const QString& dbAlias, const QString& table,
                                                       std::vector<ParsedConstraint>& constraints) {
  std::vector<ParsedConstraint> marked;
  for (ParsedConstraint& r : constraints) {
    if (r.type != 'R' || !r.refOwner.isEmpty()) continue;  // another schema's parent: the session's key already
    std::vector<ParsedConstraint> parent = constraints;
    if (r.refTable != table) {
      SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?").arg(QuoteName(dbAlias)));
      parent = q.Bind(1, r.refTable).Step() ? ParseCreateTable(q.Text(0)).constraints : std::vector<ParsedConstraint>();
    }
    for (const ParsedConstraint& k : parent)
      if (k.deferrable && ((k.type == 'P' && r.refColumns.isEmpty()) || ((k.type == 'P' || k.type == 'U') && k.columns == r.refColumns))) {
        r.toDeferrableKey = true;
        marked.push_back(r);
        marked.back().refColumns = k.columns;
        break;
      }
  }
  return marked;
}

TableColumnDef* TableModel::column(const QString& n) {
  for (TableColumnDef& c : columns)
    if (c.name == n) return &c;
  return nullptr;
}

ParsedConstraint* TableModel::constraint(const QString& n) {
  for (ParsedConstraint& c : constraints)
    if (c.name == n) return &c;
  return nullptr;
}

// A length in units (VARCHAR2(10 CHAR)) is no type the engine reads: it goes
// over as one quoted name, as the translation of CREATE TABLE writes it.
static QString engineColumnType(const QString& type) {
  static const QRegularExpression units(QStringLiteral("^\\s*(\\w+)\\s*\\(\\s*(\\d+)\\s+(CHAR|BYTE)\\s*\\)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = units.match(type);
  return m.hasMatch() ? QStringLiteral("\"%1(%2 %3)\"").arg(m.captured(1).toUpper(), m.captured(2), m.captured(3).toUpper()) : type;
}

// A deferrable key or CHECK is none of the engine's: the engine would hold
// each statement to it. Nor is a foreign key to such a key: the engine's
// needs a unique parent key. Nor one to another user's table, whose file
// the engine's keys cannot reach. It stays in the table's text inside a state
// comment (the dictionary reads it from there) and the session checks it
// (DeferredConstraints): after each statement while it is not deferred, at
// COMMIT when it is. Its key's columns keep their NOT NULL.
static QString deferrableVeil(const ParsedConstraint& k) {
  QString part = QStringLiteral(", CONSTRAINT ") + QuoteName(k.name);
  QStringList names;
  for (const QString& n : k.columns) names << QuoteName(n);
  // A CHECK's notes are comments of their own: the one of its written text follows the state comment.
  QString note;
  if (k.type == 'C') {
    part += QStringLiteral(" CHECK (%1)").arg(WithoutConditionNotes(k.condition));
    if (const QString written = NotedCheckText(k.condition); !written.isEmpty()) note = u' ' + CheckTextNote(written);
  } else if (k.type == 'R') {
    const QString owner = k.refOwner.isEmpty() ? QString() : QuoteName(k.refOwner) + u'.';
    part += QStringLiteral(" FOREIGN KEY (%1) REFERENCES %2%3").arg(names.join(QStringLiteral(", ")), owner, QuoteName(k.refTable));
    QStringList parent;
    for (const QString& n : k.refColumns) parent << QuoteName(n);
    if (!parent.isEmpty()) part += QStringLiteral(" (%1)").arg(parent.join(QStringLiteral(", ")));
    // The session acts on it too (db/KeyCascades.h).
    if (k.deleteRule != u"NO ACTION") part += QStringLiteral(" ON DELETE ") + k.deleteRule;
  } else {
    part += (k.type == 'P' ? QStringLiteral(" PRIMARY KEY (%1)") : QStringLiteral(" UNIQUE (%1)")).arg(names.join(QStringLiteral(", ")));
  }
  if (k.deferrable) part += k.initiallyDeferred ? QStringLiteral(" DEFERRABLE INITIALLY DEFERRED") : QStringLiteral(" DEFERRABLE");
  if (part.contains(QLatin1String("*/")))
    throw EOraError(3001, QStringLiteral("unimplemented feature: a deferrable constraint whose text holds */ in the embedded database"));
  return u' ' + QLatin1String(kConstraintStateMark) + part + QStringLiteral("*/") + note;
}

// A deferrable NOT NULL stays in its column's text inside a state comment,
// as it was written there; the session checks it as it does a deferrable CHECK.
static QString notNullVeil(const std::vector<ParsedConstraint>& constraints, const QString& column) {
  QString out;
  for (const ParsedConstraint& k : constraints)
    if (k.notNull && k.columns.value(0) == column)
      out += u' ' + QLatin1String(kConstraintStateMark) + QStringLiteral("CONSTRAINT ") + QuoteName(k.name) + QStringLiteral(" NOT NULL") +
             (k.initiallyDeferred ? QStringLiteral(" DEFERRABLE INITIALLY DEFERRED") : QStringLiteral(" DEFERRABLE")) + QStringLiteral("*/");
  return out;
}

QString TableModel::CreateSql(const QString& dbAlias, const QString& tableName) const {
  QStringList parts;
  // The key's only column: the row id where its type allows (RowIdKey.h).
  // Key columns hold no NULL (the engine's keys would).
  QString key;
  QStringList keyColumns;
  for (const ParsedConstraint& k : constraints)
    if (k.type == 'P') {
      keyColumns = k.columns;
      if (k.columns.size() == 1 && !k.deferrable) key = k.columns.front();
    }
  for (const TableColumnDef& c : columns) {
    QString part = QuoteName(c.name);
    if (!c.generated.isEmpty()) {
      part += u' ' + c.generated;
      if (c.notNull) part += (c.notNullName.isEmpty() ? QString() : QStringLiteral(" CONSTRAINT ") + QuoteName(c.notNullName)) +
                             QStringLiteral(" NOT NULL");
      parts << part + notNullVeil(constraints, c.name);
      continue;
    }
    if (!c.type.isEmpty()) part += u' ' + (c.name == key ? KeyColumnEngineType(c.type, rowIdAllowed && c.defaultText.isEmpty()) : engineColumnType(c.type));
    // A CHAR column compares blank-padded in the table's own CHECKs, as CREATE TABLE made it.
    if (OraColumnFit::FromDeclared(c.type).kind == OraColumnFit::Char) part += QStringLiteral(" COLLATE RTRIM");
    if (!c.defaultText.isEmpty())
      part += QStringLiteral(" DEFAULT ") + (isPlainDefault(c.defaultText) ? c.defaultText : u'(' + c.defaultText + u')');
    if (c.notNull) part += (c.notNullName.isEmpty() ? QString() : QStringLiteral(" CONSTRAINT ") + QuoteName(c.notNullName)) +
                           QStringLiteral(" NOT NULL");
    else if (keyColumns.contains(c.name)) part += QStringLiteral(" NOT NULL ") + KeyNotNullNote();
    parts << part + notNullVeil(constraints, c.name);
  }
  for (const ParsedConstraint& k : constraints) {
    if (k.notNull) continue;  // in its column's text
    QString part = QStringLiteral("CONSTRAINT ") + QuoteName(k.name);
    if ((k.deferrable && k.type != 'R') || k.toDeferrableKey || (k.type == 'R' && !k.refOwner.isEmpty())) {
      parts.back() += deferrableVeil(k);
      continue;
    }
    switch (k.type) {
      case 'P': part += QStringLiteral(" PRIMARY KEY (%1)").arg(list(k.columns)); break;
      case 'U': part += QStringLiteral(" UNIQUE (%1)").arg(list(k.columns)); break;
      case 'R':
        part += QStringLiteral(" FOREIGN KEY (%1) REFERENCES %2").arg(list(k.columns), QuoteName(k.refTable));
        if (!k.refColumns.isEmpty()) part += QStringLiteral(" (%1)").arg(list(k.refColumns));
        if (k.deleteRule != u"NO ACTION") part += QStringLiteral(" ON DELETE ") + k.deleteRule;
        // The engine checks a deferrable key at COMMIT, and the session's
        // checks take it at each statement while it is not deferred; the
        // server's initial state is kept beside it.
        if (k.deferrable)
          part += QStringLiteral(" DEFERRABLE INITIALLY DEFERRED") +
                  (k.initiallyDeferred ? QString() : QLatin1String(kConstraintStateMark) + QStringLiteral("INITIALLY IMMEDIATE*/"));
        break;
      default: part += QStringLiteral(" CHECK (%1)").arg(k.condition); break;
    }
    parts << part;
  }
  return ddl::MarkUnpaddedChecks(QStringLiteral("CREATE TABLE %1.%2 (%3)").arg(QuoteName(dbAlias), QuoteName(tableName), parts.join(QStringLiteral(", "))));
}

TableModel LoadTable(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table) {
  TableModel m;
  m.owner = owner;
  m.name = table;
  SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?").arg(QuoteName(dbAlias)));
  if (!q.Bind(1, table).Step()) throw EOraError(oraTableNotFound, QStringLiteral("table or view does not exist"));
  const QString createSql = q.Text(0);
  const ParsedTable parsed = ParseCreateTable(createSql);
  const QHash<QString, QString> userTypes = MarkedColumnTypes(createSql);
  m.rowIdAllowed = !HasTriggers(db, owner, table);
  const WordText words(createSql);
  std::set<QString> pk;
  for (const ParsedConstraint& c : parsed.constraints)
    if (c.type == 'P') pk.insert(c.columns.begin(), c.columns.end());
  // The extended list: the generated columns are the table's too (hidden 2 and 3; 1 is a virtual table's own).
  SqliteStmt ti(db, QStringLiteral("SELECT name, type, dflt_value, \"notnull\", hidden FROM pragma_table_xinfo(?, ?)"
                                   " WHERE hidden IN (0, 2, 3) ORDER BY cid"));
  ti.Bind(1, table).Bind(2, dbAlias);
  while (ti.Step()) {
    TableColumnDef c{ti.Text(0), userTypes.value(ti.Text(0), ti.Text(1)), ti.Text(2), ti.Int(3) != 0, QString(), ti.Text(0)};
    if (ti.Int(4) != 0) {
      c.generated = GeneratedDefinition(createSql, c.name), c.source.clear(), c.defaultText.clear();
      // Made again without it, the table would lose the column.
      if (c.generated.isEmpty())
        throw EOraError(3001, QStringLiteral("unimplemented feature: rebuilding a table whose generated column %1 is not read back").arg(c.name));
    }
    m.columns.push_back(c);
  }
  int index = 0;
  for (ParsedConstraint c : parsed.constraints) {
    ++index;
    if (c.notNull && c.deferrable) {  // the model's (ApplyConstraintStates), its column nullable
      if (c.name.isEmpty()) c.name = GeneratedConstraintName(owner, table, index);
      m.constraints.push_back(c);
      continue;
    }
    if (c.notNull) {
      TableColumnDef* col = m.column(c.columns.value(0));
      if (col && !(c.name.isEmpty() && pk.count(col->name)))
        col->notNullName = c.name.isEmpty() ? GeneratedConstraintName(owner, table, index) : c.name;
      // The key's own NOT NULL is the model's key (it goes with the key); one written stays.
      else if (col && keysOwnNotNull(createSql, words, col->name))
        col->notNull = false;
      continue;
    }
    if (c.name.isEmpty()) c.name = GeneratedConstraintName(owner, table, index);
    m.constraints.push_back(c);
  }
  return m;
}

namespace {

bool anyRow(sqlite3* db, const QString& sql) {
  SqliteStmt q(db, sql);
  return q.Step();
}

// A column whose declared type changed keeps its values only where the server
// would: a shorter length must hold every value (ORA-01441), a smaller
// precision or scale or another type needs an empty column (ORA-01440,
// ORA-01439). The values it keeps are copied as the new type stores them
// (a longer CHAR is padded). Returns the expression the copy reads.
QString copiedValue(sqlite3* db, const QString& alias, const QString& table, const QString& column, const QString& oldType,
                    const QString& newType) {
  const QString name = QuoteName(column);
  if (oldType.compare(newType, Qt::CaseInsensitive) == 0) return name;
  const OraColumnFit before = OraColumnFit::FromDeclared(oldType), after = OraColumnFit::FromDeclared(newType);
  const QString filled = QStringLiteral("SELECT 1 FROM %1.%2 WHERE %3 IS NOT NULL").arg(alias, QuoteName(table), name);
  const bool text = [](const OraColumnFit& f) { return f.kind == OraColumnFit::Varchar || f.kind == OraColumnFit::Char; }(before);
  const bool textAfter = after.kind == OraColumnFit::Varchar || after.kind == OraColumnFit::Char;
  if (before.kind == OraColumnFit::None || after.kind == OraColumnFit::None) return name;
  if (text != textAfter || (!text && before.kind != after.kind)) {
    if (anyRow(db, filled)) throw EOraError(1439, QStringLiteral("column to be modified must be empty to change datatype"));
    return name;
  }
  if (text) {
    const QString length = after.charSemantics ? QStringLiteral("LENGTH") : QStringLiteral("LENGTHB");
    if (anyRow(db, filled + QStringLiteral(" AND %1(%2) > %3").arg(length, name).arg(after.size)))
      throw EOraError(1441, QStringLiteral("cannot decrease column length because some value is too big"));
    return QStringLiteral("ORA_FIT(%1, '%2', %3, 0, '')").arg(name, after.Code()).arg(after.size);
  }
  if (after.kind == OraColumnFit::Number && after.size > 0 &&
      (before.size == 0 || after.scale < before.scale || after.size - after.scale < before.size - before.scale) && anyRow(db, filled))
    throw EOraError(1440, QStringLiteral("column to be modified must be empty to decrease precision or scale"));
  return name;
}

// The table made again from its changed model; keepRows copies the rows
// (each column from its source), or leaves the new table empty.
void rebuild(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table,
             const std::function<void(TableModel&)>& change, bool keepRows) {
  const QString alias = QuoteName(dbAlias);
  // Inside a definition's transaction (ddl/DdlTransaction.h), which already
  // keeps the foreign keys off, the rebuild is one of its steps.
  const bool nested = !sqlite3_get_autocommit(db);
  if (!nested) exec(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
  try {
    exec(db, nested ? QStringLiteral("SAVEPOINT \"ORA$REBUILD\"") : QStringLiteral("BEGIN IMMEDIATE"));
    if (!nested) CommitAcrossFiles::Began(db);
    try {
      TableModel m = LoadTable(db, dbAlias, owner, table);
      std::map<QString, QString> typesBefore;
      for (const TableColumnDef& c : m.columns) typesBefore[c.name] = c.type;
      change(m);
      const std::vector<ParsedConstraint> toDeferrable = MarkKeysToDeferrableKeys(db, dbAlias, m.name, m.constraints);
      for (const TableColumnDef& c : m.columns)
        if (keepRows && c.source.isEmpty() && c.generated.isEmpty() && c.notNull && c.defaultText.isEmpty() &&
            anyRow(db, QStringLiteral("SELECT 1 FROM %1.%2").arg(alias, QuoteName(table))))
          throw EOraError(1758, QStringLiteral("table must be empty to add mandatory (NOT NULL) column"));
      // A key holds no NULL (the row id would number such a row itself).
      for (const ParsedConstraint& k : m.constraints)
        if (k.type == 'P')
          for (const QString& name : k.columns)
            if (const TableColumnDef* c = m.column(name); keepRows && c && !c->source.isEmpty() &&
                anyRow(db, QStringLiteral("SELECT 1 FROM %1.%2 WHERE %3 IS NULL").arg(alias, QuoteName(table), QuoteName(c->source))))
              throw EOraError(1449, QStringLiteral("column contains NULL values; cannot alter to NOT NULL"));
      QStringList indexes;
      {
        SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL")
                             .arg(alias));
        q.Bind(1, table);
        while (q.Step()) indexes << q.Text(0);
      }
      const QString scratch = QStringLiteral("ORA$REBUILD");
      exec(db, m.CreateSql(dbAlias, scratch));
      QStringList to, from;
      for (const TableColumnDef& c : m.columns)
        if (!c.source.isEmpty())
          to << QuoteName(c.name), from << copiedValue(db, alias, table, c.source, typesBefore[c.source], c.type);
        else if (!c.fill.isEmpty())
          to << QuoteName(c.name), from << c.fill;
      if (keepRows && !to.isEmpty())
        exec(db, QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %4 FROM %1.%5")
                     .arg(alias, QuoteName(scratch), to.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")), QuoteName(table)));
      exec(db, QStringLiteral("DROP TABLE %1.%2").arg(alias, QuoteName(table)));
      // Views naming the table are not checked while it is missing (they name it again after the rename).
      exec(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
      exec(db, QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(alias, QuoteName(scratch), QuoteName(m.name)));
      exec(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
      for (const QString& sql : indexes)
        if (const QString again = IndexSqlIn(sql, alias); !again.isEmpty()) exec(db, again);
      SqliteStmt fk(db, QStringLiteral("SELECT 1 FROM pragma_foreign_key_check(?, ?)"));
      if (fk.Bind(1, m.name).Bind(2, dbAlias).Step())
        throw EOraError(2298, QStringLiteral("cannot validate - parent keys not found"));
      for (const ParsedConstraint& r : toDeferrable)
        if (keepRows && anyRow(db, BrokenRowQuery(dbAlias, m.name, r)))
          throw EOraError(2298, QStringLiteral("cannot validate (%1.%2) - parent keys not found").arg(owner, r.name));
      if (nested) exec(db, QStringLiteral("RELEASE \"ORA$REBUILD\""));
      else CommitAcrossFiles::CommitOn(db, [db] { exec(db, QStringLiteral("COMMIT")); });
    } catch (...) {
      if (nested) {
        RunOneStatement(db, QStringLiteral("ROLLBACK TO \"ORA$REBUILD\""));
        RunOneStatement(db, QStringLiteral("RELEASE \"ORA$REBUILD\""));
      } else {
        RunOneStatement(db, QStringLiteral("ROLLBACK"));
        CommitAcrossFiles::Ended(db);
      }
      RunOneStatement(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
      throw;
    }
  } catch (...) {
    if (!nested) RunOneStatement(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    throw;
  }
  if (!nested) exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
}

}  // namespace

void RebuildTable(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table,
                  const std::function<void(TableModel&)>& change) {
  rebuild(db, dbAlias, owner, table, change, true);
}

void EmptyTable(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table) {
  rebuild(db, dbAlias, owner, table, [](TableModel&) {}, false);
}

}  // namespace oradb
