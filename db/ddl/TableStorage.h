#pragma once
// The physical attributes a table is declared with: TABLESPACE, PCTFREE,
// PCTUSED, INITRANS, MAXTRANS, STORAGE (...), LOGGING, CACHE, PARALLEL,
// SEGMENT CREATION and ROW MOVEMENT. Blocks and extents mean nothing to the
// engine, so the table is made the same; the values are checked as the server
// checks them and kept in SYS.TABSTORAGE$ (NULL: the server's default), which
// ALL_TABLES shows and which follows the table through renames, the recycle
// bin and its drop; an index's, in SYS.INDSTORAGE$ for ALL_INDEXES. The
// tablespaces are the fixed ones DBA_TABLESPACES lists.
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
};

// Where a clause may stand: ALTER TABLE names no tablespace and changes no
// INITIAL; only CREATE TABLE says when the segment is made; a global
// temporary table's rows go to a temporary tablespace, any other's to a
// permanent one; an index has no PCTUSED, CACHE or ROW MOVEMENT.
enum class StorageUse { CreateTable, CreateTemporaryTable, AlterTable, Index };

// One attribute at t[i] (i moves past it) into `into`; false (i unmoved)
// when t[i] starts none. Values out of the server's ranges, repeated
// attributes and unknown tablespaces are refused with the server's errors.
bool ReadStorageItem(sqlite3* db, const Toks& t, size_t& i, StorageUse use, TableStorage& into);

// CREATE TABLE's text with its attribute clauses (after the column list or
// before AS query) blanked out and read into `storage`. Any other word there
// than the clauses the engine reads elsewhere (ON COMMIT, PARTITION, ...) is
// ORA-00922. `nameEnd`: the token after the table's name.
QString TakeStorage(sqlite3* db, const QString& sql, size_t nameEnd, TableStorage& storage);

// The attributes of CREATE INDEX's tail (after its column list) from t[i] to
// `end`: what the server refuses there is refused (ORA-02158 for a word that
// is no index option).
TableStorage ReadIndexAttributes(sqlite3* db, const Toks& t, size_t i, size_t end);

// Where a segment goes when its statement names no tablespace: the owner's
// default tablespace, nullopt for USERS (the dictionary's default).
std::optional<QString> DefaultTablespace(sqlite3* db, const QString& owner);

// The text with each key's USING INDEX and the index attributes after it
// (among tokens [from, to)) checked and blanked out: the engine makes a key's
// index its own way. USING INDEX naming an index or holding a CREATE INDEX
// is left as written.
QString TakeUsingIndex(sqlite3* db, const QString& sql, size_t from, size_t to);

// The row of SYS.TABSTORAGE$ for [owner.]table: `storage` over what is there.
void RecordStorage(sqlite3* db, const QString& owner, const QString& table, const TableStorage& storage);
// ALTER TABLE's PCTFREE or PCTUSED with the other one the table has may not
// pass 100 (ORA-04000, at `offset`).
void CheckFreeAndUsed(sqlite3* db, const QString& owner, const QString& table, const TableStorage& storage, int offset);
void ForgetStorage(sqlite3* db, const QString& owner, const QString& table);
// The row follows its table under another name (a rename, the recycle bin).
void RenameStorage(sqlite3* db, const QString& owner, const QString& from, const QString& to);
// An index's row of SYS.INDSTORAGE$, made afresh with the index (ALL_INDEXES
// shows the rows of the indexes there are); an empty `storage` removes it.
void RecordIndexStorage(sqlite3* db, const QString& owner, const QString& index, const TableStorage& storage);

}  // namespace oradb::ddl
