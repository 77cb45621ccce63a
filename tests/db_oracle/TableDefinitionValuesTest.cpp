// The values inside a table's definition (CREATE TABLE ... AS's query,
// DEFAULTs, CHECK conditions, virtual columns) as the server works them out
// and refuses them: the engine places their rewrites from the statement's
// outline, as it does a query's.
#include "OracleFixture.h"

namespace {

// CREATE TABLE ... AS: its query's outer join, hierarchy, row limits,
// subqueries and operators answer as the same query alone does.
TEST_F(OracleTest, TableFromAQueryTakesTheQuerysRewrites) {
  // Each table is made and then read back, so a rewrite misplaced inside the CREATE shows up as
  // wrong rows. Department 40 has no employees, so its one row proves that (+) kept the outer
  // join. In t_sq the ALL comparison leaves JONES, SCOTT and KING, and the hire date then drops
  // SCOTT. In t_ops the arithmetic in brackets comes before the concatenation: 5000 * 2 + 1 gives
  // KING-10001.
  Check({{"CREATE TABLE t_oj AS SELECT d.deptno, e.ename FROM dept d, emp e WHERE d.deptno = e.deptno(+) AND d.deptno = 40", ""},
         {"SELECT deptno, NVL(ename, '-') FROM t_oj", "40|-"},
         {"CREATE TABLE t_tree AS SELECT ename, LEVEL lvl, SYS_CONNECT_BY_PATH(ename, '/') path FROM emp"
          " START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr",
          ""},
         {"SELECT lvl, path FROM t_tree WHERE ename = 'JONES'", "2|/KING/JONES"},
         {"CREATE TABLE t_top AS SELECT empno, sal FROM emp ORDER BY sal DESC, empno FETCH FIRST 2 ROWS ONLY", ""},
         {"SELECT empno FROM t_top ORDER BY empno", "7788;7839"},
         {"CREATE TABLE t_rn AS SELECT empno FROM emp WHERE ROWNUM <= 3", ""},
         {"SELECT COUNT(*) FROM t_rn", "3"},
         {"CREATE TABLE t_sq AS SELECT e.ename, (SELECT d.dname FROM dept d WHERE d.deptno = e.deptno) dname FROM emp e"
          " WHERE e.sal > ALL (SELECT sal FROM emp WHERE deptno = 30) AND e.hiredate < DATE '1981-12-01'",
          ""},
         {"SELECT ename, dname FROM t_sq ORDER BY 1", "JONES|RESEARCH;KING|ACCOUNTING"},
         {"CREATE TABLE t_ops AS SELECT ename || '-' || (sal * 2 + 1) x, hiredate + 1 d FROM emp WHERE empno = 7839", ""},
         {"SELECT x, TO_CHAR(d, 'YYYY-MM-DD') FROM t_ops", "KING-10001|1981-11-18"}});
}

// DEFAULTs, CHECKs and virtual columns with operators, literals, dates,
// CASE, LIKE ... ESCAPE, IN and ANY: worked out as the server does, and
// shown as written.
TEST_F(OracleTest, DefinitionValuesAnswerAsTheServers) {
  // Defaults are worked out on insert, yet data_default must return their source text, q-quote
  // included. The first row for t_ck meets all five CHECKs, and each later one breaks a single
  // condition: 'ab' lacks the literal underscore that the escape asks for, and m = 0 gives 1,
  // which is above neither 3 nor 5, while m = 2 gives 5 > 3. In t_cc the stored value is
  // blank-padded to 'a  ' and must still match 'a' in the list. With n = 7 the virtual columns
  // give 15, big, 7! and other.
  Check({{"CREATE TABLE t_dv (id NUMBER, a NUMBER DEFAULT 1 + 2 * 3, b VARCHAR2(9) DEFAULT 'x' || 1,"
          " c DATE DEFAULT DATE '2024-01-31' + 1, d NUMBER DEFAULT CASE WHEN 1 > 0 THEN 5 END,"
          " e VARCHAR2(9) DEFAULT UPPER('ab') || q'[c']', f NUMBER DEFAULT NVL(NULL, 4) / 8)",
          ""},
         {"INSERT INTO t_dv (id) VALUES (1)", ""},
         {"SELECT a, b, TO_CHAR(c, 'YYYY-MM-DD'), d, e, f FROM t_dv", "7|x1|2024-02-01|5|ABc'|.5"},
         {"SELECT column_name, data_default FROM user_tab_columns WHERE table_name = 'T_DV' AND column_name IN ('A', 'E') ORDER BY 1",
          "A|1 + 2 * 3;E|UPPER('ab') || q'[c']'"},
         {"CREATE TABLE t_ck (n NUMBER CHECK (n BETWEEN 1 AND 10), c VARCHAR2(9) CHECK (c LIKE 'a\\_%' ESCAPE '\\'),"
          " d DATE CHECK (d > DATE '2000-01-01'), k VARCHAR2(3) CHECK (k IN ('x', 'y')), m NUMBER CHECK (m * 2 + 1 > ANY (3, 5)))",
          ""},
         {"INSERT INTO t_ck VALUES (5, 'a_b', DATE '2001-01-01', 'x', 2)", ""},
         {"INSERT INTO t_ck VALUES (11, 'a_b', DATE '2001-01-01', 'x', 2)", "ORA-02290"},
         {"INSERT INTO t_ck VALUES (5, 'ab', DATE '2001-01-01', 'x', 2)", "ORA-02290"},
         {"INSERT INTO t_ck VALUES (5, 'a_b', DATE '1999-01-01', 'x', 2)", "ORA-02290"},
         {"INSERT INTO t_ck VALUES (5, 'a_b', DATE '2001-01-01', 'z', 2)", "ORA-02290"},
         {"INSERT INTO t_ck VALUES (5, 'a_b', DATE '2001-01-01', 'x', 0)", "ORA-02290"},
         {"SELECT search_condition FROM user_constraints WHERE table_name = 'T_CK' AND constraint_type = 'C' ORDER BY 1",
          "c LIKE 'a\\_%' ESCAPE '\\';d > DATE '2000-01-01';k IN ('x', 'y');m * 2 + 1 > ANY (3, 5);n BETWEEN 1 AND 10"},
         {"CREATE TABLE t_cc (c CHAR(3) CHECK (c IN ('a', 'bb')))", ""},
         {"INSERT INTO t_cc VALUES ('a')", ""},
         {"INSERT INTO t_cc VALUES ('c')", "ORA-02290"},
         {"CREATE TABLE t_vc (n NUMBER, v AS (n * 2 + 1), w AS (CASE WHEN n > 5 THEN 'big' ELSE 'small' END),"
          " x AS (TO_CHAR(n) || '!'), y AS (DECODE(n, 1, 'one', 'other')))",
          ""},
         {"INSERT INTO t_vc (n) VALUES (7)", ""},
         {"SELECT v, w, x, y FROM t_vc", "15|big|7!|other"}});
}

// A query inside a CHECK or a DEFAULT is refused with the server's error,
// at its SELECT, and the table is not made.
TEST_F(OracleTest, DefinitionQueriesAreRefused) {
  struct Case {
    const char* sql;
    // Five digits without the ORA- prefix, which the expected text adds below.
    const char* code;
  };
  // CHECK conditions expect 02251 and DEFAULTs 22818, wherever the query sits: in an IN list, a
  // comparison, EXISTS, or deep inside a function call. The statements share one table name, so a
  // single count after the loop covers them all.
  for (const Case& c : std::vector<Case>{
           {"CREATE TABLE t_q (n NUMBER CHECK (n IN (SELECT deptno FROM dept)))", "02251"},
           {"CREATE TABLE t_q (n NUMBER, CHECK (n > (SELECT 1 FROM dual)))", "02251"},
           {"CREATE TABLE t_q (n NUMBER, CHECK (EXISTS (SELECT 1 FROM dual WHERE n > 0)))", "02251"},
           {"CREATE TABLE t_q (a NUMBER DEFAULT (SELECT 1 FROM dual))", "22818"},
           {"CREATE TABLE t_q (a NUMBER DEFAULT NVL((SELECT MAX(deptno) FROM dept), 0) + 1)", "22818"},
       }) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromLatin1(c.sql);
    // The expected position is the zero-based offset of the first SELECT, found in the statement
    // itself so that it need not be counted by hand. For the first case that is 40, giving
    // "ORA-02251 at 40". The search is case-sensitive, so new cases must write SELECT in capitals.
    EXPECT_EQ(ErrorAt(c.sql), QStringLiteral("ORA-%1 at %2").arg(QLatin1String(c.code)).arg(sql.indexOf(u"SELECT")));
  }
  // ALTER TABLE needs a table that exists, so this one is made under a name the final count does
  // not match.
  Exec({"CREATE TABLE t_qa (n NUMBER)"});
  EXPECT_EQ(Run(QStringLiteral("ALTER TABLE t_qa ADD CONSTRAINT t_qa_c CHECK (n IN (SELECT deptno FROM dept))")), "ORA-02251");
  EXPECT_EQ(Run(QStringLiteral("ALTER TABLE t_qa ADD (m NUMBER DEFAULT (SELECT 1 FROM dual))")), "ORA-22818");
  // The dictionary holds unquoted names in capitals, hence 'T_Q' for t_q.
  EXPECT_EQ(Run(QStringLiteral("SELECT COUNT(*) FROM user_tables WHERE table_name = 'T_Q'")), "0");
}

// CREATE TABLE ... AS: a plain column of a table brings its type (length,
// precision, scale) and its NOT NULL, which hold on later writes; no other
// constraint comes; an outer join's column keeps no NOT NULL; CAST(... AS
// type) gives the type it names.
TEST_F(OracleTest, TableFromAQueryTakesItsColumnsTypesAndNotNull) {
  // The source row must be in place before the copies are made. The qualified s.c and the
  // bracketed (d) still count as plain columns and keep their types. The source row's k is 1,
  // which matches no department, so t_outer holds only NULLs from the outer side, though v and d
  // are NOT NULL in t_src.
  Exec({"CREATE TABLE t_src (v VARCHAR2(20) NOT NULL, n NUMBER(6,2), d DATE NOT NULL, c CHAR(3), u VARCHAR2(5) UNIQUE,"
        " k NUMBER DEFAULT 7 CHECK (k > 0))",
        "INSERT INTO t_src VALUES ('one', 1.5, DATE '2001-02-03', 'ab', 'u', 1)",
        "CREATE TABLE t_copy AS SELECT v, n, d, s.c, u, k, n * 2 dbl FROM t_src s",
        "CREATE TABLE t_named AS SELECT v a, (d) b FROM t_src",
        "CREATE TABLE t_outer AS SELECT x.v, x.d FROM dept LEFT JOIN t_src x ON x.k = dept.deptno",
        "CREATE TABLE t_keyed AS SELECT deptno, dname FROM dept"});
  // A NULL precision or scale concatenates as nothing, which is why lengths are followed by bare
  // colons. The refused inserts each break one inherited rule: 21 characters for a length of 20,
  // five integer digits where NUMBER(6,2) holds four, and a missing NOT NULL value. The accepted
  // ones show what is not copied: a second 'u' passes without UNIQUE, -1 passes without the CHECK,
  // and an omitted k is NULL rather than 7. DEPTNO stays NOT NULL in t_keyed although the primary
  // key is gone. CAST drops NOT NULL, and 30 CHAR is shown as 120 bytes, four per character.
  Check({{"SELECT column_name || ':' || data_type || ':' || data_length || ':' || data_precision || ':' || data_scale || ':' || nullable"
          " FROM user_tab_columns WHERE table_name = 'T_COPY' AND column_name <> 'DBL' ORDER BY column_id",
          "V:VARCHAR2:20:::N;N:NUMBER:22:6:2:Y;D:DATE:7:::N;C:CHAR:3:::Y;U:VARCHAR2:5:::Y;K:NUMBER:22:::Y"},
         {"SELECT column_name || ':' || data_type || ':' || nullable FROM user_tab_columns WHERE table_name IN ('T_NAMED', 'T_OUTER')"
          " ORDER BY table_name, column_id",
          "A:VARCHAR2:N;B:DATE:N;V:VARCHAR2:Y;D:DATE:Y"},
         {"SELECT v, n, TO_CHAR(d, 'YYYY-MM-DD'), c || '|', dbl FROM t_copy", "one|1.5|2001-02-03|ab ||3"},
         {"INSERT INTO t_copy (v, d) VALUES (RPAD('x', 21, 'x'), SYSDATE)", "ORA-12899"},
         {"INSERT INTO t_copy (v, d, n) VALUES ('x', SYSDATE, 12345.6)", "ORA-01438"},
         {"INSERT INTO t_copy (v, n) VALUES ('x', 1)", "ORA-01400"},
         {"INSERT INTO t_named (a) VALUES ('x')", "ORA-01400"},
         {"INSERT INTO t_copy (v, d, u, k) VALUES ('x', SYSDATE, 'u', -1)", ""},
         {"SELECT NVL(TO_CHAR(k), 'null') FROM t_copy WHERE v = 'x'", "-1"},
         {"INSERT INTO t_copy (v, d) VALUES ('y', SYSDATE)", ""},
         {"SELECT NVL(TO_CHAR(k), 'null') FROM t_copy WHERE v = 'y'", "null"},
         {"INSERT INTO t_outer VALUES (NULL, NULL)", ""},
         {"SELECT column_name || ':' || nullable FROM user_tab_columns WHERE table_name = 'T_KEYED' ORDER BY column_id",
          "DEPTNO:N;DNAME:Y"},
         {"SELECT COUNT(*) FROM user_constraints WHERE table_name = 'T_KEYED' AND constraint_type = 'P'", "0"},
         {"CREATE TABLE t_cast AS SELECT CAST(v AS VARCHAR2(4)) a, CAST(n AS number(4, 1)) AS b, CAST(d AS DATE) c,"
          " CAST(v || 'x' AS VARCHAR2(30 CHAR)) d, CAST(v AS CHAR(5)) e FROM t_src", ""},
         {"SELECT column_name || ':' || data_type || ':' || data_length || ':' || data_precision || ':' || data_scale || ':' || nullable"
          " FROM user_tab_columns WHERE table_name = 'T_CAST' AND column_name <> 'E' ORDER BY column_id",
          "A:VARCHAR2:4:::Y;B:NUMBER:22:4:1:Y;C:DATE:7:::Y;D:VARCHAR2:120:::Y"},
         {"SELECT a, b, TO_CHAR(c, 'YYYY'), d FROM t_cast", "one|1.5|2001|onex"},
         {"INSERT INTO t_cast (a) VALUES ('abcde')", "ORA-12899"}});
}

}  // namespace

