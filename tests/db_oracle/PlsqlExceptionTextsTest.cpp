// What a unit's errors say: the message of each predefined exception a unit
// raises is the server's (as SQLERRM(code) gives it), and a BOOLEAN written
// where a text is read stops the unit from compiling, as on the server.
#include "OracleFixture.h"

using namespace oradb;

namespace {

TEST_F(OracleTest, PredefinedExceptionsRaisedCarryTheServersText) {
  const struct {
    const char* name;
    const char* sqlerrm;
  } cases[] = {
      {"NO_DATA_FOUND", "100 ORA-01403: no data found"},
      {"DUP_VAL_ON_INDEX", "-1 ORA-00001: unique constraint (.) violated"},
      {"TIMEOUT_ON_RESOURCE", "-51 ORA-00051: timeout occurred while waiting for a resource"},
      {"LOGIN_DENIED", "-1017 ORA-01017: invalid username/password; logon denied"},
      {"NOT_LOGGED_ON", "-1012 ORA-01012: not logged on"},
      {"SYS_INVALID_ROWID", "-1410 ORA-01410: invalid ROWID"},
      {"ACCESS_INTO_NULL", "-6530 ORA-06530: Reference to uninitialized composite"},
      {"COLLECTION_IS_NULL", "-6531 ORA-06531: Reference to uninitialized collection"},
      {"SUBSCRIPT_BEYOND_COUNT", "-6533 ORA-06533: Subscript beyond count"},
      {"SUBSCRIPT_OUTSIDE_LIMIT", "-6532 ORA-06532: Subscript outside of limit"},
      {"ROWTYPE_MISMATCH", "-6504 ORA-06504: PL/SQL: Return types of Result Set variables or query do not match"},
      {"SELF_IS_NULL", "-30625 ORA-30625: method dispatch on NULL SELF argument is disallowed"},
      {"STORAGE_ERROR", "-6500 ORA-06500: PL/SQL: storage error"},
      {"PROGRAM_ERROR", "-6501 ORA-06501: PL/SQL: program error"},
      {"CURSOR_ALREADY_OPEN", "-6511 ORA-06511: PL/SQL: cursor already open"},
  };
  for (const auto& c : cases) {
    const QString block = QStringLiteral("BEGIN RAISE %1; EXCEPTION WHEN %1 THEN dbms_output.put_line(SQLCODE || ' ' || SQLERRM); END;")
                              .arg(QString::fromUtf8(c.name));
    EXPECT_EQ(Output(block), QString::fromUtf8(c.sqlerrm)) << c.name;
  }
  // An exception tied to a server error by EXCEPTION_INIT carries that error's text.
  CheckBlocks({{"DECLARE child EXCEPTION; PRAGMA EXCEPTION_INIT(child, -2292); BEGIN RAISE child;"
                " EXCEPTION WHEN OTHERS THEN dbms_output.put_line(SQLERRM); END;",
                "ORA-02292: integrity constraint (.) violated - child record found"}});
}

// DBMS_UTILITY.FORMAT_ERROR_STACK is the handled error on a line of its own;
// the backtrace, whose lines the engine does not keep, is refused.
TEST_F(OracleTest, ErrorStackOfTheHandledError) {
  CheckBlocks({{"DECLARE n NUMBER; BEGIN n := 1 / 0; EXCEPTION WHEN OTHERS THEN"
                " dbms_output.put_line(REPLACE(DBMS_UTILITY.FORMAT_ERROR_STACK, CHR(10), '/')); END;",
                "ORA-01476: divisor is equal to zero/"},
               {"DECLARE e EXCEPTION; BEGIN RAISE e; EXCEPTION WHEN e THEN"
                " dbms_output.put_line(REPLACE(DBMS_UTILITY.FORMAT_ERROR_STACK, CHR(10), '/')); END;",
                "ORA-06510: PL/SQL: unhandled user-defined exception/"},
               {"BEGIN dbms_output.put_line(NVL(DBMS_UTILITY.FORMAT_ERROR_STACK, 'none')); END;", "none"},
               {"BEGIN dbms_output.put_line(DBMS_UTILITY.FORMAT_ERROR_BACKTRACE); END;", "ORA-06550"}});
  // A statement whose first word starts none.
  Check({{"SELEC 1 FROM dual", "ORA-00900"}, {"BEGIN EXECUTE IMMEDIATE 'SELEC 1 FROM dual'; END;", "ORA-00900"}});
}

// A BOOLEAN has no text: || and the text functions take none, nor does PUT_LINE.
TEST_F(OracleTest, BooleansAreNoTexts) {
  const struct {
    const char* body;
    const char* error;  // the first line of the message after "ORA-06550: "
  } cases[] = {
      {"dbms_output.put_line(TRUE);", "line 4, column 1:|PLS-00306: wrong number or types of arguments in call to 'PUT_LINE'"},
      {"dbms_output.put(b);", "line 4, column 1:|PLS-00306: wrong number or types of arguments in call to 'PUT'"},
      {"dbms_output.put_line(n > 1);", "line 4, column 1:|PLS-00306: wrong number or types of arguments in call to 'PUT_LINE'"},
      {"s := 'x' || b;", "line 4, column 6:|PLS-00306: wrong number or types of arguments in call to '||'"},
      {"s := b || 'x';", "line 4, column 6:|PLS-00306: wrong number or types of arguments in call to '||'"},
      {"s := 'x' || pos(1);", "line 4, column 6:|PLS-00306: wrong number or types of arguments in call to '||'"},
      {"s := 'x' || (n = 1);", "line 4, column 6:|PLS-00306: wrong number or types of arguments in call to '||'"},
      {"s := TO_CHAR(b);", "line 4, column 6:|PLS-00306: wrong number or types of arguments in call to 'TO_CHAR'"},
      {"s := UPPER(TRUE);", "line 4, column 6:|PLS-00306: wrong number or types of arguments in call to 'UPPER'"},
      {"IF LENGTH(n > 1) = 1 THEN NULL; END IF;", "line 4, column 4:|PLS-00306: wrong number or types of arguments in call to 'LENGTH'"},
      {"dbms_output.put_line('b=' ||\n  b);", "line 4, column 22:|PLS-00306: wrong number or types of arguments in call to '||'"},
  };
  for (const auto& c : cases) {
    const QString block =
        QStringLiteral("DECLARE b BOOLEAN := TRUE; n NUMBER := 1; s VARCHAR2(20);\n  FUNCTION pos(x NUMBER) RETURN BOOLEAN IS BEGIN RETURN x > 0; END;\nBEGIN\n%1\nEND;")
            .arg(QString::fromUtf8(c.body));
    EXPECT_EQ(ErrorText(block).replace(u'\n', u'|'), QStringLiteral("ORA-06550: ") + QString::fromUtf8(c.error)) << c.body;
  }
  // What is no BOOLEAN stays a text: a name declared again, a text function's value, CASE and NVL of BOOLEANs.
  CheckBlocks({{"DECLARE b BOOLEAN := TRUE; BEGIN DECLARE b VARCHAR2(3) := 'abc'; BEGIN dbms_output.put_line('x' || b); END; END;", "xabc"},
               {"DECLARE b BOOLEAN; BEGIN dbms_output.put_line(CASE WHEN NVL(b, TRUE) THEN 'yes' END || UPPER('a') || (1 + 2)); END;", "yesA3"},
               {"DECLARE FUNCTION to_char(x BOOLEAN) RETURN VARCHAR2 IS BEGIN RETURN CASE WHEN x THEN 'T' ELSE 'F' END; END;"
                " BEGIN dbms_output.put_line(to_char(TRUE) || to_char(1 > 2)); END;", "TF"}});
  // A stored unit is created with the error, kept where the server reports it.
  EXPECT_EQ(Run("CREATE PROCEDURE show_flag(p BOOLEAN) IS\nBEGIN\n  dbms_output.put_line('flag ' || p);\nEND;"), "ORA-24344");
  Check({{"SELECT line, position, text FROM user_errors WHERE name = 'SHOW_FLAG'",
          "3|24|PLS-00306: wrong number or types of arguments in call to '||'"},
         {"SELECT status FROM user_objects WHERE object_name = 'SHOW_FLAG'", "INVALID"}});
}

}  // namespace
