@@@@
DELIMITER $$
DROP PROCEDURE IF EXISTS refresh_totals$$
CREATE DEFINER=`admin`@`localhost` PROCEDURE refresh_totals(IN p_from DATE, IN p_to DATE, OUT p_rows INT)
    MODIFIES SQL DATA
    COMMENT 'Recomputes order totals'
BEGIN
    DECLARE v_done TINYINT DEFAULT 0;
    DECLARE v_id BIGINT UNSIGNED;
    DECLARE v_sum DECIMAL(12,2);
    DECLARE c_orders CURSOR FOR SELECT id FROM orders WHERE created_at BETWEEN p_from AND p_to;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
    SET p_rows = 0;
    OPEN c_orders;
    fetch_loop: LOOP
        FETCH c_orders INTO v_id;
        IF v_done = 1 THEN
            LEAVE fetch_loop;
        END IF;
        SELECT IFNULL(SUM(qty * price), 0) INTO v_sum FROM order_lines WHERE order_id = v_id;
        UPDATE orders SET total = v_sum WHERE id = v_id;
        SET p_rows = p_rows + 1;
    END LOOP fetch_loop;
    CLOSE c_orders;
END$$
CREATE FUNCTION customer_level(p_total DECIMAL(12,2)) RETURNS VARCHAR(10) CHARSET utf8mb4
    DETERMINISTIC
BEGIN
    DECLARE v_level VARCHAR(10);
    CASE
        WHEN p_total > 10000 THEN SET v_level = 'gold';
        WHEN p_total > 1000 THEN SET v_level = 'silver';
        ELSE SET v_level = 'bronze';
    END CASE;
    RETURN v_level;
END$$
CREATE TRIGGER trg_order_lines_ai AFTER INSERT ON order_lines FOR EACH ROW
BEGIN
    UPDATE orders SET total = total + NEW.qty * NEW.price WHERE id = NEW.order_id;
    INSERT INTO audit_log (table_name, row_id, action) VALUES ('order_lines', NEW.id, 'insert');
END$$
DELIMITER ;
CALL refresh_totals('2024-01-01', '2024-12-31', @n);
SELECT @n;
@@@@
CREATE PROCEDURE countdown(IN p_start INT)
BEGIN
  DECLARE i INT DEFAULT 0;
  SET i = p_start;
  WHILE i > 0 DO
    IF i MOD 2 = 0 THEN
      INSERT INTO ticks (n) VALUES (i);
    ELSEIF i = 1 THEN
      DELETE FROM ticks WHERE n > 100;
    END IF;
    SET i = i - 1;
  END WHILE;
  REPEAT
    SET i = i + 1;
  UNTIL i >= 3 END REPEAT;
END$
@@@@
DELIMITER //
CREATE PROCEDURE transfer(IN p_from INT, IN p_to INT, IN p_amount DECIMAL(10,2))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  DECLARE insufficient CONDITION FOR SQLSTATE '45000';
  START TRANSACTION;
  IF (SELECT balance FROM accounts WHERE id = p_from FOR UPDATE) < p_amount THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'insufficient funds';
  END IF;
  UPDATE accounts SET balance = balance - p_amount WHERE id = p_from;
  UPDATE accounts SET balance = balance + p_amount WHERE id = p_to;
  inner_block: BEGIN
    DECLARE v_note VARCHAR(100) DEFAULT CONCAT('moved ', p_amount);
    INSERT INTO transfers SET from_id = p_from, to_id = p_to, note = v_note;
  END inner_block;
  COMMIT;
END //
DELIMITER ;
@@@@
-- Schema dump
DROP TABLE IF EXISTS `order_lines`;
CREATE TABLE `order_lines` (
  `id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `order_id` bigint(20) unsigned NOT NULL,
  `sku` varchar(32) CHARACTER SET ascii NOT NULL,
  `qty` smallint(5) unsigned NOT NULL DEFAULT 1,
  `price` decimal(10,2) NOT NULL,
  `kind` set('gift','sample') DEFAULT NULL,
  `updated_at` datetime DEFAULT NULL ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`id`),
  UNIQUE KEY `uk_order_sku` (`order_id`,`sku`),
  FULLTEXT KEY `ft_sku` (`sku`),
  CONSTRAINT `fk_lines_order` FOREIGN KEY (`order_id`) REFERENCES `orders` (`id`) ON DELETE CASCADE ON UPDATE NO ACTION
) ENGINE=InnoDB AUTO_INCREMENT=42 DEFAULT CHARSET=utf8mb4 ROW_FORMAT=DYNAMIC;
CREATE INDEX idx_lines_price ON order_lines (price DESC);
LOCK TABLES `order_lines` WRITE;
INSERT INTO `order_lines` VALUES (1,1,'A-1',2,9.90,NULL,NULL),(2,1,'B-7',1,120.00,'gift','2024-02-01 10:00:00');
UNLOCK TABLES;
ALTER TABLE `order_lines` ADD COLUMN `discount` decimal(5,2) NOT NULL DEFAULT 0.00 AFTER `price`, ADD KEY `idx_discount` (`discount`);
ALTER TABLE `order_lines` CHANGE `kind` `line_kind` varchar(20) DEFAULT NULL, DROP PRIMARY KEY, ADD PRIMARY KEY (`id`, `order_id`);
ALTER TABLE `order_lines` ENGINE=MyISAM;
