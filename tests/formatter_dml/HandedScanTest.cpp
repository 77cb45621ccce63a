// A node whose last act is its only child's layout over the node's own range takes the child's
// line-width scan as its own when that scan broke nothing and no mark moved since (expressions
// around names, calls and subqueries; fields around their values; tables, joins and join lists
// around their last parts). Formatting with and without that must give the same text at every
// line width and list layout: names and calls that do not fit a narrow line, a field shifted to
// a new line after its value was scanned, comments inside a dotted name, subqueries as fields
// and operands, tables with and without aliases and clauses.
#include <gtest/gtest.h>

#include <string>

#include "DmlTestSupport.h"
#include "tree/LayoutNodeEngine.h"

namespace {

const char16_t* const kHandedScanScript =
    u"select s.customers.customer_id, c.name, nvl(c.city, 'none'), upper(c.a_rather_long_column_name), "
    u"(select max(o.total) from orders o where o.customer_id = c.customer_id), t.x.y.z, c.\"Quoted Name\" "
    u"from sales.customers c where c.customer_id = s.customer_id and exists (select 1 from d.dual) "
    u"and c.b in (select x.a from x) or c.some_long_table_alias.some_long_column_name is null;\n"
    u"select a.b, -- why\n c.d, e /* two\n lines */ . f, g.h(1, 2).i, cast(j.k as number(10, 2)) from t;\n"
    u"insert into s.t (s.t.a, b, c) values (lower(x.y), to_date('2024-01-01', 'YYYY-MM-DD'), q.seq.nextval);\n"
    u"insert into t (a, b) select u.a, count(u.b) from u group by u.a order by u.a;\n"
    u"update t set t.a = s.b, c = trunc(sysdate) where t.id = (select s.id from s where s.k = t.k);\n"
    u"merge into t using s on (t.id = s.id) when matched then update set t.v = s.v when not matched then insert "
    u"(id, v) values (s.id, s.v);\n"
    u"delete from t where t.a = x.pkg.f(t.b) or t.b = 2;\n"
    u"select 1 from some_schema.a_long_table_name, t2, (select 2 from dual) where 1 = 1;\n"
    u"select * from s.t1 join t2 on t1.id = t2.id left outer join s.t3 on t3.id = t2.id cross join t4;\n"
    u"select x from t sample (10), u partition (p1), v as of timestamp (systimestamp);\n";

TEST(HandedScan, TakenAsTheNodesOwnScanWouldFindIt)
{
    ExpectSameTextWithShortcutOnAndOff(kHandedScanScript, &TLzLayoutEngine::SetTakingHandedScans);
}

}  // namespace
