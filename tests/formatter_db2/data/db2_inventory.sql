-- An inventory application on DB2 LUW, written by hand: its schema script (with the command
-- line processor's maintenance commands), its queries and data changes, and its routines.
@@@@
-- inventory schema for DB2 LUW
create bufferpool bp_inv16k immediate size 2000 pagesize 16k;
create tablespace ts_inv_data pagesize 16k managed by automatic storage bufferpool bp_inv16k;
create schema inv authorization invadm;
set current schema = inv;

create table inv.item (
  item_id       integer not null generated always as identity (start with 1 increment by 1 cache 20),
  sku           varchar(40) not null,
  description   varchar(400),
  unit_cost     decimal(12,4) not null default 0,
  created_ts    timestamp not null default current timestamp,
  updated_ts    timestamp not null generated always for each row on update as row change timestamp,
  status        char(1) not null default 'A',
  constraint pk_item primary key (item_id),
  constraint uq_item_sku unique (sku),
  constraint ck_item_status check (status in ('A', 'D'))
) in ts_inv_data index in ts_inv_idx
  compress yes adaptive
  organize by row;

create table inv.stock (
  item_id     integer not null,
  warehouse   char(4) not null,
  qty_on_hand decimal(12,3) not null default 0,
  primary key (item_id, warehouse),
  foreign key fk_stock_item (item_id) references inv.item (item_id) on delete restrict
) in ts_inv_data
  partition by range (warehouse) (starting 'A000' ending 'M999', starting 'N000' ending 'ZZZZ');

create index inv.ix_item_desc on inv.item (description asc) allow reverse scans collect statistics;
create unique index inv.ux_stock on inv.stock (warehouse, item_id) include (qty_on_hand);
create view inv.v_low_stock as
  select i.sku, s.warehouse, s.qty_on_hand
    from inv.item i join inv.stock s on s.item_id = i.item_id
   where s.qty_on_hand < 10
  with check option;
create sequence inv.seq_order as bigint start with 1000 increment by 1 no maxvalue no cycle cache 50;
alter table inv.item add column weight_kg decimal(8,3);
alter table inv.item alter column description set data type varchar(1000);
alter table inv.stock add constraint ck_qty check (qty_on_hand >= 0);
comment on table inv.item is 'Items kept in stock';
grant select, insert, update on table inv.item to role inv_writer;
revoke delete on table inv.stock from user batchusr;
runstats on table inv.item with distribution and detailed indexes all;
reorg table inv.stock;
call sysproc.admin_cmd('runstats on table inv.stock with distribution');
@@@@
select warehouse, sku, qty_on_hand,
       rank() over (partition by warehouse order by qty_on_hand desc) as rnk,
       sum(qty_on_hand) over (partition by warehouse) as wh_total,
       avg(qty_on_hand) over (order by sku rows between 2 preceding and current row) as moving_avg
  from inv.v_low_stock
 order by warehouse, rnk
 fetch first 50 rows only
 with ur;

select i.sku, coalesce(sum(s.qty_on_hand), 0) as total
  from inv.item i left outer join inv.stock s on s.item_id = i.item_id
 where i.created_ts > current timestamp - 30 days
 group by rollup (i.sku)
 optimize for 20 rows
 for read only with cs;

merge into inv.stock as t
using (select item_id, warehouse, sum(qty) as qty from inv.receipt where posted = 'N' group by item_id, warehouse) as r
   on t.item_id = r.item_id and t.warehouse = r.warehouse
 when matched then update set t.qty_on_hand = t.qty_on_hand + r.qty
 when not matched then insert (item_id, warehouse, qty_on_hand) values (r.item_id, r.warehouse, r.qty)
 else ignore;

update inv.item set unit_cost = unit_cost * 1.05 where status = 'A' and sku like 'HW-%';
delete from inv.stock where qty_on_hand = 0 and warehouse not in (select code from inv.warehouse where active = 'Y');
insert into inv.item (sku, description, unit_cost) values ('HW-0001', 'Hammer', 12.5), ('HW-0002', 'Wrench', 8.75);
select * from final table (insert into inv.item (sku, unit_cost) values ('HW-0003', 3.2));
values current date;
with recursive_bom (parent_id, child_id, lvl) as (
  select parent_id, child_id, 1 from inv.bom where parent_id = 100
  union all
  select b.parent_id, b.child_id, r.lvl + 1 from inv.bom b, recursive_bom r where b.parent_id = r.child_id and r.lvl < 10
)
select * from recursive_bom;
commit;

@@@@
create or replace procedure inv.adjust_stock (in p_item_id integer, in p_wh char(4), in p_delta decimal(12,3), out p_new_qty decimal(12,3))
language sql
specific inv_adjust_stock
begin
  declare v_qty decimal(12,3) default 0;
  declare sqlstate char(5) default '00000';
  declare c_not_found condition for sqlstate '02000';
  declare exit handler for sqlexception
    begin
      rollback;
      resignal;
    end;
  select qty_on_hand into v_qty from inv.stock where item_id = p_item_id and warehouse = p_wh;
  if v_qty + p_delta < 0 then
    signal sqlstate '75001' set message_text = 'stock would go negative';
  elseif p_delta = 0 then
    set p_new_qty = v_qty;
    return;
  else
    update inv.stock set qty_on_hand = qty_on_hand + p_delta where item_id = p_item_id and warehouse = p_wh;
  end if;
  set p_new_qty = v_qty + p_delta;
end@

create or replace function inv.item_value (p_item_id integer)
returns decimal(16,2)
language sql
reads sql data
deterministic
begin atomic
  declare v_total decimal(16,2);
  set v_total = (select sum(s.qty_on_hand * i.unit_cost) from inv.stock s join inv.item i on i.item_id = s.item_id where i.item_id = p_item_id);
  return coalesce(v_total, 0);
end@

create trigger inv.trg_stock_audit
after update of qty_on_hand on inv.stock
referencing old as o new as n
for each row mode db2sql
when (o.qty_on_hand <> n.qty_on_hand)
begin atomic
  insert into inv.stock_audit (item_id, warehouse, old_qty, new_qty, changed_ts)
  values (n.item_id, n.warehouse, o.qty_on_hand, n.qty_on_hand, current timestamp);
end@

create procedure inv.purge_old (in p_days integer)
language sql
begin
  declare v_done integer default 0;
  declare v_id integer;
  declare c1 cursor with hold for select item_id from inv.item where status = 'D' and updated_ts < current timestamp - p_days days;
  declare continue handler for not found set v_done = 1;
  open c1;
  fetch_loop: loop
    fetch c1 into v_id;
    if v_done = 1 then
      leave fetch_loop;
    end if;
    delete from inv.stock where item_id = v_id;
  end loop fetch_loop;
  close c1;
  for v as select sku from inv.item where status = 'D' do
    call inv.log_msg('purged ' || v.sku);
  end for;
  while v_done < 3 do
    set v_done = v_done + 1;
  end while;
end@
