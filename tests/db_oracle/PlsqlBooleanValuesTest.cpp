// BOOLEAN values in PL/SQL: conditions assigned, passed and returned keep
// their three values (TRUE, FALSE and NULL), whatever form the condition takes,
// and a conversion that fails in one is the language's VALUE_ERROR. BOOLEAN
// functions, the block's own and stored ones, give such values too.
#include "OracleFixture.h"

using namespace oradb;

namespace {

class PlsqlBooleanTest : public OracleTest {
protected:
  // A block whose show(b) writes T, F or N (NULL) for a BOOLEAN value.
  QString Shown(const char* declarations, const char* body) {
    return Output(QStringLiteral("DECLARE\n  PROCEDURE show(b BOOLEAN) IS BEGIN\n"
                                 "    IF b THEN dbms_output.put_line('T'); ELSIF NOT b THEN dbms_output.put_line('F');\n"
                                 "    ELSE dbms_output.put_line('N'); END IF;\n  END;\n  %1\nBEGIN\n%2\nEND;")
                      .arg(QString::fromUtf8(declarations), QString::fromUtf8(body)));
  }
};

TEST_F(PlsqlBooleanTest, ConditionsKeepTheirThreeValues) {
  const struct {
    const char* condition;
    const char* shown;
  } cases[] = {
      {"n > 1", "N"},
      {"1 < 2", "T"},
      {"n IS NULL", "T"},
      {"n IS NOT NULL", "F"},
      {"1 IN (1, n)", "T"},
      {"3 IN (1, n)", "N"},
      {"3 NOT IN (1, n)", "N"},
      {"3 NOT IN (1, 2)", "T"},
      {"s LIKE 'a%'", "N"},
      {"'abc' LIKE 'a%'", "T"},
      {"'abc' NOT LIKE 'a%'", "F"},
      {"5 BETWEEN 1 AND n", "N"},
      {"5 BETWEEN 6 AND n", "F"},
      {"5 NOT BETWEEN 1 AND 9", "F"},
      {"n > 1 AND 1 = 0", "F"},
      {"n > 1 AND 1 = 1", "N"},
      {"n > 1 OR 1 = 1", "T"},
      {"n > 1 OR 1 = 0", "N"},
      {"NOT (n > 1)", "N"},
      {"((1 = 1))", "T"},
      {"b", "N"},
      {"NOT b", "N"},
      {"b OR TRUE", "T"},
      {"b AND FALSE", "F"},
      {"NOT t", "F"},
      {"t AND k = 2", "T"},
      {"k + 1 = 3 AND s IS NULL", "T"},
      {"TRUE", "T"},
      {"NULL", "N"},
      {"pos(1)", "T"},
      {"pos(n)", "N"},
      {"NOT pos(-1)", "T"},
      {"pos(-1) OR pos(k)", "T"},
      {"CASE WHEN n IS NULL THEN TRUE ELSE FALSE END", "T"},
  };
  const char* declarations =
      "n NUMBER; k NUMBER := 2; s VARCHAR2(5); b BOOLEAN; t BOOLEAN := TRUE;\n"
      "  FUNCTION pos(x NUMBER) RETURN BOOLEAN IS BEGIN RETURN x > 0; END;";
  for (const auto& c : cases) {
    // Passed and assigned alike (pos returns one).
    const QString body = QStringLiteral("  show(%1);\n  DECLARE v BOOLEAN; BEGIN v := %1; show(v); END;").arg(QString::fromUtf8(c.condition));
    const QString shown = QStringLiteral("%1|%1").arg(QString::fromUtf8(c.shown));
    EXPECT_EQ(Shown(declarations, body.toUtf8().constData()), shown) << c.condition;
  }
}

TEST_F(PlsqlBooleanTest, StoredFunctionsReturnBooleans) {
  Exec({"CREATE FUNCTION is_rich(p_empno NUMBER) RETURN BOOLEAN IS s NUMBER;\n"
        "BEGIN\n  SELECT sal INTO s FROM emp WHERE empno = p_empno;\n  RETURN s > 2900;\nEND;",
        "CREATE PACKAGE pay IS FUNCTION high(x NUMBER) RETURN BOOLEAN; END;",
        "CREATE PACKAGE BODY pay IS FUNCTION high(x NUMBER) RETURN BOOLEAN IS BEGIN RETURN x > 1000; END; END;"});
  EXPECT_EQ(Shown("b BOOLEAN;", "  show(is_rich(7839));\n  show(NOT is_rich(7369));\n  show(pay.high(NULL));\n"
                      "  IF is_rich(7566) AND pay.high(2000) THEN dbms_output.put_line('both'); END IF;\n"
                      "  b := pay.high(NULL) OR is_rich(7788);\n  show(b);\n  show(NOT pay.high(5) AND is_rich(7369));"),
            QStringLiteral("T|T|N|both|T|F"));
}

TEST_F(PlsqlBooleanTest, ErrorsOfConditions) {
  const OracleTest::BlockCase cases[] = {
      // A subquery is SQL's alone (PLS-00405); a failed conversion is VALUE_ERROR.
      {"DECLARE b BOOLEAN;\nBEGIN\n  b := EXISTS (SELECT 1 FROM emp);\nEND;", "ORA-06550"},
      {"DECLARE b BOOLEAN;\nBEGIN\n  b := 'x' > 1;\nEXCEPTION WHEN VALUE_ERROR THEN dbms_output.put_line('value');\nEND;", "value"},
      {"BEGIN\n  IF 'x' + 1 > 0 THEN NULL; END IF;\nEXCEPTION WHEN VALUE_ERROR THEN dbms_output.put_line('value');\nEND;", "value"},
      {"DECLARE b BOOLEAN;\nBEGIN\n  b := 'x' > 1;\nEND;", "ORA-06502"},
  };
  CheckBlocks({std::begin(cases), std::end(cases)});
  // No place in the engine's own query of the value shows through.
  EXPECT_EQ(ErrorAt("DECLARE b BOOLEAN;\nBEGIN\n  b := 'x' > 1;\nEND;"), QStringLiteral("ORA-06502 at 0"));
}

// A condition's value is worked out once: a sequence it reads advances once, a
// function it calls runs once, whatever the value.
TEST_F(PlsqlBooleanTest, ConditionsRunOnce) {
  Exec({"CREATE SEQUENCE sq START WITH 1",
        "CREATE PACKAGE cnt IS n NUMBER := 0; FUNCTION nxt RETURN NUMBER; END;",
        "CREATE PACKAGE BODY cnt IS FUNCTION nxt RETURN NUMBER IS BEGIN n := n + 1; RETURN n; END; END;",
        "CREATE FUNCTION bump RETURN NUMBER IS BEGIN cnt.n := cnt.n + 10; RETURN NULL; END;"});
  EXPECT_EQ(Shown("b BOOLEAN;", "  b := sq.NEXTVAL > 100;\n  show(b);\n  dbms_output.put_line(sq.CURRVAL);\n"
                                "  show(cnt.nxt > 100);\n  dbms_output.put_line(cnt.n);\n"
                                "  b := bump() > 0 OR UPPER('a') = 'B';\n  show(b);\n  dbms_output.put_line(cnt.n);"),
            QStringLiteral("F|1|F|1|N|11"));
}

// AND stops at FALSE and OR at TRUE, left to right; NULL goes on. An operand
// left unread neither runs its function nor raises its error, whether the
// condition is a value or an IF's.
TEST_F(PlsqlBooleanTest, AndOrShortCircuit) {
  Exec({"CREATE PACKAGE cnt IS n NUMBER := 0; FUNCTION hit(x BOOLEAN) RETURN BOOLEAN; FUNCTION bump RETURN NUMBER; END;",
        "CREATE PACKAGE BODY cnt IS FUNCTION hit(x BOOLEAN) RETURN BOOLEAN IS BEGIN n := n + 1; RETURN x; END;\n"
        "  FUNCTION bump RETURN NUMBER IS BEGIN n := n + 1; RETURN n; END; END;"});
  const struct {
    const char* condition;
    const char* shown;  // the value and the calls of hit, then the IF's way and its calls
  } cases[] = {
      {"n IS NULL OR boom", "T|0|T|0"},
      {"FALSE AND boom", "F|0|-|0"},
      {"NOT t AND boom", "F|0|-|0"},
      {"t OR boom = TRUE", "T|0|T|0"},
      {"n > 0 AND boom", "-20001"},
      {"1 BETWEEN 0 AND 2 OR boom", "T|0|T|0"},
      {"z = 0 OR 1 / z > 0", "T|0|T|0"},
      {"z = 1 AND s + 1 > 0", "F|0|-|0"},
      {"hit(NULL) AND hit(FALSE)", "F|2|-|2"},
      {"hit(NULL) OR hit(TRUE)", "T|2|T|2"},
      {"hit(FALSE) OR hit(NULL)", "N|2|-|2"},
      {"hit(TRUE) OR hit(FALSE)", "T|1|T|1"},
      {"cnt.hit(FALSE) AND cnt.hit(TRUE)", "F|1|-|1"},
      {"cnt.hit(NULL) OR cnt.hit(TRUE) AND cnt.hit(FALSE)", "N|3|-|3"},
      {"(n IS NULL OR boom) AND NOT (hit(TRUE) OR boom)", "F|1|-|1"},
      {"NOT (hit(NULL) AND hit(TRUE))", "N|2|-|2"},
      {"v.COUNT >= 3 AND v(3) > 0", "F|0|-|0"},
      {"t OR cnt.bump > 0", "T|0|T|0"},
      {"n IS NULL AND cnt.bump > 5", "F|1|-|1"},
  };
  const char* declarations =
      "n NUMBER; z NUMBER := 0; s VARCHAR2(5) := 'x'; t BOOLEAN := TRUE; r BOOLEAN; calls NUMBER := 0;\n"
      "  TYPE nums IS TABLE OF NUMBER; v nums := nums(1, 2);\n"
      "  FUNCTION boom RETURN BOOLEAN IS BEGIN raise_application_error(-20001, 'read'); RETURN NULL; END;\n"
      "  FUNCTION hit(x BOOLEAN) RETURN BOOLEAN IS BEGIN calls := calls + 1; RETURN x; END;";
  for (const auto& c : cases) {
    const QString body = QStringLiteral(
        "  calls := 0; cnt.n := 0; r := %1; show(r); dbms_output.put_line(calls + cnt.n);\n"
        "  calls := 0; cnt.n := 0; IF %1 THEN dbms_output.put_line('T'); ELSE dbms_output.put_line('-'); END IF;\n"
        "  dbms_output.put_line(calls + cnt.n);\n"
        "EXCEPTION WHEN OTHERS THEN dbms_output.put_line(SQLCODE);").arg(QString::fromUtf8(c.condition));
    EXPECT_EQ(Shown(declarations, body.toUtf8().constData()), QString::fromUtf8(c.shown)) << c.condition;
  }
}

}  // namespace
