#pragma once
// Subprograms of one name in one scope (overloads) and the one a call means:
// the server picks it when the unit is compiled, by the number, names and
// types of the arguments. The engine knows an argument's type family (number,
// text, date, BOOLEAN) from a literal or a declared variable (or, called from
// SQL, from the value); when that leaves one overload the call is made, when
// it leaves none PLS-00306, and when it leaves more PLS-00307 if every type
// was known, else the call is refused (PLS-00999) rather than guessed.
#include "db/plsql/PlsqlProgram.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace oradb::plsql {

using SubprogramList = std::vector<std::shared_ptr<const Subprogram>>;

// Adds a declaration to its name's list: a body takes the place of its heading (same parameters and types).
void AddOverload(SubprogramList& list, const std::shared_ptr<const Subprogram>& sub);

// What a call hands: each argument's parameter name (empty by position) and type family (0 when unknown).
struct CallShape {
  std::vector<QString> names;
  std::vector<char> families;
};

// 'N' number, 'C' text, 'D' date or time, 'B' BOOLEAN; 0 for another or unknown type;
// kNull for the NULL literal or value, which goes to a parameter of any type.
constexpr char kNull = '?';
char TypeFamily(const QString& declaredType);
char ValueFamily(const QVariant& value);

// The overload a call of that shape means (see above); `fromSql`: the call is SQL's (ORA-06553 for PLS errors).
std::shared_ptr<const Subprogram> PickOverload(const SubprogramList& list, const CallShape& shape, int pos, bool fromSql);

}  // namespace oradb::plsql
