#pragma once
// TOraSQL: one statement (DML, DDL, a call), with named in/out parameters,
// rows processed and the error offset; NonBlocking runs it on a worker thread.
#include "db/OraDataSet.h"

namespace oradb {

class TOraSQL : public QObject {
  Q_OBJECT

public:
  explicit TOraSQL(QObject* owner = nullptr);

  TOraSession* Session() const { return FImpl.Session(); }
  void SetSession(TOraSession* session) { FImpl.SetSession(session); }
  QStringList& SQL() { return FImpl.SQL(); }
  QString SQLText() const { return FImpl.SQLText(); }
  void SetSQLText(const QString& text) { FImpl.SetSQLText(text); }
  TOraParams& Params() { return FImpl.Params(); }
  TOraParam* ParamByName(const QString& name) { return FImpl.ParamByName(name); }

  bool AutoCommit() const { return FImpl.AutoCommit; }
  void SetAutoCommit(bool v) { FImpl.AutoCommit = v; }
  bool NonBlocking() const { return FImpl.NonBlocking; }
  void SetNonBlocking(bool v) { FImpl.NonBlocking = v; }

  void Prepare() { FImpl.Prepare(); }
  void UnPrepare() { FImpl.UnPrepare(); }
  void Execute() { FImpl.Execute(); }
  bool Executing() { return FImpl.Executing(); }
  void BreakExec() { FImpl.BreakExec(); }
  Q_INVOKABLE void Close() { FImpl.Close(); }
  qint64 RowsProcessed() const { return FImpl.RowsProcessed(); }
  // 0-based offset of the last error in the text; 0 when it succeeded.
  int ErrorOffset() const { return FImpl.ErrorOffset(); }
  const std::optional<EOraError>& LastError() const { return FImpl.LastError(); }

  std::function<void(QObject* Sender, bool Result)> AfterExecute;

signals:
  void ExecuteComplete(bool success);

private:
  TOraDataSet FImpl;
};

}  // namespace oradb
