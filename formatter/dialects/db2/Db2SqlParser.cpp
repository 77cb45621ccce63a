/*
 * Connects the DB2 grammar to the shared parser framework and names its tokens for display.
 * Loading the program or library initializes kRegistered, which runs RegisterDb2SqlGrammar; from
 * then on the parser class is registered under DbVDB2, and it builds its grammar through
 * MakeGrammar.
 */
#include "dialects/db2/Db2SqlParser.h"

#include "dialects/db2/Db2StmtBase.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "model/StmtTables.h"

using namespace db2;

namespace {

// Pairs token codes with the text to show for them. Single-character tokens use their ASCII code,
// so 40 is "(" and 44 is ",".
constexpr TLzDisplayName kDisplayNames[] = {
    {264, u"Identifier"}, {RW_SELECT, u"SELECT"}, {RW_INSERT, u"INSERT"}, {RW_UPDATE, u"UPDATE"},
    {RW_DELETE, u"DELETE"}, {RW_FROM, u"FROM"}, {RW_WHERE, u"WHERE"}, {RW_GROUP, u"GROUP"}, {RW_HAVING, u"HAVING"},
    {RW_ORDER, u"ORDER"}, {RW_AND, u"AND"}, {RW_OR, u"OR"}, {RW_NOT, u"NOT"}, {RW_IS, u"IS"}, {RW_NULL, u"NULL"},
    {RW_DISTINCT, u"DISTINCT"}, {RW_ANY, u"ANY"}, {RW_ALL, u"ALL"}, {RW_AS, u"AS"}, {RW_BY, u"BY"}, {RW_ASC, u"ASC"},
    {RW_DESC, u"DESC"}, {RW_IN, u"IN"}, {RW_LIKE, u"LIKE"}, {RW_UNION, u"UNION"}, {RW_INTERSECT, u"INTERSECT"},
    {RW_CREATE, u"CREATE"}, {RW_DROP, u"DROP"}, {RW_INDEX, u"INDEX"}, {RW_INTO, u"INTO"}, {RW_JOIN, u"JOIN"},
    {RW_CASCADE, u"CASCADE"}, {RW_UNIQUE, u"UNIQUE"}, {RW_ON, u"ON"}, {RW_TABLE, u"TABLE"}, {RW_TRIGGER, u"TRIGGER"},
    {RW_USER, u"USER"}, {RW_VALUES, u"VALUES"}, {RW_CASE, u"CASE"}, {RW_CAST, u"CAST"}, {RW_CLOSE, u"CLOSE"},
    {RW_COMMIT, u"COMMIT"}, {RW_CONSTRAINT, u"CONSTRAINT"}, {RW_CONSTRAINTS, u"CONSTRAINTS"}, {RW_CURSOR, u"CURSOR"},
    {RW_FUNCTION, u"FUNCTION"}, {RW_PACKAGE, u"PACKAGE"}, {RW_SEQUENCE, u"SEQUENCE"}, {RW_TIMESTAMP, u"TIMESTAMP"},
    {RW_TRIM, u"TRIM"}, {RW_TRUNCATE, u"TRUNCATE"}, {RW_TYPE, u"TYPE"}, {40, u"("}, {41, u")"}, {91, u"["}, {93, u"]"},
    {46, u"."}, {58, u":"}, {45, u"-"}, {47, u"/"}, {42, u"*"}, {43, u"+"}, {61, u"="}, {62, u">"}, {60, u"<"},
    {64, u"@"}, {44, u","},
};

}  // namespace

// The text comes back through name; the return value is that of the table lookup.
bool Db2TokenDisplayName(int code, std::u16string& name) { return FindDisplayName(kDisplayNames, code, name); }

// The vendor set here is the one the class is registered under below, so the two must change
// together.
TLzParserDb2Sql::TLzParserDb2Sql(TLzComponent* AOwner) : TLzGrammarParser(AOwner)
{
    pt = ptDb2;
    DBVendor = DbVDB2;
}

// The grammar receives this parser, and the caller owns the returned object.
std::unique_ptr<TLzGrammar> TLzParserDb2Sql::MakeGrammar() { return MakeDb2SqlGrammar(this); }

// Runs during static initialization, whose order across source files is not fixed, so it must not
// rely on another file's dynamically initialized globals being ready.
void RegisterDb2SqlGrammar()
{
    RegisterGrammarParser<TLzParserDb2Sql>(DbVDB2);
    RegisterTableSourceHook(&Db2DataChangeTableSource);
}

namespace {
// The shared library registers the grammar when it is loaded.
const bool kRegistered = (RegisterDb2SqlGrammar(), true);
}  // namespace
