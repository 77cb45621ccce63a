// Foreign keys from one user's table to another's (HR's EMP to SCOTT's DEPT):
// what making one asks for, the key held both ways by any session that
// writes either table, its delete rules, its deferred check at COMMIT, the
// grant and the table it relies on, and the dictionary's rows of it.
#include "DbTestSupport.h"

#include "db/OraError.h"

using namespace oradb;

namespace {

class KeysToOtherUsersTablesTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    hr = Connect(QStringLiteral("HR"));
    scott = Connect(QStringLiteral("SCOTT"));
    scott->ExecSQL(QStringLiteral("CREATE TABLE dept (deptno NUMBER(2) CONSTRAINT dept_pk PRIMARY KEY, dname VARCHAR2(10) UNIQUE,"
                                  " loc VARCHAR2(10))"));
    scott->ExecSQL(QStringLiteral("INSERT INTO dept VALUES (10, 'ACCOUNTING', 'NY')"));
    scott->ExecSQL(QStringLiteral("INSERT INTO dept VALUES (20, 'RESEARCH', 'DALLAS')"));
    scott->Commit();
  }
  // HR's EMP with a key to SCOTT.DEPT, `rule` after it, and a row of department 10.
  void makeEmp(const QString& rule = {}) {
    scott->ExecSQL(QStringLiteral("GRANT REFERENCES ON dept TO hr"));
    hr->ExecSQL(QStringLiteral("CREATE TABLE emp (empno NUMBER PRIMARY KEY, deptno NUMBER(2) CONSTRAINT emp_dept_fk REFERENCES scott.dept %1)")
                    .arg(rule));
    hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (1, 10)"));
    hr->Commit();
  }
  static QString rows(TOraSession& s, const char* sql) {
    return QueryRows(s, QString::fromLatin1(sql), QStringLiteral("-")).join(QStringLiteral("; "));
  }

  std::unique_ptr<TOraSession> hr, scott;
};

// The grant and the parent key the server asks for, each refusal at the
// parent's name, the table not made; what passes makes the key.
TEST_F(KeysToOtherUsersTablesTest, MakingOneAsksForTheGrantAndAParentKey) {
  const struct {
    const char* grant;  // SCOTT's, before the statement
    const char* statement;
    const char* code;  // empty: made
  } cases[] = {
      {"", "CREATE TABLE emp (d NUMBER REFERENCES scott.dept)", "ORA-00942"},
      {"GRANT SELECT ON dept TO hr", "CREATE TABLE emp (d NUMBER REFERENCES scott.dept)", "ORA-01031"},
      {"", "CREATE TABLE emp (d NUMBER REFERENCES scott.nothing)", "ORA-00942"},
      {"GRANT REFERENCES ON dept TO hr", "CREATE TABLE emp (d VARCHAR2(10) REFERENCES scott.dept (loc))", "ORA-02270"},
      {"GRANT REFERENCES ON dept TO hr", "CREATE TABLE emp (d VARCHAR2(2) REFERENCES scott.dept)", "ORA-02267"},
      {"GRANT REFERENCES (loc) ON dept TO hr", "CREATE TABLE emp (d NUMBER REFERENCES scott.dept)", "ORA-01031"},
      {"GRANT REFERENCES (deptno) ON dept TO hr", "CREATE TABLE emp (d NUMBER REFERENCES scott.dept)", ""},
      {"GRANT REFERENCES ON dept TO public", "CREATE TABLE emp (d VARCHAR2(20) REFERENCES scott.dept (dname))", ""},
      {"GRANT REFERENCES ON dept TO hr", "CREATE TABLE emp (d NUMBER, CONSTRAINT emp_fk FOREIGN KEY (d) REFERENCES scott.dept)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    if (*c.grant) scott->ExecSQL(QString::fromLatin1(c.grant));
    const QString statement = QString::fromLatin1(c.statement);
    try {
      hr->ExecSQL(statement);
      EXPECT_EQ(QString(), QLatin1String(c.code));
      EXPECT_EQ(rows(*hr, "SELECT constraint_type, r_owner FROM user_constraints WHERE table_name = 'EMP' AND constraint_type = 'R'"),
                QStringLiteral("R|SCOTT"));
      hr->ExecSQL(QStringLiteral("DROP TABLE emp PURGE"));
    } catch (const EOraError& e) {
      EXPECT_EQ(QStringLiteral("ORA-%1").arg(e.ErrorCode(), 5, 10, QLatin1Char('0')), QLatin1String(c.code));
      EXPECT_EQ(e.ErrorOffset(), statement.indexOf(QLatin1String("scott.")));
      EXPECT_FALSE(Reads(*hr, QStringLiteral("EMP")));
    }
    scott->ExecSQL(QStringLiteral("REVOKE ALL ON dept FROM hr"));
    scott->ExecSQL(QStringLiteral("REVOKE ALL ON dept FROM public"));
  }
}

// ALTER TABLE adds the key as CREATE TABLE makes it, and refuses it over
// rows without their parent.
TEST_F(KeysToOtherUsersTablesTest, AddedToATableWithRows) {
  scott->ExecSQL(QStringLiteral("GRANT REFERENCES ON dept TO hr"));
  hr->ExecSQL(QStringLiteral("CREATE TABLE emp (empno NUMBER, deptno NUMBER)"));
  hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (1, 10)"));
  hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (2, 30)"));
  const char* add = "ALTER TABLE emp ADD CONSTRAINT emp_fk FOREIGN KEY (deptno) REFERENCES scott.dept";
  EXPECT_EQ(ErrorCodeOf(*hr, QString::fromLatin1(add)), QStringLiteral("ORA-2298"));
  hr->ExecSQL(QStringLiteral("DELETE FROM emp WHERE deptno = 30"));
  hr->ExecSQL(QString::fromLatin1(add));
  hr->ExecSQL(QStringLiteral("ALTER TABLE emp ADD (mgr_dept NUMBER CONSTRAINT emp_mgr_fk REFERENCES scott.dept)"));
  EXPECT_EQ(ErrorCodeOf(*hr, QStringLiteral("ALTER TABLE emp MODIFY (empno CONSTRAINT emp_no_fk REFERENCES scott.dept)")),
            QStringLiteral("ORA-2298"));
  hr->ExecSQL(QStringLiteral("UPDATE emp SET empno = 20"));
  hr->ExecSQL(QStringLiteral("ALTER TABLE emp MODIFY (empno CONSTRAINT emp_no_fk REFERENCES scott.dept)"));
  for (const char* insert : {"INSERT INTO emp VALUES (10, 10, 40)", "INSERT INTO emp VALUES (10, 40, 10)", "INSERT INTO emp VALUES (40, 10, 10)"})
    EXPECT_EQ(ErrorCodeOf(*hr, QString::fromLatin1(insert)), QStringLiteral("ORA-2291")) << insert;
  hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (20, 10, 20)"));
  EXPECT_EQ(rows(*hr, "SELECT * FROM emp ORDER BY 3"), QStringLiteral("20|10|20; 20|10|-"));
}

// Each write, by either user and by SQL or PL/SQL, is held to the key, and
// the parent's key, its columns and its name stay while the key references
// them; what is refused leaves the rows as they were.
TEST_F(KeysToOtherUsersTablesTest, HeldBothWays) {
  makeEmp();
  const struct {
    bool byHr;
    const char* statement;
    const char* error;  // empty: it runs
  } cases[] = {
      {true, "INSERT INTO emp VALUES (2, 30)", "ORA-02291: integrity constraint (HR.EMP_DEPT_FK) violated - parent key not found"},
      {true, "UPDATE emp SET deptno = 30", "ORA-02291: integrity constraint (HR.EMP_DEPT_FK) violated - parent key not found"},
      {true, "BEGIN INSERT INTO emp VALUES (2, 40); END;", "ORA-02291: integrity constraint (HR.EMP_DEPT_FK) violated - parent key not found"},
      {false, "DELETE FROM dept WHERE deptno = 10", "ORA-02292: integrity constraint (HR.EMP_DEPT_FK) violated - child record found"},
      {false, "UPDATE dept SET deptno = 11 WHERE deptno = 10", "ORA-02292: integrity constraint (HR.EMP_DEPT_FK) violated - child record found"},
      {false, "BEGIN DELETE FROM dept; END;", "ORA-02292: integrity constraint (HR.EMP_DEPT_FK) violated - child record found"},
      {false, "ALTER TABLE dept DROP COLUMN deptno", "ORA-12992: cannot drop parent key column"},
      {false, "ALTER TABLE dept DROP PRIMARY KEY", "ORA-02273: this unique/primary key is referenced by some foreign keys"},
      {false, "ALTER TABLE dept RENAME TO departments", "ORA-03001"},
      {true, "INSERT INTO emp VALUES (2, NULL)", ""},
      {true, "UPDATE emp SET deptno = 20 WHERE empno = 1", ""},
      {false, "DELETE FROM dept WHERE deptno = 10", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    TOraSession& s = c.byHr ? *hr : *scott;
    const QString before = rows(*hr, "SELECT * FROM emp ORDER BY 1") + u'/' + rows(*scott, "SELECT deptno FROM dept ORDER BY 1");
    const QString error = ErrorOf(s, QString::fromLatin1(c.statement));
    EXPECT_TRUE(*c.error ? error.startsWith(QLatin1String(c.error)) : error.isEmpty()) << error.toStdString();
    if (*c.error) {
      EXPECT_EQ(rows(*hr, "SELECT * FROM emp ORDER BY 1") + u'/' + rows(*scott, "SELECT deptno FROM dept ORDER BY 1"), before);
    }
    s.Commit();
  }
  EXPECT_EQ(rows(*scott, "SELECT deptno FROM dept"), QStringLiteral("20"));
}

// ON DELETE CASCADE and SET NULL act on the other user's rows.
TEST_F(KeysToOtherUsersTablesTest, DeleteRules) {
  const struct {
    const char* rule;
    const char* after;
  } cases[] = {{"ON DELETE CASCADE", "2|20"}, {"ON DELETE SET NULL", "1|-; 2|20"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    makeEmp(QString::fromLatin1(c.rule));
    hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (2, 20)"));
    hr->Commit();
    scott->ExecSQL(QStringLiteral("DELETE FROM dept WHERE deptno = 10"));
    EXPECT_EQ(rows(*scott, "SELECT deptno FROM dept"), QStringLiteral("20"));
    scott->Commit();
    EXPECT_EQ(rows(*hr, "SELECT * FROM emp ORDER BY 1"), QLatin1String(c.after));
    scott->ExecSQL(QStringLiteral("INSERT INTO dept VALUES (10, 'ACCOUNTING', 'NY')"));
    scott->Commit();
    // HR's triggers fire in HR's sessions only: SCOTT's delete does not reach a table that has some.
    hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (3, 10)"));
    hr->ExecSQL(QStringLiteral("CREATE TRIGGER emp_trg BEFORE DELETE OR UPDATE ON emp FOR EACH ROW BEGIN NULL; END;"));
    EXPECT_EQ(ErrorCodeOf(*scott, QStringLiteral("DELETE FROM dept WHERE deptno = 10")), QStringLiteral("ORA-3001"));
    EXPECT_EQ(rows(*scott, "SELECT deptno FROM dept ORDER BY 1"), QStringLiteral("10; 20"));
    hr->ExecSQL(QStringLiteral("DROP TABLE emp PURGE"));
  }
}

// A deferred key is checked at COMMIT, which then rolls the whole transaction back.
TEST_F(KeysToOtherUsersTablesTest, DeferredUntilCommit) {
  makeEmp(QStringLiteral("DEFERRABLE INITIALLY DEFERRED"));
  hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (2, 30)"));
  EXPECT_EQ(ErrorCodeOf(*hr, QStringLiteral("SET CONSTRAINT emp_dept_fk IMMEDIATE")), QStringLiteral("ORA-2291"));
  hr->ExecSQL(QStringLiteral("UPDATE emp SET deptno = 20 WHERE empno = 2"));
  hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (3, 30)"));
  try {
    hr->Commit();
    ADD_FAILURE() << "committed";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 2091);
    EXPECT_TRUE(e.Message().contains(QLatin1String("ORA-02291: integrity constraint (HR.EMP_DEPT_FK) violated"))) << e.Message().toStdString();
  }
  EXPECT_EQ(rows(*hr, "SELECT * FROM emp"), QStringLiteral("1|10"));
}

// A child row written and rolled back leaves the parent free; one not yet
// committed keeps the other session from taking its parent.
TEST_F(KeysToOtherUsersTablesTest, RollbackAndAnotherSessionLeaveNoOrphan) {
  makeEmp();
  hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (2, 20)"));
  hr->Rollback();
  scott->ExecSQL(QStringLiteral("DELETE FROM dept WHERE deptno = 20"));
  scott->Commit();
  scott->ExecSQL(QStringLiteral("INSERT INTO dept VALUES (20, 'RESEARCH', 'DALLAS')"));
  scott->Commit();
  hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (2, 20)"));
  EXPECT_FALSE(ErrorCodeOf(*scott, QStringLiteral("DELETE FROM dept WHERE deptno = 20")).isEmpty());
  hr->Commit();
  EXPECT_EQ(rows(*scott, "SELECT deptno FROM dept ORDER BY 1"), QStringLiteral("10; 20"));
  EXPECT_EQ(ErrorCodeOf(*scott, QStringLiteral("DELETE FROM dept WHERE deptno = 20")), QStringLiteral("ORA-2292"));
}

// DROP TABLE and REVOKE take the key only with CASCADE CONSTRAINTS; the
// table's rows are then free of it. Nor does the key come back with its
// table from the recycle bin, as on the server.
TEST_F(KeysToOtherUsersTablesTest, DropAndRevokeTakeTheKeyOnlyWithCascadeConstraints) {
  const struct {
    const char* refused;
    const char* code;
    const char* taken;
  } cases[] = {
      {"REVOKE REFERENCES ON dept FROM hr", "ORA-1981", "REVOKE REFERENCES ON dept FROM hr CASCADE CONSTRAINTS"},
      {"REVOKE ALL ON dept FROM hr", "ORA-1981", "REVOKE ALL ON dept FROM hr CASCADE CONSTRAINTS"},
      {"DROP TABLE dept", "ORA-2449", "DROP TABLE dept CASCADE CONSTRAINTS"},
  };
  makeEmp();
  hr->ExecSQL(QStringLiteral("DROP TABLE emp"));
  hr->ExecSQL(QStringLiteral("FLASHBACK TABLE emp TO BEFORE DROP"));
  EXPECT_EQ(rows(*hr, "SELECT constraint_name FROM user_constraints WHERE constraint_type = 'R'"), QString());
  hr->ExecSQL(QStringLiteral("DROP TABLE emp PURGE"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taken);
    makeEmp();
    EXPECT_EQ(ErrorCodeOf(*scott, QString::fromLatin1(c.refused)), QLatin1String(c.code));
    EXPECT_EQ(ErrorCodeOf(*hr, QStringLiteral("INSERT INTO emp VALUES (2, 30)")), QStringLiteral("ORA-2291"));
    scott->ExecSQL(QString::fromLatin1(c.taken));
    EXPECT_EQ(rows(*hr, "SELECT constraint_name FROM user_constraints WHERE constraint_type = 'R'"), QString());
    hr->ExecSQL(QStringLiteral("INSERT INTO emp VALUES (2, 30)"));
    hr->ExecSQL(QStringLiteral("DROP TABLE emp PURGE"));
  }
}

// The dictionary shows the key with its parent key's owner and name.
TEST_F(KeysToOtherUsersTablesTest, DictionaryRows) {
  makeEmp(QStringLiteral("ON DELETE CASCADE"));
  EXPECT_EQ(rows(*hr, "SELECT owner, constraint_name, constraint_type, table_name, r_owner, r_constraint_name, delete_rule, status"
                      " FROM all_constraints WHERE constraint_type = 'R'"),
            QStringLiteral("HR|EMP_DEPT_FK|R|EMP|SCOTT|DEPT_PK|CASCADE|ENABLED"));
  EXPECT_EQ(rows(*hr, "SELECT owner, table_name, column_name, position FROM all_cons_columns WHERE constraint_name = 'EMP_DEPT_FK'"),
            QStringLiteral("HR|EMP|DEPTNO|1"));
}

}  // namespace
