#pragma once
// Stored program units (functions, procedures, packages, triggers, types)
// beyond CREATE, which PL/SQL keeps: DROP, ALTER ... COMPILE, and ALTER
// TRIGGER's RENAME TO and ENABLE / DISABLE.
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> DropUnit(DdlContext& ctx, DdlStatement& s);
// ALTER <kind> [owner.]name COMPILE [BODY] (a view compiles as it is); null without COMPILE.
std::unique_ptr<OraCursor> CompileUnit(DdlContext& ctx, DdlStatement& s);
std::unique_ptr<OraCursor> AlterTrigger(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
