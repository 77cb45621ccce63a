// FETCH [orientation] [GLOBAL] cursor [INTO @v, ...]: its parse node, the grammar's actions that
// build it and the statement that reads it. The statement is kept with the other cursor
// statements (created as a raw statement, placed as typed); only its parts are read from its node.
#pragma once

#include "dialects/mssql/MssqlRawStatements.h"
#include "dialects/mssql/MssqlStmtWrapper.h"

class TLzParserMssqlSql;
class TLz_DummyNode;
class TLz_List;

// Raw tokens: FETCH, then GLOBAL when it was written.
class _TMssqlFetch : public _TMssqlElement {
public:
    explicit _TMssqlFetch(TLzComponent* AOwner = nullptr);
    TSourceToken* GetStartToken() override { return RawToken(0); }
    TSourceToken* GetEndToken() override;

    // The orientation and its FROM as raw tokens; int1 the kind (1 NEXT, 2 PRIOR, 3 FIRST, 4 LAST,
    // 5 FROM alone, 6 ABSOLUTE n, 7 RELATIVE n), token1 the n. Nil without an orientation.
    TLz_DummyNode* _opt_fetch_option = nullptr;
    TSourceToken* _cursor_name = nullptr;
    bool _hasglobal = false;
    // INTO as raw token 0 and the variables in list1, each later one with its comma before it.
    // Nil without INTO.
    TLz_DummyNode* _into_list = nullptr;
};

// The orientation words ending in FROM (`word` nil for FROM alone); nil when the word names no
// orientation, or when a count follows a word that takes none (or is missing after one that does).
// `sign` is the "-" of a count counted back from the end (ABSOLUTE -1, RELATIVE -5), a raw token
// before the count.
TLz_DummyNode* MssqlFetchOrientation(TLzParserMssqlSql* parser, TSourceToken* word, TSourceToken* count, TSourceToken* from,
                                     TSourceToken* sign = nullptr);
// INTO and its variables.
TLz_DummyNode* MssqlFetchInto(TLzParserMssqlSql* parser, TSourceToken* into, TLz_List* variables);
// `cursor` is the cursor's words: [GLOBAL] name.
TLz_Node* MssqlFetch(TLzParserMssqlSql* parser, TSourceToken* fetch, TLz_DummyNode* orientation, TLz_List* cursor,
                     TLz_DummyNode* into);

class TMssqlFetch : public TMssqlDummyStmt {
public:
    explicit TMssqlFetch(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void ResetModel() override;
    TSourceToken* GetStartToken() override;
    TSourceToken* GetEndToken() override;
    // FETCH [orientation] [GLOBAL] cursor; INTO starts the next line, the variables one a line
    // after it.
    void BuildSqlDesc() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

    // Copies of the node's fields (cursor_name and hasglobal are the raw statement's).
    TLz_DummyNode* opt_fetch_option = nullptr;
    TLz_DummyNode* into_list = nullptr;
};
