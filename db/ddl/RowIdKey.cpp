#include "db/ddl/RowIdKey.h"

#include "db/SqliteUtil.h"
#include "db/ddl/TableRebuild.h"
#include "db/dictionary/VirtualColumnTypes.h"

#include <QRegularExpression>

#include <algorithm>

namespace oradb {
namespace {

const QLatin1String kMark("/*ORA$TYPE ");


QString marked(const QString& engineType, const QString& declared) {
  return engineType + u' ' + kMark + QString(declared).replace(QStringLiteral("*/"), QStringLiteral("* /")) + QStringLiteral(" */");
}

// The message ORA_KEY stops a statement with when the rows' order would change.
const QLatin1String kOrderMark("ORA-99999: the rows of (");
const QLatin1String kOrderEnd(") are reorganized");

void orderChanged(sqlite3_context* c, const QString& column) {
  const QByteArray message = (kOrderMark + column.section(u'.', 0, 1) + kOrderEnd).toUtf8();
  sqlite3_result_error(c, message.constData(), int(message.size()));
}

bool below(sqlite3_value* a, sqlite3_value* b) {  // a <= b as numbers
  if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER)
    return sqlite3_value_int64(a) <= sqlite3_value_int64(b);
  return sqlite3_value_double(a) <= sqlite3_value_double(b);
}

// Set while a statement runs again after its table could not be made
// ordinary (a cursor of the session still reads it): the rows then take
// the key's order.
thread_local bool tOrderUnchecked = false;

QString columnOf(sqlite3_value* v) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v))); }

// Called for every row written: the common path allocates nothing.
void keyFunction(sqlite3_context* c, int n, sqlite3_value** a) {
  const int mode = sqlite3_value_int(a[2]);  // 0 one row inserted, 1 updated, 2 rows of a query inserted
  const bool updating = mode == 1;
  if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
    const QByteArray message = (updating ? QStringLiteral("ORA-01407: cannot update (%1) to NULL")
                                         : QStringLiteral("ORA-01400: cannot insert NULL into (%1)"))
                                   .arg(columnOf(a[1]))
                                   .toUtf8();
    return sqlite3_result_error(c, message.constData(), int(message.size()));
  }
  if (tOrderUnchecked) n = 3;
  if (n >= 4 && sqlite3_value_type(a[3]) != SQLITE_NULL) {
    if (updating) {
      // A changed key moves the row in the key's order.
      if (!(below(a[0], a[3]) && below(a[3], a[0]))) return orderChanged(c, columnOf(a[1]));
    } else if (below(a[0], a[3])) {
      return orderChanged(c, columnOf(a[1]));
    }
  }
  if (n >= 4 && mode == 0 && sqlite3_value_type(a[0]) == SQLITE_INTEGER)
    if (auto* watch = static_cast<KeyOrderWatch*>(sqlite3_user_data(c))) {
      watch->key = sqlite3_value_int64(a[0]);
      ++watch->accepted;
    }
  if (n >= 4 && mode == 2 && sqlite3_value_type(a[0]) == SQLITE_INTEGER) {
    // Rows of one statement keep the order too: each key above the one before.
    const sqlite3_int64 key = sqlite3_value_int64(a[0]);
    if (auto* last = static_cast<sqlite3_int64*>(sqlite3_get_auxdata(c, 1))) {
      if (key <= *last) return orderChanged(c, columnOf(a[1]));
      *last = key;
    } else if (auto* next = static_cast<sqlite3_int64*>(sqlite3_malloc64(sizeof(sqlite3_int64)))) {
      *next = key;
      sqlite3_set_auxdata(c, 1, next, sqlite3_free);
    }
  }
  sqlite3_result_value(c, a[0]);
}

}  // namespace

bool FitsRowIdKey(const QString& declared) {
  static const QRegularExpression whole(QStringLiteral("^\\s*(?:NUMBER|NUMERIC|DECIMAL|DEC)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*0+\\s*)?\\)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
  const auto m = whole.match(declared);
  if (!m.hasMatch()) return false;
  const int precision = m.captured(1).toInt();
  return precision >= 1 && precision <= 18;
}

QString KeyColumnEngineType(const QString& declared, bool rowIdAllowed) {
  if (rowIdAllowed && FitsRowIdKey(declared)) return marked(QStringLiteral("INTEGER"), declared);
  if (declared.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) return marked(QStringLiteral("INT"), declared);
  return declared;
}

QLatin1String KeyNotNullNote() { return QLatin1String("/*ORA$KEY*/"); }

QHash<QString, QString> MarkedColumnTypes(const QString& createSql) {
  QHash<QString, QString> out;
  if (!createSql.contains(kMark)) return out;
  // name, the engine's type word, the comment (the engine keeps the text as written, renames included).
  static const QRegularExpression re(QStringLiteral("(\"(?:[^\"]|\"\")*\"|[A-Za-z_][A-Za-z0-9_$#]*)\\s+[A-Za-z]+\\s*/\\*ORA\\$TYPE (.*?) \\*/"),
                                     QRegularExpression::DotMatchesEverythingOption);
  for (auto it = re.globalMatch(createSql); it.hasNext();) {
    const auto m = it.next();
    QString name = m.captured(1);
    if (name.startsWith(u'"')) name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    out.insert(name, m.captured(2));
  }
  return out;
}

DeclaredColumns ReadDeclaredColumns(sqlite3* db, const QString& dbAlias, const QString& table) {
  DeclaredColumns out;
  QString createSql;
  {
    SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?").arg(QuoteName(dbAlias)));
    if (q.Bind(1, table).Step()) createSql = q.Text(0);
  }
  const QHash<QString, QString> types = MarkedColumnTypes(createSql);
  // The extended list: a virtual column is one of the table's columns (hidden 2 and 3; 1 is a virtual table's own).
  SqliteStmt ti(db, QStringLiteral("SELECT name, type, pk, dflt_value, hidden FROM pragma_table_xinfo(?, ?) WHERE hidden IN (0, 2, 3) ORDER BY cid"));
  ti.Bind(1, table).Bind(2, dbAlias);
  int keys = 0;
  QString key, keyType;
  while (ti.Step()) {
    const QString name = ti.Text(0);
    out.columns.push_back({name, types.value(name, ti.Text(1))});
    if (ti.Int(4) != 0) out.generated.push_back(name);
    if (!ti.Value(3).isNull()) out.defaults.push_back({name, ti.Text(3)});
    if (ti.Int(2) > 0) ++keys, key = name, keyType = ti.Text(1);
  }
  // One written without a type has its expression's.
  for (auto& [name, declared] : out.columns)
    if (declared.isEmpty() && std::find(out.generated.begin(), out.generated.end(), name) != out.generated.end())
      declared = DerivedColumnType(VirtualExpressionAsWritten(GeneratedDefinition(createSql, name)), out.columns);
  // The engine's rule: a table's only key column declared INTEGER is its row id.
  if (keys == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 &&
      !createSql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive))
    out.rowIdKey = key;
  return out;
}

QString UserColumnType(sqlite3* db, const char* dbName, const char* table, const char* column, const QString& engineType) {
  if (!dbName || !table || !column || (engineType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) != 0 &&
                                       engineType.compare(QLatin1String("INT"), Qt::CaseInsensitive) != 0))
    return engineType;
  SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?").arg(QuoteName(QString::fromUtf8(dbName))));
  if (!q.Bind(1, QString::fromUtf8(table)).Step()) return engineType;
  return MarkedColumnTypes(q.Text(0)).value(QString::fromUtf8(column), engineType);
}

bool HasTriggers(sqlite3* db, const QString& owner, const QString& table) {
  SqliteStmt q(db, QStringLiteral("SELECT 1 FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND TABLE_NAME = ?"));
  return q.Bind(1, owner).Bind(2, table).Step();
}

void UseOrdinaryKeyLayout(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table) {
  if (ReadDeclaredColumns(db, dbAlias, table).rowIdKey.isEmpty()) return;
  RebuildTable(db, dbAlias, owner, table, [](TableModel& m) { m.rowIdAllowed = false; });
}

void ConvertToOrdinaryLayout(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table) {
  if (ReadDeclaredColumns(db, dbAlias, table).rowIdKey.isEmpty()) return;  // another session did it
  const QString alias = QuoteName(dbAlias), scratch = QStringLiteral("ORA$LAYOUT");
  auto run = [&](const QString& sql) {
    if (RunOneStatement(db, sql) != SQLITE_OK) ThrowEngineError(db, sqlite3_errcode(db));
  };
  TableModel m = LoadTable(db, dbAlias, owner, table);
  m.rowIdAllowed = false;
  QStringList indexes;
  {
    SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL").arg(alias));
    q.Bind(1, table);
    while (q.Step()) indexes << q.Text(0);
  }
  QStringList columns;
  for (const TableColumnDef& c : m.columns)
    if (c.generated.isEmpty()) columns << QuoteName(c.name);  // the engine computes a generated one
  // Inside the transaction the engine's foreign keys stay on: the old table
  // is renamed without touching what refers to it (foreign keys, views), so
  // dropping it deletes nothing elsewhere, and the new one takes its name
  // and its row ids.
  run(QStringLiteral("SAVEPOINT \"ORA$LAYOUT\""));
  run(QStringLiteral("PRAGMA legacy_alter_table = ON"));
  try {
    run(QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(alias, QuoteName(table), QuoteName(scratch)));
    run(m.CreateSql(dbAlias, table));
    run(QStringLiteral("INSERT INTO %1.%2 (rowid, %3) SELECT rowid, %3 FROM %1.%4 ORDER BY rowid")
            .arg(alias, QuoteName(table), columns.join(QStringLiteral(", ")), QuoteName(scratch)));
    run(QStringLiteral("DROP TABLE %1.%2").arg(alias, QuoteName(scratch)));
    for (const QString& sql : indexes)
      if (const QString again = IndexSqlIn(sql, alias); !again.isEmpty()) run(again);
    run(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    run(QStringLiteral("RELEASE \"ORA$LAYOUT\""));
  } catch (...) {
    RunOneStatement(db, QStringLiteral("ROLLBACK TO \"ORA$LAYOUT\""));
    RunOneStatement(db, QStringLiteral("RELEASE \"ORA$LAYOUT\""));
    RunOneStatement(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    throw;
  }
}

KeyOrderUnchecked::KeyOrderUnchecked() : FBefore(tOrderUnchecked) { tOrderUnchecked = true; }
KeyOrderUnchecked::~KeyOrderUnchecked() { tOrderUnchecked = FBefore; }

bool KeyOrderChanged(const QString& message, QString& owner, QString& table) {
  const QString text = message.startsWith(QLatin1String("ORA-")) ? message : QStringLiteral("ORA-99999: ") + message;
  if (!text.startsWith(kOrderMark) || !text.endsWith(kOrderEnd)) return false;
  static const QRegularExpression names(QStringLiteral("^\"((?:[^\"]|\"\")*)\"\\.\"((?:[^\"]|\"\")*)\"$"));
  const auto m = names.match(text.mid(kOrderMark.size(), text.size() - kOrderMark.size() - kOrderEnd.size()));
  if (!m.hasMatch()) return false;
  owner = m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
  table = m.captured(2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return true;
}

QString KeyBoundParameter() { return QStringLiteral("ORA$KEY BOUND"); }

void RegisterRowIdKeyFunctions(sqlite3* db, KeyOrderWatch* watch) {
  for (int n : {3, 4}) sqlite3_create_function_v2(db, "ORA_KEY", n, SQLITE_UTF8, watch, keyFunction, nullptr, nullptr, nullptr);
}

}  // namespace oradb
