// The parser base: the token feed, bind variables, the token hook with recovery tokens, and
// the list and expression builders.
#include <gtest/gtest.h>

#include "ParserTestSupport.h"
#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "tree/Expression.h"
#include "tree/ValueNodes.h"

namespace {

// Keeps the values the parser reports, in the order they arrive. A node that is not a TLzValue is
// stored as null, so the count still shows that something was reported.
class RecordingStatement : public TestStatement {
public:
    void AddParam(TLz_Node* v) override { params.push_back(dynamic_cast<TLzValue*>(v)); }
    std::vector<TLzValue*> params;
};

// Reads from the parser's current position until it returns null. The bar after each token makes
// blanks and token borders visible in the expected text. The position is left at the end, so a
// second reading must reset curtokenpos first.
std::u16string Feed(TLzCustomParser& parser, bool ignore)
{
    std::u16string seen;
    while (TSourceToken* t = parser.GetASourceToken(ignore))
        seen += t->SourceCode + u"|";
    return seen;
}

TEST(ParserBase, FeedSkipsLayoutTokensWhenAsked)
{
    // The text scans to four tokens: two blanks, SELECT, one blank and the comment. Skipping
    // layout drops the comment as well as the blanks.
    auto tokens = OracleTokens(u"  SELECT -- c");
    TLzParserOracleSql parser;
    parser.SetSourceTokenList(tokens.get());
    EXPECT_EQ(Feed(parser, true), u"SELECT|");
    parser.curtokenpos = 0;
    EXPECT_EQ(Feed(parser, false), u"  |SELECT| |-- c|");
}

TEST(ParserBase, BindVariablesGetTheirReplacementAndAValue)
{
    auto tokens = OracleTokens(u"SELECT :id FROM t");
    RecordingStatement stmt;
    TLzParserOracleSql parser;
    parser.SetSourceTokenList(tokens.get());
    parser.SqlStatement = &stmt;
    // The hook gets the name without its colon and writes the replacement through the reference.
    // The value then keeps "id" as its name, while both its string and its source token read 42.
    parser.OnBindVar = [](TLzCustomParser*, const std::u16string& name, std::u16string& value) {
        if (name == u"id")
            value = u"42";
    };
    EXPECT_EQ(parser.yyparse(), 0);
    ASSERT_EQ(stmt.params.size(), 1u);
    EXPECT_EQ(stmt.params[0]->ValueName, u"id");
    EXPECT_EQ(stmt.params[0]->ValueStr, u"42");
    EXPECT_EQ(stmt.params[0]->SourceToken->SourceCode, u"42");
}

TEST(ParserBase, DeletedTokenIsReplacedByTheNextOrTheRecoveryToken)
{
    auto tokens = OracleTokens(u"a b c");
    TLzParserOracleSql parser;
    parser.SetSourceTokenList(tokens.get());
    // Traced over "a b c": a passes, b is deleted and the recovery token x takes its place, and c
    // is deleted with nothing to follow, so the feed ends after "a|x|".
    parser.OnParserToken = [](TLzCustomParser* sender, TSourceToken*& token, TDbVendor) {
        if (token->SourceCode == u"b") {
            token->TokenStatus = tsDeleted;
            sender->AddRecoverToken(u"x");
        }
        if (token->SourceCode == u"c")
            token->TokenStatus = tsDeleted;
    };
    EXPECT_EQ(Feed(parser, true), u"a|x|");
    // An empty text makes no recovery token; -1 reports that.
    EXPECT_EQ(parser.AddRecoverToken(u""), -1);
}

TEST(ParserBase, ListBuilders)
{
    TLzParserOracleSql parser;
    auto tokens = OracleTokens(u"a b");
    TLz_List* list = parser.yaccmakeList1(tokens->GetItem(0), true);
    // Joining a list to itself must leave it alone. The count of 2 below proves it: one item from
    // here and one from the other list.
    EXPECT_EQ(parser.yaccnconc(list, list), list);
    TLz_List* other = parser.yaccmakeList1(tokens->GetItem(2), true);
    EXPECT_EQ(parser.yaccnconc(list, other), list);
    EXPECT_EQ(list->Count(), 2);
    // Joining moves the items, so the second list is left empty and its items are not held twice.
    EXPECT_EQ(other->Count(), 0);
    EXPECT_EQ(parser.yaccnconc(nullptr, other), other);

    // The blank between the names, at index 1, merely fills the operator slot; the operands are
    // items 0 and 2.
    TLzCustomExpression* cmp = parser.yaccmakeA_Expr(Expr_Comparison, tokens->GetItem(1),
                                                     parser.yaccmakeAttrFromSourceToken(tokens->GetItem(0)),
                                                     parser.yaccmakeExprFromConst(tokens->GetItem(2), T_Integer));
    EXPECT_EQ(AsExpr(cmp->lexpr)->oper, Expr_Attr);
    EXPECT_EQ(AsExpr(cmp->rexpr)->oper, Expr_Const);
    // Each operand is wrapped on its own side: the left holds the name, the right the constant.
    auto* attr = AsExpr(cmp->lexpr)->lexpr;
    auto* constant = AsExpr(cmp->rexpr)->lexpr;
    ASSERT_NE(attr, nullptr);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(attr->Nodetype(), T_Attr);
    EXPECT_EQ(constant->Nodetype(), T_Const);
    EXPECT_EQ(constant->GetStartToken(), tokens->GetItem(2));
    EXPECT_EQ(attr->GetStartToken(), tokens->GetItem(0));
}

TEST(ParserBase, ConstantTokenIsItsRawTokens)
{
    TLzParserOracleSql parser;
    auto tokens = OracleTokens(u"1 x");
    // The builder returns an expression around the constant, so the constant itself is read from
    // lexpr.
    TLz_Node* constant = parser.yaccmakeExprFromConst(tokens->GetItem(0), T_Integer)->lexpr;
    ASSERT_NE(constant, nullptr);
    EXPECT_TRUE(constant->HasRawTokens());
    EXPECT_EQ(constant->RawTokenCount(), 1);
    EXPECT_EQ(constant->RawToken(0), tokens->GetItem(0));
    // An index past the end gives null instead of failing, even while the constant has just its
    // one token.
    EXPECT_EQ(constant->RawToken(1), nullptr);
    // The list, once asked for, holds that token first and takes the next ones after it.
    constant->RawTokens()->Add(tokens->GetItem(2));
    EXPECT_EQ(constant->RawTokenCount(), 2);
    EXPECT_EQ(constant->RawToken(0), tokens->GetItem(0));
    EXPECT_EQ(constant->RawToken(1), tokens->GetItem(2));
}

}  // namespace
