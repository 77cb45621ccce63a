#pragma once
// The data dictionary of the embedded engine: side tables in the server's
// catalogue for what the engine does not keep (stored source, synonyms,
// links, roles, grants, errors, the recycle bin, statistics), and the
// dictionary views (ALL_/USER_/DBA_ forms, PLAN_TABLE) as temporary views of
// one session. Views over the schemas read a per-session snapshot of every
// schema's catalogue that is rebuilt when a schema has changed.
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace oradb {

class OraDictionary {
public:
  // db: the session's engine handle with the catalogue attached as SYS.
  OraDictionary(sqlite3* db, const QString& folder);

  // Creates the side tables (once per server) and this session's views.
  void Install();
  // True when the statement text reads a dictionary view.
  static bool ReadsDictionary(const QString& sql);
  // Rebuilds the snapshot when a schema changed since the last one.
  void Refresh();
  // Forces the next Refresh to rebuild.
  void Invalidate() { FFingerprint.clear(); }

  // Names of the views this layer defines (upper case).
  static const QStringList& ViewNames();

private:
  void installDictionaryView();
  void rebuild(const QStringList& schemas);
  void refreshPrivateTables();
  QString fingerprint(const QStringList& schemas) const;

  sqlite3* FDb;
  QString FFolder;
  QString FFingerprint;
};

}  // namespace oradb
