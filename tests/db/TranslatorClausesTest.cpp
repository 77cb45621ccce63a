// The clauses the translation places by the statement's parse, as the
// rewritten SQL shows them: NULLS ordering after each ORDER BY key, FOR UPDATE
// gone with its parts, RETURNING's binds, GROUP BY () gone, and the row
// identity a single-table query carries.
#include "db/OraError.h"
#include "db/SqlTranslator.h"

#include <gtest/gtest.h>

using namespace oradb;

namespace {

// Translates single statements without a database and looks at the text and the details that come
// back. Most tests go through this helper, which collapses runs of whitespace so that expected
// fragments can be written with one space between tokens. Tests that also need the binds, the INTO
// targets or the row id flag call TranslateSql themselves, since the helper returns the text
// alone. Expected names are in upper case because the translation writes unquoted names so.
QString Sql(const char* text, bool rowId = false) {
  TranslateOptions o;
  o.addRowId = rowId;
  return TranslateSql(QString::fromLatin1(text), o).sql.simplified();
}

// A key without a NULLS clause gets Oracle's default spelled out, LAST for ascending and FIRST for
// DESC, and a written one is kept. So "a + 1 DESC, 2" gains NULLS FIRST after DESC and NULLS LAST
// after the 2. In the nested RANK case the inner key is completed inside its brackets and the
// outer one after them. KEEP is the exception: its keys become arguments of a call, with no ORDER
// BY left.
TEST(TranslatorClauses, NullsOrderingFollowsEachKey) {
  struct Case {
    const char* sql;
    const char* part;  // in the SQL written
  };
  const Case cases[] = {
      {"SELECT a, b FROM t ORDER BY a + 1 DESC, 2, b ASC NULLS FIRST", "ORDER BY ORA_ADD ( A , 1 ) DESC NULLS FIRST , 2 NULLS LAST , B ASC NULLS FIRST"},
      {"SELECT a x FROM t ORDER BY x DESC NULLS LAST", "ORDER BY X DESC NULLS LAST"},
      {"SELECT a FROM (SELECT a FROM t ORDER BY a DESC) WHERE a = 1", "ORDER BY A DESC NULLS FIRST )"},
      // Keys a ROWNUM limit moved into a row source of its own.
      {"SELECT a FROM (SELECT a, b FROM t ORDER BY b, a DESC NULLS LAST) WHERE ROWNUM <= 2 ORDER BY a",
       "ORDER BY B NULLS LAST , A DESC NULLS LAST ) LIMIT"},
      {"SELECT a FROM t UNION SELECT b FROM u ORDER BY 1 DESC", "ORDER BY 1 DESC NULLS FIRST"},
      {"SELECT a FROM t ORDER BY a OFFSET 1 ROWS", "ORDER BY A NULLS LAST LIMIT"},
      {"SELECT ROW_NUMBER() OVER (ORDER BY a DESC) FROM t", "ORDER BY A DESC NULLS FIRST )"},
      // The keys of a call's OVER, WITHIN GROUP and KEEP, a frame after them.
      {"SELECT SUM(a) OVER (PARTITION BY b ORDER BY c, d DESC NULLS LAST ROWS UNBOUNDED PRECEDING) FROM t",
       "ORDER BY C NULLS LAST , D DESC NULLS LAST ROWS"},
      {"SELECT RANK() OVER (ORDER BY (SELECT MAX(b) FROM u ORDER BY 1) DESC, a) FROM t", "ORDER BY 1 NULLS LAST ) ) DESC NULLS FIRST , A NULLS LAST )"},
      {"SELECT MAX(a) KEEP (DENSE_RANK FIRST ORDER BY b) FROM t", "ORA_KEEP ( 'MAX:F' , 'AL' , A , B )"},
  };
  for (const Case& c : cases) EXPECT_TRUE(Sql(c.sql).contains(QString::fromLatin1(c.part))) << c.sql << "\n" << Sql(c.sql).toStdString();
}

// Each variant must come to the same text, so the OF list, the wait time and the lock words leave
// nothing behind.
TEST(TranslatorClauses, ForUpdateGoesWithItsParts) {
  for (const char* sql : {"SELECT a FROM t WHERE a = 1 FOR UPDATE", "SELECT a FROM t WHERE a = 1 FOR UPDATE OF a, t.b WAIT 10",
                          "SELECT a FROM t WHERE a = 1 FOR UPDATE NOWAIT", "SELECT a FROM t WHERE a = 1 FOR UPDATE SKIP LOCKED"})
    EXPECT_EQ(Sql(sql), QStringLiteral("SELECT A FROM T WHERE A = 1")) << sql;
  // With a sort key just before the clause, NULLS LAST must still land after that key, and the key
  // itself must stay.
  EXPECT_EQ(Sql("SELECT a FROM t ORDER BY a FOR UPDATE OF a"), QStringLiteral("SELECT A FROM T ORDER BY A NULLS LAST"));
}

TEST(TranslatorClauses, ReturningIntoTakesEachBind) {
  const Translation t = TranslateSql(QStringLiteral("UPDATE t SET a = :v RETURNING a, b || 'x', (c) INTO :x, :Y , :z"));
  // Only the input bind is listed here; the INTO targets are kept apart, in the order written,
  // upper-cased and without their colons.
  EXPECT_EQ(t.binds, std::vector<QString>{QStringLiteral("V")});
  EXPECT_EQ(t.intoParams, (std::vector<QString>{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}));
  // An UPDATE has no INTO of its own, so any INTO found would come from the RETURNING clause.
  EXPECT_FALSE(t.sql.contains(QStringLiteral("INTO")));
  // Each INTO target must be a bind. The second statement is refused for its bare y even though :x
  // before it is valid.
  for (const char* sql : {"DELETE FROM t RETURNING a INTO v", "DELETE FROM t RETURNING a, b INTO :x, y"}) {
    try {
      TranslateSql(QString::fromLatin1(sql));
      // Unlike FAIL, this does not leave the test, so the other statement is still tried.
      ADD_FAILURE() << sql;
    } catch (const EOraError& e) {
      EXPECT_EQ(e.ErrorCode(), oraInvalidSql) << sql;
    }
  }
}

// GROUP BY () makes one group of all rows, as an aggregate query without the clause does. Only the
// empty grouping may go: in the third case the outer GROUP BY a stays, hence 1, and in the last
// both arms of the UNION ALL lose theirs.
TEST(TranslatorClauses, EmptyGroupingGoes) {
  struct Case {
    const char* sql;
    int groups;  // the GROUP BY clauses left
  };
  const Case cases[] = {{"SELECT COUNT(*) FROM t GROUP BY () HAVING COUNT(*) > 1", 0},
                        {"SELECT COUNT(*) FROM t GROUP BY () ORDER BY 1", 0},
                        {"SELECT (SELECT MAX(a) FROM u GROUP BY ()) FROM t GROUP BY a", 1},
                        {"SELECT SUM(a) FROM t GROUP BY () UNION ALL SELECT COUNT(*) FROM u GROUP BY ()", 0}};
  for (const Case& c : cases) {
    const QString sql = Sql(c.sql);
    EXPECT_EQ(sql.count(QStringLiteral("GROUP BY")), c.groups) << c.sql << "\n" << sql.toStdString();
    // COUNT(*) is written with its star between the brackets, so an empty pair could only be left
    // over from the grouping.
    EXPECT_FALSE(sql.contains(QStringLiteral("( )"))) << c.sql;
  }
}

// The row id is read through the alias if there is one, otherwise through the table name as
// written, schema included. A subquery in the select list, FETCH FIRST or FOR UPDATE does not
// prevent it, but OFFSET, a second sort key, DISTINCT, grouping, aggregates or a second table
// does.
TEST(TranslatorClauses, SingleTableQueriesCarryTheirRowId) {
  struct Case {
    const char* sql;
    const char* rowId;  // what the row id is read through; nullptr for none
  };
  const Case cases[] = {
      {"SELECT a FROM t", "T . ROWID"},
      {"SELECT e.a, (SELECT COUNT(*) FROM u) FROM s.t e WHERE e.a = 1 ORDER BY e.a", "E . ROWID"},
      {"SELECT a FROM s.t WHERE a = 1 FETCH FIRST 2 ROWS ONLY", "S . T . ROWID"},
      {"SELECT a FROM t FOR UPDATE", "T . ROWID"},
      {"SELECT a FROM t ORDER BY a, b", nullptr},  // as before: one key at most
      {"SELECT DISTINCT a FROM t", nullptr},
      {"SELECT COUNT(*) FROM t", nullptr},
      {"SELECT MAX(a) OVER () FROM t", nullptr},
      {"SELECT a FROM t, u", nullptr},
      {"SELECT a FROM t JOIN u ON t.a = u.a", nullptr},
      {"SELECT 1 FROM dual", nullptr},
      {"SELECT a FROM t UNION SELECT a FROM u", nullptr},
      {"SELECT a FROM t GROUP BY a", nullptr},
      {"SELECT a FROM (SELECT a FROM t)", nullptr},
      {"SELECT a FROM t OFFSET 1 ROWS", nullptr},
      {"WITH w AS (SELECT a FROM t) SELECT a FROM w", nullptr},
  };
  for (const Case& c : cases) {
    TranslateOptions o;
    o.addRowId = true;
    const Translation t = TranslateSql(QString::fromLatin1(c.sql), o);
    EXPECT_EQ(t.rowIdAdded, c.rowId != nullptr) << c.sql;
    if (c.rowId) {
      // The FROM in the expected text pins the added column to the end of the select list, so the
      // query's own columns keep their positions.
      EXPECT_TRUE(t.sql.simplified().contains(QString::fromLatin1(c.rowId) + QStringLiteral(" AS \"ROWID$\" FROM"))) << c.sql << "\n"
                                                                                                                 << t.sql.toStdString();
    }
  }
}

}  // namespace
