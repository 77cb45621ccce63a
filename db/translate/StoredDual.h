#pragma once
// DUAL in a stored view: DUAL is each connection's own one-row view (the
// engine's temporary database), which a view kept in a schema's file cannot
// read. A view's row source DUAL, unqualified or as SYS.DUAL, becomes a
// one-row subquery under the same name (or the alias written), so the view
// reads the same row wherever it is kept. A schema's own table or view named
// DUAL hides the public one, as on the server: an unqualified DUAL of such a
// schema's view stays the schema's. SYS.DUAL, which the catalogue's database
// does not hold, is read the same way in every statement. The row sources are
// the outline's.
// A DUAL sampled, partitioned, read AS OF a time or over a link has no
// one-row subquery that answers the same: ORA-03001.
#include "db/translate/TranslatePass.h"

namespace oradb {
class WordText;
}

namespace oradb::translate {

// The public DUAL (unqualified, the schema having none of its own, or
// SYS.DUAL) as a row source sampled, partitioned, read AS OF a time or by
// VERSIONS BETWEEN: the same ORA-03001 in every statement, before the checks
// that would otherwise read the clause as a misplaced word.
void RefuseUnsoundDual(const WordText& words, const TranslateOptions& options);
// An INSERT, UPDATE or DELETE of the public DUAL, the outline's target:
// ORA-01031, as the server answers a user who holds only SELECT on it.
void RefuseDualWrites(const StatementOutline* outline, const TranslateOptions& options);

// The tokens of a CREATE VIEW with its DUAL row sources read from a
// subquery, and of any statement with its SYS.DUAL ones.
Toks StoredDual(TranslateState& state, const Toks& v);

}  // namespace oradb::translate
