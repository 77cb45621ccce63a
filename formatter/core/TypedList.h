// The shared make of the statement model's typed lists (tables, fields): an ordered list of
// item pointers that does not own its items (they live in their statement's component tree),
// and an enumerator over such a list. Bad indexes throw std::out_of_range; the list is unchanged.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

template <typename T>
class TLzTypedItems {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Whether the list holds memory of its own (it never had an item, or gave its room back).
    bool HasRoom() const { return FItems.capacity() != 0; }
    T* Items(int i) const { return FItems.at(Slot(i)); }
    void Add(T* item) { FItems.push_back(item); }
    // Room for n items: a list filled from a parsed list of known length grows once.
    void Reserve(int n)
    {
        if (n > 0)
            FItems.reserve(static_cast<std::size_t>(n));
    }
    // Inserts before position (0..Count).
    void Insert(int position, T* item)
    {
        if (position < 0 || position > Count())
            throw std::out_of_range("list index out of bounds");
        FItems.insert(FItems.begin() + position, item);
        ++FRevision;
    }
    T* First() const { return Items(0); }
    int IndexOf(const T* item) const
    {
        const auto it = std::find(FItems.begin(), FItems.end(), item);
        return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
    }
    void Set(int i, T* item)
    {
        FItems.at(Slot(i)) = item;
        ++FRevision;
    }
    // Takes the item out of the list without freeing it.
    T* Extract(int i)
    {
        T* item = Items(i);
        FItems.erase(FItems.begin() + i);
        ++FRevision;
        return item;
    }
    T* ExtractFirst() { return Extract(0); }
    // Removes the first slot that holds the item found at i.
    void Remove(int i)
    {
        FItems.erase(FItems.begin() + IndexOf(Items(i)));
        ++FRevision;
    }
    void Clear()
    {
        FItems.clear();
        ++FRevision;
    }
    // Counts the changes other than appending: an index over the items stays valid while it is
    // unchanged and only has to take in the items appended since.
    unsigned Revision() const { return FRevision; }
    typename std::vector<T*>::const_iterator begin() const { return FItems.begin(); }
    typename std::vector<T*>::const_iterator end() const { return FItems.end(); }
    // Frees every item (the list never owns them otherwise) and empties the list.
    void ClearAndFree()
    {
        std::vector<T*> items;
        items.swap(FItems);
        ++FRevision;
        for (T* item : items)
            delete item;
    }

protected:
    static std::size_t Slot(int i) { return i < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(i); }
    std::vector<T*> FItems;
    unsigned FRevision = 0;
};

// Walks a typed list: MoveNext answers true while an item follows, Current is that item.
template <typename L, typename T>
class TLzListEnumerator {
public:
    explicit TLzListEnumerator(const L* list) : lcList(list) {}
    bool MoveNext()
    {
        if (!lcList || lcIndex >= lcList->Count() - 1)
            return false;
        ++lcIndex;
        return true;
    }
    T* Current() const { return lcList->Items(lcIndex); }

    int lcIndex = -1;
    const L* lcList = nullptr;
};
