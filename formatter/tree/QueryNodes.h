// The query nodes that a SELECT ... FROM needs: constants, select-list targets, FROM items and
// the query record itself (query block or set operation).
#pragma once

#include <string>

#include "tree/Node.h"

class TLz_AliasClause;
class TLz_Attr;
class TLz_DummyNode;
class TLz_MssqlPivotTable;
class TLz_SelectDistinct;

class TLz_Const : public TLz_Node {
public:
    explicit TLz_Const(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_Const; }
    bool DropsWithArena() const noexcept override { return LzPlainNodeDrops(this); }

    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    TSourceToken* GetStartToken() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The token a walk of this constant takes as both its first and its last, when the walk
    // visits that one token and nothing else; null otherwise.
    TSourceToken* OnlyWalkedToken() const;

    // First: it fills the two bytes the base leaves in its last word.
    TNodeTag valtype = T_Invalid;
    TSourceToken* valtoken = nullptr;
    // MySQL's INTERVAL value unit (valtype T_MySQLInterval): its keyword, value and unit, nil for
    // any other constant. Held in the class's rare record: a long select list holds a constant
    // for every number and string, and hardly any is an interval.
    TSourceToken* IntervalToken() const { return Interval() ? Interval()->interval : nullptr; }
    TLz_Node* IntervalValue() const { return Interval() ? Interval()->value : nullptr; }
    TSourceToken* IntervalUnit() const { return Interval() ? Interval()->unit : nullptr; }
    void SetInterval(TSourceToken* interval, TLz_Node* value, TSourceToken* unit);

protected:
    TSourceToken* SoleRawToken() const override { return valtoken; }

private:
    struct TLzConstInterval : TLzNodeClassRare {
        TSourceToken* interval = nullptr;
        TLz_Node* value = nullptr;
        TSourceToken* unit = nullptr;
    };
    const TLzConstInterval* Interval() const { return static_cast<const TLzConstInterval*>(ClassRare()); }
    std::u16string Text(bool pretty);
    // Kinds written as all their raw tokens.
    bool AllRawTokens() const;
};

class TLz_ResTarget : public TLz_Node {
public:
    explicit TLz_ResTarget(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_ResTarget; }
    bool DropsWithArena() const noexcept override { return LzPlainNodeDrops(this); }
    TLz_ResTarget* AsResTarget() override { return this; }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // First: it fills the two bytes the base leaves in its last word.
    bool withas = false;
    TLz_Node* val = nullptr;
    TLz_AliasClause* aliascluase = nullptr;
};

class TLz_TableRef : public TLz_Node {
public:
    explicit TLz_TableRef(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_TableRef; }
    ~TLz_TableRef() override;
    bool DropsWithArena() const noexcept override
    {
        return LzPlainNodeDrops(this) && (!FParts || LzNodeArenaMemory(FParts.get()));
    }
    TLz_TableRef* AsTableRef() override { return this; }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // First: the flags fill the bytes the base leaves in its last word.
    bool IsTable : 1 = false;  // written as TABLE ( ... ) or ONLY ( ... )
    bool _IsFunction : 1 = false;
    bool _haswith : 1 = true;
    bool _withBeforeAlias : 1 = false;
    TLz_Node* name = nullptr;
    TLz_Attr* alias = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_AliasClause* _newalias = nullptr;
    // The column list of an INSERT's target, kept in the reference itself: a data load writes
    // one with every row.
    TSourceToken* stInsertLparen() const { return fInsertLparen; }
    TLz_List* lstInsertColumns() const { return fInsertColumns; }
    TSourceToken* stInsertRparen() const { return fInsertRparen; }
    void SetstInsertLparen(TSourceToken* v) { fInsertLparen = v; }
    void SetlstInsertColumns(TLz_List* v) { fInsertColumns = v; }
    void SetstInsertRparen(TSourceToken* v) { fInsertRparen = v; }

    // The parts a plain table's reference has none of: TABLE ( ... ) and ONLY ( ... ), hints,
    // samples, flashback, partitions, pivots, row patterns and a table function's parameters.
    TSourceToken* stTable() const { return Part(&TLzTableRefParts::stTable); }
    TSourceToken* stOnlyOuter() const { return Part(&TLzTableRefParts::stOnlyOuter); }
    TSourceToken* stTableLparen() const { return Part(&TLzTableRefParts::stTableLparen); }
    TSourceToken* stTableRparen() const { return Part(&TLzTableRefParts::stTableRparen); }
    TLz_Node* ndPxGranule() const { return Part(&TLzTableRefParts::ndPxGranule); }
    TLz_Node* ndTableSample() const { return Part(&TLzTableRefParts::ndTableSample); }
    TLz_Node* ndFlashbackClause() const { return Part(&TLzTableRefParts::ndFlashbackClause); }
    TLz_Node* ndpartition_extension_clause() const { return Part(&TLzTableRefParts::ndpartition_extension_clause); }
    TLz_List* funcparamslist() const { return Part(&TLzTableRefParts::funcparamslist); }
    TLz_List* mshintlist() const { return Part(&TLzTableRefParts::mshintlist); }
    TLz_Node* ndMssqlTableExtras() const { return Part(&TLzTableRefParts::ndMssqlTableExtras); }
    TLz_MssqlPivotTable* ndPivotTable() const { return Part(&TLzTableRefParts::ndPivotTable); }
    TLz_Node* ndRowPattern() const { return Part(&TLzTableRefParts::ndRowPattern); }
    TLz_List* lstMySQLHints() const { return Part(&TLzTableRefParts::lstMySQLHints); }
    void SetstTable(TSourceToken* v) { SetPart(&TLzTableRefParts::stTable, v); }
    void SetstOnlyOuter(TSourceToken* v) { SetPart(&TLzTableRefParts::stOnlyOuter, v); }
    void SetstTableLparen(TSourceToken* v) { SetPart(&TLzTableRefParts::stTableLparen, v); }
    void SetstTableRparen(TSourceToken* v) { SetPart(&TLzTableRefParts::stTableRparen, v); }
    void SetndPxGranule(TLz_Node* v) { SetPart(&TLzTableRefParts::ndPxGranule, v); }
    void SetndTableSample(TLz_Node* v) { SetPart(&TLzTableRefParts::ndTableSample, v); }
    void SetndFlashbackClause(TLz_Node* v) { SetPart(&TLzTableRefParts::ndFlashbackClause, v); }
    void Setndpartition_extension_clause(TLz_Node* v) { SetPart(&TLzTableRefParts::ndpartition_extension_clause, v); }
    void Setfuncparamslist(TLz_List* v) { SetPart(&TLzTableRefParts::funcparamslist, v); }
    void Setmshintlist(TLz_List* v) { SetPart(&TLzTableRefParts::mshintlist, v); }
    void SetndMssqlTableExtras(TLz_Node* v) { SetPart(&TLzTableRefParts::ndMssqlTableExtras, v); }
    void SetndPivotTable(TLz_MssqlPivotTable* v) { SetPart(&TLzTableRefParts::ndPivotTable, v); }
    void SetndRowPattern(TLz_Node* v) { SetPart(&TLzTableRefParts::ndRowPattern, v); }
    void SetlstMySQLHints(TLz_List* v) { SetPart(&TLzTableRefParts::lstMySQLHints, v); }

private:
    TSourceToken* fInsertLparen = nullptr;
    TLz_List* fInsertColumns = nullptr;
    TSourceToken* fInsertRparen = nullptr;
    // A join chain holds a reference for each of its tables, most of them a name and an alias:
    // the rarer parts stand in one record, cut beside the reference when the first is set.
    struct TLzTableRefParts {
        TSourceToken* stTable = nullptr;  // TABLE or ONLY
        TSourceToken* stOnlyOuter = nullptr;  // ONLY or OUTER ( table ) of a typed table's hierarchy
        TSourceToken* stTableLparen = nullptr;
        TSourceToken* stTableRparen = nullptr;
        TLz_Node* ndPxGranule = nullptr;
        TLz_Node* ndTableSample = nullptr;
        TLz_Node* ndFlashbackClause = nullptr;
        TLz_Node* ndpartition_extension_clause = nullptr;
        TLz_List* funcparamslist = nullptr;
        TLz_List* mshintlist = nullptr;
        TLz_Node* ndMssqlTableExtras = nullptr;
        TLz_MssqlPivotTable* ndPivotTable = nullptr;
        TLz_Node* ndRowPattern = nullptr;
        TLz_List* lstMySQLHints = nullptr;
    };
    struct TLzPartsDelete {
        void operator()(TLzTableRefParts* p) const noexcept;
    };
    template <class T>
    T Part(T TLzTableRefParts::*field) const
    {
        return FParts ? (*FParts).*field : nullptr;
    }
    template <class T, class V>
    void SetPart(T TLzTableRefParts::*field, V v)
    {
        if (v || FParts)
            Parts().*field = v;
    }
    TLzTableRefParts& Parts();
    std::unique_ptr<TLzTableRefParts, TLzPartsDelete> FParts;
};

class TLz_SelectStmt : public TLz_Node {
public:
    explicit TLz_SelectStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_SelectStmt; }
    bool DropsWithArena() const noexcept override { return LzPlainNodeDrops(this); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    static void VisitHolder(TLz_DummyNode* holder, TLzVisitorAbs* pVisitor);
    static void VisitLocking(TLz_Node* clause, TLzVisitorAbs* pVisitor);
    // WINDOW, then each definition's comma, name and window.
    static void VisitWindowClause(TLz_DummyNode* clause, TLzVisitorAbs* pVisitor);

    // Query block.
    TSourceToken* SelectToken = nullptr;
    TLz_SelectDistinct* SelectDistinct = nullptr;
    TLz_List* targetList = nullptr;
    TLz_List* intoclause = nullptr;
    TLz_DummyNode* _intoclauseNode = nullptr;
    bool _isbulkinto = false;
    TLz_List* fromClause = nullptr;
    TLz_DummyNode* _fromClauseNode = nullptr;
    TLz_Node* whereClause = nullptr;
    TLz_DummyNode* _whereClauseNode = nullptr;
    TLz_Node* hierarchial_query_clause = nullptr;
    TLz_DummyNode* _groupClausenode = nullptr;
    TLz_List* groupClause = nullptr;
    TLz_DummyNode* _havingClauseNode = nullptr;
    TLz_Node* havingClause = nullptr;
    TLz_List* sortClause = nullptr;
    TLz_DummyNode* _sortclauseNode = nullptr;
    TLz_Node* forUpdate = nullptr;
    TLz_DummyNode* _ndSubqueryRestrictionClause = nullptr;
    TSourceToken* _stWith = nullptr;
    // The PL/SQL functions and procedures declared after WITH (Oracle), a statement of their own
    // grammar that lays itself out; nil otherwise.
    TLz_Node* _ndWithDeclarations = nullptr;
    TLz_List* _lstCommon_table_expressions = nullptr;
    int subqueryNested = 0;
    int subqueryNestedBeforeOrderby = 0;
    // Clauses of the dialects and trailing clauses (MergeSelectOptions files the latter).
    TLz_Node* topclause = nullptr;
    TLz_Node* _selectlimitclause = nullptr;
    TLz_Node* mssqlforclause = nullptr;
    TLz_Node* computeclause = nullptr;
    TLz_Node* _selectOption = nullptr;
    TLz_DummyNode* _ndFetchFirst = nullptr;
    TLz_DummyNode* _ndOptimizeFor = nullptr;
    TLz_DummyNode* _ndIsolationClause = nullptr;
    TLz_Node* _ndValueClause = nullptr;
    TLz_Node* _ndMysqlSelectHints = nullptr;
    // WINDOW name AS (definition), ...: token1 WINDOW, list1 the definitions, each a holder with token1
    // the name and node1 the window (a TLz_AnalyticFunction whose OVER is the AS).
    TLz_DummyNode* _ndWindowClause = nullptr;
    // Oracle's MODEL clause after GROUP BY and HAVING, a node of the dialect's that writes and
    // lays itself out; nil otherwise.
    TLz_Node* _ndModelClause = nullptr;
    TSourceToken* _stCommaBeforeWith = nullptr;
    bool _isIntoAfterFrom = false;

    // Set operation.
    TSelectSetType op = sltNone;
    TSourceToken* _settoken = nullptr;
    TLz_Node* larg = nullptr;
    TLz_Node* rarg = nullptr;
    TSourceToken* _all = nullptr;

    // The trailing clauses of a DB2 query, numbered from 1 in the order written and filed by kind.
    void setRead_update_optimize_isolation(TLz_List* pList);
    TLz_List* _lstRead_update_optimize_isolation = nullptr;
};
