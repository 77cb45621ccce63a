// The T-SQL grammar: operator binding, table-source tie-breaks, the T-SQL clause nodes and
// the expected-tokens text of a syntax error.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MssqlTestSupport.h"
#include "core/DottedName.h"
#include "core/FuncCall.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlNodes.h"
#include "dialects/mssql/MssqlSqlParser.h"
#include "engine/CustomSqlStatement.h"
#include "engine/Korvel.h"
#include "engine/StatementList.h"
#include "tree/Expression.h"
#include "tree/QueryNodes.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"

namespace {

// The first statement of a text parsed by the T-SQL grammar alone (no statement model).
struct Parsed {
    explicit Parsed(const std::u16string& text) : korvel(DbVMssql)
    {
        korvel.SetSqlTextFromString(text);
        korvel.GetRawSqlStatements();
        TCustomSqlStatement* stmt = korvel.SqlStatements()->GetStatement(0);
        parser = std::make_unique<TLzParserMssqlSql>(nullptr);
        parser->OnParseErrorHandle = [this](TLzParseErrorType, const std::u16string& msg, const std::u16string& text2,
                                            int, int) { errors += text2 + u": " + msg + u"\n"; };
        parser->SetSourceTokenList(stmt->SourceTokenList());
        parser->curtokenpos = 0;
        result = parser->yyparse();
        query = dynamic_cast<TLz_SelectStmt*>(parser->Root());
    }
    TLzCustomExpression* Where() const { return query ? AsExpr(query->whereClause) : nullptr; }
    TLz_Node* From(int i) const { return query && query->fromClause ? query->fromClause->NodeAt(i) : nullptr; }

    TKorvel korvel;
    std::unique_ptr<TLzParserMssqlSql> parser;
    int result = -1;
    std::u16string errors;
    TLz_SelectStmt* query = nullptr;
};

std::u16string Text(TLz_Node* n) { return n ? n->AsText() : std::u16string(u"<none>"); }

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

TEST(MssqlGrammar, LessThanDoesNotChain)
{
    for (const std::u16string text : {u"select a from t where a < b < c", u"select a from t where a < b > c"}) {
        Parsed p(text);
        EXPECT_NE(p.result, 0) << Narrow(text);
        // The error is reported at the second comparison, with what could stand there instead.
        EXPECT_EQ(p.errors.rfind(text.substr(text.size() - 3, 1) + u": ; ", 0), 0u) << Narrow(p.errors);
        EXPECT_NE(p.errors.find(u"AND OR NOT"), std::u16string::npos) << Narrow(p.errors);
    }
}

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

TEST(MssqlGrammar, OtherBindings)
{
    struct Case {
        std::u16string where;
        TLzOpType top;
    };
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

TEST(MssqlGrammar, QuantifiedComparisons)
{
    for (const std::u16string where : {u"a = any (select b from u)", u"a > all (1, 2, 3)", u"a <> some (@x)"}) {
        Parsed p(u"select a from t where " + where);
        ASSERT_EQ(p.result, 0) << Narrow(where) << Narrow(p.errors);
        ASSERT_NE(p.Where(), nullptr);
        EXPECT_EQ(p.Where()->oper, Expr_Comparison) << Narrow(where);
        EXPECT_NE(p.Where()->sub_type, nullptr) << Narrow(where);
    }
}

TEST(MssqlGrammar, TableSourceTieBreaks)
{
    {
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
        Parsed p(u"select * from t x (nolock)");
        ASSERT_EQ(p.result, 0) << Narrow(p.errors);
        auto* ref = dynamic_cast<TLz_TableRef*>(p.From(0));
        ASSERT_NE(ref, nullptr);
        ASSERT_NE(ref->_newalias, nullptr);
        EXPECT_EQ(ref->_newalias->_aliastoken->SourceCode, u"x");
        ASSERT_NE(ref->_newalias->_lstAliasColumns, nullptr);
        EXPECT_EQ(ref->_newalias->_lstAliasColumns->Count(), 1);
    }
    {
        Parsed p(u"select * from t with (nolock) x");
        EXPECT_NE(p.result, 0);
    }
    {
        Parsed p(u"select * from t x with (readpast updlock, index(ix1))");
        ASSERT_EQ(p.result, 0) << Narrow(p.errors);
        auto* ref = dynamic_cast<TLz_TableRef*>(p.From(0));
        ASSERT_NE(ref, nullptr);
        auto* extras = dynamic_cast<TLzMssqlPartsNode*>(ref->_ndMssqlTableExtras);
        ASSERT_NE(extras, nullptr);
        EXPECT_EQ(Text(extras).rfind(u"with (readpast updlock, index(ix1))", 0), 0u) << Narrow(Text(extras));
    }
}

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
    ASSERT_EQ(compute->_lstItems.size(), 1u);
    EXPECT_NE(compute->_lstItems[0]->_byexprlist, nullptr);
    auto* forXml = dynamic_cast<_TMssqlForClause*>(p.query->mssqlforclause);
    ASSERT_NE(forXml, nullptr);
    EXPECT_NE(forXml->_stXml, nullptr);
    auto* option = dynamic_cast<TLz_MssqlOptionClause*>(p.query->_selectOption);
    ASSERT_NE(option, nullptr);
    ASSERT_NE(option->_ndQuery_hints, nullptr);
    EXPECT_EQ(option->_ndQuery_hints->Count(), 2);
}

TEST(MssqlGrammar, TopTakesANumberOrParentheses)
{
    EXPECT_NE(Parsed(u"select top @n a from t").result, 0);
    EXPECT_EQ(Parsed(u"select top (@n) a from t").result, 0);
}

TEST(MssqlGrammar, OrderByAfterASetOperation)
{
    Parsed p(u"select a from t union select b from u order by a");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    ASSERT_NE(p.query, nullptr);
    EXPECT_EQ(p.query->op, sltUnion);
    EXPECT_EQ(p.query->sortClause, nullptr);
    auto* right = dynamic_cast<TLz_SelectStmt*>(p.query->rarg);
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
    Parsed p(u"select * from openrowset('MSDASQL', 'DSN=x'; 'scott'; 'tiger', 'select 1') r, "
             u"openxml(@d, '/a', 2) with (id int, name varchar(20) 'n'), changetable(changes p, @v) c");
    ASSERT_EQ(p.result, 0) << Narrow(p.errors);
    auto* ref = dynamic_cast<TLz_TableRef*>(p.From(0));
    ASSERT_NE(ref, nullptr);
    auto* rowset = dynamic_cast<TMssqlOpenRowSet*>(ref->name);
    ASSERT_NE(rowset, nullptr);
    EXPECT_EQ(rowset->QueryText(), u"select 1");
    EXPECT_EQ(rowset->_stUserId->SourceCode, u"'scott'");
    // The credentials stay in the tokens: no description text repeats them.
    const std::u16string desc = rowset->GetAsText();
    EXPECT_EQ(desc.find(u"scott"), std::u16string::npos) << Narrow(desc);
    EXPECT_EQ(desc.find(u"tiger"), std::u16string::npos) << Narrow(desc);
    EXPECT_NE(dynamic_cast<TMssqlOpenXml*>(dynamic_cast<TLz_TableRef*>(p.From(1))->name), nullptr);
    EXPECT_NE(dynamic_cast<TMssqlChangeTable*>(dynamic_cast<TLz_TableRef*>(p.From(2))->name), nullptr);
}

TEST(MssqlGrammar, QuoteStrippingNeedsTwoQuotes)
{
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u"'abc'"), u"abc");
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u"N'it''s'"), u"it''s");
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u"''"), u"");
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u"'"), u"");
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u"'abc"), u"");
    EXPECT_EQ(TMssqlOpenRowSet::StripQuotes(u""), u"");
}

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
    Parsed p(u"select case when a = 1 then 2");
    EXPECT_NE(p.result, 0);
    EXPECT_NE(p.errors.find(u"end of input\r\nCorresponding end keyword not found of: case(1,8)"), std::u16string::npos)
        << Narrow(p.errors);
    Parsed q(u"select a from t where");
    EXPECT_EQ(q.errors.find(u"Corresponding"), std::u16string::npos) << Narrow(q.errors);
}

}  // namespace
