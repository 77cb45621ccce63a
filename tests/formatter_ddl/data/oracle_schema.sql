A schema-install script the way applications write one: a dozen related tables with keys,
checks, foreign keys with ON DELETE, defaults, virtual columns, storage clauses, partitioning,
index-organized, LOB, external and object tables and comments,
then the ALTER TABLE steps of an upgrade. Each case between lines "@@@@" must format whole, keep
every token and format to itself a second time.
@@@@
-- =========================================================================
--  Order management schema, version 3.2
-- =========================================================================
SET DEFINE OFF
PROMPT Creating tables

/* reference data */
CREATE TABLE currencies (
  code        CHAR(3 CHAR)       NOT NULL,
  name        VARCHAR2(40 CHAR)  NOT NULL,
  symbol      NVARCHAR2(5),
  decimals    NUMBER(1)          DEFAULT 2 NOT NULL CHECK (decimals BETWEEN 0 AND 4),
  CONSTRAINT currencies_pk PRIMARY KEY (code)
) TABLESPACE app_data;

CREATE TABLE countries (
  iso_code     CHAR(2)          CONSTRAINT countries_pk PRIMARY KEY,
  name         VARCHAR2(80)     NOT NULL UNIQUE,
  currency     CHAR(3)          REFERENCES currencies (code),
  eu_member    CHAR(1)          DEFAULT 'N' NOT NULL CONSTRAINT countries_eu_ck CHECK (eu_member IN ('Y', 'N'))
);

CREATE TABLE customers (
  customer_id   NUMBER(10)                     NOT NULL,
  first_name    VARCHAR2(50),
  last_name     VARCHAR2(50)                   NOT NULL,
  full_name     VARCHAR2(101) GENERATED ALWAYS AS (first_name || ' ' || last_name) VIRTUAL,
  email         VARCHAR2(254),
  country       CHAR(2),
  created_at    TIMESTAMP(6) WITH TIME ZONE    DEFAULT systimestamp NOT NULL,
  credit_limit  NUMBER(12,2)                   DEFAULT 0,
  status        VARCHAR2(10)                   DEFAULT 'ACTIVE',
  CONSTRAINT customers_pk PRIMARY KEY (customer_id) USING INDEX TABLESPACE app_index,
  CONSTRAINT customers_email_uk UNIQUE (email),
  CONSTRAINT customers_country_fk FOREIGN KEY (country) REFERENCES countries (iso_code),
  CONSTRAINT customers_status_ck CHECK (status IN ('ACTIVE', 'BLOCKED', 'CLOSED')) ENABLE VALIDATE,
  CONSTRAINT customers_limit_ck CHECK (credit_limit >= 0) DEFERRABLE INITIALLY DEFERRED
)
TABLESPACE app_data
PCTFREE 10 INITRANS 2
STORAGE (INITIAL 64K NEXT 1M MAXEXTENTS UNLIMITED)
LOGGING;
@@@@
create table addresses
( address_id number(10) not null
, customer_id number(10) not null
, kind varchar2(8) default 'BILLING' not null
, line1 varchar2(100) not null
, line2 varchar2(100)
, city varchar2(60) not null
, postcode varchar2(12)
, country char(2) not null
, constraint addresses_pk primary key (address_id)
, constraint addresses_customer_fk foreign key (customer_id) references customers (customer_id) on delete cascade
, constraint addresses_country_fk foreign key (country) references countries (iso_code)
, constraint addresses_kind_ck check (kind in ('BILLING', 'SHIPPING'))
);

create table products (
  product_id number(10) primary key,
  sku varchar2(30) not null unique,
  description varchar2(4000),
  unit_price number(12,2) not null check (unit_price >= 0),
  vat_rate number(4,2) default 20 not null,
  gross_price as (round(unit_price * (1 + vat_rate / 100), 2)) virtual,
  discontinued date,
  picture blob,
  notes clob
) pctfree 5 nologging compress;

create table price_history (
  product_id number(10) not null references products on delete cascade,
  valid_from date default trunc(sysdate) not null,
  valid_to date,
  unit_price number(12,2) not null,
  constraint price_history_pk primary key (product_id, valid_from),
  constraint price_history_range_ck check (valid_to is null or valid_to > valid_from)
);
@@@@
CREATE TABLE orders (
  order_id       NUMBER(12)    NOT NULL,
  customer_id    NUMBER(10)    NOT NULL,
  ship_to        NUMBER(10),
  order_date     DATE          DEFAULT SYSDATE NOT NULL,
  currency       CHAR(3)       DEFAULT 'EUR' NOT NULL,
  status         VARCHAR2(12)  DEFAULT 'NEW',
  CONSTRAINT orders_pk PRIMARY KEY (order_id),
  CONSTRAINT orders_customer_fk FOREIGN KEY (customer_id) REFERENCES customers (customer_id),
  CONSTRAINT orders_ship_to_fk FOREIGN KEY (ship_to) REFERENCES addresses (address_id) ON DELETE SET NULL,
  CONSTRAINT orders_currency_fk FOREIGN KEY (currency) REFERENCES currencies (code)
);

CREATE TABLE order_lines (
  order_id    NUMBER(12)    NOT NULL,
  line_no     NUMBER(4)     NOT NULL,
  product_id  NUMBER(10)    NOT NULL,
  quantity    NUMBER(8,3)   DEFAULT 1 NOT NULL,
  unit_price  NUMBER(12,2)  NOT NULL,
  line_total  NUMBER(14,2)  GENERATED ALWAYS AS (quantity * unit_price),
  CONSTRAINT order_lines_pk PRIMARY KEY (order_id, line_no),
  CONSTRAINT order_lines_order_fk FOREIGN KEY (order_id) REFERENCES orders ON DELETE CASCADE,
  CONSTRAINT order_lines_product_fk FOREIGN KEY (product_id) REFERENCES products (product_id),
  CONSTRAINT order_lines_qty_ck CHECK (quantity > 0)
) STORAGE (INITIAL 10M NEXT 10M PCTINCREASE 0 FREELISTS 4 BUFFER_POOL KEEP);

CREATE TABLE payments (
  payment_id NUMBER(12) CONSTRAINT payments_pk PRIMARY KEY,
  order_id NUMBER(12) NOT NULL CONSTRAINT payments_order_fk REFERENCES orders (order_id) ON DELETE CASCADE,
  paid_at TIMESTAMP DEFAULT SYSTIMESTAMP,
  amount NUMBER(12,2) NOT NULL,
  method VARCHAR2(10) CHECK (method IN ('CARD', 'TRANSFER', 'CASH')),
  reference VARCHAR2(64) NULL
);
@@@@
-- stock and audit
CREATE TABLE warehouses (warehouse_id NUMBER(4) PRIMARY KEY, name VARCHAR2(40) NOT NULL, country CHAR(2) REFERENCES countries) CACHE;

CREATE TABLE stock (
  warehouse_id NUMBER(4) REFERENCES warehouses ON DELETE CASCADE,
  product_id NUMBER(10) REFERENCES products ON DELETE CASCADE,
  on_hand NUMBER(10) DEFAULT 0 NOT NULL,
  reserved NUMBER(10) DEFAULT 0 NOT NULL,
  available AS (on_hand - reserved),
  CONSTRAINT stock_pk PRIMARY KEY (warehouse_id, product_id),
  CONSTRAINT stock_reserved_ck CHECK (reserved <= on_hand) NOVALIDATE
) ORGANIZATION HEAP PCTFREE 20;

CREATE GLOBAL TEMPORARY TABLE order_import (
  line_text VARCHAR2(4000),
  line_no NUMBER
) ON COMMIT PRESERVE ROWS;

CREATE TABLE audit_log (
  id NUMBER(18) NOT NULL,
  happened_at TIMESTAMP DEFAULT systimestamp NOT NULL,
  who VARCHAR2(128) DEFAULT USER,
  what VARCHAR2(4000),
  CONSTRAINT audit_log_pk PRIMARY KEY (id) RELY DISABLE NOVALIDATE
) NOLOGGING PARALLEL 2;

CREATE TABLE orders_2023 AS SELECT * FROM orders WHERE order_date < DATE '2024-01-01';

CREATE TABLE order_totals (order_id, total)
AS SELECT order_id, SUM(line_total) FROM order_lines GROUP BY order_id;
@@@@
-- upgrade 3.2 -> 3.3
ALTER TABLE customers ADD (phone VARCHAR2(30), loyalty_points NUMBER(8) DEFAULT 0 NOT NULL);
ALTER TABLE customers MODIFY (email VARCHAR2(320) NOT NULL);
ALTER TABLE customers MODIFY status DEFAULT 'NEW';
ALTER TABLE customers DROP COLUMN fax;
ALTER TABLE customers DROP (pager, telex) CASCADE CONSTRAINTS;
ALTER TABLE customers RENAME COLUMN loyalty_points TO bonus_points;
ALTER TABLE orders ADD CONSTRAINT orders_status_ck CHECK (status IN ('NEW', 'PAID', 'SHIPPED', 'CANCELLED'));
ALTER TABLE orders ADD CONSTRAINT orders_ship_to_fk2 FOREIGN KEY (ship_to) REFERENCES addresses (address_id) ON DELETE SET NULL ENABLE NOVALIDATE;
ALTER TABLE orders DROP CONSTRAINT orders_ship_to_fk;
ALTER TABLE orders RENAME CONSTRAINT orders_ship_to_fk2 TO orders_ship_to_fk;
ALTER TABLE orders MODIFY CONSTRAINT orders_status_ck DISABLE;
ALTER TABLE order_lines DISABLE CONSTRAINT order_lines_qty_ck;
ALTER TABLE order_lines ENABLE NOVALIDATE CONSTRAINT order_lines_qty_ck;
ALTER TABLE price_history DROP PRIMARY KEY CASCADE;
ALTER TABLE price_history ADD PRIMARY KEY (product_id, valid_from);
ALTER TABLE stock ADD reorder_level NUMBER(10) DEFAULT 10 ADD CONSTRAINT stock_reorder_ck CHECK (reorder_level >= 0);
ALTER TABLE orders PCTFREE 15 STORAGE (NEXT 2M) LOGGING;
ALTER TABLE stock CACHE;
ALTER TABLE audit_log RENAME TO audit_log_old;
@@@@
-- sales history: partitioned, index-organized and LOB tables
CREATE TABLE sales (
  sale_id     NUMBER(18)     NOT NULL,
  sold_on     DATE           NOT NULL,
  region      VARCHAR2(2)    NOT NULL,
  customer_id NUMBER(10)     REFERENCES customers ON DELETE SET NULL,
  amount      NUMBER(14,2)   DEFAULT 0 NOT NULL,
  CONSTRAINT sales_pk PRIMARY KEY (sale_id, sold_on) USING INDEX LOCAL_SALES_PK_IX
)
TABLESPACE sales_data
PARTITION BY RANGE (sold_on) INTERVAL (NUMTOYMINTERVAL(1, 'MONTH'))
(
  PARTITION sales_2022 VALUES LESS THAN (DATE '2023-01-01') TABLESPACE sales_old COMPRESS,
  PARTITION sales_2023 VALUES LESS THAN (TO_DATE('2024-01-01', 'YYYY-MM-DD')),
  PARTITION sales_max  VALUES LESS THAN (MAXVALUE)
)
ENABLE ROW MOVEMENT;

CREATE TABLE sales_by_region (
  sale_id NUMBER(18),
  region  VARCHAR2(2),
  shop_id NUMBER(6)
)
PARTITION BY LIST (region)
SUBPARTITION BY HASH (shop_id) SUBPARTITIONS 4
(
  PARTITION europe VALUES ('DE', 'FR', 'IT') TABLESPACE eu_data,
  PARTITION america VALUES ('US', 'CA'),
  PARTITION others VALUES (DEFAULT)
);

CREATE TABLE sales_lines (line_id NUMBER, product_id NUMBER)
PARTITION BY HASH (product_id) PARTITIONS 8 STORE IN (ts1, ts2);

CREATE TABLE daily_rates (
  currency CHAR(3),
  rate_day DATE,
  rate NUMBER(18,8),
  CONSTRAINT daily_rates_pk PRIMARY KEY (currency, rate_day)
    USING INDEX (CREATE UNIQUE INDEX daily_rates_pk_ix ON daily_rates (currency, rate_day DESC) TABLESPACE app_idx)
)
ORGANIZATION INDEX TABLESPACE app_idx
PCTTHRESHOLD 20
INCLUDING rate OVERFLOW TABLESPACE app_data;

CREATE TABLE product_docs (
  product_id NUMBER(10) CONSTRAINT product_docs_fk REFERENCES products ON DELETE CASCADE,
  manual     CLOB,
  photo      BLOB
)
TABLESPACE app_data
LOB (manual) STORE AS SECUREFILE product_manual_seg (TABLESPACE app_lobs ENABLE STORAGE IN ROW CHUNK 8192 CACHE)
LOB (photo) STORE AS (DISABLE STORAGE IN ROW NOCACHE NOLOGGING STORAGE (INITIAL 1M));

-- nightly feed read straight from the file system
CREATE TABLE price_feed (
  product_code VARCHAR2(20),
  price        NUMBER(12,2),
  valid_from   DATE
)
ORGANIZATION EXTERNAL (
  TYPE oracle_loader
  DEFAULT DIRECTORY feed_dir
  ACCESS PARAMETERS (
    RECORDS DELIMITED BY NEWLINE
    BADFILE 'price_feed.bad'
    FIELDS TERMINATED BY ';' OPTIONALLY ENCLOSED BY '"'
    (product_code, price, valid_from DATE 'YYYY-MM-DD')
  )
  LOCATION ('prices_eu.csv', feed_dir:'prices_us.csv')
)
REJECT LIMIT UNLIMITED;

CREATE TABLE emp_cluster_rows (dept_id NUMBER(4), emp_id NUMBER(6)) CLUSTER dept_cluster (dept_id);

CREATE TABLE archived_orders (order_id NUMBER(12), payload VARCHAR2(4000)) COMPRESS FOR ALL OPERATIONS;

CREATE TABLE addresses_obj OF address_t (CONSTRAINT addresses_obj_pk PRIMARY KEY (address_id)) TABLESPACE app_data;
@@@@
-- upgrade 3.3 -> 3.4: partition maintenance and clean-up
ALTER TABLE sales SPLIT PARTITION sales_max AT (DATE '2025-01-01') INTO (PARTITION sales_2024, PARTITION sales_max) UPDATE GLOBAL INDEXES;
ALTER TABLE sales ADD PARTITION sales_2025 VALUES LESS THAN (DATE '2026-01-01') TABLESPACE sales_data;
ALTER TABLE sales DROP PARTITION sales_2022 UPDATE INDEXES;
ALTER TABLE sales TRUNCATE PARTITION sales_2023 REUSE STORAGE;
ALTER TABLE sales RENAME PARTITION sales_2024 TO sales_y2024;
ALTER TABLE sales MOVE PARTITION sales_2023 TABLESPACE sales_old COMPRESS UPDATE INDEXES;
ALTER TABLE sales EXCHANGE PARTITION sales_2023 WITH TABLE sales_2023_stage INCLUDING INDEXES WITHOUT VALIDATION;
ALTER TABLE sales_by_region MERGE PARTITIONS america, others INTO PARTITION rest_of_world;
ALTER TABLE sales_lines COALESCE PARTITION;
ALTER TABLE sales MODIFY PARTITION sales_2023 NOLOGGING;
ALTER TABLE orders MOVE ONLINE TABLESPACE app_data;
ALTER TABLE customers SET UNUSED COLUMN legacy_code CASCADE CONSTRAINTS;
ALTER TABLE customers SET UNUSED (old_phone, old_fax);
ALTER TABLE customers DROP UNUSED COLUMNS CHECKPOINT 500;
ALTER TABLE customers DROP COLUMNS CONTINUE;
ALTER TABLE products DROP COLUMN obsolete_flag CASCADE CONSTRAINTS INVALIDATE CHECKPOINT 1000;
ALTER TABLE sales DISABLE ROW MOVEMENT;
ALTER TABLE orders ENABLE TABLE LOCK;
ALTER TABLE audit_log_old NOMONITORING;
@@@@
-- upgrade 3.4 -> 3.5: keys rebuilt on their own indexes, constraints switched for a bulk load
CREATE TABLE shipments (
  shipment_id   NUMBER(12)   CONSTRAINT shipments_pk PRIMARY KEY
                             USING INDEX (CREATE UNIQUE INDEX shipments_pk_ix ON shipments (shipment_id) TABLESPACE app_idx),
  order_id      NUMBER(12)   NOT NULL
                             CONSTRAINT shipments_order_fk REFERENCES orders (order_id) ON DELETE CASCADE
                             DEFERRABLE INITIALLY DEFERRED,
  carrier_code  VARCHAR2(10) CONSTRAINT shipments_carrier_ck CHECK (carrier_code = UPPER(carrier_code)) NOT DEFERRABLE,
  tracking_no   VARCHAR2(40),
  shipped_at    DATE         DEFAULT SYSDATE NOT NULL,
  CONSTRAINT shipments_tracking_uk UNIQUE (carrier_code, tracking_no)
    USING INDEX TABLESPACE app_idx PCTFREE 5 ENABLE NOVALIDATE,
  CONSTRAINT shipments_customer_fk FOREIGN KEY (order_id) REFERENCES orders (order_id) ON DELETE SET NULL RELY DISABLE NOVALIDATE
);
ALTER TABLE shipments ADD CONSTRAINT shipments_date_ck CHECK (shipped_at > DATE '2000-01-01') EXCEPTIONS INTO load_errors;
ALTER TABLE shipments MODIFY CONSTRAINT shipments_order_fk RELY ENABLE NOVALIDATE;
ALTER TABLE order_lines DROP PRIMARY KEY KEEP INDEX;
ALTER TABLE order_lines DROP UNIQUE (order_id, line_no) CASCADE DROP INDEX;
ALTER TABLE order_lines ADD CONSTRAINT order_lines_pk PRIMARY KEY (order_id, line_no) USING INDEX order_lines_pk_ix;
ALTER TABLE shipments DISABLE NOVALIDATE CONSTRAINT shipments_order_fk DISABLE ALL TRIGGERS;
ALTER TABLE shipments ENABLE VALIDATE PRIMARY KEY USING INDEX shipments_pk_ix EXCEPTIONS INTO load_errors ENABLE ALL TRIGGERS;
ALTER TABLE shipments DROP COLUMN tracking_no ENABLE ROW MOVEMENT;
ALTER TABLE shipments CACHE DISABLE TABLE LOCK;
@@@@
-- upgrade 3.5 -> 3.6: surrogate keys from identity columns, a hidden audit column, an archive
-- table as the database's own export writes it, maintenance for the archive
CREATE TABLE invoices (
  invoice_id   NUMBER GENERATED ALWAYS AS IDENTITY (START WITH 1000 INCREMENT BY 1 CACHE 50 NOCYCLE)
               CONSTRAINT invoices_pk PRIMARY KEY,
  order_id     NUMBER(12) NOT NULL CONSTRAINT invoices_order_fk REFERENCES orders (order_id) ON DELETE CASCADE,
  amount       NUMBER(12,2) DEFAULT ON NULL 0 NOT NULL,
  issued_by    VARCHAR2(30) INVISIBLE DEFAULT USER,
  batch_no     NUMBER GENERATED BY DEFAULT ON NULL AS IDENTITY
);
CREATE TABLE "APP"."INVOICES_ARCHIVE" ("INVOICE_ID" NUMBER NOT NULL ENABLE, "AMOUNT" NUMBER(12,2))
  SEGMENT CREATION DEFERRED PCTFREE 10 PCTUSED 40 INITRANS 1 MAXTRANS 255 NOCOMPRESS LOGGING
  STORAGE(INITIAL 65536 NEXT 1048576 MINEXTENTS 1 MAXEXTENTS 2147483645 BUFFER_POOL DEFAULT)
  TABLESPACE "APP_DATA";
ALTER TABLE invoices MODIFY (batch_no GENERATED BY DEFAULT AS IDENTITY (START WITH LIMIT VALUE));
ALTER TABLE invoices_archive MOVE ONLINE TABLESPACE app_hist UPDATE INDEXES;
ALTER TABLE invoices_archive READ ONLY;
ALTER TABLE invoices_archive CACHE NOPARALLEL PCTFREE 5 NOLOGGING;
