// DDL a PL/SQL block runs through EXECUTE IMMEDIATE: the text makes what the
// same statement makes at top level, and the block's later statements see it.
#include "OracleFixture.h"

namespace {

// A unit's text carries its own PL/SQL body, whose closing semicolon belongs
// to it (a trigger's body without it would not run).
TEST_F(OracleTest, DynamicTextsCreateProgramUnits) {
  Exec({"CREATE TABLE t_du (n NUMBER)"});
  Check({{"BEGIN EXECUTE IMMEDIATE 'CREATE OR REPLACE PROCEDURE du_p (x NUMBER) IS BEGIN INSERT INTO t_du VALUES (x); END;'; END;", ""},
         {"BEGIN EXECUTE IMMEDIATE 'CREATE FUNCTION du_f RETURN NUMBER IS BEGIN RETURN 7; END du_f;'; END;", ""},
         {"BEGIN EXECUTE IMMEDIATE 'CREATE PACKAGE du_k IS FUNCTION g RETURN NUMBER; END;'; END;", ""},
         {"BEGIN EXECUTE IMMEDIATE 'CREATE OR REPLACE PACKAGE BODY du_k IS FUNCTION g RETURN NUMBER IS BEGIN RETURN 8; END; END;'; END;", ""},
         {"BEGIN EXECUTE IMMEDIATE 'CREATE TYPE du_o AS OBJECT (a NUMBER)'; END;", ""},
         {"BEGIN EXECUTE IMMEDIATE 'CREATE OR REPLACE TYPE du_l AS TABLE OF NUMBER;'; END;", ""},
         {"BEGIN EXECUTE IMMEDIATE 'CREATE TRIGGER du_t BEFORE INSERT ON t_du FOR EACH ROW BEGIN :NEW.n := :NEW.n + 1; END;'; END;", ""},
         {"SELECT object_name || ' ' || object_type || ' ' || status FROM user_objects WHERE object_name LIKE 'DU\\_%' ESCAPE '\\'"
          " ORDER BY 1",
          "DU_F FUNCTION VALID;DU_K PACKAGE BODY VALID;DU_K PACKAGE VALID;DU_L TYPE VALID;DU_O TYPE VALID;DU_P PROCEDURE VALID;"
          "DU_T TRIGGER VALID"},
         {"BEGIN du_p(1); END;", ""},
         {"SELECT n, du_f, du_k.g FROM t_du", "2|7|8"}});
}

// Triggers made, dropped, disabled or enabled by the block's own dynamic DDL
// take effect for the block's next write.
TEST_F(OracleTest, TriggersChangedByDynamicDdlTakeEffectInTheBlock) {
  Exec({"CREATE TABLE t_dt (s VARCHAR2(20))"});
  Check({{"BEGIN\n"
          "  INSERT INTO t_dt VALUES ('a');\n"
          "  EXECUTE IMMEDIATE 'CREATE TRIGGER dt_bi BEFORE INSERT ON t_dt FOR EACH ROW BEGIN :NEW.s := :NEW.s || ''+''; END;';\n"
          "  INSERT INTO t_dt VALUES ('b');\n"
          "  EXECUTE IMMEDIATE 'ALTER TRIGGER dt_bi DISABLE';\n"
          "  INSERT INTO t_dt VALUES ('c');\n"
          "  EXECUTE IMMEDIATE 'ALTER TRIGGER dt_bi ENABLE';\n"
          "  INSERT INTO t_dt VALUES ('d');\n"
          "  EXECUTE IMMEDIATE 'DROP TRIGGER dt_bi';\n"
          "  INSERT INTO t_dt VALUES ('e');\n"
          "END;",
          ""},
         {"SELECT s FROM t_dt ORDER BY 1", "a;b+;c;d+;e"},
         // A trigger stored with compilation errors stops the block's next write.
         {"BEGIN\n"
          "  BEGIN\n"
          "    EXECUTE IMMEDIATE 'CREATE TRIGGER dt_bad BEFORE INSERT ON t_dt FOR EACH ROW BEGIN :NEW.s := ; END;';\n"
          "  EXCEPTION WHEN OTHERS THEN NULL;\n"
          "  END;\n"
          "  INSERT INTO t_dt VALUES ('f');\n"
          "END;",
          "ORA-04098"}});
}

// A statement trigger, and a trigger on a table the block itself made.
TEST_F(OracleTest, DynamicTriggersOnDynamicTablesFire) {
  Check({{"BEGIN\n"
          "  EXECUTE IMMEDIATE 'CREATE TABLE t_dl (n NUMBER)';\n"
          "  EXECUTE IMMEDIATE 'CREATE TABLE t_dc (n NUMBER)';\n"
          "  EXECUTE IMMEDIATE 'CREATE TRIGGER dc_ai AFTER INSERT ON t_dc BEGIN INSERT INTO t_dl VALUES (1); END;';\n"
          "  EXECUTE IMMEDIATE 'INSERT INTO t_dc SELECT level FROM dual CONNECT BY level <= 3';\n"
          "  EXECUTE IMMEDIATE 'DROP TRIGGER dc_ai';\n"
          "  EXECUTE IMMEDIATE 'INSERT INTO t_dc VALUES (4)';\n"
          "END;",
          ""},
         {"SELECT (SELECT COUNT(*) FROM t_dc), (SELECT COUNT(*) FROM t_dl) FROM dual", "4|1"}});
}

// A procedure the block makes is called by the block's later dynamic text;
// a table and sequence it drops are gone for the text after.
TEST_F(OracleTest, UnitsAndTablesMadeDynamicallyServeLaterDynamicSql) {
  Check({{"DECLARE n NUMBER;\n"
          "BEGIN\n"
          "  EXECUTE IMMEDIATE 'CREATE TABLE t_dp (n NUMBER)';\n"
          "  EXECUTE IMMEDIATE 'CREATE SEQUENCE s_dp START WITH 5';\n"
          "  EXECUTE IMMEDIATE 'CREATE PROCEDURE dp_add (x NUMBER) IS BEGIN INSERT INTO t_dp VALUES (x + s_dp.NEXTVAL); END;';\n"
          "  EXECUTE IMMEDIATE 'BEGIN dp_add(:1); END;' USING 10;\n"
          "  EXECUTE IMMEDIATE 'CALL dp_add(20)';\n"
          "  EXECUTE IMMEDIATE 'SELECT SUM(n) FROM t_dp' INTO n;\n"
          "  EXECUTE IMMEDIATE 'DROP SEQUENCE s_dp';\n"
          "  EXECUTE IMMEDIATE 'CREATE VIEW v_dp AS SELECT n * 2 AS m FROM t_dp';\n"
          "  EXECUTE IMMEDIATE 'INSERT INTO t_dp SELECT m FROM v_dp WHERE m < 40';\n"
          "  EXECUTE IMMEDIATE 'INSERT INTO t_dp VALUES (:1)' USING n;\n"
          "END;",
          ""},
         {"SELECT n FROM t_dp ORDER BY 1", "15;26;30;41"},
         {"SELECT s_dp.NEXTVAL FROM dual", "ORA-02289"},
         {"BEGIN EXECUTE IMMEDIATE 'DROP TABLE t_dp'; EXECUTE IMMEDIATE 'INSERT INTO t_dp VALUES (1)'; END;", "ORA-00942"},
         {"DECLARE s VARCHAR2(20);\n"
          "BEGIN\n"
          "  EXECUTE IMMEDIATE 'CREATE TABLE t_dp (a VARCHAR2(5), b NUMBER)';\n"
          "  EXECUTE IMMEDIATE 'INSERT INTO t_dp (b, a) VALUES (1, ''x'')';\n"
          "  EXECUTE IMMEDIATE 'SELECT a || b FROM t_dp' INTO s;\n"
          "  EXECUTE IMMEDIATE 'DROP TABLE t_dp PURGE';\n"
          "  EXECUTE IMMEDIATE 'CREATE TABLE t_dp (b DATE)';\n"
          "  EXECUTE IMMEDIATE 'INSERT INTO t_dp (a) VALUES (:1)' USING s;\n"
          "END;",
          "ORA-00904"},
         {"SELECT column_name FROM user_tab_columns WHERE table_name = 'T_DP'", "B"}});
}

// A stored procedure, a package's procedure and a nested block run DDL
// dynamically as a block does: what it makes serves the unit's next
// statements, and the units stay VALID (they name no table statically).
TEST_F(OracleTest, StoredUnitsAndNestedBlocksRunDdlDynamically) {
  EnsureUser(QStringLiteral("CLERK1"));
  Exec({"CREATE TABLE t_seen (what VARCHAR2(30))",
        "CREATE PROCEDURE dd_make IS n NUMBER; BEGIN\n"
        "  EXECUTE IMMEDIATE 'CREATE TABLE t_dd (n NUMBER)';\n"
        "  EXECUTE IMMEDIATE 'CREATE INDEX t_dd_i ON t_dd (n)';\n"
        "  EXECUTE IMMEDIATE 'INSERT INTO t_dd VALUES (3)';\n"
        "  EXECUTE IMMEDIATE 'ALTER TABLE t_dd ADD (m NUMBER DEFAULT 4)';\n"
        "  EXECUTE IMMEDIATE 'SELECT n + m FROM t_dd' INTO n;\n"
        "  INSERT INTO t_seen VALUES ('proc ' || n);\n"
        "  EXECUTE IMMEDIATE 'GRANT SELECT ON t_dd TO clerk1';\n"
        "  EXECUTE IMMEDIATE 'TRUNCATE TABLE t_dd';\n"
        "  EXECUTE IMMEDIATE 'SELECT COUNT(*) FROM t_dd' INTO n;\n"
        "  INSERT INTO t_seen VALUES ('truncated ' || n);\n"
        "  EXECUTE IMMEDIATE 'DROP TABLE t_dd PURGE';\n"
        "END;",
        "CREATE PACKAGE dd_pk IS PROCEDURE make; END;",
        "CREATE PACKAGE BODY dd_pk IS PROCEDURE make IS n NUMBER; BEGIN\n"
        "  EXECUTE IMMEDIATE 'CREATE TABLE t_dk AS SELECT empno FROM emp';\n"
        "  EXECUTE IMMEDIATE 'SELECT COUNT(*) FROM t_dk' INTO n;\n"
        "  INSERT INTO t_seen VALUES ('package ' || n);\n"
        "  EXECUTE IMMEDIATE 'RENAME t_dk TO t_dk2';\n"
        "  EXECUTE IMMEDIATE 'DROP TABLE t_dk2';\n"
        "END; END;"});
  Check({{"BEGIN dd_make; END;", ""},
         {"CALL dd_pk.make()", ""},
         {"DECLARE n NUMBER; BEGIN\n"
          "  BEGIN\n"
          "    EXECUTE IMMEDIATE 'CREATE TABLE t_dn (n NUMBER)';\n"
          "    EXECUTE IMMEDIATE 'INSERT INTO t_dn VALUES (9)';\n"
          "  END;\n"
          "  EXECUTE IMMEDIATE 'SELECT n FROM t_dn' INTO n;\n"
          "  INSERT INTO t_seen VALUES ('nested ' || n);\n"
          "END;",
          ""},
         {"SELECT what FROM t_seen ORDER BY what", "nested 9;package 8;proc 7;truncated 0"},
         {"SELECT table_name FROM user_tables WHERE table_name LIKE 'T\\_D%' ESCAPE '\\' ORDER BY 1", "T_DN"},
         {"SELECT object_name || ' ' || status FROM user_objects WHERE object_name IN ('DD_MAKE', 'DD_PK') ORDER BY 1",
          "DD_MAKE VALID;DD_PK VALID;DD_PK VALID"},
         {"BEGIN dd_make; END;", ""},
         {"SELECT COUNT(*) FROM t_seen WHERE what = 'proc 7'", "2"}});
}

}  // namespace
