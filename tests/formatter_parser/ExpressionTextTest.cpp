// Expression texts and the semantic pass that reports misplaced operators.
#include <gtest/gtest.h>

#include "ParserTestSupport.h"
#include "core/SourceToken.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"

namespace {

// Each test parses a short Oracle query and works on the condition of its WHERE clause. The text
// tests compare what AsText builds from the tree with a fixed spelling, so they pin down spacing
// and letter case. The semantic tests run doParse on such a tree, which leaves its reports in the
// statement's errors and its findings about names in the tokens. A parse result of 0 is required
// before the tree is read.
struct TextCase {
    const char16_t* condition;
    const char16_t* text;
};

class ExpressionTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExpressionTextTest, WritesTheForm)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE " + std::u16string(GetParam().condition));
    ASSERT_EQ(p->result, 0);
    EXPECT_EQ(Utf8(WhereOf(*p)->AsText()), Utf8(GetParam().text));
}

// The text need not follow the input: `a % b` closes up to `a%b` while `a + b` keeps its blanks,
// AND turns to lower case, and the IS NOT NULL form begins with a blank.
INSTANTIATE_TEST_SUITE_P(
    Forms, ExpressionTextTest,
    ::testing::Values(TextCase{u"a % b > 0", u"a%b > 0"}, TextCase{u"a + b > 0", u"a + b > 0"},
                      TextCase{u"x IN (a , b , c)", u"x IN (a,b,c)"}, TextCase{u"A = 1 AND B = 2", u"A = 1 and B = 2"},
                      TextCase{u"x > ANY (1, 2)", u"x > ANY (1,2)"}, TextCase{u"a IS NOT NULL", u" a IS NOT NULL"},
                      TextCase{u"- a = 1", u"-a = 1"}, TextCase{u"x NOT IN (1)", u"x NOT IN (1)"},
                      TextCase{u"f(x).y = 1", u"f(x).y = 1"}));

TEST(ExpressionText, StoredTextWinsAndEmptyOperandsVanish)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE a + b > 0 AND c = 1");
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* andExpr = WhereOf(*p);
    TLzCustomExpression* sum = AsExpr(AsExpr(andExpr->lexpr)->lexpr);
    // A blank right operand empties the whole sum, and with it the comparison `a + b > 0`, so the
    // AND is left with `c = 1` and writes no operator.
    AsExpr(sum->rexpr)->SetAsText(u" ");
    EXPECT_EQ(sum->AsText(), u"");
    EXPECT_EQ(andExpr->AsText(), u"c = 1");
    andExpr->SetAsText(u"kept");
    EXPECT_EQ(andExpr->AsText(), u"kept");
}

TEST(ExpressionText, CommaListBuiltFromAList)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE x IN (a , b , c)");
    ASSERT_EQ(p->result, 0);
    // The right side of IN is the parenthesised node, and the comma chain is that node's left
    // operand.
    TLzCustomExpression* chain = AsExpr(AsExpr(WhereOf(*p)->rexpr)->lexpr);
    EXPECT_EQ(chain->AsText(), u"a,b,c");
    EXPECT_EQ(ExprListToCommaExpr(nullptr, nullptr), nullptr);
}

struct SemanticCase {
    const char16_t* condition;
    const char16_t* message;  // nullptr: no report
    const char16_t* at;
};

class SemanticPassTest : public ::testing::TestWithParam<SemanticCase> {};

TEST_P(SemanticPassTest, ReportsOnceAtTheOffender)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE " + std::u16string(GetParam().condition));
    ASSERT_EQ(p->result, 0);
    // The parse gives 0 for the faulty conditions too, so it takes this pass to tell them from the
    // valid ones.
    WhereOf(*p)->doParse(&p->stmt, elWhere, true, nullptr);
    if (!GetParam().message) {
        EXPECT_TRUE(p->stmt.errors.empty());
        return;
    }
    // Must hold before errors[0] is read. Exactly one report also means that an enclosing node
    // adds none of its own, as with the AND around `x IN (b = 1, 2)`.
    ASSERT_EQ(p->stmt.errors.size(), 1u);
    EXPECT_EQ(p->stmt.errors[0].type, spSyntaxError5);
    EXPECT_EQ(p->stmt.errors[0].message, GetParam().message);
    EXPECT_EQ(p->stmt.errors[0].text, GetParam().at);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, SemanticPassTest,
    ::testing::Values(SemanticCase{u"a IN (b = 1, 2)", u"invalid relational operator", u"b"},
                      SemanticCase{u"a = 1 AND x IN (b = 1, 2)", u"invalid relational operator", u"b"},
                      SemanticCase{u"a = b = c", u"SQL command not property ended", u"="},
                      SemanticCase{u"a BETWEEN b = 1 AND c", u"Missing keyword", u"="},
                      SemanticCase{u"1", u"invalid relational operator", u"1"},
                      SemanticCase{u"a = 1 OR b", u"invalid relational operator", u"b"},
                      SemanticCase{u"REGEXP_LIKE(a, 'x')", nullptr, nullptr},
                      SemanticCase{u"(a = 1) AND NOT b IS NULL", nullptr, nullptr}));

TEST(SemanticPass, MarksNamesAsColumns)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE a = f(b)");
    ASSERT_EQ(p->result, 0);
    WhereOf(*p)->doParse(&p->stmt, elWhere, true, nullptr);
    for (int i = 0; i < p->tokens->Count(); ++i) {
        TSourceToken* t = p->tokens->GetItem(i);
        // Tokens are matched by their text across the whole statement, so these names must stand
        // for nothing else in the query.
        if (t->SourceCode == u"a" || t->SourceCode == u"b") {
            EXPECT_EQ(t->DBObjType, ttObjField) << Utf8(t->SourceCode);
        }
        if (t->SourceCode == u"f") {
            EXPECT_EQ(t->DBObjType, ttObjFunction);
        }
    }
}

}  // namespace
