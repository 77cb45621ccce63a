/*
 * Small text helpers for laying out PL/SQL: they turn tokens and nodes into text, a null giving
 * empty text, and join the pieces with line breaks and margins. The walk at the end prepares a
 * tree for printing by having its visited nodes make their printers.
 */
#include "printers/PlsqlPrintLayout.h"

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/Node.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBase.h"
#include "engine/CustomSqlStatement.h"
#include "engine/StatementList.h"
#include "tree/TreeVisitors.h"

namespace {

int IndentLenOption() { return GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2; }

// Asks every node of a walk for its printer.
class TPrinterMaker : public TLzVisitorAbs {
public:
    void PreExecute(TLzVisitedAbs* pVisited) override
    {
        if (TLz_Node* n = pVisited ? pVisited->AsNode() : nullptr)
            n->CreatePP();
    }
};

}  // namespace

std::u16string PlsqlOwnerMismatch(const std::u16string& expected, const TLzComponent* owner)
{
    return u"Owner class should be " + expected + u", error classtype:" + LzClassName(owner);
}

std::u16string PlsqlTok(TSourceToken* t) { return t ? t->AsPrettyText() : std::u16string(); }

std::u16string PlsqlPlain(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }

std::u16string PlsqlPretty(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }

std::u16string PlsqlFreshLine(const std::u16string& s) { return EnsureTrailingLineBreak(s); }

std::u16string PlsqlIndentedBody(const std::u16string& body)
{
    // A negative option value gives the first line no margin, since a string cannot have a
    // negative length.
    const int n = IndentLenOption();
    // The margin of the first line goes through IndentLines with the rest, so that UseTab turns
    // it into tabs like the margins of the lines below it.
    return IndentLines(std::u16string(static_cast<std::size_t>(n < 0 ? 0 : n), u' ') + body, n);
}

std::u16string PlsqlShifted(const std::u16string& x, int n) { return IndentLines(x, n); }

void PlsqlAppendHanging(std::u16string& s, const std::u16string& lead, const std::u16string& x, int k)
{
    // Measured before lead is appended, so k has to cover the length of lead: with 10 characters
    // on the last line, a lead of 4 and k = 4, the later lines of x start at column 14, under its
    // first character.
    const int column = LastLineLength(s) + k;
    s += lead;
    s += IndentLines(x, column);
}

void PlsqlAppendWord(std::u16string& s, TSourceToken* t)
{
    if (t)
        s += u" " + t->AsPrettyText();
}

std::u16string PlsqlLabelPrefix(TLzPlsql_Stmt* st)
{
    if (!st || !st->_header_label_name)
        return {};
    return PlsqlFreshLine(PlsqlTok(st->_begintoken) + PlsqlTok(st->_header_label_name) + PlsqlTok(st->_endtoken));
}

std::u16string PlsqlSemicolon(TCustomSqlStatement* st) { return st ? PlsqlTok(st->_semicolon) : std::u16string(); }

std::u16string PlsqlStatementListText(TLzStatementList& stmts)
{
    const bool blankLine = GlobalFmtOpt && GlobalFmtOpt->InsertBlankLineInBatchSqls();
    std::u16string s;
    for (int i = 0; i < stmts.Count(); ++i) {
        s += PlsqlPretty(stmts.GetStatement(i));
        if (i + 1 == stmts.Count())
            break;
        // Breaks that a statement's text already ends with are counted in. With blankLine set, a
        // text ending in one break gets one more and a text ending in two gets none; the last
        // statement gets nothing added.
        const int breaks = TrailingLineBreakCount(s);
        if (breaks == 0)
            s += blankLine ? u"\r\n\r\n" : u"\r\n";
        else if (breaks == 1 && blankLine)
            s += u"\r\n";
    }
    return s;
}

void PlsqlCreatePrinters(TLz_Node* root)
{
    if (!root)
        return;
    // The maker holds no state and is needed only during the walk, so it can live on the stack.
    TPrinterMaker maker;
    root->Iterate(&maker);
}
