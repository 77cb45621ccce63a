-- A web store's schema, data loads, reports, routines and triggers, and the maintenance and
-- administration statements run between them.
@@@@
SET NAMES utf8mb4;
SET FOREIGN_KEY_CHECKS = 0;
CREATE DATABASE IF NOT EXISTS `shop` DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
USE `shop`;
DROP TABLE IF EXISTS `order_items`;
CREATE TABLE `customers` (
  `id` int unsigned NOT NULL AUTO_INCREMENT,
  `email` varchar(191) NOT NULL,
  `full_name` varchar(120) DEFAULT NULL,
  `status` enum('active','blocked','deleted') NOT NULL DEFAULT 'active',
  `prefs` json DEFAULT NULL,
  `created_at` timestamp NOT NULL DEFAULT CURRENT_TIMESTAMP,
  `updated_at` timestamp NULL DEFAULT NULL ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`),
  UNIQUE KEY `uk_customers_email` (`email`),
  KEY `idx_customers_status` (`status`, `created_at`)
) ENGINE=InnoDB AUTO_INCREMENT=1001 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci COMMENT='Registered customers';
CREATE TABLE `orders` (
  `id` bigint unsigned NOT NULL AUTO_INCREMENT,
  `customer_id` int unsigned NOT NULL,
  `total` decimal(12,2) NOT NULL DEFAULT '0.00',
  `placed_at` datetime NOT NULL,
  `note` text,
  PRIMARY KEY (`id`),
  KEY `fk_orders_customer` (`customer_id`),
  CONSTRAINT `fk_orders_customer` FOREIGN KEY (`customer_id`) REFERENCES `customers` (`id`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS order_items (
  order_id bigint unsigned NOT NULL,
  sku varchar(32) NOT NULL,
  qty smallint NOT NULL DEFAULT 1,
  unit_price decimal(10,2) NOT NULL,
  PRIMARY KEY (order_id, sku)
) ENGINE=InnoDB;
CREATE TABLE page_hits (
  hit_date date NOT NULL,
  page varchar(255) NOT NULL,
  hits int NOT NULL DEFAULT 0,
  PRIMARY KEY (hit_date, page)
) ENGINE=MyISAM DEFAULT CHARSET=latin1;
ALTER TABLE `orders` ADD COLUMN `shipped_at` datetime NULL AFTER `placed_at`, ADD INDEX `idx_orders_placed` (`placed_at`);
ALTER TABLE customers MODIFY COLUMN full_name varchar(200) NOT NULL DEFAULT '';
ALTER TABLE customers CHANGE COLUMN prefs preferences json NULL;
@@@@
ALTER TABLE orders DROP FOREIGN KEY fk_orders_customer;
ALTER TABLE order_items ENGINE = InnoDB;
CREATE INDEX idx_items_sku ON order_items (sku);
INSERT INTO customers (email, full_name) VALUES ('ann@example.com', 'Ann Lee'), ('bob@example.com', 'Bob O\'Neil');
INSERT INTO page_hits (hit_date, page, hits) VALUES (CURDATE(), '/home', 1)
  ON DUPLICATE KEY UPDATE hits = hits + 1;
INSERT INTO page_hits (hit_date, page, hits) VALUES (CURDATE(), '/cart', 1) AS new
  ON DUPLICATE KEY UPDATE hits = page_hits.hits + new.hits;
INSERT IGNORE INTO customers SET email = 'carl@example.com', full_name = 'Carl';
REPLACE INTO page_hits (hit_date, page, hits) VALUES ('2024-01-01', '/about', 5);
REPLACE INTO page_hits SELECT hit_date, page, SUM(hits) FROM page_hits_staging GROUP BY hit_date, page;
UPDATE orders o JOIN customers c ON c.id = o.customer_id SET o.note = CONCAT('VIP: ', c.full_name) WHERE c.status = 'active' AND o.total > 1000;
UPDATE customers SET status = 'blocked' WHERE id IN (SELECT customer_id FROM fraud_flags) ORDER BY id LIMIT 100;
DELETE FROM page_hits WHERE hit_date < DATE_SUB(CURDATE(), INTERVAL 90 DAY) LIMIT 10000;
@@@@
DELETE o, i FROM orders o JOIN order_items i ON i.order_id = o.id WHERE o.placed_at < '2015-01-01';
SELECT id, email FROM customers ORDER BY created_at DESC LIMIT 20;
SELECT id, email FROM customers ORDER BY id LIMIT 40, 20;
SELECT id, email FROM customers ORDER BY id LIMIT 20 OFFSET 40;
SELECT c.id, c.email, COUNT(o.id) AS orders, COALESCE(SUM(o.total), 0) AS spent
FROM customers c
LEFT JOIN orders o ON o.customer_id = c.id
GROUP BY c.id, c.email
HAVING spent > 500
ORDER BY spent DESC;
SELECT DATE_FORMAT(placed_at, '%Y-%m') AS month, SUM(total) AS revenue FROM orders GROUP BY month WITH ROLLUP;
SELECT id, JSON_EXTRACT(preferences, '$.lang') AS lang, preferences->>'$.theme' AS theme FROM customers WHERE JSON_CONTAINS(preferences, '"email"', '$.channels');
SELECT JSON_OBJECT('id', id, 'email', email) AS doc, JSON_ARRAYAGG(sku) AS skus FROM customers c JOIN orders o ON o.customer_id = c.id JOIN order_items i ON i.order_id = o.id GROUP BY c.id;
SELECT customer_id, placed_at, total,
       SUM(total) OVER (PARTITION BY customer_id ORDER BY placed_at) AS running,
       ROW_NUMBER() OVER w AS rn,
       LAG(total) OVER w AS prev_total
FROM orders
WINDOW w AS (PARTITION BY customer_id ORDER BY placed_at);
WITH RECURSIVE seq (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 30)
SELECT DATE_ADD('2024-01-01', INTERVAL n - 1 DAY) AS d FROM seq;
WITH monthly AS (SELECT customer_id, DATE_FORMAT(placed_at, '%Y-%m') m, SUM(total) t FROM orders GROUP BY 1, 2)
SELECT m, AVG(t) FROM monthly GROUP BY m;
SELECT SQL_CALC_FOUND_ROWS id FROM orders WHERE note LIKE '%gift%' LIMIT 10;
@@@@
SELECT FOUND_ROWS();
SELECT GROUP_CONCAT(DISTINCT sku ORDER BY sku SEPARATOR ';') FROM order_items WHERE order_id = 7;
SELECT id FROM orders FORCE INDEX (idx_orders_placed) WHERE placed_at BETWEEN '2024-01-01' AND '2024-01-31 23:59:59';
SELECT * FROM orders WHERE id = 10 FOR UPDATE;
SELECT IF(total > 100, 'big', 'small') AS size, IFNULL(note, '') AS note FROM orders;
SELECT CAST(total AS CHAR) AS t, CONVERT(note USING utf8mb4) AS n FROM orders;
SELECT @rank := @rank + 1 AS rnk, id FROM orders, (SELECT @rank := 0) r ORDER BY total DESC;
CREATE OR REPLACE VIEW v_customer_totals AS
SELECT c.id, c.email, SUM(o.total) AS total FROM customers c JOIN orders o ON o.customer_id = c.id GROUP BY c.id, c.email;
@@@@
DELIMITER $$
CREATE PROCEDURE close_stale_orders(IN p_days INT, OUT p_closed INT)
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_id BIGINT;
  DECLARE cur CURSOR FOR SELECT id FROM orders WHERE shipped_at IS NULL AND placed_at < NOW() - INTERVAL p_days DAY;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET p_closed = 0;
  START TRANSACTION;
  OPEN cur;
  read_loop: LOOP
    FETCH cur INTO v_id;
    IF v_done = 1 THEN
      LEAVE read_loop;
    END IF;
    UPDATE orders SET note = CONCAT_WS(' ', note, '[auto-closed]') WHERE id = v_id;
    SET p_closed = p_closed + 1;
  END LOOP;
  CLOSE cur;
  COMMIT;
END$$
CREATE FUNCTION order_band(p_total DECIMAL(12,2)) RETURNS VARCHAR(10)
DETERMINISTIC
BEGIN
  DECLARE v_band VARCHAR(10);
  CASE
    WHEN p_total >= 1000 THEN SET v_band = 'large';
    WHEN p_total >= 100 THEN SET v_band = 'medium';
    ELSE SET v_band = 'small';
  END CASE;
  RETURN v_band;
END$$
CREATE TRIGGER trg_orders_bi BEFORE INSERT ON orders
FOR EACH ROW
BEGIN
  IF NEW.total < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Order total cannot be negative';
  END IF;
  SET NEW.placed_at = IFNULL(NEW.placed_at, NOW());
END$$
CREATE TRIGGER trg_orders_au AFTER UPDATE ON orders FOR EACH ROW
BEGIN
  INSERT INTO order_audit (order_id, old_total, new_total, changed_at) VALUES (OLD.id, OLD.total, NEW.total, NOW());
END$$
DELIMITER ;
@@@@
CALL close_stale_orders(30, @closed);
SELECT @closed;
CREATE EVENT IF NOT EXISTS ev_purge_hits ON SCHEDULE EVERY 1 DAY DO DELETE FROM page_hits WHERE hit_date < CURDATE() - INTERVAL 1 YEAR;
PREPARE stmt FROM 'SELECT * FROM orders WHERE id = ?';
SET @oid = 5;
EXECUTE stmt USING @oid;
DEALLOCATE PREPARE stmt;
LOCK TABLES orders WRITE, customers READ;
UNLOCK TABLES;
TRUNCATE TABLE page_hits;
GRANT SELECT, INSERT ON shop.* TO 'app'@'%';
SHOW CREATE TABLE orders;
@@@@
EXPLAIN SELECT * FROM orders WHERE customer_id = 3;
SET FOREIGN_KEY_CHECKS = 1;
@@@@
CREATE TABLE IF NOT EXISTS `audit_log` (
  `id` bigint NOT NULL AUTO_INCREMENT,
  `entity` varchar(64) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  `payload` json NOT NULL,
  `amount` decimal(10,2) GENERATED ALWAYS AS (json_unquote(json_extract(`payload`, '$.amount'))) STORED,
  `created` datetime(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3),
  PRIMARY KEY (`id`),
  FULLTEXT KEY `ft_entity` (`entity`),
  KEY `idx_created` (`created`) USING BTREE
) ENGINE=InnoDB ROW_FORMAT=DYNAMIC;
CREATE TABLE events_2024 (
  id int NOT NULL,
  happened date NOT NULL,
  PRIMARY KEY (id, happened)
) PARTITION BY RANGE (YEAR(happened)) (
  PARTITION p2023 VALUES LESS THAN (2024),
  PARTITION p2024 VALUES LESS THAN (2025),
  PARTITION pmax VALUES LESS THAN MAXVALUE
);
CREATE TABLE customers_copy LIKE customers;
CREATE TABLE top_customers AS SELECT id, email FROM customers WHERE status = 'active';
CREATE TEMPORARY TABLE tmp_ids (id int PRIMARY KEY) ENGINE=MEMORY;
ALTER TABLE orders ADD CONSTRAINT chk_total CHECK (total >= 0);
ALTER TABLE orders RENAME INDEX idx_orders_placed TO idx_placed;
ALTER TABLE orders ALTER COLUMN note SET DEFAULT 'n/a';
ALTER TABLE orders DROP INDEX idx_placed, ADD UNIQUE INDEX uk_orders_ref (customer_id, placed_at);
ALTER TABLE events_2024 DROP PARTITION p2023;
RENAME TABLE customers TO customers_old, customers_new TO customers;
DROP INDEX idx_items_sku ON order_items;
@@@@
DROP VIEW IF EXISTS v_customer_totals;
DROP PROCEDURE IF EXISTS close_stale_orders;
SELECT MATCH(entity) AGAINST ('+order -test' IN BOOLEAN MODE) AS score FROM audit_log WHERE MATCH(entity) AGAINST ('+order' IN BOOLEAN MODE);
SELECT * FROM orders WHERE placed_at >= NOW() - INTERVAL 7 DAY AND customer_id <=> NULL;
SELECT id, `status` FROM customers WHERE email REGEXP '^[a-z]+@example\\.com$';
SELECT STRAIGHT_JOIN c.id FROM customers c INNER JOIN orders o USE INDEX (fk_orders_customer) ON o.customer_id = c.id;
SELECT c.id, jt.* FROM customers c, JSON_TABLE(c.preferences, '$.tags[*]' COLUMNS (tag VARCHAR(40) PATH '$')) AS jt;
SELECT id FROM customers c WHERE NOT EXISTS (SELECT 1 FROM orders o WHERE o.customer_id = c.id) LIMIT 50;
SELECT customer_id, SUM(total) total FROM orders GROUP BY customer_id ORDER BY total DESC LIMIT 5 FOR SHARE;
SELECT DISTINCT SUBSTRING_INDEX(email, '@', -1) AS domain FROM customers;
SELECT COUNT(*) INTO @n FROM orders;
SELECT id, email INTO OUTFILE '/tmp/customers.csv' FIELDS TERMINATED BY ',' ENCLOSED BY '"' LINES TERMINATED BY '\n' FROM customers;
@@@@
LOAD DATA LOCAL INFILE '/tmp/customers.csv' INTO TABLE customers FIELDS TERMINATED BY ',' IGNORE 1 LINES (email, full_name);
INSERT INTO order_items (order_id, sku, qty, unit_price) SELECT 1, sku, 1, price FROM products WHERE sku IN ('A1', 'B2') ON DUPLICATE KEY UPDATE qty = qty + VALUES(qty);
INSERT LOW_PRIORITY INTO page_hits VALUES (CURDATE(), '/x', 1);
UPDATE LOW_PRIORITY IGNORE customers SET full_name = TRIM(full_name);
DELETE QUICK FROM tmp_ids;
START TRANSACTION READ WRITE;
SAVEPOINT sp1;
ROLLBACK TO SAVEPOINT sp1;
COMMIT;
SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;
SET @@session.sql_mode = 'STRICT_TRANS_TABLES,NO_ZERO_DATE';
SET GLOBAL max_connections = 500;
@@@@
CREATE USER IF NOT EXISTS 'report'@'10.0.%' IDENTIFIED BY 'secret';
REVOKE INSERT ON shop.* FROM 'app'@'%';
FLUSH PRIVILEGES;
OPTIMIZE TABLE orders;
ANALYZE TABLE orders, customers;
SHOW INDEX FROM orders;
DESCRIBE orders;
@@@@
DELIMITER //
CREATE DEFINER=`admin`@`%` PROCEDURE `report_month`(IN p_month CHAR(7))
    READS SQL DATA
    COMMENT 'Monthly revenue'
BEGIN
  DECLARE v_from DATE;
  SET v_from = STR_TO_DATE(CONCAT(p_month, '-01'), '%Y-%m-%d');
  IF v_from IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bad month';
  ELSEIF v_from > CURDATE() THEN
    SELECT 'future' AS msg;
  ELSE
    SELECT DATE(placed_at) d, SUM(total) FROM orders WHERE placed_at >= v_from AND placed_at < v_from + INTERVAL 1 MONTH GROUP BY d;
  END IF;
  WHILE v_from < CURDATE() DO
    SET v_from = v_from + INTERVAL 1 DAY;
  END WHILE;
  REPEAT
    SET v_from = v_from - INTERVAL 1 DAY;
  UNTIL v_from <= '2020-01-01' END REPEAT;
END //
DELIMITER ;
@@@@
INSERT INTO totals (customer_id, total) SELECT customer_id, SUM(total) FROM orders GROUP BY customer_id ON DUPLICATE KEY UPDATE total = VALUES(total);
DELETE FROM t1 USING t1 INNER JOIN t2 ON t1.id = t2.id WHERE t2.flag = 1;
SELECT id INTO @last_id FROM orders ORDER BY id DESC LIMIT 1;
SELECT o.id, x.cnt FROM orders o, LATERAL (SELECT COUNT(*) cnt FROM order_items i WHERE i.order_id = o.id) x;
WITH c AS (SELECT id FROM customers WHERE status = 'blocked') UPDATE orders SET note = 'blocked' WHERE customer_id IN (SELECT id FROM c);
SELECT id, preferences->'$.lang' FROM customers WHERE preferences->>'$.theme' = 'dark';
SELECT * FROM orders WHERE placed_at > DATE '2024-01-01' AND placed_at < TIMESTAMP '2024-02-01 00:00:00';
SELECT CAST(total AS SIGNED), CAST('2024-01-01' AS DATE), CONVERT(total, DECIMAL(10,2)) FROM orders;
(SELECT id FROM a) UNION (SELECT id FROM b) ORDER BY id LIMIT 10;
SELECT * FROM orders LOCK IN SHARE MODE;
SELECT REGEXP_REPLACE(email, '@.*', '') FROM customers;
SELECT id, CASE WHEN total > 100 THEN 'big' ELSE 'small' END AS band FROM orders HAVING band = 'big';
SELECT * FROM customers WHERE (email, status) IN (('a@x', 'active'), ('b@x', 'blocked'));
SELECT COUNT(*) FROM orders WHERE YEAR(placed_at) = 2024 GROUP BY MONTH(placed_at) WITH ROLLUP;
SELECT id FROM orders WHERE id BETWEEN 10 AND 20 AND note IS NOT NULL AND note NOT LIKE '%test%' ESCAPE '!';
SELECT DATEDIFF(NOW(), placed_at) AS age_days, TIMESTAMPDIFF(HOUR, placed_at, NOW()) AS age_h FROM orders;
SELECT a.*, b.name FROM a NATURAL LEFT JOIN b;
SELECT * FROM a STRAIGHT_JOIN b ON a.id = b.a_id;
SELECT SQL_NO_CACHE HIGH_PRIORITY id FROM t;
VALUES ROW(1, 2), ROW(3, 4);
TABLE customers ORDER BY id LIMIT 5;
SELECT id FROM t WHERE MATCH (title, body) AGAINST ('database' IN NATURAL LANGUAGE MODE);
SELECT IFNULL(SUM(total), 0) total, COUNT(DISTINCT customer_id) AS buyers FROM orders WHERE placed_at >= CURDATE() - INTERVAL 30 DAY;
SELECT JSON_ARRAYAGG(JSON_OBJECT('sku', sku, 'qty', qty)) FROM order_items GROUP BY order_id;
SELECT id FROM orders PARTITION (p2024) WHERE id > 5;
INSERT INTO t (a, b) VALUES (1, 2) ON DUPLICATE KEY UPDATE b = b + 1, a = VALUES(a);
UPDATE orders SET total = total * 1.1 WHERE id IN (1, 2, 3) LIMIT 3;
SELECT BIT_OR(flags), STD(total), VARIANCE(total) FROM orders;
SELECT _utf8mb4'abc' COLLATE utf8mb4_bin = 'ABC';
SELECT * FROM t FOR UPDATE NOWAIT;
SELECT * FROM t FOR UPDATE SKIP LOCKED;
@@@@
DELIMITER //
CREATE PROCEDURE p_batch(IN p_limit INT)
MODIFIES SQL DATA
SQL SECURITY INVOKER
BEGIN
  DECLARE v_rows INT DEFAULT 1;
  DECLARE CONTINUE HANDLER FOR SQLSTATE '23000' BEGIN END;
  DECLARE EXIT HANDLER FOR SQLWARNING, NOT FOUND SET v_rows = 0;
  batch: WHILE v_rows > 0 DO
    DELETE FROM logs WHERE created < NOW() - INTERVAL 90 DAY LIMIT p_limit;
    SET v_rows = ROW_COUNT();
    IF v_rows < p_limit THEN
      LEAVE batch;
    END IF;
    DO SLEEP(0.1);
  END WHILE batch;
  SELECT CONCAT('done at ', NOW()) AS msg;
  GET DIAGNOSTICS CONDITION 1 @sqlstate = RETURNED_SQLSTATE, @msg = MESSAGE_TEXT;
  INSERT INTO job_log (job, finished) VALUES ('p_batch', NOW());
  ITERATE_TEST: LOOP
    LEAVE ITERATE_TEST;
  END LOOP ITERATE_TEST;
END //
CREATE FUNCTION f_slug(s VARCHAR(200)) RETURNS VARCHAR(200) CHARSET utf8mb4
NO SQL DETERMINISTIC
RETURN LOWER(REPLACE(TRIM(s), ' ', '-')) //
CREATE TRIGGER t_bu BEFORE UPDATE ON products FOR EACH ROW FOLLOWS t_other
BEGIN
  IF NEW.price <> OLD.price THEN
    INSERT INTO price_history (product_id, old_price, new_price) VALUES (OLD.id, OLD.price, NEW.price);
  ELSEIF NEW.stock < 0 THEN
    SET NEW.stock = 0;
  END IF;
  CASE NEW.status WHEN 'x' THEN SET NEW.active = 0; ELSE BEGIN END; END CASE;
END //
DELIMITER ;
CREATE OR REPLACE ALGORITHM=MERGE DEFINER=CURRENT_USER SQL SECURITY DEFINER VIEW v_p AS SELECT id, name FROM products WITH CASCADED CHECK OPTION;
CREATE EVENT ev ON SCHEDULE AT CURRENT_TIMESTAMP + INTERVAL 1 HOUR DO CALL p_batch(1000);
ALTER EVENT ev DISABLE;
CREATE INDEX ix_name ON products (name(20)) USING BTREE;
CREATE UNIQUE INDEX ux ON products ((LOWER(sku)));
ALTER TABLE products ADD FULLTEXT INDEX ft_name (name), ALGORITHM=INPLACE, LOCK=NONE;
ALTER TABLE products PARTITION BY HASH(id) PARTITIONS 4;
CREATE TABLE t_gen (a INT, b INT AS (a * 2) VIRTUAL, c JSON, INDEX ((CAST(c->'$.x' AS UNSIGNED ARRAY))));
INSERT INTO products (id, name) SELECT * FROM (SELECT 1, 'x') AS tmp WHERE NOT EXISTS (SELECT 1 FROM products WHERE id = 1);
SELECT * FROM products WHERE JSON_OVERLAPS(tags, '["a","b"]') AND price > ALL (SELECT price FROM cheap);
SELECT id, ANY_VALUE(name), GROUPING(category) FROM products GROUP BY id, category WITH ROLLUP;
SELECT CONVERT_TZ(created, '+00:00', 'Europe/Berlin'), UNIX_TIMESTAMP(created), FROM_UNIXTIME(1700000000) FROM t;
SELECT SQL_BIG_RESULT category, COUNT(*) FROM products GROUP BY category;
SELECT * FROM products p WHERE p.name LIKE CONCAT('%', ?, '%');
SET @json = '{"a": 1}';
SET SESSION group_concat_max_len = 100000, @x = 1;
SET PASSWORD FOR 'app'@'%' = 'x';
