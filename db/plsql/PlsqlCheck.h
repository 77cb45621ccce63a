#pragma once
// The name check a unit gets when it is compiled: every variable an
// assignment writes or an expression reads, every exception raised and every
// procedure called must be declared in the unit's scopes (the declarations of
// the block and the blocks around it, parameters, loop indexes, cursor FOR
// records, the package's items) or be found in the schema; otherwise
// PLS-00201, as the server reports it.
#include "db/plsql/PlsqlProgram.h"

#include <QSet>

#include <functional>
#include <optional>

namespace oradb::plsql {

struct CheckContext {
  // Whether a called name (its parts, upper case) is a stored unit, package member or built-in.
  std::function<bool(const QStringList& parts)> callable;
  // What a name read alone as a value is when nothing declared has it: the kind
  // ("FUNCTION", "PROCEDURE") of the stored unit, or of the unit a synonym stands
  // for, that the unit may execute; empty for none. The server calls a function so named.
  std::function<QString(const QString& name)> storedKind;
  // Names the unit sees from outside (a package body: its heading's items),
  // and those of them that are procedures alone (no function overloads one).
  QSet<QString> outerNames;
  QSet<QString> outerProcedures;
};

std::vector<CompileError> CheckNames(const Unit& unit, const CheckContext& context);

// A private temporary table is the session's, not the schema's: SQL written in
// a unit cannot name one (PL/SQL: ORA-00942), only SQL the unit runs dynamically.
std::optional<CompileError> PrivateTableNamed(const QString& source);

}  // namespace oradb::plsql
