#pragma once
// The words a statement may begin with: a text whose first word starts no
// statement the engine carries out is refused before any reader takes it
// (ORA-00900), so that no statement of the engine underneath (REPLACE,
// VACUUM, ...) runs in its place; CREATE, ALTER and DROP followed by
// a word that names no kind of object are the server's own refusals
// (ORA-00901, ORA-00940, ORA-00950).
#include <QString>

namespace oradb {

// Throws those errors at the word; does nothing for a statement it knows.
void RefuseUnknownStatement(const QString& sql);

}  // namespace oradb
