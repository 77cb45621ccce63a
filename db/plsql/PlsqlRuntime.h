#pragma once
// What a running PL/SQL unit holds: variables, records, cursors and user
// exceptions in scopes, the frame of one call, a package's session state, and
// the signals EXIT, CONTINUE and RETURN travel by. Internal to db/plsql.
#include "db/OraDriver.h"
#include "db/plsql/PlsqlProgram.h"

#include <QVariant>

#include <deque>
#include <map>
#include <memory>

namespace oradb::plsql {

struct CursorState {
  bool open = false;
  std::vector<OraColumn> columns;
  // The rows as they were when the cursor was opened (the server's read consistency).
  std::vector<std::vector<QVariant>> rows;
  size_t next = 0;
  qint64 count = 0;
  bool fetched = false, found = false;
};

struct Var {
  enum Kind { Value, Boolean, Record, Exception, Cursor };
  Kind kind = Value;
  QVariant value;
  bool constant = false;
  bool notNull = false;
  int maxLength = 0;                     // VARCHAR2(n), CHAR(n)
  bool fixedChar = false;                // CHAR(n), NCHAR(n): blank-padded to n, compared padded with other CHAR values
  bool numeric = false;                  // NUMBER and the other number types: values are numbers
  int precision = 0;                     // NUMBER(p[, s]): 0 when unbounded
  int scale = kNoScale;                  // NUMBER(p, s), INTEGER (0)
  bool int32 = false;                    // PLS_INTEGER and its subtypes: 32-bit values (ORA-01426 beyond)
  static constexpr int kNoScale = -1000;
  std::map<QString, QVariant> fields;    // a record's, by upper-case name
  int code = 0;                          // an exception tied to an error (EXCEPTION_INIT or predefined)
  QString identity;                      // a user exception's, unique per declaration
  const Decl* cursor = nullptr;          // a declared cursor
  CursorState state;
};

struct Scope {
  // The block's label, or the subprogram's name for its parameters and
  // declarations: `label.name` names a variable of this scope.
  QString label;
  std::map<QString, Var> vars;
  std::map<QString, std::shared_ptr<const Subprogram>> subprograms;
};

struct PackageState;

struct Frame {
  QString owner;                    // the schema the unit's names are found in
  PackageState* package = nullptr;  // a package subprogram's package
  std::vector<OraBind>* binds = nullptr;  // the host's bind variables
  std::deque<Scope> scopes;
  // A nested subprogram sees the names of the blocks around its declaration.
  Frame* outer = nullptr;
  size_t outerDepth = 0;
  // Inside a handler: the error being handled (SQLCODE, SQLERRM).
  int sqlcode = 0;
  QString sqlerrm;
  std::vector<std::shared_ptr<const void>> keep;  // the units whose declarations the frame refers to

  Var* find(const QString& name);
  // `qualifier.name`: a variable of an enclosing scope labelled or named `qualifier`.
  Var* findQualified(const QString& qualifier, const QString& name);
  std::shared_ptr<const Subprogram> findSubprogram(const QString& name);
};

struct PackageState {
  QString owner, name;
  Scope scope;
  std::shared_ptr<const Unit> heading, body;
  bool ready = false;
};

struct ExitSignal {
  QString label;
};
struct ContinueSignal {
  QString label;
};
struct ReturnSignal {
  QVariant value;
};

// ORA-06550 at a place of the unit: "line l, column c:" and the text.
[[noreturn]] void plsError(const Where& at, const QString& text);
// PLS-00201 for a name, and the refusal of what the engine does not run.
[[noreturn]] void undeclared(const QString& name, const Where& at);
[[noreturn]] void unsupported(const QString& what, const Where& at);

// The kind of a declared type: its length bound and number bounds set on v.
void ApplyType(Var& v, const QString& type);
// The value as a variable of v's type holds it: a number for a number type
// (rounded to its scale), within its length; ORA-06502 when it does not fit.
QVariant FitValue(const Var& v, const QVariant& value);

// The error code of a predefined exception name (NO_DATA_FOUND ...), 0 when none.
int PredefinedException(const QString& name);

// Names a PL/SQL expression may hold that are no variables: words of the
// language and the engine's pseudo-columns and functions without arguments.
bool IsExpressionWord(const QString& upperName);

}  // namespace oradb::plsql
