// A line-width scan steps over an inner range an earlier scan measured whole and found fitting,
// while no layout mark changed since. Formatting with and without that must give the same text at
// every line width and list layout: deep nestings of parentheses around operators, calls, CASE
// arms, a subquery and comments, long enough that the inner levels are stepped over and narrow
// enough that the outer ones break.
#include <gtest/gtest.h>

#include <string>

#include "DmlTestSupport.h"
#include "tree/LayoutNodeEngine.h"

namespace {

std::u16string Nested(int depth, const std::u16string& open, const std::u16string& inner, const std::u16string& close)
{
    std::u16string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    s += inner;
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

std::u16string WrapSpanScript()
{
    return u"select " + Nested(100, u"(", u"1", u")") + u" x from dual;\n" +
           u"select " + Nested(40, u"c1 + (", u"c2 /* inner\n note */ * 3", u") - 2") + u" y from t;\n" +
           u"select " + Nested(30, u"nvl(a, ", u"case when b = 1 then 'x' else 'y' end", u")") + u" z from t;\n" +
           u"update t set v = " + Nested(30, u"(w * ", u"(select max(q) from u where u.id = t.id)", u")") +
           u" where " + Nested(25, u"(a = 1 or ", u"b -- trailing\n= 2", u")") + u";\n";
}

TEST(WrapSpan, SteppedOverAsTheScanOfEachTokenWouldFindIt)
{
    ExpectSameTextWithShortcutOnAndOff(WrapSpanScript(), &TLzLayoutEngine::SetSteppingOverSpans);
}

}  // namespace
