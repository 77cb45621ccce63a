// The DB2 tokenizing pass: codes that depend on a token's neighbours. RR, RS, CS and UR are
// isolation levels only after WITH (which then gets a code of its own, so that a query's
// isolation clause and a common table expression are told apart), and names anywhere else; FOR
// before SYSTEM_TIME or BUSINESS_TIME opens a period (not a trailing FOR clause); ARRAY before
// "[" is the word of an array type's bound (a type's next word could be a name); OFFSET before a
// count and ROW or ROWS starts the rows a query skips (else it would read as a correlation name);
// ADAPTIVE or STATIC after COMPRESS YES is the kind of compression; a "--" comment holding
// ScriptOptions is a statement of its own; an ECHO line is a command line.
#include <memory>
#include <string_view>

#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "core/TokenSlots.h"
#include "dialects/db2/Db2Dialect.h"
#include "dialects/db2/Db2TokenCodes.h"
#include "model/DialectRun.h"

using namespace db2;

namespace {

bool IsIsolationLevel(int code) { return code == RW_RR || code == RW_RS || code == RW_CS || code == RW_UR; }

bool IsPeriodName(const TSourceToken* t)
{
    return t->TokenCode == TC_IDENT && (LzCompareTextInvariant(t->SourceCode, u"SYSTEM_TIME") == 0 ||
                                        LzCompareTextInvariant(t->SourceCode, u"BUSINESS_TIME") == 0);
}

// The index of the last token before `pos` that is neither a blank, a line break nor a comment;
// -1 when there is none.
int SolidIndexBefore(const TSourceTokenList* list, int pos)
{
    for (int i = pos - 1; i >= 0; --i) {
        const TTokenType type = list->GetItem(i)->TokenType;
        if (type != ttWhiteSpace && type != ttReturn && type != ttSlashStarComment && type != ttDoublehyphenComment)
            return i;
    }
    return -1;
}

// OFFSET n ROW | ROWS: the OFFSET before the count of a ROW or ROWS just read gets its own code.
void MarkOffset(TSourceTokenList* list)
{
    const int count = SolidIndexBefore(list, list->Count() - 1);
    if (count < 0)
        return;
    const int countCode = list->GetItem(count)->TokenCode;
    if (countCode != TC_ICONST && countCode != TC_BINDVAR)
        return;
    const int at = SolidIndexBefore(list, count);
    TSourceToken* offset = at >= 0 ? list->GetItem(at) : nullptr;
    if (offset && offset->TokenCode == TC_IDENT && LzCompareTextInvariant(offset->SourceCode, u"OFFSET") == 0) {
        offset->TokenCode = DB2_OFFSET;
        offset->TokenType = ttKeyWord;
    }
}

// LIMIT n, and OFFSET m after LIMIT n: when the count just read follows LIMIT, LIMIT gets its
// own code; when it follows OFFSET after such a count, OFFSET gets the code of OFFSET n ROWS.
void MarkLimit(TSourceTokenList* list, const TSourceToken* count)
{
    if (count->TokenCode != TC_ICONST && count->TokenCode != TC_BINDVAR)
        return;
    const int at = SolidIndexBefore(list, list->Count() - 1);
    TSourceToken* word = at >= 0 ? list->GetItem(at) : nullptr;
    if (!word || word->TokenCode != TC_IDENT)
        return;
    if (LzCompareTextInvariant(word->SourceCode, u"LIMIT") == 0) {
        word->TokenCode = DB2_LIMIT;
        word->TokenType = ttKeyWord;
        return;
    }
    const int first = LzCompareTextInvariant(word->SourceCode, u"OFFSET") == 0 ? SolidIndexBefore(list, at) : -1;
    const int limit = first >= 0 ? SolidIndexBefore(list, first) : -1;
    if (limit >= 0 && list->GetItem(limit)->TokenCode == DB2_LIMIT) {
        word->TokenCode = DB2_OFFSET;
        word->TokenType = ttKeyWord;
    }
}

// COMPRESS YES ADAPTIVE | STATIC: the word just read gets the code of the kind of compression.
void MarkCompressMode(TSourceTokenList* list, TSourceToken* word)
{
    const bool adaptive = word->TokenCode == TC_IDENT && LzCompareTextInvariant(word->SourceCode, u"ADAPTIVE") == 0;
    if (!adaptive && word->TokenCode != RW_STATIC)
        return;
    const int yes = SolidIndexBefore(list, list->Count() - 1);
    const int compress = yes >= 0 ? SolidIndexBefore(list, yes) : -1;
    if (compress < 0 || list->GetItem(yes)->TokenCode != RW_YES || list->GetItem(compress)->TokenCode != RW_COMPRESS)
        return;
    word->TokenCode = DB2_COMPRESS_MODE;
    word->TokenType = ttKeyWord;
}

}  // namespace

void TDb2Dialect::Tokenize(TLzDialectRun& run) const
{
    TSourceTokenList* list = run.SourceTokenList();
    bool lineStart = true;
    bool inEcho = false;
    TLzTokenSlots slots;
    for (;;) {
        std::unique_ptr<TSourceToken> owned(slots.New());
        TSourceToken* t = owned.get();
        if (!run.NextToken(t)) break;
        list->Add(owned.release());
        if (t->TokenCode == TC_CMT_DOUBLEHYPHEN) {
            if (std::u16string_view(t->SourceCode).find(u"ScriptOptions") != std::u16string_view::npos) {
                t->TokenCode = DB2_SCRIPT_OPTIONS;
                t->TokenType = ttIdentifier;
            }
            if (inEcho) t->insqlpluscmd = true;
            continue;
        }
        if (t->TokenType == ttReturn) {
            lineStart = true;
            inEcho = false;
            continue;
        }
        if (IsIsolationLevel(t->TokenCode)) {
            TSourceToken* before = list->SolidTokenBefore(list->Count() - 1);
            if (before && before->TokenCode == RW_WITH) {
                before->TokenCode = DB2_ISOLATION_WITH;
            } else {
                t->TokenCode = TC_IDENT;
                t->TokenType = ttIdentifier;
            }
        }
        if (t->TokenCode == '[') {
            TSourceToken* before = list->SolidTokenBefore(list->Count() - 1);
            if (before && before->TokenCode == TC_IDENT && LzCompareTextInvariant(before->SourceCode, u"ARRAY") == 0) {
                before->TokenCode = DB2_ARRAY;
                before->TokenType = ttKeyWord;
            }
        }
        if (t->TokenCode == RW_ROW || t->TokenCode == RW_ROWS)
            MarkOffset(list);
        MarkCompressMode(list, t);
        MarkLimit(list, t);
        if (t->TokenCode == TC_IDENT && LzCompareTextInvariant(t->SourceCode, u"HIDDEN") == 0) {
            TSourceToken* before = list->SolidTokenBefore(list->Count() - 1);
            if (before && before->TokenCode == TC_IDENT && LzCompareTextInvariant(before->SourceCode, u"IMPLICITLY") == 0) {
                before->TokenCode = DB2_IMPLICITLY;
                before->TokenType = ttKeyWord;
                t->TokenType = ttKeyWord;
            }
        }
        if (IsPeriodName(t)) {
            TSourceToken* before = list->SolidTokenBefore(list->Count() - 1);
            if (before && before->TokenCode == RW_FOR) before->TokenCode = DB2_PERIOD_FOR;
        }
        if (inEcho) {
            t->insqlpluscmd = true;
        } else if (lineStart && LzCompareTextInvariant(t->SourceCode, u"echo") == 0) {
            t->TokenCode = TC_SQLPLUSCMD;
            if (t->TokenType != ttDiv) t->TokenType = ttsqlpluscmd;
            t->insqlpluscmd = true;
            inEcho = true;
        }
        lineStart = false;
    }
}
