#pragma once
// The compression a table is declared with: COMPRESS [BASIC], ROW STORE
// COMPRESS [BASIC | ADVANCED], COMPRESS FOR OLTP, COMPRESS FOR {QUERY |
// ARCHIVE} [LOW | HIGH] (also after COLUMN STORE), NOCOMPRESS. Storage means
// nothing to the engine, so the table is made the same; the dictionary shows
// what was declared (ALL_TABLES.COMPRESSION and COMPRESS_FOR) from
// SYS.TABCOMPRESS$, which follows the table through renames, the recycle bin
// and its drop.
#include "db/ddl/DdlSupport.h"

#include <optional>

namespace oradb::ddl {

// The clause at t[i] (i moves past it): the COMPRESS_FOR the server shows
// for it ("BASIC", "ADVANCED", "QUERY HIGH", ...), "" for NOCOMPRESS;
// nullopt (i unmoved) when t[i] starts none.
std::optional<QString> ReadCompression(const Toks& t, size_t& i);

// CREATE TABLE's text with its compression clauses (at the top level, after
// the column list or before AS query) blanked out, and the last one read
// into `compressFor` (left as it is when there is none). `nameEnd`: the
// token after the table's name.
QString TakeCompression(const QString& sql, size_t nameEnd, std::optional<QString>& compressFor);

// What the dictionary shows for [owner.]table: the row of SYS.TABCOMPRESS$
// set, or removed for "" (no compression).
void RecordCompression(sqlite3* db, const QString& owner, const QString& table, const QString& compressFor);

// The row follows its table under another name (a rename, the recycle bin).
void RenameCompression(sqlite3* db, const QString& owner, const QString& from, const QString& to);

}  // namespace oradb::ddl
