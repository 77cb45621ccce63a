// Parse nodes of Oracle CREATE TABLE and ALTER TABLE: the column definition, the constraint with
// its reference clause and state, the statement roots and the ALTER TABLE actions. Every node
// visits its tokens and children in source order, so its first and last visited tokens are the
// ones the layout engine shifts.
#pragma once

#include <string>
#include <vector>

#include "core/Node.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_TypeName;

enum TLzConstraintType : uint8_t {
    ctNone,
    ctNotNull,
    ctNull,
    ctPrimaryKey,
    ctUnique,
    ctCheck,
    ctForeignKey,
    ctReferences
};

// REFERENCES table [( columns )] [ON DELETE CASCADE | ON DELETE SET NULL]
class TLzReferenceClause : public TLz_Node {
public:
    explicit TLzReferenceClause(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stReferences = nullptr;
    TLz_Attr* _ndTable = nullptr;
    TSourceToken* _stLparen = nullptr;
    TLz_List* _lstColumns = nullptr;  // name tokens, each later one with its comma as TokenBefore
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stOn = nullptr;
    TSourceToken* _stDelete = nullptr;
    TSourceToken* _stAction1 = nullptr;  // CASCADE or SET
    TSourceToken* _stAction2 = nullptr;  // NULL after SET
};

// A column or table constraint: [CONSTRAINT name] body [state ...]. The state words are holders
// (token1 .. token3, node1 the segment attributes of USING INDEX) in `_lstState`.
class TLzConstraint : public TLz_Node {
public:
    explicit TLzConstraint(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_Constraint; }

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
    // Kind text as the descriptions give it: "primary key", "unique", "foreign key", ...
    std::u16string ConstraintTypeText() const;
    std::u16string ConstraintName() const;
    std::u16string StateText();

    TLzConstraintType ConstraintType = ctNone;
    TSourceToken* _stConstraint = nullptr;
    TSourceToken* _stName = nullptr;
    TSourceToken* _stKeyword1 = nullptr;  // NOT, NULL, PRIMARY, UNIQUE, FOREIGN, CHECK
    TSourceToken* _stKeyword2 = nullptr;  // NULL after NOT, KEY after PRIMARY or FOREIGN
    TSourceToken* _stLparen = nullptr;
    TLz_List* _lstColumns = nullptr;  // name tokens
    TSourceToken* _stRparen = nullptr;
    TLz_Node* _ndCheckExpr = nullptr;
    TLzReferenceClause* _ndReferences = nullptr;
    TLz_List* _lstState = nullptr;
};

// name [datatype] [DEFAULT expr] [GENERATED ALWAYS] [AS ( expr ) [VIRTUAL]] [constraints]
class TLzColumnDef : public TLz_Node {
public:
    explicit TLzColumnDef(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_ColumnDef; }

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TLz_TypeName* ColumnType() const { return FColumnType; }
    void SetColumnType(TLz_TypeName* v) { FColumnType = v; }

    TSourceToken* ColumnName = nullptr;
    TLz_List* RawColumnConstraintList = nullptr;
    TSourceToken* _stDefault = nullptr;
    TLz_Node* _ndDefault = nullptr;
    TSourceToken* _stGenerated = nullptr;
    TSourceToken* _stAlways = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stExprLparen = nullptr;
    TLz_Node* _ndExpr = nullptr;
    TSourceToken* _stExprRparen = nullptr;
    TSourceToken* _stVirtual = nullptr;
    TSourceToken* _stPersisted = nullptr;
    TSourceToken* _stNot = nullptr;
    TSourceToken* _stNull = nullptr;
    TSourceToken* _stSparse = nullptr;

private:
    TLz_TypeName* FColumnType = nullptr;
};

enum TlzTempTableType : uint8_t {
    tttnone,
    tttTemporary,
    tttTemp,
    tttLocalTemporary,
    tttLocalTemp,
    tttGlobalTemporary,
    tttGlobalTemp
};

// CREATE [GLOBAL] [TEMPORARY] TABLE name ( elements ) [ON COMMIT ...] [physical properties]
// or CREATE TABLE name [physical properties] AS query. Raw tokens: CREATE, TABLE and, with an
// element list, its two parentheses.
class TLz_CreateTableStmt : public TLz_Node {
public:
    explicit TLz_CreateTableStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_CreateTableStmt; }

    TLz_Attr* q_name = nullptr;
    TlzTempTableType TempTableType = tttnone;
    TLz_DummyNode* _temptable = nullptr;
    TLz_List* element_list = nullptr;
    TLz_List* name_list = nullptr;
    TLz_DummyNode* _opt_oncommitclause = nullptr;
    TLz_Node* _opt_physical_properties = nullptr;
    TLz_Node* _opt_ndCreate_table_properties = nullptr;
    bool IsCreate_table_propertiesAhead = false;
    TSourceToken* _astoken = nullptr;
    TLz_Node* RawSelectStmt = nullptr;
};

enum TLzAlterTableOptionType : uint8_t {
    atoAddColumn,
    atoAddConstraint,
    atoModifyColumn,
    atoModifyConstraint,
    atoDropColumn,
    atoDropConstraint,
    atoDropConstraintPK,
    atoDropConstraintUnique,
    atoRenameColumn,
    atoRenameConstraint,
    atoRenameTable,
    atoEnableConstraint,
    atoDisableConstraint,
    atoOraclePhysicalAttrs,
    atoOracleTableP
};

// One action of ALTER TABLE. Its tokens in source order are in `Parts` (tokens and nodes), which
// also keeps the visiting order; the fields name the pieces the statement model reads.
class TLzAlterTableOption : public TLz_Node {
public:
    explicit TLzAlterTableOption(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_AlterTableOption; }

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;
    // "add column", "drop constraint", ... as the description texts write the kind.
    std::u16string OptionKindText() const;

    void AddPart(TSourceToken* t);
    void AddPart(TLz_Node* n);

    TLzAlterTableOptionType atOption = atoAddColumn;
    TSourceToken* _stAction = nullptr;        // ADD, MODIFY, DROP, RENAME, ENABLE, DISABLE
    TLz_List* _lstColumnDefs = nullptr;       // column definitions of ADD / MODIFY
    TLz_List* _lstNames = nullptr;            // column names of DROP
    TLzConstraint* _ndConstraint = nullptr;   // ADD constraint, MODIFY CONSTRAINT state
    TSourceToken* _stName = nullptr;          // the constraint or column named
    TSourceToken* _stNewName = nullptr;       // RENAME ... TO name
    TLz_Attr* _ndNewTableName = nullptr;      // RENAME TO name
    TLz_Node* _ndAttributes = nullptr;        // physical attributes and logging

private:
    struct Part {
        TSourceToken* token = nullptr;
        TLz_Node* node = nullptr;
    };
    std::vector<Part> FParts;
};

// ALTER TABLE name action ...
class TLz_alterTableStmt : public TLz_Node {
public:
    explicit TLz_alterTableStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_AlterTableStmt; }

    TSourceToken* _kwAlter = nullptr;
    TSourceToken* _kwTable = nullptr;
    TLz_Attr* _ndTablename = nullptr;
    TLz_List* _ndAlterOptionList = nullptr;
};
