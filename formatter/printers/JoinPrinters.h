// The printers of a FROM entry (TlzJoinPP: one table or parenthesised join with its JOIN arms)
// and of one JOIN arm (TLzJoinItemPP). Each is made once by its node's CreatePP and owned by the
// node; it writes the node's text by itself, each arm on its own line and each ON/USING
// condition on a line of its own two blanks in, its later lines under its first character.
#pragma once

#include <string>

#include "model/StmtJoins.h"
#include "tree/Printer.h"


class TlzJoinPP : public TNodePP<TLzJoin> {
public:
    explicit TlzJoinPP(TLzJoin* AOwner) : TNodePP(AOwner) {}

protected:
    std::u16string Print(TLzJoin& join) override;
};

class TLzJoinItemPP : public TNodePP<TLzJoinItem> {
public:
    explicit TLzJoinItemPP(TLzJoinItem* AOwner) : TNodePP(AOwner) {}

protected:
    std::u16string Print(TLzJoinItem& item) override;
};
