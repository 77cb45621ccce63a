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
