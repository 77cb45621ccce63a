#include "db/StackRoom.h"

#include <pthread.h>

#include <cstdint>

namespace oradb {

std::size_t StackRoomLeft() {
  // The lowest address of this thread's stack (stacks grow down on every
  // platform the engine builds for), read once per thread.
  thread_local std::uintptr_t low = [] {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return std::uintptr_t(0);
    void* base = nullptr;
    std::size_t size = 0;
    const int got = pthread_attr_getstack(&attr, &base, &size);
    pthread_attr_destroy(&attr);
    return got == 0 ? reinterpret_cast<std::uintptr_t>(base) : std::uintptr_t(0);
  }();
  const char here = 0;
  const auto at = reinterpret_cast<std::uintptr_t>(&here);
  if (low == 0 || at <= low) return std::size_t(-1) / 2;
  return std::size_t(at - low);
}

}  // namespace oradb
