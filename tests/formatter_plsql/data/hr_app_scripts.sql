An HR application's install and report scripts: packages with types, cursors, FORALL and BULK
COLLECT, a pipelined function, compound and row triggers, MERGE, analytic, hierarchical and
MODEL queries. Each case between lines "@@@@" must format whole, keep every token and format to
itself a second time.
@@@@
CREATE TABLE emp_hist (
  emp_id      NUMBER(10) NOT NULL,
  dept_id     NUMBER(6),
  salary      NUMBER(12,2),
  valid_from  DATE DEFAULT SYSDATE NOT NULL,
  valid_to    DATE,
  CONSTRAINT emp_hist_pk PRIMARY KEY (emp_id, valid_from)
);

CREATE SEQUENCE emp_hist_seq START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE OR REPLACE PACKAGE hr_util AS
  TYPE t_emp_rec IS RECORD (
    emp_id  employees.employee_id%TYPE,
    name    VARCHAR2(100),
    salary  employees.salary%TYPE
  );
  TYPE t_emp_tab IS TABLE OF t_emp_rec;
  TYPE t_id_tab IS TABLE OF NUMBER INDEX BY PLS_INTEGER;
  c_max_raise CONSTANT NUMBER := 0.15;
  e_too_big EXCEPTION;
  PRAGMA EXCEPTION_INIT(e_too_big, -20001);
  CURSOR c_dept_emps (p_dept NUMBER) RETURN employees%ROWTYPE;
  PROCEDURE give_raise (p_dept_id IN NUMBER, p_pct IN NUMBER DEFAULT 0.05);
  FUNCTION dept_payroll (p_dept_id IN NUMBER) RETURN NUMBER;
  FUNCTION emps_of (p_dept_id IN NUMBER) RETURN t_emp_tab PIPELINED;
END hr_util;
/
@@@@
CREATE OR REPLACE PACKAGE BODY hr_util AS
  CURSOR c_dept_emps (p_dept NUMBER) RETURN employees%ROWTYPE IS
    SELECT * FROM employees WHERE department_id = p_dept;

  PROCEDURE log_msg (p_msg IN VARCHAR2) IS
    PRAGMA AUTONOMOUS_TRANSACTION;
  BEGIN
    INSERT INTO app_log (logged_at, msg) VALUES (SYSTIMESTAMP, SUBSTR(p_msg, 1, 4000));
    COMMIT;
  END log_msg;

  PROCEDURE give_raise (p_dept_id IN NUMBER, p_pct IN NUMBER DEFAULT 0.05) IS
    l_ids  t_id_tab;
    l_sals DBMS_SQL.NUMBER_TABLE;
  BEGIN
    IF p_pct > c_max_raise THEN
      RAISE e_too_big;
    END IF;
    SELECT employee_id, salary BULK COLLECT INTO l_ids, l_sals
      FROM employees
     WHERE department_id = p_dept_id
       FOR UPDATE OF salary;
    FORALL i IN 1 .. l_ids.COUNT SAVE EXCEPTIONS
      UPDATE employees SET salary = l_sals(i) * (1 + p_pct) WHERE employee_id = l_ids(i);
    FORALL i IN INDICES OF l_ids
      INSERT INTO emp_hist (emp_id, dept_id, salary) VALUES (l_ids(i), p_dept_id, l_sals(i));
    log_msg('Raised ' || SQL%ROWCOUNT || ' salaries in dept ' || p_dept_id);
  EXCEPTION
    WHEN e_too_big THEN
      RAISE_APPLICATION_ERROR(-20001, 'Raise too big: ' || p_pct);
    WHEN OTHERS THEN
      IF SQLCODE = -24381 THEN
        FOR j IN 1 .. SQL%BULK_EXCEPTIONS.COUNT LOOP
          log_msg('Row ' || SQL%BULK_EXCEPTIONS(j).ERROR_INDEX || ': ' || SQLERRM(-SQL%BULK_EXCEPTIONS(j).ERROR_CODE));
        END LOOP;
      ELSE
        log_msg(DBMS_UTILITY.FORMAT_ERROR_BACKTRACE);
        RAISE;
      END IF;
  END give_raise;

  FUNCTION dept_payroll (p_dept_id IN NUMBER) RETURN NUMBER IS
    l_total NUMBER := 0;
  BEGIN
    FOR r IN c_dept_emps(p_dept_id) LOOP
      l_total := l_total + NVL(r.salary, 0) * (1 + NVL(r.commission_pct, 0));
    END LOOP;
    RETURN l_total;
  EXCEPTION
    WHEN NO_DATA_FOUND THEN
      RETURN 0;
  END dept_payroll;

  FUNCTION emps_of (p_dept_id IN NUMBER) RETURN t_emp_tab PIPELINED IS
    l_rec t_emp_rec;
  BEGIN
    FOR r IN (SELECT employee_id, first_name || ' ' || last_name AS name, salary
                FROM employees WHERE department_id = p_dept_id) LOOP
      l_rec.emp_id := r.employee_id;
      l_rec.name := r.name;
      l_rec.salary := r.salary;
      PIPE ROW (l_rec);
    END LOOP;
    RETURN;
  END emps_of;
END hr_util;
/
@@@@
CREATE OR REPLACE TRIGGER employees_cti
  FOR UPDATE OF salary ON employees
  COMPOUND TRIGGER
  TYPE t_changes IS TABLE OF emp_hist%ROWTYPE INDEX BY PLS_INTEGER;
  g_changes t_changes;
  BEFORE STATEMENT IS
  BEGIN
    g_changes.DELETE;
  END BEFORE STATEMENT;
  AFTER EACH ROW IS
  BEGIN
    g_changes(g_changes.COUNT + 1).emp_id := :NEW.employee_id;
    g_changes(g_changes.COUNT).salary := :NEW.salary;
    g_changes(g_changes.COUNT).valid_from := SYSDATE;
  END AFTER EACH ROW;
  AFTER STATEMENT IS
  BEGIN
    FORALL i IN 1 .. g_changes.COUNT
      INSERT INTO emp_hist VALUES g_changes(i);
  END AFTER STATEMENT;
END employees_cti;
/
@@@@
CREATE OR REPLACE TRIGGER employees_biu
  BEFORE INSERT OR UPDATE ON employees
  FOR EACH ROW
  WHEN (NEW.salary IS NOT NULL)
BEGIN
  IF INSERTING THEN
    :NEW.hire_date := NVL(:NEW.hire_date, TRUNC(SYSDATE));
  ELSIF UPDATING('SALARY') AND :NEW.salary < :OLD.salary THEN
    RAISE_APPLICATION_ERROR(-20002, 'Salary cannot decrease');
  END IF;
END;
/
@@@@
CREATE OR REPLACE FUNCTION get_emp_count (p_dept IN NUMBER) RETURN PLS_INTEGER
  RESULT_CACHE
IS
  l_cnt PLS_INTEGER;
BEGIN
  SELECT COUNT(*) INTO l_cnt FROM employees WHERE department_id = p_dept;
  RETURN l_cnt;
END get_emp_count;
/
@@@@
DECLARE
  TYPE t_names IS TABLE OF VARCHAR2(100);
  l_names t_names;
  CURSOR c IS SELECT last_name FROM employees ORDER BY last_name;
BEGIN
  OPEN c;
  LOOP
    FETCH c BULK COLLECT INTO l_names LIMIT 100;
    EXIT WHEN l_names.COUNT = 0;
    FOR i IN 1 .. l_names.COUNT LOOP
      DBMS_OUTPUT.PUT_LINE(l_names(i));
    END LOOP;
  END LOOP;
  CLOSE c;
END;
/
@@@@
BEGIN
  EXECUTE IMMEDIATE 'ALTER SESSION SET NLS_DATE_FORMAT = ''YYYY-MM-DD''';
  EXECUTE IMMEDIATE 'DELETE FROM app_log WHERE logged_at < :d' USING SYSDATE - 30;
  CASE
    WHEN SQL%ROWCOUNT > 1000 THEN DBMS_OUTPUT.PUT_LINE('Big purge');
    ELSE NULL;
  END CASE;
END;
/
@@@@
MERGE INTO employees e
USING (SELECT employee_id, salary FROM emp_updates WHERE batch_id = 17) u
   ON (e.employee_id = u.employee_id)
 WHEN MATCHED THEN
   UPDATE SET e.salary = u.salary
   DELETE WHERE e.salary = 0
 WHEN NOT MATCHED THEN
   INSERT (employee_id, salary) VALUES (u.employee_id, u.salary);
@@@@
SELECT department_id, employee_id, salary,
       RANK() OVER (PARTITION BY department_id ORDER BY salary DESC) AS rnk,
       SUM(salary) OVER (PARTITION BY department_id) AS dept_total,
       RATIO_TO_REPORT(salary) OVER (PARTITION BY department_id) AS share,
       LAG(salary) OVER (PARTITION BY department_id ORDER BY hire_date) AS prev_sal,
       FIRST_VALUE(last_name) OVER (PARTITION BY department_id ORDER BY salary DESC
                                    ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) AS top_earner
  FROM employees;
@@@@
SELECT LPAD(' ', 2 * (LEVEL - 1)) || last_name AS org, employee_id, manager_id, LEVEL,
       SYS_CONNECT_BY_PATH(last_name, '/') AS path, CONNECT_BY_ISLEAF AS leaf
  FROM employees
 START WITH manager_id IS NULL
CONNECT BY NOCYCLE PRIOR employee_id = manager_id
 ORDER SIBLINGS BY last_name;
@@@@
SELECT department_id, LISTAGG(last_name, ', ') WITHIN GROUP (ORDER BY last_name) AS names
  FROM employees GROUP BY department_id;
@@@@
SELECT * FROM TABLE(hr_util.emps_of(50)) WHERE salary > 5000;
@@@@
SELECT country, year, sales
  FROM sales_view
 MODEL
   PARTITION BY (country)
   DIMENSION BY (year)
   MEASURES (sales)
   RULES (sales[2025] = sales[2024] * 1.1)
 ORDER BY country, year;
@@@@
WITH dept_costs AS (
  SELECT d.department_name, SUM(e.salary) AS dept_total
    FROM employees e JOIN departments d ON e.department_id = d.department_id
   GROUP BY d.department_name
), avg_cost AS (
  SELECT SUM(dept_total) / COUNT(*) AS avg FROM dept_costs
)
SELECT * FROM dept_costs WHERE dept_total > (SELECT avg FROM avg_cost)
 ORDER BY department_name;
@@@@
SELECT employee_id, DECODE(job_id, 'SA_REP', 'Sales', 'IT_PROG', 'IT', 'Other') AS area,
       TO_CHAR(hire_date, 'YYYY-MM-DD') AS hired, NVL2(commission_pct, 'Y', 'N') AS has_comm
  FROM employees e
 WHERE e.hire_date >= ADD_MONTHS(TRUNC(SYSDATE, 'MM'), -12)
   AND (e.department_id, e.job_id) IN (SELECT department_id, job_id FROM job_history);
@@@@
SELECT e.last_name, d.department_name FROM employees e, departments d WHERE e.department_id = d.department_id(+);
@@@@
UPDATE employees e SET (salary, commission_pct) = (SELECT AVG(salary), AVG(commission_pct) FROM employees WHERE department_id = e.department_id) WHERE e.employee_id = 100;
@@@@
DELETE FROM emp_hist h WHERE NOT EXISTS (SELECT 1 FROM employees e WHERE e.employee_id = h.emp_id);
@@@@
INSERT ALL
  INTO sales_q1 VALUES (id, amount)
  INTO sales_all VALUES (id, amount)
SELECT id, amount FROM sales_stage WHERE quarter = 1;
@@@@
ALTER TABLE emp_hist ADD (reason VARCHAR2(200));
ALTER TABLE emp_hist MODIFY (reason VARCHAR2(400) DEFAULT 'n/a');
CREATE INDEX emp_hist_dept_ix ON emp_hist (dept_id, valid_from) TABLESPACE users;
COMMENT ON TABLE emp_hist IS 'Salary history';
GRANT SELECT ON emp_hist TO reporting;
@@@@
SELECT * FROM orders ORDER BY order_date DESC FETCH FIRST 10 ROWS ONLY;
SELECT * FROM orders OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY;
SELECT * FROM (SELECT deptno, job, sal FROM emp) PIVOT (SUM(sal) FOR job IN ('CLERK' AS clerk, 'MANAGER' AS mgr));
SELECT * FROM sales UNPIVOT (amount FOR quarter IN (q1, q2, q3, q4));
SELECT e.*, d.dname FROM emp e CROSS APPLY (SELECT dname FROM dept WHERE deptno = e.deptno) d;
SELECT e.ename, x.cnt FROM emp e, LATERAL (SELECT COUNT(*) cnt FROM emp i WHERE i.mgr = e.empno) x;
SELECT JSON_VALUE(doc, '$.name') AS name FROM docs WHERE JSON_EXISTS(doc, '$.tags');
SELECT jt.* FROM docs d, JSON_TABLE(d.doc, '$.items[*]' COLUMNS (sku VARCHAR2(20) PATH '$.sku', qty NUMBER PATH '$.qty')) jt;
SELECT XMLELEMENT("emp", XMLATTRIBUTES(empno AS "id"), ename) FROM emp;
SELECT empno, sal, CASE WHEN sal > 3000 THEN 'high' ELSE 'low' END band FROM emp WHERE ROWNUM <= 10;
SELECT /*+ INDEX(e emp_ix1) */ ename FROM emp e WHERE deptno = :dept;
SELECT * FROM emp AS OF TIMESTAMP SYSTIMESTAMP - INTERVAL '10' MINUTE;
SELECT TRUNC(hiredate, 'Q') q, COUNT(*) FROM emp GROUP BY ROLLUP (TRUNC(hiredate, 'Q'));
SELECT deptno, MEDIAN(sal), PERCENTILE_CONT(0.9) WITHIN GROUP (ORDER BY sal) p90 FROM emp GROUP BY deptno;
SELECT ename, KEEP_ME FROM (SELECT ename, MAX(sal) KEEP (DENSE_RANK LAST ORDER BY hiredate) OVER (PARTITION BY deptno) keep_me FROM emp);
SELECT REGEXP_SUBSTR(email, '[^@]+', 1, 2) domain FROM users WHERE REGEXP_LIKE(email, '^[a-z]+@');
SELECT * FROM emp WHERE (deptno, sal) IN ((10, 1000), (20, 2000));
SELECT a.* FROM t1 a NATURAL JOIN t2 b;
SELECT * FROM emp FOR UPDATE SKIP LOCKED;
SELECT * FROM emp PARTITION (p2024) WHERE 1 = 1;
INSERT INTO emp (empno, ename) VALUES (emp_seq.NEXTVAL, 'NEW') RETURNING empno INTO :new_id;
INSERT /*+ APPEND */ INTO emp_archive SELECT * FROM emp WHERE hiredate < DATE '2000-01-01';
INSERT FIRST WHEN sal > 5000 THEN INTO high_paid VALUES (empno, sal) ELSE INTO others VALUES (empno, sal) SELECT empno, sal FROM emp;
UPDATE (SELECT e.sal, d.bonus FROM emp e JOIN dept_bonus d ON d.deptno = e.deptno) SET sal = sal + bonus;
DELETE FROM emp WHERE ROWID IN (SELECT rid FROM (SELECT ROWID rid, ROW_NUMBER() OVER (PARTITION BY ename ORDER BY empno) rn FROM emp) WHERE rn > 1);
CREATE TABLE t_part (id NUMBER, created DATE) PARTITION BY RANGE (created) INTERVAL (NUMTOYMINTERVAL(1, 'MONTH')) (PARTITION p0 VALUES LESS THAN (DATE '2024-01-01'));
CREATE GLOBAL TEMPORARY TABLE gtt_ids (id NUMBER) ON COMMIT DELETE ROWS;
CREATE MATERIALIZED VIEW mv_dept_sal REFRESH FAST ON COMMIT AS SELECT deptno, SUM(sal) s, COUNT(*) c FROM emp GROUP BY deptno;
CREATE OR REPLACE VIEW v_emp AS SELECT empno, ename FROM emp WITH READ ONLY;
CREATE OR REPLACE TYPE t_num_list AS TABLE OF NUMBER;
/
CREATE OR REPLACE TYPE t_point AS OBJECT (x NUMBER, y NUMBER, MEMBER FUNCTION dist RETURN NUMBER);
/
CREATE OR REPLACE SYNONYM emps FOR hr.employees;
CREATE USER app IDENTIFIED BY secret DEFAULT TABLESPACE users QUOTA 100M ON users;
ALTER SESSION SET NLS_LANGUAGE = 'AMERICAN';
ALTER INDEX emp_ix1 REBUILD ONLINE;
DROP TABLE t_part PURGE;
TRUNCATE TABLE gtt_ids;
ANALYZE TABLE emp COMPUTE STATISTICS;
BEGIN DBMS_STATS.GATHER_TABLE_STATS(ownname => USER, tabname => 'EMP', cascade => TRUE); END;
/
DECLARE
  l_cur SYS_REFCURSOR;
  l_row emp%ROWTYPE;
BEGIN
  OPEN l_cur FOR SELECT * FROM emp WHERE deptno = 10;
  LOOP
    FETCH l_cur INTO l_row;
    EXIT WHEN l_cur%NOTFOUND;
    CONTINUE WHEN l_row.sal IS NULL;
    <<inner>>
    FOR k IN REVERSE 1 .. 3 LOOP
      NULL;
    END LOOP inner;
  END LOOP;
  CLOSE l_cur;
  GOTO done;
  <<done>>
  NULL;
END;
/
CREATE OR REPLACE PROCEDURE p_json (p_doc IN CLOB) AUTHID CURRENT_USER AS
  l_obj JSON_OBJECT_T;
BEGIN
  l_obj := JSON_OBJECT_T.parse(p_doc);
  DBMS_OUTPUT.PUT_LINE(l_obj.get_string('name'));
END;
/
@@@@
SELECT * FROM emp WHERE hiredate > DATE '2020-01-01' AND ename LIKE 'A%' ESCAPE '\';
SELECT deptno, COUNT(*) FILTER_ME FROM emp GROUP BY deptno HAVING COUNT(*) > 1;
SELECT * FROM emp e WHERE e.sal > ALL (SELECT sal FROM emp WHERE deptno = 10);
SELECT NVL(comm, 0) + sal AS total, GREATEST(sal, 1000), LEAST(sal, 5000), COALESCE(comm, sal, 0) FROM emp;
SELECT empno, ename, sal, SUM(sal) OVER (ORDER BY empno RANGE BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM emp;
SELECT deptno, LISTAGG(DISTINCT job, ',') WITHIN GROUP (ORDER BY job) FROM emp GROUP BY deptno;
SELECT CAST(MULTISET(SELECT ename FROM emp WHERE deptno = d.deptno) AS t_names) FROM dept d;
SELECT EXTRACT(YEAR FROM hiredate), TO_DATE('2024-01-01', 'YYYY-MM-DD'), TO_NUMBER('12') FROM emp;
SELECT * FROM emp SAMPLE (10);
SELECT * FROM emp WHERE ename = q'[O'Brien]';
SELECT level, CONNECT_BY_ROOT ename FROM emp CONNECT BY PRIOR empno = mgr START WITH mgr IS NULL;
WITH t (n) AS (SELECT 1 FROM dual UNION ALL SELECT n + 1 FROM t WHERE n < 10) SELECT n FROM t;
WITH t (n) AS (SELECT 1 FROM dual UNION ALL SELECT n + 1 FROM t WHERE n < 10) SEARCH DEPTH FIRST BY n SET ord SELECT n FROM t;
SELECT * FROM emp MATCH_RECOGNIZE (ORDER BY hiredate MEASURES FIRST(ename) AS f PATTERN (a b*) DEFINE b AS b.sal > PREV(b.sal));
SELECT CASE deptno WHEN 10 THEN 'A' WHEN 20 THEN 'B' END FROM emp;
SELECT TREAT(VALUE(p) AS t_point).x FROM points p;
SELECT /*+ PARALLEL(4) */ COUNT(*) FROM big_table;
SELECT * FROM emp WHERE REGEXP_LIKE(ename, '^A') ORDER BY sal DESC NULLS LAST;
SELECT deptno, GROUPING(deptno), SUM(sal) FROM emp GROUP BY CUBE(deptno, job);
SELECT * FROM emp e JOIN dept d USING (deptno);
SELECT * FROM emp e FULL OUTER JOIN dept d ON d.deptno = e.deptno;
SELECT SYS_CONTEXT('USERENV', 'SESSION_USER') FROM dual;
SELECT XMLAGG(XMLELEMENT(e, ename) ORDER BY ename).getClobVal() FROM emp;
SELECT * FROM emp WHERE empno IN (SELECT COLUMN_VALUE FROM TABLE(sys.odcinumberlist(1, 2, 3)));
MERGE INTO t USING s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.v = s.v WHERE s.v IS NOT NULL;
UPDATE emp SET sal = sal * 1.1 WHERE deptno = 10 RETURNING sal INTO :new_sal;
DELETE /*+ PARALLEL */ FROM emp WHERE deptno = 99;
LOCK TABLE emp IN EXCLUSIVE MODE NOWAIT;
SAVEPOINT before_upd;
ROLLBACK TO SAVEPOINT before_upd;
COMMIT;
SET TRANSACTION READ ONLY;
CREATE INDEX emp_fx ON emp (UPPER(ename));
CREATE UNIQUE INDEX emp_ux ON emp (email) ONLINE;
CREATE OR REPLACE VIEW v_d AS SELECT d.*, (SELECT COUNT(*) FROM emp e WHERE e.deptno = d.deptno) cnt FROM dept d;
CREATE TABLE emp2 AS SELECT * FROM emp WHERE 1 = 0;
ALTER TABLE emp ADD CONSTRAINT emp_fk FOREIGN KEY (deptno) REFERENCES dept (deptno) ENABLE NOVALIDATE;
ALTER TABLE emp DROP COLUMN old_col CASCADE CONSTRAINTS;
ALTER TABLE emp RENAME COLUMN ename TO emp_name;
RENAME emp2 TO emp3;
DROP SEQUENCE emp_seq;
DROP VIEW v_d;
DROP PACKAGE hr_util;
FLASHBACK TABLE emp TO BEFORE DROP;
PURGE RECYCLEBIN;
@@@@
CREATE OR REPLACE PACKAGE BODY pkg AS
  g_cache t_map;
  FUNCTION f (p IN VARCHAR2 DEFAULT NULL, q OUT NOCOPY CLOB) RETURN BOOLEAN DETERMINISTIC PARALLEL_ENABLE IS
  BEGIN
    q := TO_CLOB(p);
    RETURN p IS NOT NULL;
  END f;
  PROCEDURE p_dyn (p_table IN VARCHAR2) IS
    l_sql VARCHAR2(4000);
    l_cnt NUMBER;
    TYPE t_cur IS REF CURSOR;
    c t_cur;
  BEGIN
    l_sql := 'SELECT COUNT(*) FROM ' || DBMS_ASSERT.SQL_OBJECT_NAME(p_table);
    EXECUTE IMMEDIATE l_sql INTO l_cnt;
    OPEN c FOR l_sql;
    CLOSE c;
    FOR i IN 1 .. 10 LOOP
      CONTINUE WHEN MOD(i, 2) = 0;
      EXIT WHEN i > 7;
    END LOOP;
    WHILE l_cnt > 0 LOOP
      l_cnt := l_cnt - 1;
    END LOOP;
    CASE l_cnt WHEN 0 THEN NULL; WHEN 1 THEN l_cnt := 2; ELSE RAISE NO_DATA_FOUND; END CASE;
  EXCEPTION
    WHEN NO_DATA_FOUND OR TOO_MANY_ROWS THEN
      DBMS_OUTPUT.PUT_LINE(SQLERRM);
  END p_dyn;
BEGIN
  g_cache('x') := 1;
END pkg;
/
@@@@
CREATE OR REPLACE TYPE BODY t_point AS
  MEMBER FUNCTION dist RETURN NUMBER IS
  BEGIN
    RETURN SQRT(SELF.x * SELF.x + SELF.y * SELF.y);
  END;
END;
/
@@@@
CREATE OR REPLACE PROCEDURE p_loop AS
  CURSOR c (p_d NUMBER) IS SELECT * FROM emp WHERE deptno = p_d FOR UPDATE;
  r c%ROWTYPE;
BEGIN
  OPEN c(10);
  LOOP
    FETCH c INTO r;
    EXIT WHEN c%NOTFOUND;
    UPDATE emp SET sal = sal + 1 WHERE CURRENT OF c;
  END LOOP;
  CLOSE c;
  COMMIT;
EXCEPTION
  WHEN OTHERS THEN
    ROLLBACK;
    RAISE;
END p_loop;
/
@@@@
CREATE OR REPLACE FUNCTION f_json RETURN CLOB IS
  l CLOB;
BEGIN
  SELECT JSON_OBJECT('n' VALUE ename, 's' VALUE sal) INTO l FROM emp WHERE ROWNUM = 1;
  RETURN l;
END;
/
@@@@
DECLARE
  l_start PLS_INTEGER := DBMS_UTILITY.GET_TIME;
  TYPE t_tab IS TABLE OF emp%ROWTYPE;
  l_tab t_tab := t_tab();
BEGIN
  l_tab.EXTEND(2);
  l_tab(1).empno := 1;
  FOR r IN (SELECT * FROM emp) LOOP
    NULL;
  END LOOP;
  DBMS_OUTPUT.PUT_LINE('Elapsed: ' || (DBMS_UTILITY.GET_TIME - l_start) / 100 || 's');
END;
/
