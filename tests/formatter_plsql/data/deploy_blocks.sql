Anonymous blocks the way deployment scripts write them: SQL*Plus lines around them, "/" after
each block, comments everywhere. Each case between lines "@@@@" must format whole, keep every
token, format its blocks and format to itself a second time.
@@@@
set serveroutput on
whenever sqlerror exit failure rollback
prompt Creating the audit sequence
begin
  execute immediate 'create sequence audit_seq start with 1 nocache';
exception
  when others then
    -- ORA-00955: the sequence is there already
    null;
end;
/
@@@@
-- release 4.2: widen the customer name
declare
  v_len number; -- current length
begin
  select data_length into v_len
    from user_tab_columns
   where table_name = 'CUSTOMERS' and column_name = 'NAME';
  execute immediate 'alter table customers modify (name varchar2(200 char))';
  dbms_output.put_line('customers.name was ' || v_len || ' bytes');
end;
/
@@@@
spool deploy_grants.log
/* grants for the reporting role */
begin
  execute immediate 'grant select on orders to reporting';
  execute immediate 'grant select on order_lines to reporting';
end;
/
spool off
@@@@
declare
   e_exists exception;
   pragma exception_init(e_exists, -955);
begin
   execute immediate q'[create table job_runs (id number primary key, started timestamp, status varchar2(10))]';
exception
   when e_exists then
      dbms_output.put_line('job_runs exists');
end;
/
@@@@
-- seed the configuration table
begin
  delete from app_config where module = 'BILLING';
  insert into app_config (module, key, value) values ('BILLING', 'currency', 'EUR');
  insert into app_config (module, key, value) values ('BILLING', 'vat_rate', '0.21');
  update app_config set value = 'Y' where module = 'CORE' and key = 'billing_enabled';
  commit;
exception
  when dup_val_on_index then
    rollback;
    raise_application_error(-20010, 'configuration already seeded');
end;
/
@@@@
declare
  cursor c_stale(p_days in number) is
    select id, created_at from sessions where created_at < sysdate - p_days;
  v_removed pls_integer := 0;
  c_keep_days constant number := 30;
begin
  open c_stale(c_keep_days);
  close c_stale;
  delete from sessions where created_at < sysdate - c_keep_days;
  v_removed := sql%rowcount;
  dbms_output.put_line(v_removed || ' stale sessions removed');
  commit;
end;
/
@@@@
<<migrate_prices>>
declare
  v_factor   number(5, 4) := 1.0250; -- inflation adjustment
  v_updated  number;
begin
  update products p
     set p.price = round(p.price * v_factor, 2)
   where p.category_id in (select c.id from categories c where c.indexed = 'Y');
  v_updated := sql%rowcount;
  insert into change_log (id, changed_at, note)
  values (change_log_seq.nextval, systimestamp, 'prices indexed: ' || v_updated);
  commit;
end migrate_prices;
/
@@@@
rem run as the application owner
begin
  dbms_stats.gather_table_stats(ownname => user, tabname => 'ORDERS', cascade => true);
  dbms_stats.gather_table_stats(ownname => user, tabname => 'ORDER_LINES', cascade => true);
end;
/
@@@@
declare
  v_sql   varchar2(4000);
  v_count number;
begin
  v_sql := 'select count(*) from ' || dbms_assert.sql_object_name('ORDERS') || ' where status = :s';
  execute immediate v_sql into v_count using 'OPEN';
  /* kept for the report below */
  if_open_orders := v_count;
  dbms_output.put_line('open orders: ' || if_open_orders);
end;
/
@@@@
-- nested blocks: every step may fail on its own
begin
  begin
    execute immediate 'drop index orders_status_ix';
  exception
    when others then null;
  end;
  begin
    execute immediate 'create index orders_status_ix on orders (status)';
  exception
    when others then
      dbms_output.put_line('index not created: ' || sqlerrm);
      raise;
  end;
end;
/
@@@@
declare
  v_id    orders.id%type;
  v_row   customers%rowtype;
  v_total orders.total%type not null := 0;
begin
  select * into v_row from customers where id = 42;
  select max(id), sum(total) into v_id, v_total from orders where customer_id = v_row.id;
  merge into customer_totals t
  using (select v_row.id as customer_id, v_total as total from dual) s
     on (t.customer_id = s.customer_id)
   when matched then update set t.total = s.total
   when not matched then insert (customer_id, total) values (s.customer_id, s.total);
exception
  when no_data_found then
    dbms_output.put_line('customer 42 has no orders');
  when too_many_rows or value_error then
    raise;
end;
/
