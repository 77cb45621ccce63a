// Parse nodes of Oracle CREATE TABLE and ALTER TABLE: the column definition, the constraint with
// its reference clause and state, the statement roots and the ALTER TABLE actions. Every node
// visits its tokens and children in source order, so its first and last visited tokens are the
// ones the layout engine shifts.
#pragma once

#include <string>
#include <vector>

#include "tree/Node.h"
#include "tree/ConstraintLists.h"

class TLz_DummyNode;

// An index's USING [=] BTREE | HASH (token1 to token3 of its holder) is written before the column
// list, or after it when the holder's int1 is 1.
bool MySQLUsingAfterColumns(const TLz_DummyNode* usingName);

class TLz_Attr;
class TLz_AttrList;
class TLz_DummyNode;
class TLz_TypeName;
class TLzFieldList;
class TCustomSqlStatement;

// The kinds of column and table constraints of every dialect's CREATE / ALTER TABLE (the Oracle
// grammar makes the first nine).
enum TLzConstraintType : uint8_t {
    ctUnknown,
    ctNotnull,
    ctNull,
    ctUnique,
    ctPrimarykey,
    ctForeignkey,
    ctCheck,
    ctDefault,
    ctReference,
    ctMySQLKey,
    ctMySQLAutoIncrement,
    ctMySQLIndex,
    ctMySQLComment,
    ctMySQLFullText,
    ctMySQLSpatial,
    ctmssqlIdentity,
    ctmssqlcollate,
    ctmssqlrowguidcol,
    ctmssqlNotForReplication,
    ctDb2LobOption,
    ctDb2DatalinkOption,
    ctDb2GeneratedColumnSpec,
    ctDb2InlineLength,
    ctDb2CompressSystemDefault
};

// A constraint written with its column (column level) or as an element of its own (table level).
enum TLzConstraintLevel : uint8_t { clColumn, clTable };

// How a foreign key matches, what ON DELETE / ON UPDATE were written, and what they do.
enum TCRKeyMatchType : uint8_t { ckmNone, ckmFull, ckmPartial, ckmSimple };
enum TCRKeyActionType : uint8_t { catNone, catDelete, catUpdate, catDeleteUpdate };
enum TCRKeyReferenceType : uint8_t { ckrNoAction, ckrRestrict, ckrCascade, ckrSetNull, ckrSetDefault };

// REFERENCES object [( columns )] [MATCH FULL | PARTIAL] [ON DELETE action] [ON UPDATE action]
// (the two ON clauses in either order). The column-list, match and action nodes are made for
// every clause: the match node holds MATCH and its word (int1 the kind), the action node the
// words of the ON clauses in text order (token1-token4 the first, token5-token8 the second;
// int1 the kinds written, int2 the ON DELETE code, int3 the ON UPDATE code).
class TLzConstraintRefClause : public TLz_Node {
public:
    explicit TLzConstraintRefClause(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Makes the clause's printer once; the formatting road never asks for it.
    void CreatePP() override;
    // Marks the referenced table and reports the referenced columns as its fields.
    void doParse(TLz_Node* Sender, TLzNodeStatement* pSql, TLzOwnerLocation pLocation);
    void DoMarkField() {}

    TSourceToken* _stReferences = nullptr;
    TLz_Attr* q_name = nullptr;
    TLz_DummyNode* _column_listnode = nullptr;  // list1 the names; raw tokens "(" and ")"
    TLz_List* column_list = nullptr;             // name tokens, each later one with its comma as TokenBefore
    TLz_DummyNode* _keymatchnode = nullptr;
    TLz_DummyNode* _keyactionnode = nullptr;
    TCRKeyMatchType KeyMatch = ckmNone;
    TCRKeyActionType KeyAction = catNone;
    TCRKeyReferenceType KeyDeleteReference = ckrNoAction;
    TCRKeyReferenceType KeyUpdateReference = ckrNoAction;
    TLz_DummyNode* _notforreplication = nullptr;  // NOT FOR REPLICATION in token1-token3
    TLz_Node* _ndDb2CheckConstraintAttributes = nullptr;
    TLz_Node* belongtostmt = nullptr;
    // The referenced columns as constraint columns (not owned: they are parse nodes).
    TLzConstraintColumnList ConstraintColumnList;
};

// A column or table constraint: [CONSTRAINT name] body [state]. The state is a
// `_TOracleConstraintState` of one item per state word or clause. A keyword a constraint was
// made without (one built by hand, not parsed) is written as its plain word.
class TLzConstraint : public TLz_Node {
public:
    explicit TLzConstraint(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_Constraint; }
    ~TLzConstraint() override;
    TLzConstraint(const TLzConstraint&) = delete;
    TLzConstraint& operator=(const TLzConstraint&) = delete;

    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_space() override;
    void ppv3_subnodes() override;
    // One blank before the WITH options and the storage of a key (also for statements that lay
    // out a constraint's tokens without laying out the constraint).
    void SpaceKeyOptions();
    // Marks and reports what the constraint names to the statement: the index name, the
    // constrained columns (ColumnNameList), the referenced table and columns, the tables of a
    // CHECK condition or DEFAULT value.
    void doParse(TLz_Node* Sender, TLzNodeStatement* pSql, TLzOwnerLocation pLocation);
    void DoMarkField() {}
    // Kind text as the descriptions give it: "primary key", "unique", "foreign key", ...
    std::u16string ConstraintTypeText() const;
    std::u16string StateText();

    TLzConstraintRefClause* RefClause() const { return FRefClause; }
    void SetRefClause(TLzConstraintRefClause* v) { FRefClause = v; }
    // The constrained columns as name nodes; empty until the first read.
    TLz_AttrList* ColumnNameList();

    TLz_Node* belongtostmt = nullptr;
    std::u16string ConstraintName;
    TLzConstraintType ConstraintType = ctUnknown;
    TLzConstraintLevel ConstraintLevel = clColumn;
    TLz_List* ColumnList = nullptr;  // TLz_Attr nodes, each later one with its comma as TokenBefore
    TLz_Node* ColExpr = nullptr;     // CHECK condition or DEFAULT value
    TSourceToken* _collatename = nullptr;
    TSourceToken* _keyword = nullptr;  // CONSTRAINT
    TSourceToken* _name = nullptr;
    TSourceToken* _stNot = nullptr;
    TSourceToken* _stNull = nullptr;
    TSourceToken* _stUnique = nullptr;
    TSourceToken* _stPrimary = nullptr;
    TSourceToken* _stKey = nullptr;
    TSourceToken* _stCheck = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stDefault = nullptr;
    TSourceToken* _stReferences = nullptr;
    TSourceToken* _stIdentity = nullptr;
    TSourceToken* _stCollate = nullptr;
    TSourceToken* _stIndex = nullptr;
    TSourceToken* _stAutoIncrement = nullptr;
    TSourceToken* _stRowGuidCol = nullptr;
    TSourceToken* _stMySQLCommentKeyWord = nullptr;
    TSourceToken* _stMySQLComment = nullptr;
    TSourceToken* _stForeign = nullptr;
    TSourceToken* _stMySQLUniqueKey = nullptr;  // KEY or INDEX after UNIQUE
    TSourceToken* _stMySQLIndexName = nullptr;
    TLz_DummyNode* _ndMySQLUsingName = nullptr;  // USING [=] BTREE | HASH in token1-token3
    TSourceToken* _stCluster = nullptr;          // CLUSTERED | NONCLUSTERED
    TSourceToken* _stHash = nullptr;             // HASH of a memory-optimized table's key, after _stCluster
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stValues = nullptr;
    TSourceToken* _stFullText = nullptr;
    TSourceToken* _stSpatial = nullptr;
    TSourceToken* _stNotLob = nullptr;
    TSourceToken* _stNotCompact = nullptr;
    TSourceToken* _stLob = nullptr;
    TSourceToken* _stCompact = nullptr;
    TLz_DummyNode* _ndDb2DatalinkOption = nullptr;
    TLz_Node* _opt_onfilegroup = nullptr;
    // WITH index options: int1 1 for WITH option = value (token1-token4), 2 for WITH ( list )
    // (token1 WITH, token2 "(", list1 the options, token3 ")"); an option of the list is an
    // expression or a general-purpose item (token1 the name, token2 "=", token3 the value). The
    // options after a MySQL key's columns (COMMENT 'text' ...) are int1 2 with no WITH and no
    // parentheses, list1 holding the one node of them.
    TLz_DummyNode* _ndWithIndexOptions = nullptr;
    TLz_Node* _ndDb2GeneratedColumnSpec = nullptr;
    TLz_DummyNode* _ndDb2InlineLength = nullptr;
    TLz_DummyNode* _ndDb2CompressSystemDefault = nullptr;
    TLz_Node* _ndDb2CheckConstraintAttributes = nullptr;
    TLz_Node* _ndIdentitySeed = nullptr;
    TLz_Node* _ndIdentityIncrement = nullptr;
    TSourceToken* _stIdentityComma = nullptr;
    TSourceToken* _stFor = nullptr;
    TSourceToken* _stDefaultForColumn = nullptr;
    // ON NULL of an Oracle DEFAULT ON NULL value.
    TSourceToken* _stDefaultOn = nullptr;
    TSourceToken* _stDefaultOnNull = nullptr;
    TLz_DummyNode* _ndNotForReplication = nullptr;  // NOT FOR REPLICATION in token1-token3 (also of a CHECK)
    TLz_Node* _ndOracleConstraintState = nullptr;

private:
    // The kind's own part of the text (plain or pretty), and its tokens and nodes in text order.
    std::u16string KindText(bool pretty);
    struct TKindWriter;
    std::u16string NameText(bool pretty);
    void IterateKind(TLzVisitorAbs* pVisitor);
    void FillConstraintColumnNames();

    TLzConstraintRefClause* FRefClause = nullptr;
    TLz_AttrList* fColumnNameList = nullptr;
};

// name [datatype] [VISIBLE | INVISIBLE] [DEFAULT [ON NULL] expr] [GENERATED ALWAYS] [AS ( expr )
// [VIRTUAL] | identity clause] [constraints]. DEFAULT
// is the first of the column's constraints (a `ctDefault` one); the virtual expression stands
// after it and before the others.
class TLzColumnDef : public TLz_Node {
public:
    explicit TLzColumnDef(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_ColumnDef; }

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_subnodes() override;

    TLz_TypeName* ColumnType() const { return FColumnType; }
    void SetColumnType(TLz_TypeName* v) { FColumnType = v; }
    // The column's constraints (not owned).
    TLzConstraintList& ColumnConstraintList() { return FColumnConstraintList; }

    TSourceToken* ColumnName = nullptr;
    TLz_List* RawColumnConstraintList = nullptr;
    TSourceToken* _stGenerated = nullptr;
    TSourceToken* _stAlways = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stExprLparen = nullptr;
    TLz_Node* _ndExpr = nullptr;
    TSourceToken* _stExprRparen = nullptr;
    TSourceToken* _stVirtual = nullptr;
    // VISIBLE or INVISIBLE after the data type.
    TSourceToken* _stVisibility = nullptr;
    // GENERATED ... AS IDENTITY [( options )], where the virtual expression would stand.
    TLz_Node* _ndIdentity = nullptr;
    TSourceToken* _stPersisted = nullptr;
    TSourceToken* _stNot = nullptr;
    TSourceToken* _stNull = nullptr;
    TSourceToken* _stSparse = nullptr;


    // The number of constraints written before the virtual expression (its DEFAULT).
    int VirtualAfter = 0;

private:
    // Visits the constraints from `from` to before `to`, with what is laid out between them.
    void IterateConstraints(TLzVisitorAbs* pVisitor, int from, int to);

    TLz_TypeName* FColumnType = nullptr;
    TLzConstraintList FColumnConstraintList;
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
    TLz_Node* _ndPartitioning = nullptr;  // PARTITION BY ... and the properties after it
    TSourceToken* _stOf = nullptr;         // OF of an object table
    TLz_Attr* _ndOfType = nullptr;         // the object type of an object table

    // The parts of the other dialects' CREATE TABLE, which their grammars fill.
    TLz_Attr* old_table_name = nullptr;    // LIKE source
    bool with_old_table_name_parens = false;
    TLz_List* CreateTableOptions = nullptr;  // MySQL table options
    int ignore_replace_null = 0;
    TLz_DummyNode* _opt_mysql_createtable_SelectStmt = nullptr;  // token1 AS, token2 IGNORE | REPLACE
    TLz_DummyNode* _if_not_exists = nullptr;                      // token1 .. token3
    TSourceToken* _withLike = nullptr;
    TLz_Attr* _withlikename = nullptr;
    TSourceToken* _withlikelp = nullptr;
    TSourceToken* _withlikerp = nullptr;
    TDbVendor dbvendor = DbVMssql;         // set by the grammar that made the record
    TSourceToken* _onfilegrouptoken = nullptr;
    TLz_Node* _onfilegroupnode = nullptr;
    TSourceToken* _ontextimagefilegrouptoken = nullptr;
    TLz_DummyNode* _ontextimagefilegroupnode = nullptr;
    TLz_Node* _ndDb2OrganizeBy = nullptr;
    TLz_DummyNode* _ndLogsqlchange = nullptr;
    TLz_Node* _ndDb2InTablespace = nullptr;
    TLz_Node* _ndDb2CreateTablePartition = nullptr;
    TLz_Node* _ndDb2Createtableoptions = nullptr;
    TLz_Node* _ndDb2MaterializedQueryTableOptions = nullptr;
    TSourceToken* _stFor = nullptr;
    TSourceToken* _stPropgate = nullptr;
    TSourceToken* _stImmediate = nullptr;
    TLz_Attr* _ndStagingTable = nullptr;
    TSourceToken* _stMssqlComma = nullptr;  // a trailing comma before ")"
};


// A clause kept as its tokens and child nodes in source order: the text joins them with single
// blanks (none inside parentheses or before a comma), the walk visits them in that order, and
// the layout lays out the child nodes asked for and starts the lines asked for.
class TLzPartsNode : public TLz_Node {
public:
    explicit TLzPartsNode(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_OracleDdlWords; }

    std::u16string GetAsText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

    void AddPart(TSourceToken* t);
    // `layout`: the node is laid out with this one (expressions, queries); a clause that
    // writes itself on its own line is not.
    void AddPart(TLz_Node* n, bool layout = true);
    // The token begins a line, `indent` blanks in from the clause's own column.
    void StartLineAt(TSourceToken* t, int indent);
    bool IsEmpty() const { return FParts.empty(); }
    // The indentation of the line the run begins, or -1 when it does not begin one.
    int LeadingLineIndent() const { return FParts.empty() ? -1 : FParts.front().lineIndent; }
    // Appends the parts of another run, its line starts with them.
    void AppendPartsOf(const TLzPartsNode& other);

private:
    struct Part {
        TSourceToken* token = nullptr;
        TLz_Node* node = nullptr;
        bool layout = true;
        int lineIndent = -1;
    };
    std::vector<Part> FParts;
};

// PARTITION name [VALUES LESS THAN ( values ) | VALUES ( values )] [segment attributes]
// [( subpartitions ) | SUBPARTITIONS n ...]; SUBPARTITION ... likewise.
class TLzTablePartition : public TLzPartsNode {
public:
    explicit TLzTablePartition(TLzComponent* AOwner = nullptr) : TLzPartsNode(AOwner)
    {
        FNodetype = T_OracleTablePartition;
    }

    TSourceToken* _stPartition = nullptr;  // PARTITION or SUBPARTITION
    TSourceToken* _stName = nullptr;
    TLz_List* _lstValues = nullptr;        // the bound or list values
    TLz_Node* _ndSegment_attributes = nullptr;
    TLz_List* _lstSubpartitions = nullptr;
};

// PARTITION BY RANGE | HASH | LIST ( columns ) [INTERVAL ( e )] [SUBPARTITION BY ...]
// ( partitions ) or PARTITIONS n [STORE IN ( tablespaces )], then the table properties that may
// follow it. The partition list begins a line, each later partition a line of its own.
class TLzTablePartitioning : public TLzPartsNode {
public:
    explicit TLzTablePartitioning(TLzComponent* AOwner = nullptr) : TLzPartsNode(AOwner)
    {
        FNodetype = T_OracleTablePartitioning;
    }

    TSourceToken* _stPartition = nullptr;  // PARTITION or SUBPARTITION
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stMethod = nullptr;     // RANGE, HASH or LIST
    TLz_List* _lstColumns = nullptr;       // name tokens
    TLz_List* _lstPartitions = nullptr;    // TLzTablePartition nodes
};

// The kinds of ALTER TABLE actions, numbered as the statement model stores them; the values
// after atoDb2Misc are the Oracle actions this grammar adds.
enum TLzAlterTableOptionType : uint8_t {
    atoAddColumn = 0,
    atoModifyColumn = 1,
    atoAlterColumn = 2,
    atoDropColumn = 3,
    atoSetUnUsedColumn = 4,
    atoDropUnUsedColumn = 5,
    atoDropColumnsContinue = 6,
    atoRenameColumn = 7,
    atoChangeColumn = 8,
    atoRenameTable = 9,
    atoAddConstraint = 10,
    atoAddConstraintIndex = 11,
    atoAddConstraintPK = 12,
    atoAddConstraintUnique = 13,
    atoAddConstraintFK = 14,
    atoModifyConstraint = 15,
    atoRenameConstraint = 16,
    atoDropConstraint = 17,
    atoDropConstraintPK = 18,
    atoDropConstraintFK = 19,
    atoDropConstraintUnique = 20,
    atoDropConstraintCheck = 21,
    atoDropConstraintPartitioningKey = 22,
    atoDropConstraintRestrict = 23,
    atoDropConstraintIndex = 24,
    atoDropConstraintKey = 25,
    atoAlterConstraintFK = 26,
    atoAlterConstraintCheck = 27,
    atoCheckConstraint = 28,
    atoOraclePhysicalAttrs = 29,
    atoOracleLogClause = 30,
    atoOracleTableP = 31,
    atoMssqlEnableTrigger = 32,
    atoMySQLTableOptons = 33,
    atoDb2PartitioningKeyDef = 34,
    atoDb2RestrictOnDrop = 35,
    atoDb2Misc = 36,
    atoEnableConstraint = 37,
    atoDisableConstraint = 38,
    atoOracleMove = 39,
    atoOraclePartition = 40,
    atoOracleEnableDisable = 41,
    // T-SQL alterations kept as their words and clause: SET ( options ), DROP PERIOD FOR SYSTEM_TIME.
    atoMssqlTableWords = 42,
    // MySQL alterations kept as their words and clause: ADD CHECK, DROP CHECK | CONSTRAINT,
    // RENAME COLUMN | INDEX, CONVERT TO CHARACTER SET, ALTER INDEX ... VISIBLE, FORCE, KEYS.
    atoMySQLTableWords = 43
};

// One action of ALTER TABLE. Its tokens and nodes in source order are its parts, which also
// keep the visiting order; the fields name the pieces the statement model reads.
class TLzAlterTableOption : public TLzPartsNode {
public:
    explicit TLzAlterTableOption(TLzComponent* AOwner = nullptr) : TLzPartsNode(AOwner)
    {
        FNodetype = T_AlterTableOption;
    }
    ~TLzAlterTableOption() override;
    TLzAlterTableOption(const TLzAlterTableOption&) = delete;
    TLzAlterTableOption& operator=(const TLzAlterTableOption&) = delete;

    // "add column", "drop constraint", ... as the description texts write the kind.
    std::u16string OptionKindText() const;
    // The action as plain text, written by its kind from the fields the kind names (the
    // statement's description writes one action a line); the visit goes over the same tokens
    // in source order.
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The names of the columns the action refers to; empty until the first read.
    TLz_AttrList* ColumnNameList();
    // Builds the action's model with psql as its statement: the fields of the columns it defines,
    // the constraints it adds, and the marks on the names it refers to. 0, or -1 when something
    // raised (what was built stays). Defined with the statement that reads the actions.
    int DoParse(TCustomSqlStatement* psql);

    TLzAlterTableOptionType atOption = atoAddColumn;
    TSourceToken* _stAction = nullptr;        // ADD, MODIFY, DROP, RENAME, SET, ENABLE, DISABLE, MOVE ...
    TLz_List* _lstColumnDefs = nullptr;       // column definitions of ADD / MODIFY
    TLz_List* _lstNames = nullptr;            // column names of DROP and SET UNUSED
    TLzConstraint* _ndConstraint = nullptr;   // ADD constraint, MODIFY CONSTRAINT state
    TSourceToken* _stName = nullptr;          // the constraint, column or partition named
    TSourceToken* _stNewName = nullptr;       // RENAME ... TO name
    TLz_Attr* _ndNewTableName = nullptr;      // RENAME TO name
    TLz_Node* _ndAttributes = nullptr;        // physical attributes and logging

    // The fields of each kind, as the statement model and the clients read them.
    // ADD / MODIFY columns: the word, the parentheses of a list, the one definition of MODIFY
    // without a list, the elements of the others.
    TSourceToken* _stAdd = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    bool _withparens = false;
    TLzColumnDef* columnDef = nullptr;
    TLz_List* TableElementList = nullptr;
    TSourceToken* opt_rw_column = nullptr;
    // SET UNUSED and DROP of columns: the form written (int2: 1 SET UNUSED COLUMN c, 2 SET
    // UNUSED ( ... ), 3 DROP COLUMN c, 4 DROP ( ... ), 5 DROP UNUSED COLUMNS, 6 DROP COLUMNS
    // CONTINUE), its words in token1.., the names in list1, the options (CASCADE CONSTRAINTS,
    // INVALIDATE) and CHECKPOINT n as holders whose raw tokens are the words.
    TLz_DummyNode* _OracleDropColumn = nullptr;
    // RENAME COLUMN: token1 RENAME, token2 COLUMN, token3 the old name, token4 TO, token5 the new.
    TLz_DummyNode* _OracleRenameColumn = nullptr;
    TLz_Attr* _ndColumnName = nullptr;
    TLz_Attr* _ndNewColumnName = nullptr;
    // ADD of constraints: a column-level list (CHECK) or one out-of-line constraint.
    TLz_List* _OracleConstraintList = nullptr;
    TLzConstraint* _OracleTableConstraint = nullptr;
    // MODIFY / RENAME / DROP CONSTRAINT, DROP PRIMARY KEY, DROP UNIQUE ( ... ).
    TSourceToken* _stModify = nullptr;
    TSourceToken* _stConstraint = nullptr;
    TSourceToken* _stConstraintName = nullptr;
    TSourceToken* _stRename = nullptr;
    TSourceToken* _stTo = nullptr;
    TSourceToken* _stNewConstraintName = nullptr;
    TSourceToken* _stDrop = nullptr;
    // IF EXISTS of T-SQL's DROP [CONSTRAINT] IF EXISTS name.
    TSourceToken* _stIf = nullptr;
    TSourceToken* _stExists = nullptr;
    TSourceToken* _stPrimary = nullptr;
    TSourceToken* _stKey = nullptr;
    TSourceToken* _stUnique = nullptr;
    TSourceToken* _stCascade = nullptr;
    TLz_List* _lstColumnDefList = nullptr;
    TLz_Node* _ndOracleConstraintState = nullptr;   // MODIFY CONSTRAINT name state
    TLz_Node* _ndCascade_keepdropIndex = nullptr;   // DROP PRIMARY KEY / UNIQUE ( ... ) tail
    // Table properties: physical attributes, logging, CACHE, MONITORING, RENAME TO, PARALLEL.
    TLz_Node* _OraclePhysicalAttrs = nullptr;
    TLz_Node* _OracleLogClause = nullptr;
    TSourceToken* _OracleCache = nullptr;
    TSourceToken* _OracleMonitoring = nullptr;
    TSourceToken* _OracleRename = nullptr;
    TSourceToken* _OracleRename2 = nullptr;
    TSourceToken* _OracleRename3 = nullptr;
    TSourceToken* _OracleParallel = nullptr;
    TSourceToken* _OracleParallel2 = nullptr;

    // The forms of the other dialects (T-SQL, MySQL, DB2), which their ALTER TABLE grammars fill.
    TLz_Attr* _stColName = nullptr;        // MySQL column name, or the new table name of RENAME
    TLz_List* columnList = nullptr;        // column names of ADD INDEX / PRIMARY KEY / UNIQUE / FOREIGN KEY
    TSourceToken* opt_name = nullptr;      // index or constraint name of ADD INDEX / ADD UNIQUE
    // MySQL's ADD of a key: FULLTEXT or SPATIAL before KEY | INDEX, and USING [=] BTREE | HASH in
    // token1 .. token3 (int1 1 when it follows the columns).
    TSourceToken* _stMySQLIndexKind = nullptr;
    TLz_DummyNode* _ndMySQLUsingName = nullptr;
    TLz_Node* _ndMySQLIndexOptions = nullptr;           // the options after the key's columns (COMMENT ...)
    TLz_DummyNode* opt_first_after = nullptr;           // FIRST | AFTER column (raw tokens)
    TLz_DummyNode* opt_constraint_with_name = nullptr;  // CONSTRAINT [name] before a key (raw tokens)
    TLzConstraintRefClause* refclause = nullptr;
    TSourceToken* _stAlter = nullptr;
    TSourceToken* _stForeign = nullptr;
    TSourceToken* _stIndex = nullptr;
    TSourceToken* _stCheck = nullptr;
    TSourceToken* _stToAs = nullptr;
    TSourceToken* _stSet = nullptr;
    TSourceToken* _stDefault = nullptr;
    TSourceToken* _stDefaultConst = nullptr;
    TSourceToken* _stIndexName = nullptr;
    TSourceToken* _stPartitioning = nullptr;
    TSourceToken* _stColumn = nullptr;
    TSourceToken* _stColumnName = nullptr;
    TSourceToken* _stRowGuidCol = nullptr;
    TLz_TypeName* _ndTypename = nullptr;
    TLz_DummyNode* _ndCollate = nullptr;   // COLLATE (token1) and the collation (token2)
    TLz_DummyNode* _ndNotNull = nullptr;   // NULL or NOT (token1) and NULL (token2)
    TLz_List* _ndTableConstraintList = nullptr;
    TSourceToken* _stWith = nullptr;
    // T-SQL DROP items: token1 COLUMN or CONSTRAINT, token2 the name, node1 the dotted name.
    TLz_List* _MssqlDropColumnOrConstraintList = nullptr;
    // T-SQL CHECK / NOCHECK CONSTRAINT and ENABLE / DISABLE TRIGGER: the words as raw tokens,
    // the names (or ALL) in list1.
    TLz_DummyNode* _MssqlCheckConstraint = nullptr;
    TLz_DummyNode* _MssqlEnableTrigger = nullptr;
    TSourceToken* _stRestrict = nullptr;
    TSourceToken* _stOn = nullptr;
    TSourceToken* _stDb2Drop = nullptr;
    TLzConstraint* _Db2Constraint = nullptr;
    TLz_Node* _Db2ColumnAlteration = nullptr;
    TLz_Node* _Db2PartitioningKeyDef = nullptr;
    TLz_Node* _Db2ConstraintAlteration = nullptr;
    TLz_DummyNode* _ndDb2Misc = nullptr;   // the words in token1 .. token7
    // The DB2 drop of a key or constraint: 1 primary key, 2 foreign key, 3 unique, 4 check,
    // 5 constraint, 6 partitioning key, 7 restrict on drop (0 for the other actions).
    int _Db2DropConstraintKind = 0;
    // The constraints the action adds, filled when the statement reads the action (not owned).
    TLzConstraintList TableConstraintList;
    // One field per column the action defines (ADD, MODIFY), made by DoParse; the list and its
    // fields are components of the action and go with it.
    TLzFieldList* fields = nullptr;

private:
    std::u16string ActionText(bool pretty);

    TLz_AttrList* fColumnNameList = nullptr;
};

// ALTER TABLE name action ...
class TLz_alterTableStmt : public TLz_Node {
public:
    explicit TLz_alterTableStmt(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) { FNodetype = T_AlterTableStmt; }

    TSourceToken* _kwAlter = nullptr;
    TSourceToken* _kwTable = nullptr;
    TLz_Attr* _ndTablename = nullptr;
    TLz_List* _ndAlterOptionList = nullptr;
    TLz_Node* _ndOpt_enable_disable_clauses = nullptr;  // the trailing ENABLE / DISABLE items
    // MySQL IGNORE and table options; the name field other dialects' grammars fill.
    TSourceToken* _ignoreToken = nullptr;
    TLz_Attr* q_name = nullptr;
    TLz_List* CreateTableOptions = nullptr;
};
