#include "dialects/mssql/MssqlRawStatements.h"

#include <exception>

#include "core/LayoutEngine.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mssql/MssqlAdminWords.h"
#include "dialects/mssql/MssqlFetch.h"
#include "dialects/mssql/MssqlJumpStatements.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlTokenCodes.h"

namespace {

const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlDummy,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlDummyStmt(v); });
    RegisterStatementClass(TLzStmtClass::MssqlStmtStub,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlStmtStub(v); });
    RegisterStatementClass(TLzStmtClass::MssqlError,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlErrorStmt(v); });
    return true;
}();

bool IsSolidRaw(const TSourceToken* t)
{
    return t->TokenType != ttReturn && t->TokenType != ttWhiteSpace && !IsCommentTokenType(t->TokenType);
}

bool IsDot(const TSourceToken* t) { return t && t->TokenType == ttDot; }

// The statement types whose raw tokens make their text and walk.
bool HasRawText(TSqlStatementType t)
{
    switch (t) {
    case sstMssqlDummyStmt: case sstRevoke: case sstMssqlDeny: case sstMssqlDBCC: case sstMssqlRestore: case sstMssqlBackup:
    case sstMssqlReadtext: case sstMssqlDrop: case sstMssqlBreak: case sstMssqlContinue: case sstMssqlGoto: case sstMssqlLabel:
    case sstMssqlOpen: case sstMssqlClose: case sstMssqlDeallocate: case sstMssqlFetch: case sstMssqlThrow:
    case sstMssqlWaitfor:
        return true;
    default: return false;
    }
}

std::vector<TSourceToken*> SolidRawTokens(TLz_Node* root)
{
    std::vector<TSourceToken*> out;
    if (!root || !root->HasRawTokens())
        return out;
    for (TSourceToken* t : *root->RawTokens())
        if (IsSolidRaw(t))
            out.push_back(t);
    return out;
}

// Nested in a block a raw statement has no tokens of its own: its words (and its ";") stand for
// its first and last tokens.
TSourceToken* FirstRawWord(TLz_Node* root)
{
    const std::vector<TSourceToken*> solid = SolidRawTokens(root);
    return solid.empty() ? nullptr : solid.front();
}

TSourceToken* LastRawWord(TLz_Node* root, TSourceToken* semicolon)
{
    if (semicolon)
        return semicolon;
    const std::vector<TSourceToken*> solid = SolidRawTokens(root);
    return solid.empty() ? nullptr : solid.back();
}

bool IsWord(const TSourceToken* t, const char16_t* word)
{
    return t && LzCompareTextInvariant(t->SourceCode, word) == 0;
}

// The token starts a line of its own after `spaces` blanks.
void StartsLine(TSourceToken* t, int spaces)
{
    t->Setpp_linebreakbefore(1);
    t->Setpp_spacebefore(spaces);
}

// A "," joins the items around it with no blank.
void JoinsTight(const std::vector<TSourceToken*>& w, std::size_t comma)
{
    w[comma]->Setpp_spaceafter(0);
    if (comma + 1 < w.size())
        w[comma + 1]->Setpp_spacebefore(0);
}

// The position of the ")" that closes the "(" at `open`, or the end.
std::size_t ClosingParen(const std::vector<TSourceToken*>& w, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < w.size(); ++i) {
        if (w[i]->TokenType == ttOpenBracket)
            ++depth;
        else if (w[i]->TokenType == ttCloseBracket && --depth == 0)
            return i;
    }
    return w.size();
}

// DENY | REVOKE [GRANT OPTION FOR] permissions [ON securable] TO | FROM principals [CASCADE]
// [AS name], over the lines GRANT has: the permissions and the ON clause indented on lines of
// their own, TO or FROM, CASCADE and AS starting theirs, list items joined by their commas.
void LayOutPermissionWords(std::vector<TSourceToken*> w)
{
    if (!w.empty() && w.back()->TokenType == ttSemicolon)
        w.pop_back();
    std::size_t i = 1;
    if (i + 2 < w.size() && IsWord(w[i], u"grant") && IsWord(w[i + 1], u"option") && IsWord(w[i + 2], u"for"))
        i += 3;
    bool permissions = true;
    bool onLine = false;
    for (std::size_t first = i; i < w.size(); ++i) {
        TSourceToken* t = w[i];
        const bool on = t->TokenCode == mssql::RW_ON, to = t->TokenCode == mssql::RW_TO || IsWord(t, u"from");
        if (i == first && !on && !to)
            StartsLine(t, 2);
        if (t->TokenType == ttOpenBracket) {
            const std::size_t close = ClosingParen(w, i);
            // UPDATE (a, b) ON t: the columns open the ON line; ON t (a, b): they follow the name.
            if (permissions && close + 1 < w.size() && w[close + 1]->TokenCode == mssql::RW_ON) {
                StartsLine(t, 2);
                onLine = true;
            } else if (!permissions && i > 0) {
                w[i - 1]->Setpp_spaceafter(0);
                t->Setpp_spacebefore(0);
            }
            for (std::size_t k = i + 1; k < close && k < w.size(); ++k)
                if (w[k]->TokenType == ttComma)
                    JoinsTight(w, k);
            i = close < w.size() ? close : w.size() - 1;
            continue;
        }
        if (t->TokenType == ttComma) {
            JoinsTight(w, i);
        } else if (on) {
            if (!onLine)
                StartsLine(t, 2);
            permissions = false;
        } else if (to || t->TokenCode == mssql::RW_CASCADE || t->TokenCode == mssql::RW_AS) {
            StartsLine(t, 0);
            permissions = false;
        }
    }
}

void TrimTrailingControls(std::u16string& s)
{
    while (!s.empty() && s.back() <= u' ')
        s.pop_back();
}

}  // namespace

void RegisterMssqlRawStatements() { (void)gRegistered; }

TCustomSqlStatement* NewMssqlRawStatement(TDbVendor vendor, TSqlStatementType type)
{
    TCustomSqlStatement* s = type == sstMssqlFetch ? new TMssqlFetch(vendor) : NewMssqlJumpStatement(vendor, type);
    if (!s)
        return NewStatement(TLzStmtClass::MssqlDummy, vendor, type);
    s->StatementClass = TLzStmtClass::MssqlDummy;
    return s;
}

// ---- TMssqlDummyStmt

TMssqlDummyStmt::TMssqlDummyStmt(TDbVendor pDbVendor) : TUnknownSqlStatement(pDbVendor)
{
    SqlStatementType = sstMssqlDummyStmt;
}

int TMssqlDummyStmt::DoCheckSyntax()
{
    const int r = TCustomSqlStatement::DoCheckSyntax();
    // A backup or restore without its database's name or with parentheses that do not close is
    // kept as typed too.
    if (r == 0 && Root() && MssqlAdminStatementIsWhole(SolidRawTokens(Root())))
        return 0;
    // The raw run ends before another statement (a BEGIN block after DBCC, say) that the splitter
    // left in this one: the whole text is kept as typed, as a statement outside the grammar is.
    ResetModel();
    SetRoot(nullptr);
    return TUnknownSqlStatement::DoCheckSyntax();
}

void TMssqlDummyStmt::ResetModel()
{
    transname = nullptr;
    TUnknownSqlStatement::ResetModel();
}

int TMssqlDummyStmt::DoParseStatement(TCustomSqlStatement*)
{
    TLz_Node* root = Root();
    if (!root)
        return -1;
    try {
        switch (root->Nodetype()) {
        case T_MssqlDummyStmt: {
            std::u16string text;
            if (root->HasRawTokens())
                for (TSourceToken* t : *root->RawTokens())
                    if (!IsCommentTokenType(t->TokenType))
                        text += t->SourceCode;
            TrimTrailingControls(text);
            AssignRawSqlText(text);
            break;
        }
        case T_MssqlDrop: SqlStatementType = sstMssqlDrop; break;
        case T_MssqlDBCC: SqlStatementType = sstMssqlDBCC; break;
        case T_MssqlRestore: SqlStatementType = sstMssqlRestore; break;
        case T_MssqlBackup: SqlStatementType = sstMssqlBackup; break;
        case T_MssqlRevoke: {
            const TSourceToken* first = root->RawToken(0);
            SqlStatementType = first && first->TokenCode == mssql::RW_DENY ? sstMssqlDeny : sstRevoke;
            break;
        }
        case T_MssqlReadText: SqlStatementType = sstMssqlReadtext; break;
        case T_MssqlWaitfor: SqlStatementType = sstMssqlWaitfor; break;
        // The jumps, labels and cursor statements: their words.
        case T_MssqlBreak: SqlStatementType = sstMssqlBreak; break;
        case T_MssqlContinue: SqlStatementType = sstMssqlContinue; break;
        case T_MssqlGoto: SqlStatementType = sstMssqlGoto; break;
        case T_MssqlLabel: SqlStatementType = sstMssqlLabel; break;
        case T_MssqlOpen: SqlStatementType = sstMssqlOpen; break;
        case T_MssqlClose: SqlStatementType = sstMssqlClose; break;
        case T_MssqlDeallocate: SqlStatementType = sstMssqlDeallocate; break;
        case T_MssqlFetch: SqlStatementType = sstMssqlFetch; break;
        // A raw statement of a kind this class has no model for: still a parsed statement.
        default: AssignRawSqlText(u"This sql is not supported in this version"); break;
        }
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

TSourceToken* TMssqlDummyStmt::GetStartToken()
{
    if (SourceTokenList()->Count() > 0)
        return TUnknownSqlStatement::GetStartToken();
    TSourceToken* first = FirstRawWord(Root());
    // A ";" written before the statement (";THROW", the way T-SQL asks for THROW after a
    // statement that has none) begins it: it stands on the statement's line.
    TSourceTokenList* list = first ? first->Container : nullptr;
    for (int i = first && list ? first->posinlist - 1 : -1; i >= 0; --i) {
        TSourceToken* t = list->GetItem(i);
        if (t->TokenType == ttWhiteSpace || t->TokenType == ttReturn)
            continue;
        if (t->TokenType == ttSemicolon && t->TokenStatus == tsIgnoreByYacc)
            return t;
        break;
    }
    return first;
}

TSourceToken* TMssqlDummyStmt::GetEndToken()
{
    return SourceTokenList()->Count() > 0 ? TUnknownSqlStatement::GetEndToken() : LastRawWord(Root(), SemiColonEnded);
}

void TMssqlDummyStmt::BuildSqlDesc()
{
    FSqlDesc.clear();
    if (!HasRawText(SqlStatementType))
        return;
    const std::vector<TSourceToken*> solid = SolidRawTokens(Root());
    for (std::size_t i = 0; i < solid.size(); ++i) {
        FSqlDesc += solid[i]->SourceCode;
        const bool last = i + 1 == solid.size();
        if (!last && !IsDot(solid[i]) && !IsDot(solid[i + 1]))
            FSqlDesc += u' ';
    }
}

void TMssqlDummyStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (!HasRawText(SqlStatementType))
            return;
        for (TSourceToken* t : SolidRawTokens(Root())) {
            if (t->TokenCode == 0)
                break;
            t->Iterate(pVisitor);
        }
    });
}

void TMssqlDummyStmt::ppv3_linebreak()
{
    TLz_Node* root = Root();
    if (root && root->Nodetype() == T_MssqlRevoke)
        LayOutPermissionWords(SolidRawTokens(root));
    else if (root && (root->Nodetype() == T_MssqlBackup || root->Nodetype() == T_MssqlRestore))
        MssqlLayOutAdminStatement(SolidRawTokens(root));
}

// ---- TMssqlStmtStub

TMssqlStmtStub::TMssqlStmtStub(TDbVendor pDbVendor) : TUnknownSqlStatement(pDbVendor)
{
    SqlStatementType = sstMssqlStmtStub;
}

int TMssqlStmtStub::DoCheckSyntax()
{
    const int r = TCustomSqlStatement::DoCheckSyntax();
    // An administrative statement without its object's name or with parentheses that do not
    // close is not read: without a root it is kept as typed.
    if (r == 0 && Root() && !MssqlAdminStatementIsWhole(SolidRawTokens(Root())))
        SetRoot(nullptr);
    return r;
}

int TMssqlStmtStub::DoParseStatement(TCustomSqlStatement*) { return Root() ? 0 : -1; }

TSourceToken* TMssqlStmtStub::GetStartToken()
{
    return SourceTokenList()->Count() > 0 ? TUnknownSqlStatement::GetStartToken() : FirstRawWord(Root());
}

TSourceToken* TMssqlStmtStub::GetEndToken()
{
    return SourceTokenList()->Count() > 0 ? TUnknownSqlStatement::GetEndToken() : LastRawWord(Root(), SemiColonEnded);
}

void TMssqlStmtStub::BuildSqlDesc()
{
    FSqlDesc.clear();
    const TSourceToken* prev = nullptr;
    for (TSourceToken* t : SolidRawTokens(Root())) {
        if (prev && !IsDot(prev) && !IsDot(t))
            FSqlDesc += u' ';
        FSqlDesc += t->SourceCode;
        prev = t;
    }
}

void TMssqlStmtStub::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        if (TLz_Node* root = Root(); root && root->HasRawTokens())
            for (TSourceToken* t : *root->RawTokens())
                t->Iterate(pVisitor);
    });
}

// ---- TMssqlErrorStmt

TMssqlErrorStmt::TMssqlErrorStmt(TDbVendor pDbVendor) : TUnknownSqlStatement(pDbVendor)
{
    SqlStatementType = sstErrorStmt;
}

int TMssqlErrorStmt::DoCheckSyntax() { return TCustomSqlStatement::DoCheckSyntax(); }

int TMssqlErrorStmt::DoParseStatement(TCustomSqlStatement*)
{
    auto* node = dynamic_cast<_TMssqlErrorStmt*>(Root());
    if (!node)
        return -1;
    try {
        TSourceToken* s = node->errorstmtstarttoken;
        TSourceTokenList* own = SourceTokenList();
        own->Clear();
        TSourceTokenList* list = s ? s->Container : nullptr;
        if (!list)
            return 0;
        // The first solid error token from where the recovery began.
        TSourceToken* e = nullptr;
        for (int i = s->posinlist; i < list->Count() && !e; ++i) {
            TSourceToken* t = list->GetItem(i);
            if (t->TokenStatus == tsSynataxError && t->TokenCode != 0 && IsSolidRaw(t))
                e = t;
        }
        node->errorstmtstarttoken = e;
        if (!e)
            return 0;
        int end = e->posinlist;
        for (int i = e->posinlist + 1; i < list->Count(); ++i) {
            TSourceToken* t = list->GetItem(i);
            if (t->TokenStatus == tsSynataxError)
                end = i;
            else if (!IsSolidRaw(t))
                continue;
            else if (t->TokenType == ttSemicolon && t == SemiColonEnded)
                end = i;
            else
                break;
        }
        // Each stretch is taken by one error statement only.
        for (int i = e->posinlist; i <= end; ++i) {
            TSourceToken* t = list->GetItem(i);
            own->Add(t);
            t->TokenStatus = tsSynataxErrorProcessed;
        }
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

bool TMssqlErrorStmt::IsCmtBeforeStmt()
{
    const TSourceToken* first = SourceTokenList()->Count() > 0 ? SourceTokenList()->GetItem(0) : nullptr;
    return first && first->Container && LzAcceptableCommentBeforeThisToken(*first->Container, first) != -1;
}

bool TMssqlErrorStmt::IsCmtAfterStmt()
{
    TSourceTokenList* own = SourceTokenList();
    if (own->Count() == 0 || !own->GetItem(0)->Container)
        return false;
    const TSourceToken* last = own->GetItem(own->Count() - 1);
    return LzAcceptableCommentAfterThisToken(*own->GetItem(0)->Container, last) != -1;
}

bool TMssqlErrorStmt::IsSpaceBeforeStmt()
{
    const TSourceToken* first = SourceTokenList()->Count() > 0 ? SourceTokenList()->GetItem(0) : nullptr;
    if (!first || !first->Container || first->posinlist <= 0)
        return false;
    return first->Container->GetItem(first->posinlist - 1)->TokenType == ttWhiteSpace;
}

void TMssqlErrorStmt::BuildSqlDesc()
{
    FSqlDesc.clear();
    TSourceTokenList* own = SourceTokenList();
    if (own->Count() == 0 || !own->GetItem(0)->Container)
        return;
    const TSourceToken* first = own->GetItem(0);
    const TSourceToken* last = own->GetItem(own->Count() - 1);
    const TSourceTokenList* c = first->Container;
    if (const int k = LzAcceptableCommentBeforeThisToken(*c, first); k != -1) {
        FSqlDesc = LzGetAcceptableCommentBeforeThisToken(*c, first, k, 0);
        if (FSqlDesc.empty() || (FSqlDesc.back() != u'\n' && FSqlDesc.back() != u'\r'))
            FSqlDesc += u"\r\n";
    }
    // Nothing solid after the stretch: the error statement ends the text, which it takes whole.
    const TSourceToken* after = nullptr;
    for (int i = last->posinlist + 1; i < c->Count() && !after; ++i)
        if (IsSolidRaw(c->GetItem(i)))
            after = c->GetItem(i);
    const bool endsText = !after || after->TokenCode == 0;
    for (int i = first->posinlist; i < c->Count(); ++i) {
        const TSourceToken* t = c->GetItem(i);
        if (t->TokenCode == 0)
            break;
        if (!endsText && i > last->posinlist && (IsSolidRaw(t) || t->XPosition > last->XPosition))
            break;
        FSqlDesc += t->SourceCode;
    }
}

void TMssqlErrorStmt::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        for (TSourceToken* t : *SourceTokenList()) {
            if (t->TokenCode == 0)
                break;
            if (IsSolidRaw(t))
                t->Iterate(pVisitor);
        }
    });
}

void TMssqlStmtStub::ppv3_linebreak() { MssqlLayOutAdminStatement(SolidRawTokens(Root())); }
