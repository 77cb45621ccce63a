// The sign-like operators % and ^ of the Oracle grammar (prefixes in every expression form,
// postfixes in the restricted one) and the postfix multi-character operators: their grouping,
// and the formatted text keeping them.
#include <gtest/gtest.h>

#include "support/TidewellLibrary.h"

#include "ParserTestSupport.h"
#include "core/SourceToken.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"
#include "tree/ValueNodes.h"

namespace {

// Pairs a WHERE condition with the shape its tree must print as, and runs every pair through one
// parameterised test that parses the condition inside a small SELECT. A shape reads as
// node(left,right), and an empty side marks the missing operand of a prefix or postfix operator.
// Further tests look at the operator token of a postfix node, reject postfix signs outside BETWEEN
// bounds, and send whole statements through the formatter library.
struct ShapeCase {
    const char16_t* condition;
    const char* shape;
};

class SignOperatorTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SignOperatorTest, GroupsAsTheLevelsSay)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE " + std::u16string(GetParam().condition));
    ASSERT_EQ(p->result, 0) << Utf8(GetParam().condition);
    EXPECT_EQ(Shape(p->Where()), GetParam().shape);
}

// The pairs fix the binding order. In % a ^ b the infix ^ binds before the prefix %, giving
// Unary(,Arithmetic(a,b)), while in % a * b the prefix binds first, giving
// Arithmetic(Unary(,a),b). In a % % b the first sign is infix and the second is a prefix of b. A
// postfix takes only the nearest operand, so a + b % keeps b % as the right side of the sum.
INSTANTIATE_TEST_SUITE_P(
    Operators, SignOperatorTest,
    ::testing::Values(ShapeCase{u"% a = 1", "Comparison(Unary(,a),1)"},
                      ShapeCase{u"% a ^ b = 1", "Comparison(Unary(,Arithmetic(a,b)),1)"},
                      ShapeCase{u"% a * b = 1", "Comparison(Arithmetic(Unary(,a),b),1)"},
                      ShapeCase{u"^ a ^ b = 1", "Comparison(Arithmetic(Unary(,a),b),1)"},
                      ShapeCase{u"^ a * b = 1", "Comparison(Arithmetic(Unary(,a),b),1)"},
                      ShapeCase{u"a + ^ b = 1", "Comparison(Arithmetic(a,Unary(,b)),1)"},
                      ShapeCase{u"a % % b = 1", "Comparison(Arithmetic(a,Unary(,b)),1)"},
                      ShapeCase{u"x BETWEEN % a AND ^ b", "Between(x,BetweenTo(Unary(,a),Unary(,b)))"},
                      ShapeCase{u"x BETWEEN a % AND b ^", "Between(x,BetweenTo(Arithmetic(a,),Arithmetic(b,)))"},
                      ShapeCase{u"x BETWEEN a + b % AND c", "Between(x,BetweenTo(Arithmetic(a,Arithmetic(b,)),c))"},
                      ShapeCase{u"x BETWEEN a % b AND c", "Between(x,BetweenTo(Arithmetic(a,b),c))"},
                      ShapeCase{u"x NOT BETWEEN 1 AND a ^", "NotBetween(x,BetweenTo(1,Arithmetic(a,)))"},
                      ShapeCase{u"a ** b = 1", "Comparison(OP(a,b),1)"},
                      ShapeCase{u"** a = 1", "Comparison(OP(,a),1)"},
                      ShapeCase{u"a ** AND b", "AND(OP(a,),b)"},
                      ShapeCase{u"x BETWEEN a ** AND b **", "Between(x,BetweenTo(OP(a,),OP(b,)))"},
                      ShapeCase{u"a = b **", "Comparison(a,OP(b,))"}));

TEST(OracleSignOperator, PostfixKeepsItsTokenAsOperator)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE x BETWEEN a % AND b");
    ASSERT_EQ(p->result, 0);
    // The condition is Between(x,BetweenTo(low,high)), so rexpr reaches the BetweenTo pair and its
    // lexpr is the low bound a %.
    auto* low = AsExpr(AsExpr(AsExpr(p->Where())->rexpr)->lexpr);
    ASSERT_EQ(low->oper, Expr_Arithmetic);
    ASSERT_NE(low->opname, nullptr);
    EXPECT_EQ(low->opname->SourceCode, u"%");
    // The missing right operand is what marks a postfix; a prefix leaves lexpr empty instead.
    EXPECT_EQ(low->rexpr, nullptr);
    EXPECT_NE(low->lexpr, nullptr);
}

class SignErrorTest : public ::testing::TestWithParam<const char16_t*> {};

// The postfix forms belong to the restricted expression only.
TEST_P(SignErrorTest, IsASyntaxError)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE " + std::u16string(GetParam()));
    // The result has to be exactly 1, and the error must also be recorded in the statement's list.
    EXPECT_EQ(p->result, 1) << Utf8(GetParam());
    EXPECT_FALSE(p->stmt.errors.empty());
}

// A sign needs an operand even as a bound: BETWEEN % AND b has none on either side.
INSTANTIATE_TEST_SUITE_P(Operators, SignErrorTest, ::testing::Values(u"a % = 1", u"a ^", u"a = %", u"x BETWEEN % AND b"));

TEST(OracleSignOperatorFormatted, EveryTokenIsKept)
{
    TidewellLibrary lib(TIDEWELL_LIBRARY);
    ASSERT_TRUE(lib.Loaded());
    for (const char16_t* text : {u"select % a, ^ b * c from t where % x ^ y = 1",
                                 u"select a from t where x between a % and b ^ and - c % d = 2",
                                 u"select a from t where a ** and b = c **"}) {
        const std::u16string out = lib.Format(text);
        // rfind with position 0 can match only at the start, so this fails just when the output
        // opens with that marker.
        EXPECT_NE(out.rfind(u"-- not a valid SQL clause", 0), 0u) << Utf8(text);
        EXPECT_EQ(Squeeze(out), Squeeze(text)) << Utf8(out);
    }
}

}  // namespace
