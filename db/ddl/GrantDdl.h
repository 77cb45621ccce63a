#pragma once
// GRANT and REVOKE of object privileges, system privileges and roles. Only
// the owner, a holder WITH GRANT / ADMIN OPTION or the GRANT ANY privileges
// pass a privilege on.
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> GrantOrRevoke(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
