#pragma once
// Statements the token passes of SqlTranslator cannot place clause by clause
// (MERGE, multi-table INSERT, GROUP BY ROLLUP / CUBE / GROUPING SETS) are
// read with the library's Oracle grammar, the same one that formats them, and
// planned from its public detailed view (tidewell/SyntaxView.h): either one
// statement to run in place of the text, or a series of statements that
// together give the server's answer and run as one statement (all or nothing). A text the grammar does not accept,
// or whose form the planner does not cover, gets no plan and takes the token
// road, which refuses what it cannot run.
#include "db/OraDriver.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace oradb {

struct TreeStep {
  enum Kind {
    Run,        // a row change; its row count is the statement's when `counts`
    FailIfRows, // a query: any row raises `error` with `message`
    CaptureMax  // a query of one number, substituted for CapturedValue in later steps
  };
  Kind kind = Run;
  QString sql;
  bool counts = true;
  int error = 0;
  QString message;
  // A step naming the captured value is skipped when the query gave NULL.
  bool usesCapture = false;
};

// What the tree planner made of a text.
struct TreePlan {
  QString query;                 // non-empty: run this statement in place of the text
  std::vector<TreeStep> steps;   // otherwise these, as one statement
};

// The text later steps name where the value of a CaptureMax step goes.
inline constexpr const char* CapturedValue = "ORA$CAPTURED$";

// Cheap test on the text: could it be a form the tree planner handles?
bool MayNeedTreePlan(const QString& sql);

// The plan of a statement, nullopt when the grammar does not accept it or the
// planner does not cover its form. Raises EOraError for forms the server
// refuses (ORA-38104) or the engine cannot run exactly (ORA-03001).
// Safe to call from several sessions' threads at once.
std::optional<TreePlan> PlanFromTree(const QString& sql);

// What running a plan needs of the session.
struct TreeHost {
  std::function<std::unique_ptr<OraCursor>(const QString& sql)> run;  // one statement, checked and translated
  std::function<void(const QString& sql)> exec;                       // the layer's own fixed texts
  std::function<bool()> inTransaction;
  std::function<void()> begin;  // opens the session's transaction
};

// Runs the steps of a plan inside a savepoint: a failing step undoes the
// earlier ones and the error is raised; the transaction stays open as after
// any row change. The cursor reports the rows the counted steps changed.
std::unique_ptr<OraCursor> RunTreeSteps(const TreePlan& plan, const TreeHost& host);

}  // namespace oradb
