// VALUES rows in T-SQL: the table value constructor as a table source and the rows of INSERT
// ... VALUES (..), (..): each row a row node of select-list items, read into one field list a
// row, written without blanks and laid out a row a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MssqlTestSupport.h"
#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"
#include "dialects/mssql/MssqlNodes.h"
#include "model/StmtFields.h"
#include "model/StmtTables.h"
#include "statements/InsertStatement.h"
#include "statements/SelectStatement.h"
#include "tree/QueryNodes.h"
#include "tree/ValueClause.h"

namespace {

// Every token a walk visits, and whether a table value constructor was announced.
class TRowWalk : public TLzVisitorAbs {
public:
    // Only nodes that are tokens themselves leave a text; for the others AsToken gives null and
    // nothing is stored. The texts therefore stand in the order of the walk, which is what the
    // tests compare.
    void Execute(TLzVisitedAbs* pVisited) override
    {
        TLzVisitorAbs::Execute(pVisited);
        if (TSourceToken* t = pVisited->AsToken())
            texts.push_back(t->SourceCode);
    }
    // Sees composite nodes before their content. The cast picks out the constructor by its dynamic
    // type, so rows and items pass without a trace.
    void PreExecute(TLzVisitedAbs* pVisited) override
    {
        if (dynamic_cast<TLz_TableValueConstructor*>(pVisited))
            announced = true;
    }
    std::vector<std::u16string> texts;
    // Once set it is not cleared, and texts only grows, so each walk needs a fresh TRowWalk.
    bool announced = false;
};

// Goes from the statement's table list back to the parse tree: the table's orignode is taken as a
// table reference, and the constructor hangs on that reference as its name. A null statement skips
// the loop and gives null, as does a statement without such a table, so callers assert on the
// result before using it.
TLz_TableValueConstructor* FirstConstructor(TSelectSqlStatement* s)
{
    for (int i = 0; s && i < s->Tables().Count(); ++i)
        if (TLzTable* t = s->Tables().GetTable(i); t->TableType == lttTableValueConstructor)
            if (TLz_TableRef* ref = t->orignode ? t->orignode->AsTableRef() : nullptr)
                return dynamic_cast<TLz_TableValueConstructor*>(ref->name);
    return nullptr;
}

}  // namespace

TEST(MssqlRowValues, LaidOutARowALine)
{
    // Later rows start in the column of the first row's parenthesis. In the first case "FROM
    // (VALUES " is 15 characters wide, so the second row gets 15 blanks. In an INSERT the rows
    // start one blank past the opening words: column 12 after INSERT INTO, column 7 after a plain
    // INSERT. A subquery inside a row breaks its lines under its own SELECT.
    CheckMssqlFormatCases({
        {u"select * from (values (1, 'a'), (2, 'b')) as v(id, n)",
         CrLfLines({u"SELECT *", u"FROM   (VALUES (1, 'a'),", u"               (2, 'b')) AS v(id, n)"})},
        {u"select * from (values ((select max(a) from u), 2), (3, 4)) v(a, b)",
         CrLfLines({u"SELECT *", u"FROM   (VALUES ((SELECT Max(a)", u"                 FROM   u), 2),",
                    u"               (3, 4)) v(a, b)"})},
        {u"select t.a, v.x from t join (values (1), (2)) v(x) on v.x = t.a",
         CrLfLines({u"SELECT t.a,", u"       v.x", u"FROM   t", u"       JOIN (VALUES (1),", u"                    (2)) v(x)",
                    u"         ON v.x = t.a"})},
        {u"insert into t (a, b) values (1, 2), (3, 4)",
         CrLfLines({u"INSERT INTO t", u"            (a,", u"             b)", u"VALUES      (1, 2),", u"            (3, 4)"})},
        {u"insert into t values ((select max(a) from u), 2), (3, (select 1 from v where x = 1))",
         CrLfLines({u"INSERT INTO t", u"VALUES      ((SELECT Max(a)", u"              FROM   u), 2),",
                    u"            (3, (SELECT 1", u"                 FROM   v", u"                 WHERE  x = 1))"})},
        {u"insert t values (select 1), (2)",
         CrLfLines({u"INSERT t", u"VALUES (SELECT 1),", u"       (2)"})},
    });
}

TEST(MssqlRowValues, ConstructorRowsBecomeFieldLists)
{
    TMssqlParsed p(u"select * from (VALUES (1, 2), (3, 4)) as t(a, b)");
    ASSERT_EQ(p.result, 0);
    TLz_TableValueConstructor* v = FirstConstructor(StatementAs<TSelectSqlStatement>(p));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->row_value_expression_list->Count(), 2);
    // Index 1 is the second row, (3, 4); the checks on MultiValues[1] below must agree with this
    // node.
    auto* row = dynamic_cast<TLz_RowValueExpressionListNode*>(v->row_value_expression_list->NodeAt(1));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->RowValueExpressionList->NodeAt(0)->AsResTarget(), nullptr);
    ASSERT_EQ(v->MultiValues.size(), 2u);
    EXPECT_EQ(v->MultiValues[0]->Count(), 2);
    EXPECT_EQ(v->MultiValues[1]->Count(), 2);
    // The comma between two rows is kept on the later row's field list, not on the earlier one.
    EXPECT_EQ(v->MultiValues[1]->TokenBefore->SourceCode, u",");
    // The field list is a second view of the same parse nodes: the first field of row two points
    // back at the very node found in the row above.
    EXPECT_EQ(v->MultiValues[1]->Items(0)->orignode, row->RowValueExpressionList->NodeAt(0));
    // The text covers the constructor with its outer parentheses, but not the alias and column
    // names that follow it.
    EXPECT_EQ(v->AsText(), u"(VALUES(1,2),(3,4))");

    // A walk meets every token once, in text order, and never the constructor node itself.
    TRowWalk walk;
    v->Iterate(&walk);
    EXPECT_FALSE(walk.announced);
    const std::vector<std::u16string> tokens{u"(", u"VALUES", u"(", u"1", u",", u"2", u")", u",",
                                             u"(", u"3", u",", u"4", u")", u")"};
    EXPECT_EQ(walk.texts, tokens);
}

TEST(MssqlRowValues, InsertRowsAreMultiValues)
{
    TMssqlParsed p(u"insert into t (a, b) VALUES (1, 'x'), (2, 'y'), (3, 'z')");
    ASSERT_EQ(p.result, 0);
    auto* s = StatementAs<TInsertSqlStatement>(p);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ValueType, ivtValue);
    ASSERT_EQ(s->MultiValues().size(), 3u);
    // Several rows fill MultiValues and leave Values empty, while a single row does the reverse,
    // as the end of this test shows. Code that reads the values of an INSERT has to look at both.
    EXPECT_EQ(s->Values().Count(), 0);
    EXPECT_EQ(s->MultiValues()[2]->Count(), 2);
    EXPECT_EQ(s->MultiValueListText(), u"(1,'x'),(2,'y'),(3,'z')");
    EXPECT_NE(s->GetAsXmlText().find(u"<multivalues>"), std::u16string::npos);

    TRowWalk walk;
    s->Iterate(&walk);
    const std::vector<std::u16string> rows{u"VALUES", u"(", u"1", u",", u"'x'", u")", u",", u"(", u"2", u",", u"'y'",
                                           u")", u",", u"(", u"3", u",", u"'z'", u")"};
    // The walk starts at the statement, so it also meets the tokens before VALUES. The search asks
    // for the 18 tokens of the rows as one unbroken run: VALUES, three rows of five and two commas
    // between them.
    auto at = std::search(walk.texts.begin(), walk.texts.end(), rows.begin(), rows.end());
    EXPECT_NE(at, walk.texts.end());

    // One row stays the value list of VALUES ( ... ).
    TMssqlParsed one(u"insert into t values (1, 'x')");
    auto* single = StatementAs<TInsertSqlStatement>(one);
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->MultiValues().empty());
    EXPECT_EQ(single->Values().Count(), 2);
}
