#pragma once
// A session on a fresh server holding the classic EMP/DEPT sample, and a
// runner for tables of statements with the answer the server gives: the rows
// ("a|b" per row, "NULL" for nulls, numbers as the server shows them) or the
// error ("ORA-nnnnn").
#include "db/DbTestSupport.h"

#include <QStringList>

#include <memory>
#include <vector>

struct OraCase {
  const char* sql;
  const char* expected;  // rows joined by ";" or "ORA-nnnnn"
};

class OracleTest : public DbTest {
protected:
  void SetUp() override;

  // The rows of a statement, or "ORA-nnnnn" when it fails.
  QString Run(const QString& sql);
  QString Run(const QString& sql, std::vector<oradb::OraBind>& binds);
  // Runs setup statements that must succeed.
  void Exec(std::initializer_list<const char*> statements);
  // Each case in order: later cases see what earlier ones changed.
  void Check(const std::vector<OraCase>& cases);
  // The full message of the error a statement raises ("" when none).
  QString ErrorText(const QString& sql);
  // "ORA-nnnnn at offset" of the error a statement raises, or "ran".
  QString ErrorAt(const char* sql);
  // The rows a statement reports as processed (raises what it raises).
  qint64 RowCount(const QString& sql);
  // The DBMS_OUTPUT lines a block writes, joined by "|" (output enabled, the
  // block run, get_line read until its status is not 0), or "ORA-nnnnn" when
  // the block fails.
  QString Output(const QString& block);
  // A block and the DBMS_OUTPUT lines it writes, joined by "|", or "ORA-nnnnn".
  struct BlockCase {
    const char* block;
    const char* lines;
  };
  void CheckBlocks(const std::vector<BlockCase>& cases);
  // The column headings of a query's cursor, as the server names them.
  QStringList Headings(const QString& sql);

  std::unique_ptr<oradb::TOraSession> s;
};
