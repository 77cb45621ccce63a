/*
 * Turns an expression tree into formatted SQL text. Print switches on the operator: forms with a
 * shape of their own are built there, and the rest go to OperatorFormText, which writes left
 * operand, operator and right operand in that order. Operands are printed through their own nodes,
 * so nested expressions recurse, and IndentLines shifts an operand's later lines to the column
 * where it began. Line breaks follow GlobalFmtOpt and the printer's own lf_ options, which are
 * lent to a function call standing as the left operand.
 */
#include "printers/ExpressionPrinter.h"

#include "core/FmtOpt.h"
#include "tree/FuncCall.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/TreeVisitors.h"
#include "printers/PrinterSupport.h"

namespace {

std::u16string SourceText(TSourceToken* t) { return t ? t->SourceCode : std::u16string(); }
// Without global options the layout falls back to fixed defaults, here 2 and below a width of 40.
int IndentLen() { return GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2; }

bool IsSubquery(const TLz_Node* n) { return n && (n->Nodetype() == T_SelectStmt || n->Nodetype() == T_TranslatedSelectStmt); }

// A node's text; a sub-query is told that it is written inside a printer's text while it is
// written.
std::u16string NodeText(TLz_Node* n) { return IsSubquery(n) ? PPMarkedText(n) : PPNode(n); }

// Whether "left op right" fits on one line within the width at which the layout engine breaks
// an arithmetic chain: left and right of one line each (a sub-query never fits).
bool ArithmeticFits(const std::u16string& left, const std::u16string& op, TLz_Node* right)
{
    // Only one-line operands can be measured by adding lengths, so a line break on either side
    // means no fit.
    if (IsSubquery(right) || left.find_first_of(u"\r\n") != std::u16string::npos)
        return false;
    const std::u16string r = right ? right->AsText() : std::u16string();
    if (r.find_first_of(u"\r\n") != std::u16string::npos)
        return false;
    const int limit = GlobalFmtOpt ? GlobalFmtOpt->expr_concat_string_max_length() : 40;
    // The 2 counts the blanks around the operator: "price", "*" and "qty" make 5 + 1 + 3 + 2 = 11,
    // which fits a limit of 40.
    return static_cast<int>(left.size() + op.size() + r.size()) + 2 <= limit;
}

}  // namespace

std::u16string TLzCustomExpressionPP::Print(TLzCustomExpression& expr)
{
    TLzCustomExpression* e = &expr;

    switch (e->oper) {
    case Expr_Parenthesis: {
        const std::u16string L = e->_stLparen ? PPTok(e->_stLparen) : std::u16string(u"(");
        const std::u16string R = e->_stRparen ? PPTok(e->_stRparen) : std::u16string(u")");
        // Empty parentheses keep a blank between them: "( )".
        if (!e->lexpr)
            return L + u" " + R;
        const TNodeTag tag = e->lexpr->Nodetype();
        if (tag == T_Attr || tag == T_Const || tag == T_FuncCall)
            return L + e->lexpr->AsPrettyText() + R;
        // With "(" as L the shift is 1, so later lines stand under the first character inside the
        // parenthesis.
        return L + IndentLines(NodeText(e->lexpr), LastLineLength(L)) + R;
    }
    case Expr_subquery:
        return NodeText(e->lexpr);
    case Expr_FuncCall: {
        std::u16string text = NodeText(e->lexpr);
        if (e->opname)
            text += u"." + e->opname->SourceCode;
        return text;
    }
    case Expr_Rollup:
    case Expr_Cube: {
        const std::u16string op = PPTok(e->opname);
        // The shift is the keyword's length as the source has it: 6 for ROLLUP, 4 for CUBE.
        return op + IndentLines(NodeText(e->lexpr), LastLineLength(SourceText(e->opname)));
    }
    case Expr_GroupingSets: {
        const std::u16string op = PPTok(e->opname) + u" " + PPTok(e->opname2());
        return op + IndentLines(NodeText(e->lexpr),
                                LastLineLength(SourceText(e->opname) + u" " + SourceText(e->opname2())));
    }
    case Expr_Attr:
    case Expr_Typename:
    case Expr_Const:
        return NodeText(e->lexpr);
    case Expr_Comma: {
        // The chain leans right: each comma node holds one item on its left and the remaining
        // items on its right. It is walked in a loop because the count must run over the whole
        // list; printing the right side by recursion would start it again at 1.
        std::u16string text = NodeText(e->lexpr) + PPTok(e->opname);
        int written = 1;
        TLz_Node* rest = e->rexpr;
        auto breakAfterFourth = [&] {
            // The count includes the item just written with its comma, so a,b,c,d,e breaks after
            // "d," and puts e on the next line.
            if (written % 4 == 0)
                text += kLzCrLf;
        };
        breakAfterFourth();
        while (auto* c = AsExpr(rest)) {
            if (c->oper != Expr_Comma)
                break;
            text += NodeText(c->lexpr) + PPTok(c->opname);
            ++written;
            breakAfterFourth();
            rest = c->rexpr;
        }
        // What is left is the last item, which has no comma after it.
        return text + NodeText(rest);
    }
    case Expr_func_exprs: {
        std::u16string text;
        if (auto* list = dynamic_cast<TLz_List*>(e->lexpr)) {
            for (int i = 0; i < list->Count(); ++i) {
                const TLzListItem& item = list->Items(i);
                const std::u16string one = item.node ? NodeText(item.node) : PPTok(item.token);
                if (i == 0)
                    text = one;
                else
                    text += u"." + IndentLines(one, LastLineLength(text) + 1);
            }
        }
        // The operator's source text tells whether a member after a dot or an argument in
        // parentheses follows; with neither, the right side is not written.
        const std::u16string op = SourceText(e->opname);
        if (op == u".")
            text += u"." + NodeText(e->rexpr);
        else if (op == u"(")
            text += u"(" + NodeText(e->rexpr) + u")";
        return text;
    }
    case Expr_Plsql_sql_condition: {
        std::u16string text;
        // The tokens are joined without blanks, so SQL, % and FOUND give SQL%FOUND.
        for (int i = 0; i < e->RawTokenCount(); ++i)
            text += PPTok(e->RawToken(i));
        return text;
    }
    case Expr_Mssql_timestamp_literal:
        return PPTok(e->RawToken(0)) + PPTok(e->RawToken(1)) + u" " + PPTok(e->RawToken(2)) +
               PPTok(e->RawToken(3));
    case Expr_DeterminedBy:
        return NodeText(e->lexpr) + u" " + PPTok(e->opname) + u" " + PPTok(e->opname2()) + u" " +
               NodeText(e->rexpr);
    case Expr_isoftype: {
        std::u16string text = NodeText(e->lexpr);
        for (int i = 0; i < e->RawTokenCount(); ++i)
            text += u" " + PPTok(e->RawToken(i));
        // No blank is added before the right side, because the type list below starts with its
        // own.
        return text + NodeText(e->rexpr);
    }
    case Expr_isoftype_list: {
        auto* d = dynamic_cast<TLz_DummyNode*>(e->lexpr);
        if (!d)
            return {};
        std::u16string text = u" " + PPTok(d->token1);
        if (d->list1) {
            for (int i = 0; i < d->list1->Count(); ++i) {
                if (auto* item = dynamic_cast<TLz_DummyNode*>(d->list1->NodeAt(i))) {
                    if (item->token1)
                        text += PPTok(item->token1) + u" ";
                    text += NodeText(item->node1);
                }
                // A separator is stored with the item after it, so it is fetched from item i + 1,
                // and the last item asks for none.
                if (i + 1 < d->list1->Count())
                    text += PPTok(d->list1->Items(i + 1).tokenBefore());
            }
        }
        return text + PPTok(d->token2);
    }
    case Expr_NotSupported:
        return u"Not supported expression!";
    default:
        return OperatorFormText(*e);
    }
}

// Prints the left operand; a function call there breaks its lists by this printer's options
// instead of its own.
std::u16string TLzCustomExpressionPP::LeftOperandText(TLz_Node* node)
{
    auto* call = dynamic_cast<TLz_FuncCall*>(node);
    if (!call || node->Nodetype() != T_FuncCall)
        return NodeText(node);
    // The call is written with this printer's list options, and gets its own back afterwards.
    call->CreatePP();
    auto* pp = dynamic_cast<TFmtOptPP*>(call->PrettyPrinter());
    if (!pp)
        return NodeText(node);
    // The backup must come before the three assignments and the restore after the text is made. A
    // return added in between would leave the borrowed options on the call's printer.
    pp->BackupFmtOpt();
    pp->lf_comma = lf_comma;
    pp->lf_andor = lf_andor;
    pp->lf_align_style = lf_align_style;
    const std::u16string text = call->AsPrettyText();
    pp->RestoreFmtOpt();
    return text;
}

std::u16string TLzCustomExpressionPP::OperatorFormText(TLzCustomExpression& e)
{
    std::u16string text = e.lexpr ? LeftOperandText(e.lexpr) : std::u16string();

    std::u16string op;
    // The span given to the operator's first word lasts while the operator is written.
    TTokenFieldsKeeper keep;
    switch (e.oper) {
    case Expr_NotBetween:
    case Expr_NotIn:
    case Expr_NotLike:
    case Expr_IsNull:
    case Expr_IsNotNull:
        // The words of the operator are one piece.
        if (TSourceToken* first = e.RawToken(0)) {
            // Keep has to come before SetppStep, so that it records the token's fields as they
            // were.
            keep.Keep(first);
            first->SetppStep(e.RawTokenCount());
            op = first->AsPrettyText();
        }
        break;
    case Expr_AtTimeZone:
        // This and the next three operators are fixed lower-case words, not taken from the source
        // tokens.
        op = u"at time zone";
        break;
    case Expr_DatetimeAtLocal:
        op = u"at local";
        break;
    case Expr_DayToSecond:
        op = u"day to second";
        break;
    case Expr_YearToMonth:
        op = u"year to month";
        break;
    case Expr_DoubleStar:
        // Two stars written apart stay apart: together they would be the one "**" token.
        op = e.RawTokenCount() > 1 ? PPTok(e.RawToken(0)) + u" " + PPTok(e.RawToken(1)) : std::u16string(u"**");
        break;
    default:
        op = PPTok(e.opname);
        break;
    }

    if (e.oper == Expr_AND || e.oper == Expr_OR) {
        // OR is padded to the three characters of AND, so conditions on lines of their own start
        // in the same column.
        const std::u16string a = PadText(3, op, false);
        switch (lf_andor) {
        case lfNolinebreak:
            text += u" " + a + u" ";
            break;
        case lfbeforeAndOr:
            text = EnsureTrailingLineBreak(text) + a + u" ";
            break;
        case lfAfterAndOr:
            text = text + u" " + EnsureTrailingLineBreak(a);
            break;
        }
    } else {
        const bool direct = op == u"%" || op == u"!";
        const bool concat = op == u"||";
        bool blankAfter = !direct && !concat;
        if (direct) {
            text += op;
        } else if (concat) {
            // Concatenation starts a new line whatever the options say, with no blank after it: a
            // || b gives "a", then "||b".
            text += kLzCrLf + op;
        } else if (e.oper == Expr_Arithmetic) {
            // The option says where an arithmetic expression that does not fit on its line
            // breaks, as the layout engine breaks it; a short one (x - 1) stays on one line.
            const TLinefeedsAndOrOption math =
                ArithmeticFits(text, op, e.rexpr) ? lfNolinebreak
                                                  : (GlobalFmtOpt ? GlobalFmtOpt->MatheMaticalOption() : lfbeforeAndOr);
            switch (math) {
            case lfNolinebreak:
                text += u" " + op;
                break;
            case lfAfterAndOr:
                // The indent written here already places the right operand, so a further blank
                // would push it one column too far.
                text += u" " + EnsureTrailingLineBreak(op) + PPBlanks(IndentLen());
                blankAfter = false;
                break;
            case lfbeforeAndOr:
                text = EnsureTrailingLineBreak(text) + PPBlanks(IndentLen()) + op;
                break;
            }
            // With no left operand the operator is a sign and gets no blank after it.
            if (!e.lexpr)
                blankAfter = false;
        } else {
            if (!text.empty())
                text += u" ";
            text += op;
        }
        // The blank separates the operator from its right operand: none at the end of the text
        // (IS NULL), none before a group comparison, which brings its own.
        if (e.oper == Expr_Unary || !e.rexpr || e.groupcompareType != gctNone)
            blankAfter = false;
        if (blankAfter)
            text += u" ";
    }

    // ANY, SOME or ALL brings a blank on each side, which is why the operator's own blank was
    // dropped above.
    if (e.groupcompareType == gctany || e.groupcompareType == gctSome || e.groupcompareType == gctAll)
        text += u" " + PPTok(e.sub_type()) + u" ";
    if (e.rexpr) {
        const std::u16string right = NodeText(e.rexpr);
        // "- -1" must not become "--1", nor "/ *" a comment's start.
        if (!text.empty() && !right.empty() &&
            ((text.back() == u'-' && right.front() == u'-') || (text.back() == u'/' && right.front() == u'*')))
            text += u" ";
        // The length is taken once everything before the operand is written: after "a + " it is 4,
        // so the operand's later lines move 4 columns.
        text += IndentLines(right, LastLineLength(text));
    }
    return text;
}

// Each node makes its printer here, beside the printer, so that the nodes below need not know it.
void TLzCustomExpression::CreatePP()
{
    // An existing printer is kept, so repeated calls, such as the one LeftOperandText makes on a
    // call node, do not replace it or lose its options.
    if (!PrettyPrinter())
        SetPrettyPrinter(new TLzCustomExpressionPP(this));
}
