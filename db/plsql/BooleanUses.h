#pragma once
// BOOLEAN is PL/SQL's own type: no text or number function takes it and the
// language has no conversion of it, so a BOOLEAN written where a text or a
// number is read (an operand of ||, TO_CHAR's argument, DBMS_OUTPUT.PUT_LINE's)
// finds no overload of the call and the unit does not compile: PLS-00306.
// Only what is known to be BOOLEAN where the unit is compiled is judged: its
// variables, constants and parameters so declared, its functions that return
// one, TRUE, FALSE and conditions (comparisons, AND, OR, NOT, IS NULL ...).
#include "db/plsql/PlsqlProgram.h"

#include <functional>
#include <optional>

namespace oradb::plsql {

struct BooleanNames {
  // A name read alone is a BOOLEAN variable, constant or parameter of the unit.
  std::function<bool(const QString& name)> variable;
  // A name called is a function of the unit that returns BOOLEAN.
  std::function<bool(const QString& name)> function;
  // A name is declared in the unit (and so is no built-in function).
  std::function<bool(const QString& name)> declared;
};

// The first BOOLEAN an expression hands to || or to a text or number function.
std::optional<CompileError> BooleanMisuse(const Expr& e, const BooleanNames& names);

// A call statement of DBMS_OUTPUT.PUT_LINE or PUT whose argument is a BOOLEAN.
std::optional<CompileError> BooleanOutput(const Stmt& call, const BooleanNames& names);

bool IsBooleanType(const QString& written);

}  // namespace oradb::plsql
