#pragma once
// One commit over several files of a server (the catalogue, schema files)
// that a crash cannot leave half made. The engine commits the files of one
// connection's transaction one after the other, each through its own log, so
// a process killed between them leaves some committed and others not. A
// transaction that may write several (a definition's steps, which write the
// table and its catalogue rows; a user's transaction with other schemas'
// files attached, from its BEGIN or their attaching) is watched: the catalogue's
// row changes are captured as a changeset, and each schema file's writes are
// noted; from the second schema file to write a row on, the rows of each
// are captured as the catalogue's are (the rows of a table without a key,
// which a changeset cannot hold, are compared with the file's committed
// state at the commit instead). When it writes two files or more, its commit
//   1. writes an intent record (CommitRecord: the commit's number; for every
//      file but the one that decides, its changes: its row changes, the
//      definitions made, changed or dropped) and flushes it to the disk;
//   2. marks every file it wrote with the commit's number in the same
//      transaction (a schema file's user version, a catalogue property);
//   3. commits, then removes the record.
// A record left over is settled when the server is next opened: the mark of
// the file that decides tells whether the commit is to be finished or
// undone, and every other file whose mark disagrees is brought forward or
// back, so all agree. The file that decides is the one whose writes are not
// kept: the first schema file to write a row. A row change that no longer
// applies as recorded (another writer changed the row since) stops the
// settling with an error rather than leave a file half brought.
// A commit that writes one file costs what it did: its transaction is not
// watched, or the watch finds one file and commits plainly.
//
// A committing transaction holds its record (a lock of the record's file,
// which goes with the process when it dies) until its files are committed,
// and settling, which runs under the catalogue's write lock, passes over a
// record held: a record is never read while its commit is still running,
// nor while another process settles it.
#include "db/CommitRecord.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_session;

namespace oradb {

class CommitAcrossFiles {
public:
  // The watch of db's transactions, found by db (Began, CommitOn, Ended)
  // while it lives. folder is the server's. It takes db's update hook; an
  // owner that sets its own passes each row on (RowWritten).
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
  // The connection's user transaction has just begun: it is watched at once
  // when it may write several schema files (several are attached), else from
  // the moment a second is attached, its file written before then deciding.
  void UserBegan(bool severalFiles);
  // The engine's update hook: a row of table in the file attached as alias was written.
  void RowWritten(const char* alias, const char* table, qint64 rowid);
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
  // Starts the watch; definitions: whether the files' definitions may change in the transaction.
  void begin(bool definitions);
  void watch(const QString& alias, const QString& path);
  bool definitionsChanged(const FileWatch& w) const;
  void watchUnnoted();
  // Starts the watch of a transaction that has written before: what it wrote is not kept.
  void watchLate();
  // The files the transaction wrote.
  std::vector<FileWatch*> writtenFiles();
  // The record of a commit of the written files; nothing when their writes cannot be kept.
  std::optional<CommitRecord> recordOf(const std::vector<FileWatch*>& written);
  // Fills in what the commit did to a file whose writes are kept; false when they cannot be.
  bool keep(const FileWatch& w, CommitRecord::File& f);
  void commitRecorded(const std::function<void()>& commit, const CommitRecord& record, const std::vector<FileWatch*>& written);

  sqlite3* FDb;
  QString FFolder;
  std::vector<std::unique_ptr<FileWatch>> FSchemas;  // each schema file attached when the transaction began
  std::unique_ptr<FileWatch> FCatalogue;
  FileWatch* FDecider = nullptr;  // the schema file that wrote the first row: its rows are not kept
  bool FWatching = false;
  bool FEnded = false;
  bool FUserTxn = false;      // a user transaction not yet watched runs
  bool FDefinitions = false;  // the watched transaction may change definitions
};

}  // namespace oradb
