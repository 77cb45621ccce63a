// The expression printer: operator forms, the AND/OR copy of the printer, the global
// mathematical-operator option around arithmetic operators, and the option exchange with the
// printer of a function call that stands as the left operand.
#include <gtest/gtest.h>

#include <cctype>

#include "ParserTestSupport.h"
#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "tree/FuncCall.h"
#include "printers/ExpressionPrinter.h"
#include "printers/FuncCallPrinter.h"
#include "tree/Expression.h"

namespace {

// The condition of "SELECT 1 FROM t WHERE <condition>", or its left operand.
TLzCustomExpression* Condition(const ParsedStatement& p, bool leftOperand)
{
    TLzCustomExpression* where = AsExpr(p.Where());
    return leftOperand && where ? AsExpr(where->lexpr) : where;
}

struct ExprCase {
    const char* what;
    const char16_t* condition;
    bool leftOperand;  // the printer of the comparison's left operand rather than of the condition
    TLinefeedsAndOrOption math;
    TLinefeedsAndOrOption andOr;
    const char* text;
};

class ExpressionPrinterTest : public ::testing::TestWithParam<ExprCase> {
protected:
    void SetUp() override { saved = GlobalFmtOpt->MatheMaticalOption(); }
    void TearDown() override { GlobalFmtOpt->SetMatheMaticalOption(saved); }
    TLinefeedsAndOrOption saved = lfbeforeAndOr;
};

TEST_P(ExpressionPrinterTest, WritesTheExpression)
{
    const ExprCase& c = GetParam();
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE " + std::u16string(c.condition));
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* e = Condition(*p, c.leftOperand);
    ASSERT_NE(e, nullptr);
    e->CreatePP();
    auto* pp = dynamic_cast<TLzCustomExpressionPP*>(e->PrettyPrinter());
    ASSERT_NE(pp, nullptr);
    pp->lf_andor = c.andOr;
    GlobalFmtOpt->SetMatheMaticalOption(c.math);
    EXPECT_EQ(Utf8(e->AsPrettyText()), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, ExpressionPrinterTest,
    ::testing::Values(
        ExprCase{"arithmetic on one line", u"a + b = 1", true, lfNolinebreak, lfbeforeAndOr, "a + b"},
        // The option places the break of an arithmetic expression too long for its line; a short
        // one stays on its line whatever the option says.
        ExprCase{"arithmetic, break before the operator", u"first_long_operand_name + second_long_operand = 1", true,
                 lfbeforeAndOr, lfbeforeAndOr, "first_long_operand_name\r\n  + second_long_operand"},
        ExprCase{"arithmetic, break after the operator", u"first_long_operand_name * second_long_operand = 1", true,
                 lfAfterAndOr, lfbeforeAndOr, "first_long_operand_name *\r\n  second_long_operand"},
        ExprCase{"short arithmetic stays on its line", u"a - 1 = 1", true, lfbeforeAndOr, lfbeforeAndOr, "a - 1"},
        ExprCase{"comparison", u"a = 1", false, lfbeforeAndOr, lfbeforeAndOr, "a = 1"},
        ExprCase{"AND starts its line", u"a = 1 and b = 2", false, lfNolinebreak, lfbeforeAndOr,
                 "a = 1\r\nAND b = 2"},
        ExprCase{"OR starts its line a blank in", u"a = 1 or b = 2", false, lfNolinebreak, lfbeforeAndOr,
                 "a = 1\r\n OR b = 2"},
        ExprCase{"AND ends its line", u"a = 1 and b = 2", false, lfNolinebreak, lfAfterAndOr,
                 "a = 1 AND\r\nb = 2"},
        ExprCase{"AND on one line", u"a = 1 and b = 2", false, lfNolinebreak, lfNolinebreak, "a = 1 AND b = 2"},
        ExprCase{"concatenation starts its line", u"a || b = 'x'", true, lfNolinebreak, lfbeforeAndOr,
                 "a\r\n||b"},
        ExprCase{"IS NOT NULL as one piece", u"a is not null", false, lfNolinebreak, lfbeforeAndOr,
                 "a IS NOT NULL"},
        ExprCase{"parenthesised operand", u"(a + b) * c = 1", true, lfNolinebreak, lfbeforeAndOr, "(a + b) * c"}),
    [](const ::testing::TestParamInfo<ExprCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// An IS NOT NULL written twice reads the same: the operator's span set the first time stays.
TEST(ExpressionPrinter, SecondWritingIsTheSame)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE a is not null");
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* e = Condition(*p, false);
    e->CreatePP();
    const std::u16string first = e->AsPrettyText();
    EXPECT_EQ(e->AsPrettyText(), first);
}

// The printer keeps the AND/OR layout it was made with; a function call that stands as the left
// operand is written with the expression printer's list options and keeps its own afterwards.
TEST(ExpressionPrinter, OptionCopiesAndTheExchangeWithACall)
{
    const TLinefeedsAndOrOption savedAndOr = GlobalFmtOpt->LinefeedsAndOr_option();
    const TAlignStyle savedStyle = GlobalFmtOpt->functionparamsalignstyle();
    GlobalFmtOpt->SetLinefeedsAndOr_option(lfNolinebreak);
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE f(a, b) = 1");
    ASSERT_EQ(p->result, 0);
    TLz_FuncCall* call = dynamic_cast<TLz_FuncCall*>(AsExpr(Condition(*p, true))->lexpr);
    ASSERT_NE(call, nullptr);
    TLzCustomExpression outer;
    outer.oper = Expr_Comparison;
    outer.lexpr = call;
    outer.CreatePP();
    GlobalFmtOpt->SetLinefeedsAndOr_option(savedAndOr);
    auto* pp = static_cast<TLzCustomExpressionPP*>(outer.PrettyPrinter());
    EXPECT_EQ(pp->lf_andor, lfNolinebreak);

    GlobalFmtOpt->Setfunctionparamsalignstyle(asStacked);
    call->CreatePP();
    auto* callPP = static_cast<TLz_FuncCallPP*>(call->PrettyPrinter());
    callPP->lf_comma = lfBeforeComma;
    pp->lf_comma = lfNolinebreakComma;
    EXPECT_EQ(Utf8(outer.AsPrettyText()).substr(0, 6), "F(a,b)");
    EXPECT_EQ(callPP->lf_comma, lfBeforeComma);
    EXPECT_EQ(Utf8(call->AsPrettyText()), "F(a\r\n  ,b)");
    GlobalFmtOpt->Setfunctionparamsalignstyle(savedStyle);
}

// DECODE (its name in the function-name case) breaks after each result from the third argument
// on, each new line starting with the pad of its first argument and a blank; any other call
// breaks before an argument once its line holds more than 40 characters; a comma chain breaks
// after every fourth item.
TEST(ExpressionPrinter, DecodePairsLongArgumentLinesAndCommaChains)
{
    const TAlignStyle savedStyle = GlobalFmtOpt->functionparamsalignstyle();
    GlobalFmtOpt->Setfunctionparamsalignstyle(asWrapped);
    const struct {
        const char16_t* condition;
        const char* text;
    } calls[] = {
        {u"decode(a, 1, 'x', 2, 'y', 'z') = 1", "Decode(a,1,'x',\r\n         2,'y',\r\n         'z')"},
        {u"f(first_argument_name, second_argument_name, third) = 1",
         "F(first_argument_name,second_argument_name,\r\n  third)"},
    };
    for (const auto& c : calls) {
        auto p = ParseOracle(u"SELECT 1 FROM t WHERE " + std::u16string(c.condition));
        ASSERT_EQ(p->result, 0);
        auto* call = dynamic_cast<TLz_FuncCall*>(AsExpr(Condition(*p, true))->lexpr);
        ASSERT_NE(call, nullptr);
        call->CreatePP();
        static_cast<TLz_FuncCallPP*>(call->PrettyPrinter())->lf_comma = lfAfterComma;
        EXPECT_EQ(Utf8(call->AsPrettyText()), c.text);
    }
    GlobalFmtOpt->Setfunctionparamsalignstyle(savedStyle);

    auto p = ParseOracle(u"SELECT 1 FROM t WHERE (a, b, c, d, e, f, g, h, i) IN ((1, 2, 3, 4, 5, 6, 7, 8, 9))");
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* list = AsExpr(Condition(*p, true));
    while (list && list->oper == Expr_Parenthesis)
        list = AsExpr(list->lexpr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->oper, Expr_Comma);
    list->CreatePP();
    EXPECT_EQ(Utf8(list->AsPrettyText()), "a,b,c,d,\r\ne,f,g,h,\r\ni");
}

TEST(ExpressionPrinter, OwnerOfAnotherClassGetsTheOwnerMessage)
{
    TLz_List owner;
    auto* pp = new TLzCustomExpressionPP(nullptr);
    owner.InsertComponent(pp);
    EXPECT_EQ(Utf8(pp->AsPrettyText()), "Owner class should be TLzCustomExpression, error classtype:TLz_List");
    EXPECT_EQ(pp->LastOutcome(), TPrintOutcome::WrongOwner);
}

// A call standing as the left operand gets its printer when the expression is printed, not
// before; the words of a multi-word operator are one piece while it is written, and the token
// keeps its own span afterwards, so a second print is the same.
TEST(ExpressionPrinter, MakesTheCallPrinterAndGivesTheTokenSpanBack)
{
    auto p = ParseOracle(u"SELECT 1 FROM t WHERE f(a, b) is not null");
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* e = Condition(*p, false);
    ASSERT_NE(e, nullptr);
    TLzCustomExpression* operand = AsExpr(e->lexpr);
    ASSERT_NE(operand, nullptr);
    auto* call = dynamic_cast<TLz_FuncCall*>(operand->lexpr);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->PrettyPrinter(), nullptr);
    TLzCustomExpression outer;
    outer.oper = Expr_Comparison;
    outer.lexpr = call;
    outer.CreatePP();
    EXPECT_EQ(Utf8(outer.AsPrettyText()).substr(0, 4), "F(a,");
    EXPECT_NE(call->PrettyPrinter(), nullptr);

    e->CreatePP();
    TSourceToken* is = e->RawToken(0);
    ASSERT_NE(is, nullptr);
    const int span = is->ppStep();
    const std::string first = Utf8(e->AsPrettyText());
    EXPECT_NE(first.find("IS NOT NULL"), std::string::npos) << first;
    EXPECT_EQ(is->ppStep(), span);
    EXPECT_EQ(Utf8(e->AsPrettyText()), first);
}

}  // namespace
