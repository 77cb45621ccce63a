/*
 * Builds the plain and pretty text of constraint columns and of the two lists, and walks them for
 * a visitor. A separator token belongs to the item after it, as that item's TokenBefore, so the
 * loops that use these tokens look one item ahead. In a constraint list the level of the current
 * item decides whether a separator follows it.
 */
#include "tree/ConstraintLists.h"

#include "core/LzText.h"
#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "tree/DdlNodes.h"

std::u16string TLzConstraintColumn::GetAsText()
{
    std::u16string s = ColumnName ? ColumnName->AsText() : std::u16string();
    // The blank comes with the sort order, so a column without one ends at its name: "id DESC"
    // against "id".
    if (_stSortOrder)
        s += u" " + _stSortOrder->AsText();
    return s;
}

std::u16string TLzConstraintColumn::GetAsPrettyText()
{
    std::u16string s = ColumnName ? ColumnName->AsPrettyText() : std::u16string();
    if (_stSortOrder)
        s += u" " + _stSortOrder->AsPrettyText();
    return s;
}

void TLzConstraintColumn::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(ColumnName, pVisitor);
        LzVisit(_stSortOrder, pVisitor);
    });
}

std::u16string TLzConstraintColumnList::GetAsText()
{
    std::u16string s;
    // Plain text writes its own comma before each item but the first, giving "a,b,c", and needs no
    // separator tokens.
    for (int i = 0; i < Count(); ++i)
        s += (i > 0 ? u"," : u"") + Items(i)->AsText();
    return s;
}

std::u16string TLzConstraintColumnList::GetAsPrettyText()
{
    std::u16string s;
    for (int i = 0; i < Count(); ++i) {
        s += Items(i)->AsText();
        // The bound must be tested first, because Items throws on an index past the end.
        if (i + 1 < Count())
            if (TSourceToken* sep = Items(i + 1)->TokenBefore)
                s += sep->AsPrettyText();
    }
    return s;
}

void TLzConstraintColumnList::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (int i = 0; i < Count(); ++i) {
            LzVisit(Items(i), pVisitor);
            if (i + 1 < Count())
                LzVisit(Items(i + 1)->TokenBefore, pVisitor);
        }
    });
}

// Column constraints follow one another as they are (each text begins with its own blanks);
// a table constraint that is not the last is followed by the next one's comma, which in the
// pretty text ends its line.
TLzConstraintList::TLzConstraintList(bool IsOwnsObjects)
    : TLz_Node(nullptr), TLzNodeItems<TLzConstraint>(IsOwnsObjects)
{
}

TLzConstraintList::~TLzConstraintList() = default;

std::u16string TLzConstraintList::GetAsText()
{
    std::u16string s;
    for (int i = 0; i < Count(); ++i) {
        s += Items(i)->AsText();
        if (i + 1 < Count() && Items(i)->ConstraintLevel == clTable)
            if (TSourceToken* sep = Items(i + 1)->TokenBefore)
                s += sep->AsText();
    }
    return s;
}

std::u16string TLzConstraintList::GetAsPrettyText()
{
    std::u16string s;
    for (int i = 0; i < Count(); ++i) {
        s += Items(i)->AsPrettyText();
        if (i + 1 < Count() && Items(i)->ConstraintLevel == clTable) {
            // The comma is appended before the line break is ensured, so it ends the line of its
            // own constraint. Without a token a single blank keeps the two constraints apart.
            if (TSourceToken* sep = Items(i + 1)->TokenBefore)
                s = EnsureTrailingLineBreak(s + sep->AsPrettyText());
            else
                s += u" ";
        }
    }
    return s;
}

void TLzConstraintList::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (int i = 0; i < Count(); ++i) {
            LzVisit(Items(i), pVisitor);
            // Same condition as in the text methods, so a column constraint's follower is visited
            // without its TokenBefore.
            if (i + 1 < Count() && Items(i)->ConstraintLevel == clTable)
                LzVisit(Items(i + 1)->TokenBefore, pVisitor);
        }
    });
}
