/*
 * Keeps statements in order as plain pointers and deletes them only if the list was made as their
 * owner. Free is where that flag is tested; Remove and Clear go through it, and the destructor
 * through Clear. Positions passed in are checked before use, and a bad one throws
 * std::out_of_range.
 */
#include "model/StatementList.h"

#include <algorithm>
#include <string>

#include "model/CustomSqlStatement.h"

bool TLzStatementEnumerator::MoveNext()
{
    // At the end the index stays on the last statement, so Current still answers it.
    if (lcIndex < lcList->Count() - 1) {
        ++lcIndex;
        return true;
    }
    return false;
}

TCustomSqlStatement* TLzStatementEnumerator::Current() const { return lcList->GetStatement(lcIndex); }

TLzStatementList::TLzStatementList(bool IsOwnObject) : TLz_Node(nullptr), FOwnsObjects(IsOwnObject) {}

TLzStatementList::~TLzStatementList() { Clear(); }

void TLzStatementList::Check(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("statement list index out of bounds (" + std::to_string(index) + ")");
}

void TLzStatementList::Free(TCustomSqlStatement* s) const
{
    if (FOwnsObjects) delete s;
}

void TLzStatementList::Insert(int position, TCustomSqlStatement* pcStmt)
{
    // Unlike Check, this allows position == Count(), which appends.
    if (position < 0 || position > Count())
        throw std::out_of_range("statement list index out of bounds (" + std::to_string(position) + ")");
    fcList.insert(fcList.begin() + position, pcStmt);
}

int TLzStatementList::IndexOf(const TCustomSqlStatement* pcStmt) const
{
    const auto it = std::find(fcList.begin(), fcList.end(), pcStmt);
    return it == fcList.end() ? -1 : static_cast<int>(it - fcList.begin());
}

TCustomSqlStatement* TLzStatementList::GetStatement(int index) const
{
    Check(index);
    return fcList[static_cast<std::size_t>(index)];
}

void TLzStatementList::SetStatement(int index, TCustomSqlStatement* pcStmt)
{
    Check(index);
    // The replaced statement is not freed, even by an owning list.
    fcList[static_cast<std::size_t>(index)] = pcStmt;
}

TCustomSqlStatement* TLzStatementList::Extract(int index)
{
    Check(index);
    TCustomSqlStatement* s = fcList[static_cast<std::size_t>(index)];
    fcList.erase(fcList.begin() + index);
    return s;
}

void TLzStatementList::Remove(int index)
{
    Check(index);
    TCustomSqlStatement* s = fcList[static_cast<std::size_t>(index)];
    // Erases the first entry holding this pointer: if it stands at 0 and 2, Remove(2) takes out
    // position 0.
    const int first = IndexOf(s);
    fcList.erase(fcList.begin() + first);
    Free(s);
}

void TLzStatementList::Clear()
{
    std::vector<TCustomSqlStatement*> items;
    // The list is already empty while the statements are being deleted.
    items.swap(fcList);
    for (TCustomSqlStatement* s : items) Free(s);
}

TSourceToken* TLzStatementList::GetEndToken()
{
    if (fcList.empty() || !fcList.back()) return nullptr;
    return fcList.back()->EndToken();
}

TSourceToken* TLzStatementList::GetStartToken()
{
    if (fcList.empty() || !fcList.front()) return nullptr;
    return fcList.front()->StartToken();
}
