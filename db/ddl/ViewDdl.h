#pragma once
// CREATE [OR REPLACE] [[NO] FORCE] VIEW and DROP VIEW: the engine keeps the
// view, the catalogue its text as written and its status.
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> CreateView(DdlContext& ctx, DdlStatement& s);
std::unique_ptr<OraCursor> DropView(DdlContext& ctx, DdlStatement& s);
// The engine keeps no materialized view: COMMENT ON MATERIALIZED VIEW finds none.
std::unique_ptr<OraCursor> CommentOnMaterializedView(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
