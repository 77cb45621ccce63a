// Parsing PL/SQL units on their own, for the parser and grammar tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialects/oracle/plsql/PlsqlStatement.h"
#include "facade/Korvel.h"
#include "core/SyntaxError.h"

// A unit parsed by the PL/SQL grammar (its tokens from the Oracle scanner).
struct ParsedUnit {
    explicit ParsedUnit(const std::u16string& text);
    ~ParsedUnit();
    std::unique_ptr<TKorvel> korvel;
    // The first statement of the text, when it is a PL/SQL unit.
    TPlsqlStatement* unit = nullptr;
    int checkResult = -1;
    // Errors of the grammar alone (before the model is built).
    int checkErrors = -1;
    int parseResult = -1;
};

// The text of an expression node with each operator's operands in parentheses.
std::u16string Grouped(TLz_Node* expr);
// The unit's errors, one per line (message at token).
std::string ErrorText(TCustomSqlStatement& s);

class TSourceToken;
// Where a token stands in a printer's text (given in lower case) from `at` on, npos when it is not
// there; `length` is how long it is there. A token is looked for by its first line in any case;
// a string literal of SQL may also stand as laid out anew (an EXECUTE IMMEDIATE printer does
// that), and is then found by its quote and the first line of the laid out SQL.
std::size_t FindPrintedToken(const std::u16string& lowerText, const TSourceToken* t, std::size_t at, std::size_t& length);

// Every formatting option as it was when made, given back when it goes; in between the options
// are the defaults with IndentLen 2 and no tabs, so that expected texts do not hang on the
// options an earlier test left.
class TPlsqlOptionsGuard {
public:
    TPlsqlOptionsGuard();
    ~TPlsqlOptionsGuard();
    TPlsqlOptionsGuard(const TPlsqlOptionsGuard&) = delete;
    TPlsqlOptionsGuard& operator=(const TPlsqlOptionsGuard&) = delete;

private:
    struct Saved {
        int64_t value;
        std::u16string text;
    };
    std::vector<Saved> fSaved;
};

// The statements of a script, split as the library's clients split them.
struct PlsqlScript {
    explicit PlsqlScript(const std::u16string& text);
    int Count() const;
    TCustomSqlStatement* At(int i) const;
    std::unique_ptr<TKorvel> korvel;
};
