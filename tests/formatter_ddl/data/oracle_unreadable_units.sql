Scripts holding a PL/SQL unit the grammar cannot read, among units it reads. Each case between
lines "@@@@" must answer the not-valid form with the input unchanged.
@@@@
CREATE OR REPLACE PACKAGE BODY legacy_sync AS
  PROCEDURE pull IS
  BEGIN
    INSERT INTO stage SELECT * FROM remote_tab@legacy_link;
  END pull;

  PROCEDURE push IS
  BEGIN
    -- a statement the grammar cannot read
    FORALL i IN INDICES OF v_rows SAVE EXCEPTIONS
      MERGE INTO target t USING (SELECT 1 FROM dual) s ON (1 = 1)
      WHEN MATCHED THEN UPDATE SET t.x = 1 WHERE ;
  END push;
END legacy_sync;
/
@@@@
PROMPT creating the reporting package
CREATE OR REPLACE PACKAGE report_api AS
  PROCEDURE run(p_day IN DATE);
END report_api;
/
CREATE OR REPLACE PACKAGE BODY report_api AS
  PROCEDURE run(p_day IN DATE) IS
  BEGIN
    DELETE FROM report_rows WHERE day = ;
  END run;
END report_api;
/
SHOW ERRORS
