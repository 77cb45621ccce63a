// One table option of MySQL's CREATE TABLE or ALTER TABLE: name [=] value. The name is up to
// three words (DEFAULT CHARACTER SET); the value is one word, number or string, or a
// parenthesised list of names (UNION = (t1, t2)).
#pragma once

#include <string>

#include "tree/Node.h"

class TLz_DummyNode;

class TLz_MySQLCreateTableOption : public TLz_Node {
public:
    explicit TLz_MySQLCreateTableOption(TLzComponent* AOwner = nullptr);

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;

    // The option's name in token1 .. token3 (token1 empty when DEFAULT is not written before a
    // character set or collation).
    TLz_DummyNode* _ndName = nullptr;
    // The value in token1, or a list: token1 "(", list1 the items, token2 ")".
    TLz_DummyNode* _ndValue = nullptr;
    TSourceToken* _stEqual = nullptr;

private:
    std::u16string Text(bool pretty);
};

// The partitioning of a table (PARTITION BY RANGE (expr) (PARTITION p0 VALUES LESS THAN (...),
// ...), PARTITION BY HASH (id) PARTITIONS 4 ...), which follows its options: its words as
// written, in its raw tokens, described one blank apart.
class TLz_MySQLPartitionOption : public TLz_Node {
public:
    explicit TLz_MySQLPartitionOption(TLzComponent* AOwner = nullptr);

    std::u16string GetAsText() override { return Text(false); }
    std::u16string GetAsPrettyText() override { return Text(true); }
    void Iterate(TLzVisitorAbs* pVisitor) override;
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;

private:
    std::u16string Text(bool pretty);
};
