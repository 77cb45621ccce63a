// An INSERT, UPDATE or DELETE whose target is a query, UPDATE (SELECT ...) SET ...:
// the outline reads the target as a query (its blocks among the statement's
// query blocks), so the passes take the outline road for the whole statement.
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/translate/Normalize.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

using namespace oradb;
using namespace oradb::translate;

namespace {

struct TargetCase {
  const char* sql;
  const char* target;  // the target's text, parentheses included
  const char* alias;   // as the engine names it; "" without
  StatementOutline::Write::Kind kind;
};

TEST(QueryTargetOutline, TheTargetIsReadAsAQuery) {
  using W = StatementOutline::Write;
  const TargetCase cases[] = {
      {"UPDATE (SELECT sal FROM emp WHERE deptno = 10) SET sal = sal + 1", "(SELECT sal FROM emp WHERE deptno = 10)", "", W::Update},
      {"UPDATE (SELECT e.sal, d.dname FROM emp e JOIN dept d ON d.deptno = e.deptno) v SET v.sal = 1 WHERE v.dname = 'X'",
       "(SELECT e.sal, d.dname FROM emp e JOIN dept d ON d.deptno = e.deptno)", "V", W::Update},
      {"DELETE FROM (SELECT * FROM emp WHERE deptno IN (SELECT deptno FROM dept)) x WHERE x.sal > 1500",
       "(SELECT * FROM emp WHERE deptno IN (SELECT deptno FROM dept))", "X", W::Delete},
      {"DELETE (SELECT e.sal FROM emp e, dept d WHERE e.deptno = d.deptno(+)) WHERE sal > (SELECT 1 FROM dual)",
       "(SELECT e.sal FROM emp e, dept d WHERE e.deptno = d.deptno(+))", "", W::Delete},
      {"DELETE FROM (SELECT a FROM t UNION SELECT a FROM u) WHERE a = 1", "(SELECT a FROM t UNION SELECT a FROM u)", "", W::Delete},
  };
  for (const TargetCase& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::optional<StatementOutline> o = OutlineFromTree(sql);
    ASSERT_TRUE(o && o->target && o->write) << c.sql;
    EXPECT_TRUE(o->target->query) << c.sql;
    EXPECT_EQ(roads_test::SpanText(sql, o->target->name), c.target) << c.sql;
    EXPECT_EQ(o->target->aliasName.toStdString(), c.alias) << c.sql;
    EXPECT_TRUE(o->target->table.isEmpty() && o->target->schema.isEmpty()) << c.sql;
    EXPECT_EQ(o->write->kind, c.kind) << c.sql;
    // The target's query is a block, a row source rather than a value.
    EXPECT_TRUE(std::any_of(o->queries.begin(), o->queries.end(),
                            [&](const StatementOutline::Query& q) { return q.select == o->target->name.first + 1; }))
        << c.sql;
    EXPECT_TRUE(std::none_of(o->scalarQueries.begin(), o->scalarQueries.end(),
                             [&](const StatementOutline::Span& s) { return s == o->target->name; }))
        << c.sql;
    TranslateState state(sql, TranslateOptions{});
    const Toks v = Normalize(state, SignificantTokens(sql));
    EXPECT_NE(state.WholeOutline(v), nullptr) << c.sql;
  }
}

// An INSERT's query target is read as a query too; a target that is neither
// a table nor a query still has no outline.
TEST(QueryTargetOutline, OtherTargetsAreNotRead) {
  const std::optional<StatementOutline> insert = OutlineFromTree(QStringLiteral("INSERT INTO (SELECT a FROM t) VALUES (1)"));
  ASSERT_TRUE(insert && insert->target);
  EXPECT_TRUE(insert->target->query);
  EXPECT_FALSE(OutlineFromTree(QStringLiteral("DELETE FROM TABLE(SELECT a FROM t) WHERE 1 = 1")));
}

}  // namespace
