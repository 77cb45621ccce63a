#pragma once
// The binary operators + - * / || on the engine's values, as the server
// computes them: NUMBER arithmetic exact to a NUMBER's digits, DATE and
// TIMESTAMP arithmetic on the engine's date texts, INTERVAL arithmetic, NULL
// for a NULL operand of + - * / and NULL as the empty text for ||. One
// operator is the call ORA_ADD, ORA_SUB, ORA_MUL or ORA_DIV; a long chain of
// them (with ||) is one call ORA_CHAIN('ops', x0, x1, ...), evaluated left to
// right, so its text nests no deeper with its length. The values between
// the operators of a chain never go back to SQLite, so they are held here in
// the form SQLite would hand them to the next call.
#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace oradb {

class OraDecimal;
struct FunctionContext;

// One value as SQLite holds it: its storage class and its content.
struct SqlValue {
  int type = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
  qint64 i = 0;
  double d = 0;
  QByteArray bytes;  // of a text or blob

  static SqlValue Of(sqlite3_value* v);
  static SqlValue Integer(qint64 i);
  // The server has no empty strings: an empty text is NULL.
  static SqlValue Text(const QString& s);
  // A number in the engine's storage form after the server's rounding (see
  // resultDecimal in SqlFunctionSupport.h, which it answers alike).
  static SqlValue Decimal(const OraDecimal& value, bool real = false);

  bool IsNull() const { return type == SQLITE_NULL; }
  QString ToText() const;
  void Result(sqlite3_context* c) const;
};

// x + y (add) or x - y; raises EOraError as the server does.
SqlValue AddValues(const SqlValue& x, const SqlValue& y, bool add);
SqlValue MultiplyValues(const SqlValue& x, const SqlValue& y);
SqlValue DivideValues(const SqlValue& x, const SqlValue& y);

// The text value v adds to a join: a DATE (a date text not known to be a
// character value, asWritten false) in the session's date format, any other
// value as its text.
QString JoinText(int type, const QString& text, bool asWritten, const FunctionContext* context);

// Registers ORA_ADD, ORA_SUB, ORA_MUL, ORA_DIV and ORA_CHAIN. ORA_CHAIN's
// first argument spells its operators in order, one letter each (+ - * /),
// || as | followed by T or X for its left and its right operand (T: a
// character value joined as written; X: converted like any value).
void RegisterOperatorFunctions(sqlite3* db, FunctionContext* context);

}  // namespace oradb
