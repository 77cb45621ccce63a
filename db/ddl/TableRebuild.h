#pragma once
// Table changes the engine cannot make in place (adding, dropping and
// renaming constraints, changing a column's type, nullability or default,
// dropping columns) are made by rebuilding the table: a new table from the
// changed definition, the rows copied, the old table dropped, the new one
// renamed and the indexes made again, all in one transaction.
#include "db/dictionary/TableDdlParser.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace oradb {

struct TableColumnDef {
  QString name;
  QString type;          // declared type text
  QString defaultText;   // empty: no default
  bool notNull = false;
  QString notNullName;   // name of the NOT NULL constraint, empty when generated
  QString source;        // the column it copies its values from; empty for a new column
  QString fill = {};     // a new column: what the rows there take (an expression over the old table's row); empty: its default
  // A virtual (generated) column: the engine's text after its name, up to the
  // end of its AS (expression). The engine computes it; the rows never copy it.
  QString generated = {};
};

struct TableModel {
  QString owner, name;
  std::vector<TableColumnDef> columns;
  std::vector<ParsedConstraint> constraints;  // every one named
  // Whether a whole-number key may be the engine's row id (the table has no
  // triggers: db/ddl/RowIdKey.h).
  bool rowIdAllowed = true;

  TableColumnDef* column(const QString& name);
  ParsedConstraint* constraint(const QString& name);
  QString CreateSql(const QString& dbAlias, const QString& tableName) const;
};

// Reads a table of the database dbAlias ("main" or an attached schema).
// Constraints without a name get the name the dictionary shows for them.
TableModel LoadTable(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table);

// A query of one row of dbAlias.table that breaks the key, CHECK or foreign
// key c (its parent's columns written), for a constraint the engine does not
// hold itself (a deferrable one, or a foreign key to one). parentAlias: the
// database of a foreign key's parent when it is not dbAlias (another schema's).
QString BrokenRowQuery(const QString& dbAlias, const QString& table, const ParsedConstraint& c, const QString& parentAlias = {});

// The foreign keys of `constraints` (table's in dbAlias) whose parent key is
// deferrable: the engine's foreign keys need a unique parent key, which a
// deferrable one is not while it is deferred, so the session checks these
// (DeferredConstraints) and the table's text keeps them in a state comment.
// Marks them (toDeferrableKey) and returns them with their parent key's
// columns written. Their delete rules are the session's to carry out (KeyCascades).
std::vector<ParsedConstraint> MarkKeysToDeferrableKeys(sqlite3* db, const QString& dbAlias, const QString& table,
                                                       std::vector<ParsedConstraint>& constraints);

// Applies change to the model and rebuilds the table from it; raises
// EOraError (rolled back) when the rows do not fit the new definition.
void RebuildTable(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table,
                  const std::function<void(TableModel&)>& change);

// Empties a table as TRUNCATE does: made again from its definition, with its
// indexes and without its rows, so no row trigger sees them go. The caller
// refuses a table other tables' foreign keys reference.
void EmptyTable(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table);

// The engine's text of the generated column `column` in a stored CREATE TABLE
// text: after its name, through its type and AS (expression) [VIRTUAL |
// STORED]; empty when the column is no generated one there.
QString GeneratedDefinition(const QString& createSql, const QString& column);

// The name the dictionary gives an unnamed constraint of a table.
QString GeneratedConstraintName(const QString& owner, const QString& table, int index);

// A stored CREATE INDEX text naming its index in the database alias (already
// quoted); empty when the text names none.
QString IndexSqlIn(const QString& sql, const QString& alias);

}  // namespace oradb
