#pragma once
// The definitions of views over another user's objects, which no schema's
// file can hold (db/CrossSchemaViews.h keeps them on each connection): the
// owner's rights checked as the server checks them, the query kept with the
// owner's names qualified, its columns and what it reads noted for the
// dictionary.
#include "db/ddl/DdlStatement.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace oradb::ddl {

class DdlContext;

struct ViewQuery {
  QString qualified;  // the query with the owner's unqualified names written with the owner
  std::vector<std::pair<QString, QString>> reads;  // (owner, name) of each object it reads
  std::vector<int> at;                             // where each is written in the query
};

// The query read by the grammar; nullopt for a text it does not read.
std::optional<ViewQuery> ReadViewQuery(const QString& query, const QString& owner);
// Whether the query reads a view over another user's objects (then it is one too).
bool ReadsCrossView(sqlite3* db, const ViewQuery& q);

struct CrossViewWords {
  QString owner, name, columns, query;
  int queryAt = 0;  // where the query starts in the statement
  bool force = false;
};

// Keeps the view in the catalogue (the caller's transaction holds the
// steps); ORA-01031 when its owner holds a read of another user's object
// through a role only.
void CreateCrossView(DdlContext& ctx, DdlStatement& s, const CrossViewWords& w, const ViewQuery& q);
// Drops such a view's catalogue rows; false when owner.name is no such view.
bool DropCrossView(DdlContext& ctx, const QString& owner, const QString& name);
// VALID or INVALID: whether the view's query reads now.
QString CrossViewStatus(DdlContext& ctx, const QString& owner, const QString& name);
// The owner's views over other users' objects follow what they read.
void CheckCrossViews(DdlContext& ctx);
// Granting such a view to another user needs the owner's grant option on
// each other user's object it reads (ORA-01720).
void CheckCrossViewGrant(DdlContext& ctx, const QString& owner, const QString& name, const QString& grantee, int pos);

}  // namespace oradb::ddl
