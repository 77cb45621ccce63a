// The T-SQL tokenizing pass: codes that depend on a token's neighbours.
#include <memory>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "core/TokenSlots.h"
#include "dialects/mssql/MssqlTokenCodes.h"
#include "dialects/mssql/MssqlDialect.h"
#include "model/DialectRun.h"

using namespace mssql;

namespace {

void Recode(TSourceToken* t, int code, TTokenType type)
{
    t->TokenCode = code;
    t->TokenType = type;
}

bool IsTextOf(const TSourceToken* t, const char16_t* word) { return LzCompareTextInvariant(t->SourceCode, word) == 0; }

// The words of data types that would otherwise read as names or as a clause after the type:
// UNSIGNED before INT, SMALLINT, TINYINT or BIGINT, and the WITH of TIMESTAMP WITH [LOCAL] TIME
// ZONE (never that of a function's RETURNS type WITH SCHEMABINDING). t is the current token,
// before the solid token before it.
void RecodeTypeWords(TSourceTokenList& list, TSourceToken* t, TSourceToken* before)
{
    if (!before)
        return;
    const int code = t->TokenCode;
    if (code == RW_ZONE && before->TokenCode == RW_TIME) {
        TSourceToken* with = list.SolidTokenBefore(before->posinlist);
        if (with && with->TokenCode == RW_LOCAL)
            with = list.SolidTokenBefore(with->posinlist);
        if (with && with->TokenCode == RW_WITH)
            Recode(with, MS_WITH_TIME_ZONE, ttKeyWord);
    }
    if (before->TokenCode == RW_UNSIGNED && (code == RW_INT || code == RW_SMALLINT || code == RW_TINYINT || code == RW_BIGINT))
        Recode(before, MS_UNSIGNED, ttKeyWord);
}

// The words of a table's definition and of a table source that the scanner gives as names:
// a system-versioned table's, a data mask, index kinds, FILESTREAM, FOR SYSTEM_TIME.
void RecodeTableWords(TSourceTokenList& list, TSourceToken* t, TSourceToken* before, int code)
{
    // GENERATED ALWAYS AS ROW START | END [HIDDEN] and PERIOD FOR SYSTEM_TIME ( start, end ):
    // the words of a system-versioned table, names everywhere else.
    if (before && before->TokenCode == TC_IDENT && code == TC_IDENT && IsTextOf(before, u"generated") &&
        IsTextOf(t, u"always")) {
        Recode(before, MS_GENERATED_ALWAYS, ttKeyWord);
        t->TokenType = ttKeyWord;
    }
    if (code == TC_IDENT && before && IsTextOf(t, u"hidden")) {
        TSourceToken* row = list.SolidTokenBefore(before->posinlist);
        if (row && row->TokenCode == RW_ROW && (before->TokenCode == RW_END || IsTextOf(before, u"start")))
            Recode(t, MS_HIDDEN, ttKeyWord);
    }
    if (code == RW_FOR && before && before->TokenCode == TC_IDENT && IsTextOf(before, u"period"))
        Recode(before, MS_PERIOD, ttKeyWord);
    // t FOR SYSTEM_TIME AS OF ...: FOR opens the temporal clause of a table source.
    if (code == TC_IDENT && before && before->TokenCode == RW_FOR && IsTextOf(t, u"system_time")) {
        Recode(before, MS_FOR_SYSTEM_TIME, ttKeyWord);
        t->TokenType = ttKeyWord;
    }
    // MASKED WITH ( FUNCTION = ... ): a column's data mask.
    if (code == RW_WITH && before && before->TokenCode == TC_IDENT && IsTextOf(before, u"masked"))
        Recode(before, MS_MASKED, ttKeyWord);
    // COLUMNSTORE INDEX: the kind of an index, never a name.
    if (code == RW_INDEX && before && before->TokenCode == TC_IDENT && IsTextOf(before, u"columnstore"))
        Recode(before, MS_COLUMNSTORE, ttKeyWord);
    if (code == RW_INDEX && before && before->TokenCode == RW_XML)
        Recode(before, MS_XML_INDEX, ttKeyWord);
    // varbinary(max) FILESTREAM: the column keeps its data in the file system.
    if (code == TC_IDENT && before && IsTextOf(t, u"filestream") &&
        (before->TokenType == ttCloseBracket || before->TokenCode == RW_NULL || before->TokenCode == RW_ROWGUIDCOL))
        Recode(t, MS_FILESTREAM, ttKeyWord);
}

// Words that end an expression and never begin one: an operator right before one of them has
// no right operand.
bool EndsAnOperand(const TSourceToken* t)
{
    switch (t->TokenCode) {
    case RW_FROM: case RW_WHERE: case RW_GROUP: case RW_HAVING: case RW_ORDER: case RW_UNION: case RW_EXCEPT:
    case RW_INTERSECT: case RW_OPTION: case RW_FOR: case RW_INTO: case RW_THEN: case RW_ELSE: case RW_END:
    case RW_WHEN: case RW_AND: case RW_OR: case RW_AS: case RW_ASC: case RW_DESC: case RW_ON: case RW_JOIN:
    case RW_INNER: case RW_CROSS: case RW_COMPUTE: case RW_ESCAPE: case RW_GO:
        return true;
    default:
        return t->TokenType == ttCloseBracket || t->TokenType == ttSemicolon || t->TokenType == ttComma;
    }
}

// x || ORDER BY ...: a general operator followed by a word that ends the operand (or by the
// end of the text) stands after its one operand.
void RecodePostfixOperator(TSourceToken* op, const TSourceToken* next)
{
    if (op && op->TokenCode == TC_OP && (!next || EndsAnOperand(next)))
        op->TokenCode = MS_POSTFIX_OP;
}

// What the pass carries from token to token: the OPENROWSET call it is in, and the PRIMARY,
// FOREIGN or UNIQUE waiting for its "(".
struct TMssqlTokenState {
    bool inOpenrowset = false;
    int openrowsetDepth = 0;
    TSourceToken* pending = nullptr;
    int countdown = 0;
};

// A "(" after PRIMARY KEY, FOREIGN KEY or UNIQUE [CLUSTERED]: the word opens a constraint's
// column list, and CONSTRAINT two words before it names that constraint.
void RecodeConstraintWord(TSourceTokenList& list, TMssqlTokenState& st)
{
    TSourceToken* pending = st.pending;
    const int pc = pending->TokenCode;
    pending->TokenCode = pc == RW_PRIMARY ? MS_PRIMARY_CONSTRAINT
                         : pc == RW_FOREIGN ? MS_FOREIGN_CONSTRAINT
                                            : MS_UNIQUE_CONSTRAINT;
    TSourceToken* b1 = list.SolidTokenBefore(pending->posinlist);
    TSourceToken* b2 = b1 ? list.SolidTokenBefore(b1->posinlist) : nullptr;
    if (b2 && b2->TokenCode == RW_CONSTRAINT) b2->TokenCode = MS_CONSTRAINT_NAME;
}

// A ";" by what stands before it: a separator inside OPENROWSET, the one after BEGIN [TRY|CATCH],
// after ELSE or after another ";".
void RecodeSemicolon(TSourceTokenList& list, TSourceToken* t, TSourceToken* before, const TMssqlTokenState& st)
{
    if (st.inOpenrowset) {
        t->TokenType = ttSemicolon2;
        return;
    }
    if (!before) return;
    const int bc = before->TokenCode;
    TSourceToken* b2 = list.SolidTokenBefore(before->posinlist);
    if (bc == RW_BEGIN || ((bc == RW_TRY || bc == RW_CATCH) && b2 && b2->TokenCode == RW_BEGIN)) {
        Recode(t, MS_BEGIN_SEMICOLON, ttSemicolon3);
    } else if (bc == RW_ELSE) {
        // ELSE ;THROW: a ";" closes nothing after ELSE; it stays in front of the statement of
        // the branch, which the grammar reads without it.
        t->TokenType = ttSemicolon2;
        t->TokenStatus = tsIgnoreByYacc;
    } else if (before->TokenType == ttSemicolon) {
        t->TokenStatus = tsIgnoreByYacc;
    }
}

// The recodings a token's own kind or word asks for: brackets, ";", ".", and the keywords that
// recode the word before them (LOCK TABLE, MERGE JOIN, END CONVERSATION) or themselves (SEND,
// GO).
void RecodeByKind(TSourceTokenList& list, TSourceToken* t, TSourceToken* before, int pos, TMssqlTokenState& st)
{
    const int code = t->TokenCode;
    if (code == RW_OPENROWSET) {
        st.inOpenrowset = true;
        st.openrowsetDepth = 0;
    } else if (t->TokenType == ttOpenBracket) {
        if (st.pending && st.countdown > 0) RecodeConstraintWord(list, st);
        st.pending = nullptr;
        if (st.inOpenrowset) ++st.openrowsetDepth;
    } else if (t->TokenType == ttCloseBracket) {
        if (st.inOpenrowset) {
            if (st.openrowsetDepth > 0) --st.openrowsetDepth;
            if (st.openrowsetDepth == 0) st.inOpenrowset = false;
        }
    } else if (t->TokenType == ttSemicolon) {
        RecodeSemicolon(list, t, before, st);
    } else if (t->TokenType == ttDot) {
        if (before && before->TokenCode == RW_GO && before->posinlist == pos - 1) Recode(before, TC_IDENT, ttIdentifier);
    } else if (code == RW_TABLE) {
        if (before && before->TokenCode == RW_LOCK) before->TokenCode = MS_LOCK_TABLE;
    } else if (code == RW_JOIN) {
        if (before && before->TokenCode == RW_MERGE) before->TokenCode = MS_MERGE_JOIN;
    } else if (code == RW_CONVERSATION) {
        if (before && before->TokenCode == RW_END) before->TokenCode = MS_END_CONVERSATION;
    } else if (code == RW_SEND) {
        if (before && before->TokenCode == RW_AS) Recode(t, TC_IDENT, ttIdentifier);
    } else if (code == RW_GO) {
        // GO separates batches only as the first word of its line.
        if (before && before->XPosition == t->XPosition) {
            Recode(t, TC_IDENT, ttIdentifier);
        } else {
            // The batch separator is laid out as the keyword it is.
            t->TokenType = ttKeyWord;
            st.inOpenrowset = false;
            st.pending = nullptr;
        }
    }
}

// Whether t may begin TRIM's operand after a side word: not what would make the word a name
// (a "," or ")" after it, a "." or "(" of a name or call, FROM, an operator).
bool BeginsTrimOperand(const TSourceToken* t)
{
    switch (t->TokenType) {
    case ttComma:
    case ttCloseBracket:
    case ttOpenBracket:
    case ttDot:
    case ttSemicolon: return false;
    default: break;
    }
    const int code = t->TokenCode;
    return code != RW_FROM && code != TC_OP && code != TC_CMPOP && code != '=' && code != '<' && code != '>' &&
           code != '*' && code != '/' && code != '%' && code != '&' && code != '|' && code != '^';
}

// The words of a query's calls and clauses that the scanner gives as names: the WINDOW clause,
// TRIM's side. t is the current token, before the solid token before it.
void RecodeQueryWords(TSourceTokenList& list, TSourceToken* t, TSourceToken* before)
{
    if (!before)
        return;
    TSourceToken* second = list.SolidTokenBefore(before->posinlist);
    // WINDOW name AS ( ...: the query's WINDOW clause.
    if (t->TokenType == ttOpenBracket && before->TokenCode == RW_AS && second && second->TokenCode == TC_IDENT) {
        TSourceToken* window = list.SolidTokenBefore(second->posinlist);
        if (window && window->TokenCode == TC_IDENT && IsTextOf(window, u"window"))
            Recode(window, MS_WINDOW, ttKeyWord);
    }
    // TRIM ( LEADING | TRAILING | BOTH operand ...: the word is the side TRIM trims.
    if (second && second->TokenType == ttOpenBracket && before->TokenCode == TC_IDENT &&
        (IsTextOf(before, u"leading") || IsTextOf(before, u"trailing") || IsTextOf(before, u"both")) && BeginsTrimOperand(t)) {
        TSourceToken* trim = list.SolidTokenBefore(second->posinlist);
        if (trim && IsTextOf(trim, u"trim"))
            Recode(before, MS_TRIM_KIND, ttKeyWord);
    }
}

// The words of clauses that are names elsewhere, recoded by their neighbours. code is the
// token's code as it was read.
void RecodeClauseWords(TSourceTokenList& list, TSourceToken* t, TSourceToken* before, int code)
{
    // STRING_AGG ( ... ) WITHIN GROUP ( ORDER BY ... ): WITHIN is a word of the call, not a
    // column alias, when GROUP ( follows it.
    if (t->TokenType == ttOpenBracket && before && before->TokenCode == RW_GROUP) {
        TSourceToken* within = list.SolidTokenBefore(before->posinlist);
        if (within && within->TokenCode == TC_IDENT && IsTextOf(within, u"within"))
            Recode(within, MS_WITHIN_GROUP, ttKeyWord);
    }
    // f ( x ) IGNORE | RESPECT NULLS OVER ( ... ): the word after the call is its nulls treatment.
    if (code == RW_NULLS && before && before->TokenCode == TC_IDENT &&
        (IsTextOf(before, u"ignore") || IsTextOf(before, u"respect"))) {
        const TSourceToken* rparen = list.SolidTokenBefore(before->posinlist);
        if (rparen && rparen->TokenType == ttCloseBracket)
            Recode(before, MS_NULLS_TREATMENT, ttKeyWord);
    }
    RecodeTypeWords(list, t, before);
    // NEXT VALUE FOR sequence: NEXT begins the sequence's next value, never a column name.
    if (code == RW_FOR && before && before->TokenCode == RW_VALUE) {
        TSourceToken* next = list.SolidTokenBefore(before->posinlist);
        if (next && next->TokenCode == RW_NEXT)
            Recode(next, MS_NEXT_VALUE, ttKeyWord);
    }
    // OPENJSON ( json [, path] ) [WITH ( columns )]: a rowset function, never a column.
    if (t->TokenType == ttOpenBracket && before && before->TokenCode == TC_IDENT && IsTextOf(before, u"openjson"))
        Recode(before, MS_OPENJSON, ttKeyWord);
    RecodeTableWords(list, t, before, code);
    RecodeQueryWords(list, t, before);
}

// PRIMARY KEY and FOREIGN KEY wait two words for their "(", UNIQUE one (CLUSTERED, NONCLUSTERED
// and HASH not counted).
void TrackConstraintWord(TSourceToken* t, TMssqlTokenState& st)
{
    if (t->TokenCode == RW_PRIMARY || t->TokenCode == RW_FOREIGN) {
        st.pending = t;
        st.countdown = 2;
    } else if (t->TokenCode == RW_UNIQUE) {
        st.pending = t;
        st.countdown = 1;
    } else if (st.pending && t->TokenType != ttOpenBracket && !IsTextOf(t, u"clustered") &&
               !IsTextOf(t, u"nonclustered") && t->TokenCode != RW_HASH) {
        // (a memory-optimized table's PRIMARY KEY NONCLUSTERED HASH ( ... ) counts its HASH no more than its NONCLUSTERED)
        --st.countdown;
    }
}

// RECONFIGURE, SHUTDOWN and WRITETEXT come as names; where one begins its statement (the
// classifier's test, which needs the words after it) it gets its keyword's code, so that the
// grammar reads it also inside a block.
void RecodeStatementWords(TSourceTokenList& list)
{
    for (int i = 0; i < list.Count(); ++i) {
        TSourceToken* t = list.GetItem(i);
        if (t->TokenCode != TC_IDENT)
            continue;
        switch (MssqlWordStatementStart(t)) {
        case sstMssqlReconfigure: Recode(t, RW_RECONFIGURE, ttKeyWord); break;
        case sstMssqlShutdown: Recode(t, RW_SHUTDOWN, ttKeyWord); break;
        case sstMssqlWritetext: Recode(t, RW_WRITETEXT, ttKeyWord); break;
        default: break;
        }
    }
}

}  // namespace

void TMssqlDialect::Tokenize(TLzDialectRun& run) const
{
    TSourceTokenList* list = run.SourceTokenList();
    TMssqlTokenState st;
    TLzTokenSlots slots;

    for (;;) {
        std::unique_ptr<TSourceToken> owned(slots.New());
        TSourceToken* t = owned.get();
        if (!run.NextToken(t)) break;
        list->Add(owned.release());
        if (!IsSolidTokenType(t->TokenType)) continue;
        const int pos = list->Count() - 1;
        TSourceToken* before = list->SolidTokenBefore(pos);
        const int code = t->TokenCode;
        RecodePostfixOperator(before, t);
        RecodeByKind(*list, t, before, pos, st);
        RecodeClauseWords(*list, t, before, code);
        TrackConstraintWord(t, st);
    }
    if (list->Count() > 0)
        RecodePostfixOperator(list->SolidTokenBefore(list->Count()), nullptr);
    RecodeStatementWords(*list);
}
