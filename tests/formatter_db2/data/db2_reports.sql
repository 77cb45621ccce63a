-- The reports and screens of a billing application on DB2: paged lists, statistics over
-- structured columns, checks of the catalogue. Columns called value, type, year and comment are
-- the application's own. Each case is one text.
@@@@
SELECT i.invoice_id, i.type, i.year, i.value, i.comment
FROM bill.invoice i
WHERE i.status NOT IN ('V', 'X')
  AND i.customer_ref LIKE 'ACME!_%' ESCAPE '!'
ORDER BY i.issued DESC, i.invoice_id
OFFSET 40 ROWS FETCH NEXT 20 ROWS ONLY;
@@@@
SELECT invoice_id, value
FROM bill.invoice
WHERE year = :year
ORDER BY value DESC
OFFSET :skip ROWS
FETCH FIRST :page ROWS ONLY
WITH UR;
@@@@
SELECT p.party_id, p.address..city AS city, p.address..postal_code AS zip, p.manager->name AS manager
FROM bill.party p
WHERE p.address IS OF (us_address, ONLY eu_address)
  AND p.address..city <> ''
ORDER BY city;
@@@@
SELECT c.cust_id,
       CASE WHEN SUM(i.value) >= 10000 THEN 'A' WHEN SUM(i.value) >= 1000 THEN 'B' ELSE 'C' END AS tier,
       SUM(i.value) * 100 / NULLIF(SUM(SUM(i.value)) OVER (), 0) AS share,
       RANK() OVER (ORDER BY SUM(i.value) DESC) AS pos
FROM bill.customer c
  LEFT OUTER JOIN bill.invoice i ON i.cust_id = c.cust_id AND i.issued >= CURRENT DATE - 12 MONTHS
GROUP BY c.cust_id
HAVING COUNT(i.invoice_id) > 0 OR MAX(c.created) > CURRENT TIMESTAMP - 30 DAYS
FETCH FIRST 100 ROWS ONLY;
@@@@
SELECT year, type, SUM(value) AS total
FROM bill.invoice
WHERE issued BETWEEN DATE '2024-01-01' AND CURRENT DATE - 1 DAY
GROUP BY GROUPING SETS ((year, type), (year), ())
ORDER BY year, type NULLS FIRST;
@@@@
SELECT i.invoice_id
FROM bill.invoice i
WHERE i.value > ALL (SELECT l.limit_value FROM bill.credit_limit l WHERE l.cust_id = i.cust_id)
  AND NOT EXISTS (SELECT 1 FROM bill.payment p WHERE p.invoice_id = i.invoice_id)
  AND (i.cust_id, i.year) IN (SELECT cust_id, year FROM bill.dunning)
FOR READ ONLY;
@@@@
SELECT tabschema, tabname, type, card, stats_time
FROM syscat.tables
WHERE tabschema = CURRENT SCHEMA AND type IN ('T', 'S')
  AND (stats_time IS NULL OR stats_time < CURRENT TIMESTAMP - 7 DAYS)
ORDER BY card DESC
FETCH FIRST 10 ROWS ONLY;
@@@@
SELECT d.dept_id, d.name, e.emp_id, e.salary,
       SUM(e.salary) OVER (PARTITION BY d.dept_id ORDER BY e.salary ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS running,
       AVG(e.salary) OVER (PARTITION BY d.dept_id ORDER BY e.hired RANGE BETWEEN 2 PRECEDING AND 2 FOLLOWING) AS around
FROM bill.dept d
  JOIN bill.emp e ON e.dept_id = d.dept_id
WHERE e.salary BETWEEN 30000 AND 90000 + :bonus
ORDER BY d.dept_id, running;
@@@@
UPDATE bill.invoice SET comment = 'checked ' CONCAT CHAR(CURRENT DATE), type = 'R' WHERE invoice_id = :id AND value = 0;
DELETE FROM bill.invoice WHERE year < YEAR(CURRENT DATE) - 10 AND type NOT LIKE 'K%';
SELECT EXTRACT(YEAR FROM issued) AS y, COUNT(*) FROM bill.invoice GROUP BY EXTRACT(YEAR FROM issued);
