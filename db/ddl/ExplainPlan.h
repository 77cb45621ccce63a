#pragma once
// EXPLAIN PLAN [SET STATEMENT_ID = 'id'] [INTO table] FOR statement: the
// statement is compiled the ordinary way (so errors are the server's), and
// the engine's plan of its translation fills PLAN_TABLE in the server's terms.
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> ExplainPlan(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
