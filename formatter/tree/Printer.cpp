/*
 * Gives printers their fallback text, their owner-mismatch message and a private copy of the
 * list-layout options. TryPrettyText runs the virtual GetAsPrettyText and judges it by the outcome
 * which that call leaves behind, while TFmtOptPP backs up its options once on construction, so a
 * restore has values to return to.
 */
#include "tree/Printer.h"

#include <cstdlib>
#include <cxxabi.h>
#include <utility>

#include "tree/TreeVisitors.h"

std::u16string TCustomPP::GetAsPrettyText() { return u"Abstract class of Pretty printer can not return pretty text"; }

bool TCustomPP::TryPrettyText(std::u16string& out)
{
    // Must run before FOutcome is tested, because printing is what sets the outcome.
    std::u16string text = GetAsPrettyText();
    if (FOutcome != TPrintOutcome::Printed)
        return false;
    out = std::move(text);
    return true;
}

std::u16string LzTypeClassName(const std::type_info& type)
{
    const char* mangled = type.name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Cutting the template arguments first keeps the search for the last :: out of them:
    // a::B<c::D> becomes a::B, then B.
    if (auto lt = name.find('<'); lt != std::string::npos)
        name.erase(lt);
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return std::u16string(name.begin(), name.end());
}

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
