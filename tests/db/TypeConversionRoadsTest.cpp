// The conversions the expressions' types ask for, found with the operands
// and arguments the grammar's reading places (the outline road) and with
// those the tokens alone give (the token road): the same conversions, or the
// same error at the same offset, by either road; what only the grammar's
// reading places right; and deep or long texts answered without a stack
// overflow.
#include "db/ExpressionPlaces.h"
#include "db/ExpressionTypes.h"
#include "db/OraError.h"
#include "db/SqlLimits.h"
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/tree/StatementOutline.h"

#include "OutlineRoadsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace oradb;

namespace type_conversion_roads {

// EMP (ENAME VARCHAR2, CODE CHAR, EMPNO NUMBER, HIRED DATE, STAMP TIMESTAMP,
// SPELL INTERVAL DAY TO SECOND) and DEPT (DEPTNO NUMBER, DNAME CHAR, TAG VARCHAR2).
TranslateOptions Shapes() {
  TranslateOptions o;
  o.tableShape = [](const QString&, const QString& table) -> std::optional<TableShape> {
    TableShape s;
    s.table = table.toUpper();
    if (s.table == u"EMP")
      s.columns = {{"ENAME", "VARCHAR2(20)"}, {"CODE", "CHAR(4)"},     {"EMPNO", "NUMBER(4)"},
                   {"HIRED", "DATE"},         {"STAMP", "TIMESTAMP"}, {"SPELL", "INTERVAL DAY TO SECOND"}};
    else if (s.table == u"DEPT")
      s.columns = {{"DEPTNO", "NUMBER(2)"}, {"DNAME", "CHAR(10)"}, {"TAG", "VARCHAR2(10)"}};
    else
      return std::nullopt;
    return s;
  };
  return o;
}

// What the pass found, each finding with the text it stands at, or the error.
std::string Found(const QString& sql, bool byOutline) {
  const std::optional<StatementOutline> outline = byOutline ? OutlineFromTree(sql) : std::nullopt;
  if (byOutline && !outline) return "(not read)";
  const auto at = [&](int from, int to) { return sql.mid(from, to - from).toStdString(); };
  try {
    const TypeConversions t = FindTypeConversions(SignificantTokens(sql), Shapes(), [&] { return outline ? &*outline : nullptr; });
    std::string s;
    for (const TypeConversions::Wrap& w : t.wraps) s += w.function.toStdString() + "(" + at(w.begin, w.end) + ") ";
    for (const TypeConversions::Compare& c : t.compares) s += std::string(c.padded ? "padded@" : "unpadded@") + std::to_string(c.at) + " ";
    for (const TypeConversions::InList& l : t.inLists) s += "in@" + std::to_string(l.at) + "/" + std::to_string(l.elements.size()) + " ";
    for (int a : t.textArguments) s += "text-argument@" + std::to_string(a) + " ";
    for (const auto& [first, last] : t.textOperands) s += "text-operand@" + std::to_string(first) + "-" + std::to_string(last) + " ";
    return s;
  } catch (const EOraError& e) {
    return roads_test::ErrorText(e);
  }
}

TEST(TypeConversionRoads, BothRoadsFindTheSameConversionsOrTheSameError) {
  struct Case {
    const char* sql;
    const char* part;  // in what both roads find
  };
  const std::vector<Case> cases = {
      {"SELECT ename FROM emp WHERE empno = '7' AND ename = 'X'", "TO_NUMBER('7')"},
      {"SELECT ename FROM emp WHERE code = 'AB' OR code = ename", "padded@33 unpadded@48"},
      {"SELECT ename FROM emp e WHERE e.empno + 1 = e.empno * 2", "ORA_NUMBER_KEY(e.empno + 1) ORA_NUMBER_KEY(e.empno * 2)"},
      {"SELECT ename FROM emp WHERE hired BETWEEN '01-JAN-20' AND '31-DEC-20'", "TO_DATE('01-JAN-20') TO_DATE('31-DEC-20')"},
      {"SELECT ename FROM emp WHERE stamp NOT BETWEEN hired AND SYSDATE", "ORA_AS_TIMESTAMP(stamp) ORA_AS_TIMESTAMP(hired)"},
      {"SELECT ename FROM emp WHERE empno NOT IN ('1', 2, '3')", "TO_NUMBER('1') TO_NUMBER('3')"},
      {"SELECT ename FROM emp WHERE code IN ('AB', ename, :b)", "in@33/3"},
      {"SELECT ename FROM emp WHERE empno IN (SELECT deptno FROM dept WHERE dname = 'X')", "padded@"},
      {"SELECT NVL(ename, empno), NVL2(code, hired, '01-JAN-20') FROM emp", "TO_CHAR(empno) TO_DATE('01-JAN-20')"},
      {"SELECT DECODE(empno, '1', 'one', 2, hired) FROM emp", "TO_CHAR(empno) TO_CHAR(2) TO_CHAR(hired)"},
      {"SELECT CAST(empno AS VARCHAR2(10)), CAST(ename AS DATE) FROM emp", "TO_CHAR(empno) TO_DATE(ename)"},
      {"SELECT UPPER(ename), TRIM(LEADING 'x' FROM code), SUBSTR(empno, 1) FROM emp", "text-argument@7 text-argument@21"},
      {"SELECT ename FROM emp WHERE ename LIKE 'A%' AND code NOT LIKE 'B\\%' ESCAPE '\\'", "text-argument@34 text-argument@57"},
      {"SELECT ename || code || empno, 'a' || UPPER(ename) FROM emp", "text-operand@7-7 text-operand@16-16"},
      {"SELECT ename FROM emp WHERE spell > NUMTODSINTERVAL(1, 'DAY') ORDER BY spell", "ORA_INTERVAL_KEY(spell) ORA_INTERVAL_KEY(NUMTO"},
      {"SELECT MAX(spell) FROM emp", "ORA_DS_INTERVAL(MAX(spell)) ORA_INTERVAL_KEY(spell)"},
      {"SELECT e.ename FROM emp e JOIN dept d ON d.dname = e.code WHERE d.deptno = '10'", "TO_NUMBER('10')"},
      {"UPDATE emp SET ename = code WHERE empno = '1' AND hired < '01-JAN-20'", "TO_NUMBER('1') TO_DATE('01-JAN-20')"},
      {"SELECT CASE WHEN empno = '1' THEN ename END FROM emp WHERE (empno, ename) IN ((1, 'x'), (2, 'y'))", "TO_NUMBER('1')"},
      {"SELECT ename FROM emp WHERE empno IN ((SELECT deptno FROM dept)) AND code NOT IN (SELECT dname FROM dept)", "in@"},
      {"SELECT e.ename FROM emp e, dept d WHERE e.code(+) = d.dname AND d.deptno = e.ename(+)", "padded@"},
      {"SELECT ename FROM emp START WITH empno = '1' CONNECT BY PRIOR empno = mgr", "TO_NUMBER('1')"},
      {"SELECT ename FROM emp WHERE hired > ANY ('01-JAN-20') AND (SELECT MAX(deptno) FROM dept) = '1'", "TO_NUMBER('1')"},
      {"SELECT ename FROM emp WHERE empno BETWEEN '1' AND 5 AND UPPER(UPPER(UPPER(code))) = :b", "unpadded@"},
      {"INSERT INTO emp (empno) SELECT deptno FROM dept WHERE dname = :b AND tag = dname", "unpadded@"},
      {"SELECT TRIM(code) || 'x', LPAD(ename, 5), ename || (code) FROM emp", "text-operand@"},
      {"SELECT x FROM (SELECT empno AS x, ename y FROM emp) WHERE x = '1' AND y = 1", "TO_NUMBER('1') TO_NUMBER(y)"},
      {"WITH w (a, b) AS (SELECT code, hired FROM emp) SELECT a FROM w WHERE a = 'x' AND b > '01-JAN-20'", "padded@"},
      {"SELECT empno FROM emp UNION SELECT ename FROM emp", "ORA-1790 at 35"},
      {"SELECT ename n FROM emp WHERE n = 'x'", "ORA-904 at 30"},
      // the server's errors, at the same offset by either road
      {"SELECT ename FROM emp WHERE hired = 1", "ORA-932 at 36"},
      {"SELECT ename FROM emp WHERE hired BETWEEN 1 AND 2 OR empno IN (hired)", "ORA-932 at 63"},
      {"SELECT COALESCE(ename, empno) FROM emp", "ORA-932 at 23"},
      {"SELECT EXTRACT(HOUR FROM hired) FROM emp", "ORA-30076 at 15"},
      {"SELECT NVL(hired, empno) FROM emp", "ORA-932 at 18"},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const std::string byOutline = Found(sql, true);
    EXPECT_NE(byOutline.find(c.part), std::string::npos) << c.sql << "\n" << byOutline;
    EXPECT_EQ(byOutline, Found(sql, false)) << c.sql;
  }
}

// The outline places the parts of these statements where the tokens stand:
// the operator, BETWEEN and IN (after a NOT), LIKE before ESCAPE, CAST's and
// EXTRACT's parts, each || with the operands it joins.
TEST(TypeConversionRoads, TheOutlinePlacesThePartsOnTheTokens) {
  const QString sql = QStringLiteral(
      "SELECT CAST(a AS DATE), EXTRACT(YEAR FROM b), x || y || z + 1 FROM t "
      "WHERE c >= d AND e NOT BETWEEN f AND g AND h NOT IN (i, j) AND k NOT LIKE l ESCAPE m");
  const std::optional<StatementOutline> outline = OutlineFromTree(sql);
  ASSERT_TRUE(outline);
  const SqlTokens tokens = SignificantTokens(sql);
  const ExpressionPlaces p = PlacesFromOutline(*outline, tokens);
  const auto text = [&](TokenRange r) {
    return r.first < 0 ? std::string("-") : sql.mid(tokens[r.first].pos, tokens[r.second - 1].pos + tokens[r.second - 1].len - tokens[r.first].pos).toStdString();
  };
  const auto indexOf = [&](const char* word, int skip = 0) {
    for (int i = 0; i < int(tokens.size()); ++i)
      if (tokens[i].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0 && skip-- == 0) return i;
    return -1;
  };
  ASSERT_EQ(p.comparisons.count(indexOf(">=")), 1u);
  EXPECT_EQ(text(p.comparisons.at(indexOf(">="))[1]), "d");
  ASSERT_EQ(p.betweens.count(indexOf("BETWEEN")), 1u);
  EXPECT_EQ(text(p.betweens.at(indexOf("BETWEEN"))[2]), "g");
  ASSERT_EQ(p.ins.count(indexOf("IN")), 1u);
  EXPECT_EQ(p.ins.at(indexOf("IN")).size(), 3u);
  ASSERT_EQ(p.likes.count(indexOf("LIKE")), 1u);
  EXPECT_EQ(text(p.likes.at(indexOf("LIKE"))), "k");
  ASSERT_EQ(p.casts.count(indexOf("CAST")), 1u);
  EXPECT_EQ(text(p.casts.at(indexOf("CAST"))[1]), "DATE");
  ASSERT_EQ(p.extracts.count(indexOf("EXTRACT")), 1u);
  EXPECT_EQ(text(p.extracts.at(indexOf("EXTRACT"))[1]), "b");
  // x || y || z + 1: each || joins the operand after it; + takes z, so the
  // second || has y on its left only through the first.
  ASSERT_EQ(p.concatenated.count(indexOf("||")), 1u);
  EXPECT_EQ(text(p.concatenated.at(indexOf("||"))[0]) + " " + text(p.concatenated.at(indexOf("||"))[1]), "x y");
  ASSERT_EQ(p.concatenated.count(indexOf("||", 1)), 1u);
  EXPECT_EQ(text(p.concatenated.at(indexOf("||", 1))[0]) + " " + text(p.concatenated.at(indexOf("||", 1))[1]), "y z");
  // The outline's comparisons name their operator, BETWEEN or IN (or the NOT before it).
  std::vector<std::string> keywords;
  for (const StatementOutline::Compared& c : outline->compared)
    keywords.push_back(sql.mid(c.keyword.first, c.keyword.second - c.keyword.first).toStdString());
  EXPECT_EQ(keywords, (std::vector<std::string>{">=", "NOT", "NOT"}));
}

// Where the words alone end an operand in the wrong place, the grammar's
// reading finds the conversion; a text the grammar refuses keeps the tokens' reading.
TEST(TypeConversionRoads, TheOutlineRoadPlacesWhatTheTokensMisread) {
  struct Case {
    const char* sql;
    const char* byOutline;
    const char* byTokens;
  };
  const std::vector<Case> cases = {
      // a qualified column's alias is no part of its value: the branches' types differ
      {"SELECT e.empno x FROM emp e UNION SELECT ename FROM emp", "ORA-1790 at 41", ""},
      // ON's comparison ends where the next JOIN begins
      {"SELECT 1 FROM emp e JOIN dept d ON d.deptno = e.ename JOIN dept f ON f.deptno = d.deptno",
       "TO_NUMBER(e.ename) ", ""},
      // the value of FIRST_VALUE is its first argument, IGNORE NULLS aside
      {"SELECT NVL(FIRST_VALUE(empno IGNORE NULLS) OVER (ORDER BY empno), ename) FROM emp",
       "TO_NUMBER(ename) ", ""},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    EXPECT_EQ(Found(sql, true), c.byOutline) << c.sql;
    EXPECT_EQ(Found(sql, false), c.byTokens) << c.sql;
  }
}

// Deep nesting is refused before any reader recurses; a long chain of
// operators is typed in a loop, not a recursion as deep as the chain.
TEST(TypeConversionRoads, DeepAndLongTextsAreRefusedOrAnsweredWithoutOverflow) {
  struct Case {
    QString sql;
    int code;  // 0: translated
  };
  const auto repeat = [](const char* s, int n) { return QString::fromLatin1(s).repeated(n); };
  const std::vector<Case> cases = {
      {"SELECT " + repeat("(", 1000) + "1" + repeat(")", 1000) + " FROM dual", oraNestingTooDeep},
      {"SELECT " + repeat("UPPER(", 1000) + "'a'" + repeat(")", 1000) + " FROM dual", oraNestingTooDeep},
      {"SELECT 1 FROM dual WHERE 1 = " + repeat("NVL(", 1000) + "1" + repeat(", '1')", 1000), oraNestingTooDeep},
      {"SELECT " + repeat("UPPER(", 200) + "'a'" + repeat(")", 200) + " FROM dual", 0},
      {"SELECT 'a'" + repeat(" || 'a'", 5000) + " FROM dual", 0},
      {"SELECT 1 FROM dual WHERE 1" + repeat(" + 1", 200) + " = '2'", 0},
  };
  for (const Case& c : cases) {
    int code = 0;
    try {
      TranslateSql(c.sql, Shapes());
    } catch (const EOraError& e) {
      code = e.ErrorCode();
    }
    EXPECT_EQ(code, c.code) << c.sql.left(60).toStdString();
    // The pass by itself, either road, on the text past the limits' check.
    if (c.code == 0) {
      EXPECT_EQ(Found(c.sql, true), Found(c.sql, false)) << c.sql.left(60).toStdString();
    }
  }
  // The pass alone over a chain longer than any stack would hold as a recursion.
  const QString chain = "SELECT 1 FROM dual WHERE 1" + repeat(" + 1", 50000) + " = '2'";
  EXPECT_EQ(Found(chain, true), Found(chain, false));
  EXPECT_NE(Found(chain, false).find("TO_NUMBER('2')"), std::string::npos);
}

}  // namespace type_conversion_roads
