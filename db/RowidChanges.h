#pragma once
// The row changes an open transaction made to tables without a declared key
// (rowid tables), which the engine's changesets do not hold. They are found
// by comparing the rows the transaction wrote (or, when which is not known,
// each such table in rowid order) as the transaction leaves them with the
// file's last committed state, read through a connection of its own that
// the transaction's writes do not reach (the file is in WAL mode, and the
// transaction holds its write lock, so that state stays as it was before
// the transaction); and kept as each changed row's image before and after. Applying them brings a file forward from before the transaction or
// back from after it. A row that is not as the changes expect stops the
// apply with an error: a file is never brought half way.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct sqlite3;

namespace oradb {

// A table the transaction wrote, and the rowids of the rows it wrote when
// they are all known (else the whole table is compared).
struct WrittenTable {
  QString name;
  std::optional<std::vector<qint64>> rowids;
};

// The changes db's open transaction made to `tables` of the file at path,
// attached to db as alias. Nothing when the file's committed state cannot
// be read, or a table changed its columns or hides its rowid behind columns
// of every rowid name.
std::optional<QByteArray> RowidChanges(sqlite3* db, const QString& alias, const QString& path, const std::vector<WrittenTable>& tables);

// Applies changes to db's main file, in db's open transaction: forward on
// the file as it was before the transaction, backward on the file as the
// transaction left it. Raises ORA-00600 naming the table when a row is not
// as expected (the caller's transaction is then to be rolled back).
void ApplyRowidChanges(sqlite3* db, const QByteArray& changes, bool forward);

}  // namespace oradb
