#pragma once
// Helpers the dialects' formatter tests share: the named golden case, the cases of a data file
// (each after a line "@@@@"), and an expression's grouping made visible.
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/LzText.h"
#include "core/LzTypes.h"
#include "core/SourceToken.h"
#include "support/Utf8Decode.h"
#include "tree/Expression.h"

// An input and the text it must format to.
struct GoldenCase {
    const char* name;
    std::u16string input;
    std::u16string expected;
};

inline void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// A script and the types of the statements it splits into.
struct SplitCase {
    const char* name;
    std::u16string text;
    std::vector<TSqlStatementType> types;
};

inline void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// The cases of a UTF-8 data file: the text after each line "@@@@" up to the next one.
inline std::vector<std::u16string> ReadMarkedCases(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::u16string text = DecodeUtf8(ss.str());
    std::vector<std::u16string> cases;
    const std::u16string mark = u"@@@@\n";
    std::size_t at = text.find(mark);
    while (at != std::u16string::npos) {
        const std::size_t from = at + mark.size();
        at = text.find(mark, from);
        cases.push_back(text.substr(from, at == std::u16string::npos ? std::u16string::npos : at - from));
    }
    return cases;
}

// An expression with its grouping made visible: each operator and its operands in brackets.
inline std::u16string ExprShape(TLz_Node* n)
{
    TLzCustomExpression* e = AsExpr(n);
    if (!e || (!e->lexpr && !e->rexpr) || e->oper == Expr_Const || e->oper == Expr_Attr || e->oper == Expr_FuncCall)
        return n ? n->AsText() : u"";
    if (e->oper == Expr_Parenthesis) return u"(" + ExprShape(e->lexpr) + u")";
    std::u16string op = e->opname ? std::u16string(e->opname->SourceCode) : u"";
    if (e->oper == Expr_IsNull) op = u"IS NULL";
    if (e->oper == Expr_NotIn) op = u"NOT IN";
    if (!e->lexpr) return u"[" + op + u" " + ExprShape(e->rexpr) + u"]";
    if (!e->rexpr) return u"[" + ExprShape(e->lexpr) + u" " + op + u"]";
    return u"[" + ExprShape(e->lexpr) + u" " + op + u" " + ExprShape(e->rexpr) + u"]";
}

// The tokens of a text that carry text, in order, as a dialect's scanner reads them: the words
// isWord takes in capitals (a case option may re-case them), every other token as written.
template <class Lexer, class IsWord>
std::vector<std::u16string> TextWords(const std::u16string& text, IsWord isWord)
{
    Lexer lx;
    lx.SetInput(text);
    std::vector<std::u16string> out;
    for (;;) {
        TSourceToken t;
        if (lx.yylexwrap(&t) == 0) break;
        if (!IsSolidTokenType(t.TokenType) && !IsCommentTokenType(t.TokenType)) continue;
        std::u16string s = t.SourceCode;
        out.push_back(isWord(t) ? LzUpperCase(s) : s);
    }
    return out;
}
