// Object types: TLzPlsql_CreateType is the root of CREATE TYPE units that declare an object
// type (IS/AS OBJECT or UNDER a supertype, with attributes TLzPlsql_AttributeDatatype and
// method headings TLzPlsql_ElementSpec), an incomplete type (CREATE TYPE t), or a type body
// (its member subprograms). TLzCreateOrReplace is the CREATE [OR REPLACE] prefix every stored
// unit shares.
#pragma once

#include "dialects/oracle/plsql/PlsqlBase.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_TypeName;

class TLzCreateOrReplace : public TLz_Node {
public:
    using TLz_Node::TLz_Node;

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;

    TSourceToken* _stCreate = nullptr;
    // Tested on behalf of the whole OR REPLACE pair when text is built, so set it together with
    // _stReplace.
    TSourceToken* _stOr = nullptr;
    TSourceToken* _stReplace = nullptr;
    // EDITIONABLE or NONEDITIONABLE after CREATE [OR REPLACE].
    TSourceToken* _stEditionable = nullptr;
};

class TLzPlsql_AttributeDatatype : public TLzPlsql_Node {
public:
    explicit TLzPlsql_AttributeDatatype(TLzComponent* AOwner = nullptr);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void ppv3_addaligntokens() override;

    TSourceToken* _stAttributeName = nullptr;
    TLz_TypeName* _stAttributeDatatype = nullptr;
};

class TLzPlsql_ElementSpec : public TLzPlsql_Node {
public:
    explicit TLzPlsql_ElementSpec(TLzComponent* AOwner = nullptr);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void ppv3_subnodes() override;

    // The subprogram spec wins when both are set. The result is null when neither is, and
    // ppv3_subnodes checks for that before using it.
    TLz_Node* Heading() const { return _ndSubprogram_spec ? _ndSubprogram_spec : _ndMap_order_function_spec; }

    // Entries are expected to be TLz_DummyNode holders with one or two tokens; a node of another
    // kind is neither visited nor printed.
    TLz_List* _lstInheritance_clauses = nullptr;
    TLz_Node* _ndSubprogram_spec = nullptr;
    TLz_Node* _ndMap_order_function_spec = nullptr;
};

// Which fields are set decides the form: _stObject or _stUnder brings in the bracketed lists,
// _lstSubprograms brings in the members and END, and with none of them just the heading, modifiers
// and semicolon remain.
class TLzPlsql_CreateType : public TLzPlsql_Stmt {
public:
    explicit TLzPlsql_CreateType(TDbVendor pDbVendor);

    void Iterate(TLzVisitorAbs* pVisitor) override;
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParseStatement(TCustomSqlStatement* pSql) override;

    void setElement(TLz_Node* p_ndCreateOrReplace, TSourceToken* p_stType, TLz_Attr* p_ndTypename,
                    TLz_DummyNode* p_opt_objectid, TLz_DummyNode* p_opt_invoker_rights_clause, TSourceToken* p_stIsAs,
                    TSourceToken* p_stObject, TSourceToken* p_stUnder, TLz_Attr* p_ndSuperTypename,
                    TSourceToken* p_stLparen, TLz_List* p_lstType_attributes, TSourceToken* p_stComma,
                    TLz_List* p_lstElement_Specs, TSourceToken* p_stRparen, TLz_Node* p_ndFinal_clause,
                    TLz_Node* p_ndInstantiable_clause);

    TLz_Node* _ndCreateOrReplace = nullptr;
    TSourceToken* _stType = nullptr;
    TLz_Attr* _ndTypename = nullptr;
    TLz_Attr* _ndSuperTypename = nullptr;
    // Acts as the switch for the pair: _stObjectIdentifier is printed only when this token is set.
    // _stAuthid does the same for _stCurrent_User.
    TSourceToken* _stOid = nullptr;
    TSourceToken* _stObjectIdentifier = nullptr;
    TSourceToken* _stAuthid = nullptr;
    TSourceToken* _stCurrent_User = nullptr;
    // The comma between the attribute list and the method specs; the commas inside a list are
    // found through its items.
    TSourceToken* _stComma = nullptr;
    TSourceToken* _stIsAs = nullptr;
    TSourceToken* _stObject = nullptr;
    TSourceToken* _stUnder = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    // Iterate and Text read the modifiers from _lstModifiers, so setting this field or the next
    // one alone does not put a clause into the output.
    TLz_Node* _ndFinal_clause = nullptr;
    TLz_Node* _ndInstantiable_clause = nullptr;
    TLz_List* _lstType_attributes = nullptr;
    TLz_List* _lstElement_Specs = nullptr;
    TSourceToken* _stBody = nullptr;
    // Visited and printed only together with a non-null _lstSubprograms. An empty list is enough,
    // so a body without members still gets its END.
    TSourceToken* _stEnd = nullptr;
    TLz_List* _lstSubprograms = nullptr;
    // The FINAL and INSTANTIABLE clauses in the order they were written.
    TLz_List* _lstModifiers = nullptr;

private:
    // Guards the brackets and both lists in visiting, text and layout. Lists that are set without
    // OBJECT or UNDER therefore do not appear.
    bool HasMembers() const { return _stObject || _stUnder; }
    std::u16string Text(bool pretty);
};
