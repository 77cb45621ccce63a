#include "db/ddl/OraExtension.h"

#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlRegistry.h"
#include "db/ddl/RecycleBin.h"
#include "db/dictionary/OraDictionary.h"
#include "db/plsql/OraPlsql.h"
#include "db/plsql/UnitArguments.h"

#include <cstring>

namespace oradb {

OraExtension::OraExtension(Host host) : FHost(std::move(host)) {
  FDictionary = std::make_unique<OraDictionary>(FHost.db, FHost.folder);
  FDictionary->Install();
  FPlsql = std::make_unique<OraPlsql>(*this);
  FDdl = std::make_unique<ddl::DdlContext>(FHost, *FDictionary, *FPlsql);
  ddl::ReplayPending(*FDdl, FHost.folder);
}

OraExtension::~OraExtension() = default;

void OraExtension::Touch() { FDdl->Touch(); }

void OraExtension::InvalidateDependents(const QString& owner, const QString& name) { FDdl->InvalidateDependents(owner, name); }

std::unique_ptr<OraCursor> OraExtension::RunNested(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
  struct Restore {
    int& d;
    int saved;
    ~Restore() { d = saved; }
  } restore{FDepth, FDepth};
  if (FHost.transactionPlace && !options.describeOnly) plsql::RefuseTransactionEnd(sql, FHost.transactionPlace());
  FDepth = 0;  // the nested statement is the extension's again
  if (auto c = Execute(sql, binds, options)) return c;
  FDepth = 1;  // plain SQL: the host must not come back here
  return FHost.run(sql, binds, options);
}

std::unique_ptr<OraCursor> OraExtension::Execute(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
  if (FDepth > 0) return nullptr;
  ++FDepth;
  struct Guard {
    int& d;
    ~Guard() { --d; }
  } guard{FDepth};
  if (OraPlsql::IsBlock(sql)) {
    if (options.describeOnly) return std::make_unique<OraDoneCursor>();
    FPlsql->RunBlock(sql, binds);
    return std::make_unique<OraDoneCursor>();
  }
  if (OraDictionary::ReadsDictionary(sql)) {
    FDictionary->Refresh();
    if (sql.contains(QLatin1String("ARGUMENTS"), Qt::CaseInsensitive)) plsql::FillArguments(FHost.db);
  }
  // Queries and row changes are plain SQL: no need to tokenize them here.
  {
    int i = 0;
    while (i < sql.size() && sql[i].isSpace()) ++i;
    const QStringView head = QStringView(sql).mid(i, 7);
    for (const char* w : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})
      if (head.startsWith(QLatin1String(w), Qt::CaseInsensitive) && (head.size() == int(strlen(w)) || !head[int(strlen(w))].isLetterOrNumber()))
        return collectionQuery(sql, binds, options);
  }
  return ddl::RunStatement(*FDdl, sql, binds, options);
}

// A query reading TABLE(f(...)) of a stored function's collection or of a
// constructor: the collection's elements go to SQL as a query of bind
// variables. nullptr for any other statement, which SQL runs as it is.
std::unique_ptr<OraCursor> OraExtension::collectionQuery(const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
  if (!sql.contains(QLatin1String("TABLE"), Qt::CaseInsensitive)) return nullptr;
  std::vector<OraBind> more = binds;
  const std::optional<QString> rewritten = FPlsql->SqlCollections(sql, more);
  if (!rewritten) return nullptr;
  return FHost.run(*rewritten, more, options);
}

bool OraExtension::HasFunction(const QString& name) const { return FPlsql->HasFunction(name); }

QVariant OraExtension::CallFunction(const QString& name, const std::vector<QVariant>& args, const std::vector<QString>& names) {
  return FPlsql->CallFunction(name, args, names);
}

}  // namespace oradb
