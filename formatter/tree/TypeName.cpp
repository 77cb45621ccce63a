/*
 * Gives back the text of a data type, visits its parts and sets the blanks at its parentheses.
 * Walk hands over the parts in their written order, and both Text and Iterate run on it, so a
 * layout changed there changes the text and the visiting order together. The kind in ft picks the
 * branch of Walk, and a kind whose extra parts are missing falls through to the general layout at
 * its end. ppv3_space does not use Walk: it only sets spacing on the parenthesis tokens.
 */
#include "tree/TypeName.h"

#include "tree/DottedName.h"
#include "core/FmtOpt.h"
#include "core/SourceToken.h"
#include "tree/DummyNode.h"
#include "tree/Expression.h"

namespace {

void MarkDataType(TSourceToken* t)
{
    if (t)
        t->DBObjType = ttObjDataType;
}

}  // namespace

TLz_TypeName::TLz_TypeName(TLzComponent* AOwner) : TLz_Node(AOwner) { FNodetype = T_TypeName; }

void TLz_TypeName::Set_stTypename(TSourceToken* t)
{
    F_stTypename = t;
    MarkDataType(t);
}

void TLz_TypeName::Set_stTypename2(TSourceToken* t)
{
    F_stTypename2 = t;
    MarkDataType(t);
}

void TLz_TypeName::Set_stTypename3(TSourceToken* t)
{
    F_stTypename3 = t;
    MarkDataType(t);
}

// part(token, blankBefore) for a token, part(nullptr, false, node) for the referenced name.
template <typename F>
void TLz_TypeName::Walk(F&& part)
{
    // Intervals leave F_stTypename out: their words all sit in the From and To tokens. Each pair
    // of parentheses depends on its number, so with no _stPrecision the first pair is not handed
    // over even if its tokens are set.
    if (ft == lfdIntervalYTM || ft == lfdIntervalDTS) {
        part(_stIntervalFrom1, false, nullptr);
        part(_stIntervalFrom2, true, nullptr);
        if (_stPrecision) {
            part(_stLparen, false, nullptr);
            part(_stPrecision, false, nullptr);
            part(_stRparen, false, nullptr);
        }
        part(_stIntervalTo1, true, nullptr);
        part(_stIntervalTo2, true, nullptr);
        if (_stScale) {
            part(_stLparen2, false, nullptr);
            part(_stScale, false, nullptr);
            part(_stRparen2, false, nullptr);
        }
        return;
    }
    if (ft == lfdXml && _attrname && _stLparen) {
        // XML ( [CONTENT | DOCUMENT] schema collection ) of T-SQL.
        part(F_stTypename, false, nullptr);
        part(_stLparen, false, nullptr);
        part(F_stTypename2, false, nullptr);
        // The blank depends on the optional word: XML(CONTENT c) needs one before the name, XML(c)
        // does not.
        part(nullptr, F_stTypename2 != nullptr, _attrname);
        part(_stRparen, false, nullptr);
        return;
    }
    if (ft == lfdDateWithFmt) {
        // DATE FORMAT 'pattern': the pattern is a word of its own, not a length.
        part(F_stTypename, false, nullptr);
        part(F_stTypename2, true, nullptr);
        part(_stPrecision, true, nullptr);
        return;
    }
    if (_attrname && (ft == lfdpldt_type || ft == lfdpldt_rowtype)) {
        // name%TYPE, name%ROWTYPE: the name, then "%" and the word, written together.
        part(nullptr, false, _attrname);
        part(F_stTypename, false, nullptr);
        part(F_stTypename2, false, nullptr);
        return;
    }
    if ((ft == lfdEnum || ft == lfdMySQLSet) && _ndList) {
        // ENUM('a', 'b') and SET(...): the values with their commas, then a character set.
        part(F_stTypename, false, nullptr);
        part(_stLparen, false, nullptr);
        for (int i = 0; i < _ndList->Count(); ++i) {
            TLz_Node* item = _ndList->NodeAt(i);
            // The comma is kept on the item that follows it, so the one between items 0 and 1 is
            // read from item 1, and item 0 has none to give. A null item yields a null token,
            // which Text and Iterate both skip.
            if (i > 0)
                part(item ? item->TokenBefore : nullptr, false, nullptr);
            part(nullptr, i > 0, item);
        }
        part(_stRparen, false, nullptr);
        if (_stBau) {
            for (TSourceToken* t : {_stBau->token1, _stBau->token2, _stBau->token3, _stBau->token4, _stBau->token5})
                part(t, true, nullptr);
        }
        return;
    }
    if (_stNational)
        part(_stNational, false, nullptr);
    if (_stUnsigned_sybase)
        part(_stUnsigned_sybase, _stNational != nullptr, nullptr);
    part(F_stTypename, _stNational || _stUnsigned_sybase, nullptr);
    // The referenced name stands in for the type word only when there is none; it never follows
    // one here.
    if (!F_stTypename && _attrname)
        part(nullptr, false, _attrname);
    for (int i = 0; _lstMySQLTimestampAttrs && i < _lstMySQLTimestampAttrs->Count(); ++i) {
        // DEFAULT NOW(), ON UPDATE CURRENT_TIMESTAMP: the call's parentheses hug the word.
        auto* attr = dynamic_cast<TLz_DummyNode*>(_lstMySQLTimestampAttrs->NodeAt(i));
        if (!attr)
            continue;
        part(attr->token1, true, nullptr);
        part(attr->token2, true, nullptr);
        // DEFAULT NOW() has "(" as its third token, which gets no blank, while in ON UPDATE
        // CURRENT_TIMESTAMP the third token is a word and gets one. ON UPDATE NOW() puts its
        // parentheses in the fourth and fifth tokens, which are written without blanks.
        part(attr->token3, !(attr->token3 && attr->token3->SourceCode == u"("), nullptr);
        part(attr->token4, false, nullptr);
        part(attr->token5, false, nullptr);
    }
    part(_stVarying, true, nullptr);
    part(F_stTypename2, true, nullptr);
    part(F_stTypename3, true, nullptr);
    part(_stLparen, false, nullptr);
    part(_stPrecision, false, nullptr);
    part(_stPrecDanwei, false, nullptr);
    part(_stByteChar, true, nullptr);
    // The comma comes from stComma() and is tied to the scale: NUMBER(10) gets none, and a
    // precision of 10 with sign "-" and scale 2 gives NUMBER(10,-2).
    if (_stScale) {
        part(stComma(), false, nullptr);
        part(_stScaleSign, false, nullptr);
        part(_stScale, false, nullptr);
    }
    part(_stRparen, false, nullptr);
    part(_stUnsigned, true, nullptr);
    part(_stZerofill, true, nullptr);
    if (_stBau) {
        for (TSourceToken* t : {_stBau->token1, _stBau->token2, _stBau->token3, _stBau->token4, _stBau->token5})
            part(t, true, nullptr);
    }
    if (_stCharacterSet1) {
        part(_stCharacterSet1, true, nullptr);
        part(_stCharacterSet2, true, nullptr);
        part(_stCharacterSet3, true, nullptr);
    }
    part(_stWith, true, nullptr);
    part(_stLocal, true, nullptr);
    part(_stTime, true, nullptr);
    part(_stZone, true, nullptr);
}

std::u16string TLz_TypeName::Text(bool pretty)
{
    std::u16string s;
    // Parts may be handed over as null, so Walk need not test each one. A blank is added only once
    // there is text, so the result never starts with one on account of the flag.
    Walk([&](TSourceToken* t, bool blank, TLz_Node* node) {
        if (node) {
            if (blank && !s.empty())
                s += u' ';
            s += pretty ? node->AsPrettyText() : node->AsText();
            return;
        }
        if (!t)
            return;
        if (blank && !s.empty())
            s += u' ';
        s += pretty ? t->AsPrettyText() : t->SourceCode;
    });
    return s;
}

std::u16string TLz_TypeName::GetAsText()
{
    // Stored text wins over the parts, so a changed token does not show here while that text is
    // set. The pretty text is built from the parts on each call.
    if (!StoredText().empty())
        return StoredText();
    return Text(false);
}

std::u16string TLz_TypeName::GetAsPrettyText()
{
    // The word fields can also be assigned directly, without their setters, so the mark is set
    // again before the tokens are asked for their pretty text.
    MarkDataType(F_stTypename);
    MarkDataType(F_stTypename2);
    return Text(true);
}

std::u16string TLz_TypeName::GetAsXmlText() { return u"<typename>" + GetAsText() + u"</typename>"; }

void TLz_TypeName::Iterate(TLzVisitorAbs* pVisitor)
{
    LzIterateFrame(pVisitor, this, [&] {
        Walk([&](TSourceToken* t, bool, TLz_Node* node) {
            if (node)
                LzVisit(node, pVisitor);
            else if (t)
                LzVisit(t, pVisitor);
        });
    });
}

void TLz_TypeName::ppv3_space()
{
    const bool padded = GlobalFmtOpt && GlobalFmtOpt->WSPadding_ParenthesesOfTypename();
    const int v = padded ? 1 : 0;
    if (_stLparen)
        _stLparen->Setpp_spaceafter(v);
    if (!_stRparen)
        return;
    // The padding goes on the inner sides of both parentheses: NUMBER( 10 ) with the option,
    // NUMBER(10) without it or without any options object.
    _stRparen->Setpp_spacebefore_afterprevtoken(v);
    TSourceToken* next = _stRparen->NextSolidToken(1, false);
    // An operator after the type (a TYPECAST NUMBER(10, 2) + 1) carries its own blanks.
    if (next && TLzCustomExpression::IsSpacedOperator(next->TokenType))
        return;
    // One blank is the default, also at the end of the text where next is null, and the test below
    // takes it back. So NUMBER(10) NOT NULL keeps its blank, and NUMBER(10), has none before the
    // comma.
    _stRparen->Setpp_spaceafter(1);
    if (next && (next->TokenType == ttComma || next->TokenType == ttCloseBracket || next->TokenType == ttSemicolon))
        _stRparen->Setpp_spaceafter(0);
}
