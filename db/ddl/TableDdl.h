#pragma once
// CREATE [GLOBAL TEMPORARY] TABLE, DROP TABLE [CASCADE CONSTRAINTS] [PURGE]
// and ANALYZE TABLE. ALTER TABLE has a file of its own (AlterTable.h).
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> CreateTable(DdlContext& ctx, DdlStatement& s);
// Without PURGE the table goes into the recycle bin; foreign keys of other
// tables that reference it are refused, or dropped with CASCADE CONSTRAINTS.
std::unique_ptr<OraCursor> DropTable(DdlContext& ctx, DdlStatement& s);
// Counts the rows into the catalogue's statistics.
std::unique_ptr<OraCursor> AnalyzeTable(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
