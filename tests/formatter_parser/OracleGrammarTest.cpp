// The Oracle grammar: statement kinds, keywords read as names, precedence and the nodes of
// expressions, names, calls, targets and constants, and the reports of syntax errors.
#include <gtest/gtest.h>

#include "ParserTestSupport.h"
#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "core/SourceToken.h"
#include "tree/CaseExpression.h"
#include "tree/ClauseNodes.h"
#include "tree/SmallNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ObjectAccess.h"
#include "tree/QueryNodes.h"
#include "tree/ValueNodes.h"

namespace {

// Counts the source tokens an Iterate walk reaches. The total shows whether a node's Iterate
// covers its whole text: a token that is left out lowers it, and one visited twice raises it.
class CountingTokens : public TLzVisitorAbs {
public:
    void Execute(TLzVisitedAbs* v) override
    {
        // The base Execute runs first for every item, so counting adds to the normal visit and
        // does not replace it. Items that are not tokens pass through uncounted.
        TLzVisitorAbs::Execute(v);
        if (dynamic_cast<TSourceToken*>(v))
            ++count;
    }
    int count = 0;
};

// The condition ends the text, so whatever it leaves open, or holds beyond one whole condition,
// must show up as an error of the statement.
std::u16string Where(const std::u16string& cond) { return u"SELECT 1 FROM t WHERE " + cond; }

// The tests dereference this result directly, so they first assert that the parse gave 0.
TLzCustomExpression* WhereExpr(const ParsedStatement& p) { return AsExpr(p.Where()); }

// A condition and the tree it must give, in the notation of Shape: the operator's name, then its
// left and right operands in parentheses. An empty place is an absent operand, so NOT(,a) keeps
// its operand on the right and IsNull(b,) on the left. A parenthesized expression shows as plain
// parentheses, as in In(x,(1)).
struct ShapeCase {
    const char16_t* condition;
    const char* shape;
};

class PrecedenceTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrecedenceTest, GroupsAsTheLevelsSay)
{
    auto p = ParseOracle(Where(GetParam().condition));
    // Stops here on a failed parse, since the shape of a missing tree would say nothing about
    // precedence.
    ASSERT_EQ(p->result, 0) << Utf8(GetParam().condition);
    EXPECT_EQ(Shape(p->Where()), GetParam().shape);
}

// Pairs of similar conditions pin the levels. "a = b = c" groups to the right, while "a < b = c"
// and "a <> b = c" group to the left because < and <> bind tighter than =. NOT LIKE takes "a = b"
// as its left operand but stays inside an AND, so it sits between = and AND. IS NULL is tighter
// than = and looser than +. A sign is tighter than ^, which itself groups to the left.
INSTANTIATE_TEST_SUITE_P(
    Conditions, PrecedenceTest,
    ::testing::Values(ShapeCase{u"a OR b AND c", "OR(a,AND(b,c))"},
                      ShapeCase{u"a = 1 AND b = 2 OR c = 3", "OR(AND(Comparison(a,1),Comparison(b,2)),Comparison(c,3))"},
                      ShapeCase{u"NOT a = b", "NOT(,Comparison(a,b))"},
                      ShapeCase{u"NOT a AND b", "AND(NOT(,a),b)"},
                      ShapeCase{u"a = b NOT LIKE c", "NotLike(Comparison(a,b),c)"},
                      ShapeCase{u"a AND b NOT LIKE c", "AND(a,NotLike(b,c))"},
                      ShapeCase{u"a BETWEEN b AND c AND d", "AND(Between(a,BetweenTo(b,c)),d)"},
                      ShapeCase{u"a = b = c", "Comparison(a,Comparison(b,c))"},
                      ShapeCase{u"a < b = c", "Comparison(Comparison(a,b),c)"},
                      ShapeCase{u"a <> b = c", "Comparison(Comparison(a,b),c)"},
                      ShapeCase{u"a <> b + c", "Comparison(a,Arithmetic(b,c))"},
                      ShapeCase{u"a LIKE b || c", "Like(a,ConcatenationOP(b,c))"},
                      ShapeCase{u"a LIKE b ESCAPE c < d", "Comparison(Like(a,Escape(b,c)),d)"},
                      ShapeCase{u"a + b IS NULL", "IsNull(Arithmetic(a,b),)"},
                      ShapeCase{u"a = b IS NULL", "Comparison(a,IsNull(b,))"},
                      ShapeCase{u"a || b * c", "ConcatenationOP(a,Arithmetic(b,c))"},
                      ShapeCase{u"a ^ b ^ c = 1", "Comparison(Arithmetic(Arithmetic(a,b),c),1)"},
                      ShapeCase{u"- a ^ b = 1", "Comparison(Arithmetic(Unary(,a),b),1)"},
                      // PRIOR binds as tightly as a sign
                      ShapeCase{u"PRIOR a = b AND c", "AND(Comparison(Other(,a),b),c)"},
                      ShapeCase{u"PRIOR a + 1 = b", "Comparison(Arithmetic(Other(,a),1),b)"},
                      ShapeCase{u"a = PRIOR b AND PRIOR c = d", "AND(Comparison(a,Other(,b)),Comparison(Other(,c),d))"},
                      ShapeCase{u"x BETWEEN PRIOR a AND b", "Between(x,BetweenTo(Other(,a),b))"},
                      ShapeCase{u"a.b (+) = c", "Comparison(OuterJoin(a.b,),c)"},
                      ShapeCase{u"a IN x IN y", "In(In(a,x),y)"},
                      ShapeCase{u"x NOT BETWEEN 1 AND 10", "NotBetween(x,BetweenTo(1,10))"},
                      ShapeCase{u"x IN (1)", "In(x,(1))"},
                      ShapeCase{u"(a, b) IN ((1, 2), (3, 4))", "In((Comma(a,b)),(Comma((Comma(1,2)),(Comma(3,4)))))"},
                      ShapeCase{u"f(x).y = 1", "Comparison(FuncCall(f(x),),1)"}));

// The parameter is the bare condition; Where puts the query around it.
class SyntaxErrorTest : public ::testing::TestWithParam<const char16_t*> {};

// One mistake must leave exactly one error, so the parser may not report the same spot again while
// it recovers or retries. The size is asserted before the first error is read.
TEST_P(SyntaxErrorTest, IsReportedOnce)
{
    auto p = ParseOracle(Where(GetParam()));
    EXPECT_EQ(p->result, 1);
    ASSERT_EQ(p->stmt.errors.size(), 1u);
    EXPECT_EQ(p->stmt.errors[0].type, spSyntaxError);
}

// These operators cannot be chained with each other: "a < b < c" has no grouping and fails. Mixing
// in = is different, since it has its own level, and "a < b = c" parses in the cases above. So
// does "a LIKE b ESCAPE c < d", where ESCAPE changes the outcome.
INSTANTIATE_TEST_SUITE_P(NonAssociative, SyntaxErrorTest,
                         ::testing::Values(u"a < b < c", u"a < b > c", u"a < b LIKE c", u"a LIKE b < c",
                                           u"a BETWEEN b AND c < d", u"a < b IN x"));

// Commas build a chain that leans right: 1, 2, 3 becomes Comma(1,Comma(2,3)), so n items give n -
// 1 links and the last link holds two items. Code that reads the list must follow rexpr until it
// is no longer a comma.
TEST(OracleGrammar, InListIsAChainOfTwoCommaLinksHoldingTheCommas)
{
    auto p = ParseOracle(Where(u"x IN (1, 2, 3)"));
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* in = WhereExpr(*p);
    ASSERT_EQ(in->oper, Expr_In);
    TLzCustomExpression* paren = AsExpr(in->rexpr);
    ASSERT_EQ(paren->oper, Expr_Parenthesis);
    TLzCustomExpression* first = AsExpr(paren->lexpr);
    ASSERT_EQ(first->oper, Expr_Comma);
    TLzCustomExpression* second = AsExpr(first->rexpr);
    ASSERT_EQ(second->oper, Expr_Comma);
    EXPECT_EQ(AsExpr(second->rexpr)->oper, Expr_Const);
    EXPECT_EQ(first->opname->SourceCode, u",");
    EXPECT_EQ(second->opname->SourceCode, u",");
    // Compares pointers, because both tokens read "," and only their identity shows that each link
    // holds its own comma.
    EXPECT_NE(first->opname, second->opname);
}

TEST(OracleGrammar, GroupComparisonKeepsItsKeyword)
{
    auto p = ParseOracle(Where(u"x > ALL (SELECT y FROM t)"));
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* e = WhereExpr(*p);
    // The operator stays an ordinary comparison; ALL or SOME is found in groupcompareType, and the
    // word itself in sub_type.
    EXPECT_EQ(e->groupcompareType, gctAll);
    EXPECT_EQ(e->sub_type()->SourceCode, u"ALL");
    EXPECT_EQ(AsExpr(e->rexpr)->oper, Expr_subquery);

    auto some = ParseOracle(Where(u"x = SOME (1, 2)"));
    ASSERT_EQ(some->result, 0);
    EXPECT_EQ(WhereExpr(*some)->groupcompareType, gctSome);
    // A list of values after SOME is a parenthesized expression, where a query in the same place
    // is an Expr_subquery. Code that handles group comparisons has to expect both.
    EXPECT_EQ(AsExpr(WhereExpr(*some)->rexpr)->oper, Expr_Parenthesis);
}

TEST(OracleGrammar, NegatedFormsKeepTheirKeywordsAsRawTokens)
{
    auto p = ParseOracle(Where(u"x NOT BETWEEN 1 AND 10 AND a IS NOT NULL"));
    ASSERT_EQ(p->result, 0);
    // The top node is the AND that joins the two conditions, so NOT BETWEEN is its left operand
    // and IS NOT NULL its right.
    TLzCustomExpression* between = AsExpr(WhereExpr(*p)->lexpr);
    EXPECT_EQ(between->oper, Expr_NotBetween);
    // For a keyword of two words opname holds the first, and the raw tokens hold both, in order.
    EXPECT_EQ(between->opname->SourceCode, u"NOT");
    ASSERT_EQ(between->RawTokenCount(), 2);
    EXPECT_EQ(between->RawToken(1)->SourceCode, u"BETWEEN");
    // This is the AND between the bounds 1 and 10, kept by the BetweenTo node, not the one that
    // joins the conditions.
    EXPECT_EQ(AsExpr(between->rexpr)->opname->SourceCode, u"AND");
    TLzCustomExpression* isNotNull = AsExpr(WhereExpr(*p)->rexpr);
    EXPECT_EQ(isNotNull->oper, Expr_IsNotNull);
    // Unlike NOT BETWEEN, this form has no opname at all: IS, NOT and NULL are reachable as its
    // three raw tokens. Code that reads opname must allow for null.
    EXPECT_EQ(isNotNull->opname, nullptr);
    EXPECT_EQ(isNotNull->RawTokenCount(), 3);
}

TEST(OracleGrammar, IsOfTypeKeepsItsKeywordsAndTypeList)
{
    auto p = ParseOracle(Where(u"a IS NOT OF TYPE (ONLY t, s.u)"));
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* e = WhereExpr(*p);
    // The oper does not tell the negated form: with NOT written it is still Expr_isoftype. The
    // negation is in the four raw tokens IS, NOT, OF and TYPE.
    EXPECT_EQ(e->oper, Expr_isoftype);
    EXPECT_EQ(e->RawTokenCount(), 4);
    TLzCustomExpression* list = AsExpr(e->rexpr);
    ASSERT_EQ(list->oper, Expr_isoftype_list);
    // The text is rebuilt from the nodes and not copied from the source, so a space appears inside
    // each parenthesis that the input did not have.
    EXPECT_EQ(list->AsText(), u"( ONLY t, s.u )");
    EXPECT_EQ(e->AsText(), u"a IS NOT OF TYPE ( ONLY t, s.u )");
}

TEST(OracleGrammar, ModelCellAsOperandGetsItsOwnOperandNode)
{
    auto p = ParseOracle(Where(u"x = a[1, 2]"));
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* cell = AsExpr(WhereExpr(*p)->rexpr);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->oper, Expr_ArrayAccess);
    // The subscripts are not on the expression itself: its lexpr is a separate node that holds
    // them as a list.
    auto* access = dynamic_cast<TLzArrayAccess*>(cell->lexpr);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->subscripts->Count(), 2);
    EXPECT_EQ(cell->AsText(), u"a[1,2]");
}

TEST(OracleGrammar, CaseExpressions)
{
    auto p = ParseOracle(u"SELECT CASE x WHEN 1 THEN 'a' ELSE 'b' END, CASE WHEN a THEN b END FROM t");
    ASSERT_EQ(p->result, 0);
    TLz_List* targets = p->Query()->targetList;
    // A CASE is the target's value itself, with no lexpr step in between as there is for calls and
    // constants.
    auto* simple = dynamic_cast<TLzCaseExpression*>(dynamic_cast<TLz_ResTarget*>(targets->NodeAt(0))->val);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(Shape(simple->ConditionExpr), "x");
    ASSERT_NE(simple->ElseExpr, nullptr);
    // ElseExpr is a holder, and the expression after ELSE is its node1.
    EXPECT_EQ(Shape(simple->ElseExpr->node1), "'b'");
    auto* searched = dynamic_cast<TLzCaseExpression*>(dynamic_cast<TLz_ResTarget*>(targets->NodeAt(1))->val);
    ASSERT_NE(searched, nullptr);
    // A null ConditionExpr is what marks the searched form, CASE WHEN, as opposed to CASE x WHEN.
    // A CASE without ELSE likewise leaves ElseExpr null.
    EXPECT_EQ(searched->ConditionExpr, nullptr);
    EXPECT_EQ(searched->ElseExpr, nullptr);
    EXPECT_EQ(searched->WhenThenList->Count(), 1);
}

TEST(OracleGrammar, TargetsWithAndWithoutAs)
{
    auto p = ParseOracle(u"SELECT a x, b AS y, d AS 'w', e FROM t");
    ASSERT_EQ(p->result, 0);
    TLz_List* targets = p->Query()->targetList;
    ASSERT_EQ(targets->Count(), 4);
    // Two flags that look alike differ. The target's withas is true whenever there is an alias,
    // even for "a x" with no AS; the alias's own _withas is true only if AS was written. So x
    // gives true and false, y gives true twice, and e has no alias node.
    struct Expect {
        bool withas;
        bool aliasWithAs;
        const char16_t* alias;
    } expected[] = {{true, false, u"x"}, {true, true, u"y"}, {true, true, u"'w'"}, {false, false, nullptr}};
    for (int i = 0; i < 4; ++i) {
        auto* target = dynamic_cast<TLz_ResTarget*>(targets->NodeAt(i));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->withas, expected[i].withas) << i;
        // A comma belongs to the target that follows it, so the first target has no TokenBefore
        // and the later ones do.
        EXPECT_EQ(target->TokenBefore != nullptr, i > 0) << i;
        if (!expected[i].alias) {
            EXPECT_EQ(target->aliascluase, nullptr);
            continue;
        }
        ASSERT_NE(target->aliascluase, nullptr) << i;
        EXPECT_EQ(target->aliascluase->_withas, expected[i].aliasWithAs) << i;
        EXPECT_EQ(target->aliascluase->AliasToken()->SourceCode, expected[i].alias) << i;
    }
    // A quoted alias after AS is kept as a single token in _aliastoken, while a name after AS goes
    // into a list of parts.
    EXPECT_NE(dynamic_cast<TLz_ResTarget*>(targets->NodeAt(2))->aliascluase->_aliastoken, nullptr);
}

TEST(OracleGrammar, TargetExpressionsAreRestricted)
{
    auto assign = ParseOracle(u"SELECT a = b FROM t");
    ASSERT_EQ(assign->result, 0);
    auto* target = dynamic_cast<TLz_ResTarget*>(assign->Query()->targetList->NodeAt(0));
    // At the top of a select target = is read as an assignment, not as the comparison it would be
    // in a WHERE condition.
    EXPECT_EQ(AsExpr(target->val)->oper, Expr_Assign);

    auto dayToSecond = ParseOracle(u"SELECT 1 + 2 * 3 DAY TO SECOND FROM t");
    ASSERT_EQ(dayToSecond->result, 0);
    target = dynamic_cast<TLz_ResTarget*>(dayToSecond->Query()->targetList->NodeAt(0));
    // DAY TO SECOND applies to the whole arithmetic before it: 1 + 2 * 3 is grouped first, then
    // wrapped as the left operand, and the right one stays empty.
    EXPECT_EQ(Shape(target->val), "DayToSecond(Arithmetic(1,Arithmetic(2,3)),)");

    // The ban on chained < holds in the select list as well as in conditions.
    EXPECT_EQ(ParseOracle(u"SELECT a < b < c FROM t")->result, 1);
}

// SQL%ROWCOUNT and its kin, as SQL inside PL/SQL reads them: one value, its words kept together.
TEST(OracleGrammar, LastRowChangeAttributesAreValues)
{
    auto p = ParseOracle(u"SELECT SQL%ROWCOUNT, SQL%NOTFOUND f FROM t");
    ASSERT_EQ(p->result, 0);
    TLz_List* targets = p->Query()->targetList;
    ASSERT_EQ(targets->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* target = dynamic_cast<TLz_ResTarget*>(targets->NodeAt(i));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(AsExpr(target->val)->oper, Expr_Plsql_sql_condition) << i;
        // The three raw tokens are SQL, % and the attribute word.
        EXPECT_EQ(AsExpr(target->val)->RawTokenCount(), 3) << i;
    }
    EXPECT_EQ(ParseOracle(u"INSERT INTO log VALUES (SQL%ROWCOUNT, 1)")->result, 0);
    // A cursor's attributes too, in any expression; the attribute binds to the name before it.
    EXPECT_EQ(Shape(ParseOracle(Where(u"c1%ROWCOUNT + 1 = 2 * c2 % found"))->Where()),
              "Comparison(Arithmetic(Plsql_sql_condition(,),1),Arithmetic(2,Plsql_sql_condition(,)))");
    // The name before % may be qualified, as in pkg.c%ROWCOUNT, and an attribute can stand alone
    // as a condition, under AND or NOT, with no comparison around it.
    EXPECT_EQ(ParseOracle(u"UPDATE t SET a = pkg.c%ROWCOUNT WHERE SQL%FOUND AND NOT c%ISOPEN")->result, 0);
    // Any other word after "%" is the operand of a modulo.
    EXPECT_EQ(Shape(ParseOracle(Where(u"a % b = 1"))->Where()), "Comparison(Arithmetic(a,b),1)");
}

TEST(OracleGrammar, TableAliases)
{
    auto p = ParseOracle(u"SELECT 1 FROM a x, b 'y', c AS z, d AS UNION, e");
    ASSERT_EQ(p->result, 0);
    TLz_List* from = p->Query()->fromClause;
    ASSERT_EQ(from->Count(), 5);
    // Here withas is the alias's own _withas, and single says whether the alias is one token in
    // _aliastoken. Only "c AS z" is not single: a plain name after AS is stored as a list of
    // parts, while a quoted string or a keyword such as UNION stays one token. AliasToken answers
    // for both forms.
    struct Expect {
        bool withas;
        bool single;
        const char16_t* alias;
    } expected[] = {{false, true, u"x"}, {false, true, u"'y'"}, {true, false, u"z"}, {true, true, u"UNION"}};
    // Runs over the four tables that have an alias; the fifth has none and is checked after the
    // loop.
    for (int i = 0; i < 4; ++i) {
        auto* ref = dynamic_cast<TLz_TableRef*>(from->NodeAt(i));
        ASSERT_NE(ref->_newalias, nullptr) << i;
        EXPECT_EQ(ref->_newalias->_withas, expected[i].withas) << i;
        EXPECT_EQ(ref->_newalias->_aliastoken != nullptr, expected[i].single) << i;
        EXPECT_EQ(ref->_newalias->AliasToken()->SourceCode, expected[i].alias) << i;
    }
    EXPECT_EQ(dynamic_cast<TLz_TableRef*>(from->NodeAt(4))->_newalias, nullptr);
}

TEST(OracleGrammar, DottedAliasKeepsItsDot)
{
    auto p = ParseOracle(u"SELECT s.t.c AS a.b FROM t");
    ASSERT_EQ(p->result, 0);
    auto* target = dynamic_cast<TLz_ResTarget*>(p->Query()->targetList->NodeAt(0));
    TLz_List* parts = target->aliascluase->_alias;
    ASSERT_EQ(parts->Count(), 2);
    // The dot hangs on the part after it, as TokenBefore, and not in the list. The list therefore
    // counts 2 for a.b, and aliastext needs that token to join the parts again.
    EXPECT_EQ(parts->TokenAt(1)->TokenBefore()->SourceCode, u".");
    EXPECT_EQ(target->aliascluase->aliastext(), u"a.b");
}

TEST(OracleGrammar, NamesAndCalls)
{
    auto p = ParseOracle(u"SELECT hr.emp.salary, count(*), pkg.fn(1, 2), emp @ remote, emp_seq.NEXTVAL FROM t");
    ASSERT_EQ(p->result, 0);
    TLz_List* targets = p->Query()->targetList;
    // Unwraps a target to its expression. It is used only with indexes below the five targets of
    // the query, since a missing node would be dereferenced.
    auto val = [&](int i) { return AsExpr(dynamic_cast<TLz_ResTarget*>(targets->NodeAt(i))->val); };

    auto* name = dynamic_cast<TLz_Attr*>(val(0)->lexpr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->relname->SourceCode, u"hr");
    EXPECT_EQ(name->TokenSep()->SourceCode, u".");
    // The first name is relname and is not counted as a part: hr.emp.salary has two, Part(0) for
    // emp and Part(1) for salary. The first dot is TokenSep; later ones are the TokenBefore of
    // their part.
    ASSERT_EQ(name->PartCount(), 2);
    EXPECT_EQ(name->Part(1)->TokenBefore()->SourceCode, u".");

    auto* count = dynamic_cast<TLz_FuncCall*>(val(1)->lexpr);
    ASSERT_NE(count, nullptr);
    // count(*) sets agg_star and leaves args null instead of making an empty list, so code that
    // walks the arguments has to check first. The star itself is kept as the argument prefix.
    EXPECT_TRUE(count->agg_star);
    EXPECT_EQ(count->args, nullptr);
    EXPECT_EQ(count->stArgPrefix()->SourceCode, u"*");
    // The last name of the callee is the one marked as a function: relname for an unqualified
    // name, and Part(0) for pkg.fn.
    EXPECT_EQ(count->funcname()->relname->DBObjType, ttObjFunction);

    auto* call = dynamic_cast<TLz_FuncCall*>(val(2)->lexpr);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->funcname()->Part(0)->DBObjType, ttObjFunction);
    EXPECT_EQ(call->args->NodeAt(1)->TokenBefore->SourceCode, u",");
    EXPECT_EQ(call->AsText(), u"pkg.fn(1,2)");

    auto* linked = dynamic_cast<TLz_Attr*>(val(3)->lexpr);
    ASSERT_NE(linked->dblink(), nullptr);
    EXPECT_EQ(linked->dblink()->relname->SourceCode, u"remote");

    auto* seq = dynamic_cast<TLz_Attr*>(val(4)->lexpr);
    EXPECT_EQ(seq->Part(0)->SourceCode, u"NEXTVAL");
}

TEST(OracleGrammar, ExtractAndTrimArgumentForms)
{
    auto p = ParseOracle(u"SELECT EXTRACT(YEAR FROM d), EXTRACT(), TRIM(LEADING 'x' FROM s), TRIM(LEADING FROM s), "
                         u"TRIM(s) FROM t");
    ASSERT_EQ(p->result, 0);
    TLz_List* targets = p->Query()->targetList;
    auto call = [&](int i) {
        return dynamic_cast<TLz_FuncCall*>(AsExpr(dynamic_cast<TLz_ResTarget*>(targets->NodeAt(i))->val)->lexpr);
    };
    ASSERT_EQ(call(0)->FuncType, fntExtract);
    // "YEAR FROM d" is one argument, not two: an Expr_Other whose left side wraps YEAR as a
    // constant of kind T_Ident.
    ASSERT_EQ(call(0)->args->Count(), 1);
    TLzCustomExpression* field = AsExpr(call(0)->args->NodeAt(0));
    EXPECT_EQ(field->oper, Expr_Other);
    EXPECT_EQ(dynamic_cast<TLz_Const*>(AsExpr(field->lexpr)->lexpr)->valtype, T_Ident);
    // EXTRACT with empty parentheses is accepted, and its args are null, not an empty list.
    EXPECT_EQ(call(1)->args, nullptr);
    // TRIM's LEADING, TRAILING or BOTH is the word before the arguments.
    EXPECT_EQ(call(2)->stArgPrefix()->SourceCode, u"LEADING");
    EXPECT_EQ(AsExpr(call(2)->args->NodeAt(0))->oper, Expr_Other);
    // With no trim character before FROM, LEADING is not put in the prefix, so a null prefix does
    // not prove that the word was absent.
    EXPECT_EQ(call(3)->stArgPrefix(), nullptr);
    EXPECT_EQ(call(4)->FuncType, fntTrim);
    EXPECT_EQ(call(4)->AsText(), u"TRIM(s)");
}

TEST(OracleGrammar, Constants)
{
    // Each text with its constant kind and number of raw tokens. The count takes in every word and
    // sign: INTERVAL '30.12' SECOND(2,3) has 8, namely INTERVAL, the string, SECOND, two
    // parentheses, two numbers and a comma. A bind variable with its colon is one token, so ":v
    // :i" has 2 and INDICATOR makes it 3.
    struct Case {
        const char16_t* text;
        TNodeTag kind;
        int rawTokens;
    } cases[] = {{u"1", T_Integer, 1},
                 {u"1.5", T_Float, 1},
                 {u"'x'", T_String, 1},
                 {u"NULL", T_Null, 1},
                 {u"DATE '2001-01-01'", T_OracleDate, 2},
                 {u"INTERVAL '4 5:12' DAY TO MINUTE", T_OracleIntervalDay, 5},
                 {u"INTERVAL '30.12' SECOND(2,3)", T_OracleIntervalSecond, 8},
                 {u":v :i", T_BindV, 2},
                 {u":v INDICATOR :i", T_BindV, 3}};
    for (const Case& c : cases) {
        auto p = ParseOracle(u"SELECT " + std::u16string(c.text) + u" FROM t");
        ASSERT_EQ(p->result, 0) << Utf8(c.text);
        auto* target = dynamic_cast<TLz_ResTarget*>(p->Query()->targetList->NodeAt(0));
        auto* constant = dynamic_cast<TLz_Const*>(AsExpr(target->val)->lexpr);
        ASSERT_NE(constant, nullptr) << Utf8(c.text);
        EXPECT_EQ(constant->valtype, c.kind) << Utf8(c.text);
        EXPECT_EQ(constant->RawTokenCount(), c.rawTokens) << Utf8(c.text);
    }
    auto big = ParseOracle(u"SELECT INTERVAL '5' YEAR(99999999999) FROM t");
    ASSERT_EQ(big->result, 0);
    auto* c = dynamic_cast<TLz_Const*>(
        AsExpr(dynamic_cast<TLz_ResTarget*>(big->Query()->targetList->NodeAt(0))->val)->lexpr);
    // A precision too large for a number is read without overflow; its words are the constant's.
    ASSERT_NE(c, nullptr);
    // INTERVAL, the string, YEAR, the two parentheses and the number make 6, so the long number
    // still counts as one token.
    EXPECT_EQ(c->RawTokenCount(), 6);
}

TEST(OracleGrammar, StatementsWithoutANodeLeaveRootEmpty)
{
    // A null root is not a failure for these statements: the result is 0 and no error is recorded.
    // A lone semicolon and a doubled one pass too.
    for (const char16_t* text : {u"COMMIT WORK;;", u"COMMIT", u";", u"ROLLBACK;", u"DROP SEQUENCE s.seq",
                                 u"DROP TYPE t FORCE;", u"ALTER SESSION SET nls_date_format = 'YYYY'"}) {
        auto p = ParseOracle(text);
        EXPECT_EQ(p->result, 0) << Utf8(text);
        EXPECT_EQ(p->Root(), nullptr) << Utf8(text);
        EXPECT_TRUE(p->stmt.errors.empty()) << Utf8(text);
    }
    auto onlyComments = ParseOracle(u"-- nothing\n/* at all */");
    // Input without any statement returns 1 yet records no error, so a failing result does not
    // promise that there is an error to show.
    EXPECT_EQ(onlyComments->result, 1);
    EXPECT_TRUE(onlyComments->stmt.errors.empty());
}

TEST(OracleGrammar, ReservedWordIsANameOnlyThroughTheRetry)
{
    EXPECT_EQ(ParseOracle(u"SELECT select FROM t")->result, 0);
    // The second argument turns off the retry that reads a keyword as a name; without it this text
    // fails, which shows that the line above passes thanks to the retry.
    EXPECT_EQ(ParseOracle(u"SELECT select FROM t", false)->result, 1);
    // These words are accepted as names by the grammar itself, so they must pass with the retry
    // off, and turning it on must not break them.
    for (const char16_t* text : {u"SELECT level, year, sequence FROM t", u"SELECT a FROM t WHERE level > 1"}) {
        EXPECT_EQ(ParseOracle(text, false)->result, 0) << Utf8(text);
        EXPECT_EQ(ParseOracle(text, true)->result, 0) << Utf8(text);
    }
    // Neither the keyword nor a name fits: reported.
    EXPECT_EQ(ParseOracle(u"SELECT a FROM t WHERE")->result, 1);
}

TEST(OracleGrammar, StatementCutAfterFromReportsEndOfInput)
{
    auto p = ParseOracle(u"SELECT a FROM");
    EXPECT_EQ(p->result, 1);
    ASSERT_EQ(p->stmt.errors.size(), 1u);
    const RecordedError& e = p->stmt.errors[0];
    EXPECT_EQ(e.type, spSyntaxError);
    EXPECT_EQ(e.text, u"end of input");
    // The message lists what could have come next, each entry followed by a space, so it also ends
    // in one. The trailing space in the search text makes sure a whole entry is matched.
    EXPECT_NE(e.message.find(u"IDENTIFIER "), std::u16string::npos) << Utf8(e.message);
    EXPECT_EQ(e.message.back(), u' ');
}

TEST(OracleGrammar, SubqueriesCountTheirParentheses)
{
    auto p = ParseOracle(u"((SELECT a FROM t))");
    ASSERT_EQ(p->result, 0);
    TLz_SelectStmt* q = p->Query();
    ASSERT_NE(q, nullptr);
    // Both pairs of parentheses are counted on the one query node; no node is made for them.
    EXPECT_EQ(q->subqueryNested, 2);
    // The five raw tokens are two opening and two closing parentheses and SELECT. The closing ones
    // come before SELECT here although they follow it in the text, so raw token order is not
    // source order.
    ASSERT_EQ(q->RawTokenCount(), 5);
    EXPECT_EQ(q->RawToken(4)->SourceCode, u"SELECT");
    EXPECT_EQ(q->RawToken(2)->SourceCode, u")");

    auto set = ParseOracle(u"SELECT a FROM t UNION ALL SELECT b FROM u MINUS SELECT c FROM v");
    ASSERT_EQ(set->result, 0);
    EXPECT_EQ(set->Query()->op, sltMinus);
    // Set operators group to the left: the last one, MINUS, is the top node, and the UNION ALL of
    // the first two queries is its larg.
    EXPECT_EQ(dynamic_cast<TLz_SelectStmt*>(set->Query()->larg)->op, sltUnionAll);
}

TEST(OracleGrammar, OrderByAndLockingClauses)
{
    auto p = ParseOracle(u"SELECT a FROM t ORDER BY a DESC NULLS LAST, b FOR UPDATE WAIT 5");
    ASSERT_EQ(p->result, 0);
    TLz_SelectStmt* q = p->Query();
    ASSERT_NE(q->sortClause, nullptr);
    ASSERT_EQ(q->sortClause->Count(), 2);
    auto* first = dynamic_cast<TLz_SortGroupBy*>(q->sortClause->NodeAt(0));
    EXPECT_EQ(first->useOp->SourceCode, u"DESC");
    EXPECT_EQ(first->usenulls, 2);
    auto* lock = dynamic_cast<TLz_for_update_clause*>(q->forUpdate);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->updatetype, 3);
    // The wait time is kept as a number in int1, which is why the non-numeric WAIT x further down
    // is a syntax error.
    EXPECT_EQ(lock->waitoption->int1, 5);

    auto set = ParseOracle(u"SELECT a FROM t UNION SELECT b FROM u ORDER BY 1");
    ASSERT_EQ(set->result, 0);
    EXPECT_EQ(set->Query()->op, sltUnion);
    // An ORDER BY after a set operation sorts the combined rows, so it is stored on the UNION node
    // and not on its right-hand query.
    EXPECT_NE(set->Query()->sortClause, nullptr);

    auto nested = ParseOracle(u"((SELECT a FROM t) ORDER BY a)");
    ASSERT_EQ(nested->result, 0);
    // Parentheses closed before ORDER BY are counted apart from those around it: the inner pair
    // goes to subqueryNestedBeforeOrderby, the outer to subqueryNested. Their sum is the full
    // depth, and SELECT still follows all four as raw token 4.
    EXPECT_EQ(nested->Query()->subqueryNestedBeforeOrderby, 1);
    EXPECT_EQ(nested->Query()->subqueryNested, 1);
    EXPECT_EQ(nested->Query()->RawToken(4)->SourceCode, u"SELECT");

    auto twice = ParseOracle(u"(SELECT a FROM t ORDER BY a) ORDER BY a");
    EXPECT_EQ(twice->result, 1);
    // The second ORDER BY is reported with its own message, once, and not as a plain syntax error.
    EXPECT_EQ(twice->stmt.CountErrors(u"Multiple ORDER BY clauses not allowed"), 1);
    EXPECT_EQ(ParseOracle(u"SELECT a FROM t FOR UPDATE WAIT x")->result, 1);
}

TEST(OracleGrammar, GroupHavingAndHierarchy)
{
    // HAVING may come before GROUP BY, and both clauses are still filled.
    auto p = ParseOracle(u"SELECT a FROM t HAVING c > 1 GROUP BY a");
    ASSERT_EQ(p->result, 0);
    EXPECT_EQ(p->Query()->groupClause->Count(), 1);
    EXPECT_NE(p->Query()->havingClause, nullptr);

    auto plain = ParseOracle(u"SELECT a FROM t");
    ASSERT_EQ(plain->result, 0);
    // Clauses that are absent get no holder.
    EXPECT_EQ(plain->Query()->_groupClausenode, nullptr);
    EXPECT_EQ(plain->Query()->_havingClauseNode, nullptr);
    EXPECT_EQ(plain->Query()->_intoclauseNode, nullptr);

    auto onlyHaving = ParseOracle(u"SELECT a FROM t HAVING c > 1");
    ASSERT_EQ(onlyHaving->result, 0);
    // HAVING alone makes no GROUP BY holder, so the presence of one clause says nothing about the
    // other.
    EXPECT_EQ(onlyHaving->Query()->_groupClausenode, nullptr);

    auto tree = ParseOracle(u"SELECT a FROM t START WITH a = 1 CONNECT BY NOCYCLE PRIOR a = b");
    ASSERT_EQ(tree->result, 0);
    auto* h = dynamic_cast<TLz_hierarchial_query_clause*>(tree->Query()->hierarchial_query_clause);
    ASSERT_NE(h, nullptr);
    // Records that START WITH was written before CONNECT BY.
    EXPECT_TRUE(h->_beginstartwith);
    EXPECT_EQ(h->_stNoCycle->SourceCode, u"NOCYCLE");
    // The hierarchy clause has to precede GROUP BY; the reverse order does not parse.
    EXPECT_EQ(ParseOracle(u"SELECT a FROM t GROUP BY a CONNECT BY a = b")->result, 1);
}

TEST(OracleGrammar, JoinsGroupToTheLeftAndKeepTheirText)
{
    auto p = ParseOracle(u"SELECT 1 FROM a LEFT OUTER JOIN b ON a.x = b.x JOIN c USING (y, z), d CROSS JOIN e");
    ASSERT_EQ(p->result, 0);
    TLz_List* from = p->Query()->fromClause;
    ASSERT_EQ(from->Count(), 2);
    // The top node is the last join written. Here it joins c to the result of "a LEFT OUTER JOIN
    // b", which is its larg, so reading the joins in source order means going down larg first.
    auto* outer = dynamic_cast<TLz_JoinExpr*>(from->NodeAt(0));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->jointype, JOIN_INNER);
    auto* inner = dynamic_cast<TLz_JoinExpr*>(outer->larg);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->jointype, JOIN_LEFTOUTER);
    EXPECT_EQ(inner->_join_type->token2->SourceCode, u"OUTER");
    EXPECT_EQ(dynamic_cast<TLz_JoinQual*>(outer->quals)->joinqualtype, 1);
    // The qualified name calls the base class version even if the join overrides it. That version
    // keeps the spacing of the source, as the space in "(y, z)" shows.
    EXPECT_EQ(Utf8(outer->TLz_Node::GetAsText()), "a LEFT OUTER JOIN b ON a.x = b.x JOIN c USING (y, z)");
    EXPECT_EQ(dynamic_cast<TLz_JoinExpr*>(from->NodeAt(1))->jointype, JOIN_CROSS);
    EXPECT_EQ(ParseOracle(u"SELECT 1 FROM t NATURAL LEFT JOIN u")->result, 1);
}

TEST(OracleGrammar, AnalyticClause)
{
    auto p = ParseOracle(u"SELECT sum(DISTINCT x) OVER (PARTITION BY y ORDER BY z ROWS BETWEEN UNBOUNDED PRECEDING "
                         u"AND CURRENT ROW), rank() OVER () FROM t");
    ASSERT_EQ(p->result, 0);
    TLz_List* targets = p->Query()->targetList;
    auto call = [&](int i) {
        return dynamic_cast<TLz_FuncCall*>(AsExpr(dynamic_cast<TLz_ResTarget*>(targets->NodeAt(i))->val)->lexpr);
    };
    TLz_AnalyticFunction* over = call(0)->analyticFunction();
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(call(0)->agg_distinct);
    EXPECT_EQ(over->_stOver->SourceCode, u"OVER");
    EXPECT_EQ(over->_partitionExprList->Count(), 1);
    EXPECT_EQ(over->_sortclause->list1->Count(), 1);
    ASSERT_NE(over->_ndWindAggr, nullptr);
    EXPECT_EQ(over->_ndWindAggr->token1->SourceCode, u"ROWS");
    // BETWEEN, UNBOUNDED, PRECEDING, AND, CURRENT and ROW make 6; ROWS is apart, as token1 of the
    // holder.
    EXPECT_EQ(over->_ndWindAggr->node1->RawTokenCount(), 6);
    CountingTokens walk;
    call(0)->Iterate(&walk);
    // Every token of the call once: sum ( DISTINCT x ) gives 5, OVER and its parenthesis 7,
    // PARTITION BY y 10, ORDER BY z 13, ROWS 14, the frame 20 and the closing parenthesis 21.
    EXPECT_EQ(walk.count, 21);
    ASSERT_NE(call(1)->analyticFunction(), nullptr);
    // An empty OVER () still makes the analytic node, but its lists are null.
    EXPECT_EQ(call(1)->analyticFunction()->_partitionExprList, nullptr);
    EXPECT_EQ(ParseOracle(u"SELECT TRIM(s) OVER () FROM t")->result, 1);
}

TEST(OracleGrammar, WithClause)
{
    const char16_t* text = u"WITH x (a, b) AS (SELECT 1, 2 FROM dual), y AS (SELECT 3 FROM dual) SELECT a FROM x, y";
    auto p = ParseOracle(text);
    ASSERT_EQ(p->result, 0);
    TLz_SelectStmt* q = p->Query();
    ASSERT_NE(q->_stWith, nullptr);
    ASSERT_EQ(q->_lstCommon_table_expressions->Count(), 2);
    auto* first = dynamic_cast<TLz_Common_table_expression*>(q->_lstCommon_table_expressions->NodeAt(0));
    EXPECT_EQ(first->_lstNamelist->Count(), 2);
    EXPECT_EQ(q->_lstCommon_table_expressions->NodeAt(1)->TokenBefore->SourceCode, u",");
    CountingTokens walk;
    q->Iterate(&walk);
    // Counts the tokens of the text that carry meaning, leaving out spacing. The text has no
    // semicolon, so all of them belong to the query and the walk must reach the same number.
    int solid = 0;
    for (int i = 0; i < p->tokens->Count(); ++i)
        solid += p->tokens->GetItem(i)->IsSolidToken() ? 1 : 0;
    EXPECT_EQ(walk.count, solid);
    EXPECT_EQ(ParseOracle(u"SELECT * FROM (WITH z AS (SELECT 1 FROM dual) SELECT * FROM z)")->result, 0);
}

TEST(OracleGrammar, DeepNestingIsReportedAsStackOverflow)
{
    std::u16string text = u"SELECT 1 FROM t WHERE ";
    // Each open parenthesis waits on the parser's stack until its partner arrives, so 2000 of them
    // pass its limit. The text is otherwise valid, which leaves the depth as the sole cause of the
    // one error.
    text += std::u16string(2000, u'(') + u"a = 1" + std::u16string(2000, u')');
    auto p = ParseOracle(text);
    EXPECT_EQ(p->result, 1);
    EXPECT_EQ(p->stmt.CountErrors(u"yyparse stack overflow"), 1);
}

TEST(OracleGrammar, LongConditionChainsAreWalkedWithoutDeepRecursion)
{
    std::u16string cond = u"a0 = 0";
    // Builds 10000 terms in all. Only single digits are used, cycling by i % 10 and i % 7, so the
    // second term is "a1 = 1".
    for (int i = 1; i < 10000; ++i)
        cond += u" OR a" + std::u16string(1, u'0' + i % 10) + u" = " + std::u16string(1, u'0' + i % 7);
    auto p = ParseOracle(Where(cond));
    ASSERT_EQ(p->result, 0);
    TLzCustomExpression* e = WhereExpr(*p);
    EXPECT_EQ(e->oper, Expr_OR);
    const std::u16string text = e->AsText();
    // The rebuilt text writes the operator in lower case, although the source has OR.
    EXPECT_EQ(text.substr(0, 15), u"a0 = 0 or a1 = ");
    EXPECT_EQ(e->GetStartToken()->SourceCode, u"a0");
    EXPECT_NE(e->GetEndToken(), nullptr);
    // The semantic pass has to cope with the same length as the text and token walks before it.
    e->doParse(&p->stmt, elWhere, true, nullptr);
    EXPECT_TRUE(p->stmt.errors.empty());

    std::u16string list = u"x IN (0";
    for (int i = 1; i < 10000; ++i)
        list += u", " + std::u16string(1, u'0' + i % 10);
    auto in = ParseOracle(Where(list + u")"));
    ASSERT_EQ(in->result, 0);
    // The comma chain nests on the right, one level for each further item, so a walk that called
    // itself for every link would go nearly 10000 calls deep.
    WhereExpr(*in)->doParse(&in->stmt, elWhere, true, nullptr);
    EXPECT_TRUE(in->stmt.errors.empty());
    const std::u16string inText = WhereExpr(*in)->AsText();
    EXPECT_EQ(inText.substr(0, 12), u"x IN (0,1,2,");
    // "x IN " is 5 characters, the parentheses 2, then come 10000 digits and 9999 commas with no
    // spaces, so a lost or repeated item changes the size.
    EXPECT_EQ(inText.size(), 5u + 2u + 10000u + 9999u);
}

}  // namespace

// The query forms' parse nodes: USING keeps its keyword as the sort item's order word (the
// operator itself stays unstored), DISTINCT ON its expressions and raw tokens, a subquery its
// restriction holder, and a star between name parts its place among the parts.
TEST(OracleGrammar, QueryFormsBuildTheirNodes)
{
    auto sorted = ParseOracle(u"SELECT a FROM t ORDER BY a USING <");
    ASSERT_EQ(sorted->result, 0);
    ASSERT_NE(sorted->Query()->_sortclauseNode, nullptr);
    auto* item = dynamic_cast<TLz_SortGroupBy*>(sorted->Query()->_sortclauseNode->list1->NodeAt(0));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->useOp, nullptr);
    EXPECT_EQ(Utf8(item->useOp->SourceCode), "USING");

    auto distinct = ParseOracle(u"SELECT DISTINCT ON (a, b) a FROM t");
    ASSERT_EQ(distinct->result, 0);
    TLz_SelectDistinct* d = distinct->Query()->SelectDistinct;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DistinctType, dtDistinctOn);
    ASSERT_NE(d->exprlist, nullptr);
    EXPECT_EQ(d->exprlist->Count(), 2);
    // DISTINCT, ON and the two parentheses; the expressions and the comma between them are not
    // among these tokens.
    ASSERT_EQ(d->RawTokenCount(), 4);
    EXPECT_EQ(Utf8(d->RawToken(1)->SourceCode), "ON");
    EXPECT_EQ(Utf8(d->RawToken(3)->SourceCode), ")");

    // The kind is 1 for READ ONLY and 2 for CHECK OPTION, and the name is the constraint's, empty
    // if none is given. That name is also a raw token: WITH CHECK OPTION CONSTRAINT ck counts 5.
    struct Restriction {
        const char16_t* text;
        int kind;
        const char* name;
        int rawTokens;
    };
    for (const Restriction& r : {Restriction{u"(SELECT a FROM t WITH READ ONLY)", 1, "", 3},
                                 Restriction{u"(SELECT a FROM t WITH CHECK OPTION CONSTRAINT ck)", 2, "ck", 5}}) {
        SCOPED_TRACE(Utf8(r.text));
        auto p = ParseOracle(r.text);
        ASSERT_EQ(p->result, 0);
        TLz_DummyNode* h = p->Query()->_ndSubqueryRestrictionClause;
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->int1, r.kind);
        EXPECT_EQ(Utf8(h->str1), r.name);
        EXPECT_EQ(h->RawTokenCount(), r.rawTokens);
        // The restriction stands inside the parentheses, and the pair is still counted once on the
        // query.
        EXPECT_EQ(p->Query()->subqueryNested, 1);
    }

    auto star = ParseOracle(u"SELECT a.b.c.*.d FROM t");
    ASSERT_EQ(star->result, 0);
    EXPECT_EQ(Shape(dynamic_cast<TLz_ResTarget*>(star->Query()->targetList->NodeAt(0))->val), "a.b.c.*.d");
    // The star is accepted after three names but not after two, so the number of parts before it
    // matters.
    EXPECT_NE(ParseOracle(u"SELECT a.b.*.c FROM t")->result, 0);
}
