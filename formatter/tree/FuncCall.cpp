#include "tree/FuncCall.h"

#include <new>
#include <string_view>

#include "tree/DottedName.h"
#include "core/LayoutEngine.h"
#include "core/LzText.h"
#include "tree/NodeCast.h"
#include "tree/NodeTextVisitor.h"
#include "core/SourceTokenList.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"
#include "tree/GroupConcat.h"
#include "tree/SmallNodes.h"
#include "tree/ValueNodes.h"
#include "tree/XmlFuncNodes.h"

namespace {

bool IsLangTerm(const TLz_Node* n) { return n && n->Nodetype() == T_MSSQLLangTerm; }
bool IsAddDateInterval(const TLz_Node* n) { return n && n->Nodetype() == T_MySQLAddDateInterval; }

// The holder node of a T-SQL language term or a MySQL interval argument, else nullptr. The node
// kind is asked before the class: almost every argument is an expression, and a class search
// that fails costs more than the rest of the argument's visit in a walk.
TLz_DummyNode* SpecialArgHolder(TLz_Node* n)
{
    return IsLangTerm(n) || IsAddDateInterval(n) ? LzNodeCast<TLz_DummyNode>(n) : nullptr;
}

// Token codes of DATEADD, DATEDIFF, DATENAME and DATEPART in the MSSQL keyword table.
bool IsDatePartCode(int code) { return code >= 529 && code <= 532; }

}  // namespace

TLz_FuncCall::TLz_FuncCall(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_FuncCall; }

// A long statement holds a call for many of its items: the rarer forms' parts belong in the parts
// record.
static_assert(sizeof(void*) != 8 || sizeof(TLz_FuncCall) <= 120, "a function call grew");

TLz_FuncCall::~TLz_FuncCall() = default;

void TLz_FuncCall::TLzPartsDelete::operator()(TLzFuncCallParts* p) const noexcept
{
    p->~TLzFuncCallParts();
    LzNodeFreeWith(p, sizeof(TLzFuncCallParts));
}

TLz_FuncCall::TLzFuncCallParts& TLz_FuncCall::Parts()
{
    // Cut beside the call (from its arena when it has one), like the node's own side records.
    if (!FParts)
        FParts.reset(::new (LzNodeAllocateWith(this, sizeof(TLzFuncCallParts))) TLzFuncCallParts());
    return *FParts;
}

void TLz_FuncCall::Setfuncname(TLz_Attr* value)
{
    Ffuncname = value;
    if (value)
        SetAttrLastTokenObjType(value, ttObjFunction);
}

std::u16string TLz_FuncCall::GetFunctionName()
{
    return Ffuncname ? Ffuncname->Getlastname() : std::u16string();
}

std::u16string TLz_FuncCall::GetFunctionPrefix()
{
    if (Ffuncname)
        return Ffuncname->GetPrefix();
    return {};
}

std::u16string TLz_FuncCall::GetName() const
{
    auto* self = const_cast<TLz_FuncCall*>(this);
    const std::u16string prefix = self->GetFunctionPrefix();
    return prefix.empty() ? self->GetFunctionName() : prefix + u"." + self->GetFunctionName();
}

TSourceToken* TLz_FuncCall::GetStartToken()
{
    if (FStartToken)
        return FStartToken;
    return NameStart();
}

// The call's walk begins with its name (flagging it a function): a name that answers its start
// as its walk finds it answers for the call, and later walks stop at the call.
TSourceToken* TLz_FuncCall::NameStart()
{
    if (!Ffuncname)
        return nullptr;
    TSourceToken* start = Ffuncname->StartToken();
    if (start && Ffuncname->KnownWalkedStartToken() == start) {
        Ffuncname->isfuncname = true;
        SetWalkedStartToken(start);
    }
    return start;
}

TSourceToken* TLz_FuncCall::StartAsWalked()
{
    if (TSourceToken* known = KnownWalkedStartToken())
        return known;
    if (FStartToken || !Ffuncname)
        return nullptr;
    // The walk flags the name before it enters it, so a name not asked yet is marked by its
    // own rule now, as the walk would mark it.
    Ffuncname->isfuncname = true;
    NameStart();
    return KnownWalkedStartToken();
}

// The walk keeps the last solid token: the analytic clause's end, else the closing parenthesis.
// It flags the name a function and marks it when it enters the name (its end not known yet),
// leaving the name's own answer unasked; the arguments it passes over are laid out, and so
// walked, by the call itself.
TSourceToken* TLz_FuncCall::GetEndToken()
{
    if (FEndToken)
        return FEndToken;
    if (FuncType != fntNormal || !Ffuncname)
        return TLz_Node::GetEndToken();
    TLzEndFromParts parts;
    if (!parts.Part(analyticFunction()))
        parts.Part(_stRparen);
    if (!parts.Found())
        return TLz_Node::GetEndToken();
    Ffuncname->isfuncname = true;
    if (!Ffuncname->KnownEndToken())
        Ffuncname->MarkAsEndWalked();
    return parts.EndOf(this);
}

std::u16string TLz_FuncCall::ArgAsTextByIndex(int pIndex)
{
    if (!args || pIndex < 0 || pIndex >= args->Count())
        return {};
    const TLzListItem& item = args->Items(pIndex);
    if (item.token)
        return item.token->SourceCode;
    if (IsLangTerm(item.node) || IsAddDateInterval(item.node))
        return {};
    return item.node ? item.node->AsText() : std::u16string();
}

TLz_Node* TLz_FuncCall::XmlBody() const
{
    switch (FuncType) {
    case fntXmlQuery:
        return ndXmlQueryParam();
    case fntXmlSerialize:
        return ndXmlSerialize();
    case fntXmlElement:
        return ndXmlElement();
    case fntXmlRoot:
        return ndXmlRoot();
    default:
        return nullptr;
    }
}

void TLz_FuncCall::doParse(TLzNodeStatement* psql, TLz_Node*, TLzOwnerLocation pLocation)
{
    if (Ffuncname)
        Ffuncname->doParse(psql, this, pLocation);
    const TDbVendor vendor = DBVendor();
    bool datePart = false;
    if (vendor == DbVMssql && Ffuncname) {
        TSourceToken* last = Ffuncname->GetLastToken();
        datePart = last && IsDatePartCode(last->TokenCode);
    }
    if (pLocation == eltable)
        pLocation = eltableFuncArg;
    if (stArgPrefix() && stArgPrefix()->SourceCode == u"*") {
        stArgPrefix()->DBObjType = ttObjField;
        stArgPrefix()->Location = pLocation;
        if (psql)
            psql->DoOnFieldTokenEvent(this, stArgPrefix(), nullptr, false);
    }
    auto parseExpr = [&](TLz_Node* n, TLzOwnerLocation loc) {
        if (auto* e = n ? n->AsExpression() : nullptr)
            e->doParse(psql, loc, true, nullptr);
    };
    switch (FuncType) {
    case fntXmlQuery:
        break;
    case fntXmlSerialize:
        if (auto* body = dynamic_cast<TLz_XmlSerialize*>(ndXmlSerialize()))
            parseExpr(body->_ndExpr, elUnknown);
        break;
    case fntXmlRoot:
        if (auto* body = dynamic_cast<TLz_XmlRoot*>(ndXmlRoot()))
            parseExpr(body->_ndExpr, elUnknown);
        break;
    case fntXmlElement:
        // The element's attributes and values become fields of the statement's model.
        if (ndXmlElement())
            ndXmlElement()->ParseInto(psql ? psql->AsSqlStatement() : nullptr);
        break;
    default:
        if (FuncType == fntConvert && vendor == DbVMssql) {
            parseExpr(ndExpr(), pLocation);
            parseExpr(ndStyle(), pLocation);
            break;
        }
        if (!args)
            break;
        if (datePart && args->Count() > 0) {
            auto* first = dynamic_cast<TLzCustomExpression*>(args->NodeAt(0));
            auto* left = first ? dynamic_cast<TLzCustomExpression*>(first->lexpr) : nullptr;
            TLz_Attr* name = nullptr;
            if (left && left->lexpr)
                name = dynamic_cast<TLz_Attr*>(left->lexpr);
            else if (first)
                name = dynamic_cast<TLz_Attr*>(first->lexpr);
            if (name && name->GetLastToken())
                name->GetLastToken()->DBObjType = ttobjConstant;
        }
        for (int i = 0; i < args->Count(); ++i) {
            const TLzListItem& item = args->Items(i);
            if (item.token) {
                item.token->DBObjType = ttObjField;
                item.token->Location = pLocation;
                if (psql)
                    psql->DoOnFieldTokenEvent(this, item.token, nullptr, false);
            } else if (TLzCustomExpression* e = item.node ? item.node->AsExpression() : nullptr) {
                // Nearly every argument: an expression is neither of the two kinds below, and the
                // class query costs less than the runtime's search for them.
                e->doParse(psql, pLocation, true, nullptr);
            } else if (auto* concat = dynamic_cast<TLz_MySQLGroupConcat*>(item.node)) {
                concat->doParse(psql, this, pLocation);
            } else if (auto* cast = dynamic_cast<TLz_CastArg*>(item.node)) {
                // The value of a CAST is read like any other argument; the type names nothing.
                parseExpr(cast->_ndexpr, pLocation);
            } else {
                parseExpr(item.node, pLocation);
            }
        }
        break;
    }
    if (analyticFunction())
        analyticFunction()->doParse(psql, this, pLocation);
}

std::u16string TLz_FuncCall::GetAsText()
{
    std::u16string s;
    // IGNORE | RESPECT NULLS inside the parentheses follows the first argument.
    const std::u16string ignoreNulls =
            stIgnore() ? u" " + stIgnore()->SourceCode + u" " + (stNulls() ? stNulls()->SourceCode : u"") : std::u16string();
    bool nullsWritten = false;
    if (Ffuncname)
        s += Ffuncname->AsText();
    if (_stLparen)
        s += _stLparen->SourceCode;
    if (stArgPrefix())
        s += stArgPrefix()->SourceCode + u" ";
    if (TLz_Node* body = XmlBody()) {
        s += body->AsText();
    } else if (FuncType == fntConvert && DBVendor() == DbVMssql) {
        if (ndTypename())
            s += ndTypename()->AsText();
        if (stNull() && stNot())
            s += u" " + stNot()->SourceCode;
        if (stNull())
            s += u" " + stNull()->SourceCode;
        if (ndExpr()) {
            if (ndExpr()->TokenBefore)
                s += ndExpr()->TokenBefore->SourceCode;
            s += ndExpr()->AsText();
        }
        if (ndStyle()) {
            if (ndStyle()->TokenBefore)
                s += ndStyle()->TokenBefore->SourceCode;
            s += ndStyle()->AsText();
        }
    } else if (args) {
        for (int i = 0; i < args->Count(); ++i) {
            const TLzListItem& item = args->Items(i);
            if (item.token) {
                s += item.token->SourceCode;
            } else if (auto* d = SpecialArgHolder(item.node); d && IsLangTerm(d)) {
                s += (d->token1 ? d->token1->SourceCode : u"") + u" " + (d->token2 ? d->token2->SourceCode : u"");
            } else if (d && IsAddDateInterval(d)) {
                s += (d->token1 ? d->token1->SourceCode : u"") + u" " + (d->node1 ? d->node1->AsText() : u"") + u" " +
                     (d->token2 ? d->token2->SourceCode : u"");
            } else if (item.node) {
                s += item.node->AsText();
            }
            if (i == 0 && !IgnoreNullsAfter()) {
                s += ignoreNulls;
                nullsWritten = true;
            }
            if (i + 1 < args->Count()) {
                TSourceToken* sep = args->Items(i + 1).tokenBefore();
                s += sep ? sep->SourceCode : std::u16string(u",");
            }
        }
    }
    if (!IgnoreNullsAfter() && !nullsWritten)
        s += ignoreNulls;
    if (_stRparen)
        s += _stRparen->SourceCode;
    if (IgnoreNullsAfter())
        s += ignoreNulls;
    if (analyticFunction()) {
        s += u' ';
        s += analyticFunction()->AsText();
    }
    return s;
}

std::u16string TLz_FuncCall::GetAsXmlText()
{
    std::u16string s = u"<funccall>";
    auto add = [&](const std::u16string& piece) {
        s = EnsureTrailingLineBreak(s);
        s += piece;
    };
    if (Ffuncname)
        add(Ffuncname->AsXmlText());
    if (_stLparen)
        add(_stLparen->AsXmlText());
    if (stArgPrefix())
        add(stArgPrefix()->AsXmlText());
    if (args) {
        add(u"<funcargs>");
        for (int i = 0; i < args->Count(); ++i) {
            const TLzListItem& item = args->Items(i);
            add(u"<funcarg>");
            auto* d = SpecialArgHolder(item.node);
            if (item.token) {
                add(item.token->AsXmlText());
            } else if (d && IsLangTerm(d)) {
                if (d->token1)
                    add(d->token1->AsXmlText());
                if (d->token2)
                    add(d->token2->AsXmlText());
            } else if (d && IsAddDateInterval(d)) {
                if (d->token1)
                    add(d->token1->AsXmlText());
                if (d->node1)
                    add(d->node1->AsXmlText());
                if (d->token2)
                    add(d->token2->AsXmlText());
            } else if (item.node) {
                add(item.node->AsXmlText());
            }
            add(u"</funcarg>");
        }
        add(u"</funcargs>");
    }
    if (_stRparen)
        add(_stRparen->AsXmlText());
    add(u"</funccall>");
    return s;
}

void TLz_FuncCall::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        bool nullsVisited = false;  // IGNORE | RESPECT NULLS inside the parentheses, after the first argument
        if (Ffuncname) {
            Ffuncname->isfuncname = true;
            Ffuncname->Iterate(pVisitor);
        }
        LzVisit(_stLparen, pVisitor);
        LzVisit(stArgPrefix(), pVisitor);
        if (TLz_Node* body = XmlBody()) {
            body->Iterate(pVisitor);
        } else if (FuncType == fntConvert && DBVendor() == DbVMssql) {
            LzVisit(ndTypename(), pVisitor);
            if (stNull()) {
                LzVisit(stNot(), pVisitor);
                LzVisit(stNull(), pVisitor);
            }
            if (ndExpr()) {
                LzVisit(ndExpr()->TokenBefore, pVisitor);
                ndExpr()->Iterate(pVisitor);
            }
            if (ndStyle()) {
                LzVisit(ndStyle()->TokenBefore, pVisitor);
                ndStyle()->Iterate(pVisitor);
            }
        } else if (args) {
            for (int i = 0; i < args->Count(); ++i) {
                const TLzListItem& item = args->Items(i);
                if (i > 0) {
                    TSourceToken* sep = item.tokenBefore();
                    if (!sep && item.node)
                        sep = item.node->stComma();
                    LzVisit(sep, pVisitor);
                }
                auto* d = SpecialArgHolder(item.node);
                if (d && IsLangTerm(d)) {
                    LzVisit(d->token1, pVisitor);
                    LzVisit(d->token2, pVisitor);
                } else if (d && IsAddDateInterval(d)) {
                    LzVisit(d->token1, pVisitor);
                    LzVisit(d->node1, pVisitor);
                    LzVisit(d->token2, pVisitor);
                } else {
                    LzVisit(item.object(), pVisitor);
                }
                if (i == 0 && stIgnore() && !IgnoreNullsAfter()) {
                    LzVisit(stIgnore(), pVisitor);
                    LzVisit(stNulls(), pVisitor);
                    nullsVisited = true;
                }
            }
        }
        if (stIgnore() && !IgnoreNullsAfter() && !nullsVisited) {
            LzVisit(stIgnore(), pVisitor);
            LzVisit(stNulls(), pVisitor);
        }
        LzVisit(_stRparen, pVisitor);
        if (IgnoreNullsAfter()) {
            LzVisit(stIgnore(), pVisitor);
            LzVisit(stNulls(), pVisitor);
        }
        LzVisit(analyticFunction(), pVisitor);
    });
}

// ---------------------------------------------------------------------------------------------
// Layout

// A one-token name is read in place (a text of another length is no match); only other names
// build their text.
bool TLz_FuncCall::IsDecode()
{
    static constexpr std::u16string_view kDecode = u"DECODE";
    if (!Ffuncname)
        return false;
    if (const TSourceToken* t = Ffuncname->SoleTextToken())
        return t->SourceCode.size() == kDecode.size() && LzCompareText(t->SourceCode, kDecode) == 0;
    return LzCompareText(Ffuncname->AsText(), kDecode) == 0;
}

TSourceToken* TLz_FuncCall::Separator(int i) const
{
    const TLzListItem& item = args->Items(i);
    TSourceToken* sep = item.tokenBefore();
    if (!sep && item.node)
        sep = item.node->stComma();
    return sep;
}

void TLz_FuncCall::ppv3_space()
{
    const bool pad = GlobalFmtOpt && GlobalFmtOpt->WSPadding_ParenthesesInFunctionCall();
    const int inner = pad ? 1 : 0;
    if (_stLparen) {
        _stLparen->Setpp_spaceafter(inner);
        // The name and its parenthesis are written together, however the input spaced them.
        TSourceToken* name = _stLparen->NextSolidToken(-1, true);
        if (name && !IsCommentTokenType(name->TokenType) && name->pp_linebreakafter() <= 0 &&
            _stLparen->pp_linebreakbefore() <= 0) {
            name->Setpp_spaceafter(0);
            _stLparen->Setpp_spacebefore(0);
        }
    }
    if (_stRparen) {
        if (_stRparen->Container && _stRparen->posinlist > 0)
            if (TSourceToken* before = _stRparen->Container->NextSolidToken(_stRparen->posinlist, -1, false))
                before->Setpp_spaceafter(inner);
        _stRparen->Setpp_spacebefore(0);
    }
}

void TLz_FuncCall::ppv3_linebreak()
{
    // The style first: wrapped arguments (the default) set no mark, and the name's text that
    // tells DECODE is built for the question.
    if (!args || !GlobalFmtOpt)
        return;
    const TAlignStyle style = GlobalFmtOpt->FunctionCall_Parameters_Style();
    if (style == asWrapped || IsDecode())
        return;
    for (int i = 1; i < args->Count(); ++i)
        if (TSourceToken* sep = Separator(i))
            LzFormatLfComma(Locations(), sep, style, GlobalFmtOpt->FunctionCall_Parameters_Comma(), 0, 0);
}

namespace {

// The column of an argument token counted from the call's first token: the call's lines are
// shifted by the call's own column once it is laid out, so counting the whole line here would
// add the column of what comes before the call twice.
int ColumnInCall(TSourceToken* token, TSourceToken* callStart)
{
    const int column = LzTokenColumn(token, nullptr);
    if (!callStart || !token || !LzTokenInSameLine(callStart, token))
        return column;
    return column - (LzTokenColumn(callStart, nullptr) - callStart->pp_spacebefore());
}

}  // namespace

void TLz_FuncCall::ppv3_subnodes()
{
    TSourceToken* nameStart = Ffuncname ? Ffuncname->GetStartToken() : nullptr;
    if (TLz_Node* body = XmlBody()) {
        // The argument node of an XML function stays on the call's line.
        body->ppv3(this, false, 0, 0, nameStart, elUnknown);
    } else if (args && IsDecode()) {
        // Each search and result pair after the first starts its own line under the first search.
        for (int i = 0; i < args->Count(); ++i) {
            TLz_Node* arg = args->NodeAt(i);
            if (!arg)
                continue;
            int column = 0;
            if (i >= 3 && i % 2 == 1)
                if (TLz_Node* before = args->NodeAt(i - 2))
                    column = ColumnInCall(before->GetStartToken(), nameStart);
            arg->ppv3(this, column > 0, column, 0, nameStart, elUnknown);
        }
    } else if (FuncType == fntConvert) {
        if (castExpr())
            castExpr()->ppv3(this, false, 0, 0, nameStart, elUnknown);
        // A target type written as an argument (MySQL's CONVERT(value, type)) spaces its own parts.
        for (int i = 0; args && i < args->Count(); ++i)
            if (TLz_Node* arg = args->NodeAt(i); arg && arg->Nodetype() == T_MySQLCastTypename)
                arg->ppv3(this, false, 0, 0, nullptr, elUnknown);
    } else if (args && args->Count() > 0) {
        const TAlignStyle style = GlobalFmtOpt ? GlobalFmtOpt->FunctionCall_Parameters_Style() : asWrapped;
        const TLinefeedsCommaOption comma = GlobalFmtOpt ? GlobalFmtOpt->FunctionCall_Parameters_Comma() : lfAfterComma;
        // The first argument's start places stacked arguments only; asked after its layout, it
        // is the answer that layout already found.
        TSourceToken* firstArgToken = nullptr;
        for (int i = 0; i < args->Count(); ++i) {
            TLz_Node* arg = args->NodeAt(i);
            if (arg) {
                // (An expression, nearly every argument, is no GROUP_CONCAT part: asked first.)
                const bool ownOffset = (arg->Nodetype() == T_CastArg && LzNodeCast<TLz_CastArg>(arg)) ||
                                       arg->Nodetype() == T_MySQLCastTypename ||
                                       (!arg->AsExpression() && dynamic_cast<TLz_MySQLGroupConcat*>(arg) != nullptr);
                arg->ppv3(this, false, 0, 0, ownOffset ? nullptr : nameStart, elUnknown);
            }
            if (style != asStacked || i == 0 || !arg)
                continue;
            if (!firstArgToken) {
                const TLzListItem& first = args->Items(0);
                firstArgToken = first.token ? first.token : (first.node ? first.node->GetStartToken() : nullptr);
            }
            // Stacked: every later argument starts a line at the column of the first one.
            const int column = ColumnInCall(firstArgToken, nameStart);
            TSourceToken* from = arg->GetStartToken();
            if ((comma == lfBeforeComma || comma == lfbeforeCommaWithSpace) && Separator(i))
                from = Separator(i);
            if (!from)
                continue;
            from->Setpp_linebreakbefore(1);
            LzAdjustOffset(from, arg->GetEndToken(), this, nullptr, true, column, column, true);
        }
    }
    if (analyticFunction())
        analyticFunction()->ppv3(this, true, GlobalFmtOpt ? GlobalFmtOpt->IndentLen() : 2, 0, nullptr, elUnknown);
}
