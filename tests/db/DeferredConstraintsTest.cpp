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
  QString error(const QString& sql) { return ErrorOf(*s, sql); }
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
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk NOT NULL DEFERRABLE)", "DEFERRABLE/IMMEDIATE"},
      {"CREATE TABLE ch (p NUMBER CONSTRAINT ch_fk NOT NULL INITIALLY DEFERRED)", "DEFERRABLE/DEFERRED"},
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
  s->ExecSQL(QStringLiteral("CREATE TABLE uc (id NUMBER)"));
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

// A deferrable NOT NULL: the dictionary shows it as the server shows a named
// NOT NULL, a deferred one is checked at COMMIT, an immediate one after each
// write (the insert's or the update's error), and a rebuild of the table keeps it.
TEST_F(DeferredConstraintsTest, DeferrableNotNull) {
  s->ExecSQL(QStringLiteral("CREATE TABLE nn (id NUMBER, c NUMBER CONSTRAINT nn_c NOT NULL DEFERRABLE INITIALLY DEFERRED,"
                            " d NUMBER CONSTRAINT nn_d NOT NULL DEFERRABLE, e NUMBER NOT NULL INITIALLY DEFERRED)"));
  const auto shown = [&](const QString& where) {
    return scalar(QStringLiteral("SELECT constraint_type || ' ' || search_condition || ' ' || \"DEFERRABLE\" || ' ' || deferred || ' ' ||"
                                 " generated FROM user_constraints WHERE %1").arg(where)).toString();
  };
  EXPECT_EQ(shown(QStringLiteral("constraint_name = 'NN_C'")), QStringLiteral("C \"C\" IS NOT NULL DEFERRABLE DEFERRED USER NAME"));
  EXPECT_EQ(shown(QStringLiteral("constraint_name = 'NN_D'")), QStringLiteral("C \"D\" IS NOT NULL DEFERRABLE IMMEDIATE USER NAME"));
  EXPECT_EQ(shown(QStringLiteral("table_name = 'NN' AND search_condition = '\"E\" IS NOT NULL'")),
            QStringLiteral("C \"E\" IS NOT NULL DEFERRABLE DEFERRED GENERATED NAME"));
  // Deferred: NULL for a while, fixed before the commit.
  s->ExecSQL(QStringLiteral("INSERT INTO nn VALUES (1, NULL, 1, NULL)"));
  s->ExecSQL(QStringLiteral("UPDATE nn SET c = 5, e = 5"));
  EXPECT_EQ(commitError(), QString());
  // Not fixed: the transaction goes with the column's error.
  s->ExecSQL(QStringLiteral("INSERT INTO nn VALUES (2, 2, 2, 2)"));
  s->ExecSQL(QStringLiteral("INSERT INTO nn VALUES (3, NULL, 3, 3)"));
  QString failed = commitError();
  EXPECT_TRUE(failed.startsWith(u"ORA-02091: transaction rolled back")) << failed.toStdString();
  EXPECT_TRUE(failed.contains(u"ORA-01400: cannot insert NULL into (\"SCOTT\".\"NN\".\"C\")")) << failed.toStdString();
  EXPECT_EQ(rows(QStringLiteral("nn")), 1);
  // Immediate: the write fails alone.
  s->ExecSQL(QStringLiteral("INSERT INTO nn VALUES (2, 2, 2, 2)"));
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO nn VALUES (3, 3, NULL, 3)")).startsWith(u"ORA-01400: cannot insert NULL into (\"SCOTT\".\"NN\".\"D\")"));
  EXPECT_TRUE(error(QStringLiteral("UPDATE nn SET d = NULL WHERE id = 1")).startsWith(u"ORA-01407: cannot update (\"SCOTT\".\"NN\".\"D\") to NULL"));
  EXPECT_TRUE(s->InTransaction());
  EXPECT_EQ(rows(QStringLiteral("nn")), 2);
  s->ExecSQL(QStringLiteral("SET CONSTRAINT nn_d DEFERRED"));
  s->ExecSQL(QStringLiteral("INSERT INTO nn VALUES (3, 3, NULL, 3)"));
  EXPECT_TRUE(error(QStringLiteral("SET CONSTRAINT nn_d IMMEDIATE")).startsWith(u"ORA-01400"));
  s->Rollback();
  // A rebuild keeps it deferrable (and the column without the engine's NOT NULL).
  s->ExecSQL(QStringLiteral("ALTER TABLE nn ADD (f NUMBER)"));
  EXPECT_EQ(shown(QStringLiteral("constraint_name = 'NN_C'")), QStringLiteral("C \"C\" IS NOT NULL DEFERRABLE DEFERRED USER NAME"));
  s->ExecSQL(QStringLiteral("INSERT INTO nn VALUES (4, NULL, 4, 4, 4)"));
  s->ExecSQL(QStringLiteral("UPDATE nn SET c = 4 WHERE id = 4"));
  EXPECT_EQ(commitError(), QString());
  EXPECT_EQ(rows(QStringLiteral("nn")), 2);
  // It goes by its name or with MODIFY ... NULL; the column is NOT NULL already while it is there.
  EXPECT_TRUE(error(QStringLiteral("ALTER TABLE nn MODIFY (d NOT NULL)")).startsWith(u"ORA-01442"));
  s->ExecSQL(QStringLiteral("ALTER TABLE nn DROP CONSTRAINT nn_c"));
  s->ExecSQL(QStringLiteral("ALTER TABLE nn MODIFY (d NULL)"));
  s->ExecSQL(QStringLiteral("INSERT INTO nn VALUES (5, NULL, NULL, 5, 5)"));
  EXPECT_EQ(commitError(), QString());
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM user_constraints WHERE table_name = 'NN'")).toInt(), 1);
}

// A column added with a deferrable NOT NULL: as CREATE TABLE's, and refused
// on a table with rows unless it has a default, as a plain NOT NULL is.
TEST_F(DeferredConstraintsTest, DeferrableNotNullAdded) {
  s->ExecSQL(QStringLiteral("CREATE TABLE an (id NUMBER)"));
  const struct {
    const char* ddl;
    const char* shown;  // the constraint's DEFERRABLE/DEFERRED/GENERATED, or the error's start
  } cases[] = {
      {"ALTER TABLE an ADD (c NUMBER CONSTRAINT an_c NOT NULL DEFERRABLE INITIALLY DEFERRED)", "DEFERRABLE/DEFERRED/USER NAME"},
      {"ALTER TABLE an ADD (c NUMBER NOT NULL DEFERRABLE)", "DEFERRABLE/IMMEDIATE/GENERATED NAME"},
      {"ALTER TABLE an ADD c NUMBER DEFAULT 1 CONSTRAINT an_c NOT NULL INITIALLY DEFERRED", "DEFERRABLE/DEFERRED/USER NAME"},
      {"ALTER TABLE an ADD (c NUMBER NOT NULL NOT DEFERRABLE INITIALLY DEFERRED)", "ORA-02447"},
  };
  const auto state = [&] {
    return scalar(QStringLiteral("SELECT \"DEFERRABLE\" || '/' || deferred || '/' || generated FROM user_constraints"
                                 " WHERE table_name = 'AN' AND search_condition = '\"C\" IS NOT NULL'")).toString();
  };
  for (const bool withRows : {false, true}) {
    if (withRows) s->ExecSQL(QStringLiteral("INSERT INTO an VALUES (1)"));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.ddl);
      const QString failed = error(QLatin1String(c.ddl));
      QString expected = QLatin1String(c.shown);
      // Rows there: only the column with a default is added.
      if (withRows && !expected.startsWith(u"ORA-") && !QLatin1String(c.ddl).contains(QLatin1String("DEFAULT")))
        expected = QStringLiteral("ORA-01758: table must be empty to add mandatory (NOT NULL) column");
      if (expected.startsWith(u"ORA-")) {
        EXPECT_TRUE(failed.startsWith(expected)) << failed.toStdString();
        continue;
      }
      EXPECT_EQ(failed, QString());
      EXPECT_EQ(state(), expected);
      error(QStringLiteral("ALTER TABLE an DROP COLUMN c"));
    }
  }
  // The added one holds as CREATE TABLE's does.
  s->ExecSQL(QStringLiteral("DELETE FROM an"));
  s->ExecSQL(QStringLiteral("ALTER TABLE an ADD (c NUMBER CONSTRAINT an_c NOT NULL DEFERRABLE)"));
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO an VALUES (2, NULL)")).startsWith(u"ORA-01400: cannot insert NULL into (\"SCOTT\".\"AN\".\"C\")"));
  s->ExecSQL(QStringLiteral("SET CONSTRAINT an_c DEFERRED"));
  s->ExecSQL(QStringLiteral("INSERT INTO an VALUES (2, NULL)"));
  s->ExecSQL(QStringLiteral("UPDATE an SET c = 2"));
  EXPECT_EQ(commitError(), QString());
  EXPECT_EQ(rows(QStringLiteral("an")), 1);
}

// MODIFY makes a column's NOT NULL deferrable as ADD does: the rows there are
// checked against it at once (ORA-02296 names it), and it holds as CREATE
// TABLE's does; MODIFY ... NULL takes it off again.
// A column added with its own key, reference or CHECK: each takes the state
// written after it, as CREATE TABLE's would, and the rows there (the new
// column's default in them) are checked against it at once.
TEST_F(DeferredConstraintsTest, DeferrableColumnConstraintsAdded) {
  s->ExecSQL(QStringLiteral("CREATE TABLE ac (id NUMBER)"));
  const struct {
    const char* ddl;
    const char* shown;  // AC_C's DEFERRABLE/DEFERRED and AC_U's, or the error's start
  } cases[] = {
      {"ALTER TABLE ac ADD (c NUMBER CONSTRAINT ac_c CHECK (c > 0) DEFERRABLE INITIALLY DEFERRED)", "DEFERRABLE/DEFERRED"},
      {"ALTER TABLE ac ADD c NUMBER CONSTRAINT ac_c UNIQUE DEFERRABLE", "DEFERRABLE/IMMEDIATE"},
      {"ALTER TABLE ac ADD (c NUMBER CONSTRAINT ac_c PRIMARY KEY INITIALLY DEFERRED)", "DEFERRABLE/DEFERRED"},
      {"ALTER TABLE ac ADD (c NUMBER CONSTRAINT ac_c REFERENCES par DEFERRABLE INITIALLY DEFERRED)", "DEFERRABLE/DEFERRED"},
      {"ALTER TABLE ac ADD (c NUMBER CONSTRAINT ac_c CHECK (c > 0) NOT DEFERRABLE)", "NOT DEFERRABLE/IMMEDIATE"},
      // each constraint its own state
      {"ALTER TABLE ac ADD (c NUMBER CONSTRAINT ac_c CHECK (c > 0) DEFERRABLE CONSTRAINT ac_u UNIQUE)",
       "DEFERRABLE/IMMEDIATE NOT DEFERRABLE/IMMEDIATE"},
      {"ALTER TABLE ac ADD (c NUMBER CONSTRAINT ac_c UNIQUE CONSTRAINT ac_u CHECK (c > 0) INITIALLY DEFERRED)",
       "NOT DEFERRABLE/IMMEDIATE DEFERRABLE/DEFERRED"},
      {"ALTER TABLE ac ADD (c NUMBER CONSTRAINT ac_c CHECK (c > 0) NOT DEFERRABLE INITIALLY DEFERRED)", "ORA-02447"},
  };
  const auto shown = [&] {
    return QueryRows(*s, QStringLiteral("SELECT \"DEFERRABLE\" || '/' || deferred FROM user_constraints WHERE table_name = 'AC'"
                                        " ORDER BY constraint_name")).join(u' ');
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ddl);
    const QString failed = error(QLatin1String(c.ddl));
    if (QLatin1String(c.shown).startsWith(u"ORA-")) {
      EXPECT_TRUE(failed.startsWith(QLatin1String(c.shown))) << failed.toStdString();
      continue;
    }
    EXPECT_EQ(failed, QString());
    EXPECT_EQ(shown(), QLatin1String(c.shown));
    EXPECT_EQ(error(QStringLiteral("ALTER TABLE ac DROP COLUMN c")), QString());
  }
  // Held as CREATE TABLE's is: a deferred CHECK at COMMIT.
  s->ExecSQL(QStringLiteral("ALTER TABLE ac ADD (c NUMBER CONSTRAINT ac_c CHECK (c > 0) DEFERRABLE INITIALLY DEFERRED)"));
  s->ExecSQL(QStringLiteral("INSERT INTO ac VALUES (1, -1)"));
  EXPECT_TRUE(commitError().contains(u"ORA-02290: check constraint (SCOTT.AC_C) violated"));
  s->ExecSQL(QStringLiteral("ALTER TABLE ac DROP COLUMN c"));
  // Rows there that the new column's default breaks it with.
  s->ExecSQL(QStringLiteral("INSERT INTO ac VALUES (1)"));
  s->ExecSQL(QStringLiteral("INSERT INTO ac VALUES (2)"));
  s->Commit();
  EXPECT_EQ(error(QStringLiteral("ALTER TABLE ac ADD (c NUMBER DEFAULT 0 CONSTRAINT ac_c CHECK (c > 0) DEFERRABLE)")),
            QStringLiteral("ORA-02293: cannot validate (SCOTT.AC_C) - check constraint violated"));
  EXPECT_EQ(error(QStringLiteral("ALTER TABLE ac ADD (c NUMBER DEFAULT 0 CONSTRAINT ac_c UNIQUE INITIALLY DEFERRED)")),
            QStringLiteral("ORA-02299: cannot validate (SCOTT.AC_C) - duplicate keys found"));
  EXPECT_EQ(QueryRows(*s, QStringLiteral("SELECT column_name FROM user_tab_columns WHERE table_name = 'AC'")), QStringList{"ID"});
}

TEST_F(DeferredConstraintsTest, DeferrableNotNullModified) {
  s->ExecSQL(QStringLiteral("CREATE TABLE mn (id NUMBER, c NUMBER)"));
  s->ExecSQL(QStringLiteral("INSERT INTO mn VALUES (1, 5)"));
  s->Commit();
  const struct {
    const char* ddl;
    const char* shown;  // the constraint's DEFERRABLE/DEFERRED/GENERATED, or the error's start
  } cases[] = {
      {"ALTER TABLE mn MODIFY (c CONSTRAINT mn_c NOT NULL DEFERRABLE INITIALLY DEFERRED)", "DEFERRABLE/DEFERRED/USER NAME"},
      {"ALTER TABLE mn MODIFY (c NOT NULL DEFERRABLE)", "DEFERRABLE/IMMEDIATE/GENERATED NAME"},
      {"ALTER TABLE mn MODIFY c CONSTRAINT mn_c NOT NULL INITIALLY DEFERRED", "DEFERRABLE/DEFERRED/USER NAME"},
      {"ALTER TABLE mn MODIFY (c NUMBER DEFAULT 1 NOT NULL DEFERRABLE INITIALLY IMMEDIATE)", "DEFERRABLE/IMMEDIATE/GENERATED NAME"},
      {"ALTER TABLE mn MODIFY (c NOT NULL NOT DEFERRABLE INITIALLY DEFERRED)", "ORA-02447"},
      {"ALTER TABLE mn MODIFY (c NULL DEFERRABLE)", "ORA-03001"},
  };
  const auto state = [&] {
    return scalar(QStringLiteral("SELECT \"DEFERRABLE\" || '/' || deferred || '/' || generated FROM user_constraints"
                                 " WHERE table_name = 'MN' AND search_condition = '\"C\" IS NOT NULL'")).toString();
  };
  for (const bool nullRow : {false, true}) {
    if (nullRow) s->ExecSQL(QStringLiteral("INSERT INTO mn VALUES (2, NULL)"));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.ddl);
      const QString failed = error(QLatin1String(c.ddl));
      QString expected = QLatin1String(c.shown);
      if (nullRow && !expected.startsWith(u"ORA-"))
        expected = QLatin1String(c.ddl).contains(QLatin1String("mn_c")) ? QStringLiteral("ORA-02296: cannot enable (SCOTT.MN_C) - null values found")
                                                                       : QStringLiteral("ORA-02296: cannot enable (SCOTT.SYS_C");
      if (expected.startsWith(u"ORA-")) {
        EXPECT_TRUE(failed.startsWith(expected)) << failed.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM user_constraints WHERE table_name = 'MN'")).toInt(), 0);
        continue;
      }
      EXPECT_EQ(failed, QString());
      EXPECT_EQ(state(), expected);
      // Deferrable already: NOT NULL again is the server's ORA-01442.
      EXPECT_TRUE(error(QStringLiteral("ALTER TABLE mn MODIFY (c NOT NULL DEFERRABLE)")).startsWith(u"ORA-01442"));
      EXPECT_EQ(error(QStringLiteral("ALTER TABLE mn MODIFY (c NULL)")), QString());
    }
  }
  EXPECT_EQ(rows(QStringLiteral("mn")), 2);
  // The one made holds as CREATE TABLE's does.
  s->ExecSQL(QStringLiteral("DELETE FROM mn WHERE c IS NULL"));
  s->ExecSQL(QStringLiteral("ALTER TABLE mn MODIFY (c CONSTRAINT mn_c NOT NULL DEFERRABLE)"));
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO mn VALUES (3, NULL)")).startsWith(u"ORA-01400: cannot insert NULL into (\"SCOTT\".\"MN\".\"C\")"));
  s->ExecSQL(QStringLiteral("SET CONSTRAINT mn_c DEFERRED"));
  s->ExecSQL(QStringLiteral("INSERT INTO mn VALUES (3, NULL)"));
  s->ExecSQL(QStringLiteral("UPDATE mn SET c = 3 WHERE id = 3"));
  EXPECT_EQ(commitError(), QString());
  EXPECT_EQ(rows(QStringLiteral("mn")), 2);
}

// A foreign key may reference a deferrable key; the key itself may be
// immediate (never deferred) or deferrable. Both hold on either side's writes.
TEST_F(DeferredConstraintsTest, ForeignKeyToADeferrableKey) {
  s->ExecSQL(QStringLiteral("CREATE TABLE u (id NUMBER CONSTRAINT u_pk PRIMARY KEY DEFERRABLE INITIALLY DEFERRED,"
                            " code VARCHAR2(5) CONSTRAINT u_code UNIQUE DEFERRABLE)"));
  s->ExecSQL(QStringLiteral("CREATE TABLE uc (id NUMBER CONSTRAINT uc_fk REFERENCES u,"
                            " code VARCHAR2(5) CONSTRAINT uc_code REFERENCES u (code) DEFERRABLE INITIALLY DEFERRED)"));
  const auto parent = [&](const char* name) {
    return scalar(QStringLiteral("SELECT r_constraint_name || ' ' || \"DEFERRABLE\" || ' ' || deferred FROM user_constraints"
                                 " WHERE constraint_name = '%1'").arg(QLatin1String(name))).toString();
  };
  EXPECT_EQ(parent("UC_FK"), QStringLiteral("U_PK NOT DEFERRABLE IMMEDIATE"));
  EXPECT_EQ(parent("UC_CODE"), QStringLiteral("U_CODE DEFERRABLE DEFERRED"));
  s->ExecSQL(QStringLiteral("INSERT INTO u VALUES (1, 'a')"));
  s->ExecSQL(QStringLiteral("INSERT INTO uc VALUES (1, 'a')"));
  EXPECT_EQ(commitError(), QString());
  // The immediate key: each write of the child or the parent, whatever the session's mode.
  s->ExecSQL(QStringLiteral("SET CONSTRAINTS ALL DEFERRED"));
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO uc VALUES (2, NULL)")).startsWith(u"ORA-02291: integrity constraint (SCOTT.UC_FK) violated - parent key not found"));
  EXPECT_TRUE(error(QStringLiteral("DELETE FROM u")).startsWith(u"ORA-02292: integrity constraint (SCOTT.UC_FK) violated - child record found"));
  EXPECT_TRUE(error(QStringLiteral("UPDATE uc SET id = 7")).startsWith(u"ORA-02291: integrity constraint (SCOTT.UC_FK)"));
  EXPECT_TRUE(error(QStringLiteral("SET CONSTRAINT uc_fk DEFERRED")).startsWith(u"ORA-02447"));
  EXPECT_EQ(rows(QStringLiteral("u")), 1);
  // The deferrable one: at COMMIT.
  s->ExecSQL(QStringLiteral("INSERT INTO uc VALUES (NULL, 'z')"));
  const QString failed = commitError();
  EXPECT_TRUE(failed.startsWith(u"ORA-02091: transaction rolled back")) << failed.toStdString();
  EXPECT_TRUE(failed.contains(u"ORA-02291: integrity constraint (SCOTT.UC_CODE) violated - parent key not found")) << failed.toStdString();
  EXPECT_EQ(rows(QStringLiteral("uc")), 1);
  // A rebuild of either table keeps them; one added is checked against the rows there.
  s->ExecSQL(QStringLiteral("ALTER TABLE uc ADD (x NUMBER)"));
  s->ExecSQL(QStringLiteral("ALTER TABLE u ADD (y NUMBER)"));
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO uc VALUES (3, NULL, NULL)")).startsWith(u"ORA-02291: integrity constraint (SCOTT.UC_FK)"));
  EXPECT_TRUE(error(QStringLiteral("DELETE FROM u")).startsWith(u"ORA-02292: integrity constraint (SCOTT.UC_FK)"));
  s->ExecSQL(QStringLiteral("CREATE TABLE uc2 (id NUMBER)"));
  s->ExecSQL(QStringLiteral("INSERT INTO uc2 VALUES (9)"));
  s->Commit();
  EXPECT_TRUE(error(QStringLiteral("ALTER TABLE uc2 ADD CONSTRAINT uc2_fk FOREIGN KEY (id) REFERENCES u"))
                  .startsWith(u"ORA-02298: cannot validate (SCOTT.UC2_FK) - parent keys not found"));
  s->ExecSQL(QStringLiteral("UPDATE uc2 SET id = 1"));
  s->Commit();
  s->ExecSQL(QStringLiteral("ALTER TABLE uc2 ADD CONSTRAINT uc2_fk FOREIGN KEY (id) REFERENCES u"));
  EXPECT_EQ(parent("UC2_FK"), QStringLiteral("U_PK NOT DEFERRABLE IMMEDIATE"));
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO uc2 VALUES (4)")).startsWith(u"ORA-02291: integrity constraint (SCOTT.UC2_FK)"));
}

// A table with a key the engine holds and one to a deferrable key: an error
// of the engine's names its own key.
TEST_F(DeferredConstraintsTest, EngineKeyNamedBesideAKeyToADeferrableKey) {
  s->ExecSQL(QStringLiteral("CREATE TABLE u (code VARCHAR2(5) CONSTRAINT u_code UNIQUE DEFERRABLE)"));
  s->ExecSQL(QStringLiteral("CREATE TABLE mix (p NUMBER CONSTRAINT mix_par REFERENCES par,"
                            " code VARCHAR2(5) CONSTRAINT mix_code REFERENCES u (code) DEFERRABLE INITIALLY DEFERRED)"));
  s->ExecSQL(QStringLiteral("INSERT INTO par VALUES (1)"));
  s->ExecSQL(QStringLiteral("INSERT INTO u VALUES ('a')"));
  s->ExecSQL(QStringLiteral("INSERT INTO mix VALUES (1, 'a')"));
  s->Commit();
  const struct {
    const char* sql;
    const char* error;
  } cases[] = {
      {"INSERT INTO mix VALUES (2, 'zz')", "ORA-02291: integrity constraint (SCOTT.MIX_PAR) violated - parent key not found"},
      {"INSERT INTO mix SELECT 2, code FROM u", "ORA-02291: integrity constraint (SCOTT.MIX_PAR) violated - parent key not found"},
      {"UPDATE mix SET p = 3, code = 'q'", "ORA-02291: integrity constraint (SCOTT.MIX_PAR) violated - parent key not found"},
      {"DELETE FROM par", "ORA-02292: integrity constraint (SCOTT.MIX_PAR) violated - child record found"},
      {"UPDATE par SET id = 5", "ORA-02292: integrity constraint (SCOTT.MIX_PAR) violated - child record found"},
  };
  for (const auto& c : cases) {
    const QString failed = error(QLatin1String(c.sql));
    EXPECT_TRUE(failed.startsWith(QLatin1String(c.error))) << c.sql << ": " << failed.toStdString();
  }
  EXPECT_EQ(rows(QStringLiteral("mix")), 1);
}

// A trigger's or a block's write is checked at its own end, as the server
// checks a constraint that is not deferred: the write undone, its error raised,
// the transaction's earlier work kept.
TEST_F(DeferredConstraintsTest, TriggerAndBlockWritesAreCheckedAtTheirEnd) {
  s->ExecSQL(QStringLiteral("CREATE TABLE u (id NUMBER CONSTRAINT u_pk PRIMARY KEY DEFERRABLE)"));
  s->ExecSQL(QStringLiteral("CREATE TABLE uc (id NUMBER CONSTRAINT uc_fk REFERENCES u)"));
  s->ExecSQL(QStringLiteral("CREATE TABLE lg (n NUMBER, what VARCHAR2(10))"));
  const QString trigger = QStringLiteral(
      "CREATE OR REPLACE TRIGGER lg_write AFTER INSERT ON lg FOR EACH ROW BEGIN"
      " IF :new.what = 'parent' THEN DELETE FROM u WHERE id = :new.n; ELSIF :new.what = 'child' THEN INSERT INTO uc VALUES (:new.n); END IF;%1"
      " END;");
  s->ExecSQL(trigger.arg(QString()));
  s->ExecSQL(QStringLiteral("INSERT INTO u VALUES (1)"));
  s->ExecSQL(QStringLiteral("INSERT INTO uc VALUES (1)"));
  s->Commit();
  s->ExecSQL(QStringLiteral("INSERT INTO par VALUES (1)"));  // the transaction's earlier work
  const auto unchanged = [&] {
    EXPECT_EQ(rows(QStringLiteral("u")), 1);
    EXPECT_EQ(rows(QStringLiteral("uc")), 1);
    EXPECT_EQ(rows(QStringLiteral("par")), 1);
  };
  const char* childFound = "ORA-02292: integrity constraint (SCOTT.UC_FK) violated - child record found";
  const char* parentMissing = "ORA-02291: integrity constraint (SCOTT.UC_FK) violated - parent key not found";
  const struct {
    const char* sql;
    const char* error;
  } cases[] = {
      {"INSERT INTO lg VALUES (1, 'parent')", childFound},
      {"INSERT INTO lg VALUES (9, 'child')", parentMissing},
      {"BEGIN DELETE FROM u; END;", childFound},
      {"BEGIN INSERT INTO lg VALUES (1, 'other'); INSERT INTO uc VALUES (9); END;", parentMissing},
  };
  for (const auto& c : cases) {
    const QString failed = error(QLatin1String(c.sql));
    EXPECT_TRUE(failed.startsWith(QLatin1String(c.error))) << c.sql << ": " << failed.toStdString();
    unchanged();
    EXPECT_EQ(rows(QStringLiteral("lg")), 0) << c.sql;
  }
  // A block's handler takes the error: the block's write alone is undone.
  EXPECT_EQ(error(QStringLiteral("BEGIN DELETE FROM u; EXCEPTION WHEN OTHERS THEN INSERT INTO lg VALUES (0, 'caught'); END;")), QString());
  unchanged();
  EXPECT_EQ(rows(QStringLiteral("lg")), 1);
  // A trigger's handler cannot have the engine undo the trigger's write
  // alone: the statement that fired it fails with the error instead.
  s->ExecSQL(trigger.arg(QStringLiteral(" EXCEPTION WHEN OTHERS THEN NULL;")));  // (commits)
  s->ExecSQL(QStringLiteral("INSERT INTO par VALUES (2)"));
  EXPECT_TRUE(error(QStringLiteral("INSERT INTO lg VALUES (1, 'parent')")).startsWith(QLatin1String(childFound)));
  EXPECT_EQ(rows(QStringLiteral("u")), 1);
  EXPECT_EQ(rows(QStringLiteral("lg")), 1);
  EXPECT_EQ(rows(QStringLiteral("par")), 2);
  EXPECT_EQ(commitError(), QString());
}

// A column dropped with its deferrable CHECK: the commits after it check what the table holds now.
TEST_F(DeferredConstraintsTest, DroppedColumnTakesItsDeferrableCheck) {
  s->ExecSQL(QStringLiteral("CREATE TABLE dc (id NUMBER, c NUMBER CONSTRAINT dc_c CHECK (c > 0) DEFERRABLE INITIALLY DEFERRED)"));
  s->ExecSQL(QStringLiteral("INSERT INTO dc VALUES (1, -1)"));
  EXPECT_TRUE(commitError().contains(u"ORA-02290: check constraint (SCOTT.DC_C) violated"));
  EXPECT_EQ(error(QStringLiteral("ALTER TABLE dc DROP COLUMN c")), QString());
  EXPECT_EQ(error(QStringLiteral("INSERT INTO dc VALUES (1)")), QString());
  EXPECT_EQ(commitError(), QString());
  EXPECT_EQ(rows(QStringLiteral("dc")), 1);
}

// A renamed column is renamed in the constraints the session checks itself, which hold as before.
TEST_F(DeferredConstraintsTest, RenamedColumnKeepsItsDeferrableConstraints) {
  s->ExecSQL(QStringLiteral("CREATE TABLE rc (id NUMBER CONSTRAINT rc_u UNIQUE DEFERRABLE, c NUMBER CONSTRAINT rc_c CHECK (c > 0) DEFERRABLE,"
                            " p NUMBER CONSTRAINT rc_p REFERENCES par DEFERRABLE, n NUMBER CONSTRAINT rc_n NOT NULL DEFERRABLE)"));
  for (const char* rename : {"ALTER TABLE rc RENAME COLUMN c TO d", "ALTER TABLE rc RENAME COLUMN id TO k", "ALTER TABLE rc RENAME COLUMN p TO q",
                             "ALTER TABLE rc RENAME COLUMN n TO m"})
    EXPECT_EQ(error(QLatin1String(rename)), QString()) << rename;
  const struct {
    const char* sql;
    const char* error;  // the start of its error; empty when it runs
  } cases[] = {
      {"INSERT INTO rc VALUES (1, -1, NULL, 1)", "ORA-02290: check constraint (SCOTT.RC_C) violated"},
      {"INSERT INTO rc VALUES (1, 1, NULL, 1)", ""},
      {"INSERT INTO rc VALUES (1, 1, NULL, 1)", "ORA-00001: unique constraint (SCOTT.RC_U) violated"},
      {"INSERT INTO rc VALUES (2, 1, 5, 1)", "ORA-02291: integrity constraint (SCOTT.RC_P) violated - parent key not found"},
      {"INSERT INTO rc VALUES (3, 1, NULL, NULL)", "ORA-01400: cannot insert NULL into (\"SCOTT\".\"RC\".\"M\")"},
  };
  for (const auto& c : cases) {
    const QString got = error(QLatin1String(c.sql));
    EXPECT_TRUE(*c.error ? got.startsWith(QLatin1String(c.error)) : got.isEmpty()) << c.sql << " " << got.toStdString();
  }
  EXPECT_EQ(QueryRows(*s, QStringLiteral("SELECT constraint_name || ':' || column_name FROM user_cons_columns WHERE table_name = 'RC'"
                                         " ORDER BY 1")),
            (QStringList{"RC_C:D", "RC_N:M", "RC_P:Q", "RC_U:K"}));
  EXPECT_EQ(QueryRows(*s, QStringLiteral("SELECT search_condition FROM user_constraints WHERE table_name = 'RC' AND constraint_type = 'C'"
                                         " ORDER BY constraint_name")),
            (QStringList{"\"D\" > 0", "\"M\" IS NOT NULL"}));
}

}  // namespace
