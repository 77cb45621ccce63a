#include "dialects/oracle/OracleSqlParser.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "engine/CustomSqlStatement.h"
#include "engine/ParserFactory.h"

namespace {

struct DisplayName {
    int code;
    const char16_t* name;
};

constexpr DisplayName kDisplayNames[] = {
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

}  // namespace

bool OracleTokenDisplayName(int code, std::u16string& name)
{
    for (const DisplayName& d : kDisplayNames)
        if (d.code == code) {
            name = d.name;
            return true;
        }
    return false;
}

TLzParserOracleSql::TLzParserOracleSql(TLzComponent* AOwner) : TLzCustomParser(AOwner)
{
    pt = ptOracle;
    DBVendor = DbVOracle;
}

int TLzParserOracleSql::yyparse()
{
    if (TLzCustomParser::yyparse() == -1)
        return 1;
    yynerrs = 0;
    yyerrflag = 0;
    yychar = -1;
    std::unique_ptr<TLzGrammar> grammar = MakeOracleSqlGrammar(this);
    return TLzParserDriver::Run(*this, *grammar);
}

int TLzParserOracleSql::yylexwrap(bool IsIgnore)
{
    if (!SourceTokenList())
        return 0;
    TSourceToken* token = GetASourceToken(IsIgnore);
    if (!token || token->TokenCode == 0)
        return 0;
    yylval = TLzYYSType{};
    yylval.yyTSourceToken = token;
    token->Tag = 0;
    SetCurrentSourceToken(token);
    return token->TokenCode;
}

// ---------------------------------------------------------------------------------------------
// Registration with the parser factory

namespace {

TLzCustomParser* CreateOracleSqlParser(TLzComponent* owner, TDbVendor)
{
    auto* p = new TLzParserOracleSql(nullptr);
    if (owner)
        owner->InsertComponent(p);
    return p;
}

int RunOracleSqlParser(TLzCustomParser* parser, TCustomSqlStatement* stmt, TSourceTokenList* tokens, TLz_Node** root)
{
    auto* p = dynamic_cast<TLzParserOracleSql*>(parser);
    if (!p)
        return -1;
    p->SetSourceTokenList(tokens);
    p->curtokenpos = 0;
    p->SqlStatement = stmt;
    if (stmt)
        p->OnParseErrorHandle = [stmt](TLzParseErrorType type, const std::u16string& msg, const std::u16string& text,
                                       int x, int y) { stmt->ParseErrorMessageHandle(type, msg, text, x, y); };
    const int r = p->yyparse();
    if (root)
        *root = p->Root();
    return r;
}

}  // namespace

void RegisterOracleSqlGrammar()
{
    TLzYaccEntry entry;
    entry.create = &CreateOracleSqlParser;
    entry.parse = &RunOracleSqlParser;
    TLzParserFactory::RegisterYacc(DbVOracle, entry);
}

namespace {
// The shared library registers the grammar when it is loaded.
const bool kRegistered = (RegisterOracleSqlGrammar(), true);
}  // namespace
