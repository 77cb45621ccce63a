/*
 * Registers a default SQLite VFS that copies the previous default and replaces only its open.
 * Write-ahead logs opened through it get a patched method table, so each xWrite reaches a fault
 * point before the base writes. The maps shared under the mutex lead from an open file back to its
 * base methods.
 */
#include "LogWriteFaults.h"

#include "db/FaultPoint.h"

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace oradb::test {
namespace {

// The default layer, and its file methods with the write passing the fault point first.
sqlite3_vfs* gLogFaultBase = nullptr;
sqlite3_vfs gLogFaultVfs;
std::mutex gLogFaultMutex;
// Open files point into these entries; std::map keeps their addresses stable as others are added.
std::map<const sqlite3_io_methods*, sqlite3_io_methods> gLogFaultMethods;  // by the base's methods
std::map<sqlite3_file*, std::pair<const sqlite3_io_methods*, std::string>> gLogFaultFiles;  // a log's base methods and point

std::pair<const sqlite3_io_methods*, std::string> logFileOf(sqlite3_file* f) {
  std::lock_guard<std::mutex> lock(gLogFaultMutex);
  return gLogFaultFiles.at(f);
}

int logWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  const auto [base, point] = logFileOf(f);
  // Runs after logFileOf has released the mutex, so a stop here doesn't hold it.
  FaultPoint(point.c_str());
  return base->xWrite(f, data, amount, offset);
}

int logClose(sqlite3_file* f) {
  const sqlite3_io_methods* base = logFileOf(f).first;
  {
    std::lock_guard<std::mutex> lock(gLogFaultMutex);
    // Erased before the base closes, since SQLite may reuse the address for another file.
    gLogFaultFiles.erase(f);
  }
  f->pMethods = base;
  return base->xClose(f);
}

int watchedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  const int rc = gLogFaultBase->xOpen(gLogFaultBase, name, f, flags, outFlags);
  if (rc != SQLITE_OK || !f->pMethods || !(flags & SQLITE_OPEN_WAL) || !name) return rc;
  const char* slash = std::strrchr(name, '/');
  std::lock_guard<std::mutex> lock(gLogFaultMutex);
  auto [it, made] = gLogFaultMethods.try_emplace(f->pMethods, *f->pMethods);
  if (made) {
    it->second.xWrite = &logWrite;
    it->second.xClose = &logClose;
  }
  // "/tmp/SYS.db-wal" gives "log-write:SYS.db-wal".
  gLogFaultFiles[f] = {f->pMethods, "log-write:" + std::string(slash ? slash + 1 : name)};
  f->pMethods = &it->second;
  return rc;
}

}  // namespace

void WatchLogWrites() {
  // A second pass would find this layer as its own base, and watchedOpen would recurse endlessly.
  if (gLogFaultBase) return;
  gLogFaultBase = sqlite3_vfs_find(nullptr);
  gLogFaultVfs = *gLogFaultBase;
  gLogFaultVfs.zName = "log-write-faults";
  gLogFaultVfs.xOpen = &watchedOpen;
  sqlite3_vfs_register(&gLogFaultVfs, 1);
}

}  // namespace oradb::test
