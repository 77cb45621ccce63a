Oracle idioms as developers write them, one unit per case between lines "@@@@": autonomous
logging, bulk collect with FORALL ... SAVE EXCEPTIONS, pipelined functions, DBMS_SQL, object
types with constructors, compound and system triggers, conditional compilation, labels and
GOTO, strong and weak cursor variables, and a deployment script with SQL*Plus lines. Each case
formats whole, keeps every token and formats to itself a second time.
@@@@
create or replace package body order_api as
  type t_ids is table of orders.order_id%type index by pls_integer;
  g_batch constant pls_integer := 500;
  e_bulk exception;
  pragma exception_init(e_bulk, -24381);

  procedure log_msg(p_msg in varchar2) is
    pragma autonomous_transaction;
  begin
    insert into app_log(ts, msg) values (systimestamp, substr(p_msg, 1, 4000));
    commit;
  end log_msg;

  procedure purge_old(p_days in number default 30) is
    l_ids t_ids;
    cursor c_old is select order_id from orders where created < sysdate - p_days;
    function fmt(p_n number) return varchar2 is
    begin
      return to_char(p_n, 'FM999G999');
    end fmt;
  begin
    open c_old;
    loop
      fetch c_old bulk collect into l_ids limit g_batch;
      exit when l_ids.count = 0;
      begin
        forall i in 1 .. l_ids.count save exceptions
          delete from orders where order_id = l_ids(i);
      exception
        when e_bulk then
          for j in 1 .. sql%bulk_exceptions.count loop
            log_msg('failed ' || l_ids(sql%bulk_exceptions(j).error_index) || ': ' || sqlerrm(-sql%bulk_exceptions(j).error_code));
          end loop;
      end;
      log_msg('deleted ' || fmt(l_ids.count));
    end loop;
    close c_old;
  exception
    when others then
      if c_old%isopen then close c_old; end if;
      raise;
  end purge_old;

  function open_orders(p_cust in number) return sys_refcursor is
    l_rc sys_refcursor;
  begin
    open l_rc for select * from orders where customer_id = p_cust order by created desc;
    return l_rc;
  end open_orders;
end order_api;
/
@@@@
create or replace function split_csv(p_list in varchar2, p_sep in varchar2 default ',')
  return t_varchar_tab pipelined
is
  l_pos pls_integer := 1;
  l_next pls_integer;
begin
  if p_list is null then
    return;
  end if;
  <<scan>>
  loop
    l_next := instr(p_list, p_sep, l_pos);
    if l_next = 0 then
      pipe row (substr(p_list, l_pos));
      exit scan;
    end if;
    pipe row (substr(p_list, l_pos, l_next - l_pos));
    l_pos := l_next + length(p_sep);
  end loop scan;
  return;
end split_csv;
/
@@@@
declare
  l_cur integer;
  l_rows integer;
  l_name varchar2(100);
begin
  l_cur := dbms_sql.open_cursor;
  dbms_sql.parse(l_cur, 'select ename from emp where deptno = :d', dbms_sql.native);
  dbms_sql.bind_variable(l_cur, ':d', 10);
  dbms_sql.define_column(l_cur, 1, l_name, 100);
  l_rows := dbms_sql.execute(l_cur);
  while dbms_sql.fetch_rows(l_cur) > 0 loop
    dbms_sql.column_value(l_cur, 1, l_name);
    dbms_output.put_line(l_name);
  end loop;
  dbms_sql.close_cursor(l_cur);
exception
  when others then
    if dbms_sql.is_open(l_cur) then
      dbms_sql.close_cursor(l_cur);
    end if;
    raise;
end;
/
@@@@
create or replace type money_t as object (
  amount number(12,2),
  currency varchar2(3),
  constructor function money_t(p_amount number) return self as result,
  member function add_to(p_other money_t) return money_t,
  map member function sort_key return number
) not final;
/
@@@@
create or replace type body money_t as
  constructor function money_t(p_amount number) return self as result is
  begin
    self.amount := p_amount;
    self.currency := 'EUR';
    return;
  end;
  member function add_to(p_other money_t) return money_t is
  begin
    if p_other.currency <> currency then
      raise_application_error(-20001, 'currency mismatch');
    end if;
    return money_t(amount + p_other.amount);
  end;
  map member function sort_key return number is
  begin
    return amount;
  end;
end;
/
@@@@
create or replace trigger orders_audit
  for insert or update or delete on orders
  compound trigger
  type t_rows is table of order_audit%rowtype;
  g_rows t_rows := t_rows();
  before statement is
  begin
    g_rows.delete;
  end before statement;
  after each row is
  begin
    g_rows.extend;
    g_rows(g_rows.last).order_id := nvl(:new.order_id, :old.order_id);
    g_rows(g_rows.last).action := case when inserting then 'I' when updating then 'U' else 'D' end;
  end after each row;
  after statement is
  begin
    forall i in indices of g_rows
      insert into order_audit values g_rows(i);
  end after statement;
end orders_audit;
/
@@@@
create or replace trigger emp_sal_chk
  before update of sal on emp
  referencing new as n old as o
  for each row
  when (n.sal > o.sal * 1.5)
begin
  :n.sal := :o.sal * 1.5;
end;
/
@@@@
create or replace procedure jump_demo(p_mode in pls_integer) as
  type t_rc is ref cursor return emp%rowtype;
  l_rc t_rc;
  l_emp emp%rowtype;
begin
  $if dbms_db_version.ver_le_11 $then
    dbms_output.put_line('old');
  $else
    dbms_output.put_line('new');
  $end
  if p_mode = 1 then
    goto done;
  end if;
  open l_rc for select * from emp;
  fetch l_rc into l_emp;
  close l_rc;
  <<done>>
  null;
end jump_demo;
/
@@@@
create or replace package pkg_cfg authid definer as
  $if $$debug $then
  c_debug constant boolean := true;
  $else
  c_debug constant boolean := false;
  $end
  function get(p_key in varchar2) return varchar2 result_cache;
  procedure set_value(p_key in varchar2, p_val in varchar2);
  procedure set_value(p_key in varchar2, p_val in number);
end pkg_cfg;
/
@@@@
create or replace package report_pkg as
  type t_emp_rc is ref cursor return emp%rowtype;
  type t_row is record (id number, label varchar2(100) := 'x', amount number(10,2) not null := 0);
  type t_rows is table of t_row;
  type t_map is table of varchar2(30) index by varchar2(30);
  type t_arr is varray(10) of number;
  subtype t_flag is char(1);
  cursor c_emp(p_dept number) return emp%rowtype;
  function by_dept(p_dept in number) return t_emp_rc;
  function rows_of(p_dept in number) return t_rows pipelined;
  procedure run(p_from in date, p_to in date default sysdate, p_out out nocopy t_rows, p_count in out pls_integer);
end report_pkg;
/
@@@@
create or replace package body report_pkg as
  cursor c_emp(p_dept number) return emp%rowtype is select * from emp where deptno = p_dept;

  function by_dept(p_dept in number) return t_emp_rc is
    l_rc t_emp_rc;
  begin
    open l_rc for select * from emp where deptno = p_dept;
    return l_rc;
  end;

  function rows_of(p_dept in number) return t_rows pipelined is
    l_row t_row;
  begin
    for e in c_emp(p_dept) loop
      l_row.id := e.empno;
      l_row.label := e.ename;
      l_row.amount := e.sal;
      pipe row(l_row);
    end loop;
    return;
  end;

  procedure run(p_from in date, p_to in date default sysdate, p_out out nocopy t_rows, p_count in out pls_integer) is
    l_map t_map;
    l_key varchar2(30);
  begin
    select t_row(empno, ename, sal) bulk collect into p_out from emp where hiredate between p_from and p_to;
    l_key := l_map.first;
    while l_key is not null loop
      l_key := l_map.next(l_key);
    end loop;
    p_count := case when p_out is null then 0 else p_out.count end;
    case
      when p_count > 100 then dbms_output.put_line('big');
      when p_count > 10 then dbms_output.put_line('medium');
      else null;
    end case;
  exception
    when others then
      p_count := -1;
  end run;
begin
  null;
end report_pkg;
/
@@@@
create or replace procedure load_stage authid current_user is
  type t_tab is table of stage%rowtype index by pls_integer;
  l_tab t_tab;
  l_errors number;
  ex_dml exception;
  pragma exception_init(ex_dml, -24381);
begin
  select * bulk collect into l_tab from stage_src;
  forall i in values of l_idx save exceptions
    insert into stage values l_tab(i);
  forall i in l_tab.first .. l_tab.last
    update stage set processed = 'Y' where id = l_tab(i).id
    returning id bulk collect into l_ids;
  forall i in 1 .. l_tab.count
    execute immediate 'DELETE FROM stage_src WHERE id = :1' using l_tab(i).id;
exception
  when ex_dml then
    l_errors := sql%bulk_exceptions.count;
    for j in 1 .. l_errors loop
      dbms_output.put_line(sql%bulk_exceptions(j).error_index || ' ' || sqlerrm(-sql%bulk_exceptions(j).error_code));
    end loop;
end load_stage;
/
@@@@
declare
  l_x number := 0;
begin
  <<outer_loop>>
  for i in reverse 1 .. 10 loop
    continue when mod(i, 2) = 0;
    <<inner>>
    declare
      l_y number;
    begin
      l_y := i * 2;
      if l_y > 10 then
        goto skip;
      elsif l_y > 5 then
        l_x := l_x + 1;
      else
        exit outer_loop when l_x > 3;
      end if;
      <<skip>>
      null;
    end inner;
  end loop outer_loop;
  savepoint before_upd;
  update t set a = l_x where b = 1 returning a into l_x;
  merge into t d using (select 1 id from dual) s on (d.id = s.id)
    when matched then update set d.a = 2
    when not matched then insert (id, a) values (s.id, 3);
  rollback to savepoint before_upd;
  l_x := nvl(l_x, 0) ** 2;
end;
/
@@@@
create or replace type t_num_tab as table of number;
/
@@@@
create or replace type shape_t as object (
  name varchar2(30),
  not instantiable member function area return number,
  static function create_default return shape_t
) not final not instantiable;
/
@@@@
create or replace type circle_t under shape_t (
  radius number,
  overriding member function area return number
);
/
@@@@
create or replace trigger trg_logon after logon on database
begin
  dbms_application_info.set_module('app', null);
end;
/
@@@@
create or replace trigger trg_ddl before drop or truncate on schema
begin
  if ora_dict_obj_type = 'TABLE' then
    raise_application_error(-20100, 'no drops');
  end if;
end;
/
@@@@
create or replace trigger v_emp_ins instead of insert on v_emp for each row
begin
  insert into emp(empno, ename) values (:new.empno, :new.ename);
end;
/
@@@@
create or replace package body util_pkg as
  type t_rc is ref cursor;
  function calc(p_a in number, p_b in number default 0) return number
    result_cache relies_on (emp)
    parallel_enable
  is
    pragma inline(helper, 'YES');
    l_date date := date '2020-01-01';
    l_iv interval day to second := interval '1' day;
    l_tab sys.odcinumberlist := sys.odcinumberlist();
    l_rec emp%rowtype;
  begin
    l_tab.extend(5);
    l_tab(1) := l_tab.count();
    select * into l_rec from emp where empno = p_a for update nowait;
    if sql%notfound then
      raise no_data_found;
    end if;
    update emp set row = l_rec where empno = p_a;
    insert into emp_hist values l_rec;
    dbms_output.put_line(q'[it's done]');
    execute immediate q'[alter session set nls_date_format='YYYY-MM-DD']';
    execute immediate 'begin ' || p_proc || '(:1); end;' using in out l_rec.sal;
    dbms_scheduler.create_job(job_name => 'J_' || p_a, job_type => 'PLSQL_BLOCK',
      job_action => 'BEGIN util_pkg.run; END;', enabled => true);
    return case when p_b = 0 then null else p_a / p_b end;
  exception
    when zero_divide then
      return null;
    when others then
      if sqlcode = -54 then
        return -1;
      end if;
      raise;
  end calc;

  procedure walk(p_dept in number) is
    cursor c(p_d number) is select empno, sal from emp where deptno = p_d for update of sal;
    l_rc t_rc;
    l_no emp.empno%type;
    l_sal emp.sal%type;
  begin
    for r in c(p_dept) loop
      update emp set sal = r.sal * 1.1 where current of c;
    end loop;
    open l_rc for 'select empno from emp where deptno = :d' using p_dept;
    loop
      fetch l_rc into l_no;
      exit when l_rc%notfound;
    end loop;
    close l_rc;
    delete from emp where deptno = p_dept returning empno bulk collect into l_ids;
    l_sal := case l_no when 1 then 100 when 2 then 200 else 0 end;
    while true loop
      exit;
    end loop;
  end walk;
end util_pkg;
/
@@@@
create or replace trigger emp_bi
  before insert on emp
  for each row
  follows emp_audit
  when (new.empno is null)
begin
  :new.empno := emp_seq.nextval;
  select sys_guid() into :new.guid from dual;
end;
/
@@@@
create or replace trigger emp_bu before update on emp for each row disable
begin
  null;
end;
/
@@@@
<<main>>
declare
  l_n number;
begin
  l_n := f(a => 1, b => 2);
  main.l_n := 3;
end main;
/
@@@@
set serveroutput on size unlimited
whenever sqlerror exit sql.sqlcode rollback
prompt migrating customer flags...
-- step 1: backfill
declare
  cursor c_top is (select id, name from customers where flag is null) order by id;
  type t_cust is table of c_top%rowtype;
  l_rows t_cust;
  l_sql varchar2(4000) := 'UPDATE customers   SET flag = :f
                            WHERE id = :i';
  l_cnt pls_integer := 0;
begin
  open c_top;
  fetch c_top bulk collect into l_rows;
  close c_top;
  for i in 1 .. l_rows.count loop
    execute immediate l_sql using 'Y', l_rows(i).id;
    execute immediate 'select count(*)   from customers where flag=''Y''' into l_cnt;
    l_cnt := l_cnt + sql%rowcount; -- running total
  end loop;
  for r in (select id from customers where rownum <= 10) loop
    dbms_output.put_line(r.id);
  end loop;
  dbms_output.put_line('updated: ' || l_cnt);
  commit;
exception
  when no_data_found or too_many_rows then
    null;
  when dup_val_on_index then
    rollback;
    raise_application_error(-20010, 'duplicate', true);
  when others then
    rollback;
    dbms_output.put_line(dbms_utility.format_error_backtrace);
    raise;
end;
/
show errors
exit
