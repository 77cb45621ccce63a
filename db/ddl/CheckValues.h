#pragma once
// A CHECK holds for a row whenever it is read: the server refuses one whose
// condition reads a value that is not the row's own (the clock, the session's
// user, a sequence, ROWNUM), with ORA-02436, in CREATE TABLE and in ALTER TABLE.
#include "db/ddl/DdlSupport.h"

namespace oradb::ddl {

// Whether t[k] stands for a value of the session or the statement rather
// than of the row: SYSDATE, USER, ROWNUM, ... (a word alone), or a sequence's NEXTVAL or CURRVAL.
bool SessionValueAt(const Toks& t, size_t k);

// Raises ORA-02436 at the first such value inside any CHECK ( ... ) of the
// statement's tokens from t[from] on.
void RefuseSessionValuesInChecks(const Toks& t, size_t from);

}  // namespace oradb::ddl
