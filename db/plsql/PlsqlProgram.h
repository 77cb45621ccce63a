#pragma once
// A PL/SQL unit as the interpreter runs it: the statements, declarations and
// handlers of the library's PL/SQL parse tree copied into plain values, so
// that running a unit needs neither the tree nor the grammar's lock (a block
// runs SQL that may parse other text, and calls units that are compiled in
// turn). Expressions and SQL statements keep the user's text with where it
// starts; the interpreter evaluates them through the engine's SQL path.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace oradb::plsql {

// A place in the unit's text, both from 1.
struct Where {
  int line = 1, column = 1;
};

struct Expr {
  QString text;  // empty when absent
  Where at;
  QString name;  // named notation: the parameter's name (upper case)
  bool empty() const { return text.isEmpty(); }
};

struct Stmt;
using Stmts = std::vector<Stmt>;
struct Subprogram;

struct Param {
  QString name;  // upper case
  bool in = true, out = false;
  QString type;
  Expr defaultValue;
};

// TYPE t IS RECORD (...) | TABLE OF ... [INDEX BY ...] | VARRAY (n) OF ... | REF CURSOR [RETURN ...];
// and a schema's object type (CREATE TYPE t AS OBJECT (...)): a record that is NULL until constructed.
struct TypeDef {
  enum Kind { Record, AssocArray, NestedTable, Varray, RefCursor, Object };
  Kind kind = Record;
  QString name;  // upper case; a schema's type: "OWNER.NAME"
  struct Field {
    QString name, type;
    Expr value;
    bool notNull = false;
  };
  std::vector<Field> fields;  // a record's
  QString element;            // a collection's element type
  bool notNull = false;       // elements NOT NULL
  QString index;              // an associative array's key type
  qint64 limit = 0;           // a VARRAY's size
  QString returnType;         // a REF CURSOR's RETURN type (empty: weak)
};

struct Decl {
  enum Kind { Variable, Constant, Exception, ExceptionInit, Cursor, Subprogram, Type, Ignored, Unsupported };
  Kind kind = Variable;
  QString name;  // upper case
  QString type;  // as written: "VARCHAR2(10)", "emp.sal%TYPE"
  Expr value;    // the default, or the error number of EXCEPTION_INIT
  bool notNull = false;
  QString query;               // a cursor's query
  Where queryAt;
  std::vector<Param> params;   // a cursor's parameters
  std::shared_ptr<const plsql::Subprogram> subprogram;
  std::shared_ptr<const TypeDef> typeDef;  // Type
  QString what;                // Unsupported: what it is
  Where at;
};

struct Handler {
  QStringList names;  // upper case; OTHERS among them
  std::shared_ptr<Stmts> body;
};

struct Block {
  QString label;
  std::vector<Decl> decls;
  std::shared_ptr<Stmts> body;
  std::vector<Handler> handlers;
};

struct Subprogram {
  QString name;  // upper case, the last part of the name
  bool function = false;
  std::vector<Param> params;
  QString returnType;
  bool pipelined = false;        // a pipelined table function: its rows go out by PIPE ROW
  std::shared_ptr<Block> block;  // nil for a heading alone
  Where at;
};

struct Arm {
  Expr condition;  // IF / ELSIF condition, CASE WHEN value or condition
  std::shared_ptr<Stmts> body;
};

struct Stmt {
  enum Kind {
    Null, Assign, Call, Sql, SelectInto, Nested, If, Case, Loop, While, ForRange, ForQuery, ForCursor,
    Exit, Continue, Return, Raise, Open, Fetch, Close, ExecImmediate, OpenFor, Forall, PipeRow, Unsupported
  };
  enum Bounds { Range, Indices, Values };  // FORALL's
  Kind kind = Null;
  Where at;
  QString label;              // <<label>> in front of the statement
  QString name;               // assignment target, called name, cursor, loop index or record, exception, EXIT label
  std::vector<Expr> args;     // call / OPEN / cursor FOR arguments, USING binds
  std::vector<Expr> targets;  // INTO targets
  Expr expr;                  // value, condition, RETURN or PIPE ROW value, CASE selector, dynamic SQL text, range start
  Expr expr2;                 // range end
  bool reverse = false;
  bool bulk = false;          // SELECT / FETCH ... BULK COLLECT INTO; FETCH's LIMIT in expr
  bool save = false;          // FORALL ... SAVE EXCEPTIONS
  Bounds bounds = Range;      // FORALL: lo .. hi in expr and expr2, or INDICES OF / VALUES OF the collection `what`
  QString sql;                // the SQL statement or query, without INTO; OPEN ... FOR's static query
  std::vector<Arm> arms;      // IF and ELSIF arms, CASE arms
  std::shared_ptr<Stmts> body;      // loop body, ELSE branch, FORALL's statement
  std::shared_ptr<Block> block;     // a nested block
  QString what;               // Unsupported: what it is; FORALL's INDICES OF / VALUES OF collection
};

struct Unit {
  enum Kind { AnonymousBlock, Procedure, Function, PackageSpec, PackageBody, Trigger, Other };
  Kind kind = Other;
  QString name;
  std::shared_ptr<Block> block;             // an anonymous block, a trigger's body
  std::shared_ptr<const Subprogram> subprogram;  // a procedure or function
  std::vector<Decl> decls;                  // a package's items
  std::shared_ptr<Block> init;              // a package body's BEGIN part (its declarations empty)
  QString what;                             // Other: the unit's kind
  bool invokerRights = false;               // AUTHID CURRENT_USER: runs with its caller's rights, not its owner's
};

struct CompileError {
  int line = 1, column = 1;
  QString text;
  int number = 103;
};

struct Compiled {
  std::shared_ptr<const Unit> unit;  // nil when the text does not parse
  std::vector<CompileError> errors;  // the grammar's
};

// Parses a unit with the library's PL/SQL grammar and copies its tree; kept
// per text. A CREATE unit's stored text (which starts at its kind) is read with
// "CREATE " in front, and places on its first line are given back as stored.
// Safe to call from several sessions' threads at once.
std::shared_ptr<const Compiled> CompileUnit(const QString& text, bool stored);

}  // namespace oradb::plsql
