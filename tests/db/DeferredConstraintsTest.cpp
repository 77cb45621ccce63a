// Deferrable constraints: their state as CREATE and ALTER TABLE write it and
// the dictionary shows it, SET CONSTRAINTS and ALTER SESSION SET CONSTRAINTS,
// the check at COMMIT that rolls the transaction back, and the session's
// modes going back to each constraint's own at a transaction's end.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraError.h"


using namespace oradb;

namespace {

class DeferredConstraintsTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    s->ExecSQL(QStringLiteral("CREATE TABLE par (id NUMBER PRIMARY KEY)"));
  }

  QVariant scalar(const QString& sql) {
    TOraQuery q;
    q.SetSession(s.get());
    q.SetSQLText(sql);
    q.Open();
    return q.Fields(0)->Value();
  }
  int rows(const QString& table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

  // The error a statement ends with: "ORA-nnnnn: ..." (empty when it ran).
  QString error(const QString& sql) {
    try {
      s->ExecSQL(sql);
    } catch (const EOraError& e) {
      return e.Message();
    }
    return QString();
  }
  QString commitError() {
    try {
      s->Commit();
    } catch (const EOraError& e) {
      return e.Message();
    }
    return QString();
  }
  // DEFERRABLE and DEFERRED of a constraint as the dictionary shows them.
  QString state(const QString& name) {
    return scalar(QStringLiteral("SELECT \"DEFERRABLE\" || '/' || deferred FROM user_constraints WHERE constraint_name = '%1'").arg(name))
        .toString();
  }

  std::unique_ptr<TOraSession> s;
};

TEST_F(DeferredConstraintsTest, StateWordsInCreateAndAlterTable) {
  struct Case {
    const char* ddl;
    const char* shown;  // DEFERRABLE/DEFERRED of CH_FK, or the error's start
  };
  const Case cases[] = {
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk REFERENCES par (id) DEFERRABLE INITIALLY DEFERRED)", "DEFERRABLE/DEFERRED"},
      {"CREATE TABLE ch (p NUMBER, CONSTRAINT ch_fk FOREIGN KEY (p) REFERENCES par (id) INITIALLY DEFERRED DEFERRABLE)",
       "DEFERRABLE/DEFERRED"},
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk REFERENCES par DEFERRABLE)", "DEFERRABLE/IMMEDIATE"},
      {"CREATE TABLE ch (p NUMBER, CONSTRAINT ch_fk FOREIGN KEY (p) REFERENCES par ON DELETE CASCADE INITIALLY IMMEDIATE DEFERRABLE)",
       "DEFERRABLE/IMMEDIATE"},
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk REFERENCES par (id) INITIALLY DEFERRED)", "DEFERRABLE/DEFERRED"},
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk REFERENCES par (id) NOT DEFERRABLE)", "NOT DEFERRABLE/IMMEDIATE"},
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk REFERENCES par (id))", "NOT DEFERRABLE/IMMEDIATE"},
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk REFERENCES par (id) NOT DEFERRABLE INITIALLY DEFERRED)", "ORA-02447"},
      {"CREATE TABLE ch (p NUMBER, CONSTRAINT ch_fk FOREIGN KEY (p) REFERENCES par INITIALLY DEFERRED NOT DEFERRABLE)", "ORA-02447"},
      {"CREATE TABLE ch (p NUMBER NOT NULL DEFERRABLE)", "ORA-03001"},
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk PRIMARY KEY DEFERRABLE INITIALLY DEFERRED)", "DEFERRABLE/DEFERRED"},
      {"CREATE TABLE ch (p NUMBER, q NUMBER, CONSTRAINT ch_fk UNIQUE (p, q) DEFERRABLE)", "DEFERRABLE/IMMEDIATE"},
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk CHECK (p > 0) INITIALLY DEFERRED)", "DEFERRABLE/DEFERRED"},
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk CHECK (p > 0) NOT DEFERRABLE INITIALLY IMMEDIATE)", "NOT DEFERRABLE/IMMEDIATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ddl);
    const QString failed = error(QString::fromLatin1(c.ddl));
    const QString expected = QString::fromLatin1(c.shown);
    if (expected.startsWith(u"ORA-")) {
      EXPECT_TRUE(failed.startsWith(expected)) << failed.toStdString();
    } else {
      EXPECT_EQ(failed, QString());
      EXPECT_EQ(state(QStringLiteral("CH_FK")), expected);
    }
    error(QStringLiteral("DROP TABLE ch PURGE"));
  }
  // ALTER TABLE: ADD CONSTRAINT takes the state, MODIFY CONSTRAINT changes a deferrable one's initial state.
  s->ExecSQL(QStringLiteral("CREATE TABLE ch (p NUMBER, q NUMBER)"));
  EXPECT_TRUE(error(QStringLiteral("ALTER TABLE ch ADD CONSTRAINT ch_fk FOREIGN KEY (p) REFERENCES par INITIALLY DEFERRED NOT DEFERRABLE"))
                  .startsWith(u"ORA-02447"));
  s->ExecSQL(QStringLiteral("ALTER TABLE ch ADD CONSTRAINT ch_fk FOREIGN KEY (p) REFERENCES par DEFERRABLE INITIALLY DEFERRED"));
  EXPECT_EQ(state(QStringLiteral("CH_FK")), QStringLiteral("DEFERRABLE/DEFERRED"));
  s->ExecSQL(QStringLiteral("ALTER TABLE ch MODIFY CONSTRAINT ch_fk INITIALLY IMMEDIATE"));
  EXPECT_EQ(state(QStringLiteral("CH_FK")), QStringLiteral("DEFERRABLE/IMMEDIATE"));
  s->ExecSQL(QStringLiteral("ALTER TABLE ch ADD CONSTRAINT ch_fk2 FOREIGN KEY (q) REFERENCES par"));
  EXPECT_TRUE(error(QStringLiteral("ALTER TABLE ch MODIFY CONSTRAINT ch_fk2 INITIALLY DEFERRED")).startsWith(u"ORA-02447"));
  // The state stays through a rebuild of the table.
  s->ExecSQL(QStringLiteral("ALTER TABLE ch ADD (r NUMBER)"));
  EXPECT_EQ(state(QStringLiteral("CH_FK")), QStringLiteral("DEFERRABLE/IMMEDIATE"));
  EXPECT_EQ(state(QStringLiteral("CH_FK2")), QStringLiteral("NOT DEFERRABLE/IMMEDIATE"));
}

TEST_F(DeferredConstraintsTest, DeferredKeyIsCheckedAtCommit) {
  s->ExecSQL(QStringLiteral("CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk REFERENCES par DEFERRABLE INITIALLY DEFERRED)"));
  // Child first, parent later: the commit finds the key whole.
  s->ExecSQL(QStringLiteral("INSERT INTO ch VALUES (1)"));
  s->ExecSQL(QStringLiteral("INSERT INTO par VALUES (1)"));
  EXPECT_EQ(commitError(), QString());
  EXPECT_EQ(rows(QStringLiteral("ch")), 1);
  // A parent removed and put back before the commit.
  s->ExecSQL(QStringLiteral("DELETE FROM par"));
  s->ExecSQL(QStringLiteral("INSERT INTO par VALUES (1)"));
  EXPECT_EQ(commitError(), QString());
  // Broken at COMMIT: the whole transaction goes, the error names the constraint.
  s->ExecSQL(QStringLiteral("INSERT INTO par VALUES (2)"));
  s->ExecSQL(QStringLiteral("INSERT INTO ch VALUES (3)"));
  const QString failed = commitError();
  EXPECT_TRUE(failed.startsWith(u"ORA-02091: transaction rolled back")) << failed.toStdString();
  EXPECT_TRUE(failed.contains(u"ORA-02291: integrity constraint (SCOTT.CH_FK) violated - parent key not found")) << failed.toStdString();
  EXPECT_FALSE(s->InTransaction());
  EXPECT_EQ(rows(QStringLiteral("par")), 1);
  EXPECT_EQ(rows(QStringLiteral("ch")), 1);
  // The COMMIT statement does the same.
  s->ExecSQL(QStringLiteral("DELETE FROM par"));
  EXPECT_TRUE(error(QStringLiteral("COMMIT")).startsWith(u"ORA-02091"));
  EXPECT_EQ(rows(QStringLiteral("par")), 1);
}

TEST_F(DeferredConstraintsTest, SetConstraintsChangesTheModeForTheTransaction) {
  s->ExecSQL(QStringLiteral("CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk REFERENCES par DEFERRABLE,"
                            " q NUMBER CONSTRAINT ch_fixed REFERENCES par)"));
  s->ExecSQL(QStringLiteral("INSERT INTO par VALUES (1)"));
  // Initially immediate: the statement fails alone, the earlier work stays.
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO ch VALUES (2, NULL)")).startsWith(u"ORA-02291: integrity constraint (SCOTT.CH_FK)"));
  EXPECT_TRUE(s->InTransaction());
  EXPECT_EQ(rows(QStringLiteral("par")), 1);
  // Deferred by name, then made immediate again while broken: the error, the transaction kept.
  s->ExecSQL(QStringLiteral("SET CONSTRAINT ch_fk DEFERRED"));
  s->ExecSQL(QStringLiteral("INSERT INTO ch VALUES (2, NULL)"));
  EXPECT_TRUE(error(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")).startsWith(u"ORA-02291: integrity constraint (SCOTT.CH_FK)"));
  EXPECT_TRUE(s->InTransaction());
  EXPECT_EQ(rows(QStringLiteral("ch")), 1);
  s->ExecSQL(QStringLiteral("INSERT INTO par VALUES (2)"));
  s->ExecSQL(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
  EXPECT_EQ(commitError(), QString());
  // ALL defers the deferrable ones only; the mode ends with the transaction.
  s->ExecSQL(QStringLiteral("SET CONSTRAINTS ALL DEFERRED"));
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO ch VALUES (NULL, 9)")).startsWith(u"ORA-02291"));
  s->ExecSQL(QStringLiteral("INSERT INTO ch VALUES (9, NULL)"));
  s->Rollback();
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO ch VALUES (9, NULL)")).startsWith(u"ORA-02291"));
  // Names that cannot be deferred, or are no constraint's.
  struct Case {
    const char* sql;
    const char* error;
  };
  const Case cases[] = {{"SET CONSTRAINT ch_fixed DEFERRED", "ORA-02447"},
                        {"SET CONSTRAINTS ch_fk, ch_fixed DEFERRED", "ORA-02447"},
                        {"SET CONSTRAINT no_such DEFERRED", "ORA-02448"},
                        {"SET CONSTRAINT scott.ch_fixed IMMEDIATE", ""},
                        {"SET CONSTRAINT ch_fk", "ORA-00905"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(error(QString::fromLatin1(c.sql)).left(9), QString::fromLatin1(c.error));
  }
}

TEST_F(DeferredConstraintsTest, AlterSessionSetsEveryTransactionsMode) {
  s->ExecSQL(QStringLiteral("CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk REFERENCES par DEFERRABLE)"));
  s->ExecSQL(QStringLiteral("ALTER SESSION SET CONSTRAINTS = DEFERRED"));
  s->ExecSQL(QStringLiteral("INSERT INTO ch VALUES (1)"));
  s->ExecSQL(QStringLiteral("INSERT INTO par VALUES (1)"));
  s->Commit();
  s->ExecSQL(QStringLiteral("INSERT INTO ch VALUES (2)"));  // still deferred after the commit
  s->Rollback();
  s->ExecSQL(QStringLiteral("ALTER SESSION SET CONSTRAINTS = DEFAULT"));
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO ch VALUES (2)")).startsWith(u"ORA-02291"));
  // A new session starts from each constraint's own state.
  s->ExecSQL(QStringLiteral("ALTER SESSION SET CONSTRAINTS = DEFERRED"));
  s = Connect();
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO ch VALUES (2)")).startsWith(u"ORA-02291"));
}

TEST_F(DeferredConstraintsTest, DeferredKeysAndChecksAreCheckedAtCommit) {
  s->ExecSQL(QStringLiteral("CREATE TABLE u (id NUMBER CONSTRAINT u_pk PRIMARY KEY DEFERRABLE INITIALLY DEFERRED,"
                            " code VARCHAR2(5) CONSTRAINT u_code UNIQUE DEFERRABLE,"
                            " n NUMBER CONSTRAINT u_pos CHECK (n > 0) DEFERRABLE INITIALLY DEFERRED)"));
  // Keys swapped through a duplicate, a value fixed before the commit.
  s->ExecSQL(QStringLiteral("INSERT INTO u VALUES (1, 'a', 1)"));
  s->ExecSQL(QStringLiteral("INSERT INTO u VALUES (2, 'b', 1)"));
  s->Commit();
  s->ExecSQL(QStringLiteral("UPDATE u SET id = 1 WHERE code = 'b'"));
  s->ExecSQL(QStringLiteral("UPDATE u SET id = 2 WHERE code = 'a'"));
  s->ExecSQL(QStringLiteral("UPDATE u SET n = -1"));
  s->ExecSQL(QStringLiteral("UPDATE u SET n = 5"));
  EXPECT_EQ(commitError(), QString());
  EXPECT_EQ(scalar(QStringLiteral("SELECT id FROM u WHERE code = 'a'")).toInt(), 2);
  // Immediate: the statement fails alone.
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO u VALUES (3, 'a', 1)")).startsWith(u"ORA-00001: unique constraint (SCOTT.U_CODE) violated"));
  // Broken at COMMIT, each with its own error after ORA-02091.
  struct Case {
    const char* write;
    const char* error;
  };
  const Case cases[] = {{"INSERT INTO u VALUES (1, 'c', 1)", "ORA-00001: unique constraint (SCOTT.U_PK) violated"},
                        {"UPDATE u SET n = 0 WHERE id = 1", "ORA-02290: check constraint (SCOTT.U_POS) violated"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    s->ExecSQL(QStringLiteral("INSERT INTO u VALUES (7, 'g', 7)"));
    s->ExecSQL(QString::fromLatin1(c.write));
    const QString failed = commitError();
    EXPECT_TRUE(failed.startsWith(u"ORA-02091: transaction rolled back")) << failed.toStdString();
    EXPECT_TRUE(failed.contains(QString::fromLatin1(c.error))) << failed.toStdString();
    EXPECT_EQ(rows(QStringLiteral("u")), 2);
  }
  // SET CONSTRAINT ... IMMEDIATE finds the duplicate and keeps the transaction.
  s->ExecSQL(QStringLiteral("SET CONSTRAINT u_code DEFERRED"));
  s->ExecSQL(QStringLiteral("INSERT INTO u VALUES (3, 'a', 1)"));
  EXPECT_TRUE(error(QStringLiteral("SET CONSTRAINT u_code IMMEDIATE")).startsWith(u"ORA-00001: unique constraint (SCOTT.U_CODE)"));
  EXPECT_EQ(rows(QStringLiteral("u")), 3);
  s->Rollback();
  // The engine's foreign keys need a unique parent key: one to a deferrable key is refused.
  EXPECT_TRUE(error(QStringLiteral("CREATE TABLE uc (id NUMBER REFERENCES u)")).startsWith(u"ORA-03001"));
  s->ExecSQL(QStringLiteral("CREATE TABLE uc (id NUMBER)"));
  EXPECT_TRUE(error(QStringLiteral("ALTER TABLE uc ADD CONSTRAINT uc_fk FOREIGN KEY (id) REFERENCES u (id)")).startsWith(u"ORA-03001"));
  // A deferrable constraint added is checked against the rows there.
  s->ExecSQL(QStringLiteral("INSERT INTO uc VALUES (1)"));
  s->ExecSQL(QStringLiteral("INSERT INTO uc VALUES (1)"));
  s->Commit();
  EXPECT_TRUE(error(QStringLiteral("ALTER TABLE uc ADD CONSTRAINT uc_uk UNIQUE (id) DEFERRABLE"))
                  .startsWith(u"ORA-02299: cannot validate (SCOTT.UC_UK) - duplicate keys found"));
  EXPECT_TRUE(error(QStringLiteral("ALTER TABLE uc ADD CONSTRAINT uc_ck CHECK (id > 1) DEFERRABLE INITIALLY DEFERRED"))
                  .startsWith(u"ORA-02293: cannot validate (SCOTT.UC_CK)"));
  s->ExecSQL(QStringLiteral("ALTER TABLE uc ADD CONSTRAINT uc_ck CHECK (id > 0) DEFERRABLE INITIALLY DEFERRED"));
  EXPECT_EQ(state(QStringLiteral("UC_CK")), QStringLiteral("DEFERRABLE/DEFERRED"));
}

}  // namespace
