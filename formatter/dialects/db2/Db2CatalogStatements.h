// The statements of a script that change the catalogue's privileges and remarks rather than its
// tables: GRANT, REVOKE and COMMENT ON; and the schema and sequence definitions around them
// (CREATE SCHEMA, CREATE and ALTER SEQUENCE). Their nodes keep every token of the statement as raw
// tokens, as a statement kept as its words does, and name the words each line starts at; a
// statement of this kind inside a routine body is therefore walked like one kept as its words.
#pragma once

#include "dialects/db2/Db2PlNodes.h"
#include "dialects/db2/Db2SimpleStatements.h"

#include <initializer_list>

class TLzCustomParser;

// GRANT privileges [ON [kind] object] TO grantees [WITH GRANT | ADMIN OPTION];
// REVOKE privileges [ON [kind] object] FROM grantees [BY ALL] [RESTRICT].
class _TDb2GrantStmt : public _TDb2DummyStmt {
public:
    explicit _TDb2GrantStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stVerb = nullptr;  // GRANT or REVOKE
    TSourceToken* _stOn = nullptr;    // nil for the authorities of a database-wide grant written without ON
    TSourceToken* _stTo = nullptr;    // TO or FROM
    TSourceToken* _stWith = nullptr;  // WITH of WITH GRANT OPTION, or nil
    TSourceToken* _stBy = nullptr;    // BY of REVOKE ... BY ALL, or nil
};

// COMMENT ON [kind] object IS 'text', or COMMENT ON table ( column IS 'text', ... ).
class _TDb2CommentOnStmt : public _TDb2DummyStmt {
public:
    explicit _TDb2CommentOnStmt(TLzComponent* AOwner = nullptr);

    TSourceToken* _stIs = nullptr;      // IS of the one remark, nil for the column list
    TSourceToken* _stLparen = nullptr;  // the column list's parentheses, nil for the one remark
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstColumns = nullptr;    // holders: token1 the column, token2 IS, token3 the text
};

// CREATE SEQUENCE name [options], ALTER SEQUENCE name options, CREATE SCHEMA name [AUTHORIZATION
// owner]: each option a run of its words (its raw tokens), in `_lstOptions`.
class _TDb2SequenceStmt : public _TDb2DummyStmt {
public:
    explicit _TDb2SequenceStmt(TLzComponent* AOwner = nullptr);

    TLz_List* _lstOptions = nullptr;
};

// The rule actions. words: a holder whose raw tokens are a run of the statement's words in order.
TLz_DummyNode* Db2WordRun(TLzCustomParser* p, std::initializer_list<TSourceToken*> tokens);
TLz_DummyNode* Db2MoreRun(TLz_DummyNode* words, std::initializer_list<TSourceToken*> tokens);
TLz_DummyNode* Db2MoreRun(TLz_DummyNode* words, TLz_DummyNode* more);
// A word that stands as a keyword of these statements (a privilege, an object's or a grantee's
// kind), laid out and cased as one whatever code the scanner gave it.
TSourceToken* Db2CatalogKeyword(TSourceToken* word);
// A privilege's next word: a keyword, but the name of the role after ROLE.
TSourceToken* Db2PrivilegeWord(TLz_DummyNode* before, TSourceToken* word);
// A grantee's or object's name, except PUBLIC and DATABASE, which are keywords there.
TSourceToken* Db2CatalogName(TSourceToken* word);
TLz_Node* Db2Grant(TLzCustomParser* p, TSourceToken* verb, TLz_DummyNode* privileges, TLz_DummyNode* on,
                   TSourceToken* to, TLz_DummyNode* grantees, TLz_DummyNode* tail);
TLz_Node* Db2CommentOn(TLzCustomParser* p, TSourceToken* comment, TSourceToken* on, TLz_DummyNode* target,
                       TSourceToken* is, TSourceToken* text);
TLz_Node* Db2CommentOnColumns(TLzCustomParser* p, TSourceToken* comment, TSourceToken* on, TLz_DummyNode* target,
                              TSourceToken* lparen, TLz_List* columns, TSourceToken* rparen);

// head: the words up to the object's name; options: a list of word runs, or nil.
TLz_Node* Db2SequenceDefinition(TLzCustomParser* p, TLz_DummyNode* head, TLz_List* options);

// ON, TO or FROM, WITH and BY each start a line at the level of GRANT.
class TDb2GrantStmt : public TDb2DummyStmt {
public:
    TDb2GrantStmt(TDbVendor pDbVendor, TSqlStatementType type);
    void ppv3_linebreak() override;
};

// The one remark stays on one line; a list of column remarks has one column a line, indented,
// and its closing parenthesis on a line of its own.
class TDb2CommentOnStmt : public TDb2DummyStmt {
public:
    explicit TDb2CommentOnStmt(TDbVendor pDbVendor);
    void ppv3_linebreak() override;
};

// Each option of a sequence starts a line of its own, indented.
class TDb2SequenceStmt : public TDb2DummyStmt {
public:
    TDb2SequenceStmt(TDbVendor pDbVendor, TSqlStatementType type);
    void ppv3_linebreak() override;
};
