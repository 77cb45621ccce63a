// TLzParserFactory: a vendor's scanner (from its registered dialect, model/Dialect.h) and its
// grammars.
//
// Grammars register themselves per vendor with
// RegisterYacc / RegisterPlsqlYacc: a maker (creates the parser as a component of an owner, so
// the owner frees it) and a runner (parses a statement's token list with that parser, answering
// 0 when accepted and the root it built). A vendor without a registered grammar gets none.
#pragma once

#include "core/LzTypes.h"

class TLzComponent;
class TLzCustomLexer;
class TLzCustomParser;
class TLz_Node;
class TSourceTokenList;
class TCustomSqlStatement;

struct TLzYaccEntry {
    TLzCustomParser* (*create)(TLzComponent* owner, TDbVendor vendor) = nullptr;
    int (*parse)(TLzCustomParser* parser, TCustomSqlStatement* stmt, TSourceTokenList* tokens,
                 TLz_Node** root) = nullptr;
};

class TLzParserFactory {
public:
    explicit TLzParserFactory(TDbVendor pdbvendor);

    // The library's vendor rule: outside 0..10 is DbVGeneric, and DbVGeneric is DbVMssql.
    static TDbVendor NormalizeVendor(int vendor);

    TDbVendor DbVendor() const { return FDbVendor; }

    // A new scanner for the vendor (the caller owns it), or nullptr when the dialect has none.
    TLzCustomLexer* CreateLexerInstance();
    // A new SQL grammar parser made as a component of owner, or nullptr.
    TLzCustomParser* CreateYaccInstance(TLzComponent* owner);
    // The PL/SQL grammar parser (a dialect that registered one), or nullptr.
    TLzCustomParser* CreateYaccPlSQLInstance(TLzComponent* owner);
    // Runs a parser the factory made over a statement's tokens; -1 when no runner is known.
    int RunYacc(TLzCustomParser* parser, TCustomSqlStatement* stmt, TSourceTokenList* tokens, TLz_Node** root) const;

    // Registration by the grammar side.
    static void RegisterYacc(TDbVendor vendor, const TLzYaccEntry& entry);
    static void RegisterPlsqlYacc(TDbVendor vendor, const TLzYaccEntry& entry);

private:
    TDbVendor FDbVendor;
};
