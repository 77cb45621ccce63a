// The facade's pipeline a window of statements at a time (see KorvelStream.h): the tokens of a
// long script are read, split, laid out, written, checked and freed a window at a time, so that
// its memory is that of a window, the input and the output rather than of every token at once.
// Each stage stops kStageLag statements behind the stage before it, so that the neighbours a
// stage looks at are in the state the whole-text run leaves them in. Whatever the whole-text run
// would report (a tokenizing or parse error, a failed output check) sends the text through that
// run from the start: the answer and the errors are then its own.
#include <algorithm>
#include <stdexcept>

#include "core/FmtOpt.h"
#include "tree/LayoutNodeEngine.h"
#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "facade/FormattedText.h"
#include "facade/Korvel.h"
#include "facade/KorvelStream.h"
#include "dialects/oracle/OraclePassState.h"
#include "model/Dialect.h"
#include "facade/LayoutPasses.h"
#include "model/LzCustomLexer.h"
#include "model/SqlCmds.h"
#include "model/StatementList.h"

namespace {

// Statements each stage stays behind the one before it.
constexpr int kStageLag = 2;
// The tokenizer reads this far ahead of the splitter (code units, and solid tokens at least):
// the tokenizer's look-backs change tokens up to ten solid tokens back, and the splitter's and
// classifier's look-aheads read to the end of the statement they are at.
constexpr std::size_t kMinLookAhead = 4096;
constexpr int kLookAheadSolid = 16;

bool HasLineBreak(const TSourceToken* t) { return t->SourceCode.view().find_first_of(u"\r\n") != std::u16string_view::npos; }

// Sends the text through the whole-text run.
struct TFallBack : std::runtime_error {
    TFallBack() : std::runtime_error("whole text") {}
};

}  // namespace

const std::size_t TCustomKorvel::kDefaultStatementWindow = 16 * 1024;

bool TCustomKorvel::CanFormatInWindows(TOutputFmt pouttype) const
{
    // Only a dialect whose passes run a window at a time (TLzDialect::NewWindowPasses).
    return FStatementWindow > 0 && pouttype == ofSql && fLexer &&
           !FCheckSyntaxOnly && !OnTokenlizerToken && !OnTokenlizerTokenError && !AfterTokenlizer &&
           !OnGetRawSqlStatement && !BeforeGenerateFormattedSQL && !AfterParseSql && !AnySet() &&
           !(GlobalFmtOpt && GlobalFmtOpt->linenumber_enabled());
}

// One windowed run: where each stage stands and the steps of one round. Each round reads more
// tokens, splits them into statements, lays out, runs the token passes, writes, checks and frees
// what every stage is done with; the last round (no more tokens) takes every stage to the end.
class TCustomKorvel::TWindowRun {
public:
    TWindowRun(TCustomKorvel& korvel, TLzWindowPasses& passes, TOutputFmt pouttype)
        : k(korvel), passes(passes), pouttype(pouttype), tokens(*korvel.FSourceTokenList),
          window(korvel.FStatementWindow), lookAhead(std::max(window, kMinLookAhead)), writer(korvel.FDbVendor),
          check(korvel.FDbVendor),
          checkScan([this](const TLzTextBlockRef& text, std::size_t start, bool toEnd, TPPTokenComparer& each) {
              return check.ScanTokensPiece(text, start, checkLines, toEnd, each);
          })
    {
    }

    // The written text; throws where the whole-text run is to answer.
    TLzTextBlockRef Run();
    // Puts the facade back as before the run (a statement still being collected is in no list
    // yet) and answers kNotInWindows.
    int FallBack();
    // What the check's last piece, which read the text to its end, learnt of the text's end.
    int EndsOpen(const TLzTextBlockRef& text) { return check.ScanEnd().OpenFor(text.View()); }

private:
    // Tokenizes the next window and moves the splitter's end so that what follows it holds the
    // look-ahead.
    void ReadAhead();
    // Splits up to the splitter's end (all: to the end) and records the new statements' starts.
    void Split(bool all);
    // A statement's first token: the first token the splitter gave it. The splitter gives
    // tokens in list order, so the statement's own first token is that one when it is in the
    // list, after the last start, and still the statement's; else the list is searched.
    void RecordStarts();
    // The list position where statement `stmt` starts (all: the list's end).
    int Pos(int stmt, bool all) const;
    // The frontier of a stage: kStageLag statements behind the one before it.
    static int Behind(int before, int count, bool all) { return all ? count : std::max(before - kStageLag, 0); }
    // Prepares, parses and lays out, and breaks between statements, up to their frontiers.
    void LayOut(int count, bool all);
    // The token passes after the layout, each behind the one before it; answers the position
    // before which comments have their new text.
    int RunTokenPasses(int count, bool all);
    // Writes the statements every pass is done with and checks the text written so far.
    void WriteAndCheck(int count, bool all, int applyBefore);
    // Frees the tokens every stage is done with, up to a line break (the passes read a token's
    // line back to its start).
    void FreeDone();
    // Statements split but not yet parsed take their tokens, the list's first freeTo tokens go,
    // and every stage's place moves with the list.
    void Compact(int freeTo);

    TCustomKorvel& k;
    TLzWindowPasses& passes;
    const TOutputFmt pouttype;
    TSourceTokenList& tokens;
    const std::size_t window;
    const std::size_t lookAhead;

    TPrepareLayoutState prepare;
    TLayoutPassNotes notes;
    TEmptyLinesState emptyLines;
    TCommentLinesState comments;
    TTrimSpacesState trim;
    TNoFormatState noFormat;
    // Per statement (by its index in the statement list): its first token, then its record.
    std::vector<TSourceToken*> starts;
    std::vector<TSimpleStmt> recs;
    int laidOut = 0, separated = 0, written = 0;
    // Statement frontiers of the passes.
    int emptyTo = 0, indentTo = 0, spaceBeforeTo = 0, spaceAfterTo = 0, unindentTo = 0, trimTo = 0, noFormatTo = 0;
    int restoreFrom = 0;
    // The splitter's end: the tokens after it hold at least lookAhead code units and
    // kLookAheadSolid solid tokens.
    int lookPos = 0;
    std::size_t lookUnits = 0;
    int lookSolid = 0;
    int seenTokens = 0;
    // The output check's place: where its next piece starts in the written text, the first
    // input token it has not matched yet, and how much of the text it has been given.
    std::size_t checkedOffset = 0;
    int checkedToken = 0;
    std::size_t checkedSize = 0;
    // How far the tokenizer has been asked to read, and whether it has more.
    std::size_t target = 0;
    bool more = true;
    bool restoreBreaks = false;

    TLzFormattedTextWriter writer;
    // One scanning facade serves every piece's check (each scan starts a scanner of its own);
    // the SQL*Plus command-line tracking goes on from piece to piece as over the whole text.
    TKorvel check;
    TCommandLineState checkLines;
    const TLzFormattedTextWriter::TCheckPieceScanner checkScan;
};

int TCustomKorvel::TWindowRun::FallBack()
{
    const int n = k.FSqlStatements->Count();
    if (k.gCurrentSqlStatement && (n == 0 || k.FSqlStatements->GetStatement(n - 1) != k.gCurrentSqlStatement))
        delete k.gCurrentSqlStatement;
    k.gCurrentSqlStatement = nullptr;
    k.FreeStatements();
    tokens.Clear();
    k.FErrors.Clear();
    k.gSt = stNormal;
    return kNotInWindows;
}

TLzTextBlockRef TCustomKorvel::TWindowRun::Run()
{
    k.FreeStatements();
    k.SqlCmds->LookAheadReachedEnd = false;
    k.fTokenHook = false;
    k.gSt = stNormal;
    k.gCurrentSqlStatement = nullptr;
    const TLzLayoutEngineScope layoutScope;
    writer.BeginFormattedText(pouttype, tokens, false, k.FInputText.View().size());
    restoreBreaks = k.LiteralLineBreaksToRestore();
    for (;;) {
        if (more)
            ReadAhead();
        const bool all = !more;
        if (all) {
            // The tokens hold the text now: the scanner's copy of the input goes, and so does
            // the list's room for tokens still to come.
            k.fLexer->SetInput(std::u16string_view());
            tokens.ShrinkToFit();
        }
        Split(all);
        const int count = k.FSqlStatements->Count();
        LayOut(count, all);
        const int applyBefore = RunTokenPasses(count, all);
        WriteAndCheck(count, all, applyBefore);
        if (all)
            break;
        FreeDone();
    }
    return writer.EndFormattedText();
}

void TCustomKorvel::TWindowRun::ReadAhead()
{
    target = std::max(target + window, static_cast<std::size_t>(k.fLexer->TokenOffset()) + 1);
    more = passes.TokenizeSome(k, target + lookAhead);
    if (restoreBreaks) k.RestoreLiteralLineBreaks(restoreFrom);
    restoreFrom = tokens.Count();
    // Both walks touch every token read: they keep their sums and places in locals, which the
    // stores of a walk through the run's fields would make the compiler read again each token.
    const auto items = tokens.begin();
    const int count = tokens.Count();
    std::size_t sumUnits = lookUnits;
    int sumSolid = lookSolid;
    for (int i = seenTokens; i < count; ++i) {
        const TSourceToken* t = items[i];
        sumUnits += t->SourceCode.size();
        if (IsSolidTokenType(t->TokenType)) ++sumSolid;
    }
    seenTokens = std::max(seenTokens, count);
    int pos = lookPos;
    for (;;) {
        const TSourceToken* t = items[pos];
        const std::size_t units = t->SourceCode.size();
        const int solid = IsSolidTokenType(t->TokenType) ? 1 : 0;
        if (sumUnits - units < lookAhead || sumSolid - solid < kLookAheadSolid) break;
        sumUnits -= units;
        sumSolid -= solid;
        ++pos;
    }
    lookPos = pos;
    lookUnits = sumUnits;
    lookSolid = sumSolid;
}

void TCustomKorvel::TWindowRun::Split(bool all)
{
    passes.SplitSome(k, all ? tokens.Count() : lookPos, all);
    if (k.FErrors.ErrorCount() > 0) throw TFallBack();
    // A classifier look-ahead that reached the last token read before it could decide (the
    // query after a WITH entry, an INSERT's VALUES, what follows a run of "(") could have
    // decided otherwise over the whole text.
    if (!all && k.SqlCmds->LookAheadReachedEnd) throw TFallBack();
    RecordStarts();
}

void TCustomKorvel::TWindowRun::RecordStarts()
{
    const int n = k.FSqlStatements->Count();
    int from = starts.empty() ? 0 : starts.back()->posinlist + 1;
    while (static_cast<int>(starts.size()) < n) {
        const TCustomSqlStatement* s = k.FSqlStatements->GetStatement(static_cast<int>(starts.size()));
        const auto items = tokens.begin();
        // The splitter gives each token to one statement, in the order of the list: a statement
        // starts where its first token stands (found by its position, else by a walk).
        const TSourceToken* first = s->FirstTokenInPlace();
        if (first && first->posinlist >= from && first->posinlist < tokens.Count() && items[first->posinlist] == first)
            from = first->posinlist;
        while (from < tokens.Count() && items[from] != first) ++from;
        if (from >= tokens.Count()) throw TFallBack();
        starts.push_back(tokens[from]);
        ++from;
    }
}

int TCustomKorvel::TWindowRun::Pos(int stmt, bool all) const
{
    if (stmt <= 0 && !all) return 0;
    if (all || stmt >= static_cast<int>(starts.size())) return tokens.Count();
    return starts[static_cast<std::size_t>(stmt)]->posinlist;
}

void TCustomKorvel::TWindowRun::LayOut(int count, bool all)
{
    const int prepareTo = all ? count : count - 1 - kStageLag;
    TLzLayoutPasses::PrepareLayoutSome(tokens, prepare, Pos(prepareTo, all), &notes);
    const int layoutTo = all ? count : prepareTo - kStageLag;
    for (; laidOut < layoutTo; ++laidOut) {
        recs.push_back(k.LayOutStatement(laidOut));
        if (k.FErrors.ErrorCount() > 0) throw TFallBack();
    }
    const int separateTo = all ? count : laidOut - kStageLag;
    for (; separated < separateTo; ++separated) {
        TSimpleStmt& rec = recs[static_cast<std::size_t>(separated)];
        k.MarkUnparsedText(rec);
        k.BreakBeforeStatement(rec, separated == 0, pouttype);
    }
    if (all) {
        k.gCurrentSqlStatement = nullptr;
        if (recs.empty()) throw TFallBack();
        k.BreakAfterLastStatement(recs.back());
    }
}

int TCustomKorvel::TWindowRun::RunTokenPasses(int count, bool all)
{
    emptyTo = std::max(emptyTo, Behind(separated, count, all));
    TLzLayoutPasses::ApplyEmptyLinesNoted(tokens, notes, emptyLines, Pos(emptyTo, all));
    indentTo = std::max(indentTo, Behind(emptyTo, count, all));
    TLzLayoutPasses::IndentCommentLinesNoted(tokens, notes, comments, Pos(indentTo, all));
    spaceBeforeTo = std::max(spaceBeforeTo, Behind(indentTo, count, all));
    TLzLayoutPasses::SpaceBeforeBlockCommentsNoted(tokens, notes, comments, Pos(spaceBeforeTo, all));
    spaceAfterTo = std::max(spaceAfterTo, Behind(spaceBeforeTo, count, all));
    TLzLayoutPasses::SpaceAfterBlockCommentsSome(tokens, comments, Pos(spaceAfterTo, all));
    unindentTo = std::max(unindentTo, Behind(spaceAfterTo, count, all));
    // A comment's new text goes in once no comment still to come can have it on its line.
    int applyBefore = Pos(unindentTo, all);
    if (!all)
        while (applyBefore > 0 && !HasLineBreak(tokens[applyBefore - 1])) --applyBefore;
    if (!all && applyBefore > 0) --applyBefore;
    TLzLayoutPasses::UnindentCommentsSome(tokens, comments, Pos(unindentTo, all), applyBefore);
    trimTo = std::max(trimTo, Behind(unindentTo, count, all));
    TLzLayoutPasses::TrimSpacesAtBreaksSome(tokens, trim, Pos(trimTo, all));
    noFormatTo = std::max(noFormatTo, Behind(trimTo, count, all));
    // Only tokens in a no-format region are acted on, and the prepare pass, ahead of this
    // one, marks them: while it has opened none, nothing up to here is to be read.
    if (prepare.regionSeen)
        TLzLayoutPasses::KeepNoFormatLayoutSome(tokens, noFormat, Pos(noFormatTo, all));
    else
        noFormat.next = std::max(noFormat.next, std::min(Pos(noFormatTo, all), tokens.Count()));
    return applyBefore;
}

void TCustomKorvel::TWindowRun::WriteAndCheck(int count, bool all, int applyBefore)
{
    int writeTo = Behind(noFormatTo, count, all);
    while (!all && writeTo > written && Pos(writeTo, false) > applyBefore) --writeTo;
    for (; written < writeTo; ++written)
        writer.WriteFormattedStatement(recs[static_cast<std::size_t>(written)], written == 0,
                                       all && written == count - 1, written);
    // The text written so far is checked against its tokens, a window at a time.
    if (writer.WrittenSize() > checkedSize || all) {
        std::u16string msg;
        if (writer.CheckWrittenText(checkedOffset, checkedToken, Pos(written, all), all, checkScan, msg) != 0)
            throw TFallBack();
        checkedSize = writer.WrittenSize();
    }
}

void TCustomKorvel::TWindowRun::FreeDone()
{
    int freeTo = std::min(Pos(written - kStageLag, false), checkedToken);
    while (freeTo > 0 && tokens[freeTo - 1]->TokenType != ttReturn) --freeTo;
    if (freeTo > 0) --freeTo;
    // Once a third of the list is done with it goes: its tokens go back to the pool while
    // they may still be in the cache for the tokenizer to take again, and the tokens
    // renumbered then are at most twice as many as those freed.
    if (freeTo >= 64 && freeTo * 3 >= tokens.Count()) Compact(freeTo);
}

void TCustomKorvel::TWindowRun::Compact(int freeTo)
{
    for (int i = laidOut; i < k.FSqlStatements->Count(); ++i)
        if (TCustomSqlStatement* s = k.FSqlStatements->GetStatement(i)) s->SourceTokenList();
    if (k.gCurrentSqlStatement) k.gCurrentSqlStatement->SourceTokenList();
    const int curpos = tokens.Curpos();
    tokens.DropFirst(freeTo);
    const auto items = tokens.begin();
    for (int i = 0; i < tokens.Count(); ++i) items[i]->posinlist = i;
    // The block comments the comment steps are done with go with their tokens.
    comments.blockComments.erase(comments.blockComments.begin(),
                                 comments.blockComments.begin() +
                                     static_cast<std::ptrdiff_t>(comments.unindentNext));
    comments.afterNext -= comments.unindentNext;
    comments.unindentNext = 0;
    // So do the notes every pass has acted on.
    const std::size_t commentsDone = std::min(comments.indentNoted, comments.blockNoted);
    notes.comments.erase(notes.comments.begin(), notes.comments.begin() + static_cast<std::ptrdiff_t>(commentsDone));
    comments.indentNoted -= commentsDone;
    comments.blockNoted -= commentsDone;
    notes.emptyLines.erase(notes.emptyLines.begin(),
                           notes.emptyLines.begin() + static_cast<std::ptrdiff_t>(emptyLines.noted));
    emptyLines.noted = 0;
    passes.TokensFreed(freeTo);
    for (int* p : {&prepare.next, &emptyLines.next, &comments.next, &comments.blockNext,
                   &trim.next, &noFormat.next, &restoreFrom,
                   &lookPos, &seenTokens, &checkedToken})
        *p -= freeTo;
    tokens.SetCurpos(std::max(curpos - freeTo, -1));
}

int TCustomKorvel::ppv4InWindows(TOutputFmt pouttype)
{
    const std::unique_ptr<TLzWindowPasses> passes = Dialect().NewWindowPasses();
    if (!passes) return kNotInWindows;
    FErrors.Clear();
    if (readsql() != 0 || !FInputFromText || FInputText.View().size() <= FStatementWindow) {
        FErrors.Clear();
        return kNotInWindows;
    }
    TWindowRun run(*this, *passes, pouttype);
    TLzTextBlockRef text;
    try {
        text = run.Run();
    } catch (...) {
        // Whatever went wrong goes wrong again, and is reported, in the whole-text run.
        return run.FallBack();
    }
    FFormattedInWindows = true;
    const int endsOpen = run.EndsOpen(text);
    return TakeWrittenText(std::move(text), endsOpen);
}
