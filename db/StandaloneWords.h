#pragma once
// The words SQL answers itself where they stand alone, written without
// parentheses: the values of the session and of the moment (SYSDATE, USER,
// SESSIONTIMEZONE...) and the pseudo-columns of a row a query reads (ROWNUM,
// LEVEL, ROWID...). One list for every reader that must tell them from a
// column or a stored function's name.
#include <QStringView>

namespace oradb {

enum class StandaloneWord {
  None,          // a name like any other
  Value,         // a value of the session or the moment, good wherever a value is
  RowPseudoColumn,  // a value of the row a query reads: nothing else has one
  Function,      // a function written without parentheses: a column of its name in scope reads instead
};

// What a written word is when it stands alone (qualified: after a "name."
// as a sequence's NEXTVAL or a table's ROWID). A quoted name is None.
StandaloneWord StandaloneWordOf(QStringView written, bool qualified);

}  // namespace oradb
