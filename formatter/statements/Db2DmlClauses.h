// What DB2 adds to INSERT, UPDATE and DELETE: the INCLUDE columns (columns the change adds to
// the rows a query reads of it) and the isolation clause (WITH and the level). The statement
// classes hold one of these, read it from their parse record and write its texts in their
// descriptions.
#pragma once

#include <string>

class TLz_DummyNode;
class TLz_Node;

class TLzDb2DmlClauses {
public:
    void Clear();
    // The record's INCLUDE node and isolation holder (either may be nullptr).
    void Read(TLz_Node* includeColumns, TLz_DummyNode* isolation);

    // The INCLUDE node's text.
    std::u16string IncludeColumnsText();
    void SetIncludeColumnsText(const std::u16string& v) { fIncludeColumnsText = v; }
    // WITH and the level, one blank between them.
    std::u16string IsolationClauseText();
    void SetIsolationClauseText(const std::u16string& v) { fIsolationClauseText = v; }

    TLz_Node* IncludeColumns = nullptr;  // the dialect's include-columns node
    TLz_DummyNode* IsolationClause = nullptr;

private:
    std::u16string fIncludeColumnsText;
    std::u16string fIsolationClauseText;
};
