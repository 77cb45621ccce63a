// TLzParserMsaccessSql: the MS Access parser. A statement hands it its token list and calls
// yyparse; the generated MS Access grammar, run by the shared grammar driver, builds the parse
// tree and leaves the node of the first statement in Root().
#pragma once

#include <memory>
#include <string>

#include "model/GrammarParser.h"

class TLzParserMsaccessSql : public TLzGrammarParser {
public:
    explicit TLzParserMsaccessSql(TLzComponent* AOwner = nullptr);

    // A bind variable (:name) reaches the grammar as a name: its token is re-coded as one and
    // marked as a bind variable.
    int yylexwrap(bool IsIgnore) override;

protected:
    std::unique_ptr<TLzGrammar> MakeGrammar() override;
};

// The display name of an MS Access token in the expected-tokens text of a syntax error.
bool AccessTokenDisplayName(int code, std::u16string& name);

std::unique_ptr<TLzGrammar> MakeAccessSqlGrammar(TLzParserMsaccessSql* parser);

// Makes the MS Access grammar the factory's SQL grammar for DbVAccess (done when the library is
// loaded; callers that link the static library may call it themselves).
void RegisterAccessSqlGrammar();
