#pragma once
// CREATE [UNIQUE | BITMAP] INDEX and DROP INDEX. The engine keeps the index
// in its table's schema file; an index over the very columns of one the
// table has is refused as on the server.
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> CreateIndex(DdlContext& ctx, DdlStatement& s);
std::unique_ptr<OraCursor> DropIndex(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
