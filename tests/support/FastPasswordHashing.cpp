// Test programs that create and log in many users hash passwords with few
// rounds; the server's default work factor has a test of its own.
#include "db/OraServer.h"

namespace {
const bool kFastHashing = [] {
  oradb::OraServerCatalog::SetHashIterations(1000);
  return true;
}();
}  // namespace
