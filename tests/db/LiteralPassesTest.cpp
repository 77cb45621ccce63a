// Literals read as the server reads them, placed by the grammar's reading of
// the statement: a text compared with a date is read as a date wherever the
// comparison stands, LIKE's ESCAPE is checked as the server checks it, and
// both read alike in the text as written and in its literal-free form (the
// literals the session takes out move the offsets after them).
#include "db/LiteralParameters.h"
#include "db/OraError.h"
#include "db/SqlTranslator.h"

#include <gtest/gtest.h>

#include <vector>

using namespace oradb;

namespace {

// The engine's text without blanks, or the error the translation raises.
QString Compact(const QString& sql) {
  try {
    QString s = TranslateSql(sql).sql;
    return s.remove(u' ');
  } catch (const EOraError& e) {
    return e.Message();
  }
}

struct Case {
  const char* sql;
  std::vector<const char*> parts;  // in the engine's text without blanks
  int calls;                       // how many times `call` stands there
};

void Expect(const std::vector<Case>& cases, const QString& call) {
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    const QString out = Compact(sql);
    for (const char* part : c.parts) EXPECT_TRUE(out.contains(QString::fromUtf8(part))) << c.sql << "\n" << out.toStdString();
    EXPECT_EQ(out.count(call), c.calls) << c.sql << "\n" << out.toStdString();
    // The literal-free form reads as the text as written.
    if (const auto form = TakeOutLiterals(sql); form && !out.startsWith(u"ORA-")) {
      const oradb::Translation asWritten = TranslateSql(sql), literalFree = TranslateSql(form->text);
      EXPECT_TRUE(SameTranslation(sql, asWritten, *form, literalFree))
          << c.sql << "\n" << asWritten.sql.toStdString() << "\n" << literalFree.sql.toStdString();
    }
  }
}

TEST(LiteralPasses, ATextComparedWithAValueIsReadAsADateWhereverTheComparisonStands) {
  const QString call = QStringLiteral("ORA_DATE_TEXT(");
  Expect({{"SELECT a FROM t WHERE d > '01-JAN-81'", {"ORA_DATE_TEXT(D,'01-JAN-81')"}, 1},
          {"SELECT a FROM t WHERE n = 5 AND '01-JAN-81' <= TRUNC(d)", {"<=TRUNC(D)", ",'01-JAN-81')<="}, 1},
          {"SELECT a FROM t WHERE n < 100 AND d BETWEEN '01-JAN-81' AND '31-DEC-81'",
           {"BETWEENORA_DATE_TEXT(D,'01-JAN-81')ANDORA_DATE_TEXT(D,'31-DEC-81')"}, 2},
          {"SELECT a FROM t WHERE d NOT BETWEEN '01-JAN-81' AND SYSDATE AND n = 1", {"ORA_DATE_TEXT(D,'01-JAN-81')"}, 1},
          {"SELECT a FROM t WHERE n IN (1, 2) AND d NOT IN ('01-JAN-81', '02-JAN-81')",
           {"NOTIN(ORA_DATE_TEXT(D,'01-JAN-81'),ORA_DATE_TEXT(D,'02-JAN-81'))"}, 2},
          // a bound after a value that is no literal
          {"SELECT a FROM t WHERE d BETWEEN TRUNC(e) AND '31-DEC-81' AND n = 2", {"ANDORA_DATE_TEXT(D,'31-DEC-81')"}, 1},
          {"SELECT a FROM t WHERE n = 1 AND d = ANY ('01-JAN-81', '02-JAN-81')",
           {"(D=(ORA_DATE_TEXT(D,'01-JAN-81'))ORD=(ORA_DATE_TEXT(D,'02-JAN-81')))"}, 2},
          {"SELECT a FROM t WHERE d + 1 > '01-JAN-81'", {"ORA_DATE_TEXT(ORA_ADD(D,1),'01-JAN-81')"}, 1},
          {"SELECT CASE WHEN NVL(d, SYSDATE) < '01-JAN-81' THEN 1 END x FROM t WHERE n = 3", {}, 1},
          {"SELECT a FROM t WHERE n = 7 AND EXISTS (SELECT 1 FROM u WHERE u.d = '01-JAN-81' AND u.m = 2)",
           {"ORA_DATE_TEXT(U.D,'01-JAN-81')"}, 1},
          {"UPDATE t SET n = 5 WHERE d < '01-JAN-81'", {"ORA_DATE_TEXT(D,'01-JAN-81')"}, 1},
          // offsets in UTF-16 code units, a character outside the BMP before the comparison
          {"SELECT '\xF0\x9F\x98\x80' x FROM t WHERE n = 1 AND d = '01-JAN-81'", {"ORA_DATE_TEXT(D,'01-JAN-81')"}, 1},
          // not a whole operand, not a date, not compared, or a row's value
          {"SELECT a FROM t WHERE d > '01-JAN-81' + 1", {}, 0},
          {"SELECT a FROM t WHERE d > 'tomorrow' AND n = 1", {}, 0},
          {"SELECT a FROM t WHERE NVL(d, '01-JAN-81') = d", {}, 0},
          {"SELECT a FROM t WHERE (n, d) IN ((1, '01-JAN-81'))", {}, 0},
          {"SELECT a FROM t WHERE d = ('01-JAN-81')", {}, 0},
          {"INSERT INTO t (d, n) VALUES ('01-JAN-81', 1)", {}, 0}},
         call);
}

TEST(LiteralPasses, LikesEscapeIsCheckedWhereverItStands) {
  const QString call = QStringLiteral("ORA_LIKE_ESCAPE(");
  Expect({{"SELECT a FROM t WHERE a LIKE 'x\\_%' ESCAPE '\\'", {"LIKE'x\\_%'ESCAPEORA_LIKE_ESCAPE('\\','x\\_%')"}, 1},
          {"SELECT a FROM t WHERE n = 4 AND a NOT LIKE b || '#%' ESCAPE '#'", {"ORA_LIKE_ESCAPE('#',ORA_CONCAT_AS('XT',B,'#%'))"}, 1},
          {"SELECT a FROM t WHERE n IN (SELECT m FROM u WHERE u.s LIKE :p ESCAPE :e AND m > 2)", {"ORA_LIKE_ESCAPE(?2,?1)"}, 1},
          {"SELECT CASE WHEN a LIKE 'a!%' ESCAPE '!' THEN 1 END x FROM t WHERE n = 1", {"ORA_LIKE_ESCAPE('!','a!%')"}, 1},
          {"SELECT a FROM t WHERE n = 1 AND a LIKE CASE WHEN n = 1 THEN 'x!%' ELSE 'y' END ESCAPE '!'",
           {"ORA_LIKE_ESCAPE('!',CASEWHENN=1THEN'x!%'ELSE'y'END)"}, 1},
          {"UPDATE t SET n = 2 WHERE a LIKE '%=_' ESCAPE '='", {"ORA_LIKE_ESCAPE('=','%=_')"}, 1},
          {"SELECT a FROM t WHERE a LIKE 'x%' AND n = 1", {}, 0},
          {"SELECT t.escape FROM t WHERE n = 1", {}, 0}},
         call);
}

}  // namespace
