#include "tree/ValueClause.h"

#include "core/LayoutEngine.h"
#include "core/LzCase.h"
#include "core/LzText.h"
#include "core/SourceToken.h"
#include "tree/Expression.h"
#include "tree/ListRoutines.h"

std::u16string TLz_ValueClause::GetAsText()
{
    std::u16string s = _stValues ? LzTokText(_stValues, false) + u" " : std::u16string();
    for (int i = 0; _lstValueList && i < _lstValueList->Count(); ++i) {
        if (i > 0) s += u",";
        s += LzNodeText(_lstValueList->NodeAt(i), false);
    }
    if (_stInto) s += u" " + LzTokText(_stInto, false) + u" " + ListToPrettyText(_lstVariables, false);
    return s;
}

std::u16string TLz_ValueClause::GetAsPrettyText()
{
    std::u16string s = _stValues ? LzTokText(_stValues, true) : std::u16string();
    std::u16string block;
    for (int i = 0; _lstValueList && i < _lstValueList->Count(); ++i) {
        block += LzNodeText(_lstValueList->NodeAt(i), true);
        if (i + 1 < _lstValueList->Count()) {
            block += LzTokText(_lstValueList->Items(i + 1).tokenBefore(), true);
            block = EnsureTrailingLineBreak(block);
        }
    }
    s += u" " + IndentLines(block, LastLineLength(s) + 1);
    if (_stInto) {
        s = EnsureTrailingLineBreak(s) + LzTokText(_stInto, true);
        s += u" " + IndentLines(ListToPrettyText(_lstVariables, false), LastLineLength(s) + 1);
    }
    return s;
}

// The rows' text is escaped: a string row such as '<a>' must not break the XML document.
std::u16string TLz_ValueClause::GetAsXmlText() { return u"<valueclause>" + XmlEscape(GetAsText()) + u"</valueclause>"; }

void TLz_ValueClause::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stValues, pVisitor);
        for (int i = 0; _lstValueList && i < _lstValueList->Count(); ++i) {
            if (i > 0) LzVisit(_lstValueList->Items(i).tokenBefore(), pVisitor);
            LzVisit(_lstValueList->NodeAt(i), pVisitor);
        }
        if (_stInto) {
            LzVisit(_stInto, pVisitor);
            IterateListWithSeparators(_lstVariables, pVisitor);
        }
    });
}

// VALUES rows stand one under the other, each after the first on a line of its own under the
// first, and INTO under VALUES; the bare dimension list of ORGANIZE BY stays on its line.
void TLz_ValueClause::ppv3_subnodes()
{
    TLz_Node* first = _lstValueList && _lstValueList->Count() > 0 ? _lstValueList->NodeAt(0) : nullptr;
    const int column = _stValues && first ? LzTokenColumn(first->StartToken(), StartToken()) : 0;
    for (int i = 0; _lstValueList && i < _lstValueList->Count(); ++i)
        if (TLz_Node* v = _lstValueList->NodeAt(i))
            v->ppv3(this, i > 0 && _stValues, i > 0 ? column : 0, 0, nullptr, elDb2ValueClause);
    // INTO and its targets (VALUES ... INTO as a statement) start a line of their own under VALUES.
    if (_stInto && _stValues) {
        _stInto->Setpp_linebreakbefore(1);
        _stInto->Setpp_spacebefore(LzTokenColumn(_stValues, StartToken()));
    }
}

void TLz_ValueClause::DoParse(TLzNodeStatement* pSql)
{
    for (int i = 0; _lstValueList && i < _lstValueList->Count(); ++i)
        if (auto* e = dynamic_cast<TLzCustomExpression*>(_lstValueList->NodeAt(i)))
            e->doParse(pSql, elDb2ValueClause, true, nullptr);
}

void TLz_RowValueExpressionListNode::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stLparen, pVisitor);
        IterateListWithSeparators(RowValueExpressionList, pVisitor);
        LzVisit(_stRparen, pVisitor);
    });
}
