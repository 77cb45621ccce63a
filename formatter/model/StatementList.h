// TLzStatementList: the ordered list of statements. Slots may be emptied (SetStatement(i,
// nullptr)) and keep their place. An owning list frees what it removes, clears or holds at its end.
#pragma once

#include <stdexcept>
#include <vector>

#include "tree/Node.h"

class TCustomSqlStatement;
class TLzStatementList;

class TLzStatementEnumerator {
public:
    explicit TLzStatementEnumerator(TLzStatementList* list) : lcList(list) {}
    // Advances and answers true while an item is left; answers false without moving at the end.
    bool MoveNext();
    TCustomSqlStatement* Current() const;
    int lcIndex = -1;
    TLzStatementList* lcList;
};

class TLzStatementList : public TLz_Node {
public:
    explicit TLzStatementList(bool IsOwnObject);
    ~TLzStatementList() override;

    int Count() const { return static_cast<int>(fcList.size()); }
    void Add(TCustomSqlStatement* pcStmt) { fcList.push_back(pcStmt); }
    void Insert(int position, TCustomSqlStatement* pcStmt);
    TCustomSqlStatement* First() const { return GetStatement(0); }
    int IndexOf(const TCustomSqlStatement* pcStmt) const;
    // Index errors throw std::out_of_range; the list is unchanged.
    TCustomSqlStatement* GetStatement(int index) const;
    void SetStatement(int index, TCustomSqlStatement* pcStmt);
    TCustomSqlStatement* Extract(int index);
    TCustomSqlStatement* ExtractFirst() { return Extract(0); }
    void Remove(int index);
    void Clear();
    TLzStatementEnumerator GetEnumerator() { return TLzStatementEnumerator(this); }
    bool OwnsObjects() const { return FOwnsObjects; }

    TSourceToken* GetEndToken() override;
    TSourceToken* GetStartToken() override;

private:
    void Check(int index) const;
    void Free(TCustomSqlStatement* s) const;

    std::vector<TCustomSqlStatement*> fcList;
    bool FOwnsObjects;
};
