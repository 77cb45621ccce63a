-- A release migration of a booking application: accounts, a schema change in a transaction,
-- a batch load through a prepared statement and a clean-up procedure with labelled loops.
@@@@
CREATE DATABASE IF NOT EXISTS booking CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
USE booking;
CREATE USER IF NOT EXISTS 'booking_app'@'%' IDENTIFIED BY 'change-me';
GRANT SELECT, INSERT, UPDATE, DELETE ON booking.* TO 'booking_app'@'%';
GRANT EXECUTE ON PROCEDURE booking.purge_stale_holds TO 'booking_app'@'%';
FLUSH PRIVILEGES;
@@@@
START TRANSACTION;
CREATE TABLE IF NOT EXISTS `rooms` (
  `room_id` SMALLINT UNSIGNED NOT NULL AUTO_INCREMENT,
  `label` VARCHAR(40) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  `beds` TINYINT(2) UNSIGNED NOT NULL DEFAULT 1,
  `rate` DECIMAL(8,2) NOT NULL,
  `updated` TIMESTAMP DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (`room_id`),
  UNIQUE KEY `uq_label` (`label`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE IF NOT EXISTS holds (
  hold_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  room_id SMALLINT UNSIGNED NOT NULL,
  held_from DATE NOT NULL,
  held_to DATE NOT NULL,
  created TIMESTAMP DEFAULT NOW(),
  expires TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY ix_room (room_id),
  CONSTRAINT fk_holds_room FOREIGN KEY (room_id) REFERENCES rooms (room_id) ON DELETE CASCADE
) ENGINE=InnoDB;
ALTER TABLE holds ADD COLUMN guest_email VARCHAR(190) NULL AFTER room_id;
SAVEPOINT before_seed;
INSERT INTO rooms (label, beds, rate) VALUES ('Garden 1', 2, 89.00), ('Garden 2', 2, 89.00), ('Attic', 1, 59.50);
RELEASE SAVEPOINT before_seed;
COMMIT;
@@@@
SET @sql = 'UPDATE rooms SET rate = rate * ? WHERE beds >= ?';
PREPARE raise_rates FROM @sql;
SET @factor = 1.05, @beds = 2;
EXECUTE raise_rates USING @factor, @beds;
DEALLOCATE PREPARE raise_rates;
ANALYZE TABLE rooms, holds;
@@@@
DELIMITER $$
CREATE DEFINER=`root`@`localhost` PROCEDURE purge_stale_holds(IN p_limit INT, OUT p_removed INT)
BEGIN
  DECLARE v_id BIGINT;
  DECLARE v_done INT DEFAULT 0;
  DECLARE cur CURSOR FOR SELECT hold_id FROM holds WHERE expires < NOW() ORDER BY hold_id;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  SET p_removed = 0;
  OPEN cur;
  Purge_Loop: LOOP
    FETCH cur INTO v_id;
    IF v_done = 1 OR p_removed >= p_limit THEN
      LEAVE Purge_Loop;
    END IF;
    DELETE FROM holds WHERE hold_id = v_id;
    SET p_removed = p_removed + 1;
  END LOOP Purge_Loop;
  CLOSE cur;
END$$
DELIMITER ;
@@@@
BEGIN;
UPDATE holds SET expires = DATE_ADD(expires, INTERVAL 1 DAY) WHERE guest_email IS NOT NULL;
CALL purge_stale_holds(500, @removed);
SELECT @removed AS removed_holds;
COMMIT;
