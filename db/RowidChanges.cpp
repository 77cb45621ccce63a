/*
 * Finds the rows a transaction changed in rowid tables and replays them in either direction.
 * RowidChanges reads a table through the transaction's connection and through a second, read-only
 * one on the same file, pairs the rows by rowid and encodes those that differ as before and after
 * images. ApplyRowidChanges decodes the bytes, checks a row against the image it should have now,
 * deletes it, and later inserts the opposite image. TableChanges ties the two halves together: its
 * column list fixes the order of the cells in a Row, so select, insert and stream must agree on
 * it.
 */
#include "db/RowidChanges.h"

#include "db/OraError.h"
#include "db/SqliteUtil.h"

#include <QDataStream>
#include <QIODevice>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace oradb {
namespace {

// One value as the engine stores it: its storage class and its bytes, so
// that an image compares and comes back exactly (no text or number
// conversion in between).
struct Cell {
  // Tells which of the fields below holds the value; the others keep their defaults, which the
  // comparison relies on.
  qint32 type = SQLITE_NULL;
  qint64 integer = 0;
  double real = 0;
  QByteArray bytes;

  bool operator==(const Cell& o) const {
    // Reals compare by their bits, so 0.0 and -0.0 count as different. Integer 1 and real 1.0
    // differ by type.
    return type == o.type && integer == o.integer && std::memcmp(&real, &o.real, sizeof real) == 0 && bytes == o.bytes;
  }
};
using Row = std::vector<Cell>;

// Both images present means an update. A change with neither is not recorded, since the two would
// compare equal.
struct RowChange {
  qint64 rowid = 0;
  std::optional<Row> before;  // nothing: the row was made by the transaction
  std::optional<Row> after;   // nothing: the row was deleted by it
};

struct TableChanges {
  QString table;
  QString rowid;  // the name the rowid answers to (not one of the table's columns)
  QStringList columns;
  std::vector<RowChange> rows;
};

// --- images --------------------------------------------------------------

Cell cellOf(sqlite3_stmt* st, int i) {
  Cell c;
  // The type is asked before the value, because it picks the accessor that reads without
  // conversion. Text and blob bytes are copied, as SQLite's pointers do not outlive the next step.
  c.type = sqlite3_column_type(st, i);
  if (c.type == SQLITE_INTEGER) c.integer = sqlite3_column_int64(st, i);
  else if (c.type == SQLITE_FLOAT) c.real = sqlite3_column_double(st, i);
  else if (c.type == SQLITE_TEXT) c.bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
  else if (c.type == SQLITE_BLOB) c.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
  return c;
}

// The row of st's current step from column `first` on.
Row rowOf(sqlite3_stmt* st, int first) {
  Row row;
  for (int i = first; i < sqlite3_column_count(st); ++i) row.push_back(cellOf(st, i));
  return row;
}

// Parameters count from 1. An empty text or blob is bound as empty and not as NULL, because
// constData of an empty QByteArray is not a null pointer.
void bindCell(sqlite3_stmt* st, int i, const Cell& c) {
  if (c.type == SQLITE_INTEGER) sqlite3_bind_int64(st, i, c.integer);
  else if (c.type == SQLITE_FLOAT) sqlite3_bind_double(st, i, c.real);
  else if (c.type == SQLITE_TEXT) sqlite3_bind_text(st, i, c.bytes.constData(), int(c.bytes.size()), SQLITE_TRANSIENT);
  else if (c.type == SQLITE_BLOB) sqlite3_bind_blob(st, i, c.bytes.constData(), int(c.bytes.size()), SQLITE_TRANSIENT);
  else sqlite3_bind_null(st, i);
}

// Writes a presence flag, the cell count, then per cell its type and only the payload that type
// uses. The row (7, NULL) takes 1 + 4 + (4 + 8) + 4 = 21 bytes. The reader below must follow the
// same order.
QDataStream& operator<<(QDataStream& out, const std::optional<Row>& row) {
  out << row.has_value();
  if (!row) return out;
  out << quint32(row->size());
  for (const Cell& c : *row) {
    out << c.type;
    if (c.type == SQLITE_INTEGER) out << c.integer;
    else if (c.type == SQLITE_FLOAT) out << c.real;
    else if (c.type != SQLITE_NULL) out << c.bytes;
  }
  return out;
}

QDataStream& operator>>(QDataStream& in, std::optional<Row>& row) {
  bool present = false;
  quint32 n = 0;
  in >> present;
  row.reset();
  if (!present) return in;
  in >> n;
  row.emplace();
  // The status test ends the loop at the first failed read, so a damaged count cannot make it push
  // cells up to n. decode raises the error afterwards.
  for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
    Cell c;
    in >> c.type;
    if (c.type == SQLITE_INTEGER) in >> c.integer;
    else if (c.type == SQLITE_FLOAT) in >> c.real;
    else if (c.type != SQLITE_NULL) in >> c.bytes;
    row->push_back(c);
  }
  return in;
}

QByteArray encode(const std::vector<TableChanges>& tables) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // Pinned to the version decode sets, so that the bytes read back the same under a later Qt.
  out.setVersion(QDataStream::Qt_6_0);
  out << quint32(tables.size());
  for (const TableChanges& t : tables) {
    out << t.table << t.rowid << t.columns << quint32(t.rows.size());
    for (const RowChange& r : t.rows) out << r.rowid << r.before << r.after;
  }
  return bytes;
}

std::vector<TableChanges> decode(const QByteArray& bytes) {
  std::vector<TableChanges> tables;
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 n = 0;
  in >> n;
  for (quint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
    TableChanges t;
    quint32 rows = 0;
    in >> t.table >> t.rowid >> t.columns >> rows;
    for (quint32 j = 0; j < rows && in.status() == QDataStream::Ok; ++j) {
      RowChange r;
      in >> r.rowid >> r.before >> r.after;
      t.rows.push_back(std::move(r));
    }
    tables.push_back(std::move(t));
  }
  // Bytes left over are refused as well as missing ones: either means the counts do not match the
  // content.
  if (in.status() != QDataStream::Ok || !in.atEnd())
    throw EOraError(oraInternal, QStringLiteral("internal error: the row changes of a commit across files cannot be read"));
  return tables;
}

// --- comparing -----------------------------------------------------------

QStringList columnsOf(sqlite3* db, const QString& alias, const QString& table) {
  QStringList columns;
  SqliteStmt info(db, QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid"));
  info.Bind(1, table).Bind(2, alias);
  while (info.Step()) columns << info.Text(0);
  return columns;
}

// A name the rowid answers to that no column of the table takes; empty when every one is taken.
QString rowidName(const QStringList& columns) {
  // SQLite matches column names without regard to case, and a real column hides the rowid name it
  // shares: a table with a column OID still answers to _rowid_.
  for (const QString& name : {QStringLiteral("_rowid_"), QStringLiteral("rowid"), QStringLiteral("oid")})
    if (!columns.contains(name, Qt::CaseInsensitive)) return name;
  return QString();
}

QString selectOf(const TableChanges& t, const QString& alias) {
  QStringList quoted;
  for (const QString& c : t.columns) quoted << QuoteName(c);
  // The rowid is result column 0 and the table's columns start at 1, where rowOf is told to begin.
  // One arg call fills all the places in a single pass, so a percent sign in a name is not taken
  // for a place marker.
  return QStringLiteral("SELECT %1, %2 FROM %3.%4").arg(t.rowid, quoted.join(u", "), QuoteName(alias), QuoteName(t.table));
}

// Walks the table as it was (before, when it was there) and as it is, both
// in rowid order, and keeps every row that differs.
void compareRows(sqlite3* now, const QString& alias, sqlite3* before, bool existed, TableChanges& t) {
  const QString order = QStringLiteral(" ORDER BY %1").arg(t.rowid);
  SqliteStmt current(now, selectOf(t, alias) + order);
  std::optional<SqliteStmt> old;
  if (existed) old.emplace(before, selectOf(t, QStringLiteral("main")) + order);
  bool a = old && old->Step(), b = current.Step();
  while (a || b) {
    const qint64 ra = a ? old->Int(0) : 0, rb = b ? current.Int(0) : 0;
    RowChange r;
    // A merge of two sorted lists. With old rowids 1, 2, 4 and current 2, 3, 4: 1 is recorded as
    // deleted, 2 is compared, 3 is recorded as inserted, 4 is compared. An ended side reads as
    // rowid 0, so a and b are tested before the numbers are.
    if (a && (!b || ra < rb)) {
      // The image is taken before Step, which moves the statement off the row.
      r.rowid = ra, r.before = rowOf(old->Handle(), 1);
      a = old->Step();
    } else if (!a || rb < ra) {
      r.rowid = rb, r.after = rowOf(current.Handle(), 1);
      b = current.Step();
    } else {
      r.rowid = ra, r.before = rowOf(old->Handle(), 1), r.after = rowOf(current.Handle(), 1);
      a = old->Step(), b = current.Step();
      // Both sides have already moved on, so skipping an equal row cannot loop forever.
      if (r.before == r.after) continue;
    }
    t.rows.push_back(std::move(r));
  }
}

std::optional<Row> rowAt(SqliteStmt& q, qint64 rowid) {
  // A statement that has been stepped takes no new binding until it is reset.
  sqlite3_reset(q.Handle());
  q.Bind(1, rowid);
  if (!q.Step()) return std::nullopt;
  return rowOf(q.Handle(), 1);
}

// Compares only the rows of the rowids given.
void compareRowids(sqlite3* now, const QString& alias, sqlite3* before, bool existed, std::vector<qint64> rowids, TableChanges& t) {
  std::sort(rowids.begin(), rowids.end());
  // A rowid written twice must give one change: on applying, a second copy would find its row
  // already deleted and raise the error. 5, 3, 5 becomes 3, 5.
  rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
  const QString where = QStringLiteral(" WHERE %1 = ?1").arg(t.rowid);
  SqliteStmt current(now, selectOf(t, alias) + where);
  std::optional<SqliteStmt> old;
  if (existed) old.emplace(before, selectOf(t, QStringLiteral("main")) + where);
  for (const qint64 rowid : rowids) {
    RowChange r;
    r.rowid = rowid, r.after = rowAt(current, rowid);
    if (old) r.before = rowAt(*old, rowid);
    // A row inserted and deleted within the transaction has no image on either side and drops out
    // here.
    if (r.before != r.after) t.rows.push_back(std::move(r));
  }
}

// --- applying ------------------------------------------------------------

std::optional<Row> currentRow(sqlite3* db, const TableChanges& t, qint64 rowid) {
  SqliteStmt q(db, selectOf(t, QStringLiteral("main")) + QStringLiteral(" WHERE %1 = ?1").arg(t.rowid));
  return rowAt(q, rowid);
}

void deleteRow(sqlite3* db, const TableChanges& t, qint64 rowid) {
  SqliteStmt(db, QStringLiteral("DELETE FROM main.%1 WHERE %2 = ?1").arg(QuoteName(t.table), t.rowid)).Bind(1, rowid).Step();
}

void insertRow(sqlite3* db, const TableChanges& t, qint64 rowid, const Row& row) {
  QStringList quoted, marks{QStringLiteral("?1")};
  // ?1 is the rowid, so column i binds at i + 2: two columns give VALUES (?1, ?2, ?3).
  for (int i = 0; i < t.columns.size(); ++i) quoted << QuoteName(t.columns[i]), marks << QStringLiteral("?%1").arg(i + 2);
  SqliteStmt insert(db, QStringLiteral("INSERT INTO main.%1 (%2, %3) VALUES (%4)").arg(QuoteName(t.table), t.rowid, quoted.join(u", "), marks.join(u", ")));
  insert.Bind(1, rowid);
  // Without this check a short row would leave parameters unbound, which SQLite stores as NULL.
  if (row.size() != size_t(t.columns.size()))
    throw EOraError(oraInternal, QStringLiteral("internal error: a row of %1 kept for a commit across files does not fit the table").arg(t.table));
  for (size_t i = 0; i < row.size(); ++i) bindCell(insert.Handle(), int(i) + 2, row[i]);
  insert.Step();
}

}  // namespace

std::optional<QByteArray> RowidChanges(sqlite3* db, const QString& alias, const QString& path, const std::vector<WrittenTable>& tables) {
  // The committed state, one snapshot for all the tables.
  SqliteDb before;
  try {
    before.Open(path, SQLITE_OPEN_READONLY);
    // A plain BEGIN takes its snapshot at the first read and holds it, so later tables are read
    // from the same state.
    before.Exec(QStringLiteral("BEGIN"));
  } catch (const EOraError&) {
    return std::nullopt;
  }
  std::vector<TableChanges> changes;
  for (const WrittenTable& table : tables) {
    TableChanges t;
    t.table = table.name, t.columns = columnsOf(db, alias, table.name), t.rowid = rowidName(t.columns);
    if (t.columns.isEmpty()) continue;  // made and dropped again in the transaction
    const QStringList old = columnsOf(before.Handle(), QStringLiteral("main"), table.name);
    // Images pair cells by position, so a changed column list makes them incomparable; the whole
    // result is given up, not just this table.
    if (t.rowid.isEmpty() || (!old.isEmpty() && old != t.columns)) return std::nullopt;
    if (table.rowids) compareRowids(db, alias, before.Handle(), !old.isEmpty(), *table.rowids, t);
    else compareRows(db, alias, before.Handle(), !old.isEmpty(), t);
    if (!t.rows.empty()) changes.push_back(std::move(t));
  }
  return encode(changes);
}

void ApplyRowidChanges(sqlite3* db, const QByteArray& changes, bool forward) {
  // encode writes at least the table count, so empty bytes are no encoded set, and decode would
  // refuse them.
  if (changes.isEmpty()) return;
  const std::vector<TableChanges> tables = decode(changes);
  // Every row leaves first and the rows to be there come back after, each
  // under its rowid: a value a unique index holds moves between rows
  // without meeting itself on the way.
  for (const TableChanges& t : tables)
    for (const RowChange& r : t.rows) {
      // For a row updated from A to B, forward expects A and inserts B, backward expects B and
      // inserts A. An absent expected image means the rowid must be free.
      const std::optional<Row>& expected = forward ? r.before : r.after;
      if (currentRow(db, t, r.rowid) != expected)
        throw EOraError(oraInternal, QStringLiteral("internal error: a commit cut short cannot be settled: a row of %1 was changed since").arg(t.table));
      if (expected) deleteRow(db, t, r.rowid);
    }
  for (const TableChanges& t : tables)
    for (const RowChange& r : t.rows)
      if (const std::optional<Row>& target = forward ? r.after : r.before) insertRow(db, t, r.rowid, *target);
}

}  // namespace oradb
