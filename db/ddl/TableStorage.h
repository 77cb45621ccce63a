#pragma once
// The physical attributes a table is declared with: TABLESPACE, PCTFREE,
// PCTUSED, INITRANS, MAXTRANS, STORAGE (...), LOGGING, CACHE, PARALLEL,
// SEGMENT CREATION and ROW MOVEMENT. Blocks and extents mean nothing to the
// engine, so the table is made the same; the values are checked as the server
// checks them and kept in SYS.TABSTORAGE$ (NULL: the server's default), which
// ALL_TABLES shows and which follows the table through renames, the recycle
// bin and its drop. The tablespaces are the fixed ones DBA_TABLESPACES lists.
#include "db/ddl/DdlSupport.h"

#include <optional>

namespace oradb::ddl {

struct TableStorage {
  std::optional<QString> tablespace;
  std::optional<qint64> pctFree, pctUsed, iniTrans, maxTrans;
  std::optional<qint64> initial, next, minExtents, maxExtents, pctIncrease;
  std::optional<QString> bufferPool;
  std::optional<bool> logging, cache, rowMovement, segmentCreated;
  std::optional<QString> degree;  // "1", "4", "DEFAULT"
  bool empty() const;
  // What `later` declares, over what this one did.
  void apply(const TableStorage& later);
};

// Where a clause may stand: ALTER TABLE names no tablespace and changes no
// INITIAL; only CREATE TABLE says when the segment is made; an
// index has no PCTUSED, CACHE or ROW MOVEMENT.
enum class StorageUse { CreateTable, AlterTable, Index };

// One attribute at t[i] (i moves past it) into `into`; false (i unmoved)
// when t[i] starts none. Values out of the server's ranges, repeated
// attributes and unknown tablespaces are refused with the server's errors.
bool ReadStorageItem(sqlite3* db, const Toks& t, size_t& i, StorageUse use, TableStorage& into);

// CREATE TABLE's text with its attribute clauses (after the column list or
// before AS query) blanked out and read into `storage`. Any other word there
// than the clauses the engine reads elsewhere (ON COMMIT, PARTITION, ...) is
// ORA-00922. `nameEnd`: the token after the table's name.
QString TakeStorage(sqlite3* db, const QString& sql, size_t nameEnd, TableStorage& storage);

// Checks the attributes of an index's tail (CREATE INDEX after its column
// list, USING INDEX of a key) from t[i] to `end`: what the server refuses there
// is refused; the engine keeps no attribute of an index.
void CheckIndexAttributes(sqlite3* db, const Toks& t, size_t i, size_t end);

// The text with each key's USING INDEX and the index attributes after it
// (among tokens [from, to)) checked and blanked out: the engine makes a key's
// index its own way. USING INDEX naming an index or holding a CREATE INDEX
// is left as written.
QString TakeUsingIndex(sqlite3* db, const QString& sql, size_t from, size_t to);

// The row of SYS.TABSTORAGE$ for [owner.]table: `storage` over what is there.
void RecordStorage(sqlite3* db, const QString& owner, const QString& table, const TableStorage& storage);
void ForgetStorage(sqlite3* db, const QString& owner, const QString& table);
// The row follows its table under another name (a rename, the recycle bin).
void RenameStorage(sqlite3* db, const QString& owner, const QString& from, const QString& to);

}  // namespace oradb::ddl
