#pragma once
// Global temporary tables: one definition in the owner's schema that every
// session sees, and rows each session keeps to itself. The catalogue notes
// which tables are temporary and how long their rows last (SYS.TEMPTAB$);
// each session keeps its rows in a table of its own connection's temporary
// database, under the same name (see db/SessionTemporaryRows.h). Which
// sessions hold rows of a table is kept here for the whole process, so a
// definition is changed only while no session uses it.
#include <sqlite3.h>

#include <QSet>
#include <QString>

#include <optional>

namespace oradb::ddl {

// "SYS$TRANSACTION" (ON COMMIT DELETE ROWS) or "SYS$SESSION" (PRESERVE ROWS);
// nullopt for a table that is not temporary.
std::optional<QString> TemporaryDuration(sqlite3* db, const QString& owner, const QString& table);
void RecordTemporaryTable(sqlite3* db, const QString& owner, const QString& table, const QString& duration);
void ForgetTemporaryTable(sqlite3* db, const QString& owner, const QString& table);

// The name a session's rows go by while its DDL runs: the definition alone
// then answers the table's name.
QString SessionRowsName(const QString& table);

// Makes temp.<asName> the shape of main.<table>, with its keys and indexes.
void MakeSessionCopy(sqlite3* db, const QString& table, const QString& asName);
// What main.<table> is defined as (its table and index texts); empty for no table.
QString DefinitionText(sqlite3* db, const QString& table);

// Which sessions of the server in `folder` hold rows of which temporary tables ("OWNER.TABLE").
void NoteSessionRows(const QString& folder, qint64 session, const QSet<QString>& tables);
void ForgetSessionRows(const QString& folder, qint64 session);
bool TemporaryTableInUse(const QString& folder, const QString& owner, const QString& table);

}  // namespace oradb::ddl
