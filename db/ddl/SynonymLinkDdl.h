#pragma once
// Synonyms and database links, [PUBLIC] both: catalogue records only (a link
// of the embedded engine never connects, and keeps no password).
#include "db/ddl/DdlStatement.h"

#include <memory>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> CreateSynonym(DdlContext& ctx, DdlStatement& s);
std::unique_ptr<OraCursor> DropSynonym(DdlContext& ctx, DdlStatement& s);
std::unique_ptr<OraCursor> CreateDatabaseLink(DdlContext& ctx, DdlStatement& s);
std::unique_ptr<OraCursor> DropDatabaseLink(DdlContext& ctx, DdlStatement& s);

}  // namespace oradb::ddl
