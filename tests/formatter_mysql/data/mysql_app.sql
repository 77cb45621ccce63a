-- Shop schema and data, the way an application's install and report scripts are written.
@@@@
SET NAMES utf8mb4;
SET autocommit = 0;
DROP TABLE IF EXISTS `order_items`;
CREATE TABLE `customers` (
  `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
  `email` VARCHAR(190) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci NOT NULL,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `created_at` TIMESTAMP DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`),
  UNIQUE KEY `uq_email` (`email`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE orders (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  customer_id INT UNSIGNED NOT NULL,
  total DECIMAL(10,2) NOT NULL DEFAULT 0.00,
  status ENUM('new','paid','shipped') NOT NULL DEFAULT 'new',
  KEY idx_customer (customer_id),
  CONSTRAINT fk_orders_customer FOREIGN KEY (customer_id) REFERENCES customers (id) ON DELETE CASCADE
) ENGINE=InnoDB AUTO_INCREMENT=1000 DEFAULT CHARSET=latin1 COMMENT='orders of the shop';
ALTER TABLE orders ADD COLUMN note TEXT AFTER status;
CREATE INDEX idx_status ON orders (status);
@@@@
INSERT INTO customers (email, name) VALUES ('ann@example.com', 'Ann'), ('bob@example.com', 'Bob O''Neil'), ('c\'d@example.com', 'Cé Ünal');
INSERT customers SET email = 'dora@example.com', name = "Dora";
INSERT INTO orders (customer_id, total, status) SELECT id, 10.5, 'new' FROM customers WHERE email LIKE '%@example.com';
UPDATE orders SET total = total * 1.1, status = 'paid' WHERE id IN (1000, 1001) ORDER BY id LIMIT 2;
UPDATE orders o, customers c SET o.note = c.name WHERE o.customer_id = c.id;
DELETE FROM orders WHERE status = 'new' AND total < 1 ORDER BY id DESC LIMIT 10;
DELETE o FROM orders o, customers c WHERE o.customer_id = c.id AND c.email IS NULL;
COMMIT;
@@@@
CREATE OR REPLACE VIEW v_open_orders AS SELECT o.id, c.name, o.total FROM orders o JOIN customers c ON c.id = o.customer_id WHERE o.status <> 'shipped';
SELECT SQL_CALC_FOUND_ROWS c.id, c.name, COUNT(o.id) AS orders, IFNULL(SUM(o.total), 0) AS `sum total`
FROM customers c LEFT OUTER JOIN orders o ON o.customer_id = c.id
WHERE c.created_at >= NOW() - INTERVAL 30 DAY AND c.name NOT LIKE 'test%'
GROUP BY c.id, c.name HAVING COUNT(o.id) > 0
ORDER BY orders DESC, c.name
LIMIT 20, 10;
SELECT DISTINCT status FROM orders FORCE INDEX (idx_status) WHERE total BETWEEN 10 AND 100 LIMIT 5 OFFSET 10;
SELECT id, CASE status WHEN 'new' THEN 0 WHEN 'paid' THEN 1 ELSE 2 END AS rank_no, CAST(total AS CHAR(12)) FROM orders FOR UPDATE;
(SELECT id FROM orders WHERE total > 100) UNION ALL (SELECT id FROM orders WHERE status = 'new') ORDER BY id LIMIT 3;
SELECT GROUP_CONCAT(DISTINCT name ORDER BY name SEPARATOR ', ') FROM customers WHERE id NOT IN (SELECT customer_id FROM orders);
SELECT @rownum := @rownum + 1 AS n, t.* FROM (SELECT * FROM customers) t, (SELECT @rownum := 0) r;
SELECT TRIM(LEADING 'x' FROM name), SUBSTRING(email FROM 2 FOR 3), EXTRACT(YEAR FROM created_at), DATE_ADD(created_at, INTERVAL 1 MONTH) FROM customers LOCK IN SHARE MODE;
SELECT a.id FROM customers a WHERE EXISTS (SELECT 1 FROM orders b WHERE b.customer_id = a.id) AND a.id > ALL (SELECT 5);
SELECT CONVERT(total, DECIMAL(12,2)) AS amount, CAST(created_at AS DATE) AS day, CAST(id AS UNSIGNED INTEGER),
       CONVERT((SELECT MAX(total) FROM orders x WHERE x.customer_id = o.customer_id), SIGNED) AS top_total,
       CAST(CASE WHEN status = 'paid' THEN total ELSE 0 END AS BINARY(8)), CONVERT(note USING utf8mb4)
FROM orders o WHERE CAST(total AS CHAR) LIKE '1%';
@@@@
CREATE PROCEDURE close_orders(IN p_days INT, OUT p_count INT)
BEGIN
  DECLARE done INT DEFAULT 0;
  SELECT COUNT(*) INTO p_count FROM orders WHERE created_at < NOW() - INTERVAL p_days DAY;
  UPDATE orders SET status = 'shipped' WHERE status = 'paid';
END$
CREATE TRIGGER trg_orders_bi BEFORE INSERT ON orders FOR EACH ROW SET NEW.total = ROUND(NEW.total, 2);
CREATE FUNCTION order_count(p_customer INT) RETURNS INT
  RETURN (SELECT COUNT(*) FROM orders WHERE customer_id = p_customer);
SHOW TABLES;
@@@@
-- Install script: database, session settings, a reload of the lookup tables.
CREATE DATABASE IF NOT EXISTS shop CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
USE shop;
SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0;
SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_ZERO_DATE';
TRUNCATE TABLE order_items;
truncate countries;
INSERT INTO countries SET code = 'DE', name = 'Germany', updated_at = NOW();
INSERT IGNORE INTO countries (code, name) VALUES ('FR', 'France');
CREATE UNIQUE INDEX uq_country_name ON countries (name(50), code DESC);
UPDATE customers c JOIN orders o ON o.customer_id = c.id SET c.name = TRIM(c.name) WHERE o.total > 0 ORDER BY c.id LIMIT 100;
DELETE FROM audit_log WHERE created_at < NOW() - INTERVAL 90 DAY ORDER BY id LIMIT 1000;
SELECT c.id, GROUP_CONCAT(o.id ORDER BY o.created_at DESC, o.id SEPARATOR ';') AS order_ids, GROUP_CONCAT(DISTINCT o.status) FROM customers c JOIN orders o ON o.customer_id = c.id GROUP BY c.id;
CALL close_orders(30, @n);
SELECT @n;
SHOW CREATE TABLE orders;
SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS;

INSERT INTO daily_totals (day, total) SELECT DATE(created_at), SUM(total) FROM orders GROUP BY DATE(created_at)
ON DUPLICATE KEY UPDATE total = VALUES(total);
INSERT IGNORE INTO tags (name) VALUES ('new'), ('sale');
REPLACE INTO settings SET name = 'theme', value = 'dark';
SELECT customer_id, total, RANK() OVER (PARTITION BY customer_id ORDER BY total DESC) AS place FROM orders;
@@@@
-- Reports and maintenance the back office runs: flags, derived tables, binary keys, two-word types.
CREATE TABLE IF NOT EXISTS api_tokens (
  id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  token_hash BINARY(32) NOT NULL,
  label NATIONAL VARCHAR(64) NOT NULL DEFAULT '',
  notes LONG VARCHAR,
  active BOOL NOT NULL DEFAULT TRUE,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
INSERT INTO api_tokens (token_hash, label, active) VALUES (_binary 0x9F86D081884C7D65, _utf8mb4 'ci' 'runner', TRUE);
UPDATE api_tokens SET active = FALSE WHERE label = _binary X'6F6C64';
SELECT SQL_CALC_FOUND_ROWS DISTINCT c.id, x.n, TIMESTAMPDIFF(DAY, c.created_at, NOW()) AS age_days
FROM customers c
JOIN (SELECT customer_id, COUNT(*) AS n FROM orders WHERE paid = TRUE GROUP BY customer_id) x ON x.customer_id = c.id
WHERE c.active IS TRUE
ORDER BY x.n DESC
LIMIT 20;
DELIMITER $
CREATE PROCEDURE rebuild_report(IN p_days INT)
BEGIN
  DECLARE rows INT DEFAULT 0;
  DROP TEMPORARY TABLE IF EXISTS report_tmp;
  CREATE TEMPORARY TABLE report_tmp (customer_id INT, total DECIMAL(12,2));
  CREATE INDEX ix_report_tmp ON report_tmp (customer_id);
  INSERT INTO report_tmp SELECT customer_id, SUM(total) FROM orders WHERE created_at > NOW() - INTERVAL p_days DAY GROUP BY customer_id;
  SELECT COUNT(*) INTO rows FROM report_tmp;
  SET rows = rows + 1;
  IF rows > 1000 THEN
    TRUNCATE TABLE report_tmp;
  END IF;
END$
CREATE PROCEDURE reset_staging()
BEGIN
  DROP TABLE IF EXISTS staging_orders, staging_items;
  CREATE TABLE staging_orders (id INT NOT NULL AUTO_INCREMENT, ref VARCHAR(40), PRIMARY KEY (id)) ENGINE=InnoDB;
  CREATE DATABASE IF NOT EXISTS archive;
  ALTER TABLE staging_orders ADD COLUMN loaded_at DATETIME NULL;
  CREATE UNIQUE INDEX ux_staging_ref ON staging_orders (ref);
  DROP INDEX ux_staging_ref ON staging_orders;
  DROP VIEW IF EXISTS staging_view;
  TRUNCATE staging_orders;
  WITH recent AS (SELECT id FROM orders WHERE created_at > NOW() - INTERVAL 1 DAY) SELECT COUNT(*) FROM recent;
END$
DELIMITER ;
SHOW FULL PROCESSLIST;
SHOW FULL TABLES FROM shop LIKE 'ord%';
SHOW ENGINE INNODB STATUS;
SHOW SLAVE STATUS;
