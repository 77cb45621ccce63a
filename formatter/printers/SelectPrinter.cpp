/*
 * Prints a SELECT statement from its parse tree clause by clause, with keywords padded into a
 * column and later lines indented under their clause. CreatePP attaches the printer to the
 * statement; the shared frame then parses on demand and calls PrintParsed, which sends a set
 * operation to SetOperationText and other queries to QueryBlockText. Each side of a set operation
 * is printed through its own printer when it has one, so nested set operations recurse. Both
 * routes append to one growing string and take their margins from the parenthesis counts, so the
 * order of the appends is the order of the output.
 */
#include "printers/SelectPrinter.h"


#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "model/StmtClauses.h"
#include "statements/SelectStatement.h"
#include "tree/ClauseNodes.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "tree/QueryNodes.h"
#include "tree/TreeVisitors.h"

namespace {

// FOR UPDATE [OF columns] [NOWAIT | WAIT n]: the clause's text, or, where that text lost the
// column list (a dialect whose list the model does not read), the clause from its own parts.
std::u16string ForUpdateText(TSelectSqlStatement& s)
{
    std::u16string text = s.ForUpdateClauseText();
    auto* clause = s.ForUpdateClause ? dynamic_cast<TLz_for_update_clause*>(s.ForUpdateClause->orignode) : nullptr;
    if (text.empty() || !clause || !clause->updatelist)
        return text;
    // Blanks and line breaks aside, the clause's words and its column list stand in the text
    // one after the other unless the list was lost.
    auto solid = [](const std::u16string& t) {
        // Lower case and no white space make the comparison independent of case options and
        // layout: "FOR UPDATE OF a, b" becomes "forupdateofa,b".
        std::u16string r;
        for (char16_t c : LzLowerCase(t))
            if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
                r += c;
        return r;
    };
    std::u16string columns;
    for (int i = 0; i < clause->updatelist->Count(); ++i) {
        const TLzListItem& item = clause->updatelist->Items(i);
        // The separator is the token recorded before the item, with a plain comma for an item that
        // has none.
        if (i > 0)
            columns += item.tokenBefore() ? PPTok(item.tokenBefore()) : std::u16string(u",");
        columns += PPWithoutTrailingWhiteSpace(item.node ? PPNode(item.node) : PPTok(item.token));
    }
    const std::u16string lead = PPRaw(clause, 0, clause->RawTokenCount(), u" ");
    // The words and the columns are joined before the search, so the list counts as present only
    // where it directly follows the clause's words; a column name elsewhere in the text is not
    // enough.
    if (solid(text).find(solid(lead + columns)) != std::u16string::npos)
        return text;
    text = lead;
    // The extra 1 is the blank just written, so further lines of the list start under its first
    // column.
    text += u" " + IndentLines(columns, LastLineLength(text) + 1);
    if (TLz_DummyNode* wait = clause->waitoption)
        PPAppendWord(text, PPRaw(wait, 0, wait->RawTokenCount(), u" "));
    return text;
}

std::u16string Text(TSourceToken* t) { return PPTok(t); }
std::u16string Margin(int n) { return PPBlanks(n); }
std::u16string RawRun(TLz_Node* node, int from, int count) { return PPRaw(node, from, count); }
// PPRaw's default count of 1 makes this the first raw token alone, which the callers use as the
// clause's keyword; a nil node gives the empty text.
std::u16string FirstRaw(TLz_Node* node) { return PPRaw(node, 0); }
bool PresentNotBlank(const std::u16string& s) { return PPPresentNotBlank(s); }
std::u16string OnIndentedLine(const std::u16string& text, const std::u16string& body) { return PPOnIndentedLine(text, body); }

// A trailing clause's text: its node's pretty text, or a general node's words.
std::u16string ClauseText(TLz_Node* clause)
{
    // A nil clause fails this cast and then gives the empty text from PPNode, so callers may pass
    // optional clauses unchecked and AddClause drops them.
    if (auto* d = dynamic_cast<TLz_DummyNode*>(clause))
        return PPAllRaw(d, u" ");
    return PPNode(clause);
}

// A clause on a new line at the margin, when it is there and not blank.
void AddClause(std::u16string& text, const std::u16string& clause, int margin)
{
    if (PresentNotBlank(clause))
        text = EnsureTrailingLineBreak(text) + Margin(margin) + IndentLines(clause, margin);
}

// LIMIT: its keyword padded into the column, the rest of the clause after it.
void AddLimit(std::u16string& text, TLz_SelectStmt* root, int margin, int width, bool left)
{
    // Nothing is written without a limit clause, its keyword token or a body. A width of 0 leaves
    // the keyword unpadded.
    auto* limit = root ? dynamic_cast<TLz_SelectLimitClause*>(root->_selectlimitclause) : nullptr;
    if (!limit || !limit->_limitToken)
        return;
    const std::u16string keyword = Text(limit->_limitToken);
    std::u16string body = PPNode(limit);
    // The node's text starts with the keyword, which is written separately below in its padded
    // form; it comes off here so that it is not printed twice.
    if (body.compare(0, keyword.size(), keyword) == 0)
        body = body.substr(keyword.size());
    // A body of blanks alone has no first non-blank position, so its whole length is erased and
    // the test below ends the method.
    body.erase(0, body.find_first_not_of(u' ') == std::u16string::npos ? body.size() : body.find_first_not_of(u' '));
    if (!PresentNotBlank(body))
        return;
    text = EnsureTrailingLineBreak(text) + Margin(margin) + PadText(width, keyword, left) + u" ";
    text += IndentLines(body, LastLineLength(text));
}

}  // namespace

// The frame calls this once the statement is parsed or holds a tree, and trims the white space
// that ends the result, so neither route has to tidy its last line.
std::u16string TSelectSqlStatementPP::PrintParsed(TSelectSqlStatement& s)
{
    return s.SelectSetType != sltNone ? SetOperationText(s) : QueryBlockText(s);
}

std::u16string TSelectSqlStatementPP::SetOperationText(TSelectSqlStatement& s)
{
    TLz_SelectStmt* root = s.SelectRoot();
    // The root's raw tokens begin with P opening parentheses, then the WB that close before ORDER
    // BY, then the WP that close at the end. With WP = 1 and WB = 1, P is 2: tokens 0 and 1 open,
    // token 2 closes before ORDER BY and token 3 closes last.
    const int WP = s.WithParenthesis, WB = s.WithParenthesisBeforeOrderby, P = WP + WB;
    std::u16string text = RawRun(root, 0, P);
    if (s.LeftStmt)
        text += IndentLines(PPMarkedText(s.LeftStmt), P);
    text = EnsureTrailingLineBreak(text) + Margin(P) + Text(root ? root->_settoken : nullptr);
    if (root && root->_all)
        text += u" " + Text(root->_all);
    if (s.RightStmt)
        text = EnsureTrailingLineBreak(text) + Margin(P) + IndentLines(PPMarkedText(s.RightStmt), P);
    // These parentheses must close before the sort clause, which stands outside them and so uses
    // the margin WP instead of P.
    text += RawRun(root, P, WB);
    if (const std::u16string order = s.SortClauseText(); !order.empty() && root && root->_sortclauseNode) {
        TLz_DummyNode* n = root->_sortclauseNode;
        // "ORDER BY " takes 9 characters, so further sort items line up under the first one at WP
        // + 9.
        text = EnsureTrailingLineBreak(text) + Margin(WP) + RawRun(n, 0, 1) + u" " + RawRun(n, 1, 1) + u" " +
               IndentLines(order, WP + 9);
    }
    AddLimit(text, root, WP, 0, true);
    if (root) {
        AddClause(text, ClauseText(root->computeclause), WP);
        if (const std::u16string forUpdate = ForUpdateText(s); !forUpdate.empty())
            text = EnsureTrailingLineBreak(text) + Margin(WP) + forUpdate;
        // The cast gives the braced list a single element type, without which the loop could not
        // deduce it.
        for (TLz_Node* clause : {root->mssqlforclause, static_cast<TLz_Node*>(root->_ndFetchFirst), root->_selectOption})
            AddClause(text, ClauseText(clause), WP);
    }
    text += RawRun(root, P + WB, WP) + Text(PPStatementSemicolon(s));
    // The WITH clause goes in front last; the line break after it keeps the finished text starting
    // at column 0, from which its margins were counted.
    if (s.cte)
        text = EnsureTrailingLineBreak(s.cte->AsPrettyText()) + text;
    return text;
}

std::u16string TSelectSqlStatementPP::QueryBlockText(TSelectSqlStatement& s)
{
    // GlobalFmtOpt must be set before this runs: the layout choices below are read straight from
    // it, with no defaults.
    const TLzFmtOpt& o = *GlobalFmtOpt;
    TLz_SelectStmt* root = s.SelectRoot();
    const int WP = s.WithParenthesis, WB = s.WithParenthesisBeforeOrderby, P = WP + WB;
    const bool left = o.Select_keywords_alignOption() == aloLeft;
    // The keyword column: wide enough for GROUP BY (ALL) and ORDER BY when they stand left-aligned.
    int W = 6;
    if (s.GroupbyClause && left)
        W = root && root->_groupClausenode && root->_groupClausenode->token3 ? 12 : 8;
    if (s.SortClause && left)
        W = 8;
    auto pad = [&](const std::u16string& keyword) { return PadText(W, keyword, left); };

    // The parentheses around the whole query enclose its WITH clause as well.
    std::u16string text = RawRun(root, 0, P);
    if (s.cte)
        text = EnsureTrailingLineBreak(text + IndentLines(s.cte->AsPrettyText(), P)) + Margin(P);
    const int S = P;
    if (root && root->_ndValueClause)
        return text + PPNode(root->_ndValueClause) + RawRun(root, P + WB, WP) + Text(PPStatementSemicolon(s));
    // All 2 * P parentheses come first among the raw tokens, so the SELECT keyword follows them:
    // token 0 without parentheses, token 4 with WP = 1 and WB = 1.
    text += pad(RawRun(root, 2 * P, 1)) + u" ";

    if (const std::u16string distinct = s.SelectDistinctText(); !distinct.empty())
        text = o.SelectItemInNewLine() ? OnIndentedLine(text, distinct) : text + distinct + u" ";

    if (TLz_Node* hints = root ? root->_ndMysqlSelectHints : nullptr) {
        if (o.SelectItemInNewLine())
            text = OnIndentedLine(text, PPNode(hints));
        else
            text = EnsureTrailingLineBreak(text) + Margin(o.IndentLen()) + PPNode(hints) + u" ";
    }
    if (const std::u16string top = ClauseText(root ? root->topclause : nullptr); PresentNotBlank(top))
        text += IndentLines(top, LastLineLength(text)) + u" ";

    const std::u16string list = s.SelectClausePPText();
    if (o.SelectItemInNewLine())
        text = OnIndentedLine(text, list);
    else if (s.OracleHint.empty())
        text += IndentLines(list, LastLineLength(text));
    else
        text = EnsureTrailingLineBreak(text) + Margin(7) + IndentLines(list, 7);

    if (const std::u16string into = s.IntoClauseAsPrettyText(); PresentNotBlank(into) && root) {
        TLz_DummyNode* n = root->_intoclauseNode;
        std::u16string keyword = RawRun(n, 0, 1);
        if (s.isbulkinto && n)
            keyword += u" " + RawRun(n, 1, 1) + u" " + RawRun(n, 2, 1);
        // Further lines go to P + W + 1: the margin, the keyword column and one blank. The later
        // clauses use the same sum, for example column 7 with no parentheses and W = 6.
        text = EnsureTrailingLineBreak(text) + Margin(P) + pad(keyword) + u" " + IndentLines(into, P + W + 1);
    }

    if (!s.FromClauseText().empty()) {
        text = EnsureTrailingLineBreak(text) + Margin(S) + pad(FirstRaw(root ? root->_fromClauseNode : nullptr)) + u" ";
        const std::u16string from = s.FromClauseAsPrettyText();
        text = o.FromClauseInNewLine() ? OnIndentedLine(text, from) : text + IndentLines(from, S + W + 1);
    }

    if (s.WhereClause) {
        // With AND/OR under WHERE the condition's later lines start under the keyword.
        int shift = 0;
        // Only a condition whose top operator is AND or OR is shifted. With S = 0 and W = 6, left
        // alignment puts later lines at column 0, under WHERE; right alignment puts them at column
        // 3, so that "AND" ends at the same column as WHERE. Other alignments keep column 7.
        if (o.AndOrUnderWhere() && (s.WhereClause->oper == Expr_AND || s.WhereClause->oper == Expr_OR))
            shift = left ? W + 1 : o.Select_keywords_alignOption() == aloRight ? 4 : 0;
        text = EnsureTrailingLineBreak(text) + Margin(S) + pad(FirstRaw(root ? root->_whereClauseNode : nullptr)) +
               u" " + IndentLines(s.WhereClauseAsPrettyText(), S + W + 1 - shift);
    }

    if (root && root->hierarchial_query_clause)
        text = EnsureTrailingLineBreak(text) + Margin(S) + IndentLines(root->hierarchial_query_clause->AsPrettyText(), S);

    if (TLzGroupBy* g = s.GroupbyClause; g && PresentNotBlank(s.GroupbyClauseText())) {
        const std::u16string items = g->PrettyTextWithoutKeyword();
        std::u16string by = Text(g->_stBy);
        if (g->_stAll)
            by += u" " + Text(g->_stAll);
        text = EnsureTrailingLineBreak(text) + Margin(S);
        // Left-aligned, the whole "GROUP BY" fills the column. Otherwise only GROUP is padded, to
        // 6, and BY opens the body, so further items start under BY. ORDER BY below is split the
        // same way.
        if (left)
            text += PadText(W, Text(g->_stGroup) + u" " + by, true) + u" " + IndentLines(items, S + W + 1);
        else
            text += PadText(W, Text(g->_stGroup), false) + u" " + IndentLines(by + u" " + items, S + W + 1);
        if (g->_stWith)
            text += u" " + Text(g->_stWith) + u" " + Text(g->_stCubeRollup);
    }

    if (const std::u16string having = s.HavingClauseText(); PresentNotBlank(having))
        text = EnsureTrailingLineBreak(text) + Margin(S) + pad(FirstRaw(root ? root->_havingClauseNode : nullptr)) +
               u" " + IndentLines(having, S + W + 1);

    if (PresentNotBlank(s.SortClauseText()) && root) {
        // ORDER BY stands outside the inner parentheses, so these close first and the clause
        // returns to the margin WP.
        text += RawRun(root, P, WB);
        TLz_DummyNode* n = root->_sortclauseNode;
        const std::u16string items = s.SortClauseAsPrettyText();
        text = EnsureTrailingLineBreak(text) + Margin(WP);
        if (left)
            text += PadText(W, RawRun(n, 0, 1) + u" " + RawRun(n, 1, 1), true) + u" " + IndentLines(items, W + WP + 1);
        else
            text += PadText(W, RawRun(n, 0, 1), false) + u" " + IndentLines(RawRun(n, 1, 1) + u" " + items, W + WP + 1);
    }

    AddLimit(text, root, S, W, left);
    if (root) {
        AddClause(text, ClauseText(root->computeclause), WP);
        AddClause(text, ClauseText(root->_ndFetchFirst), WP);
        AddClause(text, ForUpdateText(s), WP);
        AddClause(text, ClauseText(root->mssqlforclause), WP);
        AddClause(text, ClauseText(root->_selectOption), WP);
        AddClause(text, ClauseText(root->_ndOptimizeFor), WP);
        AddClause(text, ClauseText(root->_ndIsolationClause), WP);
    }
    AddClause(text, s.SubqueryRestrictionClauseText(), WP);

    // The semicolon has to end the text: the frame adds what the statement holds after it only
    // when the printed text ends with that semicolon.
    text += RawRun(root, P + WB, WP) + Text(PPStatementSemicolon(s));
    return text;
}

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TSelectSqlStatement::CreatePP()
{
    // An existing printer is kept, so asking the same node again, as a walk over the whole tree
    // may do, creates no second one.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TSelectSqlStatementPP(this));
}
