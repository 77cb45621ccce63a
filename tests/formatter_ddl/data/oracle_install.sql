A SQL*Plus install script: REM, PROMPT, SET, CONN and SHOW lines with substitution variables
between statements and PL/SQL units ended by "/" lines. Each case between lines "@@@@" must
format whole, keep every token and format to itself a second time.
@@@@
REM ==========================================================================
REM  install.sql: installs the billing packages
REM  run as the schema owner: sqlplus billing/&password @install.sql
REM ==========================================================================
SET ECHO OFF
SET VERIFY OFF
SET SERVEROUTPUT ON SIZE 1000000
SET DEFINE ON
WHENEVER SQLERROR EXIT SQL.SQLCODE
PROMPT Installing billing objects into &&schema_name

CREATE SEQUENCE invoice_seq START WITH 1000 INCREMENT BY 1 NOCACHE;

CREATE TABLE invoices (
  invoice_id   NUMBER(12)     NOT NULL,
  customer_id  NUMBER(10)     NOT NULL,
  issued_on    DATE           DEFAULT SYSDATE NOT NULL,
  amount       NUMBER(12,2)   DEFAULT 0 NOT NULL,
  CONSTRAINT invoices_pk PRIMARY KEY (invoice_id)
) STORAGE (INITIAL 64K NEXT 1M) TABLESPACE &tbs_data;

REM the package header first
CREATE OR REPLACE PACKAGE billing AS
  FUNCTION next_invoice RETURN NUMBER;
  PROCEDURE post(p_customer IN NUMBER, p_amount IN NUMBER);
END billing;
/
SHOW ERRORS
PROMPT Package body
CREATE OR REPLACE PACKAGE BODY billing AS
  FUNCTION next_invoice RETURN NUMBER IS
    v NUMBER;
  BEGIN
    SELECT invoice_seq.NEXTVAL INTO v FROM dual;
    RETURN v;
  END next_invoice;

  PROCEDURE post(p_customer IN NUMBER, p_amount IN NUMBER) IS
  BEGIN
    INSERT INTO invoices (invoice_id, customer_id, amount)
    VALUES (next_invoice, p_customer, p_amount);
  END post;
END billing;
/
SHOW ERRORS
REM seed data
BEGIN
  billing.post(1, 99.5);
  COMMIT;
END;
/
SET SERVEROUTPUT OFF
set verify on
conn &&schema_name/&password@&connect_string
PROMPT Checking the install
SELECT object_name, status FROM user_objects WHERE object_type LIKE 'PACKAGE%'
/
REM a b c
DECLARE
  n NUMBER;
BEGIN
  SELECT COUNT(*) INTO n FROM user_errors;
  IF n > 0 THEN
    raise_application_error(-20001, n || ' errors');
  END IF;
END;
/
SPOOL OFF
EXIT
@@@@
rem ---------------------------------------------------------------
rem  billing schema install, release 4.2
rem ---------------------------------------------------------------
set echo off
set define on
set verify off
set serveroutput on size unlimited
whenever sqlerror exit sql.sqlcode rollback
define app_owner = &1
define app_tbs = 'BILLING_DATA'
prompt Creating sequences for &&app_owner ...

create sequence bil_invoice_seq start with 1000 increment by 1 nocache noorder;
create sequence bil_line_seq minvalue 1 maxvalue 999999999999 start with 1 increment by 1 cache 50 cycle;

prompt Creating tables ...
create table bil_customer (
  customer_id    number(12)     not null,
  customer_code  varchar2(30 char) not null,
  legal_name     varchar2(200 char),
  country_code   char(2) default 'US' not null,
  credit_limit   number(14,2)   default 0,
  status         varchar2(1)    default 'A' constraint bil_customer_status_ck check (status in ('A','I','X')),
  created_at     timestamp(6) with time zone default systimestamp not null,
  notes          clob,
  constraint bil_customer_pk primary key (customer_id) using index tablespace &app_tbs,
  constraint bil_customer_uk unique (customer_code)
) tablespace &app_tbs
  lob (notes) store as securefile (enable storage in row nocache);

create table bil_invoice (
  invoice_id     number(12) not null,
  customer_id    number(12) not null references bil_customer (customer_id),
  invoice_date   date default trunc(sysdate) not null,
  due_date       date,
  total_amount   number(16,2),
  currency       varchar2(3) default 'USD',
  constraint bil_invoice_pk primary key (invoice_id),
  constraint bil_invoice_dates_ck check (due_date is null or due_date >= invoice_date)
)
partition by range (invoice_date) interval (numtoyminterval(1, 'MONTH'))
(
  partition p_2019 values less than (date '2020-01-01'),
  partition p_2020 values less than (date '2021-01-01')
)
enable row movement;

create table bil_invoice_line (
  invoice_id   number(12) not null,
  line_no      number(5)  not null,
  product_code varchar2(40) not null,
  quantity     number(12,3) default 1 not null,
  unit_price   number(14,4) not null,
  line_amount  number(16,2) generated always as (round(quantity * unit_price, 2)) virtual,
  constraint bil_invoice_line_pk primary key (invoice_id, line_no),
  constraint bil_invoice_line_fk foreign key (invoice_id) references bil_invoice (invoice_id) on delete cascade
);

create global temporary table bil_calc_tmp (
  invoice_id number(12),
  amount     number(16,2)
) on commit delete rows;

create index bil_invoice_cust_ix on bil_invoice (customer_id, invoice_date) local compress 1;
create unique index bil_customer_name_ux on bil_customer (upper(legal_name)) tablespace &app_tbs;
create bitmap index bil_invoice_cur_bx on bil_invoice (currency) local;

create or replace view bil_open_invoice_v as
select i.invoice_id, i.invoice_date, c.customer_code, c.legal_name,
       i.total_amount - nvl((select sum(p.amount) from bil_payment p where p.invoice_id = i.invoice_id), 0) as open_amount
  from bil_invoice i
  join bil_customer c on c.customer_id = i.customer_id
 where i.due_date < sysdate
with read only;

create or replace public synonym bil_open_invoice for &&app_owner..bil_open_invoice_v;
create synonym bil_cust for bil_customer;

grant select, insert, update on bil_customer to billing_app_role;
grant select on bil_open_invoice_v to reporting_role with grant option;
grant execute on bil_api to public;

comment on table bil_customer is 'Customers that can be invoiced';
comment on column bil_customer.credit_limit is 'Credit limit in the customer''s currency';

alter table bil_invoice add constraint bil_invoice_cur_ck check (currency in ('USD','EUR','GBP')) enable novalidate;
alter table bil_customer modify (legal_name not null);
alter table bil_invoice_line add (discount_pct number(5,2) default 0);

begin
  dbms_stats.gather_table_stats(ownname => upper('&&app_owner'), tabname => 'BIL_CUSTOMER', cascade => true);
end;
/

prompt Done.
exit
@@@@
set pagesize 0 linesize 200 trimspool on feedback off
column owner format a20
spool /tmp/report_&&run_id..lst
accept run_id char prompt 'Run id: '
variable g_count number
exec :g_count := 0;
execute dbms_application_info.set_module('report', 'start');
select owner, count(*) from all_objects where owner like upper('&schema_prefix.%') group by owner;
select * from &&owner..orders where order_id = &order_id;
insert into &tab_name (id, name) values (&id, '&name');
update &&owner..orders set status = 'X' where order_id in (&id_list);
spool off
@@next_step.sql
@/opt/app/sql/finish &run_id
host echo done
create or replace procedure p_stats authid current_user is
begin
  for r in (select table_name from user_tables) loop
    dbms_stats.gather_table_stats(user, r.table_name, estimate_percent => dbms_stats.auto_sample_size, method_opt => 'for all columns size auto');
  end loop;
end p_stats;
/
show errors procedure p_stats
alter procedure p_stats compile;
create or replace view v_emp_json as
select json_object('id' value e.empno, 'name' value e.ename, 'dept' value json_object('no' value d.deptno, 'name' value d.dname)) as doc
  from emp e join dept d on d.deptno = e.deptno;
select json_arrayagg(json_object(*) order by empno returning clob) from emp;
create materialized view mv_sales_month
  build immediate refresh fast on commit enable query rewrite as
select trunc(sold_on, 'MM') month, product_id, sum(amount) total, count(*) cnt
  from sales group by trunc(sold_on, 'MM'), product_id;

create table t_audit (id number generated by default on null as identity, payload json, created timestamp default localtimestamp) ;
alter table t_audit add constraint t_audit_pk primary key (id) using index (create unique index t_audit_pk on t_audit(id) tablespace users);
create index t_audit_ix on t_audit (json_value(payload, '$.type' returning varchar2(30))) ;
drop index t_audit_ix;
alter index t_audit_pk rebuild online parallel 4;
alter table t_audit move online tablespace users;
rename t_audit to t_audit_old;
flashback table t_audit_old to before drop;
create or replace editionable function f_age(p_birth date) return number result_cache is
begin
  return trunc(months_between(sysdate, p_birth) / 12);
end;
/
create or replace package pkg_types is
  subtype t_name is varchar2(100 char);
  type t_map is table of t_name index by varchar2(30);
  type t_cur is ref cursor return emp%rowtype;
  function get(p_key in varchar2) return t_name;
end pkg_types;
/
declare
  type t_emps is table of emp%rowtype;
  l_emps t_emps;
  l_sql  clob := 'select * from emp where deptno = :d';
  l_cur  integer;
begin
  execute immediate l_sql bulk collect into l_emps using 10;
  l_cur := dbms_sql.open_cursor;
  dbms_sql.parse(l_cur, l_sql, dbms_sql.native);
  dbms_sql.close_cursor(l_cur);
  <<outer_loop>>
  for i in 1 .. l_emps.count loop
    continue outer_loop when l_emps(i).sal is null;
    exit outer_loop when i > 10;
    l_emps(i).sal := l_emps(i).sal * 1.1;
  end loop outer_loop;
  forall i in l_emps.first .. l_emps.last
    update emp set sal = l_emps(i).sal where empno = l_emps(i).empno;
  dbms_output.put_line(sql%rowcount || ' rows');
exception
  when dup_val_on_index or value_error then
    rollback;
    raise_application_error(-20100, 'failed: ' || sqlerrm, true);
end;
/
