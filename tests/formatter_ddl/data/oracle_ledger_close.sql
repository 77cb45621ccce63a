A SQL*Plus month-end script: WHENEVER, SET, DEFINE with & substitution in names, paths and
strings, COLUMN/BREAK/COMPUTE/TTITLE report formatting, bind variables with EXEC and PRINT, ACCEPT,
SPOOL, @@ and HOST (also as "!") lines between queries, DML and PL/SQL blocks ended by "/".
Each case between lines "@@@@" must format whole, keep every token and format to itself a
second time.
@@@@
REM ==========================================================================
REM  nightly_close.sql - month-end close for the ledger schema
REM  usage: sqlplus ledger/pwd@prod @nightly_close.sql 2024-03
REM ==========================================================================
WHENEVER SQLERROR EXIT SQL.SQLCODE ROLLBACK
WHENEVER OSERROR EXIT FAILURE
SET ECHO OFF
SET FEEDBACK ON
SET VERIFY OFF
SET HEADING ON
SET PAGESIZE 50000
SET LINESIZE 220
SET TRIMSPOOL ON
SET TAB OFF
SET SERVEROUTPUT ON SIZE UNLIMITED FORMAT WRAPPED
SET TIMING ON
SET DEFINE ON
SET SQLBLANKLINES ON
ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,';

DEFINE period = '&1'
DEFINE ledger_owner = LEDGER
DEFINE spool_dir = /var/log/ledger
COLUMN today NEW_VALUE run_day NOPRINT
SELECT TO_CHAR(SYSDATE, 'YYYYMMDD') AS today FROM dual;
SPOOL &spool_dir/close_&period._&run_day..log

PROMPT
PROMPT ===== Month-end close for period &period =====
PROMPT

COLUMN account_code FORMAT A12 HEADING 'Account'
COLUMN account_name FORMAT A40 HEADING 'Name' TRUNCATED
COLUMN debit        FORMAT 999,999,990.00 HEADING 'Debit'
COLUMN credit       FORMAT 999,999,990.00 HEADING 'Credit'
BREAK ON REPORT ON account_code SKIP 1
COMPUTE SUM LABEL 'Total' OF debit credit ON REPORT
TTITLE LEFT 'Trial balance ' period SKIP 2
BTITLE CENTER 'Page ' SQL.PNO

SELECT a.account_code,
       a.account_name,
       SUM(CASE WHEN j.amount > 0 THEN j.amount END) AS debit,
       -SUM(CASE WHEN j.amount < 0 THEN j.amount END) AS credit
  FROM &ledger_owner..gl_journal j
  JOIN &ledger_owner..gl_account a ON a.account_id = j.account_id
 WHERE j.period_code = '&period'
 GROUP BY a.account_code, a.account_name
 ORDER BY a.account_code;

CLEAR BREAKS
CLEAR COMPUTES
TTITLE OFF
BTITLE OFF

PROMPT Checking that the period is open ...
VARIABLE g_status VARCHAR2(10)
VARIABLE g_rows NUMBER
EXEC :g_rows := 0
BEGIN
  SELECT status INTO :g_status FROM &ledger_owner..gl_period WHERE period_code = '&period';
  IF :g_status <> 'OPEN' THEN
    RAISE_APPLICATION_ERROR(-20001, 'Period &period is ' || :g_status);
  END IF;
END;
/
PRINT g_status

PROMPT Posting accruals ...
INSERT INTO &ledger_owner..gl_journal (journal_id, period_code, account_id, amount, source)
SELECT &ledger_owner..gl_journal_seq.NEXTVAL, '&period', acc.account_id, acc.amount, 'ACCRUAL'
  FROM &ledger_owner..gl_accrual acc
 WHERE acc.period_code = '&period'
   AND acc.posted = 'N';

UPDATE &ledger_owner..gl_accrual
   SET posted = 'Y', posted_on = SYSDATE
 WHERE period_code = '&period'
   AND posted = 'N';

EXECUTE :g_rows := SQL%ROWCOUNT;

DECLARE
  l_diff NUMBER;
BEGIN
  SELECT NVL(SUM(amount), 0) INTO l_diff
    FROM &ledger_owner..gl_journal
   WHERE period_code = '&period';
  IF ABS(l_diff) > 0.005 THEN
    DBMS_OUTPUT.PUT_LINE('Out of balance by ' || TO_CHAR(l_diff, 'FM999G999G990D00'));
    RAISE_APPLICATION_ERROR(-20002, 'Ledger out of balance');
  END IF;
  DBMS_OUTPUT.PUT_LINE('Balanced: ' || :g_rows || ' accruals posted');
END;
/

ACCEPT confirm CHAR DEFAULT 'N' PROMPT 'Close the period now? (Y/N) '
SET TERMOUT OFF
COLUMN do_close NEW_VALUE close_script NOPRINT
SELECT CASE UPPER('&confirm') WHEN 'Y' THEN 'close_period.sql' ELSE 'skip_close.sql' END AS do_close FROM dual;
SET TERMOUT ON
@@&close_script &period

UPDATE &ledger_owner..gl_period
   SET status = 'CLOSED',
       closed_by = USER,
       closed_on = SYSTIMESTAMP
 WHERE period_code = '&period'
   AND '&confirm' = 'Y';

COMMIT;

PROMPT Refreshing summaries ...
EXEC DBMS_MVIEW.REFRESH('&ledger_owner..GL_BALANCE_MV', method => 'C', atomic_refresh => FALSE);
EXEC DBMS_STATS.GATHER_TABLE_STATS(ownname => '&ledger_owner', tabname => 'GL_JOURNAL', estimate_percent => DBMS_STATS.AUTO_SAMPLE_SIZE, cascade => TRUE);

SET MARKUP CSV ON QUOTE ON
SPOOL &spool_dir/balances_&period..csv
SELECT account_code, period_code, closing_balance FROM &ledger_owner..gl_balance_mv WHERE period_code = '&period';
SPOOL OFF
SET MARKUP CSV OFF

SPOOL &spool_dir/close_&period._&run_day..log APPEND
SHOW ERRORS PACKAGE BODY &ledger_owner..gl_close_pkg
SHOW USER
HOST gzip -f &spool_dir/balances_&period..csv
!ls -l &spool_dir

CREATE OR REPLACE PROCEDURE &ledger_owner..gl_reopen (p_period IN VARCHAR2) AS
BEGIN
  UPDATE gl_period SET status = 'OPEN', closed_by = NULL, closed_on = NULL WHERE period_code = p_period;
  INSERT INTO gl_audit (event, period_code, done_by, done_on) VALUES ('REOPEN', p_period, USER, SYSDATE);
END gl_reopen;
/
SHOW ERRORS

SELECT object_name, object_type, status
  FROM all_objects
 WHERE owner = UPPER('&ledger_owner')
   AND status <> 'VALID'
 ORDER BY object_type, object_name;

UNDEFINE period
UNDEFINE confirm
SET FEEDBACK 6 VERIFY ON ECHO OFF
SPOOL OFF
EXIT SUCCESS
