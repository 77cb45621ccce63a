/*
 * Finds a pattern by sliding a window, whose last character is at Run, along the text and reading
 * from a table how far to move it. FindAll calls FindFirst, which rebuilds the table if the
 * pattern or the case switch has changed, folds the text and hands over to Next; each further Next
 * goes on from Run. Pattern and text have to be folded alike, so both follow fCaseSensitive.
 */
#include "editor/search/InkEditSearch.h"

namespace {

// Characters that separate words for the whole-word option (the terminating
// zero included, so the text's end counts as a delimiter).
bool IsSearchDelimiter(QChar c)
{
    const ushort u = c.unicode();
    return u <= 47 || (u >= 58 && u <= 64) || (u >= 91 && u <= 94) || u == 96 ||
           (u >= 123 && u <= 126) || u == 167 || u == 176 || u == 180;
}

} // namespace

TInkEditSearch::TInkEditSearch(QObject* AOwner) : TInkEditSearchCustom(AOwner) {}

TInkEditSearch::~TInkEditSearch() = default;

void TInkEditSearch::SetPattern(const QString& Value)
{
    if (Value != Pat) {
        CasedPat = Value;
        Pat = fCaseSensitive ? Value : UnicodeLowerCase(Value);
        fShiftInitialized = false;
    }
    fCount = 0;
}

void TInkEditSearch::SetCaseSensitive(bool Value)
{
    if (fCaseSensitive == Value)
        return;
    fCaseSensitive = Value;
    // Folding loses the case, so the searched form is derived again from CasedPat.
    Pat = fCaseSensitive ? CasedPat : UnicodeLowerCase(CasedPat);
    fShiftInitialized = false;
}

void TInkEditSearch::SetOptions(TInkSearchOptions Value)
{
    SetCaseSensitive(Value.contains(ssoMatchCase));
    fWhole = Value.contains(ssoWholeWord);
}

int TInkEditSearch::GetLength(int /*Index*/) const
{
    return PatLen;
}

int TInkEditSearch::GetResult(int Index) const
{
    if (Index < 0 || Index >= fResults.size())
        return 0;
    return fResults[Index];
}

QString TInkEditSearch::Replace(const QString& /*aOccurrence*/, const QString& aReplacement)
{
    return aReplacement;
}

// Delta is subtracted, so a positive one moves matches left: with results 1, 5, 9, First 5 and
// Delta 2 the last becomes 7. Positions ascend, so the walk from the end may stop at the first one
// not behind First.
void TInkEditSearch::FixResults(int First, int Delta)
{
    if (Delta == 0)
        return;
    for (int i = int(fResults.size()) - 1; i >= 0 && fResults[i] > First; --i)
        fResults[i] -= Delta;
}

bool TInkEditSearch::Finished() const
{
    return Run >= TheEnd || PatLen >= fTextLen;
}

int TInkEditSearch::FindAll(const QString& NewText)
{
    fResults.clear();
    int Found = FindFirst(NewText);
    while (Found > 0) {
        fResults.append(Found);
        Found = Next();
    }
    return int(fResults.size());
}

void TInkEditSearch::BuildShiftTable()
{
    PatLen = int(Pat.size());
    if (PatLen == 0)
        throw EInkError(QStringLiteral("Pattern is empty"));
    PatLenSucc = PatLen + 1;
    Look_At = 1;
    Shift.fill(PatLenSucc);
    // A later occurrence overwrites an earlier one: "aba" gives shift 1 for a, 2 for b and 4 for
    // other characters.
    for (int i = 1; i <= PatLen; ++i)
        Shift[Pat[i - 1].unicode()] = PatLenSucc - i;
    // Distance from the last character back to its previous occurrence: after a
    // mismatch the window may move at least that far.
    while (Look_At < PatLen && Pat[PatLen - 1] != Pat[PatLen - 1 - Look_At])
        ++Look_At;
    fShiftInitialized = true;
}

QChar TInkEditSearch::TextAt(int Index) const
{
    return Index >= 0 && Index < fTextLen ? FTextToSearch[Index] : QChar(0);
}

int TInkEditSearch::FindFirst(const QString& NewText)
{
    if (!fShiftInitialized)
        BuildShiftTable();
    fTextLen = int(NewText.size());
    if (fTextLen < PatLen) {
        FTextToSearch.clear();
        fTextLen = 0;
        Origin = 0;
        TheEnd = 0;
        Run = 0;
        return 0;
    }
    FTextToSearch = fCaseSensitive ? NewText : UnicodeLowerCase(NewText);
    // Case folding keeps one character per character; guard anyway, since the
    // positions below index the folded text.
    fTextLen = int(FTextToSearch.size());
    Origin = 0;
    TheEnd = Origin + fTextLen;
    Run = Origin - 1;
    return Next();
}

bool TInkEditSearch::TestWholeWord(int First, int Last) const
{
    const bool BeforeOk = First <= Origin || IsSearchDelimiter(FTextToSearch[First - 1]);
    return BeforeOk && IsSearchDelimiter(TextAt(Last + 1));
}

int TInkEditSearch::Next()
{
    if (PatLen == 0 || fTextLen == 0)
        return 0;
    const QChar Last = Pat[PatLen - 1];
    Run += PatLen;
    while (Run < TheEnd) {
        if (FTextToSearch[Run] != Last) {
            // The character just behind the window decides the move, which lines it up with its
            // last occurrence in the pattern. At the text's end TextAt supplies 0 instead of
            // reading outside.
            Run += Shift[TextAt(Run + 1).unicode()];
            continue;
        }
        const int First = Run - PatLen + 1;
        bool Match = true;
        for (int i = 0; i < PatLen - 1; ++i) {
            if (FTextToSearch[First + i] != Pat[i]) {
                Match = false;
                break;
            }
        }
        if (Match && (!fWhole || TestWholeWord(First, Run))) {
            ++fCount;
            // Run stays on the match's last character, so the next call starts behind it. "ab" in
            // "xab" ends at Run 2 and gives 2 - 2 + 2 = 2.
            return (Run - Origin) - PatLen + 2;
        }
        Run += Look_At;
        if (Run >= TheEnd)
            return 0;
        // The shift less 1 is 0 for the pattern's last character, which leaves the window where it
        // is.
        Run += Shift[FTextToSearch[Run].unicode()] - 1;
    }
    return 0;
}
