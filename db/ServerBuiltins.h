#pragma once
// The server's own SQL functions the engine does not compute. A call of one
// is refused as unimplemented (ORA-03001), not answered as an unknown name.
#include <QString>

namespace oradb {

// Whether `name` (upper-cased) is one of the server's built-in functions that
// the engine lacks.
bool IsUnbuiltServerFunction(const QString& name);

}  // namespace oradb
