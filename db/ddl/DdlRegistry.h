#pragma once
// Where a statement the engine carries out itself finds its handler: one
// handler per kind of statement, chosen once by the statement's leading words
// (the verb, then for a definition the kind of object after its modifiers).
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

using DdlHandler = std::unique_ptr<OraCursor> (*)(DdlContext& ctx, DdlStatement& s);

// EXPLAIN PLAN, CALL, LOCK TABLE, RENAME and the definitions (CREATE, DROP,
// ALTER, GRANT, REVOKE, FLASHBACK, PURGE, ANALYZE, TRUNCATE, COMMENT).
// A definition is not run to be described. Null: plain SQL, not the engine's.
std::unique_ptr<OraCursor> RunStatement(DdlContext& ctx, const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options);

// A definition: its names checked against reserved words, its privileges,
// then stored program units, then the handler of its kind. Null when no
// handler takes it (it runs as SQL).
std::unique_ptr<OraCursor> RunDefinition(DdlContext& ctx, const QString& sql, std::vector<OraBind>& binds);

}  // namespace oradb::ddl
