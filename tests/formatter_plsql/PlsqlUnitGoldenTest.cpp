// Stored units formatted end to end through the library entry: types, subprograms, packages,
// triggers and object types.
#include <gtest/gtest.h>

#include "PlsqlTestSupport.h"
#include "SelectTestSupport.h"

namespace {

// Adds no set-up and no members: all that differs between cases travels in the Golden parameter,
// and the class exists to give these cases a suite of their own. A case that needs some state
// prepared first would need it added here, where it would then apply to the whole list below.
class PlsqlUnitGolden : public ::testing::TestWithParam<Golden> {};

// GoogleTest runs this body once for each entry of the list below, with GetParam returning that
// entry, and builds a new fixture object each time. The cases therefore pass or fail separately,
// and one that fails does not keep the others from running. A new case needs only a new entry, not
// another test body.
TEST_P(PlsqlUnitGolden, Formats) { ExpectGolden(GetParam()); }

// Cases of one unit are written on one line, so the expected line breaks come from formatting.
// Wrapped parameters of a standalone subprogram or package body align under the first: CREATE OR
// REPLACE PROCEDURE P( is 30 characters, so the next parameter follows 30 spaces. Package
// specifications and object types instead break after the parenthesis and indent. Names are padded
// to the longest, as p_id is to p_flag. Scripts of several units expect an empty line and the
// slash between them. GoldenName supplies the test name suffixes, which GoogleTest requires to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Units, PlsqlUnitGolden,
    ::testing::Values(
        Golden{"RecordAndCollectionTypes",
               u"declare type r is record (id number, name varchar2(30) not null := 'x', created date default sysdate); "
               u"type t is table of r index by pls_integer; type n is table of varchar2(10) index by varchar2(30); "
               u"type v is varray(10) of number; begin null; end;",
               {},
               Lines({u"DECLARE", u"  TYPE r IS RECORD (", u"    id      NUMBER,", u"    name    VARCHAR2(30) NOT NULL := 'x',", u"    created DATE DEFAULT sysdate);", u"  TYPE t", u"    IS TABLE OF R INDEX BY PLS_INTEGER;", u"  TYPE n", u"    IS TABLE OF VARCHAR2(10) INDEX BY VARCHAR2(30);", u"  TYPE v IS VARRAY(10) OF NUMBER;", u"BEGIN", u"  NULL;", u"END;"})},
        Golden{"ProcedureWithEveryMode",
               u"create or replace procedure p(a number, b in number, c out number, d in out nocopy t_tab, "
               u"e in varchar2 default 'x', f date := sysdate) is v number; begin null; end p;",
               {},
               Lines({u"CREATE OR REPLACE PROCEDURE P(a NUMBER,", u"                              b IN NUMBER,", u"                              c OUT NUMBER,", u"                              d IN OUT NOCOPY T_TAB,", u"                              e IN VARCHAR2 DEFAULT 'x',", u"                              f DATE := sysdate)", u"IS", u"  v NUMBER;", u"BEGIN", u"  NULL;", u"END p;"})},
        Golden{"FunctionWithDefaults",
               u"create or replace function f(p_id in number, p_flag boolean default true) return varchar2 "
               u"deterministic is begin return null; end;",
               {},
               Lines({u"CREATE OR REPLACE FUNCTION F(p_id   IN NUMBER,", u"                             p_flag BOOLEAN DEFAULT true)", u"RETURN VARCHAR2 DETERMINISTIC", u"IS", u"BEGIN", u"  RETURN NULL;", u"END;"})},
        Golden{"PackageDeclarations",
               u"create or replace package pk authid current_user as pragma serially_reusable; "
               u"cursor c_emp(p_dept number) return emp%rowtype; g_limit constant number := 10; "
               u"e_bad exception; pragma exception_init(e_bad, -20001); "
               u"procedure run(p_id in number, p_mode in varchar2 default 'A'); function get(p_id number) return number; "
               u"function get(p_name varchar2) return number; pragma restrict_references(get, wnds); end pk;",
               {},
               Lines({u"CREATE OR REPLACE PACKAGE pk", u"AUTHID CURRENT_USER", u"AS", u"  PRAGMA SERIALLY_REUSABLE;", u"", u"  CURSOR c_emp(", u"    p_dept NUMBER)", u"  RETURN emp%ROWTYPE;", u"", u"  g_limit CONSTANT NUMBER := 10;", u"  e_bad EXCEPTION;", u"  PRAGMA EXCEPTION_INIT(e_bad, -20001);", u"", u"  PROCEDURE run(", u"    p_id   IN NUMBER,", u"    p_mode IN VARCHAR2 DEFAULT 'A');", u"", u"  FUNCTION Get(", u"    p_id NUMBER)", u"  RETURN NUMBER;", u"", u"  FUNCTION Get(", u"    p_name VARCHAR2)", u"  RETURN NUMBER;", u"", u"  PRAGMA RESTRICT_REFERENCES(get, wnds);", u"END pk;"})},
        Golden{"PackageBody",
               u"create or replace package body pk as cursor c_emp(p_dept number) return emp%rowtype is select * from emp "
               u"where deptno = p_dept; procedure log(p_text varchar2) is pragma autonomous_transaction; begin "
               u"insert into log_t values (p_text); commit; end log; function get(p_id number) return number is "
               u"begin return p_id; end get; function get(p_name varchar2) return number is begin return 1; end; "
               u"procedure run(p_id in number, p_mode in varchar2 default 'A') is begin log(p_mode); end run; "
               u"begin g_ready := true; end pk;",
               {},
               Lines({u"CREATE OR REPLACE PACKAGE BODY pk", u"AS", u"  CURSOR c_emp(", u"    p_dept NUMBER)", u"  RETURN emp%ROWTYPE IS", u"    SELECT *", u"    FROM   emp", u"    WHERE  deptno = p_dept;", u"", u"  PROCEDURE Log(p_text VARCHAR2)", u"  IS", u"    PRAGMA AUTONOMOUS_TRANSACTION;", u"  BEGIN", u"    INSERT INTO log_t", u"    VALUES      (p_text);", u"", u"    COMMIT;", u"  END log;", u"", u"  FUNCTION Get(p_id NUMBER)", u"  RETURN NUMBER", u"  IS", u"  BEGIN", u"    RETURN p_id;", u"  END get;", u"", u"  FUNCTION Get(p_name VARCHAR2)", u"  RETURN NUMBER", u"  IS", u"  BEGIN", u"    RETURN 1;", u"  END;", u"", u"  PROCEDURE Run(p_id   IN NUMBER,", u"                p_mode IN VARCHAR2 DEFAULT 'A')", u"  IS", u"  BEGIN", u"    Log(p_mode);", u"  END run;", u"BEGIN", u"  g_ready := true;", u"END pk;"})},
        Golden{"RowTrigger",
               u"create or replace trigger emp_biu before insert or update of sal, comm on emp referencing old as o "
               u"new as n for each row when (n.sal > 0) begin :n.modified := sysdate; end;",
               {},
               Lines({u"CREATE OR REPLACE TRIGGER emp_biu", u"  BEFORE INSERT OR UPDATE OF sal, comm ON emp", u"  REFERENCING OLD AS o NEW AS n", u"  FOR EACH ROW", u"  WHEN (n.sal > 0)", u"BEGIN", u"  :n.modified := sysdate;", u"END;"})},
        Golden{"CompoundTrigger",
               u"create or replace trigger emp_cmp for update of sal on emp compound trigger g_n pls_integer := 0; "
               u"before statement is begin g_n := 0; end before statement; after each row is begin g_n := g_n + 1; "
               u"end after each row; end emp_cmp;",
               {},
               Lines({u"CREATE OR REPLACE TRIGGER emp_cmp", u"  FOR UPDATE OF sal ON emp", u"COMPOUND TRIGGER", u"  g_n PLS_INTEGER := 0;", u"", u"  BEFORE STATEMENT IS", u"  BEGIN", u"    g_n := 0;", u"  END BEFORE STATEMENT;", u"", u"  AFTER EACH ROW IS", u"  BEGIN", u"    g_n := g_n + 1;", u"  END AFTER EACH ROW;", u"END emp_cmp;"})},
        Golden{"ObjectType",
               u"create or replace type t_point as object (x number, label varchar2(30), member function dist(p t_point) "
               u"return number, map member function key return number, static function origin return t_point) not final;",
               {},
               Lines({u"CREATE OR REPLACE TYPE t_point AS OBJECT (", u"  x     NUMBER,", u"  label VARCHAR2(30),", u"  MEMBER FUNCTION Dist(", u"    p T_POINT)", u"  RETURN NUMBER,", u"  MAP MEMBER FUNCTION Key", u"  RETURN NUMBER,", u"  STATIC FUNCTION Origin", u"  RETURN T_POINT)", u"NOT FINAL;"})},
        Golden{"ObjectTypeBody",
               u"create or replace type body t_point as member function dist(p t_point) return number is begin "
               u"return sqrt(power(x - p.x, 2)); end; map member function key return number is begin return x; end; end;",
               {},
               Lines({u"CREATE OR REPLACE TYPE BODY t_point AS", u"  MEMBER FUNCTION Dist(p T_POINT)", u"  RETURN NUMBER", u"  IS", u"  BEGIN", u"    RETURN Sqrt(Power(x - p.x, 2));", u"  END;", u"", u"  MAP MEMBER FUNCTION Key", u"  RETURN NUMBER", u"  IS", u"  BEGIN", u"    RETURN x;", u"  END;", u"END;"})},
        // FOLLOWS/PRECEDES starts its own line like FOR EACH ROW; new.col in WHEN is the row's column.
        Golden{"TriggerOrderAndNewRowInWhen",
               u"create or replace trigger emp_bi before insert on emp for each row follows hr.emp_audit, emp_log "
               u"when (new.empno is null or old.sal <> new.sal) begin :new.empno := emp_seq.nextval; end;\n/\n"
               u"create trigger emp_bu before update on emp for each row precedes emp_bi disable begin null; end;",
               {},
               Lines({u"CREATE OR REPLACE TRIGGER emp_bi", u"  BEFORE INSERT ON emp", u"  FOR EACH ROW",
                      u"  FOLLOWS hr.emp_audit, emp_log", u"  WHEN (new.empno IS NULL", u"         OR old.sal <> new.sal)", u"BEGIN",
                      u"  :new.empno := emp_seq.nextval;", u"END;", u"", u"/", u"CREATE TRIGGER emp_bu", u"  BEFORE UPDATE ON emp",
                      u"  FOR EACH ROW", u"  PRECEDES emp_bi DISABLE", u"BEGIN", u"  NULL;", u"END;"})},
        // Pragmas of later releases: UDF, DEPRECATE and COVERAGE.
        Golden{"LaterPragmas",
               u"create function f return number is pragma udf; begin return 1; end;\n/\n"
               u"create package p as procedure old_p; pragma deprecate(old_p, 'use new_p'); end;\n/\n"
               u"declare pragma coverage('NOT_FEASIBLE_START'); begin null; end;",
               {},
               Lines({u"CREATE FUNCTION F", u"RETURN NUMBER", u"IS", u"  PRAGMA UDF;", u"BEGIN", u"  RETURN 1;", u"END;", u"", u"/",
                      u"CREATE PACKAGE p", u"AS", u"  PROCEDURE old_p;", u"", u"  PRAGMA DEPRECATE(old_p, 'use new_p');", u"END;",
                      u"", u"/", u"DECLARE", u"  PRAGMA COVERAGE('NOT_FEASIBLE_START');", u"BEGIN", u"  NULL;", u"END;"})},
        // The fixed words of clauses that take any name (AUTHID, database events, SELF AS RESULT)
        // are keywords; other names in the same places stay names.
        Golden{"ClauseWordsInKeywordCase",
               u"create or replace trigger trg_logon after logon or startup on database begin null; end;\n/\n"
               u"create or replace trigger trg_ev after my_event on schema begin null; end;\n/\n"
               u"create or replace type t_m authid definer as object (a number, constructor function t_m(p number) "
               u"return self as result);",
               {},
               Lines({u"CREATE OR REPLACE TRIGGER trg_logon", u"  AFTER LOGON OR STARTUP ON DATABASE", u"BEGIN", u"  NULL;",
                      u"END;", u"", u"/", u"CREATE OR REPLACE TRIGGER trg_ev", u"  AFTER my_event ON SCHEMA", u"BEGIN", u"  NULL;",
                      u"END;", u"", u"/", u"CREATE OR REPLACE TYPE t_m AUTHID DEFINER AS OBJECT (", u"  a NUMBER,",
                      u"  CONSTRUCTOR FUNCTION T_m(", u"    p NUMBER)", u"  RETURN SELF AS RESULT);"})}),
    GoldenName);

}  // namespace
