/*
 * Writes tokens, blanks and line breaks into a caller's buffer as plain text, HTML or RTF.
 * p3_outputtoken settles case and indentation, then passes the token to a markup renderer, to
 * p3_outputstr or straight to the buffer. In compact mode p3_outputstr counts the line width and
 * folds lines, and it and the blank and break methods call each other. They share the buffer, the
 * width counter and LastTextChar, which follows the written text where the buffer's end may be
 * markup.
 */
#include "core/TokenTextEmitter.h"

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/MarkupRenderers.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"

std::u16string LineBreaksForOutputFmt(int count, TOutputFmt f)
{
    std::u16string one = kLzCrLf;
    if (IsHtmlFormat(f))
        one += u"<br/>";
    else if (IsRtfFormat(f))
        one += u"\\line ";
    std::u16string r;
    for (int i = 0; i < count; ++i)
        r += one;
    return r;
}

std::u16string SpacesForOutputFmt(int count, TOutputFmt f)
{
    if (count <= 0)
        return {};
    std::u16string r;
    if (IsHtmlFormat(f)) {
        // HTML shows a row of ordinary blanks as one, so each is written as an entity.
        for (int i = 0; i < count; ++i)
            r += u"&nbsp;";
        return r;
    }
    if (f == ofrtf) {
        // Blanks in the size of the line comment element, whatever piece came before.
        const int size = GlobalFmtOpt ? GlobalFmtOpt->HighlightingElements(sfkComment_dh)->Size() : 10;
        // RTF gives font sizes in half points, so size 10 is written as 20.
        const std::string prefix = "\\plain\\f0\\fs" + std::to_string(size * 2) + " ";
        r.assign(prefix.begin(), prefix.end());
    }
    r.append(static_cast<std::size_t>(count), u' ');
    return r;
}

namespace {

bool HasLineBreak(std::u16string_view s) { return s.find(u'\n') != std::u16string_view::npos; }

bool IsCompactUgly() { return GlobalFmtOpt && GlobalFmtOpt->CompactMode() == cpmugly; }

}  // namespace

bool IsLineCommentToken(const TSourceToken* token)
{
    // A token of this type whose whole text is ";" does not count as a comment.
    return token->TokenType == ttDoublehyphenComment && token->SourceCode != u";";
}

TLzTokenTextEmitter::TLzTokenTextEmitter(std::u16string* buffer, int* widthCounter, TDbVendor vendor,
                                         TColumnFunc column)
    : HtmlRenderer(p3_outputtokenhtml),
      RtfRenderer(p3_outputtokenrtf),
      FBuffer(buffer),
      FWidth(widthCounter),
      FVendor(vendor),
      FColumn(std::move(column))
{
}

bool TLzTokenTextEmitter::EndsWithBlank(TOutputFmt f) const
{
    // Markup ends in its own blanks ("\\line "); what counts is the text written.
    if (IsHtmlFormat(f) || IsRtfFormat(f))
        return LastTextChar == u' ';
    return !FBuffer->empty() && FBuffer->back() == u' ';
}

void TLzTokenTextEmitter::p3_outputlinebreak(int count, TOutputFmt f)
{
    // Compact mode has to take the long way, because p3_outputstr may turn the break into a blank.
    if (count > 0 && f == ofSql && !IsCompactUgly()) {
        // The plain text's breaks go straight into the buffer: no text of their own.
        for (int i = 0; i < count; ++i)
            FBuffer->append(kLzCrLf, 2);
        LastTextChar = u'\n';
        return;
    }
    p3_outputstr(LineBreaksForOutputFmt(count, f), count, true, f, true);
}

void TLzTokenTextEmitter::p3_outputspace(int count, TOutputFmt f, bool indentation)
{
    // In compact mode any count becomes one blank, and p3_outputstr drops it if the output already
    // ends in one.
    if (IsCompactUgly()) {
        p3_outputstr(u" ", 1, true, f, false);
        LastTextChar = u' ';
        return;
    }
    const int tabSize = GlobalFmtOpt ? GlobalFmtOpt->TabSize() : 0;
    if (indentation && GlobalFmtOpt && GlobalFmtOpt->UseTab() && (f == ofSql || IsCodeLanguageFormat(f))) {
        // A tab size below 1 means no tab conversion.
        if (tabSize >= 1) {
            // An indentation of 10 with tab size 4 gives two tabs and two blanks. The inner call
            // passes false for indentation, so it cannot come back here.
            const int tabs = count / tabSize;
            if (tabs > 0)
                p3_outputstr(std::u16string(static_cast<std::size_t>(tabs), u'\t'), count, true, f, false);
            p3_outputspace(count % tabSize, f, false);
            return;
        }
    }
    if (count <= 0)
        return;
    if (f == ofSql && count == 1)
        FBuffer->push_back(u' ');  // the common blank between two tokens
    else if (f == ofSql)
        FBuffer->append(static_cast<std::size_t>(count), u' ');
    else
        p3_outputstr(SpacesForOutputFmt(count, f), count, true, f, false);
    LastTextChar = u' ';
}

void TLzTokenTextEmitter::p3_outputstr(const std::u16string& text, int width, bool breakable, TOutputFmt f,
                                        bool linebreak)
{
    // Outside compact mode, and in formats that keep the layout, width and breakable have no
    // effect and the counter stays as it is.
    if (!IsCompactUgly() || IsKeepLayoutFormat(f)) {
        *FBuffer += text;
        if (linebreak && !text.empty())
            LastTextChar = u'\n';
        return;
    }
    if (linebreak) {
        // A counter of 0 means that the line has nothing on it yet; only then is the break itself
        // written.
        if (*FWidth != 0) {
            // Breaks inside a line turn into blanks: the text flows on.
            p3_outputspace(1, f, false);
            return;
        }
        if (!(text == u" " && EndsWithBlank(f)))
            *FBuffer += text;
        if (!text.empty())
            LastTextChar = u'\n';
        return;
    }
    const int lineWidth = GlobalFmtOpt ? GlobalFmtOpt->LineWidth() : 999;
    // The counter has to be 0 before the break is asked for, or the call would come back here and
    // write a blank instead. With a limit of 80 and 75 used, a width of 8 starts a new line and
    // leaves the counter at 8, while a width of 5 still fits. Text that is not breakable runs past
    // the limit.
    if (*FWidth + width > lineWidth && breakable) {
        *FWidth = 0;
        p3_outputlinebreak(1, f);
        *FWidth = width;
    } else {
        *FWidth += width;
    }
    if (!(text == u" " && EndsWithBlank(f)))
        *FBuffer += text;
}

void TLzTokenTextEmitter::ReindentToken(TSourceToken* token)
{
    const int column = FColumn ? FColumn(token) : 0;
    // The shifted text stays in the token. Without a column function the indent is 0.
    token->SourceCode = IndentLines(token->SourceCode, column);
}

void TLzTokenTextEmitter::p3_outputtoken(TSourceToken* token, TOutputFmt f, bool applyCase)
{
    if (!token)
        return;
    const bool cased = applyCase && !IsKeepLayoutWithoutCaseFormat(f) && !IsCaseProtectedToken(token);
    const bool markup = IsHtmlFormat(f) || IsRtfFormat(f);
    const bool ugly = IsCompactUgly();
    // The markup renderers and the compact mode read the token's text, so the case goes into it;
    // the plain formats write the case straight into the output below.
    if (cased && (markup || ugly))
        ApplyTokenCase(token);

    // Only text with a line feed has further lines to shift; a block comment in unparsed text
    // keeps its layout.
    const bool multiLineComment =
        token->TokenType == ttSlashStarComment && !token->isInUnparsedText && HasLineBreak(token->SourceCode);
    const bool reformattedSql =
        token->TokenType == ttSQString && (token->MyTag & 2) != 0 && HasLineBreak(token->SourceCode);
    // Set before the writing, as a renderer adds markup around the text. In compact mode a line
    // comment becomes a block comment, whose last character is the slash.
    if (!token->SourceCode.empty())
        LastTextChar = ugly && IsLineCommentToken(token) ? u'/' : token->SourceCode.back();
    if (markup) {
        if (multiLineComment || reformattedSql)
            ReindentToken(token);
        const TMarkupRenderer& renderer = IsHtmlFormat(f) ? HtmlRenderer : RtfRenderer;
        if (renderer) {
            renderer(*this, token, f);
            return;
        }
        // Width 0 and not breakable: without a renderer the text neither fills nor folds a compact
        // line.
        p3_outputstr(token->SourceCode, 0, false, f, token->TokenType == ttReturn);
        return;
    }

    if (ugly) {
        if (IsLineCommentToken(token)) {
            // A comment cannot end the line in compact output.
            const std::u16string text = u"/* " + token->SourceCode + u" */";
            // Only the last line of a text with several lines takes up room on the current output
            // line.
            p3_outputstr(text, LastLineLength(text), true, f, false);
        } else {
            p3_outputstr(token->SourceCode, LastLineLength(token->SourceCode), p3_isbreakabletoken(token), f, false);
        }
        return;
    }

    if (multiLineComment || reformattedSql)
        ReindentToken(token);
    if (cased) {
        AppendTokenInCase(*FBuffer, token);
        // Read back from the buffer, since the case may have changed the last letter while
        // SourceCode keeps the typed one.
        if (!token->SourceCode.empty())
            LastTextChar = FBuffer->back();
    } else {
        FBuffer->append(token->SourceCode.view());
    }
}

// Tells whether a compact line may be folded in front of this token.
bool TLzTokenTextEmitter::p3_isbreakabletoken(const TSourceToken* token)
{
    if (!token)
        return true;
    switch (token->TokenType) {
    case ttReturn:
    case ttWhiteSpace:
    case ttSlashStarComment:
    case ttDoublehyphenComment:
        return true;
    default:
        break;
    }
    TSourceTokenList* list = token->Container;
    if (!list || token->posinlist < 0)
        return true;
    // No fold between a minus and the next solid token, even with blanks between them.
    TSourceToken* prev = list->NextSolidToken(token->posinlist, -1, false);
    if (prev && prev->TokenType == ttMinus)
        return false;
    // Looks back to the nearest blank or return. A dot on the way holds the stretch together: in
    // "t.a+b" neither a, + nor b may start a new line.
    for (int i = token->posinlist - 1; i >= 0; --i) {
        const TSourceToken* t = list->GetItem(i);
        if (t->TokenType == ttDot)
            return false;
        if (t->TokenType == ttReturn || t->TokenType == ttWhiteSpace)
            break;
    }
    return true;
}
