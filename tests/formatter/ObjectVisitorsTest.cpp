// The object-collecting visitors over parsed Oracle and T-SQL statements: every table and column
// a statement names, in the order the text names them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OutputTestSupport.h"
#include "core/LzConsts.h"
#include "core/SourceTokenList.h"
#include "model/CustomSqlStatement.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "statements/InsertStatement.h"
#include "statements/SelectStatement.h"
#include "statements/UpdateStatement.h"
#include "model/ObjectVisitors.h"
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
    const char* statement;  // the class the classifier made
    const char* objects;    // the inspected records: kind, name and token count, in order
};

// The statement object the classifier made (naming the classes also links them into this
// program, which registers them from their own units).
const char* ClassOf(TCustomSqlStatement* s)
{
    if (dynamic_cast<TSelectSqlStatement*>(s))
        return "select";
    if (dynamic_cast<TUpdateSqlStatement*>(s))
        return "update";
    if (dynamic_cast<TInsertSqlStatement*>(s))
        return "insert";
    return "other";
}

std::string Records(const TLzInspectDBObjList& objs)
{
    std::string r;
    for (const auto& o : objs)
        r += (r.empty() ? "" : ", ") + Utf8(DBObjTypeNames(o->ObjType)) + " " + Utf8(o->ObjName) + " x" +
             std::to_string(o->ObjTokens()->Count());
    return r;
}

}  // namespace

TEST(ObjectVisitors, ListTablesAndColumnsInTextOrder)
{
    const Case cases[] = {
        {"Oracle join", DbVOracle,
         u"select e.ename, d.dname from emp e join dept d on e.deptno = d.deptno where e.sal > 10",
         "e d emp e dept d e d e", "ename dname deptno deptno sal", "select",
         "table emp x5, table dept x4, field ename x1, field dname x1, field deptno x2, field sal x1"},
        {"Oracle subquery", DbVOracle, u"select ename from emp where deptno in (select deptno from dept where loc = 'X')",
         "emp dept", "ename deptno deptno loc", "select",
         "table emp x1, table dept x1, field ename x1, field deptno x2, field loc x1"},
        {"Oracle update", DbVOracle, u"update emp set sal = sal * 2 where empno = 7", "emp", "sal sal empno", "update",
         "table emp x1, field sal x2, field empno x1"},
        {"T-SQL join", DbVMssql, u"select a.x, b.y from t1 a inner join t2 b on a.id = b.id where b.z = 1",
         "a b t1 a t2 b a b b", "x y id id z", "select",
         "table t1 x4, table t2 x5, field x x1, field y x1, field id x2, field z x1"},
        {"T-SQL insert select", DbVMssql, u"insert into t3 (c1, c2) select x, y from t1", "t3 t1", "c1 c2 x y", "insert",
         "table t3 x1, table t1 x1, field c1 x1, field c2 x1, field x x1, field y x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKorvel k(c.vendor);
        k.SetSqlTextFromString(c.sql);
        ASSERT_EQ(k.Parse(), 0) << Utf8(k.ErrorMessages());
        TCustomSqlStatement* stmt = k.SqlStatements()->GetStatement(0);
        ASSERT_NE(stmt, nullptr);
        EXPECT_STREQ(ClassOf(stmt), c.statement);
        TSourceTokenList tables(false);
        TSourceTokenList fields(false);
        TLzGetDbObjectsVisitor v;
        v.ParseTree = stmt;
        v.TableTokens = &tables;
        v.FieldTokens = &fields;
        EXPECT_EQ(v.Doit(), 0);
        EXPECT_EQ(Texts(tables), c.tables);
        EXPECT_EQ(Texts(fields), c.fields);
        stmt->InspectDBObject();
        EXPECT_EQ(Records(stmt->InspectedDBObjs()), c.objects);
    }
}
