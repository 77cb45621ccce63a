/*
 * Holds an ordered array of token pointers and answers questions about a token's neighbours:
 * blanks, line breaks, comments and solid tokens before or after it. The array begins in a small
 * buffer inside the list and moves to an allocated one when it outgrows that. An owning list
 * deletes the tokens it drops; another list just forgets them. BorrowRun lets a list read a
 * stretch of another's array in place, recorded in a locked table shared by the process and
 * flagged on both lists. Before a lender gives up its array, StopLending makes its borrowers copy
 * their runs, and a borrower copies its run before it grows.
 */
#include "core/SourceTokenList.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/LzComponentPool.h"
#include "core/LzNodeArena.h"
#include "core/LzText.h"

namespace {

// Goes by the token's code, while IsCommentTokenType goes by its type; the walks below use one or
// the other, so check which before changing how either is set.
bool IsCmtCode(const TSourceToken* t)
{
    return t->TokenCode == LzTokenCode::SlashStarComment || t->TokenCode == LzTokenCode::DoubleHyphenComment;
}

// Kind of a comment token: 1 line comment, 2 block comment.
int CommentKind(const TSourceToken* t) { return t->TokenCode == LzTokenCode::DoubleHyphenComment ? 1 : 2; }

// Deletes a list's tokens in order. A token of exactly TSourceToken (every token a script is
// split into) is destroyed on its own and its memory goes back to the pool with others, under
// one lock for a group: the lock's atomic exchange was most of what freeing a token cost.
void DeleteTokens(TSourceToken* const* items, int count) noexcept
{
    // Freeing 600 plain tokens takes the pool's lock three times: two full groups of 256 in the
    // loop and the last 88 after it.
    constexpr int kGroup = 256;
    void* group[kGroup];
    int grouped = 0;
    for (int i = 0; i < count; ++i) {
        TSourceToken* t = items[i];
        // A token of a derived class may differ in size and destructor, so it takes the ordinary
        // virtual delete, as does a null entry, for which delete does nothing.
        if (t && &typeid(*t) == &typeid(TSourceToken)) {
            // The qualified call runs the destructor without virtual dispatch and leaves the
            // memory in place until its group is handed back.
            t->TSourceToken::~TSourceToken();
            group[grouped++] = t;
            if (grouped == kGroup) {
                LzPoolFreeMany(group, kGroup, sizeof(TSourceToken));
                grouped = 0;
            }
        } else {
            delete t;
        }
    }
    if (grouped != 0)
        LzPoolFreeMany(group, static_cast<std::size_t>(grouped), sizeof(TSourceToken));
}

// Who reads whose items in place: a lender's borrowers, and each borrower's lender. Only lists
// flagged as lending or borrowing are looked up, a long statement's run or two at a time; the
// lock keeps the lists of scripts formatted on other threads apart. The record is made with the
// first loan and goes with the last, so that a library unloaded between two calls leaves none.
struct TLendings {
    std::unordered_map<const TSourceTokenList*, std::vector<TSourceTokenList*>> borrowers;
    std::unordered_map<const TSourceTokenList*, TSourceTokenList*> lender;
};

std::mutex gLendingsLock;
TLendings* gLendings = nullptr;

}  // namespace

// At the end the index stays on the last item, so Current still answers that token after a false.
bool TLzSourceTokenEnumerator::MoveNext()
{
    if (lcIndex < lcList->Count() - 1) {
        ++lcIndex;
        return true;
    }
    return false;
}

TSourceToken* TLzSourceTokenEnumerator::Current() const { return lcList->GetItem(lcIndex); }

// Lists are held in nodes' records and statements by the hundred thousand in a long script.
static_assert(sizeof(void*) != 8 || sizeof(TSourceTokenList) <= 64, "a token list grew");

TSourceTokenList::TSourceTokenList(bool IsOwnsObjects) : TLzVisitedAbs(nullptr), FIsOwnsObjects(IsOwnsObjects) {}

// Loans are settled first, while the buffer still exists for borrowers to copy from. Leaving a
// lender sets fItems to null, so the final FreeItems cannot release memory that belongs to the
// lender.
TSourceTokenList::~TSourceTokenList()
{
    // A list that does not own its tokens (nearly every list: a node's raw tokens, a token's
    // related tokens, a statement's run) has only its item buffer to give back.
    if (Lends())
        StopLending();
    if (Borrows())
        LeaveLender();
    if (FIsOwnsObjects)
        Clear();
    FreeItems(fItems, fCapacity);
}

// Takes the lender's tokens from first up to, but not including, end. With first 10 and end 25,
// fItems points at the lender's eleventh slot and fCount is 15. The run is copied instead when
// this list already has items, owns its tokens or borrows already, or when the lender is itself a
// borrower or this same list; loans are therefore one level deep.
void TSourceTokenList::BorrowRun(TSourceTokenList& lender, int first, int end)
{
    if (first < 0 || end > lender.fCount)
        throw std::out_of_range("token list index out of bounds");
    if (end <= first)
        return;
    if (fCount != 0 || FIsOwnsObjects || Borrows() || lender.Borrows() || &lender == this) {
        // Room is made before lender.fItems is read: when the list copies from itself, Append must
        // not replace the buffer it is reading.
        Reserve(fCount + (end - first));
        Append(lender.fItems + first, end - first);
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(gLendingsLock);
        // The unique_ptr holds a newly made table until both entries are in; an exception before
        // that frees it and leaves gLendings null.
        std::unique_ptr<TLendings> made(gLendings ? nullptr : new TLendings());
        TLendings& l = gLendings ? *gLendings : *made;
        std::vector<TSourceTokenList*>& others = l.borrowers[&lender];
        others.push_back(this);
        try {
            l.lender[this] = &lender;
        } catch (...) {
            // Undoes the first half of the record, so that the table does not name a borrower that
            // has no lender entry.
            others.pop_back();
            if (others.empty())
                l.borrowers.erase(&lender);
            throw;
        }
        if (made)
            gLendings = made.release();
    }
    // The list's own buffer goes after the loan is recorded, so a failed allocation above leaves
    // the items untouched. It must also go before SetBorrows(true), because FreeItems skips the
    // buffer of a borrowing list.
    FreeItems(fItems, fCapacity);
    fItems = lender.fItems + first;
    fCount = end - first;
    // No room: the first item added makes the list copy its run (Grow).
    fCapacity = fCount;
    SetBorrows(true);
    lender.SetLends(true);
}

// Takes the loan out of both maps, clears the lender's flag when its last borrower leaves, and
// deletes the table once it is empty. The list ends with no buffer and no items, so a caller that
// wants to keep the run must copy it first, as StopBorrowing does.
void TSourceTokenList::LeaveLender() noexcept
{
    const std::lock_guard<std::mutex> guard(gLendingsLock);
    if (TLendings* l = gLendings) {
        if (const auto at = l->lender.find(this); at != l->lender.end()) {
            TSourceTokenList* lender = at->second;
            l->lender.erase(at);
            std::vector<TSourceTokenList*>& others = l->borrowers[lender];
            others.erase(std::remove(others.begin(), others.end(), this), others.end());
            if (others.empty()) {
                lender->SetLends(false);
                l->borrowers.erase(lender);
            }
        }
        if (l->lender.empty() && l->borrowers.empty()) {
            delete l;
            gLendings = nullptr;
        }
    }
    SetBorrows(false);
    fItems = nullptr;
    fCount = 0;
    fCapacity = 0;
}

void TSourceTokenList::StopBorrowing(int capacity)
{
    // The new buffer holds at least the whole run. When the result is just kInline, the array
    // inside the list is enough and nothing is allocated.
    capacity = std::max({capacity, fCount, kInline});
    TSourceToken** items = fInline;
    if (capacity > kInline)
        items = static_cast<TSourceToken**>(
            LzNodeAllocateWith(this, static_cast<std::size_t>(capacity) * sizeof(TSourceToken*)));
    // fInline is not part of any lender's buffer, so the copy never overlaps.
    std::memcpy(items, fItems, static_cast<std::size_t>(fCount) * sizeof(TSourceToken*));
    // LeaveLender zeroes the count and the buffer pointer, so the count is saved here and both are
    // set again afterwards.
    const int count = fCount;
    LeaveLender();
    fItems = items;
    fCount = count;
    fCapacity = items == fInline ? kInline : capacity;
}

// Answers whether Grow still has work to do. A borrower gets its own copy with the room included,
// so the answer is false: with 40 items and 41 asked for, the copy has room for 80. A lender parts
// from its borrowers just when its buffer is too small and will be replaced; items added within
// its capacity leave the lent slots where they are.
bool TSourceTokenList::GrowLoaned(int atLeast)
{
    if (Borrows()) {
        StopBorrowing(atLeast > fCount ? std::max(atLeast, 2 * fCount) : fCount);
        return false;
    }
    if (atLeast > fCapacity)
        StopLending();
    return true;
}

void TSourceTokenList::StopLending()
{
    // The borrowers are copied out and the lock released before they are told: each StopBorrowing
    // reaches LeaveLender, which takes the same non-recursive mutex and edits the vector being
    // walked.
    std::vector<TSourceTokenList*> borrowers;
    {
        const std::lock_guard<std::mutex> guard(gLendingsLock);
        if (gLendings) {
            const auto at = gLendings->borrowers.find(this);
            if (at != gLendings->borrowers.end())
                borrowers = at->second;
        }
    }
    for (TSourceTokenList* b : borrowers)
        b->StopBorrowing();
    // The last borrower to leave has already cleared the flag; this also covers a lender with no
    // borrowers in the table.
    SetLends(false);
}

void TSourceTokenList::FreeToken(TSourceToken* t) const
{
    if (FIsOwnsObjects)
        delete t;
}

// The capacity must be the one the buffer was allocated with, since the size is passed back with
// the memory. Null, the inline array and a borrowed run are left alone.
void TSourceTokenList::FreeItems(TSourceToken** items, int capacity) noexcept
{
    if (items && items != fInline && !Borrows())
        LzNodeFreeWith(items, static_cast<std::size_t>(capacity) * sizeof(TSourceToken*));
}

// Makes room for atLeast items in all. Grow(0) just gives a list without a buffer its inline
// array. A capacity of 8 asked for 9 becomes 16, and asked for 30 becomes 30.
void TSourceTokenList::Grow(int atLeast)
{
    if ((Borrows() || Lends()) && !GrowLoaned(atLeast)) [[unlikely]]
        return;
    if (!fItems) {
        fItems = fInline;
        fCapacity = kInline;
    }
    if (atLeast <= fCapacity)
        return;
    // Doubling, as a vector grows; the buffer is cut beside the list (from its arena when the
    // list lives in one, see LzNodeAllocateWith), so a node's lists go with their arena.
    const int capacity = std::max(atLeast, 2 * fCapacity);
    auto* items = static_cast<TSourceToken**>(
        LzNodeAllocateWith(this, static_cast<std::size_t>(capacity) * sizeof(TSourceToken*)));
    if (fCount != 0)
        std::memcpy(items, fItems, static_cast<std::size_t>(fCount) * sizeof(TSourceToken*));
    FreeItems(fItems, fCapacity);
    fItems = items;
    fCapacity = capacity;
}

// With a capacity of 80, 70 items leave a slack of 10, which is an eighth, and the buffer stays;
// 69 items leave 11 and it is replaced. A count that fits the inline array moves back into it.
void TSourceTokenList::ShrinkToFit()
{
    // A slack under an eighth of the buffer is not worth the copy.
    if (!fItems || fItems == fInline || Borrows() || fCapacity - fCount <= fCapacity / 8)
        return;
    // Borrowers point into the buffer that is about to be freed, so they copy their runs first.
    if (Lends())
        StopLending();
    const int capacity = std::max(fCount, kInline);
    TSourceToken** items = fInline;
    if (capacity > kInline)
        items = static_cast<TSourceToken**>(
            LzNodeAllocateWith(this, static_cast<std::size_t>(capacity) * sizeof(TSourceToken*)));
    if (fCount != 0)
        std::memcpy(items, fItems, static_cast<std::size_t>(fCount) * sizeof(TSourceToken*));
    FreeItems(fItems, fCapacity);
    fItems = items;
    fCapacity = items == fInline ? kInline : capacity;
}

void TSourceTokenList::Clear()
{
    if (!Made())
        return;
    if (Lends())
        StopLending();
    // BorrowRun does not lend to an owning list, so there are no tokens to delete here; the loan
    // is dropped and the list starts again from its inline array.
    if (Borrows()) {
        LeaveLender();
        fItems = fInline;
        fCapacity = kInline;
        return;
    }
    // Detach first: a token being freed must not find itself in a half-cleared list. A list
    // that does not own its tokens (a node's raw tokens, a statement's run) has nothing to walk.
    TSourceToken** items = fItems;
    const int count = fCount;
    const int capacity = fCapacity;
    // Once the list is detached, its inline array is in use again as an empty buffer, so inline
    // items are moved to the stack before their tokens are deleted.
    TSourceToken* inlineItems[kInline];
    if (items == fInline) {
        std::copy(fInline, fInline + count, inlineItems);
        items = inlineItems;
    }
    fItems = fInline;
    fCount = 0;
    fCapacity = kInline;
    if (FIsOwnsObjects)
        DeleteTokens(items, count);
    // The stack copy is passed as null because FreeItems recognises just fInline as memory it must
    // not release.
    FreeItems(items == inlineItems ? nullptr : items, capacity);
}

// A list that was not made answers null for any index; a made one throws for a position outside
// it.
TSourceToken* TSourceTokenList::GetItemChecked(int index) const
{
    if (!Made())
        return nullptr;
    if (!ValidPos(index))
        throw std::out_of_range("token list index out of bounds");
    return At(index);
}

void TSourceTokenList::SetItem(int index, TSourceToken* token)
{
    if (!Made())
        return;
    if (!ValidPos(index))
        throw std::out_of_range("token list index out of bounds");
    TSourceToken* old = At(index);
    BeforeChange();
    fItems[index] = token;
    // Storing the same token again must not delete it, since the list still holds it.
    if (old != token)
        FreeToken(old);
}

// Leaves the cursor on the second token, as if the first had been read, so CurrentToken then
// answers the one after the result. An empty list leaves the cursor where it was.
TSourceToken* TSourceTokenList::First()
{
    if (fCount == 0)
        return nullptr;
    FCurpos = 1;
    return At(0);
}

int TSourceTokenList::AddGrowing(TSourceToken* pcToken)
{
    // For a borrower this also replaces the lent run by its own copy; without it the write below
    // would land in the lender's buffer.
    Grow(fCount + 1);
    fItems[fCount] = pcToken;
    return fCount++;
}

// The items must not lie in this list's own buffer unless there is already room for n more,
// because Grow may free that buffer before the copy.
void TSourceTokenList::Append(TSourceToken* const* items, int n)
{
    if (n <= 0)
        return;
    Grow(fCount + n);
    std::memcpy(fItems + fCount, items, static_cast<std::size_t>(n) * sizeof(TSourceToken*));
    fCount += n;
}

// The index may equal the count, which adds at the end. Inserting at 2 into five items moves the
// pointers at 2 to 4 up by one. The posinlist of the moved tokens is not touched here.
void TSourceTokenList::Insert(int piIndex, TSourceToken* pcItem)
{
    if (!Made())
        Grow(0);
    if (piIndex < 0 || piIndex > Count())
        throw std::out_of_range("token list index out of bounds");
    BeforeChange();
    Grow(fCount + 1);
    std::memmove(fItems + piIndex + 1, fItems + piIndex, static_cast<std::size_t>(fCount - piIndex) * sizeof(TSourceToken*));
    fItems[piIndex] = pcItem;
    ++fCount;
}

// Checks nothing: callers validate the position and call BeforeChange first. Erasing 1 from five
// items moves three pointers down.
void TSourceTokenList::EraseAt(int piIndex) noexcept
{
    std::memmove(fItems + piIndex, fItems + piIndex + 1, static_cast<std::size_t>(fCount - piIndex - 1) * sizeof(TSourceToken*));
    --fCount;
}

void TSourceTokenList::Delete(int piIndex)
{
    if (!Made())
        return;
    if (!ValidPos(piIndex))
        throw std::out_of_range("token list index out of bounds");
    TSourceToken* t = At(piIndex);
    BeforeChange();
    EraseAt(piIndex);
    FreeToken(t);
}

// Looks the token up again by pointer and takes out its first entry, where Delete takes out the
// entry at piIndex itself. For a token held at 1 and 4, Remove(4) erases entry 1.
void TSourceTokenList::Remove(int piIndex)
{
    if (!Made())
        return;
    if (!ValidPos(piIndex))
        throw std::out_of_range("token list index out of bounds");
    TSourceToken* t = At(piIndex);
    BeforeChange();
    EraseAt(IndexOf(t));
    FreeToken(t);
}

// Hands the token over without deleting it, even from an owning list, so the caller becomes
// responsible for it.
TSourceToken* TSourceTokenList::Extract(int piIndex)
{
    if (!Made())
        return nullptr;
    if (!ValidPos(piIndex))
        throw std::out_of_range("token list index out of bounds");
    TSourceToken* t = At(piIndex);
    BeforeChange();
    EraseAt(piIndex);
    return t;
}

// A negative n counts as 0 and one beyond the count drops everything. With ten items and n of 4,
// tokens 0 to 3 go and 4 to 9 move to the front.
void TSourceTokenList::DropFirst(int n)
{
    n = std::clamp(n, 0, fCount);
    if (n == 0)
        return;
    BeforeChange();
    const int count = fCount;
    // Detached while they are freed, as in Clear: a token being freed finds the list empty.
    fCount = 0;
    if (FIsOwnsObjects)
        DeleteTokens(fItems, n);
    std::memmove(fItems, fItems + n, static_cast<std::size_t>(count - n) * sizeof(TSourceToken*));
    fCount = count - n;
}

// Compares pointers, not texts, one by one from the start, and answers the first match or -1.
int TSourceTokenList::IndexOf(const TSourceToken* pcSourceToken) const
{
    for (int i = 0; i < Count(); ++i)
        if (At(i) == pcSourceToken)
            return i;
    return -1;
}

// The cursor may run past the last item; Eof and CurrentToken allow for that.
void TSourceTokenList::Next()
{
    if (Made())
        ++FCurpos;
}

void TSourceTokenList::ungettoken()
{
    if (FCurpos > 0)
        --FCurpos;
}

// False for a list that was not made, which is why CurrentToken tests Made as well; a made but
// empty list is at its end with the cursor at 0.
bool TSourceTokenList::Eof() const { return Made() && FCurpos > Count() - 1; }

TSourceToken* TSourceTokenList::CurrentToken() const
{
    if (!Made() || Eof() || FCurpos < 0)
        return nullptr;
    return At(FCurpos);
}

// Answers the distance in tokens to the line break, not its index. For a token at 5, a blank at 6,
// a comment at 7 and a break at 8, the answer is 3 with ignorecmt and 0 without.
int TSourceTokenList::ReturnAfterToken(int pi, bool ignorecmt) const
{
    if (!Made() || pi < 0 || pi >= Count() - 1)
        return 0;
    for (int i = pi + 1; i < Count(); ++i) {
        const TSourceToken* t = At(i);
        if (t->TokenType == ttWhiteSpace || (ignorecmt && IsCommentTokenType(t->TokenType)))
            continue;
        return t->TokenType == ttReturn ? i - pi : 0;
    }
    return 0;
}

// Counts white space tokens, not characters; a line break token ends the count.
int TSourceTokenList::SpaceAfterToken(int pi) const
{
    if (!Made() || pi < 0 || pi >= Count() - 1)
        return 0;
    int n = 0;
    for (int i = pi + 1; i < Count() && At(i)->TokenType == ttWhiteSpace; ++i)
        ++n;
    return n;
}

// The first token before the cursor that is not white space decides; a comment there gives false,
// as does a cursor at the first token or past the end.
bool TSourceTokenList::ReturnBeforeCurToken() const
{
    if (!Made() || FCurpos <= 0 || FCurpos > Count() - 1)
        return false;
    for (int i = FCurpos - 1; i >= 0; --i) {
        const TSourceToken* t = At(i);
        if (t->TokenType == ttWhiteSpace)
            continue;
        return t->TokenType == ttReturn;
    }
    return false;
}

// Tests just the nearest token before piPos that is not ignored, without regard to case. A piPos
// past the end starts from the last token. The text "\n" asks for a line break token by type, and
// cannot match when IgnoreReturn skips those.
bool TSourceTokenList::TokenBeforeToken(const std::u16string& psStr, int piPos, bool IgnoreSpace, bool IgnoreCmt,
                                        bool IgnoreReturn) const
{
    if (!Made() || piPos <= 0)
        return false;
    for (int i = std::min(piPos, Count()) - 1; i >= 0; --i) {
        const TSourceToken* t = At(i);
        if ((IgnoreSpace && t->TokenType == ttWhiteSpace) || (IgnoreCmt && IsCmtCode(t)) ||
            (IgnoreReturn && t->TokenType == ttReturn))
            continue;
        if (psStr == u"\n")
            return t->TokenType == ttReturn;
        return LzLowerCase(t->SourceCode) == LzLowerCase(psStr);
    }
    return false;
}

// Answers an index, not a distance. It is at least 1, being after pi, so 0 can stand for no
// command.
int TSourceTokenList::SqlplusAfterToken(int pi) const
{
    if (!Made() || pi < 0)
        return 0;
    for (int i = pi + 1; i < Count(); ++i) {
        const TSourceToken* t = At(i);
        if (!IsSolidTokenType(t->TokenType))
            continue;
        return t->TokenCode == LzTokenCode::SqlPlusCommand ? i : 0;
    }
    return 0;
}

// Scope is how many solid tokens may be tried, with anything below 1 taken as 1: after a in "a ,
// b", scope 1 tries the comma and scope 2 reaches b. Tokens equal to ignoretoken are passed over
// without being counted. Found positions are at least 1, so 0 means not found.
int TSourceTokenList::SolidTokenAfterPos(int piIndex, const std::u16string& psStr, int scope,
                                         const std::u16string& ignoretoken) const
{
    if (!Made() || piIndex < 0 || piIndex > Count() - 2)
        return 0;
    int examined = 0;
    for (int i = piIndex + 1; i < Count(); ++i) {
        const TSourceToken* t = At(i);
        if (IsWhiteTokenType(t->TokenType) || IsCmtCode(t) || (!ignoretoken.empty() && t->SourceCode == ignoretoken))
            continue;
        if (LzSameText(t->SourceCode, psStr))
            return i;
        if (++examined >= std::max(scope, 1))
            break;
    }
    return 0;
}

// The same walk and the same scope count as the search by text, but matching on the token code.
int TSourceTokenList::SolidTokenAfterPos(int piIndex, int pTargetByCode, int scope,
                                         const std::u16string& ignoretoken) const
{
    if (!Made() || piIndex < 0 || piIndex > Count() - 2)
        return 0;
    int examined = 0;
    for (int i = piIndex + 1; i < Count(); ++i) {
        const TSourceToken* t = At(i);
        if (IsWhiteTokenType(t->TokenType) || IsCmtCode(t) || (!ignoretoken.empty() && t->SourceCode == ignoretoken))
            continue;
        if (t->TokenCode == pTargetByCode)
            return i;
        if (++examined >= std::max(scope, 1))
            break;
    }
    return 0;
}

// Finds the pStep-th solid token after the position, or before it when pStep is negative; the
// token at the position is not counted. In "a , b", 2 steps from a give b. Running out of tokens
// gives null.
TSourceToken* TSourceTokenList::SolidTokenWalk(int pTokenPos, int pStep, bool pcmtissolidtoken) const
{
    if (!Made() || pStep == 0 || pTokenPos < 0)
        return nullptr;
    const int n = Count();
    if (pStep > 0 && pTokenPos >= n - 1)
        return nullptr;
    // A position equal to the count is allowed when walking back: the walk then begins with the
    // last token.
    if (pStep < 0 && pTokenPos > n)
        return nullptr;
    const int dir = pStep > 0 ? 1 : -1;
    int remaining = pStep > 0 ? pStep : -pStep;
    for (int i = pTokenPos + dir; i >= 0 && i < n; i += dir) {
        const TSourceToken* t = At(i);
        if (IsWhiteTokenType(t->TokenType) || (!pcmtissolidtoken && IsCommentTokenType(t->TokenType)))
            continue;
        if (--remaining == 0)
            return At(i);
    }
    return nullptr;
}

// Tokens with code 0 are passed over too. When nothing qualifies, the first token is the answer,
// so the result may be a blank or a comment; null comes just from an empty list.
TSourceToken* TSourceTokenList::LastSolidToken(bool pcmtissolidtoken) const
{
    if (fCount == 0)
        return nullptr;
    for (int i = Count() - 1; i >= 0; --i) {
        const TSourceToken* t = At(i);
        if (t->TokenCode == 0 || IsWhiteTokenType(t->TokenType) ||
            (!pcmtissolidtoken && IsCommentTokenType(t->TokenType)))
            continue;
        return At(i);
    }
    return At(0);
}

// A code above 0 is matched by code, otherwise the text is compared. Range 0 tests the start token
// alone; otherwise its sign gives the direction and its size the number of solid tokens tried, so
// -3 tries up to three before the start. Blanks and comments use up none of it. The start token's
// posinlist must be its index in this list.
TSourceToken* TSourceTokenList::searchToken(int targetTokenCode, const std::u16string& targetTokenText,
                                            const TSourceToken* startToken, int range) const
{
    if (fCount == 0 || !startToken || startToken->posinlist < 0)
        return nullptr;
    const int start = startToken->posinlist;
    const int n = Count();
    if (start >= n)
        return nullptr;
    auto matches = [&](const TSourceToken* t) {
        return targetTokenCode > 0 ? t->TokenCode == targetTokenCode : LzSameText(t->SourceCode, targetTokenText);
    };
    if (range == 0)
        return matches(At(start)) ? At(start) : nullptr;
    if ((range > 0 && start >= n - 1) || (range < 0 && start == 0))
        return nullptr;
    const int dir = range > 0 ? 1 : -1;
    int remaining = range > 0 ? range : -range;
    for (int i = start + dir; i >= 0 && i < n && remaining > 0; i += dir) {
        TSourceToken* t = At(i);
        if (!IsSolidTokenType(t->TokenType))
            continue;
        if (matches(t))
            return t;
        --remaining;
    }
    return nullptr;
}

// Answers the index of the farthest comment in the run just before the position. With comments at
// 3 and 5, white tokens at 4 and 6 and the token at 7, the answer is 3. None gives -1, as 0 is a
// real index here.
int TSourceTokenList::IsCmtBefore(int pTokenPos) const
{
    if (!Made() || pTokenPos <= 0 || pTokenPos >= Count())
        return -1;
    int farthest = -1;
    for (int i = pTokenPos - 1; i >= 0; --i) {
        const TSourceToken* t = At(i);
        if (IsWhiteTokenType(t->TokenType))
            continue;
        if (IsCommentTokenType(t->TokenType)) {
            farthest = i;
            continue;
        }
        break;
    }
    return farthest;
}

int TSourceTokenList::IsCmtBefore(const TSourceToken* pToken) const
{
    if (!Made() || !pToken || pToken->posinlist < 0)
        return -1;
    return IsCmtBefore(pToken->posinlist);
}

// The last comment of the run decides: 1 for a line comment, 2 for a block comment, 3 for a block
// comment with a line break after it. A block comment, a break and then a line comment give 1.
int TSourceTokenList::IsCmtAfter(int pTokenPos) const
{
    if (!Made() || pTokenPos < 0 || pTokenPos >= Count() - 1)
        return 0;
    int kind = 0;
    for (int i = pTokenPos + 1; i < Count(); ++i) {
        const TSourceToken* t = At(i);
        if (IsWhiteTokenType(t->TokenType)) {
            if (kind == 2 && t->SourceCode.find(u'\n') != std::u16string::npos)
                kind = 3;
            continue;
        }
        if (IsCmtCode(t)) {
            kind = CommentKind(t);
            continue;
        }
        break;
    }
    return kind;
}

int TSourceTokenList::IsCmtAfter(const TSourceToken* pToken) const
{
    if (!pToken || pToken->posinlist < 0)
        return 0;
    return IsCmtAfter(pToken->posinlist);
}

int TSourceTokenList::GetCmtBefore(int pTokenPos, std::u16string& pcmt) const
{
    if (!Made())
        return 0;
    pcmt.clear();
    if (pTokenPos <= 0 || pTokenPos > Count())
        return 0;
    std::u16string white;  // white space collected since the last comment (walking back)
    int kind = 0;
    for (int i = pTokenPos - 1; i >= 0; --i) {
        const TSourceToken* t = At(i);
        if (IsWhiteTokenType(t->TokenType)) {
            white = t->SourceCode + white;
            continue;
        }
        if (!IsCmtCode(t))
            break;
        if (kind == 0) {
            // The comment nearest to the start: its kind decides the answer.
            kind = CommentKind(t);
            if (kind == 2 && TrailingLineBreakCount(t->SourceCode + white) > 0)
                kind = 3;
        }
        pcmt = t->SourceCode + white + pcmt;
        white.clear();
    }
    // Adds the white space ahead of the farthest comment; with no comment found, the collected
    // blanks are discarded and pcmt stays empty.
    if (kind != 0)
        pcmt = white + pcmt;
    return kind;
}

int TSourceTokenList::GetCmtBefore(const TSourceToken* pToken, std::u16string& pcmt) const
{
    if (!Made())
        return 0;
    if (!pToken || pToken->posinlist < 0) {
        pcmt.clear();
        return 0;
    }
    return GetCmtBefore(pToken->posinlist, pcmt);
}

// Collects the text that follows, up to the first token that is not white space, a comment or of a
// type in tts. The last comment sets the kind, numbered as in IsCmtAfter.
int TSourceTokenList::GetCmtAfter(int pTokenPos, std::u16string& pcmt, const TTokenTypeSet& tts) const
{
    if (!Made())
        return 0;
    pcmt.clear();
    if (pTokenPos < 0 || pTokenPos >= Count() - 1)
        return 0;
    std::u16string white;
    int kind = 0;
    int lastCommentAt = -1;
    for (int i = pTokenPos + 1; i < Count(); ++i) {
        const TSourceToken* t = At(i);
        if (IsWhiteTokenType(t->TokenType)) {
            white += t->SourceCode;
            continue;
        }
        if (IsCmtCode(t)) {
            pcmt += white + t->SourceCode;
            white.clear();
            kind = CommentKind(t);
            lastCommentAt = i;
            continue;
        }
        // Tokens of these types are passed through with their text but do not set the kind, so
        // pcmt can hold text while the answer is 0.
        if (tts.Contains(t->TokenType)) {
            pcmt += white + t->SourceCode;
            white.clear();
            continue;
        }
        break;
    }
    if (kind != 0) {
        pcmt += white;
        if (kind == 2) {
            // The white space is read again from the last comment, because a token passed through
            // by tts may have emptied the collected string after the line break was seen.
            std::u16string after;
            for (int i = lastCommentAt + 1; i < Count() && IsWhiteTokenType(At(i)->TokenType); ++i)
                after += At(i)->SourceCode;
            if (after.find(u'\n') != std::u16string::npos)
                kind = 3;
        }
    }
    return kind;
}

// A list that was not made leaves pcmt as it was, while a null token or one without a position
// empties it.
int TSourceTokenList::GetCmtAfter(const TSourceToken* pToken, std::u16string& pcmt, const TTokenTypeSet& tts) const
{
    if (!Made())
        return 0;
    if (!pToken || pToken->posinlist < 0) {
        pcmt.clear();
        return 0;
    }
    return GetCmtAfter(pToken->posinlist, pcmt, tts);
}
