// TLzParserOracleSql: the Oracle SQL parser. A statement hands it its token list and calls
// yyparse; the generated Oracle grammar, run by the shared grammar driver, builds the parse
// tree and leaves its root in Root().
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/GrammarParser.h"

class TCustomSqlStatement;
class TSourceToken;
class TSourceTokenList;

class TLzParserOracleSql : public TLzGrammarParser {
public:
    explicit TLzParserOracleSql(TLzComponent* AOwner = nullptr);

    // The next token, a "%" before a cursor attribute (SQL%ROWCOUNT, c%FOUND) given the code of
    // that mark (ORA_CURSOR_ATTRIBUTE); while an opaque text is being collected, every token up to the ")" that
    // closes it (blanks, line breaks and comments too) goes into the collecting list and that
    // ")" is the token handed on.
    int yylexwrap(bool IsIgnore) override;
    // The tokens after the "(" just read, up to its matching ")", go into `sink` (which does not
    // own them).
    void CollectOpaqueTokens(TSourceTokenList* sink) { FOpaqueSink = sink; }

    int yyparse() override;
    // The PL/SQL unit (a statement of the PL/SQL grammar, owned by the statement being parsed)
    // that holds the declarations the driver read from `first`, the FUNCTION or PROCEDURE right
    // after WITH; nil when none was read there.
    TLz_Node* QueryDeclarationsAt(const TSourceToken* first) const;
    // The first token of the first declarations the last parse read, nil when none.
    TSourceToken* FirstQueryDeclaration() const;

protected:
    std::unique_ptr<TLzGrammar> MakeGrammar() override;

private:
    // yylexwrap while an opaque text is being collected (out of line: the plain reading of every
    // other token keeps its registers to itself).
    [[gnu::noinline]] int CollectOpaque();
    // FUNCTION or PROCEDURE right after WITH: the declarations up to the query are read by the
    // PL/SQL grammar and handed over as one token (ORA_WITH_DECLARATIONS); when they are not
    // read, the word is handed over as it is and the grammar refuses it.
    [[gnu::noinline]] int ReadQueryDeclarations(int code);
    // The index after the last token of the declarations that begin at `from`, -1 when the
    // statement ends inside them.
    int EndOfQueryDeclarations(int from) const;

    TSourceTokenList* FOpaqueSink = nullptr;
    // The declarations read during one parse, by their first token: every reading of the
    // statement (the driver may read it more than once) takes the same unit.
    std::vector<std::pair<TSourceToken*, TCustomSqlStatement*>> FQueryDeclarations;
};

// The display name of an Oracle token in the expected-tokens text of a syntax error.
bool OracleTokenDisplayName(int code, std::u16string& name);

// The generated Oracle grammar as the driver sees it, bound to one parser.
std::unique_ptr<TLzGrammar> MakeOracleSqlGrammar(TLzParserOracleSql* parser);

// Makes the Oracle SQL grammar the factory's SQL grammar for DbVOracle (done when the library
// is loaded; callers that link the static library may call it themselves).
void RegisterOracleSqlGrammar();
