-- An inventory database as mysqldump writes it (conditional comments, locks, long value rows,
-- spatial and JSON columns, prefix and descending key parts, partitions in a comment), its
-- routines, trigger and event between DELIMITER lines, the application's statements (JSON
-- paths, upserts, multi-table changes, user variables, prepared statements) and a migration
-- whose ALTER TABLE mixes changes with table options.
@@@@
-- MySQL dump 10.13  Distrib 8.0.35, for Linux (x86_64)
--
-- Host: 127.0.0.1    Database: inventory
/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */;
/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */;
/*!50503 SET NAMES utf8mb4 */;
/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;
/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;
/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */;

DROP TABLE IF EXISTS `warehouse`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
CREATE TABLE `warehouse` (
  `id` smallint unsigned NOT NULL AUTO_INCREMENT,
  `code` char(4) COLLATE utf8mb4_bin NOT NULL,
  `name` varchar(80) NOT NULL,
  `location` point NOT NULL /*!80003 SRID 4326 */,
  `meta` json DEFAULT NULL,
  `region` varchar(20) GENERATED ALWAYS AS (json_unquote(json_extract(`meta`,_utf8mb4'$.region'))) VIRTUAL,
  `is_open` tinyint(1) NOT NULL DEFAULT '1',
  PRIMARY KEY (`id`),
  UNIQUE KEY `uq_code` (`code`),
  KEY `idx_region` (`region`),
  KEY `idx_name_prefix` (`name`(20),`code` DESC) COMMENT 'search by name',
  KEY `idx_meta_country` ((cast(json_unquote(json_extract(`meta`,_utf8mb4'$.country')) as char(2) charset utf8mb4))),
  SPATIAL KEY `sp_location` (`location`)
) ENGINE=InnoDB AUTO_INCREMENT=12 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_0900_ai_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `warehouse` WRITE;
/*!40000 ALTER TABLE `warehouse` DISABLE KEYS */;
INSERT INTO `warehouse` (`id`, `code`, `name`, `location`, `meta`, `is_open`) VALUES (1,'NYC1','New York \'Main\'',0x000000000101000000000000000000F03F000000000000F03F,'{\"region\": \"east\"}',1),(2,'SFO2','San Francisco',0x000000000101000000000000000000004000000000000000,NULL,0);
/*!40000 ALTER TABLE `warehouse` ENABLE KEYS */;
UNLOCK TABLES;

DROP TABLE IF EXISTS `stock_movement`;
CREATE TABLE `stock_movement` (
  `id` bigint NOT NULL AUTO_INCREMENT,
  `warehouse_id` smallint unsigned NOT NULL,
  `sku` varchar(32) NOT NULL,
  `qty` int NOT NULL,
  `moved_at` datetime NOT NULL DEFAULT CURRENT_TIMESTAMP,
  `note` text,
  PRIMARY KEY (`id`,`moved_at`),
  KEY `fk_sm_wh` (`warehouse_id`),
  FULLTEXT KEY `ft_note` (`note`) /*!50100 WITH PARSER `ngram` */ ,
  CONSTRAINT `fk_sm_wh` FOREIGN KEY (`warehouse_id`) REFERENCES `warehouse` (`id`) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_0900_ai_ci
/*!50100 PARTITION BY RANGE (year(`moved_at`))
(PARTITION p2022 VALUES LESS THAN (2023) ENGINE = InnoDB,
 PARTITION p2023 VALUES LESS THAN (2024) ENGINE = InnoDB,
 PARTITION pmax VALUES LESS THAN MAXVALUE ENGINE = InnoDB) */;

/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;
/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */;
-- Dump completed on 2024-03-01 12:00:00
@@@@
DELIMITER $$
DROP PROCEDURE IF EXISTS `move_stock`$$
CREATE DEFINER=`admin`@`%` PROCEDURE `move_stock`(
    IN p_from SMALLINT UNSIGNED,
    IN p_to SMALLINT UNSIGNED,
    IN p_sku VARCHAR(32),
    IN p_qty INT,
    OUT p_status VARCHAR(40))
    MODIFIES SQL DATA
    SQL SECURITY INVOKER
    COMMENT 'Moves stock between warehouses'
BEGIN
    DECLARE v_available INT DEFAULT 0;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        ROLLBACK;
        GET DIAGNOSTICS CONDITION 1 p_status = MESSAGE_TEXT;
    END;

    START TRANSACTION;
    SELECT COALESCE(SUM(qty), 0) INTO v_available
      FROM stock_movement
     WHERE warehouse_id = p_from AND sku = p_sku
       FOR UPDATE;

    IF v_available < p_qty THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Not enough stock', MYSQL_ERRNO = 1644;
    ELSEIF p_qty <= 0 THEN
        SET p_status = 'nothing to do';
    ELSE
        INSERT INTO stock_movement (warehouse_id, sku, qty) VALUES (p_from, p_sku, -p_qty), (p_to, p_sku, p_qty);
        SET p_status = CONCAT('moved ', p_qty);
    END IF;
    COMMIT;
END$$
DELIMITER ;
@@@@
DELIMITER //
CREATE FUNCTION stock_level(p_wh SMALLINT, p_sku VARCHAR(32)) RETURNS INT
    READS SQL DATA
    DETERMINISTIC
BEGIN
    DECLARE v INT;
    SELECT IFNULL(SUM(qty), 0) INTO v FROM stock_movement WHERE warehouse_id = p_wh AND sku = p_sku;
    RETURN v;
END //
CREATE TRIGGER trg_sm_before_insert BEFORE INSERT ON stock_movement
FOR EACH ROW
BEGIN
    IF NEW.qty = 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zero movement';
    END IF;
    SET NEW.note = TRIM(NEW.note);
END //
CREATE EVENT ev_purge_old_movements
ON SCHEDULE EVERY 1 DAY STARTS '2024-01-01 03:00:00'
ON COMPLETION PRESERVE
DO
  DELETE FROM stock_movement WHERE moved_at < NOW() - INTERVAL 2 YEAR LIMIT 10000 //
DELIMITER ;
@@@@
INSERT INTO daily_totals (day, sku, qty)
SELECT DATE(moved_at), sku, SUM(qty) FROM stock_movement
WHERE moved_at >= CURDATE() - INTERVAL 1 DAY
GROUP BY DATE(moved_at), sku
ON DUPLICATE KEY UPDATE qty = VALUES(qty);

INSERT INTO counters (name, value) VALUES ('visits', 1) AS new
ON DUPLICATE KEY UPDATE value = counters.value + new.value;

REPLACE INTO settings (`key`, `value`) VALUES ('theme', 'dark'), ('lang', 'en');
INSERT IGNORE INTO tags (name) SELECT DISTINCT tag FROM import_tags;

UPDATE orders o
JOIN customers c ON c.id = o.customer_id
LEFT JOIN vip v ON v.customer_id = c.id
SET o.discount = IF(v.customer_id IS NULL, 0, 0.1), o.updated_at = NOW()
WHERE o.status = 'open';

DELETE o, l FROM orders o INNER JOIN order_lines l ON l.order_id = o.id WHERE o.created_at < '2020-01-01';
DELETE FROM sessions WHERE expires_at < UNIX_TIMESTAMP() ORDER BY expires_at LIMIT 500;
@@@@
SELECT c.id,
       c.meta->>'$.name' AS name,
       c.meta->'$.tags[0]' AS first_tag,
       JSON_EXTRACT(c.meta, '$.address.city') AS city,
       JSON_OBJECT('id', c.id, 'orders', COUNT(o.id)) AS summary,
       GROUP_CONCAT(DISTINCT o.status ORDER BY o.status DESC SEPARATOR '|') AS statuses
FROM customers c
LEFT JOIN orders o ON o.customer_id = c.id
WHERE JSON_CONTAINS(c.meta, '"vip"', '$.tags') AND c.created_at BETWEEN '2023-01-01' AND '2023-12-31'
GROUP BY c.id
HAVING COUNT(o.id) > 2
ORDER BY c.id
LIMIT 20, 10;

WITH RECURSIVE cal (d) AS (
  SELECT DATE('2024-01-01')
  UNION ALL
  SELECT d + INTERVAL 1 DAY FROM cal WHERE d < '2024-01-31'
)
SELECT cal.d, COALESCE(SUM(o.total), 0) AS revenue,
       SUM(SUM(o.total)) OVER (ORDER BY cal.d) AS cumulative,
       RANK() OVER w AS rnk
FROM cal LEFT JOIN orders o ON DATE(o.created_at) = cal.d
GROUP BY cal.d
WINDOW w AS (ORDER BY COALESCE(SUM(o.total), 0) DESC);
@@@@
SET @rownum := 0, @prev := NULL;
SELECT @rownum := @rownum + 1 AS pos, t.* FROM (SELECT * FROM scores ORDER BY points DESC) t;
SET @sql = CONCAT('SELECT * FROM ', @tbl, ' WHERE id = ?');
PREPARE stmt FROM @sql;
EXECUTE stmt USING @id;
DEALLOCATE PREPARE stmt;
@@@@
ALTER TABLE `orders`
  ADD COLUMN `channel` ENUM('web','app','store') NOT NULL DEFAULT 'web' AFTER `status`,
  ADD COLUMN `total_cents` BIGINT GENERATED ALWAYS AS (ROUND(`total` * 100)) STORED,
  MODIFY COLUMN `note` VARCHAR(500) NULL,
  CHANGE COLUMN `cust_id` `customer_id` INT UNSIGNED NOT NULL,
  DROP INDEX `idx_old`,
  ADD INDEX `idx_channel_created` (`channel`, `created_at` DESC),
  ADD UNIQUE KEY `uq_ref` (`ref`(16)) COMMENT 'external reference',
  ADD INDEX `idx_lower_email` ((LOWER(`email`))),
  ADD CONSTRAINT `chk_total` CHECK (`total` >= 0),
  RENAME COLUMN `desc` TO `description`,
  ALGORITHM=INPLACE, LOCK=NONE;
ALTER TABLE `orders` ADD COLUMN `legacy_ref` VARCHAR(40) NULL, ENGINE=InnoDB, AUTO_INCREMENT = 5000, COMMENT = 'orders after the 2024 split';
ALTER TABLE `order lines` ADD FULLTEXT INDEX `ft_text` (`text`);
CREATE INDEX `idx_orders_channel` ON `orders` (`channel`, `created_at` DESC) ALGORITHM=INPLACE LOCK=NONE;
CREATE UNIQUE INDEX `ux_orders_ref` ON `orders` (`ref`(16)) USING BTREE COMMENT 'external reference' INVISIBLE;
ALTER TABLE logs PARTITION BY RANGE COLUMNS(created) (PARTITION p0 VALUES LESS THAN ('2024-01-01'), PARTITION p1 VALUES LESS THAN (MAXVALUE));
ALTER TABLE logs DROP PARTITION p0;
RENAME TABLE `tmp-orders` TO `orders_archive`, `x$y` TO `x_y`;
CREATE OR REPLACE ALGORITHM=MERGE DEFINER=CURRENT_USER SQL SECURITY DEFINER VIEW `v_open_orders` AS
SELECT o.id, o.total FROM orders o WHERE o.status = 'open' WITH CASCADED CHECK OPTION;
