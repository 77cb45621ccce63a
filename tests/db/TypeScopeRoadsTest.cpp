// Which row sources a name is read from, found with the query blocks and
// the written table the grammar's reading places (the outline road) and with
// those the brackets and words give (the token road): the same conversions,
// or the same error at the same offset, by either road, for nested blocks
// (one alias at two depths), UPDATE and DELETE (their target, correlated
// subqueries), WITH queries and the clauses after a set operation.
#include "db/ExpressionPlaces.h"
#include "db/ExpressionTypes.h"
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace oradb;

namespace type_scope_roads {

// EMP (ENAME VARCHAR2, CODE CHAR, EMPNO NUMBER, HIRED DATE, SPELL INTERVAL
// DAY TO SECOND) and DEPT (DEPTNO NUMBER, DNAME CHAR, TAG VARCHAR2).
TranslateOptions Shapes() {
  TranslateOptions o;
  o.tableShape = [](const QString&, const QString& table) -> std::optional<TableShape> {
    TableShape s;
    s.table = table.toUpper();
    if (s.table == u"EMP")
      s.columns = {{"ENAME", "VARCHAR2(20)"}, {"CODE", "CHAR(4)"}, {"EMPNO", "NUMBER(4)"}, {"HIRED", "DATE"}, {"SPELL", "INTERVAL DAY TO SECOND"}};
    else if (s.table == u"DEPT")
      s.columns = {{"DEPTNO", "NUMBER(2)"}, {"DNAME", "CHAR(10)"}, {"TAG", "VARCHAR2(10)"}};
    else
      return std::nullopt;
    return s;
  };
  return o;
}

// What the pass found over this file's tables, or the error.
std::string Found(const QString& sql, bool byOutline) { return roads_test::ConversionsFound(sql, byOutline, Shapes()); }

TEST(TypeScopeRoads, BothRoadsReadNamesFromTheSameRowSources) {
  struct Case {
    const char* sql;
    const char* part;  // in what both roads find
  };
  const std::vector<Case> cases = {
      // one alias at two depths: each name reads the nearest block's source
      {"SELECT 1 FROM emp e WHERE EXISTS (SELECT 1 FROM dept e WHERE e.tag = e.dname) AND e.hired = '01-JAN-20'",
       "TO_DATE('01-JAN-20') unpadded@"},
      {"SELECT 1 FROM emp e WHERE EXISTS (SELECT 1 FROM dept d WHERE EXISTS (SELECT 1 FROM dept e WHERE e.deptno = d.deptno "
       "AND e.dname = 'A') AND e.ename = 1)",
       "TO_NUMBER(e.ename) padded@"},
      {"SELECT e.ename FROM emp e WHERE e.empno IN (SELECT e.deptno FROM dept e WHERE e.dname = e.deptno)", "TO_NUMBER(e.dname)"},
      {"SELECT (SELECT MAX(x.tag) FROM dept x WHERE x.deptno = x.tag) FROM emp x WHERE x.code = 'A'", "TO_NUMBER(x.tag) padded@"},
      {"SELECT 1 FROM emp e WHERE e.empno = (SELECT e.hired FROM dept e)", "items:-"},
      {"SELECT 1 FROM emp e WHERE e.hired = (SELECT e.deptno FROM dept e WHERE ROWNUM = 1) + 1", "ORA-932 at 36"},
      {"SELECT 1 FROM emp e WHERE e.hired = (SELECT e.empno FROM dept d)", "ORA-932 at 36"},
      // the table an UPDATE or DELETE writes: its alias, its columns in SET and WHERE and in the subqueries within
      {"UPDATE emp SET ename = 'x' WHERE empno = '7'", "TO_NUMBER('7')"},
      {"UPDATE emp e SET e.code = 'A' WHERE e.hired > '01-JAN-20' AND e.code = 'AB'", "TO_DATE('01-JAN-20') padded@"},
      {"UPDATE emp SET empno = (SELECT deptno FROM dept WHERE dname = code AND tag = empno)", "TO_NUMBER(tag) padded@"},
      {"UPDATE emp x SET x.ename = x.empno WHERE x.hired = 3", "ORA-932 at 51"},
      {"DELETE FROM emp e WHERE EXISTS (SELECT 1 FROM dept d WHERE d.deptno = e.ename)", "TO_NUMBER(e.ename)"},
      {"DELETE emp WHERE hired = 5 OR empno = 1", "ORA-932 at 25"},
      {"DELETE FROM emp WHERE empno = (SELECT MAX(tag) FROM dept WHERE tag = code)", "TO_NUMBER((SELECT MAX(tag) FROM dept WHERE tag = code))"},
      {"DELETE FROM emp WHERE empno = s.nextval", "ORA-2287 at 32"},
      {"UPDATE emp SET empno = s.nextval WHERE ename = 'A'", "items:"},
      // SET's = assigns, a comparison within its values compares
      {"UPDATE emp SET code = 'A', empno = (SELECT deptno FROM dept WHERE tag = 1) WHERE ename = 'B'", "TO_NUMBER(tag)"},
      {"UPDATE emp SET ename = CASE WHEN empno = '1' THEN 'x' END, hired = SYSDATE WHERE code = 'C'", "TO_NUMBER('1') padded@"},
      {"UPDATE emp SET (empno, code) = (SELECT deptno, dname FROM dept WHERE deptno = '3') RETURNING ename INTO :e", "TO_NUMBER('3')"},
      // WITH queries: their own names, and the statement's block after them
      {"WITH w AS (SELECT empno n, code c FROM emp) SELECT n FROM w WHERE n = '1' AND c = 'A'", "TO_NUMBER('1') padded@"},
      {"WITH w (a, b) AS (SELECT hired, tag FROM emp, dept) SELECT a FROM w WHERE a > '01-JAN-20' AND b = 7", "TO_DATE('01-JAN-20') TO_NUMBER(b)"},
      {"SELECT 1 FROM emp WHERE empno IN (WITH w AS (SELECT deptno d FROM dept WHERE tag = empno) SELECT d FROM w)",
       "TO_NUMBER(tag)"},
      // a WITH name shadows a table; a later entry reads an earlier one; a WITH in front of a set operation
      {"WITH emp AS (SELECT deptno e FROM dept) SELECT e FROM emp WHERE e = '1'", "TO_NUMBER('1')"},
      {"WITH \"W\" (k) AS (SELECT tag FROM dept), v AS (SELECT k FROM \"W\") SELECT k FROM v WHERE k = 1", "TO_NUMBER(k)"},
      {"WITH w AS (SELECT empno n FROM emp) SELECT n FROM w WHERE n = '2' UNION SELECT deptno FROM dept", "TO_NUMBER('2')"},
      // a recursive entry with its SEARCH clause; a WITH in a set operation's second branch
      {"WITH r (n) AS (SELECT empno FROM emp UNION ALL SELECT n + 1 FROM r WHERE n < 3) SEARCH DEPTH FIRST BY n SET o "
       "SELECT n FROM r WHERE n = '4'",
       "TO_NUMBER('4')"},
      {"SELECT empno FROM emp UNION (WITH w AS (SELECT tag t FROM dept) SELECT t FROM w WHERE t = 5)", "TO_NUMBER(t)"},
      // the clauses after a set operation stand in its last block
      {"SELECT spell FROM emp UNION ALL SELECT spell FROM emp ORDER BY spell", "ORA_INTERVAL_KEY(spell)"},
      {"SELECT ename FROM emp UNION SELECT tag FROM dept ORDER BY \"ename\"", "items:T"},
      {"SELECT 1 FROM dual UNION SELECT 2 FROM dual ORDER BY s.nextval", "ORA-2287 at 55"},
      {"(SELECT ename FROM emp) UNION (SELECT tag FROM dept) ORDER BY 1", "items:T"},
      {"SELECT ename FROM emp WHERE empno = '1' FOR UPDATE OF ename NOWAIT", "TO_NUMBER('1')"},
      {"SELECT ename FROM emp ORDER BY empno + 1 FETCH FIRST 2 ROWS ONLY", "ORA_NUMBER_KEY(empno + 1)"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string byOutline = Found(sql, true);
    EXPECT_NE(byOutline.find(c.part), std::string::npos) << c.sql << "\n" << byOutline;
    EXPECT_EQ(byOutline, Found(sql, false)) << c.sql;
  }
}

// The outline places every query block with its end and the block around
// it, and the table an UPDATE or DELETE writes.
TEST(TypeScopeRoads, TheOutlinePlacesBlocksAndTheWrittenTable) {
  struct Case {
    const char* sql;
    const char* blocks;  // each block by its SELECT's token: "select-end>the SELECT around it"
    const char* target;
  };
  const std::vector<Case> cases = {
      {"SELECT a FROM t WHERE b IN (SELECT c FROM u)", "0-13>-1 8-12>0", ""},
      {"SELECT a FROM t UNION SELECT b FROM u ORDER BY 1", "0-4>-1 5-12>-1", ""},
      {"WITH w AS (SELECT a FROM t) SELECT a FROM w", "4-8>-1 9-13>-1", ""},
      {"UPDATE emp e SET sal = (SELECT MAX(x) FROM u) WHERE e.a = 1", "7-14>-1", "E/EMP@0"},
      {"DELETE FROM s.emp WHERE a = 1", "", "EMP/S.EMP@0"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::optional<StatementOutline> outline = OutlineFromTree(sql);
    ASSERT_TRUE(outline) << c.sql;
    const ExpressionPlaces p = PlacesFromOutline(*outline, SignificantTokens(sql));
    std::vector<std::pair<int, ExpressionPlaces::Bounds>> blocks(p.blocks.begin(), p.blocks.end());
    std::sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string found;
    for (const auto& [select, bounds] : blocks)
      found += (found.empty() ? "" : " ") + std::to_string(select) + "-" + std::to_string(bounds.end) + ">" + std::to_string(bounds.parent);
    EXPECT_EQ(found, c.blocks) << c.sql;
    const std::string target = p.written < 0 ? ""
                               : p.target.name.toStdString() + "/" + (p.target.schema.isEmpty() ? "" : p.target.schema.toStdString() + ".") +
                                     p.target.table.toStdString() + "@" + std::to_string(p.written);
    EXPECT_EQ(target, c.target) << c.sql;
  }
}

// The names a statement inside PL/SQL reads as columns (before any variable
// of that name): the same by either road.
TEST(TypeScopeRoads, BothRoadsMarkTheSameNamesAsColumns) {
  struct Case {
    const char* sql;
    const char* columns;  // the names marked, by either road
  };
  const std::vector<Case> cases = {
      {"DELETE FROM emp WHERE empno = empno AND v = 1", "empno empno"},
      {"SELECT ename INTO v FROM emp WHERE empno = n ORDER BY ename", "ename empno ename"},
      {"UPDATE emp e SET ename = x, code = e.code WHERE e.empno = y", "ename code e e"},
      {"SELECT e.ename FROM emp e WHERE EXISTS (SELECT 1 FROM dept e WHERE e.deptno = deptno AND tag = ename)", "e e deptno tag ename"},
      {"SELECT ename n FROM emp ORDER BY n", "ename n"},
      {"WITH w AS (SELECT empno k FROM emp) SELECT k INTO v FROM w WHERE k = empno", "empno k k"},
      {"INSERT INTO emp (ename, empno) SELECT tag, deptno FROM dept WHERE dname = ename", "tag deptno dname"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const SqlTokens tokens = SignificantTokens(sql);
    const std::optional<StatementOutline> outline = OutlineFromTree(sql);
    ASSERT_TRUE(outline) << c.sql;
    const auto marked = [&](const std::vector<bool>& columns) {
      std::string s;
      for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i]) s += (s.empty() ? "" : " ") + tokens[i].text.toStdString();
      return s;
    };
    const std::string byOutline = marked(ColumnNamesInScope(tokens, Shapes(), &*outline));
    EXPECT_EQ(byOutline, c.columns) << c.sql;
    EXPECT_EQ(byOutline, marked(ColumnNamesInScope(tokens, Shapes()))) << c.sql;
  }
}

// The outline places each WITH entry: its name and columns as the engine
// names them, and the token its query begins at (after AS's parenthesis).
TEST(TypeScopeRoads, OutlinePlacesEachWithEntry) {
  struct Case {
    const char* sql;
    const char* entries;  // "name(columns)@query token" ...
  };
  const std::vector<Case> cases = {
      {"WITH w AS (SELECT a FROM t) SELECT a FROM w", "W()@4 "},
      {"with \"w\" (x, \"Y\") as (select 1 from dual), v as ((select x from \"w\")) select * from v", "w(X,Y,)@9 V()@19 "},
      {"SELECT 1 FROM t WHERE a IN (WITH w AS (SELECT b FROM u) SELECT b FROM w)", "W()@12 "},
      {"SELECT a FROM t", ""},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::optional<StatementOutline> outline = OutlineFromTree(sql);
    ASSERT_TRUE(outline) << c.sql;
    const ExpressionPlaces places = PlacesFromOutline(*outline, SignificantTokens(sql));
    ASSERT_TRUE(places.withEntries) << c.sql;
    std::string s;
    for (const ExpressionPlaces::WithEntry& w : *places.withEntries) {
      s += w.name.toStdString() + "(";
      for (const QString& column : w.columns) s += column.toStdString() + ",";
      s += ")@" + std::to_string(w.query) + " ";
    }
    EXPECT_EQ(s, c.entries) << c.sql;
  }
  // An entry whose query the outline does not place leaves every entry to the tokens.
  const QString sql = QStringLiteral("WITH w AS (SELECT a FROM t) SELECT a FROM w");
  std::optional<StatementOutline> outline = OutlineFromTree(sql);
  ASSERT_TRUE(outline && outline->withEntries.size() == 1);
  outline->withEntries.front().query = {-1, -1};
  EXPECT_FALSE(PlacesFromOutline(*outline, SignificantTokens(sql)).withEntries);
}

}  // namespace type_scope_roads
