// The words of a text for the public syntax view (ScanOracleWords): the
// Oracle scanner's matches, placed in the text as given and sorted into the
// few kinds a reader outside the library tells apart.
#include "tidewell/SyntaxView.h"

#include "facade/SyntaxPlaces.h"

#include "core/LzTokenText.h"
#include "core/SourceToken.h"
#include "core/RunContext.h"
#include "facade/Korvel.h"
#include "model/ScannedToken.h"

namespace tidewell {
namespace {

bool StartsName(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0x80;
}

WordKind KindOf(TTokenType type, std::u16string_view code)
{
    switch (type) {
    case ttIdentifier:
    case ttKeyWord:
    case ttKeyWord_NotUsed:
    case ttReservedWord:
    case ttPlsqlKeyword:  // a keyword class the scanner also gives some operators (:=)
        return !code.empty() && StartsName(code.front()) ? WordKind::Name : WordKind::Symbol;
    case ttDQString: return WordKind::QuotedName;
    case ttSQString:
    case ttDBString: return WordKind::String;
    case ttNumber: return WordKind::Number;
    case ttBindVar: return WordKind::Bind;
    default: return WordKind::Symbol;
    }
}

}  // namespace

std::vector<SyntaxWord> ScanOracleWords(const std::u16string& text)
{
    std::vector<SyntaxWord> words;
    if (text.empty()) return words;
    TKorvel korvel(DbVOracle);
    const TLzRunScope run(korvel.RunContext());
    size_t at = 0;
    korvel.ScanTokens(TLzTextBlockRef(TLzTextBlock::Make(text)), false, [&](const TLzScannedToken& t) {
        // A bind keeps the text it was read with beside the one it is given.
        const std::u16string_view code = t.PrevText.empty() ? t.SourceCode : t.PrevText;
        const int length = SyntaxPlaces::Matched(text, at, code);
        if (length < 0) return false;  // not where the text has it: the words up to here
        const SyntaxSpan span{int(at), int(at + size_t(length))};
        at += size_t(length);
        if (IsSolidTokenType(t.TokenType)) words.push_back({KindOf(t.TokenType, code), span});
        return true;
    });
    return words;
}

}  // namespace tidewell
