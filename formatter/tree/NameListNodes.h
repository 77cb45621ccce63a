// Two small list nodes of comma-separated names: TLzNameList over a list of plain name tokens
// (grants, declarations) and TLz_AttrList of dotted names (constraint and ALTER TABLE column
// lists, object lists of GRANT and DROP PROCEDURE), with TLz_AttrEnumerator. The separator
// before each item (its comma) is the item's TokenBefore.
#pragma once

#include <string>
#include <vector>

#include "tree/DottedName.h"
#include "tree/Node.h"

class TLzNameList : public TLz_Node {
public:
    // A node without owner over the given list; the list is not owned.
    explicit TLzNameList(TLz_List* pnamelist);
    ~TLzNameList() override;

    int Count() const;
    // Item piIndex, which must be a token (nil for a node item).
    TSourceToken* GetName(int piIndex) const;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The commas between the names take the create-table field list's style.
    void ppv3_linebreak() override;

    TLz_List* fcList;
};

class TLz_AttrList;

class TLz_AttrEnumerator {
public:
    explicit TLz_AttrEnumerator(TLz_AttrList* pList) : lcList(pList) {}
    bool MoveNext();
    TLz_Attr* GetCurrent() const;

    int lcIndex = -1;
    TLz_AttrList* lcList;
};

class TLz_AttrList : public TLz_Node {
public:
    explicit TLz_AttrList(bool IsOwnerObjects);
    ~TLz_AttrList() override;

    int Count() const { return static_cast<int>(fcList.size()); }
    TLz_Attr* GetAttr(int piIndex) const { return fcList.at(static_cast<std::size_t>(piIndex)); }
    void Add(TLz_Attr* pcAttr) { fcList.push_back(pcAttr); }
    void Insert(int piPos, TLz_Attr* pcAttr);
    int IndexOf(const TLz_Attr* pcAttr) const;
    // Removes the item without freeing it.
    TLz_Attr* Extract(int piIndex);
    // Removes the item, freeing it when the list owns its items.
    void Remove(int piIndex);
    void Clear();
    // Frees every item whatever the ownership; the list is not owning afterwards.
    void ClearAndFree();
    bool IsOwnerObjects() const { return FOwnsObjects; }
    TLz_AttrEnumerator GetEnumerator() { return TLz_AttrEnumerator(this); }

    // Gives the last name part of every item the object kind.
    void setDBObjectType(TDBObjType pType);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;

private:
    std::vector<TLz_Attr*> fcList;
    bool FOwnsObjects;
};
