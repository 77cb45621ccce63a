/*
 * Gives each test its own database in a temporary folder and a logged-on session with all
 * privileges. SetUp points the server root at the folder, creates the catalogue and the user, and
 * connects last, since the logon needs them in place. Query and Exec are shorthands that run on
 * that session, while QueryOn and ExecOn take the connection as a parameter. BuildFixture is not
 * part of SetUp, so a test that wants an empty schema just leaves it out.
 */
#include "DictionaryFixture.h"

#include "db/OraServer.h"

#include <QDir>

using namespace oradb;

void DictionaryTest::SetUp() {
  OraServerRoot::SetPath(FRoot.path());
  OraServerCatalog catalog(QDir(FRoot.path()).filePath(QStringLiteral("DICTDB")));
  catalog.Create();
  catalog.CreateUser(QStringLiteral("SCOTT"), QStringLiteral("tiger-42"));
  // SCOTT runs the administration dialogs (users, roles, other schemas).
  catalog.Grant(QStringLiteral("SCOTT"), QStringLiteral("ALL PRIVILEGES"));
  FScott = Connect(QStringLiteral("SCOTT"), QStringLiteral("tiger-42"));
}

void DictionaryTest::TearDown() {
  // The session is closed first, while the root still names the folder it was opened under. The
  // root is shared state, so it is cleared to keep it from reaching the next test.
  FScott.reset();
  OraServerRoot::SetPath(QString());
}

std::unique_ptr<OraConnection> DictionaryTest::Connect(const QString& user, const QString& password) {
  OraConnectParams p;
  p.username = user;
  p.password = password;
  p.server = QStringLiteral("localhost:1521/DICTDB");
  p.direct = true;
  return OraDriver::Default().Connect(p);
}

QStringList DictionaryTest::QueryOn(OraConnection& c, const QString& sql, const Binds& binds) {
  std::vector<OraBind> b;
  for (const auto& [name, value] : binds) b.push_back({name, value, ptInput});
  auto cursor = c.Execute(sql, b, {});
  std::vector<std::vector<QVariant>> rows;
  // The body is empty because the batches collect in rows: the result depends on Fetch adding to
  // what is already there.
  while (cursor->Fetch(100, rows)) {
  }
  QStringList out;
  for (const auto& row : rows) {
    QStringList cells;
    for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("~") : v.toString());
    out << cells.join(u'|');
  }
  return out;
}

QStringList DictionaryTest::Query(const QString& sql, const Binds& binds) { return QueryOn(*FScott, sql, binds); }

void DictionaryTest::ExecOn(OraConnection& c, const QString& sql, Binds* binds) {
  std::vector<OraBind> b;
  if (binds)
    for (const auto& [name, value] : *binds) b.push_back({name, value, ptInputOutput});
  c.Execute(sql, b, {});
  // Reached only when Execute returns, so a statement that throws leaves the caller's map
  // unchanged.
  if (binds)
    for (const OraBind& x : b) (*binds)[x.name] = x.value;
}

void DictionaryTest::Exec(const QString& sql, Binds* binds) { ExecOn(*FScott, sql, binds); }

void DictionaryTest::BuildFixture() {
  // The order matters: dept precedes emp, whose foreign key refers to it, and the role and the
  // user exist before the grants that name them.
  for (const char* sql : {
           "CREATE TABLE dept (deptno NUMBER(2) CONSTRAINT pk_dept PRIMARY KEY, dname VARCHAR2(14) NOT NULL,"
           " loc VARCHAR2(13) DEFAULT 'NY', CONSTRAINT uk_dept_dname UNIQUE (dname))",
           "CREATE TABLE emp (empno NUMBER(4) CONSTRAINT pk_emp PRIMARY KEY, ename VARCHAR2(10),"
           " sal NUMBER(7,2) CONSTRAINT ck_emp_sal CHECK (sal > 0),"
           " deptno NUMBER(2) CONSTRAINT fk_emp_dept REFERENCES dept (deptno) ON DELETE CASCADE, hiredate DATE)",
           "CREATE INDEX emp_name_ix ON emp (ename, sal DESC)",
           "COMMENT ON TABLE emp IS 'Employees'",
           "COMMENT ON COLUMN emp.ename IS 'Name of the employee'",
           "CREATE VIEW emp_v AS SELECT empno, ename FROM emp",
           "CREATE SEQUENCE emp_seq START WITH 10",
           "CREATE SYNONYM employees FOR emp",
           "CREATE PUBLIC SYNONYM pub_dept FOR scott.dept",
           "CREATE DATABASE LINK remote CONNECT TO bob IDENTIFIED BY secret USING 'remote_db'",
           "CREATE PACKAGE pkg AS\n  PROCEDURE p;\nEND pkg;",
           "CREATE PACKAGE BODY pkg AS\n  PROCEDURE p IS\n  BEGIN\n    NULL;\n  END;\nEND pkg;",
           "CREATE TRIGGER emp_bi BEFORE INSERT ON emp FOR EACH ROW\nBEGIN\n  NULL;\nEND;",
           "CREATE ROLE clerk",
           "CREATE USER adams IDENTIFIED BY pw123 PASSWORD EXPIRE",
           "GRANT SELECT ON emp TO clerk",
           "GRANT clerk TO adams WITH ADMIN OPTION",
           "GRANT UPDATE ON dept TO adams WITH GRANT OPTION",
       })
    Exec(QString::fromLatin1(sql));
}
