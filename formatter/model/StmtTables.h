// Table references of the statement model: TLzTable (one FROM item or DML target), the
// non-owning TLzTableList, and TableRefToTable, which reads a table-reference node.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ModelNode.h"
#include "tree/Node.h"
#include "core/TypedList.h"

class TCustomSqlStatement;
class TLz_AliasClause;
class TLz_Attr;
class TLz_FuncCall;
class TLz_List;
class TLzCustomExpression;
class TLzJoin;
class TLzJoinItem;
class TLz_MssqlPivotTable;

enum TLzTableType : uint8_t {
    lttUnknown,
    lttAttr,
    lttExpr,
    lttfunc,
    lttSubquery,
    lttJoin,
    lttDataChangeTableRef,
    lttMsSQLContainFreeTableRef,
    lttMssqlOpenRowSet,
    lttMssqlOpenXml,
    lttTableValueConstructor,
    lttMssqlMerge,
    lttMssqlChangeTable
};

class TLzTable : public TLzModelNode {
public:
    explicit TLzTable(TLzComponent* AOwner = nullptr);
    // A table its statement makes for itself (every INSERT target, every FROM item): the owner
    // is known to be the statement, so no class search over the owner is needed.
    explicit TLzTable(TCustomSqlStatement* AOwner);
    ~TLzTable() override;

    TLzModelKind ModelKind() const override { return TLzModelKind::Table; }
    void clear();

    std::u16string TableName();
    // TableName() read in place where it can be (a named table's last name token), without a
    // copy: name resolution compares every name with every table. `spare` holds the text
    // otherwise; the view lasts while the table's tokens and `spare` do.
    std::u16string_view TableNameView(std::u16string& spare);
    void SetTableName(const std::u16string& v) { SetPartText(&TLzTableParts::FTableName, v); }
    std::u16string TablePrefix();
    void SetTablePrefix(const std::u16string& v) { SetPartText(&TLzTableParts::FTableprefix, v); }
    std::u16string TableFullname();
    std::u16string TableAlias();
    void SetTableAlias(const std::u16string& v) { SetPartText(&TLzTableParts::FTableAlias, v); }
    std::u16string DbLink();
    std::u16string DisplayName();
    bool IsHasAs() const;
    void SetIsHasAs(bool v);
    bool IsPhysicalTable() const { return TableType == lttAttr; }
    TSourceToken* TableToken() const;
    std::u16string TableOwner() const;
    TSourceToken* TableAliasToken() const { return FTableAliasToken; }
    void SetTableAliasToken(TSourceToken* t) { FTableAliasToken = t; }
    TLzJoin* OwnerJoin = nullptr;
    TLzJoinItem* OwnerJoinItem = nullptr;
    std::u16string GetName() const override;
    TLz_Node* GetRawNode() override { return orignode ? orignode : this; }

    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Its first and last parts' answers (see TLzStartFromParts, TLzEndFromParts), else the walk.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    // TABLE ( ... ) and ONLY ( ... ) are written like a call.
    void ppv3_space() override;
    // The source, then the Oracle clauses of the reference, each on the reference's line.
    void ppv3_subnodes() override;

    bool IsTable = false;
    // A DML target written like a call (name ( expressions )): its columns are not its own.
    bool isfunction = false;
    TLz_AliasClause* AliasClause = nullptr;
    TLzTableType TableType = lttAttr;
    TSourceToken* TableLparen = nullptr;
    TSourceToken* TableRparen = nullptr;
    TLz_Attr* TableAttr = nullptr;
    TLz_FuncCall* TableFunc = nullptr;
    TLzCustomExpression* TableExpr = nullptr;
    TLz_Node* SubQuery = nullptr;
    TCustomSqlStatement* ParentStmt = nullptr;
    TSourceToken* OnlyOuterToken = nullptr;
    // The sources and clauses of the table kinds and dialects that have them, and the names a
    // host sets, read as nil (empty) until one is set: a FROM list or a join chain of thousands
    // of plain tables then pays one word a table for all of them.
    struct TLzTableParts {
        TLz_Node* TableSample = nullptr;
        // MySQL's index hints (USE | IGNORE | FORCE INDEX ...), or nil.
        TLz_List* MySQLHints = nullptr;
        // T-SQL hints written like a call's arguments, name ( NOLOCK, INDEX ( ix ) ): the
        // argument expressions; the name is the table's. Nil otherwise.
        TLz_List* MssqlCallHints = nullptr;
        TLz_Node* PxGranule = nullptr;
        TLz_Node* FlashbackClause = nullptr;
        TLz_Node* PartitionExtensionClause = nullptr;
        // PIVOT or UNPIVOT written after the table (T-SQL and Oracle), or nil.
        TLz_MssqlPivotTable* pivottable = nullptr;
        // Oracle's MATCH_RECOGNIZE ( ... ) [alias] after the table, or nil: written, walked and laid
        // out by its own node, after the table's other parts.
        TLz_Node* rowpattern = nullptr;
        // The T-SQL rowset sources (lttMssqlOpenRowSet, lttMssqlOpenXml, lttMssqlChangeTable).
        TLz_Node* openrowset = nullptr;
        TLz_Node* openxml = nullptr;
        TLz_Node* changetable = nullptr;
        // A T-SQL MERGE in parentheses standing as a table (lttMssqlMerge): the statement made of it
        // (owned by the table's statement); TableLparen and TableRparen are its parentheses.
        TCustomSqlStatement* MergeStmt = nullptr;
        // A T-SQL full-text source (lttMsSQLContainFreeTableRef): CONTAINSTABLE or FREETEXTTABLE.
        TLz_Node* containfreetable = nullptr;
        // A DB2 data-change source (lttDataChangeTableRef): the FINAL | NEW | OLD TABLE ( ... ) node,
        // and the insert, update or delete statement made of what it holds, owned by the table.
        TLz_Node* dctr = nullptr;
        std::unique_ptr<TCustomSqlStatement> DmlStmt;
        std::u16string FTableName;
        std::u16string FTableprefix;
        std::u16string FTableAlias;
    };
    TLz_Node* TableSample() const { return fParts ? fParts->TableSample : nullptr; }
    TLz_List* MySQLHints() const { return fParts ? fParts->MySQLHints : nullptr; }
    TLz_List* MssqlCallHints() const { return fParts ? fParts->MssqlCallHints : nullptr; }
    TLz_Node* PxGranule() const { return fParts ? fParts->PxGranule : nullptr; }
    TLz_Node* FlashbackClause() const { return fParts ? fParts->FlashbackClause : nullptr; }
    TLz_Node* PartitionExtensionClause() const { return fParts ? fParts->PartitionExtensionClause : nullptr; }
    TLz_MssqlPivotTable* pivottable() const { return fParts ? fParts->pivottable : nullptr; }
    TLz_Node* rowpattern() const { return fParts ? fParts->rowpattern : nullptr; }
    TLz_Node* openrowset() const { return fParts ? fParts->openrowset : nullptr; }
    TLz_Node* openxml() const { return fParts ? fParts->openxml : nullptr; }
    TLz_Node* changetable() const { return fParts ? fParts->changetable : nullptr; }
    TCustomSqlStatement* MergeStmt() const { return fParts ? fParts->MergeStmt : nullptr; }
    TLz_Node* containfreetable() const { return fParts ? fParts->containfreetable : nullptr; }
    TLz_Node* dctr() const { return fParts ? fParts->dctr : nullptr; }
    TCustomSqlStatement* DmlStmt() const { return fParts ? fParts->DmlStmt.get() : nullptr; }
    // Sets one of the parts; a nil value makes no record.
    template <class T, class V>
    void SetPart(T TLzTableParts::*field, V v)
    {
        if (v || fParts)
            Parts().*field = v;
    }
    TLzTableParts& Parts();

private:
    // The source node of the table, whatever its kind.
    TLz_Node* Source() const;
    // The parentheses stand around the source itself (a MERGE), not the whole reference: the
    // alias and what follows it stand after the closing one.
    bool ParenthesesAroundSource() const { return TableType == lttMssqlMerge; }
    // The arguments of a DML target written like a call, "name ( arguments )"; else nil.
    TLz_List* CallArguments() const;
    // A name a host set (SetTableName, ...), else empty.
    const std::u16string& PartText(std::u16string TLzTableParts::*field) const;
    void SetPartText(std::u16string TLzTableParts::*field, const std::u16string& v);
    TSourceToken* FTableAliasToken = nullptr;
    std::unique_ptr<TLzTableParts> fParts;
};

class TLzTableList : public TLzTypedItems<TLzTable> {
public:
    TLzTable* GetTable(int i) const { return Items(i); }
    void SetTable(int i, TLzTable* pcTable) { Set(i, pcTable); }
    int GetTableIndexByName(const std::u16string& name);
    int GetTableIndexByAlias(const std::u16string& alias);
    // Unlinks the table from the join that holds it, then removes it.
    void Remove(int i);
};
using TLzTableEnumerator = TLzListEnumerator<TLzTableList, TLzTable>;

// Reads a table-reference node into a new table of the statement; nil for a foreign node.
TLzTable* TableRefToTable(TCustomSqlStatement* S, TLz_Node* node);
// Whether a text starts with a T-SQL table-hint word (NOLOCK, HOLDLOCK, INDEX ...), in any
// letter case: a call's first argument that does is a hint, not an argument.
bool IsMssqlTableHint(const std::u16string& text);

// A dialect's table sources the shared model does not read (the T-SQL rowset functions, DB2's
// data-change tables): the hook gives the table its type and node and reads the source. Answers
// whether it took it. Each dialect registers its own; a source is offered to them in turn.
using TLzTableSourceHook = bool (*)(TCustomSqlStatement* S, TLzTable* table, TLz_Node* source);
void RegisterTableSourceHook(TLzTableSourceHook hook);
