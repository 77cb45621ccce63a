#include <gtest/gtest.h>
#include <iostream>
#include "SelectTestSupport.h"
#include "statements/DeleteStatement.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/UpdateStatement.h"
TEST(DmlProbe, Print)
{
    TInsertSqlStatement keep(DbVOracle);
    TUpdateSqlStatement k2(DbVOracle);
    TDeleteSqlStatement k3(DbVOracle);
    TMergeSqlStatement k4(DbVOracle);
    const char16_t* cases[] = {
        u"insert into t (a, b) values (1, 2)",
        u"insert into t values (1, 'x')",
        u"insert into t select a, b from u where c = 1",
        u"insert all into t (a) values (1) into u select * from dual",
        u"insert first when x > 1 then into t values (x) else into u values (y) select x, y from s",
        u"update emp e set sal = sal * 1.1, comm = 0 where deptno = 10",
        u"delete from emp where empno = 1",
        u"update t set a = 1 where current of c1",
        u"update t set a = 1 where /* c */ b = 2 and c = 3",
        u"delete t where b = 2 returning a into :x",
        u"merge into t a using (select * from s) b on (a.id = b.id) when not matched then insert (id) values (b.id) when matched then update set a.x = b.x where a.y = 1 delete where a.z = 0",
        u"merge into t using s on (t.id = s.id) when matched then update set t.a = s.a when not matched then insert (id, a) values (s.id, s.a)",
    };
    for (const char16_t* c : cases)
        std::cout << Utf8(FormatOracle(c)) << "\n----\n";
}
