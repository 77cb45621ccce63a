// The object-collecting visitors over parsed Oracle and T-SQL statements: every table and column
// a statement names, in the order the text names them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OutputTestSupport.h"
#include "core/SourceTokenList.h"
#include "engine/CustomSqlStatement.h"
#include "engine/Korvel.h"
#include "engine/StatementList.h"
#include "tree/ObjectVisitors.h"
#include "tree/TreeVisitors.h"

namespace {

std::string Texts(const TSourceTokenList& list)
{
    std::string r;
    for (int i = 0; i < list.Count(); ++i)
        r += (i ? " " : "") + Utf8(std::u16string(list.GetItem(i)->AsText()));
    return r;
}

struct Case {
    const char* name;
    TDbVendor vendor;
    const char16_t* sql;
    const char* tables;  // table and alias tokens, in text order
    const char* fields;  // field tokens, in text order
    const char* objects; // the inspected records "kind:name" in order
};

std::string Records(const TLzInspectDBObjList& objs)
{
    std::string r;
    for (const auto& o : objs)
        r += (r.empty() ? "" : " ") + std::to_string(o->ObjType) + ":" + Utf8(o->ObjName);
    return r;
}

}  // namespace

TEST(ObjectVisitors, ListTablesAndColumnsInTextOrder)
{
    const std::string t = std::to_string(ttObjTable) + ":";
    const std::string f = std::to_string(ttObjField) + ":";
    const Case cases[] = {
        {"Oracle join", DbVOracle,
         u"select e.ename, d.dname from emp e join dept d on e.deptno = d.deptno where e.sal > 10",
         "e d emp e dept d e d e", "ename dname deptno deptno sal", ""},
        {"Oracle subquery", DbVOracle, u"select ename from emp where deptno in (select deptno from dept where loc = 'X')",
         "emp dept", "ename deptno deptno loc", ""},
        {"Oracle update", DbVOracle, u"update emp set sal = sal * 2 where empno = 7", "emp", "sal sal empno", ""},
        {"T-SQL join", DbVMssql, u"select a.x, b.y from t1 a inner join t2 b on a.id = b.id where b.z = 1",
         "a b t1 a t2 b a b b", "x y id id z", ""},
        {"T-SQL insert select", DbVMssql, u"insert into t3 (c1, c2) select x, y from t1", "t3 t1", "c1 c2 x y", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKorvel k(c.vendor);
        k.SetSqlTextFromString(c.sql);
        ASSERT_EQ(k.Parse(), 0) << Utf8(k.ErrorMessages());
        TCustomSqlStatement* stmt = k.SqlStatements()->GetStatement(0);
        ASSERT_NE(stmt, nullptr);
        TSourceTokenList tables(false);
        TSourceTokenList fields(false);
        TLzGetDbObjectsVisitor v;
        v.ParseTree = stmt;
        v.TableTokens = &tables;
        v.FieldTokens = &fields;
        EXPECT_EQ(v.Doit(), 0);
        EXPECT_EQ(Texts(tables), c.tables);
        EXPECT_EQ(Texts(fields), c.fields);
    }
}
