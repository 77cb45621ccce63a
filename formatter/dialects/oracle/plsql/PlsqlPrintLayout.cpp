/*
 * Builds PL/SQL text by appending to a growing string: the helpers look at its last line or its
 * trailing line breaks to decide the margin or the breaks that come next. Shifting goes through
 * Indent, and lists are joined from the pretty text of their items. Layout options are read from
 * GlobalFmtOpt, with fixed defaults when it is not set.
 */
#include "dialects/oracle/plsql/PlsqlPrintLayout.h"

#include "printers/PrinterSupport.h"

#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "tree/Printer.h"
#include "tree/Node.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBase.h"
#include "model/CustomSqlStatement.h"
#include "model/StatementList.h"
#include "tree/TreeVisitors.h"

namespace {

int IndentLenOption() { return GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2; }

// IndentLines, leaving the empty lines of x empty: the margin it puts after every line break
// would otherwise stand alone on them as trailing blanks.
std::u16string Indent(const std::u16string& x, int n)
{
    const std::u16string t = IndentLines(x, n);
    std::u16string r;
    r.reserve(t.size());
    // With n = 2, "a", an empty line and "b" come back from IndentLines with two blanks on the
    // empty line. Blanks after a line feed are dropped when a carriage return follows them; before
    // other text they are the margin and stay.
    for (std::size_t i = 0; i < t.size(); ++i) {
        r += t[i];
        if (t[i] != u'\n')
            continue;
        std::size_t j = i + 1;
        while (j < t.size() && (t[j] == u' ' || t[j] == u'\t'))
            ++j;
        // Leaves i on the last blank, so the loop's own step lands on the carriage return.
        if (j < t.size() && t[j] == u'\r')
            i = j - 1;
    }
    return r;
}


}  // namespace

std::u16string PlsqlTok(TSourceToken* t) { return t ? t->AsPrettyText() : std::u16string(); }

std::u16string PlsqlPlain(TSourceToken* t) { return t ? t->AsText() : std::u16string(); }

std::u16string PlsqlPretty(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }

std::u16string PlsqlFreshLine(const std::u16string& s) { return EnsureTrailingLineBreak(s); }

std::u16string PlsqlIndentedBody(const std::u16string& body)
{
    const int n = IndentLenOption();
    // The margin of the first line goes through IndentLines with the rest, so that UseTab turns
    // it into tabs like the margins of the lines below it.
    return Indent(std::u16string(static_cast<std::size_t>(n < 0 ? 0 : n), u' ') + body, n);
}

std::u16string PlsqlShifted(const std::u16string& x, int n) { return Indent(x, n); }

void PlsqlAppendHanging(std::u16string& s, const std::u16string& lead, const std::u16string& x, int k)
{
    // Measured before lead is added: with 5 columns on the last line and k = 2, continuation lines
    // start at column 7, however long lead is.
    const int column = LastLineLength(s) + k;
    s += lead;
    s += Indent(x, column);
}

void PlsqlAppendWord(std::u16string& s, TSourceToken* t)
{
    if (t)
        s += u" " + t->AsPrettyText();
}

void PlsqlAppendChild(std::u16string& s, TLz_Node* n)
{
    if (n)
        s += u" " + n->AsPrettyText();
}

std::u16string PlsqlLead(TLz_Node* n)
{
    const std::u16string text = PlsqlPretty(n);
    return text.empty() ? text : text + u" ";
}

std::u16string PlsqlLabelPrefix(TLzPlsql_Stmt* st)
{
    if (!st || !st->_header_label_name)
        return {};
    return PlsqlFreshLine(PlsqlTok(st->_begintoken) + PlsqlTok(st->_header_label_name) + PlsqlTok(st->_endtoken));
}

std::u16string PlsqlSemicolon(TCustomSqlStatement* st) { return st ? PlsqlTok(st->_semicolon) : std::u16string(); }

std::u16string PlsqlStatementListText(TLzStatementList& stmts, int count)
{
    const bool blankLine = GlobalFmtOpt && GlobalFmtOpt->InsertBlankLineInBatchSqls();
    // A count beyond the list is cut to its length, so a caller may ask for more than there is.
    const int n = count < 0 || count > stmts.Count() ? stmts.Count() : count;
    std::u16string s;
    for (int i = 0; i < n; ++i) {
        s += PlsqlPretty(stmts.GetStatement(i));
        if (i + 1 == n)
            break;
        // With blankLine set, two breaks are the goal: a text ending in none gets two, in one gets
        // one more, in two or more gets nothing.
        const int breaks = TrailingLineBreakCount(s);
        if (breaks == 0)
            s += blankLine ? u"\r\n\r\n" : u"\r\n";
        else if (breaks == 1 && blankLine)
            s += u"\r\n";
    }
    return s;
}

std::u16string PlsqlParameterListJoin(TLz_List* items)
{
    std::u16string L;
    if (!items)
        return L;
    const TAlignStyle style = GlobalFmtOpt ? GlobalFmtOpt->Parameters_Style() : asStacked;
    const TLinefeedsCommaOption comma = GlobalFmtOpt ? GlobalFmtOpt->Parameters_Comma() : lfAfterComma;
    for (int i = 0; i < items->Count(); ++i) {
        PlsqlAppendHanging(L, {}, PlsqlPretty(items->NodeAt(i)), 0);
        if (i + 1 == items->Count())
            break;
        // The separator is stored with the item that follows it, hence i + 1; the check above
        // keeps that index inside the list.
        const std::u16string sep = PlsqlTok(items->Items(i + 1).tokenBefore());
        if (style == asWrapped) {
            L += sep;
            continue;
        }
        switch (comma) {
        case lfAfterComma: L = PlsqlFreshLine(L + sep); break;
        case lfBeforeComma: L = PlsqlFreshLine(L) + sep; break;
        case lfbeforeCommaWithSpace: L = PlsqlFreshLine(L) + sep + u" "; break;
        default: L += sep; break;
        }
    }
    return L;
}

int PlsqlNameOffset()
{
    // These widths must match what PlsqlParameterListJoin writes before an item: the separator
    // alone, or the separator and a blank. The default option is the same there.
    switch (GlobalFmtOpt ? GlobalFmtOpt->Parameters_Comma() : lfAfterComma) {
    case lfBeforeComma: return 1;
    case lfbeforeCommaWithSpace: return 2;
    default: return 0;
    }
}

void PlsqlHandWidth(TLz_Node* child, int width)
{
    // The printer must exist before the width is handed over, otherwise the width is lost.
    if (child && child->PrettyPrinter())
        child->PrettyPrinter()->dummyint1 = width;
}

void PlsqlCreatePrinters(TLz_Node* root)
{
    PPCreatePrinters(root);
}
