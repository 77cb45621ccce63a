/*
 * Holds the input and the position bookkeeping that a dialect's scanner builds on, and reports
 * where a scan fails. Both input methods settle the block, the view and the start offset, then
 * call yyclear to put the reading position at that start. From there yylex marks matches and
 * yylexscan turns each raw value into a record. The customised word lists stand apart: they are
 * sorted when set, and yyclear leaves them alone.
 */
#include "model/LzCustomLexer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/TokenCodes.h"

TLzCustomLexer::TLzCustomLexer(TLzComponent* AOwner) : TLzComponent(AOwner) {}

TLzCustomLexer::~TLzCustomLexer() = default;

void TLzCustomLexer::SetInput(std::u16string_view text)
{
    if (!text.empty() && text.front() == u'\xFEFF') text.remove_prefix(1);
    // The tokens read so far keep the old block as long as they need it.
    fInputBlock = text.empty() ? TLzTextBlockRef() : TLzTextBlockRef(TLzTextBlock::Make(text));
    fInput = fInputBlock.View();
    fInputStart = 0;
    yyclear();
}

void TLzCustomLexer::SetInputBlock(TLzTextBlockRef block, std::size_t start)
{
    const std::u16string_view text = block.View();
    start = std::min(start, text.size());
    if (start == 0 && !text.empty() && text.front() == u'\xFEFF') {
        // SetInput drops the mark and copies the rest, so offset 0 is the character after it; the
        // block parameter keeps the text alive during the copy.
        SetInput(text);
        return;
    }
    if (start < text.size() && text[start] == u'\xFEFF') ++start;
    fInputBlock = text.empty() ? TLzTextBlockRef() : std::move(block);
    fInput = fInputBlock.View();
    fInputStart = start;
    yyclear();
}

void TLzCustomLexer::yyclear()
{
    fPos = fInputStart;
    fLine = 1;
    // Columns are measured from here, so the first one is 1 even when the scan starts inside a
    // block.
    fLineStart = fInputStart;
    yysstate = 0;
    yylvalStr = {};
    fTokLine = fTokCol = 1;
    fTokOffset = static_cast<int>(fInputStart);
}

int TLzCustomLexer::yylexwrap(TSourceToken*) { return 0; }

int TLzCustomLexer::yylexscan(TLzScannedToken& token)
{
    int kind = -1;
    int code = FillMatchedToken(&token, yylex(), kind);
    if (code == 0) return 0;
    // This may turn a layout-only keyword into TC_IDENT, so the code is returned only afterwards.
    FillSharedToken(&token, code, kind);
    return code;
}

void TLzCustomLexer::SetMatchText(std::size_t start, std::size_t len, std::u16string text)
{
    // The position moves over len characters of input, however long the rewritten text is. This
    // comes first because it points yylvalStr at the raw slice.
    SetMatch(start, len);
    fOwnedText = std::move(text);
    yylvalStr = fOwnedText;
}

void TLzCustomLexer::FailAt(std::size_t pos, const char* what) const
{
    // Line and column of pos, counted like the reading position.
    int line = fLine;
    std::size_t lineStart = fLineStart;
    // A LF right after a CR already passed belongs to the same line end: it moves the line start
    // but not the count.
    bool lastCR = fPos > fInputStart && fPos <= fInput.size() && fInput[fPos - 1] == u'\r';
    for (std::size_t i = fPos; i < pos && i < fInput.size(); ++i) {
        const char16_t c = fInput[i];
        if (c == u'\n') {
            if (!lastCR) ++line;
            lineStart = i + 1;
            lastCR = false;
        } else if (c == u'\r') {
            ++line;
            lineStart = i + 1;
            lastCR = true;
        } else {
            lastCR = false;
        }
    }
    throw ELzLexerError(std::string(what) + " at line " + std::to_string(line) + ", column " +
                        std::to_string(pos - lineStart + 1));
}

void TLzCustomLexer::customizeKeyword(const std::u16string& pkeywords, bool IsAdd)
{
    std::vector<std::u16string>& list = IsAdd ? fcustomizedKeywords : fcustomizedNonKeywords;
    list.clear();
    std::size_t from = 0;
    // The bound includes the size itself, so a trailing comma gives one last empty item, which is
    // dropped: "a,,b," stores a and b.
    while (from <= pkeywords.size()) {
        std::size_t comma = pkeywords.find(u',', from);
        if (comma == std::u16string::npos) comma = pkeywords.size();
        if (comma > from) list.push_back(pkeywords.substr(from, comma - from));
        from = comma + 1;
    }
    // FindCustomizedWord halves the list by this same comparison, so the order must match it.
    std::sort(list.begin(), list.end(),
              [](const std::u16string& a, const std::u16string& b) { return LzCompareTextInvariant(a, b) < 0; });
}

int TLzCustomLexer::FindCustomizedWord(const std::vector<std::u16string>& list, const std::u16string& id)
{
    int lo = 0;
    int hi = static_cast<int>(list.size()) - 1;
    try {
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const int c = LzCompareTextInvariant(id, list[static_cast<std::size_t>(mid)]);
            if (c == 0) return mid;
            if (c < 0)
                hi = mid - 1;
            else
                lo = mid + 1;
        }
    } catch (...) {
        // A comparison that fails counts as not found.
    }
    return -1;
}

bool TLzCustomLexer::IsCustomizedKeyword(const std::u16string& id) const
{
    return !fcustomizedKeywords.empty() && FindCustomizedWord(fcustomizedKeywords, id) >= 0;
}

bool TLzCustomLexer::IsCustomizedText(std::u16string_view text, bool IsAdd) const
{
    const std::u16string id(text);
    // Both checks are virtual, so a dialect's override is asked here too.
    return IsAdd ? IsCustomizedKeyword(id) : IsCustomizedNonKeyword(id);
}

bool TLzCustomLexer::IsCustomizedNonKeyword(const std::u16string& id) const
{
    return !fcustomizedNonKeywords.empty() && FindCustomizedWord(fcustomizedNonKeywords, id) >= 0;
}
