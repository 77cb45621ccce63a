#include "facade/LayoutPasses.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "core/TokenTextEmitter.h"
#include "model/TokenCodes.h"

namespace {

bool IsBlankOrBreak(const TSourceToken* t) { return t->TokenType == ttReturn || t->TokenType == ttWhiteSpace; }

// Sets a token's own break-after. The setter hands the break on to a comment that follows on the
// same line; where the passes know better (the comment is after a line break of the input, or the
// mark is being cleared), that comment is shown as standing on its own line for the duration.
void SetOwnBreakAfter(TSourceToken* t, int v)
{
    TSourceToken* next = t->NextSolidToken(1, true);
    const bool sameLineComment = next && IsCommentTokenType(next->TokenType) && next->pp_linebreakbefore() <= 0;
    if (sameLineComment)
        next->Setpp_linebreakbefore(1);
    t->Setpp_linebreakafter(v);
    if (sameLineComment)
        next->Setpp_linebreakbefore(0);
}

bool IsCommandToken(const TSourceToken* t)
{
    // The "/" that ends a PL/SQL unit is such a line too (the splitter re-types it).
    return t->insqlpluscmd || t->TokenType == ttsqlpluscmd || t->TokenCode == TC_SQLPLUSCMD ||
           t->TokenType == ttSTMT_DELIMITER;
}

TEmptyLinesOption EmptyLinesOption() { return GlobalFmtOpt ? GlobalFmtOpt->EmptyLines() : eloRemove; }

}  // namespace

bool TLzLayoutPasses::IsNoFormatMarker(const std::u16string& commentText, bool begin)
{
    std::size_t i = 0;
    while (i < commentText.size() && (commentText[i] == u'-' || commentText[i] == u' ' || commentText[i] == u'\t'))
        ++i;
    std::size_t j = i;
    while (j < commentText.size() && commentText[j] > u' ')
        ++j;
    const std::u16string word = LzLowerCase(commentText.substr(i, j - i));
    return word == (begin ? u"begin_no_format" : u"end_no_format");
}

void TLzLayoutPasses::PrepareLayout(TSourceTokenList& tokens)
{
    TPrepareLayoutState state;
    PrepareLayoutSome(tokens, state, tokens.Count());
}

void TLzLayoutPasses::PrepareLayoutSome(TSourceTokenList& tokens, TPrepareLayoutState& state, int to,
                                        TLayoutPassNotes* notes)
{
    // The state is worked on in a local copy and put back at the end: the marks written to the
    // tokens on the way could otherwise be its storage for all the compiler knows, and be read
    // again.
    TPrepareLayoutState local = state;
    TSourceToken*& prev = local.prev;
    TSourceToken*& before = local.before;  // the token right before t, blanks included
    bool& lineBreak = local.lineBreak;
    bool& inRegion = local.inRegion;
    int& commandIndent = local.commandIndent;
    int& pos = local.next;
    const int end = std::min(to, tokens.Count());
    // The passes add and take no token: the list's items are read in place.
    const auto items = tokens.begin();
    for (; pos < end; ++pos) {
        TSourceToken* t = items[pos];
        if (t->isKeepLayout != inRegion)
            t->isKeepLayout = inRegion;
        // A comment written against a word stands apart from it, as if a blank were written
        // between them: a second formatting sees that blank and must lay the text out the same.
        // (A word written against a word the scanner read apart stays against it: see
        // GlueWordsWrittenTogether.)
        if (before && before == prev && !IsBlankOrBreak(t) &&
            (IsCommentTokenType(t->TokenType) || IsCommentTokenType(before->TokenType)))
            before->Setpp_spaceafter(1);
        before = t;
        switch (t->TokenType) {
        case ttReturn:
            if (t->insqlpluscmd) {
                // Its width, a tab as wide as the output's tabs (the answer may write it as one).
                const std::size_t lastBreak = t->SourceCode.find_last_of(u"\r\n");
                const int tabWidth = GlobalFmtOpt && GlobalFmtOpt->TabSize() >= 1 ? GlobalFmtOpt->TabSize() : 1;
                commandIndent = 0;
                for (std::size_t i = lastBreak == std::u16string::npos ? t->SourceCode.size() : lastBreak + 1;
                     i < t->SourceCode.size(); ++i)
                    commandIndent += t->SourceCode[i] == u'\t' ? tabWidth : 1;
            }
            if (notes && prev && t->Lines() >= 2)
                notes->emptyLines.emplace_back(t, prev);
            if (prev) {
                // A comment, and a SQL*Plus command line continued with "-", keep their breaks.
                // Without empty lines kept, a comment's empty lines go here, before the layout:
                // a blank line the layout asks for after it (between statements) then stays.
                if (IsCommentTokenType(prev->TokenType)) {
                    SetOwnBreakAfter(prev, EmptyLinesOption() == eloRemove ? std::min(t->Lines(), 1) : t->Lines());
                    // Where the layout joins the next line to a block comment's, the blank it
                    // then writes after the comment is measured from the start, as it is when
                    // the next pass reads that blank.
                    if (prev->TokenType == ttSlashStarComment)
                        prev->Setpp_spaceafter(1);
                } else if (prev->insqlpluscmd &&
                         (t->insqlpluscmd || (!prev->SourceCode.empty() && prev->SourceCode.back() == u'-')))
                    SetOwnBreakAfter(prev, t->Lines());
                else
                    prev->Setpp_spaceafter(1);
            }
            lineBreak = true;
            break;
        case ttWhiteSpace:
            // The indentation of a command's continuation line is kept as typed.
            if (lineBreak && t->insqlpluscmd)
                commandIndent = t->TokenLen();
            // Blanks inside a SQL*Plus command line are kept: a PROMPT prints them.
            if (prev)
                prev->Setpp_spaceafter((prev->insqlpluscmd || prev->TokenType == ttsqlpluscmd) && t->insqlpluscmd
                                          ? std::max(1, t->TokenLen())
                                          : 1);
            // Indentation after a line break leaves the next token at the start of its line, so
            // a comment there still stands on a line of its own.
            break;
        case ttSlashStarComment:
            if (notes)
                notes->comments.push_back(t);
            if (lineBreak)
                t->Setpp_linebreakbefore(1);
            prev = t;
            lineBreak = false;
            break;
        case ttDoublehyphenComment:
            if (notes)
                notes->comments.push_back(t);
            if (!inRegion && IsNoFormatMarker(t->SourceCode, true)) {
                t->isKeepLayout = true;
                t->isBegin_no_format = true;
                inRegion = true;
                local.regionSeen = true;
            } else if (inRegion && IsNoFormatMarker(t->SourceCode, false)) {
                t->isKeepLayout = true;
                t->isEnd_no_format = true;
                inRegion = false;
            }
            if (lineBreak)
                t->Setpp_linebreakbefore(1);
            prev = t;
            lineBreak = false;
            break;
        case ttSemicolon:
        case ttSemicolon3:  // T-SQL's BEGIN; and BEGIN TRY;
        case ttComma:
            // A semicolon on the line after a SQL*Plus command ("/" alone on its line) keeps its
            // own line: written against the command it would become part of the command's line.
            if (lineBreak && prev && IsCommandToken(prev)) {
                t->Setpp_linebreakbefore(1);
            } else if (prev && prev->pp_spaceafter() > 0) {
                prev->Setpp_spaceafter(0);
            }
            t->Setpp_spaceafter(1);
            prev = t;
            lineBreak = false;
            break;
        case ttConcatenationOP:
            if (prev && prev->pp_spaceafter() > 0)
                prev->Setpp_spaceafter(0);
            prev = t;
            lineBreak = false;
            break;
        default:
            if (lineBreak && commandIndent > 0 && t->insqlpluscmd)
                t->Setpp_spacebefore(commandIndent);
            prev = t;
            lineBreak = false;
            break;
        }
        if (t->TokenType != ttWhiteSpace && t->TokenType != ttReturn)
            commandIndent = 0;
    }
    state = local;
}

void TLzLayoutPasses::ApplyEmptyLines(TSourceTokenList& tokens)
{
    TEmptyLinesState state;
    ApplyEmptyLinesSome(tokens, state, tokens.Count());
}

namespace {

// The empty lines held by the line break r, the first after prev (the last token before it that
// is neither a blank nor a line break), as the option asks.
void ApplyEmptyLinesAt(TSourceTokenList& tokens, TEmptyLinesOption option, TSourceToken* r, TSourceToken* prev,
                       int breaks)
{
    if (prev->pp_linebreakafter() < 1) {
        TSourceToken* next = tokens.NextSolidToken(r, 1, true);
        if (!next || next->pp_linebreakbefore() <= 0)
            return;
        switch (option) {
        case eloRemove:
            next->Setpp_linebreakbefore(1);
            break;
        case eloMergeIntoOne:
            if (prev->pp_allowToKeepEmptyLines())
                next->Setpp_linebreakbefore(2);
            break;
        case eloPreserve:
            if (prev->pp_allowToKeepEmptyLines())
                next->Setpp_linebreakbefore(breaks);
            break;
        }
        return;
    }
    const bool keeps = prev->pp_allowToKeepEmptyLines() || IsCommentTokenType(prev->TokenType);
    switch (option) {
    case eloRemove:
        // A comment's empty lines were dropped before the layout (PrepareLayout).
        break;
    case eloMergeIntoOne:
        if (keeps && prev->pp_linebreakafter() != 1)
            prev->Setpp_linebreakafter(2);
        break;
    case eloPreserve:
        if (keeps && prev->pp_linebreakafter() != 1)
            prev->Setpp_linebreakafter(breaks);
        break;
    }
}

}  // namespace

void TLzLayoutPasses::ApplyEmptyLinesSome(TSourceTokenList& tokens, TEmptyLinesState& state, int to)
{
    const TEmptyLinesOption option = EmptyLinesOption();
    // In locals for the loop, as in PrepareLayoutSome.
    TSourceToken* prev = state.prev;
    int pos = state.next;
    const int end = std::min(to, tokens.Count());
    const auto items = tokens.begin();
    for (; pos < end; ++pos) {
        TSourceToken* r = items[pos];
        if (r->TokenType == ttWhiteSpace)
            continue;
        if (r->TokenType != ttReturn) {
            prev = r;
            continue;
        }
        const int breaks = r->Lines();
        if (breaks >= 2 && prev)
            ApplyEmptyLinesAt(tokens, option, r, prev, breaks);
    }
    state.next = pos;
    state.prev = prev;
}

void TLzLayoutPasses::ApplyEmptyLinesNoted(TSourceTokenList& tokens, const TLayoutPassNotes& notes,
                                           TEmptyLinesState& state, int to)
{
    const TEmptyLinesOption option = EmptyLinesOption();
    const int end = std::min(to, tokens.Count());
    std::size_t& at = state.noted;
    for (; at < notes.emptyLines.size() && notes.emptyLines[at].first->posinlist < end; ++at) {
        const auto& [r, prev] = notes.emptyLines[at];
        ApplyEmptyLinesAt(tokens, option, r, prev, r->Lines());
    }
    state.next = std::max(state.next, end);
}

void TLzLayoutPasses::AlignCommentLines(TSourceTokenList& tokens)
{
    TCommentLinesState state;
    const int count = tokens.Count();
    IndentCommentLinesSome(tokens, state, count);
    SpaceBeforeBlockCommentsSome(tokens, state, count);
    SpaceAfterBlockCommentsSome(tokens, state, count);
    UnindentCommentsSome(tokens, state, count, count);
}

namespace {

// A comment on a line of its own: a break before it, and one after it or before what follows
// (the layout may have started the next token's line instead).
bool OnOwnLine(TSourceTokenList& tokens, TSourceToken* t)
{
    if (!IsCommentTokenType(t->TokenType) || t->pp_linebreakbefore() == 0)
        return false;
    if (t->pp_linebreakafter() > 0)
        return true;
    TSourceToken* after = tokens.NextSolidToken(t, 1, true);
    return after && after->pp_linebreakbefore() > 0;
}

}  // namespace

void TLzLayoutPasses::IndentCommentLinesSome(TSourceTokenList& tokens, TCommentLinesState& state, int to)
{
    const int count = std::min(to, tokens.Count());
    const auto items = tokens.begin();
    int i = state.next;
    for (; i < count; ++i) {
        TSourceToken* c = items[i];
        if (!OnOwnLine(tokens, c))
            continue;
        TSourceToken* next = tokens.NextSolidToken(c, 1, false);
        if (!next)
            continue;
        const int indent = next->pp_spacebefore();
        for (int j = i; j < next->posinlist; ++j) {
            TSourceToken* t = tokens[j];
            if (OnOwnLine(tokens, t))
                t->Setpp_spacebefore(indent);
        }
        i = next->posinlist - 1;
    }
    state.next = std::max(state.next, i);
}

void TLzLayoutPasses::IndentCommentLinesNoted(TSourceTokenList& tokens, const TLayoutPassNotes& notes,
                                              TCommentLinesState& state, int to)
{
    // Only comments stand on lines of their own: the walk goes from one noted comment to the
    // next, and on past the code that a comment line takes its indentation from.
    const int count = std::min(to, tokens.Count());
    const std::vector<TSourceToken*>& comments = notes.comments;
    std::size_t& at = state.indentNoted;
    for (; at < comments.size() && comments[at]->posinlist < count; ++at) {
        TSourceToken* c = comments[at];
        if (c->posinlist < state.next || !OnOwnLine(tokens, c))
            continue;
        TSourceToken* next = tokens.NextSolidToken(c, 1, false);
        if (!next)
            continue;
        const int indent = next->pp_spacebefore();
        std::size_t k = at;
        for (; k < comments.size() && comments[k]->posinlist < next->posinlist; ++k)
            if (OnOwnLine(tokens, comments[k]))
                comments[k]->Setpp_spacebefore(indent);
        at = k - 1;
        state.next = next->posinlist;
    }
    state.next = std::max(state.next, count);
}

// The steps below look at block comments only, each step done over the whole text before the
// next one in a run of the whole text at once.
namespace {

// Whether a comment was typed one or more blanks after code on its line.
bool TypedApartFromCode(const TSourceTokenList& tokens, const TSourceToken* comment)
{
    const int i = comment->posinlist;
    if (i < 2 || tokens.GetItem(i - 1)->TokenType != ttWhiteSpace)
        return false;
    const TSourceToken* before = tokens.GetItem(i - 2);
    return before->TokenType != ttReturn && before->TokenType != ttWhiteSpace && !IsCommentTokenType(before->TokenType);
}

}  // namespace

namespace {

// A one-line block comment that trails code on its line is set apart from it by a blank
// ("a, /* key */"), except right after an opening parenthesis. One running over several lines
// keeps the blank it was typed with after code ("a, /* one" stays so). The two steps after this
// one look at the block comments it found.
void SpaceBeforeBlockComment(TSourceTokenList& tokens, TCommentLinesState& state, TSourceToken* t)
{
    state.blockComments.push_back(t);
    if ((t->SourceCode.find_first_of(u"\r\n") != std::u16string::npos && !TypedApartFromCode(tokens, t)) ||
        t->isInUnparsedText || t->isKeepLayout || t->insqlpluscmd || t->pp_linebreakbefore() > 0 ||
        t->pp_spacebefore() > 0)
        return;
    TSourceToken* prev = tokens.SolidTokenBefore(t->posinlist);
    if (prev && prev->pp_linebreakafter() <= 0 && prev->pp_spaceafter() <= 0 && prev->TokenType != ttOpenBracket &&
        !prev->isInUnparsedText && !prev->insqlpluscmd)
        t->Setpp_spacebefore(1);
}

}  // namespace

void TLzLayoutPasses::SpaceBeforeBlockCommentsSome(TSourceTokenList& tokens, TCommentLinesState& state, int to)
{
    const int end = std::min(to, tokens.Count());
    const auto items = tokens.begin();
    // In a local for the loop, as in PrepareLayoutSome.
    int i = state.blockNext;
    for (; i < end; ++i) {
        TSourceToken* t = items[i];
        if (t->TokenType == ttSlashStarComment)
            SpaceBeforeBlockComment(tokens, state, t);
    }
    state.blockNext = i;
}

void TLzLayoutPasses::SpaceBeforeBlockCommentsNoted(TSourceTokenList& tokens, const TLayoutPassNotes& notes,
                                                    TCommentLinesState& state, int to)
{
    const int end = std::min(to, tokens.Count());
    const std::vector<TSourceToken*>& comments = notes.comments;
    for (std::size_t& at = state.blockNoted; at < comments.size() && comments[at]->posinlist < end; ++at)
        if (comments[at]->TokenType == ttSlashStarComment)
            SpaceBeforeBlockComment(tokens, state, comments[at]);
    state.blockNext = std::max(state.blockNext, end);
}

void TLzLayoutPasses::SpaceAfterBlockCommentsSome(TSourceTokenList& tokens, TCommentLinesState& state, int to)
{
    // Code that the layout puts right after a block comment on its line is set apart from it by
    // a blank: formatted again, the comment written against the code would gain that blank.
    for (std::size_t& i = state.afterNext; i < state.blockComments.size() && state.blockComments[i]->posinlist < to; ++i) {
        TSourceToken* t = state.blockComments[i];
        if (t->TokenType != ttSlashStarComment || t->isInUnparsedText || t->isKeepLayout || t->insqlpluscmd ||
            t->pp_linebreakafter() > 0 || t->pp_spaceafter() > 0)
            continue;
        TSourceToken* next = tokens.NextSolidToken(t, 1, true);
        // A comma or semicolon stays against it, as the first pass keeps one written so.
        if (next && next->pp_linebreakbefore() <= 0 && next->pp_spacebefore() <= 0 && !next->isInUnparsedText &&
            !next->isKeepLayout && !next->insqlpluscmd && next->TokenType != ttComma &&
            next->TokenType != ttSemicolon)
            t->Setpp_spaceafter(1);
    }
}

void TLzLayoutPasses::UnindentCommentsSome(TSourceTokenList&, TCommentLinesState& state, int to,
                                           int applyBefore)
{
    // Each comment's column is measured on the input as read, so every text is worked out before
    // any is changed (a comment may follow another multi-line comment on its line).
    for (std::size_t& i = state.unindentNext; i < state.blockComments.size() && state.blockComments[i]->posinlist < to;
         ++i) {
        TSourceToken* t = state.blockComments[i];
        if (t->TokenType == ttSlashStarComment && !t->isInUnparsedText && t->SourceCode.find(u'\n') != std::u16string::npos)
            state.unindented.emplace_back(t, TokenTextUnindented(t));
    }
    std::size_t done = 0;
    for (; done < state.unindented.size() && state.unindented[done].first->posinlist < applyBefore; ++done)
        state.unindented[done].first->SourceCode = std::move(state.unindented[done].second);
    state.unindented.erase(state.unindented.begin(), state.unindented.begin() + static_cast<std::ptrdiff_t>(done));
}

namespace {

// WrittenTogether in line: the trim pass asks it of every two solid tokens that touch in the
// input (a name and its dot, a call and its parenthesis), and nearly every such pair is apart.
[[gnu::always_inline]] inline bool RunTogetherAsWritten(const TSourceToken* before, const TSourceToken* t)
{
    if (IsCommentTokenType(before->TokenType) || IsCommentTokenType(t->TokenType) || before->insqlpluscmd ||
        t->insqlpluscmd || before->SourceCode.empty() || t->SourceCode.empty())
        return false;
    return LzTokensRunTogether(before->SourceCode.back(), t->SourceCode.front());
}

}  // namespace

bool TLzLayoutPasses::WrittenTogether(const TSourceToken* before, const TSourceToken* t)
{
    return RunTogetherAsWritten(before, t);
}

// Two words the scanner read apart though nothing stood between them (a number and its size or
// literal suffix, a hex number and the letters after its digits) are one token to the server:
// a blank or a line break between them would change what the text says. Called for such a pair.
void TLzLayoutPasses::GlueWordsWrittenTogether(TSourceToken* before, TSourceToken* t)
{
    before->Setpp_spaceafter(0);
    SetOwnBreakAfter(before, 0);
    t->Setpp_spacebefore(0);
    t->Setpp_linebreakbefore(0);
    before->MyTag |= TSourceToken::kKeepsLetters;
    t->MyTag |= TSourceToken::kKeepsLetters | TSourceToken::kGluedToPrevious;
}

void TLzLayoutPasses::TrimSpacesAtBreaks(TSourceTokenList& tokens)
{
    TTrimSpacesState state;
    TrimSpacesAtBreaksSome(tokens, state, tokens.Count());
}

void TLzLayoutPasses::TrimSpacesAtBreaksSome(TSourceTokenList& tokens, TTrimSpacesState& state, int to)
{
    // In locals for the loop, as in PrepareLayoutSome.
    TSourceToken* prev = state.prev;
    int pos = state.next;
    const int end = std::min(to, tokens.Count());
    // The passes add and take no token: the list's items are read in place.
    const auto items = tokens.begin();
    for (; pos < end; ++pos) {
        TSourceToken* t = items[pos];
        if (IsBlankOrBreak(t))
            continue;
        if (prev && pos > 0 && items[pos - 1] == prev && RunTogetherAsWritten(prev, t))
            GlueWordsWrittenTogether(prev, t);
        if (t->pp_linebreakafter() > 0)
            t->Setpp_spaceafter(0);
        if (t->pp_linebreakbefore() > 0 && prev)
            prev->Setpp_spaceafter(0);
        prev = t;
    }
    state.next = pos;
    state.prev = prev;
}

void TLzLayoutPasses::KeepNoFormatLayout(TSourceTokenList& tokens)
{
    TNoFormatState state;
    KeepNoFormatLayoutSome(tokens, state, tokens.Count());
}

void TLzLayoutPasses::KeepNoFormatLayoutSome(TSourceTokenList& tokens, TNoFormatState& state, int to)
{
    const int count = tokens.Count();
    const int end = std::min(to, count);
    const auto items = tokens.begin();
    // In a local for the loop, as in PrepareLayoutSome.
    int i = state.next;
    for (; i < end; ++i) {
        TSourceToken* t = items[i];
        if (!t->isKeepLayout)
            continue;
        // The opening marker keeps the line it stood on: the line break before it belongs to the
        // formatted text, which the region then follows as typed.
        if (!t->isBegin_no_format)
            t->Setpp_linebreakbefore(0);
        t->Setpp_spacebefore(0);
        t->Setpp_spaceafter(0);
        SetOwnBreakAfter(t, 0);
        if ((t->isBegin_no_format || t->isEnd_no_format) && i > 0 && items[i - 1]->TokenType == ttWhiteSpace)
            items[i - 1]->isKeepLayout = true;
        if (t->isEnd_no_format && i + 1 < count && items[i + 1]->TokenType == ttReturn)
            SetOwnBreakAfter(t, 2);
    }
    state.next = i;
}
