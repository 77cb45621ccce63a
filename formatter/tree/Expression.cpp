#include "tree/Expression.h"

#include <iterator>
#include <vector>

#include "tree/DottedName.h"
#include "tree/FuncCall.h"
#include "tree/LayoutNodeEngine.h"
#include "core/LzConsts.h"
#include "core/LzText.h"
#include "tree/NodeCast.h"
#include "tree/NodeTextVisitor.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "tree/DummyNode.h"
#include "tree/ObjectAccess.h"
#include "tree/QueryNodes.h"

namespace {

enum class Form { B, C, N, P, A, D, Paren, L, Func, RollCube, GroupingSets, Comma, FuncExprs, Plsql, MssqlTs, Determined,
                  IsOfType, IsOfTypeList, Empty, Case };

Form FormOf(TLzOpType k)
{
    switch (k) {
    case Expr_Arithmetic:
    case Expr_Between:
    case Expr_BetweenTo:
    case Expr_In:
    case Expr_Like:
    case Expr_Assign:
    case Expr_BitWise:
        return Form::B;
    case Expr_Comparison:
        return Form::C;
    case Expr_NotBetween:
    case Expr_NotIn:
    case Expr_NotLike:
        return Form::N;
    case Expr_Exists:
    case Expr_Multiset:
    case Expr_NOT:
        return Form::P;
    case Expr_AND:
    case Expr_OR:
        return Form::A;
    case Expr_Parenthesis:
        return Form::Paren;
    case Expr_subquery:
    case Expr_Attr:
    case Expr_Typename:
    case Expr_Const:
    case Expr_ObjectAccess:
    case Expr_ArrayAccess:
        return Form::L;
    case Expr_FuncCall:
        return Form::Func;
    case Expr_Rollup:
    case Expr_Cube:
        return Form::RollCube;
    case Expr_GroupingSets:
        return Form::GroupingSets;
    case Expr_Comma:
        return Form::Comma;
    case Expr_func_exprs:
        return Form::FuncExprs;
    case Expr_Plsql_sql_condition:
        return Form::Plsql;
    case Expr_Mssql_timestamp_literal:
        return Form::MssqlTs;
    case Expr_DeterminedBy:
        return Form::Determined;
    case Expr_isoftype:
        return Form::IsOfType;
    case Expr_isoftype_list:
        return Form::IsOfTypeList;
    case Expr_NotSupported:
        return Form::Empty;
    case Expr_Case:
        return Form::Case;
    default:
        return Form::D;
    }
}

bool PrintsRawTokens(TLzOpType k)
{
    return k == Expr_AtTimeZone || k == Expr_DatetimeAtLocal || k == Expr_DayToSecond || k == Expr_YearToMonth ||
           k == Expr_DoubleStar;
}

// Kinds whose text and walk begin with the left operand: a left-deep chain of them is walked
// with an explicit stack.
bool StartsWithLeft(TLzOpType k)
{
    switch (FormOf(k)) {
    case Form::B:
    case Form::C:
    case Form::N:
    case Form::A:
    case Form::D:
    case Form::Determined:
    case Form::IsOfType:
        return true;
    default:
        return false;
    }
}

// Kinds whose semantic pass handles the left operand first and then the right one.
bool ParsesLeftFirst(TLzOpType k)
{
    switch (k) {
    case Expr_Exists:
    case Expr_Multiset:
    case Expr_Cursor:
    case Expr_Parenthesis:
    case Expr_subquery:
    case Expr_FuncCall:
    case Expr_Rollup:
    case Expr_Cube:
    case Expr_GroupingSets:
    case Expr_Typename:
    case Expr_Attr:
    case Expr_ObjectAccess:
    case Expr_ArrayAccess:
    case Expr_Const:
    case Expr_Plsql_sql_condition:
    case Expr_Mssql_timestamp_literal:
    case Expr_NotSupported:
    case Expr_isoftype_list:
    case Expr_Comma:
    case Expr_func_exprs:
    case Expr_Case:
        return false;
    default:
        return true;
    }
}

std::u16string Tok(TSourceToken* t) { return t ? t->SourceCode : std::u16string(); }

std::u16string NodeText(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }

bool IsKind(TLz_Node* n, TLzOpType k)
{
    auto* e = AsExpr(n);
    return e && e->oper == k;
}

// The links of a left-deep chain, top first. Walks, start searches and the semantic pass open
// one for nearly every expression, and nearly every chain is short: its links stay in the object
// itself, and only a long chain (thousands of OR terms) moves them to the heap.
class TChainLinks {
public:
    TChainLinks() = default;
    explicit TChainLinks(TLzCustomExpression* top) { push_back(top); }
    TChainLinks(const TChainLinks&) = delete;
    TChainLinks& operator=(const TChainLinks&) = delete;

    void push_back(TLzCustomExpression* link)
    {
        if (size_ == kInline)
            more_.assign(inline_, inline_ + kInline);
        if (size_ >= kInline)
            more_.push_back(link);
        else
            inline_[size_] = link;
        ++size_;
    }
    void pop_back()
    {
        --size_;
        if (size_ >= kInline)
            more_.pop_back();
    }
    TLzCustomExpression** begin() { return size_ > kInline ? more_.data() : inline_; }
    TLzCustomExpression** end() { return begin() + size_; }
    std::reverse_iterator<TLzCustomExpression**> rbegin() { return std::reverse_iterator(end()); }
    std::reverse_iterator<TLzCustomExpression**> rend() { return std::reverse_iterator(begin()); }
    TLzCustomExpression* back() { return end()[-1]; }
    TLzCustomExpression* operator[](std::size_t i) { return begin()[i]; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    static constexpr std::size_t kInline = 16;
    TLzCustomExpression* inline_[kInline];
    std::vector<TLzCustomExpression*> more_;
    std::size_t size_ = 0;
};

// In-order walk over a chain of AND/OR nodes without recursion (chains of
// thousands of conditions are common in generated SQL): appends the operands
// left to right and, when asked, the operator that follows each operand.
void WalkAndOrChain(TLz_Node* root, std::vector<TLz_Node*>& operands, std::vector<TLzOpType>* operators)
{
    TChainLinks stack;
    TLz_Node* cur = root;
    while (cur || !stack.empty()) {
        while (cur) {
            auto* x = AsExpr(cur);
            if (x && (x->oper == Expr_AND || x->oper == Expr_OR)) {
                stack.push_back(x);
                cur = x->lexpr;
            } else {
                operands.push_back(cur);
                cur = nullptr;
            }
        }
        if (stack.empty())
            break;
        TLzCustomExpression* top = stack.back();
        stack.pop_back();
        if (operators) {
            const std::size_t k = operands.empty() ? 0 : operands.size() - 1;
            if (operators->size() <= k)
                operators->resize(k + 1, Expr_Unknown);
            (*operators)[k] = top->oper;
        }
        cur = top->rexpr;
    }
}

// The left operand as the next link of a chain, or nil.
TLzCustomExpression* ChainChild(TLzCustomExpression* e, bool (*kindTest)(TLzOpType))
{
    auto* l = AsExpr(e->lexpr);
    if (!l || l->oper == Expr_Case || !l->StoredText().empty() || !kindTest(l->oper))
        return nullptr;
    return l;
}


bool IsConditionKind(TLzCustomExpression* e, TDbVendor vendor)
{
    if (!e)
        return true;
    switch (e->oper) {
    case Expr_Comparison:
    case Expr_Between:
    case Expr_NotBetween:
    case Expr_In:
    case Expr_NotIn:
    case Expr_Like:
    case Expr_NotLike:
    case Expr_Exists:
    case Expr_Multiset:
    case Expr_IsNull:
    case Expr_IsNotNull:
    case Expr_Leftjoin:
    case Expr_Rightjoin:
    case Expr_isoftype:
    case Expr_isoftype_list:
    case Expr_OP:
    case Expr_XOR:
        return true;
    case Expr_FuncCall: {
        auto* call = dynamic_cast<TLz_FuncCall*>(e->lexpr);
        if (call && (call->FuncType == fntContains || call->FuncType == fntFreeText))
            return true;
        if (vendor == DbVMysql)
            return true;
        return vendor == DbVOracle && call && IsOracleConditionFunction(call->GetFunctionName());
    }
    case Expr_Attr:
    case Expr_Const:
    case Expr_Other:  // MySQL's MATCH ... AGAINST, whose value is its relevance
        return vendor == DbVMysql;
    default:
        return false;
    }
}

bool CheckImpl(TLzCustomExpression* e, TLzCustomExpression*& offender, TDbVendor vendor);

// e SELECTIVITY n: the condition e with the optimizer's estimate of the share of rows it keeps.
bool IsSelectivityHint(const TLzCustomExpression* e)
{
    return e->oper == Expr_Other && e->opname && LzSameText(e->opname->SourceCode, u"SELECTIVITY");
}

bool CheckParenContent(TLz_Node* operand, TLzCustomExpression*& offender, TDbVendor vendor)
{
    auto* p = AsExpr(operand);
    if (!p || p->oper != Expr_Parenthesis)
        return true;
    auto* content = AsExpr(p->lexpr);
    if (!content)
        return true;
    if (content->oper == Expr_Comma)
        return CheckImpl(content, offender, vendor);
    if (content->oper == Expr_Comparison) {
        offender = content;
        return false;
    }
    return true;
}

bool CheckImpl(TLzCustomExpression* e, TLzCustomExpression*& offender, TDbVendor vendor)
{
    if (!e || e->DummyTag == 1)
        return true;
    e->DummyTag = 0;
    offender = e;
    bool ok = true;
    switch (e->oper) {
    case Expr_In:
    case Expr_NotIn:
        ok = CheckParenContent(e->lexpr, offender, vendor);
        if (ok)
            ok = CheckParenContent(e->rexpr, offender, vendor);
        break;
    case Expr_AND:
    case Expr_OR: {
        // The chain's operands, held here rather than on the node: a record per chain would outlive
        // the check. Room for a usual condition at once, rather than growing by one, two, four.
        std::vector<TLz_Node*> flat;
        flat.reserve(8);
        WalkAndOrChain(e, flat, nullptr);
        if (flat.empty()) {
            ok = false;
            break;
        }
        for (TLz_Node* n : flat) {
            auto* x = AsExpr(n);
            if (!x)
                continue;
            if (!CheckImpl(x, offender, vendor)) {
                ok = false;
                break;
            }
        }
        break;
    }
    case Expr_NOT:
        ok = CheckImpl(AsExpr(e->rexpr), offender, vendor);
        break;
    case Expr_Other:
        // DB2's hint of the share of rows a condition keeps is a condition when what it follows is.
        if (IsSelectivityHint(e)) {
            ok = CheckImpl(AsExpr(e->lexpr), offender, vendor);
            break;
        }
        ok = IsConditionKind(e, vendor);
        break;
    case Expr_Parenthesis: {
        TLzCustomExpression* inner = AsExpr(e->lexpr);
        while (inner && inner->oper == Expr_Parenthesis)
            inner = AsExpr(inner->lexpr);
        ok = CheckImpl(inner, offender, vendor);
        break;
    }
    case Expr_Comma: {
        if (IsKind(e->lexpr, Expr_Comparison)) {
            offender = AsExpr(e->lexpr);
            ok = false;
            break;
        }
        TLz_Node* el = e->rexpr;
        while (IsKind(el, Expr_Comma)) {
            auto* c = AsExpr(el);
            if (IsKind(c->lexpr, Expr_Comparison)) {
                offender = AsExpr(c->lexpr);
                ok = false;
                break;
            }
            el = c->rexpr;
        }
        if (ok && IsKind(el, Expr_Comparison)) {
            offender = AsExpr(el);
            ok = false;
        }
        break;
    }
    default:
        ok = IsConditionKind(e, vendor);
        break;
    }
    e->DummyTag = 1;
    return ok;
}

}  // namespace

// Oracle's functions that are conditions themselves, written alone after WHERE, WHEN or AND.
bool IsOracleConditionFunction(const std::u16string& name)
{
    static const char16_t* const names[] = {u"REGEXP_LIKE", u"JSON_EXISTS", u"JSON_TEXTCONTAINS", u"JSON_EQUAL",
                                            u"XMLEXISTS",   u"LNNVL",       u"EQUALS_PATH",       u"UNDER_PATH"};
    for (const char16_t* n : names)
        if (LzSameText(name, n))
            return true;
    return false;
}

TLzCustomExpression* AsExpr(TLz_Node* node)
{
    if (!node || node->Nodetype() != T_Expr)
        return nullptr;
    return node->AsExpression();
}

bool IsLeafExpr(TLz_Node* node)
{
    auto* e = AsExpr(node);
    if (!e || e->oper == Expr_Case)
        return true;
    return !AsExpr(e->lexpr) && !AsExpr(e->rexpr);
}

namespace {

bool InPlsql(TLzOwnerLocation l)
{
    switch (l) {
    case elplsqlPipeRow:
    case elplsqlReturnStmt:
    case elplsqlassignstmt:
    case elplsqlexpr:
    case elplsqlpackage:
    case elplsqlsubprogram:
        return true;
    default:
        return false;
    }
}

// T-SQL takes a chain of comparisons (a = b = c, a <> b != c) and an operand standing as a
// condition after BETWEEN ... AND (a BETWEEN b AND c AND d): its grammar alone decides. So does
// MySQL's, where a comparison is a number like any other (a = b = c, a REGEXP b = c) and the
// grammar itself refuses a < b < c. In MS Access any value is a condition, true when not zero
// (WHERE [Paid], WHERE IsNull([x]) AND ...), and a comparison is such a value.
bool ChecksConditions(TDbVendor vendor) { return vendor != DbVMssql && vendor != DbVMysql && vendor != DbVAccess; }

}  // namespace

bool CheckConditionExpr(TLzCustomExpression* e, TLzCustomExpression*& offender, TDbVendor vendor)
{
    offender = nullptr;
    return CheckImpl(e, offender, vendor);
}

// ---------------------------------------------------------------------------------------------

TLzCustomExpression::TLzCustomExpression(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_Expr; }

// Most operands and operators of a statement are expressions: rarely set fields belong in the
// extras.
static_assert(sizeof(void*) != 8 || sizeof(TLzCustomExpression) <= 120, "an expression grew");

TLzCustomExpression::~TLzCustomExpression() = default;


TLz_List* TLzCustomExpression::ChildNodes()
{
    TLzExprExtras& x = Extras();
    if (!x.fChildNodes)
        x.fChildNodes = std::make_unique<TLz_List>(nullptr);
    return x.fChildNodes.get();
}


// ---------------------------------------------------------------------------------------------
// Text

std::u16string TLzCustomExpression::GetAsText()
{
    if (!StoredText().empty())
        return StoredText();
    if (!StartsWithLeft(oper))
        return ComposeText(lexpr ? lexpr->AsText() : std::u16string());
    TChainLinks spine(this);
    while (TLzCustomExpression* next = ChainChild(spine.back(), StartsWithLeft))
        spine.push_back(next);
    TLz_Node* bottomLeft = spine.back()->lexpr;
    // The text grows in place from the innermost link outwards; blanks that the default form
    // puts in front are counted and written once at the end.
    std::u16string text = bottomLeft ? bottomLeft->AsText() : std::u16string();
    int lead = 0;
    for (auto it = spine.rbegin(); it != spine.rend(); ++it)
        (*it)->AppendComposed(text, lead);
    if (lead > 0)
        text.insert(0, static_cast<std::size_t>(lead), u' ');
    return text;
}

namespace {

bool IsTrimmed(char16_t c) { return c <= u' '; }

// Trims the text in place; the pending leading blanks go with it.
void TrimInPlace(std::u16string& text, int& lead)
{
    lead = 0;
    std::size_t end = text.size();
    while (end > 0 && IsTrimmed(text[end - 1]))
        --end;
    text.resize(end);
    std::size_t begin = 0;
    while (begin < text.size() && IsTrimmed(text[begin]))
        ++begin;
    if (begin > 0)
        text.erase(0, begin);
}

}  // namespace

void TLzCustomExpression::AppendComposed(std::u16string& text, int& lead)
{
    auto R = [&] { return NodeText(rexpr); };
    const std::u16string op = Tok(opname);
    switch (FormOf(oper)) {
    case Form::B:
    case Form::C: {
        TrimInPlace(text, lead);
        const std::u16string r = LzTrim(R());
        if (text.empty() || r.empty()) {
            text.clear();
            return;
        }
        if (FormOf(oper) == Form::B && LzSameText(op, u"%")) {
            text += u"%";
            text += r;
            return;
        }
        text += u" ";
        text += op;
        if (FormOf(oper) == Form::C && groupcompareType != gctNone) {
            text += u" ";
            text += Tok(sub_type());
        }
        text += u" ";
        text += r;
        return;
    }
    case Form::N: {
        TrimInPlace(text, lead);
        const std::u16string r = LzTrim(R());
        if (text.empty() || r.empty()) {
            text.clear();
            return;
        }
        text += u" " + Tok(RawToken(0)) + u" " + Tok(RawToken(1)) + u" ";
        text += r;
        return;
    }
    case Form::A: {
        TrimInPlace(text, lead);
        const std::u16string r = LzTrim(R());
        if (text.empty()) {
            text = r;
            return;
        }
        if (r.empty())
            return;
        text += oper == Expr_AND ? u" and " : u" or ";
        text += r;
        return;
    }
    case Form::Determined:
        text += u" " + op + u" " + Tok(opname2()) + u" ";
        text += R();
        return;
    case Form::IsOfType:
        for (int i = 0; i < RawTokenCount(); ++i) {
            text += u' ';
            text += Tok(RawToken(i));
        }
        text += u" ";
        text += R();
        return;
    default:
        break;
    }
    // The default form: " " L, the operator or the raw tokens, " " R, trailing raw tokens.
    if (lexpr)
        ++lead;
    else
        text.clear();
    if (PrintsRawTokens(oper)) {
        for (int i = 0; i < RawTokenCount(); ++i) {
            text += u' ';
            text += Tok(RawToken(i));
        }
    } else if (opname) {
        text += u" " + op;
    }
    if (rexpr) {
        if (oper != Expr_Unary)
            text += u" ";
        text += R();
    }
    if (oper == Expr_IsNull || oper == Expr_IsNotNull)
        for (int i = 0; i < RawTokenCount(); ++i) {
            text += u' ';
            text += Tok(RawToken(i));
        }
}

std::u16string TLzCustomExpression::ComposeText(const std::u16string& L)
{
    auto R = [&] { return NodeText(rexpr); };
    const std::u16string op = Tok(opname);
    switch (FormOf(oper)) {
    case Form::Paren:
        if (lexpr && LzTrim(L).empty())
            return {};
        return u"(" + L + u")";
    case Form::L:
        return L;
    case Form::Func:
        return opname ? L + u"." + op : L;
    case Form::RollCube:
        return op + L;
    case Form::GroupingSets:
        return op + u" " + Tok(opname2()) + L;
    case Form::Comma: {
        const std::u16string l = LzTrim(L);
        std::u16string r;
        TLz_Node* el = rexpr;
        while (IsKind(el, Expr_Comma)) {
            auto* c = AsExpr(el);
            r += NodeText(c->lexpr) + Tok(c->opname);
            el = c->rexpr;
        }
        r += NodeText(el);
        if (l.empty())
            return r;
        if (r.empty())
            return l;
        return l + op + r;
    }
    case Form::FuncExprs: {
        std::u16string s;
        if (auto* list = dynamic_cast<TLz_List*>(lexpr))
            for (int i = 0; i < list->Count(); ++i) {
                const TLzListItem& it = list->Items(i);
                s += u' ';
                s += it.node ? it.node->AsText() : Tok(it.token);
                if (i + 1 < list->Count())
                    s += Tok(list->Items(i + 1).tokenBefore());
            }
        if (RawTokenCount() == 2) {
            s += u" " + Tok(RawToken(0)) + u" " + R() + u" " + Tok(RawToken(1));
        } else {
            if (opname)
                s += u" " + op;
            if (rexpr)
                s += u" " + R();
        }
        return s;
    }
    case Form::Plsql: {
        std::u16string s;
        for (int i = 0; i < RawTokenCount(); ++i)
            s += Tok(RawToken(i));
        return s;
    }
    case Form::MssqlTs: {
        std::u16string s;
        for (int i = 0; i < RawTokenCount() && i < 4; ++i)
            s += (i ? u" " : u"") + Tok(RawToken(i));
        return s;
    }
    case Form::IsOfTypeList: {
        auto* d = dynamic_cast<TLz_DummyNode*>(lexpr);
        if (!d)
            return {};
        std::u16string s = Tok(d->token1);
        if (d->list1)
            for (int i = 0; i < d->list1->Count(); ++i) {
                auto* item = dynamic_cast<TLz_DummyNode*>(d->list1->NodeAt(i));
                if (!item)
                    continue;
                if (item->token1)
                    s += u" " + Tok(item->token1);
                // A type of a schema: the schema and its dot stand against the type's name.
                s += u" " + Tok(item->token2) + Tok(item->token3) + NodeText(item->node1);
                if (i + 1 < d->list1->Count())
                    s += Tok(d->list1->Items(i + 1).tokenBefore());
            }
        return s + u" " + Tok(d->token2);
    }
    case Form::Empty:
        return {};
    default:
        break;
    }
    // The kinds that begin with their left operand.
    std::u16string text = L;
    int lead = 0;
    AppendComposed(text, lead);
    if (lead > 0)
        text.insert(0, static_cast<std::size_t>(lead), u' ');
    return text;
}

// ---------------------------------------------------------------------------------------------
// Visitor walk

void TLzCustomExpression::VisitPartsAfterLeft(TLzVisitorAbs* v)
{
    switch (FormOf(oper)) {
    case Form::N:
        LzVisit(RawToken(0), v);
        LzVisit(RawToken(1), v);
        LzVisit(rexpr, v);
        return;
    case Form::Determined:
        LzVisit(opname, v);
        LzVisit(opname2(), v);
        LzVisit(rexpr, v);
        return;
    case Form::IsOfType:
        for (int i = 0; i < RawTokenCount(); ++i)
            LzVisit(RawToken(i), v);
        LzVisit(rexpr, v);
        return;
    default:
        break;
    }
    if (PrintsRawTokens(oper)) {
        for (int i = 0; i < RawTokenCount(); ++i)
            LzVisit(RawToken(i), v);
    } else {
        LzVisit(opname, v);
    }
    if (oper == Expr_Comparison && groupcompareType != gctNone)
        LzVisit(sub_type(), v);
    LzVisit(rexpr, v);
    if (oper == Expr_IsNull || oper == Expr_IsNotNull)
        for (int i = 0; i < RawTokenCount(); ++i)
            LzVisit(RawToken(i), v);
}

void TLzCustomExpression::VisitAllParts(TLzVisitorAbs* v)
{
    switch (FormOf(oper)) {
    case Form::Paren:
        LzVisit(_stLparen, v);
        LzVisit(lexpr, v);
        LzVisit(_stRparen, v);
        return;
    case Form::Func:
        LzVisit(lexpr, v);
        if (opname) {
            LzVisit(opname->TokenBefore(), v);
            LzVisit(opname, v);
        }
        return;
    case Form::RollCube:
        LzVisit(opname, v);
        LzVisit(lexpr, v);
        return;
    case Form::GroupingSets:
        LzVisit(opname, v);
        LzVisit(opname2(), v);
        LzVisit(lexpr, v);
        return;
    case Form::Comma: {
        LzVisit(lexpr, v);
        LzVisit(opname, v);
        TLz_Node* el = rexpr;
        while (IsKind(el, Expr_Comma)) {
            auto* c = AsExpr(el);
            LzVisit(c->lexpr, v);
            LzVisit(c->opname, v);
            el = c->rexpr;
        }
        LzVisit(el, v);
        return;
    }
    case Form::FuncExprs:
        if (auto* list = dynamic_cast<TLz_List*>(lexpr))
            for (int i = 0; i < list->Count(); ++i) {
                LzVisit(list->Items(i).object(), v);
                if (i + 1 < list->Count())
                    LzVisit(list->Items(i + 1).tokenBefore(), v);
            }
        if (RawTokenCount() == 2) {
            LzVisit(RawToken(0), v);
            LzVisit(rexpr, v);
            LzVisit(RawToken(1), v);
        } else {
            LzVisit(opname, v);
            LzVisit(rexpr, v);
        }
        return;
    case Form::Plsql:
    case Form::MssqlTs:
        for (int i = 0; i < RawTokenCount(); ++i)
            LzVisit(RawToken(i), v);
        return;
    case Form::IsOfTypeList:
        if (auto* d = dynamic_cast<TLz_DummyNode*>(lexpr)) {
            LzVisit(d->token1, v);
            if (d->list1)
                for (int i = 0; i < d->list1->Count(); ++i) {
                    if (auto* item = dynamic_cast<TLz_DummyNode*>(d->list1->NodeAt(i))) {
                        LzVisit(item->token1, v);
                        LzVisit(item->token2, v);
                        LzVisit(item->token3, v);
                        LzVisit(item->node1, v);
                    }
                    if (i + 1 < d->list1->Count())
                        LzVisit(d->list1->Items(i + 1).tokenBefore(), v);
                }
            LzVisit(d->token2, v);
        }
        return;
    case Form::Empty:
        return;
    default:
        LzVisit(lexpr, v);
        VisitPartsAfterLeft(v);
        return;
    }
}

namespace {

// Whether n is an object of exactly class T, told by the address of its class's record: asked
// of a node per bound, where a doubt only costs the shortcut.
template <class T>
bool OfExactly(const TLz_Node* n)
{
    return &typeid(*n) == &typeid(T);
}

// The token a walk of a constant operand takes as its first and as its last without walking it:
// what an earlier walk left with it, else its one token. Null when that is not known.
TSourceToken* OnlyTokenOfConst(const TLz_Node* n, bool start)
{
    if (!OfExactly<TLz_Const>(n))
        return nullptr;
    if (TSourceToken* known = start ? n->KnownWalkedStartToken() : n->KnownEndToken())
        return known;
    return static_cast<const TLz_Const*>(n)->OnlyWalkedToken();
}

// Whether the walk of an expression of exactly this class is its left operand (if any) and then
// the parts after it: the chains and the kinds VisitAllParts does not tell apart.
bool WalksLeftThenRest(TLzOpType k)
{
    if (StartsWithLeft(k))
        return true;
    switch (FormOf(k)) {
    case Form::Paren:
    case Form::Func:
    case Form::RollCube:
    case Form::GroupingSets:
    case Form::Comma:
    case Form::FuncExprs:
    case Form::Plsql:
    case Form::MssqlTs:
    case Form::IsOfTypeList:
    case Form::Empty:
        return false;
    default:
        return true;
    }
}

// The parts after the left operand end with the right operand (but for IS [NOT] NULL): when its
// own end is solid, it is the last solid token their walk takes. Null when that does not tell.
TSourceToken* SolidEndOfRightOperand(TLz_Node* rexpr, TLzOpType k)
{
    if (!rexpr || k == Expr_IsNull || k == Expr_IsNotNull)
        return nullptr;
    TSourceToken* right = rexpr->EndToken();
    return right && right->IsSolidToken() ? right : nullptr;
}

}  // namespace

bool LzWalkedInFrame(const TLz_Node* n)
{
    return OfExactly<TLz_Attr>(n) || OfExactly<TLzCustomExpression>(n) || OfExactly<TLz_Const>(n) ||
           OfExactly<TLz_FuncCall>(n);
}

// The walk of an operand, a call, EXISTS or NOT (VisitAllParts) visits the left operand before
// anything else, and then, but for a call, the parts after it.
bool TLzCustomExpression::LeftLeadsWalk() const
{
    if (!lexpr || !OfExactly<TLzCustomExpression>(this))
        return false;
    const Form f = FormOf(oper);
    return f == Form::L || f == Form::P || f == Form::Case || f == Form::Func;
}

TSourceToken* TLzCustomExpression::GetStartToken()
{
    if (FStartToken || !StartsWithLeft(oper) || !lexpr) {
        // A walk that begins with the left operand stops at the operand's first token when an
        // earlier walk found it (layout asks the operand first): no walk is needed to say so.
        TSourceToken* known = !FStartToken && lexpr ? lexpr->KnownWalkedStartToken() : nullptr;
        // A constant with nothing after it, neither of its bounds known: its one token is also
        // the end the end rule would answer from the same look.
        bool constOnly = false;
        if (!known && !FStartToken && lexpr) {
            known = OnlyTokenOfConst(lexpr, true);
            constOnly = known && !opname && !rexpr && !FEndToken && !lexpr->KnownEndToken();
        }
        // A name not asked yet answers from its parts as the walk through it would.
        if (!known && !FStartToken && lexpr && OfExactly<TLz_Attr>(lexpr) && LeftLeadsWalk())
            known = lexpr->StartToken() ? lexpr->KnownWalkedStartToken() : nullptr;
        // So does a call, flagging its name as the walk through it does.
        if (!known && !FStartToken && lexpr && OfExactly<TLz_FuncCall>(lexpr) && LeftLeadsWalk())
            known = static_cast<TLz_FuncCall*>(lexpr)->StartAsWalked();
        if (known && LeftLeadsWalk()) {
            FStartToken = known;
            FStartWalked = true;
            // Only while layout runs: before it the statement model may still move tokens.
            if (constOnly && FormOf(oper) == Form::L && TLzLayoutEngine::ActiveRun() != 0)
                FEndToken = known;
            return known;
        }
        return TLz_Node::GetStartToken();
    }
    // Down the chain to the first link whose start is known or to the bottom link.
    TChainLinks spine(this);
    while (!spine.back()->FStartToken)
        if (TLzCustomExpression* next = ChainChild(spine.back(), StartsWithLeft))
            spine.push_back(next);
        else
            break;
    TSourceToken* start = spine.back()->FStartToken;
    if (!start && spine.back()->lexpr)
        start = spine.back()->lexpr->StartToken();
    if (!start)
        return TLz_Node::GetStartToken();
    // The chain's start comes from its bottom operand's own rule, not from a walk.
    for (TLzCustomExpression* link : spine)
        if (link->FStartToken != start) {
            link->FStartToken = start;
            link->FStartWalked = false;
        }
    return start;
}

TSourceToken* TLzCustomExpression::GetEndToken()
{
    if (FEndToken)
        return FEndToken;
    // A parenthesized operand's walk takes its closing parenthesis last: when that token is in a
    // list and solid, it is the end, without a walk through the operand. Layout asks each level
    // of nested parentheses for its end before its operand, so the walk would cost a pass over
    // the whole inner text per level.
    if (FormOf(oper) == Form::Paren && OfExactly<TLzCustomExpression>(this) && _stRparen && _stRparen->Container &&
        IsSolidTokenType(_stRparen->TokenType)) {
        FEndToken = _stRparen;
        return FEndToken;
    }
    if (!StartsWithLeft(oper) || !lexpr) {
        // Such a walk takes the left operand's known end as it enters the operand; only the
        // parts after it are left to walk.
        TSourceToken* known = !FEndToken && lexpr ? lexpr->KnownEndToken() : nullptr;
        if (!known && !FEndToken && lexpr)
            known = OnlyTokenOfConst(lexpr, false);
        const Form form = FormOf(oper);
        const bool leftLeads = !FEndToken && LeftLeadsWalk() && (form != Form::Func || !opname) &&
                               (LzWalkedInFrame(lexpr) || lexpr->ModelKind() == TLzModelKind::SelectStatement);
        // Not known yet, the operand's end is what the walk through it would leave: its class
        // walks in the frame, so asking it answers the same (and an EXISTS or subquery operand
        // answers from its parentheses without a walk).
        if (!known && leftLeads)
            known = lexpr->EndToken();
        if (known && leftLeads) {
            // An operand with nothing after it (a constant, a name, a call without a trailing
            // part) ends where the operand ends.
            if (form == Form::Func || (form == Form::L && !opname && !rexpr)) {
                FEndToken = known;
                return known;
            }
            TLzGetTokenVisitor v;
            v.ParseTree = this;
            v.TokenPos = 2;
            v.ResultToken = known;
            VisitPartsAfterLeft(&v);
            FEndToken = v.ResultToken;
            return FEndToken;
        }
        // Without a left operand (EXISTS and the like) the walk is the parts after it alone.
        if (!FEndToken && !lexpr && OfExactly<TLzCustomExpression>(this) && WalksLeftThenRest(oper))
            if (TSourceToken* right = SolidEndOfRightOperand(rexpr, oper)) {
                FEndToken = right;
                return right;
            }
        return TLz_Node::GetEndToken();
    }
    // The last solid token of the parts after the left operand, else the operand's end: a solid
    // end of the right operand needs no walk through it.
    if (TSourceToken* right = SolidEndOfRightOperand(rexpr, oper)) {
        FEndToken = right;
        return right;
    }
    TLzGetTokenVisitor v;
    v.ParseTree = this;
    v.TokenPos = 2;
    VisitPartsAfterLeft(&v);
    TSourceToken* end = v.ResultToken;
    if (!end || !end->IsSolidToken())
        if (TSourceToken* left = lexpr->EndToken())
            if (!end || left->IsSolidToken())
                end = left;
    if (!end)
        return TLz_Node::GetEndToken();
    FEndToken = end;
    return end;
}

void TLzCustomExpression::Iterate(TLzVisitorAbs* pVisitor)
{
    if (!pVisitor || !pVisitor->ContinueVisiting)
        return;
    if (!StartsWithLeft(oper)) {
        LzIterateFrame(pVisitor, this, [&] { VisitAllParts(pVisitor); });
        return;
    }
    // A left-deep chain: the frames of its links nest as if each link walked its left
    // operand itself, but the links are entered and left with an explicit stack.
    TChainLinks spine(this);
    while (TLzCustomExpression* next = ChainChild(spine.back(), StartsWithLeft))
        spine.push_back(next);
    // A link whose children the visitor does not need ends the descent: its deeper links are
    // its children.
    int entered = 0;
    int failedAt = -1;
    int skippedAt = -1;
    for (TLzCustomExpression* link : spine) {
        if (!pVisitor->ContinueVisiting)
            break;
        ++pVisitor->FiDepth;
        ++entered;
        try {
            pVisitor->PreExecute(link);
        } catch (...) {
            failedAt = entered - 1;
            break;
        }
        if (pVisitor->SkipChildrenOf == link) {
            skippedAt = entered - 1;
            break;
        }
    }
    for (int i = entered - 1; i >= 0; --i) {
        TLzCustomExpression* link = spine[static_cast<std::size_t>(i)];
        if (i == skippedAt) {
            try {
                pVisitor->PostExecute(link);
            } catch (...) {
            }
        } else if (i != failedAt) {
            try {
                if (i == static_cast<int>(spine.size()) - 1)
                    LzVisit(link->lexpr, pVisitor);
                link->VisitPartsAfterLeft(pVisitor);
                pVisitor->PostExecute(link);
            } catch (...) {
            }
        }
        --pVisitor->FiDepth;
    }
}

// ---------------------------------------------------------------------------------------------
// Semantic pass

void TLzCustomExpression::ReportError(const std::u16string& msg, TSourceToken* at)
{
    if (!OwnerStmt())
        return;
    OwnerStmt()->ParseErrorMessageHandle(spSyntaxError5, msg, at ? at->SourceCode : std::u16string(),
                                         at ? at->XPosition : -1, at ? at->YPosition : -1);
}

void TLzCustomExpression::doParseChildNode(TLz_Node* pChildnode)
{
    if (!pChildnode)
        return;
    const TLzOwnerLocation loc = Location == elWhere ? elWhere_not_top_level : Location;
    TLzNodeStatement* stmt = OwnerStmt();
    // Plain expressions, names and calls answer through their class's own query; a subquery (a
    // statement object, none of the node classes) is told by its kind before the casts below.
    if (auto* e = pChildnode->AsExpression()) {
        e->doParse(stmt, loc, false, this);
    } else if (auto* attr = pChildnode->AsAttr()) {
        attr->doParse(stmt, this, loc);
    } else if (auto* call = pChildnode->AsFuncCall()) {
        call->doParse(stmt, this, loc);
    } else if (pChildnode->ModelKind() == TLzModelKind::SelectStatement) {
        pChildnode->Location = loc;
        pChildnode->ParseAsSubquery(stmt);
    } else if (auto* oa = dynamic_cast<TLzObjectAccess*>(pChildnode)) {
        oa->doParse(stmt, this, loc);
    } else if (auto* aa = dynamic_cast<TLzArrayAccess*>(pChildnode)) {
        aa->doParse(stmt, this, loc);
    }
}

void TLzCustomExpression::doParse(TLzNodeStatement* pSql, TLzOwnerLocation pLocation, bool pTopExpr,
                                  TLzCustomExpression*)
{
    SetOwnerStmt(pSql);
    Location = pLocation;
    IsTopExpr = pTopExpr;
    if (!ParsesLeftFirst(oper)) {
        switch (oper) {
        case Expr_Exists:
        case Expr_Multiset:
        case Expr_Cursor:
            doParseChildNode(rexpr);
            break;
        case Expr_Const:
        case Expr_Plsql_sql_condition:
        case Expr_Mssql_timestamp_literal:
        case Expr_NotSupported:
        case Expr_isoftype_list:
            break;
        case Expr_Comma: {
            TLzCustomExpression* offender = nullptr;
            if (DBVendor() != DbVMysql && !CheckConditionExpr(this, offender, DBVendor()) && offender)
                ReportError(u"invalid relational operator", offender->GetStartToken());
            doParseChildNode(lexpr);
            TLz_Node* el = rexpr;
            while (IsKind(el, Expr_Comma)) {
                auto* c = AsExpr(el);
                doParseChildNode(c->lexpr);
                el = c->rexpr;
            }
            doParseChildNode(el);
            break;
        }
        case Expr_func_exprs:
            if (auto* list = dynamic_cast<TLz_List*>(lexpr))
                for (int i = 0; i < list->Count(); ++i)
                    doParseChildNode(list->NodeAt(i));
            doParseChildNode(rexpr);
            break;
        default:
            doParseChildNode(lexpr);
            break;
        }
        DoParseAfterLeft();
        return;
    }
    // A left-deep chain: each link is set up top-down, the innermost left operand is parsed,
    // then each link finishes bottom-up with its right operand and its checks.
    TChainLinks spine(this);
    while (TLzCustomExpression* next = ChainChild(spine.back(), ParsesLeftFirst)) {
        TLzCustomExpression* parent = spine.back();
        next->SetOwnerStmt(parent->OwnerStmt());
        next->Location = parent->Location == elWhere ? elWhere_not_top_level : parent->Location;
        next->IsTopExpr = false;
        spine.push_back(next);
    }
    spine.back()->doParseChildNode(spine.back()->lexpr);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it)
        (*it)->DoParseAfterLeft();
}

void TLzCustomExpression::DoParseAfterLeft()
{
    if (ParsesLeftFirst(oper)) {
        switch (oper) {
        case Expr_Comparison:
            doParseChildNode(rexpr);
            // In PL/SQL a comparison is a BOOLEAN value that may itself be compared
            // (a < b < c is (a < b) < c); only SQL refuses a chain of comparisons.
            if (!InPlsql(Location) && ChecksConditions(DBVendor()) &&
                (IsKind(rexpr, Expr_Comparison) || IsKind(lexpr, Expr_Between) || IsKind(lexpr, Expr_Comparison)))
                ReportError(u"SQL command not property ended", opname);
            break;
        case Expr_BetweenTo:
            doParseChildNode(rexpr);
            if (IsKind(lexpr, Expr_Comparison))
                ReportError(u"Missing keyword", AsExpr(lexpr)->opname);
            if (IsKind(rexpr, Expr_Comparison))
                ReportError(u"Missing keyword", AsExpr(rexpr)->opname);
            break;
        case Expr_In:
        case Expr_NotIn: {
            doParseChildNode(rexpr);
            TLzCustomExpression* offender = nullptr;
            // A MySQL comparison is a value, so it may be one of the list's (x IN (a = b, 2)).
            if (DBVendor() != DbVMysql && !CheckConditionExpr(this, offender, DBVendor()) && offender)
                ReportError(u"invalid relational operator", offender->GetStartToken());
            break;
        }
        default:
            doParseChildNode(rexpr);
            break;
        }
    }
    if (Location == elWhere && ChecksConditions(DBVendor())) {
        switch (oper) {
        case Expr_AND:
        case Expr_OR:
        case Expr_NOT:
        case Expr_Parenthesis:
        case Expr_subquery:
        case Expr_FuncCall:
        case Expr_Attr:
        case Expr_Const: {
            TLzCustomExpression* offender = nullptr;
            if (!CheckConditionExpr(this, offender, DBVendor()) && offender)
                ReportError(u"invalid relational operator", offender->GetStartToken());
            break;
        }
        default:
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Traversals

void TLzCustomExpression::PreOrderTraverse(const TLzExprVisitFunc& pVisit)
{
    if (IsLeafExpr(this)) {
        if (pVisit)
            pVisit(this, true);
        return;
    }
    std::vector<TLz_Node*> stack{this};
    while (!stack.empty()) {
        TLz_Node* n = stack.back();
        stack.pop_back();
        const bool leaf = IsLeafExpr(n);
        if (pVisit && !pVisit(n, leaf))
            return;
        auto* e = AsExpr(n);
        if (leaf || !e || !e->IsVisitSubTree)
            continue;
        if (e->rexpr)
            stack.push_back(e->rexpr);
        if (e->lexpr)
            stack.push_back(e->lexpr);
    }
}

void TLzCustomExpression::InOrderTraverse(const TLzExprVisitFunc& pVisit)
{
    if (IsLeafExpr(this)) {
        if (pVisit)
            pVisit(this, true);
        return;
    }
    std::vector<TLz_Node*> stack;
    TLz_Node* cur = this;
    while (cur || !stack.empty()) {
        while (cur) {
            stack.push_back(cur);
            cur = IsLeafExpr(cur) ? nullptr : AsExpr(cur)->lexpr;
        }
        TLz_Node* n = stack.back();
        stack.pop_back();
        const bool leaf = IsLeafExpr(n);
        if (pVisit && !pVisit(n, leaf))
            return;
        cur = leaf ? nullptr : AsExpr(n)->rexpr;
    }
}

void TLzCustomExpression::PostOrderTraverse(const TLzExprVisitFunc& pVisit)
{
    if (IsLeafExpr(this)) {
        if (pVisit)
            pVisit(this, true);
        return;
    }
    struct Frame {
        TLz_Node* node;
        int state;  // 0 new, 1 left done, 2 right done
    };
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        const bool leaf = IsLeafExpr(f.node);
        auto* e = leaf ? nullptr : AsExpr(f.node);
        if (f.state == 0) {
            f.state = 1;
            if (e && e->lexpr) {
                stack.push_back({e->lexpr, 0});
                continue;
            }
        }
        if (f.state == 1) {
            f.state = 2;
            if (e && e->rexpr) {
                stack.push_back({e->rexpr, 0});
                continue;
            }
        }
        TLz_Node* n = f.node;
        stack.pop_back();
        if (pVisit && !pVisit(n, leaf))
            return;
    }
}


void TLzCustomExpression::flatten()
{
    std::vector<TLzOpType>& opers = operlist();
    if (opers.empty())
        opers.push_back(Expr_Unknown);
    WalkAndOrChain(this, flatexprs(), &opers);
}

void TLzCustomExpression::FlattenExpr()
{
    TLz_List* out = ChildNodes();
    out->Clear();
    auto add = [&](TLz_Node* n, TLzOpType) {
        if (!n)
            return;
        out->Add(n);
    };
    switch (oper) {
    case Expr_Between:
    case Expr_NotBetween: {
        add(lexpr, oper);
        auto* to = AsExpr(rexpr);
        if (to) {
            add(to->lexpr, Expr_AND);
            add(to->rexpr, Expr_Unknown);
        }
        return;
    }
    case Expr_In:
    case Expr_NotIn:
        add(lexpr, oper);
        add(rexpr, Expr_Unknown);
        return;
    case Expr_Like:
    case Expr_NotLike:
        add(lexpr, oper);
        if (IsKind(rexpr, Expr_Escape)) {
            add(AsExpr(rexpr)->lexpr, Expr_Escape);
            add(AsExpr(rexpr)->rexpr, Expr_Unknown);
        } else {
            add(rexpr, Expr_Unknown);
        }
        return;
    case Expr_Parenthesis:
        add(lexpr, Expr_Parenthesis);
        return;
    case Expr_Comma: {
        add(lexpr, Expr_Comma);
        TLz_Node* el = rexpr;
        while (IsKind(el, Expr_Comma)) {
            add(AsExpr(el)->lexpr, Expr_Comma);
            el = AsExpr(el)->rexpr;
        }
        add(el, Expr_Unknown);
        return;
    }
    default:
        break;
    }
    if (IsLeafExpr(this))
        return;
    auto sameGroup = [&](TLzOpType k) {
        if (oper == Expr_AND || oper == Expr_OR)
            return k == Expr_AND || k == Expr_OR;
        return k == oper;
    };
    // Open the left-deep chain of this operator group.
    std::vector<TLzCustomExpression*> chain{this};
    while (true) {
        auto* l = AsExpr(chain.back()->lexpr);
        if (!l || IsLeafExpr(l) || !sameGroup(l->oper))
            break;
        chain.push_back(l);
    }
    add(chain.back()->lexpr, chain.back()->oper);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        auto next = it + 1;
        add((*it)->rexpr, next != chain.rend() ? (*next)->oper : Expr_Unknown);
    }
}

// ---------------------------------------------------------------------------------------------
// XML

std::u16string TLzCustomExpression::GetAsXmlText()
{
    std::vector<std::u16string> frags;
    auto opText = [](TLzCustomExpression* e) {
        std::u16string t = e->opname ? e->opname->PrepareAsTextForXml() : std::u16string();
        if (e->groupcompareType != gctNone && e->sub_type() && !e->sub_type()->SourceCode.empty())
            t += u" " + e->sub_type()->SourceCode;
        return t;
    };
    auto open = [](TLzCustomExpression* e, const std::u16string& op) {
        return u"<expression exprtype=\"" + std::u16string(OpTypeNames(e->oper)) + u"\" exproop=\"" + op + u"\">";
    };
    PostOrderTraverse([&](TLz_Node* n, bool leaf) {
        auto* e = AsExpr(n);
        if (leaf) {
            if (!e)
                return true;
            if (e->oper == Expr_Case)
                frags.push_back(e->AsXmlText());
            else if (e->oper == Expr_isoftype_list)
                frags.push_back(e->AsText());
            else if (e->lexpr)
                frags.push_back(e->lexpr->AsXmlText());
            else if (e->rexpr)
                frags.push_back(e->rexpr->AsXmlText());
            return true;
        }
        const bool two = e->lexpr && e->rexpr;
        if (!two) {
            if (!frags.empty())
                frags.back() = EnsureTrailingLineBreak(open(e, opText(e)) + frags.back() + u"</expression>");
        } else if (frags.size() >= 2) {
            std::u16string joined = open(e, opText(e)) + frags[frags.size() - 2] + frags.back() + u"</expression>";
            frags.pop_back();
            frags.back() = EnsureTrailingLineBreak(joined);
        }
        return true;
    });
    return frags.empty() ? std::u16string() : frags.front();
}
