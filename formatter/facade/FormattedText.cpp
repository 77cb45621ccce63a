// The output check scans the written text one match at a time (TCustomKorvel::ScanTokens, the
// scanner answering TLzScannedToken records through one function pointer) and compares each
// against the next input token in place: no second token list, no token objects. Only blanks and
// line breaks are passed over. Literals and delimited names ("quoted", [bracketed], {braced}) must
// match exactly, since no case option re-cases them; keywords and plain names match without
// regard to letter case. A text the scanner cannot read to its end fails.
//
// The writer puts a word's letter case straight into the output (AppendTokenInCase) rather than
// into the token; only the markup and compact formats, whose renderers read the token's text,
// re-case the token itself. The plain text outside compact mode (nearly every token of a script)
// takes its own road, WritePlainLaidOutToken, which reads the compact and tab options once per
// statement; re-indented comments and literals, tab indentation and the break after a line
// comment go through the general road (WriteLaidOutToken -> OutToken -> the emitter), which every
// other format takes.
#include "facade/FormattedText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/MarkupRenderers.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "core/CodeLanguageOutput.h"
#include "model/ScannedToken.h"
#include "core/SyntaxError.h"
#include "model/TokenComparer.h"

namespace {

bool RemoveComments() { return GlobalFmtOpt && GlobalFmtOpt->remove_comment(); }

std::u16string ToU16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// What follows the last line break (a markup break reads as one).
std::u16string LastLineOf(const std::u16string& s)
{
    const std::size_t brk = s.find_last_of(u"\r\n");
    return brk == std::u16string::npos ? s : s.substr(brk + 1);
}

// Nothing but blanks and control characters.
bool IsBlankText(std::u16string_view s)
{
    for (char16_t c : s)
        if (c > u' ')
            return false;
    return true;
}

}  // namespace


namespace lzcheck {

namespace {

bool IsCheckBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Equal once blanks and line breaks are left out of both, compared in place.
bool SameIgnoringBlanks(std::u16string_view a, std::u16string_view b)
{
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && IsCheckBlank(a[i]))
            ++i;
        while (j < b.size() && IsCheckBlank(b[j]))
            ++j;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (a[i++] != b[j++])
            return false;
    }
}

}  // namespace

// SameCheckedText's rules for a text that came back changed (`match` is not Same).
bool SameChangedText(const TSourceToken* in, std::u16string_view text, std::u16string_view out, TTextMatch match)
{
    if (match == TTextMatch::AsciiCaseOnly)
        return !IsCaseProtectedToken(in);
    switch (in->TokenType) {
    case ttSQString:
        return (in->MyTag & 2) != 0 && SameIgnoringBlanks(text, out);
    case ttDQString:
    case ttDBString:
    case ttBRString:
        return false;
    case ttSlashStarComment:
    case ttDoublehyphenComment:
        return SameIgnoringBlanks(text, out);
    default:
        break;
    }
    return !IsCaseProtectedToken(in) && SameTextIgnoringWhitespace(text, out, true);
}

std::u16string PositionText(int line, int column, std::u16string_view text)
{
    return u"(" + ToU16(std::to_string(line)) + u"," + ToU16(std::to_string(column)) + u")" + std::u16string(text);
}

std::u16string PositionText(const TSourceToken* t) { return PositionText(t->XPosition, t->YPosition, t->SourceCode); }

}  // namespace lzcheck

using lzcheck::IsEndOfInput;
using lzcheck::IsOracleHint;

int TPPTokenComparer::Finish()
{
    if (fStopped)
        return fResult;
    while (const TSourceToken* in = NextChecked()) {
        if (!lzcheck::SameCheckedText(in, {})) {
            fMsg = lzcheck::PositionText(in);
            return -1;
        }
    }
    return fResult;
}

// The two differences, out of line: the comparison of a token that matches, nearly every one,
// keeps its registers to itself.
void TPPTokenComparer::Beyond(int line, int column, std::u16string_view text)
{
    fMsg = lzcheck::PositionText(line, column, text);
    fResult = -1;
}

void TPPTokenComparer::Changed(const TSourceToken* in)
{
    fMsg = lzcheck::PositionText(in);
    fResult = -1;
    fStopped = true;
}

TLzFormattedTextWriter::TLzFormattedTextWriter(TDbVendor vendor)
    : FDbVendor(vendor),
      FEmitter(&p4_goutputstr, &p4_glinewidth, vendor, [this](TSourceToken* token) { return OutputColumn(token); })
{
}

int TLzFormattedTextWriter::TokenColumn(TSourceToken* token) { return LzTokenColumn(token, nullptr); }

int TLzFormattedTextWriter::OutputColumn(TSourceToken* token) const
{
    // A multi-line comment is re-indented to where it really starts: the text written so far
    // says so even when an earlier comment on the line was re-indented already.
    // The markup formats count the text a reader sees, so they lay out as the plain text does.
    const bool markup = IsHtmlFormat(FOutFmt) || IsRtfFormat(FOutFmt);
    if (FOutFmt != ofSql && !markup)
        return TokenColumn(token);
    const int tabWidth = GlobalFmtOpt && GlobalFmtOpt->TabSize() >= 1 ? GlobalFmtOpt->TabSize() : 1;
    int column = 0;
    auto lastLine = [&](std::u16string_view text) {
        const std::size_t brk = text.find_last_of(u"\r\n");
        const std::size_t from = brk == std::u16string_view::npos ? 0 : brk + 1;
        const std::u16string line = markup ? LastLineOf(MarkupToPlainText(std::u16string(text.substr(from)), FOutFmt))
                                           : std::u16string(text.substr(from));
        for (char16_t c : line)
            column += c == u'\t' ? tabWidth : 1;
        return brk != std::u16string_view::npos;
    };
    if (!lastLine(p4_goutputstr))
        lastLine(FDoneText);
    return column;
}

int TLzFormattedTextWriter::TokenLayoutLength(const TSourceToken* token) { return token ? token->p3_tokenlength() : 0; }

bool TLzFormattedTextWriter::IsPPCheckSkipped()
{
    return GlobalFmtOpt && (GlobalFmtOpt->SortDeclareVars() || GlobalFmtOpt->expr_remove_redundant_brackets());
}

void TLzFormattedTextWriter::AppendToText(TLzTextBlockRef& text, std::u16string_view more)
{
    TLzTextBlock* block = text.Get();
    const std::size_t size = block ? block->Size() : 0;
    if (block && size + more.size() <= block->Capacity()) {
        block->AppendInPlace(more);
        return;
    }
    // Out of room: a block twice the size takes the text so far, so appending stays linear.
    TLzTextBlock* grown = TLzTextBlock::Make(text.View(), std::max(size + more.size(), size * 2 + 256));
    grown->AppendInPlace(more);
    text = TLzTextBlockRef(grown);
}

std::u16string TLzFormattedTextWriter::GenerateFormattedSql(TOutputFmt pouttype, TSourceTokenList& tokens,
                                                            const std::vector<TSimpleStmt>& statements,
                                                            std::u16string_view inputText,
                                                            TLzSyntaxErrorList* errors)
{
    return std::u16string(GenerateFormattedText(pouttype, tokens, statements, inputText, errors).View());
}

TLzTextBlockRef TLzFormattedTextWriter::GenerateFormattedText(TOutputFmt pouttype, TSourceTokenList& tokens,
                                                              const std::vector<TSimpleStmt>& statements,
                                                              std::u16string_view inputText,
                                                              TLzSyntaxErrorList* errors)
{
    // The text is written into a block of its own, which the output check's scanner reads in
    // place; the windowed run writes through the same two steps.
    BeginFormattedText(pouttype, tokens, IsBlankText(inputText), inputText.size());
    if (statements.empty() && !FInputBlank)
        AppendToText(FFormattedSqlText, inputText);
    const int n = static_cast<int>(statements.size());
    for (int i = 0; i < n; ++i) {
        WriteFormattedStatement(statements[static_cast<std::size_t>(i)], i == 0, i == n - 1, i);
        if (IsCodeLanguageFormat(pouttype) && i < n - 1)
            AppendToText(FFormattedSqlText, u"\r\n\r\n");
    }
    p4_goutputstr.clear();
    p4_goutputstr.shrink_to_fit();

    if (pouttype == ofSql) {
        std::u16string msg;
        if (ValidatePPText(msg) != 0 && errors)
            errors->Add(spPpDifferenceText, u"", u"pp check error:" + msg, 0, 0);
    }
    // The rare rewrites of the whole text work on a string.
    std::u16string framed;
    bool rewritten = false;
    if (GlobalFmtOpt && GlobalFmtOpt->linenumber_enabled() && !IsCodeLanguageFormat(pouttype)) {
        framed = AddLineNumbers(std::u16string(FFormattedSqlText.View()), pouttype);
        rewritten = true;
    }
    if (IsHtmlSpanFormat(pouttype) || IsHtmlFontFormat(pouttype)) {
        const std::u16string body = rewritten ? std::move(framed) : std::u16string(FFormattedSqlText.View());
        if (IsHtmlSpanFormat(pouttype))
            framed = u"<div><span style=\"font-family: " + GlobalFmtOpt->HighlightingFontname() + u"; font-size: " +
                     ToU16(std::to_string(GlobalFmtOpt->HighlightingFontsize())) + u"pt;\">\r\n" + body +
                     u"</span></div>";
        else
            framed = u"<font face=\"" + GlobalFmtOpt->HighlightingFontname() + u"\" size=\"" +
                     ToU16(std::to_string(GlobalFmtOpt->HighlightingFontsize2())) + u"\">\r\n" + body + u"</font>";
        rewritten = true;
    }
    if (rewritten)
        FFormattedSqlText = TLzTextBlockRef(TLzTextBlock::Make(framed, framed.size() + 2));
    // The text is handed over, not copied: it is the size of the whole script.
    return std::move(FFormattedSqlText);
}

void TLzFormattedTextWriter::BeginFormattedText(TOutputFmt pouttype, TSourceTokenList& tokens, bool inputBlank,
                                                std::size_t sizeHint)
{
    FTokens = &tokens;
    FOutFmt = pouttype;
    FInputBlank = inputBlank;
    FPrevStatementEnd = nullptr;
    FBreaksAfterPrev = 0;
    FAfterLineComment = false;
    // Layout adds blanks and line breaks: twice the input is room enough for most scripts, and
    // the pages of room never written cost nothing.
    FFormattedSqlText = TLzTextBlockRef(TLzTextBlock::Make({}, sizeHint * 2 + 256));
    FCaseRoads.Reset();
}

void TLzFormattedTextWriter::WriteFormattedStatement(const TSimpleStmt& statement, bool first, bool last, int num)
{
    ClearStatementOutput();
    FDoneText = FFormattedSqlText.View();
    WriteStatementText(statement, FOutFmt, first, last, num);
    FDoneText = {};
    AppendToText(FFormattedSqlText, p4_goutputstr);
}

int TLzFormattedTextWriter::CheckWrittenText(std::size_t& fromOffset, int& fromToken, int toToken, bool last,
                                             const TCheckPieceScanner& scan, std::u16string& pmsg)
{
    if (IsPPCheckSkipped() || FInputBlank)
        return 0;
    const std::u16string_view written = FFormattedSqlText.View();
    if (written.empty() && last) {
        pmsg = u"formatted sql text is empty";
        return -1;
    }
    const std::size_t start = std::min(fromOffset, written.size());
    // A scanner drops a byte-order mark at the start of its text: one there is no piece start.
    if (start < written.size() && written[start] == u'\xFEFF') {
        pmsg = u"byte-order mark at a piece start";
        return -1;
    }
    // The scanner reads the piece in place, from its start in the written text.
    std::size_t end = 0;
    const int r = CompareScannedPiece(*FTokens, fromToken, toToken, last, FFormattedSqlText, start, end, scan,
                                      RemoveComments(), pmsg);
    fromOffset += end;
    return r;
}

TLzTextBlockRef TLzFormattedTextWriter::EndFormattedText()
{
    p4_goutputstr.clear();
    p4_goutputstr.shrink_to_fit();
    return std::move(FFormattedSqlText);
}

void TLzFormattedTextWriter::OutBreaks(int count, TOutputFmt f)
{
    if (count <= 0)
        return;
    FEmitter.p3_outputlinebreak(count, f);
    FAfterLineComment = false;
}

void TLzFormattedTextWriter::OutSpaces(int count, TOutputFmt f, bool indentation)
{
    if (count > 0)
        FEmitter.p3_outputspace(count, f, indentation);
}

void TLzFormattedTextWriter::OutToken(TSourceToken* t, TOutputFmt f)
{
    // Text that is written as typed keeps its letters too: an unformatted region, and a statement
    // that could not be parsed (unless the format itself asks for case changes).
    // SQL*Plus command lines too: they name files and hold text to print, in which case matters.
    const bool asTyped = t->isKeepLayout || t->insqlpluscmd || (FWritingUnparsed && !IsKeepLayoutFormat(f)) ||
                         (t->MyTag & TSourceToken::kKeepsLetters) != 0;
    // The markup formats judge by the text written, not by the markup after it.
    const bool markup = IsHtmlFormat(f) || IsRtfFormat(f);
    if (!IsKeepLayoutFormat(f) && !p4_goutputstr.empty() && !t->SourceCode.empty() &&
        (!markup || FEmitter.LastTextChar != 0)) {
        const char16_t last = markup ? FEmitter.LastTextChar : p4_goutputstr.back();
        // Tokens the layout puts side by side must still read back as the same tokens; a line
        // comment that trails code is set apart from it by a blank, as it was typed.
        const bool trailingComment = t->TokenType == ttDoublehyphenComment && !asTyped && last != u' ' &&
                                     last != u'\t' && last != u'\n' && last != u'\r';
        const bool glued = (t->MyTag & TSourceToken::kGluedToPrevious) != 0;
        if (trailingComment || (!glued && LzTokensRunTogether(last, t->SourceCode.front())))
            FEmitter.p3_outputspace(1, f, false);
    }
    FEmitter.p3_outputtoken(t, f, !asTyped);
    if (IsLineCommentToken(t))
        FAfterLineComment = GlobalFmtOpt->CompactMode() != cpmugly;  // compact mode writes it as /* */
    else if (FAfterLineComment && (t->TokenType == ttReturn || t->SourceCode.find(u'\n') != std::u16string::npos))
        FAfterLineComment = false;  // (a text is searched only while there is something to end)
}

int TLzFormattedTextWriter::CurrentLineIndent() const
{
    const std::size_t lineStart = p4_goutputstr.find_last_of(u'\n');
    const std::size_t from = lineStart == std::u16string::npos ? 0 : lineStart + 1;
    const std::u16string line = LastLineOf(MarkupToPlainText(p4_goutputstr.substr(from), FOutFmt));
    int indent = 0;
    const int tabSize = GlobalFmtOpt->TabSize() > 0 ? GlobalFmtOpt->TabSize() : 1;
    for (char16_t c : line) {
        if (c == u' ')
            ++indent;
        else if (c == u'\t')
            indent += tabSize;
        else
            break;
    }
    return indent;
}

bool TLzFormattedTextWriter::BreakAfterLineComment(TOutputFmt f)
{
    if (!FAfterLineComment)
        return false;
    const int indent = CurrentLineIndent();
    OutBreaks(1, f);
    OutSpaces(indent, f, true);
    FBreaksAfterPrev = 1;
    return true;
}

void TLzFormattedTextWriter::WriteLaidOutToken(TSourceToken* t, TOutputFmt f, bool breakBefore, bool spaceAfter)
{
    const int lbb = t->pp_linebreakbefore();
    const int lineBreakComment = IsCommentTokenType(t->TokenType) ? lbb - FBreaksAfterPrev : 0;
    if (breakBefore && lbb > 0 && FBreaksAfterPrev == 0)
        OutBreaks(lbb, f);
    else if (breakBefore && FBreaksAfterPrev > 0 && lineBreakComment > 0)
        OutBreaks(lineBreakComment, f);
    const bool forced = FAfterLineComment && BreakAfterLineComment(f);
    if (!forced && t->pp_spacebefore() > 0)
        OutSpaces(t->pp_spacebefore(), f, lbb > 0 || FBreaksAfterPrev > 0);
    OutToken(t, f);
    if (spaceAfter && t->pp_spaceafter() > 0)
        OutSpaces(t->pp_spaceafter(), f, false);
    FBreaksAfterPrev = t->pp_linebreakafter();
    OutBreaks(FBreaksAfterPrev, f);
}

// In line in both statement loops: a test for each token.
[[gnu::always_inline]] inline bool TLzFormattedTextWriter::WriteUnlaidToken(TSourceToken* t, TOutputFmt f,
                                                                            bool removeComment)
{
    if (IsWhiteTokenType(t->TokenType)) {
        if (t->isKeepLayout) {
            OutToken(t, f);
            if (t->TokenType == ttReturn)
                FBreaksAfterPrev = t->Lines();
        }
        return true;
    }
    if (removeComment && IsCommentTokenType(t->TokenType) && !IsOracleHint(t)) {
        if (t->pp_linebreakafter() > 0 && FBreaksAfterPrev == 0) {
            FBreaksAfterPrev = t->pp_linebreakafter();
            OutBreaks(FBreaksAfterPrev, f);
        }
        return true;
    }
    return false;
}

// In line in the statement loop, its one caller: nearly every token of a script comes here, and a
// call each would save and restore the loop's registers for it.
[[gnu::always_inline]] inline void TLzFormattedTextWriter::WritePlainLaidOutToken(TSourceToken* t, bool spaceAfter)
{
    // One body for the breaks, the blanks and the token: the statement output and the token's
    // fields stay at hand instead of being fetched again by a call for each piece.
    std::u16string& out = p4_goutputstr;
    auto breaks = [this, &out](int count) {
        for (int i = 0; i < count; ++i)
            out.append(kLzCrLf, 2);
        FEmitter.LastTextChar = u'\n';
        FAfterLineComment = false;
    };
    auto spaces = [this, &out](int count, bool indentation) {
        if (indentation && FPlainTabs) {
            OutSpaces(count, ofSql, true);
            return;
        }
        out.append(static_cast<std::size_t>(count), u' ');
        FEmitter.LastTextChar = u' ';
    };
    const TTokenType type = t->TokenType;
    const int lbb = t->pp_linebreakbefore();
    if (lbb > 0 && FBreaksAfterPrev == 0)
        breaks(lbb);
    else if (FBreaksAfterPrev > 0 && IsCommentTokenType(type) && lbb - FBreaksAfterPrev > 0)
        breaks(lbb - FBreaksAfterPrev);
    const bool forced = FAfterLineComment && BreakAfterLineComment(ofSql);
    if (!forced && t->pp_spacebefore() > 0)
        spaces(t->pp_spacebefore(), lbb > 0 || FBreaksAfterPrev > 0);

    // The token, as OutToken and the emitter write it in plain SQL.
    const bool asTyped =
        t->isKeepLayout || t->insqlpluscmd || FWritingUnparsed || (t->MyTag & TSourceToken::kKeepsLetters) != 0;
    const std::u16string_view text = t->SourceCode.view();
    if (!out.empty() && !text.empty()) {
        const char16_t last = out.back();
        const bool trailingComment = type == ttDoublehyphenComment && !asTyped && last != u' ' && last != u'\t' &&
                                     last != u'\n' && last != u'\r';
        // Nothing runs together with a blank or a control character before it.
        const bool glued = (t->MyTag & TSourceToken::kGluedToPrevious) != 0;
        if (trailingComment || (last > u' ' && !glued && LzTokensRunTogether(last, text.front()))) {
            out.push_back(u' ');
            FEmitter.LastTextChar = u' ';
        }
    }
    if (type == ttSlashStarComment || (type == ttSQString && (t->MyTag & 2) != 0)) {
        // Texts that may be re-indented to their column take the emitter's road.
        FEmitter.p3_outputtoken(t, ofSql, !asTyped);
    } else if (!text.empty()) {
        // Punctuation, operators and numbers have no case option: they go out as typed. For the
        // others the case their type and kind take is looked up, not worked out anew.
        if (!asTyped && HasCaseOptionKind(type, t->DBObjType))
            FCaseRoads.Append(out, t, text);
        else
            out.append(text);
        FEmitter.LastTextChar = out.back();
    }
    if (type == ttDoublehyphenComment && IsLineCommentToken(t))
        FAfterLineComment = true;  // compact mode, which writes it as /* */, takes the general road
    else if (FAfterLineComment && (type == ttReturn || t->SourceCode.find(u'\n') != std::u16string::npos))
        FAfterLineComment = false;

    if (spaceAfter && t->pp_spaceafter() > 0)
        spaces(t->pp_spaceafter(), false);
    FBreaksAfterPrev = t->pp_linebreakafter();
    if (FBreaksAfterPrev > 0)
        breaks(FBreaksAfterPrev);
}

void TLzFormattedTextWriter::WriteStatementText(const TSimpleStmt& pstmt, TOutputFmt pouttype, bool pisfirststmt,
                                                bool pislaststmt, int pnum)
{
    TSourceTokenList& tokens = *FTokens;
    TSourceToken* first = pstmt.startToken;
    TSourceToken* last = pstmt.endTokenIncludingComment;
    if (!first || !last || first->posinlist < 0 || last->posinlist < first->posinlist) {
        FPrevStatementEnd = last ? last : FPrevStatementEnd;
        return;
    }
    p4_goutputstr.clear();
    FEmitter.LastTextChar = 0;
    const bool raw = IsKeepLayoutFormat(pouttype) || pstmt.isnotParsedOrParseError;
    FWritingUnparsed = pstmt.isnotParsedOrParseError;
    const bool removeComment = RemoveComments();
    const bool plain = pouttype == ofSql && GlobalFmtOpt && GlobalFmtOpt->CompactMode() != cpmugly;
    FPlainTabs = GlobalFmtOpt && GlobalFmtOpt->UseTab() && GlobalFmtOpt->TabSize() >= 1;

    if (IsCodeLanguageFormat(pouttype))
        EscapeStringLiterals(first, last, pouttype);
    if (IsRtfFormat(pouttype) && pisfirststmt)
        WriteRtfHeader();

    // Comments that lead the text.
    if (pisfirststmt && !removeComment) {
        int from = raw ? 0 : tokens.IsCmtBefore(first);
        if (from >= 0) {
            bool firstComment = true;
            for (int i = from; i < first->posinlist; ++i) {
                TSourceToken* t = tokens[i];
                if (IsEndOfInput(t))
                    break;
                if (raw) {
                    if (t->TokenType != ttReturn)
                        BreakAfterLineComment(pouttype);
                    OutToken(t, pouttype);
                } else if (IsWhiteTokenType(t->TokenType)) {
                    if (t->isKeepLayout)
                        OutToken(t, pouttype);
                } else if (IsCommentTokenType(t->TokenType)) {
                    WriteLaidOutToken(t, pouttype, FBreaksAfterPrev == 0 && !firstComment);
                    firstComment = false;
                } else {
                    OutToken(t, pouttype);
                }
            }
        }
    }

    if (raw && !pisfirststmt) {
        if (IsKeepLayoutFormat(pouttype) && FPrevStatementEnd && FPrevStatementEnd->posinlist >= 0) {
            // The text between two statements stands as typed.
            for (int i = FPrevStatementEnd->posinlist + 1; i < first->posinlist; ++i) {
                TSourceToken* t = tokens[i];
                if (IsEndOfInput(t))
                    break;
                if (t->TokenType != ttReturn)
                    BreakAfterLineComment(pouttype);
                OutToken(t, pouttype);
                if (t->TokenType == ttReturn)
                    FBreaksAfterPrev = t->Lines();
            }
        } else if (first->pp_linebreakbefore() > 0 && FBreaksAfterPrev == 0) {
            // A statement written as typed still starts on a line of its own.
            OutBreaks(first->pp_linebreakbefore(), pouttype);
            FBreaksAfterPrev = first->pp_linebreakbefore();
        }
    }

    // The statement's tokens are read straight from the list's items: the loop changes tokens,
    // never the list.
    const int end = std::min(last->posinlist, tokens.Count() - 1);
    TSourceToken* const* const items = end >= first->posinlist ? &*tokens.begin() : nullptr;
    if (plain && !raw) {
        // Plain SQL, nearly every statement of a script: nothing of the format is asked per token.
        for (int i = first->posinlist; i <= end; ++i) {
            TSourceToken* t = items[i];
            if (IsEndOfInput(t))
                break;
            // The text does not end in a blank, as no line does.
            if (!WriteUnlaidToken(t, pouttype, removeComment))
                WritePlainLaidOutToken(t, !(pislaststmt && i == last->posinlist));
        }
    } else {
        // Every other format, and statements written as typed.
        for (int i = first->posinlist; i <= end; ++i) {
            TSourceToken* t = items[i];
            if (IsEndOfInput(t))
                break;
            if (raw) {
                if (!removeComment) {
                    if (t->TokenType != ttReturn)
                        BreakAfterLineComment(pouttype);
                    OutToken(t, pouttype);
                    if (t->TokenType == ttReturn)
                        FBreaksAfterPrev = t->Lines();
                    else if (t->TokenType != ttWhiteSpace)
                        FBreaksAfterPrev = 0;
                    continue;
                }
                if (IsCommentTokenType(t->TokenType) && !IsOracleHint(t)) {
                    if (i + 1 < tokens.Count() && tokens[i + 1]->TokenType == ttReturn && FBreaksAfterPrev > 0)
                        tokens[i + 1]->TokenStatus = tsDeletedInPP;
                    continue;
                }
                if (t->TokenType == ttReturn) {
                    if (t->TokenStatus == tsDeletedInPP)
                        continue;
                    FBreaksAfterPrev = t->Lines();
                    OutToken(t, pouttype);
                } else if (t->TokenType == ttWhiteSpace) {
                    OutToken(t, pouttype);
                } else {
                    BreakAfterLineComment(pouttype);
                    FBreaksAfterPrev = 0;
                    OutToken(t, pouttype);
                }
                continue;
            }

            if (WriteUnlaidToken(t, pouttype, removeComment))
                continue;
            if (IsCodeLanguageFormat(pouttype) && t->TokenType == ttSemicolon)
                continue;
            WriteLaidOutToken(t, pouttype, true, !(pislaststmt && i == last->posinlist));
        }
    }
    // A statement written as typed inside formatted text (a PL/SQL unit) ends its line as the
    // laid-out ones do, so that what follows starts on a line of its own.
    if (FWritingUnparsed && !IsKeepLayoutFormat(pouttype) && !pislaststmt && FBreaksAfterPrev == 0 &&
        last->pp_linebreakafter() > 0) {
        FBreaksAfterPrev = last->pp_linebreakafter();
        OutBreaks(FBreaksAfterPrev, pouttype);
    }

    if (IsCodeLanguageFormat(pouttype))
        p4_goutputstr = WrapCodeLanguageLines(p4_goutputstr, pouttype, pstmt.sqlStatementType, pnum);
    if (IsRtfFormat(pouttype) && pislaststmt)
        WriteRtfTrailer();
    FPrevStatementEnd = last;
}

void TLzFormattedTextWriter::WriteRtfHeader()
{
    const TCompactMode saved = GlobalFmtOpt->CompactMode();
    GlobalFmtOpt->SetCompactMode(cpmNone);
    auto put = [this](const std::u16string& s) { FEmitter.p3_outputstr(s, 0, false, ofrtf, false); };
    put(u"{\\rtf1\\ansi\\ansicpg0\\deff0\\deflang0\\deflangfe0");
    put(u"{\\fonttbl");
    put(u"{\\f0\\fnil\\fcharset1 " + GlobalFmtOpt->HighlightingFontname() + u";}");
    put(u"{\\f1\\fnil\\fcharset1 Times New Roman;}");
    put(u"}");
    put(u"{\\colortbl;");
    for (int e = 0; e < 34; ++e) {
        const int rgb = ElementColour ? ElementColour(e)
                                      : ColorToRGBValue(GlobalFmtOpt->HighlightingElements(
                                                                        static_cast<TLzHighlightingElement>(e))
                                                            ->Foreground());
        put(u"\\red" + ToU16(std::to_string(rgb & 0xFF)) + u"\\green" + ToU16(std::to_string((rgb >> 8) & 0xFF)) +
            u"\\blue" + ToU16(std::to_string((rgb >> 16) & 0xFF)) + u";");
    }
    put(u"}");
    put(u"\r\n\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0");
    GlobalFmtOpt->SetCompactMode(saved);
}

void TLzFormattedTextWriter::WriteRtfTrailer() { FEmitter.p3_outputstr(u"}", 0, false, ofrtf, false); }

int TLzFormattedTextWriter::ValidatePPText(std::u16string& pmsg)
{
    if (IsPPCheckSkipped() || FInputBlank)
        return 0;
    if (FFormattedSqlText.View().empty()) {
        pmsg = u"formatted sql text is empty";
        return -1;
    }
    if (!FTokens || (!CheckTokens && !CheckScanner && !CheckLexer)) {
        pmsg = u"no scanner for the output check";
        return -1;
    }
    if (CheckTokens)
        return CompareScannedText(*FTokens, FFormattedSqlText, CheckTokens, RemoveComments(), pmsg);
    TPPTokenComparer comparer(*FTokens, RemoveComments(), pmsg);
    try {
        if (CheckScanner) {
            CheckScanner(FFormattedSqlText, [&comparer](const TSourceToken& t) { return comparer.Feed(t); });
        } else {
            TSourceTokenList output(true);
            try {
                CheckLexer(std::u16string(FFormattedSqlText.View()), output);
            } catch (...) {
                // The tokens read so far are compared.
            }
            for (const TSourceToken* t : output)
                if (!comparer.Feed(*t))
                    break;
        }
    } catch (...) {
        // The tokens read so far are compared: a failure turns into a difference.
    }
    return comparer.Finish();
}

int TLzFormattedTextWriter::ComparePPTokens(const TSourceTokenList& input, const TSourceTokenList& output,
                                            bool removeComment, std::u16string& pmsg)
{
    TPPTokenComparer comparer(input, removeComment, pmsg);
    for (const TSourceToken* t : output)
        if (!comparer.Feed(*t))
            break;
    return comparer.Finish();
}

int TLzFormattedTextWriter::CompareScannedText(const TSourceTokenList& input, const TLzTextBlockRef& output,
                                               const TCheckTokenScanner& scan, bool removeComment,
                                               std::u16string& pmsg)
{
    // The whole text is the last piece of a check that starts at the first token.
    int fromToken = 0;
    std::size_t end = 0;
    const TCheckPieceScanner whole = [&scan](const TLzTextBlockRef& text, std::size_t, bool, TPPTokenComparer& each) {
        scan(text, each);
        return text.View().size();
    };
    return CompareScannedPiece(input, fromToken, input.Count(), true, output, 0, end, whole, removeComment, pmsg);
}

int TLzFormattedTextWriter::CompareScannedPiece(const TSourceTokenList& input, int& fromToken, int toToken, bool last,
                                                const TLzTextBlockRef& text, std::size_t start, std::size_t& pieceEnd,
                                                const TCheckPieceScanner& scan, bool removeComment,
                                                std::u16string& pmsg)
{
    const auto begin = input.begin();
    const int to = last ? input.Count() : std::min(toToken, input.Count());
    TPPTokenComparer comparer(begin + std::min(fromToken, to), begin + to, removeComment, pmsg);
    std::string failure;
    pieceEnd = 0;
    try {
        pieceEnd = scan(text, start, last, comparer);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "the written text could not be scanned";
    }
    // Before the last piece the input tokens not reached wait for the text written next.
    const int result = last ? comparer.Finish() : comparer.Result();
    fromToken = static_cast<int>(comparer.Next() - begin);
    if (result == 0 && !failure.empty()) {
        pmsg = ToU16(failure);
        return -1;
    }
    return result;
}
