// FormatSQL with vendor 0: T-SQL queries laid out end to end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "MssqlTestSupport.h"

namespace {

TEST(MssqlScratch, Print)
{
    const char* t = std::getenv("MSSQL_SCRATCH");
    if (!t) GTEST_SKIP();
    std::cout << Narrow(FormatMssql(Widen8(t))) << std::endl;
}

}  // namespace
