/*
 * Walks, prints, parses and lays out a PL/SQL block through its declaration section, statement
 * section and exception handlers. The grammar leaves raw lists in the nodes;
 * TLzPlsql_Block::DoParseStatement passes them down, and each section's DoParse collects the
 * statements it finds in FStmts. Layout works from FStmts, so parsing must come before it. FStmts
 * only refers to the statements, while the block owns its statement section. ResetNodes goes down
 * the same tree and drops the grammar's pointers.
 */
#include "dialects/oracle/plsql/PlsqlBlock.h"

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "tree/DummyNode.h"
#include "dialects/oracle/plsql/PlsqlUnitPrinters.h"

namespace {

// Read from the options at each call, so a changed setting applies to the next layout.
int BlockIndent() { return GlobalFmtOpt->BEStyle_BlockIndentSize(); }

}  // namespace

// ----------------------------------------------------------------------------- TLzPlsql_Decl

TLzPlsql_Decl::TLzPlsql_Decl(TLzComponent* AOwner)
    : TLzPlsql_Node(AOwner), FStmts(std::make_unique<TLzStatementList>(false))
{
    SetNodetype(T_Plsql_Decl);
}

TLzPlsql_Decl::~TLzPlsql_Decl() = default;

void TLzPlsql_Decl::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // Raw tokens 0 and 1 of the label node are the brackets around the name. The walk uses the
        // grammar's list rather than FStmts, so it also reaches the separators and works before
        // DoParse.
        if (_labelname) {
            PlsqlVisitToken(PlsqlRaw(_labelnamenode, 0), pVisitor);
            PlsqlVisitToken(_labelname, pVisitor);
            PlsqlVisitToken(PlsqlRaw(_labelnamenode, 1), pVisitor);
        }
        PlsqlVisitToken(_declarenode, pVisitor);
        PlsqlVisitList(_stmt_list, pVisitor);
    });
}

void TLzPlsql_Decl::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_DeclPP(this));
}

std::u16string TLzPlsql_Decl::GetAsText()
{
    std::u16string s;
    if (_labelname)
        s = u"<<" + _labelname->SourceCode + u">>";
    if (!s.empty())
        s = EnsureTrailingLineBreak(s);
    if (_declarenode)
        s += _declarenode->SourceCode;
    std::u16string body;
    if (_stmt_list)
        for (int i = 0; i < _stmt_list->Count(); ++i) {
            TLz_Node* d = _stmt_list->NodeAt(i);
            if (!d)
                continue;
            // Each later declaration starts a new line with its separator, if any, and a blank.
            // Without a separator the last line is then 1 long, so the declaration's further lines
            // are indented by 1 and stay under its start.
            if (i > 0) {
                body = EnsureTrailingLineBreak(body);
                if (TSourceToken* before = _stmt_list->Items(i).tokenBefore())
                    body += before->SourceCode;
                body += u" ";
            }
            body += IndentLines(d->AsText(), LastLineLength(body));
        }
    // The blanks put in front indent the first line of the body; IndentLines does the same for the
    // lines after it.
    if (!body.empty())
        s = EnsureTrailingLineBreak(s) + std::u16string(static_cast<std::size_t>(GlobalFmtOpt->IndentLen()), u' ') +
            IndentLines(body, GlobalFmtOpt->IndentLen());
    return s;
}

void TLzPlsql_Decl::ppv3_linebreak()
{
    PlsqlBreakBefore(_declarenode);
    // DECLARE starts a new line, so a blank after the label's closing bracket would be left at the
    // end of the label's line.
    if (_labelname && _declarenode)
        if (TSourceToken* close = PlsqlRaw(_labelnamenode, 1))
            close->Setpp_spaceafter(0);
}

void TLzPlsql_Decl::ppv3_subnodes()
{
    // The declarations carry the block indent themselves, because the block lays this section out
    // with offset 0. The statement section does it the other way round.
    for (int i = 0; i < FStmts->Count(); ++i)
        if (TCustomSqlStatement* s = FStmts->GetStatement(i))
            s->ppv3(this, true, BlockIndent(), 0, nullptr, elUnknown);
}

int TLzPlsql_Decl::DoParse(TCustomSqlStatement* pSql)
{
    TLzPlsql_Node::DoParse(pSql);
    if (_stmt_list)
        for (int i = 0; i < _stmt_list->Count(); ++i)
            if (auto* s = dynamic_cast<TCustomSqlStatement*>(_stmt_list->NodeAt(i))) {
                // The result is not passed on: this method returns 0 whatever the declarations
                // report. List items that are not statements are left out of FStmts and so get no
                // layout here.
                s->DoParseStatement(pSql);
                FStmts->Add(s);
            }
    return 0;
}

int TLzPlsql_Decl::ResetNodes()
{
    // The declarations must be reset while _stmt_list still leads to them, before it is cleared
    // below.
    if (_stmt_list)
        for (int i = 0; i < _stmt_list->Count(); ++i)
            if (auto* s = dynamic_cast<TLzPlsql_Stmt*>(_stmt_list->NodeAt(i)))
                s->ResetNodes();
    _labelnamenode = nullptr;
    _declarenode = nullptr;
    _stmt_list = nullptr;
    // DoParse appends, so without this a second parse would list the earlier declarations again.
    FStmts->Clear();
    return TLzPlsql_Node::ResetNodes();
}

// ------------------------------------------------------------------------- TlzPlsql_ProcSect

TlzPlsql_ProcSect::TlzPlsql_ProcSect(TLzComponent* AOwner)
    : TLzPlsql_Node(AOwner), FStmts(std::make_unique<TLzStatementList>(false))
{
    SetNodetype(T_Plsql_ProcSect);
}

TlzPlsql_ProcSect::~TlzPlsql_ProcSect() = default;

void TlzPlsql_ProcSect::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        // Statements come from FStmts, so nothing is visited before DoParse. Once ResetNodes has
        // cleared _stmt_list the walk is empty as well.
        if (!_stmt_list)
            return;
        for (int i = 0; i < FStmts->Count() && i < _stmt_list->Count(); ++i)
            PlsqlVisitNode(FStmts->GetStatement(i), pVisitor);
    });
}

void TlzPlsql_ProcSect::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_ProcSectPP(this));
}

std::u16string TlzPlsql_ProcSect::GetAsText()
{
    std::u16string s;
    for (int i = 0; i < FStmts->Count(); ++i) {
        TCustomSqlStatement* st = FStmts->GetStatement(i);
        if (!st)
            continue;
        s += st->AsText();
        if (i + 1 == FStmts->Count())
            break;
        // Counts the line breaks the text already ends with, going backwards over blanks and
        // carriage returns to the first other character. The gap is then filled up to two breaks:
        // "a;" has 0 and gets two, a statement ending in a comment and its line break has 1 and
        // gets one more, and 2 or more are left as they are. This keeps one empty line between
        // statements whatever InsertBlankLineInBatchSqls says.
        int breaks = 0;
        for (std::size_t k = s.size(); k > 0; --k) {
            const char16_t c = s[k - 1];
            if (c == u'\n')
                ++breaks;
            else if (c != u'\r' && c != u' ')
                break;
        }
        if (breaks == 0)
            s += u"\r\n\r\n";
        else if (breaks == 1)
            s += u"\r\n";
    }
    return s;
}

// Statements are set one empty line apart. A statement whose ";" is followed by a comment on
// its line gets the empty line after the comment, whether or not the comment already ended its
// line, so that the text formats to itself a second time.
void TlzPlsql_ProcSect::ppv3_linebreak()
{
    if (!GlobalFmtOpt->InsertBlankLineInBatchSqls())
        return;
    for (int i = 0; i + 1 < FStmts->Count(); ++i)
        if (TCustomSqlStatement* s = FStmts->GetStatement(i))
            if (TSourceToken* end = s->EndToken(); end && end->pp_linebreakafter() < 2)
                end->Setpp_linebreakafter(2);
}

void TlzPlsql_ProcSect::ppv3_subnodes()
{
    // The offset is 0 because TLzPlsql_Block::ppv3_subnodes has already given the block indent to
    // the section as a whole; adding it here would indent the statements twice.
    for (int i = 0; i < FStmts->Count(); ++i)
        if (TCustomSqlStatement* s = FStmts->GetStatement(i))
            s->ppv3(this, true, 0, 0, nullptr, elUnknown);
}

int TlzPlsql_ProcSect::DoParse(TCustomSqlStatement* pSql)
{
    TLzPlsql_Node::DoParse(pSql);
    int result = 0;
    if (_stmt_list)
        for (int i = 0; i < _stmt_list->Count(); ++i)
            if (auto* s = dynamic_cast<TCustomSqlStatement*>(_stmt_list->NodeAt(i))) {
                // A non-zero result does not stop the loop, and the statement is still added to
                // FStmts, so it is printed and laid out like the others. The last non-zero result
                // is the one returned: 0, 3, 0, 5 gives 5, and 3, 0 gives 3.
                const int r = s->DoParseStatement(pSql);
                FStmts->Add(s);
                if (r != 0)
                    result = r;
            }
    return result;
}

int TlzPlsql_ProcSect::ResetNodes()
{
    if (_stmt_list)
        for (int i = 0; i < _stmt_list->Count(); ++i)
            if (auto* s = dynamic_cast<TLzPlsql_Stmt*>(_stmt_list->NodeAt(i)))
                s->ResetNodes();
    _stmt_list = nullptr;
    return TLzPlsql_Node::ResetNodes();
}

// ---------------------------------------------------------------------------- TLzPlsql_Block

TLzPlsql_Block::TLzPlsql_Block(TDbVendor pDbVendor)
    : TLzPlsql_Stmt(pDbVendor), procsect(std::make_unique<TlzPlsql_ProcSect>(nullptr))
{
    // Two similar names are in play: procsect is the section object made here, which lives as long
    // as the block, while _procSect is the grammar's statement list, handed to it in
    // DoParseStatement.
    SetNodetype(T_Plsql_Block);
    SqlStatementType = sstplsql_block;
}

TLzPlsql_Block::~TLzPlsql_Block() = default;

void TLzPlsql_Block::Iterate(TLzVisitorAbs* pVisitor)
{
    // The order is that of the source: declarations, BEGIN (raw token 0), statements, handlers,
    // END (raw token 1), closing label and ";". EXCEPTION is visited only when there is at least
    // one handler.
    LzIterateFrame(pVisitor, this, [&] {
        PlsqlVisitNode(_declSect, pVisitor);
        PlsqlVisitToken(PlsqlRaw(this, 0), pVisitor);
        if (_procSect)
            procsect->Iterate(pVisitor);
        if (_exception_handler && _exception_handler->Count() > 0) {
            PlsqlVisitToken(_tokenexception, pVisitor);
            for (int i = 0; i < _exception_handler->Count(); ++i)
                PlsqlVisitNode(_exception_handler->NodeAt(i), pVisitor);
        }
        PlsqlVisitToken(PlsqlRaw(this, 1), pVisitor);
        PlsqlVisitToken(_labelname, pVisitor);
        PlsqlVisitToken(_semicolon, pVisitor);
    });
}

void TLzPlsql_Block::CreatePP()
{
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzPlsql_BlockPP(this));
}

std::u16string TLzPlsql_Block::GetAsText()
{
    const int indent = GlobalFmtOpt->IndentLen();
    const std::u16string pad(static_cast<std::size_t>(indent), u' ');
    std::u16string s = _declSect ? _declSect->AsText() : std::u16string();
    if (!s.empty())
        s += u"\r\n";
    if (TSourceToken* begin = PlsqlRaw(this, 0))
        s += begin->SourceCode;
    // No test of _procSect is needed, since the section object exists even without statements and
    // then gives an empty text. With an indent of 2, a block holding one statement becomes
    // "begin", then "  a;", then "end", each on its own line.
    s = EnsureTrailingLineBreak(s) + pad + IndentLines(procsect->AsText(), indent);
    if (_exception_handler && _exception_handler->Count() > 0) {
        std::u16string handlers;
        for (int i = 0; i < _exception_handler->Count(); ++i) {
            if (i > 0)
                handlers += u"\r\n";
            if (TLz_Node* h = _exception_handler->NodeAt(i))
                handlers += h->AsText();
        }
        // The keyword is written as in the source; the literal stands in only when the handlers
        // came without a token for it.
        s += u"\r\n" + (_tokenexception ? _tokenexception->SourceCode : std::u16string(u"exception")) + u"\r\n" + pad +
             IndentLines(handlers, indent);
    }
    s += u"\r\n";
    if (TSourceToken* end = PlsqlRaw(this, 1))
        s += end->SourceCode;
    if (_labelname)
        s += u" " + _labelname->SourceCode;
    return s + SemicolonText();
}

void TLzPlsql_Block::ppv3_linebreak()
{
    TSourceToken* begin = PlsqlRaw(this, 0);
    PlsqlBreakBefore(begin);
    // Must follow the break set just above, which it takes back: in a branch laid out as elifstmt,
    // BEGIN stays on the current line unless the option puts it on a new one.
    if (begin && Locations().Contains(elifstmt) && !GlobalFmtOpt->BEStyle_Block_leftBEOnNewline())
        begin->Setpp_linebreakbefore(0);
    if (_exception_handler && _exception_handler->Count() > 0) {
        PlsqlBreakBefore(_tokenexception);
        // Every handler starts its own line at WHEN.
        for (int i = 0; i < _exception_handler->Count(); ++i)
            PlsqlBreakBefore(PlsqlRaw(_exception_handler->NodeAt(i), 0));
    }
    PlsqlBreakBefore(PlsqlRaw(this, 1));
}

void TLzPlsql_Block::ppv3_subnodes()
{
    // The declaration section gets no offset because its declarations add the block indent,
    // whereas the statement section is indented as a whole.
    if (_declSect)
        _declSect->ppv3(this, false, 0, 0, nullptr, elUnknown);
    if (_procSect)
        procsect->ppv3(this, true, BlockIndent(), 0, nullptr, elUnknown);
    if (_exception_handler && _exception_handler->Count() > 0) {
        for (int i = 0; i < _exception_handler->Count(); ++i)
            if (TLz_Node* h = _exception_handler->NodeAt(i))
                h->ppv3(this, false, 0, 0, nullptr, elUnknown);
        // The handlers are first laid out at offset 0 and then moved together by the block indent,
        // from the first token of the first handler to the last token of the last one. EXCEPTION
        // lies before that range and is not moved with them. The shift has to come after the loop,
        // as it works on handlers already laid out.
        TLz_Node* first = _exception_handler->NodeAt(0);
        TLz_Node* last = _exception_handler->NodeAt(_exception_handler->Count() - 1);
        if (first && last)
            LzAdjustOffset(first->StartToken(), last->EndToken(), this, nullptr, true, 0, BlockIndent(), true);
    }
}

int TLzPlsql_Block::DoParseStatement(TCustomSqlStatement* pSql)
{
    TLzPlsql_Stmt::DoParseStatement(pSql);
    if (auto* decl = dynamic_cast<TLzPlsql_Decl*>(_declSect)) {
        // The label in front of a block is held by its declaration section, even when there is no
        // DECLARE, so the block takes it from there.
        SetBlockLabelToken(decl->_labelname);
        decl->DoParse(this);
    }
    if (_procSect) {
        // The section reads its statements from _stmt_list, so the list must be set before
        // DoParse; otherwise FStmts would stay empty and the statements would be missing from text
        // and layout.
        procsect->_stmt_list = _procSect;
        procsect->DoParse(this);
    }
    if (_exception_handler)
        for (int i = 0; i < _exception_handler->Count(); ++i)
            if (auto* h = dynamic_cast<TLzPlsql_Node*>(_exception_handler->NodeAt(i)))
                h->DoParse(this);
    // The results of the sections are not passed on; the block itself reports 0.
    return 0;
}

int TLzPlsql_Block::ResetNodes()
{
    // The sections are reset before the pointers are cleared, because each reaches its statements
    // through the list it still holds. The section object itself stays, ready for the next
    // DoParseStatement to give it a new list.
    if (auto* decl = dynamic_cast<TLzPlsql_Decl*>(_declSect))
        decl->ResetNodes();
    procsect->ResetNodes();
    _declSect = nullptr;
    _procSect = nullptr;
    _exception_handler = nullptr;
    _labelname = nullptr;
    procsect->_stmt_list = nullptr;
    return TLzPlsql_Stmt::ResetNodes();
}
