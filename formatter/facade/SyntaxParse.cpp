#include "facade/SyntaxParse.h"

#include "core/RunContext.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "facade/Korvel.h"
#include "facade/SyntaxPlaces.h"
#include "model/Parser.h"
#include "model/TokenCodes.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"

#include <stdexcept>

namespace tidewell {

namespace {

void EnsureGrammars()
{
    static const bool registered = (RegisterOracleSqlGrammar(), RegisterPlsqlGrammar(), true);
    (void)registered;
}

constexpr int kRightParenthesis = ')';
constexpr int kSemicolon = ';';

// Where the grammar stopped in the statement, read from its parser's record of the refusal.
SyntaxError StopOf(const std::u16string& text, TCustomSqlStatement* statement)
{
    const SyntaxSpan end{int(text.size()), int(text.size())};
    SyntaxError error;
    error.at = end;
    error.textRanOut = true;
    TLzCustomParser* parser = statement->Parser();
    if (!parser || !parser->syntaxStop.stopped) return error;
    const TLzCustomParser::TLzSyntaxStop& stop = parser->syntaxStop;
    if (stop.token) {
        try {
            SyntaxPlaces at(text);
            error.at = at.Of(stop.token);
            error.textRanOut = false;
        } catch (const std::logic_error&) {  // a token not where the text has it: the end stands
        }
    }
    for (int code : stop.expected) {
        error.endDue |= code == kSemicolon;
        error.rightParenthesisDue |= code == kRightParenthesis;
        // A number begins an expression and nothing else, where an alias or a name may be a word.
        error.expressionDue |= code == TC_ICONST || code == TC_FCONST;
    }
    return error;
}

// A text of several statements: the second one's first word, where the first could end.
SyntaxError SecondStatement(const std::u16string& text, TCustomSqlStatement* second)
{
    SyntaxError error;
    error.at = {int(text.size()), int(text.size())};
    error.textRanOut = true;
    if (TSourceToken* first = second ? second->FirstToken() : nullptr) {
        try {
            SyntaxPlaces at(text);
            error.at = at.Of(first);
            error.textRanOut = false;
            error.endDue = true;
        } catch (const std::logic_error&) {
        }
    }
    return error;
}

}  // namespace

bool WithOracleStatement(const std::u16string& text, const std::function<void(TCustomSqlStatement*)>& use,
                         std::optional<SyntaxError>* refusal)
{
    EnsureGrammars();
    TKorvel korvel(DbVOracle);
    // The parse and the reading of its tree run in the facade's own run, so
    // callers on other threads parse at the same time.
    const TLzRunScope run(korvel.RunContext());
    korvel.SetSqlTextFromString(text);
    korvel.GetRawSqlStatements();
    TLzStatementList* list = korvel.SqlStatements();
    const int count = list ? list->Count() : 0;
    if (count != 1) {
        if (refusal) *refusal = SecondStatement(text, count > 1 ? list->GetStatement(1) : nullptr);
        return false;
    }
    TCustomSqlStatement* statement = list->GetStatement(0);
    if (statement->Parse() != 0 || statement->ErrorCount() > 0) {
        if (refusal) *refusal = StopOf(text, statement);
        return false;
    }
    use(statement);
    return true;
}

}  // namespace tidewell
