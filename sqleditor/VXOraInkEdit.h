#pragma once
// The editor control of one SQL document: the file it was read from (with its
// encoding, kept by the base), the query, plan query and statement objects
// that run its text, the sessions those run on, and the time its last run
// started.

#include "controls/VXInkEdit.h"
#include "db/OraSession.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

namespace oradb {
class TOraQuery;
class TOraSQL;
}  // namespace oradb

class TInkCompletionProposal;

class TVXOraInkEdit : public TVXInkEdit {
  Q_OBJECT
 public:
  explicit TVXOraInkEdit(QWidget* AOwner = nullptr);
  ~TVXOraInkEdit() override;

  // The result query, made on the first query run and kept with its cloned session.
  oradb::TOraQuery* OraQuery() const { return FOraQuery.get(); }
  void SetOraQuery(std::unique_ptr<oradb::TOraQuery> Query);
  oradb::TOraQuery* PlanQuery() const { return FPlanQuery.get(); }
  void SetPlanQuery(std::unique_ptr<oradb::TOraQuery> Query);
  // The statement of the non-query run in progress; none between runs.
  oradb::TOraSQL* OraSQL() const { return FOraSQL; }
  void SetOraSQL(oradb::TOraSQL* Statement) { FOraSQL = Statement; }
  // The clone of the page session that runs this document's non-DML
  // statements; made on the first such run and reused (owned by the document).
  oradb::TOraSession* StatementSession() const { return FStatementSession; }
  void SetStatementSession(oradb::TOraSession* Session) { FStatementSession = Session; }
  // The session of the latest statement or script run (DBMS output reads it).
  oradb::TOraSession* RunSession() const { return FRunSession; }
  void SetRunSession(oradb::TOraSession* Session) { FRunSession = Session; }

  // Object-name completion and column completion after "." (owned by the document tab).
  TInkCompletionProposal* ObjectCompletionProposal = nullptr;
  TInkCompletionProposal* ObjectFieldCompletionProposal = nullptr;

  // Set when a statement or script of this document starts; runs measure from it.
  QElapsedTimer StartTime;
  bool InThread() const { return FInThread; }
  void SetInThread(bool Value) { FInThread = Value; }
  // Not running in the background, and the query is open on a connected session.
  bool QueryOpened() const;

 private:
  std::unique_ptr<oradb::TOraQuery> FOraQuery;
  std::unique_ptr<oradb::TOraQuery> FPlanQuery;
  oradb::TOraSQL* FOraSQL = nullptr;
  QPointer<oradb::TOraSession> FStatementSession;
  QPointer<oradb::TOraSession> FRunSession;
  bool FInThread = false;
};
