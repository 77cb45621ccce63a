#pragma once
// A session's rows of the global temporary tables of its schema: each table's
// rows live in a table of the connection's temporary database with the
// table's name, which the engine finds before the schema's own (whose
// definition stays empty and is what the dictionary and other sessions see).
// While the session's DDL on them runs, its copies step aside under another
// name, so the DDL reaches the definition. The schema's views over those tables (at
// any depth) have copies among the connection's temporary views, which find
// the session's rows the same way.
#include "db/ddl/TemporaryTables.h"

#include <sqlite3.h>

#include <QHash>
#include <QByteArray>
#include <QSet>
#include <QString>

namespace oradb {

class SessionTemporaryRows {
 public:
  SessionTemporaryRows(sqlite3* db, QString folder, QString schema, qint64 session);
  ~SessionTemporaryRows();
  SessionTemporaryRows(const SessionTemporaryRows&) = delete;
  SessionTemporaryRows& operator=(const SessionTemporaryRows&) = delete;

  // Brings the copies in line with the catalogue (a table made, changed or
  // dropped); false while they are aside, when it waits for the DDL's end.
  bool Sync();
  // Whether the table of that schema is temporary: its definition holds no rows to read or write.
  bool IsTemporary(const QString& owner, const QString& table) const { return FAll.contains(owner + u'.' + table); }
  bool HasCopies() const { return !FOwn.isEmpty(); }
  // Whether the session's copy answers the name of a table or view of its schema now.
  bool Copied(const QString& name) const { return FAside == 0 && (FOwn.contains(name) || FViews.contains(name)); }
  // Whether a text names one of the session's copies (a table or a view).
  bool Names(const QString& sql) const;
  // Around the session's DDL on those tables and views; while aside, the definitions answer their names.
  bool Aside() const { return FAside > 0; }
  void StepAside();
  void StepBack();
  // A commit empties the tables whose rows last a transaction.
  void TransactionEnded(bool committed);
  // Which of the session's tables hold rows, for the other sessions' DDL to see.
  void NoteRows();
  // A row of the connection's temporary table went in, changed or went (the
  // table's name as the engine gives it; called for every row written there).
  void Wrote(const char* copy);

 private:
  struct Copy {
    QString duration, definition;
  };
  // The name the table's copy has now.
  QString current(const QString& table) const { return FAside > 0 ? ddl::SessionRowsName(table) : table; }
  void rename(const QString& from, const QString& to);
  void syncViews();
  void dropViews();

  sqlite3* FDb;
  QString FFolder, FSchema;
  qint64 FSession;
  QHash<QString, Copy> FOwn;       // the schema's temporary tables the session has copies of
  QSet<QString> FAll;              // "OWNER.TABLE" of every schema's
  QSet<QString> FHeld;             // the tables noted as holding rows
  QSet<QByteArray> FSettled;       // names of temporary tables whose writes need no noting until the rows are counted again
  QHash<QString, QString> FViews;  // the views copied, with the text they were copied from
  int FAside = 0;
};

}  // namespace oradb
