// The multiset forms inside a PL/SQL expression's leaf of the public view:
// each form with its operands (texts of the unit), the forms within an
// operand inside it, NOT and DISTINCT as flags, and no form where an
// expression holds none or inside a query.
#include "tidewell/PlsqlView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tidewell::PlsqlForm;
using tidewell::PlsqlKind;
using tidewell::PlsqlPart;
using tidewell::PlsqlRole;
using tidewell::PlsqlSyntax;

// Each UTF-16 unit gives exactly one char, with '?' for anything outside ASCII, so the result
// keeps the length of the text.
std::string Narrow(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) out += c < 128 ? char(c) : '?';
    return out;
}

// Widens char by char, which is right only for ASCII input such as the cases here.
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Multiset operators share one kind and are told apart by their form, where whatever is neither
// Union nor Intersect prints as Except. A kind not listed prints "?", which matches no expected
// text and so fails the comparison.
std::string KindName(const PlsqlPart& p)
{
    switch (p.kind) {
    case PlsqlKind::Member: return "Member";
    case PlsqlKind::Submultiset: return "Submultiset";
    case PlsqlKind::IsEmpty: return "IsEmpty";
    case PlsqlKind::IsASet: return "IsASet";
    case PlsqlKind::Cardinality: return "Cardinality";
    case PlsqlKind::SetOf: return "SetOf";
    case PlsqlKind::NullTest: return "NullTest";
    case PlsqlKind::Brackets: return "Brackets";
    case PlsqlKind::CastMultiset: return "CastMultiset";
    case PlsqlKind::MultisetOp:
        return p.form == PlsqlForm::Union ? "Union" : p.form == PlsqlForm::Intersect ? "Intersect" : "Except";
    default: return "?";
    }
}

// Declared ahead because the two overloads call each other: a form dumps its operands' forms, and
// a list dumps each of its forms.
std::string Dump(const std::vector<PlsqlPart>& forms, const std::u16string& text);

// A form as Kind[!][*](operand, ...): ! for NOT, * for DISTINCT; an operand's own forms follow it in {}.
std::string Dump(const PlsqlPart& form, const std::u16string& text)
{
    std::string out = KindName(form) + (form.negated ? "!" : "") + (form.distinct ? "*" : "") + "(";
    for (size_t k = 0; k < form.children.size(); ++k) {
        const PlsqlPart& operand = form.children[k];
        if (k > 0) out += ", ";
        // Spans are half-open offsets into the whole unit, so text must be the full unit and not
        // just the expression.
        out += Narrow(text.substr(size_t(operand.span.begin), size_t(operand.span.end - operand.span.begin)));
        if (!operand.children.empty()) out += " {" + Dump(operand.children, text) + "}";
    }
    return out + ")";
}

std::string Dump(const std::vector<PlsqlPart>& forms, const std::u16string& text)
{
    // An empty list gives an empty string, which is what the cases without a form expect.
    std::string out;
    for (const PlsqlPart& f : forms) out += (out.empty() ? "" : "; ") + Dump(f, text);
    return out;
}

TEST(PlsqlSetFormsViewTest, FormsOfAnAssignedValue)
{
    struct Case {
        const char* value;
        const char* forms;
    };
    // Operators of one chain nest from the left: in a MULTISET EXCEPT DISTINCT b MULTISET UNION c
    // the Union is outermost and the Except sits inside its first operand. Forms that stand side
    // by side, as around OR or +, stay separate entries in text order.
    const Case cases[] = {
        {"2 NOT MEMBER OF l", "Member!(2, l)"},
        {"x MEMBER l", "Member(x, l)"},
        {"a MULTISET EXCEPT DISTINCT b MULTISET UNION c",
         "Union(a MULTISET EXCEPT DISTINCT b {Except*(a, b)}, c)"},
        {"(a MULTISET INTERSECT ALL b) IS NOT EMPTY",
         "IsEmpty!((a MULTISET INTERSECT ALL b) {Brackets(a MULTISET INTERSECT ALL b {Intersect(a, b)})})"},
        {"CARDINALITY(SET(a)) + 1", "Cardinality(SET(a) {SetOf(a)})"},
        {"a IS NOT A SET OR a NOT SUBMULTISET OF c", "IsASet!(a); Submultiset!(a, c)"},
        {"t IS A SET AND t SUBMULTISET u", "IsASet(t); Submultiset(t, u)"},
        {"SET(a) IS NULL", "NullTest(SET(a) {SetOf(a)})"},
        {"(a MULTISET UNION b) IS NOT NULL", "NullTest!((a MULTISET UNION b) {Brackets(a MULTISET UNION b {Union(a, b)})})"},
        {"CAST(MULTISET(SELECT n FROM t WHERE n > 1) AS num_tab)", "CastMultiset(SELECT n FROM t WHERE n > 1, num_tab)"},
        {"total(a MULTISET UNION c) + CARDINALITY(c)", "Union(a, c); Cardinality(c)"},
        {"((a))", "Brackets((a) {Brackets(a)})"},
        // No form: an IS NULL of a variable, a value in brackets inside another, a query's own SQL.
        {"x IS NULL", ""},
        {"f(1) + (2 * 3)", ""},
        {"(SELECT COUNT(*) FROM TABLE(a) WHERE 1 MEMBER OF b)", ""},
    };
    for (const Case& c : cases) {
        // The value starts after the 13 units of "BEGIN\n  x := ", so in the first case the
        // operand 2 has the span 13 to 14.
        const std::u16string text = u"BEGIN\n  x := " + Widen(c.value) + u";\nEND;";
        const PlsqlSyntax s = tidewell::ParsePlsqlUnit(text);
        // The steps below walk the tree and dereference what Find returns, so each one is asserted
        // first. A failed ASSERT ends the whole test, and the message names the case.
        ASSERT_EQ(s.outcome, PlsqlSyntax::Accepted) << c.value;
        const PlsqlPart* body = s.root.Find(PlsqlRole::Body);
        ASSERT_TRUE(body && body->children.size() == 1) << c.value;
        const PlsqlPart* value = body->children[0].Find(PlsqlRole::Value);
        ASSERT_TRUE(value) << c.value;
        EXPECT_EQ(Dump(value->children, text), c.forms) << c.value;
    }
}

// Forms stand in the leaves of every statement that holds an expression, and place their lines and columns.
TEST(PlsqlSetFormsViewTest, FormsInConditionsAndArguments)
{
    const std::u16string text =
        u"BEGIN\n"
        u"  IF 1 MEMBER OF a THEN\n"
        u"    p(b IS EMPTY, SET(c));\n"
        u"  END IF;\n"
        u"  RETURN CAST(MULTISET(SELECT 1 FROM dual) AS t);\n"
        u"END;";
    const PlsqlSyntax s = tidewell::ParsePlsqlUnit(text);
    ASSERT_EQ(s.outcome, PlsqlSyntax::Accepted);
    const PlsqlPart* body = s.root.Find(PlsqlRole::Body);
    // The two statements are the IF and the RETURN; the call of p belongs to the IF's own body.
    ASSERT_TRUE(body && body->children.size() == 2);
    const PlsqlPart* condition = body->children[0].Find(PlsqlRole::Condition);
    ASSERT_TRUE(condition);
    EXPECT_EQ(Dump(condition->children, text), "Member(1, a)");
    ASSERT_EQ(condition->children.size(), 1u);
    EXPECT_EQ(condition->children[0].line, 2);
    EXPECT_EQ(condition->children[0].column, 6);
    // The same role that gave the block's statements gives the statements under THEN when asked of
    // the IF part.
    const PlsqlPart* then = body->children[0].Find(PlsqlRole::Body);
    ASSERT_TRUE(then && then->children.size() == 1);
    const PlsqlPart* call = then->children[0].Find(PlsqlRole::Value);
    ASSERT_TRUE(call);
    // The call is not a form itself, so the forms of its separate arguments come out as one flat
    // list.
    EXPECT_EQ(Dump(call->children, text), "IsEmpty(b); SetOf(c)");
    const PlsqlPart* returned = body->children[1].Find(PlsqlRole::Value);
    ASSERT_TRUE(returned);
    // The first operand is the query without its brackets and the second is the target type; the
    // query's own SQL adds no forms.
    EXPECT_EQ(Dump(returned->children, text), "CastMultiset(SELECT 1 FROM dual, t)");
}

}  // namespace
