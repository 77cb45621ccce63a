// The statements only MS Access has: TRANSFORM (its model, layout marks, description and walk,
// a failed and a repeated parse) and PARAMETERS.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AccessTestSupport.h"
#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "dialects/access/AccessStatements.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "statements/SelectStatement.h"
#include "tree/Expression.h"
#include "tree/TypeName.h"
#include "tree/ValueNodes.h"

namespace {

// The tokens a walk visits, in order.
class TTokenCollector : public TLzVisitorAbs {
public:
    // Copies each token's text as the walk reaches it, so the order of the entries is the order of
    // the visits.
    void VisitToken(TSourceToken* token) override { texts.push_back(token->SourceCode); }
    std::vector<std::u16string> texts;
};

// Splitting only divides the text, so the statement is parsed here. The answer is null when the
// first statement is not a T. The code Parse gives is dropped, so callers look at IsParsed. The
// statement is reached through split, which has to stay alive while the pointer is used.
template <class T>
T* ParsedStatement(TAccessSplit& split)
{
    auto* s = dynamic_cast<T*>(split.Statement(0));
    if (s) s->Parse();
    return s;
}

TEST(AccessTransform, BuildsItsModel)
{
    TAccessSplit split(u"TRANSFORM Sum(Amount) AS Total SELECT Region FROM Sales GROUP BY Region PIVOT Year");
    // TRANSFORM and the SELECT inside it must come out as one statement, or the parts checked
    // below would be spread over two.
    ASSERT_EQ(split.Count(), 1);
    auto* s = ParsedStatement<TAccessTransform>(split);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SqlStatementType, sstAccessTransform);
    ASSERT_TRUE(s->IsParsed);
    ASSERT_NE(s->getAggFunction(), nullptr);
    ASSERT_NE(s->getAggFunction()->aliasclause, nullptr);
    // Trimmed because the text of a clause can end in blanks that do not matter here.
    EXPECT_EQ(AccessTrimmed(s->getAggFunction()->aliasclause->AsText()), "AS Total");
    TSelectSqlStatement* q = s->getSelectStatement();
    ASSERT_NE(q, nullptr);
    // The inner query is a statement in its own right and must carry the Access vendor too.
    EXPECT_EQ(q->DBVendor(), DbVAccess);
    ASSERT_EQ(q->Tables().Count(), 1);
    EXPECT_EQ(Utf8(q->Tables().GetTable(0)->TableName()), "Sales");
    ASSERT_NE(s->getPivotField(), nullptr);
    EXPECT_EQ(Utf8(s->getPivotField()->AsText()), "Year");
    // The description puts the TRANSFORM part, the query and the PIVOT part on lines of their own.
    // The query's share is taken from its own AsText, so this check does not depend on how a
    // SELECT is described.
    EXPECT_EQ(Utf8(s->AsText()), "TRANSFORM Sum(Amount) AS Total\r\n" + Utf8(q->AsText()) + "\r\nPIVOT Year");
}

TEST(AccessTransform, PivotWithValuesIsOneInExpression)
{
    TAccessSplit split(u"TRANSFORM Count(*) SELECT a FROM t GROUP BY a PIVOT b IN ('x', 'y')");
    auto* s = ParsedStatement<TAccessTransform>(split);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->IsParsed);
    ASSERT_NE(s->getPivotField(), nullptr);
    // The value list does not stand beside the pivot field: field and list together form one
    // expression whose operator is IN.
    EXPECT_EQ(s->getPivotField()->oper, Expr_In);
}

TEST(AccessTransform, WalkVisitsEveryPartInOrder)
{
    TAccessSplit split(u"TRANSFORM Sum(x) SELECT a FROM t GROUP BY a PIVOT b");
    auto* s = ParsedStatement<TAccessTransform>(split);
    ASSERT_NE(s, nullptr);
    TTokenCollector v;
    // Iterate hands the tokens to the visitor; the first and last texts show that the walk covers
    // the statement from end to end.
    s->Iterate(&v);
    ASSERT_FALSE(v.texts.empty());
    EXPECT_EQ(Utf8(v.texts.front()), "TRANSFORM");
    EXPECT_EQ(Utf8(v.texts.back()), "b");
    EXPECT_NE(std::find(v.texts.begin(), v.texts.end(), u"PIVOT"), v.texts.end());
    // GROUP lies inside the inner query, so finding it proves that the walk goes down into that
    // query.
    EXPECT_NE(std::find(v.texts.begin(), v.texts.end(), u"GROUP"), v.texts.end());
}

TEST(AccessTransform, FailedParseLeavesNoModel)
{
    // The text stops after PIVOT with no field behind it, so the grammar has to fail at the very
    // end, when the parts before it have already been read.
    TAccessSplit split(u"TRANSFORM Sum(x) SELECT a FROM t GROUP BY a PIVOT");
    auto* s = dynamic_cast<TAccessTransform*>(split.Statement(0));
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->Parse(), 0);
    EXPECT_FALSE(s->IsParsed);
    // Parts read before the failure must not stay behind, or a caller could take half a model for
    // a whole one.
    EXPECT_EQ(s->getSelectStatement(), nullptr);
    EXPECT_EQ(s->getPivotField(), nullptr);
    // The description and the walk of an unparsed statement are its tokens.
    EXPECT_EQ(AccessTrimmed(s->AsText()), "TRANSFORM Sum(x) SELECT a FROM t GROUP BY a PIVOT");
    TTokenCollector v;
    s->Iterate(&v);
}

TEST(AccessTransform, SecondParseBuildsTheSameModel)
{
    TAccessSplit split(u"TRANSFORM Sum(x) AS s SELECT a FROM t GROUP BY a PIVOT b");
    auto* s = ParsedStatement<TAccessTransform>(split);
    ASSERT_NE(s, nullptr);
    // Kept to compare addresses after the second parse: the field object is used again, not
    // replaced.
    TLzField* field = s->getAggFunction();
    const std::u16string text = s->AsText();
    ASSERT_EQ(s->Parse(), 0);
    // The field is filled again and the query's statement made anew: nothing doubles.
    EXPECT_EQ(s->getAggFunction(), field);
    ASSERT_NE(s->getSelectStatement(), nullptr);
    // A second parse that added to the old lists would count 2 tables here.
    EXPECT_EQ(s->getSelectStatement()->Tables().Count(), 1);
    EXPECT_EQ(Utf8(s->AsText()), Utf8(text));
}

TEST(AccessParameters, DeclarationsDescriptionAndWalk)
{
    TAccessSplit split(u"PARAMETERS [Start] DATE, [End] DATE");
    auto* s = ParsedStatement<TAccessParameters>(split);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SqlStatementType, sstAccessParameters);
    ASSERT_TRUE(s->IsParsed);
    TLz_List* vars = s->getVariables();
    ASSERT_NE(vars, nullptr);
    ASSERT_EQ(vars->Count(), 2);
    auto* second = static_cast<_TAccessParamDecl*>(vars->NodeAt(1));
    // The comma is kept with the declaration that follows it, which lets the walk visit it between
    // the two.
    ASSERT_NE(second->TokenBefore, nullptr);
    EXPECT_EQ(Utf8(second->TokenBefore->SourceCode), ",");
    EXPECT_EQ(second->_datatype->ft, lfdDate);
    EXPECT_EQ(Utf8(s->AsText()), "PARAMETERS [Start] DATE, [End] DATE");
    TTokenCollector v;
    s->Iterate(&v);
    std::vector<std::string> got;
    for (const auto& t : v.texts) got.push_back(Utf8(t));
    // The full list is compared, so a token visited twice, left out or out of order fails.
    EXPECT_EQ(got, (std::vector<std::string>{"PARAMETERS", "[Start]", "DATE", ",", "[End]", "DATE"}));
}

// DateTime is no word of the keyword table, so it is read as a generic type, unlike DATE and
// INTEGER, which have types of their own.
TEST(AccessParameters, GenericTypes)
{
    TAccessSplit split(u"PARAMETERS [Start Date] DateTime, n INTEGER, p Decimal(10, 2)");
    auto* s = ParsedStatement<TAccessParameters>(split);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->getVariables(), nullptr);
    // The cast is unchecked, so the index must be that of an existing declaration, here 0 to 2.
    auto type = [&](int i) { return static_cast<_TAccessParamDecl*>(s->getVariables()->NodeAt(i))->_datatype; };
    EXPECT_EQ(type(0)->ft, lfdGeneric);
    EXPECT_EQ(type(1)->ft, lfdInteger);
    EXPECT_EQ(type(2)->ft, lfdGeneric);
    // Decimal(10, 2) is generic as well, but its second number must not be lost.
    ASSERT_NE(type(2)->_stScale, nullptr);
}

}  // namespace
