// The facade's tokenizing: the dialect's pass run over the input, literal line breaks put back,
// and the scans of a text outside the token list (with SQL*Plus command lines followed as the
// Oracle pass finds them, for the output check).
#include <algorithm>
#include <iterator>
#include <memory>
#include <typeinfo>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "dialects/oracle/LzLexerOracleMatch.h"
#include "dialects/oracle/OraclePassState.h"
#include "dialects/oracle/OracleSqlplus.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "model/Dialect.h"
#include "facade/FormatFacade.h"
#include "facade/Korvel.h"
#include "model/LzCustomLexer.h"
#include "model/ParserFactory.h"
#include "model/TokenComparer.h"

bool TCustomKorvel::IsSqlplusCmd(const std::u16string& word) const
{
    return FIsProcessSqlplusCmd && IsSqlplusCommandWord(word);
}

void TCustomKorvel::Tokenize()
{
    if (!fLexer) throw ELzLexerError("no scanner for this SQL dialect");
    fTokenHook = static_cast<bool>(OnTokenlizerToken);
    Dialect().Tokenize(*this);
    RestoreLiteralLineBreaks(0);
    // The tokens hold the text now: the scanner's copy of the input goes, and so does the list's
    // room for tokens still to come.
    fLexer->SetInput(std::u16string_view());
    FSourceTokenList->ShrinkToFit();
    if (AfterTokenlizer) AfterTokenlizer(this, FSourceTokenList.get());
}

// The text is read line by line and the lines rejoined with CR LF, so a literal that spans lines
// would otherwise come back with CR LF where the user's text had LF: that changes the data a
// string holds or the name a quoted identifier gives. Each literal gets the breaks it was written
// with, found by its starting line.
bool TCustomKorvel::LiteralLineBreaksToRestore() const
{
    const bool joined = GlobalFmtOpt && GlobalFmtOpt->RemoveLinebreakBeforeParse();
    if (joined || FInputBreaks.empty() || FInputBreaksLines != SqlText.size()) return false;
    // Input whose lines all end in CR LF has nothing to restore: no pass over every token.
    return FInputBreaks.find_first_not_of(u'\0') != std::u16string::npos;
}

void TCustomKorvel::RestoreLiteralLineBreaks(int from)
{
    if (!LiteralLineBreaksToRestore()) return;
    for (int i = std::max(from, 0); i < FSourceTokenList->Count(); ++i) {
        TSourceToken* t = FSourceTokenList->GetItem(i);
        // A back-quoted name comes as an identifier: its quote tells it.
        const bool backQuoted = t->TokenType == ttIdentifier && t->SourceCode.size() > 0 && t->SourceCode[0] == u'`';
        if (t->TokenType != ttSQString && t->TokenType != ttDQString && t->TokenType != ttDBString && !backQuoted)
            continue;
        const std::u16string_view s = t->SourceCode;
        std::size_t at = s.find(u"\r\n");
        if (at == std::u16string::npos || t->XPosition < 1) continue;
        std::size_t line = static_cast<std::size_t>(t->XPosition) - 1;
        std::u16string out;
        std::size_t from = 0;
        for (; at != std::u16string::npos; at = s.find(u"\r\n", from), ++line) {
            out.append(s, from, at - from);
            const char16_t kind = line < FInputBreaks.size() ? FInputBreaks[line] : u'\0';
            if (kind == u'\0')
                out += u"\r\n";
            else
                out += kind;
            from = at + 2;
        }
        out.append(s.substr(from));
        t->SourceCode = out;
    }
}

namespace {

// Follows SQL*Plus command lines through a scan as the Oracle pass finds them, so that a string
// on such a line ends with the line in a re-scan too. Nothing is re-coded. The token is a
// TSourceToken or a TLzScannedToken record of the match.
class TCommandLineTracker {
public:
    TCommandLineTracker(TLzCustomLexer* lexer, bool active, TCommandLineState& state)
        : fLexer(lexer), fActive(active), fState(state)
    {
    }

    // In line in every scan loop: most records are solid tokens inside a line and outside a
    // command line, which only the unit tracking reads; the rest go out of line.
    template <class Token>
    [[gnu::always_inline]] void Step(const TCustomKorvel& korvel, const Token& t, int code)
    {
        if (!fActive) return;
        TCommandLineState& s = fState;
        if (code == TC_LINEBREAK) {
            s.units.LineBreak();
            if (s.inCommand) CommandLineBroken(t);
            // After a "/" line, as after a ";", the next line may be a command line.
            if (s.afterSemicolon || s.slashPending) s.lineStart = true;
            s.slashPending = false;
            fLexer->Setinsqlpluscmd(s.inCommand);
        } else if (code < TC_CMT_SLASHSTAR || code > TC_WHITESPACE) {
            if (s.inCommand) {
                s.continued = ContinuesCommand(TextOf(t));
                s.afterSemicolon = false;
                s.slashPending = false;
            } else {
                s.slashPending = t.TokenType == ttDiv && (s.lineStart || s.afterBreak);
                if (s.lineStart && !s.units.InUnit() && korvel.IsProcessSqlplusCmd()) {
                    LineStartSolid(t, code);
                } else {
                    s.afterSemicolon = t.TokenType == ttSemicolon;
                    s.continued = false;
                    s.units.Solid(code, t);
                }
            }
            s.lineStart = false;
        }
        s.afterBreak = code == TC_LINEBREAK;
        if (fWordsUnclassified) fLexer->SetWordsUnclassified(!s.units.ReadsCode());
        if (fBreaksPassed) fLexer->SetBreaksPassedOver(BreakMeansLineEndOnly());
    }

    // The step of a line break the scanner left out before the record in hand: what Step does
    // for its record. The scanner leaves none out where the break could change how the record
    // was read (BreakMeansLineEndOnly), so the record's match stands.
    [[gnu::always_inline]] void BreakPassed()
    {
        if (!fActive) return;
        TCommandLineState& s = fState;
        s.units.LineBreak();
        if (s.afterSemicolon || s.slashPending) s.lineStart = true;
        s.slashPending = false;
        s.afterBreak = true;
    }

    // For a record scan whose reader reads no word's code: the scanner answers words as names
    // except where the next solid token's code may change the tracking (the PL/SQL unit
    // tracking's; a command line's words are read as its one token, by kind and text).
    void UnclassifyWords()
    {
        fWordsUnclassified = true;
        fLexer->SetWordsUnclassified(!fActive || !fState.units.ReadsCode());
    }

    // For a record scan whose reader skips line breaks: the scanner leaves them out where the
    // tracking reads them only as line ends (SetBreaksPassedOver; BreakPassed then follows).
    void PassBreaksOver()
    {
        fBreaksPassed = true;
        fLexer->SetBreaksPassedOver(BreakMeansLineEndOnly());
    }

private:
    // Whether a line break now changes nothing of how the scanner reads the next match: not
    // inside a command line (its text tells whether the command goes on, and the scanner's
    // command-line mode ends with it), nor after a "/" that starts its line (the break ends a
    // PL/SQL unit, after which the next word's code is read).
    bool BreakMeansLineEndOnly() const
    {
        return !fActive || (!fState.inCommand && !fState.units.SlashLineOpen());
    }

    // A line break inside a command line: the command goes on after it only when continued
    // with no empty line between.
    template <class Token>
    [[gnu::noinline]] void CommandLineBroken(const Token& t)
    {
        TCommandLineState& s = fState;
        if (s.continued && !HoldsEmptyLine(TextOf(t)) && !BlankLineFollows(*fLexer)) {
            s.lineStart = false;
        } else {
            s.lineStart = true;
            s.inCommand = false;
        }
    }

    // A line's first solid token outside a unit where command lines are read: it may start one.
    template <class Token>
    [[gnu::noinline]] void LineStartSolid(const Token& t, int code)
    {
        TCommandLineState& s = fState;
        s.afterSemicolon = t.TokenType == ttSemicolon;
        s.continued = false;
        if (IsSqlplusCommandWord(t.SourceCode) && !CommandWordOpensSqlStatement(*fLexer, TextOf(t))) {
            s.inCommand = true;
            fLexer->Setinsqlpluscmd(true);
            s.units.CommandStarted();
        } else {
            s.units.Solid(code, t);
        }
    }

    template <class Token>
    static std::u16string TextOf(const Token& t)
    {
        return std::u16string(std::u16string_view(t.SourceCode));
    }

    TLzCustomLexer* fLexer;
    bool fActive;
    bool fWordsUnclassified = false;
    bool fBreaksPassed = false;
    TCommandLineState& fState;
};

}  // namespace

std::unique_ptr<TLzCustomLexer> TCustomKorvel::NewStringLexer(const std::u16string& str) const
{
    std::unique_ptr<TLzCustomLexer> lexer(fParserFactory->CreateLexerInstance());
    if (!lexer) throw ELzLexerError("no scanner for this SQL dialect");
    lexer->isqmarktoident = FIsQMarkToIdent;
    lexer->DelimiterChar = FDelimiterChar;
    lexer->customizeKeyword(Fcustomized_keywords, true);
    lexer->customizeKeyword(Fcustomized_nonkeywords, false);
    lexer->SetInput(str);
    return lexer;
}

void TCustomKorvel::ParseStrToTokenList(TLzComponent* aowner, const std::u16string& str, TSourceTokenList* pstl,
                                        TCodeSource pCodeSource, bool detectCommandLines)
{
    if (!pstl) return;
    std::unique_ptr<TLzCustomLexer> lexer = NewStringLexer(str);
    // Tokens go to an owning list, else to their owner (the facade when none is given).
    TLzComponent* owner = pstl->IsOwnsObjects() ? nullptr : (aowner ? aowner : this);
    TCommandLineState lines;
    TCommandLineTracker commands(lexer.get(), detectCommandLines && FIsProcessSqlplusCmd, lines);
    for (;;) {
        auto t = std::make_unique<TSourceToken>(nullptr);
        t->DbVendor = FDbVendor;
        t->CodeSource = pCodeSource;
        const int code = lexer->yylexwrap(t.get());
        if (code == 0) break;
        commands.Step(*this, *t, code);
        t->Container = pstl;
        t->posinlist = pstl->Count();
        TSourceToken* raw = t.release();
        if (owner) owner->InsertComponent(raw);
        pstl->Add(raw);
    }
}

void TCustomKorvel::ScanStr(const std::u16string& str, bool detectCommandLines, TLzTokenSink each)
{
    ScanText(TLzTextBlockRef(str.empty() ? nullptr : TLzTextBlock::Make(str)), detectCommandLines, each);
}

void TCustomKorvel::ScanText(const TLzTextBlockRef& text, bool detectCommandLines, TLzTokenSink each)
{
    std::unique_ptr<TLzCustomLexer> lexer = NewStringLexer(std::u16string());
    lexer->SetInputBlock(text);
    TCommandLineState lines;
    TCommandLineTracker commands(lexer.get(), detectCommandLines && FIsProcessSqlplusCmd, lines);
    // One token object serves the whole scan, in a fresh token's state before each match. Every
    // match sets its code, position, text, kind and word class (yylexwrap), so only what a match
    // sets now and then is reset: the comment style (comments only) and the text a bind variable
    // was read with, whose record is looked at only after one. The sink reads the token without
    // changing it.
    TSourceToken t(nullptr);
    t.DBObjType = ttObjUnknown;
    t.DbVendor = FDbVendor;
    bool rewrote = false;
    for (;;) {
        if (rewrote && !t.PrevSourceCode().empty())
            t.SetPrevSourceCode({});
        t.CommentStyle = eNotAComment;
        const int code = lexer->yylexwrap(&t);
        if (code == 0) break;
        rewrote = code == TC_BINDVAR;
        commands.Step(*this, t, code);
        if (!each(t)) break;
    }
}

void TCustomKorvel::ScanTokens(const TLzTextBlockRef& text, bool detectCommandLines, TLzScannedSink each)
{
    std::unique_ptr<TLzCustomLexer> lexer = NewStringLexer(std::u16string());
    lexer->SetInputBlock(text);
    TCommandLineState lines;
    TCommandLineTracker commands(lexer.get(), detectCommandLines && FIsProcessSqlplusCmd, lines);
    // One record serves the whole scan: every match sets what it holds (yylexscan).
    TLzScannedToken t;
    FScanEnd = {};
    const bool tellsEnd = ExactOracleScanner(lexer.get()) != nullptr;
    TTokenType lastType = ttUnknown;
    std::u16string_view lastText;
    for (;;) {
        const int code = lexer->yylexscan(t);
        if (code == 0) {
            if (tellsEnd) NoteScanEnd(text, lastType, lastText);
            break;
        }
        lastType = t.TokenType;
        lastText = t.SourceCode;
        commands.Step(*this, t, code);
        if (!each(t)) break;
    }
}

void TCustomKorvel::NoteScanEnd(const TLzTextBlockRef& text, TTokenType lastType, std::u16string_view lastText)
{
    // The Oracle scanner reports the blanks at the end of a text even where it passes blanks
    // over, and a literal's text as it stands in the input: the last record read is the text's
    // last token.
    const std::u16string_view whole = text.View();
    if (lastText.empty())
        return;  // no match read: nothing learnt
    FScanEnd = {whole.data(), whole.size(), IsOpenLiteralText(lastType, lastText) ? 1 : 0};
}

template <class Sink>
std::size_t TCustomKorvel::ScanPieceTo(const TLzTextBlockRef& text, std::size_t start, TCommandLineState& lines,
                                       bool toEnd, Sink& each)
{
    const std::size_t size = text.View().size();
    start = std::min(start, size);
    std::unique_ptr<TLzCustomLexer> lexer = NewStringLexer(std::u16string());
    // Token offsets stay the text's: the piece's own count from start.
    lexer->SetInputBlock(text, start);
    TCommandLineTracker commands(lexer.get(), FIsProcessSqlplusCmd, lines);
    // The scanner reads the rest of a line as one command-line token exactly while the tracking
    // is inside a command line.
    lexer->Setinsqlpluscmd(FIsProcessSqlplusCmd && lines.inCommand);
    // Neither the tracking nor the check looks at blanks: a run of them the piece goes on after
    // need not come back, nor, where the tracking reads one only as a line end, a line break (about
    // a fifth of the records the written text would give). Nor does the check look at a word's
    // code: the tracking alone may, now and then.
    lexer->SetBlanksPassedOver(true);
    commands.UnclassifyWords();
    commands.PassBreaksOver();
    // The Oracle scanner's match runs in line, as in the tokenizing pass: the output check
    // reads every token of the written text through here.
    TLzLexerOracle* oracle = ExactOracleScanner(lexer.get());
    TLzScannedToken t;
    FScanEnd = {};
    TTokenType lastType = ttUnknown;
    std::u16string_view lastText;
    for (;;) {
        const int code = oracle ? oracle->ReadRecord(t) : lexer->yylexscan(t);
        if (code == 0) {
            if (oracle && toEnd) NoteScanEnd(text, lastType, lastText);
            break;
        }
        lastType = t.TokenType;
        lastText = t.SourceCode;
        // Line breaks the scanner left out before the match are tracked first, as their record
        // would have been: a next piece starts after them.
        if (lexer->TakeBreakPassed()) commands.BreakPassed();
        // A match that reaches the end of the piece (a line break, a word) may go on in the
        // text written after it: the next piece reads it from its start.
        if (!toEnd && lexer->IsEof()) return static_cast<std::size_t>(lexer->TokenOffset()) - start;
        commands.Step(*this, t, code);
        if (!each(t)) break;
    }
    return size - start;
}

std::size_t TCustomKorvel::ScanTokensPiece(const TLzTextBlockRef& text, std::size_t start, TCommandLineState& lines,
                                           bool toEnd, TLzScannedSink each)
{
    return ScanPieceTo(text, start, lines, toEnd, each);
}

std::size_t TCustomKorvel::ScanTokensPiece(const TLzTextBlockRef& text, std::size_t start, TCommandLineState& lines,
                                           bool toEnd, TPPTokenComparer& each)
{
    return ScanPieceTo(text, start, lines, toEnd, each);
}
