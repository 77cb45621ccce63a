#pragma once
// The marks a commit across files leaves in each file it writes (the
// catalogue's in a property, a schema file's in its user version), by which
// its record tells which of them committed; and the settling of the records
// a crash left (CommitAcrossFiles::Settle).
#include <QString>
#include <QtGlobal>

struct sqlite3;

namespace oradb {

// Marks the catalogue (db's, prefix "SYS." when attached) with commit id's number.
void MarkCatalogue(sqlite3* db, const QString& prefix, quint32 id);
// Marks the schema file attached to db as alias with commit id's number.
void MarkSchemaFile(sqlite3* db, const QString& alias, quint32 id);

}  // namespace oradb
