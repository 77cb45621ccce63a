// A function with no arguments to give is called in PL/SQL by its name alone,
// as in SQL: schema functions, synonyms of them, package functions and the
// unit's own. A parameterless procedure is a statement by its name alone. A
// variable, parameter or record field in scope is read before any of them.
#include "OracleFixture.h"

using namespace oradb;

namespace {

class PlsqlBareCallsTest : public OracleTest {
protected:
  struct Case {
    const char* block;
    const char* lines;  // joined by "|", or "ORA-nnnnn"
  };
  void Cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Output(QString::fromUtf8(c.block)), QString::fromUtf8(c.lines)) << c.block;
  }
  void SetUp() override {
    OracleTest::SetUp();
    Exec({"CREATE FUNCTION f_seven RETURN NUMBER IS BEGIN RETURN 7; END;",
          "CREATE FUNCTION f_greet(p_who VARCHAR2 DEFAULT 'world') RETURN VARCHAR2 IS BEGIN RETURN 'hello ' || p_who; END;",
          "CREATE SYNONYM seven_syn FOR f_seven",
          "CREATE PROCEDURE p_say IS BEGIN dbms_output.put_line('said'); END;",
          "CREATE PACKAGE pk AS FUNCTION f RETURN NUMBER; PROCEDURE p; END;",
          "CREATE PACKAGE BODY pk AS FUNCTION f RETURN NUMBER IS BEGIN RETURN 42; END;"
          " PROCEDURE p IS BEGIN dbms_output.put_line('pk.p ' || f); END; END;"});
  }
};

TEST_F(PlsqlBareCallsTest, NamesAloneCallTheFunction) {
  Cases({
      {"DECLARE v NUMBER; BEGIN v := f_seven; dbms_output.put_line(v); END;", "7"},
      {"BEGIN dbms_output.put_line(f_seven); END;", "7"},
      {"BEGIN dbms_output.put_line(f_greet); END;", "hello world"},
      {"BEGIN IF f_seven > 0 THEN dbms_output.put_line('pos'); END IF; END;", "pos"},
      {"DECLARE v NUMBER := f_seven * 2; BEGIN dbms_output.put_line(v); END;", "14"},
      {"BEGIN dbms_output.put_line(seven_syn + 1); END;", "8"},
      {"DECLARE v NUMBER; BEGIN v := pk.f; dbms_output.put_line(v); END;", "42"},
      {"BEGIN dbms_output.put_line(pk.f - f_seven); END;", "35"},
      {"DECLARE\n  FUNCTION my_local_fn RETURN NUMBER IS BEGIN RETURN 3; END;\n  x NUMBER;\nBEGIN\n"
       "  x := my_local_fn;\n  dbms_output.put_line(x + my_local_fn);\nEND;",
       "6"},
      {"BEGIN p_say; pk.p; END;", "said|pk.p 42"},
      {"BEGIN FOR i IN 1 .. f_seven - 5 LOOP dbms_output.put_line(i); END LOOP; END;", "1|2"},
      // A procedure gives no value, an unknown name is not declared.
      {"BEGIN dbms_output.put_line(no_such_fn); END;", "ORA-06550"},
      {"DECLARE v NUMBER; BEGIN v := p_say; END;", "ORA-06550"},
  });
}

TEST_F(PlsqlBareCallsTest, StoredUnitsCallByNameAlone) {
  Exec({"CREATE FUNCTION f_next RETURN NUMBER IS BEGIN RETURN f_seven + 1; END;",
        "CREATE PROCEDURE p_show IS v NUMBER; BEGIN v := pk.f; IF f_next > 7 THEN dbms_output.put_line(v + f_next); END IF; END;"});
  Cases({{"BEGIN p_show; END;", "50"}});
  EXPECT_EQ(Run("SELECT status FROM user_objects WHERE object_name IN ('F_NEXT', 'P_SHOW') ORDER BY 1"), "VALID;VALID");
}

TEST_F(PlsqlBareCallsTest, DeclaredNamesComeFirst) {
  Cases({
      {"DECLARE f_seven NUMBER := 1; BEGIN dbms_output.put_line(f_seven); END;", "1"},
      {"DECLARE\n  PROCEDURE show(f_seven NUMBER) IS BEGIN dbms_output.put_line(f_seven); END;\nBEGIN\n  show(2);\nEND;", "2"},
      {"DECLARE\n  FUNCTION f_seven RETURN NUMBER IS BEGIN RETURN 70; END;\nBEGIN\n  dbms_output.put_line(f_seven);\nEND;", "70"},
      {"DECLARE pk NUMBER := 5; BEGIN dbms_output.put_line(pk); END;", "5"},
      {"BEGIN FOR f_seven IN 3 .. 3 LOOP dbms_output.put_line(f_seven); END LOOP; END;", "3"},
  });
}

}  // namespace
