#pragma once
// Named points inside operations that span two files of a server, where a
// test can stop the process as a crash or kill would. Without a handler set
// they do nothing.
#include <functional>

namespace oradb {

void FaultPoint(const char* name);
// The handler is called with the point's name; nullptr removes it.
void SetFaultHandler(std::function<void(const char*)> handler);

}  // namespace oradb
