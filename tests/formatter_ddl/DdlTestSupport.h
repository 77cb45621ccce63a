// Formatting CREATE TABLE and ALTER TABLE through the library entry: the query test support, and
// the DDL statement classes named so that a test program linking the static library has them
// registered.
#pragma once

#include "SelectTestSupport.h"
#include "engine/Korvel.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateTableStatement.h"

// Reads a text with the facade and parses its first statement.
struct ParsedDdl {
    explicit ParsedDdl(const std::u16string& text) : korvel(DbVOracle)
    {
        korvel.SetSqlTextFromString(text);
        korvel.GetRawSqlStatements();
        stmt = korvel.SqlStatements()->GetStatement(0);
        if (stmt)
            result = stmt->Parse();
    }
    template <typename T>
    T* As() const
    {
        return dynamic_cast<T*>(stmt);
    }
    TKorvel korvel;
    TCustomSqlStatement* stmt = nullptr;
    int result = -1;
};
