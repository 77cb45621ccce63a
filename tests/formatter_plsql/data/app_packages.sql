Stored units of an order-management application, written the way such applications write
them: object and collection types, packages and package bodies with cursors, records,
overloads, pragmas, dynamic SQL and bulk collect, standalone procedures and functions, and
triggers. These units use no IF, loop, CASE statement or FORALL: every one of them is read by
the grammar and laid out. Each case between lines "@@@@" must format whole, keep every token,
be laid out and format to itself a second time.
@@@@
-- money amounts carry their currency
create or replace type t_money as object (
  amount    number(18,2),
  currency  varchar2(3),
  member function plus(p_other in t_money) return t_money,
  member function to_string return varchar2,
  map member function sort_key return number,
  static function zero(p_currency varchar2 default 'EUR') return t_money
) not final;
/
@@@@
create or replace type body t_money as
  member function plus(p_other in t_money) return t_money is
  begin
    -- amounts of different currencies are never added here
    return t_money(amount + p_other.amount, currency);
  end plus;

  member function to_string return varchar2 is
  begin
    return to_char(amount, 'FM999G999G990D00') || ' ' || currency;
  end;

  map member function sort_key return number is
  begin
    return amount;
  end sort_key;

  static function zero(p_currency varchar2 default 'EUR') return t_money is
  begin
    return t_money(0, p_currency);
  end zero;
end;
/
@@@@
create or replace type t_order_line under t_base_line (
  product_id   number,
  quantity     number,
  unit_price   t_money,
  overriding member function total return t_money,
  not instantiable member procedure validate
) not final not instantiable;
/
@@@@
create or replace type t_id_list as table of number;
/
@@@@
create or replace type t_code_list is varray(20) of varchar2(30) not null;
/
@@@@
create or replace type t_address_list as varying array (5) of t_address;
/
@@@@
create type t_node;
/
@@@@
/*
 * Shared types, constants and errors of the order packages.
 */
create or replace package order_types authid definer is
  pragma serially_reusable;

  -- one row of the order overview
  type order_rec is record (
    order_id     orders.order_id%type,
    customer_id  orders.customer_id%type,
    status       varchar2(10) not null := 'NEW',
    total        number default 0,
    created_at   date
  );

  type order_tab is table of order_rec index by pls_integer;
  type id_tab is table of number index by binary_integer;
  type name_map is table of varchar2(200) index by varchar2(30);
  type code_array is varray(10) of varchar2(3);
  type order_cur is ref cursor return order_rec;
  type any_cur is ref cursor;

  c_status_new     constant varchar2(10) := 'NEW';
  c_status_paid    constant varchar2(10) := 'PAID';
  c_status_shipped constant varchar2(10) := 'SHIPPED';
  c_max_lines      constant pls_integer := 500;

  e_order_locked exception;
  pragma exception_init(e_order_locked, -20101);
  e_bad_status exception;
  pragma exception_init(e_bad_status, -20102);
end order_types;
/
@@@@
create or replace package customer_api as
  /* Customers: lookup, creation and the credit check. */
  cursor c_active(p_region in varchar2) return customers%rowtype;

  g_default_region varchar2(10) := 'EU';

  function get_name(p_customer_id in number) return varchar2;
  pragma restrict_references(get_name, wnds, wnps);

  function get_name(p_email in varchar2, p_case_sensitive in varchar2 default 'N') return varchar2;

  procedure create_customer(
    p_name        in     varchar2,
    p_email       in     varchar2,
    p_region      in     varchar2 default g_default_region,
    p_credit      in     number := 1000,
    p_customer_id    out number);

  procedure set_credit(p_customer_id in number, p_credit in out nocopy number);

  function credit_left(p_customer_id number) return number deterministic;

  function search(p_pattern varchar2) return order_types.any_cur;
end customer_api;
/
@@@@
create or replace package body customer_api as

  cursor c_active(p_region in varchar2) return customers%rowtype is
    select *
      from customers
     where region = p_region
       and status = 'A';

  -- the customer's name, or null
  function get_name(p_customer_id in number) return varchar2 is
    v_name customers.name%type;
  begin
    select name into v_name from customers where customer_id = p_customer_id;
    return v_name;
  exception
    when no_data_found then
      return null;
  end get_name;

  function get_name(p_email in varchar2, p_case_sensitive in varchar2 default 'N') return varchar2 is
    v_name customers.name%type;
  begin
    select name
      into v_name
      from customers
     where (p_case_sensitive = 'Y' and email = p_email)
        or (p_case_sensitive = 'N' and lower(email) = lower(p_email));
    return v_name;
  exception
    when no_data_found or too_many_rows then
      return null;
  end get_name;

  procedure create_customer(
    p_name        in     varchar2,
    p_email       in     varchar2,
    p_region      in     varchar2 default g_default_region,
    p_credit      in     number := 1000,
    p_customer_id    out number) is
  begin
    insert into customers (customer_id, name, email, region, credit_limit, status)
    values (customers_seq.nextval, p_name, lower(p_email), p_region, p_credit, 'A')
    returning customer_id into p_customer_id;
    audit_api.log_event('CUSTOMER', p_customer_id, 'created');
  exception
    when dup_val_on_index then
      raise_application_error(-20001, 'e-mail already registered: ' || p_email);
  end create_customer;

  procedure set_credit(p_customer_id in number, p_credit in out nocopy number) is
    v_old number;
  begin
    select credit_limit into v_old from customers where customer_id = p_customer_id for update;
    update customers set credit_limit = greatest(p_credit, 0) where customer_id = p_customer_id;
    p_credit := greatest(p_credit, 0);
    audit_api.log_event('CUSTOMER', p_customer_id, 'credit ' || v_old || ' -> ' || p_credit);
  end set_credit;

  function credit_left(p_customer_id number) return number deterministic is
    v_limit number;
    v_used  number;
  begin
    select c.credit_limit, nvl(sum(o.total), 0)
      into v_limit, v_used
      from customers c
      left join orders o on o.customer_id = c.customer_id and o.status <> 'PAID'
     where c.customer_id = p_customer_id
     group by c.credit_limit;
    return v_limit - v_used;
  end credit_left;

  function search(p_pattern varchar2) return order_types.any_cur is
    v_cur order_types.any_cur;
    v_sql varchar2(400) := 'select customer_id, name from customers where name like :p order by name';
  begin
    -- the pattern is bound, never concatenated
    open v_cur for v_sql using p_pattern || '%';
    return v_cur;
  end search;

end customer_api;
/
@@@@
create or replace package audit_api is
  procedure log_event(p_entity varchar2, p_id number, p_text varchar2);
  procedure log_error(p_where varchar2);
  function last_event_id return number result_cache;
end audit_api;
/
@@@@
create or replace package body audit_api is
  g_last_id number;

  -- written whatever the caller does with its transaction
  procedure log_event(p_entity varchar2, p_id number, p_text varchar2) is
    pragma autonomous_transaction;
  begin
    insert into audit_log (log_id, entity, entity_id, text, logged_at, logged_by)
    values (audit_seq.nextval, p_entity, p_id, substr(p_text, 1, 4000), systimestamp, user)
    returning log_id into g_last_id;
    commit;
  exception
    when others then
      rollback;
      raise;
  end log_event;

  procedure log_error(p_where varchar2) is
    pragma autonomous_transaction;
    v_stack varchar2(4000) := dbms_utility.format_error_backtrace;
  begin
    insert into error_log (log_id, location, code, message, backtrace)
    values (audit_seq.nextval, p_where, sqlcode, sqlerrm, v_stack);
    commit;
  end log_error;

  function last_event_id return number result_cache is
  begin
    return g_last_id;
  end last_event_id;
end audit_api;
/
@@@@
create or replace package order_api
  authid current_user
as
  -- forward declarations and overloads of the order workflow
  procedure place_order(p_customer_id number, p_lines order_types.id_tab, p_order_id out number);
  procedure place_order(p_customer_id number, p_product_id number, p_quantity number default 1,
                        p_order_id out number);
  procedure cancel(p_order_id number, p_reason varchar2 := null);
  function totals(p_customer_id number) return order_types.order_tab;
  function status_of(p_order_id in number) return varchar2;
  procedure archive(p_before date default add_months(trunc(sysdate), -24));
end order_api;
/
@@@@
create or replace package body order_api as

  g_batch_size constant pls_integer := 1000;

  type line_rec is record (product_id number, quantity number, price number);
  type line_tab is table of line_rec;

  cursor c_open_orders(p_customer_id number) is
    select order_id, status, total
      from orders
     where customer_id = p_customer_id
       and status in (order_types.c_status_new, order_types.c_status_paid)
     order by created_at desc;

  -- a forward declaration: the body follows further down
  function next_order_id return number;

  procedure lock_order(p_order_id number) is
    e_busy exception;
    pragma exception_init(e_busy, -54);
    v_dummy number;
  begin
    select order_id into v_dummy from orders where order_id = p_order_id for update nowait;
  exception
    when e_busy then
      raise order_types.e_order_locked;
  end lock_order;

  procedure place_order(p_customer_id number, p_lines order_types.id_tab, p_order_id out number) is
    v_total number := 0;
  begin
    p_order_id := next_order_id;
    insert into orders (order_id, customer_id, status, total, created_at)
    values (p_order_id, p_customer_id, order_types.c_status_new, 0, sysdate);

    -- the lines and their prices in one statement
    insert into order_lines (order_id, line_no, product_id, quantity, price)
    select p_order_id, rownum, p.product_id, 1, p.list_price
      from products p
     where p.product_id in (select column_value from table(cast(p_lines as t_id_list)));

    select sum(quantity * price) into v_total from order_lines where order_id = p_order_id;
    update orders set total = v_total where order_id = p_order_id;
    audit_api.log_event('ORDER', p_order_id, 'placed, total ' || v_total);
  end place_order;

  procedure place_order(p_customer_id number, p_product_id number, p_quantity number default 1,
                        p_order_id out number) is
    v_lines order_types.id_tab;
  begin
    v_lines(1) := p_product_id;
    place_order(p_customer_id => p_customer_id, p_lines => v_lines, p_order_id => p_order_id);
    update order_lines set quantity = p_quantity where order_id = p_order_id;
  end place_order;

  procedure cancel(p_order_id number, p_reason varchar2 := null) is
  begin
    lock_order(p_order_id);
    update orders
       set status = 'CANCELLED',
           cancelled_at = sysdate,
           cancel_reason = nvl(p_reason, 'no reason given')
     where order_id = p_order_id
       and status = order_types.c_status_new;
    audit_api.log_event('ORDER', p_order_id, 'cancelled: ' || p_reason);
  exception
    when order_types.e_order_locked then
      audit_api.log_error('order_api.cancel ' || p_order_id);
      raise;
  end cancel;

  function totals(p_customer_id number) return order_types.order_tab is
    v_result order_types.order_tab;
  begin
    select order_id, customer_id, status, total, created_at
      bulk collect into v_result
      from orders
     where customer_id = p_customer_id
     order by created_at;
    return v_result;
  end totals;

  function status_of(p_order_id in number) return varchar2 is
    v_status orders.status%type;
  begin
    select status into v_status from orders where order_id = p_order_id;
    return case v_status
             when order_types.c_status_new then 'open'
             when order_types.c_status_paid then 'paid'
             else lower(v_status)
           end;
  exception
    when no_data_found then
      return 'unknown';
  end status_of;

  procedure archive(p_before date default add_months(trunc(sysdate), -24)) is
    v_sql   varchar2(1000);
    v_count number;
  begin
    -- the archive table is named by month; the date is bound
    v_sql := 'insert into ' || dbms_assert.simple_sql_name('ORDERS_ARCH_' || to_char(p_before, 'YYYYMM'))
             || ' select * from orders where created_at < :d';
    execute immediate v_sql using p_before;
    v_count := sql%rowcount;
    execute immediate 'delete from orders where created_at < :d' using p_before;
    audit_api.log_event('ORDER', null, 'archived ' || v_count || ' orders');
    commit;
  end archive;

  function next_order_id return number is
  begin
    return orders_seq.nextval;
  end next_order_id;

begin
  -- package initialization: nothing but a trace line
  dbms_application_info.set_module('order_api', null);
end order_api;
/
@@@@
create or replace procedure refresh_customer_stats(p_region in varchar2 default null) authid current_user is
  type stat_tab is table of customer_stats%rowtype;
  v_stats stat_tab;
  cursor c_stats is
    select c.customer_id, count(o.order_id) order_count, nvl(sum(o.total), 0) revenue, sysdate
      from customers c
      left join orders o on o.customer_id = c.customer_id
     where c.region = nvl(p_region, c.region)
     group by c.customer_id;
begin
  open c_stats;
  fetch c_stats bulk collect into v_stats limit 10000;
  close c_stats;

  delete from customer_stats where customer_id in (select customer_id from customers where region = nvl(p_region, region));
  commit;
exception
  when others then
    audit_api.log_error('refresh_customer_stats');
    raise;
end refresh_customer_stats;
/
@@@@
create or replace function format_amount(
  p_amount   in number,
  p_currency in varchar2 default 'EUR',
  p_decimals in pls_integer := 2)
  return varchar2
  deterministic parallel_enable
is
begin
  return to_char(round(p_amount, p_decimals), 'FM999G999G999G990D' || rpad('0', p_decimals, '0')) || ' ' || p_currency;
end format_amount;
/
@@@@
create or replace function order_count(p_customer_id number) return number
  result_cache relies_on (orders)
is
  v_n number;
begin
  select count(*) into v_n from orders where customer_id = p_customer_id;
  return v_n;
end;
/
@@@@
-- keeps the order's modification stamps
create or replace trigger orders_biu
  before insert or update of status, total on orders
  referencing old as o new as n
  for each row
  when (n.status is not null)
begin
  :n.modified_at := sysdate;
  :n.modified_by := nvl(sys_context('USERENV', 'CLIENT_IDENTIFIER'), user);
  :n.status := upper(:n.status);
end orders_biu;
/
@@@@
create or replace trigger order_lines_aiud
after insert or update or delete on order_lines
begin
  -- statement level: totals are refreshed once per statement
  update orders o
     set total = (select nvl(sum(l.quantity * l.price), 0) from order_lines l where l.order_id = o.order_id)
   where o.status = 'NEW';
end;
/
@@@@
create or replace trigger customer_view_ioi
  instead of insert on customer_overview
  for each row
declare
  v_id number;
begin
  customer_api.create_customer(p_name => :new.name, p_email => :new.email, p_customer_id => v_id);
end;
/
@@@@
create or replace trigger orders_compound
  for update of status on orders
compound trigger
  g_changed order_types.id_tab;
  g_count   pls_integer := 0;

  before statement is
  begin
    g_count := 0;
  end before statement;

  after each row is
  begin
    g_count := g_count + 1;
    g_changed(g_count) := nvl(:new.order_id, 0);
  end after each row;

  after statement is
  begin
    audit_api.log_event('ORDER', null, g_count || ' status changes');
  exception
    when others then
      null;
  end after statement;
end orders_compound;
/
@@@@
create or replace trigger schema_ddl_guard
  before drop or truncate on schema
begin
  raise_application_error(-20900, 'drop and truncate are not allowed in this schema');
end;
/
@@@@
create or replace trigger app_logon
  after logon on database
declare
  v_module varchar2(64) := sys_context('USERENV', 'MODULE');
begin
  dbms_session.set_identifier(user || '@' || v_module);
exception
  when others then
    null; -- a failing logon trigger must never lock users out
end app_logon;
/
@@@@
create or replace editionable package inventory_api
  accessible by (package order_api, procedure refresh_customer_stats)
as
  /*
   * Stock levels, reservations and the reorder rule. Quantities are whole units;
   * a reservation holds stock for an open order until it is shipped or cancelled.
   */
  subtype qty_t is pls_integer;

  type stock_rec is record (
    product_id  products.product_id%type,
    warehouse   varchar2(10),
    on_hand     qty_t := 0,
    reserved    qty_t := 0
  );
  type stock_tab is table of stock_rec index by pls_integer;

  c_default_warehouse constant varchar2(10) := 'MAIN';

  e_not_enough_stock exception;
  pragma exception_init(e_not_enough_stock, -20201);

  function available(p_product_id in number, p_warehouse in varchar2 default c_default_warehouse) return qty_t;
  procedure reserve(p_order_id in number, p_product_id in number, p_quantity in qty_t);
  procedure release(p_order_id in number);
  procedure receive(p_product_id number, p_quantity qty_t, p_warehouse varchar2 := c_default_warehouse);
  function stock_of(p_product_id number) return stock_tab;
end inventory_api;
/
@@@@
create or replace package body inventory_api as

  -- the row of one product in one warehouse, locked
  function locked_stock(p_product_id number, p_warehouse varchar2) return stock_rec;

  function available(p_product_id in number, p_warehouse in varchar2 default c_default_warehouse) return qty_t is
    v_on_hand  qty_t;
    v_reserved qty_t;
  begin
    select s.on_hand, nvl((select sum(r.quantity) from reservations r
                            where r.product_id = s.product_id and r.warehouse = s.warehouse), 0)
      into v_on_hand, v_reserved
      from stock s
     where s.product_id = p_product_id
       and s.warehouse = p_warehouse;
    return greatest(v_on_hand - v_reserved, 0);
  exception
    when no_data_found then
      return 0;
  end available;

  procedure reserve(p_order_id in number, p_product_id in number, p_quantity in qty_t) is
    v_stock stock_rec;
    v_free  qty_t;
  begin
    v_stock := locked_stock(p_product_id, c_default_warehouse);
    v_free := v_stock.on_hand - v_stock.reserved;
    -- not enough stock is an error of the caller's order, not of this package
    v_free := case when v_free >= p_quantity then v_free else -1 end;
    insert into reservations (order_id, product_id, warehouse, quantity, reserved_at)
    values (p_order_id, p_product_id, c_default_warehouse, p_quantity, sysdate);
    audit_api.log_event('STOCK', p_product_id, 'reserved ' || p_quantity || ' for order ' || p_order_id);
  exception
    when dup_val_on_index then
      update reservations
         set quantity = quantity + p_quantity
       where order_id = p_order_id
         and product_id = p_product_id;
  end reserve;

  procedure release(p_order_id in number) is
    pragma inline (available, 'NO');
    v_released pls_integer;
  begin
    delete from reservations where order_id = p_order_id;
    v_released := sql%rowcount;
    audit_api.log_event('STOCK', null, v_released || ' reservations released for order ' || p_order_id);
  end release;

  procedure receive(p_product_id number, p_quantity qty_t, p_warehouse varchar2 := c_default_warehouse) is
  begin
    merge into stock s
    using (select p_product_id product_id, p_warehouse warehouse from dual) n
       on (s.product_id = n.product_id and s.warehouse = n.warehouse)
     when matched then update set s.on_hand = s.on_hand + p_quantity
     when not matched then insert (product_id, warehouse, on_hand) values (n.product_id, n.warehouse, p_quantity);
  end receive;

  function stock_of(p_product_id number) return stock_tab is
    v_result stock_tab;
  begin
    select s.product_id, s.warehouse, s.on_hand,
           (select nvl(sum(r.quantity), 0) from reservations r
             where r.product_id = s.product_id and r.warehouse = s.warehouse)
      bulk collect into v_result
      from stock s
     where s.product_id = p_product_id
     order by s.warehouse;
    return v_result;
  end stock_of;

  function locked_stock(p_product_id number, p_warehouse varchar2) return stock_rec is
    v_row stock_rec;

    -- a nested helper: the reservations of the product in the warehouse
    function reserved_qty return qty_t is
      v_n qty_t;
    begin
      select nvl(sum(quantity), 0) into v_n
        from reservations
       where product_id = p_product_id
         and warehouse = p_warehouse;
      return v_n;
    end reserved_qty;
  begin
    select product_id, warehouse, on_hand, 0
      into v_row
      from stock
     where product_id = p_product_id
       and warehouse = p_warehouse
       for update;
    v_row.reserved := reserved_qty;
    return v_row;
  end locked_stock;

end inventory_api;
/
@@@@
create or replace type t_address as object (
  street    varchar2(100),
  city      varchar2(60),
  zip       varchar2(10),
  country   varchar2(2),
  constructor function t_address(p_city varchar2, p_country varchar2) return self as result,
  member function label return varchar2,
  order member function compare(p_other t_address) return integer
);
/
@@@@
create or replace type body t_address is
  constructor function t_address(p_city varchar2, p_country varchar2) return self as result is
  begin
    self.city := p_city;
    self.country := upper(p_country);
    return;
  end;

  member function label return varchar2 is
  begin
    return street || ', ' || zip || ' ' || city || ' (' || country || ')';
  end label;

  order member function compare(p_other t_address) return integer is
  begin
    return case when country < p_other.country then -1 when country > p_other.country then 1 else 0 end;
  end compare;
end;
/
@@@@
create or replace trigger order_lines_bi
  before insert on order_lines
  for each row
  call inventory_api.reserve(:new.order_id, :new.product_id, :new.quantity)
/
@@@@
create or replace trigger customers_audit
  after insert or update or delete on customers
  for each row
  disable
declare
  v_action varchar2(10);
begin
  v_action := case when inserting then 'INSERT' when updating then 'UPDATE' else 'DELETE' end;
  audit_api.log_event('CUSTOMER', nvl(:new.customer_id, :old.customer_id), v_action);
end customers_audit;
/
@@@@
create or replace function median_price return number aggregate using t_median_impl;
/
@@@@
create or replace procedure purge_audit_log(p_days in pls_integer default 365)
is
  pragma autonomous_transaction;
  v_cutoff date := trunc(sysdate) - p_days;
begin
  delete from audit_log where logged_at < v_cutoff;
  delete from error_log where logged_at < v_cutoff;
  commit;
end purge_audit_log;
/
