// The Service Broker statements read whole: BEGIN DIALOG (its FROM, TO and ON CONTRACT parts and
// its options each on a line of their own), SEND ON CONVERSATION (MESSAGE TYPE on a line of its
// own) and END CONVERSATION (one line). None records a model or marks a name.
#pragma once

#include <string>

#include "dialects/mssql/MssqlBlockStatements.h"

class TMssqlBeginDialog : public TMssqlStatement {
public:
    explicit TMssqlBeginDialog(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;
    void ppv3_subnodes() override;

private:
    std::u16string Text(bool pretty);
};

class TMssqlSendOnConversation : public TMssqlStatement {
public:
    explicit TMssqlSendOnConversation(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;
    void ppv3_linebreak() override;

private:
    std::u16string Text(bool pretty);
};

class TMssqlEndConversation : public TMssqlStatement {
public:
    explicit TMssqlEndConversation(TDbVendor pDbVendor);
    int DoParseStatement(TCustomSqlStatement* pSql) override;
    void BuildSqlDesc() override;
    std::u16string GetAsPrettyText() override;
    void Iterate(TLzVisitorAbs* pVisitor) override;

private:
    std::u16string Text(bool pretty);
};

// Names the classes so a program that links the static library registers them.
void RegisterMssqlBrokerStatements();
