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
@@@@
-- backfill the order totals in batches; the loop leaves when a batch is empty
set serveroutput on
declare
  v_rows pls_integer := 0;
  v_total pls_integer := 0;
begin
  loop
    update orders o
       set o.total = (select sum(l.qty * l.price) from order_lines l where l.order_id = o.id)
     where o.total is null and rownum <= 5000;
    v_rows := sql%rowcount;
    v_total := v_total + v_rows;
    commit;
    exit when v_rows = 0;
  end loop;
  dbms_output.put_line('orders updated: ' || v_total);
end;
/
@@@@
prompt Dropping the obsolete tables when they exist
declare
  v_names sys.odcivarchar2list := sys.odcivarchar2list('TMP_IMPORT', 'TMP_EXPORT', 'OLD_RATES');
  v_found number;
begin
  for i in 1 .. v_names.count loop
    select count(*) into v_found from user_tables where table_name = v_names(i);
    if v_found > 0 then
      execute immediate 'drop table ' || v_names(i) || ' purge';
      dbms_output.put_line('dropped ' || v_names(i));
    elsif v_names(i) like 'TMP%' then
      dbms_output.put_line(v_names(i) || ' was not there');
    else
      null; -- nothing to say about the others
    end if;
  end loop;
end;
/
@@@@
/* recompile what the release left invalid, at most three rounds */
declare
  v_round pls_integer := 1;
begin
  while v_round <= 3 loop
    for r in (select object_name, object_type
                from user_objects
               where status = 'INVALID'
               order by object_type) loop
      begin
        case r.object_type
          when 'PACKAGE BODY' then
            execute immediate 'alter package ' || r.object_name || ' compile body';
          when 'VIEW' then execute immediate 'alter view ' || r.object_name || ' compile';
          else
            execute immediate 'alter ' || r.object_type || ' ' || r.object_name || ' compile';
        end case;
      exception
        when others then
          dbms_output.put_line(r.object_name || ': ' || sqlerrm);
      end;
    end loop;
    v_round := v_round + 1;
  end loop;
end;
/
@@@@
-- archive closed tickets in bulk, keeping the rows that fail
declare
  v_ids sys.odcinumberlist;
  e_bulk exception;
  pragma exception_init(e_bulk, -24381);
begin
  select id bulk collect into v_ids from tickets where status = 'CLOSED';
  forall i in 1 .. v_ids.count save exceptions
    insert into tickets_archive select * from tickets where id = v_ids(i);
  forall i in indices of v_ids between 1 and 100
    delete from tickets where id = v_ids(i);
  commit;
exception
  when e_bulk then
    for j in 1 .. sql%bulk_exceptions.count loop
      dbms_output.put_line('row ' || sql%bulk_exceptions(j).error_index || ' failed');
    end loop;
    rollback;
end;
/
@@@@
declare
  r number := 0;
  cursor c_rates is select currency, rate from fx_rates where day = trunc(sysdate);
begin
  <<rates>>
  for v in c_rates loop
    r := r + 1;
    continue when v.rate is null;
    exit rates when r > 100;
    v_label := case when v.rate > 1 then 'strong' when v.rate = 1 then 'par' else 'weak' end;
  end loop rates;
  dbms_output.put_line(r || ' rates read');
  r := 0; exit when r = 0;
end;
/
exit
@@@@
-- release 5.1: recompute the risk weights (squared deviation, written both ways)
set serveroutput on
declare
  v_mean   risk_scores.score%type;
  v_sq     number(18,6);
  v_stamp  timestamp with local time zone := systimestamp typecast timestamp with local time zone;
begin
  select avg(score) into v_mean from risk_scores where run_id = :run_id;
  for r in (select id, score from risk_scores where run_id = :run_id) loop
    v_sq := (r.score - v_mean) * * 2; -- separate stars, as the old script had them
    update risk_scores
       set weight = v_sq / nullif(v_mean ** 2, 0),
           scored_at = v_stamp
     where id = r.id;
  end loop;
  dbms_output.put_line('weights set at ' || to_char(v_stamp typecast timestamp, 'YYYY-MM-DD HH24:MI'));
  commit;
end;
/
@@@@
prompt Converting the legacy amounts
declare
  type t_rows is table of legacy_amounts%rowtype index by pls_integer;
  v_rows t_rows;
begin
  select * bulk collect into v_rows from legacy_amounts;
  for i in 1 .. v_rows.count loop
    /* amounts were stored in cents as text */
    v_rows(i).amount := cast(v_rows(i).amount_txt as number(14,2)) / 100;
    v_rows(i).checked := v_rows(i).amount typecast legacy_amounts.amount%type between 0 and 10 * * 6;
    if v_rows(i).note not like '%!%%' escape '!' then
      dbms_lob.open(v_rows(i).doc, dbms_lob.lob_readonly);
    end if;
  end loop;
end;
/
