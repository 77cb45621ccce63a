#pragma once
// The intent of one commit that writes the catalogue and a schema file, kept
// in a file of its own beside the server's files while the commit runs. The
// engine commits attached files one after the other, so a crash between them
// leaves one file committed and the other not; the record holds what is
// needed to bring them together again: the commit's number (each file the
// commit writes carries it, so the record tells which of them committed) and
// the catalogue's changes as a changeset, to be applied or undone.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace oradb {

struct CommitRecord {
  quint32 id = 0;
  // The schema files the commit writes, by their names in the server's folder.
  QStringList schemaFiles;
  // The catalogue's row changes (the engine's changeset).
  QByteArray catalogueChanges;

  // The record's file for commit `id` of the server in `folder`.
  static QString PathFor(const QString& folder, quint32 id);
  // The records in `folder`, by their paths.
  static QStringList Pending(const QString& folder);

  // Writes the record and flushes it and its folder to the disk before it
  // returns; raises ORA-01114 when it cannot, leaving no record behind.
  void Write(const QString& path) const;
  // The record in `path`; nothing for a record cut short while it was being
  // written (or any other text), whose commit never began.
  static std::optional<CommitRecord> Read(const QString& path);
  QByteArray Encode() const;
  static std::optional<CommitRecord> Decode(const QByteArray& bytes);
};

}  // namespace oradb
