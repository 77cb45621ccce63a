// The printer of a function call: writes the call's formatted text by itself, from the name,
// the arguments and the call's own option copies (a DECODE lays its search/result pairs out
// under the first search value).
#pragma once

#include <string>

#include "tree/FuncCall.h"
#include "tree/Printer.h"

class TLz_FuncCallPP : public TNodePP<TLz_FuncCall, TFmtOptPP> {
public:
    explicit TLz_FuncCallPP(TLz_FuncCall* AOwner) : TNodePP(AOwner) {}

protected:
    std::u16string Print(TLz_FuncCall& call) override;

private:
    std::u16string ArgumentsText(TLz_FuncCall& call);
    std::u16string ConvertArgumentsText(TLz_FuncCall& call);
};
