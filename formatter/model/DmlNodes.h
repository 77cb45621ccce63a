// The parse records of INSERT, UPDATE, DELETE and MERGE, the source of a single-table INSERT
// (TLzinsert_rest), and the two clause nodes of the Oracle multi-table INSERT: one INTO clause
// (TLz_InsertIntoValue) and one WHEN ... THEN branch (TLz_InsertCondition). The records are plain
// holders the grammar fills; their statements read, write, walk and lay them out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tree/Node.h"

class TCustomSqlStatement;
class TLz_AliasClause;
class TLz_Attr;
class TLz_DummyNode;
class TLz_TableRef;
class TLzFieldList;
class TLzTable;

class TLzinsert_rest : public TLz_Node {
public:
    explicit TLzinsert_rest(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}
    bool DropsWithArena() const noexcept override { return LzPlainNodeDrops(this); }

    TLz_List* targetList = nullptr;   // VALUES ( items ): TLz_ResTarget values
    TLz_List* columnList = nullptr;
    TLz_Node* selectStmt = nullptr;   // the query source
    TSourceToken* _stValues = nullptr;  // VALUES of the function and record forms
    TLz_Node* _ndFuncTable = nullptr;
    TLz_Attr* _ndRecordName = nullptr;
    TLz_List* _lstMultiTarget = nullptr;  // VALUES ( row ), ( row ): TLz_RowValueExpressionListNode rows
    TLz_Node* execstmt = nullptr;         // T-SQL INSERT ... EXECUTE: the wrapped EXECUTE statement
    bool _IsMssqlDefaultValues = false;   // T-SQL DEFAULT VALUES
};

class TLz_InsertStmt : public TLz_Node {
public:
    explicit TLz_InsertStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_InsertStmt; }
    bool DropsWithArena() const noexcept override { return LzPlainNodeDrops(this) && LzTextInPlace(relname); }

    std::u16string relname;
    TLz_List* cols = nullptr;
    TLz_List* targetList = nullptr;
    TLz_List* columnList = nullptr;
    TLz_Node* selectStmt = nullptr;
    TLz_Node* execStmt = nullptr;
    TLz_Node* InsertStmt_expr = nullptr;
    TLz_Node* returningClause = nullptr;
    TLz_Attr* alias = nullptr;
    bool WithInto = true;
    TLz_TableRef* _tableref = nullptr;
    TLzinsert_rest* _insert_restnode = nullptr;
    TSourceToken* _stSet = nullptr;
    TLz_List* _lstSetColumns = nullptr;
    bool _IsMssqlDefaultValues = false;
    TLz_List* _lstMultiTarget = nullptr;
    TLz_DummyNode* _ndIsolationClause = nullptr;
    TLz_Node* _ndIncludeColumns = nullptr;
    TSourceToken* _stValues = nullptr;
    TLz_Node* _ndFuncTable = nullptr;
    TLz_Node* _ndOutputClause = nullptr;
    TLz_Node* _ndTopClause = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stCommaBeforeWith = nullptr;
    TLz_List* _lstCommon_table_expressions = nullptr;
    TLz_Node* _ndOptionClause = nullptr;
    TLz_Attr* _ndRecordName = nullptr;
    TLz_List* _lstInsertIntoValues = nullptr;
    TSourceToken* _stAll_OR_First = nullptr;
    TSourceToken* _stElse = nullptr;
    TLz_List* _lstInsert_clause_when_then_list = nullptr;
    // MySQL: LOW_PRIORITY, DELAYED or HIGH_PRIORITY, and IGNORE after the verb; the
    // [AS row] ON DUPLICATE KEY UPDATE clause (token1 ON .. token4 UPDATE, list1 the assignments,
    // node1 the row alias: token1 AS, token2 its name, token3 and token4 the parentheses of list1).
    TSourceToken* _stPriority = nullptr;
    TSourceToken* _stIgnore = nullptr;
    TLz_DummyNode* _ndOnDuplicate = nullptr;
};

class TLz_UpdateStmt : public TLz_Node {
public:
    explicit TLz_UpdateStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_UpdateStmt; }

    // MySQL's LOW_PRIORITY and IGNORE after UPDATE: the words are the holder's raw tokens.
    TLz_DummyNode* _ndMySQLModifiers = nullptr;

    TLz_Node* UpdateStmt_expr = nullptr;
    TLz_Attr* alias = nullptr;
    TLz_List* targetList = nullptr;
    TLz_Node* whereClause = nullptr;
    TLz_DummyNode* _whereClauseNode = nullptr;
    TLz_Node* returningClause = nullptr;
    TLz_TableRef* _tableref = nullptr;
    TLz_List* _tablerefs = nullptr;
    TLz_List* _fromlist = nullptr;
    TLz_DummyNode* _fromlistnode = nullptr;
    TLz_Node* _limitClause = nullptr;
    TLz_DummyNode* _sortclausenode = nullptr;
    TLz_DummyNode* _ndIsolationClause = nullptr;
    TLz_Node* _ndIncludeColumns = nullptr;
    TLz_Node* _ndOutputClause = nullptr;
    TLz_Node* _ndTopClause = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stCommaBeforeWith = nullptr;
    TLz_List* _lstCommon_table_expressions = nullptr;
    TLz_Node* _ndOptionClause = nullptr;
};

class TLz_DeleteStmt : public TLz_Node {
public:
    explicit TLz_DeleteStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_DeleteStmt; }

    // MySQL's LOW_PRIORITY, QUICK and IGNORE after DELETE: the words are the holder's raw tokens.
    TLz_DummyNode* _ndMySQLModifiers = nullptr;

    TLz_Node* DeleteStmt_expr = nullptr;
    TLz_Node* whereClause = nullptr;
    TLz_DummyNode* _whereClauseNode = nullptr;
    TLz_DummyNode* _sortclausenode = nullptr;
    TLz_Node* returningClause = nullptr;
    TLz_Attr* alias = nullptr;
    bool ignorefrom = false;
    TLz_TableRef* _tableref = nullptr;
    TLz_List* _fromlist = nullptr;
    TLz_List* _lstDeletedTables = nullptr;
    TLz_List* _lstRefTables = nullptr;
    TLz_DummyNode* _fromlistnode = nullptr;
    TSourceToken* _stDelete = nullptr;
    TSourceToken* _stFrom = nullptr;
    TSourceToken* _stUsing = nullptr;
    TLz_Node* _limitClause = nullptr;
    TLz_DummyNode* _ndIsolationClause = nullptr;
    TLz_Node* _ndIncludeColumns = nullptr;
    TLz_List* _lstAssignmentClauses = nullptr;
    TLz_Node* _ndOutputClause = nullptr;
    TLz_Node* _ndTopClause = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stCommaBeforeWith = nullptr;
    TLz_List* _lstCommon_table_expressions = nullptr;
    TLz_Node* _ndOptionClause = nullptr;
    TLz_List* _lstTargetList = nullptr;
};

class TLz_MergeStmt : public TLz_Node {
public:
    // Makes the two WHEN holders, owned by the record; WHEN MATCHED counts as written first.
    explicit TLz_MergeStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _kwMerge = nullptr;
    TSourceToken* _kwInto = nullptr;
    TSourceToken* _kwUsing = nullptr;
    TSourceToken* _kwOn = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stCommaBeforeWith = nullptr;
    TLz_DummyNode* _NdWhenMatchedThan = nullptr;
    TLz_DummyNode* _NdWhenNotMatchedThen = nullptr;
    TLz_Attr* _NdUsingName = nullptr;
    TLz_Node* _NdUsingQuery = nullptr;
    TLz_AliasClause* _AlsUsingAlias = nullptr;
    TLz_TableRef* _ndTableRef1 = nullptr;
    TLz_TableRef* _ndTableRef2 = nullptr;
    TLz_Node* _NdConditionExpr = nullptr;
    TLz_List* _ndMergeWhenClauses = nullptr;
    TLz_DummyNode* _ndElseIgnore = nullptr;
    bool isMatchFirst = true;
    TLz_List* _lstMergeClause = nullptr;
    TLz_Node* _ndTopClause = nullptr;
    TLz_Node* _ndOutputClause = nullptr;
    TLz_Node* _ndQueryHint = nullptr;
    TLz_List* _lstCommon_table_expressions = nullptr;
};

// One INTO clause of a multi-table INSERT: INTO target [( columns )] [VALUES ( values )].
class TLz_InsertIntoValue : public TLz_Node {
public:
    explicit TLz_InsertIntoValue(TLzComponent* AOwner = nullptr);
    ~TLz_InsertIntoValue() override;

    // Made on first use; they refer to fields the statement owns.
    TLzFieldList& Fields();
    TLzFieldList& Values();
    bool HasValues() const;

    // Reads the target and the lists into the model of statement S; false when the clause has
    // no target table.
    bool DoParse(TCustomSqlStatement* S);

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override {}

    TSourceToken* _stInto = nullptr;
    TLz_Node* _ndValue = nullptr;  // a TLzinsert_rest, or nil without VALUES
    TLz_TableRef* _ndInsertTarget = nullptr;
    TLzTable* Table = nullptr;

private:
    std::unique_ptr<TLzFieldList> fFields;
    std::unique_ptr<TLzFieldList> fValues;
};

// One WHEN condition THEN into-clauses branch of a conditional multi-table INSERT.
class TLz_InsertCondition : public TLz_Node {
public:
    explicit TLz_InsertCondition(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}

    // Reads the condition and the INTO clauses; false when an INTO clause could not be read.
    bool DoParse(TCustomSqlStatement* S);

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TSourceToken* _stWhen = nullptr;
    TSourceToken* _stThen = nullptr;
    TLz_Node* _ndCondition = nullptr;
    TLz_List* _lstInsertIntoValues = nullptr;
};

// Each value of a list of TLz_ResTarget items read into a new field (alias marks kept), appended
// to `into`. The fields belong to `owner`, S when none is given.
void ResTargetsToFields(TCustomSqlStatement* S, TLz_List* targets, TLzFieldList& into, TLzComponent* owner = nullptr);

// Each assignment (column = value) of a list read into a new field owned by S, with the comma
// before it, appended to `into`.
void AssignmentsToFields(TCustomSqlStatement* S, TLz_List* assignments, TLzFieldList& into);

class TLz_RowValueExpressionListNode;
// One parenthesised VALUES row as a new field list that does not own its fields: a field (owned
// by `owner`) a value, the row's parentheses and the comma before it (TokenBefore) as the list's,
// and a T-SQL row's trailing comma as its comma after the last value.
std::unique_ptr<TLzFieldList> RowValueToFieldList(TCustomSqlStatement* S, TLzComponent* owner,
                                                  TLz_RowValueExpressionListNode* row);
class TLzVisitorAbs;
// Walks VALUES rows read by RowValueToFieldList in text order: each row's comma before it (after
// the first), its parentheses and its fields.
void VisitValueRows(std::vector<std::unique_ptr<TLzFieldList>>& rows, TLzVisitorAbs* pVisitor);
