// A query, row change, view or table definition the grammar does not read is
// refused with the server's syntax error at the token the grammar stopped at,
// never answered by a reading of the tokens alone; the engine's own checks,
// which know the statement's shape, speak first.
#include "DbTestSupport.h"

#include "db/OraError.h"
#include "db/SqlTranslator.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>

using namespace oradb;

namespace grammar_refusals {

// "ORA-n at offset", or "translated".
std::string Answer(const std::function<void()>& run) {
  try {
    run();
    return "translated";
  } catch (const EOraError& e) {
    return "ORA-" + std::to_string(e.ErrorCode()) + " at " + std::to_string(e.ErrorOffset());
  }
}

TEST(GrammarRefusals, UnreadStatementsAreRefusedWhereTheGrammarStopped) {
  const struct {
    const char* sql;
    const char* answer;
  } cases[] = {
      // A keyword due: the keyword's error.
      {"SELECT COUNT(*) FROM emp START", "ORA-905 at 30"},
      {"SELECT sal FROM emp FOR", "ORA-905 at 23"},
      {"SELECT ename FROM emp CONNECT", "ORA-924 at 29"},
      {"SELECT COUNT(*) FROM (SELECT ename FROM emp ORDER BY ename FETCH FIRST 2 ROWS)", "ORA-905 at 77"},
      {"UPDATE emp SET sal = 0 RETURNING sal", "ORA-925 at 36"},
      {"DELETE FROM t RETURN a", "ORA-925 at 22"},
      // ... or something else was: an expression.
      {"SELECT e.ename FROM emp e, dept d WHERE e.deptno (+) = d.deptno AND", "ORA-936 at 67"},
      {"DELETE FROM t WHERE", "ORA-936 at 19"},
      {"CREATE VIEW v AS SELECT a FROM t WHERE", "ORA-936 at 38"},
      // A reserved word read as a name is where the statement went wrong.
      {"SELECT ename FROM emp WHERE DISTINCT deptno = 30 ORDER BY comm DESC FETCH FIRST 1 ROWS ONLY", "ORA-936 at 28"},
      // A whole statement before the token: not properly ended.
      {"UPDATE t SET a = 1 b = 2", "ORA-933 at 19"},
      // An expression or a right parenthesis due.
      {"INSERT INTO t VALUES (1, )", "ORA-936 at 25"},
      {"SELECT (1 FROM dual", "ORA-907 at 19"},
      // Nothing the engine can name.
      {"INSERT INTO t DEFAULT VALUES", "ORA-900 at 14"},
      {"SELECT * FROM f(1, 2)", "ORA-900 at 20"},
      {"CREATE TABLE t_when ( ts TIMESTAMP TIMESTAMP )", "ORA-900 at 45"},
      // The marker where no old-style join stands, and the engine's own checks first.
      {"SELECT e.name(+) FROM emp e, dept d WHERE e.dept = d.id", "ORA-30563 at 13"},
      {"SELECT * FROM", "ORA-903 at 13"},
      {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) OVER (ORDER BY e) FROM emp", "ORA-30487 at 62"},
      {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY sal) OVER (PARTITION BY d ORDER BY e) FROM emp", "ORA-30487 at 77"},
      {"WITH w AS (SELECT 1 x FROM dual SELECT x FROM w", "ORA-907 at 10"},
      {"SELECT 1 FROM dual", "translated"},
      // RETURN, the server's other word for RETURNING.
      {"UPDATE t SET a = 1 RETURN a INTO :x", "translated"},
      {"DELETE FROM t RETURN a INTO :x", "translated"},
      // A value alone where a condition stands: a column, pseudo-column or call.
      {"SELECT name FROM k WHERE ROWID", "ORA-920 at 30"},
      {"SELECT name FROM k WHERE LEVEL AND id = 1", "ORA-920 at 31"},
      {"SELECT name FROM k WHERE UPPER(name)", "ORA-920 at 36"},
      // Flashback queries the grammar reads; the engine keeps no past states of rows.
      {"SELECT e.* FROM emp VERSIONS BETWEEN SCN MINVALUE AND MAXVALUE e", "ORA-3001 at 20"},
      {"SELECT * FROM s.emp VERSIONS BETWEEN TIMESTAMP SYSTIMESTAMP - 1 AND SYSTIMESTAMP", "ORA-3001 at 20"},
      {"SELECT * FROM emp AS OF SCN 5 e", "ORA-3001 at 18"},
      {"SELECT * FROM emp AS OF TIMESTAMP SYSTIMESTAMP - 1", "ORA-3001 at 18"},
      {"SELECT CASE WHEN versions BETWEEN TIMESTAMP '2020-01-01 00:00:00' AND SYSTIMESTAMP THEN 1 END FROM t", "translated"},
      {"SELECT 1 FROM t WHERE t.versions BETWEEN SCN AND 2", "translated"},
  };
  for (const auto& c : cases) EXPECT_EQ(Answer([&] { TranslateSql(QString::fromUtf8(c.sql)); }), c.answer) << c.sql;
}

class GrammarRefusalsDdl : public DbTest {};

TEST_F(GrammarRefusalsDdl, AnAlterTableTheGrammarRefusesChangesNothing) {
  const std::unique_ptr<TOraSession> s = Connect();
  s->ExecSQL(QStringLiteral("CREATE TABLE k (id NUMBER PRIMARY KEY, name VARCHAR2(20))"));
  for (const char* sql : {"ALTER TABLE k ADD", "ALTER TABLE k ADD CONSTRAINT"})
    EXPECT_EQ(Answer([&] { s->ExecSQL(QString::fromUtf8(sql)); }), "ORA-936 at " + std::to_string(strlen(sql))) << sql;
  EXPECT_EQ(Answer([&] { s->ExecSQL(QStringLiteral("ALTER TABLE k ADD note VARCHAR2(5)")); }), "translated");
}

}  // namespace grammar_refusals
