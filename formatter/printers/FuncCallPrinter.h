// The printer of a function call: writes the call's formatted text by itself, from the name,
// the arguments and the call's own option copies (a DECODE lays its search/result pairs out
// under the first search value).
#pragma once

#include <string>

#include "tree/Printer.h"

class TLz_FuncCall;

class TLz_FuncCallPP : public TFmtOptPP {
public:
    explicit TLz_FuncCallPP(TLzComponent* AOwner = nullptr) : TFmtOptPP(AOwner) {}
    std::u16string GetAsPrettyText() override;

private:
    std::u16string ArgumentsText(TLz_FuncCall& call);
    std::u16string ConvertArgumentsText(TLz_FuncCall& call);
};
