// The typed lists of constraints and of constraint columns (a column named by a key or a
// REFERENCES clause, with its optional sort order), and their enumerators. A list made owning
// frees its items when they leave it; otherwise the items live in their parse's registry.
#pragma once

#include <string>
#include <vector>

#include "tree/Node.h"
#include "core/TypedList.h"

class TLz_Attr;
class TLzConstraint;

// The items of a typed node list, owned or not.
template <typename T>
class TLzNodeItems {
public:
    explicit TLzNodeItems(bool IsOwnsObjects) : fOwns(IsOwnsObjects) {}
    TLzNodeItems(const TLzNodeItems&) = delete;
    TLzNodeItems& operator=(const TLzNodeItems&) = delete;
    virtual ~TLzNodeItems() { Clear(); }

    int Count() const { return static_cast<int>(fcList.size()); }
    T* Items(int i) const { return fcList.at(static_cast<std::size_t>(i)); }
    T* First() const { return Items(0); }
    int Add(T* item)
    {
        fcList.push_back(item);
        return Count() - 1;
    }
    void Insert(int piPos, T* item)
    {
        if (piPos < 0 || piPos > Count())
            throw std::out_of_range("list index out of bounds");
        fcList.insert(fcList.begin() + piPos, item);
    }
    int IndexOf(const T* item) const
    {
        for (int i = 0; i < Count(); ++i)
            if (fcList[static_cast<std::size_t>(i)] == item)
                return i;
        return -1;
    }
    // Takes an item out without freeing it.
    T* Extract(int i)
    {
        T* item = Items(i);
        fcList.erase(fcList.begin() + i);
        return item;
    }
    T* ExtractFirst() { return Extract(0); }
    void Remove(int i)
    {
        T* item = Extract(i);
        if (fOwns)
            delete item;
    }
    void Clear()
    {
        std::vector<T*> items;
        items.swap(fcList);
        if (fOwns)
            for (T* item : items)
                delete item;
    }
    // Frees every item whatever the ownership; the list owns nothing afterwards.
    void ClearAndFree()
    {
        fOwns = true;
        Clear();
        fOwns = false;
    }
    bool empty() const { return fcList.empty(); }
    typename std::vector<T*>::const_iterator begin() const { return fcList.begin(); }
    typename std::vector<T*>::const_iterator end() const { return fcList.end(); }

protected:
    std::vector<T*> fcList;
    bool fOwns;
};

// A column of a key or reference: the name and ASC or DESC when written.
class TLzConstraintColumn : public TLz_Node {
public:
    explicit TLzConstraintColumn(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_ConstraintColumn; }

    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_Attr* ColumnName = nullptr;
    TSourceToken* _stSortOrder = nullptr;
};

class TLzConstraintColumnList;
using TLzConstraintColumnEnumerator = TLzListEnumerator<TLzConstraintColumnList, TLzConstraintColumn>;

// Columns joined by "," (the pretty text keeps each later column's own separator token).
class TLzConstraintColumnList : public TLz_Node, public TLzNodeItems<TLzConstraintColumn> {
public:
    explicit TLzConstraintColumnList(bool IsOwnsObjects = false)
        : TLz_Node(nullptr), TLzNodeItems<TLzConstraintColumn>(IsOwnsObjects)
    {
    }

    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    TLzConstraintColumnEnumerator GetEnumerator() const { return TLzConstraintColumnEnumerator(this); }
};

class TLzConstraintList;
using TLzConstraintEnumerator = TLzListEnumerator<TLzConstraintList, TLzConstraint>;

// Constraints one after another: a column's follow each other as they are, a table's are joined
// by the commas written between them.
class TLzConstraintList : public TLz_Node, public TLzNodeItems<TLzConstraint> {
public:
    // Both out of line: freeing owned constraints (also when construction fails) needs their
    // whole class, which this header only names.
    explicit TLzConstraintList(bool IsOwnsObjects = false);
    ~TLzConstraintList() override;

    TLzConstraint* GetConstraint(int i) const { return Items(i); }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    TLzConstraintEnumerator GetEnumerator() const { return TLzConstraintEnumerator(this); }
};
