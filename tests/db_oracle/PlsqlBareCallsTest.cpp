// A function with no arguments to give is called in PL/SQL by its name alone,
// as in SQL: schema functions, synonyms of them, package functions and the
// unit's own. A parameterless procedure is a statement by its name alone. A
// variable, parameter or record field in scope is read before any of them.
#include "OracleFixture.h"

using namespace oradb;

namespace {

class PlsqlBareCallsTest : public OracleTest {
protected:
  void SetUp() override {
    // The base opens the session that Exec runs on, so it goes first.
    OracleTest::SetUp();
    // The package's hidden is in the body alone, so only the package's own code can name it. Its p
    // calls f, hidden and g bare and writes 42 and 100 + 5 * 2 = 110.
    Exec({"CREATE FUNCTION f_seven RETURN NUMBER IS BEGIN RETURN 7; END;",
          "CREATE FUNCTION f_greet(p_who VARCHAR2 DEFAULT 'world') RETURN VARCHAR2 IS BEGIN RETURN 'hello ' || p_who; END;",
          "CREATE SYNONYM seven_syn FOR f_seven",
          "CREATE PROCEDURE p_say IS BEGIN dbms_output.put_line('said'); END;",
          "CREATE PACKAGE pk AS FUNCTION f RETURN NUMBER; FUNCTION g(n NUMBER := 5) RETURN NUMBER; PROCEDURE p; END;",
          "CREATE PACKAGE BODY pk AS FUNCTION hidden RETURN NUMBER IS BEGIN RETURN 100; END;"
          " FUNCTION f RETURN NUMBER IS BEGIN RETURN 42; END;"
          " FUNCTION g(n NUMBER := 5) RETURN NUMBER IS BEGIN RETURN n * 2; END;"
          " PROCEDURE p IS BEGIN dbms_output.put_line('pk.p ' || f || ' ' || (hidden + g)); END; END;"});
  }
};

TEST_F(PlsqlBareCallsTest, NamesAloneCallTheFunction) {
  // The cases put the bare name in each kind of place: assignment, argument, condition, initial
  // value, loop bound and CASE selector. Left out arguments take their defaults, so pk.g is 5 * 2
  // = 10, while the block's own g gives 4. The loop runs from 1 to 7 - 5 = 2, and my_local_fn is
  // called twice for 3 + 3 = 6.
  CheckBlocks({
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
      {"BEGIN p_say; pk.p; END;", "said|pk.p 42 110"},
      {"BEGIN dbms_output.put_line(pk.g); END;", "10"},
      {"BEGIN FOR i IN 1 .. f_seven - 5 LOOP dbms_output.put_line(i); END LOOP; END;", "1|2"},
      {"DECLARE s VARCHAR2(20); BEGIN s := f_greet || '!'; dbms_output.put_line(s); END;", "hello world!"},
      {"BEGIN CASE f_seven WHEN 7 THEN dbms_output.put_line('seven'); END CASE; END;", "seven"},
      {"DECLARE\n  FUNCTION g(n NUMBER := 4) RETURN NUMBER IS BEGIN RETURN n; END;\nBEGIN\n  dbms_output.put_line(g);\nEND;", "4"},
  });
}

TEST_F(PlsqlBareCallsTest, NamesThatGiveNoValue) {
  // The three errors differ by what the name is: unknown anywhere, a procedure read as a value, or
  // a function used as a statement. The last case also fixes the place: p_local starts at column 8
  // of the block's fifth line.
  const struct {
    const char* block;
    const char* error;
  } cases[] = {
      {"BEGIN dbms_output.put_line(no_such_fn); END;", "PLS-00201: identifier 'NO_SUCH_FN' must be declared"},
      {"DECLARE v NUMBER; BEGIN v := p_say; END;", "PLS-00222: no function with name 'P_SAY' exists in this scope"},
      {"BEGIN f_seven; END;", "PLS-00221: 'F_SEVEN' is not a procedure or is undefined"},
      {"DECLARE\n  PROCEDURE p_local IS BEGIN NULL; END;\n  v NUMBER;\nBEGIN\n  v := p_local + 1;\nEND;",
       "line 5, column 8:\nPLS-00222: no function with name 'P_LOCAL' exists in this scope"},
  };
  // The expected text is only part of the message, so contains is used. The block runs a second
  // time just to describe a failed check.
  for (const auto& c : cases) EXPECT_TRUE(ErrorText(c.block).contains(c.error)) << c.block << " -> " << ErrorText(c.block).toStdString();
}

TEST_F(PlsqlBareCallsTest, StoredUnitsCallByNameAlone) {
  // The order matters: p_show calls f_next, which must exist when p_show is compiled.
  Exec({"CREATE FUNCTION f_next RETURN NUMBER IS BEGIN RETURN f_seven + 1; END;",
        "CREATE PROCEDURE p_show IS v NUMBER; BEGIN v := pk.f; IF f_next > 7 THEN dbms_output.put_line(v + f_next); END IF; END;"});
  // f_next is 7 + 1 = 8, which passes the test for more than 7, and the line is 42 + 8 = 50.
  CheckBlocks({{"BEGIN p_show; END;", "50"}});
  EXPECT_EQ(Run("SELECT status FROM user_objects WHERE object_name IN ('F_NEXT', 'P_SHOW') ORDER BY 1"), "VALID;VALID");
}

// A procedure of the unit's own read as a value is the unit's compile error, as a stored one is.
TEST_F(PlsqlBareCallsTest, OwnProceduresReadAsValuesLeaveTheUnitInvalid) {
  // The cases cover a stored procedure, a stored function and two package bodies. The first body
  // reads p, which the specification declares and the body defines only later, and the second
  // reads own, which is private to the body. Each body replaces the one before it.
  const struct {
    const char* create;
    const char* name;
    const char* type;
  } cases[] = {
      {"CREATE PROCEDURE p_inner IS\n  PROCEDURE step IS BEGIN NULL; END;\n  v NUMBER;\nBEGIN\n  v := step;\nEND;",
       "P_INNER", "PROCEDURE"},
      {"CREATE FUNCTION f_inner RETURN NUMBER IS\n  PROCEDURE step IS BEGIN NULL; END;\nBEGIN\n  RETURN step * 2;\nEND;",
       "F_INNER", "FUNCTION"},
      {"CREATE OR REPLACE PACKAGE BODY pk AS\n  FUNCTION hidden RETURN NUMBER IS BEGIN RETURN 100; END;\n"
       "  FUNCTION f RETURN NUMBER IS BEGIN RETURN p; END;\n  FUNCTION g(n NUMBER := 5) RETURN NUMBER IS BEGIN RETURN n; END;\n"
       "  PROCEDURE p IS BEGIN NULL; END;\nEND;",
       "PK", "PACKAGE BODY"},
      {"CREATE OR REPLACE PACKAGE BODY pk AS\n  PROCEDURE own IS BEGIN NULL; END;\n"
       "  FUNCTION f RETURN NUMBER IS BEGIN RETURN own; END;\n  FUNCTION g(n NUMBER := 5) RETURN NUMBER IS BEGIN RETURN n; END;\n"
       "  PROCEDURE p IS BEGIN NULL; END;\nEND;",
       "PK", "PACKAGE BODY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.create);
    // ORA-24344 reports a unit that was created with compile errors, so the unit exists and the
    // dictionary can be asked about it below.
    EXPECT_EQ(Run(QString::fromUtf8(c.create)), QStringLiteral("ORA-24344"));
    // The type is needed beside the name because PK is both a PACKAGE and a PACKAGE BODY.
    const QString unit = QStringLiteral(" WHERE name = '%1' AND type = '%2'").arg(QLatin1String(c.name), QLatin1String(c.type));
    // Run joins the rows with semicolons, so this looks at the first error row only.
    EXPECT_TRUE(Run(QStringLiteral("SELECT text FROM user_errors") + unit).startsWith(QStringLiteral("PLS-00222: no function with name")));
    EXPECT_EQ(Run(QStringLiteral("SELECT status FROM user_objects WHERE object_name = '%1' AND object_type = '%2'")
                      .arg(QLatin1String(c.name), QLatin1String(c.type))),
              QStringLiteral("INVALID"));
  }
}

TEST_F(PlsqlBareCallsTest, DeclaredNamesComeFirst) {
  // Each declared name holds a value other than what the stored unit would give, so the printed
  // number tells which was read: 1 from the variable and not 7 from the function. The variable pk
  // likewise hides the whole package, and the loop index hides f_seven within the loop.
  CheckBlocks({
      {"DECLARE f_seven NUMBER := 1; BEGIN dbms_output.put_line(f_seven); END;", "1"},
      {"DECLARE\n  PROCEDURE show(f_seven NUMBER) IS BEGIN dbms_output.put_line(f_seven); END;\nBEGIN\n  show(2);\nEND;", "2"},
      {"DECLARE\n  FUNCTION f_seven RETURN NUMBER IS BEGIN RETURN 70; END;\nBEGIN\n  dbms_output.put_line(f_seven);\nEND;", "70"},
      {"DECLARE pk NUMBER := 5; BEGIN dbms_output.put_line(pk); END;", "5"},
      {"DECLARE\n  TYPE r_t IS RECORD (f_seven NUMBER := 9);\n  r r_t;\nBEGIN\n  dbms_output.put_line(r.f_seven);\nEND;", "9"},
      {"BEGIN FOR f_seven IN 3 .. 3 LOOP dbms_output.put_line(f_seven); END LOOP; END;", "3"},
  });
}


}  // namespace

namespace {

// Another user's function reached by a synonym is called only with the right to execute it.
TEST_F(PlsqlBareCallsTest, OtherUsersFunctionNeedsTheGrant) {
  auto clerk = Connect(QStringLiteral("CLERK1"));
  // Creating the synonym needs no right on the function, so it succeeds before the grant, and the
  // missing right shows only when the name is used.
  ASSERT_EQ(ErrorOf(*clerk, QStringLiteral("CREATE SYNONYM seven_pub FOR scott.f_seven")), QString());
  // Run always uses the session s, so the clerk's block is executed here on the clerk's own
  // connection, with the result coming back through the output bind V.
  auto value = [&]() -> QString {
    std::vector<OraBind> binds{{QStringLiteral("V"), QVariant(), ptOutput}};
    try {
      clerk->Connection().Execute(QStringLiteral("BEGIN :v := seven_pub + 1; END;"), binds, {});
    } catch (const EOraError& e) {
      // Only the last line of the message is kept, which drops the lines with the error code and
      // position before it.
      return e.Message().section(u'\n', -1);
    }
    return binds[0].value.toString();
  };
  // Without the right the name is reported as undeclared, not as a lack of privileges.
  EXPECT_EQ(value(), QStringLiteral("PLS-00201: identifier 'SEVEN_PUB' must be declared"));
  // The grant is made on s, the owner's session, and the clerk's open session sees it without
  // connecting again. The value is then 7 + 1 = 8.
  Exec({"GRANT EXECUTE ON f_seven TO clerk1"});
  EXPECT_EQ(value(), QStringLiteral("8"));
}

}  // namespace
