/*
 * Gives each test a server holding the EMP and DEPT rows and turns what statements return into
 * flat text that can be compared with a literal. Run is the centre: it executes on the session s,
 * fetches the rows and turns an EOraError into its code, so a failing statement is a value to
 * compare. Exec, Check and Output build on it, while Headings and RowCount let the error escape to
 * the test. SetUp must come first, because it opens s.
 */
#include "OracleFixture.h"

#include "db/OraError.h"
#include "db/OraFormat.h"

#include <QDateTime>
#include <QDir>

#include <filesystem>

using namespace oradb;

namespace {

// The null test comes first because a null QVariant still has a type and would otherwise print as
// an empty string or a zero.
QString show(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("NULL");
  switch (v.typeId()) {
    case QMetaType::Double: return NumberToOraText(v);
    case QMetaType::QDateTime: return DateToIso(v.toDateTime());
    default: return v.toString();
  }
}

// The files of a server with no session open (a WAL index is made afresh by
// whoever opens the database next, so it is not copied).
void copyServer(const QString& from, const QString& to) {
  namespace fs = std::filesystem;
  const fs::path source = from.toStdString();
  const fs::path target = to.toStdString();
  fs::create_directory(target, source);
  // The iterator gives a folder before its contents, so the parent of each copied file is already
  // there. copy_file throws when the target file exists, so callers clear the target first.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(source)) {
    const fs::path into = target / fs::relative(e.path(), source);
    if (e.is_directory()) fs::create_directory(into, e.path());
    else if (!e.path().string().ends_with("-shm")) fs::copy_file(e.path(), into);
  }
}

}  // namespace

// Every test starts on the same server: SCOTT's EMP and DEPT, committed. The
// first test makes it through the engine and keeps a copy of its files; the
// others start on a copy of those files (made while no session is open), which
// spares each test the catalog, the user and the sample's statements.
void OracleTest::SetUp() {
  static const QString sample = QDir(FRoot ? FRoot->path() : QString()).filePath(QStringLiteral("sample-server"));
  static bool made = false;
  if (!made) {
    DbTest::SetUp();
    s = Connect();
    Exec({"CREATE TABLE dept (deptno NUMBER(2) PRIMARY KEY, dname VARCHAR2(14), loc VARCHAR2(13))",
        "CREATE TABLE emp (empno NUMBER(4) PRIMARY KEY, ename VARCHAR2(10), job VARCHAR2(9), mgr NUMBER(4),"
        " hiredate DATE, sal NUMBER(7,2), comm NUMBER(7,2), deptno NUMBER(2) REFERENCES dept)",
        "INSERT INTO dept VALUES (10, 'ACCOUNTING', 'NEW YORK')",
        "INSERT INTO dept VALUES (20, 'RESEARCH', 'DALLAS')",
        "INSERT INTO dept VALUES (30, 'SALES', 'CHICAGO')",
        "INSERT INTO dept VALUES (40, 'OPERATIONS', 'BOSTON')",
        "INSERT INTO emp VALUES (7839, 'KING', 'PRESIDENT', NULL, DATE '1981-11-17', 5000, NULL, 10)",
        "INSERT INTO emp VALUES (7566, 'JONES', 'MANAGER', 7839, DATE '1981-04-02', 2975, NULL, 20)",
        "INSERT INTO emp VALUES (7698, 'BLAKE', 'MANAGER', 7839, DATE '1981-05-01', 2850, NULL, 30)",
        "INSERT INTO emp VALUES (7782, 'CLARK', 'MANAGER', 7839, DATE '1981-06-09', 2450, NULL, 10)",
        "INSERT INTO emp VALUES (7788, 'SCOTT', 'ANALYST', 7566, DATE '1987-04-19', 3000, NULL, 20)",
        "INSERT INTO emp VALUES (7499, 'ALLEN', 'SALESMAN', 7698, DATE '1981-02-20', 1600, 300, 30)",
        "INSERT INTO emp VALUES (7521, 'WARD', 'SALESMAN', 7698, DATE '1981-02-22', 1250, 500, 30)",
        "INSERT INTO emp VALUES (7369, 'SMITH', 'CLERK', 7788, DATE '1980-12-17', 800, NULL, 20)",
        "COMMIT"});
    // An ASSERT inside Exec leaves only Exec, so the failure is looked for here. With made still
    // false, the next test builds the sample again.
    if (HasFatalFailure()) return;
    // The session is closed before its files are copied, and a new one is opened below.
    s.reset();
    std::filesystem::remove_all(sample.toStdString());
    copyServer(ServerFolder(), sample);
    made = true;
  } else {
    // The folder is emptied first because copyServer does not overwrite files.
    QDir(ServerFolder()).removeRecursively();
    copyServer(sample, ServerFolder());
  }
  s = Connect();
  // The date format belongs to the session, so it is set after each connect and not kept in the
  // copied files.
  Exec({"ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MON-RR'"});
}

QStringList OracleTest::Headings(const QString& sql) {
  std::vector<oradb::OraBind> binds;
  auto cursor = s->Connection().Execute(sql, binds, {});
  QStringList names;
  for (const oradb::OraColumn& c : cursor->Columns())
    if (!c.hidden) names << c.name;
  return names;
}

QString OracleTest::Run(const QString& sql) {
  std::vector<OraBind> binds;
  return Run(sql, binds);
}

QString OracleTest::Run(const QString& sql, std::vector<OraBind>& binds) {
  try {
    auto cursor = s->Connection().Execute(sql, binds, {});
    // A statement that is no query gives an empty string, and so does a query without rows.
    if (!cursor->IsQuery()) return QString();
    std::vector<std::vector<QVariant>> rows;
    // The batches gather in rows, which is read after the last Fetch. An error raised while
    // fetching is caught below like one from Execute.
    while (cursor->Fetch(100, rows)) {
    }
    QStringList out;
    for (const auto& row : rows) {
      QStringList cells;
      for (size_t i = 0; i < row.size(); ++i)
        if (!cursor->Columns()[i].hidden) cells << show(row[i]);
      out << cells.join(u'|');
    }
    return out.join(u';');
  } catch (const EOraError& e) {
    // The code is padded to five digits, so 942 becomes ORA-00942.
    return QStringLiteral("ORA-%1").arg(e.ErrorCode(), 5, 10, QLatin1Char('0'));
  }
}

qint64 OracleTest::RowCount(const QString& sql) {
  std::vector<OraBind> binds;
  return s->Connection().Execute(sql, binds, {})->RowsProcessed();
}

QString OracleTest::ErrorAt(const char* sql) {
  std::vector<oradb::OraBind> binds;
  try {
    s->Connection().Execute(QString::fromUtf8(sql), binds, {});
  } catch (const oradb::EOraError& e) {
    return QStringLiteral("ORA-%1 at %2").arg(e.ErrorCode(), 5, 10, QLatin1Char('0')).arg(e.ErrorOffset());
  }
  return QStringLiteral("ran");
}

QString OracleTest::ErrorText(const QString& sql) {
  std::vector<OraBind> binds;
  try {
    s->Connection().Execute(sql, binds, {});
  } catch (const EOraError& e) {
    return e.Message();
  }
  return QString();
}

void OracleTest::CheckBlocks(const std::vector<BlockCase>& cases) {
  for (const BlockCase& c : cases) EXPECT_EQ(Output(QString::fromUtf8(c.block)), QString::fromUtf8(c.lines)) << c.block;
}

QString OracleTest::Output(const QString& block) {
  const QString enabled = Run(QStringLiteral("BEGIN dbms_output.enable(1000000); END;"));
  if (!enabled.isEmpty()) return enabled;
  const QString r = Run(block);
  QStringList lines;
  // The lines are read even when the block failed, so they don't turn up in the next Output on
  // this session.
  for (;;) {
    std::vector<OraBind> b{{QStringLiteral("LINE"), QVariant(), ptOutput}, {QStringLiteral("STATUS"), QVariant(), ptOutput}};
    if (!Run(QStringLiteral("BEGIN dbms_output.get_line(:line, :status); END;"), b).isEmpty() || b[1].value.toInt() != 0) break;
    lines << b[0].value.toString();
  }
  return r.startsWith(QLatin1String("ORA-")) ? r : lines.join(u'|');
}

void OracleTest::Exec(std::initializer_list<const char*> statements) {
  for (const char* sql : statements) {
    const QString r = Run(QString::fromUtf8(sql));
    // The first failure ends this call, leaving later statements unrun, but the calling test goes
    // on unless it checks for it.
    ASSERT_FALSE(r.startsWith(QLatin1String("ORA-"))) << sql << " -> " << r.toStdString();
  }
}

void OracleTest::Check(const std::vector<OraCase>& cases) {
  for (const OraCase& c : cases) EXPECT_EQ(Run(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}
