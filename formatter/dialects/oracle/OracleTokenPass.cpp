// The Oracle tokenizing pass: the scanner's tokens into the run's list, SQL*Plus command lines
// found (a command word at the start of a line outside a PL/SQL unit, a "/" line), and words
// whose meaning depends on their neighbours re-coded.
#include <algorithm>
#include <memory>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/LzLexerOracle.h"
#include "dialects/oracle/LzLexerOracleMatch.h"
#include "dialects/oracle/OraclePassState.h"
#include "dialects/oracle/OraclePasses.h"
#include "dialects/oracle/OracleSqlplus.h"
#include "dialects/oracle/OracleTokenCodes.h"
#include "model/DialectRun.h"

namespace {

// The solid tokens at the end of the list, nearest first. The words re-coded by their neighbours
// look back a few solid tokens (ten after every AS, five after every "("), so the pass keeps the
// last sixteen it added in a ring instead of walking the list back over blanks and line breaks each
// time. The ring holds only tokens added by the running call: the list may be compacted between
// two windows, and a look beyond the ring walks the list as before. Tokens added to the list
// never change between solid and not (a re-coded word stays a word).
class TSolidTail {
public:
    explicit TSolidTail(TSourceTokenList* list) : fList(list) {}

    TSourceTokenList* List() const { return fList; }

    // A token of the list's end (blanks, line breaks and comments need not be told).
    void Added(TSourceToken* t)
    {
        if (IsSolidTokenType(t->TokenType)) fRing[++fAdded & kMask] = t;
    }

    // The nth solid token before the end of the list (1: the last), or null.
    TSourceToken* Back(int nth) const
    {
        if (static_cast<unsigned>(nth) <= Kept()) return fRing[(fAdded - static_cast<unsigned>(nth) + 1) & kMask];
        return fList->NextSolidToken(fList->Count(), -nth, false);
    }

    // Up to `count` solid tokens before the end of the list, nearest first; answers how many.
    int Take(TSourceToken** out, int count) const
    {
        if (static_cast<unsigned>(count) > Kept()) return WalkBack(out, count);
        for (int k = 0; k < count; ++k) out[k] = fRing[(fAdded - static_cast<unsigned>(k)) & kMask];
        return count;
    }

private:
    static constexpr unsigned kKept = 16;  // a power of two: the ring's place is a mask
    static constexpr unsigned kMask = kKept - 1;

    unsigned Kept() const { return fAdded < kKept ? fAdded : kKept; }

    int WalkBack(TSourceToken** out, int count) const
    {
        int found = 0;
        for (int i = fList->Count() - 1; i >= 0 && found < count; --i) {
            TSourceToken* t = fList->GetItem(i);
            if (IsSolidTokenType(t->TokenType)) out[found++] = t;
        }
        return found;
    }

    TSourceTokenList* fList;
    TSourceToken* fRing[kKept] = {};
    unsigned fAdded = 0;  // solid tokens added by this call; the last is at fAdded & kMask
};

// The solid tokens before the end of a list, nearest first.
TSourceToken* SolidBack(const TSolidTail& tail, int nth) { return tail.Back(nth); }

// Up to `count` solid tokens before the end of a list, nearest first, in one look; answers how
// many there are.
int SolidTokensBack(const TSolidTail& tail, TSourceToken** out, int count) { return tail.Take(out, count); }

bool IsSolidCode(const TSourceToken* t, int code) { return t && t->TokenCode == code; }

void Recode(TSourceToken* t, int code)
{
    if (!t) return;
    if (t->origTokenCode() < 0) t->SetOrigTokenCode(t->TokenCode);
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
void RecodeEnableDisableClause(const TSolidTail& tail, int code)
{
    if (code != RW_TABLE && code != RW_ALL && code != RW_ROW && code != RW_CONSTRAINT && code != RW_PRIMARY &&
        code != RW_UNIQUE)
        return;
    TSourceToken* b = SolidBack(tail, 1);
    if (IsSolidCode(b, RW_VALIDATE) || IsSolidCode(b, RW_NOVALIDATE)) b = SolidBack(tail, 2);
    if (!IsSolidCode(b, RW_ENABLE) && !IsSolidCode(b, RW_DISABLE)) return;
    if (AtAlterTableLevel(tail.List(), b->posinlist))
        Recode(b, b->TokenCode == RW_ENABLE ? ORA_ENABLE_CLAUSE : ORA_DISABLE_CLAUSE);
}

// `word` is in ASCII capitals. The words asked for share their length with many a name (a
// seven-letter column is asked whether it is PASSING): a first letter that is ASCII and another
// letter in any case answers before the comparison, which maps every character's case.
bool IsWordToken(const TSourceToken* t, std::u16string_view word)
{
    if (!t || t->TokenType == ttDQString || t->SourceCode.size() != word.size())
        return false;
    const std::u16string_view text = t->SourceCode.view();
    if (!text.empty() && text.front() < 0x80 && (text.front() | 0x20) != (word.front() | 0x20))
        return false;
    return LzCompareTextInvariant(text, word) == 0;
}

// PIVOT and UNPIVOT are no keywords: a table may be called or aliased so. After a table (a name,
// an alias or a query's ")") and before "(" (PIVOT XML "(", UNPIVOT INCLUDE | EXCLUDE NULLS "("),
// the word is the operator and gets the operator's code, laid out as a keyword.
void RecodePivotOperator(const TSolidTail& tail)
{
    TSourceToken* back[5] = {};
    const int found = SolidTokensBack(tail, back, 5);
    int at = 0;  // the operator's place among the tokens before the "("
    if (found >= 2 && (IsWordToken(back[0], u"PIVOT") || IsWordToken(back[0], u"UNPIVOT")))
        at = 0;
    else if (found >= 3 && IsWordToken(back[0], u"XML") && IsWordToken(back[1], u"PIVOT"))
        at = 1;
    else if (found >= 4 && back[0]->TokenCode == RW_NULLS &&
             (IsWordToken(back[1], u"INCLUDE") || IsWordToken(back[1], u"EXCLUDE")) && IsWordToken(back[2], u"UNPIVOT"))
        at = 2;
    else
        return;
    const TSourceToken* before = back[at + 1];
    const bool afterTable = before->TokenCode == ')' || before->TokenType == ttIdentifier ||
                            before->TokenType == ttDQString || before->TokenType == ttSQString;
    if (!afterTable || before->TokenCode == ORA_PIVOT || before->TokenCode == ORA_UNPIVOT)
        return;
    TSourceToken* op = back[at];
    Recode(op, IsWordToken(op, u"PIVOT") ? ORA_PIVOT : ORA_UNPIVOT);
    op->TokenType = ttKeyWord;
    for (int k = 0; k < at; ++k)
        back[k]->TokenType = ttKeyWord;
}

// SUBMULTISET is no keyword either: after an operand (a name, a literal, a ")") or NOT it is the
// collection condition's operator, with its own code.
void RecodeSubmultiset(const TSolidTail& tail, TSourceToken* t)
{
    if (!IsWordToken(t, u"SUBMULTISET")) return;
    const TSourceToken* b = SolidBack(tail, 1);
    if (!b || (b->TokenCode != ')' && b->TokenCode != RW_NOT && b->TokenType != ttIdentifier &&
               b->TokenType != ttDQString && b->TokenType != ttSQString))
        return;
    Recode(t, ORA_SUBMULTISET);
    t->TokenType = ttKeyWord;
}

// The OF after that operator is optional; it gets a code of its own, as OF may also be a name
// the collection after it starts with.
void RecodeSubmultisetOf(const TSolidTail& tail, TSourceToken* t)
{
    if (IsSolidCode(SolidBack(tail, 1), ORA_SUBMULTISET)) Recode(t, ORA_SUBMULTISET_OF);
}

// ON CONVERSION ERROR, the end of a conversion's DEFAULT value (CAST, TO_NUMBER, TO_DATE ...):
// the ON gets a code of its own once ERROR shows it, since DEFAULT x ON ERROR and ON EMPTY of the
// JSON calls would otherwise stand where it stands. Both words are laid out as keywords.
void RecodeConversionError(const TSolidTail& tail, TSourceToken* t)
{
    if (!IsWordToken(t, u"ERROR")) return;
    TSourceToken* conversion = SolidBack(tail, 1);
    TSourceToken* on = SolidBack(tail, 2);
    if (!IsSolidCode(on, RW_ON) || !IsWordToken(conversion, u"CONVERSION")) return;
    Recode(on, ORA_ON_CONVERSION);
    conversion->TokenType = ttKeyWord;
    t->TokenType = ttKeyWord;
}

// WINDOW is no keyword either: before "name AS (" it begins a query's WINDOW clause and gets the
// clause's code, laid out as a keyword (the "(" is the token being read).
void RecodeWindowClause(const TSolidTail& tail)
{
    TSourceToken* back[3] = {};
    if (SolidTokensBack(tail, back, 3) < 3 || !IsSolidCode(back[0], RW_AS) || !IsWordToken(back[2], u"WINDOW")) return;
    if (back[1]->TokenType != ttIdentifier && back[1]->TokenType != ttDQString) return;
    Recode(back[2], ORA_WINDOW);
    back[2]->TokenType = ttKeyWord;
}

// KEY is no reserved word: a column may be called so. As the first word of a member of
// JSON_OBJECT or JSON_OBJECTAGG (right after the call's "(" or a "," between its members) it
// begins a KEY name VALUE value member and gets its own code. The pass follows the calls'
// parentheses (TOracleTokenizeState::jsonDepth, jsonLevels) to know where it stands.
constexpr int kJsonLevelsTracked = 63;
bool OpensJsonObject(const TSolidTail& tail)
{
    const TSourceToken* name = SolidBack(tail, 1);
    return name && name->TokenCode == TC_IDENT &&
           (IsWordToken(name, u"JSON_OBJECT") || IsWordToken(name, u"JSON_OBJECTAGG"));
}

void TrackJsonObject(TOracleTokenizeState& st, const TSolidTail& tail, TSourceToken* t)
{
    const int code = t->TokenCode;
    if (code == '(') {
        ++st.jsonDepth;
    } else if (code == ')') {
        if (st.jsonDepth <= kJsonLevelsTracked) st.jsonLevels &= ~(1ULL << st.jsonDepth);
        --st.jsonDepth;
    } else if (code == RW_KEY && st.jsonDepth <= kJsonLevelsTracked && (st.jsonLevels >> st.jsonDepth & 1ULL)) {
        const TSourceToken* b = SolidBack(tail, 1);
        if (IsSolidCode(b, '(') || IsSolidCode(b, ',')) Recode(t, ORA_JSON_KEY);
    }
}

// The "(" being read opens a JSON_OBJECT call: its depth is marked (TrackJsonObject counted it).
void MarkJsonObject(TOracleTokenizeState& st, const TSolidTail& tail)
{
    if (!OpensJsonObject(tail)) return;
    if (st.jsonDepth == 0) st.jsonDepth = 1;
    if (st.jsonDepth <= kJsonLevelsTracked) st.jsonLevels |= 1ULL << st.jsonDepth;
}

// IS [NOT] JSON [STRICT | LAX] WITH UNIQUE KEYS: that WITH gets its own code once UNIQUE shows it,
// since a subquery's or a view's WITH READ ONLY and WITH CHECK OPTION may follow IS JSON too.
void RecodeJsonUniqueKeys(const TSolidTail& tail)
{
    TSourceToken* back[5] = {};
    const int found = SolidTokensBack(tail, back, 5);
    if (found < 3 || !IsSolidCode(back[0], RW_WITH)) return;
    int json = 1;
    if (IsWordToken(back[1], u"STRICT") || IsWordToken(back[1], u"LAX")) json = 2;
    if (json >= found - 1 || !IsWordToken(back[json], u"JSON")) return;
    const TSourceToken* before = back[json + 1];
    if (IsSolidCode(before, RW_IS) || (IsSolidCode(before, RW_NOT) && json + 2 < found && IsSolidCode(back[json + 2], RW_IS)))
        Recode(back[0], ORA_JSON_WITH_UNIQUE);
}

// MATCH_RECOGNIZE is no keyword: after a table (a name, an alias or a query's ")") and before
// "(" it begins row pattern matching and gets the clause's code; the pass then follows the
// clause's parentheses (TOracleTokenizeState::matchDepth).
bool RecodeMatchRecognize(const TSolidTail& tail)
{
    TSourceToken* back[2] = {};
    if (SolidTokensBack(tail, back, 2) < 2 || !IsWordToken(back[0], u"MATCH_RECOGNIZE")) return false;
    const TSourceToken* before = back[1];
    if (before->TokenCode != ')' && before->TokenType != ttIdentifier && before->TokenType != ttDQString) return false;
    Recode(back[0], ORA_MATCH_RECOGNIZE);
    back[0]->TokenType = ttKeyWord;
    return true;
}

// A token inside a MATCH_RECOGNIZE clause. The row pattern after PATTERN is a regular expression
// over the pattern's variables (A B* C{2,3}? (D | E)+ $): every token of it but its parentheses
// gets one code, ORA_PATTERN_ITEM, so the grammar reads the run whatever operators it holds.
// RUNNING or FINAL before a call (RUNNING AVG(x), FINAL LAST(x)) is the call's semantics word.
void TrackMatchRecognize(TOracleTokenizeState& st, const TSolidTail& tail, TSourceToken* t)
{
    const int code = t->TokenCode;
    if (st.patternDepth > 0) {
        if (code == '(') ++st.patternDepth;
        else if (code == ')') --st.patternDepth;
        else Recode(t, ORA_PATTERN_ITEM);
        if (code != ')' || st.patternDepth > 0) return;
    }
    if (code == ')') {
        --st.matchDepth;
        return;
    }
    if (code == RW_ROWS && st.matchDepth == 1) {
        // ALL ROWS PER MATCH: the ALL is a word of the clause, not the ALL of a comparison.
        TSourceToken* b = SolidBack(tail, 1);
        if (IsSolidCode(b, RW_ALL)) {
            Recode(b, TC_IDENT);
            b->TokenType = ttKeyWord;
        }
    }
    if (code != '(') return;
    ++st.matchDepth;
    TSourceToken* back[2] = {};
    if (SolidTokensBack(tail, back, 2) < 2) return;
    if (st.matchDepth == 2 && IsWordToken(back[0], u"PATTERN")) {
        st.patternDepth = 1;
    } else if ((back[0]->TokenType == ttIdentifier || back[0]->TokenType == ttKeyWord) &&
               (IsWordToken(back[1], u"RUNNING") || IsWordToken(back[1], u"FINAL"))) {
        Recode(back[1], ORA_MATCH_SEMANTICS);
        back[1]->TokenType = ttKeyWord;
    }
}

// IGNORE NULLS or RESPECT NULLS written between a call's ")" and its OVER: the word gets a code of
// its own there, since anywhere else after a call it may be the call's alias. RESPECT is no keyword:
// it gets a code only there, or before NULLS that ends a call's argument (RespectNullsInside), so a
// column may still be called RESPECT.
void RecodeIgnoreBeforeOver(const TSolidTail& tail)
{
    TSourceToken* nulls = SolidBack(tail, 1);
    TSourceToken* ignore = SolidBack(tail, 2);
    if (!IsSolidCode(nulls, RW_NULLS) || !IsSolidCode(SolidBack(tail, 3), ')')) return;
    if (!IsSolidCode(ignore, RW_IGNORE) && !(IsSolidCode(ignore, TC_IDENT) && IsWordToken(ignore, u"RESPECT"))) return;
    Recode(ignore, ORA_NULLS_AFTER);
    ignore->TokenType = ttKeyWord;
}

// "x RESPECT NULLS" followed by "," or ")": the words after a call's first argument (LAG, LEAD and
// the value functions), which a sort key's NULLS FIRST | LAST can never be.
void RespectNullsInside(const TSolidTail& tail)
{
    TSourceToken* respect = SolidBack(tail, 2);
    if (!IsSolidCode(SolidBack(tail, 1), RW_NULLS) || !IsSolidCode(respect, TC_IDENT) || !IsWordToken(respect, u"RESPECT"))
        return;
    Recode(respect, ORA_RESPECT);
    respect->TokenType = ttKeyWord;
}

// PASSING is no keyword either: right after the XQuery string of XMLQUERY, XMLTABLE or XMLEXISTS
// it begins the values the query reads, and gets its own code, laid out as a keyword.
void RecodePassing(const TSolidTail& tail, TSourceToken* t)
{
    if (!IsWordToken(t, u"PASSING") || !IsSolidCode(SolidBack(tail, 1), TC_SCONST)) return;
    Recode(t, ORA_PASSING);
    t->TokenType = ttKeyWord;
}

// FOR between COMPRESS and OLTP, QUERY or ARCHIVE is the table compression's, as it is before ALL
// or DIRECT_LOAD (after a materialized view's COMPRESS, FOR may begin its FOR UPDATE).
void RecodeCompressFor(const TSolidTail& tail, TSourceToken* t)
{
    if (!IsWordToken(t, u"OLTP") && !IsWordToken(t, u"QUERY") && !IsWordToken(t, u"ARCHIVE")) return;
    TSourceToken* forWord = SolidBack(tail, 1);
    if (IsSolidCode(forWord, RW_FOR) && IsSolidCode(SolidBack(tail, 2), RW_COMPRESS)) Recode(forWord, ORA_FOR_COMPRESS);
}

// What the Oracle pass does with a solid token by its code: the words it re-codes by their
// neighbours (the words after FOR and after ENABLE or DISABLE, TYPE, IS and AS, the IGNORE or RESPECT
// before OVER, the RESPECT before NULLS and ")" or ","), and INNER and NOT, which wait for the token after them. Every other solid token skips both with one look-up.
enum : unsigned char { kLooksAtNeighbours = 1, kWaitsForNext = 2 };
struct TNeighbourCodes {
    unsigned char at[4096];
};
constexpr TNeighbourCodes MakeNeighbourCodes()
{
    TNeighbourCodes t{};
    for (const int code : {RW_DIRECT_LOAD, RW_ALL, RW_TABLE, RW_ROW, RW_CONSTRAINT, RW_PRIMARY, RW_UNIQUE, RW_TYPE,
                           RW_IS, RW_AS, RW_OVER})
        t.at[code] |= kLooksAtNeighbours;
    for (const char c : {'(', ')', ','}) t.at[static_cast<unsigned char>(c)] |= kLooksAtNeighbours;
    for (const int code : {RW_INNER, RW_NOT}) t.at[code] |= kWaitsForNext;
    return t;
}
constexpr TNeighbourCodes kNeighbourCodes = MakeNeighbourCodes();
unsigned NeighbourUse(int code)
{
    return static_cast<unsigned>(code) < sizeof kNeighbourCodes.at ? kNeighbourCodes.at[code] : 0u;
}

}  // namespace

bool OracleTokenizeSome(TLzDialectRun& run, TOracleTokenizeState& st, std::size_t untilOffset)
{
    TSourceTokenList* list = run.SourceTokenList();
    TSolidTail tail(list);
    TLzCustomLexer* lexer = run.Lexer();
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
    TLzLexerOracle* oracle = ExactOracleScanner(lexer);

    for (;;) {
        // A window ends after the token that reaches its end in the text.
        if (prev && static_cast<std::size_t>(lexer->TokenOffset()) >= untilOffset) return true;
        std::unique_ptr<TSourceToken> owned(st.slots.New());
        TSourceToken* t = owned.get();
        if (!run.ReadNextToken(t, oracle)) break;
        const int code = t->TokenCode;
        if (code >= TC_CMT_SLASHSTAR && code <= TC_WHITESPACE) {
            if (inCommand) t->insqlpluscmd = true;
        } else if (code == TC_LINEBREAK) {
            units.LineBreak();
            if (inCommand) {
                if (continued && !HoldsEmptyLine(t->SourceCode) && !BlankLineFollows(*lexer)) {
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
            lexer->Setinsqlpluscmd(inCommand);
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
                if (lineStart && !units.InUnit() && run.IsProcessSqlplusCmd() && IsSqlplusCommandWord(t->SourceCode) &&
                    !CommandWordOpensSqlStatement(*lexer, t->SourceCode)) {
                    Recode(t, TC_SQLPLUSCMD);
                    if (t->TokenType != ttDiv) t->TokenType = ttsqlpluscmd;
                    lexer->Setinsqlpluscmd(true);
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
            if (code == TC_IDENT && t->SourceCode.size() == 7) RecodePassing(tail, t);
            if (code == TC_IDENT && t->SourceCode.size() >= 4 && t->SourceCode.size() <= 7) RecodeCompressFor(tail, t);
            if (code == TC_IDENT && t->SourceCode.size() == 11) RecodeSubmultiset(tail, t);
            if (code == RW_OF) RecodeSubmultisetOf(tail, t);
            if (code == TC_IDENT && t->SourceCode.size() == 5) RecodeConversionError(tail, t);
            if (st.matchDepth > 0) TrackMatchRecognize(st, tail, t);
            if (st.jsonDepth > 0) TrackJsonObject(st, tail, t);
            const unsigned use = NeighbourUse(code);
            remembered = (use & kWaitsForNext) ? t : nullptr;
            if (!(use & kLooksAtNeighbours)) {
                lineStart = false;
                list->Add(owned.release());
                tail.Added(t);
                prev = t;
                continue;
            }
            if (code == RW_DIRECT_LOAD || code == RW_ALL) {
                TSourceToken* b = SolidBack(tail, 1);
                if (IsSolidCode(b, RW_FOR)) Recode(b, ORA_FOR_COMPRESS);
            }
            RecodeEnableDisableClause(tail, code);
            if (code == '(') {
                RecodePivotOperator(tail);
                RecodeWindowClause(tail);
                MarkJsonObject(st, tail);
            }
            if (code == RW_UNIQUE) RecodeJsonUniqueKeys(tail);
            if (code == '(' && st.matchDepth == 0 && RecodeMatchRecognize(tail)) st.matchDepth = 1;
            if (code == RW_OVER) RecodeIgnoreBeforeOver(tail);
            if (code == ')' || code == ',') RespectNullsInside(tail);
            if (code == RW_TYPE) {
                const TSourceToken* b1 = SolidBack(tail, 1);
                const TSourceToken* b2 = SolidBack(tail, 2);
                bool keep = IsSolidCode(b1, RW_EXTERNAL) || IsSolidCode(b2, RW_EXTERNAL) || IsSolidCode(b1, RW_DROP) ||
                            IsSolidCode(b1, RW_OF) || (b1 && b1->SourceCode == u"%");
                for (int k = 1; k <= 4 && !keep; ++k) keep = IsSolidCode(SolidBack(tail, k), RW_CREATE);
                if (!keep) Recode(t, TC_IDENT);
            }
            if (code == RW_IS || code == RW_AS) {
                // AS follows every alias: the ten solid tokens before it are read in one walk.
                TSourceToken* back[10];
                const int found = SolidTokensBack(tail, back, 10);
                for (int k = 0; k < found; ++k) {
                    TSourceToken* b = back[k];
                    if (b->SourceCode.size() == 4 && LzCompareTextInvariant(b->SourceCode, u"type") == 0) {
                        b->TokenCode = RW_TYPE;
                        break;
                    }
                }
            }
            tail.Added(t);
            lineStart = false;
        }
        list->Add(owned.release());
        prev = t;
    }
    if (remembered && remembered->TokenCode == RW_INNER) Recode(remembered, TC_IDENT);
    remembered = nullptr;
    return false;
}

void OracleTokenize(TLzDialectRun& run)
{
    TOracleTokenizeState state;
    TSourceTokenList* list = run.SourceTokenList();
    state.prev = list->Count() > 0 ? list->GetItem(list->Count() - 1) : nullptr;
    OracleTokenizeSome(run, state, std::u16string_view::npos);
}
