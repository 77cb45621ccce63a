/*
 * Writes, walks and lays out the arguments of one XMLELEMENT call, and turns its attribute and
 * value items into fields of a statement. ParseInto fills the two field lists from the parsed
 * lists; GetAsText and Iterate then choose, for each part, between the field list and the parsed
 * one. Layout is handed the parsed lists, so it does not depend on ParseInto having run.
 */
#include "model/XmlElementNode.h"

#include "core/SourceToken.h"
#include "model/CustomSqlStatement.h"
#include "model/StmtFields.h"
#include "tree/ListRoutines.h"
#include "tree/QueryNodes.h"
#include "tree/XmlFuncNodes.h"

using namespace xmlargs;

TLz_XmlElement::TLz_XmlElement(TLzComponent* AOwner) : TLz_Node(AOwner)
{
    FNodetype = T_XmlElement;
    AttributesValues = new TLzFieldList(this);
    values = new TLzFieldList(this);
}

std::u16string TLz_XmlElement::GetAsText()
{
    // Decided for each list on its own: one without a TLz_ResTarget leaves its field list empty
    // even after ParseInto, so its items are still written from the parsed form.
    auto part = [](TLzFieldList* fields, TLz_List* items) {
        return fields->Count() > 0 || !items ? fields->AsText() : NodeListAsText(items);
    };
    std::u16string s = Text(_ndExpr);
    if (_stXmlAttributes) {
        Add(s, _stComma0);
        Add(s, _stXmlAttributes);
        Add(s, _stLparen);
        s += u" " + part(AttributesValues, _lstAttributesTargetList);
        Add(s, _stRparen);
    }
    if (_lstTargetList) {
        Add(s, _stComma);
        s += u" " + part(values, _lstTargetList);
    }
    return s;
}

void TLz_XmlElement::Iterate(TLzVisitorAbs* pVisitor)
{
    auto part = [pVisitor](TLzFieldList* fields, TLz_List* items) {
        if (fields->Count() > 0 || !items)
            fields->Iterate(pVisitor);
        else
            IterateNodeListSeparated(items, pVisitor);
    };
    LzIterateFrame(pVisitor, this, [&] {
        LzVisit(_ndExpr, pVisitor);
        if (_stXmlAttributes) {
            LzVisit(_stComma0, pVisitor);
            LzVisit(_stXmlAttributes, pVisitor);
            LzVisit(_stLparen, pVisitor);
            part(AttributesValues, _lstAttributesTargetList);
            LzVisit(_stRparen, pVisitor);
        }
        if (_lstTargetList) {
            LzVisit(_stComma, pVisitor);
            part(values, _lstTargetList);
        }
    });
}

void TLz_XmlElement::ppv3_subnodes()
{
    LayOut(this, _ndExpr);
    LayOutTargets(this, _lstAttributesTargetList);
    LayOutTargets(this, _lstTargetList);
}

void TLz_XmlElement::doParse(TLzNodeStatement* psql, TLz_Node*, TLzOwnerLocation)
{
    ParseInto(psql ? psql->AsSqlStatement() : nullptr);
}

void TLz_XmlElement::ParseInto(TCustomSqlStatement* stmt)
{
    // Fields belong to a statement's model; without one the parsed items stand.
    if (!stmt)
        return;
    // Clearing first keeps a second run from doubling the fields: three targets give three fields
    // again, not six. A null item list leaves the field list empty.
    auto fill = [&](TLz_List* items, TLzFieldList* fields, bool keepAlias) {
        fields->Clear();
        if (!items)
            return;
        for (int i = 0; i < items->Count(); ++i) {
            auto* target = dynamic_cast<TLz_ResTarget*>(items->NodeAt(i));
            if (!target)
                continue;
            auto* f = new TLzField(this);
            f->orignode = target;
            f->TokenBefore = target->TokenBefore;
            // The field's AS flag reads through to the alias clause it keeps.
            if (keepAlias)
                f->aliasclause = target->aliascluase;
            // Only the target's expression is passed here, so what the target itself carries (its
            // TokenBefore and, for attributes, the alias clause) is set on the field beforehand.
            ResTargetToField(stmt, target->val, f);
            fields->Add(f);
        }
    };
    fill(_lstAttributesTargetList, AttributesValues, true);
    fill(_lstTargetList, values, false);
}
