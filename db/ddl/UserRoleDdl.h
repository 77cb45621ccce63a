#pragma once
// Users and roles: CREATE and DROP of both, ALTER USER (password, account
// lock, default roles). A user's schema is a file of its own, which DROP
// USER removes.
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> CreateUser(DdlContext& ctx, DdlStatement& s);
std::unique_ptr<OraCursor> DropUser(DdlContext& ctx, DdlStatement& s);
// Null for an ALTER USER the engine does not keep (it runs as SQL and fails there).
std::unique_ptr<OraCursor> AlterUser(DdlContext& ctx, DdlStatement& s);
std::unique_ptr<OraCursor> CreateRole(DdlContext& ctx, DdlStatement& s);
std::unique_ptr<OraCursor> DropRole(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
