// The state of an Oracle constraint (DEFERRABLE, INITIALLY ..., RELY, ENABLE, VALIDATE,
// EXCEPTIONS INTO, USING INDEX and their opposites), the CASCADE / KEEP INDEX / DROP INDEX tail
// of dropping a key, and the ENABLE/DISABLE clause that may end ALTER TABLE. Each node keeps the
// tokens of its clause, writes the clause back (one state item or one ENABLE/DISABLE item a
// line) and visits its tokens and children in source order. None owns what it holds.
#pragma once

#include <string>

#include "tree/OracleElement.h"

class TLz_List;

// Exactly one state element; the first field set, in declaration order, says which.
class _TOracleConstraintStateItem : public _TOracleElement {
public:
    explicit _TOracleConstraintStateItem(TLzComponent* AOwner = nullptr);

    // The plain text writes the tokens as typed, the pretty text as laid out.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string Text(bool pretty);
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stNot = nullptr;
    TSourceToken* _stDeferrable = nullptr;
    TSourceToken* _stInitially = nullptr;
    TSourceToken* _stImmediate = nullptr;
    TSourceToken* _stdeferred = nullptr;
    TSourceToken* _stRely = nullptr;
    TSourceToken* _stNoRely = nullptr;
    TSourceToken* _stEnableDisable = nullptr;
    TSourceToken* _stValidate = nullptr;
    TSourceToken* _stNoValidate = nullptr;
    TLz_Node* _ndUsingIndexClause = nullptr;
    TLz_Node* _ndExceptionsClause = nullptr;
};

// The state items in text order, each written on a line of its own.
class _TOracleConstraintState : public _TOracleElement {
public:
    explicit _TOracleConstraintState(TLzComponent* AOwner = nullptr);

    // The plain text writes the tokens as typed, the pretty text as laid out.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string Text(bool pretty);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The USING INDEX and EXCEPTIONS INTO children take part in the statement's layout.
    void ppv3_subnodes() override;
    // Parses the inner CREATE INDEX of a USING INDEX ( ... ) item and marks EXCEPTIONS INTO's table.
    int DoParse(TCustomSqlStatement* psql) override;

    TLz_List* _lstItems = nullptr;
};

// CASCADE, CASCADE KEEP INDEX, CASCADE DROP INDEX, KEEP INDEX or DROP INDEX.
class _TOracleCascade_keepdropIndex : public _TOracleElement {
public:
    explicit _TOracleCascade_keepdropIndex(TLzComponent* AOwner = nullptr);

    // The plain text writes the tokens as typed, the pretty text as laid out.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string Text(bool pretty);
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stCascade = nullptr;
    TSourceToken* _stKeep = nullptr;
    TSourceToken* _stDrop = nullptr;
    TSourceToken* _stIndex = nullptr;
};

// ENABLE | DISABLE [VALIDATE | NOVALIDATE] UNIQUE ( columns ) | PRIMARY KEY | CONSTRAINT name
// [USING INDEX ...] [EXCEPTIONS INTO ...] [cascade], or TABLE LOCK, ALL TRIGGERS, ROW MOVEMENT.
class _TOracleEnable_disable_clause_item : public _TOracleElement {
public:
    explicit _TOracleEnable_disable_clause_item(TLzComponent* AOwner = nullptr);

    // The plain text writes the tokens as typed, the pretty text as laid out.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string Text(bool pretty);
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stAble = nullptr;
    TSourceToken* _stTable = nullptr;
    TSourceToken* _stLock = nullptr;
    TSourceToken* _stAll = nullptr;
    TSourceToken* _stTriggers = nullptr;
    TSourceToken* _stValidate = nullptr;
    TSourceToken* _stUnique = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stPrimary = nullptr;
    TSourceToken* _stKey = nullptr;
    TSourceToken* _stConstraint = nullptr;
    TSourceToken* _stConstraintName = nullptr;
    // ROW MOVEMENT (ENABLE ROW MOVEMENT is an item like TABLE LOCK).
    TSourceToken* _stRow = nullptr;
    TSourceToken* _stMovement = nullptr;
    TLz_Node* _ndUsing_index_clause = nullptr;
    TLz_Node* _ndException_clause = nullptr;
    TLz_Node* _ndCascade_keepdropIndex = nullptr;
    TLz_List* _lstColumns = nullptr;  // name tokens, each later one with its comma as TokenBefore
};

// One or more ENABLE/DISABLE items, each on a line of its own.
class _TOracleEnable_disable_clause : public _TOracleElement {
public:
    explicit _TOracleEnable_disable_clause(TLzComponent* AOwner = nullptr);

    // The plain text writes the tokens as typed, the pretty text as laid out.
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    std::u16string Text(bool pretty);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Each item after the first starts a line.
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;
    int DoParse(TCustomSqlStatement* psql) override;

    TLz_List* _lstItems = nullptr;
};
