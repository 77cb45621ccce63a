#pragma once
// A condition is no value in SQL: standing as a function's argument or as an
// operand of || + - * / it is refused as the server's parser refuses it.
#include <QString>

namespace tidewell {
struct SyntaxNode;
}

namespace oradb::translate {

// ORA-00907 at the condition's operator when a call's argument (LNNVL's
// excepted, which takes a condition) or an operand of an operator is a
// condition. Nothing is checked without the grammar's reading, nor in the
// PL/SQL runtime's queries of PL/SQL expressions, where BOOLEANs are values.
void RefuseConditionOperands(const tidewell::SyntaxNode* view, const QString& text);

}  // namespace oradb::translate
