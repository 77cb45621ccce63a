// The options and result clause of DB2 functions: PREDICATES with its filter and index
// exploitation in either order, AS TEMPLATE as an option and as the result's locator, and the
// texts of RETURNS TABLE and ROW.
#include <gtest/gtest.h>

#include <string>

#include "Db2TestSupport.h"
#include "core/SourceToken.h"
#include "dialects/db2/Db2PredicateNodes.h"
#include "dialects/db2/Db2RoutineNodes.h"
#include "tree/DummyNode.h"

namespace {

// Parses CREATE FUNCTION statements and checks the tree and the text built from them. Each test
// makes a Db2Parsed from its text, asserts that the result is 0, and then reads the tree through
// two casting helpers, one for the root and one for an option by its place in the list. The result
// check has to come first, because the option helper uses the root without testing it for null.
_TDb2CreateFunction* Function(const Db2Parsed& p) { return dynamic_cast<_TDb2CreateFunction*>(p.root); }

TLz_Node* Option(const Db2Parsed& p, int i)
{
    // Each option sits inside a wrapping item. An item of another class gives null, which the
    // callers' own casts pass on to an assertion. The tests ask for index 1, the option after
    // LANGUAGE SQL.
    auto* item = dynamic_cast<_TDb2CreateProcedureOptionItem*>(Function(p)->_lstCreateFunctionOptions->NodeAt(i));
    return item ? item->_ndOption : nullptr;
}

TEST(Db2RoutineOptions, PredicatesInEitherOrder)
{
    struct Case {
        const char16_t* text;
        // 1 when the filter comes first or stands alone, 2 when the index search is written before
        // it.
        int order;
        // True for a comparison with a constant, false for EXPRESSION AS; exactly one of the two
        // fields may be set.
        bool constant;
        // The number of WHEN KEY ... USE groups, 0 where there is no SEARCH BY.
        int rules;
    } cases[] = {
        {u"CREATE FUNCTION f (a INT) RETURNS INT LANGUAGE SQL PREDICATES (WHEN = 1 FILTER USING g(a) "
         u"SEARCH BY INDEX EXTENSION x WHEN KEY (a) USE m(a)) RETURN 1",
         1, true, 1},
        {u"CREATE FUNCTION f (a INT) RETURNS INT LANGUAGE SQL PREDICATES (WHEN > EXPRESSION AS d SEARCH BY EXACT INDEX "
         u"EXTENSION x WHEN KEY (a) USE m(a, b) WHEN KEY (a) USE n(a) FILTER USING CASE WHEN a > 0 THEN 1 ELSE 0 END) RETURN 1",
         2, false, 2},
        {u"CREATE FUNCTION f (a INT) RETURNS INT LANGUAGE SQL PREDICATES (WHEN = 'x' FILTER USING g(a)) RETURN 1", 1, true, 0},
    };
    for (const Case& c : cases) {
        Db2Parsed p(c.text);
        ASSERT_EQ(p.result, 0) << Utf8(c.text) << Utf8(p.errors);
        auto* predicates = dynamic_cast<_TDb2PredicateSpecification*>(Option(p, 1));
        ASSERT_NE(predicates, nullptr) << Utf8(c.text);
        EXPECT_EQ(predicates->_order, c.order) << Utf8(c.text);
        EXPECT_EQ(predicates->_stConst != nullptr, c.constant) << Utf8(c.text);
        EXPECT_EQ(predicates->_stExpressionName != nullptr, !c.constant) << Utf8(c.text);
        EXPECT_NE(predicates->_ndDataFilter, nullptr);
        auto* x = dynamic_cast<_TDb2IndexExploitation*>(predicates->_ndIndexExploitation);
        EXPECT_EQ(x ? x->_lstExploitationRules->Count() : 0, c.rules) << Utf8(c.text);
        // The clause is reached through the option list alone, so the function's own field stays
        // null.
        EXPECT_EQ(Function(p)->_ndPredicateSpecification, nullptr);
    }
    // The first text has neither a filter nor an index search, the second an index search with no
    // WHEN KEY rule.
    for (const char16_t* refused : {u"CREATE FUNCTION f (a INT) RETURNS INT LANGUAGE SQL PREDICATES (WHEN = 1) RETURN 1",
                                    u"CREATE FUNCTION f (a INT) RETURNS INT LANGUAGE SQL PREDICATES (WHEN = 1 SEARCH BY "
                                    u"INDEX EXTENSION x) RETURN 1"}) {
        Db2Parsed p(refused);
        EXPECT_NE(p.result, 0) << Utf8(refused);
    }
}

TEST(Db2RoutineOptions, PredicatesText)
{
    Db2Parsed p(u"CREATE FUNCTION f (a INT) RETURNS INT LANGUAGE SQL PREDICATES (WHEN = 1 FILTER USING g(a) "
                u"SEARCH BY INDEX EXTENSION x WHEN KEY (a) USE m(a)) RETURN 1;");
    ASSERT_EQ(p.result, 0) << Utf8(p.errors);
    EXPECT_EQ(Utf8(Option(p, 1)->GetAsText()),
              "PREDICATES (\r\n  WHEN = 1\r\n  FILTER USING g(a)\r\n  SEARCH BY INDEX EXTENSION x WHEN KEY (a) USE m(a) )");
}

TEST(Db2RoutineOptions, AsTemplateIsTheResultsRightAfterTheTypeAndAnOptionLater)
{
    Db2Parsed result(u"CREATE FUNCTION f (a INT) RETURNS INTEGER AS TEMPLATE LANGUAGE SQL");
    ASSERT_EQ(result.result, 0) << Utf8(result.errors);
    ASSERT_NE(Function(result)->_ndFunctionReturns->_stLocator, nullptr);
    EXPECT_EQ(Utf8(Function(result)->_ndFunctionReturns->_stLocator->SourceCode), "TEMPLATE");

    Db2Parsed option(u"CREATE FUNCTION f (a INT) RETURNS INTEGER LANGUAGE SQL AS TEMPLATE");
    ASSERT_EQ(option.result, 0) << Utf8(option.errors);
    auto* h = dynamic_cast<TLz_DummyNode*>(Option(option, 1));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->int1, 24);
    // With LANGUAGE SQL in between, the same words no longer belong to the result, so the locator
    // stays empty.
    EXPECT_EQ(Function(option)->_ndFunctionReturns->_stLocator, nullptr);
}

TEST(Db2RoutineOptions, ResultClauseTexts)
{
    struct Case {
        const char16_t* returns;
        // In the TABLE text names are padded to the longest: id takes eight blanks to reach the
        // width of full_name plus one, and the second column starts at 16, the length of "RETURNS
        // TABLE ( ".
        std::u16string text;
    } cases[] = {
        {u"RETURNS INTEGER", u"RETURNS INTEGER"},
        {u"RETURNS VARCHAR(10) CAST FROM INTEGER AS LOCATOR", u"RETURNS VARCHAR(10) CAST FROM INTEGER AS LOCATOR"},
        {u"RETURNS ROW (a INT, b DATE)", u"RETURNS ROW ( a INT ,b DATE )"},
        {u"RETURNS TABLE (id INT, full_name VARCHAR(60))",
         u"RETURNS TABLE ( id        INT ,\r\n                full_name VARCHAR(60) )"},
    };
    for (const Case& c : cases) {
        Db2Parsed p(u"CREATE FUNCTION f (a INT) " + std::u16string(c.returns) + u" LANGUAGE SQL;");
        ASSERT_EQ(p.result, 0) << Utf8(c.returns) << Utf8(p.errors);
        EXPECT_EQ(Utf8(Function(p)->_ndFunctionReturns->GetAsText()), Utf8(c.text));
    }
}

}  // namespace
