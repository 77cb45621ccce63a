#pragma once
// TOraScript: a text of several statements run one after another. A
// statement ends at ";" or at a line holding only "/"; PL/SQL blocks and
// stored program units (BEGIN, DECLARE, CREATE ... FUNCTION/PROCEDURE/
// PACKAGE/TRIGGER/TYPE) end only at such a "/" line. Each statement knows
// its lines (0-based within the text); an error asks OnError what to do.
#include "db/OraError.h"
#include "db/OraTypes.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace oradb {

class TOraSession;
class TOraDataSet;
class TOraScript;

class TDAStatement {
public:
  QString SQL;        // without the terminator
  int StartLine = 0;  // 0-based
  int EndLine = 0;
  int StartPos = 0;   // 0-based character offsets in the script text
  int EndPos = 0;
  bool Plsql = false;
  // Runs this statement through its script (data set, error event).
  void Execute();

private:
  friend class TOraScript;
  TOraScript* FScript = nullptr;
  int FIndex = 0;
};

// Splits a script text into its statements.
std::vector<TDAStatement> SplitScript(const QString& text);

class TOraScript : public QObject {
  Q_OBJECT

public:
  explicit TOraScript(QObject* owner = nullptr) : QObject(owner) {}

  TOraSession* Session() const;
  void SetSession(TOraSession* session);
  // The data set statements run through (its AfterExecute reports each);
  // an internal one when none is given.
  TOraDataSet* DataSet() const;
  void SetDataSet(TOraDataSet* dataSet);
  QStringList& SQL() { return FSQL; }
  QString SQLText() const { return FSQL.join(u'\n'); }
  void SetSQLText(const QString& text) { FSQL = text.split(u'\n'); }

  std::vector<TDAStatement>& Statements();
  // Runs every statement; raises the error of a statement whose action is
  // fail (the default without a handler), stops silently on abort.
  void Execute();
  // Runs the statement at index, with the same error handling.
  void ExecuteStatement(int index);

  // The failing statement's error event; Action starts as eaFail.
  std::function<void(QObject* Sender, const EOraError& E, const QString& SQL, TErrorAction& Action)> OnError;
  std::function<void(QObject* Sender, const QString& SQL)> BeforeExecute;
  std::function<void(QObject* Sender, const QString& SQL)> AfterExecute;

  // The last statement that failed, and its error.
  const TDAStatement* ErrorStatement() const;
  const std::optional<EOraError>& LastError() const { return FLastError; }
  // Line and column (1-based) of the last error in the whole script text.
  bool GetErrorPos(int& row, int& col) const;

private:
  // false when the script is to stop
  bool run(int index);

  QPointer<TOraSession> FSession;
  QPointer<TOraDataSet> FDataSet;
  QStringList FSQL;
  QString FParsedText;
  std::vector<TDAStatement> FStatements;
  std::optional<EOraError> FLastError;
  int FErrorIndex = -1;
  bool FStop = false;
};

}  // namespace oradb
