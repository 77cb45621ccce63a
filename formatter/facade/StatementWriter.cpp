// The facade's side of model/StatementWriter.h: one statement written by the text writer, and
// the record the writer writes a statement from (shared with the facade's own run).
#include "model/StatementWriter.h"

#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "facade/FormattedText.h"
#include "facade/StatementRecord.h"
#include "model/CustomSqlStatement.h"

TSimpleStmt StatementRecord(TCustomSqlStatement& s, const TSourceTokenList& tokens)
{
    // A unit of PL/SQL, and a statement its dialect keeps as typed when its grammar cannot read
    // it, is written as typed when its reading failed.
    const bool plsqlUnit = s.StatementClass == TLzStmtClass::Plsql;
    TSimpleStmt rec;
    rec.startToken = s.FirstToken();
    TSourceToken* last = nullptr;
    TSourceTokenList* own = s.SourceTokenList();
    for (int k = own->Count() - 1; k >= 0 && !last; --k) {
        TSourceToken* t = own->GetItem(k);
        if (t->TokenCode != 0 && !IsWhiteTokenType(t->TokenType)) last = t;
    }
    rec.endTokenIncludingComment = last;
    rec.endToken = s.SemiColonEnded ? s.SemiColonEnded : last;
    if (rec.endToken && IsCommentTokenType(rec.endToken->TokenType)) {
        TSourceToken* solid = tokens.SolidTokenBefore(rec.endToken->posinlist);
        rec.endToken = solid ? solid : rec.endTokenIncludingComment;
    }
    rec.sqlStatementType = s.SqlStatementType;
    // A statement kept as typed when unread is unread too when its reading passed over a
    // stretch it could not read (text after a CREATE INDEX's options): it is written whole as
    // typed, as one whose reading failed is, never half laid out.
    bool endsUnread = false;
    for (int k = 0; s.KeptAsTypedWhenUnread && k < own->Count() && !endsUnread; ++k) {
        const TSourceToken* t = own->GetItem(k);
        endsUnread = t->TokenStatus == tsSynataxError || t->TokenStatus == tsSynataxErrorProcessed;
    }
    rec.isnotParsedOrParseError = s.isnotParsedOrParseError() || endsUnread ||
                                  ((plsqlUnit || s.KeptAsTypedWhenUnread) && (s.ErrorCount() > 0 || !s.Root()));
    return rec;
}

std::u16string WriteStatementAlone(TCustomSqlStatement& statement, TOutputFmt format, bool first, bool last, int num)
{
    TSourceToken* start = statement.FirstToken();
    if (!start || !start->Container)
        return {};
    TSourceTokenList& tokens = *start->Container;
    TLzFormattedTextWriter writer(statement.DBVendor());
    writer.BeginFormattedText(format, tokens, false, 0);
    writer.WriteStatementText(StatementRecord(statement, tokens), format, first, last, num);
    return writer.GetStatementOutput();
}

std::u16string RtfDocumentHead()
{
    TLzFormattedTextWriter writer(DbVOracle);
    writer.WriteRtfHeader();
    return writer.GetStatementOutput();
}
