// A query's parse tree lives in its statement's arena: every node of the tree (nested queries
// too) comes from there, the tree stays usable as long as its statement, and parsing again or
// freeing the statement early leaves nothing behind (the sanitizer build checks the memory).
#include <gtest/gtest.h>

#include <memory>

#include "SelectTestSupport.h"
#include "core/LzNodeArena.h"
#include "core/LzVisitedAbs.h"
#include "model/StmtFields.h"

namespace {

// Counts the nodes of a walk and those that do not lie in an arena.
class TArenaCount : public TLzVisitorAbs {
public:
    void PreExecute(TLzVisitedAbs* v) override
    {
        if (TLz_Node* n = v->AsNode()) {
            ++nodes;
            if (!LzNodeArenaMemory(n))
                ++outside;
            if (n->IsHeldByArena())
                ++held;
        }
    }
    int nodes = 0;
    int outside = 0;
    int held = 0;
};


}  // namespace

TEST(SelectTreeArena, TreeComesFromTheStatementsArenaAndLivesWithIt)
{
    const char16_t* queries[] = {
        u"select a, b from t where c = 1",
        u"select e.id, (select max(x) from s where s.k = e.k) m from emp e where e.id in (select id from u)",
        u"with w as (select a from t) select a from w union all select b from v order by 1",
        u"select count(*) from (select distinct a from t) q group by a having count(*) > 1",
    };
    for (const char16_t* q : queries) {
        SCOPED_TRACE(Utf8(q));
        ParsedSelect p(q);
        ASSERT_NE(p.stmt, nullptr);
        ASSERT_EQ(p.result, 0);
        // The statement was made by the splitter before any parse: it is not in an arena.
        EXPECT_FALSE(LzNodeArenaMemory(p.stmt));
        ASSERT_NE(p.stmt->Root(), nullptr);
        TArenaCount count;
        p.stmt->Root()->Iterate(&count);
        EXPECT_GT(count.nodes, 3);
        EXPECT_EQ(count.outside, 0);
        const int fields = p.stmt->Fields().Count();
        const std::u16string text = p.stmt->AsText();
        EXPECT_FALSE(text.empty());
        // A second parse builds the model anew from the same arena.
        ASSERT_EQ(p.stmt->Parse(), 0);
        EXPECT_EQ(p.stmt->Fields().Count(), fields);
        TArenaCount again;
        p.stmt->Root()->Iterate(&again);
        EXPECT_EQ(again.outside, 0);
    }
}

TEST(SelectTreeArena, GrammarRunHoldsItsNodesNotLaterOnes)
{
    // The nodes the grammar makes are held by the statement's arena; a node its parser makes
    // after the parse is the statement's own component, as before any parse.
    ParsedSelect p(u"select a, b + 1 from t where c = 1 and d in (1, 2)");
    ASSERT_NE(p.stmt, nullptr);
    ASSERT_EQ(p.result, 0);
    ASSERT_NE(p.stmt->Root(), nullptr);
    TArenaCount count;
    p.stmt->Root()->Iterate(&count);
    EXPECT_GT(count.nodes, 3);
    EXPECT_EQ(count.held, count.nodes);
    TLzCustomParser* parser = p.stmt->Parser();
    ASSERT_NE(parser, nullptr);
    auto* later = parser->yaccmakenode<TLz_Node>();
    EXPECT_FALSE(later->IsHeldByArena());
    EXPECT_EQ(later->Owner(), p.stmt);
}

TEST(SelectTreeArena, StatementsFreedInAnyOrder)
{
    // Statements of one script, parsed, then freed out of order while the others stay usable.
    TKorvel korvel(DbVOracle);
    korvel.SetSqlTextFromString(u"select a from t;\r\nselect b from (select b from u) x;\r\nselect c from v;\r\n");
    korvel.GetRawSqlStatements();
    TLzStatementList& list = *korvel.SqlStatements();
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < list.Count(); ++i)
        ASSERT_EQ(list.GetStatement(i)->Parse(), 0) << i;
    const std::u16string first = list.GetStatement(0)->AsText();
    const std::u16string last = list.GetStatement(2)->AsText();
    EXPECT_FALSE(first.empty());
    delete list.GetStatement(1);
    list.SetStatement(1, nullptr);
    EXPECT_EQ(Utf8(list.GetStatement(0)->AsText()), Utf8(first));
    EXPECT_EQ(list.GetStatement(2)->Fields().Count(), 1);
    EXPECT_EQ(Utf8(list.GetStatement(2)->AsText()), Utf8(last));
}

TEST(SelectTreeArena, TheArenaHoldsTheParseObjectsInPlaceOfTheStatement)
{
    // The nodes a parse registers are held by the arena of the outermost statement, nested
    // queries' nodes too, rather than each becoming a child of its statement; they go with it.
    ParsedSelect p(u"select e.id, (select max(x) from s where s.k = e.k) m from emp e "
                   u"where e.id in (select id from u union select id from w)");
    ASSERT_NE(p.stmt, nullptr);
    ASSERT_EQ(p.result, 0);
    TArenaCount count;
    p.stmt->Root()->Iterate(&count);
    EXPECT_GT(count.held, count.nodes / 2);
    EXPECT_LT(p.stmt->ComponentCount(), count.held / 4);
    // Parsed again: the first parse's objects stay held until the statement goes.
    ASSERT_EQ(p.stmt->Parse(), 0);
    TArenaCount again;
    p.stmt->Root()->Iterate(&again);
    EXPECT_EQ(again.outside, 0);
    EXPECT_GT(again.held, again.nodes / 2);
}
