// TLzCustomLexer: the run time every dialect scanner derives from.
//
// Scanners here are hand-written longest-match scanners over the UTF-16 text held in memory
// (see docs/details/tidewell-scanners-parsers.md). This base holds what they
// share: the input and the reading position with line, column and offset bookkeeping, the
// customised keyword and non-keyword lists, the SQL*Plus command-line mode, the "?" rule and
// the statement delimiter. A dialect supplies yylex (one match, answering a raw code: a token
// code, or code * 1000 + kind for a keyword), yylexwrap (that match as a TSourceToken) and
// yylexscan (the same match as a TLzScannedToken record, for scans that keep no token).
//
// Positions given out are the ones users see: line and column from 1, offset from 0 in UTF-16
// code units (a leading byte-order mark is not counted).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/LzComponent.h"
#include "core/LzText.h"
#include "core/LzTokenText.h"
#include "core/LzTypes.h"
#include "core/SourceToken.h"
#include "model/ScannedToken.h"
#include "core/SyntaxError.h"
#include "model/TokenCodes.h"

// A scan that cannot go on (an input character no rule can take). The facade records the
// message as a tokenizer error and the text is answered as not valid.
class ELzLexerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Letters beyond Latin-1 (Greek, Cyrillic, CJK...) belong to names in every dialect as the
// Latin-1 ones do, so that unquoted names in any script read as names; the wide spaces stay
// apart as operator characters.
inline bool LzIsWideSpace(char16_t c)
{
    return (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

// A character's class in a scanner's table of the Latin-1 characters: a letter beyond Latin-1
// is classed as a Latin-1 letter (é), a wide space as an operator character (?).
inline uint16_t LzClassOf(const std::array<uint16_t, 256>& table, char16_t c)
{
    if (c > 0xFF) return LzIsWideSpace(c) ? table[u'?'] : table[0xE9];
    return table[c];
}

// The best of the competing rules at one scanning position: the longest match, ties to the
// earlier rule.
struct TLzRuleMatch {
    std::size_t len = 0;
    int rule = 0;
    void Consider(std::size_t l, int r)
    {
        if (l == 0) return;
        if (l > len || (l == len && r < rule)) {
            len = l;
            rule = r;
        }
    }
};

class TLzCustomLexer : public TLzComponent {
public:
    explicit TLzCustomLexer(TLzComponent* AOwner = nullptr);
    ~TLzCustomLexer() override;

    // Input. The text is copied into a text block that the tokens' texts point into (it lives
    // as long as the last of them); a leading byte-order mark (U+FEFF) is skipped. yyclear is
    // called, so scanning starts at line 1, column 1.
    void SetInput(std::u16string_view text);
    // The same over a block the caller made, shared rather than copied (a leading byte-order
    // mark makes it a copy after all: token offsets count from the block's start). Given a start,
    // the scan reads the block from there on as a text of its own (a byte-order mark there is
    // passed over; lines and columns count from there), while the offsets it answers
    // (TokenOffset, yyoffset_p) and its tokens' shared texts stay the block's.
    void SetInputBlock(TLzTextBlockRef block, std::size_t start = 0);
    std::u16string_view InputText() const { return fInput; }
    // The block holding the input (null for an empty input).
    TLzTextBlock* InputBlock() const { return fInputBlock.Get(); }
    // The reading position reached the end of the input.
    bool IsEof() const { return fPos >= fInput.size(); }

    // Back to the start of the input: start state 0, next token at line 1, column 1, offset 0.
    virtual void yyclear();

    // One match. yylex answers the raw code (0 at the end of the input) and leaves the text in
    // yylvalStr; yylexwrap fills a token from it and answers the final code.
    virtual int yylex() { return 0; }
    virtual int yylexwrap(TSourceToken* psourcetoken);
    // The same match as a record: everything yylexwrap sets on a token, with no token object.
    virtual int yylexscan(TLzScannedToken& token);

    // Customised word lists: comma-separated, empty items dropped, no trimming, compared
    // without regard to case. IsAdd chooses the keyword list, otherwise the non-keyword list.
    void customizeKeyword(const std::u16string& pkeywords, bool IsAdd);
    virtual bool IsCustomizedKeyword(const std::u16string& id) const;
    virtual bool IsCustomizedNonKeyword(const std::u16string& id) const;

    // SQL*Plus command-line mode: a quoted string or name still open at the end of a line
    // ends there. The facade switches it per line.
    bool insqlpluscmd() const { return finsqlpluscmd; }
    void Setinsqlpluscmd(bool v) { finsqlpluscmd = v; }

    // Record scans (yylexscan) whose reader looks at no blank may leave out a run of blanks
    // (space, tab, form feed) that the text goes on after: the next record is then the token
    // after the run. A run that reaches the end of the input is still answered, so that a reader
    // of a text in pieces sees where the piece's last match starts. A scanner need not leave any
    // out.
    void SetBlanksPassedOver(bool v) { fBlanksPassedOver = v; }
    // Record scans whose reader, for the next matches, reads a line break only as the end of a
    // line may have a run of line breaks, with the blanks that indent the line after it, left out
    // as blanks are (not one that reaches the end of the input): the record after the run then
    // says it follows one (TakeBreakPassed). The line count goes on over the run. A scanner need
    // not leave any out.
    void SetBreaksPassedOver(bool v) { fBreaksPassedOver = v; }
    // Whether line breaks were left out right before the record just answered; true once.
    bool TakeBreakPassed()
    {
        if (!fBreakPassed) return false;
        fBreakPassed = false;
        return true;
    }
    // Record scans whose reader, for the next matches, reads no word's keyword code or kind may
    // have every word (a name or a keyword, read as it is written) answered as a name: TC_IDENT,
    // ttIdentifier, wtIdentifier, with its text and place as always. A word's end does not depend
    // on what it is, so the records are the same but for these fields. A scanner need not do so.
    void SetWordsUnclassified(bool v) { fWordsUnclassified = v; }

    int Getyysstate() const { return yysstate; }
    void start(int state) { yysstate = state; }
    std::u16string GetyyText() const { return std::u16string(yylvalStr); }
    // Where the last token read starts in the input (offset from 0).
    int TokenOffset() const { return fTokOffset; }

    // Whether a text ends inside a literal its scanner left open (a comment, string or quoted
    // name): 1 or 0, or -1 when the scanner does not tell and the caller judges by the last
    // token's text. The scan starts the scanner afresh on the text.
    virtual int TextEndsOpen(std::u16string_view /*text*/) { return -1; }

    // The reporting callback (kept for the owner; the scanners themselves report nothing).
    TParseErrorMessageProc OnParseErrorHandle;

    // A "?" operator token gets the identifier code.
    bool isqmarktoident = true;
    // The vendor's statement delimiter.
    char16_t DelimiterChar = u';';

    // Text of the last match, valid until the next call of yylex.
    std::u16string_view yylvalStr;
    int yysstate = 0;

    // Where the next token starts (line and column from 1, offset from 0): the reading position.
    int yylineno_p() const { return fLine; }
    int yycolno_p() const { return static_cast<int>(fPos - fLineStart) + 1; }
    int yyoffset_p() const { return static_cast<int>(fPos); }

protected:
    // Fills the kind of a token whose code every dialect gives the same meaning: single
    // characters, comments, blanks, line breaks, numbers, strings, identifiers (plain, "quoted",
    // [bracketed], {braced}), comparisons and keywords (kind from the lookup, -1 for none: a
    // kind-14 keyword reaches the parser as an identifier; the customised lists apply); any
    // other code is laid out as a keyword. Sets code to the final code. The token is a
    // TSourceToken or a TLzScannedToken.
    template <class Token>
    void FillSharedToken(Token* token, int& code, int kind) const;
    // Parts of it for a scanner that knows what it matched. The kind of a name read as it is
    // written (not "quoted", [bracketed] or {braced}): an identifier unless the customised keyword
    // list names it.
    template <class Token>
    TTokenType PlainNameKind(const Token* token) const;
    // The kind of a keyword of the given row kind (-1: none); one of the layout-only kind turns the
    // code to TC_IDENT, on the token too.
    template <class Token>
    TTokenType KeywordKind(Token* token, int& code, int kind) const;
    // The input character at i, or NUL past the end.
    char16_t At(std::size_t i) const { return i < fInput.size() ? fInput[i] : u'\0'; }
    // How many characters from i on satisfy pred.
    template <class Pred>
    std::size_t RunWhile(std::size_t i, Pred pred) const
    {
        std::size_t j = i;
        while (j < fInput.size() && pred(fInput[j])) ++j;
        return j - i;
    }
    // Starts filling a token from the raw value of a match (yylex): code, position and text;
    // kind is the keyword kind of the value, or -1. Answers the code (0 at the end of the input).
    template <class Token>
    int FillMatchedToken(Token* token, int value, int& kind) const;
    // The text of the last match on a token: shared with the input when it is a slice of it.
    void SetMatchedText(TSourceToken* token) const;
    void SetMatchedText(TLzScannedToken* token) const
    {
        token->SourceCode = yylvalStr;
        token->PrevText = {};
        // A record serves a whole scan: what a match sets now and then starts unset.
        token->CommentStyle = eNotAComment;
    }
    // The same for a match that is always a slice of the input (blanks, line breaks).
    void SetSliceText(TSourceToken* token) const
    {
        token->SourceCode.AssignShared(fInputBlock.Get(), static_cast<std::size_t>(yylvalStr.data() - fInput.data()),
                                       yylvalStr.size());
    }
    void SetSliceText(TLzScannedToken* token) const { SetMatchedText(token); }
    // The same for the match just marked, told where it starts (so that the text's place is
    // not read back from the match). Flattened: the short slice's copy (TLzTokenText::AssignShared)
    // is compiled into this body. The tokenizing loop, too large to take either in line, then
    // calls this once a token with less work around the call than the copy's own call cost;
    // forcing this in line as well loses the flattening, and the gain with it.
    [[gnu::flatten]] void SetSliceText(TSourceToken* token, std::size_t start) const
    {
        token->SourceCode.AssignShared(fInputBlock.Get(), start, yylvalStr.size());
    }
    void SetSliceText(TLzScannedToken* token, std::size_t) const { SetMatchedText(token); }
    // Starts filling a token from the match just marked, a slice of the input at start: its
    // code, position and text.
    template <class Token>
    void FillSliceToken(Token* token, int code, std::size_t start) const
    {
        token->TokenCode = code;
        token->XPosition = fTokLine;
        token->YPosition = fTokCol;
        SetSliceText(token, start);
    }
    // A text the scanner rewrote after the match; the token keeps the text as it was read.
    static void SetRewrittenText(TSourceToken* token, std::u16string text)
    {
        token->SetPrevSourceCode(token->SourceCode);
        token->SourceCode = std::move(text);
    }
    void SetRewrittenText(TLzScannedToken* token, std::u16string text)
    {
        token->PrevText = token->SourceCode;
        fOwnedText = std::move(text);
        token->SourceCode = fOwnedText;
    }
    // The start of every scan, the same in all dialects: answers true with the code in code for
    // the end of the input (0, back to start state 0), a run of line breaks (CR, LF) or a run of
    // blanks (space, tab, form feed); a NUL character fails the scan. False for anything else.
    // Inline: it starts every match.
    bool ScanSharedStart(int& code)
    {
        const std::size_t p = fPos;
        const std::size_t n = fInput.size();
        if (p >= n) {
            SetMatch(p, 0);
            yysstate = 0;
            code = 0;
            return true;
        }
        const char16_t c = fInput[p];
        if (c > u' ') return false;
        if (c == u'\0') FailAt(p, "NUL character in the text");
        std::size_t j = p + 1;
        if (c == u'\r' || c == u'\n') {
            while (j < n && (fInput[j] == u'\r' || fInput[j] == u'\n')) ++j;
            SetMatch(p, j - p);
            code = TC_LINEBREAK;
            return true;
        }
        if (c == u' ' || c == u'\t' || c == u'\f') {
            // A lone blank (between words, the commonest) ends at once.
            if (j < n && fInput[j] > u' ') {
                SetMatchInLine(p, 1);
                code = TC_WHITESPACE;
                return true;
            }
            j = BlankRunEnd(j);
            SetMatchInLine(p, j - p);
            code = TC_WHITESPACE;
            return true;
        }
        return false;
    }
    // Where the run of blanks (space, tab, form feed) from j on ends.
    std::size_t BlankRunEnd(std::size_t j) const
    {
        const std::size_t n = fInput.size();
        // Indentation: runs of spaces, four at a time.
        constexpr std::uint64_t kFourSpaces = 0x0020002000200020ull;
        for (std::uint64_t four; j + 4 <= n; j += 4) {
            std::memcpy(&four, fInput.data() + j, sizeof four);
            if (four != kFourSpaces) break;
        }
        while (j < n && (fInput[j] == u' ' || fInput[j] == u'\t' || fInput[j] == u'\f')) ++j;
        return j;
    }
    // The token kind of a single-character token.
    static TTokenType SingleCharKind(char16_t c);

    // Marks the match [start, start + len) as the token; its text is that slice of the input.
    // Every token passes here, so it is inline.
    void SetMatch(std::size_t start, std::size_t len)
    {
        MarkTokenStart();
        yylvalStr = fInput.substr(start, len);
        AdvanceTo(start + len);
    }
    // The same for a match at the reading position that holds no line end (a name, a number,
    // blanks, an operator): the position moves without looking at the characters passed.
    void SetMatchInLine(std::size_t start, std::size_t len)
    {
        MarkTokenStart();
        yylvalStr = std::u16string_view(fInput.data() + start, len);
        fPos = start + len;
    }
    // The token starts where the last one ended: at the reading position.
    void MarkTokenStart()
    {
        fTokLine = fLine;
        fTokCol = static_cast<int>(fPos - fLineStart) + 1;
        fTokOffset = static_cast<int>(fPos);
    }
    // Marks the match with a text of its own (a text the scanner rewrote).
    void SetMatchText(std::size_t start, std::size_t len, std::u16string text);
    // Moves the reading position to end, counting the line ends passed (CR LF, CR, LF). The
    // reading position only moves forward from the input's start, so whether a LF follows a CR
    // is read from the input itself rather than carried from character to character.
    void AdvanceTo(std::size_t end)
    {
        const char16_t* in = fInput.data();
        for (std::size_t i = fPos; i < end; ++i) {
            const char16_t c = in[i];
            if (c > u'\r') continue;
            if (c == u'\r' || (c == u'\n' && (i == fInputStart || in[i - 1] != u'\r'))) ++fLine;
            if (c == u'\r' || c == u'\n') fLineStart = i + 1;
        }
        fPos = end;
    }
    bool HasCustomizedKeywords() const { return !fcustomizedKeywords.empty(); }
    // Whether a text is on the customised keyword (IsAdd) or non-keyword list. Out of line: the
    // lists are rarely set, and the string they are asked with would weigh on every match.
    [[gnu::noinline]] bool IsCustomizedText(std::u16string_view text, bool IsAdd) const;
    bool HasCustomizedNonKeywords() const { return !fcustomizedNonKeywords.empty(); }
    // Throws ELzLexerError for a character no rule takes, with its position.
    [[noreturn]] void FailAt(std::size_t pos, const char* what) const;

    // Token start of the last match (for yylexwrap).
    int fTokLine = 1;
    int fTokCol = 1;
    int fTokOffset = 0;

    // The input: a view of fInputBlock, read from fInputStart on.
    std::u16string_view fInput;
    std::size_t fInputStart = 0;
    std::size_t fPos = 0;
    // See SetBlanksPassedOver, SetBreaksPassedOver and SetWordsUnclassified.
    bool fBlanksPassedOver = false;
    bool fBreaksPassedOver = false;
    bool fBreakPassed = false;  // line breaks left out before the record just answered
    bool fWordsUnclassified = false;

private:
    static int FindCustomizedWord(const std::vector<std::u16string>& list, const std::u16string& id);

    bool finsqlpluscmd = false;
    std::vector<std::u16string> fcustomizedKeywords;
    std::vector<std::u16string> fcustomizedNonKeywords;
    TLzTextBlockRef fInputBlock;
    std::u16string fOwnedText;
    // Line bookkeeping of the reading position.
    int fLine = 1;
    std::size_t fLineStart = 0;
};

// Token filling runs once per token of every scan: inline, so that each dialect's yylexwrap
// folds it into its own code.
inline void TLzCustomLexer::SetMatchedText(TSourceToken* token) const
{
    // A match that is a slice of the input shares the input; a rewritten one gets its own text.
    const auto at = reinterpret_cast<std::uintptr_t>(yylvalStr.data());
    const auto from = reinterpret_cast<std::uintptr_t>(fInput.data());
    if (at >= from && at + yylvalStr.size() * sizeof(char16_t) <= from + fInput.size() * sizeof(char16_t))
        token->SourceCode.AssignShared(fInputBlock.Get(), (at - from) / sizeof(char16_t), yylvalStr.size());
    else
        token->SourceCode.assign(yylvalStr);
}

template <class Token>
inline int TLzCustomLexer::FillMatchedToken(Token* token, int value, int& kind) const
{
    const int code = KeywordTokenCode(value);
    kind = value > 10000 ? KeywordTokenType(value) : -1;
    token->TokenCode = code;
    token->XPosition = fTokLine;
    token->YPosition = fTokCol;
    if (code == 0)
        return code;
    SetMatchedText(token);
    return code;
}

inline TTokenType TLzCustomLexer::SingleCharKind(char16_t c)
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

template <class Token>
inline void TLzCustomLexer::FillSharedToken(Token* token, int& code, int kind) const
{
    TTokenType tt = ttKeyWord;
    TWordType wt = wtReservedWord;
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
            const char16_t first = token->SourceCode.empty() ? u'\0' : token->SourceCode[0];
            wt = wtIdentifier;
            if (first == u'"') tt = ttDQString;
            else if (first == u'[') tt = ttDBString;
            else if (first == u'{') tt = ttBRString;
            else tt = PlainNameKind(token);
            break;
        }
        default:
            // Keywords and the dialect's other codes (kind -1: laid out as a keyword).
            tt = KeywordKind(token, code, kind);
            break;
        }
    }
    token->TokenType = tt;
    token->WordType = wt;
}

template <class Token>
inline TTokenType TLzCustomLexer::PlainNameKind(const Token* token) const
{
    return HasCustomizedKeywords() && IsCustomizedText(token->SourceCode, true) ? ttKeyWord : ttIdentifier;
}

template <class Token>
inline TTokenType TLzCustomLexer::KeywordKind(Token* token, int& code, int kind) const
{
    TTokenType tt = kind >= 0 ? static_cast<TTokenType>(kind) : ttKeyWord;
    if (tt == ttKeyWord_NotUsed) {
        tt = ttKeyWord;
        code = TC_IDENT;
        token->TokenCode = code;
    }
    if (tt == ttKeyWord && HasCustomizedNonKeywords() && IsCustomizedText(token->SourceCode, false))
        tt = ttIdentifier;
    else if (HasCustomizedKeywords() && IsCustomizedText(token->SourceCode, true))
        tt = ttKeyWord;
    return tt;
}
