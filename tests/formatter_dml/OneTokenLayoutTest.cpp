// Fields and constants of one token are placed without layout runs of their own. Formatting
// with and without that must give the same text at every line width and list layout: a token
// too wide for a narrow line, a token after a comment, a list item of a name or a constant,
// dotted names whose first part alone would fit, constants inside calls and conditions.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DmlTestSupport.h"
#include "core/LayoutNodeEngine.h"

namespace {

const char16_t* const kScript =
    u"insert into customers (customer_id, name, city, created_on, balance) values (1, 'O''Brien', 'Kraków', "
    u"to_date('2024-01-01', 'YYYY-MM-DD'), 1.25);\n"
    u"insert into t (a, b, c, d) values ('a string longer than the narrowest of the widths', -5, :bind, null);\n"
    u"insert into t (a, -- why\n b, /* two\n lines */ c) values (1, -- one\n 2, /* two */ 3);\n"
    u"insert into t values (sysdate, 12345678901234567890, 'x', q'[quoted]', n'nat', date '2024-01-01');\n"
    u"insert into s.t (s.t.a, b) values (default, 'b');\n"
    u"select a, b c, x.y, 1, 'lit', max(z), count(*), -1 from t where a = 1 and b in (1, 2, 'three') and c = "
    u"'a rather long constant for a narrow line';\n"
    u"select s.shipment_id, s.order_id, s.carrier_code, shipments.weight_in_kilograms from shipments s;\n"
    u"insert into shipments (shipments.carrier_code, weight_in_kilograms) values (s.carrier_code, 1);\n"
    u"update t set a = 1, b = 'two', c = d where e = 5;\n"
    u"merge into t using s on (t.id = s.id) when matched then update set t.v = 0 when not matched then insert "
    u"(id, v) values (1, 'new');\n"
    u"delete from t where a = 'x' or b = 2;\n";

struct Layout {
    const char* name;
    std::function<void(TLzFmtOpt&)> set;
};

// Formats with the current options, placing one-token nodes without runs or not.
std::u16string Formatted(bool placing)
{
    TLzLayoutEngine::SetPlacingWithoutRuns(placing);
    std::u16string answer = FormatWithCurrentOptions(kScript);
    TLzLayoutEngine::SetPlacingWithoutRuns(true);
    return answer;
}

TEST(OneTokenLayout, PlacedWithoutRunsAsTheRunsWouldPlaceThem)
{
    const Layout layouts[] = {
        {"defaults", [](TLzFmtOpt&) {}},
        {"lists wrapped",
         [](TLzFmtOpt& o) {
             o.SetInsert_Columnlist_Style(asWrapped);
             o.SetInsert_Valuelist_Style(asWrapped);
             o.SetSelect_Columnlist_Style(asWrapped);
             o.SetUpdate_Columnlist_Style(asWrapped);
         }},
        {"commas first",
         [](TLzFmtOpt& o) {
             o.SetSelect_Columnlist_Comma(lfbeforeCommaWithSpace);
             o.SetDefaultCommaOption(lfBeforeComma);
         }},
        {"two items a line, parentheses on their own lines",
         [](TLzFmtOpt& o) {
             o.SetInsert_Columns_Per_line(2);
             o.SetInsert_Parenthesis_in_separate_line(true);
         }},
        {"call arguments stacked", [](TLzFmtOpt& o) { o.SetFunctionCall_Parameters_Style(asStacked); }},
    };
    const int widths[] = {10, 12, 14, 16, 18, 20, 24, 28, 32, 40, 50, 60, 80, 100, 140, 999};
    for (const Layout& layout : layouts)
        for (const int width : widths) {
            SCOPED_TRACE(std::string(layout.name) + ", width " + std::to_string(width));
            GlobalFmtOpt->InitDefaultConfig();
            layout.set(*GlobalFmtOpt);
            GlobalFmtOpt->SetLineWidth(width);
            const std::u16string placed = Formatted(true);
            ASSERT_NE(placed, NotValid(kScript)) << FormatErrors(kScript);
            EXPECT_EQ(Utf8(placed), Utf8(Formatted(false)));
        }
    GlobalFmtOpt->InitDefaultConfig();
}

}  // namespace
