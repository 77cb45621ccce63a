#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "MssqlTestSupport.h"

TEST(MssqlProbe, Print)
{
    const char* f = std::getenv("TSQL3_PROBE");
    if (!f) GTEST_SKIP();
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t end = all.find("\n@@@@\n", pos);
        std::string one = all.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? all.size() : end + 6;
        const std::u16string once = FormatMssql(Widen8(one));
        const std::u16string twice = FormatMssql(once);
        std::cout << "=== IN:\n" << one << "\n--- OUT:\n" << Narrow(once) << (twice == once ? "" : "\n!!! NOT IDEMPOTENT:\n" + Narrow(twice)) << "\n";
    }
}
