// TLzAlterTableOptionList: the actions of an ALTER TABLE statement in source order. The
// statement's list refers to actions that belong to the parse tree, so it is made non-owning;
// an owning list frees what it removes. Callers walk it by index, by range-for or with the
// enumerator.
#pragma once

#include <cstddef>
#include <vector>

#include "tree/Node.h"

class TLzAlterTableOption;
class TLzAlterTableOptionList;

class TLzAlterTableOptionEnumerator {
public:
    explicit TLzAlterTableOptionEnumerator(const TLzAlterTableOptionList* pList) : lcList(pList) {}
    bool MoveNext();
    TLzAlterTableOption* GetCurrent() const;
    TLzAlterTableOption* Current() const { return GetCurrent(); }

private:
    int lcIndex = -1;
    const TLzAlterTableOptionList* lcList;
};

class TLzAlterTableOptionList : public TLz_Node {
public:
    explicit TLzAlterTableOptionList(bool IsOwnerObjects);
    ~TLzAlterTableOptionList() override;
    TLzAlterTableOptionList(const TLzAlterTableOptionList&) = delete;
    TLzAlterTableOptionList& operator=(const TLzAlterTableOptionList&) = delete;

    int Count() const { return static_cast<int>(fcList.size()); }
    void Clear();
    void Add(TLzAlterTableOption* pcAlterTableOption);
    // A position outside 0..Count appends: nothing is lost.
    void Insert(int piPos, TLzAlterTableOption* pcAlterTableOption);
    int IndexOf(const TLzAlterTableOption* pcAlterTableOption) const;
    // Removes the item at the position (out of range: nothing), freeing it when owning; an
    // object held twice goes at its first occurrence.
    void Remove(int piIndex);
    // The item at the position; out of range throws std::out_of_range.
    TLzAlterTableOption* GetItem(int piIndex) const { return fcList.at(static_cast<std::size_t>(piIndex)); }
    TLzAlterTableOptionEnumerator GetEnumerator() const { return TLzAlterTableOptionEnumerator(this); }
    bool OwnsObjects() const { return fOwnsObjects; }

    // Container access for the statement's callers, which read the list like a vector.
    std::size_t size() const { return fcList.size(); }
    bool empty() const { return fcList.empty(); }
    TLzAlterTableOption* operator[](std::size_t i) const { return fcList[i]; }
    TLzAlterTableOption* at(std::size_t i) const { return fcList.at(i); }
    auto begin() const { return fcList.begin(); }
    auto end() const { return fcList.end(); }

private:
    std::vector<TLzAlterTableOption*> fcList;
    bool fOwnsObjects;
};
