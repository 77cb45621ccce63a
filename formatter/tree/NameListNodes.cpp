/*
 * Implements two list nodes for names, one over a borrowed token list and one over its own vector
 * of dotted names. Both visit in the same way: PreExecute, then each item followed by the
 * separator stored with the next item, then PostExecute. Whether the dotted names are deleted with
 * their list hangs on the ownership flag, which Remove, Clear and the destructor obey.
 */
#include "tree/NameListNodes.h"

#include <exception>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/SourceToken.h"

TLzNameList::TLzNameList(TLz_List* pnamelist) : TLz_Node(nullptr), fcList(pnamelist) {}

// Only the pointer is dropped; the list itself lives on with whoever owns it.
TLzNameList::~TLzNameList() { fcList = nullptr; }

// A null list counts as empty, which keeps the loops in Iterate and ppv3_linebreak away from
// fcList.
int TLzNameList::Count() const { return fcList ? fcList->Count() : 0; }

TSourceToken* TLzNameList::GetName(int piIndex) const { return fcList->TokenAt(piIndex); }

void TLzNameList::Iterate(TLzVisitorAbs* pVisitor)
{
    if (!pVisitor || !pVisitor->ContinueVisiting)
        return;
    TLzVisitDepthGuard depth(pVisitor);
    try {
        pVisitor->PreExecute(this);
        const int n = Count();
        for (int i = 0; i < n; ++i) {
            if (TLzVisitedAbs* item = fcList->Items(i).object())
                item->Iterate(pVisitor);
            if (i + 1 < n)
                if (TSourceToken* separator = fcList->Items(i + 1).tokenBefore())
                    separator->Iterate(pVisitor);
        }
        // Skipped when a visit above throws, so a visitor can see PreExecute without the matching
        // PostExecute.
        pVisitor->PostExecute(this);
    } catch (const std::exception&) {
        // A failing visit ends this node's visit only.
    }
}

void TLzNameList::ppv3_linebreak()
{
    const int n = Count();
    // Stops one short because the comma is read from the following item: three names give two
    // calls, and a single name gives none.
    for (int i = 0; i + 1 < n; ++i)
        LzFormatLfComma(Locations(), fcList->Items(i + 1).tokenBefore(), GlobalFmtOpt->Createtable_Fieldlist_Style(),
                        GlobalFmtOpt->Createtable_Fieldlist_Comma_option(), 0, 0);
}

// Starts from -1, so two items give 0, then 1, then false with the index left at 1.
bool TLz_AttrEnumerator::MoveNext()
{
    const bool more = lcList && lcIndex < lcList->Count() - 1;
    if (more)
        ++lcIndex;
    return more;
}

// Valid only after MoveNext has returned true; at index -1 the bounds check in GetAttr throws.
TLz_Attr* TLz_AttrEnumerator::GetCurrent() const { return lcList->GetAttr(lcIndex); }

TLz_AttrList::TLz_AttrList(bool IsOwnerObjects) : TLz_Node(nullptr), FOwnsObjects(IsOwnerObjects) {}

TLz_AttrList::~TLz_AttrList() { Clear(); }

void TLz_AttrList::Insert(int piPos, TLz_Attr* pcAttr)
{
    // Positions outside the list are pulled to its ends: with three items, -1 inserts at 0 and 7
    // appends at 3.
    const auto pos = static_cast<std::size_t>(piPos < 0 ? 0 : (piPos > Count() ? Count() : piPos));
    fcList.insert(fcList.begin() + static_cast<std::ptrdiff_t>(pos), pcAttr);
}

int TLz_AttrList::IndexOf(const TLz_Attr* pcAttr) const
{
    for (int i = 0; i < Count(); ++i)
        if (fcList[static_cast<std::size_t>(i)] == pcAttr)
            return i;
    return -1;
}

TLz_Attr* TLz_AttrList::Extract(int piIndex)
{
    // GetAttr throws on a bad index, so the erase below is reached only with a valid one.
    TLz_Attr* item = GetAttr(piIndex);
    fcList.erase(fcList.begin() + piIndex);
    return item;
}

void TLz_AttrList::Remove(int piIndex)
{
    TLz_Attr* item = Extract(piIndex);
    if (FOwnsObjects)
        delete item;
}

void TLz_AttrList::Clear()
{
    std::vector<TLz_Attr*> items;
    // The vector is emptied before any item is deleted, so the list never holds a freed pointer
    // while destructors run.
    items.swap(fcList);
    if (FOwnsObjects)
        for (TLz_Attr* item : items)
            delete item;
}

void TLz_AttrList::ClearAndFree()
{
    // Clear deletes only when this flag is set, so it is raised for the one call.
    FOwnsObjects = true;
    Clear();
    FOwnsObjects = false;
}

void TLz_AttrList::setDBObjectType(TDBObjType pType)
{
    for (TLz_Attr* item : fcList)
        if (TSourceToken* last = item->LastToken())
            last->DBObjType = pType;
}

void TLz_AttrList::Iterate(TLzVisitorAbs* pVisitor)
{
    if (!pVisitor || !pVisitor->ContinueVisiting)
        return;
    TLzVisitDepthGuard depth(pVisitor);
    try {
        pVisitor->PreExecute(this);
        const int n = Count();
        for (int i = 0; i < n; ++i) {
            // The count was taken before the loop; if a visit shortens the list, GetAttr throws
            // and the handler below ends the walk.
            GetAttr(i)->Iterate(pVisitor);
            if (i + 1 < n)
                if (TSourceToken* separator = GetAttr(i + 1)->TokenBefore)
                    separator->Iterate(pVisitor);
        }
        pVisitor->PostExecute(this);
    } catch (const std::exception&) {
        // A failing visit ends this node's visit only.
    }
}

std::u16string TLz_AttrList::GetAsText()
{
    // A stored text takes precedence over the items, so items added later do not show in it; the
    // pretty form is built from the items each time.
    if (!StoredText().empty())
        return StoredText();
    std::u16string r;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        r += GetAttr(i)->AsText();
        if (i + 1 < n)
            if (TSourceToken* separator = GetAttr(i + 1)->TokenBefore)
                r += separator->AsText();
    }
    return r;
}

std::u16string TLz_AttrList::GetAsPrettyText()
{
    std::u16string r;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        r += GetAttr(i)->AsPrettyText();
        if (i + 1 < n)
            if (TSourceToken* separator = GetAttr(i + 1)->TokenBefore)
                r += separator->AsPrettyText();
    }
    return r;
}
