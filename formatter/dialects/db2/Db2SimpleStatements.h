// The DB2 statements without a body: CALL, SIGNAL and RESIGNAL, OPEN, FETCH and CLOSE of a
// cursor, SET (assignments, or a statement kept as its words such as SET INTEGRITY) and the
// statements kept as their words (CONNECT, EXECUTE, PREPARE, REFRESH TABLE, TERMINATE).
#pragma once

#include "dialects/db2/Db2StmtBase.h"

class TDb2CallStmt : public TCustomDb2Stmt {
public:
    explicit TDb2CallStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void BuildSqlDesc() override;
};

class TDb2SignalStatement : public TCustomDb2Stmt {
public:
    explicit TDb2SignalStatement(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void BuildSqlDesc() override;
};

class TDb2OpenCursorStmt : public TCustomDb2Stmt {
public:
    explicit TDb2OpenCursorStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void BuildSqlDesc() override;
};

// INTO starts a line of its own, at the level of FETCH.
class TDb2FetchCursorStmt : public TCustomDb2Stmt {
public:
    explicit TDb2FetchCursorStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    // INTO and USING start lines of their own in the description too.
    void BuildSqlDesc() override;
};

class TDb2CloseCursorStmt : public TCustomDb2Stmt {
public:
    explicit TDb2CloseCursorStmt(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void BuildSqlDesc() override;
};

// SET assignments: each assignment an expression, laid out where it stands.
class TDb2SetVariableStatement : public TCustomDb2Stmt {
public:
    explicit TDb2SetVariableStatement(TDbVendor pDbVendor);
    void CreatePP() override;  // defined with its printer
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void BuildSqlDesc() override;
};

// A statement kept as its words: they are its node's raw tokens.
class TDb2DummyStmt : public TCustomDb2Stmt {
public:
    explicit TDb2DummyStmt(TDbVendor pDbVendor);
    // At the top of a script (COMMIT [WORK], CONNECT, TERMINATE) it ends at its node's ";".
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void CreatePP() override;  // defined with its printer
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void BuildSqlDesc() override;
};

// VALUES ... INTO ...: described by its words as written, walked through its tokens only; INTO
// starts a line at the level of VALUES.
class TDb2ValuesIntoStmt : public TCustomDb2Stmt {
public:
    explicit TDb2ValuesIntoStmt(TDbVendor pDbVendor);
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
};
