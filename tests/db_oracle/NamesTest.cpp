// Names as the server reads them: a quoted name is exact ("ename" is not the
// column ENAME), an unquoted one is upper case, a reserved word is no name
// unless quoted, and a stored function's values may go by name in SQL.
#include "OracleFixture.h"

#include "db/OraServer.h"

using namespace oradb;

namespace {

using NamesTest = OracleTest;

TEST_F(NamesTest, QuotedNamesMatchExactly) {
  Exec({"CREATE TABLE qt (\"lower\" NUMBER, upperc NUMBER, \"Mixed Case\" VARCHAR2(5))",
        "INSERT INTO qt VALUES (1, 2, 'm')", "COMMIT"});
  Check({{"SELECT \"ename\" FROM emp WHERE empno = 7839", "ORA-00904"},
         {"SELECT \"Ename\" FROM emp WHERE empno = 7839", "ORA-00904"},
         {"SELECT e.\"ename\" FROM emp e WHERE empno = 7839", "ORA-00904"},
         {"SELECT ename FROM emp WHERE \"empno\" = 7839", "ORA-00904"},
         {"SELECT ename FROM emp \"e\" WHERE e.empno = 7839", "ORA-00904"},
         {"SELECT ename FROM \"emp\" WHERE empno = 7839", "ORA-00942"},
         {"SELECT \"ENAME\" FROM \"EMP\" \"e\" WHERE \"e\".empno = 7839", "KING"},
         {"SELECT ename \"Who\" FROM emp WHERE empno = 7839 ORDER BY \"Who\"", "KING"},
         {"SELECT \"upperc\" FROM qt", "ORA-00904"},
         {"SELECT \"mixed case\" FROM qt", "ORA-00904"},
         {"SELECT \"lower\" || upperc || \"UPPERC\" || \"Mixed Case\" FROM qt", "122m"},
         {"SELECT LOWER('X') FROM qt", "x"},
         // A double quote is no part of a name: "A b""c" is refused, not read as "A b".
         {"SELECT 1 \"A b\"\"c\" FROM dual", "ORA-00904"}});
}

TEST_F(NamesTest, ReservedWordsAreNoNames) {
  Check({{"SELECT date FROM emp", "ORA-00936"},
         {"SELECT ename, size FROM emp", "ORA-00936"},
         {"SELECT ename FROM emp WHERE comment = 1", "ORA-00936"},
         {"SELECT ename size FROM emp WHERE empno = 7839", "ORA-00923"},
         {"SELECT ename AS comment FROM emp WHERE empno = 7839", "ORA-00923"},
         {"SELECT ename FROM emp mode WHERE empno = 7839", "ORA-00933"},
         {"SELECT e.level FROM emp e", "ORA-01747"},
         {"SELECT * FROM size", "ORA-00903"},
         {"CREATE TABLE size (a NUMBER)", "ORA-00903"},
         {"CREATE TABLE t1 (number NUMBER)", "ORA-00904"},
         {"CREATE TABLE t1 (a NUMBER, file VARCHAR2(5))", "ORA-00904"},
         {"CREATE TABLE t1 (a NUMBER, \"FILE\" VARCHAR2(5), b DATE, UNIQUE (a), CHECK (a > 0))", ""},
         {"ALTER TABLE t1 ADD (mode NUMBER)", "ORA-00904"},
         {"INSERT INTO t1 (a, \"FILE\", b) VALUES (1, 'f', DATE '2020-01-02')", ""},
         {"SELECT \"FILE\" FROM t1", "f"},
         // Where the grammar takes them: pseudo-columns, literals, keywords of the clauses.
         {"SELECT name FROM (SELECT ename name FROM emp) WHERE name = 'KING'", "KING"},
         {"SELECT level, rownum, user, uid FROM dual CONNECT BY level < 3", "1|1|SCOTT|101;2|2|SCOTT|101"},
         {"SELECT COUNT(*) FROM emp WHERE hiredate > DATE '1987-01-01' AND sysdate > hiredate AND comm IS NOT NULL", "0"},
         {"SELECT ename FROM emp WHERE ROWID = (SELECT ROWID FROM emp WHERE empno = 7839)", "KING"},
         {"SELECT CAST(empno AS VARCHAR2(10 CHAR)) FROM emp WHERE empno = 7839", "7839"},
         {"SELECT ename FROM emp START WITH mgr IS NULL CONNECT BY NOCYCLE PRIOR empno = mgr AND level < 2", "KING"},
         {"SELECT EXTRACT(YEAR FROM hiredate) FROM emp WHERE empno = 7839 FOR UPDATE NOWAIT", "1981"},
         // The outer-join mark ends an operand as a closing bracket does.
         {"SELECT e.ename FROM emp e, dept d WHERE d.deptno (+) = e.deptno AND e.deptno = d.deptno( + ) AND e.empno = 7839", "KING"},
         {"SELECT e.ename FROM emp e, dept d WHERE e.deptno = d.deptno (+) mode", "ORA-00933"},
         {"SELECT e.ename FROM emp e, dept d WHERE e.deptno = d.deptno (+) + date", "ORA-00936"},
         {"ROLLBACK", ""}});
}

// Views, indexes and sequences take no reserved word as their name or
// column, as tables do not.
TEST_F(NamesTest, ReservedWordsAreNoNamesOfOtherObjects) {
  Check({{"CREATE VIEW size AS SELECT ename FROM emp", "ORA-00903"},
         {"CREATE OR REPLACE VIEW v1 (empno, date) AS SELECT empno, hiredate FROM emp", "ORA-00904"},
         {"CREATE VIEW v1 (empno, \"DATE\") AS SELECT empno, hiredate FROM emp", ""},
         {"SELECT COUNT(\"DATE\") FROM v1", "8"},
         {"DROP VIEW size", "ORA-00903"},
         {"CREATE INDEX index ON emp (ename)", "ORA-00953"},
         {"CREATE UNIQUE INDEX scott.file ON emp (ename)", "ORA-00953"},
         {"CREATE INDEX i1 ON size (ename)", "ORA-00903"},
         {"CREATE INDEX i1 ON emp (ename, mode)", "ORA-00936"},
         {"CREATE INDEX i1 ON emp (ename, UPPER(job))", ""},
         {"DROP INDEX index", "ORA-00953"},
         {"CREATE SEQUENCE number START WITH 1", "ORA-02277"},
         {"CREATE SEQUENCE scott.level", "ORA-02277"},
         {"DROP SEQUENCE number", "ORA-02277"},
         {"CREATE SEQUENCE \"NUMBER\"", ""},
         {"SELECT \"NUMBER\".NEXTVAL FROM dual", "1"}});
}

// Users, roles, grantees and synonyms take no reserved word as their name
// either; quoted, or a keyword the server does not reserve, they do.
TEST_F(NamesTest, ReservedWordsAreNoNamesOfUsersRolesOrSynonyms) {
  OraServerCatalog(ServerFolder()).Grant(QStringLiteral("SCOTT"), QStringLiteral("DBA"));
  Check({{"CREATE USER select IDENTIFIED BY pw1", "ORA-01935"},
         {"CREATE USER public IDENTIFIED BY pw1", "ORA-01935"},
         {"ALTER USER table ACCOUNT UNLOCK", "ORA-01935"},
         {"DROP USER index CASCADE", "ORA-01935"},
         {"CREATE USER \"SELECT\" IDENTIFIED BY pw1", ""},
         {"CREATE USER name IDENTIFIED BY pw1", ""},
         {"SELECT username FROM dba_users WHERE username IN ('SELECT', 'NAME') ORDER BY 1", "NAME;SELECT"},
         {"CREATE ROLE grant", "ORA-01937"},
         {"DROP ROLE session", "ORA-01937"},
         {"CREATE ROLE \"GRANT\"", ""},
         {"CREATE ROLE auditor", ""},
         {"GRANT CONNECT TO table", "ORA-00987"},
         {"GRANT SELECT ON emp TO auditor, level", "ORA-00987"},
         {"REVOKE SELECT ON emp FROM view", "ORA-00987"},
         {"GRANT SELECT ON emp TO \"SELECT\", PUBLIC, name", ""},
         {"SELECT COUNT(*) FROM dba_tab_privs WHERE table_name = 'EMP'", "3"},
         {"CREATE SYNONYM size FOR emp", "ORA-00903"},
         {"CREATE OR REPLACE PUBLIC SYNONYM table FOR scott.emp", "ORA-00903"},
         {"CREATE SYNONYM staff FOR scott.file", "ORA-00903"},
         {"DROP SYNONYM size", "ORA-00903"},
         {"CREATE SYNONYM \"SIZE\" FOR emp", ""},
         {"CREATE SYNONYM text FOR dept", ""},
         {"SELECT synonym_name, table_name FROM user_synonyms ORDER BY 1", "SIZE|EMP;TEXT|DEPT"}});
}

TEST_F(NamesTest, StoredFunctionsTakeValuesByName) {
  Exec({"CREATE FUNCTION add3(a NUMBER, b NUMBER, c NUMBER DEFAULT 100) RETURN NUMBER IS BEGIN RETURN a * 100 + b * 10 + c; END;"});
  Check({{"SELECT add3(b => 5, a => 1) FROM dual", "250"},
         {"SELECT add3(1, c => 2, b => 3) FROM dual", "132"},
         {"SELECT add3(1, 2) FROM dual", "220"},
         {"SELECT ename FROM emp WHERE add3(c => 0, b => 0, a => empno) = 783900", "KING"},
         {"SELECT add3(1, a => 2) FROM dual", "ORA-06553"},  // a given twice
         {"SELECT add3(1, d => 2) FROM dual", "ORA-06553"}});  // no such parameter
}

}  // namespace
