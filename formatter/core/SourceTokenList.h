// TSourceTokenList: the ordered token list every part of the library walks, with the neighbour
// queries (next solid token, comments before and after a token, line breaks after a token).
//
// Invariant kept by whoever fills a list, not by the list: a token in a list has that list as
// its Container and its index as posinlist (Add and Insert do not set them). Lists made for
// other purposes (raw tokens, related tokens) hold tokens whose Container is another list.
// Indexes are 0-based list positions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/LzNodeArena.h"
#include "core/LzTypes.h"
#include "core/LzVisitedAbs.h"
#include "core/SourceToken.h"

class TSourceTokenList;

class TLzSourceTokenEnumerator {
public:
    explicit TLzSourceTokenEnumerator(TSourceTokenList* list) : lcList(list) {}
    bool MoveNext();
    TSourceToken* Current() const;
    int lcIndex = -1;
    TSourceTokenList* lcList;
};

class TSourceTokenList : public TLzVisitedAbs {
public:
    explicit TSourceTokenList(bool IsOwnsObjects = false);
    ~TSourceTokenList() override;
    TSourceTokenList(const TSourceTokenList&) = delete;
    TSourceTokenList& operator=(const TSourceTokenList&) = delete;

    // Elements.
    void Clear();
    int Count() const { return fCount; }
    // Room for n items in all: a list filled to a length known beforehand grows once.
    void Reserve(int n)
    {
        if (n <= Count())
            return;
        Grow(n);
    }
    // Out-of-range indexes throw std::out_of_range; nil without an inner list.
    TSourceToken* GetItem(int index) const
    {
        if (static_cast<unsigned>(index) < static_cast<unsigned>(fCount))
            return fItems[index];
        return GetItemChecked(index);
    }
    void SetItem(int index, TSourceToken* token);
    TSourceToken* SourceTokens(int index) const { return GetItem(index); }
    TSourceToken* operator[](int index) const { return GetItem(index); }
    TSourceToken* First();
    // In line: lists are filled a token at a time all over the library, and a list with room
    // takes one store.
    int Add(TSourceToken* pcToken)
    {
        if (fCount == fCapacity) [[unlikely]]
            return AddGrowing(pcToken);
        fItems[fCount] = pcToken;
        return fCount++;
    }
    // Gives back the room beyond Count() when it is a sizeable part of the buffer: a list
    // filled by doubling and read long after (the run's tokens while a long statement is parsed
    // and laid out) holds up to half its buffer unused. Positions and items stay as they are;
    // pointers into the old buffer (begin()) do not.
    void ShrinkToFit();
    // Appends n items read from an array (another list's run, say) in one copy.
    void Append(TSourceToken* const* items, int n);
    // Makes this empty list, which owns no tokens, read positions [first, end) of `lender` in
    // place instead of copying them: a long statement's run would otherwise hold its tokens a
    // second time. The run stays as it was lent: before the lender moves, changes or frees its
    // items this list takes a copy of its own, and so it does before it changes itself. Anything
    // else (a list with items or owning its tokens, a lender that borrows itself, a bad range)
    // copies the run as Append would.
    void BorrowRun(TSourceTokenList& lender, int first, int end);
    // Whether the items are another list's, read in place (BorrowRun).
    bool Borrows() const { return FClassFlag1; }
    void Insert(int piIndex, TSourceToken* pcItem);
    void Delete(int piIndex);
    void Remove(int piIndex);
    TSourceToken* Extract(int piIndex);
    // Drops the first n items (freeing their tokens when the list owns them) and moves the rest
    // to the front in one move, keeping the buffer: a list read and freed a window at a time
    // gives up what it is done with without a call per item it keeps. The kept tokens'
    // posinlist is the caller's to renumber. n is clamped to [0, Count()].
    void DropFirst(int n);
    int IndexOf(const TSourceToken* pcSourceToken) const;
    TLzSourceTokenEnumerator GetEnumerator() { return TLzSourceTokenEnumerator(this); }
    bool IsOwnsObjects() const { return FIsOwnsObjects; }
    // Whether the list owns nothing its destructor would give back: no record, tokens not its
    // own, its items in the list itself or in node arena memory, and no items lent or borrowed
    // (a list cut from an arena may then go with the arena without its destructor).
    // In line: a statement's teardown asks it for the token lists of most of its nodes.
    bool OwnsNothing() const noexcept
    {
        return !MoreRecord() && !FIsOwnsObjects && !Borrows() && !Lends() &&
               (!fItems || fItems == fInline || LzNodeArenaMemory(fItems));
    }

    // Range-for support.
    using const_iterator = TSourceToken* const*;
    const_iterator begin() const { return fItems; }
    const_iterator end() const { return fItems + fCount; }

    // Cursor.
    int Curpos() const { return FCurpos; }
    void SetCurpos(int v) { FCurpos = v; }
    void Reset() { FCurpos = 0; }
    void Next();
    void ungettoken();
    bool Eof() const;
    TSourceToken* CurrentToken() const;

    // Neighbour queries.
    int ReturnAfterToken(int pi, bool ignorecmt) const;
    bool ReturnAfterCurToken(bool ignorecmt) const { return ReturnAfterToken(FCurpos, ignorecmt) > 0; }
    int SpaceAfterToken(int pi) const;
    bool ReturnBeforeCurToken() const;
    bool TokenBeforeToken(const std::u16string& psStr, int piPos, bool IgnoreSpace, bool IgnoreCmt,
                          bool IgnoreReturn) const;
    bool TokenBeforeCurToken(const std::u16string& psStr, bool IgnoreSpace, bool IgnoreCmt, bool IgnoreReturn) const
    {
        return TokenBeforeToken(psStr, FCurpos, IgnoreSpace, IgnoreCmt, IgnoreReturn);
    }
    int SqlplusAfterToken(int pi) const;
    bool SqlplusAfterCurToken() const { return SqlplusAfterToken(FCurpos) > 0; }
    int SolidTokenAfterPos(int piIndex, const std::u16string& psStr, int scope, const std::u16string& ignoretoken) const;
    int SolidTokenAfterPos(int piIndex, int pTargetByCode, int scope, const std::u16string& ignoretoken) const;
    // Layout asks for the adjacent solid token once or more per token, and nearly always it is the
    // very next one or one blank away: answer that here and leave counted steps, comment runs and
    // the list's ends to the full walk, which gives the same answer for every case taken here.
    TSourceToken* NextSolidToken(int pTokenPos, int pStep, bool pcmtissolidtoken) const
    {
        if ((pStep == 1 || pStep == -1) && pTokenPos >= 0 && fItems) {
            int i = pTokenPos + pStep;
            for (int seen = 0; seen < 2 && i >= 0 && i < fCount; ++seen, i += pStep) {
                const TTokenType tt = fItems[i]->TokenType;
                if (!IsWhiteTokenType(tt) && (pcmtissolidtoken || !IsCommentTokenType(tt)))
                    return fItems[i];
            }
        }
        return SolidTokenWalk(pTokenPos, pStep, pcmtissolidtoken);
    }
    TSourceToken* NextSolidToken(const TSourceToken* pToken, int pStep, bool pcmtissolidtoken) const
    {
        if (!pToken || pToken->posinlist < 0)
            return nullptr;
        return NextSolidToken(pToken->posinlist, pStep, pcmtissolidtoken);
    }
    TSourceToken* SolidTokenBefore(int pPos) const { return NextSolidToken(pPos, -1, false); }
    TSourceToken* LastSolidToken(bool pcmtissolidtoken = false) const;
    TSourceToken* searchToken(int targetTokenCode, const std::u16string& targetTokenText,
                              const TSourceToken* startToken, int range) const;
    // Declared queries that always answer nil.
    TSourceToken* StmtStartToken(TSourceToken*, int) const { return nullptr; }
    TSourceToken* KeywordTokenBefore(int, bool) const { return nullptr; }
    TSourceToken* AnotherParensToken(TSourceToken*) const { return nullptr; }
    TSourceToken* LastSolidTokenInPrevLevel(TSourceToken*) const { return nullptr; }

    // Comment queries.
    int IsCmtBefore(int pTokenPos) const;
    int IsCmtBefore(const TSourceToken* pToken) const;
    int IsCmtAfter(int pTokenPos) const;
    int IsCmtAfter(const TSourceToken* pToken) const;
    int GetCmtBefore(int pTokenPos, std::u16string& pcmt) const;
    int GetCmtBefore(const TSourceToken* pToken, std::u16string& pcmt) const;
    int GetCmtAfter(int pTokenPos, std::u16string& pcmt, const TTokenTypeSet& tts) const;
    int GetCmtAfter(const TSourceToken* pToken, std::u16string& pcmt, const TTokenTypeSet& tts) const;

    // Text of a run of tokens with keyword and name case applied and the comments that belong to
    // the run (see TokenRunText.cpp). Each answers 0; pStr is left alone when no run can be formed.
    int TokensToString(int pStartPos, int pEndPos, const TPPGetTokenOptionSet& pOpts, std::u16string& pStr);
    int TokensToString(const TSourceToken* pStartToken, const TSourceToken* pEndToken,
                       const TPPGetTokenOptionSet& pOpts, std::u16string& pStr);
    int TokensToString(const TSourceToken* pStartToken, int pNumber, const TPPGetTokenOptionSet& pOpts,
                       std::u16string& pStr);

    // Token-kind sets kept for callers (the same for every list).
    static inline const TTokenTypeSet TWhiteSpaceTokenSet{ttWhiteSpace};
    static inline const TTokenTypeSet TWhiteSpacePlusReturnTokenSet{ttReturn, ttWhiteSpace};
    static inline const TTokenTypeSet TWhiteSpacePlusReturnPLusOpenBracketTokenSet{ttReturn, ttWhiteSpace,
                                                                                   ttOpenBracket};

private:
    // The slow path of GetItem: nil without an inner list, else the range error.
    TSourceToken* GetItemChecked(int index) const;
    void FreeToken(TSourceToken* t) const;
    // NextSolidToken's full walk: any step, either direction, nil past the list's ends.
    TSourceToken* SolidTokenWalk(int pTokenPos, int pStep, bool pcmtissolidtoken) const;
    bool ValidPos(int i) const { return i >= 0 && i < Count(); }
    TSourceToken* At(int i) const { return fItems[i]; }
    // Whether the inner list was made (by a first Add, Insert or Reserve): some queries answer
    // differently for a list never filled and one filled and cleared.
    bool Made() const { return fItems != nullptr; }
    // Room for atLeast items (makes the inner list).
    void Grow(int atLeast);
    int AddGrowing(TSourceToken* pcToken);
    void EraseAt(int piIndex) noexcept;
    void FreeItems(TSourceToken** items, int capacity) noexcept;
    // The base's class bits: the items are another list's; the list lends items to others.
    bool Lends() const { return FClassFlag2; }
    void SetBorrows(bool v) { FClassFlag1 = v; }
    void SetLends(bool v) { FClassFlag2 = v; }
    // Before the items change: a borrower takes a copy of what it reads, a lender has each of
    // its borrowers take theirs.
    void BeforeChange()
    {
        if (Borrows())
            StopBorrowing();
        if (Lends())
            StopLending();
    }
    // Copies the borrowed run into a buffer of its own with room for `capacity` items at least.
    void StopBorrowing(int capacity = 0);
    void StopLending();
    // Grow's part for a list that lends or borrows: false when the list has grown already (a
    // borrower's copy of its own is made with the room asked).
    [[gnu::noinline]] bool GrowLoaned(int atLeast);
    // Leaves the lender's list of borrowers without copying (the list is emptied or goes).
    void LeaveLender() noexcept;

    // Most lists (a node's raw tokens, a token's related tokens, a statement's table names) hold
    // a token or three: those sit in the list itself. A longer list's buffer is cut beside the
    // list: from its arena when the list lives in one (a node's lists), so it goes with it; else
    // from the component pool.
    // The flag and the cursor come first: they fill the base's last word, so that the list
    // with its three inline places takes eight words.
    static constexpr int kInline = 3;
    bool FIsOwnsObjects;
    int FCurpos = -1;
    TSourceToken** fItems = nullptr;
    int fCount = 0;
    int fCapacity = 0;
    TSourceToken* fInline[kInline];
};

inline TSourceToken* TSourceToken::NextSolidToken(int pStep, bool pcmtissolidtoken)
{
    return Container ? Container->NextSolidToken(this, pStep, pcmtissolidtoken) : nullptr;
}
