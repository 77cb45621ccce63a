// A statement's own text output and its rebuild check: the output beside FormatSQL's road that
// a host may ask of one statement (p3_outputsql and the steps it is made of), and the check that
// the text the statement describes itself with (AsText) still holds the statement's tokens.
#include <string>

#include "core/CodeLanguageOutput.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "core/TokenTextEmitter.h"
#include "model/CustomSqlStatement.h"
#include "model/NestedRun.h"
#include "model/StatementWriter.h"

void TCustomSqlStatement::p3_outputsql(TOutputFmt pouttype, bool pisfirststmt, bool pislaststmt, int pnum)
{
    std::u16string& out = p3_outputbuffer();
    out.clear();
    if (SourceTokenList()->Count() == 0)
        return;
    // The facade's writer does every step: the leading comments, the tokens, the code-language
    // frame, the RTF head and tail.
    out = WriteStatementAlone(*this, pouttype, pisfirststmt, pislaststmt, pnum);
}

int TCustomSqlStatement::p3_PreProcessSourceTokenList(TOutputFmt pmLang)
{
    TSourceTokenList* tokens = SourceTokenList();
    if (tokens->Count() > 0)
        EscapeStringLiterals(tokens->GetItem(0), tokens->GetItem(tokens->Count() - 1), pmLang);
    return 0;
}

void TCustomSqlStatement::p3_tolang(TOutputFmt pouttype, int pnum)
{
    if (!IsCodeLanguageFormat(pouttype))
        return;
    std::u16string& out = p3_outputbuffer();
    out = WrapCodeLanguageLines(out, pouttype, SqlStatementType, pnum);
}

void TCustomSqlStatement::p3_writertfhead() { p3_outputbuffer() += RtfDocumentHead(); }

void TCustomSqlStatement::p3_writertftail() { p3_outputbuffer() += u"}"; }

namespace {

// Line breaks, blanks, comments, semicolons and unknown tokens that end a range are not part of
// what the check compares.
bool TrailsRange(const TSourceToken* t)
{
    switch (t->TokenType) {
    case ttUnknown:
    case ttReturn:
    case ttWhiteSpace:
    case ttSlashStarComment:
    case ttDoublehyphenComment:
    case ttSemicolon:
        return true;
    default:
        return false;
    }
}

bool IsLayoutToken(const TSourceToken* t) { return t->TokenType == ttReturn || t->TokenType == ttWhiteSpace; }

// The tokens of the statement's range the check compares: not layout, and a comment only when
// it is an optimizer hint.
bool IsCompared(const TSourceToken* t)
{
    if (IsLayoutToken(t))
        return false;
    return !IsCommentTokenType(t->TokenType) || t->DBObjType == ttObjOracleHint;
}

// The last position of [from, to] that does not trail the range (from - 1 when none).
int TrimmedEnd(const TSourceTokenList& list, int from, int to)
{
    while (to >= from && TrailsRange(list.GetItem(to)))
        --to;
    return to;
}

std::u16string PositionText(const TSourceToken* t)
{
    return std::u16string(t->SourceCode) + u" at: " + Utf8ToU16(std::to_string(t->XPosition)) + u"," +
           Utf8ToU16(std::to_string(t->YPosition));
}

}  // namespace

bool TCustomSqlStatement::CheckAsTextAfterRebuild(std::u16string& pmsg)
{
    pmsg.clear();
    if (SqlStatementType == sstErrorStmt)
        return true;
    // The range of the statement's own tokens: T-SQL statements know their bounds from their
    // parse; the others are their token list, less an end-of-input token at its end.
    TSourceToken* start = nullptr;
    TSourceToken* end = nullptr;
    if (DBVendor() == DbVMssql) {
        start = StartToken();
        end = EndToken();
    } else if (TSourceTokenList* own = SourceTokenList(); own->Count() > 0) {
        start = own->GetItem(0);
        end = own->GetItem(own->Count() - 1);
        if (end->TokenCode == 0 && own->Count() > 1)
            end = own->GetItem(own->Count() - 2);
    }
    if (!start) {
        pmsg = u"start token of sql statement not found:\r\n" + AsPrettyText();
        return false;
    }
    if (!end) {
        pmsg = u"end token of sql statement not found:\r\n" + AsPrettyText();
        return false;
    }
    TSourceTokenList* list = start->Container;
    if (!list || start->posinlist < 0 || end->Container != list) {
        pmsg = u"Can not find source token list of original source token\r\n" + AsPrettyText();
        return false;
    }
    const int from = start->posinlist;
    const int to = TrimmedEnd(*list, from, end->posinlist);

    TSourceTokenList rebuilt(true);
    NewNestedRun(DBVendor())->ScanInto(nullptr, AsText(), &rebuilt);
    if (rebuilt.Count() < 2) {
        pmsg = u"source token in astext is less than 2";
        return false;
    }
    const int rebuiltEnd = TrimmedEnd(rebuilt, 0, rebuilt.Count() - 1);

    int j = 0;
    for (int i = from; i <= to; ++i) {
        const TSourceToken* mine = list->GetItem(i);
        if (!IsCompared(mine))
            continue;
        while (j <= rebuiltEnd && IsLayoutToken(rebuilt.GetItem(j)))
            ++j;
        if (j > rebuiltEnd) {
            pmsg = u"Astext sql is at the end";
            return false;
        }
        const TSourceToken* theirs = rebuilt.GetItem(j++);
        if (!SameTextIgnoringWhitespace(mine->SourceCode, theirs->SourceCode, false)) {
            pmsg = u"token: " + PositionText(mine) + u"\r\n not same as:" + std::u16string(theirs->SourceCode);
            return false;
        }
    }
    while (j <= rebuiltEnd && IsLayoutToken(rebuilt.GetItem(j)))
        ++j;
    if (j <= rebuiltEnd) {
        pmsg = u"Original sql is at the end";
        return false;
    }
    return true;
}
