/*
 * Writes the formatted text of PL/SQL statements, one printer for each statement class. Each
 * printer first checks that its owner has the expected class, then builds the text from left to
 * right out of the statement's raw tokens, its named tokens and the texts of its child nodes. Raw
 * tokens are picked by position, so the indexes here must match the order in which a statement
 * stores them, and optional parts can shift them. Later lines of a child's text are moved by a
 * column worked out from the text written so far, which is why the order of appending matters.
 */
#include "printers/PlsqlStatementPrinters.h"

#include "core/DottedName.h"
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
#include "tree/TreeVisitors.h"

namespace {

// A missing token gives empty text, so callers need no null test of their own; blanks they write
// around it still appear.
std::u16string Tok(TSourceToken* t) { return t ? t->AsPrettyText() : std::u16string(); }
std::u16string Pretty(TLz_Node* n) { return n ? n->AsPrettyText() : std::u16string(); }
std::u16string Blanks(int n) { return std::u16string(static_cast<std::size_t>(n > 0 ? n : 0), u' '); }
// Two columns when no global options are set.
int IndentLen() { return GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2; }

std::u16string FreshLine(const std::u16string& s) { return EnsureTrailingLineBreak(s); }

// Every line of a body IndentLen columns further right, its first line included.
std::u16string IndentedBody(const std::u16string& body) { return Blanks(IndentLen()) + IndentLines(body, IndentLen()); }

// s followed by part, whose later lines start k columns right of the end of s.
std::u16string Hanging(const std::u16string& s, const std::u16string& part, int k)
{
    // Only the last line of s is measured. With s = "return " and k = 1, part begins at column 7
    // and its later lines at column 8.
    return s + IndentLines(part, LastLineLength(s) + k);
}

// "<<label>>" on a line of its own, when the statement carries a label.
std::u16string LabelPrefix(TLzPlsql_Stmt& stmt)
{
    if (!stmt._header_label_name)
        return {};
    // Because the label ends its line, the column counts taken later start afresh at the
    // statement's first keyword.
    return FreshLine(Tok(stmt._begintoken) + Tok(stmt._header_label_name) + Tok(stmt._endtoken));
}

std::u16string Semicolon(TLzPlsql_Stmt& stmt) { return Tok(stmt._semicolon); }

std::u16string WrongOwner(const char16_t* expected, TLzComponent* owner)
{
    // The message is returned as the printed text, so a mismatch shows up in the output instead of
    // raising an exception.
    return u"Owner class should be " + std::u16string(expected) + u", error classtype:" + LzClassName(owner);
}

// The text without leading and trailing blanks and control characters.
std::u16string Trimmed(const std::u16string& s)
{
    // Everything up to and including U+0020 counts as blank, so tabs and line breaks go too. For a
    // text of blanks only, b reaches e and the result is empty.
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && s[b] <= u' ')
        ++b;
    while (e > b && s[e - 1] <= u' ')
        --e;
    return s.substr(b, e - b);
}

// The owner as the class the printer is made for, or nil: a printer checks, it never relies on
// a cast that could fail.
template <class T>
T* OwnerAs(TCustomPP* pp)
{
    return dynamic_cast<T*>(pp->Owner());
}

}  // namespace

// ---------------------------------------------------------------------------- assignment

std::u16string TLzPlsql_AssignStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_AssignStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_AssignStmt", Owner());
    std::u16string t = LabelPrefix(*s) + Pretty(s->_leftside) + u" " + Tok(PlsqlRaw(s, 0)) + u" ";
    // For "x := " the last line is 5 long, so later lines of the value start at column 6, one
    // right of its first character.
    t = Hanging(t, Pretty(s->_rightside), 1);
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_ExprLeftSidePP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_ExprLeftSide>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_ExprLeftSide", Owner());
    // No label and no semicolon here: this is a part of a statement, and the assignment printer
    // adds both around it.
    return Pretty(s->_ndExpr);
}

// ------------------------------------------------------------------------------ IF, ELSIF

std::u16string TLzPlsql_IfStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_IfStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_IfStmt", Owner());
    std::u16string t = LabelPrefix(*s);
    // The 3 is the width of "if ", which puts later lines of the condition under its first
    // character.
    t += Tok(PlsqlRaw(s, 0)) + u" " + IndentLines(Pretty(s->_condition), 3);
    t += u" " + Tok(PlsqlRaw(s, 1)) + kLzCrLf + IndentedBody(Pretty(s->thenprocsect.get()));
    // The ELSIF arms print their own keywords from their own raw tokens, so they do not shift the
    // indexes used for this statement.
    if (s->_elsif_list && s->_elsif_list->Count() > 0) {
        std::u16string arms;
        for (int i = 0; i < s->_elsif_list->Count(); ++i) {
            // The first arm needs no break, as t is brought to a fresh line before the arms are
            // added.
            if (i > 0)
                arms = FreshLine(arms);
            arms += Pretty(s->_elsif_list->NodeAt(i));
        }
        t = FreshLine(t) + arms;
    }
    // ELSE takes raw token 2 when it is there and moves the closing END IF to 3 and 4; without it
    // END IF is at 2 and 3. The two branches must be kept in step with that order.
    if (s->_else_stmt_list) {
        t = FreshLine(t) + Tok(PlsqlRaw(s, 2)) + kLzCrLf + IndentedBody(Pretty(s->elseprocsect.get()));
        t = FreshLine(t) + Tok(PlsqlRaw(s, 3)) + u" " + Tok(PlsqlRaw(s, 4));
    } else {
        t = FreshLine(t) + Tok(PlsqlRaw(s, 2)) + u" " + Tok(PlsqlRaw(s, 3));
    }
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_ElsifStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_ElsifStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_ElsifStmt", Owner());
    // The 6 is the width of "elsif ". The arm ends with its body and has no semicolon, because the
    // enclosing IF closes the statement.
    return Tok(PlsqlRaw(s, 0)) + u" " + IndentLines(Pretty(s->_condition), 6) + u" " + Tok(PlsqlRaw(s, 1)) + kLzCrLf +
           IndentedBody(Pretty(s->procsect.get()));
}

// ---------------------------------------------------------------------------------- loops

std::u16string TLzPlsql_LoopStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_LoopStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_LoopStmt", Owner());
    // Raw tokens by position; what a position holds depends on the loop form chosen in the switch
    // below.
    auto raw = [&](int i) { return Tok(PlsqlRaw(s, i)); };
    // The head up to IN is the same for every FOR form.
    auto forIn = [&] { return raw(0) + u" " + Tok(s->_for_ColIdnodename) + u" " + raw(1) + u" "; };
    std::u16string t = LabelPrefix(*s);
    // Set for the plain and the WHILE loop, whose END gets a line break in any case; the other
    // forms add one only where the body does not already end with one.
    bool crlfBeforeEnd = false;
    // Each case writes the head up to and including LOOP, and the forms differ in where that
    // keyword stands: raw token 0 for a plain loop, 1 for WHILE, and 2, 3 or 4 for the FOR forms.
    switch (s->_looptype) {
    case 1:
        t = FreshLine(t + raw(0));
        crlfBeforeEnd = true;
        break;
    case 2:
        t = FreshLine(t + raw(0) + u" " + Pretty(s->_while_condition) + u" " + raw(1));
        crlfBeforeEnd = true;
        break;
    case 3:
        // Raw token 2 is the range sign between the bounds and stands against the lower bound
        // without a blank.
        t = FreshLine(t + forIn() + Pretty(s->_lowerbound) + raw(2) + u" " + Pretty(s->_higherbound) + u" " + raw(3));
        break;
    case 4:
        // One more keyword stands before the lower bound here, so the range sign and LOOP each
        // move up one position compared with the case above.
        t = FreshLine(t + forIn() + raw(2) + u" " + Pretty(s->_lowerbound) + raw(3) + Pretty(s->_higherbound) + u" " +
                      raw(4));
        break;
    case 5:
        // The subquery may run over several lines, so it hangs under its start and LOOP gets a
        // line of its own after it.
        t = Hanging(t + forIn(), Pretty(s->_subquery), 1);
        t = FreshLine(FreshLine(t) + raw(2));
        break;
    case 7:
        // The cursor's arguments stay on one line, joined by their commas.
        t = FreshLine(t + forIn() + Pretty(s->_ndCursorname) + raw(2) + ListToStackedPrettyText(s->_expr_list, elUnknown) +
                      raw(3) + u" " + raw(4));
        break;
    default:
        // Any other form is written as a loop over a cursor without arguments, with LOOP as raw
        // token 2.
        t = FreshLine(t + forIn() + Pretty(s->_ndCursorname) + u" " + raw(2));
        break;
    }
    // Every form ends with its END and LOOP raw tokens.
    const int end = s->RawTokenCount() - 2;
    t += IndentedBody(Pretty(s->loopprocsect.get()));
    t = crlfBeforeEnd ? t + kLzCrLf : FreshLine(t);
    // Counting from the end keeps this free of the loop form: with six raw tokens end is 4, so END
    // is token 4 and LOOP token 5.
    t += raw(end) + u" " + raw(end + 1);
    if (s->_opt_labelname)
        t += u" " + Tok(s->_opt_labelname);
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_ForallStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_ForallStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_ForallStmt", Owner());
    // A label in front of FORALL is written too, so that none of its tokens is lost.
    std::u16string t = LabelPrefix(*s) + Tok(PlsqlRaw(s, 0)) + u" " + Tok(s->_for_ColIdnodename) + u" " +
                       Tok(PlsqlRaw(s, 1)) + u" " + Pretty(s->bounds_clause);
    // The presence of _stSave decides for both words; _stExceptions is not looked at by itself.
    if (s->_stSave)
        t += u" " + Tok(s->_stSave) + u" " + Tok(s->_stExceptions);
    // The repeated statement goes on its own line, indented by the option like the body of a loop.
    return FreshLine(t) + IndentedBody(Pretty(s->_selectstmt));
}

// ----------------------------------------------------------------------------------- CASE

std::u16string TLzPlsql_CaseStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_CaseStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_CaseStmt", Owner());
    // The inner CASE node prints its arms and its closing token; this printer adds only what
    // belongs to the statement form: the further raw token, an optional label and the semicolon.
    std::u16string t = LabelPrefix(*s) + Pretty(s->_expr) + u" " + Tok(PlsqlRaw(s, 0));
    if (s->_caselabelnamenode)
        t = Hanging(t + u" ", Tok(s->_caselabelnamenode), 1);
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_CaseExprPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_CaseExpr>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_CaseExpr", Owner());
    std::u16string t = Tok(PlsqlRaw(s, 0));
    // A CASE without an argument goes straight from its keyword to the arms.
    if (s->_case_arg)
        t = Hanging(t + u" ", Pretty(s->_case_arg), 1);
    // The arms stand two columns in whatever the indentation option says.
    std::u16string arms;
    if (s->_when_clause_list)
        for (int i = 0; i < s->_when_clause_list->Count(); ++i) {
            if (i > 0)
                arms = FreshLine(arms);
            arms += Pretty(s->_when_clause_list->NodeAt(i));
        }
    t = FreshLine(t) + u"  " + IndentLines(arms, 2);
    // The ELSE keyword comes from _case_defaultnode. What follows is a statement list or, failing
    // that, an expression, so one printer serves both uses of CASE. After "  else " (7 columns)
    // later lines start at column 8.
    if (s->_case_defaultnode) {
        t = FreshLine(t) + u"  " + Tok(s->_case_defaultnode->token1);
        if (s->_case_default)
            t = Hanging(t + u" ", Pretty(s->casedefaultprocsect.get()), 1);
        else if (s->_elseexpr)
            t = Hanging(t + u" ", Pretty(s->_elseexpr), 1);
    }
    return FreshLine(t) + Tok(PlsqlRaw(s, 1));
}

std::u16string TLzPlsql_CaseExprWhenClausePP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_CaseExprWhenClause>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_CaseExprWhenClause", Owner());
    // The 5 is the width of "when ", so a condition over several lines lines up under its first
    // character.
    std::u16string t = Tok(PlsqlRaw(s, 0)) + u" " + IndentLines(Pretty(s->_expr), 5);
    if (GlobalFmtOpt->CaseWhenThenInSameLine())
        t += u" " + Tok(PlsqlRaw(s, 1));
    else
        t = FreshLine(t) + Tok(PlsqlRaw(s, 1));
    // Two blanks follow THEN and later lines hang two further columns in. With THEN on its own
    // line, "then  " is 6 long and later lines start at column 8. A statement list is preferred to
    // an expression, as in the ELSE part.
    if (s->_stmt_list)
        t = Hanging(t + u"  ", Pretty(s->procsect.get()), 2);
    else if (s->_thenexpr)
        t = Hanging(t + u"  ", Pretty(s->_thenexpr), 2);
    return t;
}

// ----------------------------------------------------------------------- simple statements

std::u16string TLzPlsql_ExitStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_ExitStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_ExitStmt", Owner());
    std::u16string t = LabelPrefix(*s) + Tok(PlsqlRaw(s, 0));
    if (s->_labelnamenode)
        t += u" " + Tok(s->_labelnamenode);
    if (s->_expr) {
        // Taken before WHEN is appended, the 6 being the width of " when ". For "exit" it gives 4
        // + 6 = 10, the column where the condition begins.
        const int at = LastLineLength(t) + 6;
        t += u" " + Tok(PlsqlRaw(s, 1)) + u" " + IndentLines(Pretty(s->_expr), at);
    }
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_GotoStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_GotoStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_GotoStmt", Owner());
    std::u16string t = LabelPrefix(*s) + Tok(PlsqlRaw(s, 0));
    if (s->_labelnamenode)
        t += u" " + Tok(s->_labelnamenode);
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_RaiseStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_RaiseStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_RaiseStmt", Owner());
    std::u16string t = LabelPrefix(*s) + Tok(PlsqlRaw(s, 0));
    // The name is optional: a RAISE without one raises the current exception again.
    if (s->_labelnamenode)
        t += u" " + Pretty(s->_labelnamenode);
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_ReturnStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_ReturnStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_ReturnStmt", Owner());
    std::u16string t = LabelPrefix(*s) + Tok(PlsqlRaw(s, 0));
    // A RETURN without a value is written as the keyword and its semicolon only.
    if (s->_expr)
        t = Hanging(t + u" ", Pretty(s->_expr), 1);
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_NullStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_NullStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_NullStmt", Owner());
    return LabelPrefix(*s) + Tok(PlsqlRaw(s, 0)) + Semicolon(*s);
}

std::u16string TLzPlsql_CloseStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_CloseStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_CloseStmt", Owner());
    std::u16string t = LabelPrefix(*s) + Tok(PlsqlRaw(s, 0));
    if (s->_labelnamenode)
        t += u" " + Pretty(s->_labelnamenode);
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_OpenStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_OpenStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_OpenStmt", Owner());
    std::u16string t = LabelPrefix(*s) + Tok(PlsqlRaw(s, 0));
    if (s->_ndlabelnamenode)
        t += u" " + Pretty(s->_ndlabelnamenode);
    // _name_list only tells whether there are arguments; their text comes from NameListExpr. Raw
    // tokens 1 and 2, the parentheses, are read only in that case.
    if (s->_name_list)
        t += Tok(PlsqlRaw(s, 1)) + Pretty(s->NameListExpr) + Tok(PlsqlRaw(s, 2));
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_OpenforStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_OpenforStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_OpenforStmt", Owner());
    std::u16string t = LabelPrefix(*s) + Tok(PlsqlRaw(s, 0));
    if (s->_labelnamenode)
        t += u" " + Tok(s->_labelnamenode);
    // FOR is written in every case, while what follows it is optional: an expression holding the
    // SQL, its bind arguments, or a query.
    t += u" " + Tok(PlsqlRaw(s, 1));
    if (s->_expr)
        t = Hanging(t + u" ", Pretty(s->_expr), 1);
    if (s->_expr_list)
        t += u" " + Tok(PlsqlRaw(s, 2)) + u" " + IndentLines(Pretty(s->ExprListExpr), 7);
    // A query starts its own line two columns in, whatever the indentation option says, and its
    // later lines keep the same margin.
    if (s->_selectstmt)
        t = FreshLine(t) + u"  " + IndentLines(Pretty(s->_selectstmt), 2);
    return t + Semicolon(*s);
}

std::u16string TLzPlsql_FetchStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_FetchStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_FetchStmt", Owner());
    std::u16string t = LabelPrefix(*s) + Tok(PlsqlRaw(s, 0));
    if (s->_labelnamenode)
        t += u" " + Pretty(s->_labelnamenode);
    // The BULK COLLECT words have fields of their own, so INTO stays raw token 1 whether they are
    // written or not.
    if (s->_stBulk)
        t += u" " + Tok(s->_stBulk) + u" " + Tok(s->_stCollect);
    if (s->_name_list)
        t += u" " + Tok(PlsqlRaw(s, 1)) + u" " + Pretty(s->NameListExpr);
    // The limit comes after the targets, and _stLimit alone decides whether its two tokens are
    // written.
    if (s->_stLimit)
        t += u" " + Tok(s->_stLimit) + u" " + Tok(s->_stRows);
    return t + Semicolon(*s);
}

// ---------------------------------------------------------------------- EXECUTE IMMEDIATE

std::u16string TLzPlsql_ExecImmeStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_ExecImmeStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_ExecImmeStmt", Owner());
    // The dynamic SQL is written as typed (a literal's inside is never laid out anew: the
    // program runs that very text); only its continuation lines move under its first character.
    const std::u16string sql = Trimmed(Pretty(s->_expr));
    // The 18 is the width of "execute immediate ": 7 + 1 + 9 + 1.
    std::u16string t = Tok(PlsqlRaw(s, 0)) + u" " + Tok(PlsqlRaw(s, 1)) + u" " + IndentLines(sql, 18);
    if (s->_into_list) {
        // BULK COLLECT is looked at only inside the INTO branch, since it has a meaning only with
        // targets to collect into.
        if (s->_stBulk)
            t += u" " + Tok(s->_stBulk) + u" " + Tok(s->_stCollect);
        const int at = LastLineLength(t) + 5;
        t += u" " + Tok(s->_tokeninto) + u" " + IndentLines(Pretty(s->IntoExprList), at);
    }
    if (s->_using_list) {
        std::u16string binds;
        const int n = s->_using_list->Count();
        for (int i = 0; i < n; ++i) {
            // An item of another node class is passed over together with the separator that would
            // follow it.
            auto* bind = dynamic_cast<TLz_DummyNode*>(s->_using_list->NodeAt(i));
            if (!bind)
                continue;
            // The mode words (IN, OUT, IN OUT) stand in token2 and token3 when written.
            if (bind->token2)
                binds += Tok(bind->token2) + u" ";
            if (bind->token3)
                binds += Tok(bind->token3) + u" ";
            binds += Pretty(bind->node1);
            // A separator is stored in front of the item it precedes, so it is fetched from the
            // next bind; the last one has none.
            if (i + 1 < n)
                if (TLz_Node* next = s->_using_list->NodeAt(i + 1))
                    binds += Tok(next->TokenBefore);
        }
        t += kLzCrLf + std::u16string(u" ") + Tok(s->_tokenusing) + u" " + binds;
    }
    // The node must also carry a list; without one neither of its keywords is written.
    if (s->_returnnode && s->_returnnode->list1)
        t = FreshLine(t) + Tok(s->_returnnode->token1) + u" " + Tok(s->_returnnode->token2) + u" " +
            Pretty(s->ReturnNameList);
    return t + Semicolon(*s);
}

// ------------------------------------------------------------------------- embedded SQL

std::u16string TLzPlsql_SqlStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_SqlStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_SqlStmt", Owner());
    std::u16string t = LabelPrefix(*s);
    // A wrapper without a statement prints its label, if it has one, and nothing more.
    if (!s->_sqlstmt)
        return t;
    // Only a TCustomSqlStatement has the parse state used below; any other node is printed by its
    // own printer.
    auto* sql = dynamic_cast<TCustomSqlStatement*>(s->_sqlstmt);
    if (!sql)
        return t + Pretty(s->_sqlstmt);
    // Parsing is put off until the text is needed, so printing can change the embedded statement.
    // If it still does not count as parsed, its raw text without comments is written, which keeps
    // the SQL in the output.
    if (!sql->IsParsed)
        sql->ParseStatement(nullptr, false);
    t += sql->IsParsed ? sql->AsPrettyText() : sql->GetRawSqlTextWithoutCmt();
    return t;
}

std::u16string TLzPlsql_ProcBasicStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_ProcBasicStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_ProcBasicStmt", Owner());
    std::u16string t = LabelPrefix(*s);
    // The semicolon is tied to the expression: without one the result is the label alone, or empty
    // text.
    if (s->_expr)
        t += Pretty(s->_expr) + Semicolon(*s);
    return t;
}

std::u16string TLzPlsql_DummyStmtPP::GetAsPrettyText()
{
    auto* s = OwnerAs<TLzPlsql_DummyStmt>(this);
    if (!s)
        return WrongOwner(u"TLzPlsql_DummyStmt", Owner());
    // The tokens are joined with nothing between them, so any spacing has to come from the list
    // itself. Each entry is used without a null check and must be a real token.
    std::u16string t;
    for (TSourceToken* tok : s->_sourcetokenlist)
        t += tok->AsPrettyText();
    return t;
}
