// The facade's conversions to the markup formats and to case-only text: the formatting pipeline
// run in that format, its lines joined into one text.
#include "core/TokenTextEmitter.h"
#include "engine/Korvel.h"

namespace {

std::u16string JoinLines(const std::vector<std::u16string>& lines)
{
    std::u16string r;
    for (const std::u16string& l : lines) {
        r += l;
        r += kLzCrLf;
    }
    return r;
}

}  // namespace

std::u16string TCustomKorvel::ToHtml(TOutputFmt phtmltype)
{
    ppv4(IsHtmlFormat(phtmltype) ? phtmltype : ofhtml);
    return JoinLines(FormattedSqlText());
}

std::u16string TCustomKorvel::ToRTF(TOutputFmt prtftype)
{
    ppv4(IsRtfFormat(prtftype) ? prtftype : ofrtf);
    return JoinLines(FormattedSqlText());
}

std::u16string TCustomKorvel::ToTextModifyCaseOnly()
{
    ppv4(oftxtmodifycase);
    return JoinLines(FormattedSqlText());
}
