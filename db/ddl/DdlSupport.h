#pragma once
// Small tools every DDL handler shares: reading names off the statement's
// tokens, and running catalogue and schema-file statements with checked
// results.
#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/SqliteUtil.h"

#include <sqlite3.h>

#include <QString>
#include <QVariantList>

#include <utility>
#include <vector>

namespace oradb::ddl {

using Toks = WordText;

// The current time as the catalogue keeps it.
QString Now();

[[noreturn]] void NotProperlyEnded(const Toks& t, size_t i, const QString& sql);

bool IsName(const Toks& t, size_t i);

// [owner.]name at t[i]; advances i.
void ObjectName(const Toks& t, size_t& i, const QString& defOwner, QString& owner, QString& name, const QString& sql);

// The text of a string literal, its doubled quotes single again.
QString StringValue(const Toks& t, size_t i);

// One catalogue statement with its arguments bound.
void Step(sqlite3* db, const QString& sql, const QVariantList& args);
bool Exists(sqlite3* db, const QString& sql, const QVariantList& args);

// One statement built from the user's words (quoted names, column lists);
// anything after it is refused, and the engine's complaints become the server's.
void Exec(sqlite3* db, const QString& sql);

// The ")" that closes the "(" at t[open], looked for before `end`; `end` when
// there is none.
size_t MatchingClose(const Toks& t, size_t open, size_t end);

// The top-level comma-separated items of t[a, b), or of the parenthesised
// list when t[a] opens one.
std::vector<std::pair<size_t, size_t>> Items(const Toks& t, size_t a, size_t b);

// The columns a query gives a view or a table made from it, which name them
// by its select items: an expression needs an alias (ORA-00998) and no two
// may share a name (ORA-00957). `offset`: where the query starts in the
// statement. Items read through "*" are taken as they come.
void CheckQueryColumnNames(const QString& query, int offset);

// The source text of t[a, b).
QString Span(const QString& sql, const Toks& t, size_t a, size_t b);

// "" for the session's own schema, "OWNER." otherwise: the prefix the
// ordinary road reads another schema's object by.
QString SchemaPrefix(const QString& owner, const QString& schema);
// The name the session's connection knows the owner's file by.
QString SchemaAlias(const QString& owner, const QString& schema);

// Renames a table as the server does: a view keeps the table name it was
// written with (it has errors while no table has that name). SQLite would
// rewrite the views, and refuses any rename while a view of the schema names
// a missing table.
template <typename Rename>
void RenameKeepingViews(sqlite3* db, Rename rename) {
  Exec(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
  try {
    rename();
  } catch (...) {
    RunOneStatement(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    throw;
  }
  Exec(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

}  // namespace oradb::ddl
