// Printer and converter bases. A node may own a printer that writes its formatted text clause
// by clause (TCustomPP); TFmtOptPP carries its own copy of the list-layout options so that it
// can hand changed options to sub-printers and restore them. No converter is ever created.
#pragma once

#include <string>

#include "core/FmtOpt.h"
#include "core/LzComponent.h"

class TCustomPP : public TLzComponent {
public:
    explicit TCustomPP(TLzComponent* AOwner = nullptr) : TLzComponent(AOwner) {}
    virtual std::u16string GetAsPrettyText();
    std::u16string AsPrettyText() { return GetAsPrettyText(); }
    // What a printer answers when its owner is not the node class it prints.
    std::u16string OwnerMismatch(const std::u16string& expected) const;

    int dummyint1 = 0;
};

class TFmtOptPP : public TCustomPP {
public:
    // Copies the three list-layout options of the global options object.
    explicit TFmtOptPP(TLzComponent* AOwner = nullptr);

    void BackupFmtOpt();
    void RestoreFmtOpt();

    TLinefeedsCommaOption lf_comma = lfAfterComma;
    TLinefeedsAndOrOption lf_andor = lfbeforeAndOr;
    TAlignStyle lf_align_style = asStacked;

private:
    TLinefeedsCommaOption lf_comma_old = lfAfterComma;
    TLinefeedsAndOrOption lf_andor_old = lfbeforeAndOr;
    TAlignStyle lf_align_style_old = asStacked;
};

class TCustomConverter : public TLzComponent {
public:
    explicit TCustomConverter(TLzComponent* AOwner = nullptr) : TLzComponent(AOwner) {}
    // 0 with an owner, -1 without one.
    virtual int convert() { return Owner() ? 0 : -1; }
};
