#pragma once
// What a write into a stored view answers when the engine cannot write
// through it: the server's refusal where the view allows no write at all
// (WITH READ ONLY: ORA-42399; a query no row of which stands for one table
// row: ORA-01732), else the engine's own ORA-03001.
#include "db/OraError.h"

#include <QString>

struct sqlite3;

namespace oradb::ddl {

// Keeps (or clears) the WITH READ ONLY mark of owner.view in the catalogue,
// a constraint of the view's: `constraint` names it (empty: a generated name).
void MarkViewReadOnly(sqlite3* db, const QString& owner, const QString& view, bool readOnly, const QString& constraint);
void ForgetViewOptions(sqlite3* db, const QString& owner, const QString& view);

// `source`: the statement as written; `view`: the view the engine named;
// `schema`: the session's own schema; `fallback`: the engine's refusal.
EOraError ViewWriteRefusal(sqlite3* db, const QString& source, const QString& view, const QString& schema,
                           const EOraError& fallback);

}  // namespace oradb::ddl
