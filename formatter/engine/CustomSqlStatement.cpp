/*
 * Takes one SQL statement from its tokens to a parse tree, and gives back its text, its errors and
 * its layout marks. Tokens must be added first; ParseStatement then has the syntax checked, which
 * leaves the root in fcRoot, and passes on to DoParseStatement. Errors go to the outermost
 * statement reached through the owner links. The registry at the end lets NewStatement build a
 * class that was registered for a kind, with built-in classes as the fallback.
 */
#include "engine/CustomSqlStatement.h"

#include <array>

#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "engine/ParserFactory.h"
#include "engine/SimpleStatements.h"

TCustomSqlStatement::TCustomSqlStatement(TDbVendor pDbVendor)
    : TLz_Node(nullptr), FSourceTokenList(std::make_unique<TSourceTokenList>(false))
{
    const TDbVendor vendor = TLzParserFactory::NormalizeVendor(pDbVendor);
    SetDBVendor(vendor);
    fParserFactory = std::make_unique<TLzParserFactory>(vendor);
    fParser = fParserFactory->CreateYaccInstance(this);
    FIsProcessSubstitutionVar = vendor == DbVOracle;
}

TCustomSqlStatement::~TCustomSqlStatement() = default;

void TCustomSqlStatement::AddTokenToList(TSourceToken* st)
{
    st->stmt = this;
    FSourceTokenList->Add(st);
}

TSourceToken* TCustomSqlStatement::FirstToken() const
{
    return FSourceTokenList->Count() > 0 ? FSourceTokenList->GetItem(0) : nullptr;
}

TSourceToken* TCustomSqlStatement::LastToken() const
{
    const int n = FSourceTokenList->Count();
    return n > 0 ? FSourceTokenList->GetItem(n - 1) : nullptr;
}

TSourceToken* TCustomSqlStatement::GetEndToken()
{
    // A recorded semicolon wins, even when comments or blanks follow it in the list.
    if (SemiColonEnded) return SemiColonEnded;
    // The last solid token (comments count), else the last token.
    for (int i = FSourceTokenList->Count() - 1; i >= 0; --i) {
        TSourceToken* t = FSourceTokenList->GetItem(i);
        if (t->TokenCode != 0 && !IsWhiteTokenType(t->TokenType)) return t;
    }
    return LastToken();
}

// Climbs the owner links and stops below the first owner that is not a statement. A statement
// without an owner answers itself, so the result is never null.
TCustomSqlStatement* TCustomSqlStatement::AncestorStmt()
{
    TCustomSqlStatement* s = this;
    while (s->OwnerStmt()) {
        auto* owner = dynamic_cast<TCustomSqlStatement*>(s->OwnerStmt());
        if (!owner) break;
        s = owner;
    }
    return s;
}

int TCustomSqlStatement::IncErrorCount() { return AncestorStmt()->FErrors.IncErrorCount(); }

void TCustomSqlStatement::SetErrorMessage(TSyntaxParseError ErrorType, const std::u16string& ErrorMessage,
                                          const std::u16string& errortoken, int errorxpos, int errorypos)
{
    AncestorStmt()->FErrors.Add(ErrorType, errortoken, ErrorMessage, errorxpos, errorypos);
}

void TCustomSqlStatement::ParseErrorMessageHandle(TLzParseErrorType ErrorType, const std::u16string& psMessage,
                                                  const std::u16string& errorstr, int errorxpos, int errorypos)
{
    SetErrorMessage(ErrorType, psMessage, errorstr, errorxpos, errorypos);
}

void TCustomSqlStatement::CopyErrorMsg(TCustomSqlStatement* Src)
{
    if (Src && Src != this) FErrors.CopyFrom(Src->FErrors);
}

std::u16string TCustomSqlStatement::ErrorMessages() const { return FErrors.ErrorMessages(); }

// Reads this statement's own error list, not the ancestor's. The order of the enum matters: types
// from spSyntaxError5 on do not count as parse errors here.
bool TCustomSqlStatement::isnotParsedOrParseError() const
{
    if (!IsParsed || SqlStatementType == sstInvalid) return true;
    for (int i = 0; i < FErrors.ErrorCount(); ++i)
        if (FErrors[i].ErrorType < spSyntaxError5) return true;
    return false;
}

void TCustomSqlStatement::RegisterParseObject(TLzComponent* obj)
{
    // A component made with no owner joins this statement's children and is freed with it.
    if (obj && !obj->Owner()) InsertComponent(obj);
}

void TCustomSqlStatement::ResetModel() { FErrors.Clear(); }

int TCustomSqlStatement::DoCheckSyntax()
{
    ResetModel();
    if (FSourceTokenList->Count() == 0 || !fParser) return -1;
    int r = -1;
    try {
        TLz_Node* root = nullptr;
        // Cleared before the run, so a failed parse cannot leave the tree of an earlier one
        // behind.
        fcRoot = nullptr;
        r = fParserFactory->RunYacc(fParser, this, FSourceTokenList.get(), &root);
        // The count is the outermost statement's, so an error already recorded there also keeps
        // the new root from being accepted.
        if (r == 0 && AncestorStmt()->ErrorCount() == 0) {
            fcRoot = root;
            return r;
        }
        return AncestorStmt()->ErrorCount();
    } catch (const std::exception& e) {
        // When RunYacc throws, r still holds -1, so the failure is reported both by the result and
        // by the recorded error. The position -1, -1 points at no place in the text.
        const std::string m = e.what();
        SetErrorMessage(spError, std::u16string(m.begin(), m.end()), u"fatal error 100090", -1, -1);
    } catch (...) {
        SetErrorMessage(spError, u"unknown failure", u"fatal error 100090", -1, -1);
    }
    return r;
}

int TCustomSqlStatement::DoParseStatement(TCustomSqlStatement* pSql)
{
    SetOwnerStmt(pSql);
    ResetModel();
    IsParsed = true;
    return 0;
}

int TCustomSqlStatement::ParseStatement(TCustomSqlStatement* pParentSql, bool IsParseTreeAvailable)
{
    IsParsed = false;
    // A caller that passes true skips the syntax check, and fcRoot is used as it stands.
    if (!IsParseTreeAvailable) {
        const int r = CheckSyntax();
        // The root is tested too because DoCheckSyntax answers the error count: a run that fails
        // without recording an error gives 0 and no tree.
        if (r != 0 || !fcRoot) {
            // DoParseStatement sets the owner only later, so a statement not linked before has its
            // syntax errors in its own list, and they are copied up to the outermost parent here.
            if (pParentSql) pParentSql->AncestorStmt()->CopyErrorMsg(this);
            return r;
        }
    }
    const int a = DoParseStatement(pParentSql);
    if (a == 0) IsParsed = true;
    return a;
}

std::u16string TCustomSqlStatement::RawTokenText() const
{
    std::u16string s;
    for (const TSourceToken* t : *FSourceTokenList) {
        if (t->TokenCode == 0) break;
        s += t->SourceCode;
    }
    return s;
}

void TCustomSqlStatement::BuildSqlDesc() { FSqlDesc = RawTokenText(); }

std::u16string TCustomSqlStatement::GetAsText()
{
    BuildSqlDesc();
    return FSqlDesc;
}

void TCustomSqlStatement::ppv3(TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset,
                               TSourceToken* pOffsetToken, TLzOwnerLocation plocation)
{
    // Without a usable parse the layout is not started.
    if (isnotParsedOrParseError()) return;
    TLz_Node::ppv3(pNode, pStartNewline, pStartPos, pOffset, pOffsetToken, plocation);
}

void TCustomSqlStatement::ppv3_stmt()
{
    TSourceToken* end = EndToken();
    if (!end) return;
    end->Setpp_allowToKeepEmptyLines(true);
    // Only a statement with no node above it gets the two line breaks, so nested statements add no
    // blank line; SQL*Plus commands are left out as well.
    if (!upLevelNode && GlobalFmtOpt && GlobalFmtOpt->InsertBlankLineInBatchSqls() && SqlStatementType != sstSqlplusCmd)
        end->Setpp_linebreakafter(2);
}

void TCustomSqlStatement::Iterate(TLzVisitorAbs* pVisitor)
{
    if (!pVisitor || !pVisitor->ContinueVisiting) return;
    for (TSourceToken* t : *FSourceTokenList) {
        if (t->TokenCode == 0) break;
        // The visitor sees neither the closing semicolon nor anything after it.
        if (t == SemiColonEnded) break;
        if (!IsSolidTokenType(t->TokenType)) continue;
        t->Iterate(pVisitor);
    }
}

namespace {

std::array<TLzStatementMaker, static_cast<std::size_t>(TLzStmtClass::Count)>& Makers()
{
    // A local static is built on first use, so classes can register during static initialisation
    // in any order. The braces make every entry null, which NewStatement takes as not registered.
    static std::array<TLzStatementMaker, static_cast<std::size_t>(TLzStmtClass::Count)> makers{};
    return makers;
}

}  // namespace

void RegisterStatementClass(TLzStmtClass kind, TLzStatementMaker maker)
{
    Makers()[static_cast<std::size_t>(kind)] = maker;
}

TCustomSqlStatement* NewStatement(TLzStmtClass kind, TDbVendor vendor, TSqlStatementType type)
{
    TLzStatementMaker maker = Makers()[static_cast<std::size_t>(kind)];
    TCustomSqlStatement* s = nullptr;
    if (maker) {
        s = maker(vendor);
    } else {
        switch (kind) {
        case TLzStmtClass::Unknown:
        // A PL/SQL unit without its own class is kept as written: the SQL grammar cannot read it.
        case TLzStmtClass::Plsql: s = new TUnknownSqlStatement(vendor); break;
        case TLzStmtClass::SqlplusCmd: s = new TSqlplusCmdStatement(vendor); break;
        case TLzStmtClass::AlterSession: s = new TAlterSessionStatement(vendor); break;
        default: s = new TCustomSqlStatement(vendor); break;
        }
    }
    s->StatementClass = kind;
    // sstUnknown means the caller has no type to give, and the one set by the constructor stays.
    if (type != sstUnknown) s->SqlStatementType = type;
    return s;
}
