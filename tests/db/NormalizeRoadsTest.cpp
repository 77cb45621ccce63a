// The first pass's forms (DATE, TIMESTAMP and INTERVAL literals, character
// literals, sequences' values, arguments passed by name) placed by the grammar's reading of the statement
// and by its tokens alone: what the outline holds, and the same tokens, or
// the same error at the same offset, by either road.
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/translate/Normalize.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;
using namespace oradb::translate;

namespace normalize_roads {

using roads_test::SpanText;

// The outline's literals ("word text") and sequences' values (their names joined by dots).
std::vector<std::string> Forms(const QString& sql) {
  const std::optional<StatementOutline> o = OutlineFromTree(sql);
  if (!o) return {"(not read)"};
  std::vector<std::string> out;
  for (const StatementOutline::DatetimeLiteral& l : o->datetimeLiterals) out.push_back(SpanText(sql, l.word) + " " + SpanText(sql, l.text));
  for (const StatementOutline::SequenceValue& s : o->sequenceValues) {
    std::string names;
    for (const QString& n : s.names) names += (names.empty() ? "" : ".") + n.toStdString();
    out.push_back(SpanText(sql, s.span) + " = " + names);
  }
  for (const StatementOutline::IntervalLiteral& l : o->intervalLiterals) {
    std::string fields;
    for (const StatementOutline::IntervalField& f : l.fields) {
      fields += " " + SpanText(sql, f.word);
      for (StatementOutline::Span p : f.precision) fields += " (" + SpanText(sql, p) + ")";
    }
    out.push_back(SpanText(sql, l.word) + " " + SpanText(sql, l.text) + ":" + fields + " = " + SpanText(sql, l.span));
  }
  for (const StatementOutline::StringLiteral& l : o->stringLiterals)
    out.push_back(SpanText(sql, l.span) + (l.qQuoted ? " q| " : " | ") + SpanText(sql, l.text));
  return out;
}

TEST(NormalizeRoads, TheOutlineHoldsTheLiteralsAndTheSequencesValues) {
  struct Case {
    const char* sql;
    std::vector<std::string> forms;
  };
  const std::vector<Case> cases = {
      {"INSERT INTO t (id, d) VALUES (s.NEXTVAL, DATE '2020-02-29')", {"DATE '2020-02-29'", "s.NEXTVAL = S.NEXTVAL"}},
      {"SELECT hr.\"Seq\".currval, timestamp '2020-01-01 10:00:00' FROM dual",
       {"timestamp '2020-01-01 10:00:00'", "hr.\"Seq\".currval = HR.Seq.CURRVAL"}},
      {"UPDATE t SET id = s.NEXTVAL WHERE d < DATE '2021-01-01'", {"DATE '2021-01-01'", "s.NEXTVAL = S.NEXTVAL"}},
      // names that are no sequence's value
      {"SELECT t.nextval_x, t.\"NEXTVAL\", a.b.c.NEXTVAL FROM t", {}},
      // intervals with their fields; character literals with the text between their quotes
      {"SELECT d + INTERVAL '1 2:03' DAY(3) TO MINUTE, d - interval '4.5' second(2, 1) FROM t",
       {"INTERVAL '1 2:03': DAY (3) MINUTE = INTERVAL '1 2:03' DAY(3) TO MINUTE", "interval '4.5': second (2) (1) = interval '4.5' second(2, 1)"}},
      {"UPDATE t SET a = N'x', b = q'<it's>' WHERE c = 'y''z' AND e > d + INTERVAL '1-2' YEAR TO MONTH",
       {"INTERVAL '1-2': YEAR MONTH = INTERVAL '1-2' YEAR TO MONTH", "N'x' | x", "q'<it's>' q| it's", "'y''z' | y''z"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Forms(QString::fromUtf8(c.sql)), c.forms) << c.sql;
}

TEST(NormalizeRoads, BothRoadsGiveTheSameTokensOrTheSameError) {
  struct Case {
    const char* sql;
    const char* part;  // in the tokens given
  };
  const std::vector<Case> cases = {
      {"SELECT DATE '2020-01-31', TIMESTAMP '2020-01-31 10:11:12' FROM dual", "'2020-01-31 10:11:12.000000'"},
      {"SELECT a FROM t WHERE d BETWEEN DATE '2020-01-01' AND date '2020-12-31'", "BETWEEN '2020-01-01"},
      {"SELECT DATE /* day */ '2020-01-01' FROM dual", "SELECT '2020-01-01"},
      {"INSERT INTO t (id, d) VALUES (s.NEXTVAL, DATE '2020-02-29')", "ORA_NEXTVAL ( NULL , 'S' )"},
      {"INSERT INTO t (id, p) VALUES (hr.s.NEXTVAL, hr.s.NEXTVAL)", "ORA_CURRVAL ( 'HR' , 'S' )"},
      {"UPDATE t SET id = s.NEXTVAL, n = 2 WHERE d < DATE '2021-01-01'", "ORA_NEXTVAL ( NULL , 'S' ) , N = 2 WHERE D < '2021-01-01"},
      {"SELECT s.CURRVAL, \"My Seq\".NEXTVAL FROM dual", "ORA_NEXTVAL ( NULL , 'My Seq' )"},
      {"SELECT f(b => 5, a => 1), pkg.g(\"x\" => 'y') FROM dual", "ORA_ARG_NAME ( 'x' ) , 'y'"},
      {"SELECT f(a => s.NEXTVAL, b => DATE '2020-01-01') FROM dual WHERE d = DATE '2020-01-02'", "ORA_ARG_NAME ( 'B' ) , '2020-01-01"},
      {"SELECT '\xF0\x9F\x98\x80' x, DATE '2020-01-01' FROM dual", "X , '2020-01-01"},
      {"SELECT d FROM t WHERE d IN (DATE '2020-01-01', DATE '2020-01-02') ORDER BY d", "IN ( '2020-01-01 00:00:00' , '2020-01-02"},
      {"SELECT MAX(d) m FROM t GROUP BY n HAVING MAX(d) > DATE '2020-01-01'", "> '2020-01-01"},
      {"SELECT s . NEXTVAL + 1 FROM dual", "ORA_NEXTVAL ( NULL , 'S' ) + 1"},
      {"INSERT INTO t (id) SELECT s.NEXTVAL FROM u WHERE u.d > TIMESTAMP '2020-01-01 00:00:00'", "SELECT ORA_NEXTVAL"},
      // the server's errors at the literal's offset
      {"SELECT DATE '2020-13-45' FROM dual", "ORA-1861 at 12"},
      {"SELECT '\xF0\x9F\x98\x80' x FROM t WHERE d = TIMESTAMP 'nonsense'", "ORA-1861 at 41"},
      {"UPDATE t SET id = s.NEXTVAL WHERE d < DATE '2021-01-01' AND e = s.CURRVAL", "ORA-2287 at 66"},
      // INTERVAL literals: their fields and precisions, and the server's errors at the literal's text
      {"SELECT d + INTERVAL '5' DAY, d - INTERVAL '1-2' YEAR TO MONTH FROM t", "D + ORA_DIV ( 432000 , 86400 ) , D - '+000000001-02'"},
      {"SELECT d - INTERVAL '1 02:03:04' DAY TO SECOND(3) FROM t", "D - ORA_DIV ( 93784 , 86400 ) FROM"},
      {"SELECT d + INTERVAL '123' DAY(3), d + INTERVAL '7' SECOND(2, 3) FROM t", "ORA_DIV ( 10627200 , 86400 ) , D + ORA_DIV ( 7 , 86400 ) FROM"},
      {"UPDATE t SET d = d + INTERVAL '90' MINUTE WHERE e < DATE '2020-01-01' + INTERVAL '2' HOUR", "'2020-01-01 00:00:00' + ORA_DIV ( 7200 , 86400 )"},
      {"SELECT d + INTERVAL '123' DAY FROM t", "ORA-1873 at 20"},
      {"SELECT d + INTERVAL '1-x' YEAR TO MONTH FROM t", "ORA-1867 at 20"},
      {"SELECT d + INTERVAL '1 25' DAY TO HOUR FROM t", "ORA-1850 at 20"},
      {"SELECT d + INTERVAL '1.5' SECOND FROM t", "ORA-3001 at 11"},
      {"SELECT INTERVAL '5' DAY FROM t", "ORA-3001 at 7"},
      // character literals: '' and q'[]' as NULL, a q-quote's text between plain quotes, N'...' as its string
      {"SELECT '', q'[]', 'it''s', q'[it's]', N'n', nq'{x}' FROM t", "NULL , NULL , 'it''s' , 'it''s' , 'n' , 'x' FROM"},
      {"INSERT INTO t (a, b) VALUES (Q'!a'b!', UPPER(''))", "VALUES ( 'a''b' , UPPER ( NULL ) )"},
      {"SELECT a FROM t WHERE a LIKE 'x!%' ESCAPE '!' AND b = q'(y)'", "LIKE 'x!%' ESCAPE '!' AND B = 'y'"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string byOutline = roads_test::NormalizePass(sql, true);
    EXPECT_NE(byOutline.find(c.part), std::string::npos) << c.sql << "\n" << byOutline;
    EXPECT_EQ(byOutline, roads_test::NormalizePass(sql, false)) << c.sql;
  }
}

// The pass as the translation runs it: by the outline for a statement the
// grammar reads, by the tokens for one it refuses.
TEST(NormalizeRoads, TheTranslationsRoadGivesWhatTheTokensGive) {
  for (const char* text : {"INSERT INTO t (id, d) VALUES (s.NEXTVAL, DATE '2020-02-29')",
                           "SELECT f(a => hr.s.NEXTVAL) FROM dual WHERE d = TIMESTAMP '2020-01-02 03:04:05'",
                           // refused by the grammar (its WHERE has no condition): the tokens place the forms
                           "SELECT f(a => hr.s.NEXTVAL) FROM dual WHERE d = TIMESTAMP '2020-01-02 03:04:05' AND",
                           "CREATE TABLE t (d DATE DEFAULT DATE '2020-01-01')",
                           "UPDATE t SET a = q'[it's]', d = d + INTERVAL '1 2' DAY(3) TO HOUR WHERE b = N'x'",
                           // refused by the grammar: the tokens place the literals
                           "SELECT q'{x}', d - INTERVAL '7' SECOND(2, 1) FROM t WHERE"}) {
    const QString sql = QString::fromUtf8(text);
    TranslateState state(sql, TranslateOptions{});
    std::string s;
    for (const OTok& t : Normalize(state, SignificantTokens(sql))) s += (s.empty() ? "" : " ") + t.text.toStdString();
    EXPECT_EQ(s, roads_test::NormalizePass(sql, false)) << text;
    for (const char* written : {". NEXTVAL", "DATE '", "TIMESTAMP '", "=>", "INTERVAL '", "q'", "N'"}) EXPECT_EQ(s.find(written), std::string::npos) << s;
  }
}

// A character literal left open at the end of the text is refused at its
// quote (the grammar reads no such text, or does not show the literal), by
// the road the translation takes and by the tokens alone.
TEST(NormalizeRoads, ALiteralLeftOpenIsRefusedAtItsQuote) {
  struct Case {
    const char* sql;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"SELECT 'abc", "ORA-1756 at 7"},
      {"SELECT '", "ORA-1756 at 7"},
      {"SELECT 'abc''", "ORA-1756 at 7"},
      {"SELECT N'abc", "ORA-1756 at 8"},
      {"SELECT q'[abc' FROM dual WHERE x = 'y'", "ORA-1756 at 7"},
      {"SELECT 1 FROM dual WHERE x = q'{y'", "ORA-1756 at 29"},
      {"SELECT 1 FROM dual WHERE x = nq'", "ORA-1756 at 29"},
      {"UPDATE t SET a = 'x' WHERE b = 'y''", "ORA-1756 at 31"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    TranslateState state(sql, TranslateOptions{});
    std::string byTranslation;
    try {
      Normalize(state, SignificantTokens(sql));
    } catch (const EOraError& e) {
      byTranslation = "ORA-" + std::to_string(e.ErrorCode()) + " at " + std::to_string(e.ErrorOffset());
    }
    EXPECT_EQ(byTranslation, c.error) << c.sql;
    EXPECT_EQ(roads_test::NormalizePass(sql, false), c.error) << c.sql;
  }
}

// A query as the engine runs it, and the same query as a view's (which the
// outline takes apart as the query's, its forms where the query's stand after
// the view's words): the same engine text after the view's AS.
TEST(NormalizeRoads, AQueryAndTheSameQueryInAViewGiveTheSameEngineText) {
  for (const char* text : {"SELECT DATE '2020-02-29' d, TIMESTAMP '2020-01-02 03:04:05' ts FROM dual",
                           "SELECT n FROM t WHERE SYSDATE > DATE '2000-01-01' AND n = 1",
                           "SELECT f(b => 1, a => 'x') r FROM dual"}) {
    const QString query = QString::fromUtf8(text);
    const QString view = QStringLiteral("CREATE VIEW v AS ") + query;
    const std::optional<StatementOutline> placed = OutlineFromTree(query), inView = OutlineFromTree(view);
    ASSERT_TRUE(placed);
    EXPECT_FALSE(placed->datetimeLiterals.empty() && placed->calls.empty()) << text;
    ASSERT_TRUE(inView) << text;
    const int shift = int(view.size() - query.size());
    ASSERT_EQ(inView->datetimeLiterals.size(), placed->datetimeLiterals.size()) << text;
    for (size_t i = 0; i < placed->datetimeLiterals.size(); ++i)
      EXPECT_EQ(inView->datetimeLiterals[i].text.first, placed->datetimeLiterals[i].text.first + shift) << text;
    ASSERT_EQ(inView->calls.size(), placed->calls.size()) << text;
    for (size_t i = 0; i < placed->calls.size(); ++i) EXPECT_EQ(inView->calls[i].span.first, placed->calls[i].span.first + shift) << text;
    const QString asQuery = TranslateSql(query).sql;
    // A view kept in a schema's file reads DUAL from a one-row subquery of its own.
    const QString asView = TranslateSql(view).sql.replace(QStringLiteral("( SELECT 'X' AS DUMMY ) DUAL"), QStringLiteral("DUAL"));
    EXPECT_EQ(asView.mid(asView.indexOf(QStringLiteral(" AS ")) + 4).toStdString(), asQuery.toStdString()) << text;
  }
  // A sequence's value in a view is refused, as the server refuses it.
  EXPECT_THROW(TranslateSql(QStringLiteral("CREATE VIEW v AS SELECT s.NEXTVAL id FROM dual")), EOraError);
}

}  // namespace normalize_roads
