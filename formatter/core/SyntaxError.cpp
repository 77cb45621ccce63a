/*
 * Keeps up to 100 error records and joins them into one message text. A new error first gets its
 * number, 1 to 100, from IncErrorCount, and Record then hands out the slot, making the array on
 * first use. Clearing resets only the count, so slots at or past it may hold old records, and
 * readers have to stop at FErrorCount.
 */
#include "core/SyntaxError.h"

namespace {

std::u16string NumberText(int32_t v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

}  // namespace

const TSyntaxErrorArray& TLzSyntaxErrorList::SyntaxErrors() const
{
    // One shared empty array serves every list without records, so reading never allocates.
    static const TSyntaxErrorArray kNone{};
    return FSyntaxErrors ? *FSyntaxErrors : kNone;
}

TSyntaxError& TLzSyntaxErrorList::Record(int n)
{
    if (!FSyntaxErrors) FSyntaxErrors = std::make_unique<TSyntaxErrorArray>();
    // Numbers start at 1 and slots at 0: error 100 goes to slot 99.
    return (*FSyntaxErrors)[static_cast<std::size_t>(n - 1)];
}

void TLzSyntaxErrorList::Assign(const TLzSyntaxErrorList& other)
{
    FErrorCount = other.FErrorCount;
    if (other.FSyntaxErrors)
        FSyntaxErrors = std::make_unique<TSyntaxErrorArray>(*other.FSyntaxErrors);
    else
        FSyntaxErrors.reset();
}

int TLzSyntaxErrorList::IncErrorCount()
{
    if (FErrorCount < kMaxSyntaxErrors) ++FErrorCount;
    return FErrorCount;
}

int TLzSyntaxErrorList::Add(TSyntaxParseError type, const std::u16string& token, const std::u16string& hint,
                            int32_t line, int32_t column)
{
    const int n = IncErrorCount();
    TSyntaxError& e = Record(n);
    e.Token = token;
    e.Hint = hint;
    e.ErrorType = type;
    e.XPosition = line;
    e.YPosition = column < 0 ? 0 : column;
    return n;
}

int TLzSyntaxErrorList::AddHint(const std::u16string& hint, TSyntaxParseError type)
{
    const int n = IncErrorCount();
    TSyntaxError& e = Record(n);
    // The slot may still hold an older record, and this method sets just two fields. Add needs no
    // reset because it writes all five.
    e = TSyntaxError{};
    e.Hint = hint;
    e.ErrorType = type;
    return n;
}

void TLzSyntaxErrorList::CopyFrom(const TLzSyntaxErrorList& other)
{
    for (int i = 0; i < other.FErrorCount; ++i) {
        const TSyntaxError& e = other[i];
        // With 98 records here and 5 to copy, the numbers are 99, 100, 100, 100, 100: the last
        // slot ends up with the fifth.
        const int n = IncErrorCount();
        Record(n) = e;
    }
}

std::u16string TLzSyntaxErrorList::ErrorMessages() const
{
    std::u16string out;
    for (int i = 0; i < FErrorCount; ++i) {
        const TSyntaxError& e = (*this)[i];
        if (i > 0) out += u"\r\n";
        if (e.ErrorType == spPpError || e.ErrorType == spPpDifferenceText) {
            out += u"pretty print error(" + e.Hint + u")";
        } else {
            out += e.Token + u"(" + NumberText(e.XPosition) + u"," + NumberText(e.YPosition) + u")" +
                   u" expected token:" + e.Hint;
        }
    }
    return out;
}

bool TLzSyntaxErrorList::HasType(TSyntaxParseError type) const
{
    for (int i = 0; i < FErrorCount; ++i)
        if ((*this)[i].ErrorType == type) return true;
    return false;
}
