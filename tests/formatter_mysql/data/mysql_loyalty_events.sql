-- A loyalty module: generated columns, range, hash and list partitions and their reorganisation,
-- functional and full-text indexes; procedures, functions and a trigger between DELIMITER $$ lines
-- (handlers, cursors, LOOP/LEAVE/ITERATE, REPEAT, WHILE, CASE, SIGNAL/RESIGNAL, GET DIAGNOSTICS);
-- events; recursive CTEs, windows, JSON_TABLE, upserts and prepared statements.
@@@@
-- Loyalty module for the shop database: schema, routines, events.
SET NAMES utf8mb4;
SET @OLD_SQL_MODE = @@SQL_MODE, SQL_MODE = 'STRICT_TRANS_TABLES,NO_ZERO_DATE,ERROR_FOR_DIVISION_BY_ZERO';

CREATE TABLE IF NOT EXISTS loyalty_member (
  member_id      INT UNSIGNED NOT NULL AUTO_INCREMENT,
  email          VARCHAR(190) NOT NULL,
  first_name     VARCHAR(60)  NOT NULL DEFAULT '',
  last_name      VARCHAR(60)  NOT NULL DEFAULT '',
  full_name      VARCHAR(121) GENERATED ALWAYS AS (CONCAT_WS(' ', first_name, last_name)) VIRTUAL,
  email_domain   VARCHAR(190) AS (SUBSTRING_INDEX(email, '@', -1)) STORED,
  tier           ENUM('bronze','silver','gold','platinum') NOT NULL DEFAULT 'bronze',
  points         INT NOT NULL DEFAULT 0,
  prefs          JSON,
  joined_at      DATETIME(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3),
  updated_at     TIMESTAMP NULL DEFAULT NULL ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (member_id),
  UNIQUE KEY uk_member_email (email),
  KEY ix_member_domain (email_domain),
  KEY ix_member_tier_points (tier, points DESC),
  CONSTRAINT ck_member_points CHECK (points >= 0)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_0900_ai_ci COMMENT='Loyalty programme members';

CREATE TABLE IF NOT EXISTS loyalty_ledger (
  entry_id     BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  member_id    INT UNSIGNED NOT NULL,
  booked_on    DATE NOT NULL,
  delta        INT NOT NULL,
  reason       VARCHAR(40) NOT NULL,
  PRIMARY KEY (entry_id, booked_on),
  KEY ix_ledger_member (member_id, booked_on)
) ENGINE=InnoDB
  PARTITION BY RANGE COLUMNS (booked_on) (
    PARTITION p2023 VALUES LESS THAN ('2024-01-01'),
    PARTITION p2024 VALUES LESS THAN ('2025-01-01'),
    PARTITION pmax VALUES LESS THAN (MAXVALUE)
  );

CREATE TABLE loyalty_event_log (
  log_id      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  shard_key   INT NOT NULL,
  message     TEXT
) PARTITION BY HASH (log_id) PARTITIONS 8;

CREATE TABLE loyalty_region_stats (
  region      VARCHAR(10) NOT NULL,
  stat_month  INT NOT NULL,
  members     INT NOT NULL DEFAULT 0
) PARTITION BY LIST COLUMNS (region) (
  PARTITION p_eu VALUES IN ('DE', 'FR', 'IT', 'ES'),
  PARTITION p_na VALUES IN ('US', 'CA', 'MX')
);

ALTER TABLE loyalty_ledger REORGANIZE PARTITION pmax INTO (
  PARTITION p2025 VALUES LESS THAN ('2026-01-01'),
  PARTITION pmax VALUES LESS THAN (MAXVALUE)
);
ALTER TABLE loyalty_ledger DROP PARTITION p2023;
ALTER TABLE loyalty_member ADD COLUMN referred_by INT UNSIGNED NULL AFTER tier,
  ADD CONSTRAINT fk_member_referrer FOREIGN KEY (referred_by) REFERENCES loyalty_member (member_id) ON DELETE SET NULL,
  ALGORITHM=INPLACE, LOCK=NONE;
ALTER TABLE loyalty_member MODIFY COLUMN points BIGINT NOT NULL DEFAULT 0;
ALTER TABLE loyalty_member RENAME INDEX ix_member_domain TO ix_member_email_domain;
CREATE INDEX ix_member_prefs_lang ON loyalty_member ((CAST(prefs->>'$.lang' AS CHAR(8)) COLLATE utf8mb4_bin));
CREATE FULLTEXT INDEX ft_event_message ON loyalty_event_log (message);
@@@@
DELIMITER $$

DROP PROCEDURE IF EXISTS loyalty_award$$
CREATE PROCEDURE loyalty_award(IN p_member INT UNSIGNED, IN p_points INT, IN p_reason VARCHAR(40))
  SQL SECURITY INVOKER
  COMMENT 'Books points and moves the member up a tier'
BEGIN
  DECLARE v_total INT DEFAULT 0;
  DECLARE v_tier VARCHAR(10);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 @sqlstate = RETURNED_SQLSTATE, @msg = MESSAGE_TEXT;
    ROLLBACK;
    RESIGNAL SET MESSAGE_TEXT = CONCAT('loyalty_award failed: ', @msg);
  END;

  IF p_points = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zero points', MYSQL_ERRNO = 1644;
  END IF;

  START TRANSACTION;
  INSERT INTO loyalty_ledger (member_id, booked_on, delta, reason) VALUES (p_member, CURRENT_DATE, p_points, p_reason);
  UPDATE loyalty_member SET points = points + p_points WHERE member_id = p_member;
  SELECT points INTO v_total FROM loyalty_member WHERE member_id = p_member FOR UPDATE;

  CASE
    WHEN v_total >= 10000 THEN SET v_tier = 'platinum';
    WHEN v_total >= 5000 THEN SET v_tier = 'gold';
    WHEN v_total >= 1000 THEN SET v_tier = 'silver';
    ELSE SET v_tier = 'bronze';
  END CASE;

  UPDATE loyalty_member SET tier = v_tier WHERE member_id = p_member AND tier <> v_tier;
  COMMIT;
END$$

DROP PROCEDURE IF EXISTS loyalty_expire$$
CREATE DEFINER = CURRENT_USER PROCEDURE loyalty_expire(IN p_before DATE, OUT p_expired INT)
BEGIN
  DECLARE v_done BOOL DEFAULT FALSE;
  DECLARE v_member INT UNSIGNED;
  DECLARE v_points INT;
  DECLARE cur_old CURSOR FOR
    SELECT member_id, SUM(delta)
      FROM loyalty_ledger
     WHERE booked_on < p_before
     GROUP BY member_id
    HAVING SUM(delta) > 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = TRUE;
  DECLARE CONTINUE HANDLER FOR SQLSTATE '23000' BEGIN END;
  DECLARE CONTINUE HANDLER FOR 1213 SET @deadlocks = IFNULL(@deadlocks, 0) + 1;

  SET p_expired = 0;
  OPEN cur_old;
  read_loop: LOOP
    FETCH cur_old INTO v_member, v_points;
    IF v_done THEN
      LEAVE read_loop;
    END IF;
    IF v_points < 10 THEN
      ITERATE read_loop;
    END IF;
    CALL loyalty_award(v_member, -v_points, 'expiry');
    SET p_expired = p_expired + 1;
  END LOOP read_loop;
  CLOSE cur_old;
END$$

DROP FUNCTION IF EXISTS loyalty_next_tier$$
CREATE FUNCTION loyalty_next_tier(p_tier VARCHAR(10)) RETURNS VARCHAR(10)
  DETERMINISTIC NO SQL
BEGIN
  RETURN CASE p_tier
           WHEN 'bronze' THEN 'silver'
           WHEN 'silver' THEN 'gold'
           WHEN 'gold' THEN 'platinum'
           ELSE NULL
         END;
END$$

CREATE FUNCTION loyalty_points_needed(p_member INT UNSIGNED) RETURNS INT
  READS SQL DATA
BEGIN
  DECLARE v_points INT;
  DECLARE v_need INT DEFAULT 0;
  DECLARE i INT DEFAULT 0;
  SELECT points INTO v_points FROM loyalty_member WHERE member_id = p_member;
  IF v_points IS NULL THEN
    RETURN NULL;
  END IF;
  REPEAT
    SET i = i + 1;
    SET v_need = i * 1000 - v_points;
  UNTIL v_need > 0 OR i > 10
  END REPEAT;
  RETURN v_need;
END$$

CREATE PROCEDURE loyalty_backfill(IN p_batch INT)
BEGIN
  DECLARE v_rows INT DEFAULT 1;
  batch: WHILE v_rows > 0 DO
    UPDATE loyalty_member
       SET prefs = JSON_OBJECT('lang', 'en', 'mail', TRUE)
     WHERE prefs IS NULL
     LIMIT p_batch;
    SET v_rows = ROW_COUNT();
    DO SLEEP(0.05);
  END WHILE batch;
END$$

CREATE TRIGGER loyalty_member_bu BEFORE UPDATE ON loyalty_member
FOR EACH ROW
BEGIN
  IF NEW.points < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Points cannot go negative';
  ELSEIF NEW.tier <> OLD.tier THEN
    INSERT INTO loyalty_event_log (shard_key, message)
    VALUES (NEW.member_id % 8, CONCAT('tier ', OLD.tier, ' -> ', NEW.tier));
  END IF;
END$$

DROP EVENT IF EXISTS ev_loyalty_expire$$
CREATE EVENT ev_loyalty_expire
  ON SCHEDULE EVERY 1 DAY STARTS TIMESTAMP(CURRENT_DATE, '03:15:00')
  ON COMPLETION PRESERVE
  ENABLE
  COMMENT 'Nightly point expiry'
  DO
  BEGIN
    CALL loyalty_expire(CURRENT_DATE - INTERVAL 2 YEAR, @expired);
    INSERT INTO loyalty_event_log (shard_key, message) VALUES (0, CONCAT('expired ', @expired));
  END$$

CREATE EVENT ev_loyalty_purge_log
  ON SCHEDULE AT CURRENT_TIMESTAMP + INTERVAL 1 HOUR
  DO DELETE FROM loyalty_event_log WHERE log_id < 1000$$

DELIMITER ;
@@@@
ALTER EVENT ev_loyalty_expire DISABLE;
ALTER EVENT ev_loyalty_expire ON SCHEDULE EVERY 12 HOUR ENABLE;
SET GLOBAL event_scheduler = ON;

WITH RECURSIVE referral_chain (member_id, referred_by, depth, path) AS (
  SELECT member_id, referred_by, 0, CAST(member_id AS CHAR(200))
    FROM loyalty_member
   WHERE referred_by IS NULL
  UNION ALL
  SELECT m.member_id, m.referred_by, rc.depth + 1, CONCAT(rc.path, '>', m.member_id)
    FROM loyalty_member m
    JOIN referral_chain rc ON rc.member_id = m.referred_by
   WHERE rc.depth < 10
)
SELECT member_id, depth, path FROM referral_chain ORDER BY path;

WITH monthly AS (
  SELECT member_id, DATE_FORMAT(booked_on, '%Y-%m') AS ym, SUM(delta) AS pts
    FROM loyalty_ledger
   GROUP BY member_id, ym
), ranked AS (
  SELECT monthly.*, RANK() OVER (PARTITION BY ym ORDER BY pts DESC) AS rnk
    FROM monthly
)
SELECT ym, member_id, pts FROM ranked WHERE rnk <= 3;

SELECT member_id, points,
       SUM(points) OVER w AS running,
       LAG(points, 1, 0) OVER (ORDER BY member_id) AS prev_points
  FROM loyalty_member
WINDOW w AS (ORDER BY points DESC ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW);

SELECT m.member_id, j.lang, j.mail
  FROM loyalty_member m,
       JSON_TABLE(m.prefs, '$' COLUMNS (lang VARCHAR(8) PATH '$.lang', mail BOOL PATH '$.mail' DEFAULT 'false' ON EMPTY)) AS j;

INSERT INTO loyalty_region_stats (region, stat_month, members)
SELECT 'DE', 202403, COUNT(*) FROM loyalty_member WHERE email_domain LIKE '%.de'
ON DUPLICATE KEY UPDATE members = VALUES(members);

INSERT INTO loyalty_region_stats (region, stat_month, members) VALUES ('FR', 202403, 10) AS new
ON DUPLICATE KEY UPDATE members = new.members;

REPLACE INTO loyalty_region_stats (region, stat_month, members) VALUES ('IT', 202403, 4);
UPDATE loyalty_member m JOIN loyalty_ledger l ON l.member_id = m.member_id SET m.points = m.points + l.delta WHERE l.reason = 'fix';
DELETE l FROM loyalty_ledger l LEFT JOIN loyalty_member m ON m.member_id = l.member_id WHERE m.member_id IS NULL;
CALL loyalty_expire('2023-01-01', @n);
SELECT @n AS expired;
PREPARE stmt FROM 'SELECT COUNT(*) FROM loyalty_member WHERE tier = ?';
SET @t = 'gold';
EXECUTE stmt USING @t;
DEALLOCATE PREPARE stmt;
ANALYZE TABLE loyalty_member, loyalty_ledger;
OPTIMIZE TABLE loyalty_event_log;
GRANT EXECUTE ON PROCEDURE shop.loyalty_award TO 'loyalty_app'@'%';
SHOW CREATE EVENT ev_loyalty_expire;
SET SQL_MODE = @OLD_SQL_MODE;
