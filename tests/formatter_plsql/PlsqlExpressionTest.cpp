// PL/SQL expressions the driver tells apart by looking one token further (TYPECAST with a
// %TYPE or WITH TIME ZONE type, the power written "a * * 2"), the operator forms around them,
// members of what a call returns and the keywords that stand as names after a dot: what the
// grammar builds, how the expressions group, and that blocks using them format stably.
#include <gtest/gtest.h>

#include "DmlTestSupport.h"
#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"
#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlDeclarations.h"
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"
#include "tree/TypeName.h"

namespace {

// The right side of the block's first statement, an assignment.
TLzCustomExpression* FirstRightSide(ParsedUnit& u)
{
    auto* b = u.unit ? dynamic_cast<TLzPlsql_Block*>(u.unit->Root()) : nullptr;
    if (!b || !b->_procSect || b->_procSect->Count() == 0)
        return nullptr;
    auto* a = dynamic_cast<TLzPlsql_AssignStmt*>(b->_procSect->NodeAt(0));
    return a ? AsExpr(a->_rightside) : nullptr;
}

// The block's first assignment, parsed without errors.
TLzCustomExpression* Assigned(ParsedUnit& u, const std::u16string& text)
{
    EXPECT_NE(u.unit, nullptr) << Utf8(text);
    if (!u.unit)
        return nullptr;
    EXPECT_EQ(u.unit->ErrorCount(), 0) << Utf8(text) << "\n" << ErrorText(*u.unit);
    return FirstRightSide(u);
}

std::u16string Text(TSourceToken* t) { return t ? t->SourceCode : u"<none>"; }

// The only declaration of a block's declare part, parsed by the grammar without errors.
TLzPlsql_VarDeclStmt* OnlyDeclaration(ParsedUnit& u, const std::u16string& text)
{
    EXPECT_NE(u.unit, nullptr) << Utf8(text);
    if (!u.unit)
        return nullptr;
    EXPECT_EQ(u.checkErrors, 0) << Utf8(text) << "\n" << ErrorText(*u.unit);
    auto* b = dynamic_cast<TLzPlsql_Block*>(u.unit->Root());
    auto* decl = b ? dynamic_cast<TLzPlsql_Decl*>(b->_declSect) : nullptr;
    if (!decl || !decl->_stmt_list || decl->_stmt_list->Count() != 1) {
        ADD_FAILURE() << "not one declaration: " << Utf8(text);
        return nullptr;
    }
    return dynamic_cast<TLzPlsql_VarDeclStmt*>(decl->_stmt_list->NodeAt(0));
}

// The node under an expression assigned in a block ("x := expr"): the expression is of the
// kind given and its text is the one written.
template <class T>
struct AccessOf {
    AccessOf(const std::u16string& expr, TLzOpType kind) : text(u"BEGIN x := " + expr + u"; END;"), unit(text)
    {
        TLzCustomExpression* e = Assigned(unit, text);
        if (!e) {
            ADD_FAILURE() << Utf8(text);
            return;
        }
        EXPECT_EQ(e->oper, kind) << Utf8(text);
        EXPECT_EQ(Utf8(e->AsText()), Utf8(expr));
        node = dynamic_cast<T*>(e->lexpr);
    }
    std::u16string text;
    ParsedUnit unit;
    T* node = nullptr;
};

// Formats, keeps every token, is laid out and formats to itself, with the operators spaced and
// not spaced.
void ExpectFormatsStably(const std::u16string& text)
{
    const std::u16string answer = FormatOracle(text);
    EXPECT_NE(answer.find(u"BEGIN\r\n"), std::u16string::npos) << Utf8(answer);
    const TIniSettings settings[] = {{}, {{"WhitespaceSpaceAroundOperator", "0"}}};
    ExpectScriptsFormatWhole({text}, settings);
}

struct GroupingCase {
    const char* expr;
    const char* grouped;
};

}  // namespace

TEST(PlsqlExpression, NewFormsGroupByTheirPrecedence)
{
    const GroupingCase cases[] = {
        {"a TYPECAST NUMBER", "(a TYPECAST NUMBER)"},
        // TYPECAST binds tighter than the prefix signs.
        {"- a TYPECAST NUMBER + 1", "((- (a TYPECAST NUMBER)) + 1)"},
        {"a TYPECAST t%TYPE", "(a TYPECAST t%TYPE)"},
        // "%" before anything but TYPE or ROWTYPE stays the operator after a type.
        {"a TYPECAST t % 3", "((a TYPECAST t) % 3)"},
        {"a TYPECAST TIMESTAMP WITH LOCAL TIME ZONE = b", "((a TYPECAST TIMESTAMP WITH LOCAL TIME ZONE) = b)"},
        // The power takes the operand before it, not the product.
        {"2 * a * * 2 + b", "((2 * (a * 2)) + b)"},
        {"- a * * 2", "(- (a * 2))"},
        // Written together, "**" is one multi-character operator and binds as they do.
        {"a ** 2 * b", "(a ** (2 * b))"},
        // Postfix and prefix forms: what can begin an operand after a postfix operator is one.
        {"a % - b", "(a % (- b))"},
        {"a %", "(a %)"},
        {"a ^ || b", "((a ^) || b)"},
        {"% a * b", "((% a) * b)"},
        {"^ a ^ b", "((^ a) ^ b)"},
        // A prefix multi-character operator binds at its binary level.
        {"!! a + b", "(!! (a + b))"},
        {"a NOT LIKE b ESCAPE c", "(a NOT (b ESCAPE c))"},
        // The bounds of BETWEEN take casts, signs and the postfix forms.
        {"a BETWEEN b TYPECAST DATE AND - c %", "(a BETWEEN ((b TYPECAST DATE) AND ((- c) %)))"},
        {"a BETWEEN b AND c AND d", "((a BETWEEN (b AND c)) AND d)"},
        {"a BETWEEN 0 AND 10 * * 6", "(a BETWEEN (0 AND (10 * 6)))"},
    };
    for (const GroupingCase& c : cases) {
        const std::u16string text = FromUtf8(std::string("DECLARE v BOOLEAN := ") + c.expr + "; BEGIN NULL; END;");
        ParsedUnit u(text);
        TLzPlsql_VarDeclStmt* v = OnlyDeclaration(u, text);
        auto* d = v ? dynamic_cast<TLzPlsql_opt_declaration_expr*>(v->_declaration_expr) : nullptr;
        ASSERT_NE(d, nullptr) << c.expr;
        EXPECT_EQ(Utf8(Grouped(d->_expr)), c.grouped) << c.expr;
    }
}

TEST(PlsqlExpression, TypecastHoldsItsTypeNode)
{
    struct Case {
        const char16_t* text;
        TLzFieldDataType ft;
    } cases[] = {
        {u"BEGIN x := a TYPECAST NUMBER(10, 2); END;", lfdnumber},
        {u"BEGIN x := a TYPECAST emp.ename%TYPE; END;", lfdpldt_type},
        {u"BEGIN x := a TYPECAST emp%ROWTYPE; END;", lfdpldt_rowtype},
        {u"BEGIN x := a TYPECAST TIMESTAMP(6) WITH TIME ZONE; END;", lfdTimeStampWithTZ},
    };
    for (const Case& c : cases) {
        ParsedUnit u(c.text);
        TLzCustomExpression* e = Assigned(u, c.text);
        ASSERT_NE(e, nullptr) << Utf8(c.text);
        EXPECT_EQ(e->oper, Expr_Other) << Utf8(c.text);
        EXPECT_EQ(Utf8(Text(e->opname)), "TYPECAST");
        EXPECT_EQ(Utf8(e->lexpr ? e->lexpr->AsText() : u""), "a");
        auto* typeExpr = AsExpr(e->rexpr);
        ASSERT_NE(typeExpr, nullptr) << Utf8(c.text);
        EXPECT_EQ(typeExpr->oper, Expr_Typename);
        auto* type = dynamic_cast<TLz_TypeName*>(typeExpr->lexpr);
        ASSERT_NE(type, nullptr) << Utf8(c.text);
        EXPECT_EQ(type->ft, c.ft) << Utf8(c.text);
    }
}

// Two separate stars and a number are the power; written together they are one operator.
TEST(PlsqlExpression, DoubleStarKeepsBothStars)
{
    {
        const std::u16string text = u"BEGIN x := a * /* squared */ * 2; END;";
        ParsedUnit u(text);
        TLzCustomExpression* e = Assigned(u, text);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->oper, Expr_DoubleStar);
        EXPECT_EQ(Utf8(Text(e->opname)), "*");
        EXPECT_EQ(Utf8(e->lexpr ? e->lexpr->AsText() : u""), "a");
        auto* right = AsExpr(e->rexpr);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->oper, Expr_Attr);
        EXPECT_EQ(Utf8(right->AsText()), "2");
        ASSERT_TRUE(e->HasRawTokens());
        ASSERT_EQ(e->RawTokens()->Count(), 2);
        EXPECT_EQ(e->RawTokens()->GetItem(0), e->opname);
        EXPECT_EQ(Utf8(Text(e->RawTokens()->GetItem(1))), "*");
        EXPECT_NE(e->RawTokens()->GetItem(1), e->opname);
        // The text writes both stars, so it reads back as the same power (as every text of the
        // operator forms that list their raw tokens, it starts with a blank).
        EXPECT_EQ(Utf8(e->AsText()), " a * * 2");
    }
    {
        const std::u16string text = u"BEGIN x := a ** 2; END;";
        ParsedUnit u(text);
        TLzCustomExpression* e = Assigned(u, text);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->oper, Expr_OP);
        EXPECT_EQ(Utf8(Text(e->opname)), "**");
    }
    // The power takes a whole number only; "a * * b" stays an error.
    ParsedUnit bad(u"BEGIN x := a * * b; END;");
    ASSERT_NE(bad.unit, nullptr);
    EXPECT_EQ(bad.unit->ErrorCount(), 1) << ErrorText(*bad.unit);
}

TEST(PlsqlExpression, MembersOfACallAndOfAParenthesisedObject)
{
    {
        AccessOf<TLzObjectAccess> a(u"(o).m1.m2(3)", Expr_ObjectAccess);
        ASSERT_TRUE(a.node && a.node->expr);
        EXPECT_EQ(a.node->expr->oper, Expr_Parenthesis);
        ASSERT_EQ(a.node->functionList->Count(), 1);
        auto* call = dynamic_cast<TLz_FuncCall*>(a.node->functionList->NodeAt(0));
        ASSERT_TRUE(call && call->funcname());
        EXPECT_EQ(Utf8(Text(call->TokenBefore)), ".");
        EXPECT_EQ(Utf8(Text(call->funcname()->relname)), "m1");
        ASSERT_EQ(call->funcname()->PartCount(), 1);
        EXPECT_EQ(Utf8(call->AsText()), "m1.m2(3)");
    }
    {
        AccessOf<TLzObjectAccess> a(u"f(1).a.b(2).c", Expr_ObjectAccess);
        ASSERT_TRUE(a.node && a.node->expr);
        EXPECT_EQ(a.node->expr->oper, Expr_FuncCall);
        ASSERT_TRUE(a.node->exprList && a.node->exprList->Count() == 3);
        const TLzOpType kinds[] = {Expr_Attr, Expr_FuncCall, Expr_Attr};
        for (int i = 0; i < 3; ++i) {
            auto* m = AsExpr(a.node->exprList->NodeAt(i));
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->oper, kinds[i]) << i;
            EXPECT_EQ(Utf8(Text(m->TokenBefore)), ".") << i;
        }
    }
    {
        AccessOf<TLzArrayAccess> a(u"a(1)(2).f", Expr_ArrayAccess);
        ASSERT_TRUE(a.node && a.node->attr_name);
        EXPECT_EQ(Utf8(Text(a.node->_stDot)), ".");
        EXPECT_EQ(Utf8(a.node->attr_name->AsText()), "f");
    }
}

// Blocks as applications write them with the forms above: each parses without an error and
// formats stably.
TEST(PlsqlExpression, BlocksWithTheFormsFormatStably)
{
    const char16_t* texts[] = {
        u"DECLARE v emp.ename%TYPE := n TYPECAST emp.ename%TYPE; r emp%ROWTYPE; BEGIN x := a TYPECAST t % 3; END;",
        u"DECLARE t TIMESTAMP WITH LOCAL TIME ZONE := s TYPECAST TIMESTAMP WITH LOCAL TIME ZONE; BEGIN NULL; END;",
        // WITH that does not begin [LOCAL] TIME ZONE still begins a query, also with a name
        // that is one of those words.
        u"BEGIN WITH local AS (SELECT 1 a FROM dual) SELECT a INTO x FROM local; END;",
        u"BEGIN FORALL i IN 1 .. n TYPECAST PLS_INTEGER INSERT INTO t VALUES (v(i)); END;",
        u"BEGIN area := pi * r * * 2; vol := a ** 3 + b*/*c*/*2; END;",
        u"BEGIN l_tab(i).field := 1; l_tab(i).rec.f := 2; l_obj(i).show(1); l_obj(i).reset(); END;",
        u"BEGIN dbms_lob.open(l, dbms_lob.lob_readonly); n := dbms_sql.execute(c); t.delete(1); END;",
        u"BEGIN v := EXTRACT(l_xml, '/root/a'); y := EXTRACT(YEAR FROM d); x := ddl; END;",
        u"DECLARE y app.year; a app.array; BEGIN x := pkg.function + pkg.subtype; END;",
        u"DECLARE SUBTYPE digit IS PLS_INTEGER RANGE 0..9 NOT NULL; SUBTYPE t IS PLS_INTEGER NOT NULL RANGE -1 .. n + 1; "
        u"SUBTYPE u IS NUMBER RANGE 1 .. 2; BEGIN NULL; END;",
        u"BEGIN IF a NOT LIKE 'x!%' ESCAPE '!' AND d BETWEEN s TYPECAST DATE AND s + 1 THEN NULL; END IF; END;",
        u"BEGIN x := a % - b; y := % a * b; z := !! a + b; END;",
        // Nested tables' conditions and operators; SET (c) is a call where an operand stands.
        u"BEGIN b := x NOT MEMBER OF l AND l IS NOT EMPTY OR l IS A SET AND a NOT SUBMULTISET OF c; "
        u"c := a MULTISET UNION DISTINCT SET(c) MULTISET EXCEPT ALL c; END;",
        u"BEGIN IF x MEMBER l OR a SUBMULTISET c OR l IS EMPTY OR l IS NOT A SET THEN c := SET (a) MULTISET INTERSECT c; END IF; "
        u"p(CARDINALITY(a MULTISET UNION b), x NOT MEMBER l); END;",
        // MULTISET (query), the operand of CAST.
        u"BEGIN c := CAST(MULTISET(SELECT a FROM t WHERE b = 1) AS tt); p(CAST (MULTISET (SELECT 1 FROM dual) AS s.tt)); END;",
    };
    for (const char16_t* text : texts) {
        ParsedUnit u(text);
        ASSERT_NE(u.unit, nullptr) << Utf8(text);
        EXPECT_EQ(u.unit->ErrorCount(), 0) << Utf8(text) << "\n" << ErrorText(*u.unit);
        EXPECT_EQ(u.parseResult, 0) << Utf8(text);
        ExpectFormatsStably(text);
    }
}

class PlsqlExpressionGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(PlsqlExpressionGolden, Formats) { ExpectGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Expressions, PlsqlExpressionGolden,
    ::testing::Values(
        Golden{"CastsAndPowers",
               u"declare\n  v_total number(12,2) := p_amount typecast number(12, 2) * 1.2;\nbegin\n"
               u"  v_area := c_pi*p_radius * * 2 + p_side ** 2;\n"
               u"  v_due := p_start typecast timestamp with time zone at time zone 'UTC';\nend;",
               {},
               Lines({u"DECLARE", u"  v_total NUMBER(12, 2) := p_amount TYPECAST NUMBER(12, 2) * 1.2;", u"BEGIN",
                      u"  v_area := c_pi * p_radius * * 2 + p_side ** 2;", u"",
                      u"  v_due := p_start TYPECAST TIMESTAMP WITH TIME ZONE AT TIME ZONE 'UTC';", u"END;"})},
        // Without blanks around the operators the two stars of the power keep one between them.
        Golden{"PowerWithoutOperatorBlanks", u"begin\n  x := a * * 2 - b;\nend;", {{"WhitespaceSpaceAroundOperator", "0"}},
               Lines({u"BEGIN", u"  x:=a* *2-b;", u"END;"})},
        Golden{"MembersOfCalls",
               u"begin\n  l_orders(i).total := l_orders(i).lines(j).amount * * 2;\n  dbms_lob.open(l_doc, dbms_lob.lob_readonly);\nend;",
               {},
               Lines({u"BEGIN", u"  L_orders(i).total := L_orders(i).Lines(j).amount * * 2;", u"",
                      u"  dbms_lob.Open(l_doc, dbms_lob.lob_readonly);", u"END;"})}),
    [](const ::testing::TestParamInfo<Golden>& info) { return info.param.name; });

// A subtype's range, with NOT NULL before or after it: the range is kept and the text and walk
// follow the order written.
TEST(PlsqlExpression, SubtypeRangeKeepsItsOrder)
{
    struct Case {
        const char16_t* decl;
        bool notNull;
    } cases[] = {
        {u"SUBTYPE digit IS PLS_INTEGER RANGE 0 .. 9 NOT NULL;", true},
        {u"SUBTYPE digit IS PLS_INTEGER NOT NULL RANGE 0 .. 9;", true},
        {u"SUBTYPE digit IS PLS_INTEGER RANGE 0 .. 9;", false},
    };
    for (const Case& c : cases) {
        const std::u16string text = std::u16string(u"DECLARE ") + c.decl + u" BEGIN NULL; END;";
        ParsedUnit u(text);
        TLzPlsql_VarDeclStmt* v = OnlyDeclaration(u, text);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->_declType, dstSubtype);
        EXPECT_EQ(Utf8(Text(v->_stRange)), "RANGE");
        ASSERT_NE(v->_ndBoundClause, nullptr);
        EXPECT_EQ(Utf8(v->_ndBoundClause->AsText()), "0 .. 9");
        EXPECT_EQ(v->_notnull, c.notNull);
        EXPECT_EQ(Utf8(v->AsText()), Utf8(c.decl));
    }
}
