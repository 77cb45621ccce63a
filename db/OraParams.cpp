/*
 * Keeps a statement's bind variables as a list searched without regard to case, so one name has
 * one entry however it is written; after the SQL text changes, UpdateFromSql rebuilds that list.
 */
#include "db/OraParams.h"

#include "db/OraError.h"
#include "db/SqlWords.h"

namespace oradb {

TOraParam* TOraParams::FindParam(const QString& name) const {
  for (const auto& p : FItems)
    if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
  return nullptr;
}

TOraParam* TOraParams::ParamByName(const QString& name) const {
  if (TOraParam* p = FindParam(name)) return p;
  throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

TOraParam* TOraParams::Add(const QString& name) {
  if (TOraParam* p = FindParam(name)) return p;
  FItems.push_back(std::make_unique<TOraParam>(name.toUpper()));
  return FItems.back().get();
}

void TOraParams::UpdateFromSql(const QString& sql) {
  std::vector<std::unique_ptr<TOraParam>> next;
  for (const QString& name : BindNames(sql)) {
    auto it = std::find_if(FItems.begin(), FItems.end(),
                           [&](const auto& p) { return p && p->Name().compare(name, Qt::CaseInsensitive) == 0; });
    // A kept entry is moved out, leaving a null in FItems; hence the null test in the search.
    // Entries not moved are destroyed with the old list.
    next.push_back(it != FItems.end() ? std::move(*it) : std::make_unique<TOraParam>(name));
  }
  FItems = std::move(next);
}

}  // namespace oradb
