#pragma once
// DUAL, the public one-row view, is each connection's own temporary view. On
// the server a schema's own table or view named DUAL hides the public one
// from that schema's statements, so the connection's view exists only while
// the schema it works in has no DUAL of its own: unqualified, the engine
// would otherwise read the temporary one first. What the schema holds can
// change with DDL (this session's or another's, which the schema generation
// follows) and with a rollback, which takes back the temporary view's
// changes too; the view is brought in line before the next statement after
// either. The engine's own one-row queries read SYS.DUAL, which no schema's
// DUAL changes.
#include <QtGlobal>

struct sqlite3;

namespace oradb {

class PublicDual {
public:
  // The connection's view as its schema has it now.
  explicit PublicDual(sqlite3* db);

  // Before a statement: the view brought in line when the schema generation
  // moved or a transaction was rolled back since the last look.
  void Follow(quint64 generation);
  // A transaction was rolled back (no statement may run here: it only notes it).
  void RolledBack() { FStale = true; }
  // Whether the connection's view is there.
  bool Shown() const { return FShown; }

private:
  void align();

  sqlite3* FDb;
  quint64 FGeneration = 0;
  bool FStale = true;
  bool FShown = false;
};

}  // namespace oradb
