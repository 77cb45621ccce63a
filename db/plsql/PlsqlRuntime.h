#pragma once
// What a running PL/SQL unit holds: variables, records, cursors and user
// exceptions in scopes, the frame of one call, a package's session state, and
// the signals EXIT, CONTINUE and RETURN travel by. Internal to db/plsql.
#include "db/OraDriver.h"
#include "db/plsql/Overloads.h"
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
  // A FOR UPDATE cursor's rows' identities, for WHERE CURRENT OF (empty for another cursor).
  std::vector<QVariant> rowIds;
  size_t next = 0;
  qint64 count = 0;
  bool fetched = false, found = false;
};

// A value held by pointer and copied whole: a collection's elements belong to
// one variable, as PL/SQL's collections are values, not references.
template <class T>
class Owned {
public:
  Owned() = default;
  Owned(const Owned& o) : FP(o.FP ? std::make_unique<T>(*o.FP) : nullptr) {}
  Owned& operator=(const Owned& o) {
    if (this != &o) FP = o.FP ? std::make_unique<T>(*o.FP) : nullptr;
    return *this;
  }
  Owned(Owned&&) noexcept = default;
  Owned& operator=(Owned&&) noexcept = default;
  T& operator*() {
    if (!FP) FP = std::make_unique<T>();
    return *FP;
  }
  const T* get() const { return FP.get(); }

private:
  std::unique_ptr<T> FP;
};

// A collection's key: a number (tables, VARRAYs, INDEX BY PLS_INTEGER) or a text (INDEX BY VARCHAR2).
struct ElementKey {
  qint64 n = 0;
  QString s;
  bool operator<(const ElementKey& o) const { return n != o.n ? n < o.n : s < o.s; }
  bool operator==(const ElementKey& o) const { return n == o.n && s == o.s; }
};
struct Elements;

struct Var {
  // Record: fields in order; Collection: elements; CursorRef: a cursor variable (SYS_REFCURSOR, REF CURSOR types).
  enum Kind { Value, Boolean, Record, Exception, Cursor, Collection, CursorRef };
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
  int lowest = 0;                        // NATURAL, POSITIVE, SIGNTYPE: the least value (ORA-06502 below) ...
  int highest = 0;                       // ... and the greatest, when lowest < highest
  static constexpr int kNoScale = -1000;
  // A record's fields in declaration order (upper-case names). A record of no
  // declared shape (a cursor FOR loop's, a %ROWTYPE of a cursor variable) takes
  // the columns of the row put in it.
  QStringList fieldNames;
  std::vector<Var> fieldVars;
  bool openRecord = false;
  // An object of a schema's object type: a record that is atomically NULL (isNull) until constructed.
  bool object = false;
  Var* field(const QString& name);
  // A collection's elements and kind; a table or VARRAY not yet made is NULL.
  enum CollectionKind { Assoc, Nested, Varray };
  CollectionKind collection = Assoc;
  bool textKeys = false;     // INDEX BY VARCHAR2
  bool isNull = false;       // an atomically NULL table, VARRAY or object
  qint64 size = 0;           // a table's or VARRAY's extent (deleted elements count)
  qint64 limit = 0;          // a VARRAY's
  Owned<Elements> elements;
  std::shared_ptr<const Var> element;  // a new element as declared
  QString typeName;                    // the record or collection type's, upper case
  int code = 0;                          // an exception tied to an error (EXCEPTION_INIT or predefined)
  QString identity;                      // a user exception's, unique per declaration
  const Decl* cursor = nullptr;          // a declared cursor
  CursorState state;
  std::shared_ptr<CursorState> ref;      // a cursor variable's cursor, shared by the variables it is assigned to
  bool composite() const { return kind == Record || kind == Collection || kind == CursorRef; }
};

struct Elements {
  std::map<ElementKey, Var> items;
};

struct Scope {
  // The block's label, or the subprogram's name for its parameters and
  // declarations: `label.name` names a variable of this scope.
  QString label;
  std::map<QString, Var> vars;
  std::map<QString, std::shared_ptr<const Subprogram>> subprograms;
  // Every subprogram of a name declared here, its overloads (subprograms holds the last).
  std::map<QString, SubprogramList> overloads;
  std::map<QString, std::shared_ptr<const TypeDef>> types;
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
  std::shared_ptr<Var> piped;  // a pipelined function's rows so far (PIPE ROW); nil in any other unit

  Var* find(const QString& name);
  // `qualifier.name`: a variable of an enclosing scope labelled or named `qualifier`.
  Var* findQualified(const QString& qualifier, const QString& name);
  std::shared_ptr<const Subprogram> findSubprogram(const QString& name);
  // The overloads of the name findSubprogram finds, when there is more than one.
  const SubprogramList* overloadsOf(const QString& name);
  std::shared_ptr<const TypeDef> findType(const QString& name);

 private:
  // The innermost declaration of `name` among the scopes' `member` maps, then the enclosing
  // unit's blocks, then the package's.
  template <class T>
  std::shared_ptr<const T> findDeclared(std::map<QString, std::shared_ptr<const T>> Scope::*member, const QString& name);
};

// A scope of its own (a loop's index, a cursor's parameters), closed however the body ends.
class OpenScope {
 public:
  explicit OpenScope(Frame& f, Scope s = Scope()) : f_(f) { f_.scopes.push_back(std::move(s)); }
  ~OpenScope() { f_.scopes.pop_back(); }
  OpenScope(const OpenScope&) = delete;
  OpenScope& operator=(const OpenScope&) = delete;

 private:
  Frame& f_;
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
  std::shared_ptr<Var> composite;  // a function's record, collection or cursor variable
};

// ORA-06550 at a place of the unit: "line l, column c:" and the text.
[[noreturn]] void plsError(const Where& at, const QString& text);
// PLS-00201 for a name, and the refusal of what the engine does not run.
[[noreturn]] void undeclared(const QString& name, const Where& at);
[[noreturn]] void unsupported(const QString& what, const Where& at);

// The kind of a declared type: its length bound and number bounds set on v.
void ApplyType(Var& v, const QString& type);
// A column's bounds on a variable of its %TYPE or a field of its table's
// %ROWTYPE: a text's length, a NUMBER's precision and scale where it has one.
void ApplyColumnType(Var& v, const OraColumn& column);
// The value as a variable of v's type holds it: a number for a number type
// (rounded to its scale), within its length; ORA-06502 when it does not fit.
QVariant FitValue(const Var& v, const QVariant& value);

// The error code of a predefined exception name (NO_DATA_FOUND ...), 0 when none.
int PredefinedException(const QString& name);

// Names a PL/SQL expression may hold that are no variables: words of the
// language and the engine's pseudo-columns and functions without arguments.
bool IsExpressionWord(const QString& upperName);

}  // namespace oradb::plsql
