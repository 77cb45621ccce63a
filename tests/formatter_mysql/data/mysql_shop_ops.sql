-- Day-to-day operations of a small web shop, written without a client DELIMITER: schema
-- changes, reporting views, batch corrections with ORDER BY and LIMIT, and routines whose
-- handlers and branches open blocks of their own.
@@@@
DROP VIEW IF EXISTS v_open_orders, v_stock;
DROP TABLE IF EXISTS shop.order_notes, shop.stock_moves;
CREATE TABLE stock_moves (
  move_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  sku VARCHAR(32) NOT NULL,
  qty INT NOT NULL,
  moved_at DATETIME NOT NULL DEFAULT NOW() ON UPDATE NOW(),
  noted TIMESTAMP(3) NULL DEFAULT NULL ON UPDATE CURRENT_TIMESTAMP(3),
  warehouse_id INT UNSIGNED REFERENCES warehouses (warehouse_id) ON DELETE RESTRICT MATCH SIMPLE,
  PRIMARY KEY (move_id),
  KEY ix_sku_time (sku, moved_at)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_0900_ai_ci COMMENT='every change of stock';
CREATE TABLE order_notes (
  note_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  order_id INT UNSIGNED NOT NULL,
  body TEXT,
  CONSTRAINT fk_notes_order FOREIGN KEY (order_id) REFERENCES orders (order_id) MATCH FULL ON DELETE CASCADE
) ENGINE=InnoDB;
DROP INDEX ix_sku_time ON stock_moves;
CREATE INDEX ix_sku_time ON stock_moves (sku, moved_at DESC);
@@@@
CREATE OR REPLACE VIEW v_open_orders AS
  SELECT o.order_id, o.customer_id, o.total
  FROM orders o
  WHERE o.status IN ('new', 'paid') AND o.total > 0
  WITH CASCADED CHECK OPTION;
CREATE VIEW v_stock (sku, on_hand) AS
  SELECT sku, SUM(qty) FROM stock_moves GROUP BY sku WITH ROLLUP;
CREATE VIEW v_late AS
  SELECT j.order_id FROM (orders o JOIN shipments s ON s.order_id = o.order_id) AS j
  WHERE j.shipped_at > j.promised_at
  WITH LOCAL CHECK OPTION;
@@@@
UPDATE orders SET status = 'cancelled', updated_at = NOW()
WHERE status = 'new' AND created_at < NOW() - INTERVAL 30 DAY
ORDER BY created_at
LIMIT 500;
UPDATE LOW_PRIORITY stock_moves SET qty = -qty WHERE qty < 0 AND sku LIKE 'RET-%' ORDER BY move_id DESC LIMIT 100;
DELETE FROM order_notes WHERE body IS NULL OR body = '' ORDER BY note_id LIMIT 1000;
DELETE FROM stock_moves WHERE moved_at < '2020-01-01' LIMIT 10, 5000;
DELETE n FROM order_notes n, orders o WHERE n.order_id = o.order_id AND o.status = 'cancelled';
SELECT sku, (qty > 0) = (warehouse_id IS NULL) AS odd_row, qty IN (0, qty = 1) AS flag
FROM stock_moves
WHERE sku REGEXP '^A' = 1;
@@@@
CREATE PROCEDURE move_stock(IN p_sku VARCHAR(32), IN p_qty INT, IN p_from INT, IN p_to INT)
MODIFIES SQL DATA
BEGIN
  DECLARE v_on_hand INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  SELECT COALESCE(SUM(qty), 0) INTO v_on_hand FROM stock_moves WHERE sku = p_sku AND warehouse_id = p_from;
  SET @level = CASE WHEN v_on_hand >= p_qty THEN 'ok' WHEN v_on_hand > 0 THEN 'short' ELSE 'empty' END;
  CASE @level
    WHEN 'ok' THEN
      INSERT INTO stock_moves (sku, qty, warehouse_id) VALUES (p_sku, -p_qty, p_from), (p_sku, p_qty, p_to);
    WHEN 'short' THEN
      BEGIN
        INSERT INTO order_notes (order_id, body) VALUES (0, CONCAT('short of ', p_sku));
      END;
    ELSE
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nothing to move';
  END CASE;
  COMMIT;
END;
@@@@
CREATE FUNCTION stock_of(p_sku VARCHAR(32)) RETURNS INT
READS SQL DATA
BEGIN
  DECLARE v_total INT;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_total = 0;
  SELECT SUM(qty) INTO v_total FROM stock_moves WHERE sku = p_sku;
  RETURN IFNULL(v_total, 0);
END;
SELECT stock_of('A-100') AS on_hand;
@@@@
CREATE TRIGGER trg_moves_bi BEFORE INSERT ON stock_moves FOR EACH ROW
BEGIN
  IF NEW.qty = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'empty move';
  ELSEIF NEW.warehouse_id IS NULL THEN
    SET NEW.warehouse_id = 1;
  END IF;
END;
INSERT INTO stock_moves (sku, qty, warehouse_id)
VALUES ('A-100', 5, 1), ('A-100', -2, 1), ('B-200', 7, 2)
AS new_move ON DUPLICATE KEY UPDATE qty = stock_moves.qty + new_move.qty;
