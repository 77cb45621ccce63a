#include "db/ddl/RowIdKey.h"

#include "db/SqliteUtil.h"
#include "db/ddl/TableRebuild.h"

#include <QRegularExpression>

namespace oradb {
namespace {

const QLatin1String kMark("/*ORA$TYPE ");

QString quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

QString marked(const QString& engineType, const QString& declared) {
  return engineType + u' ' + kMark + QString(declared).replace(QStringLiteral("*/"), QStringLiteral("* /")) + QStringLiteral(" */");
}

void keyFunction(sqlite3_context* c, int, sqlite3_value** a) {
  if (sqlite3_value_type(a[0]) != SQLITE_NULL) return sqlite3_result_value(c, a[0]);
  const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(a[1])));
  const QByteArray message = (sqlite3_value_int(a[2]) ? QStringLiteral("ORA-01407: cannot update (%1) to NULL")
                                                      : QStringLiteral("ORA-01400: cannot insert NULL into (%1)"))
                                 .arg(column)
                                 .toUtf8();
  sqlite3_result_error(c, message.constData(), int(message.size()));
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
    SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?").arg(quoted(dbAlias)));
    if (q.Bind(1, table).Step()) createSql = q.Text(0);
  }
  const QHash<QString, QString> types = MarkedColumnTypes(createSql);
  SqliteStmt ti(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?, ?) ORDER BY cid"));
  ti.Bind(1, table).Bind(2, dbAlias);
  int keys = 0;
  QString key, keyType;
  while (ti.Step()) {
    const QString name = ti.Text(0);
    out.columns.push_back({name, types.value(name, ti.Text(1))});
    if (ti.Int(2) > 0) ++keys, key = name, keyType = ti.Text(1);
  }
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
  SqliteStmt q(db, QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ?").arg(quoted(QString::fromUtf8(dbName))));
  if (!q.Bind(1, QString::fromUtf8(table)).Step()) return engineType;
  return MarkedColumnTypes(q.Text(0)).value(QString::fromUtf8(column), engineType);
}

bool HasBeforeRowTriggers(sqlite3* db, const QString& owner, const QString& table) {
  SqliteStmt q(db, QStringLiteral("SELECT 1 FROM SYS.TRIGGER$ WHERE TABLE_OWNER = ? AND TABLE_NAME = ? AND TRIGGER_TYPE = 'BEFORE EACH ROW'"
                                  " AND (TRIGGERING_EVENT LIKE '%INSERT%' OR TRIGGERING_EVENT LIKE '%UPDATE%')"));
  return q.Bind(1, owner).Bind(2, table).Step();
}

void UseOrdinaryKeyLayout(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table) {
  if (ReadDeclaredColumns(db, dbAlias, table).rowIdKey.isEmpty()) return;
  RebuildTable(db, dbAlias, owner, table, [](TableModel& m) { m.rowIdAllowed = false; });
}

void RegisterRowIdKeyFunctions(sqlite3* db) {
  sqlite3_create_function_v2(db, "ORA_KEY", 3, SQLITE_UTF8, nullptr, keyFunction, nullptr, nullptr, nullptr);
}

}  // namespace oradb
