-- A vehicle-fleet service database: schema with generated and JSON columns, partitions and
-- full-text keys, nightly corrections through CTEs, JSON reports and a loader routine.
@@@@
CREATE TABLE IF NOT EXISTS `fleet`.`vehicles` (
  `vehicle_id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
  `plate` VARCHAR(16) NOT NULL,
  `specs` JSON NOT NULL,
  `make` VARCHAR(40) GENERATED ALWAYS AS (specs->>'$.make') VIRTUAL,
  `seats` TINYINT UNSIGNED AS (JSON_EXTRACT(specs, '$.seats')) STORED,
  `odometer_km` INT UNSIGNED NOT NULL DEFAULT 0,
  `retired_on` DATE NULL,
  CONSTRAINT `chk_odo` CHECK (`odometer_km` < 5000000) NOT ENFORCED,
  CONSTRAINT chk_retired CHECK (retired_on IS NULL OR retired_on > '2000-01-01') ENFORCED,
  PRIMARY KEY (`vehicle_id`),
  UNIQUE KEY `ux_plate` (`plate`),
  FULLTEXT KEY `ft_make` (`make`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_0900_ai_ci;
CREATE TABLE trips (
  trip_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  vehicle_id INT UNSIGNED NOT NULL,
  started_at DATETIME NOT NULL,
  km DECIMAL(8,1) NOT NULL DEFAULT 0.0,
  route JSON,
  PRIMARY KEY (trip_id, started_at),
  KEY ix_vehicle (vehicle_id, started_at)
) ENGINE=InnoDB
PARTITION BY RANGE (YEAR(started_at)) (
  PARTITION p2023 VALUES LESS THAN (2024),
  PARTITION p2024 VALUES LESS THAN (2025),
  PARTITION pmax VALUES LESS THAN MAXVALUE
);
ALTER TABLE trips ROW_FORMAT = DYNAMIC, ADD COLUMN driver_id INT UNSIGNED NULL AFTER vehicle_id, ADD INDEX ix_driver (driver_id);
ALTER TABLE vehicles ADD KEY ix_make_plate (make(10), plate DESC) USING BTREE, ALGORITHM = INPLACE, LOCK = NONE;
ALTER TABLE trips ENGINE = InnoDB, ORDER BY started_at;
@@@@
WITH last_trip AS (
  SELECT vehicle_id, MAX(started_at) AS last_at
  FROM trips
  GROUP BY vehicle_id
)
UPDATE vehicles v
  JOIN last_trip l ON l.vehicle_id = v.vehicle_id
SET v.retired_on = CURDATE()
WHERE l.last_at < NOW() - INTERVAL 2 YEAR AND v.retired_on IS NULL;
WITH RECURSIVE days (d) AS (
  SELECT DATE('2024-01-01')
  UNION ALL
  SELECT d + INTERVAL 1 DAY FROM days WHERE d < '2024-01-31'
)
DELETE FROM trips
WHERE DATE(started_at) IN (SELECT d FROM days) AND km = 0;
@@@@
SELECT t.vehicle_id, SUM(t.km) AS km, JSON_ARRAYAGG(t.route->>'$.from') AS origins
FROM trips PARTITION (p2024) AS t
WHERE 7 MEMBER OF (t.route->'$.zones')
GROUP BY t.vehicle_id
HAVING km > 100
ORDER BY km DESC
LIMIT 10, 20;
SELECT v.plate, stops.seq, stops.city, stops.minutes
FROM vehicles v
  JOIN trips t ON t.vehicle_id = v.vehicle_id,
  JSON_TABLE(t.route, '$.stops[*]' COLUMNS (
    seq FOR ORDINALITY,
    city VARCHAR(60) PATH '$.city' DEFAULT '"unknown"' ON EMPTY,
    minutes INT PATH '$.min' NULL ON EMPTY ERROR ON ERROR,
    has_fuel INT EXISTS PATH '$.fuel'
  )) AS stops
WHERE v.retired_on IS NULL;
@@@@
INSERT INTO vehicles (plate, specs) VALUES ('KX-101', '{"make": "Volvo", "seats": 5}') AS new
ON DUPLICATE KEY UPDATE specs = new.specs;
REPLACE INTO trips (vehicle_id, started_at, km) SELECT vehicle_id, NOW(), 0 FROM vehicles WHERE plate = 'KX-101';
