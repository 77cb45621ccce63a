// Triggers and keys as the server takes them: a trigger that could never
// work is not created, a view's INSTEAD OF triggers take its writes, and a
// key over another key's columns or a constraint name the schema has are refused.
#include "OracleFixture.h"

namespace {

TEST_F(OracleTest, TriggersThatCannotWorkAreNotCreated) {
  Check({{"CREATE TRIGGER t1 BEFORE INSERT ON nosuch FOR EACH ROW BEGIN NULL; END;", "ORA-00942"},
         {"CREATE TRIGGER t2 BEFORE INSERT ON dept FOR EACH ROW BEGIN :OLD.dname := 'x'; END;", "ORA-04085"},
         {"CREATE TRIGGER t3 AFTER INSERT ON dept FOR EACH ROW BEGIN :NEW.dname := 'x'; END;", "ORA-04084"},
         {"CREATE TRIGGER t4 BEFORE INSERT ON dept BEGIN IF :NEW.dname IS NULL THEN NULL; END IF; END;", "ORA-04082"},
         {"SELECT COUNT(*) FROM user_triggers", "0"},
         {"CREATE TRIGGER t5 BEFORE INSERT ON scott.dept FOR EACH ROW BEGIN :NEW.dname := UPPER(:NEW.dname); END;", ""},
         {"INSERT INTO dept VALUES (50, 'new', 'x')", ""},
         {"SELECT dname FROM dept WHERE deptno = 50", "NEW"}});
}

// A view with INSTEAD OF triggers takes the writes they stand for, row by row.
TEST_F(OracleTest, InsteadOfTriggersWriteThroughViews) {
  Exec({"CREATE VIEW ed AS SELECT e.empno, e.ename, d.dname FROM emp e JOIN dept d ON e.deptno = d.deptno",
        "CREATE TRIGGER ed_ins INSTEAD OF INSERT ON ed FOR EACH ROW BEGIN"
        " INSERT INTO emp (empno, ename, deptno) SELECT :NEW.empno, :NEW.ename, deptno FROM dept WHERE dname = :NEW.dname; END;",
        "CREATE TRIGGER ed_upd INSTEAD OF UPDATE ON ed BEGIN UPDATE emp SET ename = :NEW.ename WHERE empno = :OLD.empno; END;",
        "CREATE TRIGGER ed_del INSTEAD OF DELETE ON ed FOR EACH ROW BEGIN DELETE FROM emp WHERE empno = :OLD.empno; END;"});
  EXPECT_EQ(RowCount("INSERT INTO ed VALUES (1, 'NEW', 'SALES')"), 1);
  EXPECT_EQ(RowCount("UPDATE ed SET ename = LOWER(ename) WHERE dname = 'RESEARCH'"), 3);
  EXPECT_EQ(RowCount("DELETE FROM ed WHERE dname = 'ACCOUNTING'"), 2);
  Check({{"SELECT deptno FROM emp WHERE empno = 1", "30"},
         {"SELECT ename FROM emp WHERE deptno = 20 ORDER BY ename", "jones;scott;smith"},
         {"SELECT COUNT(*) FROM emp WHERE deptno = 10", "0"},
         {"CREATE VIEW d20 AS SELECT * FROM dept WHERE deptno = 20", ""},
         {"DELETE FROM d20", "ORA-03001"}});
  CheckBlocks({{"BEGIN UPDATE ed SET ename = 'X' WHERE empno = 1; dbms_output.put_line(SQL%ROWCOUNT); END;", "1"}});
}


TEST_F(OracleTest, AKeyOverAnotherKeysColumnsIsRefused) {
  Check({{"CREATE TABLE k (a NUMBER PRIMARY KEY, b NUMBER, c NUMBER, CONSTRAINT k_bc UNIQUE (b, c))", ""},
         {"ALTER TABLE k ADD CONSTRAINT k_a UNIQUE (a)", "ORA-02261"},
         {"ALTER TABLE k ADD UNIQUE (c, b)", "ORA-02261"},
         {"ALTER TABLE k ADD UNIQUE (a, b)", ""},
         {"ALTER TABLE emp ADD CONSTRAINT k_bc CHECK (sal > 0)", "ORA-02264"},
         {"ALTER TABLE emp ADD (bonus NUMBER CONSTRAINT k_bc CHECK (bonus > 0))", "ORA-02264"},
         {"ALTER TABLE emp ADD CONSTRAINT emp_sal_ck CHECK (sal > 0)", ""},
         {"SELECT COUNT(*) FROM user_constraints WHERE table_name = 'K' AND constraint_type = 'U'", "2"}});
}

}  // namespace
