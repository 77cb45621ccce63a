// Fields and constants of one token are placed without layout runs of their own. Formatting
// with and without that must give the same text at every line width and list layout: a token
// too wide for a narrow line, a token after a comment, a list item of a name or a constant,
// dotted names whose first part alone would fit, constants inside calls and conditions.
#include <gtest/gtest.h>

#include <string>

#include "DmlTestSupport.h"
#include "tree/LayoutNodeEngine.h"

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

TEST(OneTokenLayout, PlacedWithoutRunsAsTheRunsWouldPlaceThem)
{
    ExpectSameTextWithShortcutOnAndOff(kScript, &TLzLayoutEngine::SetPlacingWithoutRuns);
}

}  // namespace
