// A line-width scan from a node's start that finds every token fitting walks its range the lean
// way and gives the answer of the full scan; at the first token that does not fit the full scan
// takes the range over. Formatting with and without the lean walk must give the same text at
// every line width and list layout: short statements whose scans all fit, names and calls too
// wide for a narrow line, dotted names, comments and quoted texts inside a line, texts wider
// than a line, chains of operators whose links hand their scans on, and a statement long enough
// to keep spans.
#include <gtest/gtest.h>

#include <string>

#include "DmlTestSupport.h"
#include "tree/LayoutNodeEngine.h"

namespace {

std::u16string LeanScanScript()
{
    std::u16string longList;
    for (int i = 0; i < 60; ++i)
        longList += (i ? u", c" : u"c") + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
    return u"select a, b from t where c = 1;\n"
           u"select s.customers.customer_id, nvl(c.city, 'none') from sales.customers c where c.id = s.id;\n"
           u"select a /* note */ . b, 'a text rather wider than the narrowest of the lines' x from t;\n"
           u"select a -- why\n, b from t where x = 1 and y = 2 or z = 3 and w between 1 and 2;\n"
           u"insert into t (a, b, c) values (1, upper('x'), to_date('2024-01-01', 'YYYY-MM-DD'));\n"
           u"update t set a = a + b * c - d / e where id in (select id from u where u.k = t.k);\n"
           u"delete from t where t.a = x.pkg.f(t.b, t.c, t.d) or t.b = 2;\n"
           u"select aa + bb - cc + dd * ee + ff - gg + hh + ii - jj + kk x, p || q || r || s || t y from t;\n"
           u"select " + longList + u" from t;\n";
}

TEST(LeanScan, GivesTheFullScansText)
{
    ExpectSameTextWithShortcutOnAndOff(LeanScanScript(), &TLzLayoutEngine::SetTakingLeanScans);
}

}  // namespace
