/*
 * Builds the nodes of the Service Broker statements and tells where each one ends. The Mssql...
 * builder functions take the tokens and small carrier nodes of a rule, create a node through the
 * parser and copy the tokens into its named fields; whatever the rule did not read stays nil, and
 * later code tests those fields to know which clauses exist. The end of a node is worked out from
 * the same fields, so a builder that fills a field differently also moves the node's end. Only the
 * options node writes its own text, visits and line breaks here.
 */
#include "dialects/mssql/MssqlBrokerNodes.h"

#include <vector>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlNodeWords.h"
#include "dialects/mssql/MssqlRawNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "tree/DummyNode.h"

_TMssqlBeginDialog::_TMssqlBeginDialog(TLzComponent* AOwner) : _TMssqlElement(AOwner) { FNodetype = T_MssqlBeginDialog; }

// The closing ";" wins, then the options, which come last in the statement. The remaining
// candidates are given in text order: the target is always read, the instance and the contract may
// be nil.
TSourceToken* _TMssqlBeginDialog::GetEndToken()
{
    if (stTA())
        return stTA();
    if (_ndWithOption)
        return _ndWithOption->EndToken();
    return MssqlLastOf({_stTargetServiceName, _stServiceBrokerGuid, _stContractName});
}

_TMssqlBeginDialogWithOption::_TMssqlBeginDialogWithOption(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_MssqlBeginDialogWithOption;
}

// Lists the last token of each setting in text order, with WITH first as the fallback for a node
// that has no setting.
TSourceToken* _TMssqlBeginDialogWithOption::GetEndToken()
{
    return MssqlLastOf({_stWith, _stRelatedConversationHandle, _stDialogLifetime, _stEncryptionValue});
}

// Joins the settings that are present. WITH LIFETIME = 60 has no comma before LIFETIME, so the
// comma adds nothing and separate supplies the space after WITH. For WITH RELATED_CONVERSATION =
// @h, LIFETIME = 60 the plain text stays on one line, while the pretty text breaks after the comma
// and starts a line with LIFETIME.
std::u16string _TMssqlBeginDialogWithOption::Text(bool pretty)
{
    // A nil token gives an empty string, which lets the commas be added below without a test.
    auto text = [pretty](TSourceToken* t) { return t ? std::u16string(pretty ? t->AsPrettyText() : t->AsText()) : std::u16string(); };
    // With a related conversation the pretty text puts each further setting on a line of its own.
    auto separate = [&](std::u16string& s) {
        if (pretty && _stRelatedConversation)
            s = EnsureTrailingLineBreak(s);
        else
            s += u" ";
    };
    std::u16string s = text(_stWith);
    if (_stRelatedConversation)
        s += u" " + text(_stRelatedConversation) + u" " + text(_stEQual) + u" " + text(_stRelatedConversationHandle);
    if (_stLifetime) {
        s += text(_stComma);
        separate(s);
        s += text(_stLifetime) + u" " + text(_stEqual2) + u" " + text(_stDialogLifetime);
    }
    if (_stEncryption) {
        s += text(_stComma2);
        separate(s);
        s += text(_stEncryption) + u" " + text(_stEqual3) + u" " + text(_stEncryptionValue);
    }
    return s;
}

// Visits the tokens in the order Text writes them. Each setting is tested by its first word, and
// its comma goes with it, so a comma is never visited without the setting that follows it.
void _TMssqlBeginDialogWithOption::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stWith, pVisitor);
        if (_stRelatedConversation)
            for (TSourceToken* t : {_stRelatedConversation, _stEQual, _stRelatedConversationHandle})
                LzVisit(t, pVisitor);
        if (_stLifetime)
            for (TSourceToken* t : {_stComma, _stLifetime, _stEqual2, _stDialogLifetime})
                LzVisit(t, pVisitor);
        if (_stEncryption)
            for (TSourceToken* t : {_stComma2, _stEncryption, _stEqual3, _stEncryptionValue})
                LzVisit(t, pVisitor);
    });
}

void _TMssqlBeginDialogWithOption::ppv3_linebreak()
{
    // Without a related conversation the settings stay on the line of WITH, as in the pretty text.
    if (!_stRelatedConversation)
        return;
    // The break is set on the word and not on the comma in front of it, so the comma stays at the
    // end of the line before.
    for (TSourceToken* t : {_stLifetime, _stEncryption})
        if (t)
            t->Setpp_linebreakbefore(1);
}

_TMssqlSendOnConversation::_TMssqlSendOnConversation(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_MssqlSendOnConversation;
}

// The message body needs no entry: its ")" follows it and is in the list. Without a message type
// the handle is the last token.
TSourceToken* _TMssqlSendOnConversation::GetEndToken()
{
    return stTA() ? stTA() : MssqlLastOf({_stConversationhandle, _stMessageTypeName, _stRparen});
}

_TMssqlEndConversation::_TMssqlEndConversation(TLzComponent* AOwner) : _TMssqlElement(AOwner)
{
    FNodetype = T_MssqlEndConversation;
}

// The cleanup word and the failure text belong to different forms of the tail, so at most one of
// them is set by MssqlEndConversation; with neither, the statement ends at the handle.
TSourceToken* _TMssqlEndConversation::GetEndToken()
{
    return stTA() ? stTA() : MssqlLastOf({_stConversation_handle, _stCleanup, _stFailure_text});
}

TLz_Node* MssqlBeginDialog(TLzParserMssqlSql* parser, std::initializer_list<TSourceToken*> words, TLz_DummyNode* instance,
                           TLz_DummyNode* contract, TLz_Node* options)
{
    auto* n = parser->yaccmakenode<_TMssqlBeginDialog>();
    const std::vector<TSourceToken*> w(words);
    // The fields stand in the order of `words`, and only the position links the two. A missing
    // CONVERSATION must therefore still be passed as nil: left out, the handle would land in
    // _stConverstation and each later word one field too early.
    TSourceToken** fields[] = {&n->_stBegin, &n->_stDialog,  &n->_stConverstation, &n->_stDialoghandle,     &n->_stFrom,
                               &n->_stService, &n->_stInitServiceName, &n->_stTo, &n->_stService2, &n->_stTargetServiceName};
    // Stops at the shorter of the two lists, so surplus words are dropped and fields without a
    // word stay nil.
    for (std::size_t i = 0; i < w.size() && i < std::size(fields); ++i)
        *fields[i] = w[i];
    if (instance) {
        n->_stComma = instance->token1;
        n->_stServiceBrokerGuid = instance->token2;
    }
    if (contract) {
        n->_stOn = contract->token1;
        n->_stConstract = contract->token2;
        n->_stContractName = contract->token3;
    }
    n->_ndWithOption = options;
    return n;
}

TLz_Node* MssqlDialogOptions(TLzParserMssqlSql* parser, TSourceToken* with, TLz_DummyNode* related, TSourceToken* comma,
                             TLz_DummyNode* lifetime, TSourceToken* comma2, TLz_DummyNode* encryption)
{
    auto* n = parser->yaccmakenode<_TMssqlBeginDialogWithOption>();
    n->_stWith = with;
    if (related) {
        n->_stRelatedConversation = related->token1;
        n->_stEQual = related->token2;
        n->_stRelatedConversationHandle = related->token3;
    }
    // The first comma is stored only together with LIFETIME; without that setting it may still be
    // the one in front of ENCRYPTION.
    if (lifetime) {
        n->_stComma = comma;
        n->_stLifetime = lifetime->token1;
        n->_stEqual2 = lifetime->token2;
        n->_stDialogLifetime = lifetime->token3;
    }
    // For RELATED_CONVERSATION = @h, ENCRYPTION = ON with the comma passed as `comma`, lifetime
    // and comma2 are nil and `comma` becomes _stComma2. With LIFETIME present only comma2 is
    // taken, even when nil, so one comma token never fills both fields and is not written twice.
    if (encryption) {
        // The "," before ENCRYPTION: the second one, or the only one when LIFETIME is absent.
        n->_stComma2 = lifetime ? comma2 : (comma2 ? comma2 : comma);
        n->_stEncryption = encryption->token1;
        n->_stEqual3 = encryption->token2;
        n->_stEncryptionValue = encryption->token3;
    }
    return n;
}

TLz_Node* MssqlSendOnConversation(TLzParserMssqlSql* parser, TSourceToken* send, TSourceToken* on, TSourceToken* conversation,
                                  TSourceToken* handle, TSourceToken* message, TSourceToken* type, TSourceToken* typeName,
                                  TSourceToken* lparen, TLz_Node* body, TSourceToken* rparen)
{
    auto* n = parser->yaccmakenode<_TMssqlSendOnConversation>();
    n->_stSend = send;
    n->_stOn = on;
    n->_stConverstation = conversation;
    n->_stConversationhandle = handle;
    n->_stMessage = message;
    n->_stType = type;
    n->_stMessageTypeName = typeName;
    n->_stLparen = lparen;
    n->_ndMessageBody = body;
    n->_stRparen = rparen;
    return n;
}

TLz_Node* MssqlEndConversation(TLzParserMssqlSql* parser, TSourceToken* end, TSourceToken* conversation, TSourceToken* handle,
                               TLz_DummyNode* tail)
{
    auto* n = parser->yaccmakenode<_TMssqlEndConversation>();
    n->_stEnd = end;
    n->_stConverstation = conversation;
    n->_stConversation_handle = handle;
    if (tail) {
        n->_stWith = tail->RawToken(0);
        // The number of raw tokens tells the forms apart. WITH CLEANUP has two; WITH ERROR = 100
        // DESCRIPTION = 'x' has seven, at positions 0 to 6, so 100 is at 3 and 'x' at 6. A change
        // to the tokens the rule collects must be matched here.
        if (tail->RawTokens()->Count() == 2) {
            n->_stCleanup = tail->RawToken(1);
        } else {
            n->_stError = tail->RawToken(1);
            n->_stEqual1 = tail->RawToken(2);
            n->_stFailure_code = tail->RawToken(3);
            n->_stDescription = tail->RawToken(4);
            n->_stEqual2 = tail->RawToken(5);
            n->_stFailure_text = tail->RawToken(6);
        }
    }
    return n;
}

// The node kind is set here by hand, unlike the nodes above, whose constructors set it. The first
// word is added before make_stmt gets the second, which keeps the raw tokens in text order.
TLz_Node* MssqlRawWords(TLzParserMssqlSql* parser, TSourceToken* first, TSourceToken* second)
{
    auto* n = parser->yaccmakenode<_TMssqlDummyStmt>();
    n->SetNodetype(T_MssqlDummyStmt);
    n->RawTokens()->Add(first);
    parser->make_stmt(n, second);
    return n;
}

// A nil token matches no word, so callers can pass an optional token untested.
bool MssqlIsWord(const TSourceToken* token, const char16_t* word)
{
    return token && LzCompareTextInvariant(token->SourceCode, word) == 0;
}
