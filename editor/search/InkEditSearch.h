#pragma once

// Plain-text search engine: a shift-table search over one line, with case and
// whole-word options. Matches never overlap: after a match the search goes on
// behind it.

#include "editor/search/InkEditSearchCustom.h"

#include <QList>

#include <array>
#include <cstdint>

class TInkEditSearch : public TInkEditSearchCustom
{
public:
    explicit TInkEditSearch(QObject* AOwner = nullptr);
    ~TInkEditSearch() override;

    QString GetPattern() const override { return CasedPat; }
    void SetPattern(const QString& Value) override;
    int GetLength(int Index) const override;
    int GetResult(int Index) const override;
    int GetResultCount() const override { return int(fResults.size()); }
    void SetOptions(TInkSearchOptions Value) override;
    int FindAll(const QString& NewText) override;
    QString Replace(const QString& aOccurrence, const QString& aReplacement) override;

    // Starts a search of NewText and answers the 1-based start of the first
    // match, or 0. Raises EInkError "Pattern is empty" for an empty pattern.
    int FindFirst(const QString& NewText);
    // The 1-based start of the next match, or 0.
    int Next();
    // Positions behind a replacement at First move by its change of length.
    void FixResults(int First, int Delta);

    int Count() const { return fCount; }
    bool Finished() const;
    bool CaseSensitive() const { return fCaseSensitive; }
    void SetCaseSensitive(bool Value);
    bool Whole() const { return fWhole; }
    void SetWhole(bool Value) { fWhole = Value; }

private:
    void BuildShiftTable();
    bool TestWholeWord(int First, int Last) const;
    QChar TextAt(int Index) const;

    QString Pat;       // as searched: folded unless case-sensitive
    QString CasedPat;  // as given
    int PatLen = 0;
    int PatLenSucc = 1;
    std::int32_t Look_At = 1;
    // One bad-character shift per UTF-16 code unit, so a shift costs one access.
    std::array<std::int32_t, 65536> Shift{};
    bool fCaseSensitive = false;
    bool fWhole = false;
    bool fShiftInitialized = false;
    QString FTextToSearch;
    // Indexes into FTextToSearch: Origin is 0, TheEnd one past the last
    // character, Run the last character of the current window.
    int Origin = 0;
    int TheEnd = 0;
    int Run = -1;
    int fTextLen = 0;
    QList<int> fResults;
    int fCount = 0;
};
