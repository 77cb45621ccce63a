/*
 * Turns single tokens into HTML or RTF for the emitter, and turns such markup back into plain
 * text. For a token, width and breakability are taken from its source text, its kind picks the
 * escaping and the highlight element, and the result goes to p3_outputstr between the element's
 * start and end markup. Escaping runs before any markup is added, because entities, tags and
 * control words contain the very characters it replaces. Settings are read from GlobalFmtOpt at
 * each call, with fixed fallbacks when it is null. The way back is a single scan that drops tags
 * and control words and decodes the escapes written here.
 */
#include "core/MarkupRenderers.h"

#include <string>
#include <vector>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/TokenTextEmitter.h"
#include "core/WordBuilder.h"

namespace {

// Widens byte by byte without any code page, so it suits only ASCII: the control words, digits and
// signs that the RTF code assembles.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string ReplaceAll(const std::u16string& s, const std::u16string& from, const std::u16string& to)
{
    if (s.find(from) == std::u16string::npos)
        return s;
    return LzStringReplace(s, from, to, true, false);
}

// Every line break (CR LF, LF or CR) followed by `mark`: the break stays as it was typed, so the
// text without its markup is the plain text.
std::u16string MarkLineBreaks(const std::u16string& s, const std::u16string& mark)
{
    std::u16string r;
    r.reserve(s.size() + 16);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        r += c;
        // The CR of a CR LF pair waits for its LF, so the pair gets one mark and not two: with
        // "<br/>", "a\r\nb" becomes "a\r\n<br/>b", and a lone CR is marked at once.
        if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n')
            continue;
        if (c == u'\r' || c == u'\n')
            r += mark;
    }
    return r;
}

// The lines of a text and the break that ends each line but the last.
void SplitLines(const std::u16string& s, std::vector<std::u16string>& lines, std::vector<std::u16string>& breaks)
{
    std::u16string line;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c != u'\r' && c != u'\n') {
            line += c;
            continue;
        }
        std::u16string br(1, c);
        if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') {
            br += u'\n';
            ++i;
        }
        lines.push_back(line);
        breaks.push_back(br);
        line.clear();
    }
    // The last line is added even when it is empty, so there is always one more line than breaks.
    // "a\r\nb\n" gives the lines "a", "b" and "" with the breaks "\r\n" and "\n", and an empty
    // text gives one empty line, which lets callers read lines[0] unchecked.
    lines.push_back(line);
}

bool IsCompactUgly() { return GlobalFmtOpt && GlobalFmtOpt->CompactMode() == cpmugly; }

// A line-break token is written as a break, except in compact output, which writes it as the
// plain text does: as text, so that a break typed inside text kept as typed stays.
bool ReturnAsBreak() { return !IsCompactUgly(); }

std::u16string InputTabHtml() { return GlobalFmtOpt ? GlobalFmtOpt->InputTabHtmlStr() : u"&nbsp;&nbsp;"; }
std::u16string InputTabRtf() { return GlobalFmtOpt ? GlobalFmtOpt->InputTabRTFStr() : u"  "; }

// Takes a plain int so that callers can pass kNoHighlightElement as well. Without options, or for
// a number outside the element range, the answer is null, and the writers then emit the text
// without start and end markup.
const TLzHighlighterAttributes* Element(int e)
{
    if (!GlobalFmtOpt || e < 0 || e >= kHighlightingElementCount)
        return nullptr;
    return GlobalFmtOpt->HighlightingElements(static_cast<TLzHighlightingElement>(e));
}

// Width and breakability of a token's text in compact output; elsewhere they do not count.
struct WriteValues {
    int width = 0;
    bool breakable = true;
};

WriteValues ValuesOf(const TSourceToken* token)
{
    // The source text is what gets measured, never the markup, so tags and entities take no room
    // on the line: a "<" is measured as itself although it is written as "&lt;".
    WriteValues v;
    if (IsCompactUgly()) {
        // A line comment is written as a block comment there, and takes that room.
        v.width = IsLineCommentToken(token) ? LastLineLength(u"/* " + token->SourceCode + u" */")
                                            : LastLineLength(token->SourceCode);
        v.breakable = TLzTokenTextEmitter::p3_isbreakabletoken(token);
    }
    return v;
}

bool IsSymbolForHtml(TTokenType t)
{
    // Round brackets are not listed, since CommonElement gives the opening and the closing one
    // elements of their own.
    switch (t) {
    case ttSemicolon:
    case ttSemicolon2:
    case ttSemicolon3:
    case ttColon:
    case ttComma:
    case ttDot:
    case ttQuestionSign:
    case ttPlus:
    case ttMinus:
    case ttMulti:
    case ttDiv:
    case ttEquals:
    case ttSingleCharOperator:
    case ttOpenSquareBracket:
    case ttCloseSquareBracket:
    case ttAtSign:
    case ttHat:
    case ttDolorSign:
    case ttBitWise:
    case ttSTMT_DELIMITER:
    case ttGreaterThan:
    case ttLessThan:
    case ttMultiCharOperator:
        return true;
    default:
        return false;
    }
}

// RTF draws the label brackets, the arrow and the concatenation operator as symbols too.
bool IsSymbolForRtf(TTokenType t)
{
    switch (t) {
    case ttLabelBegin:
    case ttLabelEnd:
    case ttRefArrow:
    case ttConcatenationOP:
        return true;
    default:
        return IsSymbolForHtml(t);
    }
}

// The element of the token kinds both renderers draw alike; kNoHighlightElement otherwise.
int CommonElement(const TSourceToken* token, TDbVendor vendor)
{
    // Comments, single-quoted strings, blanks and line breaks do not get this far, because both
    // renderers handle them and return first. HTML also takes ttDQString and ttDBString out
    // earlier, as their quotes need escaping, so those two cases serve RTF.
    switch (token->TokenType) {
    case ttNumber:
        return sfkNumber;
    case ttDQString:
    case ttDBString:
    case ttBRString:
    case ttIdentifier:
        return NameHighlightElement(token, vendor);
    case ttKeyWord:
        return KeywordHighlightElement(token, vendor);
    case ttBindVar:
        return sfkbindvar;
    case ttSqlVar:
        return sfksqlvar;
    case ttOpenBracket:
        return sfkopenbracket;
    case ttCloseBracket:
        return sfkclosebracket;
    case ttsqlpluscmd:
        return sfkOraclesqlplus;
    case ttUserCustomized:
        return sfkUserCustomized;
    default:
        return kNoHighlightElement;
    }
}

int FunctionElement(const TSourceToken* token, TDbVendor vendor)
{
    return IsVendorBuiltinFunction(token->SourceCode, vendor) ? sfkBuiltInFunction : sfkFunction;
}

// ---- HTML ----

void WriteHtml(TLzTokenTextEmitter& emitter, const std::u16string& text, int element, TOutputFmt f,
               const WriteValues& v, bool linebreak)
{
    const TLzHighlighterAttributes* a = Element(element);
    if (!a) {
        emitter.p3_outputstr(text, v.width, v.breakable, f, linebreak);
        return;
    }
    // Markup and text go out in one call, so the emitter cannot put a line break between a start
    // tag and its text, and v.width still speaks for the visible text alone.
    emitter.p3_outputstr(a->GetHtmlStart(f) + text + a->GetHtmlEnd(f), v.width, v.breakable, f, linebreak);
}

// Blanks as non-breaking spaces and input tabs as their width of them, so the layout survives
// the browser's folding of white space.
std::u16string HtmlBlanks(const std::u16string& s)
{
    // Spaces go first, so that any space within the tab's own replacement markup is left alone.
    return ReplaceAll(ReplaceAll(s, u" ", u"&nbsp;"), u"\t", InputTabHtml());
}

// ---- RTF ----

void WriteRtfPiece(TLzTokenTextEmitter& emitter, const std::u16string& text, int element, TOutputFmt f,
                   const WriteValues& v)
{
    const TLzHighlighterAttributes* a = Element(element);
    // Tabs are replaced before escaping, so the replacement is treated as text: a backslash or
    // brace in it would come out as a literal character.
    const std::u16string escaped = RtfEscapeText(ReplaceAll(text, u"\t", InputTabRtf()));
    if (!a) {
        emitter.p3_outputstr(escaped, v.width, v.breakable, f, false);
        return;
    }
    emitter.p3_outputstr(a->GetRTFStart(f) + escaped + a->GetRTFEnd(f), v.width, v.breakable, f, false);
}

// A text over several lines: each line a piece of the element, each break followed by "\line ".
void WriteRtfLines(TLzTokenTextEmitter& emitter, const std::u16string& text, int element, TOutputFmt f,
                   const WriteValues& v)
{
    std::vector<std::u16string> lines;
    std::vector<std::u16string> breaks;
    SplitLines(text, lines, breaks);
    // Every line gets its own start and end markup, which leaves the breaks outside the element.
    // RTF readers ignore raw CR and LF, so "\line " is what makes the break visible; its trailing
    // space ends the control word and keeps following letters from being read as part of it.
    WriteRtfPiece(emitter, lines[0], element, f, v);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // A break inside the token is its text, not layout: compact output keeps it too.
        emitter.p3_outputstr(breaks[i - 1] + u"\\line ", 0, false, f, false);
        WriteRtfPiece(emitter, lines[i], element, f, v);
    }
}

bool HasLineBreak(const std::u16string& s) { return s.find_first_of(u"\r\n") != std::u16string::npos; }

}  // namespace

int NameHighlightElement(const TSourceToken* token, TDbVendor vendor)
{
    // The object type found for the token decides first; the spelling of the name is looked at
    // only when the type is none of these three.
    switch (token->DBObjType) {
    case ttObjDataType:
        return sfkDatatype;
    case ttObjFunction:
        return FunctionElement(token, vendor);
    case ttObjOracleExceptionName:
        return sfkOracleexception;
    default:
        return IsMssqlSystemProcName(token->SourceCode) ? sfkMssqlst1 : sfkIdentifer;
    }
}

int KeywordHighlightElement(const TSourceToken* token, TDbVendor vendor)
{
    switch (token->DBObjType) {
    case ttObjDataType:
        return sfkDatatype;
    case ttObjFunction:
        return FunctionElement(token, vendor);
    default:
        // The vendor is tested before the name, so in other dialects a keyword that looks like
        // such a variable stays a standard keyword.
        return vendor == DbVMssql && IsMssqlGlobalVariable(token->SourceCode) ? sfkMssqlsystemvar
                                                                               : sfkStandardkeyword;
    }
}

// Works in one pass over the input, so the ampersands it writes are not escaped again: "a<b & c"
// becomes "a&lt;b &amp; c". Double quotes are left as they are, and callers that need them escaped
// do so afterwards.
std::u16string HtmlEscapeText(const std::u16string& text)
{
    if (text.find_first_of(u"&<>") == std::u16string::npos)
        return text;
    std::u16string r;
    r.reserve(text.size() + 16);
    for (char16_t c : text) {
        if (c == u'&')
            r += u"&amp;";
        else if (c == u'<')
            r += u"&lt;";
        else if (c == u'>')
            r += u"&gt;";
        else
            r += c;
    }
    return r;
}

std::u16string RtfEscapeText(const std::u16string& text)
{
    std::u16string r;
    r.reserve(text.size() + 8);
    for (char16_t c : text) {
        // These three characters carry RTF's own syntax; a backslash in front makes them text.
        if (c == u'\\' || c == u'{' || c == u'}') {
            r += u'\\';
            r += c;
        } else if (c == u'\t' || c == u'\r' || c == u'\n' || (c >= 32 && c < 127)) {
            r += c;
        } else {
            const std::string ansi = ToAnsi(std::u16string(1, c));
            if (ansi != "?") {
                std::string hex = "'00";
                RtfHexDigits(static_cast<unsigned char>(ansi[0]), hex);
                r += Ascii("\\" + hex);
            } else {
                // A signed 16-bit number, then the text a reader without Unicode shows instead.
                r += Ascii("\\u" + std::to_string(static_cast<int16_t>(c)) + "?");
            }
        }
    }
    return r;
}

void p3_outputtokenhtml(TLzTokenTextEmitter& emitter, TSourceToken* token, TOutputFmt f)
{
    const WriteValues v = ValuesOf(token);
    // If the token's text is a TLzTokenText, it converts to a temporary string here, which the
    // const reference keeps alive until the function returns.
    const std::u16string& s = token->SourceCode;
    switch (token->TokenType) {
    case ttReturn:
        WriteHtml(emitter, MarkLineBreaks(HtmlBlanks(s), u"<br/>"), kNoHighlightElement, f, v, ReturnAsBreak());
        return;
    case ttWhiteSpace:
        WriteHtml(emitter, HtmlBlanks(s), kNoHighlightElement, f, v, false);
        return;
    case ttSlashStarComment:
        // The order matters: escaping after HtmlBlanks would turn "&nbsp;" into "&amp;nbsp;", and
        // escaping after MarkLineBreaks would show "<br/>" as text.
        WriteHtml(emitter, MarkLineBreaks(HtmlBlanks(HtmlEscapeText(s)), u"<br/>"), sfkComment_dh, f, v, false);
        return;
    case ttDoublehyphenComment: {
        // Both hyphens become numeric entities, so "-- x" is written as "&#45;&#45;&nbsp;x".
        // HtmlToPlainText decodes them again through its "#" branch.
        std::u16string text = HtmlBlanks(ReplaceAll(HtmlEscapeText(s), u"--", u"&#45;&#45;"));
        // A comment cannot end the line in compact output; the plain text writes it so too.
        if (IsCompactUgly() && IsLineCommentToken(token))
            text = u"/* " + text + u" */";
        WriteHtml(emitter, text, sfkComment_dh, f, v, false);
        return;
    }
    case ttSQString: {
        // The ampersand has to be replaced first, because each later step writes entities that
        // start with one. 'a&b <c' becomes 'a&#38;b&nbsp;&#60;c'.
        std::u16string text = ReplaceAll(s, u"&", u"&#38;");
        text = ReplaceAll(text, u"\"", u"&quot;");
        text = ReplaceAll(text, u" ", u"&nbsp;");
        text = ReplaceAll(text, u"\t", InputTabHtml());
        text = ReplaceAll(text, u"<", u"&#60;");
        text = ReplaceAll(text, u">", u"&gt;");
        WriteHtml(emitter, MarkLineBreaks(text, u"<br/>"), sfkSQString, f, v, false);
        return;
    }
    case ttDQString:
    case ttDBString: {
        const std::u16string text = ReplaceAll(HtmlEscapeText(s), u"\"", u"&quot;");
        WriteHtml(emitter, HtmlBlanks(text), NameHighlightElement(token, emitter.Vendor()), f, v, false);
        return;
    }
    default:
        break;
    }
    // Symbols are settled first; the remaining kinds go through CommonElement, and one it does not
    // know is written without highlighting.
    const int element = IsSymbolForHtml(token->TokenType) ? static_cast<int>(sfkSymbol)
                                                             : CommonElement(token, emitter.Vendor());
    // Blanks inside a token (a bracketed name, a keyword of two words) must not fold either.
    WriteHtml(emitter, HtmlBlanks(HtmlEscapeText(s)), element, f, v, false);
}

void p3_outputtokenrtf(TLzTokenTextEmitter& emitter, TSourceToken* token, TOutputFmt f)
{
    const WriteValues v = ValuesOf(token);
    const std::u16string& s = token->SourceCode;
    switch (token->TokenType) {
    case ttReturn:
        // RtfEscapeText is left out here, since it would double the backslash of "\line " and
        // print the control word as text.
        emitter.p3_outputstr(ReplaceAll(MarkLineBreaks(s, u"\\line "), u"\t", InputTabRtf()), v.width, v.breakable, f,
                             ReturnAsBreak());
        return;
    case ttWhiteSpace: {
        const TLzHighlighterAttributes* dh = Element(sfkComment_dh);
        // A blank token whose text is now empty is written with the blanks from PrevSourceCode()
        // instead.
        const std::u16string& blanks = s.empty() ? token->PrevSourceCode() : s;
        // RTF counts font sizes in half-points, hence the doubling: the fallback size 10 gives
        // "\fs20". The space after the number only ends the control word, so the token's own
        // blanks follow in full.
        emitter.p3_outputstr(Ascii("\\plain\\f0\\fs" + std::to_string((dh ? dh->Size() : 10) * 2) + " ") +
                                 ReplaceAll(blanks, u"\t", InputTabRtf()),
                             v.width, v.breakable, f, false);
        return;
    }
    case ttSlashStarComment:
        WriteRtfLines(emitter, s, sfkComment_ss, f, v);
        return;
    case ttDoublehyphenComment: {
        std::u16string text = s;
        if (IsCompactUgly() && IsLineCommentToken(token))
            text = u"/* " + text + u" */";
        WriteRtfPiece(emitter, text, sfkComment_dh, f, v);
        return;
    }
    case ttSQString:
        // For a text of one line WriteRtfLines would write the same single piece; the test only
        // saves the splitting.
        if (HasLineBreak(s))
            WriteRtfLines(emitter, s, sfkSQString, f, v);
        else
            WriteRtfPiece(emitter, s, sfkSQString, f, v);
        return;
    default:
        break;
    }
    const int element = IsSymbolForRtf(token->TokenType) ? static_cast<int>(sfkSymbol)
                                                           : CommonElement(token, emitter.Vendor());
    WriteRtfPiece(emitter, s, element, f, v);
}

namespace {

std::u16string HtmlToPlainText(const std::u16string& text)
{
    std::u16string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Raw breaks are dropped because the "<br/>" behind them stands for the break. "\r\n<br/>"
        // thus comes back as one LF, whatever break was typed.
        if (c == u'\r' || c == u'\n')
            continue;
        if (c == u'<') {
            // A "<" with no ">" after it ends the result there, and the rest of the text is
            // dropped.
            const std::size_t end = text.find(u'>', i);
            if (end == std::u16string::npos)
                break;
            // Only this exact spelling yields a break; any other tag, "<br>" included, disappears
            // without a trace.
            if (text.compare(i, end - i + 1, u"<br/>") == 0)
                r += u'\n';
            i = end;
            continue;
        }
        if (c != u'&') {
            r += c;
            continue;
        }
        // An entity must close within ten characters of its ampersand, as "&nbsp;" does after
        // five. Otherwise the ampersand is ordinary text and a distant semicolon is not mistaken
        // for its end.
        const std::size_t semi = text.find(u';', i);
        if (semi == std::u16string::npos || semi - i > 10) {
            r += c;
            continue;
        }
        const std::u16string name = text.substr(i + 1, semi - i - 1);
        char16_t decoded = 0;
        if (name == u"nbsp")
            decoded = u' ';
        else if (name == u"amp")
            decoded = u'&';
        else if (name == u"lt")
            decoded = u'<';
        else if (name == u"gt")
            decoded = u'>';
        else if (name == u"quot")
            decoded = u'"';
        else if (name.size() > 1 && name[0] == u'#') {
            // Reads decimal digits only: "#38" gives 38, an ampersand, while "#x26" stops at once
            // with 0 and stays as typed. The length limit above leaves at most eight digits, so
            // the sum fits in an int.
            int v = 0;
            for (std::size_t k = 1; k < name.size() && name[k] >= u'0' && name[k] <= u'9'; ++k)
                v = v * 10 + (name[k] - u'0');
            decoded = static_cast<char16_t>(v);
        }
        // Zero marks a name that was not recognised. Just the ampersand is copied, and the loop
        // then reads the characters after it as normal text.
        if (decoded == 0) {
            r += c;
            continue;
        }
        r += decoded;
        i = semi;
    }
    return r;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

std::u16string RtfToPlainText(const std::u16string& text)
{
    std::u16string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n' || c == u'}')
            continue;
        // Group braces are dropped and the contents read on, except for the two tables, which are
        // skipped whole. A brace at the very end of the text is harmless, as compare accepts a
        // position equal to the size.
        if (c == u'{') {
            // The font and colour tables hold names and numbers, not text.
            if (text.compare(i + 1, 8, u"\\fonttbl") == 0 || text.compare(i + 1, 9, u"\\colortbl") == 0) {
                int depth = 0;
                for (; i < text.size(); ++i) {
                    // Steps over the escaped character, so that "\{" or "\}" inside a table does
                    // not upset the depth count.
                    if (text[i] == u'\\') {
                        ++i;
                        continue;
                    }
                    if (text[i] == u'{')
                        ++depth;
                    else if (text[i] == u'}' && --depth == 0)
                        break;
                }
            }
            continue;
        }
        if (c != u'\\' || i + 1 >= text.size()) {
            r += c;
            continue;
        }
        const char16_t n = text[i + 1];
        if (n == u'\\' || n == u'{' || n == u'}') {
            r += n;
            ++i;
            continue;
        }
        // The counterpart of the hex form in RtfEscapeText: "\'41" gives 4 * 16 + 1 = 65, the
        // letter A. If the two digits are not there, the control symbol case below drops the
        // backslash and the quote.
        if (n == u'\'' && i + 3 < text.size() && HexDigitValue(text[i + 2]) >= 0 && HexDigitValue(text[i + 3]) >= 0) {
            r += FromAnsi(std::string(1, static_cast<char>(HexDigitValue(text[i + 2]) * 16 + HexDigitValue(text[i + 3]))));
            i += 3;
            continue;
        }
        if (!IsAsciiLetter(n)) {
            ++i;  // a control symbol such as "\~"
            continue;
        }
        // Splits a control word into letters, an optional signed number and one delimiting space.
        // "\fs20 a" gives the word "fs" and the number "20", and reading resumes at "a". Words
        // other than "line" and "u" leave nothing in the result.
        std::size_t k = i + 1;
        while (k < text.size() && IsAsciiLetter(text[k]))
            ++k;
        const std::u16string word = text.substr(i + 1, k - i - 1);
        // Remembered before the minus sign is passed, so that the sign remains part of the number.
        std::size_t numStart = k;
        if (k < text.size() && text[k] == u'-')
            ++k;
        while (k < text.size() && text[k] >= u'0' && text[k] <= u'9')
            ++k;
        const std::u16string number = text.substr(numStart, k - numStart);
        if (k < text.size() && text[k] == u' ')
            ++k;  // the delimiter belongs to the control word
        if (word == u"line") {
            r += u'\n';
        } else if (word == u"u" && !number.empty() && number.size() <= 6) {
            // Reverses the signed form: "-248" becomes U+FF08 again. Six characters hold the
            // longest value, "-32768", and keep std::stoi within the range of an int.
            r += static_cast<char16_t>(static_cast<int16_t>(std::stoi(std::string(number.begin(), number.end()))));
            if (k < text.size())
                ++k;  // the stand-in character
        }
        // One short of the next unread character, because the loop adds one itself.
        i = k - 1;
    }
    return r;
}

}  // namespace

// A format that is neither HTML nor RTF carries no markup this code knows, so its text is returned
// unchanged.
std::u16string MarkupToPlainText(const std::u16string& text, TOutputFmt f)
{
    if (IsHtmlFormat(f))
        return HtmlToPlainText(text);
    if (IsRtfFormat(f))
        return RtfToPlainText(text);
    return text;
}
