/*
 * Decides from a token's type and object kind, under the options set at the call, whether its text
 * is copied, mapped as a whole or left to AppendTokenInCase.
 */
#include "core/TokenCaseTable.h"

TTokenCaseRoad TLzTokenCaseTable::RoadFor(TTokenType type, TDBObjType kind)
{
    // Quoted names, literals and comments keep their letters whatever the options say.
    if (!GlobalFmtOpt || IsCaseProtectedTokenType(type) || !HasCaseOptionKind(type, kind))
        return TTokenCaseRoad::AsTyped;
    TCaseOption opt = coNoChange;
    switch (KindCaseOption(*GlobalFmtOpt, type, kind, opt)) {
    case TKindCase::None:
        return TTokenCaseRoad::AsTyped;
    case TKindCase::ByToken:
        return TTokenCaseRoad::ByToken;
    case TKindCase::Fixed:
        break;
    }
    if (opt == coNoChange)
        return TTokenCaseRoad::AsTyped;
    // Only these two options can be a mapping of the whole text, and only for types that allow it.
    if ((opt == coUppercase || opt == coLowercase) && CaseMapsWholeText(type))
        return opt == coUppercase ? TTokenCaseRoad::Upper : TTokenCaseRoad::Lower;
    return TTokenCaseRoad::ByToken;
}
