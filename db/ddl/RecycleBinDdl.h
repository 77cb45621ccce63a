#pragma once
// FLASHBACK TABLE ... TO BEFORE DROP [RENAME TO n] and PURGE (RECYCLEBIN,
// DBA_RECYCLEBIN, TABLE t): the recycle bin's statements.
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> FlashbackTable(DdlContext& ctx, DdlStatement& s);
std::unique_ptr<OraCursor> Purge(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
