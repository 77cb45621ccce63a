// The typed lists of the statement model: insert, extract, remove (with the join unlink),
// free, and the enumerator.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "SelectTestSupport.h"
#include "model/StmtFields.h"
#include "model/StmtJoins.h"
#include "model/StmtTables.h"
#include "statements/SelectStatement.h"

namespace {

// Collects the tables in list order through the enumerator, so the tests below can compare a
// list's whole content in one step.
std::vector<TLzTable*> Walk(const TLzTableList& list)
{
    std::vector<TLzTable*> seen;
    TLzTableEnumerator e(&list);
    while (e.MoveNext())
        seen.push_back(e.Current());
    // Asking again after the end must still answer false rather than wrap round or step past the
    // list.
    EXPECT_FALSE(e.MoveNext());
    return seen;
}

TEST(TypedList, InsertExtractAndEnumerate)
{
    // These tables live on the stack, so the list may only borrow them: ClearAndFree here would
    // delete objects that were never allocated with new.
    TLzTable a, b, c;
    TLzTableList list;
    EXPECT_TRUE(Walk(list).empty());
    list.Add(&a);
    list.Add(&c);
    // Inserting at 1 moves the later items up: a, c becomes a, b, c, which puts c at index 2.
    list.Insert(1, &b);
    EXPECT_EQ(Walk(list), (std::vector<TLzTable*>{&a, &b, &c}));
    EXPECT_EQ(list.First(), &a);
    EXPECT_EQ(list.IndexOf(&c), 2);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    // Extract hands back the item and closes the gap: without b the list is a, c, and taking the
    // first leaves c alone.
    EXPECT_EQ(list.Extract(1), &b);
    EXPECT_EQ(list.ExtractFirst(), &a);
    EXPECT_EQ(Walk(list), (std::vector<TLzTable*>{&c}));
    // Setting a slot to null keeps the slot, so the count stays 1 and a search for null, which
    // gave -1 before, now finds index 0.
    list.SetTable(0, nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.IndexOf(nullptr), 0);
}

TEST(TypedList, BadIndexesThrowAndLeaveTheListAlone)
{
    TLzTable a;
    TLzTableList list;
    list.Add(&a);
    EXPECT_THROW(list.Items(1), std::out_of_range);
    EXPECT_THROW(list.Items(-1), std::out_of_range);
    EXPECT_THROW(list.Extract(3), std::out_of_range);
    EXPECT_THROW(list.Remove(-1), std::out_of_range);
    // With one item, an insert at 2 would leave slot 1 empty, so it is refused.
    EXPECT_THROW(list.Insert(2, &a), std::out_of_range);
    EXPECT_EQ(list.Count(), 1);
}

// Remove takes the first slot holding the item and clears the table's place in its join.
TEST(TypedList, RemoveUnlinksTheTableFromItsJoin)
{
    ParsedSelect p(u"select 1 from a join b on a.x = b.x");
    ASSERT_EQ(p.result, 0);
    TLzJoin* join = p.stmt->JoinTables().Items(0);
    TLzTableList& tables = p.stmt->Tables();
    ASSERT_EQ(tables.Count(), 2);
    TLzTable* first = tables.Items(0);
    TLzTable* second = tables.Items(1);
    ASSERT_EQ(join->JoinTable, first);
    ASSERT_EQ(join->JoinItems().GetItem(0)->JoinItemTable, second);
    // The later table goes first, so that the other one still has index 0 for the second removal.
    tables.Remove(1);
    EXPECT_EQ(join->JoinItems().GetItem(0)->JoinItemTable, nullptr);
    tables.Remove(0);
    EXPECT_EQ(join->JoinTable, nullptr);
    EXPECT_EQ(tables.Count(), 0);
}

// ClearAndFree frees the items (the leak checker would report them otherwise).
TEST(TypedList, ClearAndFreeFreesTheItems)
{
    TLzTableList tables;
    tables.Add(new TLzTable());
    tables.Add(new TLzTable());
    tables.ClearAndFree();
    EXPECT_EQ(tables.Count(), 0);
    TLzFieldList fields;
    fields.Add(new TLzField());
    fields.ClearAndFree();
    EXPECT_EQ(fields.Count(), 0);
    TLzFieldEnumerator e(&fields);
    EXPECT_FALSE(e.MoveNext());
}

}  // namespace

namespace {

// A statement given its own text lexes and parses it; a new text replaces the old parse.
TEST(StatementRawText, ParsesItsOwnText)
{
    struct Case {
        const char16_t* text;
        int result;
        int tables;
    };
    // For a text that fails, the result only has to be non-zero; the -2 itself is not compared.
    const Case cases[] = {{u"select a from t, u", 0, 2}, {u"select b from v", 0, 1}, {u"select from", -2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        std::unique_ptr<TCustomSqlStatement> s(NewStatement(TLzStmtClass::Select, DbVOracle, sstSelect));
        ASSERT_NE(s, nullptr);
        s->SetAsText(c.text);
        EXPECT_EQ(s->RawSqlText(), c.text);
        EXPECT_FALSE(s->IsParsed);
        const int r = s->Parse();
        if (c.result == 0) {
            EXPECT_EQ(r, 0) << Utf8(s->ErrorMessages());
            EXPECT_TRUE(s->IsParsed);
        } else {
            EXPECT_NE(r, 0);
        }
        EXPECT_EQ(s->Tables().Count(), c.tables);
        // A new text drops the old tokens and model.
        s->SetAsText(u"select 1 from dual");
        EXPECT_FALSE(s->IsParsed);
        EXPECT_EQ(s->Parse(), 0);
        // Tables left over from the first text would add to this count: after "t, u" it would be
        // 3.
        EXPECT_EQ(s->Tables().Count(), 1);
        EXPECT_EQ(s->Fields().Count(), 1);
        // Unlike SetAsText, this replaces the text but leaves the statement marked as parsed.
        s->AssignRawSqlText(u"select 2 from dual");
        EXPECT_EQ(s->RawSqlText(), u"select 2 from dual");
        EXPECT_TRUE(s->IsParsed);
    }
}

}  // namespace
