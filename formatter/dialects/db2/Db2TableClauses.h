// The clauses of DB2's CREATE TABLE and ALTER TABLE that no other dialect has: the key
// sequence of ORGANIZE BY KEY SEQUENCE, ORGANIZE BY, the IN tablespace clause, the partitioning key, OPTIONS, the
// default/identity/generated column clause and the materialized query table options. Each keeps
// one field per word and child, is laid out as the run of its parts (so the statement that holds
// it places its lines), and writes its own plain and pretty text.
#pragma once

#include <initializer_list>
#include <string>

#include "dialects/oracle/OracleDdlTableActions.h"
#include "model/Parser.h"
#include "tree/DdlNodes.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TLz_TypeName;
class TLz_ValueClause;
class TSourceToken;

// A clause run that writes its own text: the plain text from its parts' plain texts, the pretty
// text from their pretty ones.
class TLzDb2ClauseRun : public TLzPartsNode {
public:
    explicit TLzDb2ClauseRun(TLzComponent* AOwner = nullptr) : TLzPartsNode(AOwner) {}
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    virtual std::u16string Text(bool pretty) = 0;
};

class TLz_Db2SequenceKeySpec : public TLzDb2ClauseRun {
public:
    explicit TLz_Db2SequenceKeySpec(TLzComponent* AOwner = nullptr) : TLzDb2ClauseRun(AOwner)
    {
        FNodetype = T_Db2SequenceKeySpec;
    }
    std::u16string Text(bool pretty) override;

    TSourceToken* _stSequenceName = nullptr;
    TSourceToken* _stStaring = nullptr;  // STARTING
    TSourceToken* _stFrom = nullptr;
    TSourceToken* _stEnding = nullptr;
    TSourceToken* _stAt = nullptr;
    TSourceToken* _stStartNum = nullptr;
    TSourceToken* _stEndNum = nullptr;
};

class TLz_Db2OrganizeBy : public TLzDb2ClauseRun {
public:
    explicit TLz_Db2OrganizeBy(TLzComponent* AOwner = nullptr) : TLzDb2ClauseRun(AOwner) { FNodetype = T_Db2OrganizeBy; }
    std::u16string Text(bool pretty) override;

    TSourceToken* _stOrganize = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stDimensions = nullptr;
    TSourceToken* _stKey = nullptr;
    TSourceToken* _stSequence = nullptr;
    TSourceToken* _stDisAllow = nullptr;  // ALLOW or DISALLOW
    TSourceToken* _stOverflow = nullptr;
    TLz_List* _ndSk = nullptr;            // the key specifications
    TLz_ValueClause* _ndVr = nullptr;     // the dimensions, a VALUES list without the word
};

class TLz_Db2InTablespace : public TLzDb2ClauseRun {
public:
    explicit TLz_Db2InTablespace(TLzComponent* AOwner = nullptr) : TLzDb2ClauseRun(AOwner)
    {
        FNodetype = T_Db2InTablespace;
    }
    std::u16string Text(bool pretty) override;

    TSourceToken* _stIn1 = nullptr;
    TSourceToken* _stIn2 = nullptr;
    TSourceToken* _stIn3 = nullptr;
    TSourceToken* _stTablespaceName = nullptr;
    TSourceToken* _stIndex = nullptr;
    TSourceToken* _stLog = nullptr;  // the LONG word
    TSourceToken* _stIndexName = nullptr;
    TSourceToken* _stLogName = nullptr;
};

class TLz_Db2CreateTablePartition : public TLzDb2ClauseRun {
public:
    explicit TLz_Db2CreateTablePartition(TLzComponent* AOwner = nullptr) : TLzDb2ClauseRun(AOwner)
    {
        FNodetype = T_Db2CreateTablePartition;
    }
    std::u16string Text(bool pretty) override;

    TSourceToken* _stPartitioning = nullptr;
    TSourceToken* _stKey = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stUsing = nullptr;
    TSourceToken* _stHashing = nullptr;
    TSourceToken* _stReplicated = nullptr;
    TLz_List* _lstNameList = nullptr;  // column-name tokens
};

class TLz_Db2CreateTableOptions : public TLzDb2ClauseRun {
public:
    explicit TLz_Db2CreateTableOptions(TLzComponent* AOwner = nullptr) : TLzDb2ClauseRun(AOwner)
    {
        FNodetype = T_Db2CreateTableOptions;
    }
    std::u16string Text(bool pretty) override;

    TSourceToken* _stOptions = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    // Holders: token1 ADD or nullptr, token2 the option's name, token3 its value.
    TLz_List* _lstOptions = nullptr;
};

class TLz_Db2GeneratedColumnSpec : public TLzDb2ClauseRun {
public:
    explicit TLz_Db2GeneratedColumnSpec(TLzComponent* AOwner = nullptr) : TLzDb2ClauseRun(AOwner)
    {
        FNodetype = T_Db2GeneratedColumnSpec;
    }
    std::u16string Text(bool pretty) override;

    TSourceToken* _stWith = nullptr;
    TSourceToken* _stDefault = nullptr;
    TSourceToken* _stGenerated = nullptr;
    TSourceToken* _stAlways = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stBy = nullptr;
    TSourceToken* _stIdentity = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stTypeToken = nullptr;
    TLz_Node* _ndDefaultExpr = nullptr;
    TLz_Node* _ndGeneratedExpr = nullptr;
    TLz_List* _lstIdentityOptions = nullptr;  // holders of one to three words
    int _kind = 0;                            // 1 default, 2 identity, 3 generated expression
};

class TLz_Db2MaterializedQueryTableOptions : public TLzDb2ClauseRun {
public:
    explicit TLz_Db2MaterializedQueryTableOptions(TLzComponent* AOwner = nullptr) : TLzDb2ClauseRun(AOwner)
    {
        FNodetype = T_Db2MaterializedQueryTableOptions;
    }
    std::u16string Text(bool pretty) override;

    TSourceToken* _stWith = nullptr;
    TSourceToken* _stNo = nullptr;
    TSourceToken* _stData = nullptr;
    TSourceToken* _stInitially = nullptr;
    TSourceToken* _stDeferred = nullptr;
    TSourceToken* _stRefresh = nullptr;
    TSourceToken* _stRefreshStyle = nullptr;  // DEFERRED or IMMEDIATE
    int _kind = 0;                            // 1 WITH NO DATA, 2 DATA INITIALLY DEFERRED ...
    TLz_DummyNode* _ndEnableQueryOptimization = nullptr;
    TLz_DummyNode* _ndMaintaindeBy = nullptr;
};

// column SET DATA TYPE type, SET DEFAULT ..., SET EXPRESSION AS ( e ), SET INLINE LENGTH n,
// COMPRESS SYSTEM DEFAULT, DROP IDENTITY | DEFAULT, SET NOT NULL, DROP NOT NULL: its words and
// nodes in source order, and the named fields of the form (`_Kind` below).
class TLz_Db2ColumnAlteration : public TLzDb2ClauseRun {
public:
    // No tag of its own: code that tests tags does not take it for a clause node.
    explicit TLz_Db2ColumnAlteration(TLzComponent* AOwner = nullptr) : TLzDb2ClauseRun(AOwner) { FNodetype = T_Invalid; }
    std::u16string Text(bool pretty) override;

    // 1 SET DATA TYPE, 2 SET default, 3 SET EXPRESSION, 4 SET INLINE LENGTH, 5 COMPRESS SYSTEM
    // DEFAULT | COMPRESS OFF, 6 DROP IDENTITY | DEFAULT, 7 SET NOT NULL, 8 DROP NOT NULL.
    int _Kind = 0;
    TSourceToken* _stTableColumnName = nullptr;
    TSourceToken* _stSet = nullptr;
    TSourceToken* _stData = nullptr;
    TSourceToken* _stType = nullptr;
    TLz_TypeName* _ndTypename = nullptr;
    TLz_Node* _ndGeneratedColumnSpec = nullptr;
    TSourceToken* _stExpression = nullptr;
    TSourceToken* _stAs = nullptr;
    TSourceToken* _stLparen = nullptr;
    TLz_Node* _ndExpr = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stInline = nullptr;
    TSourceToken* _stLength = nullptr;
    TSourceToken* _stLengthValue = nullptr;
    TSourceToken* _stCompress = nullptr;
    TSourceToken* _stSystem = nullptr;
    TSourceToken* _stOff = nullptr;
    TSourceToken* _stDefault = nullptr;
    TSourceToken* _stDrop = nullptr;
    TSourceToken* _stIdentity_default = nullptr;
    TSourceToken* _stNot = nullptr;
    TSourceToken* _stNull = nullptr;
};

// [NOT] ENFORCED and ENABLE | DISABLE QUERY OPTIMIZATION of a constraint, either or both, kept as
// their words in source order.
class TLz_Db2CheckConstraintAttributes : public TLzDb2ClauseRun {
public:
    explicit TLz_Db2CheckConstraintAttributes(TLzComponent* AOwner = nullptr) : TLzDb2ClauseRun(AOwner)
    {
        FNodetype = T_Db2CheckConstraintAttributes;
    }
    std::u16string Text(bool pretty) override;

    TSourceToken* _stNot = nullptr;
    TSourceToken* _stEnforced = nullptr;
    TSourceToken* _stEDisable = nullptr;  // ENABLE or DISABLE
    TSourceToken* _stQuery = nullptr;
    TSourceToken* _stOptimization = nullptr;
    int _order = 1;  // 2 when the QUERY OPTIMIZATION part is written first
};

// The builders the grammar calls; each lays its words out in source order and, where said,
// starts its line.
TLz_Node* Db2SequenceKey(TLzCustomParser* p, TSourceToken* name, TSourceToken* starting, TSourceToken* from,
                         TSourceToken* startNum, TSourceToken* ending, TSourceToken* at, TSourceToken* endNum);
// ORGANIZE BY [DIMENSIONS] ( dimensions ) when `dimensions`; else ORGANIZE BY KEY SEQUENCE ( keys )
// [ALLOW | DISALLOW OVERFLOW].
TLz_Node* Db2OrganizeBy(TLzCustomParser* p, TSourceToken* organize, TSourceToken* by, TSourceToken* dimensionsWord,
                        TSourceToken* key, TSourceToken* sequence, TSourceToken* lparen, TLz_List* dimensions,
                        TLz_List* keys, TSourceToken* rparen, TSourceToken* allow, TSourceToken* overflow);
TLz_Node* Db2InTablespace(TLzCustomParser* p, TSourceToken* in1, TSourceToken* name, TSourceToken* index,
                          TSourceToken* in2, TSourceToken* indexName, TSourceToken* longWord, TSourceToken* in3,
                          TSourceToken* longName);
TLz_Node* Db2Partitioning(TLzCustomParser* p, TSourceToken* partitioning, TSourceToken* key, TSourceToken* lparen,
                          TLz_List* names, TSourceToken* rparen, TSourceToken* usingWord, TSourceToken* hashing);
TLz_Node* Db2Replicated(TLzCustomParser* p, TSourceToken* replicated);
TLz_Node* Db2TableOptions(TLzCustomParser* p, TSourceToken* options, TSourceToken* lparen, TLz_List* items,
                          TSourceToken* rparen);
// [WITH] DEFAULT [expression].
TLz_Node* Db2DefaultSpec(TLzCustomParser* p, TSourceToken* with, TSourceToken* def, TLz_Node* expr);
// GENERATED ALWAYS | BY DEFAULT AS IDENTITY [( options )]: `options` holds the parentheses in
// token1 and token2 and the option holders in list1.
TLz_Node* Db2IdentitySpec(TLzCustomParser* p, TSourceToken* generated, TSourceToken* always, TSourceToken* by,
                          TSourceToken* def, TSourceToken* as, TSourceToken* identity, TLz_DummyNode* options);
// GENERATED ALWAYS AS ( [INTEGER] expression ).
TLz_Node* Db2GeneratedExprSpec(TLzCustomParser* p, TSourceToken* generated, TSourceToken* always, TSourceToken* as,
                               TSourceToken* lparen, TSourceToken* type, TLz_Node* expr, TSourceToken* rparen);
// WITH NO DATA.
TLz_Node* Db2MqtNoData(TLzCustomParser* p, TSourceToken* with, TSourceToken* no, TSourceToken* data);
// DATA INITIALLY DEFERRED REFRESH DEFERRED | IMMEDIATE [ENABLE QUERY OPTIMIZATION] [MAINTAINED BY ...].
TLz_Node* Db2MqtRefresh(TLzCustomParser* p, std::initializer_list<TSourceToken*> words, TLz_DummyNode* optimization,
                        TLz_DummyNode* maintained);
// The table's clauses after its definition: `run` lays them out, `clauses` names them for the
// statement (nullptr when the table has none).
TLz_Node* Db2ApplyTableClauses(TLz_Node* createTable, TLz_DummyNode* clauses);
// Appends a clause to the table's clauses (made when `clauses` is nullptr); `record`, when given,
// is what the statement's field for the clause holds.
TLz_DummyNode* Db2AddTableClause(TLzCustomParser* p, TLz_DummyNode* clauses, TLz_Node* clause,
                                 TLz_Node* record = nullptr);
// CREATE TABLE name LIKE other [copy options]: the LIKE part and the options (INCLUDING IDENTITY
// ..., a run or nullptr) are laid out as the table's clause line.
TLz_Node* Db2CreateTableLike(TLzCustomParser* p, TLz_Node* createTable, TSourceToken* like, TLz_Attr* source,
                             TLz_Node* options = nullptr);
// CREATE TABLE name FOR base PROPAGATE IMMEDIATE, laid out the same way.
TLz_Node* Db2StagingTable(TLzCustomParser* p, TLz_Node* createTable, TSourceToken* forWord, TLz_Attr* base, TSourceToken* propagate,
                          TSourceToken* immediate);
// A column option holding a default or generated clause.
TLz_Node* Db2GeneratedColumnConstraint(TLzCustomParser* p, TLz_Node* clause);
// PERIOD SYSTEM_TIME | BUSINESS_TIME ( begin, end ): a table element kept as its words, read and
// laid out as the table's constraints are.
TLz_Node* Db2PeriodDefinition(TLzCustomParser* p, TLz_Node* clause);
