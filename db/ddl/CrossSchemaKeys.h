#pragma once
// Foreign keys to another user's table. Each schema's tables are in a file
// of their own, which the engine's own keys cannot leave, so such a key is
// kept in its table's text as the session's (TableModel::CreateSql) and the
// sessions check it (db/DeferredConstraints.h), the files of both schemas
// attached (SYS.XKEY$ links them). Here: what the server asks of the key when
// it is made (REFERENCES granted to the child's owner, a primary or unique
// parent key, columns of the parent's types, rows that have their parent),
// and the keys dropped with the table, the grant or the user they rely on.
#include "db/ddl/DdlStatement.h"
#include "db/dictionary/TableDdlParser.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace oradb::ddl {

class DdlContext;

// The owner of a key's parent, as the table's text keeps it: unqualified in
// the text, the parent is the current schema's; of the table's own owner, it
// is empty (a key within the schema, the engine's).
void SettleKeyOwner(ParsedConstraint& k, const QString& owner, const QString& schema);

// The REFERENCES of s.t[from, end) that name another schema's table than the
// child's `owner`: the table is seen (else ORA-00942) and the child's owner
// holds REFERENCES on it, or on some of its columns, granted to it or to
// PUBLIC (else ORA-01031; the key's columns are asked for below). The
// parent's file is attached for the statement.
void CheckReferencesGranted(DdlContext& ctx, const DdlStatement& s, size_t from, size_t end, const QString& owner);

// The keys `names` (all, when empty) of owner.table to other schemas' tables,
// once the table holds them: the parent key is its primary or a unique key
// (ORA-02268, ORA-02270) of as many columns (ORA-02256) of the same types
// (ORA-02267), on columns REFERENCES is granted on (ORA-01031), and the rows
// have their parent (ORA-02298). The schemas are linked for the sessions
// that write either. pos: where the errors point.
void CheckKeysToOtherSchemas(DdlContext& ctx, const QString& owner, const QString& table, const QStringList& names, int pos);

// A foreign key of another table (owner.table) that goes with what it relies on.
struct ChildKey {
  QString owner, table, constraint;
  QStringList parentColumns;  // its parent key's
};
// The foreign keys of other tables (of any schema) whose parent is owner.table,
// read from the dictionary's snapshot (refreshed by the caller).
std::vector<ChildKey> ReferencingKeys(DdlContext& ctx, const QString& owner, const QString& table);
// The foreign keys of other schemas' tables to any table of `owner`.
std::vector<ChildKey> KeysFromOtherSchemas(DdlContext& ctx, const QString& owner);
// Takes the keys off their tables (each table made again without it).
void DropChildKeys(DdlContext& ctx, const std::vector<ChildKey>& keys);

// A table brought back from the recycle bin comes without its keys to other
// schemas' tables, as on the server (their parents' rows went on without them).
void DropKeysToOtherSchemas(DdlContext& ctx, const QString& owner, const QString& table);

// REVOKE REFERENCES (or ALL) ON owner.object FROM grantee: the keys to it
// whose owners then hold REFERENCES no more go with CASCADE CONSTRAINTS, and
// without it the revoke is refused (ORA-01981).
void RevokeReferences(DdlContext& ctx, const QString& owner, const QString& object, const QString& grantee, bool cascade, int pos);

}  // namespace oradb::ddl
