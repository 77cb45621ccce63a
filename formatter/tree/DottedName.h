// TLz_Attr: the parse node of every name (a plain identifier, a dotted reference, the multi-part
// T-SQL forms with omitted parts, DB2 method calls, a name with a database link, an
// OPENDATASOURCE reference). The grammar records the tokens and the form; doParse decides from
// the clause the name stands in what each part names and reports it to the statement.
#pragma once

#include <memory>
#include <string>

#include "tree/Node.h"

class TLz_DummyNode;
class TLz_ParamNo;

class TLz_Attr : public TLz_Node {
public:
    explicit TLz_Attr(TLzComponent* AOwner = nullptr);
    ~TLz_Attr() override;
    bool DropsWithArena() const noexcept override
    {
        return LzPlainNodeDrops(this) && !FRare && (fParts.capacity() == 0 || LzNodeArenaMemory(fParts.data()));
    }
    TLz_Attr* AsAttr() override { return this; }

    // Role tokens. Server, database and schema mark their token's object kind; all but the
    // index, sort and second-level roles make this node the token's name node.
    TSourceToken* ObjectNameToken() const { return FObjectNameToken; }
    TSourceToken* SchemaNameToken() const { return FSchemaNameToken; }
    TSourceToken* DatabaseNameToken() const { return FRare ? FRare->FDatabaseNameToken : nullptr; }
    TSourceToken* ServerNameToken() const { return FRare ? FRare->FServerNameToken : nullptr; }
    TSourceToken* ColumnNameToken() const { return FColumnNameToken; }
    TSourceToken* ObjectPropertyNameToken() const { return FRare ? FRare->FObjectPropertyNameToken : nullptr; }
    TSourceToken* ObjectMethodNameToken() const { return FRare ? FRare->FObjectMethodNameToken : nullptr; }
    TSourceToken* MiscToken() const { return FRare ? FRare->FMiscToken : nullptr; }
    TSourceToken* ObjectMethod2NameToken() const { return FRare ? FRare->FObjectMethod2NameToken : nullptr; }
    TSourceToken* ObjectProperty2NameToken() const { return FRare ? FRare->FObjectProperty2NameToken : nullptr; }
    TSourceToken* IndexNameToken() const { return FRare ? FRare->FIndexNameToken : nullptr; }
    TSourceToken* sortToken() const { return FRare ? FRare->FsortToken : nullptr; }
    void SetObjectNameToken(TSourceToken* t);
    void SetSchemaNameToken(TSourceToken* t);
    void SetDatabaseNameToken(TSourceToken* t);
    void SetServerNameToken(TSourceToken* t);
    void SetColumnNameToken(TSourceToken* t);
    void SetObjectPropertyNameToken(TSourceToken* t);
    void SetObjectMethodNameToken(TSourceToken* t);
    void SetMiscToken(TSourceToken* t);
    void SetObjectMethod2NameToken(TSourceToken* t)
    {
        if (t || FRare)
            Rare().FObjectMethod2NameToken = t;
    }
    void SetObjectProperty2NameToken(TSourceToken* t)
    {
        if (t || FRare)
            Rare().FObjectProperty2NameToken = t;
    }
    void SetIndexNameToken(TSourceToken* t)
    {
        if (t || FRare)
            Rare().FIndexNameToken = t;
    }
    void SetsortToken(TSourceToken* t)
    {
        if (t || FRare)
            Rare().FsortToken = t;
    }

    // Placeholders (empty text) for omitted parts, made on first need and owned by the node.
    TSourceToken* GetDefaultServerToken();
    TSourceToken* GetDefaultDatabaseToken();
    TSourceToken* GetDefaultSchemaToken();

    // The last part: the last further name, else relname, else the object token.
    TSourceToken* GetLastToken();
    TSourceToken* LastToken() { return GetLastToken(); }
    // The token of the last name written (the last further name, else relname; nil for
    // neither): the token whose text Getlastname gives.
    TSourceToken* LastNameToken() const { return AttrCount() > 0 ? AttrToken(AttrCount() - 1) : relname; }
    std::u16string Getlastname();
    std::u16string Getfirstname();
    std::u16string GetPrefix();
    std::u16string GetDbLink();
    std::u16string GetDbLinkAsPrettyText();
    bool IsField() const;
    bool IsTable() const;
    bool AttrStatusOK() const { return AttrStatusType >= 0; }

    // Settles form -1 into 1 (one part) or 0 (several parts).
    void SetAttrTypeDirectly();
    // Classifies the name in the clause pLocation of statement pSql.
    virtual void doParse(TLzNodeStatement* pSql, TLz_Node* Sender, TLzOwnerLocation pLocation);
    void ResolveAsObjectName(TDBObjType objectType);
    void ResolveAsColumnRef();

    std::u16string GetAsText() override;
    // What a walk for the last token does to the name besides finding it: a function name is
    // marked as such (so is a database link name the walk enters).
    void MarkAsEndWalked();
    // The token whose text is the name's whole text (AsText), else nil: the text is then built.
    TSourceToken* SoleTextToken() const;
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // A name's bounds straight from its parts, the ones the token walk would find: layout asks
    // for them of every name, and a walk per name cost a visitor call per part.
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;

    // The parts of the rarer forms (OPENDATASOURCE, a database link, the dots and the second
    // name of the multi-part forms), kept with the rare parts: a read of one never set answers
    // null without making the record.
    TLz_DummyNode* opendatasource() const { return FRare ? FRare->opendatasource : nullptr; }
    TLz_Attr* dblink() const { return FRare ? FRare->dblink : nullptr; }
    TSourceToken* dblinkToken() const { return FRare ? FRare->dblinkToken : nullptr; }
    TSourceToken* stDot1() const { return FRare ? FRare->stDot1 : nullptr; }
    TSourceToken* stDot2() const { return FRare ? FRare->stDot2 : nullptr; }
    TSourceToken* stDot3() const { return FRare ? FRare->stDot3 : nullptr; }
    TSourceToken* stRelName2() const { return FRare ? FRare->stRelName2 : nullptr; }
    void Setopendatasource(TLz_DummyNode* n)
    {
        if (n || FRare)
            Rare().opendatasource = n;
    }
    void Setdblink(TLz_Attr* n)
    {
        if (n || FRare)
            Rare().dblink = n;
    }
    void SetdblinkToken(TSourceToken* t)
    {
        if (t || FRare)
            Rare().dblinkToken = t;
    }
    void SetstDot1(TSourceToken* t)
    {
        if (t || FRare)
            Rare().stDot1 = t;
    }
    void SetstDot2(TSourceToken* t)
    {
        if (t || FRare)
            Rare().stDot2 = t;
    }
    void SetstDot3(TSourceToken* t)
    {
        if (t || FRare)
            Rare().stDot3 = t;
    }
    void SetstRelName2(TSourceToken* t)
    {
        if (t || FRare)
            Rare().stRelName2 = t;
    }

    // The grammar's fields. The small fields come first: they fill the two bytes the base leaves
    // in its last word. The form: -1 until settled, 0 several parts, 1 one part, and the multi-part
    // forms with omitted parts above (up to 9). What resolution took the name for: -1 before it,
    // 1 a column reference, 2 an object's name.
    int8_t AttrFormType : 5 = -1;
    int8_t AttrDBObjectType : 3 = -1;
    bool withas : 1 = false;
    bool isfuncname : 1 = false;

private:
    // Whether the name makes itself its tokens' name node (ParentAttr): as the statement that
    // resolves it (or, until then, the statement it is parsed for) answers KeepsNameLinks.
    enum : uint8_t { kPartLinksUnknown, kPartLinksKept, kPartLinksLeft };
    uint8_t FPartLinks : 2 = kPartLinksUnknown;

public:
    // -2 until resolved, -1 when resolution failed, 0 or 1 once resolved.
    int8_t AttrStatusType : 2 = -2;
    TSourceToken* relname = nullptr;
    // The further parts of a dotted name after relname, in order, and the separator before the
    // first of them (the separator before each later part is that part's TokenBefore).
    int PartCount() const { return fParts.empty() ? 0 : static_cast<int>(fParts.size()) - 1; }
    TSourceToken* TokenSep() const { return fParts.empty() ? nullptr : fParts[0]; }
    // Part i (from 0), nil out of range.
    TSourceToken* Part(int i) const { return AttrToken(i); }
    // Appends a part written after `dot`.
    void AppendPart(TSourceToken* dot, TSourceToken* part);

private:
    // The separator before the first further part, then the parts: a name of two parts (t.c)
    // holds them in a buffer cut beside it rather than in a list node of its own.
    TLzItemBuffer<TSourceToken*> fParts;

public:

private:
    template <class F>
    void ForEachPart(F&& f);
    bool IsPlainForm() const;
    TSourceToken* PlainFirstPart() const;
    TSourceToken* PlainLastPart() const;
    void MarkFunctionName();
    TSourceToken* AttrToken(int i) const;
    int AttrCount() const;
    std::u16string FormText(bool pretty);
    std::u16string ResolvedText();
    TLz_Node* FieldSender();
    TLz_Node* TableSender();
    bool TableTest(TSourceToken* t);
    void MarkLocation(TSourceToken* t);
    // In line: a name's last token is asked many times during layout.
    void MarkPart(TSourceToken* t)
    {
        if (t && FPartLinks != kPartLinksLeft)
            MarkPartAsked(t);
    }
    void MarkPartAsked(TSourceToken* t);
    void TakeNamePart(TSourceToken*& field, TSourceToken* t, TDBObjType kind);
    void Chain(TSourceToken* qualifier, TSourceToken* qualified);
    void ReportFunction(TSourceToken* t, TLz_Node* sender);
    void ReportObject(TSourceToken* t, TDBObjType k, TLz_Node* sender);

    void KindSingle(TDBObjType k);
    void KindForms(TDBObjType k);
    void ClassifySingle();
    void ClassifyDotted();
    void ClassifyForms();

    void AssignSchemaObject(TSourceToken* schema, TSourceToken* object, TDBObjType k);
    void AssignDatabaseSchemaObject(TSourceToken* db, TSourceToken* schema, TSourceToken* object, TDBObjType k);
    void AssignServerDatabaseSchemaObject(TSourceToken* srv, TSourceToken* db, TSourceToken* schema,
                                          TSourceToken* object, TDBObjType k);
    // Column routines: qualifiers (server, database, schema may be nil), table, column, member.
    void AssignColumn(TSourceToken* srv, TSourceToken* db, TSourceToken* schema, TSourceToken* table,
                      TSourceToken* column, TSourceToken* member, TLz_Node* S);
    void AssignQualifiedFunction(TSourceToken* srv, TSourceToken* db, TSourceToken* schema, TSourceToken* fn,
                                 TLz_Node* S);

    // What doParse resolves the name for: the statement, the node that asked and the clause. It
    // holds only while doParse runs (every routine that reads it runs under doParse), so the
    // node keeps one link to it on doParse's stack rather than three fields.
    struct TLzAttrResolving {
        TLzNodeStatement* sql = nullptr;
        TLz_Node* sender = nullptr;
        TLzOwnerLocation location = elUnknown;
    };
    const TLzAttrResolving* FResolving = nullptr;
    TLzNodeStatement* ResolvingSql() const { return FResolving ? FResolving->sql : nullptr; }
    TLz_Node* ResolvingSender() const { return FResolving ? FResolving->sender : nullptr; }
    TLzOwnerLocation ResolvingLocation() const { return FResolving ? FResolving->location : elUnknown; }
    void Resolve(TLzNodeStatement* pSql, TLzOwnerLocation pLocation);

    TSourceToken* FObjectNameToken = nullptr;
    TSourceToken* FSchemaNameToken = nullptr;
    TSourceToken* FColumnNameToken = nullptr;

    // The parts few names have (a database or server, an object's members, an index, a sort
    // word, the rarer forms' parts) and the placeholders: a statement holds a name for nearly every
    // column it mentions, so they stand in one record made when the first of them is set.
    struct TLzAttrRareParts {
        TSourceToken* FMiscToken = nullptr;
        TSourceToken* FDatabaseNameToken = nullptr;
        TSourceToken* FServerNameToken = nullptr;
        TSourceToken* FObjectPropertyNameToken = nullptr;
        TSourceToken* FObjectMethodNameToken = nullptr;
        TSourceToken* FObjectMethod2NameToken = nullptr;
        TSourceToken* FObjectProperty2NameToken = nullptr;
        TSourceToken* FIndexNameToken = nullptr;
        TSourceToken* FsortToken = nullptr;
        TLz_DummyNode* opendatasource = nullptr;
        TLz_Attr* dblink = nullptr;
        TSourceToken* dblinkToken = nullptr;
        TSourceToken* stDot1 = nullptr;
        TSourceToken* stDot2 = nullptr;
        TSourceToken* stDot3 = nullptr;
        TSourceToken* stRelName2 = nullptr;
        std::unique_ptr<TSourceToken> fDefaultDatabaseToken;
        std::unique_ptr<TSourceToken> fDefaultServerToken;
        std::unique_ptr<TSourceToken> fDefaultSchemaToken;
    };
    std::unique_ptr<TLzAttrRareParts> FRare;
    TLzAttrRareParts& Rare()
    {
        if (!FRare)
            FRare = std::make_unique<TLzAttrRareParts>();
        return *FRare;
    }
};

// Marks the last part of a name with an object kind (a function name keeps the keyword UPDATE
// unmarked); nothing happens for a name without parts.
void SetAttrLastTokenObjType(TLz_Attr* attr, TDBObjType objType);
