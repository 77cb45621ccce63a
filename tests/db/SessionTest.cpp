// Transactions, concurrency, background execution, scripts, parameters,
// error offsets and the Oracle forms the engine translates.
#include "DbTestSupport.h"

#include "db/OraDataSet.h"
#include "db/OraSQL.h"
#include "db/OraScript.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

using namespace oradb;

namespace {

// Runs SQL through a session that SetUp opens for each test and checks what the engine gives back:
// values, transaction state, error codes and error positions. Statements go out mostly through
// ExecSQL, and scalar reads single values, by default over the same session. Work stays pending
// until Commit, Rollback or a DDL statement, so tests that ask what others can see open a second
// session with Connect. Background queries are followed by pumping the Qt event loop until they
// report back.
class SessionTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    s = Connect();
  }

  // Reads the first column of the first row, so the SQL should yield at least one row. Leaving out
  // the second argument means the fixture's own session. An EOraError from Open reaches the
  // caller, which several tests rely on.
  QVariant scalar(const QString& sql, TOraSession* on = nullptr) {
    TOraQuery q;
    q.SetSession(on ? on : s.get());
    q.SetSQLText(sql);
    q.Open();
    return q.Fields(0)->Value();
  }

  std::unique_ptr<TOraSession> s;
};

TEST_F(SessionTest, UncommittedWorkIsInvisibleToAnotherSession) {
  auto other = Connect();
  // The table commits itself on creation, so the other session finds it and counts 0 rows until
  // the insert is committed.
  s->ExecSQL(QStringLiteral("CREATE TABLE iso_t (id NUMBER PRIMARY KEY, name VARCHAR2(20))"));
  s->ExecSQL(QStringLiteral("INSERT INTO iso_t VALUES (:id, :name)"), {1, QStringLiteral("one")});
  EXPECT_TRUE(s->InTransaction());
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM iso_t")).toInt(), 1);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM iso_t"), other.get()).toInt(), 0);
  s->Commit();
  EXPECT_FALSE(s->InTransaction());
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM iso_t"), other.get()).toInt(), 1);
  s->ExecSQL(QStringLiteral("DELETE FROM iso_t"));
  s->Rollback();
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM iso_t"), other.get()).toInt(), 1);
}

TEST_F(SessionTest, DdlCommitsThePendingTransaction) {
  s->ExecSQL(QStringLiteral("CREATE TABLE ddl_t (x NUMBER)"));
  s->ExecSQL(QStringLiteral("INSERT INTO ddl_t VALUES (1)"));
  // This statement has nothing to do with ddl_t, yet it commits the insert, so the Rollback below
  // has nothing left to undo.
  s->ExecSQL(QStringLiteral("CREATE TABLE ddl_u (y NUMBER)"));
  EXPECT_FALSE(s->InTransaction());
  s->Rollback();
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ddl_t")).toInt(), 1);
}

TEST_F(SessionTest, BreakExecCancelsABackgroundQueryPromptly) {
  TOraQuery q;
  q.SetSession(s.get());
  q.NonBlocking = true;
  // The recursion has no end condition, so the query keeps running until it is cancelled.
  q.SetSQLText(QStringLiteral("WITH c (x) AS (SELECT 1 FROM dual UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c"));
  bool completed = false, result = true;
  QObject::connect(&q, &TOraDataSet::ExecuteComplete, [&](bool ok) { completed = true, result = ok; });
  q.Open();
  QThread::msleep(50);
  ASSERT_TRUE(q.Executing());
  QElapsedTimer timer;
  timer.start();
  // Asks for the cancel; the loop then pumps events until the query lets go, for five seconds at
  // most.
  q.BreakExec();
  while (q.Executing() && timer.elapsed() < 5000) QCoreApplication::processEvents();
  EXPECT_LT(timer.elapsed(), 1000);  // 100 ms in practice; generous for loaded CI machines
  EXPECT_FALSE(q.Executing());
  EXPECT_FALSE(q.Active());
  ASSERT_TRUE(q.LastError().has_value());
  EXPECT_EQ(q.LastError()->ErrorCode(), oraUserCancel);
  // Executing() may drop before the completion signal has been delivered, so one more round of
  // events lets it arrive.
  QCoreApplication::processEvents();
  EXPECT_TRUE(completed);
  EXPECT_FALSE(result);
  EXPECT_EQ(scalar(QStringLiteral("SELECT 1 + 1 FROM dual")).toInt(), 2);  // the session goes on
}

TEST_F(SessionTest, BackgroundQueryDeliversOnTheOwnerThread) {
  TOraQuery q;
  q.SetSession(s.get());
  q.NonBlocking = true;
  q.SetSQLText(QStringLiteral("SELECT 40 + 2 answer FROM dual"));
  // Stays null until AfterExecute runs, so it both ends the loop below and fails the thread check
  // if the time runs out.
  QThread* deliveredOn = nullptr;
  q.AfterExecute = [&](QObject*, bool) { deliveredOn = QThread::currentThread(); };
  q.Open();
  QElapsedTimer timer;
  timer.start();
  while (!deliveredOn && timer.elapsed() < 10000) QCoreApplication::processEvents();
  EXPECT_EQ(deliveredOn, QThread::currentThread());
  ASSERT_TRUE(q.Active());
  EXPECT_EQ(q.FieldByName(QStringLiteral("ANSWER"))->AsInteger(), 42);
}

TEST_F(SessionTest, ScriptStopsOrContinuesAtAFailingStatement) {
  s->ExecSQL(QStringLiteral("CREATE TABLE script_t (x NUMBER)"));
  const QString text = QStringLiteral("INSERT INTO script_t VALUES (1);\n\nINSERT INTO no_such_table\n  VALUES (2);\nINSERT INTO script_t VALUES (3);");
  // eaFail and eaAbort both stop with one row in the table and differ only in whether Execute
  // throws; eaContinue passes over the bad statement, and the last insert makes two rows.
  struct {
    TErrorAction action;
    bool raises;
    int rows;
  } cases[] = {{eaFail, true, 1}, {eaAbort, false, 1}, {eaContinue, false, 2}};
  for (const auto& c : cases) {
    s->ExecSQL(QStringLiteral("DELETE FROM script_t"));
    TOraScript script;
    script.SetSession(s.get());
    script.SetSQLText(text);
    int errorLine = -1;
    script.OnError = [&](QObject*, const EOraError& e, const QString&, TErrorAction& action) {
      EXPECT_EQ(e.ErrorCode(), oraTableNotFound);
      errorLine = script.ErrorStatement()->StartLine;
      action = c.action;
    };
    bool raised = false;
    try {
      script.Execute();
    } catch (const EOraError&) {
      raised = true;
    }
    EXPECT_EQ(raised, c.raises) << c.action;
    // StartLine counts from 0 while GetErrorPos counts rows from 1, so the same place is 2 here
    // and 3 below.
    EXPECT_EQ(errorLine, 2) << c.action;
    int row = 0, col = 0;
    ASSERT_TRUE(script.GetErrorPos(row, col));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM script_t")).toInt(), c.rows) << c.action;
  }
}

TEST_F(SessionTest, NamedInAndOutParameters) {
  s->ExecSQL(QStringLiteral("CREATE TABLE param_t (id INTEGER PRIMARY KEY, name VARCHAR2(20), qty NUMBER)"));
  TOraSQL sql;
  sql.SetSession(s.get());
  // The key is given: the server refuses a row without one (ORA-01400) rather than numbering it.
  sql.SetSQLText(QStringLiteral("INSERT INTO param_t (id, name, qty) VALUES (1, :Name, :QTY * 2) RETURNING id, qty INTO :new_id, :qty"));
  // The text has four placeholders but three parameters: :QTY and :qty are one, because names
  // ignore case.
  ASSERT_EQ(sql.Params().Count(), 3);
  sql.ParamByName(QStringLiteral("name"))->SetAsString(QStringLiteral("bolt"));
  sql.ParamByName(QStringLiteral("qty"))->SetAsInteger(21);
  // The same parameter feeds VALUES and receives from RETURNING, so it needs both directions: 21
  // goes in, 21 * 2 is stored, and 42 comes back.
  sql.ParamByName(QStringLiteral("qty"))->SetParamType(ptInputOutput);
  sql.ParamByName(QStringLiteral("NEW_ID"))->SetParamType(ptOutput);
  sql.Execute();
  EXPECT_EQ(sql.RowsProcessed(), 1);
  EXPECT_EQ(sql.ParamByName(QStringLiteral("new_id"))->AsInteger(), 1);
  EXPECT_EQ(sql.ParamByName(QStringLiteral("qty"))->AsInteger(), 42);
  EXPECT_THROW(sql.ParamByName(QStringLiteral("missing")), EDatabaseError);
}

TEST_F(SessionTest, ErrorOffsetPointsAtTheMisspeltColumn) {
  s->ExecSQL(QStringLiteral("CREATE TABLE off_t (ename VARCHAR2(20), sal NUMBER)"));
  struct {
    const char* sql;
    // Text to look for in sql; its first position is the expected offset, counted from 0. For salx
    // that is 14 characters of the first line, break included, plus 7 spaces, so 21.
    const char* at;
    int code;
  } cases[] = {{"SELECT ename,\n       salx\n  FROM off_t", "salx", oraInvalidIdentifier},
               {"UPDATE off_t SET sal = sal + 1 WHERE enam = 'X'", "enam", oraInvalidIdentifier},
               {"SELECT * FROM off_tt", "off_tt", oraTableNotFound}};
  for (const auto& c : cases) {
    TOraSQL sql;
    sql.SetSession(s.get());
    sql.SetSQLText(QString::fromLatin1(c.sql));
    EXPECT_THROW(sql.Execute(), EOraError) << c.sql;
    ASSERT_TRUE(sql.LastError().has_value());
    EXPECT_EQ(sql.LastError()->ErrorCode(), c.code) << c.sql;
    EXPECT_EQ(sql.ErrorOffset(), QString::fromLatin1(c.sql).indexOf(QLatin1String(c.at))) << c.sql;
  }
  TOraQuery q;
  q.SetSession(s.get());
  q.SetSQLText(QString::fromLatin1(cases[0].sql));
  EXPECT_THROW(q.Open(), EOraError);
  int row = 0, col = 0;
  ASSERT_TRUE(q.GetErrorPos(row, col));
  // Row and column count from 1: salx follows seven spaces on the second line, so it starts in
  // column 8.
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 8);
}

TEST_F(SessionTest, ErrorHandlerCanSwallowErrors) {
  int seen = 0;
  s->OnError = [&](TOraSession*, const EOraError& e, bool& fail) {
    ++seen;
    EXPECT_EQ(e.ErrorCode(), oraTableNotFound);
    // Clearing fail makes the session drop the error, so ExecSQL returns normally.
    fail = false;
  };
  EXPECT_NO_THROW(s->ExecSQL(QStringLiteral("DELETE FROM nowhere")));
  EXPECT_EQ(seen, 1);
}

struct Expr {
  const char* sql;
  // An invalid QVariant stands for SQL NULL; anything else is compared as text, so a number has to
  // print exactly as written in the table.
  QVariant expected;
};

class Translation : public SessionTest, public ::testing::WithParamInterface<Expr> {};

TEST_P(Translation, ComputesWhatTheServerWould) {
  const QVariant v = scalar(QString::fromLatin1(GetParam().sql));
  if (!GetParam().expected.isValid()) EXPECT_TRUE(v.isNull() || !v.isValid()) << v.toString().toStdString();
  else EXPECT_EQ(v.toString(), GetParam().expected.toString()) << GetParam().sql;
}

// Several rows join calls so that one result covers them. INSTR finds the second 'an' of banana at
// 4 and the last 'a' at 6, giving 10. SUBSTR counts -3 from the end and treats 0 as 1, giving 'de'
// and 'a'. MOD(17, 5) is 2, and TRUNC cuts towards zero, giving -3 and 1.23. LEAST with a NULL is
// NULL, so NVL puts in 100 and 9 + 100 makes 109. ADD_MONTHS from 31 January stops at the last day
// of February, the 29th in 2024.
INSTANTIATE_TEST_SUITE_P(
    OracleForms, Translation,
    ::testing::Values(
        Expr{"SELECT NVL(NULL, 'x') FROM dual", "x"}, Expr{"SELECT DECODE(NULL, NULL, 'n', 'v') FROM dual", "n"},
        Expr{"SELECT DECODE(2, 1, 'one', 2, 'two', 'many') FROM dual", "two"},
        Expr{"SELECT DECODE(3, 1, 'one') FROM dual", QVariant()},
        Expr{"SELECT TO_CHAR(DATE '2024-02-29', 'DD.MM.YYYY HH24:MI') FROM dual", "29.02.2024 00:00"},
        Expr{"SELECT CASE WHEN '' IS NULL THEN 'null' ELSE 'not null' END FROM dual", "null"},
        Expr{"SELECT NVL2('', 'a', 'b') || NVL2(1, 'c', 'd') FROM dual", "bc"},
        Expr{"SELECT 'a' || NULL || 1 || 'b' FROM dual", "a1b"},
        Expr{"SELECT 'x' || 2 * 3 FROM dual", "x6"},
        Expr{"SELECT LPAD('7', 3, '0') || RPAD('ab', 4, '*') || LPAD('abcdef', 3) FROM dual", "007ab**abc"},
        Expr{"SELECT INITCAP('hello wORLD-wide') FROM dual", "Hello World-Wide"},
        Expr{"SELECT SUBSTR('abcdef', -3, 2) || SUBSTR('abc', 0, 1) FROM dual", "dea"},
        Expr{"SELECT INSTR('banana', 'an', 1, 2) + INSTR('banana', 'a', -1) FROM dual", "10"},
        Expr{"SELECT TO_NUMBER('12.50') * 2 FROM dual", "25"},
        Expr{"SELECT TO_CHAR(TO_DATE('31/12/2023 23:59', 'DD/MM/YYYY HH24:MI'), 'YYYY-MM-DD HH24:MI') FROM dual", "2023-12-31 23:59"},
        Expr{"SELECT TO_CHAR(1234.5, 'FM9,999.00') FROM dual", "1,234.50"},
        Expr{"SELECT COUNT(*) FROM (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual MINUS SELECT 2 FROM dual)", "1"},
        Expr{"SELECT USER FROM dual", "SCOTT"},
        Expr{"SELECT LENGTH(TO_CHAR(SYSDATE, 'YYYYMMDDHH24MISS')) FROM dual", "14"},
        Expr{"SELECT dummy FROM dual WHERE ROWNUM = 1", "X"}, Expr{"SELECT 7 / 2 FROM dual", "3.5"},
        Expr{"SELECT MOD(17, 5) || TRUNC(-3.7) || TRUNC(1.239, 2) FROM dual", "2-31.23"},
        Expr{"SELECT TO_CHAR(ADD_MONTHS(DATE '2024-01-31', 1), 'DD.MM') || TO_CHAR(TRUNC(DATE '2024-05-17', 'MM'), 'DD.MM') FROM dual", "29.0201.05"},
        Expr{"SELECT GREATEST(3, 9, 4) + NVL(LEAST(1, NULL), 100) FROM dual", "109"}));

TEST_F(SessionTest, OneQueryOfSeveralOracleForms) {
  TOraQuery q;
  q.SetSession(s.get());
  q.SetSQLText(QStringLiteral(
      "SELECT NVL(NULL, 'x'), DECODE(NULL, NULL, 'n', 'v'), TO_CHAR(DATE '2024-02-29', 'DD.MM.YYYY HH24:MI') FROM dual"));
  q.Open();
  ASSERT_EQ(q.FieldCount(), 3);
  EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("x"));
  EXPECT_EQ(q.Fields(1)->AsString(), QStringLiteral("n"));
  EXPECT_EQ(q.Fields(2)->AsString(), QStringLiteral("29.02.2024 00:00"));
  s->ExecSQL(QStringLiteral("CREATE TABLE del_t (x VARCHAR2(5))"));
  // The empty string is stored as NULL, as in Oracle, so IS NULL finds the row; the DELETE below
  // leaves out FROM, which Oracle allows.
  s->ExecSQL(QStringLiteral("INSERT INTO del_t VALUES ('')"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM del_t WHERE x IS NULL")).toInt(), 1);
  s->ExecSQL(QStringLiteral("DELETE del_t WHERE x IS NULL"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM del_t")).toInt(), 0);
}

TEST_F(SessionTest, NullsSortLastAndPrimaryKeysRefuseThem) {
  s->ExecSQL(QStringLiteral("CREATE TABLE ns_t (k VARCHAR2(5), v NUMBER, CONSTRAINT ns_pk PRIMARY KEY (k))"));
  s->ExecSQL(QStringLiteral("CREATE TABLE ns_u (k NUMBER(4) PRIMARY KEY)"));
  for (const char* sql : {"INSERT INTO ns_t VALUES (NULL, 1)", "INSERT INTO ns_u VALUES (NULL)"}) {
    try {
      s->ExecSQL(QString::fromLatin1(sql));
      // Unlike FAIL, this lets the loop go on to the second statement.
      ADD_FAILURE() << sql;
    } catch (const EOraError& e) {
      EXPECT_EQ(e.ErrorCode(), oraCannotInsertNull) << sql;
    }
  }
  s->ExecSQL(QStringLiteral("INSERT INTO ns_t VALUES ('a', 2)"));
  s->ExecSQL(QStringLiteral("INSERT INTO ns_t VALUES ('b', NULL)"));
  s->ExecSQL(QStringLiteral("INSERT INTO ns_t VALUES ('c', 1)"));
  auto keys = [&](const QString& order) {
    TOraQuery q;
    q.SetSession(s.get());
    q.SetSQLText(QStringLiteral("SELECT k FROM ns_t ORDER BY ") + order);
    q.Open();
    QString out;
    for (; !q.Eof(); q.Next()) out += q.Fields(0)->AsString();
    return out;
  };
  // NULL ranks above the numbers: ascending v gives c (1), a (2), b (NULL), descending turns that
  // round, and NULLS FIRST moves b ahead of the ascending list.
  EXPECT_EQ(keys(QStringLiteral("v")), QStringLiteral("cab"));
  EXPECT_EQ(keys(QStringLiteral("v DESC, k")), QStringLiteral("bac"));
  EXPECT_EQ(keys(QStringLiteral("v NULLS FIRST")), QStringLiteral("bca"));
}

TEST_F(SessionTest, UnknownDateFormatElementIsOra01821) {
  try {
    scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'DD.MM.YYYY XX') FROM dual"));
    FAIL();
  } catch (const EOraError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ORA-01821: date format not recognized"));
  }
}

TEST_F(SessionTest, RownumLimitsAndNumbersRows) {
  s->ExecSQL(QStringLiteral("CREATE TABLE rn_t (x NUMBER)"));
  for (int i = 1; i <= 10; ++i) s->ExecSQL(QStringLiteral("INSERT INTO rn_t VALUES (:x)"), {i});
  // ROWNUM counts rows that already passed x > 2, so 3 of the 8 matches remain; counting before
  // the filter would leave only one.
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT x FROM rn_t WHERE x > 2 AND ROWNUM <= 3)")).toInt(), 3);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT x FROM rn_t WHERE ROWNUM < 5)")).toInt(), 4);
  EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(r) FROM (SELECT ROWNUM r, x FROM rn_t)")).toInt(), 10);
}

TEST_F(SessionTest, SequencesHandOutNextAndCurrentValues) {
  s->ExecSQL(QStringLiteral("CREATE SEQUENCE seq_a START WITH 10 INCREMENT BY 5"));
  // CURRVAL has no value in a session until that session has called NEXTVAL.
  EXPECT_THROW(scalar(QStringLiteral("SELECT seq_a.CURRVAL FROM dual")), EOraError);  // ORA-08002
  EXPECT_EQ(scalar(QStringLiteral("SELECT seq_a.NEXTVAL FROM dual")).toInt(), 10);
  EXPECT_EQ(scalar(QStringLiteral("SELECT scott.seq_a.NEXTVAL FROM dual")).toInt(), 15);
  EXPECT_EQ(scalar(QStringLiteral("SELECT seq_a.CURRVAL FROM dual")).toInt(), 15);
  s->Rollback();  // not transactional, like the server's
  auto other = Connect();
  // The draw of 15 outlives the rollback and both sessions share the sequence, so the next value
  // is 20.
  EXPECT_EQ(scalar(QStringLiteral("SELECT seq_a.NEXTVAL FROM dual"), other.get()).toInt(), 20);
  s->ExecSQL(QStringLiteral("CREATE SEQUENCE seq_b MAXVALUE 2"));
  scalar(QStringLiteral("SELECT seq_b.NEXTVAL FROM dual"));
  scalar(QStringLiteral("SELECT seq_b.NEXTVAL FROM dual"));
  try {
    scalar(QStringLiteral("SELECT seq_b.NEXTVAL FROM dual"));
    FAIL();
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), oraSequenceLimit);
  }
}

TEST_F(SessionTest, QueriesJoinMoreSchemasThanTheEngineAttaches) {
  // Twelve schemas, used one after another and three at a time.
  for (int i = 0; i < 12; ++i) {
    const QString user = QStringLiteral("OWNER%1").arg(i);
    auto o = Connect(user);
    o->ExecSQL(QStringLiteral("CREATE TABLE items (n NUMBER)"));
    o->ExecSQL(QStringLiteral("INSERT INTO items VALUES (:n)"), {i});
    o->ExecSQL(QStringLiteral("GRANT SELECT ON items TO PUBLIC"));
    o->Commit();
  }
  int total = 0;
  for (int i = 0; i < 12; ++i) {
    const QString sql = QStringLiteral("SELECT a.n + b.n + c.n FROM owner%1.items a, owner%2.items b, owner%3.items c")
                            .arg(i)
                            .arg((i + 1) % 12)
                            .arg((i + 5) % 12);
    total += scalar(sql).toInt();
  }
  // Over the twelve rounds each number turns up once as a, once as b and once as c, so the sum is
  // 3 * 66 = 198. The round for i = 11, for example, adds 11, 0 and 4.
  EXPECT_EQ(total, 3 * (0 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11));
}

TEST_F(SessionTest, UnqualifiedNamesStayInTheOwnSchema) {
  auto hr = Connect(QStringLiteral("HR"));
  hr->ExecSQL(QStringLiteral("CREATE TABLE lonely (x NUMBER)"));
  hr->ExecSQL(QStringLiteral("GRANT SELECT ON lonely TO scott"));
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hr.lonely")).toInt(), 0);  // HR is attached now
  try {
    // SQLite by itself would look for a bare name in every attached database and find HR's table;
    // here the name has to stay within the session's own schema.
    scalar(QStringLiteral("SELECT COUNT(*) FROM lonely"));
    FAIL();
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), oraTableNotFound);
  }
}

TEST_F(SessionTest, ColumnHeadingsFollowTheServer) {
  TOraQuery q;
  q.SetSession(s.get());
  q.SetSQLText(QStringLiteral("SELECT NVL(NULL, 'x'), dummy, d.dummy alias_name, 1 + 2 \"Sum\", user FROM dual d"));
  q.Open();
  ASSERT_EQ(q.FieldCount(), 5);
  EXPECT_EQ(q.Fields(4)->FieldName(), QStringLiteral("USER"));
  // A column without an alias is named by its expression, with spaces removed and letters raised,
  // even inside the literal. A quoted alias such as "Sum" keeps its case, an unquoted one does
  // not.
  EXPECT_EQ(q.Fields(0)->FieldName(), QStringLiteral("NVL(NULL,'X')"));
  EXPECT_EQ(q.Fields(1)->FieldName(), QStringLiteral("DUMMY"));
  EXPECT_EQ(q.Fields(2)->FieldName(), QStringLiteral("ALIAS_NAME"));
  EXPECT_EQ(q.Fields(3)->FieldName(), QStringLiteral("Sum"));
}

}  // namespace

namespace {

// A cursor may outlive the session it came from (the engine handle stays
// with it): rows that call a stored function then end with ORA-03114, they
// do not reach into the closed session.
TEST_F(SessionTest, ACursorOutlivingItsSessionStopsAtAStoredFunction) {
  s->ExecSQL(QStringLiteral("CREATE TABLE nums (n NUMBER)"));
  s->ExecSQL(QStringLiteral("INSERT INTO nums SELECT LEVEL FROM dual CONNECT BY LEVEL <= 50"));
  s->ExecSQL(QStringLiteral("CREATE OR REPLACE FUNCTION twice(v NUMBER) RETURN NUMBER IS BEGIN RETURN v * 2; END;"));
  s->Commit();
  std::vector<OraBind> binds;
  // Works below the dataset classes, so the test itself holds the cursor and can keep it after the
  // session closes.
  auto cursor = s->Connection().Execute(QStringLiteral("SELECT twice(n) FROM nums"), binds, {});
  std::vector<std::vector<QVariant>> rows;
  // One row is taken first, so that 49 are still to come when the session closes.
  cursor->Fetch(1, rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].toInt(), 2);
  s->Disconnect();
  try {
    while (cursor->Fetch(10, rows)) {
    }
    ADD_FAILURE() << "the rows went on after the session closed";
  } catch (const EOraError& e) {
    EXPECT_EQ(e.ErrorCode(), 3114) << e.Message().toStdString();
  }
}

}  // namespace
