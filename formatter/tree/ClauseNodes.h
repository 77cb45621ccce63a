// Clause nodes of queries that the grammars hang into the query record: sort and group items,
// the LIMIT clause, the join qualifier, the FOR UPDATE clause and the hierarchical-query clause,
// plus MergeSelectOptions, which files trailing clauses into a query record.
#pragma once

#include <string>

#include "tree/Node.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_SelectStmt;

class TLz_SortGroupBy : public TLz_Node {
public:
    explicit TLz_SortGroupBy(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_SortGroupBy; }
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
    // Semantic pass of an expression item; the other kinds have nothing to resolve.
    void doParse(TLzNodeStatement* pSql, TLz_Node* Sender, TLzOwnerLocation pLocation);
    // Whether NULLS FIRST/LAST was written.
    bool HasNulls() const;

    TSourceToken* useOp = nullptr;
    // The operator after USING (ORDER BY a USING <), which MySQL's grammar reads; useOp holds USING.
    TSourceToken* _stUsingOp = nullptr;
    int usenulls = -9999;
    TLz_DummyNode* _usenulls = nullptr;
    TLz_Node* node = nullptr;
    int _type = 1;
    TSourceToken* _stOrder = nullptr;
    TSourceToken* _stof = nullptr;
    TSourceToken* _stInput = nullptr;
    TSourceToken* _stSequence = nullptr;
    TLz_Attr* _ndTablename = nullptr;

private:
    std::u16string Text(bool pretty);
};

class TLz_SelectLimitClause : public TLz_Node {
public:
    explicit TLz_SelectLimitClause(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_SelectLimit_clause;
    }
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string GetAsXmlText() override { return u"<limitclause>" + Text(true) + u"</limitclause>"; }
    // The tokens in text order, without the visitor's frame.
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _offset = nullptr;
    TSourceToken* _rowcount = nullptr;
    TSourceToken* _offsetToken = nullptr;
    TSourceToken* _limitToken = nullptr;
    TSourceToken* _commaToken = nullptr;

private:
    std::u16string Text(bool pretty);
};

class TLz_JoinQual : public TLz_Node {
public:
    explicit TLz_JoinQual(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_joinqual; }
    int joinqualtype = 0;  // 1 USING, 2 ON
    TLz_List* namelist = nullptr;
    TLz_Node* expr = nullptr;
};

class TLz_for_update_clause : public TLz_Node {
public:
    explicit TLz_for_update_clause(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_for_update_clause;
    }
    TLz_List* updatelist = nullptr;
    TLz_DummyNode* waitoption = nullptr;
    int updatetype = 0;
};

class TLz_hierarchial_query_clause : public TLz_Node {
public:
    explicit TLz_hierarchial_query_clause(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_hierarchial_query_clause;
    }
    void setElement(TSourceToken* p_stStart, TSourceToken* p_stWith, TSourceToken* p_stConnect, TSourceToken* p_stBy,
                    TSourceToken* p_stNoCycle, TLz_Node* p_connectby, TLz_Node* p_startwith, bool p_beginstartwith);
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
    void ExecuteAfterVisit(TLz_Node* pNode) override;

    TLz_Node* connectby = nullptr;
    TLz_Node* startwith = nullptr;
    bool _beginstartwith = false;
    TSourceToken* _stStart = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stConnect = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stNoCycle = nullptr;

private:
    std::u16string Text(bool pretty);
};

// One entry of a WITH clause: name [( columns )] AS ( query ).
class TLz_Common_table_expression : public TLz_Node {
public:
    explicit TLz_Common_table_expression(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_Common_table_expression;
    }
    TLz_Attr* _ndTablename = nullptr;
    TSourceToken* _stlparen = nullptr;
    TSourceToken* _strparen = nullptr;
    TSourceToken* _stAs = nullptr;
    TLz_List* _lstNamelist = nullptr;
    TLz_Node* _ndSelect_with_parens = nullptr;
};

// Files the trailing clauses of a query into its record. A second ORDER BY or a second locking
// clause raises std::runtime_error, which ends the parse of the statement. When ORDER BY or the
// locking clause is attached to a parenthesised query, the parenthesis pairs counted so far move
// to subqueryNestedBeforeOrderby.
void MergeSelectOptions(TLz_SelectStmt* select, TLz_List* sortClause, TLz_Node* lockingClause, TLz_Node* limitClause,
                        TLz_Node* unused = nullptr);
