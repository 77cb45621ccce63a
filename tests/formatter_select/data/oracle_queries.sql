Oracle queries of the kinds written every day: each case below, separated by a line "@@@@",
must format (no not-valid answer), keep its tokens and format to the same text again.
This header, up to the first separator line, is not a case.
@@@@
select * from dual
@@@@
SELECT SYSDATE FROM DUAL;
@@@@
select username, account_status, default_tablespace, created
  from dba_users
 where account_status <> 'OPEN'
 order by created desc
@@@@
select s.sid, s.serial#, s.username, s.status, s.machine, s.program, s.sql_id,
       s.last_call_et / 60 as idle_minutes
  from v$session s
 where s.type = 'USER'
   and s.username is not null
 order by s.last_call_et desc
@@@@
select owner, segment_name, segment_type, round(sum(bytes) / 1024 / 1024, 2) size_mb
  from dba_segments
 where owner not in ('SYS', 'SYSTEM', 'OUTLN')
 group by owner, segment_name, segment_type
having sum(bytes) > 100 * 1024 * 1024
 order by 4 desc
@@@@
select tablespace_name,
       round(sum(bytes) / 1048576) total_mb,
       round(sum(decode(autoextensible, 'YES', maxbytes, bytes)) / 1048576) max_mb
  from dba_data_files
 group by tablespace_name
@@@@
select df.tablespace_name "Tablespace",
       df.total_mb "Total (MB)",
       nvl(fs.free_mb, 0) "Free (MB)",
       round(100 * (df.total_mb - nvl(fs.free_mb, 0)) / df.total_mb, 1) "Used %"
  from (select tablespace_name, sum(bytes) / 1024 / 1024 total_mb
          from dba_data_files
         group by tablespace_name) df,
       (select tablespace_name, sum(bytes) / 1024 / 1024 free_mb
          from dba_free_space
         group by tablespace_name) fs
 where df.tablespace_name = fs.tablespace_name(+)
 order by 4 desc
@@@@
select e.empno, e.ename, e.job, d.dname, d.loc
  from emp e, dept d
 where e.deptno = d.deptno (+)
   and e.sal > 1000
@@@@
select e.ename, m.ename as manager
  from scott.emp e
  left outer join scott.emp m on m.empno = e.mgr
 order by e.ename
@@@@
select e.ename, d.dname
  from emp e
 inner join dept d on d.deptno = e.deptno
  left join bonus b on b.ename = e.ename
 right outer join salgrade g on e.sal between g.losal and g.hisal
@@@@
select * from emp e full outer join dept d using (deptno)
@@@@
select * from emp natural join dept
@@@@
select a.x, b.y from a cross join b where a.k = b.k
@@@@
select * from (emp e join dept d on e.deptno = d.deptno) join loc l on l.id = d.loc_id
@@@@
select deptno, ename, sal,
       rank() over (partition by deptno order by sal desc) rnk,
       dense_rank() over (partition by deptno order by sal desc) drnk,
       row_number() over (order by sal desc, ename) rn,
       sum(sal) over (partition by deptno) dept_total,
       sum(sal) over (order by hiredate rows between unbounded preceding and current row) running,
       avg(sal) over (partition by deptno order by hiredate range between 30 preceding and current row) avg30,
       lag(sal, 1, 0) over (partition by deptno order by hiredate) prev_sal,
       lead(sal) over (order by hiredate) next_sal,
       ratio_to_report(sal) over (partition by deptno) pct,
       ntile(4) over (order by sal) quartile
  from emp
@@@@
select deptno,
       min(ename) keep (dense_rank first order by sal) lowest_paid,
       max(ename) keep (dense_rank last order by sal) highest_paid,
       listagg(ename, ', ') within group (order by ename) members
  from emp
 group by deptno
@@@@
select first_value(ename ignore nulls) over (partition by deptno order by sal desc) top_earner,
       last_value(sal) over (order by hiredate rows between current row and unbounded following) last_sal
  from emp
@@@@
select level, lpad(' ', 2 * (level - 1)) || ename as tree, empno, mgr,
       connect_by_root ename as top_boss, sys_connect_by_path(ename, '/') path,
       connect_by_isleaf leaf
  from emp
 start with mgr is null
connect by prior empno = mgr
 order siblings by ename
@@@@
select employee_id, manager_id, level
  from employees
connect by nocycle prior employee_id = manager_id
 start with employee_id = 100
@@@@
select level lvl from dual connect by level <= 10
@@@@
select trunc(sysdate) + level - 1 as day
  from dual
connect by level <= add_months(trunc(sysdate, 'MM'), 1) - trunc(sysdate, 'MM')
@@@@
select ename,
       case when sal < 1000 then 'low'
            when sal between 1000 and 3000 then 'medium'
            else 'high'
       end as band,
       case deptno when 10 then 'ACCOUNTING' when 20 then 'RESEARCH' else 'OTHER' end dept_name,
       decode(comm, null, 'none', 0, 'zero', to_char(comm)) comm_text,
       nvl(comm, 0) + sal total,
       nvl2(comm, 'Y', 'N') has_comm,
       coalesce(comm, mgr, 0) c,
       nullif(sal, 0) s
  from emp
@@@@
select * from orders
 where order_date >= date '2024-01-01'
   and order_date < date '2025-01-01'
   and created_ts > timestamp '2024-06-30 23:59:59.000'
@@@@
select sysdate - interval '1' day yesterday,
       systimestamp - interval '30' minute half_hour_ago,
       sysdate + interval '1-6' year to month later,
       interval '4 5:12:10.222' day to second(3) dur,
       interval '10' hour as h,
       interval '300' month(3) m
  from dual
@@@@
select (end_ts - start_ts) day to second as elapsed, (sysdate - hire_date) year to month tenure
  from jobs
@@@@
select to_char(sysdate, 'YYYY-MM-DD HH24:MI:SS') now,
       to_date('01-JAN-2020', 'DD-MON-YYYY') d,
       extract(year from hiredate) y,
       extract(month from hiredate) m,
       months_between(sysdate, hiredate) / 12 years,
       last_day(sysdate) ld,
       next_day(sysdate, 'MONDAY') nd,
       trunc(sysdate, 'Q') q
  from emp
@@@@
select cast(sal as number(10, 2)) s, cast(ename as varchar2(30 char)) n, cast(hiredate as timestamp with time zone) t,
       cast(null as date) d, cast('1' as integer) i
  from emp
@@@@
select * from emp where ename = :name and deptno = :1 and sal > :min_sal
@@@@
select * from emp where deptno = &dept_no and job = '&job'
@@@@
select * from emp where deptno = &&dept_no
@@@@
select /*+ index(e emp_pk) full(d) parallel(d, 4) */ e.ename, d.dname
  from emp e, dept d
 where e.deptno = d.deptno
@@@@
select --+ first_rows(10)
       ename from emp
@@@@
-- leading comment
select ename /* inline */ , sal -- line end comment
  from /* between */ emp -- after table
 where /* before condition */ sal > 0 /* after condition */
 -- before order by
 order by ename -- trailing
@@@@
/* block comment before the statement */
select 1 from dual
/* block comment after the statement */
@@@@
select q'[It's a test]' a, q'{braces}' b, q'!bang!' c, Q'<angle>' d, n'national' e, N'X' f
  from dual
@@@@
select 'It''s' quoted, '' empty, 'multi
line' ml from dual
@@@@
select "Employee Name", "select", "FROM", "ÄÖÜ" from "My Table" "t"
@@@@
select straße, größe, 名前 from 表 where 名前 = 'x'
@@@@
select к.имя, к.фамилия as "Фамилия", ονομα from клиенты к, πελάτες where к.город = 'Москва'
@@@@
select e.*, d.dname from emp e, dept d where e.deptno = d.deptno
@@@@
select * from scott.emp@prod_link e where e.deptno = 10
@@@@
select * from emp@remote, dept@remote.example.com
@@@@
select emp_seq.nextval, emp_seq.currval, scott.emp_seq.nextval from dual
@@@@
select rownum rn, t.* from (select * from emp order by sal desc) t where rownum <= 5
@@@@
select * from (select a.*, rownum rnum from (select * from emp order by empno) a where rownum <= 20) where rnum > 10
@@@@
select rowid, ora_rowscn, e.rowid from emp e where rowid = chartorowid('AAAR3sAAEAAAACXAAA')
@@@@
select * from dba_objects where owner = user and object_type in ('TABLE', 'VIEW') and status != 'VALID'
@@@@
select * from emp where ename like 'A%' and job not like '%MAN%' and ename like 'A\_%' escape '\'
@@@@
select * from emp where sal between 1000 and 2000 and comm not between 0 and 100
@@@@
select * from emp where comm is null or mgr is not null
@@@@
select * from emp where deptno in (10, 20, 30) and job not in ('CLERK', 'MANAGER')
@@@@
select * from emp where (deptno, job) in (select deptno, job from emp where ename = 'SMITH')
@@@@
select * from emp where (deptno, job) in ((10, 'CLERK'), (20, 'ANALYST'))
@@@@
select * from emp e where exists (select 1 from dept d where d.deptno = e.deptno) and not exists (select null from bonus b where b.ename = e.ename)
@@@@
select * from emp where sal > all (select sal from emp where deptno = 30)
   and sal < any (select sal from emp where deptno = 20)
   and deptno = some (10, 20)
@@@@
select ename, (select dname from dept d where d.deptno = e.deptno) dname,
       (select count(*) from emp x where x.mgr = e.empno) reports
  from emp e
@@@@
select * from emp where sal = (select max(sal) from emp where deptno = (select deptno from dept where dname = 'SALES'))
@@@@
select d.dname, cursor(select e.ename from emp e where e.deptno = d.deptno) emps from dept d
@@@@
select cast(multiset(select ename from emp e where e.deptno = d.deptno) as ename_tab) names from dept d
@@@@
select deptno, job, sum(sal) from emp group by rollup (deptno, job)
@@@@
select deptno, job, sum(sal), grouping(deptno) gd, grouping_id(deptno, job) gid
  from emp group by cube (deptno, job) order by 1, 2
@@@@
select deptno, job, mgr, count(*) from emp group by grouping sets ((deptno, job), (deptno, mgr), ())
@@@@
select deptno from emp union select deptno from dept
union all select 40 from dual
minus select 50 from dual
intersect select deptno from dept
order by 1
@@@@
(select ename from emp where deptno = 10)
union
(select ename from emp where deptno = 20)
@@@@
with dept_costs as (
  select dname, sum(sal) dept_total
    from emp e, dept d
   where e.deptno = d.deptno
   group by dname),
avg_cost as (
  select sum(dept_total) / count(*) avg from dept_costs)
select * from dept_costs
 where dept_total > (select avg from avg_cost)
 order by dname
@@@@
with t (n) as (select 1 from dual union all select n + 1 from t where n < 10)
select n from t
@@@@
select * from emp where empno = 7369 for update
@@@@
select * from emp where deptno = 10 for update of sal, comm nowait
@@@@
select * from emp for update wait 5
@@@@
select * from emp for update skip locked
@@@@
select distinct deptno from emp
@@@@
select unique job from emp
@@@@
select all ename from emp
@@@@
select count(distinct deptno), count(all job), count(*), count(1) from emp
@@@@
select date, type, level, comment, name, value, user, size, key, status, mode, text, source, position,
       number, sequence, row, rows, start, end, id, year, month, day, hour, minute, second, zone, time,
       owner, data, object, file, function, cursor, result, description, option
  from t
@@@@
select t.date, t.type, t.level, t.comment, t.name, t.value, t.size, t.key, t.start, t.end, t.number, t.row
  from some_table t
 where t.type = 'X' and t.level > 1 and t.status = 'A' and t.name like 'N%'
 order by t.date, t.start
@@@@
select name, value from v$parameter where name in ('db_name', 'db_block_size', 'sga_target')
@@@@
select name value, value name, type mode from v$parameter2 p
@@@@
select owner, table_name, comments from all_tab_comments comments where comments is not null
@@@@
select text from user_source where name = 'PKG' and type = 'PACKAGE BODY' order by line
@@@@
select sql_id, child_number, executions, elapsed_time / 1e6 secs, buffer_gets, disk_reads,
       round(elapsed_time / nullif(executions, 0) / 1000, 2) ms_per_exec,
       substr(sql_text, 1, 100) text
  from v$sql
 where executions > 0
   and parsing_schema_name not in ('SYS', 'SYSTEM')
 order by elapsed_time desc nulls last
@@@@
select * from v$session_wait where wait_class != 'Idle' order by seconds_in_wait desc nulls first
@@@@
select l.session_id, o.object_name, l.locked_mode, decode(l.locked_mode, 2, 'Row-S', 3, 'Row-X', 6, 'Exclusive', 'Other') mode_text
  from v$locked_object l, dba_objects o
 where l.object_id = o.object_id
@@@@
select b.sid blocker, w.sid waiter
  from v$lock b, v$lock w
 where b.block = 1 and w.request > 0 and b.id1 = w.id1 and b.id2 = w.id2
@@@@
select owner, object_name, object_type, last_ddl_time
  from dba_objects
 where last_ddl_time > sysdate - 7
   and object_name not like 'BIN$%'
 order by last_ddl_time desc
@@@@
select c.owner, c.constraint_name, c.constraint_type, c.table_name, cc.column_name, cc.position,
       r.table_name ref_table
  from all_constraints c
  join all_cons_columns cc on cc.owner = c.owner and cc.constraint_name = c.constraint_name
  left join all_constraints r on r.owner = c.r_owner and r.constraint_name = c.r_constraint_name
 where c.owner = upper('&owner')
   and c.constraint_type in ('P', 'U', 'R')
 order by c.table_name, c.constraint_name, cc.position
@@@@
select i.index_name, i.uniqueness, listagg(ic.column_name, ',') within group (order by ic.column_position) cols
  from user_indexes i
  join user_ind_columns ic on ic.index_name = i.index_name
 group by i.index_name, i.uniqueness
@@@@
select column_name, data_type || case when data_type in ('VARCHAR2', 'CHAR') then '(' || data_length || ')'
                                      when data_type = 'NUMBER' and data_precision is not null
                                      then '(' || data_precision || ',' || data_scale || ')' end type,
       nullable
  from user_tab_columns
 where table_name = 'EMP'
 order by column_id
@@@@
select to_char(first_time, 'YYYY-MM-DD') day, count(*) switches
  from v$log_history
 where first_time > trunc(sysdate) - 14
 group by to_char(first_time, 'YYYY-MM-DD')
 order by 1
@@@@
select dbms_metadata.get_ddl('TABLE', 'EMP', 'SCOTT') from dual
@@@@
select dbms_random.value(1, 100) r, dbms_random.string(opt => 'U', len => 10) s, sys_guid() g from dual
@@@@
select my_pkg.calc(p_amount => 100, p_rate => 0.05, p_mode => 'Y') from dual
@@@@
select substr(ename, 1, 3), instr(ename, 'A'), length(ename), upper(ename), lower(ename), initcap(ename),
       replace(ename, 'A', 'a'), translate(ename, 'ABC', 'abc'), trim(ename), ltrim(ename, 'S'), rtrim(ename),
       trim(leading '0' from empno), trim(both ' ' from ename), lpad(sal, 10, '*'), rpad(ename, 12), concat(ename, job),
       regexp_substr(ename, '[A-Z]+', 1, 1), regexp_replace(job, '(.)', '\1 '), regexp_like_count
  from emp
@@@@
select * from emp where regexp_like(ename, '^S.*H$', 'i')
@@@@
select greatest(sal, comm), least(1, 2, 3), abs(-5), mod(10, 3), power(2, 10), sqrt(16), round(1.555, 2), trunc(1.5), ceil(1.2), floor(-1.2), sign(-3)
  from dual
@@@@
select -sal, +comm, - - 1, sal * -1, - (sal + 1) neg from emp
@@@@
select 1e3, 1.5e-3, .5, 5., 0x1f, 3.4f, 2.5F from dual
@@@@
select ename || ' (' || job || ')' as "Who", 'Mgr: ' || to_char(mgr) from emp
@@@@
select systimestamp at time zone 'UTC' utc_now, localtimestamp, current_date, current_timestamp, sessiontimezone, dbtimezone
  from dual
@@@@
select from_tz(cast(created as timestamp), 'Europe/Berlin') at local from dual
@@@@
select xmltype('<a/>') x from dual
@@@@
select t.obj.method(1).attr, value(p).name from people p, objs t
@@@@
select value(p) from persons p where value(p) is of type (only employee_t)
@@@@
select deref(e.dept_ref).dname from emp_obj e
@@@@
select count(*) over () total, e.* from emp e
@@@@
select percentile_cont(0.5) within group (order by sal) median, percentile_disc(0.9) within group (order by sal desc) p90
  from emp
@@@@
select corr(sal, comm), stddev(sal), variance(sal), median(sal), regr_slope(sal, comm) from emp
@@@@
select a from t where x = 1;
select b from u where y = 2;
select c from v;
@@@@
select a from t
/
select b from u
/
@@@@
set pagesize 100
set linesize 200
column ename format a20
prompt Employees by department
select ename, deptno from emp;
rem a remark line
@?/rdbms/admin/awrrpt
@@another_script.sql
select count(*) from dept;
spool off
@@@@
SET SERVEROUTPUT ON
SET FEEDBACK OFF

SELECT 1 FROM DUAL;


SELECT 2 FROM DUAL;
@@@@
Select Ename, Sal From Emp Where Deptno = 10 Order By Sal Desc
@@@@
SELECT E.ENAME, D.DNAME FROM EMP E JOIN DEPT D ON E.DEPTNO = D.DEPTNO WHERE D.LOC IN ('NEW YORK', 'DALLAS')
@@@@
select * from emp where hiredate between to_date(:start_date, 'YYYY-MM-DD') and to_date(:end_date, 'YYYY-MM-DD') + 1
@@@@
select sum(case when status = 'OPEN' then 1 else 0 end) open_cnt,
       sum(case when status = 'CLOSED' then 1 else 0 end) closed_cnt,
       count(case when priority in ('HIGH', 'CRITICAL') then 1 end) urgent
  from tickets
 where created > sysdate - 30
@@@@
select deptno, avg(sal) from emp group by deptno having avg(sal) > (select avg(sal) from emp)
@@@@
select deptno, count(*) from emp having count(*) > 2 group by deptno
@@@@
select * from emp where not (sal > 1000 and (job = 'CLERK' or job = 'ANALYST')) and nvl(comm, 0) = 0
@@@@
select * from t where a = 1 and (b = 2 or c = 3) and not d = 4 or e is null
@@@@
select * from emp where ename = 'X' and rownum = 1 and level_col = 0
@@@@
select * from (select deptno, ename, row_number() over (partition by deptno order by sal desc) rn from emp) where rn <= 3
@@@@
select ename from emp where deptno = 10 order by 1 asc nulls first, 2 desc
@@@@
select x.*
  from (select a, b from t1
        union all
        select a, b from t2) x
 where x.a > 0
@@@@
select * from t1 where t1.id in (select id from t2 union select id from t3)
@@@@
select owner || '.' || object_name as full_name from all_objects where object_type = 'PACKAGE' and owner = sys_context('USERENV', 'CURRENT_SCHEMA')
@@@@
select sys_context('USERENV', 'SESSION_USER'), user, uid, userenv('LANG') from dual
@@@@
select a.tablespace_name, a.file_name, a.bytes / 1024 / 1024 mb, b.status
  from dba_data_files a, v$datafile b
 where a.file_id = b.file#
 union all
select a.tablespace_name, a.file_name, a.bytes / 1024 / 1024, b.status
  from dba_temp_files a, v$tempfile b
 where a.file_id = b.file#
@@@@
select s.username, s.sid, t.used_ublk, t.used_urec, t.start_time
  from v$transaction t, v$session s
 where t.ses_addr = s.saddr
@@@@
select p.spid, s.sid, s.serial#, s.osuser, s.program
  from v$process p join v$session s on p.addr = s.paddr
 where s.audsid = userenv('SESSIONID')
@@@@
select job_name, enabled, state, last_start_date, next_run_date from dba_scheduler_jobs where owner = 'APP' order by next_run_date
@@@@
select 'alter system kill session ''' || sid || ',' || serial# || ''' immediate;' cmd from v$session where username = 'APP'
@@@@
select 'drop table "' || table_name || '" cascade constraints purge;' from user_tables
@@@@
select * from "SCOTT"."EMP" where "ENAME" = 'KING'
@@@@
select e.ename as "Name", e.sal as salary, e.comm commission, e.job "Job Title" from emp e
@@@@
select a.b.c, a.b.c.d, a.* from a
@@@@
select x from t where a = 1 -- comment at the end without newline
@@@@
select /* only a comment */ * from t -- and more
-- and a final line comment
@@@@
select
  a
  ,
  b
from
  t
where
  a
  =
  1
@@@@
select a	,	b from	t	where	a=1and b=2
@@@@
select a from t where a=-1 and b<>2 and c!=3 and d^=4 and e>=5 and f<=6 and g<7 and h>8
@@@@
select count(*) from emp where mgr = any (7566, 7698) and sal >= all (select losal from salgrade)
@@@@
select max(decode(rn, 1, ename)) e1, max(decode(rn, 2, ename)) e2
  from (select ename, row_number() over (order by ename) rn from emp)
@@@@
select lpad('*', sal / 100, '*') bar, ename from emp order by sal
@@@@
select ename, hiredate, add_months(hiredate, 12 * 5) anniversary, round(months_between(sysdate, hiredate)) months
  from emp
 where extract(year from hiredate) = 1981
@@@@
select numtodsinterval(100, 'SECOND') a, numtoyminterval(2, 'YEAR') b, to_dsinterval('0 01:00:00') c from dual
@@@@
select * from emp where hiredate > sysdate - interval '10' year and hiredate < sysdate - 1/24
@@@@
select :"QuotedBind", :b1, :2 from dual
@@@@
select ename into :v_name from emp where empno = 7839
@@@@
select ename, sal bulk collect into :names, :sals from emp
@@@@
select a from t where a in (select b from u where b in (select c from v where c in (select d from w where d > 0)))
@@@@
select * from ((select a from t)) x
@@@@
((select a from t))
@@@@
select * from t where (a) in (1, 2) and ((b)) = 3
@@@@
select trunc(sysdate, 'DD') - to_date('2000-01-01', 'YYYY-MM-DD') days_since from dual
@@@@
select count(*) from all_tables where owner = 'HR' and (table_name like 'EMP%' or table_name like 'DEPT%') and temporary = 'N'
@@@@
select segment_name, partition_name, bytes from user_segments where segment_type = 'TABLE PARTITION'
@@@@
select d.dname, e.ename from dept d, emp e where d.deptno = e.deptno(+) and e.sal(+) > 1000
@@@@
select e.ename from emp e where e.sal > (select avg(sal) from emp i where i.deptno = e.deptno) order by e.sal desc, e.ename
@@@@
select nvl(max(version), 0) + 1 from app_versions where app_id = :app_id
@@@@
select * from t where x = 'a' || chr(10) || 'b' and y = q'#it's#'
@@@@
select * from a left join (b join c on b.x = c.x) on a.y = b.y, (d join e using (k)) de
@@@@
select/*c1*/a/*c2*/,/*c3*/b/*c4*/from/*c5*/t/*c6*/where/*c7*/a/*c8*/=/*c9*/1
@@@@
select count /* star */ (*), max( /* inner */ sal ) from emp
@@@@
select *
  from emp
 where deptno in (10, -- accounting
                  20, -- research
                  30) -- sales
   and job <> 'PRESIDENT' -- not the boss
@@@@
select ( /* first */ select max(sal) from emp) top_sal from dual
@@@@
select
  -- the key
  empno,
  /* the name */
  ename
from emp
@@@@
select '--not a comment' a, '/* nor this */' b, 'it''s -- fine' c from dual
@@@@
select 'a''b' || q'[x'y]' || n'z' combined from dual
@@@@
select 1 from dual where 'x_y' like '%\_%' escape '\'
@@@@
select a, b from t order by a desc nulls last, b asc, 3
@@@@
select deptno, job, mgr, sum(sal) from emp group by grouping sets (deptno, rollup (job, mgr))
@@@@
select deptno, job, sum(sal) from emp group by deptno, rollup (job), cube (mgr)
@@@@
select /*+ leading(e d) use_nl(d) index(d dept_pk) */ e.ename, d.dname
  from emp e, dept d
 where e.deptno = d.deptno
@@@@
SELECT /*+ PARALLEL(8) */ COUNT(*) FROM big_table
@@@@
select value from v$nls_parameters where parameter = 'NLS_CHARACTERSET'
@@@@
select sid, serial#, username from v$session where sid = sys_context('userenv', 'sid')
@@@@
select a.*, a.rowid from emp a
@@@@
select owner, count(*) cnt from dba_objects group by owner having count(*) > 100 order by cnt desc
@@@@
select * from emp where empno in (:a, :b, :c)
@@@@
select * from log_table where trunc(logged_at) = trunc(sysdate) - 1 and logged_at >= sysdate - 1/24/60
@@@@
select * from emp where deptno not in (select deptno from dept where deptno is not null)
@@@@
select nvl(to_number(substr(val, instr(val, ':') + 1)), 0) num from settings
@@@@
select (select max(sal) from emp) - (select min(sal) from emp) spread from dual
@@@@
select * from t where a = 1 or (b = 2 and (c = 3 or d = 4))
@@@@
with a as (select empno, deptno from emp),
     b as (select * from a where deptno = 10)
select * from b where exists (select 1 from a where a.empno = b.empno)
@@@@
select * from (with x as (select 1 n from dual) select n from x)
@@@@
select ename "alias with spaces", job "Ä", sal "Sal$" from emp
@@@@
select e.ename || ', ' || e.job as "Employee, Job" from emp e
@@@@
select level from dual connect by level <= :n
@@@@
select to_char(sal, 'FM999G999D00', 'NLS_NUMERIC_CHARACTERS='',.''') from emp
@@@@
select cast(collect(ename) as sys.odcivarchar2list) names from emp
@@@@
select c from t where c = 'x' -- trailing
;
@@@@
select a from t;
-- between the statements
select b from u;
@@@@
select a from t
/

select b from u
/
@@@@
REM report of departments
PROMPT Departments
COLUMN dname FORMAT a14 HEADING 'Department'
SET PAGESIZE 50 LINESIZE 120
select deptno, dname from dept order by deptno;
CLEAR COLUMNS
@@@@
select t1.a, t2.b from t1, t2 where t1.a = t2.a (+) and t2.b ( + ) = 'X'
@@@@
select * from emp where comm is not null and mgr is null
@@@@
select ename from emp order by case when job = 'PRESIDENT' then 0 else 1 end, ename
@@@@
select case when sal > 2000 then 'high' else 'low' end band, count(*)
  from emp
 group by case when sal > 2000 then 'high' else 'low' end
@@@@
select deptno, sum(sal) keep (dense_rank first order by hiredate) over (partition by deptno) first_hired_sal from emp
@@@@
select avg(sal) over (partition by deptno order by hiredate rows 3 preceding) moving_avg,
       count(*) over (partition by deptno order by hiredate range unbounded preceding) cnt,
       percent_rank() over (order by sal) pr,
       cume_dist() over (order by sal) cd
  from emp
@@@@
select * from emp where sal between :lo and :hi and ename like :p || '%'
@@@@
select a from t where exists (select null from u where u.id = t.id and rownum = 1)
@@@@
select * from t1 join t2 using (a, b) join t3 on t3.c = t1.c
@@@@
select substr(a, -3), power(-2, 2), mod(-7, 3) from t
@@@@
select * from t where a != all (1, 2) and b = any (select x from u)
@@@@
select * from "t" where "Col" = 1 and "select" = 2 and "a""b" = 3
@@@@
select ora_hash(ename), standard_hash(ename, 'SHA256'), dump(ename, 16) from emp
@@@@
select /* c1 */ * /* c2 */ from /* c3 */ t /* c4 */ where /* c5 */ 1 /* c6 */ = /* c7 */ 1 /* c8 */
@@@@
select decode(sign(sal - 2000), 1, 'above', -1, 'below', 'equal') cmp from emp
@@@@
select case when exists (select 1 from dept d where d.deptno = e.deptno) then 'Y' else 'N' end has_dept from emp e
@@@@
select ename from emp where hiredate > add_months(sysdate, -12 * 40) and rownum <= 10 order by hiredate
@@@@
select sum(bytes) / power(1024, 3) gb from dba_segments where owner = :owner
@@@@
select u.username, u.created, p.granted_role
  from dba_users u, dba_role_privs p
 where u.username = p.grantee (+)
   and u.oracle_maintained = 'N'
 order by 1, 3
@@@@
select tablespace_name, status, contents, extent_management, segment_space_management from dba_tablespaces
@@@@
select s.sql_id, s.plan_hash_value, p.id, p.operation, p.options, p.object_name, p.cost, p.cardinality
  from v$sql s
  join v$sql_plan p on p.sql_id = s.sql_id and p.child_number = s.child_number
 where s.sql_id = '&sql_id'
 order by p.id
@@@@
select event, total_waits, time_waited_micro / 1e6 seconds,
       round(100 * ratio_to_report(time_waited_micro) over (), 2) pct
  from v$system_event
 where wait_class <> 'Idle'
 order by time_waited_micro desc
@@@@
select * from dba_hist_snapshot where begin_interval_time > systimestamp - interval '1' day order by snap_id
@@@@
select name, open_mode, database_role, log_mode, flashback_on from v$database
@@@@
select instance_name, host_name, version, startup_time, status from v$instance
@@@@
select * from v$version where banner like 'Oracle%'
@@@@
select a from t where a = 1
union all
select a from u where a = 2
order by 1 desc
@@@@
select x from (select 1 x from dual union all select 2 from dual) order by x
@@@@
select deptno,
       listagg(ename, ',') within group (order by ename) over (partition by deptno) names
  from emp
@@@@
select 1 from dual;;
@@@@
  select   a  ,  b
    from   t
   where   a  =  1   ;
@@@@
select e.ename from emp e where e.deptno = (select d.deptno from dept d where d.dname = upper(:dept_name)) and e.sal > nvl(:min, 0)
@@@@
select * from emp where ename in (select ename from bonus) and (ename, job) not in (select ename, job from emp where 1 = 0)
@@@@
select * from emp where mgr in (select empno from emp where mgr in (select empno from emp where mgr is null))
@@@@
select object_type, count(*) from user_objects group by object_type order by count(*) desc
@@@@
select * from table(dbms_xplan.display_cursor(null, null, 'ALLSTATS LAST'))
@@@@
select plan_table_output from table(dbms_xplan.display_cursor(sql_id => '&sql_id', cursor_child_no => 0, format => 'ADVANCED'))
@@@@
select column_value from table(sys.odcinumberlist(1, 2, 3)) t
@@@@
select * from emp as of timestamp systimestamp - interval '10' minute where empno = 7369
@@@@
select versions_starttime, versions_operation, empno from emp versions between scn minvalue and maxvalue where empno = 7369
@@@@
select * from sales partition (sales_q1) s where s.amount > 0
@@@@
select count(*) * 100 estimate from big_table sample (1)
@@@@
select xmlelement("emp", xmlattributes(empno as "id"), ename) from emp
@@@@
select e.ename, x.* from emp e, table(e.phones) x
@@@@
select trim(both from x), trim(leading '0' from y), trim(trailing from z), extract(timezone_hour from ts) from t
@@@@
select * from t where x = :1 and y = :"B" and z = timestamp '2020-01-01 00:00:00 +02:00'
@@@@
select sysdate + 1/(24*60) next_minute, interval '1' day(3) d from dual
@@@@
select avg(x) over (order by d rows between 1 preceding and 1 following) smooth from t
@@@@
select a from t group by a having count(*) > 1 and max(b) < 5
@@@@
select case when a is null then case when b is null then 'both' else 'a' end else 'none' end from t
@@@@
select 1 from dual where not exists (select 1 from dual) and 1 = 1
@@@@
select /*+ no_merge(v) */ * from v
@@@@
select a, b, c, count(*) from t where status in ('A', 'B') group by rollup (a, (b, c))
@@@@
select a from t connect by prior a = b and level < 5 start with b is null
@@@@
select * from t where (a, b) = (select 1, 2 from dual)
@@@@
select * from t where x = (select max(x) from t) + 1
@@@@
select t.c.attr, t.c.nested.deep from t
@@@@
select * from t1 left outer join t2 on (t1.a = t2.a) join t3 on t3.a = t1.a and t3.b in (1, 2)
@@@@
select * from t1, (select * from t2) t2 where t1.a = t2.a (+)
@@@@
select a from t order /* sort */ by a
@@@@
select /* what */ distinct a from t
@@@@
select a from t; -- done
@@@@
select * from t where type = 'X' and comment is null and size > 0 and timestamp > sysdate - 1
@@@@
select user, uid, timestamp, date_col from t where date_col > date '2020-01-01'
@@@@
select name, value from v$sysstat where name like '%parse%'
@@@@
select o.obj#, o.owner#, o.name from sys.obj$ o, sys.x$ksppi x where o.obj# = x.indx
@@@@
select ename, decode(deptno, 10, 'A', 20, 'B') from emp where deptno = decode(:d, null, deptno, :d)
@@@@
select e.*, rownum from (select * from emp where deptno = 10 order by sal desc) e where rownum <= 3
@@@@
select sum(sal) total, round(avg(sal), 2) average, min(hiredate) first_hire, max(hiredate) last_hire from emp where deptno = :dept
@@@@
select to_char(hiredate, 'Day') day_name, count(*) from emp group by to_char(hiredate, 'Day') order by count(*) desc
@@@@
SELECT a.owner, a.table_name, b.num_rows, b.last_analyzed
  FROM all_tables a, all_tab_statistics b
 WHERE a.owner = b.owner
   AND a.table_name = b.table_name
   AND b.stale_stats = 'YES'
 ORDER BY b.last_analyzed NULLS FIRST
@@@@
set define off
whenever sqlerror exit sql.sqlcode rollback
spool Daily_Report.log
alter session set nls_date_format = 'YYYY-MM-DD HH24:MI:SS';
col Object_Name for a30 heading 'Object'
break on owner skip 1
define Schema = 'SCOTT'
prompt Invalid   objects Level Date
@@Sub_Dir/Check_Objects.SQL
select owner, object_name from dba_objects where status = 'INVALID' order by owner;
host cp  Daily_Report.log  /tmp/Archive/
spool off
@@@@
select count(*) from emp;
declare
  v_cnt number;
begin
  -- count the rows
  select count(*) into v_cnt from dept;
  dbms_output.put_line('Depts: ' || v_cnt);
end;
/
select count(*) from dept;
@@@@
select a,  /* a note
              over two lines */ b
  from t /* and
            another */
 where a = 1
@@@@
/*
 * Report: salaries by department
 * Author: someone
 */
select deptno, sum(sal) from emp group by deptno
@@@@
select /* only a comment  --x
 */ * from t -- re
-- and a final line comment
@@@@
select 0x1F, 12d, 1 abc, 0x1fF from dual
@@@@
select country, year, sales
  from sales_view
 model partition by (country) dimension by (year) measures (sales)
       rules (sales[2001] = sales[2000] * 1.1, sales[2002] = sales[2001] + 5)
 order by country, year
@@@@
select * from t model
@@@@
create or replace package body pkg_report as
    /* Report package
       header comment, indented as typed */
  c_rate constant binary_double := 2d;
  procedure run is
  begin
    null; /* a note
             on two lines */
  end;
end;
/
select a * 2d, 25f, 1e3d from dual;
@@@@
declare/*
f*/
  x number := 1.5f;
begin
  null;
end;
/
@@@@
prompt Starting -
  the report

select :abéc, &v$x from dual;
REM    a /* not a comment
CONNECT OE/&pass_oe@&&connect_string
select 1 from dual; -- done
@@@@
select * from (select deptno, job, sal from emp)
pivot (sum(sal) for deptno in (10 as d10, 20 as d20, 30 as d30))
@@@@
select * from sales unpivot (amount for quarter in (q1, q2, q3, q4))
@@@@
select * from (select deptno, job, sal from emp) e
pivot xml (sum(sal) total, count(*) as cnt for (deptno, job) in (any, any)) px
join dept d on d.deptno = px.deptno
@@@@
select * from sales s
unpivot include nulls ((a1, a2) for k in ((x1, x2) as ('A', 'B'), (y1, y2) as (1, 2))) u, emp pivot
where pivot.x = 1
@@@@
-- monthly revenue by region with running totals and rank
select r.region_name,
       trunc(i.invoice_date, 'MM') as month_start,
       sum(l.line_amount) as revenue,
       sum(sum(l.line_amount)) over (partition by r.region_name order by trunc(i.invoice_date, 'MM') rows between unbounded preceding and current row) as running_revenue,
       rank() over (partition by trunc(i.invoice_date, 'MM') order by sum(l.line_amount) desc) as region_rank,
       ratio_to_report(sum(l.line_amount)) over (partition by trunc(i.invoice_date, 'MM')) as share
  from bil_invoice i
  join bil_invoice_line l on l.invoice_id = i.invoice_id
  join bil_customer c on c.customer_id = i.customer_id
  left outer join ref_region r on r.country_code = c.country_code
 where i.invoice_date >= add_months(trunc(sysdate, 'YYYY'), -12)
 group by r.region_name, trunc(i.invoice_date, 'MM')
having sum(l.line_amount) > 0
 order by 1, 2;
@@@@
-- org chart
select lpad(' ', 2 * (level - 1)) || e.last_name as employee,
       e.employee_id, e.manager_id, level as depth,
       sys_connect_by_path(e.last_name, '/') as path,
       connect_by_isleaf as is_leaf,
       connect_by_root e.last_name as top_boss
  from hr_employees e
 start with e.manager_id is null
connect by nocycle prior e.employee_id = e.manager_id
 order siblings by e.last_name;
@@@@
-- top 10 customers by open balance
select customer_code, legal_name, open_amount
  from (select c.customer_code, c.legal_name, sum(v.open_amount) open_amount
          from bil_open_invoice_v v, bil_customer c
         where c.customer_code = v.customer_code
         group by c.customer_code, c.legal_name
         order by 3 desc)
 where rownum <= 10;
@@@@
select customer_code, sum(open_amount) total
  from bil_open_invoice_v
 group by customer_code
 order by total desc
 fetch first 10 rows only;
@@@@
select * from bil_invoice order by invoice_date desc offset 20 rows fetch next 20 rows with ties;
@@@@
with paid as (
  select invoice_id, sum(amount) paid_amount, max(paid_on) last_paid
    from bil_payment
   group by invoice_id
), aged as (
  select i.invoice_id, i.customer_id,
         case
           when sysdate - i.due_date <= 30 then '0-30'
           when sysdate - i.due_date <= 60 then '31-60'
           when sysdate - i.due_date <= 90 then '61-90'
           else '90+'
         end as bucket,
         i.total_amount - nvl(p.paid_amount, 0) as balance
    from bil_invoice i left join paid p on p.invoice_id = i.invoice_id
)
select bucket, count(*) cnt, sum(balance) total_balance
  from aged
 where balance > 0
 group by rollup (bucket)
 order by decode(bucket, '0-30', 1, '31-60', 2, '61-90', 3, 4);
@@@@
select deptno,
       listagg(ename, ', ') within group (order by hiredate) as staff,
       min(sal) keep (dense_rank first order by hiredate) as first_sal,
       percentile_cont(0.5) within group (order by sal) as median_sal
  from emp
 group by grouping sets ((deptno), ())
 order by deptno nulls last;
@@@@
select o.order_id, o.status, x.sku, x.qty
  from ord_orders o,
       json_table(o.payload, '$.items[*]'
         columns (sku varchar2(40) path '$.sku',
                  qty number path '$.qty',
                  nested path '$.tags[*]' columns (tag varchar2(20) path '$'))) x
 where o.created_on > sysdate - 1;
@@@@
select x.*
  from imp_feed f,
       xmltable('/catalog/item' passing xmltype(f.body)
                columns item_no number path '@no',
                        title varchar2(200) path 'title',
                        price number(10,2) path 'price/text()') x;
@@@@
select d.department_name, e.last_name, e.salary
  from hr_departments d
  cross apply (select last_name, salary from hr_employees e where e.department_id = d.department_id order by salary desc fetch first 3 rows only) e;
@@@@
select d.department_name, t.cnt
  from hr_departments d,
       lateral (select count(*) cnt from hr_employees e where e.department_id = d.department_id) t;
@@@@
select * from bil_customer as of timestamp (systimestamp - interval '15' minute) where customer_id = 42;
@@@@
select versions_starttime, versions_operation, credit_limit
  from bil_customer versions between timestamp systimestamp - interval '1' hour and systimestamp
 where customer_id = 42;
@@@@
select * from (select deptno, job, sal from emp)
pivot (sum(sal) as total for job in ('CLERK' as clerk, 'MANAGER' as mgr, 'ANALYST' as analyst))
order by deptno;
@@@@
select /*+ index(i bil_invoice_cust_ix) parallel(4) */ i.customer_id, count(*)
  from bil_invoice i
 where i.invoice_date between to_date('&start_date', 'YYYY-MM-DD') and to_date('&end_date', 'YYYY-MM-DD')
   and i.currency = :currency
 group by i.customer_id;
@@@@
select owner, segment_name, round(sum(bytes)/1024/1024, 1) mb
  from dba_segments
 where owner not in ('SYS', 'SYSTEM')
 group by owner, segment_name
having sum(bytes) > 100 * power(1024, 2)
 order by mb desc nulls last;
@@@@
select e.ename, d.dname
  from emp e, dept d
 where e.deptno = d.deptno(+)
   and e.sal > (select avg(sal) from emp x where x.deptno = e.deptno)
   and not exists (select null from bonus b where b.ename = e.ename)
   and e.job in (select job from emp where ename = 'SMITH')
   for update of e.sal nowait;
@@@@
select regexp_substr(csv, '[^,]+', 1, level) as item
  from (select 'a,b,c' csv from dual)
connect by regexp_substr(csv, '[^,]+', 1, level) is not null;
@@@@
select cast(multiset(select ename from emp where deptno = d.deptno) as ename_tab) names from dept d;
@@@@
select extract(year from hiredate) yr, count(case when sal > 2000 then 1 end) high_paid, to_char(sysdate, 'DD-MON-YYYY HH24:MI:SS') now
  from emp group by extract(year from hiredate);
@@@@
select * from ticker match_recognize (
  partition by symbol order by tstamp
  measures strt.tstamp as start_tstamp
  pattern (strt down+ up+)
  define down as down.price < prev(down.price), up as up.price > prev(up.price))
@@@@
select sum(amount) over (order by tx_date range between interval '30' day preceding and current row) from tx
@@@@
select e.* from emp versions between scn minvalue and maxvalue e
