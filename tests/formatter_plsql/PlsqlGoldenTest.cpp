// Anonymous blocks formatted end to end through the library entry.
#include <gtest/gtest.h>

#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"

namespace {

// Each table row gives a lower-case block, the settings that differ from the defaults and the
// exact text expected back, and one parameterized test body hands the row to ExpectGolden. The
// rows are independent and share no state, so one can be added or changed without touching the
// rest. Between them they fix letter case, indentation, alignment, line breaks and the blank lines
// between statements. A separate test below leaves the table and formats a script that mixes a
// query with a block, where one unreadable unit decides the answer for the whole text.
class PlsqlGolden : public ::testing::TestWithParam<Golden> {};

// The body holds no check of its own: what a row must satisfy is decided by its fields and by
// ExpectGolden. A new layout rule therefore needs a new row, not a new test. gtest ties this body
// to the rows below through the fixture name, so the two must keep the same one.
TEST_P(PlsqlGolden, Formats) { ExpectGolden(GetParam()); }

// A row reads name, input, settings, expected lines; empty braces mean no setting is changed.
// Names become part of the gtest test names, so they must be unique and use letters, digits or
// underscores. An empty expected line is the blank line between two statements of one section; a
// label has none between it and its statement, and declarations have none between them. In
// DeclarationsAlignTypes the longest plain variable, v_employee_name, has 15 characters, so types
// start 16 characters after the indent: v_count, with 7, gets nine blanks, while c_limit keeps a
// single one.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PlsqlGolden,
    ::testing::Values(
        Golden{"NullBlock", u"begin null; end;", {}, Lines({u"BEGIN", u"  NULL;", u"END;"})},
        Golden{"BlockIndentSize",
               u"begin null; end;",
               {{"IndentationBlockIndentSize", "4"}},
               Lines({u"BEGIN", u"    NULL;", u"END;"})},
        // Plain variables align their types; constants and exceptions take no part.
        Golden{"DeclarationsAlignTypes",
               u"declare\n  v_count number := 0;\n  v_employee_name varchar2(100);\n"
               u"  c_limit constant pls_integer := 50;\n  v_hired date default sysdate;\n"
               u"  e_missing exception;\n  pragma exception_init(e_missing, -20001);\n"
               u"  v_row emp%rowtype;\n  v_id emp.empno%type not null := 1;\nbegin\n  null;\nend;",
               {},
               Lines({u"DECLARE", u"  v_count         NUMBER := 0;", u"  v_employee_name VARCHAR2(100);",
                      u"  c_limit CONSTANT PLS_INTEGER := 50;", u"  v_hired         DATE DEFAULT sysdate;",
                      u"  e_missing EXCEPTION;", u"  PRAGMA EXCEPTION_INIT(e_missing, -20001);",
                      u"  v_row           emp%ROWTYPE;", u"  v_id            emp.empno%TYPE NOT NULL := 1;", u"BEGIN",
                      u"  NULL;", u"END;"})},
        Golden{"AssignWithoutOperatorBlanks",
               u"declare n number := 1; begin n := n + 1; end;",
               {{"WhitespaceSpaceAroundOperator", "0"}},
               Lines({u"DECLARE", u"  n NUMBER:=1;", u"BEGIN", u"  n:=n+1;", u"END;"})},
        // ":=" written against a bind variable is still the assignment, with or without blanks.
        Golden{"AssignBindVariable", u"begin x:=:new.a; end;", {}, Lines({u"BEGIN", u"  x := :new.a;", u"END;"})},
        Golden{"AssignBindVariableWithoutOperatorBlanks",
               u"begin x:=:new.a; end;",
               {{"WhitespaceSpaceAroundOperator", "0"}},
               Lines({u"BEGIN", u"  x:=:new.a;", u"END;"})},
        Golden{"CursorWithParameters",
               u"declare cursor c_emp(p_dept in number, p_job varchar2 default 'CLERK') is select empno, ename "
               u"from emp where deptno = p_dept and job = p_job; type t_cur is ref cursor return emp%rowtype; "
               u"begin open c_emp(10, 'MANAGER'); fetch c_emp bulk collect into v_rows limit 100; close c_emp; end;",
               {},
               Lines({u"DECLARE", u"  CURSOR c_emp(", u"    p_dept IN NUMBER,", u"    p_job  VARCHAR2 DEFAULT 'CLERK') IS",
                      u"    SELECT empno,", u"           ename", u"    FROM   emp", u"    WHERE  deptno = p_dept",
                      u"           AND job = p_job;", u"  TYPE t_cur IS REF CURSOR", u"  RETURN emp%ROWTYPE;", u"BEGIN",
                      u"  OPEN c_emp(10, 'MANAGER');", u"", u"  FETCH c_emp BULK COLLECT INTO v_rows LIMIT 100;", u"",
                      u"  CLOSE c_emp;", u"END;"})},
        Golden{"SelectIntoAndDml",
               u"begin select count(*) into v_n from emp where deptno = 10; insert into audit_log (id, msg) "
               u"values (seq.nextval, 'x'); update emp set sal = sal * 1.1 where empno = v_id; delete from tmp "
               u"where id = v_id; commit; end;",
               {},
               Lines({u"BEGIN", u"  SELECT Count(*)", u"  INTO   v_n", u"  FROM   emp", u"  WHERE  deptno = 10;", u"",
                      u"  INSERT INTO audit_log", u"              (id,", u"               msg)",
                      u"  VALUES      (seq.nextval,", u"               'x');", u"", u"  UPDATE emp",
                      u"  SET    sal = sal * 1.1", u"  WHERE  empno = v_id;", u"", u"  DELETE FROM tmp",
                      u"  WHERE  id = v_id;", u"", u"  COMMIT;", u"END;"})},
        // The dynamic SQL text is written exactly as it stands, blanks and letters alike.
        Golden{"ExecuteImmediate",
               u"begin execute immediate 'select  count(*)   from emp where deptno = :d' into v_n using in v_dept; "
               u"execute immediate 'begin  p(:a, :b); end;' using in out v_a, out v_b; "
               u"execute immediate 'update t set x = 1 where id = :1 returning y into :2' using v_id "
               u"returning into v_y; end;",
               {},
               Lines({u"BEGIN", u"  EXECUTE IMMEDIATE 'select  count(*)   from emp where deptno = :d' INTO v_n",
                      u"  USING IN v_dept;", u"", u"  EXECUTE IMMEDIATE 'begin  p(:a, :b); end;'",
                      u"  USING IN OUT v_a, OUT v_b;", u"",
                      u"  EXECUTE IMMEDIATE 'update t set x = 1 where id = :1 returning y into :2'", u"  USING v_id",
                      u"  RETURNING INTO v_y;", u"END;"})},
        // Built dynamic SQL keeps the blanks around its concatenations as typed, with or without
        // operator blanks, in the text and in the USING arguments.
        Golden{"ExecuteImmediateConcatenation",
               u"begin execute immediate 'begin ' || p_proc || '(:1); end;' using in out a || b; "
               u"execute immediate 'x'||v into n; end;",
               {},
               Lines({u"BEGIN", u"  EXECUTE IMMEDIATE 'begin ' || p_proc || '(:1); end;'", u"  USING IN OUT a || b;", u"",
                      u"  EXECUTE IMMEDIATE 'x'||v INTO n;", u"END;"})},
        Golden{"ExecuteImmediateConcatenationNoOperatorBlanks",
               u"begin execute immediate 'begin ' || p_proc || '(:1); end;' using in out a || b; "
               u"execute immediate 'x'||v into n; end;",
               {{"WhitespaceSpaceAroundOperator", "0"}},
               Lines({u"BEGIN", u"  EXECUTE IMMEDIATE 'begin ' || p_proc || '(:1); end;'", u"  USING IN OUT a || b;", u"",
                      u"  EXECUTE IMMEDIATE 'x'||v INTO n;", u"END;"})},
        Golden{"ExceptionHandlers",
               u"begin x := f(1); exception when no_data_found then x := 0; when too_many_rows or dup_val_on_index "
               u"then log_it('dup'); raise; when others then rollback; raise; end;",
               {},
               Lines({u"BEGIN", u"  x := F(1);", u"EXCEPTION", u"  WHEN no_data_found THEN", u"    x := 0;",
                      u"  WHEN too_many_rows OR dup_val_on_index THEN", u"    Log_it('dup');", u"", u"    RAISE;",
                      u"  WHEN OTHERS THEN", u"    ROLLBACK;", u"", u"    RAISE;", u"END;"})},
        Golden{"NestedAndLabelledBlocks",
               u"<<outer>> declare a number; begin begin a := 1; exception when others then null; end; "
               u"<<inner>> begin null; end inner; <<step>> a := 2; end outer;",
               {},
               Lines({u"<<outer>>", u"DECLARE", u"  a NUMBER;", u"BEGIN", u"  BEGIN", u"    a := 1;", u"  EXCEPTION",
                      u"    WHEN OTHERS THEN", u"      NULL;", u"  END;", u"", u"  <<inner>>", u"  BEGIN", u"    NULL;",
                      u"  END inner;", u"", u"  <<step>>", u"  a := 2;", u"END outer;"})},
        Golden{"SimpleStatements",
               u"begin exit when x > 1; <<again>> if_done := sql%rowcount > 0; goto again; return; pipe row (r); "
               u"open c for select a from t; open c for v_sql using v_a; end;",
               {},
               Lines({u"BEGIN", u"  EXIT WHEN x > 1;", u"", u"  <<again>>", u"  if_done := SQL%ROWCOUNT > 0;", u"",
                      u"  GOTO again;", u"", u"  RETURN;", u"", u"  PIPE ROW (r);", u"", u"  OPEN c FOR", u"    SELECT a", u"    FROM   t;",
                      u"", u"  OPEN c FOR v_sql USING v_a;", u"END;"})},
        Golden{"LiteralsAndCalls",
               u"begin x := interval '1' day(2) to second; y := date '2001-01-01'; z := f(all v, w => 1); "
               u"n := sql%bulk_rowcount(1) + sql%bulk_exceptions.count; end;",
               {},
               Lines({u"BEGIN", u"  x := INTERVAL '1' DAY(2) TO SECOND;", u"", u"  y := DATE '2001-01-01';", u"",
                      u"  z := F(ALL v, w => 1);", u"", u"  n := SQL%BULK_ROWCOUNT(1)", u"       + SQL%BULK_EXCEPTIONS.COUNT;",
                      u"END;"})}),
    GoldenName);

}  // namespace

// The two scripts differ only in the second "union", so a different outcome can come from nothing
// else. Both start with a valid SELECT, which would format on its own; it is there to show that a
// later unit can withdraw the answer for an earlier one. The three blanks after ":=" are
// deliberate too: in the readable script they must shrink to one, which proves that the block was
// laid out and not copied.
TEST(PlsqlGoldenOther, UnitsTheGrammarDoesNotReadRefuseTheText)
{
    // A unit the grammar cannot read (here a MULTISET operator with its set word twice) is not
    // written as typed among formatted statements, where it would pass for formatted: the whole
    // text is not valid.
    const std::u16string text = u"select 1 from dual;\nbegin\n  x :=   y multiset union union z;\nend;\n/\n";
    // The full answer is compared with the refusal built from the same input, not searched for a
    // message. An answer that held the formatted SELECT followed by the block as typed would
    // therefore fail here, as would one that reported the block but still rewrote the query.
    EXPECT_EQ(Utf8(FormatOracle(text)), Utf8(NotValid(text)));
    // Written once, the operator is read and formatted with the rest.
    const std::u16string read = u"select 1 from dual;\nbegin\n  x :=   y multiset union z;\nend;\n/\n";
    // The expected string is spelled out to the last character because the joints between units
    // matter here. The input ends its lines with "\n" and the answer with "\r\n". FROM is followed
    // by three blanks so that dual stands in the seventh column, under the 1 that follows "SELECT
    // ". One empty line separates the query from the block and another separates the block from
    // the "/", which keeps its own line and ends with a line break.
    EXPECT_EQ(Utf8(FormatOracle(read)), "SELECT 1\r\nFROM   dual;\r\n\r\nBEGIN\r\n  x := y MULTISET UNION z;\r\nEND;\r\n\r\n/\r\n");
}
