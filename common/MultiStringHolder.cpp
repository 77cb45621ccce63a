/*
 * Implements the named string lists behind the text catalogues. The holder searches its collection
 * from front to back, and the collection owns the items. Uniqueness is enforced when an item is
 * named, through its back pointer to the collection, not when it is added.
 */
#include "common/MultiStringHolder.h"

#include "common/StringUtils.h"

#include <algorithm>

EVXMultiStringHolderException::EVXMultiStringHolderException(const QString& Message)
    : std::runtime_error(Message.toStdString()) {}

bool SameTextASCII(const QString& A, const QString& B) {
  return A.size() == B.size() && UpperCaseASCII(A) == UpperCaseASCII(B);
}

void TVXMultiStringHolderCollectionItem::SetName(const QString& Value) {
  const QString Name = Value.trimmed();
  // Clearing skips the duplicate check, so several unnamed items can coexist.
  if (Name.isEmpty()) {
    FName.clear();
    return;
  }
  // Checked before the assignment, so a refused name leaves the old one in place. As the item's
  // own name counts, changing "yes" to "Yes" needs a clearing call first.
  if (FCollection && FCollection->DoesNameExist(Name))
    throw EVXMultiStringHolderException(QStringLiteral("String list does not allow duplicates"));
  FName = Name;
}

QString TVXMultiStringHolderCollectionItem::DisplayName() const {
  return FName.isEmpty() ? QStringLiteral("(unnamed)") : FName;
}

TVXMultiStringHolderCollectionItem* TVXMultiStringHolderCollection::Add() {
  FItems.push_back(std::make_unique<TVXMultiStringHolderCollectionItem>(this));
  return FItems.back().get();
}

TVXMultiStringHolderCollectionItem* TVXMultiStringHolderCollection::Insert(int Index) {
  Add();
  auto Item = std::move(FItems.back());
  FItems.pop_back();
  // Count is taken after the new item was lifted out: with three others, 9 becomes 3 (the end) and
  // -1 becomes 0. Only the unique_ptrs move, so pointers to items stay valid.
  const size_t At = size_t(std::clamp(Index, 0, Count()));
  FItems.insert(FItems.begin() + qsizetype(At), std::move(Item));
  return FItems[At].get();
}

bool TVXMultiStringHolderCollection::DoesNameExist(const QString& Name) const {
  for (const auto& Item : FItems)
    if (SameTextASCII(Item->Name(), Name)) return true;
  return false;
}

TVXMultiStringHolderCollectionItem* TVXMultiStringHolder::GetItemByName(const QString& Name) const {
  const QString Wanted = Name.trimmed();
  for (int I = 0; I < FMultipleStrings.Count(); ++I)
    if (SameTextASCII(FMultipleStrings.Items(I)->Name(), Wanted)) return FMultipleStrings.Items(I);
  throw EVXMultiStringHolderException(QStringLiteral("No item found with name \"%1\"").arg(Name));
}
