// The MS Access grammar: operator binding, names, queries with their joins and set operations,
// and the statements it refuses.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "AccessTestSupport.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/access/AccessSqlParser.h"
#include "model/CustomSqlStatement.h"
#include "model/TokenCodes.h"
#include "support/FormatterCases.h"
#include "tree/DdlNodes.h"
#include "tree/DottedName.h"
#include "tree/DummyNode.h"
#include "model/DmlNodes.h"
#include "tree/Expression.h"
#include "tree/FuncCall.h"
#include "tree/ObjectDdlNodes.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/TypeName.h"
#include "tree/ValueNodes.h"

namespace {

// The cast gives null for an empty root as well as for any other statement kind, so the tests that
// dereference this result unchecked lean on their earlier assertion that the parse returned 0 for
// a SELECT text.
TLz_SelectStmt* Query(const TAccessParsed& p) { return dynamic_cast<TLz_SelectStmt*>(p.root); }


// One row of the grouping table. In the expected shape an infix node is written [left op right], a
// prefix node [op x] and a postfix node [x op], so "- x ^ > 1" appears as [[[- x] ^] > 1]: the
// minus is applied first, then the trailing ^, then the comparison.
struct ShapeCase {
    // The text that follows WHERE, without the keyword.
    const char16_t* condition;
    const char16_t* shape;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as ShapeCase. With it, a failing case is reported by its condition rather than as the
// raw bytes of two pointers.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << Utf8(c.condition); }

class AccessExpressionShape : public ::testing::TestWithParam<ShapeCase> {};

// The whole tree is compared as one string, so a change of precedence or associativity anywhere in
// the condition fails the case, and the failure message shows both groupings side by side.
TEST_P(AccessExpressionShape, GroupsAsAccessReadsIt)
{
    // The condition is wrapped in a std::u16string because a literal and a char16_t pointer cannot
    // be added directly.
    const TAccessParsed p(u"SELECT a FROM t WHERE " + std::u16string(GetParam().condition));
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    ASSERT_NE(Query(p), nullptr);
    EXPECT_EQ(Utf8(ExprShape(Query(p)->whereClause)), Utf8(GetParam().shape));
}

// The rows pin relative binding from loose to tight. AND binds tighter than OR, and NOT takes the
// comparison after it. "=" groups to the right, yet "<" binds tighter than "=", so "a < b = c"
// becomes [[a < b] = c]. IS NULL sits between "=" and "+", and a leading minus is applied before
// "^". After BETWEEN the first AND joins the two bounds into a node of its own, and a second AND
// is the logical one.
INSTANTIATE_TEST_SUITE_P(
    Binding, AccessExpressionShape,
    ::testing::Values(ShapeCase{u"a OR b AND NOT c = d", u"[a OR [b AND [NOT [c = d]]]]"},
                      ShapeCase{u"a = b = c", u"[a = [b = c]]"},
                      ShapeCase{u"a < b = c", u"[[a < b] = c]"},
                      ShapeCase{u"- 2 ^ 3 = x", u"[[[- 2] ^ 3] = x]"},
                      ShapeCase{u"2 * 3 % 4 = x", u"[[[2 * 3] % 4] = x]"},
                      ShapeCase{u"a MOD 2 = 1", u"[[a MOD 2] = 1]"},
                      ShapeCase{u"x BETWEEN 1 AND 10 AND y = 2", u"[[x BETWEEN [1 AND 10]] AND [y = 2]]"},
                      ShapeCase{u"x NOT IN (1, 2)", u"[x NOT IN ([1 , 2])]"},
                      ShapeCase{u"a + b IS NULL", u"[[a + b] IS NULL]"},
                      ShapeCase{u"a = b IS NULL", u"[a = [b IS NULL]]"},
                      ShapeCase{u"a & ' ' & b = Forms!f!c", u"[[[a & ' '] & b] = [[Forms ! f] ! c]]"},
                      ShapeCase{u"d >= #1/1/2000# AND d < #1/1/2001#", u"[[d >= #1/1/2000#] AND [d < #1/1/2001#]]"},
                      // "%", "^" and an operator are infix before an operand, postfix before
                      // anything else; "%" and "^" are prefix operators too.
                      ShapeCase{u"x % = 1", u"[[x %] = 1]"},
                      ShapeCase{u"x % 2 = 0", u"[[x % 2] = 0]"},
                      ShapeCase{u"x % - 2 = 0", u"[[x % [- 2]] = 0]"},
                      ShapeCase{u"- x ^ > 1", u"[[[- x] ^] > 1]"},
                      ShapeCase{u"% x = ^ y", u"[[% x] = [^ y]]"},
                      ShapeCase{u"a & = b", u"[[a &] = b]"},
                      ShapeCase{u"x BETWEEN a % AND b ^", u"[x BETWEEN [[a %] AND [b ^]]]"},
                      // The bounds of BETWEEN may be comparisons.
                      ShapeCase{u"x BETWEEN a < b AND c", u"[x BETWEEN [[a < b] AND c]]"},
                      ShapeCase{u"x BETWEEN 1 AND 10 = y", u"[[x BETWEEN [1 AND 10]] = y]"}));

// The quantifier makes no node of its own: it is recorded on the comparison, and the right operand
// is the subquery itself. Code that walks the tree must read groupcompareType to tell "> ALL
// (...)" from a plain comparison.
TEST(AccessGrammar, QuantifiedComparison)
{
    const TAccessParsed p(u"SELECT a FROM t WHERE x > ALL (SELECT y FROM u)");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    TLzCustomExpression* e = AsExpr(Query(p)->whereClause);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->oper, Expr_Comparison);
    EXPECT_EQ(e->groupcompareType, gctAll);
    ASSERT_NE(AsExpr(e->rexpr), nullptr);
    EXPECT_EQ(AsExpr(e->rexpr)->oper, Expr_subquery);
}

TEST(AccessGrammar, LiteralsNamesAndCalls)
{
    // The positions in this list are the indexes used below: 0 to 2 are constants, 3 to 5 and 7
    // are calls, and 6 is a qualified name. Inserting an item shifts every later index.
    const TAccessParsed p(u"SELECT #1/1/2001#, 1.5, 15, Count(*), Sum(DISTINCT x), LEFT(name, 3), [Order Details].[Unit Price], "
                          u"Date() FROM t");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    TLz_List* items = Query(p)->targetList;
    ASSERT_EQ(items->Count(), 8);
    // Goes from a select-list item to the expression it wraps. The cast is unchecked, which holds
    // because each item of this target list is expected to be a TLz_ResTarget.
    auto value = [&](int i) { return AsExpr(static_cast<TLz_ResTarget*>(items->NodeAt(i))->val); };
    // Valid for the constant items only, since it casts the expression's left operand to TLz_Const
    // without a check; it is called for 0, 1 and 2.
    auto constTag = [&](int i) { return static_cast<TLz_Const*>(value(i)->lexpr)->valtype; };
    // A date between "#" signs carries the string tag, so the tag alone does not separate a date
    // from quoted text.
    EXPECT_EQ(constTag(0), T_String);
    EXPECT_EQ(constTag(1), T_Float);
    EXPECT_EQ(constTag(2), T_Integer);
    // Unlike constTag this cast is checked, so an item that was not read as a call shows up as
    // null in the assertions below.
    auto call = [&](int i) { return dynamic_cast<TLz_FuncCall*>(value(i)->lexpr); };
    ASSERT_NE(call(3), nullptr);
    EXPECT_TRUE(call(3)->agg_star);
    ASSERT_NE(call(4), nullptr);
    EXPECT_TRUE(call(4)->agg_distinct);
    // LEFT also begins a join, so this checks that the word is taken as a function name when it
    // stands before an argument list.
    ASSERT_NE(call(5), nullptr);
    EXPECT_EQ(value(6)->oper, Expr_Attr);
    // The brackets stay in the text on both sides of the dot; a name with a space inside would not
    // read back correctly without them.
    EXPECT_EQ(Utf8(value(6)->AsText()), "[Order Details].[Unit Price]");
    ASSERT_NE(call(7), nullptr);
}

// Set operations group to the left, so the last operator is the outermost node: the text reads as
// (a UNION ALL b) UNION c. The test walks from that node down its left operand.
TEST(AccessGrammar, UnionAllThenUnionWithOrderBy)
{
    const TAccessParsed p(u"SELECT a FROM t UNION ALL SELECT b FROM u UNION SELECT c FROM v ORDER BY 1");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    TLz_SelectStmt* outer = Query(p);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->op, sltUnion);
    // The ALL marker belongs to a single operator. It is null on the outer UNION and set on the
    // inner UNION ALL, in agreement with op on each node.
    EXPECT_EQ(outer->_all, nullptr);
    // The trailing ORDER BY sorts the combined result, so it hangs on the outermost node and must
    // not appear on the inner one, although it is written straight after the last SELECT.
    ASSERT_NE(outer->sortClause, nullptr);
    auto* inner = dynamic_cast<TLz_SelectStmt*>(outer->larg);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->op, sltUnionAll);
    ASSERT_NE(inner->_all, nullptr);
    EXPECT_EQ(inner->sortClause, nullptr);
}

// Parentheses around a join add a level to the tree. The path here is LEFT OUTER, then a
// JOIN_NESTED node, then the INNER join, which is the nested node's left operand. A walk that
// expects the inner join directly under the outer one would miss it.
TEST(AccessGrammar, JoinsInParentheses)
{
    const TAccessParsed p(u"SELECT * FROM (a INNER JOIN b ON a.x = b.x) LEFT OUTER JOIN c ON b.y = c.y");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* outer = dynamic_cast<TLz_JoinExpr*>(Query(p)->fromClause->NodeAt(0));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->jointype, JOIN_LEFTOUTER);
    auto* nested = dynamic_cast<TLz_JoinExpr*>(outer->larg);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->jointype, JOIN_NESTED);
    auto* inner = dynamic_cast<TLz_JoinExpr*>(nested->larg);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->jointype, JOIN_INNER);
}

// A FROM item may be a table function, with its alias before or after the arguments, or a
// table with hints.
TEST(AccessGrammar, TableFunctionsAndHints)
{
    // The third row puts the alias between the function name and its arguments. The fourth has
    // parentheses too, but they belong to the hints, so the item must not count as a function.
    const struct {
        const char16_t* from;
        bool function;
        bool alias;
    } cases[] = {{u"Split(1, 2)", true, false},
                 {u"Split(1, 2) AS s", true, true},
                 {u"Split s (1, 2)", true, true},
                 {u"[Orders] WITH (x)", false, false}};
    for (const auto& c : cases) {
        // The WHERE clause after each item shows that the FROM item ends where it should and does
        // not swallow the words behind it.
        const TAccessParsed p(u"SELECT * FROM " + std::u16string(c.from) + u" WHERE a = 1");
        ASSERT_EQ(p.result, 0) << Utf8(c.from) << Utf8(p.errors);
        auto* ref = dynamic_cast<TLz_TableRef*>(Query(p)->fromClause->NodeAt(0));
        ASSERT_NE(ref, nullptr) << Utf8(c.from);
        EXPECT_EQ(ref->_IsFunction, c.function) << Utf8(c.from);
        // The flag and the parameter list have to agree: a function has both and a hinted table
        // has neither.
        EXPECT_EQ(ref->funcparamslist() != nullptr, c.function) << Utf8(c.from);
        EXPECT_EQ(ref->_newalias != nullptr, c.alias) << Utf8(c.from);
    }
}

// A saved query may end WITH OWNERACCESS OPTION, and a table may be read from another database
// file; both keep their words as written.
TEST(AccessGrammar, OwnerAccessAndOtherDatabases)
{
    // The option is tried after a bare FROM, after ORDER BY, and at the end of DELETE and UPDATE;
    // the IN clause is tried on a table that is read and on one that is written. In the third text
    // the alias follows the file name, not the table name.
    const char16_t* accepted[] = {
        u"SELECT * FROM Orders WITH OWNERACCESS OPTION",
        u"SELECT * FROM Orders AS o WHERE o.a = 1 ORDER BY o.a WITH OWNERACCESS OPTION",
        u"SELECT * FROM Orders IN 'C:\\data\\other.mdb' AS o WHERE o.a = 1",
        u"INSERT INTO Archive IN 'archive.mdb' SELECT * FROM Orders",
        u"DELETE FROM Orders WHERE a = 1 WITH OWNERACCESS OPTION",
        u"UPDATE Orders SET a = 1 WITH OWNERACCESS OPTION",
    };
    for (const char16_t* text : accepted) {
        const TAccessParsed p(text);
        EXPECT_EQ(p.result, 0) << Utf8(text) << Utf8(p.errors);
        EXPECT_NE(p.root, nullptr) << Utf8(text);
    }
    // Refused forms: the option without its last word, and IN followed by a bare name where the
    // accepted texts have a quoted one.
    for (const char16_t* text : {u"SELECT * FROM Orders WITH OWNERACCESS", u"SELECT * FROM Orders IN other"}) {
        const TAccessParsed p(text);
        EXPECT_NE(p.result, 0) << Utf8(text);
    }
}

// There is no full join in this grammar, so "a FULL JOIN b" is table a under the alias FULL,
// inner-joined to b. Treating FULL as a join word would change both the join type and the left
// table's alias.
TEST(AccessGrammar, FullIsAnAlias)
{
    const TAccessParsed p(u"SELECT * FROM a FULL JOIN b ON a.x = b.x");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    auto* join = dynamic_cast<TLz_JoinExpr*>(Query(p)->fromClause->NodeAt(0));
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->jointype, JOIN_INNER);
    auto* left = dynamic_cast<TLz_TableRef*>(join->larg);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left->_newalias, nullptr);
    EXPECT_EQ(AccessTrimmed(left->_newalias->AsText()), "FULL");
}

TEST(AccessGrammar, TopAndDistinctRow)
{
    const TAccessParsed p(u"SELECT DISTINCTROW TOP 10 PERCENT * FROM t");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    // The quantifier and TOP are stored apart and both are filled by one SELECT. For TOP only its
    // presence is checked, not the number or PERCENT.
    EXPECT_EQ(Query(p)->SelectDistinct->DistinctType, dtDistinctRow);
    EXPECT_NE(Query(p)->topclause, nullptr);
}

TEST(AccessGrammar, ParenthesesAroundAQuery)
{
    const TAccessParsed p(u"((SELECT a FROM t))");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    // Parentheses around a whole query add no node; they are counted on the select itself, so two
    // pairs give 2 and the root is still the TLz_SelectStmt.
    EXPECT_EQ(Query(p)->subqueryNested, 2);
    // A query already ordered inside its parentheses cannot be ordered again outside them.
    const TAccessParsed twice(u"(SELECT a FROM t ORDER BY a) ORDER BY a");
    EXPECT_NE(twice.result, 0);
}

TEST(AccessGrammar, TheFirstStatementIsTheRoot)
{
    const TAccessParsed p(u"SELECT a FROM t; SELECT b FROM u");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    ASSERT_NE(Query(p), nullptr);
    // The two statements select different columns, so "a" proves which one became the root; the
    // second would have given "b".
    EXPECT_EQ(AccessTrimmed(Query(p)->targetList->NodeAt(0)->AsText()), "a");
}

TEST(AccessGrammar, DataChangeAndTableForms)
{
    const TAccessParsed insert(u"INSERT INTO t (a, b) VALUES (1, 2)");
    ASSERT_EQ(insert.result, 0) << Utf8(insert.errors);
    EXPECT_NE(dynamic_cast<TLz_InsertStmt*>(insert.root), nullptr);
    const TAccessParsed update(u"UPDATE t SET a = 1, b = 2 WHERE c = 3");
    ASSERT_EQ(update.result, 0) << Utf8(update.errors);
    auto* u = dynamic_cast<TLz_UpdateStmt*>(update.root);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->targetList->Count(), 2);
    // The "t.*" between DELETE and FROM is kept as a target list with one entry, apart from the
    // table named after FROM.
    const TAccessParsed del(u"DELETE t.* FROM t WHERE a = 1");
    ASSERT_EQ(del.result, 0) << Utf8(del.errors);
    auto* d = dynamic_cast<TLz_DeleteStmt*>(del.root);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->_lstTargetList, nullptr);
    EXPECT_EQ(d->_lstTargetList->Count(), 1);
    // Both texts build the same node type, whether or not a column list stands before AS.
    for (const char16_t* text : {u"CREATE TABLE t AS SELECT * FROM u", u"CREATE TABLE t (a, b) AS SELECT x, y FROM u"}) {
        const TAccessParsed create(text);
        EXPECT_EQ(create.result, 0) << Utf8(create.errors);
        EXPECT_NE(dynamic_cast<TLz_CreateTableStmt*>(create.root), nullptr) << Utf8(text);
    }
    const TAccessParsed drop(u"DROP TABLE a, b");
    ASSERT_EQ(drop.result, 0) << Utf8(drop.errors);
    auto* dt = dynamic_cast<TLz_DropTableStmt*>(drop.root);
    ASSERT_NE(dt, nullptr);
    // One DROP TABLE yields one statement holding both names, not a statement for each table.
    EXPECT_EQ(dt->name_list->Count(), 2);
}

// An append query may write its target as a query in parentheses; the target is then a table
// reference whose name is that query, with INTO or without, and the rows come from VALUES or a
// query as for a named table.
TEST(AccessGrammar, InsertIntoAQuery)
{
    // Each row says whether INTO was written and whether the rows come from a query. The fourth
    // wraps its target in two pairs of parentheses. In the last, the first parentheses are the
    // target and the second are the source of the rows, so a parser must not join the two into one
    // query.
    const struct {
        const char16_t* text;
        bool withInto;
        bool fromQuery;
    } cases[] = {
        {u"INSERT INTO (SELECT a FROM t) VALUES (1)", true, false},
        {u"INSERT (SELECT a, b FROM t WHERE c = 1) VALUES (1, 'x')", false, false},
        {u"INSERT INTO (SELECT a FROM t) SELECT x FROM u", true, true},
        {u"INSERT ((SELECT a FROM t)) SELECT x FROM u UNION SELECT y FROM v", false, true},
        {u"INSERT INTO (SELECT a FROM t UNION ALL SELECT b FROM u) (SELECT x FROM w) ORDER BY x", true, true},
    };
    for (const auto& c : cases) {
        const TAccessParsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        auto* insert = dynamic_cast<TLz_InsertStmt*>(p.root);
        ASSERT_NE(insert, nullptr) << Utf8(c.text);
        ASSERT_NE(insert->_tableref, nullptr) << Utf8(c.text);
        // The name slot of a table reference can hold a select here, where a named table holds a
        // TLz_Attr. Code that reads the name has to check which one it has.
        EXPECT_NE(dynamic_cast<TLz_SelectStmt*>(insert->_tableref->name), nullptr) << Utf8(c.text);
        EXPECT_EQ(insert->_tableref->_newalias, nullptr) << Utf8(c.text);
        EXPECT_EQ(insert->WithInto, c.withInto) << Utf8(c.text);
        EXPECT_EQ(insert->selectStmt != nullptr, c.fromQuery) << Utf8(c.text);
        // Exactly one of the two row sources is set: selectStmt for a query, targetList for
        // VALUES.
        EXPECT_EQ(insert->targetList != nullptr, !c.fromQuery) << Utf8(c.text);
        // This node is present for either kind of row source.
        ASSERT_NE(insert->_insert_restnode, nullptr) << Utf8(c.text);
    }
    // A named target keeps its name, alias and columns beside the new form.
    const TAccessParsed named(u"INSERT INTO t AS x (a, b) SELECT a, b FROM u");
    ASSERT_EQ(named.result, 0) << Utf8(named.errors);
    auto* target = dynamic_cast<TLz_InsertStmt*>(named.root)->_tableref;
    // The counterpart of the query target: the name is an attribute, and the alias and the two
    // columns hang on the same table reference.
    EXPECT_NE(dynamic_cast<TLz_Attr*>(target->name), nullptr);
    EXPECT_NE(target->_newalias, nullptr);
    ASSERT_NE(target->lstInsertColumns(), nullptr);
    EXPECT_EQ(target->lstInsertColumns()->Count(), 2);
    // A query target takes neither an alias nor a column list, and needs its rows.
    for (const char16_t* text :
         {u"INSERT INTO (SELECT a FROM t) AS x VALUES (1)", u"INSERT INTO (SELECT a FROM t) (a) VALUES (1)",
          u"INSERT INTO (SELECT a FROM t)", u"INSERT INTO SELECT a FROM t VALUES (1)"}) {
        const TAccessParsed p(text);
        EXPECT_NE(p.result, 0) << Utf8(text);
    }
}

TEST(AccessGrammar, SyntaxErrors)
{
    // A comparison with "<" does not chain, although "a < b = c" is accepted, and LIKE does not
    // chain either. TOP takes a bare number, not one in parentheses or a name. IS NULL is refused
    // in the select list though it is valid after WHERE, DELETE does not take a join, and the
    // owner access option needs its WITH.
    for (const char16_t* text : {u"SELECT a FROM t WHERE a < b < c", u"SELECT TOP (10) * FROM t", u"SELECT TOP n * FROM t",
                                 u"SELECT a IS NULL FROM t", u"SELECT a FROM t WHERE a LIKE b LIKE c",
                                 u"DELETE FROM a INNER JOIN b ON a.x = b.x", u"SELECT a FROM t OWNERACCESS OPTION"}) {
        const TAccessParsed p(text);
        EXPECT_NE(p.result, 0) << Utf8(text);
    }
}

// DISTINCT ON ( list ) and UNIQUE are select quantifiers of their own.
TEST(AccessGrammar, DistinctOnAndUnique) {
  const TAccessParsed on(u"SELECT DISTINCT ON (a, b) a FROM t");
  ASSERT_EQ(on.result, 0) << Utf8(on.errors);
  TLz_SelectDistinct* d = Query(on)->SelectDistinct;
  EXPECT_EQ(d->DistinctType, dtDistinctOn);
  ASSERT_NE(d->exprlist, nullptr);
  EXPECT_EQ(d->exprlist->Count(), 2);
  // The node's start token is the first word of the quantifier, so DISTINCT ON begins at DISTINCT
  // and not at ON or the list.
  EXPECT_EQ(Utf8(d->st->SourceCode), "DISTINCT");
  const TAccessParsed unique(u"SELECT UNIQUE a FROM t");
  ASSERT_EQ(unique.result, 0) << Utf8(unique.errors);
  EXPECT_EQ(Query(unique)->SelectDistinct->DistinctType, dtUnique);
  EXPECT_EQ(Utf8(Query(unique)->SelectDistinct->st->SourceCode), "UNIQUE");
}

// The assignments of UPDATE: a column, a variable, and a column or row in parentheses compared
// with a query or a row.
TEST(AccessGrammar, UpdateAssignmentShapes) {
  // The left side decides the operator. A bare column or variable gives Expr_Assign, and
  // parentheses on the left give Expr_Comparison even around one column: "(a) = (SELECT ...)" is a
  // comparison while "a = 1" is an assignment. A variable on the left is an Expr_Attr just like a
  // column.
  const struct {
    const char16_t* set;
    TLzOpType oper;
    TLzOpType left;
    TLzOpType right;
  } cases[] = {{u"a = 1", Expr_Assign, Expr_Attr, Expr_Const},
               {u"@v = a + 1", Expr_Assign, Expr_Attr, Expr_Arithmetic},
               {u"(a) = (SELECT Max(x) FROM u)", Expr_Comparison, Expr_Parenthesis, Expr_subquery},
               {u"(a, b) = (SELECT x, y FROM u)", Expr_Comparison, Expr_Parenthesis, Expr_subquery},
               {u"(a, b) = (1, 2)", Expr_Comparison, Expr_Parenthesis, Expr_Parenthesis}};
  for (const auto& c : cases) {
    // The WHERE clause marks the end of the assignment list, so a right side that ran too far
    // would not parse.
    const TAccessParsed p(u"UPDATE t SET " + std::u16string(c.set) + u" WHERE k = 1");
    ASSERT_EQ(p.result, 0) << Utf8(c.set) << Utf8(p.errors);
    auto* u = dynamic_cast<TLz_UpdateStmt*>(p.root);
    ASSERT_NE(u, nullptr) << Utf8(c.set);
    TLzCustomExpression* e = AsExpr(u->targetList->NodeAt(0));
    ASSERT_NE(e, nullptr) << Utf8(c.set);
    EXPECT_EQ(e->oper, c.oper) << Utf8(c.set);
    ASSERT_NE(AsExpr(e->lexpr), nullptr) << Utf8(c.set);
    EXPECT_EQ(AsExpr(e->lexpr)->oper, c.left) << Utf8(c.set);
    ASSERT_NE(AsExpr(e->rexpr), nullptr) << Utf8(c.set);
    EXPECT_EQ(AsExpr(e->rexpr)->oper, c.right) << Utf8(c.set);
  }
}

// Any one operator compares with a quantified list or query; the right side of IN is a
// select-list expression.
TEST(AccessGrammar, QuantifiersAfterAnyOperatorAndInOverAnExpression) {
  // The quantifier overrides the operator's usual kind: "a + SOME (1, 2)" is an Expr_Comparison
  // although "+" alone is arithmetic. A literal list, even of one value, is an Expr_Parenthesis on
  // the right, and a query is an Expr_subquery.
  const struct {
    const char16_t* condition;
    TLzOPGroupCompareType quantifier;
    TLzOpType right;
  } cases[] = {{u"a <> ANY (SELECT b FROM u)", gctany, Expr_subquery},
               {u"a + SOME (1, 2)", gctSome, Expr_Parenthesis},
               {u"a & ALL (SELECT b FROM u)", gctAll, Expr_subquery},
               {u"a >= ALL (1)", gctAll, Expr_Parenthesis}};
  for (const auto& c : cases) {
    const TAccessParsed p(u"SELECT a FROM t WHERE " + std::u16string(c.condition));
    ASSERT_EQ(p.result, 0) << Utf8(c.condition) << Utf8(p.errors);
    TLzCustomExpression* e = AsExpr(Query(p)->whereClause);
    EXPECT_EQ(e->oper, Expr_Comparison) << Utf8(c.condition);
    EXPECT_EQ(e->groupcompareType, c.quantifier) << Utf8(c.condition);
    EXPECT_EQ(AsExpr(e->rexpr)->oper, c.right) << Utf8(c.condition);
  }
  const TAccessParsed in(u"SELECT a FROM t WHERE a IN b & c AND d NOT IN - e");
  ASSERT_EQ(in.result, 0) << Utf8(in.errors);
  // IN takes in the whole of "b & c" but stops at AND, and NOT IN accepts a signed operand, so the
  // condition splits into two tests joined by AND.
  EXPECT_EQ(Utf8(ExprShape(Query(in)->whereClause)), "[[a IN [b & c]] AND [d NOT IN [- e]]]");
}

TEST(AccessGrammar, VariableAsFunctionName) {
  const TAccessParsed p(u"SELECT @f(a, 1) FROM t");
  ASSERT_EQ(p.result, 0) << Utf8(p.errors);
  TLzCustomExpression* e = AsExpr(static_cast<TLz_ResTarget*>(Query(p)->targetList->NodeAt(0))->val);
  // A name that starts with "@" is accepted where a function name stands, and the call then looks
  // like any other: "@f(a, 1)" has two arguments.
  auto* call = dynamic_cast<TLz_FuncCall*>(e->lexpr);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->args->Count(), 2);
}

// INSERT INTO t (SELECT ...): a named target followed by a query in parentheses takes its rows
// from that query, alone, in a union or ordered.
TEST(AccessGrammar, InsertFromAQueryInParentheses) {
  // After a named target an opening parenthesis may begin a column list or a query, and only what
  // follows it tells them apart. These texts take the query branch, also when ORDER BY or further
  // unions come after the closing parenthesis.
  for (const char16_t* text : {u"INSERT INTO t (SELECT a FROM u)", u"INSERT t (SELECT a FROM u) ORDER BY a",
                               u"INSERT INTO t (SELECT a FROM u) UNION ALL (SELECT b FROM v) UNION SELECT c FROM w"}) {
    const TAccessParsed p(text);
    ASSERT_EQ(p.result, 0) << Utf8(text) << Utf8(p.errors);
    auto* insert = dynamic_cast<TLz_InsertStmt*>(p.root);
    ASSERT_NE(insert, nullptr) << Utf8(text);
    EXPECT_NE(dynamic_cast<TLz_Attr*>(insert->_tableref->name), nullptr) << Utf8(text);
    // A null column list shows that the parentheses were not mistaken for columns.
    EXPECT_EQ(insert->_tableref->lstInsertColumns(), nullptr) << Utf8(text);
    EXPECT_NE(insert->selectStmt, nullptr) << Utf8(text);
  }
  // The column list still comes first when one is written.
  const TAccessParsed columns(u"INSERT INTO t (a) SELECT a FROM u");
  ASSERT_EQ(columns.result, 0) << Utf8(columns.errors);
  EXPECT_NE(dynamic_cast<TLz_InsertStmt*>(columns.root)->_tableref->lstInsertColumns(), nullptr);
}

// Each Access type word has a kind of its own; a name that is no keyword is a generic type.
TEST(AccessGrammar, DataTypeKinds) {
  // A size or precision in parentheses does not change the kind, as with TEXT(255) and NUMERIC(10,
  // 2). DOUBLE is not a type word here, so it falls to the generic kind together with DateTime,
  // while IEEEDOUBLE has its own.
  const struct {
    const char16_t* type;
    TLzFieldDataType kind;
  } cases[] = {{u"FLOAT4", lfdFloat4},
               {u"FLOAT8(8)", lfdFloat8},
               {u"IEEEDOUBLE", lfdIeeeDouble},
               {u"INTEGER1", lfdInteger1},
               {u"INTEGER2", lfdInteger2},
               {u"INTEGER4", lfdInteger4},
               {u"BOOLEAN", lfdBoolean},
               {u"LOGICAL", lfdlogical},
               {u"LOGICAL1", lfdlogical1},
               {u"YESNO", lfdyesno},
               {u"CURRENCY", lfdcurrency},
               {u"MONEY", lfdmoney},
               {u"SINGLE", lfdsingle},
               {u"IEEESINGLE", lfdIeeesingle},
               {u"SHORT", lfdshort},
               {u"LONGTEXT", lfdlongtext},
               {u"LONGBINARY", lfdlongbinary},
               {u"MEMO", lfdmemo},
               {u"GENERAL", lfdgeneral},
               {u"OLEOBJECT", lfdoleobject},
               {u"GUID", lfdguid},
               {u"TIME", lfdTime},
               {u"INTEGER", lfdInteger},
               {u"TEXT(255)", lfdtext},
               {u"NUMERIC(10, 2)", lfdNumeric},
               {u"DOUBLE", lfdGeneric},
               {u"DateTime", lfdGeneric}};
  for (const auto& c : cases) {
    const TAccessParsed p(u"CREATE TABLE t (c " + std::u16string(c.type) + u")");
    ASSERT_EQ(p.result, 0) << Utf8(c.type) << Utf8(p.errors);
    auto* create = dynamic_cast<TLz_CreateTableStmt*>(p.root);
    ASSERT_NE(create, nullptr) << Utf8(c.type);
    // The column sits at index 0 because the table defines nothing else; constraints share this
    // list, as the key tests show.
    auto* column = dynamic_cast<TLzColumnDef*>(create->element_list->NodeAt(0));
    ASSERT_NE(column, nullptr) << Utf8(c.type);
    EXPECT_EQ(column->ColumnType()->ft, c.kind) << Utf8(c.type);
  }
}

// The referential action's carrier: what ON DELETE and ON UPDATE do, in either order.
TEST(AccessGrammar, KeyActions) {
  // KeyAction says which clauses were written, and the two reference fields say what each one
  // does. A side that is not written stays at ckrNoAction: " ON DELETE CASCADE" gives catDelete,
  // ckrCascade and ckrNoAction. With both clauses the action is catDeleteUpdate, whichever comes
  // first.
  const struct {
    const char16_t* actions;
    TCRKeyActionType action;
    TCRKeyReferenceType onDelete;
    TCRKeyReferenceType onUpdate;
  } cases[] = {{u"", catNone, ckrNoAction, ckrNoAction},
               {u" ON DELETE SET NULL", catDelete, ckrSetNull, ckrNoAction},
               {u" ON UPDATE SET NULL", catUpdate, ckrNoAction, ckrSetNull},
               {u" ON UPDATE SET NULL ON DELETE SET NULL", catDeleteUpdate, ckrSetNull, ckrSetNull},
               {u" ON DELETE CASCADE", catDelete, ckrCascade, ckrNoAction},
               {u" ON UPDATE CASCADE ON DELETE SET NULL", catDeleteUpdate, ckrSetNull, ckrCascade}};
  for (const auto& c : cases) {
    const TAccessParsed p(u"CREATE TABLE t (x INTEGER, CONSTRAINT fk FOREIGN KEY (x) REFERENCES u (y)" +
                          std::u16string(c.actions) + u")");
    ASSERT_EQ(p.result, 0) << Utf8(c.actions) << Utf8(p.errors);
    auto* create = dynamic_cast<TLz_CreateTableStmt*>(p.root);
    // Index 1, because the column x takes index 0 of the same element list.
    auto* fk = dynamic_cast<TLzConstraint*>(create->element_list->NodeAt(1));
    ASSERT_NE(fk, nullptr) << Utf8(c.actions);
    TLzConstraintRefClause* r = fk->RefClause();
    ASSERT_NE(r, nullptr) << Utf8(c.actions);
    EXPECT_EQ(r->KeyAction, c.action) << Utf8(c.actions);
    EXPECT_EQ(r->KeyDeleteReference, c.onDelete) << Utf8(c.actions);
    EXPECT_EQ(r->KeyUpdateReference, c.onUpdate) << Utf8(c.actions);
    // The action node exists even when no clause is written, and its int1 repeats KeyAction, so
    // the two must be kept in step.
    ASSERT_NE(r->_keyactionnode, nullptr) << Utf8(c.actions);
    EXPECT_EQ(r->_keyactionnode->int1, c.action) << Utf8(c.actions);
  }
  // RESTRICT is expected to be refused rather than mapped to one of the reference kinds above.
  const TAccessParsed restrict(u"CREATE TABLE t (x INTEGER REFERENCES u ON DELETE RESTRICT)");
  EXPECT_NE(restrict.result, 0);
}

// CREATE INDEX and DROP INDEX parse; they build no node of their own kind (DROP INDEX leaves the
// name it ends with), and what they do not accept is a syntax error.
TEST(AccessGrammar, IndexStatements) {
  for (const char16_t* text : {u"CREATE INDEX ix ON t (a)", u"CREATE UNIQUE INDEX ix ON t (a ASC, b DESC) WITH PRIMARY",
                               u"CREATE INDEX ix ON t (a) WITH IGNORE NULL", u"CREATE INDEX ix ON t (f(a, b))"}) {
    const TAccessParsed p(text);
    EXPECT_EQ(p.result, 0) << Utf8(text) << Utf8(p.errors);
    // Success leaves a null root here, so callers must judge the parse by its result code and not
    // by whether a tree came back.
    EXPECT_EQ(p.root, nullptr) << Utf8(text);
  }
  // std::pair deduces pointers from the literals, which gives both elements one type despite their
  // different lengths; a braced list in a range-based for needs that.
  for (const auto& [text, name] :
       {std::pair{u"DROP INDEX ix", "ix"}, std::pair{u"DROP INDEX ix ON [Order Details]", "[Order Details]"}}) {
    const TAccessParsed p(text);
    ASSERT_EQ(p.result, 0) << Utf8(text) << Utf8(p.errors);
    auto* attr = dynamic_cast<TLz_Attr*>(p.root);
    ASSERT_NE(attr, nullptr) << Utf8(text);
    EXPECT_EQ(AccessTrimmed(attr->AsText()), name);
  }
  // The refused forms lack the column list, the index name, and the word before NULL in the WITH
  // clause.
  for (const char16_t* text :
       {u"CREATE INDEX ix ON t", u"CREATE INDEX ON t (a)", u"CREATE INDEX ix ON t (a) WITH NULL"}) {
    const TAccessParsed p(text);
    EXPECT_NE(p.result, 0) << Utf8(text);
  }
}

// The driver: a statement cut short is reported once at the end of the input; a keyword where
// only a name can stand is read as a name; comments never reach the grammar; a bind variable
// reaches it as a name, marked as a bind variable.
TEST(AccessDriver, ReportsRetriesAndFeeds)
{
    // The parser is driven by hand here because the test needs its error callback. The split is
    // declared first and so outlives the parser that is given its token list.
    TAccessSplit cut(u"SELECT a FROM");
    TLzParserMsaccessSql parser(nullptr);
    std::vector<std::tuple<std::u16string, int, int>> reports;
    parser.OnParseErrorHandle = [&](TLzParseErrorType, const std::u16string&, const std::u16string& at, int x, int y) {
        reports.emplace_back(at, x, y);
    };
    // The tokens and the start position have to be set before yyparse, which reads from them; its
    // return value of 1 is the usual one for a syntax error.
    parser.SetSourceTokenList(cut.Statement(0)->SourceTokenList());
    parser.curtokenpos = 0;
    EXPECT_EQ(parser.yyparse(), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Utf8(std::get<0>(reports[0])), "end of input");
    // No token exists at the end of the input, so the report carries -1 for both coordinates in
    // place of a position.
    EXPECT_EQ(std::get<1>(reports[0]), -1);
    EXPECT_EQ(std::get<2>(reports[0]), -1);

    // The first text uses the keyword Level as a column in the select list and in the condition.
    // The second has a block comment between two tokens and a line comment that ends at the line
    // break, after which FROM must still be seen.
    for (const char16_t* text : {u"SELECT Level FROM t WHERE Level > 1", u"SELECT /* c */ a -- x\r\nFROM t"}) {
        const TAccessParsed p(text);
        EXPECT_EQ(p.result, 0) << Utf8(text) << Utf8(p.errors);
    }
    const TAccessParsed bind(u"SELECT a FROM t WHERE b = :x");
    ASSERT_EQ(bind.result, 0) << Utf8(bind.errors);
    // The token is looked up by its text in the statement's own list, after parsing, because its
    // fields are what the parse is expected to leave behind.
    TSourceToken* var = nullptr;
    for (TSourceToken* t : *bind.split.Statement(0)->SourceTokenList())
        if (t->SourceCode == u":x") var = t;
    ASSERT_NE(var, nullptr);
    // The grammar sees an ordinary identifier code, while the node type and the token type still
    // say bind variable. Code that needs the difference must look at those two and not at
    // TokenCode.
    EXPECT_EQ(var->TokenCode, TC_IDENT);
    EXPECT_EQ(var->More().Fmt().nodetype, T_BindV);
    EXPECT_EQ(var->TokenType, ttBindVar);
}

}  // namespace
