// The facade's tokenizing passes: tokens pulled from the vendor's scanner into the token list,
// line breaks normalised and merged, and the Oracle pass that finds SQL*Plus command lines and
// re-codes words whose meaning depends on their neighbours.
#include <algorithm>
#include <iterator>
#include <memory>
#include <typeinfo>

#include "core/FmtOpt.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "dialects/oracle/LzLexerOracleMatch.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "engine/KeywordTable.h"
#include "engine/Korvel.h"
#include "engine/KorvelTokenizeState.h"
#include "engine/LzCustomLexer.h"
#include "engine/ParserFactory.h"
#include "engine/TokenComparer.h"

namespace {

// The scanner when it is exactly the Oracle one (whose match the loops run in line), else null.
TLzLexerOracle* ExactlyOracle(TLzCustomLexer* lexer)
{
    return lexer && typeid(*lexer) == typeid(TLzLexerOracle) ? static_cast<TLzLexerOracle*>(lexer) : nullptr;
}

// The SQL*Plus command words, looked up like keywords (every word at the start of a line is asked
// about): the commands are ASCII words, compared without regard to case.
constexpr TRWord kSqlplusCommands[] = {
    {"ACC", 0, ttUnknown},      {"ACCEPT", 0, ttUnknown},   {"A", 0, ttUnknown},          {"APPEND", 0, ttUnknown},
    {"ATTRIBUTE", 0, ttUnknown}, {"BRE", 0, ttUnknown},     {"BREAK", 0, ttUnknown},      {"BTI", 0, ttUnknown},
    {"BTITLE", 0, ttUnknown},   {"C", 0, ttUnknown},        {"CHANGE", 0, ttUnknown},     {"CL", 0, ttUnknown},
    {"CLEAR", 0, ttUnknown},    {"COL", 0, ttUnknown},      {"COLUMN", 0, ttUnknown},     {"COMP", 0, ttUnknown},
    {"COMPUTE", 0, ttUnknown},  {"CONN", 0, ttUnknown},     {"CONNECT", 0, ttUnknown},    {"COPY", 0, ttUnknown},
    {"DEF", 0, ttUnknown},      {"DEFINE", 0, ttUnknown},   {"DEL", 0, ttUnknown},        {"DESC", 0, ttUnknown},
    {"DESCRIBE", 0, ttUnknown}, {"DISC", 0, ttUnknown},     {"DISCONNECT", 0, ttUnknown}, {"ED", 0, ttUnknown},
    {"EDIT", 0, ttUnknown},     {"EXEC", 0, ttUnknown},     {"EXIT", 0, ttUnknown},       {"QUIT", 0, ttUnknown},
    {"GET", 0, ttUnknown},      {"HELP", 0, ttUnknown},     {"HO", 0, ttUnknown},         {"HOST", 0, ttUnknown},
    {"I", 0, ttUnknown},        {"INPUT", 0, ttUnknown},    {"L", 0, ttUnknown},          {"LIST", 0, ttUnknown},
    {"PASSW", 0, ttUnknown},    {"PASSWORD", 0, ttUnknown}, {"PAU", 0, ttUnknown},        {"PAUSE", 0, ttUnknown},
    {"PRI", 0, ttUnknown},      {"PRINT", 0, ttUnknown},    {"PROMPT", 0, ttUnknown},     {"REM", 0, ttUnknown},
    {"REMARK", 0, ttUnknown},   {"REPF", 0, ttUnknown},     {"REPFOOTER", 0, ttUnknown},  {"REPH", 0, ttUnknown},
    {"REPHEADER", 0, ttUnknown}, {"R", 0, ttUnknown},       {"RUN", 0, ttUnknown},        {"SAV", 0, ttUnknown},
    {"SAVE", 0, ttUnknown},     {"SET", 0, ttUnknown},      {"SHO", 0, ttUnknown},        {"SHOW", 0, ttUnknown},
    {"SPO", 0, ttUnknown},      {"SPOOL", 0, ttUnknown},    {"STA", 0, ttUnknown},        {"START", 0, ttUnknown},
    {"STORE", 0, ttUnknown},    {"TIMI", 0, ttUnknown},     {"TIMING", 0, ttUnknown},     {"TTI", 0, ttUnknown},
    {"TTITLE", 0, ttUnknown},   {"UNDEF", 0, ttUnknown},    {"UNDEFINE", 0, ttUnknown},   {"VAR", 0, ttUnknown},
    {"VARIABLE", 0, ttUnknown}, {"WHENEVER", 0, ttUnknown}, {"@", 0, ttUnknown},          {"@@", 0, ttUnknown}};

bool IsSqlplusCommandWord(std::u16string_view word)
{
    static const TLzKeywordTable table(kSqlplusCommands, static_cast<int>(std::size(kSqlplusCommands)));
    return table.Find(word) != nullptr;
}

// SET TRANSACTION, SET ROLE and SET CONSTRAINT(S) are SQL statements, not SQL*Plus settings:
// the word after SET on the same line decides, read from the text before the scanner reads the
// rest of the line as one command token.
bool SetOpensSqlStatement(const TLzCustomLexer& lexer, const std::u16string& word)
{
    if (LzCompareTextInvariant(word, u"set") != 0) return false;
    const std::u16string_view in = lexer.InputText();
    std::size_t i = static_cast<std::size_t>(lexer.TokenOffset()) + word.size();
    while (i < in.size() && (in[i] == u' ' || in[i] == u'\t')) ++i;
    std::size_t e = i;
    while (e < in.size() && ((in[e] >= u'a' && in[e] <= u'z') || (in[e] >= u'A' && in[e] <= u'Z'))) ++e;
    const std::u16string next(in.substr(i, e - i));
    for (const char16_t* w : {u"transaction", u"role", u"constraint", u"constraints"})
        if (LzCompareTextInvariant(next, w) == 0) return true;
    return false;
}

// Whether every line end of a line-break text is CR LF already (the common case: the text stays
// a slice of the input).
bool BreaksNormal(std::u16string_view s)
{
    if (s.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < s.size(); i += 2)
        if (s[i] != u'\r' || s[i + 1] != u'\n') return false;
    return true;
}

// Every line end of a line-break text becomes CR LF.
std::u16string NormalizeBreaks(std::u16string_view s)
{
    if (s.size() == 1) return u"\r\n";
    std::u16string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r') {
            out += u"\r\n";
            if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        } else if (s[i] == u'\n') {
            out += u"\r\n";
        } else {
            out += s[i];
        }
    }
    return out;
}

// Appends `more` (the text of the token the scanner just read) to `text`, the text of the token
// before it: a slice of the input when the input holds the two texts one after the other.
void JoinLayoutText(const TLzCustomLexer& lexer, TLzTokenText& text, const TLzTokenText& more)
{
    const std::u16string_view in = lexer.InputText();
    const std::size_t end = static_cast<std::size_t>(lexer.TokenOffset()) + more.size();
    const std::size_t length = text.size() + more.size();
    if (lexer.InputBlock() && end <= in.size() && length <= end) {
        const std::u16string_view span = in.substr(end - length, length);
        if (span.substr(0, text.size()) == text.view() && span.substr(text.size()) == more.view()) {
            text.AssignShared(lexer.InputBlock(), end - length, length);
            return;
        }
    }
    text += more;
}

// The solid tokens before the end of a list, nearest first.
TSourceToken* SolidBack(TSourceTokenList* list, int nth)
{
    return list->NextSolidToken(list->Count(), -nth, false);
}

// Up to `count` solid tokens before the end of a list, nearest first, in one walk back; answers
// how many there are.
int SolidTokensBack(TSourceTokenList* list, TSourceToken** out, int count)
{
    int found = 0;
    for (int i = list->Count() - 1; i >= 0 && found < count; --i) {
        TSourceToken* t = list->GetItem(i);
        if (IsSolidTokenType(t->TokenType)) out[found++] = t;
    }
    return found;
}

bool IsSolidCode(const TSourceToken* t, int code) { return t && t->TokenCode == code; }

void Recode(TSourceToken* t, int code)
{
    if (!t) return;
    if (t->origTokenCode < 0) t->origTokenCode = static_cast<int16_t>(t->TokenCode);
    t->TokenCode = code;
}

// Whether the token at `at` stands at the outer level of an ALTER TABLE statement: the statement
// (back to the last ";" or SQL*Plus command line, whatever words that line holds) begins with
// ALTER TABLE and every parenthesis opened before the token is closed.
bool AtAlterTableLevel(TSourceTokenList* list, int at)
{
    int depth = 0;
    const TSourceToken* first = nullptr;
    const TSourceToken* second = nullptr;
    for (int i = at - 1; i >= 0; --i) {
        const TSourceToken* t = list->GetItem(i);
        if (t->TokenType == ttSemicolon || t->TokenCode == TC_SQLPLUSCMD || t->insqlpluscmd) break;
        if (t->TokenCode >= TC_CMT_SLASHSTAR && t->TokenCode <= TC_LINEBREAK) continue;
        if (t->TokenCode == '(') ++depth;
        if (t->TokenCode == ')') --depth;
        second = first;
        first = t;
    }
    return depth == 0 && IsSolidCode(first, RW_ALTER) && IsSolidCode(second, RW_TABLE);
}

// ENABLE or DISABLE followed by TABLE, ALL, ROW, CONSTRAINT, PRIMARY or UNIQUE (after VALIDATE or
// NOVALIDATE too) at the outer level of ALTER TABLE begins the enable/disable clause that ends the
// statement, not one more state word of the constraint before it: it gets the clause's own code.
void RecodeEnableDisableClause(TSourceTokenList* list, int code)
{
    if (code != RW_TABLE && code != RW_ALL && code != RW_ROW && code != RW_CONSTRAINT && code != RW_PRIMARY &&
        code != RW_UNIQUE)
        return;
    TSourceToken* b = SolidBack(list, 1);
    if (IsSolidCode(b, RW_VALIDATE) || IsSolidCode(b, RW_NOVALIDATE)) b = SolidBack(list, 2);
    if (!IsSolidCode(b, RW_ENABLE) && !IsSolidCode(b, RW_DISABLE)) return;
    if (AtAlterTableLevel(list, b->posinlist))
        Recode(b, b->TokenCode == RW_ENABLE ? ORA_ENABLE_CLAUSE : ORA_DISABLE_CLAUSE);
}

// What the Oracle pass does with a solid token by its code: the words it re-codes by their
// neighbours (the words after FOR and after ENABLE or DISABLE, TYPE, IS and AS), and INNER and
// NOT, which wait for the token after them. Every other solid token skips both with one look-up.
enum : unsigned char { kLooksAtNeighbours = 1, kWaitsForNext = 2 };
struct TNeighbourCodes {
    unsigned char at[4096];
};
constexpr TNeighbourCodes MakeNeighbourCodes()
{
    TNeighbourCodes t{};
    for (const int code : {RW_DIRECT_LOAD, RW_ALL, RW_TABLE, RW_ROW, RW_CONSTRAINT, RW_PRIMARY, RW_UNIQUE, RW_TYPE,
                           RW_IS, RW_AS})
        t.at[code] |= kLooksAtNeighbours;
    for (const int code : {RW_INNER, RW_NOT}) t.at[code] |= kWaitsForNext;
    return t;
}
constexpr TNeighbourCodes kNeighbourCodes = MakeNeighbourCodes();
unsigned NeighbourUse(int code)
{
    return static_cast<unsigned>(code) < sizeof kNeighbourCodes.at ? kNeighbourCodes.at[code] : 0u;
}

}  // namespace

bool TCustomKorvel::IsSqlplusCmd(const std::u16string& word) const
{
    return FIsProcessSqlplusCmd && IsSqlplusCommandWord(word);
}

[[gnu::always_inline]] inline bool TCustomKorvel::ReadNextToken(TSourceToken* token, TLzLexerOracle* oracle)
{
    TSourceTokenList* list = FSourceTokenList.get();
    // The token comes fresh; it is cleared again only when it serves a second match.
    token->DbVendor = FDbVendor;
    for (;;) {
        token->TokenCode = oracle ? oracle->ReadToken(token) : fLexer->yylexwrap(token);
        if (token->TokenType == ttReturn && !BreaksNormal(token->SourceCode))
            token->SourceCode = NormalizeBreaks(token->SourceCode);

        TSourceToken* last = list->Count() > 0 ? list->GetItem(list->Count() - 1) : nullptr;
        if (last && token->TokenCode != 0) {
            if (last->TokenType == ttReturn && (token->TokenType == ttWhiteSpace || token->TokenType == ttReturn)) {
                // A line break absorbs the blanks and line breaks that follow it; when the
                // input holds the joined text as it stands, the token shares that slice.
                JoinLayoutText(*fLexer, last->SourceCode, token->SourceCode);
                token->SourceCode.clear();
                token->SetPrevSourceCode({});
                token->TokenType = ttUnknown;
                token->XPosition = token->YPosition = -1;
                token->CommentStyle = eNotAComment;
                token->WordType = wtNotAWord;
                token->DBObjType = ttObjUnknown;
                token->TokenCode = 0;
                token->TokenStatus = tsOriginal;
                token->CodeSource = csOriginal;
                continue;
            }
            if (last->TokenType == ttWhiteSpace && token->TokenType == ttReturn) {
                // Blanks at the end of a line become an empty token.
                last->SetPrevSourceCode(last->SourceCode);
                last->SourceCode.clear();
            }
        }
        if (OnTokenlizerToken) OnTokenlizerToken(this, token);
        if (token->TokenCode == 0) return false;
        token->Container = list;
        list->SetCurpos(list->Curpos() + 1);
        token->posinlist = list->Count();
        return true;
    }
}

bool TCustomKorvel::NextToken(TSourceToken* token) { return ReadNextToken(token, nullptr); }

void TCustomKorvel::Tokenize()
{
    if (!fLexer) throw ELzLexerError("no scanner for this SQL dialect");
    if (FDbVendor == DbVOracle)
        TokenizeOracle();
    else if (FDbVendor == DbVMssql)
        TokenizeMssql();
    else
        TokenizePlain();
    RestoreLiteralLineBreaks(0);
    // The tokens hold the text now: the scanner's copy of the input goes.
    fLexer->SetInput(std::u16string_view());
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
        if (t->TokenType != ttSQString && t->TokenType != ttDQString && t->TokenType != ttDBString) continue;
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

void TCustomKorvel::TokenizePlain()
{
    for (;;) {
        auto token = std::make_unique<TSourceToken>(nullptr);
        if (!NextToken(token.get())) break;
        FSourceTokenList->Add(token.release());
    }
}

namespace {

// A SQL*Plus command line ending in "-" goes on on the next line...
bool ContinuesCommand(const std::u16string& text) { return !text.empty() && text.back() == u'-'; }

// ...unless that line is empty: the command ends there and what follows is a statement of its own.
bool HoldsEmptyLine(const std::u16string& lineBreaks)
{
    const auto lf = std::count(lineBreaks.begin(), lineBreaks.end(), u'\n');
    return lf > 1 || (lf == 0 && std::count(lineBreaks.begin(), lineBreaks.end(), u'\r') > 1);
}

}  // namespace

void TCustomKorvel::TokenizeOracle()
{
    TOracleTokenizeState state;
    state.prev = FSourceTokenList->Count() > 0 ? FSourceTokenList->GetItem(FSourceTokenList->Count() - 1) : nullptr;
    TokenizeOracleSome(state, std::u16string_view::npos);
}

bool TCustomKorvel::TokenizeOracleSome(TOracleTokenizeState& st, std::size_t untilOffset)
{
    TSourceTokenList* list = FSourceTokenList.get();
    bool& lineStart = st.lineStart;
    bool& inCommand = st.inCommand;
    bool& continued = st.continued;
    bool& afterSemicolon = st.afterSemicolon;
    bool& slashPending = st.slashPending;
    TSourceToken*& slashToken = st.slashToken;
    TSourceToken*& remembered = st.remembered;
    TSourceToken*& prev = st.prev;
    TPlsqlUnitTracker& units = st.units;
    // The Oracle scanner's match runs in line here: every token of the text is read by this
    // loop, and a call each would cost every one of them the match's frame.
    TLzLexerOracle* oracle = ExactlyOracle(fLexer.get());

    for (;;) {
        // A window ends after the token that reaches its end in the text.
        if (prev && static_cast<std::size_t>(fLexer->TokenOffset()) >= untilOffset) return true;
        auto owned = std::make_unique<TSourceToken>(nullptr);
        TSourceToken* t = owned.get();
        if (!ReadNextToken(t, oracle)) break;
        const int code = t->TokenCode;
        if (code >= TC_CMT_SLASHSTAR && code <= TC_WHITESPACE) {
            if (inCommand) t->insqlpluscmd = true;
        } else if (code == TC_LINEBREAK) {
            units.LineBreak();
            if (inCommand) {
                if (continued && !HoldsEmptyLine(t->SourceCode)) {
                    t->insqlpluscmd = true;
                    lineStart = false;
                } else {
                    lineStart = true;
                    inCommand = false;
                }
            }
            if (slashPending) {
                Recode(slashToken, TC_SQLPLUSCMD);
                slashPending = false;
                lineStart = true;
            } else if (afterSemicolon) {
                lineStart = true;
            }
            fLexer->Setinsqlpluscmd(inCommand);
        } else {
            if (inCommand) {
                t->insqlpluscmd = true;
                continued = ContinuesCommand(t->SourceCode);
                afterSemicolon = false;
                slashPending = false;
            } else {
                // Whether the token starts a line matters only for a "/".
                const TSourceToken* before = prev;
                slashPending = t->TokenType == ttDiv &&
                               (lineStart || (before && before->TokenType == ttReturn && !before->SourceCode.empty() &&
                                              before->SourceCode.back() != u' ' && before->SourceCode.back() != u'\t'));
                if (slashPending) slashToken = t;
                afterSemicolon = t->TokenType == ttSemicolon;
                continued = false;
                if (lineStart && !units.InUnit() && FIsProcessSqlplusCmd && IsSqlplusCommandWord(t->SourceCode) &&
                    !SetOpensSqlStatement(*fLexer, t->SourceCode)) {
                    Recode(t, TC_SQLPLUSCMD);
                    if (t->TokenType != ttDiv) t->TokenType = ttsqlpluscmd;
                    fLexer->Setinsqlpluscmd(true);
                    inCommand = true;
                    units.CommandStarted();
                } else {
                    units.Solid(code, *t);
                }
            }
            // Words whose meaning depends on their neighbours.
            if (remembered) {
                if (remembered->TokenCode == RW_INNER && code != RW_JOIN) Recode(remembered, TC_IDENT);
                if (remembered->TokenCode == RW_NOT && code == RW_DEFERRABLE) Recode(remembered, ORA_NOT_DEFERRABLE);
            }
            const unsigned use = NeighbourUse(code);
            remembered = (use & kWaitsForNext) ? t : nullptr;
            if (!(use & kLooksAtNeighbours)) {
                lineStart = false;
                list->Add(owned.release());
                prev = t;
                continue;
            }
            if (code == RW_DIRECT_LOAD || code == RW_ALL) {
                TSourceToken* b = SolidBack(list, 1);
                if (IsSolidCode(b, RW_FOR)) Recode(b, ORA_FOR_COMPRESS);
            }
            RecodeEnableDisableClause(list, code);
            if (code == RW_TYPE) {
                const TSourceToken* b1 = SolidBack(list, 1);
                const TSourceToken* b2 = SolidBack(list, 2);
                bool keep = IsSolidCode(b1, RW_EXTERNAL) || IsSolidCode(b2, RW_EXTERNAL) || IsSolidCode(b1, RW_DROP) ||
                            IsSolidCode(b1, RW_OF) || (b1 && b1->SourceCode == u"%");
                for (int k = 1; k <= 4 && !keep; ++k) keep = IsSolidCode(SolidBack(list, k), RW_CREATE);
                if (!keep) Recode(t, TC_IDENT);
            }
            if (code == RW_IS || code == RW_AS) {
                // AS follows every alias: the ten solid tokens before it are read in one walk.
                TSourceToken* back[10];
                const int found = SolidTokensBack(list, back, 10);
                for (int k = 0; k < found; ++k) {
                    TSourceToken* b = back[k];
                    if (b->SourceCode.size() == 4 && LzCompareTextInvariant(b->SourceCode, u"type") == 0) {
                        b->TokenCode = RW_TYPE;
                        break;
                    }
                }
            }
            lineStart = false;
        }
        list->Add(owned.release());
        prev = t;
    }
    if (remembered && remembered->TokenCode == RW_INNER) Recode(remembered, TC_IDENT);
    remembered = nullptr;
    return false;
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
    }

    // For a record scan whose reader reads no word's code: the scanner answers words as names
    // except where the next solid token's code may change the tracking (the PL/SQL unit
    // tracking's; a command line's words are read as its one token, by kind and text).
    void UnclassifyWords()
    {
        fWordsUnclassified = true;
        fLexer->SetWordsUnclassified(!fActive || !fState.units.ReadsCode());
    }

private:
    // A line break inside a command line: the command goes on after it only when continued
    // with no empty line between.
    template <class Token>
    [[gnu::noinline]] void CommandLineBroken(const Token& t)
    {
        TCommandLineState& s = fState;
        if (s.continued && !HoldsEmptyLine(TextOf(t))) {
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
        if (IsSqlplusCommandWord(t.SourceCode) && !SetOpensSqlStatement(*fLexer, TextOf(t))) {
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
    for (;;) {
        const int code = lexer->yylexscan(t);
        if (code == 0) break;
        commands.Step(*this, t, code);
        if (!each(t)) break;
    }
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
    // need not come back. Nor does the check look at a word's code: the tracking alone may, now
    // and then.
    lexer->SetBlanksPassedOver(true);
    commands.UnclassifyWords();
    // The Oracle scanner's match runs in line, as in the tokenizing pass: the output check
    // reads every token of the written text through here.
    TLzLexerOracle* oracle = ExactlyOracle(lexer.get());
    TLzScannedToken t;
    for (;;) {
        const int code = oracle ? oracle->ReadRecord(t) : lexer->yylexscan(t);
        if (code == 0) break;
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
