// The DB2 grammar: the trees of queries, their tails and set operations, expressions and calls,
// data changes and table definitions, and the statements it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Db2TestSupport.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2DdlActions.h"
#include "dialects/db2/Db2PlNodes.h"
#include "dialects/db2/Db2SqlParser.h"
#include "dialects/db2/Db2TableRefs.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "dialects/db2/Db2MergeWhenClause.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "statements/SelectStatement.h"
#include "tree/ClauseNodes.h"
#include "tree/DdlNodes.h"
#include "tree/DottedName.h"
#include "model/DmlNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/QueryNodes.h"
#include "tree/ObjectDdlNodes.h"
#include "tree/SmallNodes.h"
#include "tree/TableSample.h"
#include "tree/ValueClause.h"
#include "tree/ValueNodes.h"

using namespace db2;

namespace {

// An expression's grouping in brackets: {left op right}, {op right} or {left op}.
std::u16string Grouped(TLz_Node* n)
{
    // A null node, or one that is not an expression, ends the recursion at the test below, so
    // callers can pass any child pointer.
    TLzCustomExpression* e = AsExpr(n);
    // These kinds are leaves here and print as their own text, which keeps a constant of several
    // words in one piece: CURRENT DATE - 30 DAYS gives {CURRENT DATE - {30 DAYS}}.
    if (!e || e->oper == Expr_Const || e->oper == Expr_Attr || e->oper == Expr_FuncCall || e->oper == Expr_subquery ||
        e->oper == Expr_isoftype_list)
        return n ? n->AsText() : u"";
    // Parentheses around one operand keep their round brackets, with the grouping inside still
    // visible: (a + 1) becomes ({a + 1}). A parenthesis node with a right operand goes on to the
    // braces below.
    if (e->oper == Expr_Parenthesis && !e->rexpr) return u"(" + Grouped(e->lexpr) + u")";
    std::u16string s;
    // Puts one space between parts and skips empty ones, so that a missing operand leaves no
    // double space.
    const auto add = [&s](const std::u16string& part) {
        if (!part.empty()) s += (s.empty() ? u"" : u" ") + part;
    };
    if (e->lexpr) add(Grouped(e->lexpr));
    if (e->opname) add(e->opname->SourceCode);
    // The raw tokens follow the operator token, so an operator of several words prints in full.
    // Where a node keeps its first word in both places, the word comes out twice, which is why the
    // expected strings have NOT NOT LIKE and AT AT TIME ZONE.
    for (int i = 0; i < e->RawTokenCount(); ++i) add(e->RawToken(i)->SourceCode);
    if (e->rexpr) add(Grouped(e->rexpr));
    return u"{" + s + u"}";
}

// The WHERE condition, else the first select-list item.
TLz_Node* Probe(const Db2Parsed& p)
{
    // The condition wins, so in a case with WHERE the select list, usually x, is just filler. In a
    // case without one the first item is what gets checked: in "SELECT a % b * c, a ^ b" the
    // second item has only to parse. The query is used without a null check, so callers test the
    // parse result first.
    if (p.query->whereClause) return p.query->whereClause;
    auto* target = dynamic_cast<TLz_ResTarget*>(p.query->targetList->NodeAt(0));
    return target ? target->val : nullptr;
}

// Special registers, date constants and host variables with their indicators are constants of
// their own kind, holding every word; LIKE builds a LIKE expression.
TEST(Db2Grammar, ConstantsAndLikeKeepTheirKind)
{
    const struct {
        const char16_t* text;
        // The tag on the constant node, which tells a register from a date or a host variable; the
        // expression around it has the same kind for all of them.
        TNodeTag kind;
        const char16_t* value;  // the value token, or nullptr when the constant has none
        // Every token counts, the value token and the punctuation included: NEXT VALUE FOR s.q is
        // 6, because s, the dot and q are three.
        int words;
    } cases[] = {
        {u"SELECT CURRENT DATE FROM t", T_Db2SpecialRegister, u"CURRENT", 2},
        {u"SELECT CURRENT_TIMESTAMP FROM t", T_Db2SpecialRegister, u"CURRENT_TIMESTAMP", 1},
        {u"SELECT CURRENT LOCK TIMEOUT FROM t", T_Db2SpecialRegister, u"CURRENT", 3},
        {u"SELECT CURRENT DEFAULT TRANSFORM GROUP FROM t", T_Db2SpecialRegister, u"CURRENT", 4},
        {u"SELECT CURRENT CLIENT_USERID FROM t", T_Db2SpecialRegister, u"CURRENT", 2},
        {u"SELECT CLIENT APPLNAME FROM t", T_Db2SpecialRegister, u"CLIENT", 2},
        {u"SELECT DATE '2020-01-01' FROM t", T_OracleDate, u"'2020-01-01'", 2},
        {u"SELECT :h INDICATOR :i FROM t", T_BindV, nullptr, 3},
        {u"SELECT :h :i FROM t", T_BindV, nullptr, 2},
        {u"SELECT NEXT VALUE FOR s.q FROM t", T_Db2SequenceValue, nullptr, 6},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        TLzCustomExpression* e = AsExpr(Probe(p));
        // A constant is two nodes: an expression of kind Expr_Const, and the node with the value
        // as its left operand.
        ASSERT_TRUE(e && e->oper == Expr_Const) << Utf8(c.text);
        auto* k = dynamic_cast<TLz_Const*>(e->lexpr);
        ASSERT_NE(k, nullptr) << Utf8(c.text);
        EXPECT_EQ(k->valtype, c.kind) << Utf8(c.text);
        // A missing value token is compared as empty text, so the nullptr rows of the table also
        // check that no token was set.
        EXPECT_EQ(k->valtoken ? k->valtoken->SourceCode : u"", c.value ? c.value : u"") << Utf8(c.text);
        EXPECT_EQ(k->RawTokenCount(), c.words) << Utf8(c.text);
    }
    // ESCAPE goes into the right operand: the LIKE expression holds a on its left, and on its
    // right an expression of kind Expr_Escape with the pattern and the escape character.
    Db2Parsed like(u"SELECT x FROM t WHERE a LIKE 'x%' ESCAPE '!'");
    ASSERT_EQ(like.result, 0);
    TLzCustomExpression* e = AsExpr(Probe(like));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->oper, Expr_Like);
    ASSERT_NE(AsExpr(e->rexpr), nullptr);
    EXPECT_EQ(AsExpr(e->rexpr)->oper, Expr_Escape);
}

TEST(Db2Grammar, ExpressionsGroupAsDb2ReadsThem)
{
    // Each row fixes a precedence of this grammar, and several differ from what general SQL habit
    // suggests, so a change to one operator's rank can break rows that seem to be about another.
    // To read a row, the innermost braces bind first: a OR b AND NOT c gives {a OR {b AND {NOT
    // c}}}.
    struct Case {
        const char16_t* text;
        // Written in the notation of Grouped: braces are added by the test, round brackets come
        // from the text.
        const char16_t* grouped;
    } cases[] = {
        {u"SELECT x FROM t WHERE a OR b AND NOT c", u"{a OR {b AND {NOT c}}}"},
        {u"SELECT x FROM t WHERE a + b * c = d || e", u"{{a + {b * c}} = {d || e}}"},
        {u"SELECT x FROM t WHERE a BETWEEN b AND c AND d", u"{{a BETWEEN {b AND c}} AND d}"},
        {u"SELECT x FROM t WHERE a NOT LIKE 'x%' ESCAPE '!'", u"{a NOT NOT LIKE {'x%' ESCAPE '!'}}"},
        {u"SELECT x FROM t WHERE a IS NOT NULL OR b NOT IN (1, 2)", u"{{a IS NOT NULL} OR {b NOT NOT IN ({1 , 2})}}"},
        {u"SELECT CURRENT DATE - 30 DAYS FROM t", u"{CURRENT DATE - {30 DAYS}}"},
        {u"SELECT - a * b FROM t", u"{{- a} * b}"},
        {u"SELECT a CONCAT b FROM t", u"{a CONCAT b}"},
        {u"SELECT NEXT VALUE FOR s.q + 1 FROM t", u"{NEXT VALUE FOR s.q + 1}"},
        {u"SELECT PREVIOUS VALUE FOR q FROM t", u"PREVIOUS VALUE FOR q"},
        {u"SELECT x FROM t WHERE client = 1", u"{client = 1}"},
        {u"SELECT EXTRACT(EPOCH FROM ts) + EXTRACT() FROM t", u"{EXTRACT( EPOCH FROM ts) + EXTRACT()}"},
        {u"SELECT EXTRACT('dow' FROM ts) FROM t", u"EXTRACT( 'dow' FROM ts)"},
        {u"SELECT EXTRACT(:f FROM ts) FROM t", u"EXTRACT( :f FROM ts)"},
        {u"SELECT a + ts AT TIME ZONE 'UTC' FROM t", u"{a + {ts AT AT TIME ZONE 'UTC'}}"},
        {u"SELECT - ts AT TIME ZONE tz FROM t", u"{{- ts} AT AT TIME ZONE tz}"},
        {u"SELECT :h INDICATOR :i + :j :k FROM t", u"{:h INDICATOR :i + :j :k}"},
        {u"SELECT DATE '2020-01-01' + 1 DAY FROM t", u"{DATE '2020-01-01' + {1 DAY}}"},
        {u"SELECT CURRENT MAINTAINED TABLE TYPES FOR OPTIMIZATION FROM t",
         u"CURRENT MAINTAINED TABLE TYPES FOR OPTIMIZATION"},
        {u"SELECT x FROM t WHERE a LIKE b || 'x' OR c", u"{{a LIKE {b || 'x'}} OR c}"},
        {u"SELECT a % b * c, a ^ b FROM t", u"{{a % b} * c}"},
        {u"SELECT x % - y FROM t", u"{{x %} - y}"},
        {u"SELECT x || FROM t", u"{x ||}"},
        {u"SELECT x || - y FROM t", u"{x || {- y}}"},
        {u"SELECT x ^ + y FROM t", u"{{x ^} + y}"},
        {u"SELECT x % ^ y FROM t", u"{x % {^ y}}"},
        {u"SELECT - a ^ b FROM t", u"{{- a} ^ b}"},
        {u"SELECT % a + b FROM t", u"{{% a} + b}"},
        {u"SELECT x FROM t WHERE a (+) = b", u"{{a (+)} = b}"},
        {u"SELECT x FROM t WHERE a = b SELECTIVITY 0.5", u"{{a = b} SELECTIVITY 0.5}"},
        {u"SELECT x FROM t WHERE a = 1 OR b = 2 SELECTIVITY 1", u"{{{a = 1} OR {b = 2}} SELECTIVITY 1}"},
        {u"SELECT x FROM t WHERE a = ANY (1, 2) AND b <> ALL (3)", u"{{a = ({1 , 2})} AND {b <> (3)}}"},
        {u"SELECT CURSOR (SELECT a FROM t) FROM u", u"{CURSOR}"},
        {u"SELECT x FROM t WHERE v IS OF (INTEGER, ONLY shape)", u"{v IS OF ( INTEGER, ONLY shape )}"},
        {u"SELECT x FROM t WHERE v IS NOT OF DYNAMIC TYPE (circle) AND w = 1",
         u"{{v IS NOT OF DYNAMIC TYPE ( circle )} AND {w = 1}}"},
        // The two-character comparisons bind tighter than < and >; = groups to the right.
        {u"SELECT x FROM t WHERE a < b >= c", u"{a < {b >= c}}"},
        {u"SELECT x FROM t WHERE a = b = c", u"{a = {b = c}}"},
        // A positive predicate binds tighter than =, a negated one takes the comparison.
        {u"SELECT x FROM t WHERE x = y IN (1, 2)", u"{x = {y IN ({1 , 2})}}"},
        {u"SELECT x FROM t WHERE x = y NOT IN (1, 2)", u"{{x = y} NOT NOT IN ({1 , 2})}"},
        {u"SELECT x FROM t WHERE a IN b + 1", u"{a IN {b + 1}}"},
        {u"SELECT x FROM t WHERE a IN b = c", u"{{a IN b} = c}"},
        // CONCAT is looser than OR.
        {u"SELECT x FROM t WHERE a OR b CONCAT c", u"{{a OR b} CONCAT c}"},
        {u"SELECT x FROM t WHERE a CONCAT b OR c", u"{a CONCAT {b OR c}}"},
        // The upper bound goes on over arithmetic; a comparison takes the whole predicate.
        {u"SELECT x FROM t WHERE a BETWEEN b AND c + 1 < d", u"{{a BETWEEN {b AND {c + 1}}} < d}"},
        {u"SELECT x FROM t WHERE a NOT BETWEEN b AND c || d = e", u"{{a NOT NOT BETWEEN {b AND {c || d}}} = e}"},
        // The pattern goes on over the tighter operators; ESCAPE starts the escape part.
        {u"SELECT x FROM t WHERE a LIKE b IN (c) < d", u"{{a LIKE {b IN (c)}} < d}"},
        {u"SELECT x FROM t WHERE a LIKE b || c ESCAPE d || e", u"{a LIKE {{b || c} ESCAPE {d || e}}}"},
        {u"SELECT x FROM t WHERE NOT a = b", u"{NOT {a = b}}"},
        // Attributes of a structured value: after a call, and after an expression in parentheses.
        {u"SELECT f(x).y FROM t", u"{f(x) . y}"},
        {u"SELECT f(x)..y FROM t", u"{f(x) .. y}"},
        {u"SELECT f(x)..g(y) FROM t", u"{f(x) .. g(y)}"},
        {u"SELECT (a)..b FROM t", u"{(a) .. b}"},
        {u"SELECT (a + 1)..g() FROM t", u"{({a + 1}) .. g()}"},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        // The query is checked apart from the result, because a text can be read with result 0 and
        // leave no query, and Probe would then follow a null pointer.
        ASSERT_NE(p.query, nullptr) << Utf8(c.text);
        // For rows with several select items, just the first is compared.
        EXPECT_EQ(Utf8(Grouped(Probe(p))), Utf8(c.grouped)) << Utf8(c.text);
    }
}

// In a select list "=" assigns (the item's own "=", outside parentheses); in a condition it compares.
TEST(Db2Grammar, SelectItemEqualsAssigns)
{
    // CONCAT binds looser than "=", so a = b CONCAT c = d has CONCAT at the top, of kind
    // Expr_Other, with an assignment on each side. The plain chain a = b = c groups to the right,
    // so its right operand is an assignment too.
    const struct {
        const char16_t* text;
        // The kind of the outermost operator of the probed expression.
        TLzOpType top;
        TLzOpType right;  // the kind of the right operand, Expr_Unknown to skip
    } cases[] = {
        {u"SELECT a = 1 FROM t", Expr_Assign, Expr_Const},
        {u"SELECT a = b = c FROM t", Expr_Assign, Expr_Assign},
        {u"SELECT a = b CONCAT c = d FROM t", Expr_Other, Expr_Assign},
        {u"SELECT a = (b = c) FROM t", Expr_Assign, Expr_Parenthesis},
        {u"SELECT a < b FROM t", Expr_Comparison, Expr_Attr},
        {u"SELECT x FROM t WHERE a = 1", Expr_Comparison, Expr_Const},
        {u"SELECT a || b FROM t", Expr_OP, Expr_Attr},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        TLzCustomExpression* e = AsExpr(Probe(p));
        ASSERT_NE(e, nullptr) << Utf8(c.text);
        EXPECT_EQ(e->oper, c.top) << Utf8(c.text);
        // Every row has an operator with two operands, so the right one must be an expression
        // before its kind can be read.
        ASSERT_NE(AsExpr(e->rexpr), nullptr) << Utf8(c.text);
        EXPECT_EQ(AsExpr(e->rexpr)->oper, c.right) << Utf8(c.text);
    }
    // Inside parentheses the item's "=" is a comparison again.
    Db2Parsed paren(u"SELECT a = (b = c) FROM t");
    // From the assignment to its right operand, the parentheses, and from there to what they
    // enclose. The links go unchecked because the loop has already asserted that the same text
    // parses and has that right operand.
    TLzCustomExpression* inner = AsExpr(AsExpr(AsExpr(Probe(paren))->rexpr)->lexpr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->oper, Expr_Comparison);
}

// A name's parts follow a dot, a double dot or an arrow: the first separator is the name's own,
// each later one stands before its part.
TEST(Db2Grammar, NamesTakeTheirSeparators)
{
    // The first name and the parts after it are listed apart because the node stores them apart:
    // a.b.c is relname a with parts b and c.
    const struct {
        const char16_t* text;
        const char16_t* first;
        // A star counts as a part like any other, so s.t.* has the parts t and *.
        std::vector<std::u16string> parts;
        const char16_t* separator;
        const char16_t* later;  // the separator before the last part, when there are two parts more
    } cases[] = {
        {u"SELECT a.b.c FROM t", u"a", {u"b", u"c"}, u".", u"."},
        {u"SELECT a->b FROM t", u"a", {u"b"}, u"->", nullptr},
        {u"SELECT a..b FROM t", u"a", {u"b"}, u"..", nullptr},
        {u"SELECT s.t.* FROM t", u"s", {u"t", u"*"}, u".", u"."},
        {u"SELECT a.b->c FROM t", u"a", {u"b", u"c"}, u".", u"->"},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        TLzCustomExpression* e = AsExpr(Probe(p));
        // Like a constant, a name is an expression with the real node as its left operand, here of
        // kind Expr_Attr.
        ASSERT_TRUE(e && e->oper == Expr_Attr) << Utf8(c.text);
        auto* name = dynamic_cast<TLz_Attr*>(e->lexpr);
        ASSERT_TRUE(name && name->relname && name->PartCount() > 0) << Utf8(c.text);
        EXPECT_EQ(Utf8(name->relname->SourceCode), Utf8(c.first)) << Utf8(c.text);
        // Checked before the loop, so that Part(i) is not asked for an index past the end.
        ASSERT_EQ(name->PartCount(), static_cast<int>(c.parts.size())) << Utf8(c.text);
        for (std::size_t i = 0; i < c.parts.size(); ++i)
            EXPECT_EQ(Utf8(name->Part(static_cast<int>(i))->SourceCode), Utf8(c.parts[i])) << Utf8(c.text);
        ASSERT_NE(name->TokenSep(), nullptr) << Utf8(c.text);
        EXPECT_EQ(Utf8(name->TokenSep()->SourceCode), Utf8(c.separator)) << Utf8(c.text);
        if (c.later) {
            // The second separator is not in the name node but hangs on the part it precedes: in
            // a.b->c the name's own separator is the first dot, and the arrow is found before c.
            TSourceToken* before = name->Part(name->PartCount() - 1)->TokenBefore();
            ASSERT_NE(before, nullptr) << Utf8(c.text);
            EXPECT_EQ(Utf8(before->SourceCode), Utf8(c.later)) << Utf8(c.text);
        }
    }
}

TEST(Db2Grammar, CallsKeepTheirWindowAndSpecialForms)
{
    // One query holds all five calls, so the test also shows that a window with its own commas and
    // BETWEEN ... AND does not run into the next select item.
    Db2Parsed p(u"SELECT ROW_NUMBER() OVER (PARTITION BY d ORDER BY s DESC ROWS BETWEEN UNBOUNDED PRECEDING AND "
                u"CURRENT ROW), CAST(s AS DECIMAL(9, 2)), DATE(ts), COUNT(DISTINCT a), COUNT(*) FROM t");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    // In the order of the select list. CAST and DATE are words with other uses in SQL, and here
    // they have to come out as ordinary calls with a name.
    const char* calls[] = {"ROW_NUMBER", "CAST", "DATE", "COUNT", "COUNT"};
    for (int i = 0; i < 5; ++i) {
        auto* target = dynamic_cast<TLz_ResTarget*>(p.query->targetList->NodeAt(i));
        ASSERT_NE(target, nullptr);
        TLzCustomExpression* e = AsExpr(target->val);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->oper, Expr_FuncCall) << i;
        auto* call = dynamic_cast<TLz_FuncCall*>(e->lexpr);
        ASSERT_NE(call, nullptr) << i;
        EXPECT_EQ(Utf8(call->funcname()->AsText()), calls[i]) << i;
    }
    // The casts are chained without checks, which rests on the loop above having asserted each of
    // them for item 0.
    auto* first = dynamic_cast<TLz_FuncCall*>(AsExpr(dynamic_cast<TLz_ResTarget*>(p.query->targetList->NodeAt(0))->val)->lexpr);
    // The OVER part hangs on the call itself, so a caller finds out whether a call is a window
    // function by testing this for null.
    EXPECT_NE(first->analyticFunction(), nullptr);
}

// A window may have its frame without an order; a join in parentheses may have a correlation
// name of its own; NATURAL JOIN has no condition.
TEST(Db2Grammar, FramesWithoutOrderAndJoinsOfTheirOwnKind)
{
    // ROWS follows PARTITION BY directly, with no ORDER BY between, so the window's order must
    // stay null while its frame is filled.
    Db2Parsed frame(u"SELECT SUM(x) OVER (PARTITION BY a ROWS UNBOUNDED PRECEDING) FROM t");
    ASSERT_EQ(frame.result, 0) << Utf8(frame.errors);
    auto* call = dynamic_cast<TLz_FuncCall*>(
        AsExpr(dynamic_cast<TLz_ResTarget*>(frame.query->targetList->NodeAt(0))->val)->lexpr);
    ASSERT_TRUE(call && call->analyticFunction());
    EXPECT_EQ(call->analyticFunction()->_sortclause, nullptr);
    ASSERT_NE(call->analyticFunction()->_ndWindAggr, nullptr);
    // The frame's first token tells which unit it is counted in; it is compared by token code, not
    // by text.
    EXPECT_EQ(call->analyticFunction()->_ndWindAggr->token1->TokenCode, RW_ROWS);

    // A join in parentheses has a kind of its own, JOIN_NESTED, whichever join stands inside. Its
    // correlation name is found with and without AS, and with a column list.
    const struct {
        const char16_t* text;
        TJoinType kind;
        bool alias;
    } joins[] = {
        {u"SELECT a FROM t NATURAL JOIN u", JOIN_NATURAL, false},
        {u"SELECT a FROM (t JOIN u ON t.id = u.id) AS j", JOIN_NESTED, true},
        {u"SELECT a FROM (t JOIN u ON t.id = u.id) j (x, y)", JOIN_NESTED, true},
    };
    for (const auto& c : joins) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        // The join itself is the first entry of FROM, not a table reference, so code that expects
        // a table there has to be ready for this type.
        auto* join = dynamic_cast<TLz_JoinExpr*>(p.query->fromClause->NodeAt(0));
        ASSERT_NE(join, nullptr) << Utf8(c.text);
        EXPECT_EQ(join->jointype, c.kind) << Utf8(c.text);
        // Compared both ways: the NATURAL JOIN row fails if an alias appears where none was
        // written.
        EXPECT_EQ(join->newalias != nullptr, c.alias) << Utf8(c.text);
    }
}

// A view's restriction, with or without the name of its constraint, and FORCE before VIEW.
TEST(Db2Grammar, ViewRestrictionsAndForce)
{
    // WITH CASCADED CHECK OPTION gives the same restriction as WITH CHECK OPTION, so that field
    // does not tell the two apart.
    const struct {
        const char16_t* text;
        TViewRestrictionType restriction;
        // Empty when the restriction has no named constraint, and also when there is no
        // restriction at all.
        const char* constraint;
        bool force;
    } cases[] = {
        {u"CREATE VIEW v AS SELECT a FROM t WITH CHECK OPTION CONSTRAINT k", vrtWithCheckOption, "k", false},
        {u"CREATE VIEW v AS SELECT a FROM t WITH CASCADED CHECK OPTION", vrtWithCheckOption, "", false},
        {u"CREATE OR REPLACE VIEW v AS SELECT a FROM t WITH READ ONLY", vrtWithReadOnly, "", false},
        {u"CREATE FORCE VIEW v (a) AS SELECT a FROM t WITH READ ONLY CONSTRAINT r", vrtWithReadOnly, "r", true},
        {u"CREATE OR REPLACE FORCE VIEW v AS SELECT a FROM t", vrtNone, "", true},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        auto* v = dynamic_cast<TLz_CreateViewSqlStatement*>(p.root);
        ASSERT_NE(v, nullptr) << Utf8(c.text);
        EXPECT_EQ(v->ViewRestriction, c.restriction) << Utf8(c.text);
        EXPECT_EQ(Utf8(v->FRestrinctionCntName), c.constraint) << Utf8(c.text);
        // Comparing with fotForce makes a bool, so the rows without FORCE check that the option
        // has some other value.
        EXPECT_EQ(v->ForceOption == fotForce, c.force) << Utf8(c.text);
    }
}

// OFFSET n ROWS, alone or before FETCH FIRST | NEXT: one holder with the words in order; OFFSET
// without a count and ROWS after it stays a correlation name.
TEST(Db2Grammar, OffsetGoesWithTheFetchFirstClause)
{
    // OFFSET alone still fills the FETCH FIRST holder, so the field being set does not mean that
    // FETCH was written. In the last row offset is followed by neither a count nor ROWS and is
    // read as a name for t, which leaves the holder null.
    const struct {
        const char16_t* text;
        const char16_t* words;  // the holder's words, nullptr when there is none
    } cases[] = {
        {u"SELECT a FROM t OFFSET 5 ROWS", u"OFFSET 5 ROWS"},
        {u"SELECT a FROM t ORDER BY a OFFSET 10 ROW FETCH NEXT 5 ROWS ONLY", u"OFFSET 10 ROW FETCH NEXT 5 ROWS ONLY"},
        {u"SELECT a FROM t OFFSET :skip ROWS FETCH FIRST :n ROWS ONLY WITH UR",
         u"OFFSET :skip ROWS FETCH FIRST :n ROWS ONLY"},
        {u"SELECT a FROM t FETCH FIRST ROW ONLY", u"FETCH FIRST ROW ONLY"},
        {u"SELECT a FROM t offset", nullptr},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        TLz_DummyNode* h = p.query->_ndFetchFirst;
        // The row without words just has to leave the holder empty; the checks below would follow
        // a null pointer.
        if (!c.words) {
            EXPECT_EQ(h, nullptr) << Utf8(c.text);
            continue;
        }
        ASSERT_NE(h, nullptr) << Utf8(c.text);
        std::u16string words;
        // The tokens are joined in field order, so this also proves that each word went into the
        // field for its place: "OFFSET 10 ROW FETCH NEXT 5 ROWS ONLY" fills all eight.
        for (TSourceToken* t : {h->token1, h->token2, h->token3, h->token4, h->token5, h->token6, h->token7, h->token8})
            if (t) words += (words.empty() ? u"" : u" ") + t->SourceCode;
        EXPECT_EQ(Utf8(words), Utf8(c.words)) << Utf8(c.text);
        // The count expected follows from the last field in use, tested from the top down: 8 for
        // OFFSET with FETCH and a count, 5 for FETCH FIRST 5 ROWS ONLY, 4 for FETCH FIRST ROW ONLY
        // and 3 for OFFSET 5 ROWS.
        EXPECT_EQ(h->RawTokenCount(), h->token8 ? 8 : h->token6 ? 6 : h->token5 ? 5 : h->token4 ? 4 : 3) << Utf8(c.text);
    }
}

TEST(Db2Grammar, QueryTailsAreFiled)
{
    // Has every tail clause at once, so that one landing in another's field would show.
    Db2Parsed p(u"SELECT a FROM t ORDER BY a FETCH FIRST 5 ROWS ONLY FOR READ ONLY OPTIMIZE FOR 5 ROWS WITH UR");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    ASSERT_NE(p.query->_ndFetchFirst, nullptr);
    // The third word of FETCH FIRST 5 is the count. With an OFFSET in front the same field would
    // hold ROW or ROWS, so the place of the count depends on the form.
    EXPECT_EQ(Utf8(p.query->_ndFetchFirst->token3->SourceCode), "5");
    // FOR READ ONLY shares this field with FOR UPDATE, as the second text shows, so a set field
    // does not by itself mean that rows are locked.
    ASSERT_NE(p.query->forUpdate, nullptr);
    ASSERT_NE(p.query->_ndOptimizeFor, nullptr);
    EXPECT_EQ(p.query->_ndOptimizeFor->token1->TokenCode, RW_OPTIMIZE);
    ASSERT_NE(p.query->_ndIsolationClause, nullptr);
    // The WITH of an isolation clause has a token code of its own, so code that looks for the
    // clause must compare with that one.
    EXPECT_EQ(p.query->_ndIsolationClause->token1->TokenCode, DB2_ISOLATION_WITH);
    EXPECT_EQ(p.query->_ndIsolationClause->token2->TokenCode, RW_UR);
    ASSERT_NE(p.query->_lstRead_update_optimize_isolation, nullptr);
    // Four clauses follow ORDER BY, but the list holds three, the read-only, optimize and
    // isolation clauses; FETCH FIRST is kept apart in its own field.
    EXPECT_EQ(p.query->_lstRead_update_optimize_isolation->Count(), 3);

    Db2Parsed wait(u"SELECT a FROM t FOR UPDATE OF a, b WAIT 5");
    ASSERT_EQ(wait.result, 0) << Utf8(wait.errors);
    auto* f = dynamic_cast<TLz_for_update_clause*>(wait.query->forUpdate);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->waitoption, nullptr);
    // The number after WAIT is stored as an integer, not just as a token.
    EXPECT_EQ(static_cast<TLz_DummyNode*>(f->waitoption)->int1, 5);
}

TEST(Db2Grammar, SetOperationsGroupToTheLeftAndTakeTheTail)
{
    // The operators group strictly from the left, with no higher rank for INTERSECT: ((t UNION ALL
    // u) INTERSECT v) EXCEPT ALL VALUES 1. The outermost node therefore carries the last operator
    // written, and going down larg meets them in reverse order.
    Db2Parsed p(u"SELECT a FROM t UNION ALL SELECT b FROM u INTERSECT SELECT c FROM v EXCEPT ALL VALUES 1 ORDER BY 1");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    EXPECT_EQ(p.query->op, sltExceptAll);
    // ORDER BY belongs to the whole set operation, so it is found on the outermost node and not on
    // the last operand.
    EXPECT_NE(p.query->sortClause, nullptr);
    auto* left = dynamic_cast<TLz_SelectStmt*>(p.query->larg);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->op, sltIntersect);
    auto* leftmost = dynamic_cast<TLz_SelectStmt*>(left->larg);
    ASSERT_NE(leftmost, nullptr);
    EXPECT_EQ(leftmost->op, sltUnionAll);
    // ALL shows in the operator kind, and its token is kept as well.
    EXPECT_NE(leftmost->_all, nullptr);
}

TEST(Db2Grammar, ValuesAndInsertRows)
{
    // The rows stand in a value clause of their own; the query around it has no select list.
    Db2Parsed values(u"VALUES 1, (2, 3)");
    ASSERT_EQ(values.result, 0) << Utf8(values.errors);
    ASSERT_NE(values.query, nullptr);
    // Code that walks a query's select list has to allow for null here, since a VALUES query is
    // still a query node.
    EXPECT_EQ(values.query->targetList, nullptr);
    auto* clause = dynamic_cast<TLz_ValueClause*>(values.query->_ndValueClause);
    ASSERT_NE(clause, nullptr);
    ASSERT_NE(clause->_stValues, nullptr);
    EXPECT_EQ(Utf8(clause->_stValues->SourceCode), "VALUES");
    // Two rows: the bare 1 and the group (2, 3), which counts as one entry.
    ASSERT_EQ(clause->_lstValueList->Count(), 2);
    // The text is built from tokens, so the spaces typed after the commas are gone.
    EXPECT_EQ(Utf8(clause->AsText()), "VALUES 1,(2,3)");
    // INTO is part of the same clause node, so a plain VALUES has to leave it null; the INTO cases
    // further down check the opposite.
    EXPECT_EQ(clause->_stInto, nullptr);

    // Each operand of a set operation is a query of its own around its clause.
    Db2Parsed set(u"VALUES (1, 2) UNION VALUES (3, 4)");
    ASSERT_EQ(set.result, 0) << Utf8(set.errors);
    EXPECT_EQ(set.query->op, sltUnion);
    // Both sides are wrapped alike, so code for set operations can treat a VALUES operand as it
    // treats a SELECT.
    for (TLz_Node* side : {set.query->larg, set.query->rarg}) {
        auto* q = dynamic_cast<TLz_SelectStmt*>(side);
        ASSERT_NE(q, nullptr);
        EXPECT_NE(dynamic_cast<TLz_ValueClause*>(q->_ndValueClause), nullptr);
    }

    Db2Parsed insert(u"INSERT INTO t (a, b) VALUES (1, 2), (3, 4) WITH RR");
    ASSERT_EQ(insert.result, 0) << Utf8(insert.errors);
    auto* i = dynamic_cast<TLz_InsertStmt*>(insert.root);
    ASSERT_NE(i, nullptr);
    ASSERT_NE(i->targetList, nullptr);
    // These are the columns named in parentheses, two of them, and not the rows, of which there
    // are also two.
    EXPECT_EQ(i->targetList->Count(), 2);
    // Rows and a query exclude each other: this stays null for VALUES, and the INSERT ... SELECT
    // at the end of the test fills it.
    EXPECT_EQ(i->selectStmt, nullptr);
    ASSERT_NE(i->_ndIsolationClause, nullptr);

    // VALUES ... INTO as a statement of its own: the value clause carries INTO and its targets,
    // names or host variables.
    const std::pair<const char16_t*, int> intoCases[] = {{u"VALUES CURRENT DATE INTO :d", 1},
                                                         {u"VALUES (1, 'a') INTO :x, y", 2}};
    // The second text mixes a host variable with a plain name, y, and both count as targets.
    for (const auto& [text, targets] : intoCases) {
        Db2Parsed into(text);
        ASSERT_EQ(into.result, 0) << Utf8(text) << Utf8(into.errors);
        ASSERT_NE(into.query, nullptr) << Utf8(text);
        auto* c = dynamic_cast<TLz_ValueClause*>(into.query->_ndValueClause);
        ASSERT_NE(c, nullptr) << Utf8(text);
        ASSERT_NE(c->_stInto, nullptr) << Utf8(text);
        ASSERT_NE(c->_lstVariables, nullptr) << Utf8(text);
        EXPECT_EQ(c->_lstVariables->Count(), targets) << Utf8(text);
        // Both texts have a host variable as their first target, so the colon must follow INTO
        // directly; in the first one this also shows that the words CURRENT DATE did not swallow
        // INTO.
        EXPECT_NE(Utf8(c->AsText()).find(" INTO :"), std::string::npos) << Utf8(c->AsText());
    }
    Db2Parsed noTarget(u"VALUES 1 INTO");
    // INTO has to be followed by at least one target, or the statement is refused as a whole.
    EXPECT_NE(noTarget.result, 0);

    Db2Parsed query(u"INSERT INTO t SELECT a FROM u WITH UR");
    ASSERT_EQ(query.result, 0) << Utf8(query.errors);
    auto* q = dynamic_cast<TLz_InsertStmt*>(query.root);
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q->selectStmt, nullptr);
}

TEST(Db2Grammar, TableDefinition)
{
    // One statement with the parts most likely to disturb each other: an identity with its own
    // parentheses, a comma inside DECIMAL(9, 2), a default, a reference with a delete rule and two
    // table constraints.
    Db2Parsed p(u"CREATE TABLE s.t (id INTEGER NOT NULL GENERATED ALWAYS AS IDENTITY (START WITH 1), "
                u"c CLOB(1M), d DECIMAL(9, 2) WITH DEFAULT 0, p INT REFERENCES u (id) ON DELETE SET NULL, "
                u"CONSTRAINT pk PRIMARY KEY (id), UNIQUE (c)) IN ts INDEX IN its");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* t = dynamic_cast<TLz_CreateTableStmt*>(p.root);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->element_list, nullptr);
    // Four columns and two constraints. The REFERENCES of p belongs to its column and is not an
    // element of its own, and the comma in DECIMAL(9, 2) does not split an element.
    EXPECT_EQ(t->element_list->Count(), 6);
    // IN ts INDEX IN its stands after the closing parenthesis and goes to this field, apart from
    // the elements.
    EXPECT_NE(t->_opt_physical_properties, nullptr);
}

TEST(Db2Grammar, StatementEndsAtOneTerminator)
{
    Db2Parsed p(u"SELECT a FROM t;");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    ASSERT_NE(p.root, nullptr);
    // The semicolon stays with the statement as a token, so its text can be written back from the
    // tree.
    ASSERT_NE(p.root->stTA(), nullptr);
    EXPECT_EQ(Utf8(p.root->stTA()->SourceCode), ";");
}

TEST(Db2Grammar, RefusedForms)
{
    // Some of these sit right next to forms accepted elsewhere: a = b = c groups to the right
    // while a < b < c is refused, and = ANY (1, 2) is read while = ANY b is not. The third text
    // has ORDER BY both inside and outside the parentheses, and the fourth lacks ONLY.
    for (const char16_t* text : {u"SELECT a", u"SELECT a FROM", u"(SELECT a FROM t ORDER BY a) ORDER BY a",
                                 u"SELECT a FROM t FETCH FIRST ROWS", u"CREATE TABLE t (c CLOB(1X))",
                                 // Two < or > in a row; a quantifier with nothing in parentheses.
                                 u"SELECT a FROM t WHERE a < b < c", u"SELECT a FROM t WHERE a = ANY b",
                                 // A window frame that starts after its end can start.
                                 u"SELECT SUM(a) OVER (ORDER BY b ROWS BETWEEN UNBOUNDED FOLLOWING AND CURRENT ROW) FROM t",
                                 u"SELECT SUM(a) OVER (ORDER BY b ROWS BETWEEN 1 PRECEDING AND UNBOUNDED PRECEDING) FROM t",
                                 // A separator without a part after it.
                                 u"SELECT a. FROM t"}) {
        Db2Parsed p(text);
        // Checks that the text is refused, not which message it leaves, so the wording of errors
        // can change freely.
        EXPECT_NE(p.result, 0) << Utf8(text);
    }
}

// A statement nested past the parser's stack is refused with a record, never taken as read: it
// comes back as typed.
TEST(Db2Grammar, TooDeepNestingIsRefused)
{
    // The brackets are balanced and the text would be correct SQL, so the depth of 3000 is the one
    // reason for the refusal.
    std::u16string text = u"SELECT ";
    for (int i = 0; i < 3000; ++i) text += u"(";
    text += u"1";
    for (int i = 0; i < 3000; ++i) text += u")";
    text += u" FROM t";
    Db2Parsed p(text);
    EXPECT_NE(p.result, 0);
    // A refusal without a message would be hard to tell from an empty statement, so the record is
    // required as well as the result.
    EXPECT_FALSE(p.errors.empty());
    // The formatter falls back to the input and adds one line end; none of the 6000 parentheses
    // may be lost or spaced out.
    EXPECT_EQ(Utf8(FormatDb2(text)), Utf8(text + u"\r\n"));
}

TEST(Db2Grammar, AlterTableAlterations)
{
    // Alterations follow one another with no comma between them, so the grammar finds where each
    // ends by the word that starts the next. The last row is the hardest test of that, with four
    // in a row: APPEND, VOLATILE, PCTFREE and DATA CAPTURE.
    struct Case {
        const char16_t* text;
        // One kind for each alteration in source order, so the length of the list is also the
        // number expected.
        std::vector<TLzAlterTableOptionType> kinds;
        // 1 primary key, 2 foreign key, 3 unique, 4 check, 5 a constraint by name, 6 partitioning
        // key, 7 restrict. It is 0 for everything else, DROP COLUMN included, so 0 does not mean
        // that nothing is dropped.
        int dropKind;  // of the last alteration
    } cases[] = {
        {u"ALTER TABLE t ADD COLUMN c INT DROP PRIMARY KEY", {atoAddColumn, atoDropConstraintPK}, 1},
        {u"ALTER TABLE t ADD c VARCHAR(10) NOT NULL WITH DEFAULT ''", {atoAddColumn}, 0},
        {u"ALTER TABLE t ADD CONSTRAINT fk FOREIGN KEY (a) REFERENCES u (id) ON DELETE CASCADE", {atoAddConstraint}, 0},
        {u"ALTER TABLE t ADD RESTRICT ON DROP", {atoDb2RestrictOnDrop}, 0},
        {u"ALTER TABLE t ALTER c SET NOT NULL", {atoAlterColumn}, 0},
        {u"ALTER TABLE t ALTER COLUMN c SET DATA TYPE DECIMAL(11, 2)", {atoAlterColumn}, 0},
        {u"ALTER TABLE t ALTER CHECK k ENABLE QUERY OPTIMIZATION NOT ENFORCED", {atoAlterConstraintCheck}, 0},
        {u"ALTER TABLE t ALTER FOREIGN KEY k NOT ENFORCED", {atoAlterConstraintFK}, 0},
        {u"ALTER TABLE t RENAME COLUMN a TO b", {atoRenameColumn}, 0},
        {u"ALTER TABLE t DROP COLUMN c", {atoDropColumn}, 0},
        {u"ALTER TABLE t DROP FOREIGN KEY fk", {atoDropConstraintFK}, 2},
        {u"ALTER TABLE t DROP UNIQUE u1", {atoDropConstraintUnique}, 3},
        {u"ALTER TABLE t DROP CHECK k", {atoDropConstraintCheck}, 4},
        {u"ALTER TABLE t DROP CONSTRAINT k", {atoDropConstraint}, 5},
        {u"ALTER TABLE t DROP PARTITIONING KEY", {atoDropConstraintPartitioningKey}, 6},
        {u"ALTER TABLE t DROP RESTRICT ON DROP", {atoDropConstraintRestrict}, 7},
        {u"ALTER TABLE t APPEND ON VOLATILE CARDINALITY PCTFREE 10 DATA CAPTURE CHANGES", {atoDb2Misc, atoDb2Misc, atoDb2Misc, atoDb2Misc}, 0},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        auto* alter = dynamic_cast<TLz_alterTableStmt*>(p.root);
        ASSERT_NE(alter, nullptr) << Utf8(c.text);
        // ASSERT, because the loop and the lookup of the last entry both index by the expected
        // number.
        ASSERT_EQ(alter->_ndAlterOptionList->Count(), static_cast<int>(c.kinds.size())) << Utf8(c.text);
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            auto* a = dynamic_cast<TLzAlterTableOption*>(alter->_ndAlterOptionList->NodeAt(static_cast<int>(i)));
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->atOption, c.kinds[i]) << Utf8(c.text) << " #" << i;
        }
        // Used without a null check, since the loop has just asserted the type of this same entry.
        auto* last = dynamic_cast<TLzAlterTableOption*>(alter->_ndAlterOptionList->NodeAt(static_cast<int>(c.kinds.size()) - 1));
        EXPECT_EQ(last->_Db2DropConstraintKind, c.dropKind) << Utf8(c.text);
    }
    // The first text has a comma between two alterations, the second has no alteration at all.
    for (const char16_t* text : {u"ALTER TABLE t ADD COLUMN c INT, DROP PRIMARY KEY", u"ALTER TABLE t"}) {
        Db2Parsed p(text);
        EXPECT_NE(p.result, 0) << Utf8(text);
    }
}

// The first alteration of an ALTER TABLE.
TLzAlterTableOption* FirstAlteration(const Db2Parsed& p)
{
    // Gives null when the root is another statement, when there is no list, and when the first
    // entry is of another type, so callers can test a single pointer.
    auto* alter = dynamic_cast<TLz_alterTableStmt*>(p.root);
    return alter && alter->_ndAlterOptionList ? dynamic_cast<TLzAlterTableOption*>(alter->_ndAlterOptionList->NodeAt(0)) : nullptr;
}

TEST(Db2Grammar, AlterTableFieldsOfTheForms)
{
    // All of these have the same kind, atoAlterColumn, at the level of the alteration; the number
    // in the inner node is what tells them apart.
    struct Case {
        const char16_t* text;
        // 1 data type, 2 default, 3 expression, 4 inline length, 5 compression, 6 dropping the
        // identity, 7 setting NOT NULL, 8 dropping it.
        int kind;
        // Whether the optional word COLUMN is written. Its token must be null without it, so that
        // writing the statement back does not add the word.
        bool columnWord;
    } cases[] = {
        {u"ALTER TABLE t ALTER c SET NOT NULL", 7, false},
        {u"ALTER TABLE t ALTER COLUMN c SET DATA TYPE VARCHAR(20)", 1, true},
        {u"ALTER TABLE t ALTER COLUMN c COMPRESS OFF", 5, true},
        {u"ALTER TABLE t ALTER c COMPRESS SYSTEM DEFAULT", 5, false},
        {u"ALTER TABLE t ALTER c SET WITH DEFAULT 5", 2, false},
        {u"ALTER TABLE t ALTER c SET EXPRESSION AS (a + b)", 3, false},
        {u"ALTER TABLE t ALTER c SET INLINE LENGTH 200", 4, false},
        {u"ALTER TABLE t ALTER c DROP IDENTITY", 6, false},
        {u"ALTER TABLE t ALTER c DROP NOT NULL", 8, false},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        TLzAlterTableOption* a = FirstAlteration(p);
        ASSERT_NE(a, nullptr) << Utf8(c.text);
        // The details of a column change sit in a node below the alteration, which itself keeps
        // the column's name and the word COLUMN.
        auto* change = dynamic_cast<TLz_Db2ColumnAlteration*>(a->_Db2ColumnAlteration);
        ASSERT_NE(change, nullptr) << Utf8(c.text);
        EXPECT_EQ(change->_Kind, c.kind) << Utf8(c.text);
        EXPECT_EQ(a->_stColumn != nullptr, c.columnWord) << Utf8(c.text);
        ASSERT_NE(a->_ndColumnName, nullptr);
        EXPECT_EQ(Utf8(a->_ndColumnName->AsText()), "c");
        // The form's own fields: the type, the expression, the words that tell the forms apart.
        EXPECT_EQ(change->_ndTypename != nullptr, c.kind == 1) << Utf8(c.text);
        // Set for SET EXPRESSION and for no other row, so SET WITH DEFAULT 5 does not keep its 5
        // here.
        EXPECT_EQ(change->_ndExpr != nullptr, c.kind == 3) << Utf8(c.text);
        // Setting and dropping NOT NULL both keep the NULL token, so the token alone does not give
        // the direction; the kind, 7 or 8, does.
        EXPECT_EQ(change->_stNull != nullptr, c.kind == 7 || c.kind == 8) << Utf8(c.text);
        if (c.kind == 5) {
            // Comparing the two null tests for inequality means that exactly one token is set: OFF
            // for one row, SYSTEM for the other. Both set or both missing would fail.
            EXPECT_NE(change->_stOff == nullptr, change->_stSystem == nullptr) << Utf8(c.text);
        }
    }
    // Shared by the separate cases below, each of which points it at the first alteration of its
    // own text. It must not be used after the Db2Parsed it came from has gone.
    TLzAlterTableOption* a = nullptr;

    // The two attributes may come in either order, and since each has its own field the order is
    // kept as a number: 2 when ENABLE QUERY OPTIMIZATION comes first, 1 when NOT ENFORCED does.
    // Without it the statement could not be written back as typed.
    for (const auto& [text, order] : {std::pair{u"ALTER TABLE t ALTER CHECK k ENABLE QUERY OPTIMIZATION NOT ENFORCED", 2},
                                      std::pair{u"ALTER TABLE t ALTER CHECK k NOT ENFORCED ENABLE QUERY OPTIMIZATION", 1}}) {
        Db2Parsed check(text);
        ASSERT_EQ(check.result, 0) << Utf8(check.errors);
        a = FirstAlteration(check);
        auto* attributes = dynamic_cast<TLz_Db2CheckConstraintAttributes*>(a->_Db2ConstraintAlteration);
        ASSERT_NE(attributes, nullptr);
        EXPECT_EQ(attributes->_order, order) << Utf8(text);
        EXPECT_NE(attributes->_stNot, nullptr);
        EXPECT_NE(attributes->_stEDisable, nullptr);
    }

    Db2Parsed restrict(u"ALTER TABLE t DROP RESTRICT ON DROP");
    ASSERT_EQ(restrict.result, 0) << Utf8(restrict.errors);
    a = FirstAlteration(restrict);
    ASSERT_NE(a->_stDrop, nullptr);
    ASSERT_NE(a->_stDb2Drop, nullptr);
    // The statement has the word DROP twice, at the start and after ON. Comparing the pointers
    // makes sure that the two fields hold two tokens and not the same one.
    EXPECT_NE(a->_stDrop, a->_stDb2Drop);

    Db2Parsed drop(u"ALTER TABLE t DROP COLUMN c");
    ASSERT_EQ(drop.result, 0) << Utf8(drop.errors);
    a = FirstAlteration(drop);
    // Dropping a column fills two fields with one node, so a change made through either is seen
    // through both.
    EXPECT_EQ(a->_stColName, a->_ndColumnName);
    // Needed with the line above, which would also pass if both fields were null.
    EXPECT_NE(a->_stColName, nullptr);
}

TEST(Db2Grammar, DropsAndTruncate)
{
    Db2Parsed index(u"DROP INDEX s.i FORCE");
    ASSERT_EQ(index.result, 0) << Utf8(index.errors);
    auto* i = dynamic_cast<TLz_DropIndexSqlStatement*>(index.root);
    ASSERT_NE(i, nullptr);
    // For an index and a view the option after the name ends up as a flag on the node, where DROP
    // TABLE below keeps its words as tokens.
    EXPECT_TRUE(i->WithForce);

    Db2Parsed view(u"DROP VIEW v CASCADE CONSTRAINTS");
    ASSERT_EQ(view.result, 0) << Utf8(view.errors);
    auto* v = dynamic_cast<TLz_DropViewSqlStatement*>(view.root);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsCascade);

    Db2Parsed table(u"DROP TABLE t CASCADE CONSTRAINTS");
    ASSERT_EQ(table.result, 0) << Utf8(table.errors);
    auto* t = dynamic_cast<TLz_DropTableStmt*>(table.root);
    ASSERT_NE(t, nullptr);
    // Of the statement's five words, four are raw tokens of the node. With CASCADE CONSTRAINTS
    // lost the count would be lower.
    EXPECT_EQ(t->RawTokenCount(), 4);

    Db2Parsed plain(u"TRUNCATE TABLE t");
    ASSERT_EQ(plain.result, 0) << Utf8(plain.errors);
    auto* tr = dynamic_cast<TLz_TruncateTable*>(plain.root);
    ASSERT_NE(tr, nullptr);
    // IMMEDIATE may be left out, and its token is the one trace of it in the node, so it has to be
    // null here and set in the second text.
    EXPECT_EQ(tr->_stImmediate, nullptr);
    Db2Parsed immediate(u"TRUNCATE TABLE t IMMEDIATE");
    ASSERT_EQ(immediate.result, 0) << Utf8(immediate.errors);
    tr = dynamic_cast<TLz_TruncateTable*>(immediate.root);
    ASSERT_NE(tr, nullptr);
    ASSERT_NE(tr->_stImmediate, nullptr);
}

// ROLLBACK, SAVEPOINT, LOCK TABLE and the drops of sequences and types are read and build no
// node; COMMIT [WORK] is its words, as in a body.
TEST(Db2Grammar, StatementsReadWithoutANode)
{
    // COMMIT does get a root, a plain holder of words, unlike the statements of the next loop.
    for (const char16_t* text : {u"COMMIT WORK", u"COMMIT"}) {
        Db2Parsed p(text);
        EXPECT_EQ(p.result, 0) << Utf8(text) << Utf8(p.errors);
        ASSERT_NE(p.root, nullptr) << Utf8(text);
        EXPECT_EQ(p.root->Nodetype(), T_Db2DummyStmt) << Utf8(text);
    }
    // The last text, ALTER SESSION, belongs to the same group: accepted, but with nothing in the
    // tree.
    for (const char16_t* text : {u"ROLLBACK", u"ROLLBACK WORK TO SAVEPOINT sp1",
                                 u"ROLLBACK TO sp1", u"SAVEPOINT sp1", u"LOCK TABLE t IN SHARE MODE",
                                 u"LOCK TABLE a.t, u IN ROW EXCLUSIVE MODE", u"DROP SEQUENCE s.q", u"DROP TYPE ty FORCE",
                                 u"ALTER SESSION SET nls = 'x'"}) {
        Db2Parsed p(text);
        EXPECT_EQ(p.result, 0) << Utf8(text) << Utf8(p.errors);
        // Result 0 with a null root is a normal outcome, so code after a parse must not take a
        // missing root for a failure, nor use the root on the strength of the result alone.
        EXPECT_EQ(p.root, nullptr) << Utf8(text);
    }
    // A sequence's definition is read, with or without its options, into a node of its own.
    for (const char16_t* text : {u"CREATE SEQUENCE s", u"CREATE SEQUENCE s.q AS BIGINT START WITH 1 NO CYCLE"}) {
        Db2Parsed sequence(text);
        EXPECT_EQ(sequence.result, 0) << Utf8(text) << Utf8(sequence.errors);
        EXPECT_NE(sequence.root, nullptr) << Utf8(text);
    }
}

TEST(Db2Grammar, MergeArmsInSourceOrder)
{
    // Three arms, each with another operation, and a query as the source. The order matters to a
    // MERGE, where the first arm that fits a row is the one applied, so the tree has to keep it.
    Db2Parsed p(u"MERGE INTO t x USING (SELECT id, a FROM u) s ON x.id = s.id WHEN MATCHED AND s.a IS NULL THEN DELETE "
                u"WHEN MATCHED THEN UPDATE SET a = s.a, b = 0 WHEN NOT MATCHED THEN INSERT VALUES (s.id, s.a) ELSE IGNORE");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* m = dynamic_cast<TLz_MergeStmt*>(p.root);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->_ndTableRef1, nullptr);
    // The alias of the target, x, hangs on the first table reference.
    EXPECT_NE(m->_ndTableRef1->_newalias, nullptr);
    // Filled because the source is a query in parentheses and not a table name.
    EXPECT_NE(m->_NdUsingQuery, nullptr);
    ASSERT_NE(m->_ndMergeWhenClauses, nullptr);
    // ELSE IGNORE is not counted among the arms; it has a holder of its own, checked next.
    ASSERT_EQ(m->_ndMergeWhenClauses->Count(), 3);
    ASSERT_NE(m->_ndElseIgnore, nullptr);
    EXPECT_EQ(Utf8(m->_ndElseIgnore->token2->SourceCode), "IGNORE");
    // Each arm is a node of its own: match condition, then operation kind 3 DELETE, 1 UPDATE, 2 INSERT.
    struct ArmCase { const char* words; int kind; int items; };
    // The last number counts the items of the arm: none for DELETE, two assignments for UPDATE,
    // two values for INSERT.
    const ArmCase arms[] = {{"MATCHED AND", 3, 0}, {"MATCHED", 1, 2}, {"NOT MATCHED", 2, 2}};
    for (int i = 0; i < 3; ++i) {
        auto* arm = dynamic_cast<TLz_Db2MergeWhenClauseItem*>(m->_ndMergeWhenClauses->NodeAt(i));
        ASSERT_NE(arm, nullptr) << i;
        EXPECT_EQ(Utf8(arm->_stWhen->SourceCode), "WHEN");
        EXPECT_EQ(Utf8(arm->_stThen->SourceCode), "THEN");
        TLz_DummyNode* c = arm->_ndMatchCondition;
        ASSERT_NE(c, nullptr);
        // The words before the extra condition: "MATCHED AND" when there is one, "MATCHED" alone
        // when there is not. The first arm therefore has two tokens, just like NOT MATCHED.
        std::string words = Utf8(c->token1->SourceCode) + (c->token2 ? " " + Utf8(c->token2->SourceCode) : "");
        EXPECT_EQ(words, arms[i].words) << i;
        // Only the first arm has a condition after AND, so the node must be null for the other
        // two.
        EXPECT_EQ(c->node1 != nullptr, i == 0) << i;
        ASSERT_NE(arm->_ndModificationOperation, nullptr) << i;
        EXPECT_EQ(arm->_ndModificationOperation->int1, arms[i].kind) << i;
        // The values of an INSERT arm are in list2 and the assignments of an UPDATE arm in list1.
        // A DELETE arm has no list, which counts as 0 below.
        TLz_List* items = arms[i].kind == 2 ? arm->_ndModificationOperation->list2 : arm->_ndModificationOperation->list1;
        EXPECT_EQ(items ? items->Count() : 0, arms[i].items) << i;
        EXPECT_EQ(arm->_ndSignalStatement, nullptr);
    }

    Db2Parsed del(u"MERGE INTO t USING u ON t.a = u.a WHEN MATCHED THEN DELETE ELSE IGNORE");
    ASSERT_EQ(del.result, 0) << Utf8(del.errors);
    m = dynamic_cast<TLz_MergeStmt*>(del.root);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->_ndMergeWhenClauses->Count(), 1);

    // The first two lack an arm: ELSE IGNORE does not stand in for one. The third inserts in a
    // MATCHED arm, where just a change of the existing row is accepted.
    for (const char16_t* text : {u"MERGE INTO t USING u ON t.a = u.a", u"MERGE INTO t USING u ON t.a = u.a ELSE IGNORE",
                                 u"MERGE INTO t USING u ON t.a = u.a WHEN MATCHED THEN INSERT VALUES (1)"}) {
        Db2Parsed bad(text);
        EXPECT_NE(bad.result, 0) << Utf8(text);
    }
}

// The first table reference of the query's FROM.
TLz_TableRef* FirstTable(const Db2Parsed& p)
{
    // Null when there is no query or no FROM, and also when the first entry is a join, which is
    // not a table reference.
    auto* from = p.query ? p.query->fromClause : nullptr;
    return from && from->Count() > 0 ? dynamic_cast<TLz_TableRef*>(from->NodeAt(0)) : nullptr;
}

TEST(Db2Grammar, DataChangeTableReferences)
{
    struct Case {
        const char16_t* text;
        // Follows the statement inside the parentheses; the word in front, FINAL, NEW or OLD, does
        // not affect it.
        TDCTRDmlType kind;
    } cases[] = {
        {u"SELECT id FROM FINAL TABLE (INSERT INTO t (a) VALUES (1))", dctrInsert},
        {u"SELECT id FROM NEW TABLE (INSERT INTO t SELECT a FROM u) n", dctrInsert},
        {u"SELECT id FROM FINAL TABLE (UPDATE t SET a = 1)", dctrUpdate},
        {u"SELECT id FROM OLD TABLE (UPDATE t SET a = 1 WHERE b = 2) AS o", dctrUpdate},
        {u"SELECT id FROM OLD TABLE (DELETE FROM t WHERE a = 1)", dctrDelete},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        TLz_TableRef* ref = FirstTable(p);
        ASSERT_NE(ref, nullptr) << Utf8(c.text);
        // The change takes the place of the table's name, so code that reads the name of a
        // reference must look at the node's type first.
        auto* change = dynamic_cast<TLz_DataChangeTableRef*>(ref->name);
        ASSERT_NE(change, nullptr) << Utf8(c.text);
        EXPECT_EQ(change->DCTRDmlType, c.kind) << Utf8(c.text);
        EXPECT_NE(change->_ndStmt, nullptr);
        EXPECT_NE(change->_stRparen, nullptr);
    }
    // The word and the change have to fit: inserted rows have no old version and deleted rows no
    // final one. A query in the parentheses is refused because it changes nothing.
    for (const char16_t* text : {u"SELECT id FROM OLD TABLE (INSERT INTO t (a) VALUES (1))",
                                 u"SELECT id FROM FINAL TABLE (DELETE FROM t)", u"SELECT id FROM FINAL TABLE (SELECT a FROM t)"}) {
        Db2Parsed p(text);
        EXPECT_NE(p.result, 0) << Utf8(text);
    }
}

TEST(Db2Grammar, SampledAndFunctionTablesAndTheirOrder)
{
    // The correlation name x stands before TABLESAMPLE here, and both have to be kept.
    Db2Parsed sample(u"SELECT a FROM t x TABLESAMPLE SYSTEM (5) REPEATABLE (7)");
    ASSERT_EQ(sample.result, 0) << Utf8(sample.errors);
    auto* s = dynamic_cast<TLz_TableSample*>(FirstTable(sample)->ndTableSample());
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->_stSystem, nullptr);
    // The method is told by which of the two tokens is set, so the other one must stay null.
    EXPECT_EQ(s->_stBernoulli, nullptr);
    // The second expression is the one after REPEATABLE, which may be left out.
    EXPECT_NE(s->_ndExpr2, nullptr);
    EXPECT_NE(FirstTable(sample)->_newalias, nullptr);

    Db2Parsed function(u"SELECT a FROM TABLE (f(1, 2)) AS r");
    ASSERT_EQ(function.result, 0) << Utf8(function.errors);
    TLz_TableRef* ref = FirstTable(function);
    ASSERT_NE(ref, nullptr);
    // TABLE in front of a call sets the flag and keeps the word. The typed tables in
    // TargetsOfUpdateAndDelete also have a word and parentheses, but leave both of these empty.
    EXPECT_TRUE(ref->IsTable);
    EXPECT_NE(ref->stTable(), nullptr);

    Db2Parsed order(u"SELECT a FROM (SELECT a FROM t ORDER BY b) x ORDER BY ORDER OF x, INPUT SEQUENCE");
    ASSERT_EQ(order.result, 0) << Utf8(order.errors);
    TLz_List* items = order.query->sortClause;
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Count(), 2);
    auto* of = dynamic_cast<TLz_SortGroupBy*>(items->NodeAt(0));
    auto* input = dynamic_cast<TLz_SortGroupBy*>(items->NodeAt(1));
    ASSERT_NE(of, nullptr);
    ASSERT_NE(input, nullptr);
    // Sort items of the special forms differ by number: 2 for ORDER OF with the name of the table
    // whose order is taken, and 3 for INPUT SEQUENCE.
    EXPECT_EQ(of->_type, 2);
    EXPECT_NE(of->_ndTablename, nullptr);
    EXPECT_EQ(input->_type, 3);
}

TEST(Db2Grammar, IncludeColumnsOfDataChanges)
{
    struct Case {
        const char16_t* text;
        // The number of columns in the INCLUDE list. The comma inside DECIMAL(9, 2) must not be
        // counted as one between columns.
        int columns;
    } cases[] = {
        {u"INSERT INTO t INCLUDE (seq INTEGER) VALUES (1, 2)", 1},
        {u"UPDATE t INCLUDE (old_a DECIMAL(9, 2), note VARCHAR(20)) SET a = a + 1", 2},
        {u"DELETE FROM t INCLUDE (c INTEGER) WHERE a = 1", 1},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        // The three statement types have no shared way to the include list in this test, so each
        // cast is tried in turn. The root is one statement, so at most one of them succeeds, and
        // null remains if none does.
        TLz_Node* include = nullptr;
        if (auto* i = dynamic_cast<TLz_InsertStmt*>(p.root)) include = i->_ndIncludeColumns;
        if (auto* u = dynamic_cast<TLz_UpdateStmt*>(p.root)) include = u->_ndIncludeColumns;
        if (auto* d = dynamic_cast<TLz_DeleteStmt*>(p.root)) include = d->_ndIncludeColumns;
        auto* columns = dynamic_cast<TLz_IncludeColumns*>(include);
        ASSERT_NE(columns, nullptr) << Utf8(c.text);
        ASSERT_NE(columns->_lstColumns, nullptr);
        EXPECT_EQ(columns->_lstColumns->Count(), c.columns) << Utf8(c.text);
        // The last column is looked at because it is where a list of two differs from a list of
        // one.
        auto* last = dynamic_cast<TLz_DummyNode*>(columns->_lstColumns->NodeAt(c.columns - 1));
        ASSERT_NE(last, nullptr);
        EXPECT_NE(last->node1, nullptr);
        // A column's separator is kept before it, so with two columns the last one has its comma,
        // and a single column has none.
        EXPECT_EQ(last->TokenBefore != nullptr, c.columns > 1) << Utf8(c.text);
    }
    // A DELETE gives values to its include columns without the word SET, so both texts that use it
    // are refused. The third lacks the type that an include column needs.
    for (const char16_t* text : {u"DELETE FROM t INCLUDE (c INTEGER) SET c = 1", u"DELETE FROM t SET c = 1",
                                 u"INSERT INTO t INCLUDE (c) VALUES (1)"}) {
        Db2Parsed p(text);
        EXPECT_NE(p.result, 0) << Utf8(text);
    }
}

TEST(Db2Grammar, DeleteAssignmentsFollowTheIncludeList)
{
    // All the parts that can follow the table are present, so the assignments must stop where
    // WHERE starts and the WHERE condition where WITH starts.
    Db2Parsed p(u"DELETE FROM t INCLUDE (c INTEGER, d CHAR(1)) c = 1, d = 'x' WHERE a = 1 WITH CS");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* d = dynamic_cast<TLz_DeleteStmt*>(p.root);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->_lstAssignmentClauses, nullptr);
    // Two assignments, c and d; a = 1 belongs to the condition and must not be counted here.
    EXPECT_EQ(d->_lstAssignmentClauses->Count(), 2);
    EXPECT_NE(d->_ndIncludeColumns, nullptr);
    EXPECT_NE(d->whereClause, nullptr);
    EXPECT_NE(d->_ndIsolationClause, nullptr);
}

// An alias after AS may be written in parts joined by dots, a select item's without AS too; each
// part is one token of the alias, the dot before a part its separator.
TEST(Db2Grammar, DottedAliasesKeepTheirParts)
{
    struct Case {
        const char16_t* text;
        bool table;  // the first table's alias, else the first select item's
        bool withAs;
        // Each part after the first is shown with its separator in front, after a blank: x.y
        // becomes "x .y". That makes a dot kept with the wrong part visible.
        const char* parts;
    } cases[] = {
        {u"SELECT a AS x.y FROM t", false, true, "x .y"},
        {u"SELECT a \"Q\".r.s FROM t", false, false, "\"Q\" .r .s"},
        {u"SELECT a FROM t AS s.u", true, true, "s .u"},
        {u"SELECT a FROM t AS s.u (c1, c2)", true, true, "s .u"},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        TLz_AliasClause* alias = nullptr;
        // The alias of a table and of a select item are reached by different paths but are nodes
        // of the same type, so the checks below serve both.
        if (c.table)
            alias = dynamic_cast<TLz_AliasClause*>(FirstTable(p)->_newalias);
        else if (auto* target = dynamic_cast<TLz_ResTarget*>(p.query->targetList->NodeAt(0)))
            alias = dynamic_cast<TLz_AliasClause*>(target->aliascluase);
        ASSERT_NE(alias, nullptr) << Utf8(c.text);
        // The second row has no AS, and the flag must say so, or the word would be added when the
        // text is written.
        EXPECT_EQ(alias->_withas, c.withAs) << Utf8(c.text);
        ASSERT_NE(alias->_alias, nullptr) << Utf8(c.text);
        std::u16string parts;
        for (int i = 0; i < alias->_alias->Count(); ++i) {
            TSourceToken* part = alias->_alias->TokenAt(i);
            // A part without a separator before it gives "?", so a lost dot shows as a difference
            // and not as a null pointer.
            if (i) parts += u" " + (part->TokenBefore() ? part->TokenBefore()->SourceCode : u"?");
            parts += part->SourceCode;
        }
        EXPECT_EQ(Utf8(parts), c.parts) << Utf8(c.text);
    }
    // Without AS a table's correlation name is one word.
    Db2Parsed bad(u"SELECT a FROM t s.u");
    EXPECT_NE(bad.result, 0);
}

TEST(Db2Grammar, TargetsOfUpdateAndDelete)
{
    // Each target is given both with and without a correlation name, because the name comes after
    // the closing parenthesis and is easily lost there.
    struct Case {
        const char16_t* text;
        const char* word;  // ONLY or OUTER, or nothing
        // Whether the target is a query in parentheses, which has no ONLY or OUTER in front.
        bool query;
        bool alias;
    } cases[] = {
        {u"DELETE FROM ONLY (app.person) WHERE a = 1", "ONLY", false, false},
        {u"DELETE FROM OUTER (app.person) p WHERE p.a = 1", "OUTER", false, true},
        {u"UPDATE ONLY (person) AS p SET a = 1", "ONLY", false, true},
        {u"DELETE FROM (SELECT * FROM t ORDER BY a FETCH FIRST 5 ROWS ONLY)", nullptr, true, false},
        {u"UPDATE (SELECT a FROM t WHERE b = 1) x SET a = 0", nullptr, true, true},
        {u"SELECT * FROM ONLY (app.person) p", "ONLY", false, true},
        {u"SELECT * FROM OUTER(person)", "OUTER", false, false},
    };
    for (const auto& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        // An UPDATE and a DELETE keep their target in a field of the statement, a SELECT in its
        // FROM list, so one variable takes whichever applies.
        TLz_TableRef* ref = nullptr;
        if (auto* d = dynamic_cast<TLz_DeleteStmt*>(p.root)) ref = d->_tableref;
        if (auto* u = dynamic_cast<TLz_UpdateStmt*>(p.root)) ref = u->_tableref;
        if (p.query) ref = dynamic_cast<TLz_TableRef*>(p.query->fromClause->NodeAt(0));
        ASSERT_NE(ref, nullptr) << Utf8(c.text);
        // ONLY and OUTER are followed by parentheses as TABLE is, but must not be taken for it.
        EXPECT_FALSE(ref->IsTable) << Utf8(c.text);
        EXPECT_EQ(ref->stTable(), nullptr) << Utf8(c.text);
        if (c.word) {
            ASSERT_NE(ref->stOnlyOuter(), nullptr);
            EXPECT_EQ(Utf8(ref->stOnlyOuter()->SourceCode), c.word);
            EXPECT_NE(ref->_stLparen, nullptr);
            EXPECT_NE(ref->_stRparen, nullptr);
        }
        TLzCustomExpression* name = AsExpr(ref->name);
        // For a query the name is a subquery expression with the query as its left operand. All
        // three conditions go into one bool, so a row for a typed table fails if its name is read
        // as a query.
        EXPECT_EQ(name && name->oper == Expr_subquery && name->lexpr, c.query) << Utf8(c.text);
        EXPECT_EQ(ref->_newalias != nullptr, c.alias) << Utf8(c.text);
    }
    // ONLY and OUTER take the name of a table and nothing else: neither a query nor empty
    // parentheses.
    for (const char16_t* text : {u"DELETE FROM ONLY (SELECT a FROM t)", u"DELETE FROM OUTER ()"}) {
        Db2Parsed bad(text);
        EXPECT_NE(bad.result, 0) << Utf8(text);
    }
}

TEST(Db2Grammar, MergeArmsThatSignal)
{
    // The first arm has a message that is an expression, so the arm must not end at the string;
    // the second has the optional word VALUE and no message.
    Db2Parsed p(u"MERGE INTO t USING s ON t.id = s.id WHEN MATCHED AND s.a < 0 THEN SIGNAL SQLSTATE '70001' "
                u"SET MESSAGE_TEXT = 'bad ' || s.id WHEN NOT MATCHED THEN SIGNAL SQLSTATE VALUE '70002'");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* m = dynamic_cast<TLz_MergeStmt*>(p.root);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->_ndMergeWhenClauses->Count(), 2);
    auto* matched = dynamic_cast<TLz_Db2MergeWhenClauseItem*>(m->_ndMergeWhenClauses->NodeAt(0));
    auto* notMatched = dynamic_cast<TLz_Db2MergeWhenClauseItem*>(m->_ndMergeWhenClauses->NodeAt(1));
    ASSERT_NE(matched, nullptr);
    ASSERT_NE(notMatched, nullptr);
    // An arm either changes rows or signals, and the field of the other must be null.
    // MergeArmsInSourceOrder checks the opposite side.
    EXPECT_EQ(matched->_ndModificationOperation, nullptr);
    auto* signal = dynamic_cast<_TDb2SignalStatement*>(matched->_ndSignalStatement);
    ASSERT_NE(signal, nullptr);
    EXPECT_EQ(Utf8(signal->_stSignal->SourceCode), "SIGNAL");
    // The token keeps its quotes, so the value cannot be compared with a bare state such as 70001.
    EXPECT_EQ(Utf8(signal->_stSqlStateValue->SourceCode), "'70001'");
    ASSERT_NE(signal->_ndSignalInformation, nullptr);
    // The message is an expression node and not just a token, which is what lets 'bad ' || s.id
    // stand there.
    EXPECT_NE(AsExpr(signal->_ndSignalInformation->node1), nullptr);
    signal = dynamic_cast<_TDb2SignalStatement*>(notMatched->_ndSignalStatement);
    ASSERT_NE(signal, nullptr);
    // Set because the second arm writes VALUE before its state; the word may be left out, as in
    // the first arm.
    EXPECT_NE(signal->_stValue, nullptr);
    EXPECT_EQ(signal->_ndSignalInformation, nullptr);

    // SQLSTATE without a state after it is refused.
    Db2Parsed bad(u"MERGE INTO t USING s ON t.id = s.id WHEN MATCHED THEN SIGNAL SQLSTATE");
    EXPECT_NE(bad.result, 0);
}

// SET CURRENT REFRESH is kept as its two words; with AGE it is an ordinary assignment.
TEST(Db2Grammar, SetCurrentRefresh)
{
    Db2Parsed bare(u"SET CURRENT REFRESH");
    ASSERT_EQ(bare.result, 0) << Utf8(bare.errors);
    auto* s = dynamic_cast<_TDb2SetVariableStatement*>(bare.root);
    ASSERT_NE(s, nullptr);
    // Kind 2 marks the two-word form and kind 1 below an assignment. Both are the same node type,
    // so code has to read the kind before it looks for a list of assignments.
    EXPECT_EQ(s->_kind, 2);
    // CURRENT and REFRESH; the word SET is not among the raw tokens, which is why REFRESH has
    // index 1.
    ASSERT_EQ(s->RawTokenCount(), 2);
    EXPECT_EQ(Utf8(s->RawToken(1)->SourceCode), "REFRESH");

    Db2Parsed age(u"SET CURRENT REFRESH AGE = 0");
    ASSERT_EQ(age.result, 0) << Utf8(age.errors);
    s = dynamic_cast<_TDb2SetVariableStatement*>(age.root);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->_kind, 1);
    ASSERT_NE(s->_lstExprList, nullptr);
    // The whole of CURRENT REFRESH AGE = 0 is one assignment in the list.
    EXPECT_EQ(s->_lstExprList->Count(), 1);

    // After the two words just the end or AGE may follow, so a stray name is an error and not
    // quietly dropped.
    Db2Parsed more(u"SET CURRENT REFRESH t");
    EXPECT_NE(more.result, 0);

    // Inside a block the statement after it is a statement of its own.
    Db2Parsed block(u"BEGIN SET CURRENT REFRESH; SET a = 1; END");
    EXPECT_EQ(block.result, 0) << Utf8(block.errors);
}

}  // namespace

namespace {

// The XML form of the first statement of a text, parsed with its statement model.
std::string StatementXml(const std::u16string& text)
{
    // The statement is reached through this local object, so the XML text is returned as a string
    // of its own and no pointer to the statement leaves the function.
    TDb2Split split(text);
    TCustomSqlStatement* s = split.k.SqlStatements()->GetStatement(0);
    // A fixed marker is returned in place of a failure, so the comparison in the calling test
    // fails and shows why. ParseStatement gives 0 when the statement was read.
    if (!s || s->ParseStatement(nullptr, false) != 0)
        return "<not parsed>";
    return Utf8(s->AsXmlText());
}

}  // namespace

// A VALUES query writes its value clause inside the query's element, its text escaped; with
// INTO the targets are part of it.
TEST(Db2Grammar, ValuesQueryXml)
{
    // Compared in full, so the line end after the opening tag, the lack of one before the closing
    // tags and the dropped blank after each comma are all fixed. The quotes stay as they are while
    // < and > are escaped.
    EXPECT_EQ(StatementXml(u"VALUES (1, '<a>'), (2, 'b')"),
              "<fullselectstmt nestlevel=\"0\">\r\n<valueclause>VALUES (1,'&lt;a&gt;'),(2,'b')</valueclause></fullselectstmt>");
    const std::string into = StatementXml(u"VALUES CURRENT DATE INTO :d");
    // Tested in pieces: the start, the words around INTO and the end. The exact spacing between
    // VALUES and the register is left open.
    EXPECT_EQ(into.rfind("<fullselectstmt nestlevel=\"0\">\r\n<valueclause>VALUES", 0), 0u) << into;
    EXPECT_NE(into.find("DATE INTO :d"), std::string::npos) << into;
    EXPECT_NE(into.find("</valueclause></fullselectstmt>"), std::string::npos) << into;
}

// The query's DB2 clauses are fields of its statement, each with its words as text, in the
// description and in the XML form.
TEST(Db2Grammar, QueryClauseFields)
{
    // The statement is split and parsed through its model here, because the fields checked belong
    // to the statement object and not to the tree node that Db2Parsed gives.
    TDb2Split split(u"SELECT a FROM t ORDER BY a FETCH FIRST 5 ROWS ONLY OPTIMIZE FOR 5 ROWS WITH UR");
    auto* s = dynamic_cast<TSelectSqlStatement*>(split.k.SqlStatements()->GetStatement(0));
    ASSERT_NE(s, nullptr);
    // The clause fields are read after the parse; the split above has so far just cut the text
    // into statements and chosen their type.
    ASSERT_EQ(s->ParseStatement(nullptr, false), 0);
    ASSERT_NE(s->FetchFirstClause, nullptr);
    ASSERT_NE(s->OptimizeForClause, nullptr);
    ASSERT_NE(s->IsolationClause, nullptr);
    EXPECT_EQ(Utf8(s->FetchFirstClauseText()), "FETCH FIRST 5 ROWS ONLY");
    EXPECT_EQ(Utf8(s->OptimizeForClauseText()), "OPTIMIZE FOR 5 ROWS");
    EXPECT_EQ(Utf8(s->IsolationClauseText()), "WITH UR");
    const std::string desc = Utf8(s->AsText());
    // Each clause starts on a line of its own, in the order FETCH, OPTIMIZE, WITH. The search also
    // needs them to be next to each other, with nothing in between.
    EXPECT_NE(desc.find("\r\nFETCH FIRST 5 ROWS ONLY\r\nOPTIMIZE FOR 5 ROWS\r\nWITH UR"), std::string::npos) << desc;
    const std::string xml = Utf8(s->AsXmlText());
    // Just the presence of each element is tested, not where it stands in the XML or in what
    // order.
    for (const char* e : {"<fetchfirstclause>FETCH FIRST 5 ROWS ONLY</fetchfirstclause>",
                          "<optimizeforclause>OPTIMIZE FOR 5 ROWS</optimizeforclause>", "<isolationclause>WITH UR</isolationclause>"})
        EXPECT_NE(xml.find(e), std::string::npos) << e << " in " << xml;

    // After a set operation the clause belongs to the whole query, so it must be found on the
    // statement for the UNION and not be left with its second operand.
    TDb2Split set(u"SELECT a FROM t UNION SELECT b FROM u FETCH FIRST ROW ONLY");
    auto* q = dynamic_cast<TSelectSqlStatement*>(set.k.SqlStatements()->GetStatement(0));
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(q->ParseStatement(nullptr, false), 0);
    EXPECT_EQ(Utf8(q->FetchFirstClauseText()), "FETCH FIRST ROW ONLY");
    // A clause that was not written stays null, even when another tail clause is present.
    EXPECT_EQ(q->IsolationClause, nullptr);
}
