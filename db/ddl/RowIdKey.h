#pragma once
// A table whose primary key is one whole-number NUMBER column of at most 18
// digits (every value a 64-bit integer) keeps that column as the engine's row
// id: one B-tree holds the rows in key order, so a lookup by key is one seek
// and an insert writes one tree instead of the rows and a unique index.
//
// The engine makes a column its row id only when its declared type reads
// INTEGER, so the user's type travels beside it in the table's definition as
// a comment ("INTEGER /*ORA$TYPE NUMBER ( 10 ) */"); everything that shows or
// checks a column's type reads it back through here. An INTEGER key (38
// digits, more than the row id holds) is declared INT with its type in the
// same comment, so it stays an ordinary column with a unique index.
//
// The row id never holds NULL: given none, the engine would number the row
// itself. The engine's statements therefore pass every value written into
// such a key through ORA_KEY, which answers ORA-01400/ORA-01407 as the server
// does for a NULL key. A key column with a default, and a table with
// triggers (a BEFORE row trigger may fill the key in; all of them must fire
// once per statement), keep the ordinary layout, where the engine's NOT NULL
// checks the row the triggers left.
//
// Rows without ORDER BY come in row-id order, which is the order they were
// written in only while keys arrive ascending and never change (a key
// filled from a sequence, a bulk load). ORA_KEY also watches that: a key
// below the table's highest one or a changed key stops the statement, and
// the session turns the table into the ordinary layout (rows keep their
// ROWIDs, so the order and every ROWID a client holds stay as they were)
// and runs the statement again (ConvertToOrdinaryLayout).
#include <QHash>
#include <QtGlobal>
#include <QString>

#include <sqlite3.h>

#include <utility>
#include <vector>

namespace oradb {

// Whether a declared type holds only whole numbers that fit the row id:
// NUMBER/NUMERIC/DECIMAL (p) or (p, 0) with p <= 18.
bool FitsRowIdKey(const QString& declared);

// The engine's text for the type of a primary key's only column: the row-id
// form for a type that fits it (rowIdAllowed), INT for an INTEGER key, each
// with the user's type in a comment; the declared type itself otherwise.
QString KeyColumnEngineType(const QString& declared, bool rowIdAllowed);

// The note after the NOT NULL the engine gives a key's column of its own (the
// user wrote none): when the key goes, the column takes NULL again.
QLatin1String KeyNotNullNote();

// The user's types of the columns whose engine type differs, read from a
// table's CREATE text: column name → declared type.
QHash<QString, QString> MarkedColumnTypes(const QString& createSql);

// A table's columns with the types the user declared, in order (its virtual
// columns included), and the column that is the engine's row id (empty when none).
struct DeclaredColumns {
  std::vector<std::pair<QString, QString>> columns;  // (name, declared type)
  QString rowIdKey;
  std::vector<std::pair<QString, QString>> defaults;  // (name, the engine's default text) of the columns that have one
  std::vector<QString> generated = {};  // the virtual columns (among `columns`, a type derived for one written without)
};
DeclaredColumns ReadDeclaredColumns(sqlite3* db, const QString& dbAlias, const QString& table);

// The declared type of a query column read from a table column, given the
// engine's declared type of it: the user's type where the two differ.
QString UserColumnType(sqlite3* db, const char* dbName, const char* table, const char* column, const QString& engineType);

// Whether a table has triggers (its key then stays an ordinary column).
bool HasTriggers(sqlite3* db, const QString& owner, const QString& table);

// Rebuilds a table whose key is its row id into the ordinary layout (a
// trigger now fires on it); nothing for other tables.
void UseOrdinaryKeyLayout(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table);

// The same inside the session's transaction (which it joins, so a rollback
// undoes it too), keeping each row's ROWID: for a key that no longer keeps
// the order the rows were written in.
void ConvertToOrdinaryLayout(sqlite3* db, const QString& dbAlias, const QString& owner, const QString& table);

// While one lives, ORA_KEY on this thread lets rows take the key's order
// (the table could not be made ordinary: a cursor of the session reads it).
class KeyOrderUnchecked {
public:
  KeyOrderUnchecked();
  ~KeyOrderUnchecked();
  KeyOrderUnchecked(const KeyOrderUnchecked&) = delete;
  KeyOrderUnchecked& operator=(const KeyOrderUnchecked&) = delete;

private:
  bool FBefore;
};

// Whether an error is ORA_KEY's call for ConvertToOrdinaryLayout, and of which table.
bool KeyOrderChanged(const QString& message, QString& owner, QString& table);

// The keys ORA_KEY let through for one row inserted (mode 0) with a bound:
// each was above the table's highest key, so after the statement wrote that
// one row, its key is the table's highest. The session reads it to pass as
// the next execution's bound (see KeyBoundParameter).
struct KeyOrderWatch {
  qint64 key = 0;
  int accepted = 0;  // the session sets 0 before a statement runs
};

// The parameter an INSERT ... VALUES into a row-id key table takes its bound
// from: COALESCE(:bound, (SELECT MAX(ROWID) FROM table)). Left NULL, the
// statement reads the table's highest key itself; the session binds it only
// where it knows the value is the same (no statement ran between two runs of
// the same INSERT in one open transaction). The name holds a blank, so no
// user's bind variable can take it.
QString KeyBoundParameter();

// ORA_KEY(value, '"OWNER"."TABLE"."COLUMN"', mode[, bound]) (mode 0: one row
// inserted, 1: updated, 2: the rows of a query inserted): the value, or
// ORA-01400 (insert) / ORA-01407 (update) for NULL; with a bound (the
// table's highest key for an insert, the old key for an update) the call for
// ConvertToOrdinaryLayout when the value does not keep the rows' order.
// A watch, when given, learns the keys let through for one row inserted.
void RegisterRowIdKeyFunctions(sqlite3* db, KeyOrderWatch* watch = nullptr);

}  // namespace oradb
