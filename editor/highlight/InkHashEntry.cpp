/*
 * Grows the bucket table on demand and keeps each bucket sorted by word length; a negative key
 * stores nothing and finds nothing.
 */
#include "editor/highlight/InkHashEntry.h"

#include "editor/InkTypes.h"

const TInkHashEntryList::TBucket* TInkHashEntryList::Get(int WordHash) const
{
    if (WordHash < 0 || WordHash >= int(fBuckets.size()) || fBuckets[size_t(WordHash)].empty())
        return nullptr;
    // The pointer holds only until the next Put or Clear, which can move or free the bucket.
    return &fBuckets[size_t(WordHash)];
}

void TInkHashEntryList::Put(int WordHash, TInkHashEntry Entry)
{
    if (WordHash < 0)
        return;
    if (WordHash >= int(fBuckets.size()))
        fBuckets.resize(size_t(WordHash) + 1);
    TBucket& Bucket = fBuckets[size_t(WordHash)];
    auto At = Bucket.begin();
    // Equal lengths are passed too, so the duplicate test sees them all: among lengths 3, 5, 5, 8
    // a new 5 lands before the 8.
    for (; At != Bucket.end() && At->fKeyLen <= Entry.fKeyLen; ++At)
        if (At->fKeyLen == Entry.fKeyLen && At->fKeyword.compare(Entry.fKeyword, Qt::CaseInsensitive) == 0)
            throw EInkError(QStringLiteral("Keyword \"%1\" already in list").arg(At->fKeyword));
    Bucket.insert(At, std::move(Entry));
}

void TInkHashEntryList::Clear()
{
    fBuckets.clear();
}
