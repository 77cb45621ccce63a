#pragma once
// One commit over the catalogue and a schema file that a crash cannot leave
// half made. The engine commits the files of one connection's transaction
// one after the other, each through its own log, so a process killed between
// them leaves one committed and the other not. A transaction that may write
// both (a definition's steps, which write the table and its catalogue rows)
// is watched from its BEGIN: the catalogue's row changes are captured as a
// changeset, and each schema file's writes are noted. When it writes the
// catalogue and one schema file, its commit
//   1. writes an intent record (CommitRecord: the commit's number, the schema
//      file, the catalogue's changeset) and flushes it to the disk;
//   2. marks both files with the commit's number in the same transaction
//      (the schema file's user version, a catalogue property);
//   3. commits, then removes the record.
// A record left over is settled when the server is next opened: the files'
// marks tell which of them committed, and the catalogue's changes are applied
// (the schema file committed alone) or undone (the catalogue committed alone),
// so both files agree. A commit that writes one file costs what it did: its
// transaction is not watched, or the watch finds one file and commits plainly.
//
// Settling runs under the catalogue's write lock, which a committing
// transaction holds from its first catalogue write until its files are
// committed: a record is never read while its commit is still running.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_session;

namespace oradb {

class CommitAcrossFiles {
public:
  // The watch of db's transactions, found by db (Began, CommitOn, Ended)
  // while it lives. folder is the server's.
  CommitAcrossFiles(sqlite3* db, const QString& folder);
  ~CommitAcrossFiles();
  CommitAcrossFiles(const CommitAcrossFiles&) = delete;
  CommitAcrossFiles& operator=(const CommitAcrossFiles&) = delete;

  // The connection's transaction has just begun: its writes are watched.
  void Begin();
  // Commits the open transaction; commit runs the engine's COMMIT (and
  // raises when it fails). A failed commit that leaves the transaction open
  // keeps it watched; one that ended it is settled at once.
  void Commit(const std::function<void()>& commit);
  // A file was attached to the connection (inside the transaction too): it is watched as well.
  void Attached(const QString& alias, const QString& path);
  // The transaction ended without Commit (a rollback): the watch stops.
  void End();
  // The connection's commit or rollback hook: what is watched is no longer
  // the open transaction's (the watch is dropped at the next Begin or Commit).
  void TransactionEnded() { FEnded = true; }

  // The same for the layer's own transactions on any connection: watched
  // when db has a watch, plain otherwise.
  static void Began(sqlite3* db);
  static void CommitOn(sqlite3* db, const std::function<void()>& commit);
  static void Ended(sqlite3* db);

  // Settles the commits of the server in folder that a crash cut between
  // their files. Raises when the catalogue cannot be written.
  static void Settle(const QString& folder);

  // What is watched of one attached file (the engine's callbacks reach it).
  struct FileWatch;

private:
  void watch(const QString& alias, const QString& path);
  // The one schema file the transaction wrote; null for none or several.
  const FileWatch* writtenSchema();
  void commitRecorded(const std::function<void()>& commit, const FileWatch& schema);

  sqlite3* FDb;
  QString FFolder;
  std::vector<std::unique_ptr<FileWatch>> FSchemas;  // each schema file attached when the transaction began
  std::unique_ptr<FileWatch> FCatalogue;
  bool FWatching = false;
  bool FEnded = false;
};

}  // namespace oradb
