/*
 * Turns Oracle text into tokens and parse trees, and turns those back into short strings that
 * tests can compare. OracleTokens feeds both ParseOracle, which runs the parser over the list, and
 * Words, which prints the list directly. A parse result keeps tokens, statement and parser
 * together, so it must outlive the node and token pointers taken from it. Trees can be viewed in
 * two ways: Shape recurses through the operands, while WordVisitor relies on the node's own
 * Iterate.
 */
#include "ParserTestSupport.h"

#include <cctype>

#include "core/LzConsts.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"

// Answers from the names a test put in tables, ignoring location and node. With no names set, the
// answer is false.
bool TestStatement::TableOrTableAlias(TSourceToken* t, TLzOwnerLocation, TLz_Node*)
{
    for (const std::u16string& name : tables)
        if (LzSameText(name, t->SourceCode))
            return true;
    return false;
}

int TestStatement::CountErrors(const std::u16string& message) const
{
    int n = 0;
    for (const RecordedError& e : errors)
        if (e.message == message)
            ++n;
    return n;
}

std::unique_ptr<TSourceTokenList> OracleTokens(const std::u16string& text)
{
    // The list takes over each token at release. The scanner returns 0 at the end of the text, and
    // the token made for that last call is freed by its unique_ptr.
    auto list = std::make_unique<TSourceTokenList>(true);
    TLzLexerOracle lexer;
    lexer.SetInput(text);
    while (true) {
        auto token = std::make_unique<TSourceToken>(nullptr);
        const int code = lexer.yylexwrap(token.get());
        if (code == 0)
            break;
        token->TokenCode = code;
        token->DbVendor = DbVOracle;
        token->Container = list.get();
        // Must be set before Add: the count is then still the index the token is about to get, 0
        // for the first.
        token->posinlist = list->Count();
        list->Add(token.release());
    }
    return list;
}

TLz_SelectStmt* ParsedStatement::Query() const { return dynamic_cast<TLz_SelectStmt*>(parser.Root()); }

// Null both when the root is not a SELECT and when the query has no WHERE.
TLz_Node* ParsedStatement::Where() const
{
    TLz_SelectStmt* q = Query();
    return q ? q->whereClause : nullptr;
}

std::unique_ptr<ParsedStatement> ParseOracle(const std::u16string& text, bool keywordAsIdentifier)
{
    auto p = std::make_unique<ParsedStatement>();
    p->tokens = OracleTokens(text);
    p->parser.SetSourceTokenList(p->tokens.get());
    p->parser.SqlStatement = &p->stmt;
    p->parser.KeywordAsIdentifier = keywordAsIdentifier;
    // The hook holds a plain pointer into the heap object, which stays valid when the unique_ptr
    // is returned, since the object itself does not move.
    TestStatement* stmt = &p->stmt;
    p->parser.OnParseErrorHandle = [stmt](TLzParseErrorType type, const std::u16string& msg,
                                          const std::u16string& errorText, int x, int y) {
        stmt->ParseErrorMessageHandle(type, msg, errorText, x, y);
    };
    p->result = p->parser.yyparse();
    return p;
}

// Names and constants end the recursion, so comparing x with 1 gives "Comparison(x,1)". A missing
// operand leaves its side empty, and a node that is no expression appears as its trimmed text.
std::string Shape(TLz_Node* node)
{
    if (!node)
        return "";
    auto* e = AsExpr(node);
    if (!e)
        return Utf8(LzTrim(node->AsText()));
    switch (e->oper) {
    case Expr_Attr:
    case Expr_Const:
        return Utf8(LzTrim(e->AsText()));
    case Expr_Parenthesis:
        return "(" + Shape(e->lexpr) + ")";
    default:
        break;
    }
    std::string kind = Utf8(OpTypeNames(e->oper));
    kind = kind.substr(5);  // without "Expr_"
    return kind + "(" + Shape(e->lexpr) + "," + Shape(e->rexpr) + ")";
}

// Nodes pass through here too, but just the tokens add text.
void WordVisitor::Execute(TLzVisitedAbs* v)
{
    TLzVisitorAbs::Execute(v);
    if (auto* t = dynamic_cast<TSourceToken*>(v))
        words += (words.empty() ? "" : " ") + Utf8(t->SourceCode);
}

std::string Visited(TLzVisitedAbs* node)
{
    WordVisitor v;
    node->Iterate(&v);
    return v.words;
}

std::string Words(const std::u16string& text, bool upper)
{
    auto tokens = OracleTokens(text);
    std::string s;
    for (int i = 0; i < tokens->Count(); ++i) {
        TSourceToken* t = tokens->GetItem(i);
        // Blanks and line breaks are dropped here; tokens of other types stay in the string.
        if (t->TokenType == ttWhiteSpace || t->TokenType == ttReturn)
            continue;
        std::string w = Utf8(t->SourceCode);
        if (upper)
            for (char& c : w)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        s += (s.empty() ? "" : " ") + w;
    }
    return s;
}

TLzCustomExpression* WhereOf(const ParsedStatement& p) { return AsExpr(p.Where()); }

std::u16string Squeeze(const std::u16string& s)
{
    std::u16string out;
    for (char16_t c : s)
        if (c != u' ' && c != u'\n' && c != u'\r' && c != u'\t')
            out += static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 32 : c);
    return out;
}
