A SQL*Plus install script: REM, PROMPT, SET, CONN and SHOW lines with substitution variables
between statements and PL/SQL units ended by "/" lines. Each case between lines "@@@@" must
format whole, keep every token and format to itself a second time.
@@@@
REM ==========================================================================
REM  install.sql: installs the billing packages
REM  run as the schema owner: sqlplus billing/&password @install.sql
REM ==========================================================================
SET ECHO OFF
SET VERIFY OFF
SET SERVEROUTPUT ON SIZE 1000000
SET DEFINE ON
WHENEVER SQLERROR EXIT SQL.SQLCODE
PROMPT Installing billing objects into &&schema_name

CREATE SEQUENCE invoice_seq START WITH 1000 INCREMENT BY 1 NOCACHE;

CREATE TABLE invoices (
  invoice_id   NUMBER(12)     NOT NULL,
  customer_id  NUMBER(10)     NOT NULL,
  issued_on    DATE           DEFAULT SYSDATE NOT NULL,
  amount       NUMBER(12,2)   DEFAULT 0 NOT NULL,
  CONSTRAINT invoices_pk PRIMARY KEY (invoice_id)
) STORAGE (INITIAL 64K NEXT 1M) TABLESPACE &tbs_data;

REM the package header first
CREATE OR REPLACE PACKAGE billing AS
  FUNCTION next_invoice RETURN NUMBER;
  PROCEDURE post(p_customer IN NUMBER, p_amount IN NUMBER);
END billing;
/
SHOW ERRORS
PROMPT Package body
CREATE OR REPLACE PACKAGE BODY billing AS
  FUNCTION next_invoice RETURN NUMBER IS
    v NUMBER;
  BEGIN
    SELECT invoice_seq.NEXTVAL INTO v FROM dual;
    RETURN v;
  END next_invoice;

  PROCEDURE post(p_customer IN NUMBER, p_amount IN NUMBER) IS
  BEGIN
    INSERT INTO invoices (invoice_id, customer_id, amount)
    VALUES (next_invoice, p_customer, p_amount);
  END post;
END billing;
/
SHOW ERRORS
REM seed data
BEGIN
  billing.post(1, 99.5);
  COMMIT;
END;
/
SET SERVEROUTPUT OFF
set verify on
conn &&schema_name/&password@&connect_string
PROMPT Checking the install
SELECT object_name, status FROM user_objects WHERE object_type LIKE 'PACKAGE%'
/
REM a b c
DECLARE
  n NUMBER;
BEGIN
  SELECT COUNT(*) INTO n FROM user_errors;
  IF n > 0 THEN
    raise_application_error(-20001, n || ' errors');
  END IF;
END;
/
SPOOL OFF
EXIT
