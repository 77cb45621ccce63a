// Where the lines of a token range start, and which of its tokens have no node yet, without a
// walk of the range: the shift of a range (LzAdjustOffset) moves only the tokens that begin a line
// and gives its node only to tokens that have none, and in a deep nesting every level shifts the
// whole range of the levels inside it. With this index a shift costs about the count of its
// line starts and nodeless tokens, plus a read of a word of 64 positions where it starts and of a
// second level of bits (one per word that has a mark) past it, so a long range without marks is
// stepped over 4,096 positions at a time.
//
// A position is marked when its token is solid (neither a blank nor a line break) and breaks a
// line before or after it. The marks follow every change of a layout mark while the index is
// watched (core/LayoutMarkStamps.h); nodes, once given, are never taken back while a layout run
// lasts, so a position found to have one stays unmarked. Positions are covered from the first
// range asked, growing as later ranges reach past it.
#pragma once

#include <cstdint>
#include <vector>

class TSourceToken;
class TSourceTokenList;

// The window [base, end) an index over a token list covers once it must take in [first, last]
// beside today's window [base, base + size) (size 0: none yet): grown to whole granules of
// `granule` positions (a power of two) and at least doubled, so that a run grows it a few times.
struct TLzCoveredWindow {
    int base;
    int end;
};
TLzCoveredWindow LzGrowCoveredWindow(int base, int size, int first, int last, int granule);

// The positions of one token list an index over it covers, fBase .. fBase + fSize - 1 (both
// multiples of the index's granule); the list's length is kept to notice a list that changed.
class TLzCoveredPositions {
public:
    // Whether positions first..last of `list` are covered.
    bool Covers(const TSourceTokenList* list, int first, int last) const;
    bool Idle() const { return fSize == 0; }

protected:
    bool SameList(const TSourceTokenList* list) const;
    void Adopt(const TSourceTokenList* list);
    void ForgetWindow();

    const TSourceTokenList* fList = nullptr;
    int fCount = -1;
    int fBase = 0;
    int fSize = 0;
};

class TLzLineStarts : public TLzCoveredPositions {
public:
    void Clear();
    void Release();
    // Makes sure positions first..last of `list` (inside it) are covered.
    void Cover(const TSourceTokenList* list, int first, int last);
    // The lowest marked position in from..to, else to + 1 (a covered range).
    int NextBreak(int from, int to) const { return Next(fBreaks, from, to); }
    // The lowest position in from..to whose token has no node, else to + 1 (a covered range).
    int NextNodeless(int from, int to);
    // A layout mark of t changed.
    void Touch(const TSourceToken* t);

private:
    // Marks of positions, one bit each, and the words of 64 positions that hold one.
    struct TBits {
        std::vector<std::uint64_t> words;
        std::vector<std::uint64_t> held;
        void Set(int at, bool on);
        // Sized for `words` words, all clear but those of `from`, whose words land at word `shift`.
        void Rebuild(std::size_t count, const TBits& from, int shift);
        void Release();
    };
    int Next(const TBits& bits, int from, int to) const;
    void Scan(int first, int last);

    TBits fBreaks;
    TBits fNodeless;
};
