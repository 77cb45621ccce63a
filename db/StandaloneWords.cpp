/*
 * Sorts a written name into the kinds of StandaloneWord by comparing it, without regard to case,
 * with fixed word lists chosen by whether a qualifier precedes it.
 */
#include "db/StandaloneWords.h"

#include <QLatin1StringView>

namespace oradb {

StandaloneWord StandaloneWordOf(QStringView written, bool qualified) {
  if (written.startsWith(u'"')) return StandaloneWord::None;
  const auto is = [&](const char* word) { return written.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0; };
  if (qualified) {
    // After a qualifier only these three words are special, so S.NEXTVAL is a Value, while
    // T.SYSDATE is None; standing alone, NEXTVAL is None too.
    if (is("NEXTVAL") || is("CURRVAL")) return StandaloneWord::Value;
    return is("ROWID") ? StandaloneWord::RowPseudoColumn : StandaloneWord::None;
  }
  for (const char* word : {"ROWNUM", "LEVEL", "ROWID", "ORA_ROWSCN", "CONNECT_BY_ISLEAF", "CONNECT_BY_ISCYCLE"})
    if (is(word)) return StandaloneWord::RowPseudoColumn;
  for (const char* word : {"SYSDATE", "SYSTIMESTAMP", "USER", "UID", "CURRENT_DATE", "CURRENT_TIMESTAMP", "LOCALTIMESTAMP",
                           "NULL", "TRUE", "FALSE"})
    if (is(word)) return StandaloneWord::Value;
  if (is("SESSIONTIMEZONE") || is("DBTIMEZONE")) return StandaloneWord::Function;
  return StandaloneWord::None;
}

}  // namespace oradb
