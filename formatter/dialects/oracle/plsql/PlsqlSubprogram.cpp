/*
 * Walks, prints, lays out and parses PL/SQL procedures and functions, either with a body or as a
 * bare specification, along with their parameters. Both statement kinds share the heading code,
 * which is handed the owning node because that node holds the leading keyword. Plain text and
 * pretty layout are separate paths: the first builds a string from the source tokens, the second
 * sets breaks and offsets on the tokens themselves under GlobalFmtOpt. Parsing must reach the body
 * before the statement section is used, because that is when the statement list is attached to the
 * section object.
 */
#include "dialects/oracle/plsql/PlsqlSubprogram.h"

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlDeclarations.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"

namespace {

// A negative width gives an empty string; cast straight to size_t, -1 would become an enormous
// length.
std::u16string Pad(int n) { return std::u16string(static_cast<std::size_t>(n > 0 ? n : 0), u' '); }

// A null or empty list gives null, and so may a list whose entry is null, so callers test both
// ends before they use their tokens.
TLz_Node* FirstNode(TLz_List* list) { return list && list->Count() > 0 ? list->NodeAt(0) : nullptr; }
TLz_Node* LastNode(TLz_List* list) { return list && list->Count() > 0 ? list->NodeAt(list->Count() - 1) : nullptr; }

// The clause is expected as a dummy node that carries its word in token1. Null or a node of
// another class gives null, which callers read as no such clause.
TSourceToken* AuthidToken(TLz_Node* authid)
{
    auto* d = dynamic_cast<TLz_DummyNode*>(authid);
    return d ? d->token1 : nullptr;
}

}  // namespace

// Both sides are lowered, so the word may be given in any case; the whole token text has to match.
// A null token matches nothing.
bool PlsqlWordIs(const TSourceToken* t, const char16_t* word)
{
    return t && LzLowerCase(t->SourceCode) == LzLowerCase(word);
}

// Works in two passes: each handler is first laid out by itself with offset, then the token range
// from the first handler to the last is moved as one block by indent. Moving the block last keeps
// the handlers' inner layout intact relative to each other. A null entry in the middle is skipped,
// but a null first or last entry means no block move, as the range would have no end.
void PlsqlLayoutHandlers(TLz_Node* owner, TLz_List* handlers, int offset, int indent)
{
    if (!handlers || handlers->Count() == 0)
        return;
    for (int i = 0; i < handlers->Count(); ++i)
        if (TLz_Node* h = handlers->NodeAt(i)) {
            // Every handler starts its own line at WHEN, as in a block.
            PlsqlBreakBefore(PlsqlRaw(h, 0));
            h->ppv3(owner, false, 0, offset, nullptr, elUnknown);
        }
    TLz_Node* first = FirstNode(handlers);
    TLz_Node* last = LastNode(handlers);
    if (first && last)
        LzAdjustOffset(first->StartToken(), last->EndToken(), owner, nullptr, true, 0, indent, true);
}

// Line breaks go between entries and not after the last, so three handlers give two breaks and the
// caller decides what follows. The break depends on the index alone, so a null entry still leaves
// its line.
std::u16string PlsqlHandlersText(TLz_List* handlers)
{
    std::u16string s;
    if (!handlers)
        return s;
    for (int i = 0; i < handlers->Count(); ++i) {
        if (i > 0)
            s += u"\r\n";
        if (TLz_Node* h = handlers->NodeAt(i))
            s += h->AsText();
    }
    return s;
}

// Same two passes as for handlers: every declaration is laid out first, then the whole range is
// indented together. An empty list returns before anything is touched.
void PlsqlLayoutDeclarations(TLz_Node* owner, TLz_List* decls, int indent)
{
    if (!decls || decls->Count() == 0)
        return;
    for (int i = 0; i < decls->Count(); ++i)
        if (TLz_Node* d = decls->NodeAt(i))
            d->ppv3(owner, true, 0, 0, nullptr, elUnknown);
    TLz_Node* first = FirstNode(decls);
    TLz_Node* last = LastNode(decls);
    if (first && last)
        LzAdjustOffset(first->StartToken(), last->EndToken(), owner, nullptr, true, 0, indent, true);
}

void PlsqlVisitRawTokens(TLz_Node* n, TLzVisitorAbs* pVisitor)
{
    if (n)
        for (int i = 0; i < n->RawTokenCount(); ++i)
            PlsqlVisitToken(n->RawToken(i), pVisitor);
}

// Hands on the nodes only; tokens that separate the items are not visited here.
void PlsqlVisitNodes(TLz_List* list, TLzVisitorAbs* pVisitor)
{
    if (list)
        for (int i = 0; i < list->Count(); ++i)
            PlsqlVisitNode(list->NodeAt(i), pVisitor);
}

// The statements are reached through procsect, while stmts only tells whether there is a section
// at all: the section object can exist without one. The exception keyword is visited only together
// with a handler list, ahead of the handlers, to keep source order.
void PlsqlVisitBody(TlzPlsql_ProcSect* procsect, TLz_List* stmts, TSourceToken* exception, TLz_List* handlers,
                    TLzVisitorAbs* pVisitor)
{
    if (stmts && procsect)
        procsect->Iterate(pVisitor);
    if (handlers) {
        PlsqlVisitToken(exception, pVisitor);
        PlsqlVisitNodes(handlers, pVisitor);
    }
}

// Returns the section's result, or 0 when there is no section. Handlers are parsed after the
// statements and even when the section is absent, and their results are not part of the return
// value.
int PlsqlParseBody(TlzPlsql_ProcSect* procsect, TLz_List* stmts, TLz_List* handlers, TCustomSqlStatement* pSql)
{
    int result = 0;
    if (stmts && procsect) {
        // The list has to be attached before DoParse, so that the section works on these
        // statements and not on an earlier list or none.
        procsect->_stmt_list = stmts;
        result = procsect->DoParse(pSql);
    }
    if (handlers)
        for (int i = 0; i < handlers->Count(); ++i)
            if (auto* h = dynamic_cast<TLzPlsql_Node*>(handlers->NodeAt(i)))
                h->DoParse(pSql);
    return result;
}

// ------------------------------------------------------------------ TLzPlsql_SubprogramHeading

void TLzPlsql_SubprogramHeading::Set_procedure_name(TLz_Attr* v)
{
    // Only the last part of a dotted name is marked, so for pkg.calc it is the token calc. The
    // kind is read from _isFunction at this moment, so that flag must be set before the name. Null
    // simply clears the name.
    _fprocedure_name = v;
    if (v)
        if (TSourceToken* last = v->GetLastToken())
            last->DBObjType = _isFunction ? ttObjFunction : ttObjProcedure;
}

// Visits the heading in the order it is written, which a visitor that rebuilds or scans text
// depends on. self supplies raw token 0, the PROCEDURE or FUNCTION keyword, since the heading
// itself holds no raw tokens.
void TLzPlsql_SubprogramHeading::IterateHeading(TLz_Node* self, TLzVisitorAbs* pVisitor)
{
    if (_inheritance)
        for (int i = 0; i < _inheritance->Count(); ++i)
            if (auto* d = dynamic_cast<TLz_DummyNode*>(_inheritance->NodeAt(i))) {
                PlsqlVisitToken(d->token1, pVisitor);
                PlsqlVisitToken(d->token2, pVisitor);
            }
    PlsqlVisitToken(_stMap_or_order, pVisitor);
    PlsqlVisitToken(_stMember_or_static, pVisitor);
    PlsqlVisitToken(PlsqlRaw(self, 0), pVisitor);
    PlsqlVisitNode(_fprocedure_name, pVisitor);
    if (_parameters) {
        // Raw tokens 0 and 1 of the parameters node are the opening and closing parentheses, so
        // they are visited around the list.
        PlsqlVisitToken(PlsqlRaw(_parametersnode, 0), pVisitor);
        PlsqlVisitList(_parameters, pVisitor);
        PlsqlVisitToken(PlsqlRaw(_parametersnode, 1), pVisitor);
    }
    if (_isFunction) {
        PlsqlVisitToken(_tokenreturn, pVisitor);
        PlsqlVisitNode(_plsql_datatype, pVisitor);
        PlsqlVisitToken(_stSelfAs, pVisitor);
        PlsqlVisitToken(_stSelfResult, pVisitor);
    }
    PlsqlVisitRawTokens(_words, pVisitor);
}

// With breakAuthid false every word gets a leading space, so the result can be appended directly
// to the heading and is empty when there are no words.
std::u16string TLzPlsql_SubprogramHeading::WordsText(bool breakAuthid) const
{
    std::u16string s;
    if (!_words)
        return s;
    // The authid word is found by token identity, not by its text: _words must hold the very token
    // that the authid node holds, or no break is placed before it.
    TSourceToken* authid = AuthidToken(_opt_authid);
    for (int i = 0; i < _words->RawTokenCount(); ++i) {
        TSourceToken* t = _words->RawToken(i);
        if (t == authid && breakAuthid)
            s = EnsureTrailingLineBreak(s);
        else if (!s.empty() || i > 0 || !breakAuthid)
            s += u" ";
        s += t->SourceCode;
    }
    return s;
}

// A missing datatype leaves the keyword and its trailing space. _stSelfAs alone decides whether
// the two extra words are written.
std::u16string TLzPlsql_SubprogramHeading::ReturnText() const
{
    std::u16string s = PlsqlText(_tokenreturn) + u" " + (_plsql_datatype ? _plsql_datatype->AsText() : std::u16string());
    if (_stSelfAs)
        s += u" " + PlsqlText(_stSelfAs) + u" " + PlsqlText(_stSelfResult);
    return s;
}

void TLzPlsql_SubprogramHeading::BreakParameters(TLz_Node* /*self*/, const TLzOwnerLocations& locations)
{
    if (!_parameters)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    TSourceToken* lparen = PlsqlRaw(_parametersnode, 0);
    TSourceToken* rparen = PlsqlRaw(_parametersnode, 1);
    if (lparen) {
        if (o.BEStyle_Function_leftBEOnNewline()) {
            lparen->Setpp_linebreakbefore(1);
            lparen->Setpp_spacebefore(o.BEStyle_Function_leftBEIndentSize());
        }
        lparen->Setpp_spaceafter(o.WSPadding_ParenthesesInFunction() ? 1 : 0);
    }
    // A comma is stored with the item that follows it, so the loop starts at 1: three parameters
    // have their commas at items 1 and 2.
    for (int i = 1; i < _parameters->Count(); ++i)
        if (TSourceToken* comma = _parameters->Items(i).tokenBefore())
            LzFormatLfComma(locations, comma, o.Parameters_Style(), o.Parameters_Comma(), 0, 0);
    if (rparen) {
        if (o.BEStyle_Function_rightBEOnNewline()) {
            rparen->Setpp_linebreakbefore(1);
            rparen->Setpp_spacebefore(o.BEStyle_Function_rightBEIndentSize());
        } else {
            // When the parenthesis stays on the line, its padding is set relative to the token
            // before it; the indent size applies only when it starts a line of its own.
            rparen->Setpp_spacebefore_afterprevtoken(o.WSPadding_ParenthesesInFunction() ? 1 : 0);
        }
    }
}

// Lays out every parameter first and then moves the whole range, so the column is measured after
// the parameters have their own layout.
void TLzPlsql_SubprogramHeading::LayoutParameters(TLz_Node* self, bool startNewline, int offset)
{
    TLz_Node* first = FirstNode(_parameters);
    TLz_Node* last = LastNode(_parameters);
    if (!first || !last)
        return;
    for (int i = 0; i < _parameters->Count(); ++i)
        if (TLz_Node* p = _parameters->NodeAt(i))
            p->ppv3(self, false, 0, offset, nullptr, elUnknown);
    TSourceToken* start = first->StartToken();
    TSourceToken* end = last->EndToken();
    // Parameters without tokens give no range to move.
    if (!start || !end)
        return;
    // If the first parameter stays on the heading line, its measured column becomes the base for
    // the lines below it. If it starts a new line, the base is 0 and only the indent counts.
    const int column = startNewline ? 0 : LzTokenColumn(start, self->StartToken());
    LzAdjustOffset(start, end, self, nullptr, true, column, GlobalFmtOpt->IndentLen(), startNewline);
}

// ---------------------------------------------------------------------- TLzPlsql_SubProgram

TLzPlsql_SubProgram::TLzPlsql_SubProgram(TDbVendor pDbVendor)
    : TLzPlsql_Stmt(pDbVendor), procsect(std::make_unique<TlzPlsql_ProcSect>(nullptr))
{
    // The section object is created with the statement and lives as long as it does, whether or
    // not there are statements. Code below therefore tests _proc_sect, never procsect, to learn
    // whether a section exists.
    SetNodetype(T_Plsql_ProcedureDecl);
    SqlStatementType = sstPlsql_ProcedureDecl;
}

TLzPlsql_SubProgram::~TLzPlsql_SubProgram() = default;

void TLzPlsql_SubProgram::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitNode(_CreateNode, pVisitor);
        IterateHeading(this, pVisitor);
        // There are two forms: one names an implementation type after its keyword and has no
        // declarations or body, the other has both. In the second, raw tokens 1 and 2 are the
        // keywords that open and close the body.
        if (_ndImplementionType) {
            PlsqlVisitToken(_stUsing, pVisitor);
            PlsqlVisitNode(_ndImplementionType, pVisitor);
        } else {
            PlsqlVisitToken(_isas, pVisitor);
            PlsqlVisitList(_decl_stmts, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
            PlsqlVisitBody(procsect.get(), _proc_sect, _tokenexception, _opt_exception_clause, pVisitor);
            PlsqlVisitToken(PlsqlRaw(this, 2), pVisitor);
            PlsqlVisitToken(_opt_labelname, pVisitor);
        }
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

void TLzPlsql_SubProgram::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_SubProgramPP(this));
}

// Builds the text from the children's plain text. IndentLines shifts only the lines after the
// first, so wherever a block starts a new line, Pad has to supply the first line's indent
// separately.
std::u16string TLzPlsql_SubProgram::GetAsText()
{
    const int indent = GlobalFmtOpt->IndentLen();
    std::u16string s = _CreateNode ? _CreateNode->AsText() : std::u16string();
    if (!s.empty())
        s += u" ";
    if (_inheritance)
        for (int i = 0; i < _inheritance->Count(); ++i)
            if (auto* d = dynamic_cast<TLz_DummyNode*>(_inheritance->NodeAt(i)))
                s += PlsqlText(d->token1) + (d->token2 ? u" " + PlsqlText(d->token2) : std::u16string()) + u" ";
    if (_stMap_or_order)
        s += _stMap_or_order->SourceCode + u" ";
    if (_stMember_or_static)
        s += _stMember_or_static->SourceCode + u" ";
    s += PlsqlText(PlsqlRaw(this, 0)) + u" " + (_fprocedure_name ? _fprocedure_name->AsText() : std::u16string());
    if (_parameters && _parameters->Count() > 0) {
        std::u16string params;
        for (int i = 0; i < _parameters->Count(); ++i) {
            // Continuation lines of a parameter are indented by the length of the current last
            // line, so they stay under the point where that parameter began.
            if (TLz_Node* p = _parameters->NodeAt(i))
                params += IndentLines(p->AsText(), LastLineLength(params));
            if (i + 1 < _parameters->Count())
                if (TSourceToken* comma = _parameters->Items(i + 1).tokenBefore())
                    params += comma->SourceCode;
        }
        // The opening parenthesis follows five spaces, so the first parameter begins at column 6
        // and later lines of the list are indented by the same 6. The two numbers must change
        // together.
        s = EnsureTrailingLineBreak(s) + Pad(5) + PlsqlText(PlsqlRaw(_parametersnode, 0)) + IndentLines(params, 6) +
            PlsqlText(PlsqlRaw(_parametersnode, 1));
    }
    if (_isFunction)
        s = EnsureTrailingLineBreak(s) + ReturnText();
    s += WordsText(true);
    // The implementation type form ends here, with no IS, declarations or body.
    if (_ndImplementionType)
        return s + u" " + PlsqlText(_stUsing) + u" " + _ndImplementionType->AsText() + SemicolonText();
    s = EnsureTrailingLineBreak(s) + PlsqlText(_isas);
    if (_decl_stmts && _decl_stmts->Count() > 0) {
        std::u16string decls;
        for (int i = 0; i < _decl_stmts->Count(); ++i) {
            if (i > 0)
                decls = EnsureTrailingLineBreak(decls);
            if (TLz_Node* d = _decl_stmts->NodeAt(i))
                decls += d->AsText();
        }
        s = EnsureTrailingLineBreak(s) + Pad(indent) + IndentLines(decls, indent);
    }
    s += u"\r\n" + PlsqlText(PlsqlRaw(this, 1));
    if (_proc_sect)
        s += u"\r\n" + Pad(indent) + IndentLines(procsect->AsText(), indent);
    if (_opt_exception_clause)
        s += u"\r\n" + PlsqlText(_tokenexception) + u"\r\n" + Pad(indent) +
             IndentLines(PlsqlHandlersText(_opt_exception_clause), indent);
    s += u"\r\n" + PlsqlText(PlsqlRaw(this, 2));
    if (_opt_labelname)
        s += u" " + _opt_labelname->SourceCode;
    return s + SemicolonText();
}

void TLzPlsql_SubProgram::ppv3_linebreak()
{
    BreakParameters(this, Locations());
    if (_isFunction)
        PlsqlBreakBefore(_tokenreturn);
    PlsqlBreakBefore(AuthidToken(_opt_authid));
    // The remaining breaks belong to the body's keywords, which the implementation type form does
    // not have.
    if (_ndImplementionType)
        return;
    PlsqlBreakBefore(_isas);
    PlsqlBreakBefore(PlsqlRaw(this, 1));
    if (_opt_exception_clause)
        PlsqlBreakBefore(_tokenexception);
    PlsqlBreakBefore(PlsqlRaw(this, 2));
}

// Parameters come first because ppv3_align works on the tokens they have registered with this
// node; declarations laid out earlier could add theirs to the same list.
void TLzPlsql_SubProgram::ppv3_subnodes()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (_parameters && _parameters->Count() > 0) {
        LayoutParameters(this, o.BEStyle_Function_FirstParamInNewline(),
                         LzOffsetDueToLfComma(o.Parameters_Style(), o.Parameters_Comma()));
        // The parameters align among themselves, before the declarations add their types.
        ppv3_align();
    }
    if (_isFunction && _plsql_datatype)
        _plsql_datatype->ppv3(this, false, 0, 0, nullptr, elUnknown);
    PlsqlLayoutDeclarations(this, _decl_stmts, o.IndentLen());
    if (_proc_sect)
        procsect->ppv3(this, true, o.BEStyle_BlockIndentSize(), 0, nullptr, elUnknown);
    PlsqlLayoutHandlers(this, _opt_exception_clause, 9, o.IndentLen());
}

// The name, parameters, declarations and body are parsed in source order after the base class has
// done its part. Parameters and declarations of other classes than the ones cast to are passed
// over.
int TLzPlsql_SubProgram::DoParseStatement(TCustomSqlStatement* pSql)
{
    int result = TLzPlsql_Stmt::DoParseStatement(pSql);
    if (_fprocedure_name) {
        if (TSourceToken* last = _fprocedure_name->GetLastToken())
            last->DBObjType = ttObjFunction;
        _fprocedure_name->doParse(this, this, elplsqlsubprogram);
    }
    if (_parameters)
        for (int i = 0; i < _parameters->Count(); ++i)
            if (auto* p = dynamic_cast<TLzPlsql_Node*>(_parameters->NodeAt(i)))
                p->DoParse(this);
    // The last non-zero result wins: declarations that return 0, 3, 0 and 5 leave 5, and a later 0
    // does not clear it.
    if (_decl_stmts)
        for (int i = 0; i < _decl_stmts->Count(); ++i)
            if (auto* d = dynamic_cast<TCustomSqlStatement*>(_decl_stmts->NodeAt(i)))
                if (const int r = d->DoParseStatement(this); r != 0)
                    result = r;
    // The statement section's result replaces that of the declarations.
    const int body = PlsqlParseBody(procsect.get(), _proc_sect, _opt_exception_clause, this);
    return _proc_sect ? body : result;
}

// For a dotted name such as pkg.calc this is the token calc; it is null while there is no name.
TSourceToken* TLzPlsql_SubProgram::ScopeToken() { return _fprocedure_name ? _fprocedure_name->GetLastToken() : nullptr; }

// Drops the pointers without deleting what they point to, so this node does not own those lists
// and nodes.
int TLzPlsql_SubProgram::ResetNodes()
{
    _fprocedure_name = nullptr;
    _parameters = nullptr;
    _opt_authid = nullptr;
    _decl_stmts = nullptr;
    _proc_sect = nullptr;
    _opt_exception_clause = nullptr;
    _opt_labelname = nullptr;
    // The section object survives the reset, so its own pointer to the old statements must be
    // cleared along with _proc_sect.
    procsect->_stmt_list = nullptr;
    _isFunction = false;
    _isas = nullptr;
    _plsql_datatype = nullptr;
    TLzPlsql_Stmt::ResetNodes();
    return 0;
}

// ------------------------------------------------------------------ TLzPlsql_ProcedureSpecStmt

TLzPlsql_ProcedureSpecStmt::TLzPlsql_ProcedureSpecStmt(TDbVendor pDbVendor) : TLzPlsql_Stmt(pDbVendor)
{
    SetNodetype(T_Plsql_ProcedureSpec);
    SqlStatementType = sstPlsql_ProcedureSpec;
}

void TLzPlsql_ProcedureSpecStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        IterateHeading(this, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

void TLzPlsql_ProcedureSpecStmt::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ProcedureSpecStmtPP(this));
}

// Keeps the heading on one line where it can: parameters are joined with a comma and a space, and
// the return part and extra words follow after spaces, with no breaks added.
std::u16string TLzPlsql_ProcedureSpecStmt::GetAsText()
{
    std::u16string s;
    if (_stMap_or_order)
        s += _stMap_or_order->SourceCode + u" ";
    if (_stMember_or_static)
        s += _stMember_or_static->SourceCode + u" ";
    s += PlsqlText(PlsqlRaw(this, 0)) + u" " + (_fprocedure_name ? _fprocedure_name->AsText() : std::u16string());
    if (_parameters) {
        std::u16string params;
        for (int i = 0; i < _parameters->Count(); ++i) {
            if (i > 0)
                if (TSourceToken* comma = _parameters->Items(i).tokenBefore())
                    params += comma->SourceCode + u" ";
            if (TLz_Node* p = _parameters->NodeAt(i))
                params += p->AsText();
        }
        // Later lines of the list are placed just right of the parenthesis. After "procedure p",
        // 11 characters long, the indent is 12.
        s += PlsqlText(PlsqlRaw(_parametersnode, 0)) + IndentLines(params, LastLineLength(s) + 1) +
             PlsqlText(PlsqlRaw(_parametersnode, 1));
    }
    if (_isFunction)
        s += u" " + ReturnText();
    return s + WordsText(false) + SemicolonText();
}

void TLzPlsql_ProcedureSpecStmt::ppv3_linebreak()
{
    if (_isFunction)
        PlsqlBreakBefore(_tokenreturn);
    if (!_parameters)
        return;
    const TLzFmtOpt& o = *GlobalFmtOpt;
    // Commas here follow the CREATE TABLE field list options, not the Parameters options that
    // BreakParameters reads, so a change to one set leaves the other kind of heading as it was.
    for (int i = 1; i < _parameters->Count(); ++i)
        if (TSourceToken* comma = _parameters->Items(i).tokenBefore())
            LzFormatLfComma(Locations(), comma, o.Createtable_Fieldlist_Style(), o.Createtable_Fieldlist_Comma_option(), 0, 0);
}

// The parameters always move to a new line as one block, one indent in, whatever the option for
// the first parameter says; LayoutParameters is not used here.
void TLzPlsql_ProcedureSpecStmt::ppv3_subnodes()
{
    if (!_parameters || _parameters->Count() == 0)
        return;
    for (int i = 0; i < _parameters->Count(); ++i)
        if (TLz_Node* p = _parameters->NodeAt(i))
            p->ppv3(this, false, 0, 0, nullptr, elUnknown);
    TLz_Node* first = FirstNode(_parameters);
    TLz_Node* last = LastNode(_parameters);
    if (first && last && first->StartToken() && last->EndToken())
        LzAdjustOffset(first->StartToken(), last->EndToken(), this, nullptr, true, 0, GlobalFmtOpt->IndentLen(), true);
}

int TLzPlsql_ProcedureSpecStmt::ResetNodes()
{
    _fprocedure_name = nullptr;
    _parameters = nullptr;
    _isFunction = false;
    _plsql_datatype = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}

// -------------------------------------------------------------------- TLzPlsql_ParameterDecl

TLzPlsql_ParameterDecl::TLzPlsql_ParameterDecl(TLzComponent* AOwner) : TLzPlsql_Node(AOwner)
{
    SetNodetype(T_Plsql_ParameterDecl);
}

TLzPlsql_ParameterDecl::~TLzPlsql_ParameterDecl() = default;

// A token with empty text counts as no name. DoParse installs such a token, so testing the pointer
// alone is not enough after parsing.
bool TLzPlsql_ParameterDecl::HasName() const { return _parameter_name && !_parameter_name->SourceCode.empty(); }

void TLzPlsql_ParameterDecl::Iterate(TLzVisitorAbs* pVisitor)
{
    if (!HasName())
        return;
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitToken(_parameter_name, pVisitor);
        // Above 1, _inouttype means that raw token 0 is present, and at 4 raw token 1 as well. The
        // text and alignment code read the tokens by the same rule.
        if (_inouttype > 1)
            PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        if (_inouttype == 4)
            PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        PlsqlVisitToken(_stNoCopy, pVisitor);
        PlsqlVisitNode(_plsql_datatype, pVisitor);
        PlsqlVisitNode(_opt_declaration_expr, pVisitor);
    });
}

void TLzPlsql_ParameterDecl::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ParameterDeclPP(this));
}

// With _inouttype 4, the name x, raw tokens "in" and "out" and the datatype number, the result is
// "x in out number". A parameter without a name gives an empty string.
std::u16string TLzPlsql_ParameterDecl::GetAsText()
{
    if (!HasName())
        return {};
    std::u16string s = _parameter_name->SourceCode;
    if (_inouttype > 1)
        s += u" " + PlsqlText(PlsqlRaw(this, 0));
    if (_inouttype == 4)
        s += u" " + PlsqlText(PlsqlRaw(this, 1));
    if (_stNoCopy)
        s += u" " + _stNoCopy->SourceCode;
    if (_plsql_datatype)
        s += u" " + _plsql_datatype->AsText();
    if (_opt_declaration_expr)
        s = PlsqlContinued(s, _opt_declaration_expr->AsText());
    return s;
}

void TLzPlsql_ParameterDecl::ppv3_subnodes()
{
    if (!HasName())
        return;
    if (_plsql_datatype)
        _plsql_datatype->ppv3(this, false, 0, 0, nullptr, elUnknown);
    // Done after the datatype, because the expression's column is measured from the parameter's
    // start and depends on the layout of what precedes it.
    if (_opt_declaration_expr)
        _opt_declaration_expr->ppv3(this, false, 0, LzTokenColumn(_opt_declaration_expr->StartToken(), StartToken()),
                                    nullptr, elUnknown);
}

// Registers one token per parameter with the parent, which aligns them later. With "a in number"
// and "b varchar2" these are "in" and "varchar2", so the second column starts at the same place
// with or without a mode word. Wrapped parameters are left out.
void TLzPlsql_ParameterDecl::ppv3_addaligntokens()
{
    const TLzFmtOpt& o = *GlobalFmtOpt;
    if (o.Parameters_Style() == asWrapped || !o.Parameters_align_datatype() || !HasName() || !upLevelNode)
        return;
    TSourceToken* t = _inouttype > 1 ? PlsqlRaw(this, 0) : (_plsql_datatype ? _plsql_datatype->StartToken() : nullptr);
    if (t)
        upLevelNode->p3_aligntokens()->Add(t);
}

int TLzPlsql_ParameterDecl::DoParse(TCustomSqlStatement* pSql)
{
    const int r = TLzPlsql_Node::DoParse(pSql);
    // A nameless parameter gets an empty token, so _parameter_name can be read without a null test
    // while HasName still answers false. FEmptyName owns it and _parameter_name only points to it.
    // A second parse without a reset finds the pointer set and keeps the same token.
    if (!_parameter_name) {
        FEmptyName = std::make_unique<TSourceToken>(nullptr);
        FEmptyName->TokenType = ttUnknown;
        FEmptyName->XPosition = -1;
        FEmptyName->YPosition = -1;
        FEmptyName->DBObjType = ttObjUnknown;
        FEmptyName->TokenCode = 0;
        _parameter_name = FEmptyName.get();
    }
    if (auto* d = dynamic_cast<TLzPlsql_Node*>(_opt_declaration_expr))
        d->DoParse(pSql);
    return r;
}

// Sets _inouttype back to 1, the value at which no mode tokens are read. Clearing the name lets
// the next DoParse decide afresh whether an empty token is needed.
int TLzPlsql_ParameterDecl::ResetNodes()
{
    _parameter_name = nullptr;
    _plsql_datatype = nullptr;
    _opt_declaration_expr = nullptr;
    _inouttype = 1;
    return TLzPlsql_Node::ResetNodes();
}
