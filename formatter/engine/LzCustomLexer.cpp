/*
 * Keeps the input text and the reading position, and turns a raw match into a finished token.
 * SetInput or SetInputBlock installs the text and rewinds through yyclear. A match is held as a
 * view in yylvalStr, from which FillMatchedToken sets the token's code, position and text.
 * FillSharedToken must come after it, because it derives the token's type from that code and text.
 * The customized word lists it consults are sorted by customizeKeyword and searched by halving.
 */
#include "engine/LzCustomLexer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "engine/TokenCodes.h"

TLzCustomLexer::TLzCustomLexer(TLzComponent* AOwner) : TLzComponent(AOwner) {}

TLzCustomLexer::~TLzCustomLexer() = default;

void TLzCustomLexer::SetInput(std::u16string_view text)
{
    if (!text.empty() && text.front() == u'\xFEFF') text.remove_prefix(1);
    // The tokens read so far keep the old block as long as they need it.
    fInputBlock = text.empty() ? TLzTextBlockRef() : TLzTextBlockRef(TLzTextBlock::Make(text));
    // fInput is only a view into the block, so it has to be taken again each time fInputBlock
    // changes.
    fInput = fInputBlock.View();
    yyclear();
}

void TLzCustomLexer::SetInputBlock(TLzTextBlockRef block)
{
    const std::u16string_view text = block.View();
    if (!text.empty() && text.front() == u'\xFEFF') {
        // A block with a byte order mark cannot be shared as it stands, so SetInput makes a new
        // one from the rest. The parameter keeps the old text alive while that happens.
        SetInput(text);
        return;
    }
    fInputBlock = text.empty() ? TLzTextBlockRef() : std::move(block);
    fInput = fInputBlock.View();
    yyclear();
}

void TLzCustomLexer::yyclear()
{
    // Offsets count from 0 but lines and columns from 1: a column is the offset minus fLineStart
    // plus 1.
    fPos = 0;
    fLine = 1;
    fLineStart = 0;
    yysstate = 0;
    yylvalStr = {};
    fTokLine = fTokCol = 1;
    fTokOffset = 0;
    yylineno_p = 1;
    yycolno_p = 1;
    yyoffset_p = 0;
}

int TLzCustomLexer::yylexwrap(TSourceToken*) { return 0; }

// Sets the token's code, position and text. Only a value above 10000 carries a keyword type; for
// the others kind is -1. Code 0 returns before the text is touched.
int TLzCustomLexer::FillMatchedToken(TSourceToken* token, int value, int& kind) const
{
    const int code = KeywordTokenCode(value);
    kind = value > 10000 ? KeywordTokenType(value) : -1;
    token->TokenCode = code;
    // XPosition takes the line and YPosition the column, not the other way round.
    token->XPosition = fTokLine;
    token->YPosition = fTokCol;
    if (code == 0)
        return code;
    // A match that is a slice of the input shares the input; a rewritten one gets its own text.
    const auto at = reinterpret_cast<std::uintptr_t>(yylvalStr.data());
    // Addresses are compared as integers because yylvalStr may point into another buffer,
    // fOwnedText. The byte distance is divided by the character size: 10 bytes past the start is
    // character 5.
    const auto from = reinterpret_cast<std::uintptr_t>(fInput.data());
    if (at >= from && at + yylvalStr.size() * sizeof(char16_t) <= from + fInput.size() * sizeof(char16_t))
        token->SourceCode.AssignShared(fInputBlock.Get(), (at - from) / sizeof(char16_t), yylvalStr.size());
    else
        token->SourceCode.assign(yylvalStr);
    return code;
}

TTokenType TLzCustomLexer::SingleCharKind(char16_t c)
{
    switch (c) {
    case u'$': return ttDolorSign;
    case u'(': return ttOpenBracket;
    case u')': return ttCloseBracket;
    case u'*': return ttMulti;
    case u'+': return ttPlus;
    case u',': return ttComma;
    case u'-': return ttMinus;
    case u'.': return ttDot;
    case u'/': return ttDiv;
    case u':': return ttColon;
    case u';': return ttSemicolon;
    case u'<': return ttLessThan;
    case u'=': return ttEquals;
    case u'>': return ttGreaterThan;
    case u'@': return ttAtSign;
    case u'[': return ttOpenSquareBracket;
    case u']': return ttCloseSquareBracket;
    case u'^': return ttHat;
    case u'&':
    case u'|':
    case u'~': return ttBitWise;
    default: return ttSingleCharOperator;
    }
}

// Sets the type and word type from the code and, for words, from the text. The code is passed by
// reference because a keyword may be turned into an identifier here.
void TLzCustomLexer::FillSharedToken(TSourceToken* token, int& code, int kind) const
{
    TTokenType tt = ttKeyWord;
    TWordType wt = wtReservedWord;
    // A code below 256 is the character itself, so 59 is read as ";".
    if (code < 256) {
        tt = SingleCharKind(static_cast<char16_t>(code));
        wt = wtOperator;
    } else {
        switch (code) {
        case TC_CMT_SLASHSTAR:
            token->CommentStyle = eSlashStar;
            tt = ttSlashStarComment;
            wt = wtBuiltInConstant;
            break;
        case TC_CMT_DOUBLEHYPHEN:
            token->CommentStyle = eDoublehyphen;
            tt = ttDoublehyphenComment;
            wt = wtBuiltInConstant;
            break;
        case TC_WHITESPACE: tt = ttWhiteSpace; wt = wtReservedWordDirective; break;
        case TC_LINEBREAK: tt = ttReturn; wt = wtReservedWordDirective; break;
        case TC_FCONST:
        case TC_ICONST: tt = ttNumber; wt = wtBuiltInConstant; break;
        case TC_SCONST: tt = ttSQString; wt = wtBuiltInConstant; break;
        case TC_CMPOP: tt = ttMultiCharOperator; wt = wtOperator; break;
        case TC_IDENT: {
            // The opening quote decides first, so a quoted name is never looked up among the
            // customized keywords.
            const char16_t first = token->SourceCode.empty() ? u'\0' : token->SourceCode[0];
            wt = wtIdentifier;
            if (first == u'"') tt = ttDQString;
            else if (first == u'[') tt = ttDBString;
            else if (first == u'{') tt = ttBRString;
            else if (HasCustomizedKeywords() && IsCustomizedKeyword(token->SourceCode)) tt = ttKeyWord;
            else tt = ttIdentifier;
            break;
        }
        default: {
            // Keywords and the dialect's other codes (kind -1: laid out as a keyword).
            tt = kind >= 0 ? static_cast<TTokenType>(kind) : ttKeyWord;
            if (tt == ttKeyWord_NotUsed) {
                tt = ttKeyWord;
                // The caller's code and the token's own code change together, so the grammar and
                // the token list agree. The type stays a keyword unless the next test changes it.
                code = TC_IDENT;
                token->TokenCode = code;
            }
            // For a word still typed as a keyword, the non-keyword list wins if it stands in both
            // lists. Only the type changes; the code stays.
            if (tt == ttKeyWord && HasCustomizedNonKeywords() && IsCustomizedNonKeyword(token->SourceCode))
                tt = ttIdentifier;
            else if (HasCustomizedKeywords() && IsCustomizedKeyword(token->SourceCode))
                tt = ttKeyWord;
            break;
        }
        }
    }
    token->TokenType = tt;
    token->WordType = wt;
}

void TLzCustomLexer::SetMatchText(std::size_t start, std::size_t len, std::u16string text)
{
    SetMatch(start, len);
    fOwnedText = std::move(text);
    // The view is set after the move, onto the buffer that now owns the text. It holds only until
    // fOwnedText changes again.
    yylvalStr = fOwnedText;
}

void TLzCustomLexer::FailAt(std::size_t pos, const char* what) const
{
    // Line and column of pos, counted like the reading position.
    int line = fLine;
    std::size_t lineStart = fLineStart;
    // A CR just before the reading position has already been counted, so an LF that follows must
    // not add a second line.
    bool lastCR = fPos > 0 && fPos <= fInput.size() && fInput[fPos - 1] == u'\r';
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

// Replaces the chosen list with the words between the commas. Empty pieces are dropped, so "a,,b"
// gives two words, but blanks around a word stay part of it.
void TLzCustomLexer::customizeKeyword(const std::u16string& pkeywords, bool IsAdd)
{
    std::vector<std::u16string>& list = IsAdd ? fcustomizedKeywords : fcustomizedNonKeywords;
    list.clear();
    std::size_t from = 0;
    // The last word has no comma after it, so the end of the text serves as one. For "ab" the next
    // start becomes 3, past the size 2, and the loop ends.
    while (from <= pkeywords.size()) {
        std::size_t comma = pkeywords.find(u',', from);
        if (comma == std::u16string::npos) comma = pkeywords.size();
        if (comma > from) list.push_back(pkeywords.substr(from, comma - from));
        from = comma + 1;
    }
    // FindCustomizedWord halves the list with this same comparison; another order here would make
    // it miss words.
    std::sort(list.begin(), list.end(),
              [](const std::u16string& a, const std::u16string& b) { return LzCompareTextInvariant(a, b) < 0; });
}

int TLzCustomLexer::FindCustomizedWord(const std::vector<std::u16string>& list, const std::u16string& id)
{
    int lo = 0;
    // Signed on purpose: an empty list gives -1 and the loop is never entered.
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

bool TLzCustomLexer::IsCustomizedNonKeyword(const std::u16string& id) const
{
    return !fcustomizedNonKeywords.empty() && FindCustomizedWord(fcustomizedNonKeywords, id) >= 0;
}
