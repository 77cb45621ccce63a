/*
 * Carries Access SQL through three routes for the tests: formatting by the library entry,
 * splitting into statements, and parsing the first statement with the grammar alone. Formatting
 * and splitting register the grammar before they use it, and parsing gets this through the split
 * it starts from. Settings reach the formatter by way of a temporary options file that lives for
 * one call. The split keeps the statements and their tokens, and the parse works on the token list
 * of that split, so the two stay together in one object.
 */
#include "AccessTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/access/AccessSqlParser.h"
#include "dialects/access/LzLexerMsaccess.h"
#include "facade/FormatFacade.h"
#include "facade/LibraryEntry.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateTableStatement.h"
#include "statements/DeleteStatement.h"
#include "statements/DropStatements.h"
#include "statements/InsertStatement.h"
#include "statements/UpdateStatement.h"
#include "support/FormatterCases.h"

namespace {

// The statement classes the MS Access grammar reads, named so that a test program linking the
// static library has them registered.
const std::type_info* const kStatementClasses[] = {
    &typeid(TInsertSqlStatement), &typeid(TUpdateSqlStatement),      &typeid(TDeleteSqlStatement),
    &typeid(TDropTableSqlStatement), &typeid(TCreateTableSqlStatement), &typeid(TAlterTableStatement)};

}  // namespace

void RegisterAccessForTests()
{
    // A static local is initialised once, on the first call, so the grammar is registered a single
    // time however often the helpers run. The comma expression only supplies a value to store.
    static const bool registered = (RegisterAccessSqlGrammar(), true);
    (void)registered;
    (void)kStatementClasses;
}

std::u16string FormatAccess(const std::u16string& text, const TAccessSettings& settings)
{
    RegisterAccessForTests();
    // The process id keeps test programs running side by side from writing to the same file.
    const std::filesystem::path ini =
        std::filesystem::temp_directory_path() / ("tidewell_access_" + std::to_string(::getpid()) + ".ini");
    {
        // The inner block closes the stream, and so writes everything out, before the formatter
        // opens the file. Later calls in one process use the same name, hence the truncation.
        std::ofstream out(ini, std::ios::trunc);
        out << "[Tidewell]\n";
        for (const auto& [key, value] : settings) out << key << '=' << value << '\n';
    }
    const std::u16string answer = FormatSQLTextWith(text, DbVAccess, FormatWithFacade, ini.string());
    std::filesystem::remove(ini);
    return answer;
}

std::u16string AccessLines(std::initializer_list<const char16_t*> lines)
{
    std::u16string s;
    // The last line gets a break as well, so an empty string at the end of the list adds a blank
    // line.
    for (const char16_t* l : lines) s.append(l).append(u"\r\n");
    return s;
}

std::vector<std::u16string> AccessWords(const std::u16string& text)
{
    return TextWords<TLzLexerMsaccess>(
        text, [](const TSourceToken& t) { return t.TokenType == ttKeyWord || t.TokenType == ttIdentifier; });
}

std::string AccessTrimmed(const std::u16string& text)
{
    std::string t = Utf8(text);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r' || t.back() == '\n')) t.pop_back();
    return t;
}

TAccessSplit::TAccessSplit(const std::u16string& text) : k(DbVAccess)
{
    RegisterAccessForTests();
    k.SetSqlTextFromString(text);
    // Splits without parsing; a result other than 0 means an error.
    result = k.GetRawSqlStatements();
}

int TAccessSplit::Count() const { return k.SqlStatements()->Count(); }

TCustomSqlStatement* TAccessSplit::Statement(int i) const { return k.SqlStatements()->GetStatement(i); }

std::vector<TSqlStatementType> TAccessSplit::Types() const
{
    std::vector<TSqlStatementType> v;
    for (int i = 0; i < Count(); ++i) v.push_back(Statement(i)->SqlStatementType);
    return v;
}

std::u16string TAccessSplit::Text(int i) const
{
    std::u16string s;
    for (TSourceToken* t : *Statement(i)->SourceTokenList()) s += std::u16string(t->SourceCode);
    return s;
}

// The text must give at least one statement, since the first is used without a check.
TAccessParsed::TAccessParsed(const std::u16string& text) : split(text)
{
    TCustomSqlStatement* stmt = split.Statement(0);
    parser = std::make_unique<TLzParserMsaccessSql>(nullptr);
    // The handler adds to errors through this, and one parse may report several. The unique_ptr
    // member rules out copying, so the captured address stays good.
    parser->OnParseErrorHandle = [this](TLzParseErrorType, const std::u16string& msg, const std::u16string& at, int,
                                        int) { errors += at + u": " + msg + u"\n"; };
    // The parser reads the token list of the statement in split. The parser member is declared
    // after split and therefore destroyed before it.
    parser->SetSourceTokenList(stmt->SourceTokenList());
    parser->curtokenpos = 0;
    result = parser->yyparse();
    root = parser->Root();
}

// Defined here because the header only declares the parser class, and unique_ptr needs the full
// type to delete it.
TAccessParsed::~TAccessParsed() = default;
