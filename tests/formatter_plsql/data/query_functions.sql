Queries that declare PL/SQL functions and procedures in their WITH clause, as reporting and
data-fix scripts write them. The ";" inside the declarations do not end the statement. Each case
between lines "@@@@" must format whole, keep every token and format to itself a second time; the
statement after the query ("select 'next' ...") is read on its own and laid out.
@@@@
-- tiers of the open orders
with
  function tier(p_amount number) return varchar2 is
  begin
    if p_amount is null then
      return 'none';
    elsif p_amount > 1000 then
      return 'high';
    end if;
    return 'low';
  end tier;
  open_orders as (select order_id, amount from orders where status = 'OPEN')
select order_id, tier(amount) as amount_tier
  from open_orders
 order by order_id
/
select 'next' from dual;
@@@@
with
  procedure trace(p_text varchar2) is
  begin
    null;
  end;
  function doubled(x number) return number deterministic as
    n number := case when x > 0 then x else 0 end;
  begin
    for r in (select 1 one from dual) loop
      n := n + r.one;
    end loop;
    return n * 2;
  end;
select doubled(level) d from dual connect by level <= 3
/
select 'next' from dual;
@@@@
set serveroutput on
insert /*+ WITH_PLSQL */ into order_tiers (order_id, tier)
with function tier(p_amount number) return varchar2 is
  function band return number is begin return 1000; end;
begin
  update order_log
  set touched = sysdate;
  return case when p_amount > band then 'high' else 'low' end;
end;
select order_id, tier(amount) from orders;
select 'next' from dual;
@@@@
create or replace view customer_names_v as
with function initcap_name(s varchar2) return varchar2 is begin return initcap(s); end;
select initcap_name(name) name from customers
/
select /*+ WITH_PLSQL */ * from (with function one return number is begin return 1; end; select one from dual) x;
select 'next' from dual;
@@@@
with function one return number is begin null; return 1; end;
select one from dual;
select 'next' from dual;
