/*
 * Feeds the generated Oracle grammar its tokens, adjusting some on the way, and supplies the names
 * used in syntax errors. Each token request passes through yylexwrap, which either hands over to
 * CollectOpaque while a sink is set or takes the shared driver's token and re-codes it where
 * Oracle needs that. The sink serves one collection and is cleared as that starts, while the query
 * declarations last for a whole parse.
 */
#include "dialects/oracle/OracleSqlParser.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleTokenCodes.h"

namespace {

// Codes are plain numbers, so an entry must be kept in step by hand with the token code it names.
// Single-character tokens use their character value: 44 is the comma.
constexpr TLzDisplayName kDisplayNames[] = {
    {264, u"Identifier"}, {301, u"Select"},   {302, u"Insert"},    {304, u"Update"},   {303, u"Delete"},
    {329, u"From"},       {317, u"Where"},    {330, u"Group"},     {318, u"Having"},   {333, u"Order"},
    {319, u"And"},        {320, u"Or"},       {321, u"Not"},       {526, u"Is"},       {636, u"Null"},
    {338, u"Distinct"},   {613, u"Any"},      {339, u"All"},       {341, u"As"},       {44, u","},
    {340, u"By"},         {614, u"Asc"},      {620, u"Desc"},      {625, u"In"},       {629, u"Like"},
    {353, u"Minus"},      {342, u"Union"},    {354, u"intersect"}, {307, u"CREATE"},   {314, u"DROP"},
    {309, u"INDEX"},      {332, u"INTO"},     {324, u"JOIN"},      {666, u"CASCADE"},  {514, u"UNIQUE"},
    {323, u"ON"},         {422, u"REVOKE"},   {308, u"TABLE"},     {651, u"TRIGGER"},  {653, u"USER"},
    {326, u"VALUES"},     {316, u"CASE"},     {667, u"CAST"},      {429, u"CLOSE"},    {419, u"COMMIT"},
    {515, u"CONSTRAINT"}, {683, u"CONSTRAINTS"}, {573, u"COUNT"},  {579, u"CURSOR"},   {478, u"FUNCTION"},
    {881, u"OVERLAPS"},   {479, u"PACKAGE"},  {827, u"SEQUENCE"},  {395, u"TIMESTAMP"}, {855, u"TRANSACTION"},
    {857, u"TRIGGERS"},   {891, u"TRIM"},     {424, u"TRUNCATE"},  {563, u"TYPE"},     {40, u"("},
    {41, u")"},           {91, u"["},         {93, u"]"},          {46, u"."},         {58, u":"},
    {45, u"-"},           {47, u"/"},         {42, u"*"},          {43, u"+"},         {61, u"="},
    {62, u">"},           {60, u"<"},         {64, u"@"},
};

// The solid token `step` places before (-1) or after (+1) t in its list; null at either end.
TSourceToken* SolidNeighbour(TSourceToken* t, int step)
{
    // Without a list the loop never runs and the answer is null.
    TSourceTokenList* list = t->Container;
    for (int i = t->posinlist + step; list && i >= 0 && i < list->Count(); i += step)
        if (TSourceToken* n = (*list)[i]; n && IsSolidTokenType(n->TokenType))
            return n;
    return nullptr;
}

// A "%" between a name (SQL, a cursor) and FOUND, NOTFOUND, ISOPEN or ROWCOUNT marks a cursor
// attribute, not a modulo.
bool MarksCursorAttribute(TSourceToken* percent)
{
    if (!percent || percent->SourceCode != u"%" || !percent->Container)
        return false;
    // Blanks and comments are skipped on both sides, so "c % FOUND" counts just as "c%FOUND" does.
    TSourceToken* name = SolidNeighbour(percent, -1);
    TSourceToken* attribute = SolidNeighbour(percent, 1);
    if (!name || !attribute)
        return false;
    // Keywords are accepted because the name may be one; a number or a ")" before the "%" leaves
    // it an operator.
    switch (name->TokenType) {
    case ttIdentifier:
    case ttDQString:
    case ttKeyWord:
    case ttKeyWord_NotUsed:
    case ttReservedWord:
    case ttPlsqlKeyword: break;
    default: return false;
    }
    for (const char16_t* word : {u"FOUND", u"NOTFOUND", u"ISOPEN", u"ROWCOUNT"})
        if (LzCompareText(attribute->SourceCode, word) == 0)
            return true;
    return false;
}

}  // namespace

bool OracleTokenDisplayName(int code, std::u16string& name) { return FindDisplayName(kDisplayNames, code, name); }

TLzParserOracleSql::TLzParserOracleSql(TLzComponent* AOwner) : TLzGrammarParser(AOwner)
{
    pt = ptOracle;
    DBVendor = DbVOracle;
}

std::unique_ptr<TLzGrammar> TLzParserOracleSql::MakeGrammar() { return MakeOracleSqlGrammar(this); }

int TLzParserOracleSql::yylexwrap(bool IsIgnore)
{
    if (FOpaqueSink && SourceTokenList())
        return CollectOpaque();
    // A sink set while there is no token list is dropped here, so it cannot swallow tokens of a
    // later read.
    FOpaqueSink = nullptr;
    const int code = TLzGrammarParser::yylexwrap(IsIgnore);
    if (code == RW_FUNCTION || code == RW_PROCEDURE)
        return ReadQueryDeclarations(code);
    // The base call above has to come first, as it fills yylval with the token examined here.
    return code == '%' && MarksCursorAttribute(yylval.yyTSourceToken) ? int(ORA_CURSOR_ATTRIBUTE) : code;
}

int TLzParserOracleSql::yyparse()
{
    // Entries are keyed by token pointers, which mean nothing for the next parse's tokens.
    FQueryDeclarations.clear();
    return TLzGrammarParser::yyparse();
}

// The opening "(" is already consumed, so a ")" met at depth 0 is its match. After the "(" of "(a
// (b) c)", depth goes 0, 1, 0 and the last ")" is returned, not collected.
int TLzParserOracleSql::CollectOpaque()
{
    TSourceTokenList* sink = FOpaqueSink;
    FOpaqueSink = nullptr;
    int depth = 0;
    while (TSourceToken* t = GetASourceToken(false)) {
        // A solid token with code 0 ends the input, and 0 is what the grammar takes as its end.
        if (t->TokenCode == 0 && IsSolidTokenType(t->TokenType))
            return 0;
        if (t->SourceCode == u"(") {
            ++depth;
        } else if (t->SourceCode == u")") {
            if (depth == 0) {
                // The base yylexwrap did not run for this token, so its value and the current
                // token are set here.
                yylval = TLzYYSType{};
                yylval.yyTSourceToken = t;
                t->Tag = 0;
                SetCurrentSourceToken(t);
                return GrammarCode(t->TokenCode);
            }
            --depth;
        }
        sink->Add(t);
    }
    return 0;
}

// The initializer below runs this during static initialization, so it must not depend on globals
// of other source files.
void RegisterOracleSqlGrammar() { RegisterGrammarParser<TLzParserOracleSql>(DbVOracle); }

namespace {
// The shared library registers the grammar when it is loaded.
const bool kRegistered = (RegisterOracleSqlGrammar(), true);
}  // namespace
