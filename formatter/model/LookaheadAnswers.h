// TLzLookaheadAnswers: answers of a grammar's look-ahead check (can this token be shifted,
// after the reductions it causes, on this parse stack?) kept for the next time the same token
// meets the same stack. The check reads the token and a few states from the top of the stack,
// as many as its reductions pop, and nothing else; an answer is kept with exactly the states it
// read, so it is given again only where the check would read the same states and answer the
// same. A statement's parse asks the check for nearly every token, and a script repeats the
// same few contexts (the next item of a list, the end of a condition) over and over.
//
// The answers belong to one grammar (states and tokens are its numbers); the grammar's glue
// fills them (model/GrammarGlue.inc).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class TLzLookaheadAnswers {
public:
    // The most states an answer may have read to be kept.
    static constexpr int kMaxStates = 12;

    // The answer kept for the token on the stack whose top is `top` (top[0], top[-1]... down to
    // `bottom`): 0 shifted, 1 not, -1 when none is kept.
    int Find(int token, const std::int16_t* top, const std::int16_t* bottom) const noexcept
    {
        const std::uint32_t key = KeyOf(token, top[0]);
        const Slot* set = &fSlots[SetOf(key, Under(top, bottom))];
        for (std::size_t way = 0; way < kWays; ++way) {
            const Slot& s = set[way];
            if (s.key == key && s.count <= top - bottom + 1 && SameBelow(s, top))
                return s.answer;
        }
        return -1;
    }

    // Keeps the answer for the token, read from the `count` states at the top of the stack (top
    // down to bottom).
    void Keep(int token, const std::int16_t* top, const std::int16_t* bottom, int count, int answer) noexcept
    {
        if (count < 1 || count > kMaxStates)
            return;
        // The same token on the same top state in another context takes another way of the
        // set (the first item of a list and the next ones, say), the oldest one. The set is
        // chosen by the state below the top as well: a token and top state that a script meets
        // in more contexts than a set has ways (the end of a condition at several depths of a
        // query) would otherwise push each other out, and every one of them be worked out anew
        // each time.
        const std::uint32_t key = KeyOf(token, top[0]);
        const std::size_t set = SetOf(key, Under(top, bottom));
        std::uint8_t& next = fNextWay[set / kWays];
        Slot& s = fSlots[set + next];
        next = static_cast<std::uint8_t>((next + 1) % kWays);
        s.key = key;
        s.count = static_cast<std::int8_t>(count);
        s.answer = static_cast<std::int8_t>(answer);
        for (int i = 1; i < count; ++i)
            s.below[static_cast<std::size_t>(i - 1)] = top[-i];
    }

private:
    static constexpr std::size_t kSets = 128;
    static constexpr std::size_t kWays = 4;
    // No token and state give this key.
    static constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;

    struct Slot {
        std::uint32_t key = kNoKey;
        std::int8_t count = 0;
        std::int8_t answer = 0;
        std::array<std::int16_t, kMaxStates - 1> below{};
    };

    static std::uint32_t KeyOf(int token, std::int16_t state) noexcept
    {
        return static_cast<std::uint32_t>(token) << 16 | static_cast<std::uint16_t>(state);
    }

    static bool SameBelow(const Slot& s, const std::int16_t* top) noexcept
    {
        for (int i = 1; i < s.count; ++i)
            if (s.below[static_cast<std::size_t>(i - 1)] != top[-i])
                return false;
        return true;
    }

    // The state below the top, or -1 on a stack of one state.
    static int Under(const std::int16_t* top, const std::int16_t* bottom) noexcept
    {
        return top > bottom ? top[-1] : -1;
    }

    // The first slot of the set of a key over a state below it.
    static std::size_t SetOf(std::uint32_t key, int under) noexcept
    {
        return ((key * 0x9E3779B1u + static_cast<std::uint32_t>(under) * 0x85EBCA6Bu) >> 25) * kWays;
    }

    static_assert(kSets == std::size_t{1} << (32 - 25), "SetOf keeps the top bits of the hash");

    std::array<Slot, kSets * kWays> fSlots{};
    std::array<std::uint8_t, kSets> fNextWay{};
};
