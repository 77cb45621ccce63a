/*
 * Runs its statement through an inner read-only data set and passes that set's completion on as
 * its own.
 */
#include "db/OraSQL.h"

namespace oradb {

TOraSQL::TOraSQL(QObject* owner) : QObject(owner) {
  FImpl.ReadOnly = true;  // no row identity needed
  FImpl.FetchRows = 1;
  FImpl.AfterExecute = [this](QObject*, bool ok) {
    if (AfterExecute) AfterExecute(this, ok);
  };
  connect(&FImpl, &TOraDataSet::ExecuteComplete, this, &TOraSQL::ExecuteComplete);
}

}  // namespace oradb
