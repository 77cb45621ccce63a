-- An order-entry application on DB2: its schema script, data loads, reports and maintenance, the
-- way the install and batch scripts are written. Each case is one text.
@@@@
CREATE TABLE app.customer (
  cust_id INTEGER NOT NULL GENERATED ALWAYS AS IDENTITY (START WITH 1000, INCREMENT BY 1, NO CACHE),
  name VARCHAR(80) NOT NULL,
  email VARCHAR(254),
  credit DECIMAL(11,2) NOT NULL WITH DEFAULT 0,
  created TIMESTAMP NOT NULL WITH DEFAULT CURRENT TIMESTAMP,
  notes CLOB(1M),
  CONSTRAINT pk_customer PRIMARY KEY (cust_id),
  CONSTRAINT uq_customer_email UNIQUE (email),
  CONSTRAINT ck_credit CHECK (credit >= 0)
) IN app_data INDEX IN app_index;
CREATE TABLE app.orders (
  order_id BIGINT NOT NULL PRIMARY KEY,
  cust_id INTEGER NOT NULL REFERENCES app.customer (cust_id) ON DELETE CASCADE,
  status CHAR(1) NOT NULL DEFAULT 'N',
  total DECIMAL(13,2),
  ordered DATE NOT NULL,
  payload VARCHAR(200) FOR BIT DATA
) IN app_data COMPRESS YES;
CREATE UNIQUE INDEX app.ix_orders_cust ON app.orders (cust_id ASC, ordered DESC) INCLUDE (total) ALLOW REVERSE SCANS;
CREATE INDEX app.ix_orders_status ON app.orders (status);
CREATE VIEW app.open_orders (order_id, cust_id, total) AS SELECT order_id, cust_id, total FROM app.orders WHERE status = 'N' WITH CHECK OPTION;
@@@@
INSERT INTO app.customer (name, email, credit) VALUES ('Ann Lee', 'ann@example.com', 500.00), ('Bob O''Neil', NULL, 0);
INSERT INTO app.orders (order_id, cust_id, status, total, ordered) VALUES (1, 1000, 'N', 99.95, CURRENT DATE);
INSERT INTO app.orders (order_id, cust_id, status, total, ordered) SELECT order_id + 1000, cust_id, 'N', total, ordered + 1 DAY FROM app.orders WHERE status = 'C';
UPDATE app.customer SET credit = credit - 99.95, email = LOWER(email) WHERE cust_id = :custId WITH RS;
UPDATE app.orders o SET (status, total) = (SELECT 'P', SUM(total) FROM app.orders WHERE cust_id = o.cust_id) WHERE o.order_id = 1;
DELETE FROM app.orders WHERE status = 'X' AND ordered < CURRENT DATE - 90 DAYS;
COMMIT;
@@@@
SELECT c.cust_id, c.name, COUNT(*) AS orders, SUM(o.total) AS revenue
FROM app.customer c
  JOIN app.orders o ON o.cust_id = c.cust_id
WHERE o.ordered BETWEEN CURRENT DATE - 1 YEAR AND CURRENT DATE
  AND c.email IS NOT NULL
GROUP BY c.cust_id, c.name
HAVING SUM(o.total) > 1000
ORDER BY revenue DESC NULLS LAST
FETCH FIRST 20 ROWS ONLY
OPTIMIZE FOR 20 ROWS
WITH UR;
@@@@
WITH monthly (cust_id, month, total) AS (
  SELECT cust_id, MONTH(ordered), SUM(total) FROM app.orders GROUP BY cust_id, MONTH(ordered)
)
SELECT m.cust_id, m.month, m.total,
       RANK() OVER (PARTITION BY m.month ORDER BY m.total DESC) AS rnk,
       SUM(m.total) OVER (PARTITION BY m.cust_id ORDER BY m.month ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS running
FROM monthly m
WHERE m.total > (SELECT AVG(total) FROM monthly)
ORDER BY m.month, rnk;
@@@@
SELECT cust_id, name FROM app.customer WHERE cust_id IN (SELECT cust_id FROM app.orders WHERE status = 'N')
UNION
SELECT cust_id, name FROM app.customer WHERE credit > 1000
EXCEPT ALL
SELECT cust_id, name FROM app.customer WHERE name LIKE 'Test%' ESCAPE '\'
ORDER BY 2;
SELECT order_id, CASE status WHEN 'N' THEN 'new' WHEN 'P' THEN 'paid' ELSE 'other' END AS state,
       COALESCE(total, 0) AS total, CAST(ordered AS CHAR(10)) AS day
FROM app.orders
WHERE NOT EXISTS (SELECT 1 FROM app.customer c WHERE c.cust_id = app.orders.cust_id AND c.credit < 0)
FOR READ ONLY;
VALUES CURRENT TIMESTAMP, CURRENT SCHEMA;
SELECT * FROM app.orders FOR UPDATE OF status, total WITH RS USE AND KEEP UPDATE LOCKS;
@@@@
--#SET TERMINATOR @
CREATE PROCEDURE app.close_orders (IN p_days INTEGER)
LANGUAGE SQL
BEGIN
  DECLARE v_count INTEGER DEFAULT 0;
  FOR r AS c1 CURSOR FOR SELECT order_id FROM app.orders WHERE status = 'P' DO
    UPDATE app.orders SET status = 'C' WHERE order_id = r.order_id;
    SET v_count = v_count + 1;
  END FOR;
END@
SELECT COUNT(*) FROM app.orders WHERE status = 'C'@
DROP TABLE app.orders_old@
@@@@
-- Release 2.3 schema changes.
ALTER TABLE app.customer ADD COLUMN phone VARCHAR(30) ADD COLUMN segment CHAR(1) NOT NULL WITH DEFAULT 'R';
ALTER TABLE app.customer ALTER COLUMN name SET DATA TYPE VARCHAR(120);
ALTER TABLE app.customer ALTER email SET NOT NULL;
ALTER TABLE app.orders ADD CONSTRAINT ck_status CHECK (status IN ('N', 'P', 'C', 'X'));
ALTER TABLE app.orders ADD CONSTRAINT fk_orders_customer FOREIGN KEY (cust_id) REFERENCES app.customer (cust_id) ON DELETE RESTRICT;
ALTER TABLE app.orders DROP CONSTRAINT ck_credit DROP COLUMN payload;
ALTER TABLE app.orders ALTER CHECK ck_status NOT ENFORCED ENABLE QUERY OPTIMIZATION;
ALTER TABLE app.orders RENAME COLUMN ordered TO ordered_on;
ALTER TABLE app.orders DATA CAPTURE CHANGES APPEND ON VOLATILE CARDINALITY;
ALTER TABLE app.order_log ACTIVATE NOT LOGGED INITIALLY WITH EMPTY TABLE;
DROP INDEX app.ix_orders_status;
DROP VIEW app.open_orders;
TRUNCATE TABLE app.order_log IMMEDIATE;
LOCK TABLE app.orders IN EXCLUSIVE MODE;
SAVEPOINT before_purge;
DELETE FROM app.orders WHERE status = 'X';
ROLLBACK WORK TO SAVEPOINT before_purge;
COMMIT WORK;
@@@@
MERGE INTO app.customer c
USING (SELECT cust_id, name, email FROM app.customer_stage WHERE batch_id = ?) s
ON c.cust_id = s.cust_id
WHEN MATCHED AND s.email IS NULL THEN
  DELETE
WHEN MATCHED THEN
  UPDATE SET name = s.name, email = s.email
WHEN NOT MATCHED THEN
  INSERT (name, email) VALUES (s.name, s.email)
ELSE IGNORE;
MERGE INTO app.orders o USING app.orders_in i ON o.order_id = i.order_id
WHEN NOT MATCHED THEN INSERT VALUES (i.order_id, i.cust_id, 'N', i.total, CURRENT DATE, NULL);
@@@@
-- Order intake: the keys the database gave, in the order the rows were sent.
SELECT order_id, ordered FROM FINAL TABLE (
  INSERT INTO app.orders (order_id, cust_id, status, total, ordered)
  VALUES (NEXT VALUE FOR app.order_seq, 1000, 'N', 12.50, CURRENT DATE)
) ORDER BY INPUT SEQUENCE;
SELECT COUNT(*) AS purged FROM OLD TABLE (DELETE FROM app.orders WHERE status = 'X' AND ordered < CURRENT DATE - 2 YEARS) AS d;
SELECT AVG(total) AS sample_avg FROM app.orders TABLESAMPLE BERNOULLI (5) REPEATABLE (2024) WHERE status = 'C' WITH UR;
SELECT l.line_no, l.item FROM TABLE (app.order_lines(1)) AS l;
SELECT order_id, old_total, total FROM FINAL TABLE (UPDATE app.orders INCLUDE (old_total DECIMAL(13,2)) SET total = total * 1.1, old_total = total WHERE status = 'N');
DELETE FROM app.order_log INCLUDE (purged_at TIMESTAMP) WHERE logged < CURRENT TIMESTAMP - 30 DAYS;
@@@@
-- Housekeeping on typed tables and views: the rows of one level, the whole hierarchy, a fullselect.
DELETE FROM ONLY (app.person) WHERE retired = 'Y';
DELETE FROM OUTER (app.person) p WHERE p.last_seen < CURRENT DATE - 5 YEARS;
UPDATE ONLY (app.person) SET status = 'A' WHERE person_id = ?;
DELETE FROM (SELECT * FROM app.order_log WHERE logged < CURRENT DATE - 90 DAYS ORDER BY logged FETCH FIRST 1000 ROWS ONLY);
SELECT COUNT(*) FROM OLD TABLE (DELETE FROM app.order_log INCLUDE (purge_batch INTEGER) purge_batch = 7 WHERE logged < CURRENT DATE);
SET CURRENT REFRESH AGE = 0;
SELECT COUNT(*) FROM app.order_summary;
@@@@
-- Price feed: a negative price is refused with the application's own error.
MERGE INTO app.price p
USING (SELECT item, price FROM app.price_feed WHERE feed_id = ?) f
ON p.item = f.item
WHEN MATCHED AND f.price < 0 THEN
  SIGNAL SQLSTATE '75001' SET MESSAGE_TEXT = 'Negative price in feed'
WHEN MATCHED THEN
  UPDATE SET price = f.price
WHEN NOT MATCHED AND f.price < 0 THEN
  SIGNAL SQLSTATE VALUE '75002'
WHEN NOT MATCHED THEN
  INSERT (item, price) VALUES (f.item, f.price)
ELSE IGNORE;
@@@@
-- Month-end reports: running totals, legacy joins kept from the old reports, and typed rows.
SELECT o.cust_id, o.ordered, SUM(o.total) OVER (PARTITION BY o.cust_id ROWS UNBOUNDED PRECEDING) AS running,
       AVG(o.total) OVER (ROWS BETWEEN 2 PRECEDING AND CURRENT ROW) AS smooth, o.order_id % 100 AS bucket
FROM app.orders o, app.customer c
WHERE o.cust_id (+) = c.cust_id AND o.status <> ALL ('X', 'D') AND o.total > ANY (10, 20) SELECTIVITY 0.2
ORDER BY o.cust_id, o.ordered;
SELECT p.name AS "Person".name FROM app.person AS app.p WHERE p.kind IS OF (ONLY employee) OR p.kind IS NOT OF (manager);
SELECT j.name, j.total FROM (app.customer c JOIN app.orders o ON o.cust_id = c.cust_id) AS j (name, total);
SELECT r.region, d.day FROM app.region r NATURAL JOIN app.sales_day d WHERE 2 ^ r.level < 64;
SELECT x.id, x.customer_name FROM app.inbox i, XMLTABLE('$m/message' PASSING i.body AS "m" COLUMNS id INTEGER PATH '@id', customer_name VARCHAR(80) PATH 'customer/name', received TIMESTAMP PATH 'received', pos FOR ORDINALITY) AS x;
CREATE INDEX app.ix_orders_day ON app.orders (ordered) PCTFREE 10 LEVEL2 PCTFREE 25 MINPCTUSED 5 ALLOW REVERSE SCANS;
@@@@
-- Views the install script replaces on every run, and the session's client information.
CREATE OR REPLACE VIEW app.v_open_totals (cust_id, total) AS SELECT cust_id, SUM(total) FROM app.orders WHERE status = 'N' GROUP BY cust_id WITH READ ONLY;
CREATE OR REPLACE FORCE VIEW app.v_pending AS SELECT o.order_id FROM app.orders o WHERE o.status = 'P' WITH CHECK OPTION CONSTRAINT ck_pending;
SELECT CLIENT APPLNAME, CURRENT CLIENT_USERID, CLIENT WRKSTNNAME, CURRENT SERVER FROM sysibm.sysdummy1;
