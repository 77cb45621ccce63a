#include <gtest/gtest.h>

#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"

TEST(PlsqlScratch, Show)
{
    for (const char16_t* t : {u"BEGIN x(1,2 := 3; END;", u"BEGIN\n  EXECUTE IMMEDIATE 'alter  session set x=1' INTO v USING IN p, OUT q;\n END;",
                              u"BEGIN select 1 into x from dual; EXECUTE IMMEDIATE 'x' ; NULL; EXCEPTION WHEN OTHERS THEN NULL; END;",
                              u"BEGIN x := 1; EXCEPTION WHEN OTHERS THEN NULL; END;"}) {
        std::cout << "----\n" << Utf8(FormatOracle(t)) << "\n";
        ParsedUnit u(t);
        if (u.unit)
            std::cout << "check " << u.checkResult << " parse " << u.parseResult << "\n" << ErrorText(*u.unit);
    }
}
