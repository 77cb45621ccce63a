-- Nightly jobs of an order archive: a partitioned history table, the schema it lives in,
-- reports that join without conditions the way hand-written queries do, and routines that
-- signal their own errors and read their diagnostics.
@@@@
DROP SCHEMA IF EXISTS scratch;
CREATE DATABASE IF NOT EXISTS archive DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE SCHEMA IF NOT EXISTS staging DEFAULT CHARSET=latin1;
SET NAMES utf8mb4;
SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;
SET @old_sql_mode := @@SESSION.sql_mode, SESSION sql_mode = 'STRICT_TRANS_TABLES';
@@@@
CREATE TABLE archive.order_history (
  order_id INT UNSIGNED NOT NULL,
  placed_on DATE NOT NULL,
  region CHAR(2) NOT NULL,
  total DECIMAL(12,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (order_id, placed_on)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4
PARTITION BY RANGE (YEAR(placed_on)) (
  PARTITION p2022 VALUES LESS THAN (2023),
  PARTITION p2023 VALUES LESS THAN (2024),
  PARTITION pmax VALUES LESS THAN MAXVALUE
);
CREATE TABLE archive.order_by_region (
  order_id INT UNSIGNED NOT NULL,
  region CHAR(2) NOT NULL
) ENGINE=InnoDB PARTITION BY LIST COLUMNS (region) (PARTITION p_north VALUES IN ('NO', 'SE'), PARTITION p_south VALUES IN ('ES', 'IT'));
CREATE TABLE staging.sessions (session_id BIGINT NOT NULL, payload BLOB) PARTITION BY HASH (session_id) PARTITIONS 8;
ALTER TABLE staging.sessions PARTITION BY LINEAR KEY (session_id) PARTITIONS 16;
DROP TABLE IF EXISTS staging.tmp_totals, `staging`.`tmp_days`;
@@@@
SELECT c.name, o.order_id, s.label
FROM customers c
NATURAL LEFT JOIN customer_flags
JOIN orders o ON o.customer_id = c.customer_id
STRAIGHT_JOIN order_states s ON s.state_id = o.state_id
WHERE c.active = 1;
SELECT w.code, p.sku
FROM warehouses w
CROSS JOIN products p
NATURAL RIGHT OUTER JOIN stock_levels
INNER JOIN product_groups g
WHERE g.group_id = p.group_id;
DELETE h FROM archive.order_history h JOIN staging.purged_orders WHERE h.order_id = purged_orders.order_id;
SELECT COUNT(*) INTO @archived FROM archive.order_history;
SELECT order_id, total INTO OUTFILE '/var/lib/mysql-files/history.csv' FROM archive.order_history;
@@@@
CREATE PROCEDURE archive.move_orders(IN p_before DATE, OUT p_moved INT)
BEGIN
  DECLARE v_msg TEXT;
  DECLARE v_errno INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 v_msg = MESSAGE_TEXT, v_errno = MYSQL_ERRNO;
    ROLLBACK;
    INSERT INTO archive.job_errors (job, errno, message) VALUES ('move_orders', v_errno, v_msg);
    RESIGNAL;
  END;
  IF p_before > CURDATE() THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cutoff lies in the future', MYSQL_ERRNO = 1644;
  END IF;
  START TRANSACTION;
  INSERT INTO archive.order_history (order_id, placed_on, region, total)
    SELECT o.order_id, o.placed_on, c.region, o.total
    FROM orders o JOIN customers c USING (customer_id)
    WHERE o.placed_on < p_before;
  SELECT ROW_COUNT() INTO p_moved;
  SET @last_moved = NOW();
  DELETE FROM orders WHERE placed_on < p_before;
  COMMIT;
END;
@@@@
CREATE FUNCTION archive.history_total(p_region CHAR(2)) RETURNS DECIMAL(14,2)
READS SQL DATA
BEGIN
  DECLARE v_total DECIMAL(14,2) DEFAULT 0;
  SELECT IFNULL(SUM(total), 0) INTO v_total FROM archive.order_history WHERE region = p_region;
  RETURN v_total;
END;
