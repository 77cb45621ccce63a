// USING INDEX [name | ( CREATE INDEX ... ) | index properties] and USING NO INDEX: the index
// clause of a materialized view (and of a constraint's state). The clause owns the statement
// object it makes for an inner CREATE INDEX.
#pragma once

#include <string>

#include "tree/OracleElement.h"

class TLz_Attr;

class _TOracleUsingIndexClause : public _TOracleElement {
public:
    explicit _TOracleUsingIndexClause(TLzComponent* AOwner = nullptr);
    ~_TOracleUsingIndexClause() override;

    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    // Parses the inner CREATE INDEX, when there is one, into a statement object of its own.
    int DoParse(TCustomSqlStatement* psql) override;
    // The inner statement keeps its own line (no breaks before ON): only its column expressions
    // and properties are laid out.
    void ppv3_subnodes() override;

    TSourceToken* _stUsing = nullptr;
    TSourceToken* _stNo = nullptr;
    TSourceToken* _stIndex = nullptr;
    TSourceToken* _stLparen = nullptr;
    TSourceToken* _stRparen = nullptr;
    TLz_Attr* _ndIndex = nullptr;
    TLz_Node* _ndIndexProperties = nullptr;
    TLz_Node* _ndCreateIndexStmt = nullptr;
    TCustomSqlStatement* CreateIndexStmt = nullptr;
};
