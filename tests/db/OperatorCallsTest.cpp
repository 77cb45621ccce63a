// The binary operators || + - * / become the engine's calls, placed by the
// grammar's reading of the statement: chains read from the left as the
// server reads them, each run of || one call however long, wherever the
// chain stands. What the calls compute is tested against a live session
// (db_oracle_tests).
#include "db/SqlTranslator.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace oradb;

namespace {

// The engine's text without blanks.
QString Compact(const QString& sql) {
  QString s = TranslateSql(sql).sql;
  s.remove(u' ');
  return s;
}

TEST(OperatorCalls, ChainsBecomeCallsAsTheGrammarReadsThem) {
  struct {
    const char* sql;
    std::vector<const char*> calls;
  } cases[] = {
      {"SELECT a || b || c FROM t", {"ORA_CONCAT(A,B,C)"}},
      {"SELECT a + b * c FROM t", {"ORA_ADD(A,ORA_MUL(B,C))"}},
      {"SELECT a - (b - c) FROM t", {"ORA_SUB(A,(ORA_SUB(B,C)))"}},
      {"SELECT a / b / c FROM t", {"ORA_DIV(ORA_DIV(A,B),C)"}},
      // || is as tight as + and -: (1 + 2) || 3, and the chain runs on from the left.
      {"SELECT 1 + 2 || 3 FROM dual", {"ORA_CONCAT(ORA_ADD(1,2),3)"}},
      {"SELECT a * b + c || 'x' || d - 1 FROM t", {"ORA_SUB(ORA_CONCAT_AS('XTX',ORA_ADD(ORA_MUL(A,B),C),'x',D),1)"}},
      {"SELECT CASE WHEN a + 1 > 2 THEN b || c ELSE -d END FROM t", {"CASEWHENORA_ADD(A,1)>2THENORA_CONCAT(B,C)ELSE-DEND"}},
      {"SELECT NVL(a * 2, b - 1), SUBSTR(c || d, 1) FROM t", {"NVL(ORA_MUL(A,2),ORA_SUB(B,1))", "ORA_CONCAT(C,D)"}},
      {"SELECT x FROM t WHERE y IN (SELECT a / b FROM u) AND z = (SELECT MAX(a) + 1 FROM u)",
       {"IN(SELECTORA_DIV(A,B)", "(SELECTORA_ADD(MAX(A),1)"}},
      {"SELECT :a || :b, :a - 1 FROM dual", {"ORA_CONCAT(?1,?2)", "ORA_SUB(?1,1)"}},
      {"SELECT SYSDATE - 1, NULL || 'x' FROM dual", {"ORA_SUB(ORA_SYSDATE(),1)", "ORA_CONCAT_AS('XT',NULL,'x')"}},
      {"UPDATE t SET a = a + 1, b = b || 'x' WHERE c * 2 > 3", {"SETA=ORA_ADD(A,1),B=ORA_CONCAT_AS('XT',B,'x')WHERE", "(ORA_MUL(C,2))>"}},
      {"INSERT INTO t (a) VALUES (1 - 2 / 3)", {"VALUES(ORA_SUB(1,ORA_DIV(2,3)))"}},
  };
  for (const auto& c : cases) {
    const QString sql = Compact(QString::fromLatin1(c.sql));
    for (const char* call : c.calls) EXPECT_TRUE(sql.contains(QString::fromLatin1(call))) << c.sql << "\n" << sql.toStdString();
    // No operator is left outside the headings the engine gives the select items.
    const QString code = QString(sql).remove(QRegularExpression(QStringLiteral("\"[^\"]*\""))).remove(QStringLiteral("(*)"));
    for (const char* op : {"||", "+", "*", "/"}) EXPECT_FALSE(code.contains(QLatin1String(op))) << c.sql << "\n" << sql.toStdString();
  }
}

// Thousands of || are one call of runs: the engine takes at most 127
// arguments a call, so each hundred operands are a run, whose text joins as
// written; nothing nests deeper for a longer chain.
TEST(OperatorCalls, ALongChainIsOneCallOfRuns) {
  QString sql = QStringLiteral("SELECT a");
  for (int i = 0; i < 5000; ++i) sql += QStringLiteral(" || a");
  const QString out = Compact(sql + QStringLiteral(" FROM t"));
  EXPECT_EQ(out.count(QStringLiteral("ORA_CONCAT_AS('") + QString(51, u'T') + QStringLiteral("',ORA_CONCAT(A,A,")), 1);
  EXPECT_EQ(out.count(QStringLiteral("ORA_CONCAT(")), 51);
  EXPECT_EQ(out.count(QStringLiteral(",A")) + 51, 5001);
  int depth = 0, deepest = 0;
  for (QChar c : out) deepest = std::max(deepest, depth += c == u'(' ? 1 : c == u')' ? -1 : 0);
  EXPECT_EQ(deepest, 2);
}

}  // namespace
