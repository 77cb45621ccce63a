// The printers of a FROM entry (TlzJoinPP: one table or parenthesised join with its JOIN arms)
// and of one JOIN arm (TLzJoinItemPP). Each is made once by its node's CreatePP and owned by the
// node; it writes the node's text by itself, each arm on its own line and each ON/USING
// condition on a line of its own two blanks in, its later lines under its first character.
#pragma once

#include <string>

#include "tree/Printer.h"

class TlzJoinPP : public TCustomPP {
public:
    explicit TlzJoinPP(TLzComponent* AOwner = nullptr) : TCustomPP(AOwner) {}
    std::u16string GetAsPrettyText() override;
};

class TLzJoinItemPP : public TCustomPP {
public:
    explicit TLzJoinItemPP(TLzComponent* AOwner = nullptr) : TCustomPP(AOwner) {}
    std::u16string GetAsPrettyText() override;
};
