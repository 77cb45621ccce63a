#pragma once
// One statement on its way to its handler: its text and significant tokens,
// its binds, and what the words that chose the handler said.
#include "db/OraDriver.h"
#include "db/ddl/DdlSupport.h"

#include <vector>

namespace oradb::ddl {

// An object a statement names, and the token after its name.
struct NamedObject {
  QString owner, name;
  size_t end = 0;
};

struct DdlStatement {
  const QString& sql;
  Toks t;
  std::vector<OraBind>& binds;
  const OraExecOptions& options;
  size_t kindAt = 0;  // the first word of the object kind (TABLE, DATABASE LINK, ...)
  size_t next = 0;    // the token after the words that chose the handler
  bool orReplace = false, force = false, isPublic = false;
  bool indexPrefix = false;  // UNIQUE or BITMAP before INDEX
  bool uniqueIndex = false;  // that word was UNIQUE

  bool at(size_t i, const char* word) const { return i < t.size() && t.IsWord(i, word); }
  int pos(size_t i) const { return i < t.size() ? t.Begin(i) : int(sql.size()); }
  [[noreturn]] void notEnded(size_t i) const { NotProperlyEnded(t, i, sql); }
  // [owner.]name at t[i], the owner defaultOwner when none is written.
  NamedObject nameAt(size_t i, const QString& defaultOwner) const {
    NamedObject o{QString(), QString(), i};
    ObjectName(t, o.end, defaultOwner, o.owner, o.name, sql);
    return o;
  }
  // Refuses anything from t[i] on.
  void endAt(size_t i) const {
    if (i < t.size()) notEnded(i);
  }
};

}  // namespace oradb::ddl
