// The printers of the data-change statements: DELETE, UPDATE, INSERT and MERGE. Each writes its
// clause keywords in a column at the left margin (six characters wide, eleven for DELETE FROM
// and INSERT INTO), aligned by the statement's keyword option, each clause body after the column
// and a blank with its later lines under its first character. DELETE, UPDATE and INSERT put the
// WITH clause in front; all four end with the statement's semicolon. Each is made once by its
// statement's CreatePP and owned by it.
#pragma once

#include <string>

#include "printers/PrinterSupport.h"
#include "statements/DeleteStatement.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/UpdateStatement.h"

class TDeleteSqlStatementPP : public TStatementPP<TDeleteSqlStatement> {
public:
    explicit TDeleteSqlStatementPP(TDeleteSqlStatement* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TDeleteSqlStatement& st) override;

private:
    std::u16string HeadText(TDeleteSqlStatement& st, int& width);
};

class TUpdateSqlStatementPP : public TStatementPP<TUpdateSqlStatement> {
public:
    explicit TUpdateSqlStatementPP(TUpdateSqlStatement* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TUpdateSqlStatement& st) override;
};

class TInsertSqlStatementPP : public TStatementPP<TInsertSqlStatement> {
public:
    explicit TInsertSqlStatementPP(TInsertSqlStatement* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TInsertSqlStatement& st) override;

private:
    void AddValues(std::u16string& s, TInsertSqlStatement& st, int width);
};

class TMergeSqlStatementPP : public TStatementPP<TMergeSqlStatement> {
public:
    explicit TMergeSqlStatementPP(TMergeSqlStatement* AOwner) : TStatementPP(AOwner) {}

protected:
    std::u16string PrintParsed(TMergeSqlStatement& st) override;

private:
    void AddMatchedArm(std::u16string& s, TMergeSqlStatement& st);
    void AddNotMatchedArm(std::u16string& s, TMergeSqlStatement& st);
};
