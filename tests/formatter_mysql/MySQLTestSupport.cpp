/*
 * Runs MySQL text through the formatter or the statement splitter and builds the strings that
 * tests compare the results with. Formatting takes its settings from a temporary options file that
 * lives for one call, while splitting keeps the parser and its result in one object for later
 * queries. Both register the grammar before they use it. The word and line helpers are independent
 * of that and work on text alone.
 */
#include "MySQLTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "core/SourceToken.h"
#include "dialects/mysql/LzLexerMySQL.h"
#include "support/FormatterCases.h"
#include "dialects/mysql/MySQLSqlParser.h"
#include "model/CustomSqlStatement.h"
#include "facade/FormatFacade.h"
#include "facade/LibraryEntry.h"
#include "model/StatementList.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateIndexStatement.h"
#include "statements/CreateTableStatement.h"
#include "statements/CreateViewStatement.h"
#include "statements/DeleteStatement.h"
#include "statements/DropStatements.h"
#include "statements/InsertStatement.h"
#include "statements/UpdateStatement.h"

namespace {

// The statement classes the MySQL grammar reads, named so that a test program linking the static library
// has them registered.
const std::type_info* const kDmlClasses[] = {&typeid(TInsertSqlStatement), &typeid(TUpdateSqlStatement),
                                             &typeid(TDeleteSqlStatement), &typeid(TCreateViewSqlStatement),
                                             &typeid(TDropTableSqlStatement), &typeid(TCreateTableSqlStatement),
                                             &typeid(TCreateIndexSqlStatement), &typeid(TAlterTableStatement)};

}  // namespace

// The function-local static runs the registration on the first call and skips it on later ones, so
// callers may repeat it freely.
void RegisterMySQLForTests()
{
    // A test program links the static library, so it registers the grammar itself.
    static const bool registered = (RegisterMySQLSqlGrammar(), true);
    (void)registered;
    (void)kDmlClasses;
}

std::u16string FormatMySQL(const std::u16string& text, const TMySQLSettings& settings)
{
    RegisterMySQLForTests();
    // The process id keeps test programs running side by side apart; calls within one process
    // share the path, hence the truncation on opening.
    const std::filesystem::path ini =
        std::filesystem::temp_directory_path() / ("tidewell_mysql_" + std::to_string(::getpid()) + ".ini");
    {
        // The inner block closes the stream, so the settings are flushed to disk before the
        // formatter reads the file by its path.
        std::ofstream out(ini, std::ios::trunc);
        out << "[Tidewell]\n";
        for (const auto& [key, value] : settings) out << key << '=' << value << '\n';
    }
    const std::u16string answer = FormatSQLTextWith(text, DbVMysql, FormatWithFacade, ini.string());
    std::filesystem::remove(ini);
    return answer;
}

std::u16string MySQLNotValid(const std::u16string& text) { return std::u16string(kNotValidSqlPrefix) + u"\n\r" + text; }

namespace {

// A block comment's text with its line ends as LF and its continuation lines without their
// indentation: a comment the layout moves writes its lines with the script's line end and keeps
// them at their distance from its first line.
std::u16string CommentText(const std::u16string& s)
{
    std::u16string out;
    bool lineStart = false;
    for (char16_t c : s) {
        if (c == u'\r')
            continue;
        if (lineStart && (c == u' ' || c == u'\t'))
            continue;
        lineStart = c == u'\n';
        out += c;
    }
    return out;
}

}  // namespace

std::vector<std::u16string> MySQLWords(const std::u16string& text)
{
    // An @ token needs a second character before that one is examined, so a lone @ is not
    // selected, nor is a name quoted with a backtick after the @.
    std::vector<std::u16string> words = TextWords<TLzLexerMySQL>(text, [](const TSourceToken& t) {
        return t.TokenType == ttKeyWord || (t.TokenType == ttIdentifier && t.SourceCode[0] != u'`') ||
               (t.SourceCode.size() > 1 && t.SourceCode[0] == u'@' && t.SourceCode[1] != u'`');
    });
    for (std::u16string& w : words)
        if (w.rfind(u"/*", 0) == 0)
            w = CommentText(w);
    return words;
}

std::u16string MySQLLines(std::initializer_list<const char16_t*> lines)
{
    std::u16string s;
    for (const char16_t* l : lines) s.append(l).append(u"\r\n");
    return s;
}

std::u16string Joined(std::initializer_list<const char16_t*> lines)
{
    std::u16string s = MySQLLines(lines);
    // Cuts the final CR LF: "a" and "b" give six characters, of which the first four stay.
    return s.substr(0, s.size() - 2);
}

TMySQLSplit::TMySQLSplit(const std::u16string& text) : k(DbVMysql)
{
    RegisterMySQLForTests();
    k.SetSqlTextFromString(text);
    result = k.GetRawSqlStatements();
}

int TMySQLSplit::Count() const { return k.SqlStatements()->Count(); }

std::vector<TSqlStatementType> TMySQLSplit::Types() const
{
    std::vector<TSqlStatementType> v;
    for (int i = 0; i < Count(); ++i) v.push_back(k.SqlStatements()->GetStatement(i)->SqlStatementType);
    return v;
}

std::u16string TMySQLSplit::Text(int i) const
{
    std::u16string s;
    for (TSourceToken* t : *k.SqlStatements()->GetStatement(i)->SourceTokenList()) s += std::u16string(t->SourceCode);
    return s;
}

TSourceToken* TMySQLSplit::Find(const std::u16string& text, int skip) const
{
    // The text comparison is exact and comes first, so skip drops only on a match: with skip 1 the
    // first match lowers it to 0 and the second is returned.
    for (TSourceToken* t : *k.SourceTokenList())
        if (t->SourceCode == text && skip-- == 0) return t;
    return nullptr;
}
