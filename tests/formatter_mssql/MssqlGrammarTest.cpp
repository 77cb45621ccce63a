// The T-SQL grammar: operator binding, table-source tie-breaks, the T-SQL clause nodes and
// the expected-tokens text of a syntax error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/SourceTokenList.h"
#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlMergeClause.h"
#include "dialects/mssql/MssqlNodes.h"
#include "dialects/mssql/MssqlOutputClause.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "dialects/mssql/MssqlStmtWrapper.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "model/StmtFields.h"
#include "model/DmlNodes.h"
#include "tree/Expression.h"
#include "tree/TypeName.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueClause.h"
#include "tree/ValueNodes.h"

namespace {

// The first statement of a text parsed by the T-SQL grammar alone (no statement model).
struct Parsed {
    // The TKorvel object only cuts the text into raw statements; a separate parser then runs over
    // the token list of the first one. The text must therefore hold at least one statement, and
    // anything after the first is not parsed. The handlers have to be in place before yyparse,
    // since errors and reports arrive during that call.
    explicit Parsed(const std::u16string& text) : korvel(DbVMssql)
    {
        korvel.SetSqlTextFromString(text);
        korvel.GetRawSqlStatements();
        TCustomSqlStatement* stmt = korvel.SqlStatements()->GetStatement(0);
        parser = std::make_unique<TLzParserMssqlSql>(nullptr);
        // Each error becomes one line, the offending token, a colon and the message; the two
        // numbers are dropped. Tests below match on this shape. The handler captures this, so a
        // Parsed has to stay where it was built: after a move the parser would still write to the
        // old object.
        parser->OnParseErrorHandle = [this](TLzParseErrorType, const std::u16string& msg, const std::u16string& text2,
                                            int, int) { errors += text2 + u": " + msg + u"\n"; };
        parser->SetSourceTokenList(stmt->SourceTokenList());
        parser->curtokenpos = 0;
        // Reports are kept in the order in which they arrive. start and end are positions in the
        // token list given to the parser, and both belong to the span.
        parser->OnGetRawSqlStatement = [this](_TMssqlStmt* w, TSqlStatementType type, int start, int end) {
            reports.push_back({w, type, start, end});
        };
        yyparseResult = parser->yyparse();
        // A statement the grammar cannot read is recovered into an error statement (yyparse
        // answers 0) and its syntax error reported: the fixture's result says whether the
        // statement was read without an error.
        result = yyparseResult != 0 ? yyparseResult : (errors.empty() ? 0 : 1);
        // Each step tolerates a null from the one before, so a failed parse leaves null pointers
        // and not a crash here. query is set only when the wrapped node is a SELECT; for INSERT,
        // UPDATE, DELETE and MERGE the tests cast node themselves.
        wrapper = dynamic_cast<_TMssqlStmt*>(parser->Root());
        node = wrapper ? wrapper->_sqlstmtnode : nullptr;
        query = dynamic_cast<TLz_SelectStmt*>(node);
    }
    // Null when the statement is no SELECT, and AsExpr decides for a WHERE that is missing or no
    // expression, so tests assert on the answer before they use it.
    TLzCustomExpression* Where() const { return query ? AsExpr(query->whereClause) : nullptr; }
    // Items are the comma-separated entries of FROM, counted from 0; a chain of joins is one item.
    // A missing query or FROM list gives null, but the index itself is left to NodeAt.
    TLz_Node* From(int i) const { return query && query->fromClause ? query->fromClause->NodeAt(i) : nullptr; }

    // Declared before parser so that it is destroyed after it: the parser works on the token list
    // of a statement that this object hands out. The nodes tested below point to those tokens as
    // well, so they may be used only while the Parsed lives.
    TKorvel korvel;
    std::unique_ptr<TLzParserMssqlSql> parser;
    // 0 means read without an error. It becomes 1 when yyparse answers 0 but an error was
    // reported, and otherwise takes the nonzero answer of yyparse. The -1 stands until the parse
    // has run.
    int result = -1;
    int yyparseResult = -1;
    std::u16string errors;
    TLz_SelectStmt* query = nullptr;
    // The root: the statement's wrapper and the node it wraps.
    _TMssqlStmt* wrapper = nullptr;
    TLz_Node* node = nullptr;
    // One call of OnGetRawSqlStatement, with its arguments as they came.
    struct Report {
        _TMssqlStmt* sender;
        TSqlStatementType type;
        int start, end;
    };
    std::vector<Report> reports;
};

// A missing node gives a visible text, so comparing the text of an absent operand fails with a
// readable message and does not dereference null.
std::u16string Text(TLz_Node* n) { return n ? n->AsText() : std::u16string(u"<none>"); }

// The chain reads as a = (b = c): the left operand of the top node is the bare a and the right one
// is a comparison again. Grouping to the left would put the comparison in lexpr.
TEST(MssqlGrammar, EqualsGroupsToTheRight)
{
    Parsed p(u"select a from t where a = b = c");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    TLzCustomExpression* e = p.Where();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->oper, Expr_Comparison);
    EXPECT_EQ(Text(e->lexpr), u"a");
    ASSERT_NE(AsExpr(e->rexpr), nullptr);
    EXPECT_EQ(AsExpr(e->rexpr)->oper, Expr_Comparison);
}

// The expected error starts with the second operator, which is picked out of the input as the
// third character from the end: "<" in "a < b < c" and ">" in "a < b > c". A new text must
// therefore end in operator, blank and a one-letter operand. Searching backwards from position 0
// and asking for 0 is a "starts with" test.
TEST(MssqlGrammar, LessThanDoesNotChain)
{
    for (const std::u16string text : {u"select a from t where a < b < c", u"select a from t where a < b > c"}) {
        Parsed p(text);
        EXPECT_NE(p.result, 0) << Narrow(text);
        // The error is reported at the second comparison, with what could stand there instead.
        EXPECT_EQ(p.errors.rfind(text.substr(text.size() - 3, 1) + u": ; ", 0), 0u) << Narrow(p.errors);
        // The three words must stand next to each other in this order, so the check also depends
        // on the order in which the message lists the expected tokens.
        EXPECT_NE(p.errors.find(u"AND OR NOT"), std::u16string::npos) << Narrow(p.errors);
    }
}

// The first AND belongs to BETWEEN and the second joins two conditions: (a between b and c) and d.
// If an upper bound could be a whole condition, "c and d" would be swallowed and the top node
// would be the BETWEEN.
TEST(MssqlGrammar, BetweenTakesSimpleBounds)
{
    Parsed p(u"select a from t where a between b and c and d");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    TLzCustomExpression* e = p.Where();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->oper, Expr_AND);
    ASSERT_NE(AsExpr(e->lexpr), nullptr);
    EXPECT_EQ(AsExpr(e->lexpr)->oper, Expr_Between);
    EXPECT_EQ(Text(e->rexpr), u"d");
}

// Every row names the operator that must end up on top, the one that binds loosest. "a = 1 or b =
// 2 and c = 3" has OR there because AND takes its operands first, and "not a = 1 and b = 2" has
// AND because NOT covers just the first comparison. "<>" may be chained, unlike "<" in the test
// above.
TEST(MssqlGrammar, OtherBindings)
{
    struct Case {
        std::u16string where;
        TLzOpType top;
    };
    // The elements spell out Case because a range-for over braces cannot deduce a type from bare
    // inner braces.
    for (const Case& c : {Case{u"a <> b <> c", Expr_Comparison}, Case{u"a + b is null", Expr_IsNull},
                          Case{u"a = 1 or b = 2 and c = 3", Expr_OR}, Case{u"not a = 1 and b = 2", Expr_AND},
                          Case{u"a *= b", Expr_Leftjoin}, Case{u"a =* b", Expr_Rightjoin},
                          Case{u"a like b escape '\\'", Expr_Like}, Case{u"a not in (1, 2)", Expr_NotIn}}) {
        Parsed p(u"select x from t where " + c.where);
        ASSERT_EQ(p.result, 0) << Narrow(c.where) << Narrow(p.errors);
        ASSERT_NE(p.Where(), nullptr);
        EXPECT_EQ(p.Where()->oper, c.top) << Narrow(c.where);
    }
}

// The first operator node in the expression tree that has no right operand.
TLzCustomExpression* FindPostfix(TLz_Node* n)
{
    // AsExpr answering null ends the descent, both for a missing operand and for a node that is no
    // expression.
    TLzCustomExpression* e = AsExpr(n);
    if (!e)
        return nullptr;
    // An infix operator has both operands, so a left one without a right one marks the postfix
    // form. The node itself is tested before its operands, and the left operand is searched before
    // the right.
    if (e->oper == Expr_OP && e->lexpr && !e->rexpr)
        return e;
    if (TLzCustomExpression* left = FindPostfix(e->lexpr))
        return left;
    return FindPostfix(e->rexpr);
}

// An operator with nothing after it ends its operand; between two operands it stays infix.
TEST(MssqlGrammar, PostfixOperator)
{
    // postfixOperand shows how tightly the operator binds. In "a = b ||" it must be b, so the tree
    // is a = (b ||) with the comparison on top; in "a between 1 and 2 ||" it belongs to the upper
    // bound 2. In "x || and y = 1" the word after the operator cannot start an operand, so the
    // operator closes x and AND goes on top.
    struct Case {
        std::u16string where;
        TLzOpType top;
        std::u16string postfixOperand;  // empty: no postfix node
    };
    for (const Case& c : {Case{u"x || order by y", Expr_OP, u"x"}, Case{u"x || and y = 1", Expr_AND, u"x"},
                          Case{u"a = b ||", Expr_Comparison, u"b"}, Case{u"x || y", Expr_OP, u""},
                          Case{u"a between 1 and 2 ||", Expr_Between, u"2"}}) {
        Parsed p(u"select a from t where " + c.where);
        ASSERT_EQ(p.result, 0) << Narrow(c.where) << Narrow(p.errors);
        TLzCustomExpression* e = p.Where();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->oper, c.top) << Narrow(c.where);
        TLzCustomExpression* postfix = FindPostfix(e);
        // "x || y" is the counter-example: no postfix node may be found at all. The loop moves on
        // here because the checks below need a node.
        if (c.postfixOperand.empty()) {
            EXPECT_EQ(postfix, nullptr) << Narrow(c.where);
            continue;
        }
        ASSERT_NE(postfix, nullptr) << Narrow(c.where);
        EXPECT_EQ(Text(postfix->lexpr), c.postfixOperand) << Narrow(c.where);
        ASSERT_NE(postfix->opname, nullptr);
        EXPECT_EQ(postfix->opname->SourceCode, u"||");
    }
}

// ANY, ALL and SOME do not get a top operator of their own. The node stays a comparison and the
// quantifier shows in sub_type, whether a subquery, a list or a single variable in parentheses
// follows.
TEST(MssqlGrammar, QuantifiedComparisons)
{
    for (const std::u16string where : {u"a = any (select b from u)", u"a > all (1, 2, 3)", u"a <> some (@x)"}) {
        Parsed p(u"select a from t where " + where);
        ASSERT_EQ(p.result, 0) << Narrow(where) << Narrow(p.errors);
        ASSERT_NE(p.Where(), nullptr);
        EXPECT_EQ(p.Where()->oper, Expr_Comparison) << Narrow(where);
        EXPECT_NE(p.Where()->sub_type(), nullptr) << Narrow(where);
    }
}

TEST(MssqlGrammar, TableSourceTieBreaks)
{
    {
        // Without WITH, a name followed by parentheses is read as a function call, so nolock
        // becomes its one argument and not a hint. Code that looks for hints has to expect this
        // shape.
        Parsed p(u"select * from t (nolock)");
        ASSERT_EQ(p.result, 0) << Narrow(p.errors);
        auto* ref = dynamic_cast<TLz_TableRef*>(p.From(0));
        ASSERT_NE(ref, nullptr);
        auto* call = dynamic_cast<TLz_FuncCall*>(ref->name);
        ASSERT_NE(call, nullptr);
        ASSERT_NE(call->args, nullptr);
        EXPECT_EQ(call->args->Count(), 1);
    }
    {
        // Once an alias stands between the table and the parentheses, the same word is read as a
        // column list of that alias, here with one column.
        Parsed p(u"select * from t x (nolock)");
        ASSERT_EQ(p.result, 0) << Narrow(p.errors);
        auto* ref = dynamic_cast<TLz_TableRef*>(p.From(0));
        ASSERT_NE(ref, nullptr);
        ASSERT_NE(ref->_newalias, nullptr);
        EXPECT_EQ(ref->_newalias->_aliastoken->SourceCode, u"x");
        ASSERT_NE(ref->_newalias->lstAliasColumns(), nullptr);
        EXPECT_EQ(ref->_newalias->lstAliasColumns()->Count(), 1);
    }
    {
        // An alias has to come before WITH; after the hints it is a syntax error.
        Parsed p(u"select * from t with (nolock) x");
        EXPECT_NE(p.result, 0);
    }
    {
        // Hints may be separated by a blank or by a comma, and a hint may have parentheses of its
        // own.
        Parsed p(u"select * from t x with (readpast updlock, index(ix1))");
        ASSERT_EQ(p.result, 0) << Narrow(p.errors);
        auto* ref = dynamic_cast<TLz_TableRef*>(p.From(0));
        ASSERT_NE(ref, nullptr);
        auto* extras = dynamic_cast<TLzMssqlPartsNode*>(ref->ndMssqlTableExtras());
        ASSERT_NE(extras, nullptr);
        // Just the beginning is compared, so the node's text may go on after the closing
        // parenthesis; up to there it must match the input, blanks and case included.
        EXPECT_EQ(Text(extras).rfind(u"with (readpast updlock, index(ix1))", 0), 0u) << Narrow(Text(extras));
    }
}

// Accepted as an alias: a reserved word after AS, a bare number and a quoted string, for tables as
// well as for select items. The test checks that the texts are read, not which nodes they give.
TEST(MssqlGrammar, AliasForms)
{
    for (const std::u16string text : {u"select * from t as union", u"select * from t 5", u"select * from t as 'x'",
                                      u"select a 1, b as 2, c 'three' from t"}) {
        Parsed p(text);
        EXPECT_EQ(p.result, 0) << Narrow(text) << Narrow(p.errors);
    }
}

TEST(MssqlGrammar, KeywordHintsAreReadAsNames)
{
    for (const std::u16string hint : {u"holdlock", u"nowait", u"rowlock"}) {
        Parsed p(u"select * from t with (" + hint + u")");
        EXPECT_EQ(p.result, 0) << Narrow(hint) << Narrow(p.errors);
    }
}

// Joins nest to the left, so the last one written is the root and larg leads back to the earlier
// ones: OUTER APPLY, then CROSS APPLY, then the LEFT OUTER JOIN. The whole chain is entry 0 of the
// FROM list. The hint between OUTER and JOIN is kept as its token, in the case it was typed in.
TEST(MssqlGrammar, JoinKindsAndHints)
{
    Parsed p(u"select * from t left outer hash join u on 1 = 1 cross apply f(t.id) x outer apply g(t.id) y");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    auto* outer = dynamic_cast<TLz_JoinExpr*>(p.From(0));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->jointype, JOIN_OUTERAPPLY);
    auto* cross = dynamic_cast<TLz_JoinExpr*>(outer->larg);
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->jointype, JOIN_CROSSAPPLY);
    auto* left = dynamic_cast<TLz_JoinExpr*>(cross->larg);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->jointype, JOIN_LEFTOUTER);
    ASSERT_NE(left->_join_hint, nullptr);
    EXPECT_EQ(left->_join_hint->SourceCode, u"hash");
}

TEST(MssqlGrammar, TopForComputeAndOption)
{
    // One statement carries the clauses together, so it also fixes the order in which they may
    // follow: ORDER BY, COMPUTE, FOR XML, OPTION.
    Parsed p(u"select top (10) percent with ties a from t order by a compute sum(a) by a for xml path('r'), root('x') "
             u"option (maxdop 1, optimize for (@p unknown, @q = 5))");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    ASSERT_NE(p.query, nullptr);
    auto* top = dynamic_cast<TLzTopClause*>(p.query->topclause);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->_topType, 2);
    EXPECT_NE(top->_stPercent, nullptr);
    EXPECT_NE(top->_stTies, nullptr);
    auto* compute = dynamic_cast<TLz_MssqlComputeClause*>(p.query->computeclause);
    ASSERT_NE(compute, nullptr);
    // One COMPUTE gives one item, and its BY list hangs on that item and not on the clause.
    ASSERT_EQ(compute->_lstItems.size(), 1u);
    EXPECT_NE(compute->_lstItems[0]->_byexprlist, nullptr);
    auto* forXml = dynamic_cast<_TMssqlForClause*>(p.query->mssqlforclause);
    ASSERT_NE(forXml, nullptr);
    EXPECT_NE(forXml->_stXml, nullptr);
    auto* option = dynamic_cast<TLz_MssqlOptionClause*>(p.query->_selectOption);
    ASSERT_NE(option, nullptr);
    ASSERT_NE(option->_ndQuery_hints, nullptr);
    // The comma inside "optimize for (...)" does not separate hints: maxdop is one entry and the
    // whole optimize hint the other.
    EXPECT_EQ(option->_ndQuery_hints->Count(), 2);
}

// A variable counts only inside parentheses. A number may stand bare in other dialect texts, but
// here the pair of inputs differs in nothing but the parentheses.
TEST(MssqlGrammar, TopTakesANumberOrParentheses)
{
    EXPECT_NE(Parsed(u"select top @n a from t").result, 0);
    EXPECT_EQ(Parsed(u"select top (@n) a from t").result, 0);
}

// The ORDER BY is written after the whole UNION, but the tree hangs it on the right-hand SELECT
// and leaves sortClause of the set node null. Code that looks for the order of a set operation has
// to go through rarg.
TEST(MssqlGrammar, OrderByAfterASetOperation)
{
    Parsed p(u"select a from t union select b from u order by a");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    ASSERT_NE(p.query, nullptr);
    EXPECT_EQ(p.query->op, sltUnion);
    EXPECT_EQ(p.query->sortClause, nullptr);
    auto* right = dynamic_cast<TLz_SelectStmt*>(p.query->rarg);
    // rarg may be the SELECT node itself or a statement around it, so the test tries the direct
    // cast first and unwraps when that gives null.
    if (!right) {
        // The right operand is held as a statement whose root is the SELECT core.
        auto* stmt = dynamic_cast<TCustomSqlStatement*>(p.query->rarg);
        ASSERT_NE(stmt, nullptr);
        right = dynamic_cast<TLz_SelectStmt*>(stmt->Root());
    }
    ASSERT_NE(right, nullptr);
    EXPECT_NE(right->sortClause, nullptr);
}

TEST(MssqlGrammar, RowsetFunctions)
{
    // The commas and semicolons inside the parentheses belong to the functions, so FROM has three
    // entries here, one per rowset function, each a table reference whose name is the function's
    // node.
    Parsed p(u"select * from openrowset('MSDASQL', 'DSN=x'; 'scott'; 'tiger', 'select 1') r, "
             u"openxml(@d, '/a', 2) with (id int, name varchar(20) 'n'), changetable(changes p, @v) c");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    auto* ref = dynamic_cast<TLz_TableRef*>(p.From(0));
    ASSERT_NE(ref, nullptr);
    auto* rowset = dynamic_cast<TMssqlOpenRowSet*>(ref->name);
    ASSERT_NE(rowset, nullptr);
    // QueryText answers the query without its quotes, while the token checked next still has them,
    // as tokens keep the text as typed.
    EXPECT_EQ(rowset->QueryText(), u"select 1");
    EXPECT_EQ(rowset->_stUserId->SourceCode, u"'scott'");
    // The credentials stay in the tokens: no description text repeats them.
    const std::u16string desc = rowset->GetAsText();
    EXPECT_EQ(desc.find(u"scott"), std::u16string::npos) << Narrow(desc);
    EXPECT_EQ(desc.find(u"tiger"), std::u16string::npos) << Narrow(desc);
    EXPECT_NE(dynamic_cast<TMssqlOpenXml*>(dynamic_cast<TLz_TableRef*>(p.From(1))->name), nullptr);
    EXPECT_NE(dynamic_cast<TMssqlChangeTable*>(dynamic_cast<TLz_TableRef*>(p.From(2))->name), nullptr);
}

// The answer is empty unless there is an opening and a separate closing quote: a lone quote cannot
// serve as both, and 'abc without its end gives nothing. An N before the opening quote is dropped
// too. Doubled quotes inside are left doubled, so N'it''s' gives it''s and not it's.
TEST(MssqlGrammar, QuoteStrippingNeedsTwoQuotes)
{
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u"'abc'"), u"abc");
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u"N'it''s'"), u"it''s");
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u"''"), u"");
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u"'"), u"");
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u"'abc"), u"");
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u""), u"");
}

// Both texts stop where something must follow. The first error has to name the end of the input as
// the place, the second has to list IDENTIFIER among what could stand after JOIN. The checks look
// for a word anywhere in the message, so the rest of its wording is free.
TEST(MssqlGrammar, ExpectedTokensText)
{
    Parsed p(u"select a from t where");
    EXPECT_NE(p.result, 0);
    EXPECT_NE(p.errors.find(u"end of input"), std::u16string::npos) << Narrow(p.errors);
    Parsed q(u"select a from t join");
    EXPECT_NE(q.result, 0);
    EXPECT_NE(q.errors.find(u"IDENTIFIER"), std::u16string::npos) << Narrow(q.errors);
}

TEST(MssqlGrammar, EndOfInputNamesOpenCaseAndBegin)
{
    // The CASE has no END. Its position is given as line and column, both counted from 1: "select
    // " fills columns 1 to 7, so case(1,8).
    Parsed p(u"select case when a = 1 then 2");
    EXPECT_NE(p.result, 0);
    EXPECT_NE(p.errors.find(u"end of input\r\nCorresponding end keyword not found of: case(1,8)"), std::u16string::npos)
        << Narrow(p.errors);
    // This text also breaks off early but leaves no CASE or BEGIN open, so the extra line must be
    // absent.
    Parsed q(u"select a from t where");
    EXPECT_EQ(q.errors.find(u"Corresponding"), std::u16string::npos) << Narrow(q.errors);
}


// The semicolon is held by the SELECT node in stTA, and the wrapper's own field stays null. Code
// that asks the wrapper for it would miss it.
TEST(MssqlStatements, TheRootIsTheStatementsWrapperAndKeepsItsSemicolon)
{
    Parsed p(u"select 1;");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    ASSERT_NE(p.wrapper, nullptr);
    ASSERT_NE(p.query, nullptr);
    ASSERT_NE(p.query->stTA(), nullptr);
    EXPECT_EQ(p.query->stTA()->SourceCode, u";");
    EXPECT_EQ(p.wrapper->_semiColon, nullptr);
    // One report, from the first token to the last one the grammar read.
    ASSERT_EQ(p.reports.size(), 1u);
    EXPECT_EQ(p.reports[0].sender, p.wrapper);
    EXPECT_EQ(p.reports[0].type, sstSelect);
    EXPECT_EQ(p.reports[0].start, 0);
    // Reading a statement clears this flag, so what follows no longer counts as the start of a
    // batch.
    EXPECT_FALSE(p.parser->isBeginOfBatch);

    Parsed q(u"select 1");
    ASSERT_NE(q.query, nullptr);
    EXPECT_EQ(q.query->stTA(), nullptr);
}

// Each report spans its statement: from where the one before ended to its own last token (its
// ";" when it has one); a block or an IF is reported after the statements it holds.
TEST(MssqlStatements, ReportsSpanTheirStatements)
{
    // The expected text is the run of tokens from start to end, blanks and line breaks included.
    // In "begin select 1; print 2 end" the SELECT is reported first and so takes "begin" with it,
    // the PRINT gets " print 2", and the block is left with " end". A trailing comment belongs to
    // no span.
    struct TCase {
        const char16_t* text;
        std::vector<std::pair<TSqlStatementType, std::u16string>> reports;  // the type and the text spanned
    };
    const std::vector<TCase> cases = {
        {u"select 1;", {{sstSelect, u"select 1;"}}},
        {u"select a from t where a = 1 -- done", {{sstSelect, u"select a from t where a = 1"}}},
        {u"begin select 1; print 2 end",
         {{sstSelect, u"begin select 1;"}, {sstMssqlPrint, u" print 2"}, {sstMssqlBlock, u" end"}}},
        {u"begin set nocount on\r\nreturn end",
         {{sstMssqlSet, u"begin set nocount on"}, {sstMssqlReturn, u"\r\nreturn"}, {sstMssqlBlock, u" end"}}},
        {u"if @a = 1 print 1 else return;",
         {{sstMssqlPrint, u"if @a = 1 print 1"}, {sstMssqlReturn, u" else return;"}, {sstMssqlIf, u""}}},
    };
    for (const TCase& c : cases) {
        Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Narrow(c.text) << Narrow(p.errors);
        // The loop below indexes p.reports by the expected count, so a differing count has to end
        // the test here.
        ASSERT_EQ(p.reports.size(), c.reports.size()) << Narrow(c.text);
        TSourceTokenList* list = p.parser->SourceTokenList();
        for (std::size_t i = 0; i < c.reports.size(); ++i) {
            const auto& r = p.reports[i];
            std::u16string spanned;
            // end is inclusive, and the second condition keeps the index inside the list. A span
            // that starts after its own end adds nothing, which is how the IF can expect an empty
            // text: its inner statements have used up the tokens.
            for (int k = r.start; k <= r.end && k < list->Count(); ++k)
                spanned += list->GetItem(k)->SourceCode;
            EXPECT_EQ(r.type, c.reports[i].first) << Narrow(c.text) << " report " << i;
            EXPECT_EQ(Narrow(spanned), Narrow(c.reports[i].second)) << Narrow(c.text) << " report " << i;
        }
    }
}

// The type follows the statement that changes data, so a DELETE behind a WITH clause is reported
// as sstDelete, and the CTE's SELECT adds no report of its own.
TEST(MssqlStatements, DataChangesAreReportedWithTheirTypes)
{
    const std::pair<const char16_t*, TSqlStatementType> cases[] = {
        {u"insert into t values (1)", sstInsert},
        {u"update t set a = 1", sstUpdate},
        {u"delete from t", sstDelete},
        {u"merge t using s on t.a = s.a when matched then delete;", sstMerge},
        {u"with c as (select 1 a) delete from t", sstDelete},
    };
    for (const auto& [text, type] : cases) {
        Parsed p(text);
        ASSERT_EQ(p.result, 0) << Narrow(text) << Narrow(p.errors);
        ASSERT_EQ(p.reports.size(), 1u) << Narrow(text);
        EXPECT_EQ(p.reports[0].type, type) << Narrow(text);
    }
}

// The column list sits on the target's table reference and not on the INSERT node, while TOP and
// OUTPUT are fields of the node. WithInto records whether INTO was written: false for "insert top
// (5) t", true for "insert into t".
TEST(MssqlStatements, InsertNodeFields)
{
    Parsed p(u"insert top (5) t with (tablock) (a, b) output inserted.a values (1, 2), (3, 4)");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    auto* ins = dynamic_cast<TLz_InsertStmt*>(p.node);
    ASSERT_NE(ins, nullptr);
    EXPECT_FALSE(ins->WithInto);
    EXPECT_NE(ins->_ndTopClause, nullptr);
    ASSERT_NE(ins->_tableref, nullptr);
    ASSERT_NE(ins->_tableref->lstInsertColumns(), nullptr);
    EXPECT_EQ(ins->_tableref->lstInsertColumns()->Count(), 2);
    EXPECT_NE(dynamic_cast<TMssqlOutputClause*>(ins->_ndOutputClause), nullptr);
    // Two rows: two row nodes of select-list items, the second after its comma; no value list.
    EXPECT_EQ(ins->targetList, nullptr);
    ASSERT_NE(ins->_lstMultiTarget, nullptr);
    ASSERT_EQ(ins->_lstMultiTarget->Count(), 2);
    auto* second = dynamic_cast<TLz_RowValueExpressionListNode*>(ins->_lstMultiTarget->NodeAt(1));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->TokenBefore, nullptr);
    EXPECT_EQ(second->TokenBefore->SourceCode, u",");
    ASSERT_NE(second->_stLparen, nullptr);
    EXPECT_EQ(second->_stLparen->SourceCode, u"(");
    ASSERT_NE(second->RowValueExpressionList, nullptr);
    EXPECT_EQ(second->RowValueExpressionList->Count(), 2);
    // A value in a row is wrapped like an item of a select list, so readers go through AsResTarget
    // to reach it.
    EXPECT_NE(second->RowValueExpressionList->NodeAt(0)->AsResTarget(), nullptr);

    Parsed d(u"insert into t default values");
    auto* def = dynamic_cast<TLz_InsertStmt*>(d.node);
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(def->_IsMssqlDefaultValues);
    EXPECT_TRUE(def->WithInto);
}

TEST(MssqlStatements, UpdateAndDeleteKeepTheirFromList)
{
    Parsed u(u"update t set a = 1 from t join u on u.id = t.id where u.x = 1 option (maxdop 1)");
    ASSERT_EQ(u.result, 0) << Narrow(u.errors);
    auto* upd = dynamic_cast<TLz_UpdateStmt*>(u.node);
    ASSERT_NE(upd, nullptr);
    ASSERT_NE(upd->_fromlist, nullptr);
    // "t join u" is a single entry, because the join is one node with the tables below it.
    EXPECT_EQ(upd->_fromlist->Count(), 1);
    EXPECT_NE(upd->whereClause, nullptr);
    EXPECT_NE(upd->_ndOptionClause, nullptr);

    // In "delete t from ..." no FROM stands before the target, which gives ignorefrom and a null
    // _stFrom. The FROM that was written belongs to the source list in _fromlist.
    Parsed d(u"delete t from t inner join u on t.id = u.id");
    auto* del = dynamic_cast<TLz_DeleteStmt*>(d.node);
    ASSERT_NE(del, nullptr);
    EXPECT_TRUE(del->ignorefrom);
    EXPECT_EQ(del->_stFrom, nullptr);
    ASSERT_NE(del->_fromlist, nullptr);
    EXPECT_EQ(del->whereClause, nullptr);
}

// OUTPUT without INTO sets _stOutput and leaves _stOutput2 null; in the text with two lists both
// are set. Telling the shapes apart therefore takes both fields.
TEST(MssqlStatements, OutputClauseShapes)
{
    Parsed a(u"delete from t output deleted.a, deleted.b x where a = 1");
    auto* del = dynamic_cast<TLz_DeleteStmt*>(a.node);
    ASSERT_NE(del, nullptr);
    auto* plain = dynamic_cast<TMssqlOutputClause*>(del->_ndOutputClause);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->_stOutput, nullptr);
    EXPECT_EQ(plain->_stOutput2, nullptr);
    ASSERT_NE(plain->_lstdml_select_list, nullptr);
    EXPECT_EQ(plain->_lstdml_select_list->Count(), 2);
    auto* second = dynamic_cast<_TMssqlOutputClauseSelectItem*>(plain->_lstdml_select_list->NodeAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->_ndAlias, nullptr);

    // The list before INTO goes to the target; a second OUTPUT list may follow.
    Parsed b(u"update t set a = 1 output inserted.a into #t (x) output deleted.a");
    auto* upd = dynamic_cast<TLz_UpdateStmt*>(b.node);
    ASSERT_NE(upd, nullptr);
    auto* into = dynamic_cast<TMssqlOutputClause*>(upd->_ndOutputClause);
    ASSERT_NE(into, nullptr);
    EXPECT_NE(into->_stOutput2, nullptr);
    EXPECT_NE(into->_stInto, nullptr);
    EXPECT_EQ(Text(into->_ndOutputTable), u"#t");
    ASSERT_NE(into->_lstColunmList, nullptr);
    EXPECT_EQ(into->_lstColunmList->Count(), 1);
    EXPECT_NE(into->_stOutput, nullptr);
    // The text puts the two lists on separate lines joined by CR LF, and sets blanks inside the
    // parentheses of the target's columns.
    EXPECT_EQ(into->GetAsText(), u"output inserted.a into #t ( x )\r\noutput deleted.a");
}

TEST(MssqlStatements, OutputClauseMarksColumnsAndTheTarget)
{
    const std::u16string text = u"update t1 set a = 1 output inserted.a, deleted.a into @log (newa, olda)";
    TKorvel korvel(DbVMssql);
    korvel.SetSqlTextFromString(text);
    korvel.GetRawSqlStatements();
    TCustomSqlStatement* stmt = korvel.SqlStatements()->GetStatement(0);
    ASSERT_NE(stmt, nullptr);
    // This goes through the statement's own parse and not through Parsed, because the marks on the
    // tokens and the list of table tokens are read from the statement afterwards.
    ASSERT_EQ(stmt->ParseStatement(nullptr, false), 0);
    TSourceToken* log = nullptr;
    std::vector<TSourceToken*> outputColumns, intoColumns;
    for (TSourceToken* t : *stmt->SourceTokenList()) {
        if (t->SourceCode == u"@log")
            log = t;
        // The list holds four names, inserted, a, deleted and a, but two tokens may pass: the
        // columns. The type is tested as well as the location so that the prefixes do not count.
        if (t->Location == elMssqlOutputClause && t->DBObjType == ttObjField)
            outputColumns.push_back(t);
        if (t->Location == elMssqlOutputClauseIntoColumn)
            intoColumns.push_back(t);
    }
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->DBObjType, ttobjTableVar);
    EXPECT_EQ(outputColumns.size(), 2u);
    EXPECT_EQ(intoColumns.size(), 2u);
    bool logInTableTokens = false;
    // Compared by address, so the entry must be the very token of the source list and not another
    // one with the same text.
    for (TSourceToken* t : stmt->TableTokens())
        logInTableTokens = logInTableTokens || t == log;
    EXPECT_TRUE(logInTableTokens);
}

TEST(MssqlStatements, MergeWhenClauses)
{
    Parsed p(u"merge into t with (holdlock) as x using s on x.id = s.id "
             u"when matched and x.v <> s.v then update set x.v = s.v "
             u"when not matched by target then insert (id, v) values (s.id, s.v) "
             u"when not matched by source then delete output $action;");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    auto* merge = dynamic_cast<TLz_MergeStmt*>(p.node);
    ASSERT_NE(merge, nullptr);
    ASSERT_NE(merge->_lstMergeClause, nullptr);
    ASSERT_EQ(merge->_lstMergeClause->Count(), 3);
    EXPECT_NE(merge->_ndOutputClause, nullptr);
    ASSERT_NE(merge->_ndTableRef1, nullptr);
    EXPECT_NE(merge->_ndTableRef1->_newalias, nullptr);

    // The action sits in one of two fields. UPDATE and DELETE use _ndMatched and INSERT uses
    // _ndNotMatched, with the other left null for this clause.
    auto* matched = dynamic_cast<_TMssqlMergeMatchClause*>(merge->_lstMergeClause->NodeAt(0));
    ASSERT_NE(matched, nullptr);
    EXPECT_NE(matched->_stAnd, nullptr);
    EXPECT_NE(matched->_ndCondition, nullptr);
    ASSERT_NE(matched->_ndMatched, nullptr);
    EXPECT_EQ(matched->_ndNotMatched, nullptr);

    auto* byTarget = dynamic_cast<_TMssqlMergeMatchClause*>(merge->_lstMergeClause->NodeAt(1));
    ASSERT_NE(byTarget, nullptr);
    EXPECT_NE(byTarget->_stNot, nullptr);
    EXPECT_NE(byTarget->_stTarget, nullptr);
    EXPECT_EQ(byTarget->_stSource, nullptr);
    ASSERT_NE(byTarget->_ndNotMatched, nullptr);
    // list1 holds the columns and list2 the values, two of each here.
    EXPECT_EQ(byTarget->_ndNotMatched->list1->Count(), 2);
    EXPECT_EQ(byTarget->_ndNotMatched->list2->Count(), 2);

    // Although the words say NOT MATCHED, the action is found in _ndMatched, because after BY
    // SOURCE it is a DELETE like the one a matched row may have. The field follows the kind of
    // action and not the wording.
    auto* bySource = dynamic_cast<_TMssqlMergeMatchClause*>(merge->_lstMergeClause->NodeAt(2));
    ASSERT_NE(bySource, nullptr);
    EXPECT_NE(bySource->_stSource, nullptr);
    ASSERT_NE(bySource->_ndMatched, nullptr);
    EXPECT_EQ(bySource->_ndMatched->int1, 3);
}

TEST(MssqlStatements, MergeClauseFieldsAndText)
{
    const std::u16string text =
        u"merge t using s on t.a = s.a when not matched by target then insert (a, b) values (1, 2) "
        u"when matched then delete;";
    TKorvel korvel(DbVMssql);
    korvel.SetSqlTextFromString(text);
    korvel.GetRawSqlStatements();
    TCustomSqlStatement* stmt = korvel.SqlStatements()->GetStatement(0);
    ASSERT_NE(stmt, nullptr);
    // InsertColumns, InsertValues and OwnerStmt are read after a full ParseStatement; the tests on
    // the bare grammar look at the raw lists instead.
    ASSERT_EQ(stmt->ParseStatement(nullptr, false), 0);
    auto* merge = dynamic_cast<TLz_MergeStmt*>(stmt->Root());
    ASSERT_NE(merge, nullptr);
    auto* insert = dynamic_cast<_TMssqlMergeMatchClause*>(merge->_lstMergeClause->NodeAt(0));
    auto* del = dynamic_cast<_TMssqlMergeMatchClause*>(merge->_lstMergeClause->NodeAt(1));
    ASSERT_NE(insert, nullptr);
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(insert->OwnerStmt, stmt);
    EXPECT_EQ(insert->InsertColumns->Count(), 2);
    EXPECT_EQ(insert->InsertValues->Count(), 2);
    // A DELETE has no assignments, yet the list must exist and be empty, so callers may count it
    // without a null test.
    EXPECT_EQ(del->UpdateFields->Count(), 0);
    const std::u16string deleteText = del->GetAsText();
    // Compares the last six characters, the length of "delete", so the text before the action is
    // free. A text shorter than six would make substr throw.
    EXPECT_EQ(deleteText.substr(deleteText.size() - 6), u"delete");
}

// A row missing from the target cannot be updated, so BY TARGET takes INSERT; the same UPDATE is
// read after MATCHED or BY SOURCE.
TEST(MssqlStatements, NotMatchedByTargetTakesNoUpdate)
{
    Parsed p(u"merge t using s on t.a = s.a when not matched by target then update set a = 1;");
    EXPECT_NE(p.result, 0);
}

TEST(MssqlTypes, KindsOfTheTypeWords)
{
    // Small differences change the kind. A bare "text" has its own, but "text(16)" is generic;
    // "date" is generic until a FORMAT follows. "Image" shows that case does not matter, and a
    // name qualified with a schema counts as user-defined, with or without brackets.
    const std::pair<const char16_t*, TLzFieldDataType> cases[] = {
        {u"varchar(max)", lfdVarchar},         {u"nvarchar(50)", lfdNVarchar},
        {u"text", lfdtext},                    {u"Image", lfdimage},
        {u"datetime", lfdGeneric},             {u"text(16)", lfdGeneric},
        {u"decimal(10, 2)", lfddecimal},       {u"int", lfdInt},
        {u"bigint", lfdBigInt},                {u"char varying(5)", lfdCharVar},
        {u"national character varying(20)", lfdCharacter},
        {u"national text", lfdntext},          {u"double precision", lfdDoublePrecision},
        {u"dbo.MyType", lfdpldt_userdef},      {u"[dbo].[MyType]", lfdpldt_userdef},
        {u"long", lfdLong},                    {u"long raw", lfdLongRaw},
        {u"date format 'yyyy-mm-dd'", lfdDateWithFmt}, {u"date", lfdGeneric},
    };
    // The type is wrapped in a CAST to get it parsed. The way to it leads from the first select
    // item through its expression to the function call in lexpr, whose funcTypename is the type
    // node.
    for (const auto& [type, kind] : cases) {
        Parsed p(std::u16string(u"select cast(x as ") + type + u")");
        ASSERT_EQ(p.result, 0) << Narrow(type) << Narrow(p.errors);
        ASSERT_NE(p.query, nullptr);
        auto* target = dynamic_cast<TLz_ResTarget*>(p.query->targetList->NodeAt(0));
        ASSERT_NE(target, nullptr);
        TLzCustomExpression* e = AsExpr(target->val);
        auto* call = e ? dynamic_cast<TLz_FuncCall*>(e->lexpr) : nullptr;
        ASSERT_NE(call, nullptr) << Narrow(type);
        auto* typeName = dynamic_cast<TLz_TypeName*>(call->funcTypename());
        ASSERT_NE(typeName, nullptr) << Narrow(type);
        EXPECT_EQ(typeName->ft, kind) << Narrow(type);
    }
    Parsed v(u"select cast(x as varchar(max))");
    auto* t = dynamic_cast<TLz_FuncCall*>(AsExpr(dynamic_cast<TLz_ResTarget*>(v.query->targetList->NodeAt(0))->val)->lexpr);
    ASSERT_NE(t, nullptr);
    auto* varcharMax = dynamic_cast<TLz_TypeName*>(t->funcTypename());
    ASSERT_NE(varcharMax, nullptr);
    ASSERT_NE(varcharMax->_stPrecision, nullptr);
    // The word max is stored where a number would stand, so code that reads the precision as a
    // number has to expect it.
    EXPECT_EQ(varcharMax->_stPrecision->SourceCode, u"max");
    Parsed d(u"select cast(x as decimal(10, 2, 3))");
    EXPECT_NE(d.result, 0);
}

TEST(MssqlGrammar, DistinctOnAndWithinGroup)
{
    Parsed a(u"select distinct on (a, b) a, b, c from t");
    ASSERT_EQ(a.result, 0) << Narrow(a.errors);
    ASSERT_NE(a.query, nullptr);
    ASSERT_NE(a.query->SelectDistinct, nullptr);
    EXPECT_EQ(a.query->SelectDistinct->DistinctType, dtDistinctOn);

    // WITHIN GROUP is attached to the call itself as its analytic function, not to the select item
    // around it.
    Parsed w(u"select string_agg(name, ',') within group (order by name) from t");
    ASSERT_EQ(w.result, 0) << Narrow(w.errors);
    auto* target = dynamic_cast<TLz_ResTarget*>(w.query->targetList->NodeAt(0));
    ASSERT_NE(target, nullptr);
    auto* call = dynamic_cast<TLz_FuncCall*>(AsExpr(target->val)->lexpr);
    ASSERT_NE(call, nullptr);
    EXPECT_NE(call->analyticFunction(), nullptr);
    // Without GROUP ( after it, WITHIN is a column alias as before.
    Parsed alias(u"select a within from t");
    ASSERT_EQ(alias.result, 0) << Narrow(alias.errors);
}

}  // namespace

TEST(MssqlStatements, TableVariableNameAndColumnsAreMarked)
{
    TKorvel korvel(DbVMssql);
    korvel.SetSqlTextFromString(u"declare @t table (id int primary key, check (id > 0))");
    korvel.GetRawSqlStatements();
    TCustomSqlStatement* stmt = korvel.SqlStatements()->GetStatement(0);
    ASSERT_NE(stmt, nullptr);
    ASSERT_EQ(stmt->ParseStatement(nullptr, false), 0);
    TSourceToken* t = nullptr;
    TSourceToken* id = nullptr;
    for (TSourceToken* token : *stmt->SourceTokenList()) {
        if (token->SourceCode == u"@t")
            t = token;
        // The name occurs twice, as the column and inside the CHECK. Keeping the first match makes
        // the check below apply to the column definition.
        if (token->SourceCode == u"id" && !id)
            id = token;
    }
    ASSERT_NE(t, nullptr);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(t->DBObjType, ttobjTableVar);
    EXPECT_EQ(id->DBObjType, ttObjField);
    // The name is filed once among the statement's tables.
    int filed = 0;
    // Counts by address, so both a missing entry and a second filing of the same token fail.
    for (TSourceToken* token : stmt->TableTokens())
        filed += token == t ? 1 : 0;
    EXPECT_EQ(filed, 1);
}
