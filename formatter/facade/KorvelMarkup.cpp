// The facade's conversions to the markup formats and to case-only text: the formatting pipeline
// run in that format, answered as one text.
#include "core/TokenTextEmitter.h"
#include "facade/Korvel.h"

std::u16string TCustomKorvel::ToHtml(TOutputFmt phtmltype)
{
    const TLzRunScope runScope(fRun);
    ppv4(IsHtmlFormat(phtmltype) ? phtmltype : ofhtml);
    return FormattedSql();
}

std::u16string TCustomKorvel::ToRTF(TOutputFmt prtftype)
{
    const TLzRunScope runScope(fRun);
    ppv4(IsRtfFormat(prtftype) ? prtftype : ofrtf);
    return FormattedSql();
}

std::u16string TCustomKorvel::ToTextModifyCaseOnly()
{
    const TLzRunScope runScope(fRun);
    ppv4(oftxtmodifycase);
    return FormattedSql();
}
