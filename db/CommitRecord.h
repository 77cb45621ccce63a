#pragma once
// The intent of one commit that writes several files of a server (the
// catalogue, schema files), kept in a file of its own beside them while the
// commit runs. The engine commits attached files one after the other, so a
// crash between them leaves some committed and others not; the record holds
// what is needed to bring them together again: the commit's number (each
// file the commit writes carries it, so the record tells which of them
// committed) and, for every file but one, what the commit did to it, to be
// done again or undone. The one file whose writes are not kept (its rows or
// definitions cannot be replayed) decides: committed, the others are brought
// forward to the commit; not, they are taken back to before it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace oradb {

struct CommitRecord {
  // One file the commit writes.
  struct File {
    QString name;      // its name in the server's folder
    bool kept = true;  // its changes are below; false for the one file that decides
    // Definitions that make it as the commit leaves it, run before its row
    // changes are applied ...
    QStringList forward;
    // ... and those that make it as it was, run after they are undone.
    QStringList backward;
    QByteArray changes;  // its row changes (the engine's changeset) ...
    QByteArray rows;     // ... and those of its tables without a key (RowidChanges)

    bool operator==(const File&) const = default;
  };

  quint32 id = 0;
  QList<File> files;

  // The record's file for commit `id` of the server in `folder`.
  static QString PathFor(const QString& folder, quint32 id);
  // The records in `folder`, by their paths.
  static QStringList Pending(const QString& folder);
  // Removes the drafts of records a process died writing (before its rename):
  // a draft still being written is held by its writer and stays.
  static void DropAbandonedDrafts(const QString& folder);

  // Writes the record and flushes it and its folder to the disk before it
  // returns; raises ORA-01114 when it cannot, leaving no record behind. The
  // record appears whole, and held: the file descriptor returned keeps it
  // from being settled (Hold) while its commit runs, and is closed by the
  // caller once the record is removed; a process that dies lets it go.
  int Write(const QString& path) const;
  // Holds the record in `path` for settling: a descriptor to close when done
  // with it, or -1 when its commit is still running (or it is gone).
  static int Hold(const QString& path);
  // The record in `path`; nothing for a record cut short while it was being
  // written (or any other text), whose commit never began.
  static std::optional<CommitRecord> Read(const QString& path);
  QByteArray Encode() const;
  static std::optional<CommitRecord> Decode(const QByteArray& bytes);
};

}  // namespace oradb
