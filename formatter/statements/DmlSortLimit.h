// MySQL's ORDER BY and LIMIT after the WHERE of UPDATE and DELETE. The statement holds one of
// these, reads it from its parse record, and asks it for the clauses' texts, their part in the
// description and the XML, the lines they start and the layout and walk of their items.
#pragma once

#include <string>

class TCustomSqlStatement;
class TLz_DummyNode;
class TLz_Node;
class TLz_SelectLimitClause;
class TLzOrderByList;
class TLzVisitorAbs;
class TSourceToken;

class TLzDmlSortLimit {
public:
    void Clear();
    // The record's ORDER BY holder (ORDER and BY its raw tokens, the items its list) and LIMIT
    // node; either may be nullptr. The items become order-by entries owned by S.
    void Read(TCustomSqlStatement* S, TLz_DummyNode* sort, TLz_Node* limit);

    // The items joined by the ORDER BY list style (each separator as written, else ",").
    std::u16string SortClauseText();
    void SetSortClauseText(const std::u16string& v) { fSortClauseText = v; }
    std::u16string SortClauseAsPrettyText();
    // The LIMIT clause after its keyword, as laid out.
    std::u16string limitclauseText();
    void SetlimitclauseText(const std::u16string& v) { flimitclauseText = v; }

    // "Order by ..." and "limit ..." each on a line of its own after the description so far.
    std::u16string AddToDescription(std::u16string s);
    std::u16string AsXmlText();

    void LineBreaks();
    void PadKeywords(int width);
    void Layout(TCustomSqlStatement* S);
    // ORDER, BY, the items with their separators, then LIMIT and the clause.
    void Visit(TLzVisitorAbs* pVisitor);

    TSourceToken* OrderKeyword() const;
    TSourceToken* LimitKeyword() const;

    TLzOrderByList* SortClause = nullptr;
    TLz_SelectLimitClause* limitClause = nullptr;

private:
    std::u16string SortText(bool pretty);

    TLz_DummyNode* fSortHolder = nullptr;
    std::u16string fSortClauseText;
    std::u16string flimitclauseText;
};
