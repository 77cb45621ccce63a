#pragma once
// CREATE [GLOBAL TEMPORARY] TABLE, DROP TABLE [CASCADE CONSTRAINTS] [PURGE],
// TRUNCATE TABLE and ANALYZE TABLE. ALTER TABLE has a file of its own (AlterTable.h).
#include "db/ddl/DdlStatement.h"

#include <memory>
#include <optional>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> CreateTable(DdlContext& ctx, DdlStatement& s);
// Without PURGE the table goes into the recycle bin; foreign keys of other
// tables that reference it are refused, or dropped with CASCADE CONSTRAINTS.
std::unique_ptr<OraCursor> DropTable(DdlContext& ctx, DdlStatement& s);
// TRUNCATE TABLE t [{PRESERVE | PURGE} MATERIALIZED VIEW LOG] [{DROP [ALL] | REUSE} STORAGE]:
// the rows go without a DELETE trigger firing; refused (ORA-02266) while
// other tables' foreign keys reference the table.
std::unique_ptr<OraCursor> TruncateTable(DdlContext& ctx, DdlStatement& s);
// TRUNCATE CLUSTER (the engine has no clusters) and TRUNCATE without a kind.
std::unique_ptr<OraCursor> TruncateOther(DdlContext& ctx, DdlStatement& s);
// A foreign key between a temporary table and a permanent one is refused
// (ORA-14455): either side may be the temporary one, from `from` to the
// statement's end. The table is owner.table, temporary for `duration`
// (TemporaryDuration; nullopt for a permanent one). Between two temporary
// tables only those the engine keeps side by side are taken.
void RefuseKeysWithTemporary(DdlContext& ctx, const DdlStatement& s, size_t from, const QString& owner, const QString& table,
                             const std::optional<QString>& duration);
// Counts the rows into the catalogue's statistics.
std::unique_ptr<OraCursor> AnalyzeTable(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
