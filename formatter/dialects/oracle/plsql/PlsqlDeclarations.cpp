#include "dialects/oracle/plsql/PlsqlDeclarations.h"

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"

// ------------------------------------------------------------- TLzPlsql_opt_declaration_expr

TLzPlsql_opt_declaration_expr::TLzPlsql_opt_declaration_expr(TLzComponent* AOwner) : TLzPlsql_Node(AOwner)
{
    SetNodetype(T_Plsql_opt_declaration_expr);
}

void TLzPlsql_opt_declaration_expr::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(_expr, pVisitor);
    });
}

void TLzPlsql_opt_declaration_expr::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_opt_declaration_exprPP(this));
}

std::u16string TLzPlsql_opt_declaration_expr::GetAsText()
{
    std::u16string s = PlsqlText(PlsqlRaw(this, 0));
    return _expr ? PlsqlContinued(s, _expr->AsText()) : s;
}

void TLzPlsql_opt_declaration_expr::ppv3_space()
{
    TSourceToken* op = PlsqlRaw(this, 0);
    if (!op)
        return;
    const int n = _mode == 1 && !GlobalFmtOpt->WSPadding_OperatorArithmetic() ? 0 : 1;
    op->Setpp_spacebefore_afterprevtoken(n);
    op->Setpp_spaceafter(n);
}

void TLzPlsql_opt_declaration_expr::ppv3_subnodes()
{
    if (_expr)
        _expr->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
}

int TLzPlsql_opt_declaration_expr::DoParse(TCustomSqlStatement* pSql)
{
    TLzPlsql_Node::DoParse(pSql);
    PlsqlParseExpr(_expr, pSql, elplsqlexpr);
    return 0;
}

int TLzPlsql_opt_declaration_expr::ResetNodes()
{
    _expr = nullptr;
    _mode = 0;
    return 0;
}

// ---------------------------------------------------------------------- TLzPlsql_VarDeclStmt

TLzPlsql_VarDeclStmt::TLzPlsql_VarDeclStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_VarDecl);
    SqlStatementType = sstPlsql_VarDecl;
}

std::u16string TLzPlsql_VarDeclStmt::VarNameAsText()
{
    if (FVarNameAsText.empty() && _varname)
        FVarNameAsText = _varname->SourceCode;
    return FVarNameAsText;
}

std::u16string TLzPlsql_VarDeclStmt::VarNameAsPrettyText()
{
    if (FVarNameAsPrettyText.empty() && _varname)
        FVarNameAsPrettyText = _varname->AsPrettyText();
    return FVarNameAsPrettyText;
}

TLz_TypeName* TLzPlsql_VarDeclStmt::VarDataType()
{
    if (!FVarDataType)
        FVarDataType = _typename;
    return FVarDataType;
}

bool TLzPlsql_VarDeclStmt::IsNotNull()
{
    FIsNotNull = _notnull;
    return FIsNotNull;
}

void TLzPlsql_VarDeclStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (_declType == dstExcepInit) {
            for (int i = 0; i < 3; ++i)
                PlsqlVisitToken(PlsqlRaw(this, i), pVisitor);
            PlsqlVisitToken(_varname, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 3), pVisitor);
            PlsqlVisitNode(_declaration_expr, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 4), pVisitor);
            PlsqlVisitToken(_semicolon, pVisitor);
            return;
        }
        if (_declType == dstSubtype) {
            PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
            PlsqlVisitToken(_varname, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        } else {
            PlsqlVisitToken(_varname, pVisitor);
        }
        if (_declType == dstException || _declType == dstConst)
            PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitNode(VarDataType(), pVisitor);
        // A subtype's NOT NULL and RANGE are visited in the order written.
        const bool rangeFirst = RangeBeforeNotNull();
        for (int part = 0; part < 2; ++part) {
            if ((part == 0) != rangeFirst && IsNotNull() && _notnullnode) {
                PlsqlVisitToken(PlsqlRaw(_notnullnode, 0), pVisitor);
                PlsqlVisitToken(PlsqlRaw(_notnullnode, 1), pVisitor);
            }
            if ((part == 0) == rangeFirst && _ndBoundClause) {
                PlsqlVisitToken(_stRange, pVisitor);
                PlsqlVisitNode(_ndBoundClause, pVisitor);
            }
        }
        PlsqlVisitNode(_declaration_expr, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

void TLzPlsql_VarDeclStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_VarDeclStmtPP(this));
}

bool TLzPlsql_VarDeclStmt::RangeBeforeNotNull()
{
    TSourceToken* notTok = IsNotNull() && _notnullnode ? PlsqlRaw(_notnullnode, 0) : nullptr;
    return _stRange && notTok && _stRange->posinlist >= 0 && _stRange->posinlist < notTok->posinlist;
}

std::u16string TLzPlsql_VarDeclStmt::GetAsText()
{
    std::u16string s;
    if (_declType == dstExcepInit) {
        s = PlsqlText(PlsqlRaw(this, 0)) + u" " + PlsqlText(PlsqlRaw(this, 1)) + PlsqlText(PlsqlRaw(this, 2)) + VarNameAsPrettyText() +
            PlsqlText(PlsqlRaw(this, 3)) + (_declaration_expr ? _declaration_expr->AsText() : std::u16string()) + PlsqlText(PlsqlRaw(this, 4));
        return s + SemicolonText();
    }
    if (_declType == dstSubtype)
        s = PlsqlText(PlsqlRaw(this, 0)) + u" " + VarNameAsPrettyText() + u" " + PlsqlText(PlsqlRaw(this, 1));
    else
        s = VarNameAsText();
    if (_declType == dstException || _declType == dstConst)
        s += u" " + PlsqlText(PlsqlRaw(this, 0));
    if (VarDataType())
        s += u" " + VarDataType()->AsText();
    const std::u16string notNull = IsNotNull() && _notnullnode
                                       ? u" " + PlsqlText(PlsqlRaw(_notnullnode, 0)) + u" " + PlsqlText(PlsqlRaw(_notnullnode, 1))
                                       : std::u16string();
    const std::u16string range = _ndBoundClause ? u" " + PlsqlText(_stRange) + u" " + _ndBoundClause->AsText() : std::u16string();
    s += RangeBeforeNotNull() ? range + notNull : notNull + range;
    if (_declaration_expr)
        s = PlsqlContinued(s, _declaration_expr->AsText());
    return s + SemicolonText();
}

void TLzPlsql_VarDeclStmt::ppv3_subnodes()
{
    if (_declaration_expr)
        _declaration_expr->ppv3(this, false, 0, 0, PlsqlRaw(this, 0), elUnknown);
}

void TLzPlsql_VarDeclStmt::ppv3_addaligntokens()
{
    if (_declType != dstVar || !_typename || !upLevelNode)
        return;
    if (TSourceToken* t = _typename->StartToken())
        upLevelNode->p3_aligntokens()->Add(t);
}

int TLzPlsql_VarDeclStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    if (_declType == dstExcepInit)
        PlsqlParseExpr(_declaration_expr, this, elplsqlexpr);
    else if (auto* d = dynamic_cast<TLzPlsql_opt_declaration_expr*>(_declaration_expr))
        PlsqlParseExpr(d->_expr, this, elplsqlexpr);
    return r;
}

int TLzPlsql_VarDeclStmt::ResetNodes()
{
    FIsNotNull = false;
    FVarName.clear();
    FVarDataType = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// ------------------------------------------------------------------ TLzPlsql_CursorParamDecl

TLzPlsql_CursorParamDecl::TLzPlsql_CursorParamDecl(TLzComponent* AOwner) : TLzPlsql_Node(AOwner)
{
    SetNodetype(T_Plsql_CursorParamDecl);
}

void TLzPlsql_CursorParamDecl::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(_parametername, pVisitor);
        PlsqlVisitToken(_isin, pVisitor);
        PlsqlVisitNode(_datatype, pVisitor);
        PlsqlVisitNode(_declaration_expr, pVisitor);
    });
}

void TLzPlsql_CursorParamDecl::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_CursorParamDeclPP(this));
}

std::u16string TLzPlsql_CursorParamDecl::GetAsText()
{
    std::u16string s = PlsqlText(_parametername);
    if (_isin)
        s += u" " + _isin->SourceCode;
    if (_datatype)
        s += u" " + _datatype->AsText();
    if (_declaration_expr)
        s = PlsqlContinued(s, _declaration_expr->AsText());
    return s;
}

void TLzPlsql_CursorParamDecl::ppv3_subnodes()
{
    if (_datatype)
        _datatype->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (_declaration_expr)
        _declaration_expr->ppv3(this, false, 0, 0, _parametername, elUnknown);
}

void TLzPlsql_CursorParamDecl::ppv3_addaligntokens()
{
    if (!upLevelNode)
        return;
    TSourceToken* t = _isin ? _isin : (_datatype ? _datatype->StartToken() : nullptr);
    if (t)
        upLevelNode->p3_aligntokens()->Add(t);
}

int TLzPlsql_CursorParamDecl::ResetNodes()
{
    _parametername = nullptr;
    _datatype = nullptr;
    _declaration_expr = nullptr;
    _isin = nullptr;
    return 0;
}

// ------------------------------------------------------------------- TLzPlsql_CursorDeclStmt

TLzPlsql_CursorDeclStmt::TLzPlsql_CursorDeclStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_CursorDecl);
    SqlStatementType = sstPlsql_CursorDecl;
}

void TLzPlsql_CursorDeclStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        if (_isref) {
            PlsqlVisitNode(_refqname, pVisitor);
            PlsqlVisitToken(_istoken, pVisitor);
            PlsqlVisitToken(_reftoken, pVisitor);
            PlsqlVisitToken(_cursortoken, pVisitor);
            if (_returntype) {
                PlsqlVisitToken(_returntoken, pVisitor);
                PlsqlVisitNode(_returntype, pVisitor);
            }
            PlsqlVisitToken(_semicolon, pVisitor);
            return;
        }
        PlsqlVisitToken(_cursorname, pVisitor);
        if (_cursor_parameters_declaration && _cursor_parameters_declaration->list1) {
            PlsqlVisitToken(PlsqlRaw(_cursor_parameters_declaration, 0), pVisitor);
            PlsqlVisitList(_cursor_parameters_declaration->list1, pVisitor);
            PlsqlVisitToken(PlsqlRaw(_cursor_parameters_declaration, 1), pVisitor);
        }
        if (_returntype) {
            PlsqlVisitToken(_returntoken, pVisitor);
            PlsqlVisitNode(_returntype, pVisitor);
        }
        PlsqlVisitToken(_istoken, pVisitor);
        PlsqlVisitGathered(_selectstmt, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

void TLzPlsql_CursorDeclStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_CursorDeclStmtPP(this));
}

std::u16string TLzPlsql_CursorDeclStmt::GetAsText()
{
    std::u16string s;
    if (_isref) {
        s = PlsqlText(PlsqlRaw(this, 0)) + u" " + (_refqname ? _refqname->AsText() : std::u16string()) + u" " + PlsqlText(_istoken) +
            u" " + PlsqlText(_reftoken) + u" " + PlsqlText(_cursortoken);
        if (_returntype)
            s += u" " + PlsqlText(_returntoken) + u" " + _returntype->AsText();
        return s + SemicolonText();
    }
    s = PlsqlText(PlsqlRaw(this, 0)) + u" " + PlsqlText(_cursorname);
    if (_cursor_parameters_declaration && _cursor_parameters_declaration->list1) {
        const TLzFmtOpt& o = *GlobalFmtOpt;
        TLz_List* params = _cursor_parameters_declaration->list1;
        std::u16string joined;
        for (int i = 0; i < params->Count(); ++i) {
            TLz_Node* p = params->NodeAt(i);
            std::u16string item = p ? IndentLines(p->AsText(), LastLineLength(joined)) : std::u16string();
            if (i + 1 < params->Count())
                item = LzFormatLfCommaText(item, u",", o.Parameters_Style(), o.Parameters_Comma());
            joined += item;
        }
        s += u"(" + IndentLines(joined, LastLineLength(s) + 1) + u")";
    }
    if (_returntype)
        s += u" " + PlsqlText(_returntoken) + u" " + _returntype->AsText();
    if (_selectstmt)
        s += u" " + PlsqlText(_istoken) + u" \r\n  " + IndentLines(_selectstmt->AsText(), 2);
    return s + SemicolonText();
}

void TLzPlsql_CursorDeclStmt::ppv3_linebreak()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (_cursor_parameters_declaration && _cursor_parameters_declaration->list1) {
        TLz_List* params = _cursor_parameters_declaration->list1;
        for (int i = 1; i < params->Count(); ++i)
            if (TSourceToken* comma = params->Items(i).tokenBefore())
                LzFormatLfComma(Locations(), comma, o.Createtable_Fieldlist_Style(), o.Createtable_Fieldlist_Comma_option(),
                                0, 0);
    }
    if (_returntype && _returntoken)
        _returntoken->Setpp_linebreakbefore(1);
}

void TLzPlsql_CursorDeclStmt::ppv3_subnodes()
{
    if (_isref)
        return;
    const int indent = GlobalFmtOpt->IndentLen();
    if (_cursor_parameters_declaration && _cursor_parameters_declaration->list1) {
        TLz_List* params = _cursor_parameters_declaration->list1;
        for (int i = 0; i < params->Count(); ++i)
            if (TLz_Node* p = params->NodeAt(i))
                p->ppv3(this, false, 0, 0, nullptr, elUnknown);
        TLz_Node* first = params->NodeAt(0);
        TLz_Node* last = params->NodeAt(params->Count() - 1);
        if (first && last)
            LzAdjustOffset(first->StartToken(), last->EndToken(), this, nullptr, true, 0, indent, true);
    }
    if (_selectstmt)
        _selectstmt->ppv3(this, true, indent, 0, nullptr, elUnknown);
}

int TLzPlsql_CursorDeclStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    if (_selectstmt)
        return PlsqlParseEmbedded(_selectstmt, this);
    return r;
}

int TLzPlsql_CursorDeclStmt::ResetNodes()
{
    _cursorname = nullptr;
    _cursor_parameters_declaration = nullptr;
    _returntype = nullptr;
    _selectstmt = nullptr;
    _isref = false;
    _refqname = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}
