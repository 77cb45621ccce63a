#pragma once
// Statements the session carries out itself that are no definition: CALL,
// LOCK TABLE and RENAME. Each checks its words before a
// describe-only run, which then answers without running it.
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

// CALL name ( arguments ) runs a procedure, CALL name ( arguments ) INTO :b a
// function into the bind, as a block would (ORA-06576 for any other name).
std::unique_ptr<OraCursor> CallStatement(DdlContext& ctx, DdlStatement& s);
// LOCK TABLE [schema.]t IN <mode> MODE [NOWAIT | WAIT n]: the engine locks a
// schema's file, as SELECT ... FOR UPDATE does, until the transaction ends.
// Null for LOCK without TABLE.
std::unique_ptr<OraCursor> LockTable(DdlContext& ctx, DdlStatement& s);
// RENAME old TO new: a table of the session's own schema, as ALTER TABLE ... RENAME TO.
std::unique_ptr<OraCursor> RenameStatement(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
