/*
 * Walks a parsed PL/SQL unit and collects compile errors for undeclared names, procedures read as
 * values, queries inside expressions, misused BOOLEANs and PIPE outside a pipelined function.
 * CheckNames builds a Checker, which goes down from unit() through blocks, declarations and
 * statements to expression() and target(). Two stacks of equal length, FScopes and FKinds, hold
 * the declared names and what they are, so they have to be pushed and popped together.
 * PrivateTableNamed stands apart from this walk and scans raw source text.
 */
#include "db/plsql/PlsqlCheck.h"

#include "db/ReservedWords.h"
#include "db/plsql/BooleanUses.h"
#include "db/SqlWords.h"
#include "db/ddl/PrivateTemporaryTables.h"
#include "db/plsql/PlsqlRuntime.h"

#include <utility>

namespace oradb::plsql {
namespace {

class Checker {
public:
  // Index 0 of both stacks holds what the unit sees from outside, so a lookup that finds nothing
  // nearer ends there. The lambdas capture this, so a Checker must stay where it was built: a
  // copy's lambdas would still ask the first object's scopes. The context is kept by reference and
  // has to outlive the checker.
  Checker(const CheckContext& context) : FContext(context) {
    FScopes.push_back(context.outerNames);
    FKinds.push_back({context.outerProcedures, {}, {}, {}});
    FBooleanNames.variable = [this](const QString& n) { return declaredBoolean(n, &Kinds::booleans); };
    FBooleanNames.function = [this](const QString& n) {
      // With an overload of another return type in the same scope, the name alone does not tell
      // the type, so it does not count as BOOLEAN.
      const Kinds* k = nearest(n);
      return k && k->booleanFunctions.contains(n) && !k->functions.contains(n);
    };
    FBooleanNames.declared = [this](const QString& n) { return known(n); };
  }

  std::vector<CompileError> errors;

  void unit(const Unit& u) {
    if (u.subprogram) subprogram(*u.subprogram);
    if (u.block) block(*u.block);
    if (u.kind == Unit::PackageSpec || u.kind == Unit::PackageBody) {
      // The names go in before the bodies are walked, so a package's subprogram may use an item
      // declared further down.
      for (const Decl& d : u.decls) declName(d);
      for (const Decl& d : u.decls) declare(d);
      if (u.init) block(*u.init);
    }
  }

private:
  struct Kinds {
    QSet<QString> procedures, functions, booleanFunctions;
    QSet<QString> booleans;  // variables, constants and parameters
  };

  void subprogram(const Subprogram& s) {
    if (!s.block) return;
    // The flag belongs to one body: a plain function nested in a pipelined one must not accept
    // PIPE ROW, and the outer value has to be back when the nested body ends.
    const bool pipelined = std::exchange(FPipelined, s.pipelined);
    subprogramBody(s);
    FPipelined = pipelined;
  }

  void subprogramBody(const Subprogram& s) {
    pushScope();
    for (const Param& p : s.params) {
      // The default is checked before its own parameter is entered, so it sees the parameters to
      // its left but not itself.
      expression(p.defaultValue);
      FScopes.back().insert(p.name);
      if (IsBooleanType(p.type)) FKinds.back().booleans.insert(p.name);
    }
    block(*s.block);
    popScope();
  }

  void pushScope() {
    FScopes.emplace_back();
    FKinds.emplace_back();
  }
  void popScope() {
    FScopes.pop_back();
    FKinds.pop_back();
  }

  // A subprogram's name in the innermost scope, known as a function or a
  // procedure; a function's as BOOLEAN's alone (functions: of other types).
  void subprogramName(const Decl& d) {
    // Overloads share one entry in the scope but may land in several kind sets, which is how
    // procedureOnly() tells a lone procedure from one overloaded with a function.
    FScopes.back().insert(d.name);
    if (d.subprogram && d.subprogram->function && IsBooleanType(d.subprogram->returnType)) FKinds.back().booleanFunctions.insert(d.name);
    else (d.subprogram && d.subprogram->function ? FKinds.back().functions : FKinds.back().procedures).insert(d.name);
  }

  // The subprograms and BOOLEANs of the scope whose declaration of a name is the nearest.
  const Kinds* nearest(const QString& name) const {
    // Goes from the innermost scope outwards and stops at the first that has the name, so an inner
    // variable hides an outer BOOLEAN. The same index serves both stacks.
    for (size_t i = FScopes.size(); i-- > 0;)
      if (FScopes[i].contains(name)) return &FKinds[i];
    return nullptr;
  }
  bool declaredBoolean(const QString& name, QSet<QString> Kinds::*set) const {
    const Kinds* k = nearest(name);
    return k && (k->*set).contains(name);
  }

  // Whether the nearest declaration of a name is a procedure's alone: read as
  // a value it names no function (overloads with a function give one).
  bool procedureOnly(const QString& name) const {
    for (size_t i = FScopes.size(); i-- > 0;)
      if (FScopes[i].contains(name))
        return FKinds[i].procedures.contains(name) && !FKinds[i].functions.contains(name) && !FKinds[i].booleanFunctions.contains(name);
    return false;
  }

  void declName(const Decl& d) {
    if (d.kind == Decl::Subprogram) return subprogramName(d);
    if (d.kind != Decl::Ignored && d.kind != Decl::Unsupported && d.kind != Decl::ExceptionInit) FScopes.back().insert(d.name);
    if ((d.kind == Decl::Variable || d.kind == Decl::Constant) && IsBooleanType(d.type)) FKinds.back().booleans.insert(d.name);
  }

  void declare(const Decl& d) {
    switch (d.kind) {
      case Decl::Variable:
      case Decl::Constant:
        // In a block the variable is not in scope yet, as declName() runs last, so x NUMBER := x
        // is reported unless an outer scope has x. In a package, unit() has entered the names
        // already.
        expression(d.value);
        break;
      case Decl::ExceptionInit:
        if (!known(d.name)) report(d.name, d.at);
        break;
      case Decl::Cursor: {
        pushScope();
        for (const Param& p : d.params) FScopes.back().insert(p.name);
        popScope();
        break;
      }
      case Decl::Subprogram:
        subprogramName(d);
        if (d.subprogram) subprogram(*d.subprogram);
        break;
      default: break;
    }
    declName(d);
  }

  void block(const Block& b) {
    pushScope();
    for (const Decl& d : b.decls) {
      if (d.kind == Decl::Subprogram) subprogramName(d);  // forward calls
    }
    for (const Decl& d : b.decls) declare(d);
    stmts(*b.body);
    for (const Handler& h : b.handlers) {
      // Handlers are walked before popScope() because they see the block's declarations. A
      // qualified exception name is passed unchecked.
      for (const QString& n : h.names)
        if (n != u"OTHERS" && !n.contains(u'.') && !PredefinedException(n) && !known(n)) report(n, Where());
      stmts(*h.body);
    }
    popScope();
  }

  void stmts(const Stmts& list) {
    for (const Stmt& s : list) stmt(s);
  }

  void stmt(const Stmt& s) {
    switch (s.kind) {
      case Stmt::Assign: {
        const WordText t(s.name);
        // A qualified target such as r.total has a dot as its second word and passes without a
        // lookup of r.
        if (t.IsName(0) && !known(t.Name(0)) && !(t.Count() > 2 && t.IsSymbol(1, ".")))
          report(t.Name(0), s.at);
        expression(s.expr);
        break;
      }
      case Stmt::Call: {
        const QStringList parts = s.name.split(u'.');
        // A name of one part must be declared or callable. For a qualified name a declared first
        // part is enough, which lets c.EXTEND through for a local collection c. An unset callable
        // counts as finding nothing.
        const bool local = parts.size() == 1 && known(parts[0]);
        if (!local && !(parts.size() > 1 && known(parts[0])) && !(FContext.callable && FContext.callable(parts))) report(s.name, s.at);
        for (const Expr& a : s.args) expression(a);
        if (std::optional<CompileError> e = BooleanOutput(s, FBooleanNames)) errors.push_back(*e);
        break;
      }
      case Stmt::Nested: block(*s.block); break;
      case Stmt::If:
        for (const Arm& a : s.arms) expression(a.condition), stmts(*a.body);
        if (s.body) stmts(*s.body);
        break;
      case Stmt::Case:
        expression(s.expr);
        for (const Arm& a : s.arms) expression(a.condition), stmts(*a.body);
        if (s.body) stmts(*s.body);
        break;
      case Stmt::Loop: stmts(*s.body); break;
      case Stmt::While:
        expression(s.expr);
        stmts(*s.body);
        break;
      case Stmt::ForRange:
      case Stmt::ForQuery:
      case Stmt::ForCursor:
        // The bounds are checked before the loop's scope is pushed, so they do not see the loop's
        // own index.
        if (s.kind == Stmt::ForRange) expression(s.expr), expression(s.expr2);
        if (s.kind == Stmt::ForCursor) {
          const QString cursor = s.expr.text.trimmed().toUpper();
          if (!cursor.contains(u'.') && !known(cursor)) report(cursor, s.expr.at);
          for (const Expr& a : s.args) expression(a);
        }
        pushScope();
        FScopes.back().insert(s.name);
        stmts(*s.body);
        popScope();
        break;
      case Stmt::Exit:
      case Stmt::Continue:
      case Stmt::Return: expression(s.expr); break;
      case Stmt::PipeRow:
        if (!FPipelined) errors.push_back({s.at.line, s.at.column, QStringLiteral("PLS-00629: PIPE statement cannot be used in non-pipelined functions"), 629});
        expression(s.expr);
        break;
      case Stmt::Raise:
        if (!s.name.isEmpty() && !s.name.contains(u'.') && !PredefinedException(s.name) && !known(s.name)) report(s.name, s.expr.at);
        break;
      case Stmt::Open:
      case Stmt::Fetch:
      case Stmt::Close:
        if (!s.name.contains(u'.') && !known(s.name)) report(s.name, s.at);
        for (const Expr& a : s.args) expression(a, true);
        for (const Expr& a : s.targets) target(a);
        if (s.kind == Stmt::Fetch) expression(s.expr);
        break;
      case Stmt::SelectInto:
        for (const Expr& a : s.targets) target(a);
        break;
      case Stmt::OpenFor:
        if (!s.name.contains(u'.') && !known(s.name)) report(s.name, s.at);
        expression(s.expr);
        for (const Expr& a : s.args) expression(a);
        break;
      case Stmt::Forall:
        expression(s.expr), expression(s.expr2);
        if (s.bounds != Stmt::Range && !s.what.contains(u'.') && !known(s.what)) report(s.what, s.at);
        pushScope();
        FScopes.back().insert(s.name);
        stmts(*s.body);
        popScope();
        break;
      case Stmt::ExecImmediate:
        expression(s.expr);
        for (const Expr& a : s.args) expression(a);
        for (const Expr& a : s.targets) target(a);
        break;
      default: break;
    }
  }

  void target(const Expr& e) {
    const WordText t(e.text);
    if (t.Kind(0) == WordKind::Name && !t.Empty() && !known(t.Name(0)) && !(t.Count() > 2 && t.IsSymbol(1, ".")))
      report(t.Name(0), e.at);
  }

  // Names an expression reads as variables. Function calls, qualified names,
  // words of the language and anything inside a query are left to the SQL.
  // A query inside a PL/SQL expression is PLS-00405 (it belongs in SQL:
  // SELECT ... INTO); an OPEN ... FOR's query (queryAllowed) is its own.
  void expression(const Expr& e, bool queryAllowed = false) {
    if (e.empty()) return;
    if (std::optional<CompileError> misuse = BooleanMisuse(e, FBooleanNames)) errors.push_back(*misuse);
    const WordText t(e.text);
    for (int i = 0; i < t.Count(); ++i)
      if (t.IsWord(i, "SELECT")) {
        if (!queryAllowed) {
          CompileError error;
          error.line = e.at.line;
          error.column = e.at.column;
          error.text = QStringLiteral("PLS-00405: subquery not allowed in this context");
          error.number = 405;
          errors.push_back(error);
        }
        // Names in a query may be columns, which the scopes do not know, so the whole expression
        // goes without the name check.
        return;
      }
    for (int i = 0; i < t.Count(); ++i) {
      if (t.Kind(i) != WordKind::Name) continue;
      if (t.IsSymbol(i - 1, ".") || t.IsSymbol(i - 1, "%") || t.IsWord(i - 1, "AS")) continue;
      // The head of a call and the left side of a named argument are passed over, but the loop
      // still reaches the words inside the parentheses.
      if (t.IsSymbol(i + 1, "(") || t.IsSymbol(i + 1, ".") || t.IsSymbol(i + 1, "=>")) continue;
      // A typed literal's word (DATE'2024-01-31').
      if (t.Kind(i + 1) == WordKind::String && i + 1 < t.Count() && t.Begin(i + 1) == t.End(i)) continue;
      const QString name = t.Name(i);
      if (IsExpressionWord(name) || IsReservedWord(name)) continue;
      const bool procedure = procedureOnly(name);
      if (known(name) && !procedure) continue;
      // Words inside a function's parentheses (EXTRACT(YEAR FROM d), CAST(x AS t)).
      const int n = i + 1;
      // In EXTRACT(YEAR FROM d), YEAR is followed by another name and is skipped, while d is
      // followed by a parenthesis and is checked. The operator words listed here can follow a real
      // operand, as in x AND y, so they do not excuse it.
      if (t.Kind(n) == WordKind::Name && n < t.Count() && !t.IsWord(n, "IS") && !t.IsWord(n, "AND") && !t.IsWord(n, "OR") &&
          !t.IsWord(n, "NOT") && !t.IsWord(n, "IN") && !t.IsWord(n, "LIKE") && !t.IsWord(n, "BETWEEN") && !t.IsWord(n, "THEN") &&
          !t.IsWord(n, "ELSE") && !t.IsWord(n, "END") && !t.IsWord(n, "WHEN") && !t.IsWord(n, "MOD"))
        continue;
      // The schema is asked only for a name declared nowhere; a declared procedure already settles
      // the kind.
      const QString kind = procedure ? QStringLiteral("PROCEDURE") : FContext.storedKind ? FContext.storedKind(name) : QString();
      if (kind == u"FUNCTION") continue;
      int line = e.at.line, column = e.at.column;
      for (int c = 0; c < t.Begin(i); ++c) {
        if (e.text.at(c) == u'\n') ++line, column = 1;
        else ++column;
      }
      // A procedure (stored or declared) gives no value: the server finds the name but no function of it.
      if (kind == u"PROCEDURE")
        report(name, Where{line, column}, QStringLiteral("PLS-00222: no function with name '%1' exists in this scope"), 222);
      else
        report(name, Where{line, column});
    }
  }

  bool known(const QString& name) const {
    for (const QSet<QString>& s : FScopes)
      if (s.contains(name)) return true;
    return false;
  }

  void report(const QString& name, const Where& at, const QString& text = QStringLiteral("PLS-00201: identifier '%1' must be declared"),
              int number = 201) {
    // One report per name for the whole unit, whichever scope or error number comes first.
    if (FReported.contains(name)) return;
    FReported.insert(name);
    CompileError e;
    e.line = at.line;
    e.column = at.column;
    e.text = text.arg(name);
    e.number = number;
    errors.push_back(e);
  }

  const CheckContext& FContext;
  std::vector<QSet<QString>> FScopes;
  std::vector<Kinds> FKinds;  // the subprograms of each of FScopes
  QSet<QString> FReported;
  BooleanNames FBooleanNames;
  bool FPipelined = false;  // inside a pipelined function's own body
};

}  // namespace

std::vector<CompileError> CheckNames(const Unit& unit, const CheckContext& context) {
  Checker c(context);
  c.unit(unit);
  return c.errors;
}

std::optional<CompileError> PrivateTableNamed(const QString& source) {
  const WordText w(source);
  for (int k = 0; k < w.Count(); ++k) {
    if (!w.IsName(k) || !ddl::IsPrivateTemporaryName(w.Name(k))) continue;
    const int at = w.Begin(k);
    const int lineStart = int(source.lastIndexOf(u'\n', at - 1)) + 1;
    return CompileError{int(source.left(at).count(u'\n')) + 1, at - lineStart + 1,
                        QStringLiteral("PL/SQL: ORA-00942: table or view does not exist"), 942};
  }
  return std::nullopt;
}

}  // namespace oradb::plsql
