// FormatSQL with vendor 0: T-SQL queries laid out end to end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "MssqlTestSupport.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "engine/FormatFacade.h"
#include "engine/Korvel.h"
#include "engine/LibraryEntry.h"

namespace {

TEST(MssqlScratch, Print)
{
    const char* t = std::getenv("MSSQL_SCRATCH");
    if (!t) GTEST_SKIP();
    if (std::getenv("SCRATCH_ORACLE")) {
        RegisterOracleSqlGrammar();
        std::cout << Narrow(FormatSQLTextWith(Widen8(t), 1, FormatWithFacade, "/nonexistent.ini")) << "|" << std::endl;
        return;
    }
    std::cout << Narrow(FormatMssql(Widen8(t))) << "|" << std::endl;
    TKorvel k(DbVMssql);
    k.SetSqlTextFromString(Widen8(t));
    k.Parse();
    std::cout << Narrow(k.Errors().ErrorMessages()) << std::endl;
}

}  // namespace
