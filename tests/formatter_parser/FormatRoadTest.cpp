// Long and deep statements through the whole formatting road, through the built library as the
// program loads it: they are answered, formatted or marked not valid, and never crash.
#include <gtest/gtest.h>

#include "support/TidewellLibrary.h"

#include <cstdint>
#include <string>

namespace {


bool MarkedNotValid(const std::u16string& out) { return out.rfind(u"-- not a valid SQL clause", 0) == 0; }

TEST(FormatRoad, LongAndDeepStatementsAreAnswered)
{
    TidewellLibrary lib(TIDEWELL_LIBRARY);
    ASSERT_TRUE(lib.Loaded());
    std::u16string ors = u"SELECT 1 FROM t WHERE a0 = 0";
    for (int i = 1; i < 10000; ++i)
        ors += u" OR a = " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    const std::u16string out = lib.Format(ors);
    EXPECT_NE(out.find(u"a0 = 0"), std::u16string::npos);

    const std::u16string parens =
        u"SELECT 1 FROM t WHERE " + std::u16string(2000, u'(') + u"a = 1" + std::u16string(2000, u')');
    EXPECT_TRUE(MarkedNotValid(lib.Format(parens)));
}

TEST(FormatRoad, QueriesOfTheGrammarAreFormatted)
{
    TidewellLibrary lib(TIDEWELL_LIBRARY);
    ASSERT_TRUE(lib.Loaded());
    for (const char16_t* text :
         {u"select a, count(*) over (partition by b) from t left join u on t.x = u.x where a in (1, 2) "
          u"group by a order by 1",
          u"with x as (select 1 a from dual) select a from x", u"select a from t for update nowait"})
        EXPECT_FALSE(MarkedNotValid(lib.Format(text)));
}

}  // namespace
