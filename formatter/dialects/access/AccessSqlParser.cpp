/*
 * Connects the generated Access grammar to the shared parser driver: it sets the vendor, supplies
 * the grammar, adapts the token stream and names tokens for error messages. Registration runs
 * during static initialization, so the factory can make this parser without an explicit call when
 * this code is linked in.
 */
#include "dialects/access/AccessSqlParser.h"

#include "core/SourceToken.h"
#include "model/TokenCodes.h"

namespace {

// Codes below 256 are the characters themselves, such as 44 for the comma; the larger ones are
// token codes, such as 301 for SELECT. They must stay in step with the grammar's codes, or an
// error message names the wrong token.
constexpr TLzDisplayName kDisplayNames[] = {
    {264, u"Identifier"}, {301, u"Select"}, {302, u"Insert"}, {304, u"Update"}, {303, u"Delete"},
    {329, u"From"}, {317, u"Where"}, {330, u"Group"}, {318, u"Having"}, {333, u"Order"}, {319, u"And"},
    {320, u"Or"}, {321, u"Not"}, {526, u"Is"}, {568, u"Null"}, {338, u"Distinct"}, {533, u"Any"},
    {339, u"All"}, {341, u"As"}, {44, u","}, {340, u"By"}, {534, u"Asc"}, {542, u"Desc"}, {551, u"In"},
    {559, u"Like"}, {353, u"Minus"}, {342, u"Union"}, {354, u"intersect"}, {307, u"CREATE"}, {314, u"DROP"},
    {309, u"INDEX"}, {332, u"INTO"}, {324, u"JOIN"}, {595, u"CASCADE"}, {514, u"UNIQUE"}, {323, u"ON"},
    {308, u"TABLE"}, {326, u"VALUES"}, {316, u"CASE"}, {645, u"CAST"}, {515, u"CONSTRAINT"}, {538, u"COUNT"},
    {648, u"OVERLAPS"}, {395, u"TIMESTAMP"}, {582, u"TOP"}, {603, u"TRIM"}, {635, u"TYPE"}, {40, u"("},
    {41, u")"}, {91, u"["}, {93, u"]"}, {46, u"."}, {58, u":"}, {45, u"-"}, {47, u"/"}, {42, u"*"},
    {43, u"+"}, {61, u"="}, {62, u">"}, {60, u"<"}, {64, u"@"},
};

}  // namespace

bool AccessTokenDisplayName(int code, std::u16string& name) { return FindDisplayName(kDisplayNames, code, name); }

TLzParserMsaccessSql::TLzParserMsaccessSql(TLzComponent* AOwner) : TLzGrammarParser(AOwner)
{
    pt = ptAccess;
    DBVendor = DbVAccess;
}

std::unique_ptr<TLzGrammar> TLzParserMsaccessSql::MakeGrammar() { return MakeAccessSqlGrammar(this); }

int TLzParserMsaccessSql::yylexwrap(bool IsIgnore)
{
    const int code = TLzGrammarParser::yylexwrap(IsIgnore);
    // The token is read from yylval only for a bind variable; other codes pass through unchanged.
    TSourceToken* token = code == TC_BINDVAR ? yylval.yyTSourceToken : nullptr;
    if (!token) return code;
    // The token and the returned code must change together, so that later readers of TokenCode see
    // what the grammar saw. The T_BindV mark is what still tells :name from an ordinary name.
    token->TokenCode = TC_IDENT;
    token->More().Fmt().nodetype = T_BindV;
    return TC_IDENT;
}

void RegisterAccessSqlGrammar() { RegisterGrammarParser<TLzParserMsaccessSql>(DbVAccess); }

namespace {
// The shared library registers the grammar when it is loaded.
const bool kRegistered = (RegisterAccessSqlGrammar(), true);
}  // namespace
