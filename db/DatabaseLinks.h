#pragma once
// A row source read over a database link (t@link). The embedded engine has no
// remote server, so no link it keeps reaches one: a link of the user's or a
// public one is refused as a name the network cannot resolve (ORA-12154), any
// other as no such link (ORA-02019). The statement never runs on the local
// table of the same name.
#include <sqlite3.h>

#include <QString>

namespace oradb {

// Raises the refusal for the first link the statement reads, if any; owner:
// the schema whose private links count (besides the public ones).
void RefuseDatabaseLinks(sqlite3* db, const QString& sql, const QString& owner);
// Raises the refusal of one link (a synonym's target on it, say) at `offset`.
[[noreturn]] void RefuseDatabaseLink(sqlite3* db, const QString& link, const QString& owner, int offset);

}  // namespace oradb
