// Statements the engine answers are read by the library's grammar, so their
// translation places its rewrites by the statement's outline rather than by
// the tokens: the forms the grammar once refused stay read, and the hook that
// tells a refusal reports each text refused, and only those.
#include "db/tree/StatementOutline.h"

#include <gtest/gtest.h>

#include <QString>

#include <mutex>
#include <vector>

using namespace oradb;

namespace grammar_reads {

TEST(GrammarReads, StatementsTheEngineAnswersHaveAnOutline) {
  const char* const statements[] = {
      // The empty grouping set: one group of every row, alone, with HAVING and
      // ORDER BY, in a set operation, a view and queries within queries.
      "SELECT COUNT(*), SUM(sal) FROM emp GROUP BY ()",
      "SELECT MAX(sal) FROM emp GROUP BY () HAVING COUNT(*) > :ORA$LITI1",
      "SELECT COUNT(*) FROM t GROUP BY () ORDER BY 1",
      "SELECT COUNT(*) FROM emp GROUP BY () UNION ALL SELECT COUNT(*) FROM dept GROUP BY ()",
      "SELECT (SELECT COUNT(*) FROM emp WHERE deptno = d.deptno GROUP BY ()) FROM dept d ORDER BY d.deptno",
      "SELECT n FROM (SELECT SUM(sal) n FROM emp WHERE 1 = 0 GROUP BY ())",
      "SELECT COUNT(*) x FROM dual d, sys.dual GROUP BY ()",
      "SELECT COUNT(*) x FROM t JOIN dual ON dual.dummy = 'X' GROUP BY ()",
      "CREATE VIEW \"V\"  AS SELECT SUM(n) x FROM (SELECT 2 n FROM dual d) GROUP BY ()",
      // SUBMULTISET without its OF.
      "SELECT COUNT(*) FROM vals WHERE w SUBMULTISET OF w AND e SUBMULTISET OF z AND NOT w NOT SUBMULTISET w",
      // Blanks at the end of a line, before any line break (as an editor or a
      // generated script leaves them).
      "INSERT INTO hr.events_copy\r\n            (id, \r\n             note, \r\n             at)\r\n     VALUES (1, \r\n"
      "             'line one\nline two', \r\n             NULL)",
      "SELECT ename, \n       sal \nFROM   emp \nWHERE  deptno = 10 \n",
      "UPDATE emp  \r   SET sal = sal + 1  \r WHERE empno = 7839",
      "DELETE FROM emp \t\r\n WHERE ROWNUM <= 2",
      "CREATE TABLE t ( \n  id NUMBER PRIMARY KEY, \n  name VARCHAR2(10 CHAR) DEFAULT 'x' \n)",
  };
  for (const char* sql : statements) EXPECT_TRUE(OutlineFromTree(QString::fromUtf8(sql))) << sql;
}

std::mutex refusedLock;
std::vector<QString> refused;

void noteRefusal(const QString& sql) {
  std::lock_guard<std::mutex> lock(refusedLock);
  refused.push_back(sql);
}

TEST(GrammarReads, TheHookHearsOfEachTextRefusedAndNoOther) {
  refused.clear();
  SetGrammarRefusalHook(noteRefusal);
  const QString read = QStringLiteral("SELECT COUNT(*) FROM emp GROUP BY ()");
  const QString notRead = QStringLiteral("SELECT ename FROM emp WHERE");
  EXPECT_TRUE(OutlineFromTree(read));
  EXPECT_FALSE(OutlineFromTree(notRead));
  SetGrammarRefusalHook(nullptr);
  EXPECT_FALSE(OutlineFromTree(QStringLiteral("SELECT FROM")));  // no hook: nothing heard
  EXPECT_EQ(refused, std::vector<QString>{notRead});
}

}  // namespace grammar_reads
