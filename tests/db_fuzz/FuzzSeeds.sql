SELECT COUNT(*) FROM emp GROUP BY deptno
SELECT ename FROM emp CONNECT BY PRIOR empno = mgr ORDER SIBLINGS BY ename
SELECT LPAD(' ', 2 * (LEVEL - 1)) || ename, CONNECT_BY_ROOT ename, CONNECT_BY_ISLEAF FROM emp START WITH mgr IS NULL CONNECT BY NOCYCLE PRIOR empno = mgr
SELECT LEVEL FROM dual CONNECT BY LEVEL <= 5
SELECT e.ename, d.dname FROM emp e, dept d WHERE e.deptno (+) = d.deptno AND d.loc = 'BOSTON'
SELECT ename, CASE WHEN sal > 3000 THEN 'high' WHEN sal > 1500 THEN CASE job WHEN 'SALESMAN' THEN 'sales' ELSE 'mid' END ELSE 'low' END FROM emp
SELECT * FROM (SELECT ename, ROWNUM rn FROM (SELECT ename FROM emp ORDER BY sal DESC) WHERE ROWNUM <= 5) WHERE rn > 2
SELECT deptno, LISTAGG(ename, ',') WITHIN GROUP (ORDER BY ename) FROM emp GROUP BY deptno
SELECT UPPER(SUBSTR(NVL(ename, 'x'), 1, 3)) FROM emp WHERE NVL(comm, 0) > 0 AND SUBSTR(job, 1, 1) = 'S'
WITH t AS (SELECT deptno, SUM(sal) s FROM emp GROUP BY deptno) SELECT d.dname, t.s FROM dept d JOIN t ON t.deptno = d.deptno
UPDATE emp SET sal = (SELECT MAX(sal) FROM emp WHERE deptno = 10) WHERE empno IN (SELECT empno FROM emp WHERE job = 'CLERK')
DECLARE n NUMBER := 0; BEGIN FOR r IN (SELECT sal FROM emp) LOOP n := n + r.sal; END LOOP; DBMS_OUTPUT.PUT_LINE(n); END;
CREATE OR REPLACE FUNCTION f_twice (x NUMBER) RETURN NUMBER IS BEGIN RETURN x * 2; END;
CREATE TABLE t_fz (id NUMBER PRIMARY KEY, name VARCHAR2(20) NOT NULL, d DATE DEFAULT SYSDATE, CONSTRAINT t_fz_ck CHECK (id > 0))
SELECT ename FROM emp WHERE empno = ANY (SELECT mgr FROM emp) AND sal BETWEEN 1000 AND 3000 AND ename LIKE 'S%' ESCAPE '\'
SELECT deptno, COUNT(*) FROM emp GROUP BY deptno HAVING COUNT(*) > 2 ORDER BY deptno
SELECT COUNT(*) FROM dual WHERE NOT (NULL = NULL)
SELECT COUNT(*) FROM emp WHERE comm > 400 OR comm <= 400
SELECT AVG(comm), SUM(comm) / COUNT(*) FROM emp WHERE deptno = 20
SELECT MIN(ename), MAX(ename), MIN(hiredate), MAX(hiredate) FROM emp
SELECT COUNT(DISTINCT job || deptno), COUNT(DISTINCT job || comm) FROM emp
SELECT COUNT(*) FROM t_like WHERE c LIKE 'a_b'
SELECT COUNT(*) FROM t_like WHERE c LIKE 'a_b   '
SELECT LENGTH(c), UPPER(c) || '|', SUBSTR(c, 3) || '|', REPLACE(c, ' ', '.'), LENGTH(TRIM(c)) FROM t_like
SELECT CONCAT(c, 'x'), INSTR(c, ' '), LPAD(c, 8, '*') FROM t_like WHERE v = '50_50'
SELECT 'x' || 1.5 || 'y', 'n' || 0.5, 'n' || -0.5, 1 || 2 FROM dual
SELECT TO_CHAR(1234.5, '9G999D99'), TO_CHAR(0.5, '9.99'), TO_CHAR(0.5, '0.99'), TO_CHAR(0, '999')
SELECT TO_CHAR(123, 'FM999.99'), TO_CHAR(123, 'FM999.00'), TO_CHAR(123.456, 'FM999.999') FROM dual
SELECT TO_CHAR(1, 'FMTH') FROM dual
SELECT TO_CHAR(DATE '1950-06-01', 'RR RRRR YY') FROM dual
SELECT TO_DATE('2020-02-30', 'YYYY-MM-DD') FROM dual
SELECT TO_DATE('2019-366', 'YYYY-DDD') FROM dual
SELECT TO_DATE('2020-000', 'YYYY-DDD') FROM dual
SELECT TO_CHAR(TIMESTAMP '2020-01-01 10:00:00' + INTERVAL '90' MINUTE, 'HH24:MI') FROM dual
INSERT INTO t_c (id, code) VALUES (2, 'B')
UPDATE t_c SET name = NULL
ALTER TABLE t_a ADD CONSTRAINT t_a_fk FOREIGN KEY (pid) REFERENCES dept
SELECT constraint_name, constraint_type FROM user_constraints WHERE table_name = 'T_A'
INSERT INTO t_kid VALUES (2, 42)
SELECT COUNT(*) FROM t_kid
INSERT INTO dept VALUES (60, 'KEPT TOO', 'X')
CREATE TABLE t_sd (id NUMBER DEFAULT s_def.NEXTVAL, v CHAR(1))
CREATE SEQUENCE s_lc START WITH 1 CACHE 20
CREATE TABLE t_ord (n NUMBER, name VARCHAR2(10))
SELECT sal, NVL(TO_CHAR(comm), '-') FROM emp WHERE empno = 7521
SELECT LAST_DAY(DATE '2020-02-15') - DATE '2020-02-01', DATE '2021-01-01' - DATE '2020-01-01' FROM dual
CREATE TABLE t_when (ts TIMESTAMP)
SELECT AVG(sal), SUM(sal), COUNT(*) FROM emp
CREATE TABLE t_bad (a VARCHAR2(4001))
CREATE INDEX ix_f1 ON emp (ename)
CREATE SEQUENCE s_bad INCREMENT BY 0
SELECT ename FROM emp WHERE (deptno, job) IN (SELECT deptno, job FROM emp WHERE ename = 'JONES')
SELECT COUNT(*) FROM emp WHERE sal < ALL (1000, 2000)
SELECT LPAD('x', 0), RPAD('abc', 2), TRANSLATE('abc', 'ab', 'x'), 'a' || NULL || 1 FROM dual
SELECT GREATEST('HARRY', 'HARRIOT', 'HAROLD'), LEAST('HARRY', 'HARRIOT', 'HAROLD') FROM dual
SELECT GREATEST(2, 10) + 0, LEAST(NULL, 1), GREATEST(1, 'x') FROM dual
SELECT MOD(7, -3), MOD(-7, -3), MOD(5.5, 2), MOD(NULL, 2), MOD(-6, 3) FROM dual
SELECT TO_CHAR(TO_DATE('00:30:05', 'HH24:MI:SS'), 'HH:MI A.M.'), TO_CHAR(TO_DATE('13:00', 'HH24:MI'), 'HH12 PM'),
SELECT NEXT_DAY(DATE '2020-01-01', 'wednesday'), NEXT_DAY(DATE '2020-01-01', 'Fri'), LAST_DAY(DATE '2021-02-03')
SELECT DATE '2020-01-15' + INTERVAL '2' MONTH, DATE '2020-01-15' + INTERVAL '1' YEAR FROM dual
INSERT INTO t_ts VALUES (DATE '2020-01-02', TIMESTAMP '2020-01-02 10:30:00.5')
SELECT TO_CHAR(ts + 1, 'YYYY-MM-DD HH24:MI') FROM t_ts ORDER BY ts
INSERT INTO child VALUES (3, 1, 1000)
SELECT * FROM emp WHERE empno = 1 x
SELECT 1, 2 FROM dual UNION SELECT 1 FROM dual
SELECT hiredate FROM emp UNION SELECT 'x' FROM dual
SELECT ename, sal FROM emp ORDER BY sal DESC, ename OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY
SELECT 1 + '1', '5' * '5', '  12  ' + 0, ABS(-0), CEIL(SYSDATE - SYSDATE) FROM dual
DELETE FROM emp_copy WHERE empno IN (SELECT empno + 1 FROM emp WHERE ename = 'CLARK')
UPDATE emp_copy SET sal = 123456.789 WHERE ename = 'CLARK'
UPDATE emp_copy SET sal = 12345.678 WHERE ename = 'CLARK'
SELECT hiredate + 1 FROM emp WHERE empno = 7839
SELECT COUNT(*) FROM emp WHERE '20-FEB-81' < TRUNC(hiredate)
SELECT COUNT(*) FROM emp WHERE ADD_MONTHS(hiredate, 12) < '01-JAN-82'
SELECT DECODE(comm, NULL, 'none', 'some') FROM emp WHERE empno = 7839
SELECT COUNT(*) FROM (SELECT NULL a FROM dual UNION SELECT NULL FROM dual)
SELECT NVL(TRIM('   '), 'x'), NVL(SUBSTR('abc', 4), 'x'), NVL(REPLACE('aa', 'a'), 'x') FROM dual
SELECT NVL(LTRIM('xx', 'x'), 'y'), NVL(RTRIM('  '), 'y'), NVL(LPAD('a', 0), 'y') FROM dual
SELECT INITCAP('o''neil mc-donald') FROM dual
SELECT e.deptno, MAX(e.sal) - MIN(e.sal) diff FROM emp e GROUP BY e.deptno ORDER BY diff DESC
SELECT CASE WHEN COUNT(*) > 2 THEN 'many' ELSE 'few' END FROM emp GROUP BY deptno ORDER BY 1
SELECT deptno, sal + 1 FROM emp GROUP BY deptno
SELECT deptno, ROUND(SUM(sal) / COUNT(*) + deptno, 2) FROM emp GROUP BY deptno ORDER BY 1
SELECT COUNT(*) FROM emp e FULL OUTER JOIN dept d ON e.deptno = d.deptno
SELECT LPAD(' ', 2 * (LEVEL - 1)) || ename FROM emp START WITH mgr IS NULL
SELECT ename, DENSE_RANK() OVER (ORDER BY deptno) FROM emp WHERE deptno IN (10, 30) ORDER BY 2, 1
SELECT CASE deptno WHEN 10 THEN 'ten' WHEN 20 THEN 'twenty' END FROM emp WHERE empno IN (7839, 7499)
SELECT TO_CHAR(DATE '2020-03-05', 'J') FROM dual
SELECT COUNT(*) FROM emp WHERE TO_CHAR(hiredate) = '17-NOV-81'
SELECT deptno, COUNT(*) FROM emp WHERE hiredate > '01-JAN-81' GROUP BY deptno ORDER BY 1
SELECT TO_CHAR(123.456, '999.9'), TO_CHAR(-0.5, '0.9') FROM dual
SELECT hiredate FROM emp WHERE empno = 7839 AND '17-NOV-81' = hiredate
SELECT COUNT(*) FROM emp WHERE ename IN (SELECT ename FROM emp WHERE ROWNUM = 1)
SELECT COUNT(*) FROM emp WHERE ROWNUM <= 3 OR ename = 'KING'
SELECT COUNT(*) FROM t_cmp WHERE c = w
SELECT COUNT(*) FROM t_cmp WHERE c = 'ab' AND 'ab' = c AND c = 'ab   '
SELECT COUNT(*) FROM dual WHERE 'ab ' = 'ab'
SELECT TRUNC(123.456, 1), TRUNC(-1.5), TRUNC(1234, -2), SIGN(-5), ABS(-5) FROM dual
SELECT TO_NUMBER('1,234.5', '9,999.9') FROM dual
SELECT NVL2(mgr, 'emp', 'boss'), TO_CHAR(hiredate, 'DD/MM/YYYY HH24:MI') FROM emp WHERE empno = 7839
SELECT ename, RANK() OVER (ORDER BY job), DENSE_RANK() OVER (ORDER BY job) FROM emp ORDER BY job, ename
SELECT COUNT(*) FROM emp START WITH ename = 'BLAKE' CONNECT BY PRIOR empno = mgr
SELECT NVL2('', 'a', 'b'), COALESCE('', 'x'), LENGTH(''), '' || '' FROM dual
CREATE TABLE t_nn (v VARCHAR2(5) NOT NULL)
SELECT COUNT(DISTINCT id), MIN(id), MAX(id) FROM t_seq
SELECT s_third.NEXTVAL FROM emp ORDER BY 1
DELETE FROM v_d20
INSERT INTO t_cas VALUES (11, 2)
SELECT ename FROM emp WHERE deptno = 30 ORDER BY comm DESC FETCH FIRST 1 ROWS ONLY
SELECT MOD(7.5, -2), MOD(-7, 3), REMAINDER(-7, 3), REMAINDER(7.5, 2), REMAINDER(7, 2), REMAINDER(5, 2) FROM dual
SELECT POWER(2, 10), POWER(2.5, 2), SIGN(-0.0001), FLOOR(-2.5), CEIL(-0.1) FROM dual
SELECT TO_NUMBER('abc') FROM dual
SELECT TO_NUMBER('12-') FROM dual
SELECT EXTRACT(HOUR FROM hiredate) FROM emp
SELECT DUMP('abc', 16), DUMP('abc', 8), DUMP('abc', 17), DUMP('abc', 1016), DUMP('abcdef', 10, 2, 3),
SELECT INSTR('abc', 'c', 10), SUBSTR('abc', 2, 100), REPLACE('abc', NULL), NVL(REPLACE(NULL, 'a', 'b'), 'n')
UPDATE emp e SET e.sal = e.sal + 100
UPDATE emp e SET e.sal = 1, e.sal = 2
SELECT ename FROM emp WHERE ROWNUM <= 3 ORDER BY ename
SELECT ROWNUM, deptno, COUNT(*) FROM emp GROUP BY deptno
SELECT ename FROM emp WHERE ROWNUM <= 2 AND sal BETWEEN 1000 AND 3000 ORDER BY ename
SELECT ename FROM emp WHERE ROWNUM <= 2 UNION ALL SELECT dname FROM dept WHERE ROWNUM <= 1
SELECT COUNT(*) FROM (SELECT ename FROM emp WHERE deptno = 10 UNION SELECT ename FROM emp WHERE ROWNUM <= 2)
SELECT ename FROM emp WHERE comm = 7 ORDER BY ename
SELECT ename FROM emp WHERE deptno = 20 ORDER BY ename
INSERT INTO t_top (n) SELECT * FROM (SELECT ename FROM emp ORDER BY sal) WHERE ROWNUM <= 1
SELECT e.ename FROM (SELECT ename, sal FROM emp ORDER BY sal DESC) e WHERE ROWNUM <= 1
CREATE TABLE t_in (c CHAR(3), v VARCHAR2(5))
SELECT COUNT(*) FROM t_in a WHERE a.c IN (SELECT b.c FROM t_in b)
SELECT COUNT(*) FROM t_in WHERE RTRIM(c) IN (SELECT RTRIM(v) FROM t_in)
SELECT COUNT(*) FROM t_in WHERE c IN (:a, 'B')
SELECT DECODE('10', 10, 'x', 'y') FROM dual
SELECT DECODE(10, '10.0', 'x', 'y') FROM dual
SELECT DECODE(hiredate, 5, 'y', 'n') FROM emp
CREATE TABLE t_d (c CHAR(3), v VARCHAR2(5))
SELECT DECODE(c, 'A', 'y', 'n'), DECODE(c, 'A  ', 'y', 'n'), DECODE(v, 'A', 'y', 'n') FROM t_d
SELECT COUNT(*) FROM v_emp WHERE dbl = 'many'
WITH t AS (SELECT ename, sal FROM emp ORDER BY sal DESC) SELECT ename FROM t WHERE ROWNUM <= 2
SELECT INSTR('hello', 'l', 1, 2), INSTR('hello', 'l', -1) FROM dual
SELECT INITCAP('hello wORLD'), UPPER('a'), LOWER('B'), CONCAT('a', 'b') FROM dual
SELECT TO_CHAR(NEXT_DAY(DATE '2020-01-01', 'MONDAY'), 'YYYY-MM-DD') FROM dual
SELECT SYS_CONTEXT('USERENV', 'NO_SUCH_PARAMETER') FROM dual
CREATE TABLE t_ids (id NUMBER PRIMARY KEY, name VARCHAR2(10))
SELECT object_name, object_type, status FROM user_objects WHERE object_type LIKE 'TYPE%' ORDER BY 1, 2
UPDATE emp SET sal = sal + 1
UPDATE emp SET sal = sal - 10 WHERE empno = 7839
INSERT INTO k (name, id) VALUES ('a', NULL)
SELECT id, name FROM k
INSERT INTO ks VALUES (1, 'one')
SELECT COUNT(*) FROM user_indexes i JOIN user_constraints c ON c.index_name = i.index_name WHERE c.table_name = 'KS'
INSERT INTO k VALUES (10, 'ten')
SELECT name FROM k WHERE ROWID = (SELECT ROWID FROM k WHERE id = 20)
ALTER TABLE k ADD CONSTRAINT pk_k PRIMARY KEY (id)
ALTER TABLE k ADD PRIMARY KEY (id)
INSERT INTO k VALUES ('A1', 'again')
DELETE FROM k WHERE id = 30
SELECT id, name FROM k WHERE id < 200 ORDER BY id
INSERT INTO k VALUES (NULL, 'by trigger too')
ALTER TRIGGER scott.dept_after_insert RENAME TO dept_ai
SELECT COUNT(*) FROM user_triggers
CREATE SEQUENCE s_nocache NOCACHE
UPDATE emp e SET e.job = 'Y', mgr = NULL WHERE empno = 7839
SELECT pure(1) - COUNT(*) FROM t_calls
SELECT loc FROM dept ORDER BY deptno
SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 25 PERCENT ROWS ONLY
SELECT MAX(LEVEL) FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr
SELECT deptno, job, SUM(sal) FROM emp GROUP BY ROLLUP(deptno, job) ORDER BY deptno, job
WITH r AS (SELECT deptno, sal FROM emp WHERE sal > 2000) SELECT deptno, SUM(sal) FROM r GROUP BY ROLLUP(deptno) ORDER BY 1
SELECT SUM(amount) FROM bonus WHERE empno < 100
INSERT ALL INTO emp (empno) VALUES (empno + 1) INTO bonus VALUES (empno, 0) SELECT empno FROM emp
INSERT INTO t_len (c) VALUES ('abcd')
UPDATE t_len SET v = v || 'x'
SELECT LENGTH(c), c || '|' FROM t_chr
SELECT COUNT(*) FROM t_chr WHERE c = 'ab   '
INSERT INTO t_num (a) VALUES (999.995)
INSERT INTO nums SELECT LEVEL FROM dual CONNECT BY LEVEL <= 50
SELECT name, LEVEL FROM node START WITH id = 1 CONNECT BY PRIOR id = parent ORDER SIBLINGS BY pos
SELECT n.name FROM node n START WITH n.parent IS NULL CONNECT BY n.parent = PRIOR n.id
SELECT name FROM node CONNECT BY id = PRIOR parent START WITH name = 'b1'
SELECT COUNT(*), MAX(LEVEL) FROM node CONNECT BY PRIOR id = parent
SELECT d.name, e.name FROM dept d, emp e WHERE d.id = e.dept(+) ORDER BY d.id, e.name
SELECT d.name, e.name FROM emp e, dept d WHERE e.dept(+) = d.id ORDER BY 1, 2
SELECT d.name, e.name FROM dept d, emp e WHERE d.id = e.dept(+) AND e.kind(+) = 'B' ORDER BY d.id
SELECT d.name FROM dept d, emp e WHERE d.id = e.dept(+) AND e.kind IS NULL
SELECT e.name, p.amount FROM emp e, pay p WHERE p.emp(+) = e.id AND p.dept(+) = e.dept ORDER BY e.id
SELECT CASE WHEN '' IS NULL THEN 'null' ELSE 'not null' END FROM dual
SELECT CASE NULL WHEN NULL THEN 'a' ELSE 'b' END, DECODE(NULL, 1, 'a', NULL, 'b') FROM dual
SELECT CASE WHEN NULL = NULL THEN 'eq' WHEN NOT (NULL = NULL) THEN 'ne' ELSE 'neither' END FROM dual
SELECT CASE WHEN 'a' < 'B' THEN 'y' ELSE 'n' END, CASE WHEN 'abc' < 'abd' THEN 'y' END FROM dual
SELECT CASE WHEN 1 = 2 THEN 'x' END, CASE 2 WHEN 1 THEN 'x' END FROM dual
MERGE INTO k USING (SELECT 30 id FROM dual) s ON (k.id = s.id) WHEN NOT MATCHED THEN INSERT (id, name) VALUES (s.id, 'merge')
MERGE INTO k USING (SELECT 7369 id, 'SMITH2' name FROM dual UNION ALL SELECT 3, 'third' FROM dual) src ON (k.id = src.id)
MERGE INTO k USING (SELECT 'nokey' name FROM dual) src ON (k.name = src.name)
MERGE INTO bonus b USING (SELECT empno, sal FROM emp WHERE deptno = 10) e ON (b.empno = e.empno)
SELECT dummy FROM dual WHERE ROWNUM = 1
SELECT COUNT(*) FROM (SELECT x FROM rn_t WHERE x > 2 AND ROWNUM <= 3)
SELECT COUNT(*) FROM (SELECT x FROM rn_t WHERE ROWNUM < 5)
SELECT MAX(r) FROM (SELECT ROWNUM r, x FROM rn_t)
SELECT COUNT(*) FROM emp WHERE ROWNUM <= 3
SELECT deptno, COUNT(*) FROM emp GROUP BY deptno ORDER BY deptno FETCH FIRST 2 ROWS ONLY
SELECT ename FROM emp e ORDER BY e.sal DESC FETCH FIRST 1 ROWS ONLY
SELECT ename FROM emp ORDER BY sal DESC FETCH FIRST 2 ROWS ONLY
BEGIN p; END;
BEGIN scott.touch_emp; END;
BEGIN hr.promote; END;
BEGIN scott.add_emp(2); END;
DECLARE TYPE t_list IS TABLE OF NUMBER; BEGIN NULL; END;
DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN NULL; END;
DECLARE TYPE t_list IS TABLE OF NUMBER; l t_list; BEGIN SELECT sal BULK COLLECT INTO l FROM emp; END;
BEGIN undeclared_proc; END;
SELECT * FROM (SELECT deptno, job, sal FROM emp) PIVOT (SUM(sal) FOR deptno IN (10, 20, 30))
SELECT ename, SUM(sal) OVER (ORDER BY sal ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM emp WHERE deptno = 20
SELECT ename, RANK() OVER (ORDER BY deptno), LAG(ename, 1, '-') OVER (ORDER BY empno) FROM emp WHERE deptno = 10
SELECT ROUND(PERCENT_RANK() OVER (ORDER BY sal), 2), ROUND(CUME_DIST() OVER (ORDER BY sal), 2) FROM emp
SELECT deptno, RANK() OVER (ORDER BY COUNT(*) DESC, deptno) FROM emp GROUP BY deptno ORDER BY 2
SELECT ename, RANK() OVER (ORDER BY sal DESC) FROM emp WHERE deptno = 20 ORDER BY 2
SELECT deptno, SUM(sal) FROM emp GROUP BY ROLLUP(deptno) ORDER BY deptno
SELECT deptno, job, SUM(sal) FROM emp WHERE deptno < 30 GROUP BY deptno, ROLLUP(job) ORDER BY 1, 2
INSERT INTO param_t (id, name, qty) VALUES (1, :Name, :QTY * 2) RETURNING id, qty INTO :new_id, :qty
INSERT INTO t (a) VALUES (:a) RETURNING id, a INTO :new_id, :b
UPDATE emp e SET e.sal = e.sal + 1 WHERE e.ename = 'KING' RETURNING e.sal INTO :x
DELETE FROM emp e WHERE e.ename = 'SMITH' RETURNING e.empno INTO :x
SELECT DECODE(NULL, NULL, 'n', 'v') FROM dual
SELECT DECODE(2, 1, 'one', 2, 'two', 'many') FROM dual
SELECT DECODE(3, 1, 'one') FROM dual
SELECT NVL(NULL, 'x'), DECODE(NULL, NULL, 'n', 'v'), TO_CHAR(DATE '2024-02-29', 'DD.MM.YYYY HH24:MI') FROM dual
SELECT DECODE(a, 1) FROM t
INSERT ALL INTO k VALUES (1, 'first') INTO k (id, name) VALUES (2, 'second') SELECT * FROM dual
INSERT ALL INTO k (name) VALUES ('keyless') SELECT * FROM dual
INSERT ALL INTO bonus VALUES (empno, 1) INTO bonus VALUES (empno, 2) SELECT empno FROM emp WHERE deptno = 10
INSERT ALL INTO bonus VALUES (empno, 1) INTO bonus (amount, empno) VALUES (2, empno)
INSERT ALL WHEN sal > 2900 THEN INTO sal_hi VALUES (empno, sal) WHEN sal > 1000 THEN INTO sal_lo VALUES (empno, sal)
SELECT COUNT(*) FROM (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual MINUS SELECT 2 FROM dual)
SELECT comm FROM emp MINUS SELECT NULL FROM dual ORDER BY 1
SELECT sal FROM emp MINUS SELECT ename FROM emp
SELECT job FROM emp MINUS SELECT job FROM emp WHERE deptno = 30 ORDER BY 1
SELECT ename FROM emp WHERE ROWNUM <= 2 MINUS SELECT 'KING' FROM dual
SELECT COUNT(*) FROM emp e WHERE NOT EXISTS (SELECT 1 FROM emp m WHERE m.mgr = e.empno)
DELETE FROM dept d WHERE NOT EXISTS (SELECT 1 FROM emp e WHERE e.deptno = d.deptno)
DELETE FROM emp e WHERE EXISTS (SELECT 1 FROM emp m WHERE m.empno = e.mgr AND m.job = 'MANAGER')
SELECT dname FROM dept d WHERE NOT EXISTS (SELECT 1 FROM emp e WHERE e.deptno = d.deptno)
SELECT SYS_CONNECT_BY_PATH(ename, '/') FROM emp WHERE empno = 7369 START WITH mgr IS NULL
SELECT SYS_CONNECT_BY_PATH(ename, '>') FROM emp START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr
SELECT DATE '2020-01-01' + NUMTODSINTERVAL(36, 'HOUR'), DATE '2020-01-15' + NUMTOYMINTERVAL(14, 'MONTH')
SELECT DATE '2020-01-01' - NUMTODSINTERVAL(90, 'MINUTE'), DATE '2020-03-15' - NUMTOYMINTERVAL(1, 'YEAR')
SELECT DATE '2020-01-31' + NUMTOYMINTERVAL(1, 'MONTH') FROM dual
SELECT DATE '2020-01-31' + INTERVAL '1' MONTH FROM dual
SELECT sal FROM emp WHERE empno = 7839 FOR UPDATE
SELECT sal FROM emp FOR UPDATE NOWAIT
SELECT sal FROM emp WHERE empno = 7839 FOR UPDATE NOWAIT
