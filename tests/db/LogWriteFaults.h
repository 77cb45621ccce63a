#pragma once
// A test's view of the engine's log writes: once watched, every write to a
// database's write-ahead log first passes the fault point
// "log-write:<log file name>" (e.g. "log-write:SYS.db-wal"), so a test can
// stop the process between the logs of one commit's files.
namespace oradb::test {

// Makes the watching file layer the engine's default for the files opened
// from now on in this process. Meant for a test's child process.
void WatchLogWrites();

}  // namespace oradb::test
