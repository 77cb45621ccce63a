/*
 * Holds the parse nodes and statement classes for TRANSFORM and PARAMETERS. Parsing runs the base
 * class first and then checks the kind of the root node; TRANSFORM goes on to build a field for
 * the aggregate and a nested select statement from the root's subtrees, while PARAMETERS reads its
 * declarations straight from the root. IsParsed is cleared on failure, and the getters, layout
 * hooks, description and visitor methods test it before they use the root or the model.
 */
#include "dialects/access/AccessStatements.h"

#include <exception>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/StmtFields.h"
#include "statements/SelectStatement.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/QueryNodes.h"
#include "tree/TypeName.h"

namespace {

std::u16string T(const TSourceToken* t) { return t ? t->AsText() : std::u16string(); }
std::u16string T(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parse nodes

_TAccessTransform::_TAccessTransform(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_AccessTransform; }

// Visits the parts in source order, keywords included, so a visitor meets them as they were
// written.
void _TAccessTransform::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stTransform, pVisitor);
        LzVisit(_ndAggfunction, pVisitor);
        LzVisit(_ndSelectstatement, pVisitor);
        LzVisit(_stPivot, pVisitor);
        LzVisit(_ndPivotfield, pVisitor);
    });
}

// Shares its node type with variable declarations, so a test of Nodetype() alone does not identify
// an Access parameter.
_TAccessParamDecl::_TAccessParamDecl(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_Mssql_declare_var; }

void _TAccessParamDecl::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // Only one of the two is visited: for a control name _var_name is a token of that same
        // expression and would otherwise be met twice.
        if (_ndName)
            LzVisit(_ndName, pVisitor);
        else
            LzVisit(_var_name, pVisitor);
        LzVisit(_datatype, pVisitor);
    });
}

_TAccessParameters::_TAccessParameters(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_AccessParameters; }

void _TAccessParameters::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stParameters, pVisitor);
        IterateNodeList(_lstVars, pVisitor, true);
    });
}

// ---------------------------------------------------------------------------------------------
// TRANSFORM

TAccessTransform::TAccessTransform(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstAccessTransform;
}

_TAccessTransform* TAccessTransform::TransformRoot() const
{
    // The node type is checked before the static_cast, so a root of another kind gives nullptr and
    // callers take their fallback path.
    return fcRoot && fcRoot->Nodetype() == T_AccessTransform ? static_cast<_TAccessTransform*>(fcRoot) : nullptr;
}

TLzCustomExpression* TAccessTransform::getPivotField() const
{
    _TAccessTransform* root = IsParsed ? TransformRoot() : nullptr;
    return root && root->_ndPivotfield ? root->_ndPivotfield->AsExpression() : nullptr;
}

int TAccessTransform::DoParseStatement(TCustomSqlStatement* pSql)
{
    // The base call's result is not used; success depends on the root's kind and on BuildModel.
    TCustomSqlStatement::DoParseStatement(pSql);
    _TAccessTransform* root = TransformRoot();
    const int r = root ? BuildModel(root) : -1;
    // A statement without its model is no parsed statement: nothing reads the missing parts.
    if (r != 0) IsParsed = false;
    return r;
}

int TAccessTransform::BuildModel(_TAccessTransform* root)
{
    // All three parts are checked before any model object is touched, so a failure here leaves the
    // objects of an earlier parse as they were.
    auto* target = root->_ndAggfunction ? root->_ndAggfunction->AsResTarget() : nullptr;
    auto* pivot = root->_ndPivotfield ? root->_ndPivotfield->AsExpression() : nullptr;
    if (!target || !root->_ndSelectstatement || !pivot) return -1;
    try {
        // A second parse fills the objects of the first again.
        if (Aggfunction)
            Aggfunction->clear();
        else
            Aggfunction = new TLzField(this);
        // Set after clear() has run, so a field that is used again points at the new parse's
        // target and alias.
        Aggfunction->orignode = target;
        Aggfunction->aliasclause = target->aliascluase;
        ResTargetToField(this, target->val, Aggfunction);
        // The query's model is built afresh: a second parse frees the first one's.
        delete subQuery;
        // Nulled before the new allocation: if that throws, the catch below returns normally, and
        // a stale pointer would be deleted again by the next parse.
        subQuery = nullptr;
        // The crosstab's query is read as an MS Access query whatever the statement's vendor.
        subQuery = new TSelectSqlStatement(DbVAccess);
        AddYaccObj(subQuery);
        // The query's subtree was already built along with the TRANSFORM, so it is handed over as
        // the root before the nested statement is processed.
        subQuery->SetRoot(root->_ndSelectstatement);
        subQuery->DoParseStatement(this);
        pivot->doParse(this, elUnknown, true, nullptr);
    } catch (const std::exception&) {
        // The model may be half built at this point. The -1 makes DoParseStatement clear IsParsed,
        // which keeps the other methods away from it.
        return -1;
    }
    return 0;
}

void TAccessTransform::ppv3_linebreak()
{
    // Marks the PIVOT token to start a new line, the same break BuildSqlDesc puts there.
    if (_TAccessTransform* root = IsParsed ? TransformRoot() : nullptr)
        if (root->_stPivot) root->_stPivot->Setpp_linebreakbefore(1);
}

void TAccessTransform::ppv3_subnodes()
{
    if (IsParsed && subQuery) subQuery->ppv3(this, true, 0, 0, nullptr, elUnknown);
}

void TAccessTransform::BuildSqlDesc()
{
    _TAccessTransform* root = IsParsed ? TransformRoot() : nullptr;
    if (!root || !Aggfunction || !subQuery) {
        TCustomSqlStatement::BuildSqlDesc();
        return;
    }
    // Gives three lines, for example TRANSFORM Sum(x), then the SELECT text, then PIVOT y.
    FSqlDesc = T(root->_stTransform) + u" " + Aggfunction->AsText() + u"\r\n" + subQuery->AsText() + u"\r\n" +
               T(root->_stPivot) + u" " + T(root->_ndPivotfield);
}

void TAccessTransform::Iterate(TLzVisitorAbs* pVisitor)
{
    _TAccessTransform* root = IsParsed ? TransformRoot() : nullptr;
    if (!root) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        // Unlike the parse node's own Iterate, this visits the built field and select statement in
        // place of their raw nodes. Both exist here, since IsParsed stays set only when BuildModel
        // succeeded.
        LzVisit(root->_stTransform, pVisitor);
        LzVisit(Aggfunction, pVisitor);
        LzVisit(subQuery, pVisitor);
        LzVisit(root->_stPivot, pVisitor);
        LzVisit(root->_ndPivotfield, pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// PARAMETERS

TAccessParameters::TAccessParameters(TDbVendor pDbVendor) : TCustomSqlStatement(pDbVendor)
{
    SqlStatementType = sstAccessParameters;
}

_TAccessParameters* TAccessParameters::ParametersRoot() const
{
    return fcRoot && fcRoot->Nodetype() == T_AccessParameters ? static_cast<_TAccessParameters*>(fcRoot) : nullptr;
}

TLz_List* TAccessParameters::getVariables() const
{
    _TAccessParameters* root = IsParsed ? ParametersRoot() : nullptr;
    return root ? root->_lstVars : nullptr;
}

int TAccessParameters::DoParseStatement(TCustomSqlStatement* pSql)
{
    TCustomSqlStatement::DoParseStatement(pSql);
    // There is no model to build, so a root of the right kind is all that success needs.
    if (ParametersRoot()) return 0;
    IsParsed = false;
    return -1;
}

void TAccessParameters::BuildSqlDesc()
{
    TLz_List* vars = getVariables();
    if (!vars) {
        TCustomSqlStatement::BuildSqlDesc();
        return;
    }
    // ParametersRoot() cannot be null here, because getVariables() returned a list taken from that
    // root.
    std::u16string s = T(ParametersRoot()->_stParameters);
    for (int i = 0; i < vars->Count(); ++i) {
        // The cast is unchecked and relies on the declaration list holding nothing but
        // _TAccessParamDecl nodes.
        auto* decl = static_cast<_TAccessParamDecl*>(vars->NodeAt(i));
        // Each turn adds a space, the name, a space and the type, then a comma unless it is the
        // last. Two declarations give PARAMETERS a Long, b Short; an empty list leaves the keyword
        // alone.
        s += u" " + (decl->_ndName ? T(decl->_ndName) : T(decl->_var_name)) + u" " + T(decl->_datatype);
        if (i + 1 < vars->Count()) s += u",";
    }
    FSqlDesc = s;
}

void TAccessParameters::Iterate(TLzVisitorAbs* pVisitor)
{
    _TAccessParameters* root = IsParsed ? ParametersRoot() : nullptr;
    if (!root) {
        TCustomSqlStatement::Iterate(pVisitor);
        return;
    }
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(root->_stParameters, pVisitor);
        IterateNodeList(root->_lstVars, pVisitor, true);
    });
}

TCustomSqlStatement* NewAccessStatement(TDbVendor vendor, TSqlStatementType type)
{
    // Every type other than sstAccessTransform yields a PARAMETERS statement, so callers should
    // pass only these two types. The caller receives a newly allocated object.
    if (type == sstAccessTransform) return new TAccessTransform(vendor);
    return new TAccessParameters(vendor);
}
