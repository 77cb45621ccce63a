/*
 * Turns the nodes of PL/SQL statements into formatted text, one Print method for each node class.
 * Each builds its string from the label prefix, the node's raw tokens picked by number, and the
 * text of its children fetched through PlsqlPretty, which leads nested statements and expressions
 * to their own printers. Children come back as if they started at column zero, and the parent
 * moves their later lines with PlsqlShifted or PlsqlAppendHanging. Raw token numbers follow the
 * written order, so a change in what the grammar stores as raw tokens must be matched here.
 */
#include "dialects/oracle/plsql/PlsqlStatementPrinters.h"

#include <optional>

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCase.h"
#include "dialects/oracle/plsql/PlsqlControl.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"
#include "dialects/oracle/plsql/PlsqlPrintLayout.h"
#include "model/DynamicSql.h"

namespace {

// Finds a token written over several lines (a string literal spread over lines): blanks put
// after its line breaks would become part of its text.
class TMultiLineTokenFinder : public TLzVisitorAbs {
public:
    void Execute(TLzVisitedAbs* pVisited) override
    {
        TLzVisitorAbs::Execute(pVisited);
        TSourceToken* t = pVisited ? pVisited->AsToken() : nullptr;
        // Line break and whitespace tokens are passed over, because they may contain a newline
        // without any literal being spread over lines.
        if (t && t->TokenType != ttReturn && t->TokenType != ttWhiteSpace && t->SourceCode.find(u'\n') != std::u16string::npos)
            Found = true;
    }
    bool Found = false;
};

bool HoldsMultiLineToken(TLz_Node* n)
{
    if (!n)
        return false;
    TMultiLineTokenFinder finder;
    n->Iterate(&finder);
    return finder.Found;
}

// The statement's label line and its first keyword.
std::u16string LabelAndKeyword(TLzPlsql_Stmt* s) { return PlsqlLabelPrefix(s) + PlsqlTok(PlsqlRaw(s, 0)); }

}  // namespace

// ---------------------------------------------------------------------------- assignment

std::u16string TLzPlsql_AssignStmtPP::Print(TLzPlsql_AssignStmt& node)
{
    auto* s = &node;
    // Raw token 0 is the assignment operator; the names and values belong to the two sides.
    std::u16string t = PlsqlLabelPrefix(s) + PlsqlPretty(s->_leftside) + u" " + PlsqlTok(PlsqlRaw(s, 0));
    PlsqlAppendHanging(t, u" ", PlsqlPretty(s->_rightside), 1);
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_ExprLeftSidePP::Print(TLzPlsql_ExprLeftSide& node)
{
    auto* s = &node;
    return PlsqlPretty(s->_ndExpr);
}

// ------------------------------------------------------------------------------ IF, ELSIF

std::u16string TLzPlsql_IfStmtPP::Print(TLzPlsql_IfStmt& node)
{
    auto* s = &node;
    std::u16string t = PlsqlLabelPrefix(s);
    // The shift of 3 is the width of IF and a blank, which puts later lines of the condition under
    // its first character. ELSIF below uses 6 for the same reason.
    t += PlsqlTok(PlsqlRaw(s, 0)) + u" " + PlsqlShifted(PlsqlPretty(s->_condition), 3);
    t += u" " + PlsqlTok(PlsqlRaw(s, 1)) + kLzCrLf + PlsqlIndentedBody(PlsqlPretty(s->thenprocsect.get()));
    if (s->_elsif_list && s->_elsif_list->Count() > 0) {
        std::u16string arms;
        for (int i = 0; i < s->_elsif_list->Count(); ++i) {
            if (i > 0)
                arms = PlsqlFreshLine(arms);
            arms += PlsqlPretty(s->_elsif_list->NodeAt(i));
        }
        t = PlsqlFreshLine(t) + arms;
    }
    // ELSE takes a raw token number of its own, so what follows moves by one. With ELSE the tokens
    // are IF 0, THEN 1, ELSE 2, END 3, IF 4; without it END is 2 and IF is 3. ELSIF arms keep
    // their words in their own nodes and do not change the count.
    if (s->_else_stmt_list) {
        t = PlsqlFreshLine(t) + PlsqlTok(PlsqlRaw(s, 2)) + kLzCrLf + PlsqlIndentedBody(PlsqlPretty(s->elseprocsect.get()));
        t = PlsqlFreshLine(t) + PlsqlTok(PlsqlRaw(s, 3)) + u" " + PlsqlTok(PlsqlRaw(s, 4));
    } else {
        t = PlsqlFreshLine(t) + PlsqlTok(PlsqlRaw(s, 2)) + u" " + PlsqlTok(PlsqlRaw(s, 3));
    }
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_ElsifStmtPP::Print(TLzPlsql_ElsifStmt& node)
{
    auto* s = &node;
    return PlsqlTok(PlsqlRaw(s, 0)) + u" " + PlsqlShifted(PlsqlPretty(s->_condition), 6) + u" " + PlsqlTok(PlsqlRaw(s, 1)) + kLzCrLf +
           PlsqlIndentedBody(PlsqlPretty(s->procsect.get()));
}

// ---------------------------------------------------------------------------------- loops

std::u16string TLzPlsql_LoopStmtPP::Print(TLzPlsql_LoopStmt& node)
{
    auto* s = &node;
    // The numbers mean different words in each loop form: raw(2) is the range dots in case 3, but
    // REVERSE in case 4, where the dots are raw(3).
    auto raw = [&](int i) { return PlsqlTok(PlsqlRaw(s, i)); };
    // The head up to IN is the same for every FOR form.
    auto forIn = [&] { return raw(0) + u" " + PlsqlTok(s->_for_ColIdnodename) + u" " + raw(1) + u" "; };
    std::u16string t = PlsqlLabelPrefix(s);
    // Set for the plain and the WHILE loop, which get a line break before END in any case; the FOR
    // forms get one only through PlsqlFreshLine.
    bool crlfBeforeEnd = false;
    switch (s->_looptype) {
    case 1:
        t = PlsqlFreshLine(t + raw(0));
        crlfBeforeEnd = true;
        break;
    case 2:
        t = PlsqlFreshLine(t + raw(0) + u" " + PlsqlPretty(s->_while_condition) + u" " + raw(1));
        crlfBeforeEnd = true;
        break;
    case 3:
        // A blank follows the dots here but not in the REVERSE form: the results are FOR i IN 1..
        // 10 LOOP and FOR i IN REVERSE 1..10 LOOP.
        t = PlsqlFreshLine(t + forIn() + PlsqlPretty(s->_lowerbound) + raw(2) + u" " + PlsqlPretty(s->_higherbound) + u" " + raw(3));
        break;
    case 4:
        t = PlsqlFreshLine(t + forIn() + raw(2) + u" " + PlsqlPretty(s->_lowerbound) + raw(3) + PlsqlPretty(s->_higherbound) + u" " +
                      raw(4));
        break;
    case 5:
        // The head is spelled out instead of using forIn, whose trailing blank would double the
        // one PlsqlAppendHanging puts before the subquery. LOOP then goes on a line of its own.
        t += raw(0) + u" " + PlsqlTok(s->_for_ColIdnodename) + u" " + raw(1);
        PlsqlAppendHanging(t, u" ", PlsqlPretty(s->_subquery), 1);
        t = PlsqlFreshLine(PlsqlFreshLine(t) + raw(2));
        break;
    case 7:
        // The cursor's arguments stay on one line, joined by their commas.
        t = PlsqlFreshLine(t + forIn() + PlsqlPretty(s->_ndCursorname) + raw(2) + ListToStackedPrettyText(s->_expr_list, elUnknown) +
                      raw(3) + u" " + raw(4));
        break;
    // Takes every loop type without a case of its own as a loop over a cursor without arguments.
    default:
        t = PlsqlFreshLine(t + forIn() + PlsqlPretty(s->_ndCursorname) + u" " + raw(2));
        break;
    }
    // Every form ends with its END and LOOP raw tokens.
    const int end = s->RawTokenCount() - 2;
    // END and LOOP are counted from the back because the number of raw tokens before them differs
    // by form: for FOR i IN 1..10 LOOP ... END LOOP there are six, so end is 4.
    t += PlsqlIndentedBody(PlsqlPretty(s->loopprocsect.get()));
    t = crlfBeforeEnd ? t + kLzCrLf : PlsqlFreshLine(t);
    t += raw(end) + u" " + raw(end + 1);
    PlsqlAppendWord(t, s->_opt_labelname);
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_ForallStmtPP::Print(TLzPlsql_ForallStmt& node)
{
    auto* s = &node;
    // A label in front of FORALL is written too, so that none of its tokens is lost.
    std::u16string t = LabelAndKeyword(s) + u" " + PlsqlTok(s->_for_ColIdnodename) + u" " +
                       PlsqlTok(PlsqlRaw(s, 1)) + u" " + PlsqlPretty(s->bounds_clause);
    // _stSave stands for both words of SAVE EXCEPTIONS; the second is not tested.
    if (s->_stSave)
        t += u" " + PlsqlTok(s->_stSave) + u" " + PlsqlTok(s->_stExceptions);
    // No semicolon is added here: the text ends with whatever the embedded statement prints.
    return PlsqlFreshLine(t) + PlsqlIndentedBody(PlsqlPretty(s->_selectstmt));
}

// ----------------------------------------------------------------------------------- CASE

std::u16string TLzPlsql_CaseStmtPP::Print(TLzPlsql_CaseStmt& node)
{
    auto* s = &node;
    // _expr prints everything from CASE to the first END, so raw token 0 of the statement is the
    // CASE that comes after that END, followed by the optional label.
    std::u16string t = PlsqlLabelPrefix(s) + PlsqlPretty(s->_expr) + u" " + PlsqlTok(PlsqlRaw(s, 0));
    if (s->_caselabelnamenode)
        PlsqlAppendHanging(t, u" ", PlsqlTok(s->_caselabelnamenode), 1);
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_CaseExprPP::Print(TLzPlsql_CaseExpr& node)
{
    auto* s = &node;
    std::u16string t = PlsqlTok(PlsqlRaw(s, 0));
    if (s->_case_arg)
        PlsqlAppendHanging(t, u" ", PlsqlPretty(s->_case_arg), 1);
    // The arms stand two columns in whatever the indentation option says.
    std::u16string arms;
    if (s->_when_clause_list)
        for (int i = 0; i < s->_when_clause_list->Count(); ++i) {
            if (i > 0)
                arms = PlsqlFreshLine(arms);
            arms += PlsqlPretty(s->_when_clause_list->NodeAt(i));
        }
    // PlsqlShifted leaves the first line alone, hence the two blanks written by hand in front of
    // it; the shift gives the later lines the same indent.
    t = PlsqlFreshLine(t) + u"  " + PlsqlShifted(arms, 2);
    if (s->_case_defaultnode) {
        t = PlsqlFreshLine(t) + u"  " + PlsqlTok(s->_case_defaultnode->token1);
        // A CASE statement has a statement list after ELSE, a CASE expression has a single
        // expression. Both are printed here, and the list is looked at first.
        if (s->_case_default)
            PlsqlAppendHanging(t, u" ", PlsqlPretty(s->casedefaultprocsect.get()), 1);
        else if (s->_elseexpr)
            PlsqlAppendHanging(t, u" ", PlsqlPretty(s->_elseexpr), 1);
    }
    return PlsqlFreshLine(t) + PlsqlTok(PlsqlRaw(s, 1));
}

std::u16string TLzPlsql_CaseExprWhenClausePP::Print(TLzPlsql_CaseExprWhenClause& node)
{
    auto* s = &node;
    // 5 is the width of WHEN and a blank.
    std::u16string t = PlsqlTok(PlsqlRaw(s, 0)) + u" " + PlsqlShifted(PlsqlPretty(s->_expr), 5);
    // The option only decides where THEN goes; the result follows THEN in either setting.
    if (GlobalFmtOpt->CaseWhenThenInSameLine())
        t += u" " + PlsqlTok(PlsqlRaw(s, 1));
    else
        t = PlsqlFreshLine(t) + PlsqlTok(PlsqlRaw(s, 1));
    // The same split as after ELSE: a list of statements for the CASE statement, one expression
    // for the CASE expression.
    if (s->_stmt_list)
        PlsqlAppendHanging(t, u"  ", PlsqlPretty(s->procsect.get()), 2);
    else if (s->_thenexpr)
        PlsqlAppendHanging(t, u"  ", PlsqlPretty(s->_thenexpr), 2);
    return t;
}

// ----------------------------------------------------------------------- simple statements

std::u16string TLzPlsql_ExitStmtPP::Print(TLzPlsql_ExitStmt& node)
{
    auto* s = &node;
    std::u16string t = LabelAndKeyword(s);
    PlsqlAppendWord(t, s->_labelnamenode);
    if (s->_expr) {
        // Measured before WHEN is appended, and on the last line only, since a label may stand
        // above. The 6 covers a blank, WHEN and a blank: EXIT is 4 long, so the condition starts
        // after 10 characters, and later lines of it are moved there.
        const int at = LastLineLength(t) + 6;
        t += u" " + PlsqlTok(PlsqlRaw(s, 1)) + u" " + PlsqlShifted(PlsqlPretty(s->_expr), at);
    }
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_GotoStmtPP::Print(TLzPlsql_GotoStmt& node)
{
    auto* s = &node;
    std::u16string t = LabelAndKeyword(s);
    PlsqlAppendWord(t, s->_labelnamenode);
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_RaiseStmtPP::Print(TLzPlsql_RaiseStmt& node)
{
    auto* s = &node;
    std::u16string t = LabelAndKeyword(s);
    PlsqlAppendChild(t, s->_labelnamenode);
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_ReturnStmtPP::Print(TLzPlsql_ReturnStmt& node)
{
    auto* s = &node;
    std::u16string t = LabelAndKeyword(s);
    // Later lines of the value are aligned behind the keyword; the 1 is the width of the blank in
    // between.
    if (s->_expr)
        PlsqlAppendHanging(t, u" ", PlsqlPretty(s->_expr), 1);
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_NullStmtPP::Print(TLzPlsql_NullStmt& node)
{
    auto* s = &node;
    return LabelAndKeyword(s) + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_CloseStmtPP::Print(TLzPlsql_CloseStmt& node)
{
    auto* s = &node;
    std::u16string t = LabelAndKeyword(s);
    PlsqlAppendChild(t, s->_labelnamenode);
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_OpenStmtPP::Print(TLzPlsql_OpenStmt& node)
{
    auto* s = &node;
    std::u16string t = LabelAndKeyword(s);
    PlsqlAppendChild(t, s->_ndlabelnamenode);
    // The parentheses are set tight against the name and the arguments, with no blanks added.
    if (s->_name_list)
        t += PlsqlTok(PlsqlRaw(s, 1)) + PlsqlPretty(s->NameListExpr) + PlsqlTok(PlsqlRaw(s, 2));
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_OpenforStmtPP::Print(TLzPlsql_OpenforStmt& node)
{
    auto* s = &node;
    std::u16string t = LabelAndKeyword(s);
    PlsqlAppendWord(t, s->_labelnamenode);
    t += u" " + PlsqlTok(PlsqlRaw(s, 1));
    if (s->_expr)
        PlsqlAppendHanging(t, u" ", PlsqlPretty(s->_expr), 1);
    // 7 is the width of USING with a blank on each side. The query expression before it varies in
    // length and is not counted in.
    if (s->_expr_list)
        t += u" " + PlsqlTok(PlsqlRaw(s, 2)) + u" " + PlsqlShifted(PlsqlPretty(s->ExprListExpr), 7);
    // A written-out query starts on a new line two columns in, by the same pairing of hand-written
    // blanks and shift as the arms of CASE.
    if (s->_selectstmt)
        t = PlsqlFreshLine(t) + u"  " + PlsqlShifted(PlsqlPretty(s->_selectstmt), 2);
    return t + PlsqlSemicolon(s);
}

std::u16string TLzPlsql_FetchStmtPP::Print(TLzPlsql_FetchStmt& node)
{
    auto* s = &node;
    std::u16string t = LabelAndKeyword(s);
    PlsqlAppendChild(t, s->_labelnamenode);
    // The order is fixed by the syntax: BULK COLLECT before INTO, LIMIT after the targets.
    if (s->_stBulk)
        t += u" " + PlsqlTok(s->_stBulk) + u" " + PlsqlTok(s->_stCollect);
    if (s->_name_list)
        t += u" " + PlsqlTok(PlsqlRaw(s, 1)) + u" " + PlsqlPretty(s->NameListExpr);
    if (s->_stLimit)
        t += u" " + PlsqlTok(s->_stLimit) + u" " + PlsqlTok(s->_stRows);
    return t + PlsqlSemicolon(s);
}

// ---------------------------------------------------------------------- EXECUTE IMMEDIATE

std::u16string TLzPlsql_ExecImmeStmtPP::Print(TLzPlsql_ExecImmeStmt& node)
{
    auto* s = &node;
    // Dynamic SQL given as one plain literal is laid out anew, between its quotes: the opening
    // quote and the first line, the later lines one column right of the quote, the closing quote
    // alone at the start of the last line. Any other expression (a variable, a concatenation, a
    // literal whose SQL does not format or would read otherwise) is written as typed; its
    // continuation lines move under its first character, unless a literal itself runs over
    // several lines: blanks added there would change what it says.
    std::u16string sql = LzTrim(PlsqlPretty(s->_expr));
    // 18 is the width of EXECUTE IMMEDIATE and a blank, and the inner shift of 1 makes room for
    // the opening quote. An empty result means the text was not laid out anew, and the typed form
    // is used.
    if (const std::optional<std::u16string> formatted = LzFormatLiteralSql(DbVOracle, sql))
        sql = PlsqlShifted(u"'" + PlsqlShifted(*formatted, 1) + u"'", 18);
    else if (!HoldsMultiLineToken(s->_expr))
        sql = PlsqlShifted(sql, 18);
    std::u16string t = PlsqlTok(PlsqlRaw(s, 0)) + u" " + PlsqlTok(PlsqlRaw(s, 1)) + u" " + sql;
    if (s->_into_list) {
        // BULK COLLECT is written only together with an INTO list, and before the line is
        // measured, so that its width counts towards the alignment of the targets.
        if (s->_stBulk)
            t += u" " + PlsqlTok(s->_stBulk) + u" " + PlsqlTok(s->_stCollect);
        const int at = LastLineLength(t) + 5;
        t += u" " + PlsqlTok(s->_tokeninto) + u" " + PlsqlShifted(PlsqlPretty(s->IntoExprList), at);
    }
    if (s->_using_list) {
        std::u16string binds;
        const int n = s->_using_list->Count();
        for (int i = 0; i < n; ++i) {
            auto* bind = dynamic_cast<TLz_DummyNode*>(s->_using_list->NodeAt(i));
            if (!bind)
                continue;
            // The mode words (IN, OUT, IN OUT) stand in token2 and token3 when written.
            if (bind->token2)
                binds += PlsqlTok(bind->token2) + u" ";
            if (bind->token3)
                binds += PlsqlTok(bind->token3) + u" ";
            binds += PlsqlPretty(bind->node1);
            // The comma is not part of either bind; it is kept as the token before the next one.
            // No blank is added after it, so two binds with modes come out as IN a,OUT b.
            if (i + 1 < n)
                if (TLz_Node* next = s->_using_list->NodeAt(i + 1))
                    binds += PlsqlTok(next->TokenBefore);
        }
        t += kLzCrLf + std::u16string(u" ") + PlsqlTok(s->_tokenusing) + u" " + binds;
    }
    // list1 only shows that there are return targets; their text comes from ReturnNameList.
    if (s->_returnnode && s->_returnnode->list1)
        t = PlsqlFreshLine(t) + PlsqlTok(s->_returnnode->token1) + u" " + PlsqlTok(s->_returnnode->token2) + u" " +
            PlsqlPretty(s->ReturnNameList);
    return t + PlsqlSemicolon(s);
}

// ------------------------------------------------------------------------- embedded SQL

std::u16string TLzPlsql_SqlStmtPP::Print(TLzPlsql_SqlStmt& node)
{
    auto* s = &node;
    std::u16string t = PlsqlLabelPrefix(s);
    // Without an embedded statement only the label is left to print.
    if (!s->_sqlstmt)
        return t;
    auto* sql = dynamic_cast<TCustomSqlStatement*>(s->_sqlstmt);
    if (!sql)
        return t + PlsqlPretty(s->_sqlstmt);
    // The embedded SQL may not have been parsed by the time it is printed, so it is parsed here on
    // demand. If that fails, its raw text without comments is written below, which keeps the
    // statement in the output, though not laid out.
    if (!sql->IsParsed)
        sql->ParseStatement(nullptr, false);
    t += sql->IsParsed ? sql->AsPrettyText() : sql->GetRawSqlTextWithoutCmt();
    return t;
}

std::u16string TLzPlsql_ProcBasicStmtPP::Print(TLzPlsql_ProcBasicStmt& node)
{
    auto* s = &node;
    std::u16string t = PlsqlLabelPrefix(s);
    // The semicolon depends on the expression, so that an empty statement does not leave one
    // standing alone.
    if (s->_expr)
        t += PlsqlPretty(s->_expr) + PlsqlSemicolon(s);
    return t;
}

std::u16string TLzPlsql_DummyStmtPP::Print(TLzPlsql_DummyStmt& node)
{
    auto* s = &node;
    std::u16string t;
    // The tokens are joined with nothing in between, so the spacing is only what the list itself
    // contains. Neither label nor semicolon is added.
    for (TSourceToken* tok : s->_sourcetokenlist)
        t += tok->AsPrettyText();
    return t;
}
