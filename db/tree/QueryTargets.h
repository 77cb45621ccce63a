#pragma once
// INSERT, UPDATE and DELETE whose target is a query in parentheses (an inline
// view) are lowered to the same write on the view's one base table, so that
// triggers, constraints, row counts, RETURNING and rights work as for a plain
// write. The rows written are found by the base table's ROWID over the view
// with the statement's own condition; values are read from the view's row.
// Forms the server refuses are refused with its errors (ORA-01732, ORA-01733,
// ORA-01779, ORA-01752, ORA-00904), forms the engine cannot lower exactly
// with ORA-03001.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace oradb {

// A text the engine made, with the pieces it copied from the statement.
struct MappedText {
  QString sql;
  // Where a copied piece stands in `sql`, its length and where it stood in the statement.
  struct Piece {
    int at = 0, length = 0, from = 0;
  };
  std::vector<Piece> pieces;
  int origin = 0;  // where an error in the engine's own words is placed: the target

  // The statement's offset for an offset in `sql`.
  int SourceOffset(int offset) const;
};

struct LoweredWrite {
  // Names the statement's condition and values over the view that the view
  // does not have: read alone first, with no table around them, so that
  // they are refused (ORA-00904) rather than found in the base table.
  std::optional<MappedText> check;
  MappedText write;
};

// The unique keys (primary key and unique constraints) of a table, each as
// its columns; [schema.]table as the engine names them (schema empty: the
// session's own).
using UniqueKeysOf = std::function<std::vector<QStringList>(const QString& schema, const QString& table)>;

// Cheap test on the text: might its target be a query?
bool MayWriteThroughQuery(const QString& sql);

// The write on the base table; nullopt when the text's target is no query.
// Raises EOraError for what is refused.
std::optional<LoweredWrite> LowerQueryTargetWrite(const QString& sql, const UniqueKeysOf& keys);

// Whether the server refuses every write through a view of this query
// (aggregates, DISTINCT, GROUP BY, a set operation, ROWNUM, CONNECT BY, a row limit).
bool QueryWriteNotLegal(const QString& query);

}  // namespace oradb
