// The MySQL-only clause nodes that are not statements: the target type of CAST and CONVERT,
// the option words after SELECT and the index hints of a table reference.
#pragma once

#include <string>

#include "tree/Node.h"

class TCustomSqlStatement;
class TLz_DummyNode;
class TLz_List;

// The base of the MySQL clause nodes: their plain text is their pretty text, and they mark
// nothing in a statement's model unless a clause says otherwise.
class _TMySQLElement : public TLz_Node {
public:
    explicit _TMySQLElement(TLzComponent* AOwner = nullptr) : TLz_Node(AOwner) {}
    std::u16string GetAsText() override { return GetAsPrettyText(); }
    virtual int DoParse(TCustomSqlStatement*) { return 0; }
};

// The type a CAST or CONVERT turns its value into: BINARY, DATE, DATETIME, TIME, CHAR [(n)],
// DECIMAL(p, s), SIGNED or UNSIGNED [INTEGER]; CHAR may name its character set. Every field may
// be empty.
class _TMySQLCastTypename : public _TMySQLElement {
public:
    explicit _TMySQLCastTypename(TLzComponent* AOwner = nullptr);
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // The type's parentheses and comma are spaced as those of a column's data type.
    void ppv3_space() override;

    TSourceToken* _stTypename = nullptr;
    TSourceToken* _stSigned = nullptr;
    TSourceToken* _stLParen = nullptr;
    TSourceToken* _stPrecision = nullptr;
    TSourceToken* _stComma = nullptr;
    TSourceToken* _stScale = nullptr;
    TSourceToken* _stRParen = nullptr;
    // CHARSET name or CHARACTER SET name after CHAR: the words, then the name.
    TSourceToken* _stCharset = nullptr;
    TSourceToken* _stCharsetSet = nullptr;
    TSourceToken* _stCharsetName = nullptr;
    // ARRAY after the type (CAST ( value AS UNSIGNED ARRAY ) of a multi-valued key part).
    TSourceToken* _stArray = nullptr;

private:
    std::u16string Text(bool pretty) const;
};

// The option words after SELECT (HIGH_PRIORITY, STRAIGHT_JOIN, SQL_CALC_FOUND_ROWS ...), in
// text order, one blank apart.
class _TMySQLSelectHints : public _TMySQLElement {
public:
    explicit _TMySQLSelectHints(TLzComponent* AOwner = nullptr);
    std::u16string GetAsText() override;
    std::u16string GetAsPrettyText() override { return GetAsText(); }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_List* _lstHints = nullptr;
};

// USE | IGNORE | FORCE INDEX | KEY [FOR JOIN | ORDER BY | GROUP BY] (names): the opening
// parenthesis follows the last word directly.
class _TMySQLIndexHint : public _TMySQLElement {
public:
    explicit _TMySQLIndexHint(TLzComponent* AOwner = nullptr);
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TSourceToken* _stUseIgnoreForce = nullptr;
    TSourceToken* _stIndexOrKey = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    // FOR and JOIN, ORDER or GROUP, and BY in token1..token3.
    TLz_DummyNode* _ndForOption = nullptr;
    TLz_List* _lstIndexNameList = nullptr;

private:
    std::u16string Text(bool pretty);
};

// A part of a key's column list that is more than a column's name: the column's leading
// characters, name(10), or an expression in its own parentheses, (LOWER(email)); either with
// ASC or DESC after it. A plain or ordered column is a name node of the key's list instead.
class _TMySQLKeyPart : public _TMySQLElement {
public:
    explicit _TMySQLKeyPart(TLzComponent* AOwner = nullptr) : _TMySQLElement(AOwner) {}
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // The column (a prefix), or null for an expression.
    TLz_Node* _ndColumn = nullptr;
    TSourceToken* _stLparen = nullptr;
    // The prefix's length, or null for an expression.
    TSourceToken* _stLength = nullptr;
    TLz_Node* _ndExpr = nullptr;
    TSourceToken* _stRparen = nullptr;
    TSourceToken* _stOrder = nullptr;

private:
    std::u16string Text(bool pretty);
};

// The options written after an index's columns in CREATE INDEX (COMMENT 'text', VISIBLE,
// KEY_BLOCK_SIZE = 8, WITH PARSER name, ALGORITHM and LOCK): table-option nodes in text order,
// one blank apart.
class _TMySQLIndexOptions : public _TMySQLElement {
public:
    explicit _TMySQLIndexOptions(TLzComponent* AOwner = nullptr) : _TMySQLElement(AOwner) {}
    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;

    TLz_List* _lstOptions = nullptr;

private:
    std::u16string Text(bool pretty);
};
