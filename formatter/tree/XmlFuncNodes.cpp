/*
 * Turns the argument nodes of XMLQUERY, XMLSERIALIZE and XMLROOT back into SQL text, walks them
 * for a visitor and lays out their expressions. In each node GetAsText and Iterate go through the
 * same parts in the same order, and an optional group depends on one member, mostly its leading
 * keyword, so a part added to one method belongs in the other too. The text is built by the small
 * helpers in xmlargs, which put the separating blank before a part, never after it. Layout reaches
 * only the expression; the keywords around it get no marks here.
 */
#include "tree/XmlFuncNodes.h"

#include "core/SourceToken.h"
#include "tree/ListRoutines.h"
#include "tree/QueryNodes.h"
#include "tree/TypeName.h"

namespace xmlargs {

// Appends a blank and a part's text; absent parts write nothing but the blank, as a required
// part that is missing would.
void Add(std::u16string& s, TSourceToken* t)
{
    // The blank goes in before the null test, so a caller must test an optional part itself or the
    // text gains a stray blank.
    s += u" ";
    if (t)
        s += t->SourceCode;
}

void Add(std::u16string& s, TLz_Node* n)
{
    s += u" ";
    if (n)
        s += n->AsText();
}

// The first part of an argument goes through Text, not Add, so the result has no leading blank.
std::u16string Text(TSourceToken* t) { return t ? t->SourceCode : std::u16string(); }

// Lays an expression of an argument node out on the line of the call.
void LayOut(TLz_Node* parent, TLz_Node* expr)
{
    if (expr)
        expr->ppv3(parent, false, 0, 0, parent->GetStartToken(), elUnknown);
}

void LayOutTargets(TLz_Node* parent, TLz_List* targets)
{
    if (!targets)
        return;
    // Entries that are not a TLz_ResTarget fail the cast and are passed over without layout.
    for (int i = 0; i < targets->Count(); ++i)
        if (auto* target = dynamic_cast<TLz_ResTarget*>(targets->NodeAt(i)))
            LayOut(parent, target->val);
}
std::u16string Text(TLz_Node* n) { return n ? n->AsText() : std::u16string(); }

}  // namespace xmlargs

using namespace xmlargs;

// ---------------------------------------------------------------------------------------------
// XMLQUERY

std::u16string TLz_XmlQueryParam::GetAsText()
{
    std::u16string s = Text(_stXQueryString);
    if (_stPassing) {
        Add(s, _stPassing);
        // VALUE depends on BY: without BY it is not written, even if its token is set.
        if (_stBy) {
            Add(s, _stBy);
            Add(s, _stValue);
        }
        Add(s, _ndExpr);
    }
    // These two are required and so untested: if both were missing, the text would end in two
    // blanks.
    Add(s, _stReturning);
    Add(s, _stContent);
    return s;
}

void TLz_XmlQueryParam::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stXQueryString, pVisitor);
        if (_stPassing) {
            LzVisit(_stPassing, pVisitor);
            if (_stBy) {
                LzVisit(_stBy, pVisitor);
                LzVisit(_stValue, pVisitor);
            }
            LzVisit(_ndExpr, pVisitor);
        }
        LzVisit(_stReturning, pVisitor);
        LzVisit(_stContent, pVisitor);
    });
}

void TLz_XmlQueryParam::ppv3_subnodes() { LayOut(this, _ndExpr); }

// ---------------------------------------------------------------------------------------------
// XMLSERIALIZE

std::u16string TLz_XmlSerialize::GetAsText()
{
    std::u16string s = Text(_stDocumentContent);
    Add(s, _ndExpr);
    if (_ndDataType) {
        Add(s, _stAs);
        // Choosing the node overload needs the full definition of TLz_TypeName, since the header's
        // forward declaration does not show its base class.
        Add(s, _ndDataType);
    }
    if (_stEncoding) {
        Add(s, _stEncoding);
        Add(s, _stXmlEncodingSpec);
    }
    if (_stVersion) {
        Add(s, _stVersion);
        Add(s, _stVersionStringLiteral);
    }
    if (_stIndent) {
        // NO is tested on its own, as Add would otherwise leave two blanks before a plain INDENT.
        if (_stNo)
            Add(s, _stNo);
        Add(s, _stIndent);
        // SIZE counts only inside INDENT, and each piece gets its own blank: INDENT SIZE = 2.
        if (_stSize) {
            Add(s, _stSize);
            Add(s, _stEqual);
            Add(s, _stSizeNumber);
        }
    }
    if (_stHideShow) {
        Add(s, _stHideShow);
        Add(s, _stDefaults);
    }
    return s;
}

void TLz_XmlSerialize::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_stDocumentContent, pVisitor);
        LzVisit(_ndExpr, pVisitor);
        if (_ndDataType) {
            LzVisit(_stAs, pVisitor);
            LzVisit(_ndDataType, pVisitor);
        }
        if (_stEncoding) {
            LzVisit(_stEncoding, pVisitor);
            LzVisit(_stXmlEncodingSpec, pVisitor);
        }
        if (_stVersion) {
            LzVisit(_stVersion, pVisitor);
            LzVisit(_stVersionStringLiteral, pVisitor);
        }
        if (_stIndent) {
            LzVisit(_stNo, pVisitor);
            LzVisit(_stIndent, pVisitor);
            if (_stSize) {
                LzVisit(_stSize, pVisitor);
                LzVisit(_stEqual, pVisitor);
                LzVisit(_stSizeNumber, pVisitor);
            }
        }
        if (_stHideShow) {
            LzVisit(_stHideShow, pVisitor);
            LzVisit(_stDefaults, pVisitor);
        }
    });
}

void TLz_XmlSerialize::ppv3_subnodes() { LayOut(this, _ndExpr); }

// ---------------------------------------------------------------------------------------------
// XMLROOT

std::u16string TLz_XmlRoot::GetAsText()
{
    std::u16string s = Text(_ndExpr);
    // The comma is added like any other part, so a blank stands before it: x , VERSION '1.0'.
    Add(s, _stComma);
    Add(s, _stVersion);
    Add(s, _stVersionStringLiteral);
    if (_stStandalone) {
        Add(s, _stStandalone);
        Add(s, _stStandaloneValue);
    }
    return s;
}

void TLz_XmlRoot::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndExpr, pVisitor);
        LzVisit(_stComma, pVisitor);
        LzVisit(_stVersion, pVisitor);
        LzVisit(_stVersionStringLiteral, pVisitor);
        if (_stStandalone) {
            LzVisit(_stStandalone, pVisitor);
            LzVisit(_stStandaloneValue, pVisitor);
        }
    });
}

void TLz_XmlRoot::ppv3_subnodes() { LayOut(this, _ndExpr); }
