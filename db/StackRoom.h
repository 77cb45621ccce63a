#pragma once
// How much of the running thread's stack is left. Statements run inside
// statements (stored functions, triggers, PL/SQL), each level through SQLite
// and the interpreter; how deep that may go depends on the thread's stack and
// on the build, so the engine asks before it starts one more level.

#include "db/OraError.h"

#include <cstddef>

namespace oradb {

// The stack a level needs at most, with the room to report the error: one
// level of a sanitized build takes a few hundred kilobytes.
constexpr std::size_t kStackReserve = std::size_t(1536) * 1024;
// The server's limit on recursive SQL levels, which a chain of triggers meets.
constexpr int kMaxRecursiveLevels = 50;

// ORA-00036, the error of both limits.
inline EOraError RecursiveSqlLevels() {
  return EOraError(oraRecursiveSqlLevels, QStringLiteral("maximum number of recursive SQL levels (%1) exceeded").arg(kMaxRecursiveLevels));
}

// Bytes between the current frame and the end of the thread's stack; a large
// value when the stack's bounds cannot be read.
std::size_t StackRoomLeft();

}  // namespace oradb
