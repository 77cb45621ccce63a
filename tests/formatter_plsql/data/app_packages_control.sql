Package bodies and routines of the same order-management application that use IF, loops,
CASE statements and FORALL: pipelined functions, batch jobs with bulk collect and FORALL,
validation with nested blocks. Each case between lines "@@@@" must format whole, keep every
token and format to itself a second time. Units whose control statements the grammar does not
read yet are written as typed (which keeps them whole and stable); once it reads them they are
laid out like the others.
@@@@
create or replace package report_api as
  type sales_row is record (region varchar2(10), month date, revenue number);
  type sales_tab is table of sales_row;

  function monthly_sales(p_year in pls_integer) return sales_tab pipelined;
  function top_customers(p_limit pls_integer default 10) return order_types.order_tab;
end report_api;
/
@@@@
create or replace package body report_api as

  -- one row per region and month of the year, read in batches of 500
  function monthly_sales(p_year in pls_integer) return sales_tab pipelined is
    cursor c_sales is
      select c.region, trunc(o.created_at, 'MM') month, sum(o.total) revenue
        from orders o
        join customers c on c.customer_id = o.customer_id
       where o.created_at >= to_date(p_year || '-01-01', 'YYYY-MM-DD')
         and o.created_at < to_date(p_year + 1 || '-01-01', 'YYYY-MM-DD')
       group by c.region, trunc(o.created_at, 'MM');
    v_rows sales_tab;
  begin
    open c_sales;
    loop
      fetch c_sales bulk collect into v_rows limit 500;
      exit when v_rows.count = 0;
      for i in 1 .. v_rows.count loop
        pipe row (v_rows(i));
      end loop;
    end loop;
    close c_sales;
    return;
  exception
    when no_data_needed then
      close c_sales;
  end monthly_sales;

  function top_customers(p_limit pls_integer default 10) return order_types.order_tab is
    v_all    order_types.order_tab;
    v_result order_types.order_tab;
    v_n      pls_integer := 0;
  begin
    v_all := order_api.totals(null);
    for i in 1 .. v_all.count loop
      if v_all(i) is not null then
        v_n := v_n + 1;
        v_result(v_n) := v_all(i);
      end if;
      exit when v_n >= p_limit;
    end loop;
    return v_result;
  end top_customers;
end report_api;
/
@@@@
create or replace package body batch_api as

  type id_tab is table of number;
  type price_tab is table of number index by pls_integer;

  c_batch constant pls_integer := 1000;

  -- reprices every open order line in batches; failed rows are logged, the rest go on
  procedure reprice_open_lines(p_factor in number) is
    cursor c_lines is
      select l.rowid rid, l.price
        from order_lines l
        join orders o on o.order_id = l.order_id
       where o.status = 'NEW';
    type rid_tab is table of rowid;
    v_rids   rid_tab;
    v_prices price_tab;
    e_dml_errors exception;
    pragma exception_init(e_dml_errors, -24381);
  begin
    open c_lines;
    loop
      fetch c_lines bulk collect into v_rids, v_prices limit c_batch;
      exit when v_rids.count = 0;

      for i in 1 .. v_prices.count loop
        v_prices(i) := round(v_prices(i) * p_factor, 2);
      end loop;

      begin
        forall i in 1 .. v_rids.count save exceptions
          update order_lines set price = v_prices(i) where rowid = v_rids(i);
      exception
        when e_dml_errors then
          for j in 1 .. sql%bulk_exceptions.count loop
            audit_api.log_event('LINE', sql%bulk_exceptions(j).error_index,
                                'reprice failed: ' || sqlerrm(-sql%bulk_exceptions(j).error_code));
          end loop;
      end;
      commit;
    end loop;
    close c_lines;
  end reprice_open_lines;

  procedure purge_cancelled(p_days in pls_integer default 90) is
    v_ids id_tab;
  begin
    select order_id bulk collect into v_ids
      from orders
     where status = 'CANCELLED'
       and cancelled_at < sysdate - p_days;

    if v_ids.count = 0 then
      return;
    end if;

    forall i in indices of v_ids
      delete from order_lines where order_id = v_ids(i);
    forall i in indices of v_ids
      delete from orders where order_id = v_ids(i);
    audit_api.log_event('ORDER', null, 'purged ' || v_ids.count || ' cancelled orders');
  end purge_cancelled;

  procedure rebuild_indexes(p_table in varchar2) is
    v_table varchar2(128) := dbms_assert.simple_sql_name(p_table);
  begin
    for r in (select index_name from user_indexes where table_name = upper(v_table) and status = 'UNUSABLE') loop
      begin
        execute immediate 'alter index ' || dbms_assert.simple_sql_name(r.index_name) || ' rebuild online';
      exception
        when others then
          audit_api.log_error('rebuild ' || r.index_name);
      end;
    end loop;
  end rebuild_indexes;

  procedure close_month(p_month in date) is
    v_open   pls_integer;
    v_status varchar2(10);
  begin
    select count(*) into v_open from orders where trunc(created_at, 'MM') = trunc(p_month, 'MM') and status = 'NEW';

    case
      when v_open = 0 then
        v_status := 'CLOSED';
      when v_open < 10 then
        v_status := 'REVIEW';
        audit_api.log_event('MONTH', null, v_open || ' open orders left');
      else
        v_status := 'OPEN';
    end case;

    merge into month_status m
    using (select trunc(p_month, 'MM') month, v_status status from dual) s
       on (m.month = s.month)
     when matched then update set m.status = s.status
     when not matched then insert (month, status) values (s.month, s.status);
  end close_month;

end batch_api;
/
@@@@
create or replace function validate_order(p_order_id in number) return varchar2 is
  v_status   orders.status%type;
  v_lines    pls_integer;
  v_customer number;
begin
  select status, customer_id into v_status, v_customer from orders where order_id = p_order_id;

  if v_status not in ('NEW', 'PAID') then
    return 'order is ' || lower(v_status);
  elsif customer_api.credit_left(v_customer) < 0 then
    return 'credit limit exceeded';
  end if;

  select count(*) into v_lines from order_lines where order_id = p_order_id;
  case
    when v_lines = 0 then
      return 'order has no lines';
    when v_lines > order_types.c_max_lines then
      return 'too many lines';
    else
      null;
  end case;

  <<check_products>>
  declare
    v_missing pls_integer;
  begin
    select count(*)
      into v_missing
      from order_lines l
     where l.order_id = p_order_id
       and not exists (select 1 from products p where p.product_id = l.product_id and p.active = 'Y');
    if v_missing > 0 then
      return v_missing || ' lines refer to inactive products';
    end if;
  end check_products;

  return null;
exception
  when no_data_found then
    return 'no such order';
end validate_order;
/
@@@@
create or replace procedure ship_paid_orders(p_limit in pls_integer default 100) is
  cursor c_paid is
    select order_id from orders where status = 'PAID' order by created_at for update skip locked;
  v_shipped pls_integer := 0;
  v_message varchar2(200);
begin
  for r in c_paid loop
    v_message := validate_order(r.order_id);
    if v_message is null then
      update orders set status = 'SHIPPED', shipped_at = sysdate where current of c_paid;
      v_shipped := v_shipped + 1;
    else
      audit_api.log_event('ORDER', r.order_id, 'not shipped: ' || v_message);
    end if;
    exit when v_shipped >= p_limit;
  end loop;

  while v_shipped > 0 loop
    -- notify in chunks of 50
    notification_api.send_shipping_batch(least(v_shipped, 50));
    v_shipped := v_shipped - 50;
  end loop;
  commit;
end ship_paid_orders;
/
@@@@
create or replace trigger order_status_check
  before update of status on orders
  for each row
begin
  if :old.status = 'SHIPPED' and :new.status <> 'SHIPPED' then
    raise_application_error(-20102, 'a shipped order cannot change its status');
  end if;

  case :new.status
    when 'PAID' then
      :new.paid_at := nvl(:new.paid_at, sysdate);
    when 'SHIPPED' then
      :new.shipped_at := nvl(:new.shipped_at, sysdate);
    else
      null;
  end case;
end;
/
@@@@
create or replace type body t_order_line as
  overriding member function total return t_money is
    v_result t_money := t_money.zero(unit_price.currency);
  begin
    for i in 1 .. quantity loop
      v_result := v_result.plus(unit_price);
    end loop;
    return v_result;
  end total;
end;
/
@@@@
create or replace package notification_api as
  procedure send_shipping_batch(p_limit in pls_integer);
  procedure send_overdue_reminders(p_days in pls_integer default 14);
end notification_api;
/
@@@@
create or replace package body notification_api as

  type mail_rec is record (recipient varchar2(200), subject varchar2(200), body clob);
  type mail_tab is table of mail_rec index by pls_integer;

  g_sent pls_integer := 0;

  -- queues one mail; the mail job sends it later
  procedure queue(p_mail in mail_rec) is
  begin
    insert into mail_queue (mail_id, recipient, subject, body, queued_at)
    values (mail_seq.nextval, p_mail.recipient, p_mail.subject, p_mail.body, systimestamp);
    g_sent := g_sent + 1;
  end queue;

  procedure send_shipping_batch(p_limit in pls_integer) is
    v_mails mail_tab;
    v_n     pls_integer := 0;
  begin
    for r in (select o.order_id, c.email, c.name
                from orders o
                join customers c on c.customer_id = o.customer_id
               where o.status = 'SHIPPED'
                 and o.notified_at is null
               order by o.shipped_at)
    loop
      v_n := v_n + 1;
      v_mails(v_n).recipient := r.email;
      v_mails(v_n).subject := 'Your order ' || r.order_id || ' is on its way';
      v_mails(v_n).body := 'Dear ' || r.name || ',' || chr(10) || 'your order has been shipped.';
      exit when v_n >= p_limit;
    end loop;

    for i in 1 .. v_n loop
      queue(v_mails(i));
    end loop;

    if v_n > 0 then
      update orders set notified_at = sysdate
       where status = 'SHIPPED' and notified_at is null and rownum <= v_n;
      commit;
    end if;
  end send_shipping_batch;

  procedure send_overdue_reminders(p_days in pls_integer default 14) is
    cursor c_overdue is
      select o.order_id, c.email, trunc(sysdate - o.created_at) age
        from orders o
        join customers c on c.customer_id = o.customer_id
       where o.status = 'NEW'
         and o.created_at < sysdate - p_days;
    v_mail mail_rec;
  begin
    for r in c_overdue loop
      v_mail.recipient := r.email;
      case
        when r.age > 60 then
          v_mail.subject := 'Last reminder: order ' || r.order_id;
        when r.age > 30 then
          v_mail.subject := 'Second reminder: order ' || r.order_id;
        else
          v_mail.subject := 'Reminder: order ' || r.order_id;
      end case;
      v_mail.body := 'Your order is waiting for payment since ' || r.age || ' days.';
      queue(v_mail);
    end loop;
    commit;
  exception
    when others then
      rollback;
      audit_api.log_error('notification_api.send_overdue_reminders');
      raise;
  end send_overdue_reminders;

end notification_api;
/
@@@@
create or replace package bil_api authid definer as
  -- public types
  type t_invoice_rec is record (
    invoice_id   bil_invoice.invoice_id%type,
    customer_id  bil_invoice.customer_id%type,
    total_amount number(16,2)
  );
  type t_invoice_tab is table of t_invoice_rec;
  type t_id_tab is table of number index by pls_integer;
  type t_code_list is varray(50) of varchar2(30);

  c_default_currency constant varchar2(3) := 'USD';
  e_credit_exceeded exception;
  pragma exception_init(e_credit_exceeded, -20010);

  function open_balance(p_customer_id in number) return number deterministic;
  procedure post_invoice(p_invoice_id in number, p_force in boolean default false);
  procedure recalc_all(p_since in date default trunc(sysdate) - 1, p_count out pls_integer);
  function invoices_of(p_customer_id number) return t_invoice_tab pipelined;
  function customer_cursor(p_country varchar2) return sys_refcursor;
end bil_api;
/

create or replace package body bil_api as

  g_batch_size constant pls_integer := 500;

  cursor c_pending (p_since date) is
    select i.invoice_id, i.customer_id, i.total_amount
      from bil_invoice i
     where i.invoice_date >= p_since
       and i.total_amount is null
       for update skip locked;

  procedure log_msg(p_text varchar2) is
    pragma autonomous_transaction;
  begin
    insert into bil_log (logged_at, text) values (systimestamp, substr(p_text, 1, 4000));
    commit;
  end log_msg;

  function open_balance(p_customer_id in number) return number deterministic is
    l_balance number := 0;
  begin
    select nvl(sum(v.open_amount), 0)
      into l_balance
      from bil_open_invoice_v v
      join bil_customer c on c.customer_code = v.customer_code
     where c.customer_id = p_customer_id;
    return l_balance;
  exception
    when no_data_found then
      return 0;
  end open_balance;

  procedure post_invoice(p_invoice_id in number, p_force in boolean default false) is
    l_inv   bil_invoice%rowtype;
    l_limit bil_customer.credit_limit%type;
  begin
    select * into l_inv from bil_invoice where invoice_id = p_invoice_id for update;
    select credit_limit into l_limit from bil_customer where customer_id = l_inv.customer_id;
    if not p_force and open_balance(l_inv.customer_id) + l_inv.total_amount > l_limit then
      raise_application_error(-20010, 'Credit limit exceeded for customer ' || l_inv.customer_id);
    elsif l_inv.total_amount = 0 then
      log_msg('zero invoice ' || p_invoice_id);
      return;
    end if;
    update bil_invoice set due_date = invoice_date + 30 where invoice_id = p_invoice_id;
  exception
    when e_credit_exceeded then
      log_msg(sqlerrm);
      raise;
    when others then
      log_msg(dbms_utility.format_error_backtrace);
      raise;
  end post_invoice;

  procedure recalc_all(p_since in date default trunc(sysdate) - 1, p_count out pls_integer) is
    type t_rows is table of c_pending%rowtype;
    l_rows   t_rows;
    l_ids    t_id_tab;
    l_errors pls_integer;
    e_dml_errors exception;
    pragma exception_init(e_dml_errors, -24381);
  begin
    p_count := 0;
    open c_pending(p_since);
    loop
      fetch c_pending bulk collect into l_rows limit g_batch_size;
      exit when l_rows.count = 0;
      for i in 1 .. l_rows.count loop
        l_ids(i) := l_rows(i).invoice_id;
      end loop;
      begin
        forall i in indices of l_ids save exceptions
          update bil_invoice i
             set i.total_amount = (select sum(line_amount) from bil_invoice_line l where l.invoice_id = i.invoice_id)
           where i.invoice_id = l_ids(i);
      exception
        when e_dml_errors then
          l_errors := sql%bulk_exceptions.count;
          for j in 1 .. l_errors loop
            log_msg('row ' || sql%bulk_exceptions(j).error_index || ': ' || sqlerrm(-sql%bulk_exceptions(j).error_code));
          end loop;
      end;
      p_count := p_count + l_rows.count;
      l_ids.delete;
    end loop;
    close c_pending;
    commit;
  end recalc_all;

  function invoices_of(p_customer_id number) return t_invoice_tab pipelined is
  begin
    for r in (select invoice_id, customer_id, total_amount from bil_invoice where customer_id = p_customer_id) loop
      pipe row (t_invoice_rec(r.invoice_id, r.customer_id, r.total_amount));
    end loop;
    return;
  end invoices_of;

  function customer_cursor(p_country varchar2) return sys_refcursor is
    l_cur sys_refcursor;
    l_sql varchar2(4000);
  begin
    l_sql := 'select customer_id, legal_name from bil_customer where country_code = :1';
    if p_country is null then
      l_sql := replace(l_sql, ':1', 'nvl(:1, country_code)');
    end if;
    open l_cur for l_sql using p_country;
    return l_cur;
  end customer_cursor;

  procedure purge_partition(p_table varchar2, p_partition varchar2) is
  begin
    execute immediate 'alter table ' || dbms_assert.sql_object_name(p_table)
                   || ' drop partition ' || dbms_assert.simple_sql_name(p_partition) || ' update global indexes';
  exception
    when others then
      if sqlcode = -2149 then
        null;
      else
        raise;
      end if;
  end purge_partition;

begin
  log_msg('bil_api loaded');
end bil_api;
/
@@@@
create or replace trigger bil_invoice_biu
  before insert or update of total_amount, due_date on bil_invoice
  for each row
  when (new.total_amount is not null)
declare
  l_now date := sysdate;
begin
  if inserting then
    :new.invoice_id := nvl(:new.invoice_id, bil_invoice_seq.nextval);
    :new.created_by := coalesce(sys_context('APEX$SESSION', 'APP_USER'), user);
  elsif updating('TOTAL_AMOUNT') then
    :new.changed_at := l_now;
  end if;
  if :new.due_date < :new.invoice_date then
    raise_application_error(-20001, 'due date before invoice date');
  end if;
end;
/

create or replace trigger bil_invoice_line_ct
  for insert or update or delete on bil_invoice_line
  compound trigger
  type t_ids is table of number index by pls_integer;
  g_ids t_ids;

  before statement is
  begin
    g_ids.delete;
  end before statement;

  after each row is
  begin
    g_ids(g_ids.count + 1) := coalesce(:new.invoice_id, :old.invoice_id);
  end after each row;

  after statement is
  begin
    forall i in 1 .. g_ids.count
      update bil_invoice
         set total_amount = (select sum(line_amount) from bil_invoice_line where invoice_id = g_ids(i))
       where invoice_id = g_ids(i);
  end after statement;
end bil_invoice_line_ct;
/

create or replace trigger trg_ddl_audit
after ddl on schema
begin
  insert into ddl_audit (event, obj_type, obj_name, happened_at)
  values (ora_sysevent, ora_dict_obj_type, ora_dict_obj_name, sysdate);
end;
/

create or replace trigger trg_logon after logon on database
begin
  execute immediate 'alter session set current_schema = billing';
end;
/

create or replace type t_money as object (
  amount   number(16,2),
  currency varchar2(3),
  member function to_string return varchar2,
  static function zero(p_currency varchar2) return t_money
) not final;
/

create or replace type body t_money as
  member function to_string return varchar2 is
  begin
    return to_char(amount, 'FM999G999G990D00') || ' ' || currency;
  end;
  static function zero(p_currency varchar2) return t_money is
  begin
    return t_money(0, p_currency);
  end;
end;
/

create or replace type t_money_tab as table of t_money;
/

declare
  l_count pls_integer;
  l_name  varchar2(128);
  cursor c_tabs is select table_name from user_tables where table_name like 'BIL\_%' escape '\';
begin
  for r in c_tabs loop
    execute immediate 'select count(*) from ' || r.table_name into l_count;
    dbms_output.put_line(rpad(r.table_name, 30) || to_char(l_count, '999G999G999'));
  end loop;
  select max(object_name) into l_name from user_objects where status = 'INVALID';
  case
    when l_name is null then dbms_output.put_line('all valid');
    else dbms_output.put_line('invalid: ' || l_name);
  end case;
exception
  when others then
    dbms_output.put_line(sqlerrm);
end;
/
