// What hierarchical queries, the row identities and row limits with bound
// counts answer on a live session: LEVEL, CONNECT_BY_ISLEAF and
// CONNECT_BY_ISCYCLE wherever they stand (subqueries and views included),
// ROWID of a table and of a join (ORA_ROWSCN refused), and OFFSET, FETCH and ROWNUM
// bounds written as expressions over binds.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"

#include <utility>
#include <vector>

using namespace oradb;

namespace {

class HierarchyLimitAnswersTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    for (const char* sql : {"CREATE TABLE node (id NUMBER, parent NUMBER, name VARCHAR2(10))", "INSERT INTO node VALUES (1, NULL, 'root')",
                            "INSERT INTO node VALUES (2, 1, 'b')", "INSERT INTO node VALUES (3, 1, 'a')",
                            "INSERT INTO node VALUES (4, 2, 'b1')", "INSERT INTO node VALUES (5, 3, 'a1')",
                            "CREATE TABLE dept (id NUMBER, dname VARCHAR2(10))", "INSERT INTO dept VALUES (10, 'x')",
                            "INSERT INTO dept VALUES (20, 'y')", "CREATE TABLE emp (id NUMBER, dept NUMBER)",
                            "INSERT INTO emp VALUES (1, 10)", "INSERT INTO emp VALUES (2, 10)", "INSERT INTO emp VALUES (3, 20)"})
      s->ExecSQL(QString::fromUtf8(sql));
  }

  using Binds = std::vector<std::pair<const char*, qint64>>;

  // Every row as its fields joined by "|", rows joined by "/"; or the error's code.
  QString result(const char* sql, const Binds& binds = {}) {
    try {
      TOraQuery q;
      q.SetSession(s.get());
      q.SetSQLText(QString::fromUtf8(sql));
      for (const auto& [name, value] : binds) q.ParamByName(QString::fromLatin1(name))->SetAsInteger(value);
      q.Open();
      QStringList out;
      for (; !q.Eof(); q.Next()) {
        QStringList fields;
        for (int i = 0; i < q.FieldCount(); ++i) fields << (q.Fields(i)->IsNull() ? QStringLiteral("~") : q.Fields(i)->AsString());
        out << fields.join(u'|');
      }
      return out.join(u'/');
    } catch (const EOraError& e) {
      return QStringLiteral("ORA-%1").arg(e.ErrorCode());
    }
  }

  std::unique_ptr<TOraSession> s;
};

struct Case {
  const char* sql;
  const char* expected;
};

TEST_F(HierarchyLimitAnswersTest, TheHierarchysPseudoColumnsWhereverTheyStand) {
  s->ExecSQL(QStringLiteral("CREATE VIEW tree AS SELECT LEVEL depth, CONNECT_BY_ISLEAF leaf, name FROM node "
                            "START WITH parent IS NULL CONNECT BY PRIOR id = parent"));
  const Case cases[] = {
      {"SELECT name, LEVEL, CONNECT_BY_ISLEAF FROM node START WITH id = 1 CONNECT BY PRIOR id = parent ORDER BY name",
       "a|2|0/a1|3|1/b|2|0/b1|3|1/root|1|0"},
      {"SELECT name FROM node WHERE LEVEL = 2 AND CONNECT_BY_ISLEAF = 0 CONNECT BY PRIOR id = parent START WITH id = 1 ORDER BY name",
       "a/b"},
      {"SELECT name FROM node START WITH id = 1 CONNECT BY PRIOR id = parent AND LEVEL <= 2 ORDER BY CONNECT_BY_ISLEAF, LEVEL DESC, name",
       "root/a/b"},
      {"SELECT COUNT(*) FROM node WHERE id IN (SELECT id FROM node WHERE CONNECT_BY_ISLEAF = 1 START WITH id = 2 "
       "CONNECT BY PRIOR id = parent)",
       "1"},
      {"SELECT name, depth, leaf FROM tree WHERE depth > 1 ORDER BY name", "a|2|0/a1|3|1/b|2|0/b1|3|1"},
      {"SELECT MAX(LEVEL) FROM node CONNECT BY PRIOR id = parent", "3"},
      // a name like a pseudo-column that is none: a quoted alias, read back from a query in FROM
      {"SELECT \"LEVEL\" FROM (SELECT id \"LEVEL\" FROM node) WHERE \"LEVEL\" > 3 ORDER BY 1", "4/5"},
      // LEVEL in a block without CONNECT BY, a subquery's own or one within a hierarchical block
      {"SELECT (SELECT MAX(LEVEL) FROM dual) FROM dual", "ORA-1788"},
      {"SELECT name FROM node WHERE id IN (SELECT LEVEL FROM dual) START WITH id = 1 CONNECT BY PRIOR id = parent", "ORA-1788"},
      {"SELECT LEVEL FROM dual", "ORA-1788"},
      // the server answers these; the engine refuses them as it did
      {"SELECT name FROM node CONNECT BY LEVEL", "ORA-920"},
  };
  for (const Case& c : cases) EXPECT_EQ(result(c.sql), QString::fromUtf8(c.expected)) << c.sql;
}

// CONNECT_BY_ISCYCLE under NOCYCLE: 1 on a row one of whose children is also
// its ancestor (or itself), else 0. Each row is an edge walked from src to dst.
TEST_F(HierarchyLimitAnswersTest, CyclesAreToldUnderNocycle) {
  for (const char* sql : {"CREATE TABLE edge (src NUMBER, dst NUMBER)", "INSERT INTO edge VALUES (1, 1)",  // a self-cycle
                          "INSERT INTO edge VALUES (10, 11)", "INSERT INTO edge VALUES (11, 10)",      // a two-node cycle
                          "INSERT INTO edge VALUES (20, 21)", "INSERT INTO edge VALUES (21, 22)",      // a cycle below the root
                          "INSERT INTO edge VALUES (22, 23)", "INSERT INTO edge VALUES (23, 21)",
                          "INSERT INTO edge VALUES (40, 41)", "INSERT INTO edge VALUES (40, 42)",      // no cycle
                          "INSERT INTO edge VALUES (41, 43)"})
    s->ExecSQL(QString::fromUtf8(sql));
  s->ExecSQL(QStringLiteral("CREATE VIEW loops AS SELECT src, CONNECT_BY_ISCYCLE looped FROM edge "
                            "START WITH src IN (10, 40) CONNECT BY NOCYCLE PRIOR dst = src"));
  const char* walk = " CONNECT BY NOCYCLE PRIOR dst = src";
  const Case cases[] = {
      {"SELECT src, LEVEL, CONNECT_BY_ISCYCLE FROM edge START WITH src = 1 %1", "1|1|1"},
      {"SELECT src, LEVEL, CONNECT_BY_ISCYCLE FROM edge START WITH src = 10 %1 ORDER BY LEVEL", "10|1|0/11|2|1"},
      {"SELECT src, LEVEL, CONNECT_BY_ISCYCLE FROM edge START WITH src = 20 %1 ORDER BY LEVEL", "20|1|0/21|2|0/22|3|1"},
      {"SELECT src, dst, LEVEL, CONNECT_BY_ISCYCLE c FROM edge START WITH src IN (1, 40) %1 ORDER BY src, dst",
       "1|1|1|1/40|41|1|0/40|42|1|0/41|43|2|0"},
      {"SELECT src FROM edge WHERE CONNECT_BY_ISCYCLE = 1 START WITH src IN (10, 20, 40) %1 ORDER BY src", "11/22"},
      {"SELECT src FROM edge START WITH src = 20 %1 ORDER BY CONNECT_BY_ISCYCLE DESC, src", "22/20/21"},
      {"SELECT SYS_CONNECT_BY_PATH(src, '/'), CONNECT_BY_ISCYCLE FROM edge WHERE LEVEL > 2 START WITH src = 20 %1", "/20/21/22|1"},
      {"SELECT DECODE(CONNECT_BY_ISCYCLE, 1, 'loop', 'ok'), CONNECT_BY_ISCYCLE + 1 FROM edge START WITH src = 1 %1", "loop|2"},
      {"SELECT COUNT(*) FROM edge WHERE src IN (SELECT src FROM edge WHERE CONNECT_BY_ISCYCLE = 0 START WITH src = 40 %1)", "3"},
      {"SELECT src, looped FROM loops ORDER BY src", "10|0/11|1/40|0/40|0/41|0"},
      // only a walk that leaves loops out tells them
      {"SELECT src, CONNECT_BY_ISCYCLE FROM edge START WITH src = 40 CONNECT BY PRIOR dst = src", "ORA-30930"},
      {"SELECT CONNECT_BY_ISCYCLE FROM dual", "ORA-30930"},
      {"SELECT src FROM edge WHERE src IN (SELECT CONNECT_BY_ISCYCLE FROM dual) START WITH src = 40 %1", "ORA-30930"},
  };
  for (const Case& c : cases) {
    const QByteArray sql = QString::fromUtf8(c.sql).replace(QStringLiteral(" %1"), QString::fromUtf8(walk)).toUtf8();
    EXPECT_EQ(result(sql.constData()), QString::fromUtf8(c.expected)) << c.sql;
  }
}

// A lone pseudo-column the engine answers with a call is headed by its name.
TEST_F(HierarchyLimitAnswersTest, LonePseudoColumnsAreHeadedByTheirNames) {
  TOraQuery q;
  q.SetSession(s.get());
  q.SetSQLText(QStringLiteral("SELECT SYSDATE, systimestamp, User, ROWNUM, \"ID\", UID, LEVEL FROM node CONNECT BY PRIOR id = parent"));
  q.Open();
  QStringList names;
  for (int i = 0; i < q.FieldCount(); ++i) names << q.Fields(i)->FieldName();
  EXPECT_EQ(names.join(u' '), QStringLiteral("SYSDATE SYSTIMESTAMP USER ROWNUM ID UID LEVEL"));
}

TEST_F(HierarchyLimitAnswersTest, RowIdentitiesOfTablesAndJoins) {
  const Case cases[] = {
      {"SELECT name FROM node WHERE ROWID IN (SELECT ROWID FROM node WHERE id <= 2) ORDER BY name", "b/root"},
      {"SELECT COUNT(DISTINCT n.ROWID) FROM node n", "5"},
      {"SELECT COUNT(DISTINCT e.ROWID), COUNT(DISTINCT d.ROWID) FROM emp e JOIN dept d ON e.dept = d.id", "3|2"},
      {"SELECT COUNT(*) FROM emp e, dept d WHERE e.dept = d.id AND e.ROWID = e.ROWID", "3"},
      // The engine keeps no change number of a row: ORA_ROWSCN is refused as such, a quoted name is a column's.
      {"SELECT COUNT(ORA_ROWSCN) FROM emp", "ORA-3001"},
      {"SELECT e.ora_rowscn FROM emp e JOIN dept d ON e.dept = d.id", "ORA-3001"},
      {"SELECT id FROM node WHERE ORA_ROWSCN > 0 START WITH id = 1 CONNECT BY PRIOR id = parent", "ORA-3001"},
      {"SELECT \"ORA_ROWSCN\" FROM emp", "ORA-904"},
  };
  for (const Case& c : cases) EXPECT_EQ(result(c.sql), QString::fromUtf8(c.expected)) << c.sql;
}

TEST_F(HierarchyLimitAnswersTest, RowLimitsCountedByBoundExpressions) {
  const struct {
    const char* sql;
    Binds binds;
    const char* expected;
  } cases[] = {
      {"SELECT id FROM node ORDER BY id OFFSET :a * 2 ROWS FETCH NEXT :n + 1 ROWS ONLY", {{"a", 1}, {"n", 1}}, "3/4"},
      {"SELECT id FROM node ORDER BY id FETCH FIRST :n - 3 ROWS ONLY", {{"n", 2}}, ""},
      {"SELECT id FROM node ORDER BY id FETCH FIRST :p * 10 PERCENT ROWS ONLY", {{"p", 4}}, "1/2"},
      {"SELECT id FROM node WHERE ROWNUM <= :n - 1", {{"n", 3}}, "1/2"},
      {"SELECT id FROM node WHERE :n + 1 > ROWNUM ORDER BY id DESC", {{"n", 2}}, "2/1"},
      {"SELECT COUNT(*) FROM (SELECT name FROM node WHERE ROWNUM <= :n * 2 START WITH id = 1 CONNECT BY PRIOR id = parent)", {{"n", 2}}, "4"},
  };
  for (const auto& c : cases) EXPECT_EQ(result(c.sql, c.binds), QString::fromUtf8(c.expected)) << c.sql;
}

}  // namespace
