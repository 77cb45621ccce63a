#pragma once
// Where PL/SQL may not control the transaction. A trigger runs inside the
// statement that fired it, and a function SQL calls inside the query or row
// change that calls it: neither may commit, roll back (to a savepoint or
// whole), set a savepoint, set the transaction up or run DDL (which commits),
// as on the server. Functions a query calls may not change rows either; that
// is settled where the rows are written.
#include <QString>

namespace oradb::plsql {

enum class TransactionPlace {
  Free,     // a block the client runs, a procedure it calls
  Trigger,  // a trigger's body, and what it calls
  SqlCall,  // a stored function a query or a row change calls, and what it calls
};

// Raises the server's error (ORA-04092, ORA-14552) when sql ends a
// transaction and place forbids it; returns otherwise.
void RefuseTransactionEnd(const QString& sql, TransactionPlace place);

}  // namespace oradb::plsql
