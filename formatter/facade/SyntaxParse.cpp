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
#include <unordered_map>

namespace tidewell {

namespace {

void EnsureGrammars()
{
    static const bool registered = (RegisterOracleSqlGrammar(), RegisterPlsqlGrammar(), true);
    (void)registered;
}

constexpr int kRightParenthesis = ')';
constexpr int kSemicolon = ';';

std::u16string Widened(const char* ascii)
{
    return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii));
}

// The Oracle keywords by their token codes.
const std::u16string* KeywordOf(int code)
{
    static const std::unordered_map<int, std::u16string> words = [] {
        std::unordered_map<int, std::u16string> m;
#define LZ_KEYWORD(word, code, kind, classes) m.emplace(code, Widened(#word));
#include "dialects/oracle/oracle_keywords.def"
#undef LZ_KEYWORD
        return m;
    }();
    const auto it = words.find(code);
    return it == words.end() ? nullptr : &it->second;
}

void ReadDue(SyntaxError& error, const std::vector<int>& expected)
{
    for (int code : expected) {
        error.endDue |= code == kSemicolon;
        error.rightParenthesisDue |= code == kRightParenthesis;
        // A number begins an expression and nothing else, where an alias or a name may be a word.
        error.expressionDue |= code == TC_ICONST || code == TC_FCONST;
        error.nameDue |= code == TC_IDENT;
        if (const std::u16string* word = code >= TC_FIRST_KEYWORD ? KeywordOf(code) : nullptr)
            error.keywordsDue.push_back(*word);
    }
}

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
    if (stop.reservedName) {
        // The statement went wrong where the reserved word stands, whatever the grammar made of it after.
        try {
            SyntaxPlaces at(text);
            error.at = at.Of(stop.reservedName);
            error.textRanOut = false;
            error.reservedWordAsName = true;
            ReadDue(error, stop.expectedBeforeName);
            return error;
        } catch (const std::logic_error&) {
        }
    }
    if (stop.token) {
        try {
            SyntaxPlaces at(text);
            error.at = at.Of(stop.token);
            error.textRanOut = false;
        } catch (const std::logic_error&) {  // a token not where the text has it: the end stands
        }
    }
    ReadDue(error, stop.expected);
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

// The first FUNCTION or PROCEDURE a query of the statement declares after WITH, nil when none.
TSourceToken* DeclaredSubprogram(TCustomSqlStatement* statement)
{
    auto* parser = dynamic_cast<TLzParserOracleSql*>(statement->Parser());
    return parser ? parser->FirstQueryDeclaration() : nullptr;
}

SyntaxError RefusedAt(const std::u16string& text, TSourceToken* token)
{
    SyntaxError error;
    error.at = {int(text.size()), int(text.size())};
    error.textRanOut = true;
    try {
        SyntaxPlaces at(text);
        error.at = at.Of(token);
        error.textRanOut = false;
    } catch (const std::logic_error&) {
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
    // The view shows SQL only: a query that declares PL/SQL subprograms is refused where the
    // first declaration begins.
    if (TSourceToken* declared = DeclaredSubprogram(statement)) {
        if (refusal) *refusal = RefusedAt(text, declared);
        return false;
    }
    use(statement);
    return true;
}

}  // namespace tidewell
