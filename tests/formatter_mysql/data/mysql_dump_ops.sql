-- A dump of an order database and the operations run against it: mysqldump's versioned
-- comments and locks, backquoted names with blanks and dashes, spatial and full-text keys,
-- routines between DELIMITER lines with handlers and a cursor loop, a trigger, an event, user
-- variables, multi-table changes, prepared statements, LOAD DATA, accounts and JSON.
@@@@
-- MySQL dump 10.13  Distrib 8.0.36
/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;
/*!40101 SET NAMES utf8mb4 */;
DROP TABLE IF EXISTS `order items`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
CREATE TABLE `order items` (
  `id` int NOT NULL AUTO_INCREMENT,
  `geo` point NOT NULL /*!80003 SRID 4326 */,
  `note-text` text,
  PRIMARY KEY (`id`),
  SPATIAL KEY `sx_geo` (`geo`),
  FULLTEXT KEY `ft_note` (`note-text`)
) ENGINE=InnoDB AUTO_INCREMENT=42 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_0900_ai_ci;
LOCK TABLES `order items` WRITE;
/*!40000 ALTER TABLE `order items` DISABLE KEYS */;
INSERT INTO `order items` VALUES (1,ST_GeomFromText('POINT(1 1)', 4326),'it''s \"quoted\"'),(2,ST_GeomFromText('POINT(2 2)', 4326),NULL);
/*!40000 ALTER TABLE `order items` ENABLE KEYS */;
UNLOCK TABLES;
@@@@
DELIMITER ;;
CREATE DEFINER=`app`@`%` PROCEDURE `close_month`(IN p_month DATE, OUT p_rows INT)
BEGIN
  DECLARE done INT DEFAULT 0;
  DECLARE v_id INT;
  DECLARE cur CURSOR FOR SELECT id FROM `order items` WHERE note_text IS NULL;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  SET p_rows = 0;
  START TRANSACTION;
  OPEN cur;
  read_loop: LOOP
    FETCH cur INTO v_id;
    IF done THEN LEAVE read_loop; END IF;
    UPDATE `order items` SET `note-text` = CONCAT('closed ', DATE_FORMAT(p_month, '%Y-%m')) WHERE id = v_id;
    SET p_rows = p_rows + 1;
  END LOOP;
  CLOSE cur;
  COMMIT;
END ;;
DELIMITER ;
DELIMITER $$
CREATE TRIGGER trg_items_bi BEFORE INSERT ON `order items` FOR EACH ROW
BEGIN
  IF NEW.`note-text` IS NULL THEN SET NEW.`note-text` = ''; END IF;
END$$
CREATE EVENT ev_purge ON SCHEDULE EVERY 1 DAY STARTS '2024-01-01 03:00:00' DO
  DELETE FROM audit_log WHERE created_at < NOW() - INTERVAL 90 DAY$$
DELIMITER ;
@@@@
SET @n := 0;
SELECT @n := @n + 1 AS rn, c.name, GROUP_CONCAT(DISTINCT t.tag ORDER BY t.tag SEPARATOR ', ') AS tags FROM customers c LEFT JOIN tags t ON t.customer_id = c.id GROUP BY c.id, c.name LIMIT 5 OFFSET 10;
UPDATE customers c, orders o SET c.last_order = o.created_at WHERE o.customer_id = c.id AND o.created_at > c.last_order;
DELETE o, i FROM orders o JOIN `order items` i ON i.order_id = o.id WHERE o.status = 'void';
INSERT IGNORE INTO tags (customer_id, tag) SELECT id, 'vip' FROM customers WHERE lifetime_total > 10000;
PREPARE stmt FROM 'SELECT * FROM customers WHERE id = ?';
EXECUTE stmt USING @id;
DEALLOCATE PREPARE stmt;
LOAD DATA LOCAL INFILE '/tmp/customers.csv' INTO TABLE customers FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '"' IGNORE 1 LINES (name, email);
CREATE USER IF NOT EXISTS 'report'@'10.%' IDENTIFIED BY 'secret';
GRANT SELECT ON shop.* TO 'report'@'10.%';
SELECT id, doc->'$.a' AS a, doc->>'$.b.c' AS bc, JSON_OBJECT('id', id, 'tags', JSON_ARRAY(1, 2)) AS j, LAG(total) OVER w AS prev FROM orders WINDOW w AS (PARTITION BY customer_id ORDER BY created_at);
CREATE OR REPLACE ALGORITHM=MERGE DEFINER=CURRENT_USER SQL SECURITY INVOKER VIEW v_totals AS SELECT customer_id, SUM(total) AS total FROM orders GROUP BY customer_id WITH ROLLUP;
