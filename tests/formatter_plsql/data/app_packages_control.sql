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
