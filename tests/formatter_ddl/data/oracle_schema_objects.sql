The second half of the schema-install script: the sequences, indexes, views, synonyms, grants,
comments and materialized views an application creates over its tables, then the clean-up of a
test run. Each case between lines "@@@@" must format whole, keep every token and format to
itself a second time.
@@@@
-- =========================================================================
--  Sequences
-- =========================================================================
PROMPT Creating sequences

CREATE SEQUENCE customers_seq START WITH 1000 INCREMENT BY 1 NOCACHE NOCYCLE;
CREATE SEQUENCE orders_seq
  START WITH 1
  INCREMENT BY 1
  MAXVALUE 9999999999
  CACHE 50
  ORDER;
create sequence app.audit_seq minvalue -1000 start with -1000 increment by -1 nomaxvalue;
CREATE SEQUENCE payments_seq;
@@@@
-- Indexes: plain, unique, composite, function-based, bitmap and partitioned
CREATE INDEX customers_name_ix ON customers (last_name, first_name) TABLESPACE app_index;
CREATE UNIQUE INDEX customers_email_uk2 ON customers (LOWER(email));
create index orders_customer_ix on orders (customer_id, order_date desc)
  tablespace app_index pctfree 10 initrans 4 storage (initial 1M next 1M) nologging;
CREATE BITMAP INDEX orders_status_bx ON orders (status) LOCAL COMPRESS;
CREATE INDEX order_lines_product_ix ON order_lines (product_id)
  LOCAL (PARTITION ol_2023 TABLESPACE idx_2023,
         PARTITION ol_2024 TABLESPACE idx_2024,
         PARTITION ol_max)
  PARALLEL 4;
CREATE INDEX payments_paid_ix ON payments (paid_at)
  GLOBAL PARTITION BY RANGE (paid_at)
  (PARTITION p_max VALUES LESS THAN (MAXVALUE) TABLESPACE app_index)
  ONLINE;
CREATE INDEX audit_log_text_ix ON audit_log (details) INDEXTYPE IS ctxsys.context PARAMETERS ('sync (on commit)');
create index stock_wh_ix on stock (warehouse_id) reverse invisible;
@@@@
/* views for the reporting tool */
CREATE OR REPLACE VIEW customer_orders_v (customer_id, full_name, order_count, last_order) AS
  SELECT c.customer_id, c.full_name, COUNT(o.order_id), MAX(o.order_date)
  FROM customers c LEFT JOIN orders o ON o.customer_id = c.customer_id
  GROUP BY c.customer_id, c.full_name;

create or replace force view open_orders_v as
select o.order_id, o.order_date, o.status, sum(l.quantity * l.unit_price) as amount
  from orders o
  join order_lines l on l.order_id = o.order_id
 where o.status in ('NEW', 'PAID') -- not shipped yet
 group by o.order_id, o.order_date, o.status
with read only;

CREATE VIEW eu_customers_v AS
  SELECT * FROM customers WHERE country IN (SELECT iso_code FROM countries WHERE eu_member = 'Y')
  WITH CHECK OPTION CONSTRAINT eu_customers_ck;

CREATE OR REPLACE VIEW stock_levels_v (warehouse, product, on_hand CONSTRAINT stock_levels_pk PRIMARY KEY RELY DISABLE NOVALIDATE) AS
  WITH totals AS (SELECT warehouse_id, product_id, SUM(quantity) qty FROM stock GROUP BY warehouse_id, product_id)
  SELECT w.name, p.name, t.qty FROM totals t, warehouses w, products p
  WHERE t.warehouse_id = w.warehouse_id AND t.product_id = p.product_id;
@@@@
-- Synonyms and grants for the application users
CREATE PUBLIC SYNONYM customers FOR app.customers;
CREATE OR REPLACE SYNONYM rpt_orders FOR app.open_orders_v;
create or replace public synonym remote_rates for fx.rates@fx_link;

GRANT SELECT, INSERT, UPDATE ON customers TO app_user;
GRANT SELECT ON open_orders_v TO reporting WITH GRANT OPTION;
GRANT EXECUTE ON app.audit_pkg TO PUBLIC;
REVOKE DELETE ON payments FROM app_user;
@@@@
COMMENT ON TABLE customers IS 'People and companies that order';
COMMENT ON COLUMN customers.full_name IS 'First and last name, kept by the database';
comment on column orders.status is 'NEW, PAID, SHIPPED or CANCELLED';
COMMENT ON TABLE order_lines IS '';
COMMENT ON MATERIALIZED VIEW sales_by_region_mv IS 'Refreshed after every commit';
@@@@
-- Materialized views for the dashboards
CREATE MATERIALIZED VIEW LOG ON orders
  TABLESPACE app_data
  WITH ROWID, SEQUENCE (order_id, customer_id, status)
  INCLUDING NEW VALUES;

CREATE MATERIALIZED VIEW LOG ON order_lines WITH PRIMARY KEY, ROWID EXCLUDING NEW VALUES;

CREATE MATERIALIZED VIEW sales_by_region_mv
  TABLESPACE app_data
  BUILD IMMEDIATE
  REFRESH FAST ON COMMIT
  ENABLE QUERY REWRITE
AS
  SELECT c.country, COUNT(*) cnt, SUM(l.quantity * l.unit_price) amount
  FROM orders o, order_lines l, customers c
  WHERE l.order_id = o.order_id AND c.customer_id = o.customer_id
  GROUP BY c.country;

create materialized view daily_totals_mv
  nocache parallel 2 build deferred
  refresh complete start with sysdate next trunc(sysdate) + 1
  as select trunc(order_date) day, count(*) orders from orders group by trunc(order_date);
@@@@
-- Reporting objects of release 3.5
SET TRANSACTION READ WRITE NAME 'reporting 3.5';
CREATE MATERIALIZED VIEW shipments_mv
  USING INDEX shipments_mv_ix
  REFRESH FAST ON DEMAND
AS
  SELECT s.shipment_id, s.order_id, s.carrier_code FROM shipments s;
CREATE MATERIALIZED VIEW carriers_mv
  USING INDEX (CREATE UNIQUE INDEX carriers_mv_ix ON carriers_mv (carrier_code))
  NEVER REFRESH
AS
  SELECT DISTINCT carrier_code FROM shipments;
CREATE INDEX shipments_hash_ix ON shipments (order_id)
  GLOBAL PARTITION BY HASH (order_id)
  (PARTITION sh_p1 TABLESPACE app_idx COMPRESS FOR ALL OPERATIONS, PARTITION sh_p2 TABLESPACE app_idx);
SET ROLE ALL;
COMMIT;
@@@@
-- Clean-up of a test run
LOCK TABLE orders, order_lines IN EXCLUSIVE MODE NOWAIT;
TRUNCATE TABLE order_lines;
TRUNCATE TABLE orders PRESERVE MATERIALIZED VIEW LOG REUSE STORAGE;
DROP MATERIALIZED VIEW daily_totals_mv;
DROP VIEW stock_levels_v;
DROP VIEW open_orders_v CASCADE CONSTRAINTS;
DROP INDEX stock_wh_ix;
DROP INDEX audit_log_text_ix FORCE;
DROP SEQUENCE payments_seq;
DROP TABLE audit_log PURGE;
DROP TABLE orders_2023 CASCADE CONSTRAINTS PURGE;
COMMIT;
