// A MERGE's parts as the one reader of the grammar's detailed view gives
// them (its target, source, ON condition and arms), and the types of its
// expressions found with those parts (the outline road) and with the
// brackets and words alone (the token road): the same conversions, or the
// same error at the same offset, by either road; the values written into the
// target's columns are typed by the grammar's reading alone.
#include "db/ExpressionTypes.h"
#include "db/SqlTranslator.h"
#include "db/tree/MergeOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;

namespace merge_roads {

// T (ID NUMBER, D DATE, N NUMBER, NAME VARCHAR2, CODE CHAR) and S (ID
// NUMBER, N NUMBER, TXT VARCHAR2, D DATE, IV INTERVAL DAY TO SECOND).
TranslateOptions Shapes() {
  TranslateOptions o;
  o.tableShape = [](const QString&, const QString& table) -> std::optional<TableShape> {
    TableShape s;
    s.table = table.toUpper();
    if (s.table == u"T")
      s.columns = {{"ID", "NUMBER(4)"}, {"D", "DATE"}, {"N", "NUMBER"}, {"NAME", "VARCHAR2(10)"}, {"CODE", "CHAR(3)"}};
    else if (s.table == u"S")
      s.columns = {{"ID", "NUMBER(4)"}, {"N", "NUMBER"}, {"TXT", "VARCHAR2(10)"}, {"D", "DATE"}, {"IV", "INTERVAL DAY TO SECOND"}};
    else
      return std::nullopt;
    return s;
  };
  return o;
}

std::string Found(const QString& sql, bool byOutline) { return roads_test::ConversionsFound(sql, byOutline, Shapes()); }

std::string Text(const QString& sql, MergeOutline::Span s) { return s.first < 0 ? "-" : roads_test::SpanText(sql, s); }

// The reader's parts of a MERGE, written out: target, source, ON, the SET
// items with the update's WHERE and DELETE WHERE, the INSERT's columns and
// values with its WHERE.
std::string Parts(const QString& sql) {
  const std::optional<MergeOutline> m = MergeOutlineOf(sql);
  if (!m) return "(not read)";
  const auto table = [&](const MergeOutline::RowSource& r) {
    return (r.query.first >= 0 ? Text(sql, r.query) : r.schema.toStdString() + "." + r.table.toStdString()) + " as " + r.Name().toStdString();
  };
  std::string s = table(m->target) + " | " + table(m->source) + " | on " + Text(sql, m->on);
  if (m->matched) {
    s += " | set";
    for (const MergeOutline::Assignment& a : m->matched->assignments)
      s += " " + a.qualifier.toStdString() + "." + a.name.toStdString() + "=" + Text(sql, a.value);
    s += " where " + Text(sql, m->matched->where) + " delete " + Text(sql, m->matched->deleteWhere);
  }
  if (m->notMatched) {
    s += " | insert";
    for (const QString& c : m->notMatched->columnNames) s += " " + c.toStdString();
    s += " values";
    for (const MergeOutline::Span& v : m->notMatched->values) s += " " + Text(sql, v);
    s += " where " + Text(sql, m->notMatched->where);
  }
  return s + (m->unread ? " | unread" : "");
}

TEST(MergeRoads, TheReaderGivesEachPartOfAMerge) {
  struct Case {
    const char* sql;
    const char* parts;
  };
  const std::vector<Case> cases = {
      {"MERGE INTO scott.t x USING s ON (x.id = s.id) WHEN MATCHED THEN UPDATE SET x.n = s.n + 1, name = 'a, b' WHERE s.n > 0 "
       "WHEN NOT MATCHED THEN INSERT (id, \"N\") VALUES (s.id, NVL(s.n, 0)) WHERE s.id < 9;",
       "SCOTT.T as X | .S as S | on (x.id = s.id) | set X.N=s.n + 1 .NAME='a, b' where s.n > 0 delete - | insert ID N values s.id "
       "NVL(s.n, 0) where s.id < 9"},
      // the arms in the other order, a source query with its alias, DELETE WHERE
      {"MERGE INTO t USING (SELECT id, MAX(n) n FROM s GROUP BY id) q ON (t.id = q.id) WHEN NOT MATCHED THEN INSERT (id) VALUES (q.id) "
       "WHEN MATCHED THEN UPDATE SET t.n = q.n DELETE WHERE t.n < 0",
       ".T as T | (SELECT id, MAX(n) n FROM s GROUP BY id) as Q | on (t.id = q.id) | set T.N=q.n where - delete t.n < 0 | insert ID "
       "values q.id where -"},
      // a column list left out: the values fill every column
      {"MERGE INTO t USING dual ON (t.id = 1) WHEN NOT MATCHED THEN INSERT VALUES (1, SYSDATE, 2, 'x', 'y')",
       ".T as T | .DUAL as DUAL | on (t.id = 1) | insert values 1 SYSDATE 2 'x' 'y' where -"},
      // a hint, a quoted target, a column of the INSERT named through the target
      {"MERGE /*+ USE_NL(x) */ INTO \"T\" x USING s ON (x.id = s.id) WHEN NOT MATCHED THEN INSERT (x.id) VALUES (s.id)",
       ".T as X | .S as S | on (x.id = s.id) | insert ID values s.id where -"},
      {"UPDATE t SET n = 1", "(not read)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parts(QString::fromUtf8(c.sql)), c.parts) << c.sql;
}

TEST(MergeRoads, BothRoadsFindTheSameConversionsOrTheSameError) {
  struct Case {
    const char* sql;
    const char* part;  // in what both roads find
  };
  const std::vector<Case> cases = {
      // ON compares the target's number with the source's text, and a date with a number
      {"MERGE INTO t USING s ON (t.id = s.txt) WHEN MATCHED THEN UPDATE SET t.name = s.txt", "TO_NUMBER(s.txt)"},
      {"MERGE INTO t x USING s y ON (x.d = y.n) WHEN MATCHED THEN UPDATE SET x.name = 'a'", "ORA-932 at 35"},
      // a SET value converts as any value does; CASE takes one type
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.name = NVL(s.txt, s.n)", "TO_CHAR(s.n)"},
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.n = CASE WHEN s.n > 0 THEN s.n ELSE 'x' END",
       "ORA-932 at 105"},
      // the update's WHERE, its DELETE WHERE and the insert's WHERE
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.n = s.n WHERE code = 'AB'", "padded@88"},
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.n = s.n DELETE WHERE t.d = 3", "ORA-932 at 96"},
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN NOT MATCHED THEN INSERT (id) VALUES (s.id) WHERE s.d > '01-JAN-20'",
       "TO_DATE('01-JAN-20')"},
      // a source query's own conditions, and its columns' types read in ON
      {"MERGE INTO t x USING (SELECT id, d FROM s WHERE txt = 5) y ON (x.id = y.id) WHEN NOT MATCHED THEN INSERT (id) VALUES (y.id)",
       "TO_NUMBER(txt)"},
      {"MERGE INTO t x USING (SELECT id k, txt FROM s) y ON (x.id = y.txt) WHEN MATCHED THEN UPDATE SET x.n = 1", "TO_NUMBER(y.txt)"},
      // a text written into a number or a date is read as one when it is written
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.d = s.txt, t.n = s.txt", "items:"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string byOutline = Found(sql, true);
    EXPECT_NE(byOutline.find(c.part), std::string::npos) << c.sql << "\n" << byOutline;
    EXPECT_EQ(byOutline, Found(sql, false)) << c.sql;
  }
}

// A value written into a column of another type family the server refuses
// (ORA-00932 at the value); the tokens alone do not tell which column a
// value goes to.
TEST(MergeRoads, TheOutlineRoadTypesTheValuesWritten) {
  struct Case {
    const char* sql;
    const char* byOutline;
  };
  const std::vector<Case> cases = {
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.d = s.n + 'x'", "ORA-932 at 73"},
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.name = 'a', n = s.d", "ORA-932 at 85"},
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET d = s.iv", "ORA-932 at 71"},
      {"MERGE INTO t USING s ON (t.id = s.id) WHEN NOT MATCHED THEN INSERT (id, d) VALUES (s.id, s.n)", "ORA-932 at 89"},
      {"MERGE INTO t USING (SELECT 1 k, SYSDATE w FROM dual) q ON (t.id = q.k) WHEN NOT MATCHED THEN INSERT (n) VALUES (q.w)",
       "ORA-932 at 112"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    EXPECT_EQ(Found(sql, true), c.byOutline) << c.sql;
    EXPECT_EQ(Found(sql, false), "items:") << c.sql;
  }
}

}  // namespace merge_roads
