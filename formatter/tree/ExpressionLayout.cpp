// Layout of expressions: line breaks around AND/OR and subqueries, operator spacing,
// parentheses, concatenation chains and comma lists, and the WHERE-condition routines.
#include <algorithm>
#include <exception>
#include <typeinfo>

#include "core/FmtOpt.h"
#include "core/LayoutEngine.h"
#include "tree/LayoutNodeEngine.h"
#include "core/LzText.h"
#include "core/RunContext.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/Expression.h"

namespace {

constexpr int kCodeAnd = 319;
constexpr int kCodeOr = 320;
constexpr int kCodePlus = 43;
constexpr int kCodeConcat = 283;

TLzFmtOpt& Opt() { return *GlobalFmtOpt; }

bool IsOper(TLz_Node* n, TLzOpType op)
{
    auto* e = AsExpr(n);
    return e && e->oper == op;
}

bool IsAndOr(TLz_Node* n) { return IsOper(n, Expr_AND) || IsOper(n, Expr_OR); }

// The statement object a subquery operand stands for (or the query node itself).
TLz_Node* SubqueryOf(TLz_Node* n)
{
    auto* e = AsExpr(n);
    if (e && e->oper == Expr_subquery)
        return e->lexpr;
    return nullptr;
}

void LayChild(TLz_Node* child, TLz_Node* parent, TSourceToken* offsetToken = nullptr)
{
    if (child)
        child->ppv3(parent, false, 0, 0, offsetToken, elUnknown);
}

bool StartsLine(TSourceToken* t)
{
    if (t->pp_linebreakbefore() > 0)
        return true;
    TSourceToken* prev = t->NextSolidToken(-1, true);
    return prev && prev->pp_linebreakafter() > 0;
}

// AND/OR starting a line is padded to the width of AND so the conditions line up. Within a line
// it stands one blank from its left operand, however the input spaced it: padding the input's
// own blank there would add a blank on every formatting.
void PadAndOr(TSourceToken* op)
{
    if (!op)
        return;
    TSourceToken* prev = op->NextSolidToken(-1, true);
    if (op->pp_linebreakbefore() > 0 || !prev || prev->pp_linebreakafter() > 0 ||
        IsCommentTokenType(prev->TokenType)) {
        LzPadKeyword(op, 3, false);
        return;
    }
    prev->Setpp_spaceafter(0);
    op->Setpp_spacebefore(1);
}

// The right operand's lines are placed from AND/OR where it starts a line; within a line (no
// line break at AND/OR) from the condition's start, as columns measured from AND/OR would lose
// the width of the text before it.
TSourceToken* AndOrOffsetToken(TLzCustomExpression* e)
{
    return e->opname && StartsLine(e->opname) ? e->opname : e->StartToken();
}

// Line breaks before and after both parentheses of an operand written in parentheses.
void ParenthesesOnOwnLines(TLz_Node* n)
{
    auto* e = AsExpr(n);
    if (!e || e->oper != Expr_Parenthesis || !Opt().expr_parenthesis_innewline())
        return;
    for (TSourceToken* t : {e->_stLparen, e->_stRparen})
        if (t) {
            t->Setpp_linebreakbefore(1);
            t->Setpp_linebreakafter(1);
        }
}

}  // namespace

// The phases act on operator tokens and children only: a constant has neither.
bool TLzCustomExpression::LaysOutNothing() const
{
    return oper == Expr_Const && !opname && typeid(*this) == typeid(TLzCustomExpression);
}

void TLzCustomExpression::ppv3(TLz_Node* pNode, bool pStartNewline, int pStartPos, int pOffset,
                               TSourceToken* pOffsetToken, TLzOwnerLocation plocation)
{
    if (!pStartNewline && LaysOutNothing() && TLzLayoutEngine::MayPlaceWithoutRun(1) && AlignTokenCount() == 0) {
        ppv3_enter(pNode, plocation);
        TSourceToken* t = StartToken();
        if (t && EndToken() == t && TLzLayoutEngine::OneTokenFits(t)) {
            if (!t->ppNode)
                t->ppNode = this;
            return;
        }
    }
    TLz_Node::ppv3(pNode, pStartNewline, pStartPos, pOffset, pOffsetToken, plocation);
}

void TLzCustomExpression::SetOperatorSpacing(TSourceToken* t)
{
    if (!t)
        return;
    const bool pad = Opt().WSPadding_OperatorArithmetic();
    if (StartsLine(t)) {
        t->Setpp_spacebefore(0);
        t->Setpp_spaceafter(pad ? 1 : 0);
        return;
    }
    // The blanks around the operator are carried by the operator alone.
    t->Setpp_spacebefore(pad ? 1 : 0);
    t->Setpp_spaceafter(pad ? 1 : 0);
    if (TSourceToken* prev = t->NextSolidToken(-1, true))
        prev->Setpp_spaceafter(0);
    if (TSourceToken* next = t->NextSolidToken(1, false))
        next->Setpp_spacebefore(0);
}

bool TLzCustomExpression::IsSpacedOperator(TTokenType type)
{
    switch (type) {
    case ttPlus:
    case ttMinus:
    case ttMulti:
    case ttDiv:
    case ttEquals:
    case ttGreaterThan:
    case ttLessThan:
    case ttMultiCharOperator:
    case ttConcate:
    case ttConcatenationOP:
        return true;
    default:
        return false;
    }
}

void TLzCustomExpression::ppv3_linebreak()
{
    switch (oper) {
    case Expr_Comparison:
        if (TLz_Node* q = SubqueryOf(rexpr)) {
            if (Opt().Subquery_Newline_After_ComparisonOperator())
                if (TSourceToken* st = q->StartToken())
                    st->Setpp_linebreakbefore(1);
        } else if (SubqueryOf(lexpr) && opname && Opt().Subquery_Newline_Before_ComparisonOperator()) {
            opname->Setpp_linebreakbefore(1);
        }
        break;
    case Expr_In:
        if (TLz_Node* q = SubqueryOf(rexpr))
            if (Opt().Subquery_Newline_After_IN())
                if (TSourceToken* st = q->StartToken())
                    st->Setpp_linebreakbefore(1);
        break;
    case Expr_Exists:
    case Expr_Multiset:
        if (rexpr && rexpr->ModelKind() == TLzModelKind::SelectStatement && Opt().Subquery_Newline_After_EXISTS())
            if (TSourceToken* st = rexpr->StartToken())
                st->Setpp_linebreakbefore(1);
        break;
    case Expr_AND:
    case Expr_OR:
        if (opname) {
            switch (Opt().LinefeedsAndOr_option()) {
            case lfbeforeAndOr: opname->Setpp_linebreakbefore(1); break;
            case lfAfterAndOr: opname->Setpp_linebreakafter(1); break;
            default: break;
            }
        }
        break;
    default:
        break;
    }
    if (opname && opname->SourceCode == u"||")
        opname->Setpp_linebreakbefore(1);
}

void TLzCustomExpression::ppv3_space()
{
    switch (oper) {
    case Expr_AND:
    case Expr_OR:
        if (opname)
            opname->Setpp_spaceafter(1);
        return;
    case Expr_Unary:
        if (opname)
            opname->Setpp_spaceafter(0);
        return;
    case Expr_DoubleStar: {
        // a * * 2: spaced as one operator, with a blank kept between its stars, which written
        // together would be the "**" operator.
        TSourceTokenList* raw = HasRawTokens() ? RawTokens() : nullptr;
        TSourceToken* second = raw && raw->Count() > 1 ? raw->GetItem(1) : nullptr;
        if (!opname || !second)
            return;
        SetOperatorSpacing(opname);
        opname->Setpp_spaceafter(1);
        second->Setpp_spacebefore(0);
        second->Setpp_spaceafter(Opt().WSPadding_OperatorArithmetic() ? 1 : 0);
        if (TSourceToken* next = second->NextSolidToken(1, false))
            next->Setpp_spacebefore(0);
        return;
    }
    case Expr_Parenthesis: {
        if (lexpr)
            if (TSourceToken* end = lexpr->EndToken())
                end->Setpp_spaceafter(0);
        const bool padding = !IsOper(lexpr, Expr_Parenthesis) && !IsOper(lexpr, Expr_subquery);
        const int pad = padding && Opt().WSPadding_ParenthesesInExpression() ? 1 : 0;
        if (_stLparen)
            _stLparen->Setpp_spaceafter(pad);
        if (_stRparen)
            _stRparen->Setpp_spacebefore_afterprevtoken(pad);
        if (Opt().expr_remove_redundant_brackets() && AsExpr(lexpr)) {
            // Only the outermost pair is written.
            // A pair already dropped was dropped with every pair inside it (by the layout of an
            // enclosing pair), so a nesting is walked once in all. The texts are measured again by
            // the layout's measures that read them before.
            for (auto* inner = AsExpr(lexpr); inner && inner->oper == Expr_Parenthesis; inner = AsExpr(inner->lexpr)) {
                if (inner->_stLparen && inner->_stLparen->SourceCode.empty())
                    break;
                for (TSourceToken* paren : {inner->_stLparen, inner->_stRparen})
                    if (paren && !paren->SourceCode.empty()) {
                        paren->SourceCode.clear();
                        TLzLayoutEngine::NoteTextChanged(paren);
                    }
            }
        }
        return;
    }
    case Expr_OP:
        // Forms!frmOrders!txtFrom: the bang between two names reaches a form's control and
        // joins them as a dot does.
        if (opname && lexpr && rexpr && opname->SourceCode == u"!") {
            opname->Setpp_spacebefore(0);
            opname->Setpp_spaceafter(0);
            if (TSourceToken* prev = opname->NextSolidToken(-1, true))
                prev->Setpp_spaceafter(0);
            if (TSourceToken* next = opname->NextSolidToken(1, true))
                next->Setpp_spacebefore(0);
            return;
        }
        if (opname && lexpr && !rexpr && IsSpacedOperator(opname->TokenType)) {
            // An operator with no right operand (x || ORDER BY ...) keeps no blank before a
            // closing parenthesis, a comma or a semicolon.
            SetOperatorSpacing(opname);
            const TSourceToken* next = opname->NextSolidToken(1, false);
            if (next && (next->TokenType == ttCloseBracket || next->TokenType == ttComma || next->TokenType == ttSemicolon))
                opname->Setpp_spaceafter(0);
            return;
        }
        break;
    default:
        break;
    }
    if (opname && IsSpacedOperator(opname->TokenType))
        SetOperatorSpacing(opname);
    if (oper == Expr_Comparison && sub_type() &&
        (groupcompareType == gctany || groupcompareType == gctSome || groupcompareType == gctAll))
        sub_type()->Setpp_spaceafter(1);
}

namespace {

bool IsPlusLink(const TLzCustomExpression* e)
{
    return e && e->opname && (e->opname->TokenCode == kCodePlus || e->opname->TokenCode == kCodeConcat);
}

// The first link on a node's left spine that is not + or ||, as last found in a layout run;
// kept in the formatting run (core/RunContext.h).
struct TPlusSpine : TLzRunPart {
    static constexpr TLzRunSlot kSlot = TLzRunSlot::ExpressionLayout;
    unsigned run = 0;
    TLz_Node* node = nullptr;
    TLz_Node* failAt = nullptr;
};

}  // namespace

bool TLzCustomExpression::FlattenPlusChain(std::vector<TLz_Node*>* operands)
{
    if (oper != Expr_Arithmetic || !opname || (opname->TokenCode != kCodePlus && opname->TokenCode != kCodeConcat))
        return false;
    // A chain of + or || is laid out as a whole when every inner node belongs to it.
    if (operands)
        operands->clear();
    is_string_concat = false;
    // The in-order walk below first goes down the whole left spine, and the engine asks again
    // for each link of a long left-deep chain: the first link of the spine that is not + or ||
    // is looked for first, and during a layout run the answer found for a link serves the link
    // below it, whose spine holds the same node (a * b - c + d ..., (a * b) + c + d ...).
    const unsigned run = TLzLayoutEngine::ActiveRun();
    TPlusSpine& spine = LzRun().Part<TPlusSpine>();
    TLz_Node* failAt = nullptr;
    if (run && spine.run == run && spine.failAt && spine.failAt != spine.node && AsExpr(spine.node)->lexpr == this) {
        failAt = spine.failAt;
    } else {
        for (TLz_Node* n = this; !IsLeafExpr(n); n = AsExpr(n)->lexpr)
            if (!IsPlusLink(AsExpr(n))) {
                failAt = n;
                break;
            }
    }
    if (run) {
        spine.run = run;
        spine.node = this;
        spine.failAt = failAt;
    }
    if (failAt)
        return false;
    InOrderTraverse([this, operands](TLz_Node* n, bool leaf) {
        if (leaf) {
            if (operands)
                operands->push_back(n);
            is_string_concat = true;
            return true;
        }
        if (IsPlusLink(AsExpr(n))) {
            is_string_concat = true;
            return true;
        }
        is_string_concat = false;
        return false;
    });
    return is_string_concat;
}

// The left operand of a link of a chain of one operator is laid out plainly before anything
// else of the link (see the engine); the phases below then finish the link.
TLz_Node* TLzCustomExpression::ppv3_leadchild()
{
    auto* left = AsExpr(lexpr);
    if (!left)
        return nullptr;
    switch (oper) {
    case Expr_AND:
    case Expr_OR:
        return IsAndOr(left) ? left : nullptr;
    case Expr_Arithmetic:
        return left->oper == oper && !FlattenPlusChain(nullptr) ? left : nullptr;
    case Expr_ConcatenationOP:
        return left->oper == oper ? left : nullptr;
    default:
        return nullptr;
    }
}

void TLzCustomExpression::ppv3_subnodes_afterlead()
{
    if (IsAndOr(this)) {
        PadAndOr(opname);
        ParenthesesOnOwnLines(rexpr);
        LayChild(rexpr, this, AndOrOffsetToken(this));
        return;
    }
    LayChild(rexpr, this, StartToken());
}

void TLzCustomExpression::ppv3_subnodes()
{
    switch (oper) {
    case Expr_Arithmetic: {
        std::vector<TLz_Node*> operands;
        if (FlattenPlusChain(&operands)) {
            {
                // Recover the operator tokens in order from the tree (same in-order walk).
                std::vector<TSourceToken*> ops;
                InOrderTraverse([&ops](TLz_Node* n, bool leaf) {
                    if (!leaf)
                        if (auto* e = AsExpr(n))
                            ops.push_back(e->opname);
                    return true;
                });
                int w = 0;
                for (std::size_t i = 0; i < operands.size(); ++i) {
                    TSourceToken* before = i > 0 && i - 1 < ops.size() ? ops[i - 1] : nullptr;
                    TSourceToken* after = i < ops.size() ? ops[i] : nullptr;
                    if (SubqueryOf(operands[i])) {
                        for (TSourceToken* t : {before, after})
                            if (t) {
                                t->Setpp_linebreakbefore(1);
                                SetOperatorSpacing(t);
                            }
                        LayChild(operands[i], this, before);
                        w = 0;
                        continue;
                    }
                    const int c = LastLineLength(operands[i]->AsText());
                    if (w + c > Opt().expr_concat_string_max_length()) {
                        if (before) {
                            before->Setpp_linebreakbefore(1);
                            SetOperatorSpacing(before);
                        }
                        w = c;
                    } else {
                        SetOperatorSpacing(before);
                        w += c;
                    }
                }
                return;
            }
        }
        LayChild(lexpr, this);
        LayChild(rexpr, this, StartToken());
        return;
    }
    case Expr_Exists:
    case Expr_Multiset:
    case Expr_Cursor:
        LayChild(rexpr, this, opname);
        return;
    case Expr_AND:
    case Expr_OR:
        PadAndOr(opname);
        ParenthesesOnOwnLines(lexpr);
        ParenthesesOnOwnLines(rexpr);
        LayChild(lexpr, this);
        LayChild(rexpr, this, AndOrOffsetToken(this));
        return;
    case Expr_NOT:
        ParenthesesOnOwnLines(rexpr);
        LayChild(rexpr, this, StartToken());
        return;
    case Expr_Parenthesis:
        if (!lexpr)
            return;
        if (IsOper(lexpr, Expr_Case) && Opt().expr_parenthesis_innewline())
            for (TSourceToken* t : {_stLparen, _stRparen})
                if (t) {
                    t->Setpp_linebreakbefore(1);
                    t->Setpp_linebreakafter(1);
                }
        if (!_stLparen || _stLparen->pp_linebreakafter() <= 0)
            LayChild(lexpr, this, _stLparen);
        else
            lexpr->ppv3(this, true, Opt().IndentLen(), 0, _stLparen, elUnknown);
        return;
    case Expr_subquery:
    case Expr_FuncCall:
    case Expr_Rollup:
    case Expr_Cube:
    case Expr_GroupingSets:
    case Expr_Attr:
    case Expr_Typename:
    case Expr_ObjectAccess:
    case Expr_ArrayAccess:
        LayChild(lexpr, this);
        // Nothing of the expression is set after its operand.
        TLzLayoutEngine::HandScanToParent(lexpr, this);
        return;
    case Expr_Const:
    case Expr_Plsql_sql_condition:
    case Expr_Mssql_timestamp_literal:
    case Expr_NotSupported:
    case Expr_isoftype_list:
        return;
    case Expr_Comma: {
        TLz_Node* first = lexpr;
        LayChild(first, this);
        TSourceToken* firstStart = first ? first->StartToken() : nullptr;
        int position = 2;
        TLz_Node* rest = rexpr;
        while (rest) {
            auto* e = AsExpr(rest);
            if (e && e->oper == Expr_Comma) {
                if (e->lexpr) {
                    const bool newLine = position >= 5 && (position - 5) % 4 == 0;
                    e->lexpr->ppv3(this, newLine, 0, 0, nullptr, elUnknown);
                }
                ++position;
                rest = e->rexpr;
                continue;
            }
            if (e)
                rest->ppv3(this, false, 0, 0, firstStart, elUnknown);
            else
                LayChild(rest, this);
            break;
        }
        return;
    }
    case Expr_func_exprs:
        if (auto* list = dynamic_cast<TLz_List*>(lexpr))
            for (int i = 0; i < list->Count(); ++i)
                LayChild(list->NodeAt(i), this);
        LayChild(rexpr, this);
        return;
    case Expr_DeterminedBy:
    case Expr_isoftype:
        LayChild(lexpr, this);
        LayChild(rexpr, this);
        return;
    default:
        LayChild(lexpr, this);
        LayChild(rexpr, this, StartToken());
        return;
    }
}

void TLzCustomExpression::p3_indentAndOrUnderWhere(int pIndent)
{
    TSourceToken* start = StartToken();
    TSourceToken* end = EndToken();
    if (!start || !end || Opt().LinefeedsAndOr_option() != lfbeforeAndOr)
        return;
    TSourceTokenList* list = start->Container;
    if (!list || list != end->Container || start->posinlist < 0 || end->posinlist < start->posinlist)
        return;
    auto scan = [&](auto&& onLineStart) {
        bool prevBreakAfter = start->pp_linebreakafter() > 0;
        for (int i = start->posinlist + 1; i <= end->posinlist && i < list->Count(); ++i) {
            TSourceToken* t = list->GetItem(i);
            if (t->TokenType == ttReturn || t->TokenType == ttWhiteSpace)
                continue;
            if (t->pp_linebreakbefore() > 0 || prevBreakAfter)
                onLineStart(t);
            prevBreakAfter = t->pp_linebreakafter() > 0;
        }
    };
    int least = 99999;
    TSourceToken* leastToken = nullptr;
    scan([&](TSourceToken* t) {
        if (t->pp_spacebefore() < least) {
            least = t->pp_spacebefore();
            leastToken = t;
        }
    });
    if (!leastToken || (leastToken->TokenCode != kCodeAnd && leastToken->TokenCode != kCodeOr))
        return;
    bool active = false;
    scan([&](TSourceToken* t) {
        if (t == leastToken)
            active = true;
        if (active)
            t->Setpp_spacebefore(std::max(0, t->pp_spacebefore() - pIndent));
    });
    if (Opt().TrueLeft() && IsAndOr(this)) {
        std::vector<TLz_Node*> links;
        InOrderTraverse([&links](TLz_Node* n, bool) {
            auto* e = AsExpr(n);
            if (e && IsAndOr(e) && e->opname)
                links.push_back(e);
            return true;
        });
        for (TLz_Node* n : links) {
            TSourceToken* op = AsExpr(n)->opname;
            if (op->pp_linebreakbefore() <= 0)
                continue;
            const int a = op->TokenCode == kCodeOr ? 4 : 3;
            op->Setpp_spaceafter(op->pp_spaceafter() + a);
            op->Setpp_spacebefore(std::max(0, op->pp_spacebefore() - a));
        }
    }
}

void TLzCustomExpression::p3_alignExprAfterAndOr()
{
    if (!Opt().WhereClauseAlignExpr())
        return;
    try {
        std::vector<TLz_Node*> terms;
        InOrderTraverse([&terms](TLz_Node* n, bool) {
            auto* e = AsExpr(n);
            if (e && IsAndOr(e) && e->opname) {
                if (e->lexpr && !IsAndOr(e->lexpr))
                    terms.push_back(e->lexpr);
                if (e->rexpr && !IsAndOr(e->rexpr))
                    terms.push_back(e->rexpr);
            }
            return true;
        });
        std::vector<TLzCustomExpression*> ops;
        for (TLz_Node* n : terms) {
            auto* e = AsExpr(n);
            if (e && (e->oper == Expr_Arithmetic || e->oper == Expr_Comparison) && e->lexpr)
                ops.push_back(e);
        }
        int maxLen = 0;
        for (TLzCustomExpression* e : ops) {
            e->lexpr->SetPPLength(LastLineLength(e->lexpr->AsText()));
            maxLen = std::max(maxLen, e->lexpr->PPLength());
        }
        for (std::size_t k = ops.size(); k-- > 0;) {
            TLz_Node* left = ops[k]->lexpr;
            if (left->PPLength() >= maxLen)
                continue;
            TSourceToken* end = left->EndToken();
            if (!end)
                continue;
            int extra = maxLen - left->PPLength();
            if (k == 0 && (!Opt().AndOrUnderWhere() || Opt().WhereClauseInNewline()))
                extra += 4;
            end->Setpp_spaceafter(end->pp_spaceafter() + extra);
            // Padding is added once, however often the condition is checked.
            left->SetPPLength(maxLen);
        }
    } catch (const std::exception&) {
    }
}
