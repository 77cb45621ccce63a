#include "dialects/mysql/MySQLSqlParser.h"

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/mysql/MySQLTokenCodes.h"
#include "model/TokenCodes.h"

namespace {

// A hexadecimal number written 0x41: a string of bytes, as X'41' is.
bool IsHexNumber(const TSourceToken* token)
{
    const std::u16string& s = token->SourceCode;
    return token->TokenCode == TC_ICONST && s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X');
}

// A name that starts with "_" and has a string (or a hexadecimal number) after it, blanks alone
// between, names the value's character set (_binary 'abc', _utf8mb4'x', _binary 0x41). Anywhere
// else it is a name like any.
bool IsIntroducer(const TSourceToken* token)
{
    if (!token->Container || token->SourceCode.size() < 2 || token->SourceCode.front() != u'_')
        return false;
    const TSourceTokenList& list = *token->Container;
    for (int i = token->posinlist + 1; i < list.Count(); ++i) {
        const TSourceToken* next = list.GetItem(i);
        if (next->TokenType == ttWhiteSpace || next->TokenType == ttReturn)
            continue;
        return next->TokenCode == TC_SCONST || IsHexNumber(next);
    }
    return false;
}

// The keyword code of INTERVAL (mysql_keywords.def).
constexpr int kIntervalWord = 416;

// INTERVAL followed by "(" and a list with a comma at the list's own depth before its ")":
// the INTERVAL(n, a, b ...) function, which returns how many of a, b ... n reaches. The
// interval value INTERVAL expr unit never holds such a list.
bool IsIntervalCall(const TSourceToken* token)
{
    if (!token->Container)
        return false;
    const TSourceTokenList& list = *token->Container;
    int depth = 0;
    for (int i = token->posinlist + 1; i < list.Count(); ++i) {
        const TSourceToken* next = list.GetItem(i);
        if (!IsSolidTokenType(next->TokenType))
            continue;
        const std::u16string& s = next->SourceCode;
        if (depth == 0 && s != u"(")
            return false;
        if (s == u"(")
            ++depth;
        else if (s == u")" && --depth == 0)
            return false;
        else if (s == u"," && depth == 1)
            return true;
        else if (s == u";")
            return false;
    }
    return false;
}

// The solid token next to a token in the list, before it (step -1) or after it (step 1).
const TSourceToken* SolidNext(const TSourceToken* token, int step)
{
    if (!token->Container)
        return nullptr;
    const TSourceTokenList& list = *token->Container;
    for (int i = token->posinlist + step; i >= 0 && i < list.Count(); i += step)
        if (IsSolidTokenType(list.GetItem(i)->TokenType))
            return list.GetItem(i);
    return nullptr;
}

// A ")" that closes the condition of a CHECK constraint.
bool ClosesCheck(const TSourceToken* rparen)
{
    if (!rparen || rparen->SourceCode != u")" || !rparen->Container)
        return false;
    const TSourceTokenList& list = *rparen->Container;
    int depth = 0;
    for (int i = rparen->posinlist; i >= 0; --i) {
        const std::u16string& s = list.GetItem(i)->SourceCode;
        if (s == u")")
            ++depth;
        else if (s == u"(" && --depth == 0) {
            const TSourceToken* before = SolidNext(list.GetItem(i), -1);
            return before && before->TokenCode == mysql::RW_CHECK;
        }
    }
    return false;
}

bool IsEnforcedWord(const TSourceToken* token)
{
    return token && token->SourceCode.size() == 8 && LzCompareTextInvariant(token->SourceCode, u"enforced") == 0;
}

// ENFORCED, or NOT before it, right after a CHECK constraint's condition; MEMBER before OF.
int WordCode(int code, const TSourceToken* token)
{
    if (code == TC_IDENT && token->SourceCode.size() == 6 && LzCompareTextInvariant(token->SourceCode, u"member") == 0) {
        const TSourceToken* next = SolidNext(token, 1);
        return next && next->TokenCode == mysql::RW_OF ? mysql::MY_MEMBER : code;
    }
    if (code == TC_IDENT && IsEnforcedWord(token)) {
        const TSourceToken* before = SolidNext(token, -1);
        if (before && before->TokenCode == mysql::RW_NOT)
            before = SolidNext(before, -1);
        return ClosesCheck(before) ? mysql::MY_ENFORCED : code;
    }
    if (code == mysql::RW_NOT && IsEnforcedWord(SolidNext(token, 1)) && ClosesCheck(SolidNext(token, -1)))
        return mysql::MY_NOT_ENFORCED;
    return code;
}

constexpr TLzDisplayName kDisplayNames[] = {
    {264, u"Identifier"}, {301, u"Select"}, {302, u"Insert"}, {304, u"Update"}, {303, u"Delete"},
    {329, u"From"}, {317, u"Where"}, {330, u"Group"}, {318, u"Having"}, {333, u"Order"}, {319, u"And"},
    {320, u"Or"}, {321, u"Not"}, {526, u"Is"}, {611, u"Null"}, {338, u"Distinct"}, {593, u"Any"},
    {339, u"All"}, {341, u"As"}, {44, u","}, {340, u"By"}, {594, u"Asc"}, {599, u"Desc"}, {603, u"In"},
    {604, u"Like"}, {353, u"Minus"}, {342, u"Union"}, {354, u"intersect"}, {307, u"CREATE"}, {314, u"DROP"},
    {309, u"INDEX"}, {332, u"INTO"}, {324, u"JOIN"}, {639, u"CASCADE"}, {514, u"UNIQUE"}, {323, u"ON"},
    {422, u"REVOKE"}, {308, u"TABLE"}, {623, u"TRIGGER"}, {326, u"VALUES"}, {316, u"CASE"}, {640, u"CAST"},
    {429, u"CLOSE"}, {419, u"COMMIT"}, {515, u"CONSTRAINT"}, {657, u"CONSTRAINTS"}, {546, u"CURSOR"},
    {478, u"FUNCTION"}, {874, u"OVERLAPS"}, {781, u"PASSWORD"}, {395, u"TIMESTAMP"}, {851, u"TRANSACTION"},
    {883, u"TRIM"}, {424, u"TRUNCATE"}, {586, u"TYPE"}, {40, u"("}, {41, u")"}, {91, u"["}, {93, u"]"},
    {46, u"."}, {58, u":"}, {45, u"-"}, {47, u"/"}, {42, u"*"}, {43, u"+"}, {61, u"="}, {62, u">"}, {60, u"<"},
    {64, u"@"},
};

}  // namespace

bool MySQLTokenDisplayName(int code, std::u16string& name) { return FindDisplayName(kDisplayNames, code, name); }

TLzParserMySQLSql::TLzParserMySQLSql(TLzComponent* AOwner) : TLzGrammarParser(AOwner)
{
    pt = ptMysql;
    DBVendor = DbVMysql;
}

std::unique_ptr<TLzGrammar> TLzParserMySQLSql::MakeGrammar() { return MakeMySQLSqlGrammar(this); }

int TLzParserMySQLSql::yylexwrap(bool IsIgnore)
{
    const int code = TLzGrammarParser::yylexwrap(IsIgnore);
    if (code == TC_IDENT && yylval.yyTSourceToken && IsIntroducer(yylval.yyTSourceToken))
        return mysql::MY_INTRODUCER;
    if (code == kIntervalWord && yylval.yyTSourceToken && IsIntervalCall(yylval.yyTSourceToken))
        return mysql::MY_INTERVAL_CALL;
    if ((code == TC_IDENT || code == mysql::RW_NOT) && yylval.yyTSourceToken)
        if (const int enforced = WordCode(code, yylval.yyTSourceToken); enforced != code) {
            yylval.yyTSourceToken->TokenType = ttKeyWord;
            return enforced;
        }
    TSourceToken* token = code == TC_BINDVAR ? yylval.yyTSourceToken : nullptr;
    if (!token)
        return code;
    token->TokenCode = TC_IDENT;
    token->More().Fmt().nodetype = T_BindV;
    return TC_IDENT;
}

void RegisterMySQLSqlGrammar() { RegisterGrammarParser<TLzParserMySQLSql>(DbVMysql); }

namespace {
// The shared library registers the grammar when it is loaded.
const bool kRegistered = (RegisterMySQLSqlGrammar(), true);
}  // namespace
