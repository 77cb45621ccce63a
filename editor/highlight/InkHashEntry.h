#pragma once

// The word table of the SQL highlighter: 256 buckets indexed by a word's hash
// key; inside a bucket the entries are kept in ascending order of word length,
// so a lookup stops at the first longer entry.

#include <QString>

#include <vector>

struct TInkHashEntry
{
    int fKeyLen = 0;
    QString fKeyword;  // lower case
    int fKind = 0;     // token kind
};

class TInkHashEntryList
{
public:
    using TBucket = std::vector<TInkHashEntry>;

    // The bucket of WordHash, or none for an empty bucket or a key outside the list.
    const TBucket* Get(int WordHash) const;
    // Puts the entry behind every entry of its own length. Raises EInkError
    // "Keyword "%s" already in list" when an entry it passes holds the same
    // word ignoring case.
    void Put(int WordHash, TInkHashEntry Entry);
    void Clear();

private:
    std::vector<TBucket> fBuckets;
};
