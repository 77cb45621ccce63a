-- The stored code of an order-entry application on DB2 (SQL PL), the way its deployment script
-- is written: procedures with handlers and cursors, functions, triggers. Each case is one text;
-- routines end at the "@" delimiter.
@@@@
-- Books an order: checks the customer's credit, writes the order and its lines.
CREATE PROCEDURE app.book_order (IN p_cust_id INTEGER,
                                 IN p_total DECIMAL(13,2),
                                 OUT p_order_id BIGINT,
                                 OUT p_status CHAR(1))
  SPECIFIC book_order
  LANGUAGE SQL
  MODIFIES SQL DATA
  NOT DETERMINISTIC
  DYNAMIC RESULT SETS 0
BEGIN
  DECLARE SQLSTATE CHAR(5) DEFAULT '00000';
  DECLARE v_credit DECIMAL(11,2) DEFAULT 0;
  DECLARE v_msg VARCHAR(200);
  DECLARE v_now TIMESTAMP;
  DECLARE no_credit CONDITION FOR SQLSTATE '75001';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      GET DIAGNOSTICS EXCEPTION 1 v_msg = MESSAGE_TEXT;
      ROLLBACK;
      SET p_status = 'E';
      RESIGNAL;
    END;
  VALUES CURRENT TIMESTAMP INTO v_now;
  SELECT credit INTO v_credit FROM app.customer WHERE cust_id = p_cust_id;
  IF v_credit < p_total THEN
    SIGNAL no_credit SET MESSAGE_TEXT = 'Credit limit exceeded';
  END IF;
  SET p_order_id = NEXT VALUE FOR app.order_seq;
  INSERT INTO app.orders (order_id, cust_id, status, total, ordered)
    VALUES (p_order_id, p_cust_id, 'N', p_total, CURRENT DATE);
  UPDATE app.customer SET credit = credit - p_total WHERE cust_id = p_cust_id;
  SET p_status = 'N';
END@
@@@@
-- Closes the orders of a day: a cursor over the open orders, a handler for the end of the rows.
CREATE PROCEDURE app.close_day (IN p_day DATE, OUT p_closed INTEGER)
LANGUAGE SQL
BEGIN
  DECLARE v_order_id BIGINT;
  DECLARE v_total DECIMAL(13,2);
  DECLARE at_end INTEGER DEFAULT 0;
  DECLARE c_open CURSOR WITH HOLD FOR
    SELECT order_id, total FROM app.orders WHERE ordered = p_day AND status = 'N' FOR UPDATE OF status;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET at_end = 1;
  SET p_closed = 0;
  OPEN c_open;
  fetch_loop: LOOP
    FETCH FROM c_open INTO v_order_id, v_total;
    IF at_end = 1 THEN
      LEAVE fetch_loop;
    END IF;
    IF v_total IS NULL THEN
      ITERATE fetch_loop;
    ELSEIF v_total > 10000 THEN
      CALL app.flag_large_order(v_order_id, v_total);
    ELSE
      UPDATE app.orders SET status = 'C' WHERE CURRENT OF c_open;
    END IF;
    SET p_closed = p_closed + 1;
  END LOOP fetch_loop;
  CLOSE c_open;
  COMMIT;
END@
@@@@
-- Returns a result set to the client and counts with a FOR loop.
CREATE PROCEDURE app.customer_report (IN p_min_credit DECIMAL(11,2))
  LANGUAGE SQL
  READS SQL DATA
  DYNAMIC RESULT SETS 1
BEGIN
  DECLARE v_count INTEGER DEFAULT 0;
  DECLARE c_report CURSOR WITH RETURN TO CLIENT FOR
    SELECT c.cust_id, c.name, SUM(o.total) AS revenue
    FROM app.customer c LEFT OUTER JOIN app.orders o ON o.cust_id = c.cust_id
    WHERE c.credit >= p_min_credit
    GROUP BY c.cust_id, c.name
    ORDER BY revenue DESC;
  FOR r AS SELECT cust_id FROM app.customer WHERE credit >= p_min_credit DO
    SET v_count = v_count + 1;
  END FOR;
  CASE
    WHEN v_count = 0 THEN
      SIGNAL SQLSTATE '02000' SET MESSAGE_TEXT = 'No customers';
    WHEN v_count > 1000 THEN
      CALL app.log_event('large report', v_count);
    ELSE
      SET v_count = v_count;
  END CASE;
  OPEN c_report;
END@
@@@@
-- Retries a batch with WHILE and REPEAT; a nested block with its own handler.
CREATE PROCEDURE app.purge_log (IN p_days INTEGER)
LANGUAGE SQL
BEGIN
  DECLARE v_deleted INTEGER DEFAULT 1;
  DECLARE v_tries INTEGER DEFAULT 0;
  WHILE v_deleted > 0 DO
    DELETE FROM app.log WHERE logged < CURRENT TIMESTAMP - p_days DAYS AND log_id IN (SELECT log_id FROM app.log FETCH FIRST 1000 ROWS ONLY);
    GET DIAGNOSTICS v_deleted = ROW_COUNT;
    COMMIT;
  END WHILE;
  retry: REPEAT
    SET v_tries = v_tries + 1;
    inner: BEGIN
      DECLARE CONTINUE HANDLER FOR SQLSTATE '57033', SQLSTATE '40001' SET v_deleted = -1;
      SET v_deleted = 0;
      CALL app.compact_log();
    END inner;
  UNTIL v_deleted = 0 OR v_tries > 3 END REPEAT retry;
END@
@@@@
-- A scalar function and a table function.
CREATE FUNCTION app.net_price (p_price DECIMAL(11,2), p_rate DECIMAL(5,4))
  RETURNS DECIMAL(11,2)
  LANGUAGE SQL
  DETERMINISTIC
  NO EXTERNAL ACTION
  CONTAINS SQL
  RETURN p_price * (1 - p_rate)@
CREATE FUNCTION app.orders_of (p_cust_id INTEGER)
  RETURNS TABLE (order_id BIGINT, total DECIMAL(13,2), ordered DATE)
  LANGUAGE SQL
  READS SQL DATA
  NO EXTERNAL ACTION
  RETURN SELECT order_id, total, ordered FROM app.orders WHERE cust_id = p_cust_id@
CREATE FUNCTION app.grade (p_total DECIMAL(13,2))
  RETURNS CHAR(1)
  LANGUAGE SQL
  DETERMINISTIC
BEGIN ATOMIC
  DECLARE v_grade CHAR(1) DEFAULT 'C';
  IF p_total > 1000 THEN
    SET v_grade = 'A';
  ELSEIF p_total > 100 THEN
    SET v_grade = 'B';
  END IF;
  RETURN v_grade;
END@
@@@@
-- Triggers: an audit of price changes and a check before insert.
CREATE TRIGGER app.orders_audit
  AFTER UPDATE OF total, status ON app.orders
  REFERENCING OLD AS o NEW AS n
  FOR EACH ROW MODE DB2SQL
  WHEN (o.total <> n.total OR o.status <> n.status)
BEGIN ATOMIC
  INSERT INTO app.orders_log (order_id, old_total, new_total, changed)
    VALUES (n.order_id, o.total, n.total, CURRENT TIMESTAMP);
END@
CREATE TRIGGER app.orders_check
  NO CASCADE BEFORE INSERT ON app.orders
  REFERENCING NEW AS n
  FOR EACH ROW
  WHEN (n.total < 0)
  SIGNAL SQLSTATE '75002' SET MESSAGE_TEXT = 'Negative total'@
CREATE TRIGGER app.customer_gone
  AFTER DELETE ON app.customer
  REFERENCING OLD_TABLE AS gone
  FOR EACH STATEMENT
  DELETE FROM app.orders WHERE cust_id IN (SELECT cust_id FROM gone)@
@@@@
-- Merges the staged prices inside a procedure; the statement's arms as the batch job writes them.
CREATE PROCEDURE app.merge_prices ()
LANGUAGE SQL
BEGIN
  MERGE INTO app.price p
  USING (SELECT item_id, price FROM app.price_stage) s
  ON p.item_id = s.item_id
  WHEN MATCHED AND s.price IS NULL THEN DELETE
  WHEN MATCHED THEN UPDATE SET p.price = s.price
  WHEN NOT MATCHED THEN INSERT (item_id, price) VALUES (s.item_id, s.price)
  ELSE IGNORE;
  DELETE FROM app.price_stage;
  CALL app.log_event('prices merged', 0);
END@
@@@@
-- Functions of a spatial extension and a reporting schema: predicates with their index
-- exploitation, a template and a table function.
CREATE FUNCTION geo.within_box (loc INTEGER, box VARCHAR(100))
  RETURNS INTEGER
  LANGUAGE SQL
  DETERMINISTIC
  NO EXTERNAL ACTION
  PREDICATES (WHEN = 1
    FILTER USING geo.mbr_overlap(loc, box)
    SEARCH BY INDEX EXTENSION grid_ext
      WHEN KEY (loc) USE search_box(box))
  RETURN CASE WHEN geo.mbr_overlap(loc, box) = 1 THEN 1 ELSE 0 END@
CREATE FUNCTION geo.distance_tpl (a INTEGER, b INTEGER)
  RETURNS INTEGER
  LANGUAGE SQL
  AS TEMPLATE@
CREATE FUNCTION rpt.staff_of (d CHAR(3))
  RETURNS TABLE (id INTEGER, full_name VARCHAR(60), hired DATE)
  LANGUAGE SQL
  READS SQL DATA
  NO EXTERNAL ACTION
  RETURN SELECT id, name, hired FROM hr.staff WHERE dept = d@
@@@@
-- A redeployment script replaces its routines in place.
CREATE OR REPLACE PROCEDURE app.cancel_order (IN p_order_id BIGINT, OUT p_done SMALLINT)
  LANGUAGE SQL
BEGIN
  DECLARE v_status CHAR(1) DEFAULT ' ';
  SELECT status INTO v_status FROM app.orders WHERE order_id = p_order_id;
  IF v_status = 'O' THEN
    UPDATE app.orders SET status = 'C' WHERE order_id = p_order_id;
    SET p_done = 1;
  ELSE
    SET p_done = 0;
  END IF;
END@
CREATE OR REPLACE FUNCTION app.order_total (p_order_id BIGINT)
  RETURNS DECIMAL(13,2)
  LANGUAGE SQL
  READS SQL DATA
  RETURN (SELECT SUM(qty * price) FROM app.order_line WHERE order_id = p_order_id)@
CREATE OR REPLACE TRIGGER app.orders_stamp
  NO CASCADE BEFORE UPDATE ON app.orders
  REFERENCING NEW AS n
  FOR EACH ROW
  SET n.changed_at = CURRENT TIMESTAMP@
