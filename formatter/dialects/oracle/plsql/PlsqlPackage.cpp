#include "dialects/oracle/plsql/PlsqlPackage.h"

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/ObjectAccess.h"
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"

// ------------------------------------------------------------------------- TLzPlsql_Package

TLzPlsql_Package::TLzPlsql_Package(TDbVendor pDbVendor)
    : TLzPlsql_Stmt(pDbVendor), procsect(std::make_unique<TlzPlsql_ProcSect>(nullptr))
{
    SetNodetype(T_Plsql_Package);
    SqlStatementType = sstplsql_createpackage;
}

// Defined here because the header only forward-declares TlzPlsql_ProcSect, and unique_ptr needs
// the complete type to delete it.
TLzPlsql_Package::~TLzPlsql_Package() = default;

// For a name such as hr.pay_pkg only pay_pkg is marked, not the schema before it. Null clears the
// name and marks nothing.
void TLzPlsql_Package::Set_package_name(TLz_Attr* v)
{
    _fpackage_name = v;
    if (v)
        if (TSourceToken* last = v->GetLastToken())
            last->DBObjType = ttobjPackage;
}

void TLzPlsql_Package::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitNode(_CreateNode, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        if (_isBody)
            PlsqlVisitToken(PlsqlRaw(this, 2), pVisitor);
        PlsqlVisitNode(_fpackage_name, pVisitor);
        PlsqlVisitRawTokens(_words, pVisitor);
        PlsqlVisitToken(_isas, pVisitor);
        PlsqlVisitNodes(_definitions, pVisitor);
        if (_proc_sect)
            PlsqlVisitToken(_stBegin, pVisitor);
        PlsqlVisitBody(procsect.get(), _proc_sect, _tokenexception, _opt_exception_clause, pVisitor);
        PlsqlVisitToken(_stEnd, pVisitor);
        PlsqlVisitToken(_tailer_label_name, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

// Creates the printer once; later calls keep the one already set.
void TLzPlsql_Package::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_PackagePP(this));
}

std::u16string TLzPlsql_Package::GetAsText()
{
    const int indent = GlobalFmtOpt->IndentLen();
    const std::u16string pad(static_cast<std::size_t>(indent), u' ');
    std::u16string s = _CreateNode ? _CreateNode->AsText() : std::u16string();
    if (!s.empty())
        s += u" ";
    s += PlsqlText(PlsqlRaw(this, 0));
    if (_isBody)
        s += u" " + PlsqlText(PlsqlRaw(this, 2));
    s += u" " + (_fpackage_name ? _fpackage_name->AsText() : std::u16string());
    if (_words)
        for (int i = 0; i < _words->RawTokenCount(); ++i) {
            TSourceToken* t = _words->RawToken(i);
            auto* authid = dynamic_cast<TLz_DummyNode*>(_opt_authid);
            // AUTHID is recognised by token identity, not by its spelling, and starts a new line.
            // Other heading words are joined to the current line by a blank.
            s = (authid && t == authid->token1 ? EnsureTrailingLineBreak(s) : s + u" ") + t->SourceCode;
        }
    s = EnsureTrailingLineBreak(s) + PlsqlText(_isas);
    std::u16string items;
    if (_definitions)
        for (int i = 0; i < _definitions->Count(); ++i) {
            // The first break ends the item and the second makes an empty line. Plain text does
            // this between all items, whereas the layout pass asks WantsEmptyLineAfter.
            if (i > 0)
                items = EnsureTrailingLineBreak(items) + u"\r\n";
            if (TLz_Node* d = _definitions->NodeAt(i))
                items += d->AsText();
        }
    // Without this test a package that has no items would get a line of bare padding after IS or
    // AS.
    if (!items.empty())
        s += u"\r\n" + pad + IndentLines(items, indent);
    if (_proc_sect)
        s += u"\r\n" + PlsqlText(_stBegin) + u"\r\n" + pad + IndentLines(procsect->AsText(), indent);
    if (_opt_exception_clause)
        s += u"\r\n" + PlsqlText(_tokenexception) + u"\r\n" + pad + IndentLines(PlsqlHandlersText(_opt_exception_clause), indent);
    s = EnsureTrailingLineBreak(s) + PlsqlText(_stEnd);
    if (_tailer_label_name)
        s += u" " + _tailer_label_name->SourceCode;
    return s + SemicolonText();
}

// Breaks are put before the heading and section keywords, then widened between items. A count of 2
// leaves one empty line, and a higher count already on a token is kept.
void TLzPlsql_Package::ppv3_linebreak()
{
    if (auto* authid = dynamic_cast<TLz_DummyNode*>(_opt_authid))
        PlsqlBreakBefore(authid->token1);
    PlsqlBreakBefore(_isas);
    if (_opt_exception_clause)
        PlsqlBreakBefore(_tokenexception);
    PlsqlBreakBefore(_stBegin);
    PlsqlBreakBefore(_stEnd);
    // Items are set one empty line apart, as the statements of a block are.
    if (_definitions && GlobalFmtOpt->InsertBlankLineInBatchSqls())
        for (int i = 0; i + 1 < _definitions->Count(); ++i)
            if (TLz_Node* d = _definitions->NodeAt(i))
                if (TSourceToken* end = d->EndToken(); end && end->pp_linebreakafter() < 2 && WantsEmptyLineAfter(i))
                    end->Setpp_linebreakafter(2);
}

bool TLzPlsql_Package::WantsEmptyLineAfter(int i) const
{
    // Plain declarations that follow one another stay together; a subprogram, a heading, a
    // cursor or a type is set apart from what follows it and from what precedes it.
    auto apart = [](TLz_Node* n) {
        if (!n)
            return false;
        // Node kinds not listed here fall to the default, so a new kind of declaration is set
        // apart unless it is added to the cases.
        switch (n->Nodetype()) {
        case T_Plsql_VarDecl:
        case T_Plsql_PragmaDecl: return false;
        default: return true;
        }
    };
    // Needs i + 1 to be a valid index, which the caller's loop ensures. For variable, variable,
    // procedure, variable the answers are false, true, true: one side that stands apart is enough.
    return apart(_definitions->NodeAt(i)) || apart(_definitions->NodeAt(i + 1));
}

// Items, initialization part and handlers all get the same single indent; the keywords between
// them are not moved here.
void TLzPlsql_Package::ppv3_subnodes()
{
    const int indent = GlobalFmtOpt->IndentLen();
    if (_definitions)
        for (int i = 0; i < _definitions->Count(); ++i)
            if (TLz_Node* d = _definitions->NodeAt(i))
                d->ppv3(this, true, indent, 0, nullptr, elUnknown);
    if (_proc_sect)
        procsect->ppv3(this, true, indent, 0, nullptr, elUnknown);
    if (_opt_exception_clause)
        for (int i = 0; i < _opt_exception_clause->Count(); ++i)
            if (TLz_Node* h = _opt_exception_clause->NodeAt(i))
                h->ppv3(this, true, indent, 0, nullptr, elUnknown);
}

int TLzPlsql_Package::DoParseStatement(TCustomSqlStatement* pSql)
{
    // Parsing goes on after a failing item, and a later non-zero code replaces an earlier one: a
    // base result of 0 followed by items returning 3, 0 and 5 gives 5.
    int result = TLzPlsql_Stmt::DoParseStatement(pSql);
    if (_definitions)
        for (int i = 0; i < _definitions->Count(); ++i)
            if (auto* d = dynamic_cast<TCustomSqlStatement*>(_definitions->NodeAt(i)))
                if (const int r = d->DoParseStatement(this); r != 0)
                    result = r;
    // Failures of the initialization part reach the errors through its statements only.
    PlsqlParseBody(procsect.get(), _proc_sect, _opt_exception_clause, this);
    return result;
}

int TLzPlsql_Package::ResetNodes()
{
    const int r = TLzPlsql_Stmt::ResetNodes();
    _fpackage_name = nullptr;
    _isCreate = 2;
    _isas = nullptr;
    _opt_authid = nullptr;
    _definitions = nullptr;
    _isBody = false;
    _proc_sect = nullptr;
    _opt_exception_clause = nullptr;
    _tailer_label_name = nullptr;
    // The section object itself has to survive, because GetAsText and ppv3_subnodes use procsect
    // without a null check.
    procsect->_stmt_list = nullptr;
    return r;
}

// ------------------------------------------------------------------ TLzPlsql_PragmaDeclStmt

TLzPlsql_PragmaDeclStmt::TLzPlsql_PragmaDeclStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_PragmaDecl);
    SqlStatementType = sstPlsql_PragmaDecl;
}

void TLzPlsql_PragmaDeclStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        const int n = RawTokenCount();
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        if (_istimestamp) {
            for (int i = 2; i < n; ++i)
                PlsqlVisitToken(PlsqlRaw(this, i), pVisitor);
        } else if (n >= 4) {
            // "(", DEFAULT and its comma (6 tokens), the names or arguments, ")".
            for (int i = 2; i < n - 1; ++i)
                PlsqlVisitToken(PlsqlRaw(this, i), pVisitor);
            if (_name_list)
                IterateTokenList(_name_list, pVisitor, true);
            PlsqlVisitList(_arg_list, pVisitor);
            // The closing bracket is the last raw token, so it is held back until the names or
            // arguments have been visited.
            PlsqlVisitToken(PlsqlRaw(this, n - 1), pVisitor);
        }
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

void TLzPlsql_PragmaDeclStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_PragmaDeclStmtPP(this));
}

std::u16string TLzPlsql_PragmaDeclStmt::GetAsText()
{
    const int n = RawTokenCount();
    std::u16string s = PlsqlText(PlsqlRaw(this, 0)) + u" " + PlsqlText(PlsqlRaw(this, 1));
    if (_istimestamp) {
        for (int i = 2; i < n; ++i)
            s += PlsqlText(PlsqlRaw(this, i));
    } else if (n >= 4) {
        for (int i = 2; i < n - 1; ++i)
            s += PlsqlText(PlsqlRaw(this, i));
        if (_name_list)
            s += IndentLines(ListToPrettyText(_name_list, false), LastLineLength(s));
        // The comma comes from the token before each later argument and a blank is added after it,
        // giving for example INLINE(p, 'YES').
        if (_arg_list)
            for (int i = 0; i < _arg_list->Count(); ++i) {
                if (i > 0)
                    s += PlsqlText(_arg_list->Items(i).tokenBefore()) + u" ";
                if (TLz_Node* a = _arg_list->NodeAt(i))
                    s += a->AsText();
            }
        s += PlsqlText(PlsqlRaw(this, n - 1));
    }
    return s + SemicolonText();
}

int TLzPlsql_PragmaDeclStmt::DoParseStatement(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Stmt::DoParseStatement(pSql);
    // The names are held as a token list, so they are first turned into one comma expression that
    // can be parsed as a whole. Arguments are expressions already and are parsed one by one.
    NameListExpr = TokenListToCommaExpr(this, _name_list);
    if (NameListExpr)
        NameListExpr->doParse(this, elplsqlexpr, true, nullptr);
    if (_arg_list)
        for (int i = 0; i < _arg_list->Count(); ++i)
            PlsqlParseExpr(_arg_list->NodeAt(i), this, elplsqlexpr);
    return r;
}

int TLzPlsql_PragmaDeclStmt::ResetNodes()
{
    const int r = TLzPlsql_Stmt::ResetNodes();
    _name_list = nullptr;
    // Only the expression's left side is detached; NameListExpr keeps pointing to the same object
    // until the next parse assigns it again.
    if (NameListExpr)
        NameListExpr->lexpr = nullptr;
    return r;
}
