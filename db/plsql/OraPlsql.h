#pragma once
// A small PL/SQL interpreter for the embedded engine and the store of
// program units. Blocks run statement by statement: NULL, assignments to
// variables and bind variables, embedded DML, EXECUTE IMMEDIATE,
// RAISE_APPLICATION_ERROR and the DBMS_OUTPUT and DBMS_STATS calls. Any
// other construct raises a clear "not supported by the embedded engine"
// error; nothing is silently skipped.
#include "db/OraDriver.h"
#include "db/SqlLexer.h"

#include <QStringList>

#include <deque>
#include <map>
#include <memory>

namespace oradb {

class OraExtension;

class OraPlsql {
public:
  explicit OraPlsql(OraExtension& owner) : FOwner(owner) {}

  static bool IsBlock(const QString& sql);
  void RunBlock(const QString& sql, std::vector<OraBind>& binds);

  // CREATE [OR REPLACE] FUNCTION/PROCEDURE/PACKAGE [BODY]/TRIGGER/TYPE [BODY]:
  // true when the text was one. The unit is stored even when it does not
  // compile; then ORA-24344 is raised, as the server does.
  bool CreateUnit(const QString& sql);
  // ALTER ... COMPILE: checks the stored source again.
  void Compile(const QString& owner, const QString& name, const QString& type);

  // Runs a stored function of the session's schema (SQL calls it); the
  // function's result. Raises ORA-00904 when there is no such function.
  QVariant CallFunction(const QString& name, const std::vector<QVariant>& args);
  // Whether the schema holds a stored function of that name.
  bool HasFunction(const QString& name) const;

  // The session's DBMS_OUTPUT buffer.
  bool OutputEnabled() const { return FEnabled; }

private:
  struct Error {
    int line = 1, position = 1;
    QString text;
    int number = 103;  // the PLS message number
  };
  // Empty when the source parses.
  static std::vector<Error> Check(const QString& source, const QString& type);
  bool storeUnit(const QString& owner, const QString& name, const QString& type, const QString& source);
  void statement(const QString& sql, int from, int to, std::vector<OraBind>& binds);
  QVariant evaluate(const QString& expr, std::vector<OraBind>& binds);
  QString substitute(const QString& text, std::vector<OraBind>& binds);
  void call(const QString& name, const QStringList& args, std::vector<OraBind>& binds, int pos);
  using Toks = std::vector<SqlToken>;
  // Statements of t[a, b) of the text sql, compound ones included.
  void runRange(const QString& sql, const Toks& t, size_t a, size_t b, std::vector<OraBind>& binds);
  // [DECLARE ...] BEGIN ... [EXCEPTION ...] END at t[a]; end is the END token.
  void runBlock(const QString& sql, const Toks& t, size_t a, size_t end, std::vector<OraBind>& binds);
  void declare(const QString& sql, const Toks& t, size_t a, size_t b, std::vector<OraBind>& binds);
  bool condition(const QString& text, std::vector<OraBind>& binds);
  bool callStored(const QString& name, const QStringList& args, std::vector<OraBind>& binds, int pos);
  QString FRaised;        // the user-defined exception being raised
  int FCallDepth = 0;
  QVariant FLastReturn;   // what the last stored function called returned
  // Assignment targets no declaration names (PLS-00201).
  static void checkDeclared(const QString& source, const Toks& t, std::vector<Error>& errors);

  OraExtension& FOwner;
  bool FEnabled = false;
  std::deque<QString> FLines;
  QString FPartial;
  std::map<QString, QVariant> FVars;  // the running block's variables
};

}  // namespace oradb
