// The T-SQL statistics statements and DROP of the object kinds kept as their words: UPDATE
// STATISTICS and DROP kind ... are their solid raw tokens (TMssqlRawTokenStatement); CREATE
// STATISTICS is taken apart by the grammar and builds no model of its own.
#pragma once

#include "dialects/mssql/MssqlBlockStatements.h"

class TLz_Attr;
class TLz_List;

// A statement written as its raw tokens: blanks, line breaks and comments passed over, one blank
// between two tokens (none around a dot), ending at the first ";".
class TMssqlRawTokenStatement : public TMssqlStatement {
public:
    TMssqlRawTokenStatement(TDbVendor pDbVendor, TSqlStatementType type, TNodeTag tag);
    // A final ";" among the raw tokens becomes the statement's.
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    // Every raw token but a ";", blanks and comments included.
    void Iterate(TLzVisitorAbs* pVisitor) override;

private:
    std::u16string Text(bool pretty);
};

class TMssqlDropDbObject : public TMssqlRawTokenStatement {
public:
    explicit TMssqlDropDbObject(TDbVendor pDbVendor);
};

class TMssqlUpdateStatistics : public TMssqlRawTokenStatement {
public:
    explicit TMssqlUpdateStatistics(TDbVendor pDbVendor);
    // Without the table's name, or with parentheses that do not close, it is not read.
    int DoCheckSyntax() override;
    // Its WITH options on a line of their own.
    void ppv3_linebreak() override;
};

class TMssqlCreateStatistics : public TMssqlStatement {
public:
    explicit TMssqlCreateStatistics(TDbVendor pDbVendor);
    // Records and marks nothing: -1 always, which is no error; the statement is still laid out.
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override {}

    // The parts of the root (which must be set).
    TLz_Attr* statistics_name() const;
    TLz_Attr* table_name() const;
    TLz_List* _lstColumnlist() const;
    TLz_Node* filter_predicate() const;
};

// Names the classes so a program that links the static library registers them.
void RegisterMssqlStatistics();
