// The statements only MS Access has, each with the parse node the MS Access grammar builds:
// the crosstab query TRANSFORM aggregate query PIVOT expression (TAccessTransform over
// _TAccessTransform) and the parameter declaration PARAMETERS name type, ... (TAccessParameters
// over _TAccessParameters, whose items are _TAccessParamDecl nodes).
#pragma once

#include <string>

#include "model/CustomSqlStatement.h"
#include "tree/Node.h"

class TLz_TypeName;
class TLzCustomExpression;
class TLzField;
class TSelectSqlStatement;

class _TAccessTransform : public TLz_Node {
public:
    explicit _TAccessTransform(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stTransform = nullptr;
    TSourceToken* _stPivot = nullptr;
    TLz_Node* _ndAggfunction = nullptr;      // the TLz_ResTarget of the aggregate
    TLz_Node* _ndSelectstatement = nullptr;  // the query's TLz_SelectStmt
    TLz_Node* _ndPivotfield = nullptr;       // the pivot expression (PIVOT x IN (...) is one Expr_In)
};

// One declaration of PARAMETERS: name type.
class _TAccessParamDecl : public TLz_Node {
public:
    explicit _TAccessParamDecl(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _var_name = nullptr;  // the name, or the first token of a control's name
    TLz_Node* _ndName = nullptr;         // a control's name: [Forms]![f]![c]
    TLz_TypeName* _datatype = nullptr;
};

class _TAccessParameters : public TLz_Node {
public:
    explicit _TAccessParameters(TLzComponent* AOwner = nullptr);
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stParameters = nullptr;
    TLz_List* _lstVars = nullptr;  // _TAccessParamDecl items, the comma before each later one in its TokenBefore
};

class TAccessTransform : public TCustomSqlStatement {
public:
    explicit TAccessTransform(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // The aggregate's field, the query's statement and the pivot expression; nil unless the
    // statement was parsed.
    TLzField* getAggFunction() const { return IsParsed ? Aggfunction : nullptr; }
    TSelectSqlStatement* getSelectStatement() const { return IsParsed ? subQuery : nullptr; }
    TLzCustomExpression* getPivotField() const;

private:
    _TAccessTransform* TransformRoot() const;
    int BuildModel(_TAccessTransform* root);

    // Owned by the statement: the field is made by the first parse and filled again by a later
    // one, the query's statement is made anew by each.
    TSelectSqlStatement* subQuery = nullptr;
    TLzField* Aggfunction = nullptr;
};

class TAccessParameters : public TCustomSqlStatement {
public:
    explicit TAccessParameters(TDbVendor pDbVendor);

    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // The declarations; nil unless the statement was parsed.
    TLz_List* getVariables() const;

private:
    _TAccessParameters* ParametersRoot() const;
};

// A TRANSFORM (sstAccessTransform) or PARAMETERS (sstAccessParameters) statement; the caller owns it.
TCustomSqlStatement* NewAccessStatement(TDbVendor vendor, TSqlStatementType type);
