// Parse records of the T-SQL clauses that place and tune a table, an index or a view: the
// INCLUDE / WITH / ON options of CREATE INDEX, the attribute list of CREATE VIEW (WITH
// SCHEMABINDING, ...) and the file-group clause of CREATE TABLE and of key constraints. They
// write themselves back as plain, pretty and (the index and view ones) XML text; none takes
// part in the semantic pass.
#pragma once

#include <string>

#include "tree/Node.h"

class TLz_Attr;
class TLz_DummyNode;
class TLz_List;
class TSourceToken;

// CREATE INDEX ... [INCLUDE (...)] [WHERE filter] [WITH (...)] [ON ...]: each present part starts a line.
class TLz_CreateIndexOption : public TLz_Node {
public:
    explicit TLz_CreateIndexOption(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_CreateIndexOption;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_Node* _ndCreateindex_option_include = nullptr;
    TLz_Node* _ndCreateindex_option_with = nullptr;
    TLz_Node* _ndCreateindex_option_on = nullptr;
    // The filter of a filtered index, between INCLUDE and WITH: token1 WHERE, node1 the predicate.
    TLz_DummyNode* _ndCreateindex_option_where = nullptr;
    // FILESTREAM_ON after the ON part: token3 FILESTREAM_ON, token4 the file group or DEFAULT.
    TLz_DummyNode* _ndCreateindex_option_filestream = nullptr;

private:
    std::u16string Parts(int kind);
};

// INCLUDE ( columns )
class TLz_CreateIndexOption_Include : public TLz_Node {
public:
    explicit TLz_CreateIndexOption_Include(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_CreateIndexOption_Include;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stInclude = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstNamelist = nullptr;
};

// WITH [(] option [= value], ... [)]: each item a holder, token1 the name, token2 "=", token3
// the value; the comma before an item is its TokenBefore.
class TLz_CreateIndexOption_With : public TLz_Node {
public:
    explicit TLz_CreateIndexOption_With(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_CreateIndexOption_With;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stWith = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstItemlist = nullptr;
};

// ON DEFAULT, ON file group, or ON partition scheme ( columns ).
class TLz_CreateIndexOption_On : public TLz_Node {
public:
    explicit TLz_CreateIndexOption_On(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_CreateIndexOption_On;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stOn = nullptr;
    TSourceToken* _stDefault = nullptr;
    TSourceToken* _stPartition_scheme_name = nullptr;
    TSourceToken* _stFilegroup_name = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_List* _lstColumnList = nullptr;

private:
    std::u16string Text(int kind);
};

// WITH attribute, ... of CREATE / ALTER VIEW (SCHEMABINDING, ENCRYPTION, VIEW_METADATA).
class TLz_CreateViewAttribute : public TLz_Node {
public:
    explicit TLz_CreateViewAttribute(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_CreateViewAttribute;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    std::u16string GetAsXmlText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stWith = nullptr;
    TLz_List* _lstViewAttributeList = nullptr;
};

// Where a table or a key's index lives: 1 ON file group, 2 ON DEFAULT, 3 ON scheme ( column ),
// 4 LOCK name.
class TLz_MssqlOnFileGroupClause : public TLz_Node {
public:
    explicit TLz_MssqlOnFileGroupClause(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner)
    {
        FNodetype = T_MssqlOnFileGroupClause;
    }
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stOn = nullptr;
    int _type = 0;
    TLz_Attr* _ndPartitionSchemeName = nullptr;
    TLz_Attr* _ndpartitionColumnName = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_Attr* _stFileGroup = nullptr;
    TSourceToken* _stDefault = nullptr;
    TSourceToken* _stLock = nullptr;
    TSourceToken* _stLockIdent = nullptr;

private:
    std::u16string Text(bool pretty);
};

// The ON PARTITIONS ( ranges ) tail of an index option item (DATA_COMPRESSION = PAGE ON PARTITIONS
// (1 TO 3)): token4 ON, token5 PARTITIONS, token6 "(", token7 ")", list1 the ranges (token1 the
// first number, token2 TO, token3 the last). Its text starts with a blank; empty without a tail.
std::u16string IndexOptionPartitionsText(TLz_DummyNode* item, bool pretty);
void IterateIndexOptionPartitions(TLz_DummyNode* item, TLzVisitorAbs* pVisitor);
