// Pipelined table functions: a call that a query's TABLE(f(...)) reads starts
// an empty table of the function's return type, each PIPE ROW adds an element
// to it, and the function's RETURN (or its end) hands the table to the query
// as its rows. PIPE ROW anywhere else is PLS-00629, as on the server.
#include "db/plsql/OraPlsql.h"
#include "db/plsql/PlsqlRuntime.h"

#include "db/OraError.h"

namespace oradb {

using namespace plsql;

void OraPlsql::startPipe(const Subprogram& sub, Frame& callee) {
  auto rows = std::make_shared<Var>(makeVar(sub.returnType, callee, sub.at));
  if (rows->kind != Var::Collection || rows->collection == Var::Assoc)
    plsError(sub.at, QStringLiteral("PLS-00630: pipelined functions must have a supported collection return type"));
  rows->isNull = false;
  rows->size = 0;
  rows->constant = false;
  (*rows->elements).items.clear();
  callee.piped = std::move(rows);
}

void OraPlsql::pipeRow(const Stmt& s, Frame& f) {
  if (!f.piped) plsError(s.at, QStringLiteral("PLS-00629: PIPE statement cannot be used in non-pipelined functions"));
  Var& rows = *f.piped;
  Var row = rows.element ? *rows.element : Var();
  if (row.composite()) {
    const std::shared_ptr<Var> value = compositeValue(s.expr, f);
    if (!value) throw EOraError(6550, QStringLiteral("PLS-00382: expression is of wrong type"));
    copyComposite(row, *value);
  } else {
    const QVariant value = evaluate(s.expr, f);
    row.value = row.kind == Var::Boolean ? value : FitValue(row, value);
  }
  if (row.notNull && !row.composite() && row.value.isNull()) throw EOraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
  auto& items = (*rows.elements).items;
  items.emplace(ElementKey{qint64(items.size() + 1), {}}, std::move(row));
  rows.size = qint64(items.size());
}

}  // namespace oradb
