/*
 * Keeps one handler for the whole process behind a mutex and calls it with a point's name.
 */
#include "db/FaultPoint.h"

#include <mutex>

namespace oradb {
namespace {
std::mutex gMutex;
std::function<void(const char*)>& handler() {
  static std::function<void(const char*)> h;
  return h;
}
}  // namespace

void FaultPoint(const char* name) {
  std::function<void(const char*)> h;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    h = handler();
  }
  // Runs with the lock released, so the handler may itself call SetFaultHandler.
  if (h) h(name);
}

void SetFaultHandler(std::function<void(const char*)> h) {
  std::lock_guard<std::mutex> lock(gMutex);
  handler() = std::move(h);
}

}  // namespace oradb
