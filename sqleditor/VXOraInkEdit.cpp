#include "sqleditor/VXOraInkEdit.h"

#include "db/OraDataSet.h"
#include "db/OraSession.h"


TVXOraInkEdit::TVXOraInkEdit(QWidget* AOwner) : TVXInkEdit(AOwner) { resize(0, 0); }

TVXOraInkEdit::~TVXOraInkEdit() {
  // The queries go before the sessions they run on (children of this control).
  FOraQuery.reset();
  FPlanQuery.reset();
}

void TVXOraInkEdit::SetOraQuery(std::unique_ptr<oradb::TOraQuery> Query) { FOraQuery = std::move(Query); }
void TVXOraInkEdit::SetPlanQuery(std::unique_ptr<oradb::TOraQuery> Query) { FPlanQuery = std::move(Query); }

bool TVXOraInkEdit::QueryOpened() const {
  return !FInThread && FOraQuery && FOraQuery->Session() && FOraQuery->Session()->Connected() && FOraQuery->Active();
}
