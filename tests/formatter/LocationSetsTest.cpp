// The process's table of clause-location sets, and the sets a node learns as the layout enters
// it under its parent.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/LocationSets.h"
#include "tree/Node.h"

namespace {

TLzOwnerLocations SetOf(std::initializer_list<TLzOwnerLocation> values) { return TLzOwnerLocations(values); }

// A few sets, the last with the highest location there is.
std::vector<TLzOwnerLocations> SampleSets()
{
    // The test below expects a new number for each entry, so the sets here must be non-empty and
    // differ from one another as sets, not just in the order written.
    return {SetOf({elWhere}), SetOf({elWhere, elHaving}), SetOf({elHaving, elWhere, elselectlist}),
            SetOf({elUnknown, elcreatetable}), SetOf({static_cast<TLzOwnerLocation>(127), elWhere})};
}

}  // namespace

TEST(LocationSets, EachSetHasOneNumberThatGivesItBack)
{
    EXPECT_EQ(LzLocationSets::Intern(TLzOwnerLocations{}), LzLocationSets::kEmpty);
    EXPECT_TRUE(LzLocationSets::At(LzLocationSets::kEmpty).Empty());
    std::vector<std::uint16_t> ids;
    for (const TLzOwnerLocations& set : SampleSets()) {
        const std::uint16_t id = LzLocationSets::Intern(set);
        ASSERT_NE(id, LzLocationSets::kNotKept);
        EXPECT_NE(id, LzLocationSets::kEmpty);
        EXPECT_EQ(LzLocationSets::Intern(set), id);
        EXPECT_TRUE(LzLocationSets::At(id) == set);
        // The new number joins the list only after this loop, so it is compared with the earlier
        // sets' numbers and not with itself.
        for (const std::uint16_t other : ids)
            EXPECT_NE(id, other);
        ids.push_back(id);
    }
}

TEST(LocationSets, ThreadsAgreeOnTheNumbers)
{
    std::vector<TLzOwnerLocations> sets;
    // Forty different pairs: a = 0 gives {0, 100}, a = 1 gives {1, 100}, a = 39 gives {39, 81}.
    // The second value stays within 81 to 100, so it never meets the first.
    for (int a = 0; a < 40; ++a)
        sets.push_back(SetOf({static_cast<TLzOwnerLocation>(a), static_cast<TLzOwnerLocation>(100 - a / 2)}));
    // Sized before any thread starts, so each thread appends to a vector of its own and the
    // references to them stay valid.
    std::vector<std::vector<std::uint16_t>> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&sets, &out = seen[t]] {
            for (const TLzOwnerLocations& set : sets)
                out.push_back(LzLocationSets::Intern(set));
        });
    // The results may be read only after the joins, and a thread still joinable when destroyed
    // would end the process.
    for (std::thread& t : threads)
        t.join();
    for (std::size_t t = 1; t < seen.size(); ++t)
        EXPECT_EQ(seen[t], seen[0]);
    // Equal answers across threads could still be equally wrong, so each number is also turned
    // back into its set.
    for (std::size_t i = 0; i < sets.size(); ++i)
        EXPECT_TRUE(LzLocationSets::At(seen[0][i]) == sets[i]) << i;
}

TEST(LocationSets, NodeHoldsItsParentsLocationsAndTheOneItWasEnteredWith)
{
    TLz_Node root;
    TLz_Node child;
    TLz_Node grandchild;
    TLz_Node sameAsParent;
    EXPECT_TRUE(root.Locations().Empty());
    root.ppv3_enter(nullptr, elselectlist);
    // Parents are entered before their children, so each has its set ready to pass on.
    child.ppv3_enter(&root, elWhere);
    grandchild.ppv3_enter(&child, elHaving);
    // The root already gave elselectlist to the child, so adding it again leaves the child's set
    // unchanged.
    sameAsParent.ppv3_enter(&child, elselectlist);
    struct TCase {
        const TLz_Node* node;
        TLzOwnerLocations expected;
    };
    const TCase cases[] = {
        {&root, SetOf({elselectlist})},
        {&child, SetOf({elselectlist, elWhere})},
        {&grandchild, SetOf({elselectlist, elWhere, elHaving})},
        {&sameAsParent, SetOf({elselectlist, elWhere})},
    };
    // The loop variable must be a reference: its distance from the array's start is the row number
    // shown on failure.
    for (const TCase& c : cases)
        EXPECT_TRUE(c.node->Locations() == c.expected) << (&c - cases);
    // Entered again elsewhere, a node takes its new place's set.
    child.ppv3_enter(nullptr, elHaving);
    EXPECT_TRUE(child.Locations() == SetOf({elHaving}));
}

TEST(LocationSets, AddingALocationNamesTheUnion)
{
    struct TCase {
        TLzOwnerLocations from;
        TLzOwnerLocation added;
        TLzOwnerLocations expected;
    };
    // The rows cover an empty start, a location already present, and one union reached from either
    // side, which must get a single number.
    const TCase cases[] = {
        {SetOf({}), elWhere, SetOf({elWhere})},
        {SetOf({elWhere}), elWhere, SetOf({elWhere})},
        {SetOf({elWhere}), elHaving, SetOf({elWhere, elHaving})},
        {SetOf({elHaving}), elWhere, SetOf({elWhere, elHaving})},
        {SetOf({elselectlist, elWhere}), elUnknown, SetOf({elselectlist, elWhere, elUnknown})},
    };
    for (const TCase& c : cases) {
        const std::uint16_t from = LzLocationSets::Intern(c.from);
        const std::uint16_t first = LzLocationSets::With(from, c.added);
        // The second answer comes from the remembered entry and names the same set.
        EXPECT_EQ(LzLocationSets::With(from, c.added), first) << (&c - cases);
        EXPECT_EQ(first, LzLocationSets::Intern(c.expected)) << (&c - cases);
        EXPECT_TRUE(LzLocationSets::At(first) == c.expected) << (&c - cases);
    }
}

// Kept last in the file: it fills the process's table, after which nodes keep their sets
// themselves (the answers stay the same).
TEST(LocationSets, WhenTheTableIsFullANodeKeepsItsSetItself)
{
    const auto at = [](int v) { return static_cast<TLzOwnerLocation>(v); };
    TLz_Node root;
    root.ppv3_enter(nullptr, at(100));
    // Pairs of locations until the table refuses one (there are more pairs than room).
    bool full = false;
    // There are 128 * 127 / 2 = 8128 pairs, and 7750 of them come before {100, 101}, the pair the
    // child needs below.
    for (int a = 0; a < 128 && !full; ++a)
        for (int b = a + 1; b < 128 && !full; ++b)
            full = LzLocationSets::Intern(SetOf({at(a), at(b)})) == LzLocationSets::kNotKept;
    // Without a refusal the nodes below would not reach the case under test, so the test stops
    // here.
    ASSERT_TRUE(full);
    TLz_Node child;
    TLz_Node grandchild;
    TLz_Node again;
    TLz_Node kept;
    child.ppv3_enter(&root, at(101));
    grandchild.ppv3_enter(&child, at(102));
    // Adding 100 to {100, 101} changes nothing, here with a parent whose set has no number.
    again.ppv3_enter(&child, at(100));
    kept.ppv3_enter(&root, at(100));
    struct TCase {
        const TLz_Node* node;
        TLzOwnerLocations expected;
    };
    const TCase cases[] = {
        {&root, SetOf({at(100)})},
        {&child, SetOf({at(100), at(101)})},
        {&grandchild, SetOf({at(100), at(101), at(102)})},
        {&again, SetOf({at(100), at(101)})},
        {&kept, SetOf({at(100)})},
    };
    for (const TCase& c : cases)
        EXPECT_TRUE(c.node->Locations() == c.expected) << (&c - cases);
    // Confirms that the child's set really was refused, so the answers above did not come from the
    // table.
    EXPECT_EQ(LzLocationSets::Intern(SetOf({at(100), at(101)})), LzLocationSets::kNotKept);
}
