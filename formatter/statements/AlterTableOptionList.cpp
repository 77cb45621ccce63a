/*
 * Implements the edits, the search and the forward walk of the action list over a plain vector of
 * pointers. Whether an object is deleted when it leaves the list hangs on fOwnsObjects, fixed at
 * construction, and the destructor frees through Clear by the same rule.
 */
#include "statements/AlterTableOptionList.h"

#include <algorithm>

#include "tree/DdlNodes.h"

bool TLzAlterTableOptionEnumerator::MoveNext()
{
    // The index starts at -1, so MoveNext has to succeed once before GetCurrent; before that,
    // GetItem throws. After the end it stays on the last item.
    if (lcIndex < lcList->Count() - 1) {
        ++lcIndex;
        return true;
    }
    return false;
}

TLzAlterTableOption* TLzAlterTableOptionEnumerator::GetCurrent() const { return lcList->GetItem(lcIndex); }

TLzAlterTableOptionList::TLzAlterTableOptionList(bool IsOwnerObjects) : TLz_Node(nullptr), fOwnsObjects(IsOwnerObjects)
{
}

TLzAlterTableOptionList::~TLzAlterTableOptionList() { Clear(); }

void TLzAlterTableOptionList::Clear()
{
    // Swapping first leaves the list already empty while the destructors of its items run.
    std::vector<TLzAlterTableOption*> items;
    items.swap(fcList);
    if (fOwnsObjects)
        for (TLzAlterTableOption* item : items)
            delete item;
}

void TLzAlterTableOptionList::Add(TLzAlterTableOption* pcAlterTableOption) { fcList.push_back(pcAlterTableOption); }

void TLzAlterTableOptionList::Insert(int piPos, TLzAlterTableOption* pcAlterTableOption)
{
    if (piPos < 0 || piPos > Count())
        piPos = Count();
    fcList.insert(fcList.begin() + piPos, pcAlterTableOption);
}

int TLzAlterTableOptionList::IndexOf(const TLzAlterTableOption* pcAlterTableOption) const
{
    auto it = std::find(fcList.begin(), fcList.end(), pcAlterTableOption);
    return it == fcList.end() ? -1 : static_cast<int>(it - fcList.begin());
}

void TLzAlterTableOptionList::Remove(int piIndex)
{
    if (piIndex < 0 || piIndex >= Count())
        return;
    // The object at the position goes at its first occurrence: a list holding one action twice
    // keeps the later entry.
    TLzAlterTableOption* item = fcList[static_cast<std::size_t>(piIndex)];
    fcList.erase(std::find(fcList.begin(), fcList.end(), item));
    if (fOwnsObjects)
        delete item;
}
