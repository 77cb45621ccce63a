// TLzParserOracleSql: the Oracle SQL parser. A statement hands it its token list and calls
// yyparse; the generated Oracle grammar, run by the shared grammar driver, builds the parse
// tree and leaves its root in Root().
#pragma once

#include <memory>
#include <string>

#include "engine/Parser.h"
#include "engine/ParserDriver.h"

class TLzParserOracleSql : public TLzCustomParser {
public:
    explicit TLzParserOracleSql(TLzComponent* AOwner = nullptr);

    // 0 when the statement was accepted, 1 otherwise (a statement of only blanks and comments
    // is not parsed and gives 1 without a report).
    int yyparse() override;
    int yylexwrap(bool IsIgnore) override;
    // Stores the message; the driver reports what needs reporting.
    void yyerror(const std::u16string& msg) override { yyerrormsg = msg; }

    TLz_Node* temp_node = nullptr;
    TLz_List* temp_list = nullptr;
    TLzYYSType yylval;
};

// The display name of an Oracle token in the expected-tokens text of a syntax error.
bool OracleTokenDisplayName(int code, std::u16string& name);

// The generated Oracle grammar as the driver sees it, bound to one parser.
std::unique_ptr<TLzGrammar> MakeOracleSqlGrammar(TLzParserOracleSql* parser);

// Makes the Oracle SQL grammar the factory's SQL grammar for DbVOracle (done when the library
// is loaded; callers that link the static library may call it themselves).
void RegisterOracleSqlGrammar();
