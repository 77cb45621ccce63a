// Statements from the engine's tests, every prefix of them and mutations of
// them with a fixed seed: each one is answered or refused with an Oracle
// error. The sanitizers of the test build turn any memory error or undefined
// behaviour into a failure; a watchdog breaks a statement that runs too long
// and reports it.
#include "OracleFixture.h"
#include "StatementMutator.h"

#include "db/OraError.h"
#include "db/SqlTranslator.h"

#include <QFile>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace oradb;

namespace {

QStringList Seeds() {
  QFile f(QStringLiteral(QUILLET_FUZZ_SEEDS));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList out;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
    if (!line.trimmed().isEmpty()) out << line;
  return out;
}

// Calls Break on the connection when one statement runs longer than the limit.
class Watchdog {
public:
  Watchdog(OraConnection& c, std::chrono::seconds limit) : FConnection(c), FLimit(limit), FThread([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FStop = true;
    }
    FWake.notify_all();
    FThread.join();
  }
  void Arm() {
    std::lock_guard<std::mutex> lock(FMutex);
    FDeadline = std::chrono::steady_clock::now() + FLimit;
    FArmed = true;
    FFired = false;
    FWake.notify_all();
  }
  // Disarms; true when the statement had to be broken off.
  bool Disarm() {
    std::lock_guard<std::mutex> lock(FMutex);
    FArmed = false;
    return FFired;
  }

private:
  void watch() {
    std::unique_lock<std::mutex> lock(FMutex);
    while (!FStop) {
      if (!FArmed) {
        FWake.wait(lock);
        continue;
      }
      if (FWake.wait_until(lock, FDeadline) == std::cv_status::timeout && FArmed && !FStop &&
          std::chrono::steady_clock::now() >= FDeadline) {
        FConnection.Break();
        FFired = true;
        FArmed = false;
      }
    }
  }

  OraConnection& FConnection;
  std::chrono::seconds FLimit;
  std::mutex FMutex;
  std::condition_variable FWake;
  std::chrono::steady_clock::time_point FDeadline;
  bool FArmed = false, FFired = false, FStop = false;
  std::thread FThread;
};

class EngineFuzzTest : public OracleTest {
protected:
  // Runs sql on the session and translates it alone: an Oracle error is an
  // answer, any other exception or a statement that had to be broken off is a finding.
  void Feed(const QString& sql, Watchdog& dog) {
    try {
      TranslateSql(sql);
    } catch (const EOraError&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << "translating: " << sql.toStdString() << "\n  " << e.what();
    }
    dog.Arm();
    try {
      std::vector<OraBind> binds{{QStringLiteral("1"), 1, ptInput}, {QStringLiteral("B"), QStringLiteral("x"), ptInput}};
      auto cursor = s->Connection().Execute(sql, binds, {});
      std::vector<std::vector<QVariant>> rows;
      if (cursor->IsQuery())
        for (int block = 0; block < 20 && cursor->Fetch(100, rows); ++block) rows.clear();
    } catch (const EOraError&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << "running: " << sql.toStdString() << "\n  " << e.what();
    }
    if (dog.Disarm()) ADD_FAILURE() << "broken off after the time limit: " << sql.toStdString();
    // A mutation may leave a transaction open or the session elsewhere; every statement starts afresh.
    try {
      s->Connection().Rollback();
    } catch (const EOraError&) {
    }
  }

  void SetUp() override {
    OracleTest::SetUp();
    // The further tables the seed statements name, so that they get past the catalogue.
    Exec({"CREATE TABLE node (id NUMBER PRIMARY KEY, parent NUMBER, name VARCHAR2(10), pos NUMBER)",
          "INSERT INTO node VALUES (1, NULL, 'root', 1)", "INSERT INTO node VALUES (2, 1, 'b1', 1)",
          "INSERT INTO node VALUES (3, 1, 'b2', 2)", "INSERT INTO node VALUES (4, 2, 'leaf', 1)",
          "CREATE TABLE k (id NUMBER PRIMARY KEY, name VARCHAR2(20))",
          "CREATE TABLE bonus (empno NUMBER, amount NUMBER)", "CREATE TABLE t_like (c CHAR(6), v VARCHAR2(10))",
          "CREATE TABLE rn_t (x NUMBER)", "INSERT INTO rn_t SELECT LEVEL FROM dual CONNECT BY LEVEL <= 6", "COMMIT"});
  }
};

TEST_F(EngineFuzzTest, EveryPrefixOfEveryStatementIsAnsweredOrRefused) {
  const QStringList seeds = Seeds();
  ASSERT_FALSE(seeds.isEmpty());
  Watchdog dog(s->Connection(), std::chrono::seconds(20));
  for (const QString& seed : seeds)
    for (const QString& prefix : StatementMutator::Prefixes(seed)) Feed(prefix, dog);
}

TEST_F(EngineFuzzTest, MutatedStatementsAreAnsweredOrRefused) {
  const QStringList seeds = Seeds();
  ASSERT_FALSE(seeds.isEmpty());
  Watchdog dog(s->Connection(), std::chrono::seconds(20));
  StatementMutator mutator(20261215);
  for (int round = 0; round < 6; ++round)
    for (const QString& seed : seeds) Feed(mutator.Mutate(seed), dog);
}

TEST(StatementMutatorTest, SameSeedSameStatements) {
  StatementMutator a(7), b(7);
  const QString sql = QStringLiteral("SELECT ename FROM emp WHERE sal > 100 ORDER BY 1");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Mutate(sql), b.Mutate(sql));
  EXPECT_EQ(StatementMutator::Prefixes(QStringLiteral("SELECT a||'x y' FROM t")),
            QStringList({"SELECT", "SELECT a", "SELECT a|", "SELECT a||", "SELECT a||'x y'", "SELECT a||'x y' FROM",
                         "SELECT a||'x y' FROM t"}));
}

}  // namespace
