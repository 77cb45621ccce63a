// The kept answers of the grammar's look-ahead check: an answer comes back only for the same
// token on a stack whose top states are the ones it was read from; states further below do not
// matter; answers read from more states than are kept, or from a stack deeper than the one
// asked about, never come back; a context seen later takes the place of the oldest one with the
// same state below the top.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/LookaheadAnswers.h"

namespace {

// A stack as the parser holds it, bottom first; Find and Keep take its top.
struct Stack {
    std::vector<std::int16_t> states;
    const std::int16_t* Top() const { return &states.back(); }
    const std::int16_t* Bottom() const { return states.data(); }
};

TEST(LookaheadAnswers, KeptForTheStatesRead)
{
    // Kept: token 40 on ... 7 3 9 (top), read from the top two states, answer 1 (not shifted).
    const Stack kept{{0, 5, 7, 3, 9}};
    struct Case {
        const char* what;
        int token;
        Stack stack;
        int expected;
    };
    const Case cases[] = {
        {"the same stack", 40, {{0, 5, 7, 3, 9}}, 1},
        {"other states below those read", 40, {{0, 2, 8, 3, 9}}, 1},
        {"a stack just as deep as the states read", 40, {{3, 9}}, 1},
        {"another token", 41, {{0, 5, 7, 3, 9}}, -1},
        {"another top state", 40, {{0, 5, 7, 3, 8}}, -1},
        {"another state among those read", 40, {{0, 5, 7, 4, 9}}, -1},
        {"a stack shallower than the states read", 40, {{9}}, -1},
    };
    auto answers = std::make_unique<TLzLookaheadAnswers>();
    EXPECT_EQ(answers->Find(40, kept.Top(), kept.Bottom()), -1) << "nothing kept yet";
    answers->Keep(40, kept.Top(), kept.Bottom(), 2, 1);
    for (const Case& c : cases)
        EXPECT_EQ(answers->Find(c.token, c.stack.Top(), c.stack.Bottom()), c.expected) << c.what;
}

TEST(LookaheadAnswers, ReadTooDeepIsNotKept)
{
    Stack deep;
    for (int i = 0; i < TLzLookaheadAnswers::kMaxStates + 2; ++i)
        deep.states.push_back(static_cast<std::int16_t>(100 + i));
    auto answers = std::make_unique<TLzLookaheadAnswers>();
    answers->Keep(7, deep.Top(), deep.Bottom(), TLzLookaheadAnswers::kMaxStates + 1, 0);
    EXPECT_EQ(answers->Find(7, deep.Top(), deep.Bottom()), -1);
    answers->Keep(7, deep.Top(), deep.Bottom(), TLzLookaheadAnswers::kMaxStates, 0);
    EXPECT_EQ(answers->Find(7, deep.Top(), deep.Bottom()), 0);
}

TEST(LookaheadAnswers, ContextsOfOneTokenAndTopState)
{
    // The same token on the same top state, with the same state below it, in many contexts (each
    // read three states): the latest contexts are kept and answer for themselves, the first ones
    // make way.
    constexpr int kContexts = 12;
    std::vector<Stack> stacks;
    for (int i = 0; i < kContexts; ++i)
        stacks.push_back(Stack{{0, static_cast<std::int16_t>(200 + i), 5, 9}});
    auto answers = std::make_unique<TLzLookaheadAnswers>();
    for (const Stack& s : stacks)
        answers->Keep(40, s.Top(), s.Bottom(), 3, s.states[1] % 2);
    int kept = 0;
    for (const Stack& s : stacks) {
        const int found = answers->Find(40, s.Top(), s.Bottom());
        if (found < 0)
            continue;
        ++kept;
        EXPECT_EQ(found, s.states[1] % 2) << "context " << s.states[1];
    }
    EXPECT_GE(kept, 2);
    EXPECT_LT(kept, kContexts);
    const Stack& last = stacks.back();
    EXPECT_EQ(answers->Find(40, last.Top(), last.Bottom()), last.states[1] % 2) << "the latest is kept";

    // Contexts that differ in the state right below the top do not push each other out: a
    // script meets a token on one top state at many depths, and each answer is asked again.
    std::vector<Stack> depths;
    for (int i = 0; i < kContexts; ++i)
        depths.push_back(Stack{{0, static_cast<std::int16_t>(300 + i), 9}});
    for (const Stack& s : depths)
        answers->Keep(41, s.Top(), s.Bottom(), 2, 0);
    for (const Stack& s : depths)
        EXPECT_EQ(answers->Find(41, s.Top(), s.Bottom()), 0) << "context " << s.states[1];
}

}  // namespace
