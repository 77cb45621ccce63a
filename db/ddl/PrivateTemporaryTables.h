#pragma once
// Private temporary tables (CREATE PRIVATE TEMPORARY TABLE ora$ptt_...): the
// definition and the rows belong to one session. The table is a table of the
// connection's temporary database under its own name, which the engine finds
// before the schema's; no other connection sees it. ON COMMIT DROP DEFINITION
// (the default) drops it when the transaction ends (COMMIT, ROLLBACK, the
// commit a definition makes), PRESERVE DEFINITION when the session ends. The
// process keeps which session holds which, for DBA_PRIVATE_TEMP_TABLES.
#include "db/ddl/DdlStatement.h"

#include <sqlite3.h>

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace oradb::ddl {

class DdlContext;

// Whether a name (as stored, upper case) carries the prefix of private temporary tables.
bool IsPrivateTemporaryName(const QString& name);

struct PrivateTable {
  qint64 session = 0;
  QString owner, name;
  QString duration;  // "TRANSACTION" (ON COMMIT DROP DEFINITION) or "SESSION"
};

// Every session's private temporary tables of the server in `folder`.
std::vector<PrivateTable> PrivateTables(const QString& folder);
std::optional<PrivateTable> FindPrivateTable(const QString& folder, qint64 session, const QString& name);

// The session's transaction ended: its transaction-long tables go.
void EndPrivateTransaction(sqlite3* db, const QString& folder, qint64 session);
// The session ended: its tables went with its connection.
void EndPrivateSession(const QString& folder, qint64 session);

// CREATE PRIVATE TEMPORARY TABLE name (columns) | AS query [ON COMMIT {DROP | PRESERVE} DEFINITION].
std::unique_ptr<OraCursor> CreatePrivateTemporaryTable(DdlContext& ctx, DdlStatement& s);
// Whether [owner.]name is one of the session's private temporary tables.
bool SessionHoldsPrivateTable(const DdlContext& ctx, const QString& owner, const QString& name);
// DROP TABLE [PURGE] of one of them.
std::unique_ptr<OraCursor> DropPrivateTemporaryTable(DdlContext& ctx, const DdlStatement& s, const QString& name, size_t end);
// TRUNCATE TABLE of one: its rows go.
std::unique_ptr<OraCursor> TruncatePrivateTemporaryTable(DdlContext& ctx, const QString& name);
// A permanent object's name may not carry the prefix (ORA-32463).
void RefusePrivatePrefix(const DdlStatement& s, const QString& name, size_t at);

}  // namespace oradb::ddl
