// ON DELETE CASCADE and ON DELETE SET NULL of foreign keys to a deferrable
// key, on a live session: the rows before and after a parent's delete, chains
// of them, their errors (the statement undone whole) and their rollback.
#include "DbTestSupport.h"

#include "db/OraError.h"

#include <cstring>

using namespace oradb;

namespace {

class KeyCascadesTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
    run("CREATE TABLE par (id NUMBER CONSTRAINT par_pk PRIMARY KEY DEFERRABLE)");
    run("INSERT INTO par SELECT LEVEL FROM dual CONNECT BY LEVEL <= 3");
    s->Commit();
  }

  void run(const char* sql) { s->ExecSQL(QString::fromLatin1(sql)); }
  // The rows of a query, "a|b" each, NULL as "-", joined by "; ".
  QString rows(const char* sql) { return QueryRows(*s, QString::fromLatin1(sql), QStringLiteral("-")).join(QStringLiteral("; ")); }
  // The error a statement ends with: "ORA-nnnnn: ..." (empty when it ran).
  QString error(const QString& sql) { return ErrorOf(*s, sql); }

  std::unique_ptr<TOraSession> s;
};

// Children, grandchildren and a SET NULL key (itself deferrable) follow the
// parent rows a DELETE takes; a rollback brings them all back.
TEST_F(KeyCascadesTest, DeletedParentsTakeTheirChildrenOrLeaveThemNull) {
  run("CREATE TABLE ch (id NUMBER CONSTRAINT ch_pk PRIMARY KEY DEFERRABLE INITIALLY DEFERRED,"
      " p NUMBER CONSTRAINT ch_fk REFERENCES par ON DELETE CASCADE)");
  run("CREATE TABLE gc (id NUMBER, c NUMBER CONSTRAINT gc_fk REFERENCES ch ON DELETE CASCADE)");
  run("CREATE TABLE sn (id NUMBER, p NUMBER CONSTRAINT sn_fk REFERENCES par ON DELETE SET NULL DEFERRABLE INITIALLY DEFERRED)");
  run("INSERT INTO ch VALUES (10, 1)");
  run("INSERT INTO ch VALUES (11, 1)");
  run("INSERT INTO ch VALUES (20, 2)");
  run("INSERT INTO gc SELECT id * 10, id FROM ch");
  run("INSERT INTO sn SELECT id, id FROM par");
  s->Commit();
  EXPECT_EQ(rows("SELECT constraint_name, delete_rule FROM user_constraints WHERE constraint_type = 'R' ORDER BY 1"),
            QStringLiteral("CH_FK|CASCADE; GC_FK|CASCADE; SN_FK|SET NULL"));

  const char* const before[] = {"20|2", "200|20", "1|-; 2|2; 3|-"};
  const char* const all[] = {"", "", "1|-; 2|-; 3|-"};
  const struct {
    const char* sql;
    const char* const* after;  // ch, gc, sn
  } cases[] = {{"DELETE FROM par WHERE id IN (1, 3)", before}, {"DELETE FROM par", all}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    run(c.sql);
    EXPECT_EQ(rows("SELECT * FROM ch ORDER BY 1"), QLatin1String(c.after[0]));
    EXPECT_EQ(rows("SELECT * FROM gc ORDER BY 1"), QLatin1String(c.after[1]));
    EXPECT_EQ(rows("SELECT * FROM sn ORDER BY 1"), QLatin1String(c.after[2]));
    s->Rollback();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ch"), QStringLiteral("3"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM gc"), QStringLiteral("3"));
    EXPECT_EQ(rows("SELECT COUNT(p) FROM sn"), QStringLiteral("3"));
  }
  // Committed, the children stay gone; an UPDATE of the parent's key is no delete.
  run("DELETE FROM par WHERE id = 1");
  s->Commit();
  EXPECT_EQ(rows("SELECT id FROM ch UNION ALL SELECT id FROM gc ORDER BY 1"), QStringLiteral("20; 200"));
  EXPECT_TRUE(error(QStringLiteral("UPDATE par SET id = 7 WHERE id = 2")).startsWith(u"ORA-02292: integrity constraint (SCOTT.CH_FK)"));
  // While the parent key is deferred, a key still held by another parent row keeps its children.
  run("SET CONSTRAINTS ALL DEFERRED");
  run("INSERT INTO par VALUES (2)");
  run("DELETE FROM par WHERE ROWNUM = 1 AND id = 2");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM ch WHERE p = 2"), QStringLiteral("1"));
  s->Commit();
}

// A delete rule that cannot be carried out fails the whole DELETE: the
// parent rows and every child stay.
TEST_F(KeyCascadesTest, FailedCascadeUndoesTheStatement) {
  const struct {
    const char* children[2];
    const char* error;
  } cases[] = {
      {{"CREATE TABLE nn (id NUMBER, p NUMBER NOT NULL CONSTRAINT nn_fk REFERENCES par ON DELETE SET NULL)", nullptr},
       "ORA-01407: cannot update (\"SCOTT\".\"NN\".\"P\") to NULL"},
      // The child's key is the engine's, its child's foreign key too.
      {{"CREATE TABLE nn (id NUMBER PRIMARY KEY, p NUMBER REFERENCES par ON DELETE CASCADE)",
        "CREATE TABLE gn (c NUMBER CONSTRAINT gn_fk REFERENCES nn)"},
       "ORA-02292: integrity constraint (SCOTT.GN_FK) violated - child record found"},
      // The child's key is deferrable: the session checks its child's foreign key.
      {{"CREATE TABLE nn (id NUMBER PRIMARY KEY DEFERRABLE, p NUMBER REFERENCES par ON DELETE CASCADE)",
        "CREATE TABLE gn (c NUMBER CONSTRAINT gn_fk REFERENCES nn)"},
       "ORA-02292: integrity constraint (SCOTT.GN_FK) violated - child record found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.children[0]);
    run(c.children[0]);
    if (c.children[1]) run(c.children[1]);
    run("INSERT INTO nn SELECT id, id FROM par");
    if (c.children[1]) run("INSERT INTO gn SELECT id FROM nn");
    s->Commit();
    run("INSERT INTO par VALUES (4)");  // earlier work of the transaction
    for (const char* sql : {"DELETE FROM par WHERE id = 2", "BEGIN DELETE FROM par; END;"}) {
      const QString failed = error(QLatin1String(sql));
      EXPECT_TRUE(failed.startsWith(QLatin1String(c.error))) << sql << ": " << failed.toStdString();
      EXPECT_EQ(rows("SELECT COUNT(*) FROM par"), QStringLiteral("4"));
      EXPECT_EQ(rows("SELECT COUNT(p) FROM nn"), QStringLiteral("3"));
    }
    // A handler in the block takes the error; the DELETE alone is undone.
    EXPECT_EQ(error(QStringLiteral("BEGIN DELETE FROM par WHERE id = 1; EXCEPTION WHEN OTHERS THEN INSERT INTO par VALUES (5); END;")),
              QString());
    EXPECT_EQ(rows("SELECT id FROM par ORDER BY 1"), QStringLiteral("1; 2; 3; 4; 5"));
    EXPECT_EQ(rows("SELECT COUNT(p) FROM nn"), QStringLiteral("3"));
    s->Rollback();
    error(QStringLiteral("DROP TABLE gn PURGE"));
    run("DROP TABLE nn PURGE");
  }
}

// Each level of a chain is one more recursive level: past the server's limit
// the DELETE fails with ORA-00036 and takes nothing.
TEST_F(KeyCascadesTest, ChainDeeperThanTheLimitIsRefused) {
  run("CREATE TABLE tree (id NUMBER CONSTRAINT tree_pk PRIMARY KEY DEFERRABLE,"
      " up NUMBER CONSTRAINT tree_up REFERENCES tree ON DELETE CASCADE)");
  const struct {
    int rows;  // a chain: each row the child of the one before
    const char* error;
  } cases[] = {{50, ""}, {52, "ORA-00036: maximum number of recursive SQL levels (50) exceeded"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    s->ExecSQL(QStringLiteral("INSERT INTO tree SELECT LEVEL, NULLIF(LEVEL - 1, 0) FROM dual CONNECT BY LEVEL <= %1").arg(c.rows));
    s->Commit();
    EXPECT_EQ(error(QStringLiteral("DELETE FROM tree WHERE id = 1")).left(qsizetype(strlen(c.error))), QLatin1String(c.error));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tree"), QString::number(*c.error ? c.rows : 0));
    run("DELETE FROM tree WHERE id > 40");
    run("DELETE FROM tree");
    s->Commit();
  }
}

// SET NULL acts whatever the states of the parent key and of the foreign key.
TEST_F(KeyCascadesTest, SetNullWhateverTheKeysStates) {
  for (const char* parent : {"PRIMARY KEY", "PRIMARY KEY DEFERRABLE INITIALLY DEFERRED"})
    for (const char* state : {"", " DEFERRABLE", " DEFERRABLE INITIALLY DEFERRED"}) {
      SCOPED_TRACE(std::string(parent) + state);
      s->ExecSQL(QStringLiteral("CREATE TABLE pk (id NUMBER %1)").arg(QLatin1String(parent)));
      s->ExecSQL(QStringLiteral("CREATE TABLE sk (p NUMBER REFERENCES pk ON DELETE SET NULL%1)").arg(QLatin1String(state)));
      run("INSERT INTO pk SELECT id FROM par WHERE id < 3");
      run("INSERT INTO sk SELECT id FROM pk UNION ALL SELECT 2 FROM dual");
      s->Commit();
      run("DELETE FROM pk WHERE id = 2");
      EXPECT_EQ(rows("SELECT p FROM sk ORDER BY 1"), QStringLiteral("1; -; -"));
      s->Commit();
      EXPECT_EQ(rows("SELECT COUNT(*) FROM sk"), QStringLiteral("3"));
      run("DROP TABLE sk PURGE");
      run("DROP TABLE pk PURGE");
    }
}

// Another user's delete of a parent row reaches the children that user has
// no right to, as the server's cascade does.
TEST_F(KeyCascadesTest, AnotherUsersDeleteCascades) {
  run("CREATE TABLE ch (p NUMBER REFERENCES par ON DELETE CASCADE)");
  run("CREATE TABLE sn (p NUMBER REFERENCES par ON DELETE SET NULL)");
  run("INSERT INTO ch SELECT id FROM par");
  run("INSERT INTO sn SELECT id FROM par");
  const std::unique_ptr<TOraSession> hr = Connect(QStringLiteral("HR"));
  run("GRANT SELECT, DELETE ON par TO hr");  // (commits)
  hr->ExecSQL(QStringLiteral("DELETE FROM scott.par WHERE id = 2"));
  hr->Commit();
  EXPECT_EQ(rows("SELECT p FROM ch ORDER BY 1"), QStringLiteral("1; 3"));
  EXPECT_EQ(rows("SELECT p FROM sn ORDER BY 1"), QStringLiteral("1; 3; -"));
}

// The functions the engine's trigger stand-ins call are none of the user's.
TEST_F(KeyCascadesTest, TriggerFunctionsAreNotCallable) {
  run("CREATE TABLE ch (p NUMBER REFERENCES par ON DELETE CASCADE)");
  run("INSERT INTO ch SELECT id FROM par");
  run("DELETE FROM par WHERE id = 3");  // the session's trigger is in place
  s->Commit();
  for (const char* sql : {"SELECT ORA_KEY_CASCADE(0, 1) FROM dual", "DELETE FROM par WHERE ORA_KEY_CASCADE(0, 2) IS NULL",
                          "DECLARE x NUMBER; BEGIN SELECT ORA_KEY_CASCADE(0, 1) INTO x FROM dual; END;",
                          "SELECT ORA_FIRE_TRIGGER('X', 'INSERT') FROM dual", "SELECT ORA_TRIGGER_DONE() FROM dual"}) {
    SCOPED_TRACE(sql);
    EXPECT_TRUE(error(QLatin1String(sql)).startsWith(u"ORA-00904")) << error(QLatin1String(sql)).toStdString();
  }
  EXPECT_EQ(rows("SELECT p FROM ch ORDER BY 1"), QStringLiteral("1; 2"));
}

}  // namespace
