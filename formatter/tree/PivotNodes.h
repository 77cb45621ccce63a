// PIVOT and UNPIVOT after a table source, as T-SQL and Oracle write them: the operator node
// (TLz_MssqlPivotTable: the operator word, the parenthesised clause, the result alias) and the
// clause node (TLz_MssqlPivotClause: what stands inside the parentheses).
//
// T-SQL writes one aggregate, one column after FOR and names or [values] in the IN list. Oracle
// adds: PIVOT XML and UNPIVOT INCLUDE | EXCLUDE NULLS after the operator word; several aggregates,
// each with an optional alias; a parenthesised column list after FOR (and, in UNPIVOT, as the
// value columns); IN items that are expressions with an optional alias (TLz_ResTarget), ANY, or a
// query. Those forms have fields of their own here, nil where the T-SQL form is written.
//
// The nodes hold references into the parse tree; they own nothing.
#pragma once

#include <string>
#include <vector>

#include "tree/Node.h"

class TCustomSqlStatement;
class TLz_Attr;
class TLzTable;
class TLz_TableRef;

class TLz_MssqlPivotClause : public TLz_Node {
public:
    explicit TLz_MssqlPivotClause(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_MssqlPivotClause; }
    bool DropsWithArena() const noexcept override { return LzPlainNodeDrops(this); }

    // "(" and the aggregate (or the value column) on the first line; FOR column IN ( values ) )
    // on the next: in the pretty text after one blank, in the plain text right at its start.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // The aggregate calls: the one T-SQL aggregate, or each Oracle aggregate's call.
    std::vector<TLz_Node*> Aggregates() const;

    TLz_Node* _ndFunc = nullptr;  // PIVOT: the (first) aggregate call; nil for UNPIVOT
    TSourceToken* _stFor = nullptr;
    TSourceToken* _stIn = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stLparen2 = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stRparen2 = nullptr;
    TLz_List* _lstColumnlist = nullptr;  // the IN list
    TLz_Attr* _stPivotColumn = nullptr;
    TLz_Attr* _stValueColumn = nullptr;  // UNPIVOT: the value column; nil for PIVOT

    // Oracle: the aggregates, each a TLz_ResTarget (call and alias), where any has an alias or
    // there are several; nil otherwise (then _ndFunc is the one aggregate).
    TLz_List* _lstAggregates = nullptr;
    // Oracle: FOR ( a, b ) and UNPIVOT ( ( v1, v2 ) FOR ...: the parenthesised column lists,
    // written where _stPivotColumn and _stValueColumn would be (which are nil then).
    TLz_Node* _ndPivotColumns = nullptr;
    TLz_Node* _ndValueColumns = nullptr;

private:
    std::u16string Text(bool pretty);
};

class TLz_MssqlPivotTable : public TLz_Node {
public:
    explicit TLz_MssqlPivotTable(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_MssqlPivotTable; }
    bool DropsWithArena() const noexcept override { return LzPlainNodeDrops(this); }

    // The operator word, then the clause on the next line, then the alias.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // The operator starts a line at the node's indentation; FOR starts the next one under the
    // clause's opening parenthesis.
    void ppv3_linebreak() override;
    // Only the IN list is laid out, continuing under its first item; then a further operator.
    void ppv3_subnodes() override;

    // The semantic pass, with the statement that owns the table reference and the table built
    // for it: marks the aggregated column and the pivot column as fields of that table and
    // reports them. UNPIVOT marks nothing. Defined with the statement model, which knows tables.
    void DoParse(TCustomSqlStatement* statement, TLzTable* table);

    TLz_Node* _ndAlias = nullptr;  // the alias after the clause, or nil
    TSourceToken* _stPivot = nullptr;
    TLz_MssqlPivotClause* _ndPivotclause = nullptr;

    // Oracle: XML after PIVOT; INCLUDE or EXCLUDE, then NULLS, after UNPIVOT. Nil otherwise.
    TSourceToken* _stXml = nullptr;
    TSourceToken* _stNullsMode = nullptr;
    TSourceToken* _stNulls = nullptr;
    // T-SQL: a further PIVOT or UNPIVOT written after this one's alias, applied to its result.
    TLz_MssqlPivotTable* _ndNextPivot = nullptr;

private:
    std::u16string Text(bool pretty);
};

// Hangs an operator on a table reference; one more after the first applies to that one's result.
void AttachPivot(TLz_Node* tableRef, TLz_Node* pivot);
