/*
 * Builds the text of server errors and looks up their fixed wordings. The EOraError constructor
 * puts the code, written by CodeText, in front of the caller's text; ServerMessageText gives the
 * bare wording of a code, without that prefix.
 */
#include "db/OraError.h"

namespace oradb {

// The message is built twice because the base class is constructed before FMessage and needs its
// own std::string for what().
EOraError::EOraError(int code, const QString& text, int offset)
    : std::runtime_error((CodeText(code) + QStringLiteral(": ") + text).toStdString()),
      FErrorCode(code),
      FMessage(CodeText(code) + QStringLiteral(": ") + text),
      FErrorOffset(offset) {}

QString EOraError::CodeText(int code) {
  // Pads with zeros to five digits, so 942 gives ORA-00942 while 24381 stays as it is.
  return QStringLiteral("ORA-%1").arg(code, 5, 10, QLatin1Char('0'));
}

QString ServerMessageText(int code) {
  // Where a constraint or column name would stand, the wording keeps empty brackets.
  static const struct {
    int code;
    const char* text;
  } kTexts[] = {
      {1, "unique constraint (.) violated"},
      {51, "timeout occurred while waiting for a resource"},
      {54, "resource busy and acquire with NOWAIT specified or timeout expired"},
      {942, "table or view does not exist"},
      {1001, "invalid cursor"},
      {1012, "not logged on"},
      {1017, "invalid username/password; logon denied"},
      {1400, "cannot insert NULL into ()"},
      {1403, "no data found"},
      {1410, "invalid ROWID"},
      {1422, "exact fetch returns more than requested number of rows"},
      {1438, "value larger than specified precision allowed for this column"},
      {1476, "divisor is equal to zero"},
      {1722, "invalid number"},
      {2290, "check constraint (.) violated"},
      {2291, "integrity constraint (.) violated - parent key not found"},
      {2292, "integrity constraint (.) violated - child record found"},
      {6500, "PL/SQL: storage error"},
      {6501, "PL/SQL: program error"},
      {6502, "PL/SQL: numeric or value error"},
      {6504, "PL/SQL: Return types of Result Set variables or query do not match"},
      {6510, "PL/SQL: unhandled user-defined exception"},
      {6511, "PL/SQL: cursor already open"},
      {6530, "Reference to uninitialized composite"},
      {6531, "Reference to uninitialized collection"},
      {6532, "Subscript outside of limit"},
      {6533, "Subscript beyond count"},
      {6592, "CASE not found while executing CASE statement"},
      {24381, "error(s) in array DML"},
      {30625, "method dispatch on NULL SELF argument is disallowed"},
  };
  // No code occurs twice in the table, so the order of its entries has no effect on the result.
  for (const auto& t : kTexts)
    if (t.code == code) return QString::fromLatin1(t.text);
  return QString();
}

}  // namespace oradb
