-- A schema and data dump in the shape mysqldump writes it, and the statements an application
-- runs against it.
@@@@
-- MySQL dump 10.13  Distrib 8.0.36, for Linux (x86_64)
--
-- Host: localhost    Database: shop
-- ------------------------------------------------------
/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;
/*!40101 SET NAMES utf8mb4 */;
/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */;
/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;

--
-- Table structure for table `customers`
--

DROP TABLE IF EXISTS `customers`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!50503 SET character_set_client = utf8mb4 */;
CREATE TABLE `customers` (
  `id` int unsigned NOT NULL AUTO_INCREMENT,
  `email` varchar(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  `name` varchar(100) NOT NULL DEFAULT '',
  `balance` decimal(12,2) NOT NULL DEFAULT '0.00',
  `flags` set('vip','blocked') DEFAULT NULL,
  `created_at` timestamp NOT NULL DEFAULT CURRENT_TIMESTAMP,
  `updated_at` datetime(6) NOT NULL DEFAULT CURRENT_TIMESTAMP(6) ON UPDATE CURRENT_TIMESTAMP(6),
  PRIMARY KEY (`id`),
  UNIQUE KEY `ux_email` (`email`),
  FULLTEXT KEY `ft_name` (`name`)
) ENGINE=InnoDB AUTO_INCREMENT=1001 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_0900_ai_ci ROW_FORMAT=DYNAMIC COMMENT='shop customers';
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `customers`
--

LOCK TABLES `customers` WRITE;
/*!40000 ALTER TABLE `customers` DISABLE KEYS */;
INSERT INTO `customers` VALUES (1,'a@x.org','Ann',10.00,NULL,'2024-01-01 10:00:00','2024-01-01 10:00:00.000000'),(2,'b@x.org','Bob',0.00,'vip','2024-01-02 11:30:00','2024-01-02 11:30:00.000000');
/*!40000 ALTER TABLE `customers` ENABLE KEYS */;
UNLOCK TABLES;

DROP TABLE IF EXISTS `order_items`;
CREATE TABLE `order_items` (
  `order_id` bigint NOT NULL,
  `line` smallint NOT NULL,
  `sku` char(12) NOT NULL,
  `qty` int NOT NULL DEFAULT '1',
  PRIMARY KEY (`order_id`,`line`),
  KEY `idx_sku` (`sku`),
  CONSTRAINT `fk_items_order` FOREIGN KEY (`order_id`) REFERENCES `orders` (`id`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

--
-- Final view structure for view `v_totals`
--

/*!50001 DROP VIEW IF EXISTS `v_totals`*/;
CREATE ALGORITHM=UNDEFINED DEFINER=`root`@`localhost` SQL SECURITY DEFINER VIEW `v_totals` AS select `o`.`customer_id` AS `customer_id`,sum(`o`.`total`) AS `total` from `orders` `o` group by `o`.`customer_id`;

--
-- Dumping routines for database 'shop'
--
/*!50003 DROP PROCEDURE IF EXISTS `touch_customer` */;
DELIMITER ;;
CREATE DEFINER=`root`@`localhost` PROCEDURE `touch_customer`(IN p_id INT)
    MODIFIES SQL DATA
BEGIN
  UPDATE customers SET updated_at = NOW(6) WHERE id = p_id;
END ;;
DELIMITER ;
/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;
/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */;
@@@@
DELIMITER $$
CREATE DEFINER=`root`@`localhost` FUNCTION `order_total`(p_order BIGINT) RETURNS decimal(12,2)
    READS SQL DATA
    DETERMINISTIC
BEGIN
  DECLARE v_total DECIMAL(12,2) DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION RETURN NULL;
  SELECT COALESCE(SUM(qty * price), 0) INTO v_total FROM order_items WHERE order_id = p_order;
  RETURN v_total;
END$$
CREATE TRIGGER trg_items_ai AFTER INSERT ON order_items FOR EACH ROW
BEGIN
  UPDATE orders SET total = total + NEW.qty * NEW.price WHERE id = NEW.order_id;
END$$
DELIMITER ;
@@@@
WITH recent AS (SELECT * FROM orders WHERE created_at > NOW() - INTERVAL 7 DAY),
     spenders (customer_id, spent) AS (SELECT customer_id, SUM(total) FROM recent GROUP BY customer_id)
SELECT c.name, s.spent FROM spenders s JOIN customers c ON c.id = s.customer_id ORDER BY s.spent DESC LIMIT 10;
SELECT c.id, COUNT(o.id) AS orders, IFNULL(SUM(o.total), 0) AS spent
FROM customers c LEFT JOIN orders o ON o.customer_id = c.id AND o.status IN ('paid', 'shipped')
WHERE c.created_at >= DATE_SUB(CURDATE(), INTERVAL 1 YEAR) AND c.email LIKE '%@example.com'
GROUP BY c.id HAVING spent > 100 ORDER BY spent DESC LIMIT 20, 10;
SELECT GROUP_CONCAT(DISTINCT sku ORDER BY sku SEPARATOR ', ') AS skus FROM order_items GROUP BY order_id;
DELETE FROM sessions WHERE expires_at < CURRENT_TIMESTAMP LIMIT 1000;
