#pragma once
// The PL/SQL interpreter of the embedded engine and the store of program
// units. A unit is read with the library's PL/SQL grammar (PlsqlProgram) and
// runs from that tree: blocks with their declarations and handlers, control
// statements, cursors, SQL and dynamic SQL, calls of stored procedures,
// functions and package subprograms with IN/OUT parameters, and the
// DBMS_OUTPUT, DBMS_STATS and RAISE_APPLICATION_ERROR built-ins. Expressions
// are evaluated by the engine's SQL, so their types and errors are the
// server's. Anything else raises a clear "not supported by the embedded
// engine" error; nothing is silently skipped.
#include "db/OraDriver.h"
#include "db/SqlTokens.h"
#include "db/plsql/PlsqlCheck.h"
#include "db/plsql/PlsqlProgram.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace oradb {

class OraExtension;

namespace plsql {
struct ElementKey;
struct SchemaType;
struct TypeDef;
struct Frame;
struct PackageState;
struct Var;
}  // namespace plsql

class OraPlsql {
public:
  explicit OraPlsql(OraExtension& owner);
  ~OraPlsql();

  static bool IsBlock(const QString& sql);
  // CREATE [OR REPLACE] FUNCTION/PROCEDURE/PACKAGE/TRIGGER/TYPE: a text whose
  // PL/SQL body ends with its own semicolon.
  static bool IsUnitText(const QString& sql);
  void RunBlock(const QString& sql, std::vector<OraBind>& binds);

  // CREATE [OR REPLACE] FUNCTION/PROCEDURE/PACKAGE [BODY]/TRIGGER/TYPE [BODY]:
  // true when the text was one. The unit is stored even when it does not
  // compile; then ORA-24344 is raised, as the server does.
  bool CreateUnit(const QString& sql);
  // ALTER ... COMPILE: checks the stored source again.
  void Compile(const QString& owner, const QString& name, const QString& type);

  // Runs a stored function (SQL calls it) named "f", "pkg.f", "owner.f" or
  // "owner.pkg.f"; the function's result. Raises ORA-00904 when there is no
  // such function or the session may not execute it, as the server does.
  // names[k], when given and not empty, names the parameter args[k] is for
  // (f(b => 5)); the others go by position.
  QVariant CallFunction(const QString& name, const std::vector<QVariant>& args, const std::vector<QString>& names = {});
  // Whether that name is a stored function the session may call.
  bool HasFunction(const QString& name) const;
  // Whether that name ("p", "pkg.p", "owner.p", "owner.pkg.p") is a stored
  // procedure the session may call.
  bool HasProcedure(const QString& name) const;

  // A query's TABLE(f(...)) and TABLE(t(...)) of a stored function's or a
  // constructor's collection, written as a query of its elements (their values
  // added to binds); nullopt when the text has none.
  std::optional<QString> SqlCollections(const QString& sql, std::vector<OraBind>& binds);

  // The session's DBMS_OUTPUT buffer.
  bool OutputEnabled() const { return FEnabled; }

private:
  friend struct plsql::Frame;
  using Binds = std::vector<OraBind>;
  using Stmt = plsql::Stmt;
  using Frame = plsql::Frame;

  struct Located {  // a stored unit found by name
    QString owner, name, type, member;  // member: a package's subprogram
  };

  // The implicit cursor and the exception being raised of a block a nested
  // block or SQL's call of a function runs inside: back as they were after.
  struct SavedState {
    explicit SavedState(OraPlsql& p) : p(p), ran(p.FSqlRan), rows(p.FSqlRows), raised(p.FRaised) { ++p.FRunDepth; }
    ~SavedState() {
      p.FSqlRan = ran, p.FSqlRows = rows, p.FRaised = raised;
      if (--p.FRunDepth == 0) p.FColumnNames.clear();
    }
    OraPlsql& p;
    bool ran;
    qint64 rows;
    QString raised;
  };

  plsql::CheckContext checkContext(const QString& owner) const;
  bool storeUnit(const QString& owner, const QString& name, const QString& type, const QString& source);
  void checkTriggerHeading(const WordText& t, int from);
  std::vector<plsql::CompileError> check(const QString& owner, const QString& type, const QString& source);
  std::optional<std::vector<plsql::CompileError>> typeErrors(const QString& owner, const QString& source) const;
  std::optional<plsql::SchemaType> readTypeToCreate(const QString& owner, const QString& name, const QString& type, const QString& source);
  QString storedSource(const QString& owner, const QString& name, const QString& type) const;
  std::optional<Located> locate(const QString& owner, const QStringList& parts, bool function) const;
  // What owner's (else the public) synonym `name` stands for at the end of its chain; nullopt for none.
  std::optional<std::pair<QString, QString>> unitSynonym(const QString& owner, const QString& name) const;
  // Whether the heading of the package `at` names declares its member as a
  // function (or, not `function`, a procedure); nullopt when the heading does not compile.
  std::optional<bool> headingDeclares(const Located& at, bool function) const;
  bool mayExecute(const QString& owner, const QString& name) const;
  std::shared_ptr<const plsql::Unit> loadUnit(const QString& owner, const QString& name, const QString& type, int pos);
  plsql::PackageState& package(const QString& owner, const QString& name, int pos);

  // Running.
  // label: the block's name when the block has no label of its own (a nested block's statement label, a subprogram's name).
  void runBlock(const plsql::Block& block, Frame& f, const QString& label = {});
  void runStmts(const plsql::Stmts& stmts, Frame& f);
  void runStmt(const Stmt& s, Frame& f);
  // A SQL statement of the unit (RETURNING INTO copied back), EXECUTE IMMEDIATE.
  void runSqlStmt(const Stmt& s, Frame& f);
  QString currentOf(const QString& sql, Frame& f, Binds& binds, const plsql::Where& at);
  void execImmediate(const Stmt& s, Frame& f);
  // After dynamic DDL (ran: without an error): the session's triggers as the
  // catalogue now has them, for the unit's next statements.
  void followCatalogue(const QString& sql, bool ran);
  void declare(const plsql::Decl& d, Frame& f);
  void loop(const Stmt& s, Frame& f);
  void call(const Stmt& s, Frame& f);
  bool builtin(const Stmt& s, Frame& f);
  Frame calleeFrame(Frame& f, const QString& name, const std::shared_ptr<const plsql::Subprogram>& sub);
  std::shared_ptr<const plsql::Subprogram> overload(const std::shared_ptr<const plsql::Subprogram>& sub,
                                                    const std::vector<std::shared_ptr<const plsql::Subprogram>>& list,
                                                    const std::vector<plsql::Expr>& args, const std::vector<QVariant>* values, Frame& f,
                                                    int function, const std::vector<QString>* valueNames = nullptr);
  char familyOf(const plsql::Expr& e, Frame& f);
  // invokerRights: set for a stored unit's subprogram (whose rights it runs with), unset for a local one.
  QVariant invoke(const plsql::Subprogram& sub, const std::vector<plsql::Expr>& args, Frame& caller, Frame& callee, int pos,
                  const std::vector<QVariant>* values = nullptr, std::optional<bool> invokerRights = std::nullopt,
                  const std::vector<QString>* valueNames = nullptr);
  void selectInto(const QString& sql, const std::vector<plsql::Expr>& targets, Frame& f, int pos, std::vector<OraBind>* extra = nullptr,
                  bool bulk = false);
  void assign(const QString& target, const QVariant& v, Frame& f, int pos);
  bool appendInPlace(plsql::Var& v, const QString& name, const plsql::Expr& e, Frame& f, int pos);
  void assignRow(const std::vector<plsql::Expr>& targets, const std::vector<OraColumn>& columns, const std::vector<QVariant>& row,
                 Frame& f, int pos);
  void openCursor(plsql::Var& cursor, const std::vector<plsql::Expr>& args, Frame& f, int pos);
  [[noreturn]] void raise(const QString& name, Frame& f, int pos);

  // Records, collections and cursor variables (PlsqlComposite.cpp).
  // Where a path (r.f, c(i), c(i).f, pkg.v ...) at t[i] leads: a variable, or
  // a computed value (c.COUNT, c.EXISTS(i) ...); end: its last token.
  struct Place {
    plsql::Var* var = nullptr;
    QVariant value;
    bool computed = false, boolean = false;
    size_t end = 0;
  };
  // peek: an element that does not exist is its collection's model of a new
  // element (to be read only), so a target's kind is known before its value.
  Place walk(const SqlTokens& t, size_t i, const QString& text, Frame& f, bool write, bool peek = false);
  plsql::ElementKey elementKey(const plsql::Var& c, const QVariant& key);
  // An element (write: made when it does not exist, within the collection's bounds).
  plsql::Var* element(plsql::Var& c, const QVariant& key, bool write, bool peek = false);
  std::optional<QVariant> collectionValue(plsql::Var& c, const QString& method, const std::vector<plsql::Expr>& args, Frame& f);
  // A variable of a declared type: scalar bounds, a record's fields, a collection's kind.
  plsql::Var makeVar(const QString& type, Frame& f, const plsql::Where& at);
  plsql::Var typedVar(const plsql::TypeDef& def, Frame& f, const plsql::Where& at);
  plsql::Var rowType(const QString& of, Frame& f, const plsql::Where& at);
  std::optional<OraColumn> columnNamed(const QString& of);
  std::shared_ptr<const plsql::TypeDef> typeNamed(const QString& type, Frame& f);
  // A type of a schema (CREATE TYPE) as the interpreter declares it; nil when there is none.
  std::shared_ptr<const plsql::TypeDef> schemaTypeDef(const QString& owner, const QString& name);
  void initialize(plsql::Var& v, const plsql::Expr& value, Frame& f);
  void fillRecord(plsql::Var& rec, const std::vector<OraColumn>& columns, const std::vector<QVariant>& row);
  void copyComposite(plsql::Var& target, const plsql::Var& source);
  std::shared_ptr<plsql::Var> compositeValue(const plsql::Expr& e, Frame& f);
  void construct(plsql::Var& v, const std::vector<plsql::Expr>& args, Frame& f);
  void assignComposite(plsql::Var& target, const plsql::Expr& e, Frame& f);
  bool collectionMethod(const Stmt& s, Frame& f);
  void bulkInto(const std::vector<plsql::Expr>& targets, const std::vector<OraColumn>& columns,
                const std::vector<std::vector<QVariant>>& rows, Frame& f);
  QString recordRows(const QString& sql, Frame& f);
  // Cursor variables, BULK COLLECT and FORALL (PlsqlBulk.cpp).
  void openFor(const Stmt& s, Frame& f);
  void fetch(const Stmt& s, Frame& f);
  void forall(const Stmt& s, Frame& f);
  // Pipelined table functions (PlsqlPipelined.cpp): the table a call's rows
  // are piped to, and PIPE ROW adding one.
  void startPipe(const plsql::Subprogram& sub, Frame& callee);
  void pipeRow(const Stmt& s, Frame& f);

  // A variable, cursor or exception by name, or as package.name.
  plsql::Var* lookup(Frame& f, const QString& name);
  // Pieces of a text substitute writes as bind variables: tokens up to end become `with`.
  // from: where the replaced tokens start when before the name met (TABLE(c), MEMBER OF c).
  struct Piece {
    size_t end;
    QString with;
    size_t from = SIZE_MAX;
  };
  std::optional<Piece> compositePiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds,
                                      const std::function<bool(size_t)>& isColumn, const std::function<bool(const QString&)>& isPackage);
  // SQL's collection forms over a PL/SQL collection c at t[i]: TABLE(c), x MEMBER OF c, CARDINALITY(c).
  std::optional<Piece> collectionSqlPiece(const SqlTokens& t, size_t i, const plsql::Var& c, size_t end, Binds& binds);
  // v IS [NOT] EMPTY, v IS [NOT] A SET, v SUBMULTISET OF w and CARDINALITY(v MULTISET ... w) over
  // PL/SQL collections at t[i] (v, whose path ends at end) inside SQL, worked out here.
  std::optional<Piece> madeCollectionPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds, size_t end);
  // TABLE(f(...)), TABLE(t(...)): a collection an expression gives, at the TABLE word t[i].
  std::optional<Piece> tableOfValuePiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds);
  // The rows of a collection as a query (COLUMN_VALUE, or an object's attributes).
  QString collectionQuery(const plsql::Var& c, Binds& binds);
  // CAST(MULTISET(query) AS t): nil when the expression is not that form.
  std::shared_ptr<plsql::Var> castMultiset(const plsql::Expr& e, Frame& f);
  // Nested tables as multisets (PlsqlMultiset.cpp). The table an expression
  // gives, PLS-00306 naming the call when it gives none.
  std::shared_ptr<plsql::Var> nestedTable(const QString& text, Frame& f, const QString& call);
  // a MULTISET UNION | INTERSECT | EXCEPT [ALL | DISTINCT] b ..., SET(c), (c): nil for another expression.
  std::shared_ptr<plsql::Var> multisetValue(const plsql::Expr& e, Frame& f);
  plsql::Var combined(const plsql::Var& a, const plsql::Var* b, const QString& op, bool distinct);
  // A PL/SQL expression with its MEMBER OF, IS [NOT] EMPTY, IS [NOT] A SET,
  // SUBMULTISET and CARDINALITY worked out (their values added to binds).
  QString multisetConditions(const QString& text, Frame& f, Binds& binds);
  // IS EMPTY, IS A SET (b nil) or SUBMULTISET of nested tables: TRUE, FALSE or NULL (an invalid QVariant).
  QVariant multisetTruth(const QString& call, const std::shared_ptr<plsql::Var>& a, const plsql::Var* b);
  // x MEMBER OF c over a table of objects: TRUE, FALSE or NULL (an invalid QVariant).
  QVariant memberOfObjects(const QString& element, const plsql::Var& c, Frame& f);
  bool selectCastInto(const QString& sql, const std::vector<plsql::Expr>& targets, Frame& f);
  std::optional<Piece> bulkExceptionsPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds);
  std::optional<Piece> bulkRowCountPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds);
  std::optional<Piece> attributePiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds);
  std::optional<Piece> localCallPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds,
                                      const std::shared_ptr<const plsql::Subprogram>& sub);
  std::optional<Piece> storedCallPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds, bool booleanOperand);
  std::optional<Piece> packageCallPiece(const SqlTokens& t, size_t i, const QString& text, Frame& f, Binds& binds, bool booleanOperand,
                                        bool plsqlExpression);
  // The value of a package function named without arguments, as a bind of the statement.
  QString packageFunctionValue(plsql::PackageState& p, const plsql::Subprogram& fn, Frame& f, Binds& binds);
  static QVariant errorStack(const Frame& f, const QString& member);
  // Expressions through the engine's SQL.
  QString substitute(const QString& text, Frame& f, Binds& binds, bool plsqlExpression);
  QVariant evaluate(const plsql::Expr& e, Frame& f);
  // An expression's value by one statement of SQL, its short-circuit already
  // looked at (evaluate's last step; condition's form of an IF or WHILE).
  QVariant sqlValue(const QString& text, Frame& f);
  QVariant valueOf(const QString& sql, Binds& binds);
  QString runningOnce(const QString& text, const SqlTokens& t, Frame& f, Binds& binds);
  // AND, OR and NOT with short-circuit (PlsqlLogic.cpp): the value of a condition that combines others
  // (nothing for another expression; onlyTrue: NULL may read as FALSE), the truth of t[a, b)
  // (nullopt: NULL), and whether an operand
  // short-circuit may skip could run something or fail.
  std::optional<QVariant> combinedTruth(const plsql::Expr& e, const SqlTokens& t, Frame& f, bool onlyTrue);
  std::optional<bool> truthOf(const plsql::Expr& e, const SqlTokens& t, size_t a, size_t b, Frame& f, bool onlyTrue);
  bool skippedMayAct(const SqlTokens& t, Frame& f);
  bool condition(const plsql::Expr& e, Frame& f);
  std::unique_ptr<OraCursor> runSql(const QString& sql, Frame& f);

  OraExtension& FOwner;
  bool FEnabled = false;
  std::deque<QString> FLines;
  QString FPartial;
  int FCallDepth = 0;
  QString FRaised;  // the user exception being raised (its declaration's identity)
  // The implicit cursor of the last SQL statement (SQL%ROWCOUNT, SQL%FOUND).
  qint64 FSqlRows = 0;
  bool FSqlRan = false;
  // SQL%BULK_ROWCOUNT: the rows of each pass of the last FORALL, by its index.
  std::map<qint64, qint64> FBulkRows;
  // SQL%BULK_EXCEPTIONS: the passes of the last FORALL ... SAVE EXCEPTIONS that failed.
  struct BulkError {
    qint64 index;  // the pass, from 1
    int code;      // the error's number, positive
  };
  std::vector<BulkError> FBulkErrors;
  // The record or collection the last function call returned.
  std::shared_ptr<plsql::Var> FReturned;
  // Set by a query's TABLE(f(...)) for the call it reads: only there may a pipelined function run.
  bool FTableCall = false;
  // Which names of a SQL text are columns (see substitute), worked out once
  // per text while a call from outside runs: its names are resolved as of
  // its start, as a compiled unit's are. Dynamic SQL may change tables: it
  // starts the memo again.
  int FRunDepth = 0;
  std::map<QString, std::vector<bool>> FColumnNames;
  // The schema types read so far, by "OWNER.NAME": their text and what it declares.
  std::map<QString, std::pair<QString, std::shared_ptr<const plsql::TypeDef>>> FSchemaTypes;
  // Package variables of this session, by "OWNER.PACKAGE".
  std::map<QString, std::unique_ptr<plsql::PackageState>> FPackages;
};

}  // namespace oradb
