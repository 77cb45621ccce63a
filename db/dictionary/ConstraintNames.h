#pragma once
// Names the constraint a write broke, as the server's messages do
// ("unique constraint (SCOTT.PK_DEPT) violated"): the engine reports columns
// or nothing, so the name comes from the table's definition, named as the
// dictionary names it (a generated SYS_C name for an unnamed one).
#include <QString>

struct sqlite3;

namespace oradb {

struct ViolatedConstraint {
  char type = 0;        // P/U (a key or unique index), R (on the writing or the parent side), C
  bool deleting = false;  // R: rows of the parent were deleted (a child record found)
  QString detail;       // the engine's words after "failed:" (unique: "T.A, T.B"; check: the name or condition)
};

// "OWNER.NAME", or empty when the constraint cannot be told apart.
// user: the owner of the session's own schema; source: the statement's text.
QString ViolatedConstraintName(sqlite3* db, const QString& user, const QString& source, const ViolatedConstraint& what);

// A foreign key a row change broke: its "OWNER.NAME" (empty when it cannot
// be told which one), and which side failed: a child row found (the written
// table is the parent: DELETE, or an UPDATE of its key) or a parent key not
// found. Found from the statement's text after the engine undid it: the keys
// the statement can break (the columns it writes, the rules of the keys
// pointing at the table), narrowed by the rows now there (a literal value
// whose parent row exists, a key no child row points through).
struct ForeignKeyFailure {
  QString name;
  bool childFound = false;
};
ForeignKeyFailure FailedForeignKey(sqlite3* db, const QString& user, const QString& source);

// The table a row-changing statement writes: its owner (user when unqualified) and name.
void WrittenTable(const QString& source, const QString& user, QString& owner, QString& table);

// Whether the view alias.view reads: its tables and columns are all there.
bool ViewReads(sqlite3* db, const QString& alias, const QString& view);

// A view the statement names whose query no longer reads (a table or column
// of it went): "OWNER.NAME" for ORA-04063, empty when there is none.
QString BrokenViewNamed(sqlite3* db, const QString& user, const QString& source);

}  // namespace oradb
