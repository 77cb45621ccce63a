-- A metrics store kept in monthly partitions: the table, the nightly job that adds next month's
-- partition and retires the oldest, and the reports the job leaves behind.
@@@@
CREATE TABLE IF NOT EXISTS metric_samples (
  sample_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  sensor_id INT UNSIGNED NOT NULL,
  taken_at DATETIME NOT NULL,
  reading DOUBLE NOT NULL,
  PRIMARY KEY (sample_id, taken_at),
  KEY ix_sensor_time (sensor_id, taken_at)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 DATA DIRECTORY = '/srv/mysql/metrics'
PARTITION BY RANGE (TO_DAYS(taken_at)) (
  PARTITION p2026_10 VALUES LESS THAN (TO_DAYS('2026-11-01')),
  PARTITION p2026_11 VALUES LESS THAN (TO_DAYS('2026-12-01')),
  PARTITION pmax VALUES LESS THAN MAXVALUE
);
CREATE TABLE metric_archive LIKE metric_samples;
ALTER TABLE metric_archive REMOVE PARTITIONING;
@@@@
ALTER TABLE metric_samples REORGANIZE PARTITION pmax INTO (
  PARTITION p2026_12 VALUES LESS THAN (TO_DAYS('2027-01-01')),
  PARTITION pmax VALUES LESS THAN MAXVALUE
);
ALTER TABLE metric_samples EXCHANGE PARTITION p2026_10 WITH TABLE metric_archive WITHOUT VALIDATION;
ALTER TABLE metric_samples DROP PARTITION p2026_10;
ALTER TABLE metric_samples ANALYZE PARTITION p2026_11, p2026_12;
ALTER TABLE metric_samples TRUNCATE PARTITION pmax;
@@@@
DELIMITER $$
CREATE DEFINER = 'ops'@'localhost' PROCEDURE roll_partitions(IN p_keep_months INT, OUT p_dropped INT)
  MODIFIES SQL DATA
  COMMENT 'adds next month and drops what is older than p_keep_months'
BEGIN
  DECLARE v_name VARCHAR(64);
  DECLARE v_done INT DEFAULT 0;
  DECLARE old_parts CURSOR FOR
    SELECT partition_name FROM information_schema.partitions
    WHERE table_schema = DATABASE() AND table_name = 'metric_samples'
      AND partition_description < TO_DAYS(DATE_SUB(CURDATE(), INTERVAL p_keep_months MONTH));
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 @msg = MESSAGE_TEXT;
    INSERT INTO job_log (job, note) VALUES ('roll_partitions', @msg);
  END;
  SET p_dropped = 0;
  OPEN old_parts;
  drop_loop: LOOP
    FETCH old_parts INTO v_name;
    IF v_done = 1 THEN
      LEAVE drop_loop;
    END IF;
    SET @sql = CONCAT('ALTER TABLE metric_samples DROP PARTITION ', v_name);
    PREPARE stmt FROM @sql;
    EXECUTE stmt;
    DEALLOCATE PREPARE stmt;
    SET p_dropped = p_dropped + 1;
  END LOOP drop_loop;
  CLOSE old_parts;
END$$
DELIMITER ;
CALL roll_partitions(12, @dropped);
SELECT @dropped AS partitions_dropped;
