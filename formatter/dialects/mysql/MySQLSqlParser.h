// TLzParserMySQLSql: the MySQL parser. A statement hands it its token list and calls yyparse;
// the generated MySQL grammar, run by the shared grammar driver, builds the parse tree and
// leaves the node of the first statement in Root().
#pragma once

#include <memory>
#include <string>

#include "model/GrammarParser.h"

class TLzParserMySQLSql : public TLzGrammarParser {
public:
    explicit TLzParserMySQLSql(TLzComponent* AOwner = nullptr);

    // A bind variable (:name) is read as a name: the token becomes IDENT and keeps that it is a
    // bind variable in its node type. A character-set introducer before a string goes to the
    // grammar as MY_INTRODUCER.
    int yylexwrap(bool IsIgnore) override;

protected:
    std::unique_ptr<TLzGrammar> MakeGrammar() override;
};

// The display name of a MySQL token in the expected-tokens text of a syntax error.
bool MySQLTokenDisplayName(int code, std::u16string& name);

std::unique_ptr<TLzGrammar> MakeMySQLSqlGrammar(TLzParserMySQLSql* parser);

// Makes the MySQL grammar the factory's SQL grammar for DbVMysql (done when the library is
// loaded; callers that link the static library may call it themselves).
void RegisterMySQLSqlGrammar();
