/*
 * Rewrites formatted SQL text line by line, either into program source or with line numbers. For
 * code languages, a frame is built from the format, variable name and statement type, then each
 * line is escaped for the quote its prefix opens and set between prefix and suffix. Numbering
 * leaves code-language text alone and places each number where the HTML, RTF or plain format
 * allows it. A separate step works on the tokens of a statement and has to run before their text
 * is written out. Templates, variable name and number settings come from the global options
 * object.
 */
#include "core/CodeLanguageOutput.h"

#include <cstdio>
#include <vector>

#include "core/CodeTemplates.h"
#include "core/FmtOpt.h"
#include "core/MarkupRenderers.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "core/TokenTextEmitter.h"

namespace {

// Lines of a text: CR LF, CR and LF end a line; a final break starts no further line.
std::vector<std::u16string_view> Lines(std::u16string_view text)
{
    // The views point into the caller's text, which must outlive them. Empty lines in the middle
    // are kept: "a", two breaks and "b" give three lines, and an empty text gives none.
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise count as a further empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The quote that opens the literal: the prefix's last character when it is a quote, else the
// language's usual one.
char16_t LiteralQuote(TOutputFmt format, std::u16string_view eachPrefix)
{
    if (!eachPrefix.empty() && (eachPrefix.back() == u'"' || eachPrefix.back() == u'\''))
        return eachPrefix.back();
    return format == ofpascal ? u'\'' : u'"';
}

}  // namespace

std::u16string CodeVariableName(int pnum)
{
    // Without global options the name falls back to varname1. The number is appended directly: a
    // name of "sql" gives "sql" for statement 0 and "sql2" for statement 2.
    std::u16string name = GlobalFmtOpt ? GlobalFmtOpt->OutputVarname() : std::u16string(u"varname1");
    if (pnum > 0) {
        const std::string n = std::to_string(pnum);
        name.append(n.begin(), n.end());
    }
    return name;
}

// Pro*C closes only a PL/SQL block with END-EXEC, while Pro*COBOL closes every statement with it.
// A format with no template family, or a call without global options, gets an empty frame.
TLzCodeFrame CodeFrame(TOutputFmt format, const std::u16string& varname, TSqlStatementType type)
{
    TLzCodeFrame frame;
    const bool block = type == sstplsql_block;
    if (format == ofproc) {
        frame.firstLine = block ? u"EXEC SQL EXECUTE \r\n" : u"EXEC SQL ";
        frame.lastSuffix = block ? u"\r\nEND-EXEC;" : u"";
    } else if (format == ofprocobol) {
        frame.firstLine = u"EXEC SQL \r\n";
        frame.lastSuffix = u"\r\nEND-EXEC.";
    } else if (const TLzCodeTemplateFamily* family = CodeTemplateFamily(format); family && GlobalFmtOpt) {
        // The order of the four templates is fixed: first line, each prefix, each suffix, last
        // suffix.
        const auto texts = CodeTemplateTexts(*GlobalFmtOpt, *family);
        frame.firstLine = ExpandTemplate(texts[0], varname);
        frame.eachPrefix = ExpandTemplate(texts[1], varname);
        frame.eachSuffix = ExpandTemplate(texts[2], varname);
        frame.lastSuffix = ExpandTemplate(texts[3], varname);
    }
    return frame;
}

std::u16string EscapeCodeLine(std::u16string_view line, TOutputFmt format, std::u16string_view eachPrefix)
{
    // Embedded SQL stands in the source directly and not in a string literal, so escaping would
    // change the statement.
    if (format == ofproc || format == ofprocobol || !IsCodeLanguageFormat(format))
        return std::u16string(line);
    // The quote comes from the expanded prefix, so a template that opens its literal with the
    // other quote character gets that one escaped.
    const char16_t quote = LiteralQuote(format, eachPrefix);
    // Languages whose literals know no escape character: the quote is doubled (VB, Pascal, and
    // C#'s verbatim @"...").
    const bool verbatim = format == ofvb || format == ofvbsbd || format == ofpascal ||
                          ((format == ofCsharp || format == ofCsharpsbd) && eachPrefix.size() >= 2 &&
                           eachPrefix[eachPrefix.size() - 2] == u'@');
    std::u16string out;
    out.reserve(line.size() + line.size() / 8);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (c == quote) {
            // The quote itself is added after the chain, so a"b becomes a""b in VB and a\"b in a
            // language with backslash escapes.
            out += verbatim ? quote : u'\\';
        } else if (!verbatim && c == u'\\') {
            out += u'\\';
        } else if (format == ofphp && quote == u'"' && c == u'$') {
            // "$name" and "{$name}" would interpolate in a double-quoted PHP string.
            out += u'\\';
        } else if (format == ofvc && c == u'?' && i + 1 < line.size() && line[i + 1] == u'?') {
            // "??x" would be a trigraph in C.
            out += u"?\\";
            continue;
        }
        out += c;
    }
    return out;
}

std::u16string WrapCodeLanguageLines(const std::u16string& text, TOutputFmt format, TSqlStatementType type, int pnum)
{
    if (!IsCodeLanguageFormat(format))
        return text;
    // One frame serves the whole statement, and its prefix also goes to EscapeCodeLine, so the
    // escaping matches the literal that was opened.
    const TLzCodeFrame frame = CodeFrame(format, CodeVariableName(pnum), type);
    const std::vector<std::u16string_view> lines = Lines(text);
    std::u16string out;
    out.reserve(text.size() + lines.size() * (frame.eachPrefix.size() + frame.eachSuffix.size() + 2) +
                frame.firstLine.size() + frame.lastSuffix.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0)
            out += frame.firstLine;
        out += frame.eachPrefix;
        out += EscapeCodeLine(lines[i], format, frame.eachPrefix);
        // The last line takes the closing suffix in place of the usual one. A statement of a
        // single line therefore gets both firstLine and lastSuffix, and an empty text gets no
        // frame at all.
        out += i + 1 == lines.size() ? frame.lastSuffix : frame.eachSuffix;
        // Output lines end in CR LF whatever break the input used.
        out += u"\r\n";
    }
    return out;
}

// Works on double-hyphen comment tokens and changes their text in place, for ofvb only. Both
// tokens must belong to the same list, as the positions of first and last bound the walk through
// first's container.
void EscapeStringLiterals(TSourceToken* first, TSourceToken* last, TOutputFmt format)
{
    if (format != ofvb || !first || !last || !first->Container)
        return;
    TSourceTokenList& list = *first->Container;
    for (int i = first->posinlist; i >= 0 && i <= last->posinlist && i < list.Count(); ++i) {
        TSourceToken* t = list[i];
        if (t->TokenType != ttDoublehyphenComment)
            continue;
        // The token before may lie outside the range, since a statement's first token can follow
        // another statement on the same line. A comment at the very start of the list has none and
        // needs no break.
        const TSourceToken* before = i > 0 ? list[i - 1] : nullptr;
        // A comment already moved to a line of its own is left as it is, so the step may run
        // twice on one statement (the facade's writer and a host's own call).
        if (before && before->TokenType != ttReturn && !std::u16string_view(t->AsText()).starts_with(u"\r\n"))
            t->SetAsText(u"\r\n" + std::u16string(t->AsText()));
    }
}

namespace {

// Digits of the numbers: by the count of lines, 10 from ten million lines on.
int NumberWidth(std::size_t lines)
{
    // 9 lines give width 1, 10 give 2 and 1,000,000 give 7, where the loop stops; from 10,000,000
    // lines on the width jumps to 10.
    int width = 1;
    for (std::size_t limit = 10; width < 7 && lines >= limit; limit *= 10)
        ++width;
    return lines >= 10000000 ? 10 : width;
}

// Pads with zeros to the given width: index 4 at width 3 gives 005, or 004 when counting from 0.
// The caller must have checked that GlobalFmtOpt is set.
std::u16string Numbered(std::size_t index, int width)
{
    const bool zeroBased = GlobalFmtOpt->linenumber_0_based();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*zu", width, zeroBased ? index : index + 1);
    const std::string s(buf);
    return std::u16string(s.begin(), s.end());
}

// substr cuts the length to what is there, so a line shorter than the prefix simply compares
// unequal.
bool StartsWith(std::u16string_view s, std::u16string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// These markers are compared character for character with the formatted text, so they must match
// the breaks written there exactly.
constexpr std::u16string_view kHtmlBreak = u"<br/>";
constexpr std::u16string_view kRtfParagraph = u"\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0";
constexpr std::u16string_view kRtfLine = u"\\line ";

}  // namespace

std::u16string AddLineNumbers(const std::u16string& text, TOutputFmt format)
{
    if (!GlobalFmtOpt || IsCodeLanguageFormat(format) || text.empty())
        return text;
    const std::vector<std::u16string_view> lines = Lines(text);
    const int width = NumberWidth(lines.size());
    // Margins are counts of spaces, turned into the markup of the target format so that they
    // survive in HTML and RTF.
    const std::u16string left = SpacesForOutputFmt(GlobalFmtOpt->linenumber_leftmargin(), format);
    const std::u16string right = SpacesForOutputFmt(GlobalFmtOpt->linenumber_rightmargin(), format);
    const TLzHighlighterAttributes* number = GlobalFmtOpt->HighlightingElements(sfkNumber);
    std::u16string out;
    out.reserve(text.size() + lines.size() * (width + left.size() + right.size() + 2));
    std::size_t rtfCount = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string_view line = lines[i];
        if (IsHtmlFormat(format)) {
            const std::u16string mark = left + number->GetHtmlStart(format) + HtmlEscapeText(Numbered(i, width)) +
                                        number->GetHtmlEnd(format) + right;
            if (i == 0)
                out += mark + std::u16string(line);
            else if (StartsWith(line, kHtmlBreak))
                out += std::u16string(kHtmlBreak) + mark + std::u16string(line.substr(kHtmlBreak.size()));
            else
                out += line;
        } else if (IsRtfFormat(format)) {
            // The paragraph settings are accepted anywhere in the line, as other RTF text may come
            // before them, but a \line marker counts only at the start. The number goes right
            // behind the marker, where the visible line begins.
            const std::size_t at = line.find(kRtfParagraph);
            const std::size_t head = at != std::u16string_view::npos ? at + kRtfParagraph.size()
                                     : StartsWith(line, kRtfLine) ? kRtfLine.size()
                                                                  : std::u16string_view::npos;
            if (head == std::u16string_view::npos) {
                out += line;
            } else {
                out += line.substr(0, head);
                // The counter moves only when a number is written, so RTF header lines use none up
                // and the first visible line gets the first number.
                out += left + number->GetRTFStart(format) + RtfEscapeText(Numbered(rtfCount++, width)) + right;
                out += line.substr(head);
            }
        } else {
            out += left + Numbered(i, width) + right + std::u16string(line);
        }
        out += u"\r\n";
    }
    return out;
}
