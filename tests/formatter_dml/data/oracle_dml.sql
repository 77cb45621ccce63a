Scripts the way applications write DML: each case between lines "@@@@" must format whole, keep
every token and format to itself a second time.
@@@@
-- reference data for the order tests
SET DEFINE OFF
PROMPT Loading currencies
insert into currencies (code, name, symbol) values ('EUR', 'Euro', '€');
insert into currencies (code, name, symbol) values ('JPY', '日本円', '¥');
insert into currencies (code, name, symbol) values ('GBP', 'Pound sterling', '£');
commit;
@@@@
/* copy last month's orders into the archive */
INSERT /*+ APPEND */ INTO orders_archive (order_id, customer_id, order_date, total)
SELECT o.order_id, o.customer_id, o.order_date, sum(l.quantity * l.unit_price)
  FROM orders o JOIN order_lines l ON l.order_id = o.order_id
 WHERE o.order_date < trunc(sysdate, 'MM')
 GROUP BY o.order_id, o.customer_id, o.order_date;
@@@@
insert into audit_log (id, happened_at, who, what)
values (audit_seq.nextval, systimestamp, user, 'price change for ' || :product_code)
returning id into :audit_id;
@@@@
insert into emp_load (empno, ename, hiredate) values (7369, 'SMITH', date '1980-12-17')
log errors into err$_emp_load ('nightly') reject limit unlimited;
@@@@
-- raise everybody below the department average
UPDATE employees e
   SET salary = (SELECT avg(salary) FROM employees x WHERE x.department_id = e.department_id),
       last_update = sysdate
 WHERE salary < (SELECT avg(salary) FROM employees x WHERE x.department_id = e.department_id)
   AND e.status = 'ACTIVE';
@@@@
update order_lines l set (quantity, unit_price) = (select p.min_qty, p.list_price from products p
where p.product_id = l.product_id) where l.order_id = :id returning count(*) into :n;
@@@@
DELETE FROM payments p
 WHERE NOT EXISTS (SELECT 1 FROM orders o WHERE o.order_id = p.order_id)
    OR p.amount = 0;
delete sessions where last_seen < sysdate - 30 returning session_id bulk collect into :ids;
@@@@
MERGE INTO customer_totals t
USING (SELECT customer_id, sum(total) total FROM orders GROUP BY customer_id) s
ON (t.customer_id = s.customer_id)
WHEN MATCHED THEN UPDATE SET t.total = s.total, t.refreshed = sysdate
  DELETE WHERE t.total = 0
WHEN NOT MATCHED THEN INSERT (customer_id, total, refreshed) VALUES (s.customer_id, s.total, sysdate);
@@@@
merge into stock st using deliveries d on (st.item = d.item)
when not matched then insert (item, qty) values (d.item, d.qty)
when matched then update set st.qty = st.qty + d.qty;
@@@@
insert all
  into phone_book (name, phone) values (name, home_phone)
  into phone_book (name, phone) values (name, mobile)
select name, home_phone, mobile from contacts where country = 'PL';
@@@@
INSERT FIRST
  WHEN amount >= 10000 THEN INTO big_orders VALUES (order_id, amount)
  WHEN amount >= 1000 THEN INTO medium_orders VALUES (order_id, amount)
  ELSE INTO small_orders VALUES (order_id, amount)
SELECT order_id, amount FROM orders;
@@@@
-- a mixed script: a query, a PL/SQL block, DML and SQL*Plus lines
SPOOL refresh.log
select count(*) from orders where status = 'NEW';
begin
  dbms_stats.gather_table_stats(user, 'ORDERS');
end;
/
update orders set status = 'OPEN' where status = 'NEW';
delete from order_locks;
SPOOL OFF
@@@@
UPDATE accounts SET balance = balance - :amount WHERE CURRENT OF c_accounts;
@@@@
insert into notes (id, body) values (1, q'[It's O'Brien's note]');
insert into notes (id, body) values (2, 'Żółć gęślą jaźń');
@@@@
insert into "Order Notes" ("Order Id", "Text") values (42, default);
update settings set value = default where name = 'page_size';
insert into archive.orders@hist_link select * from orders where closed = 'Y'
union all select * from orders_old;
@@@@
INSERT INTO report_rows (region, total)
WITH r AS (SELECT region, sum(amount) total FROM sales GROUP BY region)
SELECT region, total FROM r WHERE total > 0;
update (select o.status from orders o join customers c on c.id = o.customer_id where c.blocked = 'Y')
set status = 'HOLD';
@@@@
-- targets written like calls, with and without an alias
update emp_view(10, 'x') set sal = sal * 1.1 where deptno = 10;
delete from emp_view e (:dept, sysdate) where e.empno = 7 returning e.ename into :name;
delete hr.staff_of(:dept);
@@@@
-- column lists of expressions
insert into staff s (s.id, s.home.city, right) values (1, 'Oslo', 'RW');
insert into t (a, nvl(b, 0)) values (1, 2);
insert into t ((select a from u));
insert all into t (a, nvl(b, 0)) values (1, 2) into u (right) values (3) select * from dual;
@@@@
-- INSERT targets with partition and sample parts
insert into sales partition (p_2026) values (1, 100);
insert into sales subpartition by (2026) s (id, amount) values (2, 200);
insert into sales sample (5) select * from sales_stage;
insert into t as sample (select a from u);
insert all into sales partition (p_eu) values (id, amount) select id, amount from staged;
@@@@
-- multi-table INSERT fed by a query in parentheses
insert first when amount > 100 then into big values (id, amount)
  else into small values (id, amount)
(select id, amount from orders);
@@@@
merge into bil_customer t
using (select customer_code, legal_name, country_code from stg_customer where batch_id = :batch) s
   on (t.customer_code = s.customer_code)
 when matched then
      update set t.legal_name = s.legal_name, t.country_code = s.country_code
       where t.legal_name <> s.legal_name
      delete where t.status = 'X'
 when not matched then
      insert (customer_id, customer_code, legal_name, country_code)
      values (bil_customer_seq.nextval, s.customer_code, s.legal_name, s.country_code)
      where s.country_code is not null
  log errors into err$_bil_customer ('merge ' || to_char(sysdate)) reject limit unlimited;

insert all
  when amount > 10000 then into big_orders (order_id, amount) values (order_id, amount)
  when amount <= 10000 then into small_orders (order_id, amount) values (order_id, amount)
  else into odd_orders values (order_id, amount, sysdate)
select order_id, amount from stg_orders where load_id = 7;

insert first
  when region = 'EU' then into sales_eu values (id, amount)
  when region = 'US' then into sales_us values (id, amount)
select id, region, amount from stg_sales;

insert /*+ append */ into bil_invoice_hist (invoice_id, customer_id, archived_on)
select invoice_id, customer_id, sysdate from bil_invoice where invoice_date < add_months(sysdate, -84);

update bil_invoice i
   set (i.total_amount, i.currency) = (select sum(l.line_amount), max(c.currency)
                                         from bil_invoice_line l join bil_customer c on c.customer_id = i.customer_id
                                        where l.invoice_id = i.invoice_id)
 where i.invoice_id in (select invoice_id from bil_calc_tmp)
returning count(*) into :updated_count;

delete from bil_invoice_line l
 where not exists (select 1 from bil_invoice i where i.invoice_id = l.invoice_id);

update (select e.sal, d.budget_factor from emp e join dept d on d.deptno = e.deptno where d.loc = 'DALLAS') v
   set v.sal = v.sal * v.budget_factor;

insert into audit_log (id, logged_at, who, what) values (audit_seq.nextval, systimestamp, sys_context('USERENV', 'SESSION_USER'), q'[it's done]');

commit;
savepoint before_purge;
lock table bil_invoice in exclusive mode nowait;
rollback to savepoint before_purge;
set transaction read only name 'month end report';
alter session set nls_date_format = 'YYYY-MM-DD HH24:MI:SS';
alter session enable parallel dml;
truncate table bil_calc_tmp reuse storage;
drop table bil_old_stuff cascade constraints purge;
purge recyclebin;
analyze table bil_invoice compute statistics;
