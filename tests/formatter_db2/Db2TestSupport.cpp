/*
 * Gives the DB2 tests their ways into the library: formatting a whole text, splitting it into
 * statements, and running the grammar alone on the first of them. Db2Parsed builds on TDb2Split,
 * whose tokens feed its parser. Splitting and formatting register the grammar first, so a test
 * need not; Db2Words uses only the lexer.
 */
#include "Db2TestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/db2/LzLexerDb2.h"
#include "dialects/db2/Db2SqlParser.h"
#include "facade/FormatFacade.h"
#include "facade/LibraryEntry.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateIndexStatement.h"
#include "statements/CreateTableStatement.h"
#include "statements/CreateViewStatement.h"
#include "statements/DeleteStatement.h"
#include "statements/DropStatements.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/UpdateStatement.h"
#include "tree/QueryNodes.h"

namespace {

// The statement classes the DB2 grammar reads, named so that a test program linking the static
// library has them registered.
const std::type_info* const kStatementClasses[] = {
    &typeid(TInsertSqlStatement),      &typeid(TUpdateSqlStatement),     &typeid(TDeleteSqlStatement),
    &typeid(TCreateViewSqlStatement),  &typeid(TDropTableSqlStatement),  &typeid(TCreateTableSqlStatement),
    &typeid(TCreateIndexSqlStatement), &typeid(TAlterTableStatement),    &typeid(TDropIndexSqlStatement),
    &typeid(TDropViewSqlStatement),    &typeid(TTruncateTable),          &typeid(TMergeSqlStatement)};

}  // namespace

// The static's initialiser runs once per process, on the first call, so calling this again is
// harmless.
void RegisterDb2ForTests()
{
    // A test program links the static library, so it registers the grammar itself.
    static const bool registered = (RegisterDb2SqlGrammar(), true);
    (void)registered;
    (void)kStatementClasses;
}

std::u16string FormatDb2(const std::u16string& text, const TDb2Settings& settings)
{
    RegisterDb2ForTests();
    // The process id keeps test programs running side by side apart; calls within one process
    // share the file and must not overlap.
    const std::filesystem::path ini =
        std::filesystem::temp_directory_path() / ("tidewell_db2_" + std::to_string(::getpid()) + ".ini");
    {
        // The enclosing block closes the stream, so the settings are on disk before the formatter
        // reads them.
        std::ofstream out(ini, std::ios::trunc);
        out << "[Tidewell]\n";
        for (const auto& [key, value] : settings) out << key << '=' << value << '\n';
    }
    const std::u16string answer = FormatSQLTextWith(text, DbVDB2, FormatWithFacade, ini.string());
    std::filesystem::remove(ini);
    return answer;
}

// The break after the marker is LF CR, not the CR LF of Db2Lines.
std::u16string Db2NotValid(const std::u16string& text) { return std::u16string(kNotValidSqlPrefix) + u"\n\r" + text; }

std::u16string Db2Lines(std::initializer_list<const char16_t*> lines)
{
    std::u16string s;
    for (const char16_t* l : lines) s.append(l).append(u"\r\n");
    return s;
}

TDb2Split::TDb2Split(const std::u16string& text) : k(DbVDB2)
{
    RegisterDb2ForTests();
    k.SetSqlTextFromString(text);
    result = k.GetRawSqlStatements();
}

int TDb2Split::Count() const { return k.SqlStatements()->Count(); }

std::vector<TSqlStatementType> TDb2Split::Types() const
{
    std::vector<TSqlStatementType> v;
    for (int i = 0; i < Count(); ++i) v.push_back(k.SqlStatements()->GetStatement(i)->SqlStatementType);
    return v;
}

// i must lie between 0 and Count() - 1; it is not checked here.
std::u16string TDb2Split::Text(int i) const
{
    std::u16string s;
    for (TSourceToken* t : *k.SqlStatements()->GetStatement(i)->SourceTokenList()) s += std::u16string(t->SourceCode);
    return s;
}

// The text must hold at least one statement. The error handler captures this, and the parser reads
// tokens that split owns, so split is declared first and destroyed last.
Db2Parsed::Db2Parsed(const std::u16string& text) : split(text)
{
    TCustomSqlStatement* stmt = split.k.SqlStatements()->GetStatement(0);
    parser = std::make_unique<TLzParserDb2Sql>(nullptr);
    parser->OnParseErrorHandle = [this](TLzParseErrorType, const std::u16string& msg, const std::u16string& at, int,
                                        int) { errors += at + u": " + msg + u"\n"; };
    parser->SetSourceTokenList(stmt->SourceTokenList());
    parser->curtokenpos = 0;
    result = parser->yyparse();
    root = parser->Root();
    // Null unless the statement is a SELECT.
    query = dynamic_cast<TLz_SelectStmt*>(root);
}

// Defined here because the header only declares the parser class, and unique_ptr needs the full
// type to delete it.
Db2Parsed::~Db2Parsed() = default;

std::vector<std::u16string> Db2Words(const std::u16string& text)
{
    TLzLexerDb2 lx;
    lx.DelimiterChar = u'@';
    lx.SetInput(text);
    std::vector<std::u16string> out;
    for (;;) {
        TSourceToken t;
        const int code = lx.yylexwrap(&t);
        if (code == 0) break;
        if (!IsSolidTokenType(t.TokenType) && !IsCommentTokenType(t.TokenType)) continue;
        std::u16string s = t.SourceCode;
        // A quoted name is an identifier too, but its case matters: select "a" gives SELECT and
        // "a".
        const bool word = t.TokenType == ttKeyWord || (t.TokenType == ttIdentifier && s[0] != u'"');
        out.push_back(word ? LzUpperCase(s) : s);
    }
    return out;
}
