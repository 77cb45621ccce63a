/*
 * Scans a statement's tokens for CHECK conditions and throws at the first token SessionValueAt
 * recognises, passing that token's text offset with the error.
 */
#include "db/ddl/CheckValues.h"

#include "db/OraError.h"

namespace oradb::ddl {

bool SessionValueAt(const Toks& t, size_t k) {
  static const char* const words[] = {"SYSDATE", "SYSTIMESTAMP", "CURRENT_DATE", "CURRENT_TIMESTAMP", "LOCALTIMESTAMP",
                                      "USER",    "UID",          "ROWNUM",       "LEVEL"};
  // [schema.]sequence.NEXTVAL or CURRVAL
  if (k > 0 && t.IsSymbol(k - 1, ".")) return t.IsWord(k, "NEXTVAL") || t.IsWord(k, "CURRVAL");
  // Before a bracket or a dot the word is a function's name or a qualifier, as USER in USER.C, not
  // the value.
  if (t.Kind(int(k)) != WordKind::Name || t.IsSymbol(k + 1, "(") || t.IsSymbol(k + 1, ".")) return false;
  for (const char* w : words)
    if (t.IsWord(k, w)) return true;
  return false;
}

void RefuseSessionValuesInChecks(const Toks& t, size_t from) {
  for (size_t k = from; k + 1 < t.size(); ++k) {
    if (!t.IsWord(k, "CHECK") || !t.IsSymbol(k + 1, "(")) continue;
    const size_t close = MatchingClose(t, k + 1, t.size());
    for (size_t i = k + 2; i < close && i < t.size(); ++i)
      if (SessionValueAt(t, i))
        throw EOraError(2436, QStringLiteral("date or system variable wrongly specified in CHECK constraint"), t.Begin(int(i)));
    // The loop's own step then moves past the bracket, so no condition is read twice.
    k = close;
  }
}

}  // namespace oradb::ddl
