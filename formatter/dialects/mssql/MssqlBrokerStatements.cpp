/*
 * Gives the three Service Broker statements their text, their visits and their line breaks.
 * Parsing stores no model beyond the closing ";": the other methods go back to the root node
 * through OwnRoot and a cast, and yield empty text or do nothing more when it is not of the
 * expected kind. One Text method per class serves both the plain description and the pretty text,
 * so the two differ only in how tokens and subnodes are spelled. The ppv3 methods are a separate
 * way to lay out the statement, marking breaks on the tokens themselves, so a change to the line
 * structure has to be considered in both places.
 */
#include "dialects/mssql/MssqlBrokerStatements.h"

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlBrokerNodes.h"
#include "dialects/mssql/MssqlNodeWords.h"

namespace {

// The initialiser runs during static initialisation and registers a factory for each class; the
// bool exists only to make that happen. Each factory returns a new object that its caller receives
// as a bare pointer.
const bool gRegistered = [] {
    RegisterStatementClass(TLzStmtClass::MssqlBeginDialog,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlBeginDialog(v); });
    RegisterStatementClass(TLzStmtClass::MssqlSendOnConversation,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlSendOnConversation(v); });
    RegisterStatementClass(TLzStmtClass::MssqlEndConversation,
                           [](TDbVendor v) -> TCustomSqlStatement* { return new TMssqlEndConversation(v); });
    return true;
}();

// A nil token gives an empty string, but the callers add the spaces around it themselves. An
// optional token must be tested first, or its space would be left in the text.
std::u16string Tok(TSourceToken* t, bool pretty)
{
    return t ? std::u16string(pretty ? t->AsPrettyText() : t->AsText()) : std::u16string();
}

// Read from the global options at each use, so a changed indent applies to the next text or
// layout; GlobalFmtOpt must be set before either is asked for.
int IndentLen() { return GlobalFmtOpt->IndentLen(); }

// The parse of a statement that records no model: the inherited step and the root's ";".
int ParseWithoutModel(TCustomSqlStatement* stmt, TCustomSqlStatement* pSql)
{
    // The qualified name calls the base version directly. An ordinary virtual call would come back
    // to the DoParseStatement that called this function and recurse without end.
    stmt->TCustomSqlStatement::DoParseStatement(pSql);
    // A root without ";" leaves SemiColonEnded nil. A missing root is no error here: the result is
    // still 0.
    if (TLz_Node* root = stmt->Root())
        stmt->SemiColonEnded = root->stTA();
    return 0;
}

}  // namespace

// Does no work of its own. A call to it refers to this object file, which makes the linker take it
// from a static library, and with it the initialiser of gRegistered.
void RegisterMssqlBrokerStatements() { (void)gRegistered; }

// ---- BEGIN DIALOG

TMssqlBeginDialog::TMssqlBeginDialog(TDbVendor pDbVendor) : TMssqlStatement(pDbVendor, sstMssqlBeginDialog, T_MssqlBeginDialog) {}

int TMssqlBeginDialog::DoParseStatement(TCustomSqlStatement* pSql) { return ParseWithoutModel(this, pSql); }

// BEGIN DIALOG and the handle make the first line; FROM, TO, ON CONTRACT and WITH each start
// another, in the plain text as well as the pretty one. The optional clauses are tested by their
// name or value token, not by their first word.
std::u16string TMssqlBeginDialog::Text(bool pretty)
{
    auto* n = dynamic_cast<_TMssqlBeginDialog*>(OwnRoot());
    if (!n)
        return std::u16string();
    const int indent = IndentLen();
    std::u16string s = Tok(n->_stBegin, pretty) + u" " + Tok(n->_stDialog, pretty);
    if (n->_stConverstation)
        s += u" " + Tok(n->_stConverstation, pretty);
    s += u" " + Tok(n->_stDialoghandle, pretty);
    s = MssqlNewLine(s, indent) + IndentLines(Tok(n->_stFrom, pretty), indent) + u" " + Tok(n->_stService, pretty) + u" " +
        Tok(n->_stInitServiceName, pretty);
    s = MssqlNewLine(s, indent) + IndentLines(Tok(n->_stTo, pretty), indent) + u" " + Tok(n->_stService2, pretty) + u" " +
        Tok(n->_stTargetServiceName, pretty);
    // The instance stays on the line of TO, with a space on both sides of the comma: TO SERVICE
    // 't' , 'i'.
    if (n->_stServiceBrokerGuid)
        s += u" " + Tok(n->_stComma, pretty) + u" " + Tok(n->_stServiceBrokerGuid, pretty);
    if (n->_stContractName)
        s = MssqlNewLine(s, indent) + IndentLines(Tok(n->_stOn, pretty), indent) + u" " + Tok(n->_stConstract, pretty) + u" " +
            Tok(n->_stContractName, pretty);
    // The pretty text of the options can span several lines when there is a related conversation,
    // so IndentLines gets the whole text and not just its first word.
    if (n->_ndWithOption)
        s = MssqlNewLine(s, indent) +
            IndentLines(pretty ? n->_ndWithOption->AsPrettyText() : n->_ndWithOption->AsText(), indent);
    return s;
}

// Without a usable root FSqlDesc keeps what it had; an untested assignment would replace it with
// the empty string Text returns.
void TMssqlBeginDialog::BuildSqlDesc()
{
    if (OwnRoot())
        FSqlDesc = Text(false);
}

std::u16string TMssqlBeginDialog::GetAsPrettyText() { return Text(true); }

// The frame is entered even without a node, so the statement itself is still presented to the
// visitor and only its tokens are left out.
void TMssqlBeginDialog::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = dynamic_cast<_TMssqlBeginDialog*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        // Goes in text order. _stConverstation is nil when the word was omitted and is passed on
        // all the same, so LzVisit has to accept nil.
        for (TSourceToken* t : {n->_stBegin, n->_stDialog, n->_stConverstation, n->_stDialoghandle, n->_stFrom, n->_stService,
                                n->_stInitServiceName, n->_stTo, n->_stService2, n->_stTargetServiceName})
            LzVisit(t, pVisitor);
        if (n->_stServiceBrokerGuid) {
            LzVisit(n->_stComma, pVisitor);
            LzVisit(n->_stServiceBrokerGuid, pVisitor);
        }
        if (n->_stContractName)
            for (TSourceToken* t : {n->_stOn, n->_stConstract, n->_stContractName})
                LzVisit(t, pVisitor);
        LzVisit(n->_ndWithOption, pVisitor);
    });
}

// Marks the breaks that Text writes before FROM, TO and ON. The options are left to ppv3_subnodes,
// which runs the layout of their own node.
void TMssqlBeginDialog::ppv3_linebreak()
{
    auto* n = dynamic_cast<_TMssqlBeginDialog*>(OwnRoot());
    if (!n)
        return;
    MssqlBreakBefore(n->_stFrom, IndentLen());
    MssqlBreakBefore(n->_stTo, IndentLen());
    if (n->_stContractName)
        MssqlBreakBefore(n->_stOn, IndentLen());
}

void TMssqlBeginDialog::ppv3_subnodes()
{
    auto* n = dynamic_cast<_TMssqlBeginDialog*>(OwnRoot());
    // This call leads to the options node's ppv3_linebreak, where LIFETIME and ENCRYPTION may get
    // lines of their own.
    if (n && n->_ndWithOption)
        n->_ndWithOption->ppv3(this, true, IndentLen(), 0, nullptr, elUnknown);
}

// ---- SEND ON CONVERSATION

TMssqlSendOnConversation::TMssqlSendOnConversation(TDbVendor pDbVendor)
    : TMssqlStatement(pDbVendor, sstMssqlSendOnConversation, T_MssqlSendOnConversation)
{
}

int TMssqlSendOnConversation::DoParseStatement(TCustomSqlStatement* pSql) { return ParseWithoutModel(this, pSql); }

// Gives up to three lines: SEND ON CONVERSATION @h, then MESSAGE TYPE m, then (@body). The
// parentheses sit right against the body, with no spaces inside.
std::u16string TMssqlSendOnConversation::Text(bool pretty)
{
    auto* n = dynamic_cast<_TMssqlSendOnConversation*>(OwnRoot());
    if (!n)
        return std::u16string();
    std::u16string s = Tok(n->_stSend, pretty) + u" " + Tok(n->_stOn, pretty) + u" " + Tok(n->_stConverstation, pretty) + u" " +
                       Tok(n->_stConversationhandle, pretty);
    if (n->_stMessage)
        s = MssqlNewLine(s, IndentLen()) + Tok(n->_stMessage, pretty) + u" " + Tok(n->_stType, pretty) + u" " +
            Tok(n->_stMessageTypeName, pretty);
    if (n->_ndMessageBody)
        s = MssqlNewLine(s, IndentLen()) + Tok(n->_stLparen, pretty) +
            (pretty ? n->_ndMessageBody->AsPrettyText() : n->_ndMessageBody->AsText()) + Tok(n->_stRparen, pretty);
    return s;
}

void TMssqlSendOnConversation::BuildSqlDesc()
{
    if (OwnRoot())
        FSqlDesc = Text(false);
}

std::u16string TMssqlSendOnConversation::GetAsPrettyText() { return Text(true); }

void TMssqlSendOnConversation::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = dynamic_cast<_TMssqlSendOnConversation*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        for (TSourceToken* t : {n->_stSend, n->_stOn, n->_stConverstation, n->_stConversationhandle})
            LzVisit(t, pVisitor);
        if (n->_stMessage)
            for (TSourceToken* t : {n->_stMessage, n->_stType, n->_stMessageTypeName})
                LzVisit(t, pVisitor);
        // The parentheses are visited only along with the body, the same condition under which
        // Text writes them.
        if (n->_ndMessageBody) {
            LzVisit(n->_stLparen, pVisitor);
            LzVisit(n->_ndMessageBody, pVisitor);
            LzVisit(n->_stRparen, pVisitor);
        }
    });
}

// Marks only the break before MESSAGE; the line Text starts for the body has no mark here.
void TMssqlSendOnConversation::ppv3_linebreak()
{
    auto* n = dynamic_cast<_TMssqlSendOnConversation*>(OwnRoot());
    if (n && n->_stMessage)
        MssqlBreakBefore(n->_stMessage, IndentLen());
}

// ---- END CONVERSATION

TMssqlEndConversation::TMssqlEndConversation(TDbVendor pDbVendor)
    : TMssqlStatement(pDbVendor, sstMssqlEndConversation, T_MssqlEndConversation)
{
}

int TMssqlEndConversation::DoParseStatement(TCustomSqlStatement* pSql) { return ParseWithoutModel(this, pSql); }

// Keeps everything on one line, as in END CONVERSATION @h WITH ERROR = 100 DESCRIPTION = 'x'. Both
// branches write WITH themselves; it appears once because MssqlEndConversation fills either
// _stCleanup or _stError, never both.
std::u16string TMssqlEndConversation::Text(bool pretty)
{
    auto* n = dynamic_cast<_TMssqlEndConversation*>(OwnRoot());
    if (!n)
        return std::u16string();
    std::u16string s = Tok(n->_stEnd, pretty) + u" " + Tok(n->_stConverstation, pretty) + u" " + Tok(n->_stConversation_handle, pretty);
    if (n->_stCleanup)
        s += u" " + Tok(n->_stWith, pretty) + u" " + Tok(n->_stCleanup, pretty);
    if (n->_stError)
        for (TSourceToken* t : {n->_stWith, n->_stError, n->_stEqual1, n->_stFailure_code, n->_stDescription, n->_stEqual2,
                                n->_stFailure_text})
            s += u" " + Tok(t, pretty);
    return s;
}

void TMssqlEndConversation::BuildSqlDesc()
{
    if (OwnRoot())
        FSqlDesc = Text(false);
}

std::u16string TMssqlEndConversation::GetAsPrettyText() { return Text(true); }

void TMssqlEndConversation::Iterate(TLzVisitorAbs* pVisitor)
{
    auto* n = dynamic_cast<_TMssqlEndConversation*>(OwnRoot());
    LzIterateFrame(pVisitor, this, [&] {
        if (!n)
            return;
        // One list serves both forms of the tail: the tokens of the form not used are nil, and
        // those left are in text order.
        for (TSourceToken* t : {n->_stEnd, n->_stConverstation, n->_stConversation_handle, n->_stWith, n->_stCleanup, n->_stError,
                                n->_stEqual1, n->_stFailure_code, n->_stDescription, n->_stEqual2, n->_stFailure_text})
            LzVisit(t, pVisitor);
    });
}
