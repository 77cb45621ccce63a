// TLzParserDb2Sql: the DB2 parser. A statement hands it its token list and calls yyparse; the
// generated DB2 grammar, run by the shared grammar driver, builds the parse tree and leaves the
// statement's node in Root().
#pragma once

#include <memory>
#include <string>

#include "model/GrammarParser.h"

class TLzParserDb2Sql : public TLzGrammarParser {
public:
    explicit TLzParserDb2Sql(TLzComponent* AOwner = nullptr);

protected:
    std::unique_ptr<TLzGrammar> MakeGrammar() override;
};

// The display name of a DB2 token in the expected-tokens text of a syntax error.
bool Db2TokenDisplayName(int code, std::u16string& name);

std::unique_ptr<TLzGrammar> MakeDb2SqlGrammar(TLzParserDb2Sql* parser);

// Makes the DB2 grammar the factory's SQL grammar for DbVDB2 (done when the library is loaded;
// callers that link the static library may call it themselves).
void RegisterDb2SqlGrammar();
