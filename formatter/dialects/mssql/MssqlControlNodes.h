// Parse nodes of the T-SQL statements that steer a batch: BEGIN ... END blocks (with their TRY
// and CATCH forms), IF ... ELSE and WHILE, DECLARE with its variables, SET, RETURN, PRINT and
// USE. The grammar fills them; the statement classes of MssqlBlockStatements.h,
// MssqlDeclareSet.h and MssqlControlStatements.h read them.
#pragma once

#include <cstdint>
#include <memory>

#include "dialects/mssql/MssqlStmtWrapper.h"

class TLz_DummyNode;
class TLzConstraintList;
class TLzFieldList;
class TLz_List;
class TLz_TypeName;

// The end of a statement node as a body lays it out: its ";" when it has one.
TSourceToken* MssqlNodeEnd(TLz_Node* statementNode);
// UPDATE ( column ) read as a call: a trigger's test of whether the statement changed the column.
bool MssqlIsUpdateCall(TLz_Node* n);

class _TMssqlBlock : public _TMssqlElement {
public:
    explicit _TMssqlBlock(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stBegin; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stBegin = nullptr;
    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stSemiColon = nullptr;   // ";" right after a plain BEGIN
    TSourceToken* _stSemiColon2 = nullptr;  // ";" right after BEGIN TRY or BEGIN CATCH
    TLz_List* _procSect = nullptr;          // the statements' wrappers; nil for an empty block
    TSourceToken* _stCatch1 = nullptr;
    TSourceToken* _stCatch2 = nullptr;
    TSourceToken* _stTry1 = nullptr;
    TSourceToken* _stTry2 = nullptr;
};

// IF condition statement [ELSE statement], and WHILE condition statement (_iswhile). Raw
// tokens: IF or WHILE, then ELSE.
class _TMssqlIfElse : public _TMssqlElement {
public:
    explicit _TMssqlIfElse(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return RawToken(0); }
    TSourceToken* GetEndToken() override;

    TLz_Node* _condition = nullptr;
    TLz_Node* _ifstmt = nullptr;    // a _TMssqlStmt
    TLz_Node* _elsestmt = nullptr;  // a _TMssqlStmt
    bool _iswhile = false;
    bool _haselse = false;
    TLz_Node* _ndUpdateColumnExpr = nullptr;
};

enum TLzDeclareVarType : std::uint8_t { dvtGeneric = 0, dvtCursor = 1, dvtTable = 2 };

class _TMssql_declare_var : public _TMssqlElement {
public:
    explicit _TMssql_declare_var(TLzComponent* AOwner = nullptr);
    void CreatePP() override;  // defined with its printer
    ~_TMssql_declare_var() override;
    TSourceToken* GetStartToken() override { return _var_name; }
    TSourceToken* GetEndToken() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    void ppv3_addaligntokens() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    // Marks the name of a table variable and the initial value for the statement.
    int DoParse(TCustomSqlStatement* psql) override;

    TSourceToken* _var_name = nullptr;
    TSourceToken* _stTable = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_TypeName* _datatype = nullptr;
    TLzDeclareVarType _vartype = dvtGeneric;
    TSourceToken* _withas = nullptr;
    TLz_List* _lstTableElement = nullptr;
    // Declared for a routine's name; no form of DECLARE fills it.
    TLz_Attr* _procedurename = nullptr;
    TSourceToken* _stEqual = nullptr;
    TLz_Node* _ndValue = nullptr;

    TLz_TypeName* getDatatype() const { return _datatype; }
    TSourceToken* getVariableName() const { return _var_name; }
    // A table variable's columns (fields owned by this node) and table constraints, filled by
    // DoParse.
    std::unique_ptr<TLzFieldList> Fields;
    std::unique_ptr<TLzConstraintList> TableConstraints;

private:
    // The table variable's parts (MssqlTableVariable.cpp): its columns and constraints read
    // for the statement, its text, its walk and its layout like a CREATE TABLE column list.
    void ParseTableElements(TCustomSqlStatement* psql);
    void MarkComputedColumnRefs(TCustomSqlStatement* psql, TLz_Node* expr);
    std::u16string TableText(std::u16string text);
    void IterateTable(TLzVisitorAbs* pVisitor);
    void LayOutTableBreaks();
    void LayOutTableElements();
};

// DECLARE @a int, ... (_declaretype 1) or DECLARE name [INSENSITIVE] [SCROLL] CURSOR [options]
// FOR query (2). Raw tokens: DECLARE, and CURSOR and FOR for a cursor.
class _TMssqlDeclare : public _TMssqlElement {
public:
    explicit _TMssqlDeclare(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return RawToken(0); }
    TSourceToken* GetEndToken() override;

    TLz_List* _vars = nullptr;
    TSourceToken* _cursorname = nullptr;
    TLz_DummyNode* _ansicursoroption = nullptr;
    int _declaretype = 1;
    TLz_Node* _selectstmt = nullptr;
    TLz_List* _cursoroption = nullptr;
    // Declared for a table's name; no form of DECLARE fills it.
    TSourceToken* _tablename = nullptr;
};

enum TLzMssqlSetType : std::uint8_t { mstUnknown = 0, mstLocalVar = 1, mstLocalVarCursor = 2, mstSetCmd = 3, mstXmlMethod = 4 };

// SET @v op value, SET @v = CURSOR ... FOR query, and an option setting (SET NOCOUNT ON) whose
// words are the raw tokens.
class _TMssqlSet : public _TMssqlElement {
public:
    explicit _TMssqlSet(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _kwset ? _kwset : RawToken(0); }
    TSourceToken* GetEndToken() override;

    TSourceToken* _kwset = nullptr;
    TSourceToken* _kwEqual = nullptr;
    TSourceToken* _kwCursor = nullptr;
    TSourceToken* _kwfor = nullptr;
    TSourceToken* _stLocalGlobal = nullptr;
    TLz_Node* _ndFunc = nullptr;
    TLz_Node* _ndExpr = nullptr;
    TLz_Node* _ndSubquery = nullptr;
    TSourceToken* _ndOpt1 = nullptr;
    TSourceToken* _ndOpt2 = nullptr;
    TSourceToken* _ndOpt3 = nullptr;
    TSourceToken* _ndOpt4 = nullptr;
    TLzMssqlSetType _setType = mstUnknown;
    TLz_Node* _ndVar = nullptr;
};

// RETURN [value], PRINT value, ... and USE [database]: the keyword is raw token 0 and the
// statement ends at its last part.
class _TMssqlKeywordElement : public _TMssqlElement {
public:
    explicit _TMssqlKeywordElement(TLzComponent* AOwner = nullptr) : _TMssqlElement(AOwner) {}
    TSourceToken* GetStartToken() override { return RawToken(0); }
    TSourceToken* GetEndToken() override;

protected:
    virtual TSourceToken* LastPartEnd() = 0;
};

class _TMssqlReturn : public _TMssqlKeywordElement {
public:
    explicit _TMssqlReturn(TLzComponent* AOwner = nullptr);
    TLz_Node* _expr = nullptr;

protected:
    TSourceToken* LastPartEnd() override;
};

class _TMssqlPrint : public _TMssqlKeywordElement {
public:
    explicit _TMssqlPrint(TLzComponent* AOwner = nullptr);
    TLz_Node* _expr = nullptr;
    TLz_List* _lstParams = nullptr;

protected:
    TSourceToken* LastPartEnd() override;
};

class _TMssqlUse : public _TMssqlKeywordElement {
public:
    explicit _TMssqlUse(TLzComponent* AOwner = nullptr);
    TSourceToken* _dbname = nullptr;

protected:
    TSourceToken* LastPartEnd() override { return _dbname; }
};

// RAISERROR in its three forms: ( message, severity, state [, argument ...] ) [WITH option, ...]
// (_type 1), two variables (2: the message number and the message), a message number with the
// old-style arguments after it, with or without a comma (3).
class _TMssqlRaiserror : public _TMssqlElement {
public:
    explicit _TMssqlRaiserror(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stRaiserror; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stRaiserror = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stWith = nullptr;
    TLz_List* _lstParams = nullptr;
    TLz_List* _lstWithOptions = nullptr;
    TSourceToken* _stComma = nullptr;
    TLz_List* _lstSybaseParams = nullptr;
    int _type = 1;
    TSourceToken* _stMsgId = nullptr;
    TSourceToken* _stMsgStr = nullptr;
};

// TRUNCATE TABLE name.
class _TMssqlTruncateTable : public _TMssqlKeywordElement {
public:
    explicit _TMssqlTruncateTable(TLzComponent* AOwner = nullptr);
    TSourceToken* _stTrunacate = nullptr;
    TSourceToken* _stTable = nullptr;
    TLz_Node* _ndTableName = nullptr;
    // WITH ( PARTITIONS ( ranges ) ): token1 WITH, token2 "(", token3 PARTITIONS, token4 "(",
    // token5 ")", token6 ")", list1 the ranges (token1 a number, token2 TO, token3 the last);
    // nil when not written.
    TLz_DummyNode* _ndWithPartitions = nullptr;

protected:
    TSourceToken* LastPartEnd() override;
};
