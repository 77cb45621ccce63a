// Formatting T-SQL (vendor 0) through the library entry, with the formatter settings of a
// fresh options file.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialects/mssql/MssqlStmtWrapper.h"
#include "model/CustomSqlStatement.h"

using TMssqlSettings = std::vector<std::pair<std::string, std::string>>;

std::u16string FormatMssql(const std::u16string& text, const TMssqlSettings& settings = {});
// The answer for a text that is not valid T-SQL: the marker line, then the text unchanged.
std::u16string MssqlNotValid(const std::u16string& text);
// Lines joined with CR LF, each followed by one.
std::u16string CrLfLines(std::initializer_list<const char16_t*> lines);
std::string Narrow(const std::u16string& s);

struct TMssqlFormatCase {
    const char16_t* input;
    std::u16string answer;
};
// Each input formats to its answer, and the answer to itself.
void CheckMssqlFormatCases(const std::vector<TMssqlFormatCase>& cases);
// The text without blanks and line breaks, in lower case: equal for two texts that hold the same
// tokens in the same order, whatever their layout and keyword case.
std::u16string TokenInk(const std::u16string& s);
// The input formats to its answer, keeps every token, and the answer formats to itself.
void CheckMssqlFormKeepsTokens(const std::u16string& input, const std::u16string& answer);

class TCustomSqlStatement;
class TKorvel;
// The first statement of a T-SQL text, split and parsed (with its model), as the facade holds it.
struct TMssqlParsed {
    explicit TMssqlParsed(const std::u16string& text);
    ~TMssqlParsed();
    std::unique_ptr<TKorvel> korvel;
    TCustomSqlStatement* stmt = nullptr;
    int result = -1;
};
std::u16string Widen8(const std::string& s);

// The statement object behind a parsed T-SQL statement (the wrapped one where it is wrapped).
template <class T>
T* StatementAs(const TMssqlParsed& p)
{
    if (auto* s = dynamic_cast<T*>(p.stmt))
        return s;
    auto* wrapper = p.stmt ? dynamic_cast<_TMssqlStmt*>(p.stmt->Root()) : nullptr;
    return wrapper ? dynamic_cast<T*>(wrapper->_sqlstmt.get()) : nullptr;
}
