// TLzTokenCaseTable: how the plain writer puts out the letters of a token, looked up by its type
// and object kind under the case options of one run. Most words need no more than these two to
// know their case; the answers come from KindCaseOption, so they stay in step with
// AppendTokenInCase, which the table sends every other token to.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/LzCase.h"
#include "core/LzTypes.h"
#include "core/SourceToken.h"
#include "core/TokenTextEmitter.h"

enum class TTokenCaseRoad : uint8_t {
    Unknown,  // not yet asked in this run
    AsTyped,  // no case option applies, or it keeps the letters
    Upper,    // the whole text in capitals
    Lower,    // the whole text in small letters
    ByToken,  // AppendTokenInCase decides from the token itself
};

class TLzTokenCaseTable {
public:
    TLzTokenCaseTable() { Reset(); }

    // Forgets every answer: a run starts with the options as they are then.
    void Reset() { FRoads.fill(TTokenCaseRoad::Unknown); }

    TTokenCaseRoad Road(TTokenType type, TDBObjType kind)
    {
        if (type >= kTokenTypeCount || kind >= kDBObjTypeCount) [[unlikely]]
            return TTokenCaseRoad::ByToken;
        TTokenCaseRoad& road = FRoads[static_cast<std::size_t>(type) * kDBObjTypeCount + kind];
        if (road == TTokenCaseRoad::Unknown) [[unlikely]]
            road = RoadFor(type, kind);
        return road;
    }

    // Appends the token's text (`text`, not empty) in its case, as AppendTokenInCase writes it
    // for a token that is not case-protected (and as typed for one that is).
    void Append(std::u16string& out, const TSourceToken* token, std::u16string_view text)
    {
        const TTokenCaseRoad road = Road(token->TokenType, token->DBObjType);
        if (road == TTokenCaseRoad::AsTyped || IsDelimitedNameStart(text.front()))
            out.append(text);
        else if (road != TTokenCaseRoad::ByToken)
            AppendMappedCase(out, text, road == TTokenCaseRoad::Upper);
        else
            AppendTokenInCase(out, token);
    }

    // The answer for one type and kind under the current options.
    static TTokenCaseRoad RoadFor(TTokenType type, TDBObjType kind);

private:
    std::array<TTokenCaseRoad, static_cast<std::size_t>(kTokenTypeCount) * kDBObjTypeCount> FRoads;
};
