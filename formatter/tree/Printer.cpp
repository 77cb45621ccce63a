#include "tree/Printer.h"

#include "tree/TreeVisitors.h"

std::u16string TCustomPP::GetAsPrettyText() { return u"Abstract class of Pretty printer can not return pretty text"; }

std::u16string TCustomPP::OwnerMismatch(const std::u16string& expected) const
{
    return u"Owner class should be " + expected + u", error classtype:" + LzClassName(Owner());
}

TFmtOptPP::TFmtOptPP(TLzComponent* AOwner) : TCustomPP(AOwner)
{
    if (GlobalFmtOpt) {
        lf_comma = GlobalFmtOpt->LinefeedsComma_option();
        lf_andor = GlobalFmtOpt->LinefeedsAndOr_option();
        lf_align_style = GlobalFmtOpt->Expression_Align_Style();
    }
    BackupFmtOpt();
}

void TFmtOptPP::BackupFmtOpt()
{
    lf_comma_old = lf_comma;
    lf_andor_old = lf_andor;
    lf_align_style_old = lf_align_style;
}

void TFmtOptPP::RestoreFmtOpt()
{
    lf_comma = lf_comma_old;
    lf_andor = lf_andor_old;
    lf_align_style = lf_align_style_old;
}
