// Parse nodes of the Service Broker statements read whole (BEGIN DIALOG with its options, SEND
// ON CONVERSATION, END CONVERSATION) and the rule actions that build them and the conversation
// statements kept as their first words and a raw run (MOVE CONVERSATION, BEGIN CONVERSATION
// TIMER, GET CONVERSATION GROUP). The statement classes of MssqlBrokerStatements.h read them.
#pragma once

#include <initializer_list>
#include <string>

#include "dialects/mssql/MssqlStmtWrapper.h"

class TLz_DummyNode;
class TLzParserMssqlSql;

// BEGIN DIALOG [CONVERSATION] @h FROM SERVICE initiator TO SERVICE target [, instance]
// [ON CONTRACT contract] [WITH options].
class _TMssqlBeginDialog : public _TMssqlElement {
public:
    explicit _TMssqlBeginDialog(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stBegin; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stBegin = nullptr;
    TSourceToken* _stDialog = nullptr;
    TSourceToken* _stConverstation = nullptr;
    TSourceToken* _stDialoghandle = nullptr;
    TSourceToken* _stFrom = nullptr;
    TSourceToken* _stService = nullptr;
    TSourceToken* _stInitServiceName = nullptr;
    TSourceToken* _stTo = nullptr;
    TSourceToken* _stService2 = nullptr;
    TSourceToken* _stTargetServiceName = nullptr;
    TSourceToken* _stComma = nullptr;
    TSourceToken* _stServiceBrokerGuid = nullptr;
    TSourceToken* _stOn = nullptr;
    TSourceToken* _stConstract = nullptr;
    TSourceToken* _stContractName = nullptr;
    TLz_Node* _ndWithOption = nullptr;
};

// WITH [RELATED_CONVERSATION[_GROUP] = @h] [,] [LIFETIME = n] [,] [ENCRYPTION = ON | OFF].
class _TMssqlBeginDialogWithOption : public _TMssqlElement {
public:
    explicit _TMssqlBeginDialogWithOption(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stWith; }
    TSourceToken* GetEndToken() override;
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // With a related conversation, LIFETIME and ENCRYPTION each begin a line.
    void ppv3_linebreak() override;

    TSourceToken* _stWith = nullptr;
    TSourceToken* _stRelatedConversation = nullptr;
    TSourceToken* _stEQual = nullptr;
    TSourceToken* _stRelatedConversationHandle = nullptr;
    TSourceToken* _stComma = nullptr;
    TSourceToken* _stLifetime = nullptr;
    TSourceToken* _stEqual2 = nullptr;
    TSourceToken* _stDialogLifetime = nullptr;
    TSourceToken* _stComma2 = nullptr;
    TSourceToken* _stEncryption = nullptr;
    TSourceToken* _stEqual3 = nullptr;
    TSourceToken* _stEncryptionValue = nullptr;

private:
    std::u16string Text(bool pretty);
};

// SEND ON CONVERSATION @h [MESSAGE TYPE name [( body )]].
class _TMssqlSendOnConversation : public _TMssqlElement {
public:
    explicit _TMssqlSendOnConversation(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stSend; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stSend = nullptr;
    TSourceToken* _stOn = nullptr;
    TSourceToken* _stConverstation = nullptr;
    TSourceToken* _stConversationhandle = nullptr;
    TSourceToken* _stMessage = nullptr;
    TSourceToken* _stType = nullptr;
    TSourceToken* _stMessageTypeName = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_Node* _ndMessageBody = nullptr;
};

// END CONVERSATION @h [WITH CLEANUP | WITH ERROR = code DESCRIPTION = 'text'].
class _TMssqlEndConversation : public _TMssqlElement {
public:
    explicit _TMssqlEndConversation(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return _stEnd; }
    TSourceToken* GetEndToken() override;

    TSourceToken* _stEnd = nullptr;
    TSourceToken* _stConverstation = nullptr;
    TSourceToken* _stConversation_handle = nullptr;
    TSourceToken* _stWith = nullptr;
    TSourceToken* _stError = nullptr;
    TSourceToken* _stEqual1 = nullptr;
    TSourceToken* _stFailure_code = nullptr;
    TSourceToken* _stDescription = nullptr;
    TSourceToken* _stEqual2 = nullptr;
    TSourceToken* _stFailure_text = nullptr;
    TSourceToken* _stCleanup = nullptr;
};

// `words`: BEGIN, DIALOG, CONVERSATION (or nil), the handle, FROM, SERVICE, the initiator, TO,
// SERVICE, the target. `instance` holds "," and the instance in token1 and token2, `contract`
// ON, CONTRACT and the contract in token1 to token3.
TLz_Node* MssqlBeginDialog(TLzParserMssqlSql* parser, std::initializer_list<TSourceToken*> words, TLz_DummyNode* instance,
                           TLz_DummyNode* contract, TLz_Node* options);
// Each setting holds its word, "=" and its value in token1 to token3; `comma` goes before
// LIFETIME, `comma2` before ENCRYPTION.
TLz_Node* MssqlDialogOptions(TLzParserMssqlSql* parser, TSourceToken* with, TLz_DummyNode* related, TSourceToken* comma,
                             TLz_DummyNode* lifetime, TSourceToken* comma2, TLz_DummyNode* encryption);
TLz_Node* MssqlSendOnConversation(TLzParserMssqlSql* parser, TSourceToken* send, TSourceToken* on, TSourceToken* conversation,
                                  TSourceToken* handle, TSourceToken* message, TSourceToken* type, TSourceToken* typeName,
                                  TSourceToken* lparen, TLz_Node* body, TSourceToken* rparen);
// `tail` holds WITH CLEANUP, or WITH ERROR = code DESCRIPTION = text, as its raw tokens.
TLz_Node* MssqlEndConversation(TLzParserMssqlSql* parser, TSourceToken* end, TSourceToken* conversation, TSourceToken* handle,
                               TLz_DummyNode* tail);
// A statement kept as its two first words and the raw run after them.
TLz_Node* MssqlRawWords(TLzParserMssqlSql* parser, TSourceToken* first, TSourceToken* second);
// True when the token is the word (any letter case).
bool MssqlIsWord(const TSourceToken* token, const char16_t* word);
