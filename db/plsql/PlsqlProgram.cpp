/*
 * Turns the text of one PL/SQL unit into declaration and statement trees for the interpreter, or
 * into a list of compile errors. CompileUnit first looks in a shared cache; on a miss, compile has
 * the tidewell grammar parse the text and hands an accepted tree to Builder. Builder descends from
 * unit() through blocks, declarations and statements, cutting each piece of text out of the source
 * by its span and giving it a line and column. A statement or declaration kind it has no case for
 * becomes an Unsupported entry described in `what`, so the rest of the unit still builds. A
 * reserved word used as a name is only recorded during that walk, so compile has to ask for it
 * after unit() returns.
 */
#include "db/plsql/PlsqlProgram.h"
#include "db/plsql/PlsqlSetForms.h"

#include "db/ReservedWords.h"
#include "db/SqlWords.h"
#include "db/tree/TreeText.h"

#include "tidewell/PlsqlView.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace oradb::plsql {
namespace {

// Folds quoted text as well and keeps its quotes, unlike nameOf.
QString upper(const QString& s) { return s.trimmed().toUpper(); }

// A name as the engine keeps it: upper case unless quoted.
QString nameOf(const QString& written) {
  const QString s = written.trimmed();
  // The size check stops a lone quote from counting as both the opening and the closing one.
  if (s.size() >= 2 && s.startsWith(u'"') && s.endsWith(u'"')) return s.mid(1, s.size() - 2);
  return s.toUpper();
}

// Text without a closing ";".
QString withoutSemicolon(QString s) {
  // Trimming again after each cut lets "x ; ;" lose both semicolons and the space between them.
  s = s.trimmed();
  while (s.endsWith(u';')) s.chop(1), s = s.trimmed();
  return s;
}

// A query written in parentheses (a cursor FOR loop's) loses them.
QString unwrapped(QString s) {
  s = withoutSemicolon(s);
  // One enclosing pair goes per round, so "((q))" ends as "q".
  while (s.startsWith(u'(') && s.endsWith(u')')) {
    int depth = 0;
    // Stays true only while the first parenthesis closes at the very last word. In "(a) UNION (b)"
    // the depth is back at 0 after "a" with words still to come, so the outer characters are no
    // pair and the text is kept.
    bool whole = true;
    const WordText t(s);
    for (int i = 0; i < t.Count(); ++i) {
      if (t.IsSymbol(i, "(")) ++depth;
      else if (t.IsSymbol(i, ")") && --depth == 0 && i + 1 < t.Count()) whole = false;
    }
    if (!whole) break;
    s = s.mid(1, s.size() - 2).trimmed();
  }
  return s;
}

// The parts of "a, b(c, d), e" at the top level.
std::vector<std::pair<QString, int>> splitTop(const QString& s) {
  // Each part comes untrimmed with its offset in s, from which callers work out positions. "a,
  // b(c, d), e" gives "a" at 0, " b(c, d)" at 2 and " e" at 11; the comma inside the parentheses
  // sits at depth 1 and does not split.
  std::vector<std::pair<QString, int>> parts;
  int depth = 0, start = 0;
  const WordText t(s);
  for (int k = 0; k < t.Count(); ++k) {
    if (t.IsSymbol(k, "(")) ++depth;
    else if (t.IsSymbol(k, ")")) --depth;
    else if (t.IsSymbol(k, ",") && depth == 0) parts.push_back({s.mid(start, t.Begin(k) - start), start}), start = t.End(k);
  }
  // Blank text without a comma has no parts at all, while a comma always has a part after it: "a,"
  // gives "a" and an empty one.
  if (!s.mid(start).trimmed().isEmpty() || !parts.empty()) parts.push_back({s.mid(start), start});
  return parts;
}

using tidewell::PlsqlForm;
using tidewell::PlsqlKind;
using tidewell::PlsqlPart;
using tidewell::PlsqlRole;

// Builds one unit from its syntax tree. An instance serves a single unit, since the root and the
// first reserved name found stay in it.
class Builder {
public:
  Builder(bool stored, const QString& source) : FStored(stored), FSource(source) {}

  // The source a part covers, trimmed; empty for none.
  QString source(const PlsqlPart* p) const {
    // An absent part and an empty one both read as empty text, so callers can pass the result of
    // Find() without checking it.
    if (!p || p->span.empty()) return QString();
    // A span that does not fit means the tree belongs to another text. CompileUnit catches the
    // exception and turns it into a compile error.
    if (p->span.end > FSource.size() || p->span.end < p->span.begin) throw std::logic_error("part outside the text");
    return FSource.mid(p->span.begin, p->span.end - p->span.begin).trimmed();
  }
  QString source(const PlsqlPart& p) const { return source(&p); }

  Where where(const PlsqlPart* p) const {
    Where w;
    if (!p) return w;
    w.line = std::max(1, p->line);
    w.column = std::max(1, p->column);
    // The stored text was read with "CREATE " in front of its first line.
    if (FStored && w.line == 1) w.column = std::max(1, w.column - 7);
    return w;
  }
  Where where(const PlsqlPart& p) const { return where(&p); }

  // The first reserved word the unit declares as a name, which the server's
  // grammar reads as that word, not as a name: the unit does not compile.
  const std::optional<CompileError>& ReservedName() const { return FReservedName; }

  // The name a declaration gives (unquoted: upper case).
  QString declaredName(const PlsqlPart* p) {
    const QString written = source(p);
    const WordText k(written);
    // Only a name of one word is checked here. The name is returned even when it is reserved, so
    // the walk goes on and compile rejects the unit afterwards.
    if (k.Count() == 1) declaredName(k, 0, where(p));
    return nameOf(written);
  }
  // The word at k of t, when it is a reserved word of the language.
  void declaredName(const WordText& t, int k, Where at) {
    // Once a name is recorded later ones are passed over, so the error is about the first one the
    // walk meets.
    if (FReservedName || t.Kind(k) != WordKind::Name || !IsPlsqlReservedWord(t.At(k).toString().toUpper())) return;
    CompileError e;
    e.line = at.line;
    e.column = at.column;
    e.text = QStringLiteral(
                 "PLS-00103: Encountered the symbol \"%1\" when expecting one of the following:\n\n"
                 "   <an identifier> <a double-quoted delimited-identifier>")
                 .arg(t.At(k).toString().toUpper());
    FReservedName = e;
  }

  // Where an offset into the text of a part lies.
  static Where advance(Where w, const QString& text, int offset) {
    for (int k = 0; k < offset && k < text.size(); ++k) {
      if (text.at(k) == u'\n') ++w.line, w.column = 1;
      else ++w.column;
    }
    return w;
  }

  // An absent part gives an empty Expr, which is how a missing WHEN, LIMIT or default value shows
  // up in the trees.
  Expr expr(const PlsqlPart* p) const {
    Expr e;
    if (!p) return e;
    e.text = source(p);
    e.at = where(p);
    // The multiset forms the grammar read in it (none is an answer too), for the interpreter to find by its text.
    int lead = p->span.begin;
    while (lead >= 0 && lead < p->span.end && FSource.at(lead).isSpace()) ++lead;
    // Here lead is the source position where the trimmed text starts. The children's spans count
    // from the start of the source, so it is needed to relate them to e.text.
    if (!e.text.isEmpty()) NoteSetForms(e.text, p->children, lead);
    return e;
  }

  // "a, b => c" as expressions (the parts of a part's text).
  std::vector<Expr> exprList(const Expr& whole) const {
    std::vector<Expr> out;
    // Empty text gives an empty list, so "f()" ends up with no arguments.
    for (const auto& [part, offset] : splitTop(whole.text)) {
      Expr e;
      int lead = 0;
      while (lead < part.size() && part.at(lead).isSpace()) ++lead;
      e.text = part.trimmed();
      // The part's leading spaces are added to its offset so that the position is that of its
      // first visible character.
      e.at = advance(whole.at, whole.text, offset + lead);
      const WordText t(e.text);
      // Named notation needs a name, the arrow and at least one word of value. For "b => c" the
      // name comes from "b" and the text becomes "c", while the position stays at "b".
      if (t.Count() > 2 && t.IsName(0) && t.IsSymbol(1, "=>")) {
        e.name = t.Name(0);
        e.text = e.text.mid(t.Begin(2)).trimmed();
      }
      out.push_back(e);
    }
    return out;
  }

  std::vector<Expr> listExprs(const PlsqlPart* list) const {
    std::vector<Expr> out;
    if (!list) return out;
    for (const PlsqlPart& item : list->children) {
      // An item's text is split once more, so an item that covers a whole comma list still gives
      // one Expr per element.
      const std::vector<Expr> parts = exprList(expr(&item));
      out.insert(out.end(), parts.begin(), parts.end());
    }
    return out;
  }

  // The result is never null: a missing list gives an empty one, which callers can walk or add to
  // directly.
  std::shared_ptr<Stmts> stmts(const PlsqlPart* list) {
    auto out = std::make_shared<Stmts>();
    if (!list) return out;
    for (const PlsqlPart& item : list->children) out->push_back(stmt(item));
    return out;
  }

  // Handlers keep their written order. WHEN OTHERS is stored as the plain name "OTHERS" beside the
  // named exceptions.
  std::vector<Handler> handlers(const PlsqlPart* list) {
    std::vector<Handler> out;
    if (!list) return out;
    for (const PlsqlPart& h : list->children) {
      Handler handler;
      if (h.others) handler.names << QStringLiteral("OTHERS");
      if (const PlsqlPart* names = h.Find(PlsqlRole::Name)) {
        // a OR pkg.b OR ...
        QString name;
        const WordText t(source(names));
        // Words are joined until an OR closes the name, so a dotted name stays one entry.
        for (int k = 0; k < t.Count(); ++k) {
          if (t.IsWord(k, "OR")) handler.names << name, name.clear();
          else name += t.IsSymbol(k, ".") ? QStringLiteral(".") : t.Name(k);
        }
        // The last name has no OR behind it and is added here.
        if (!name.isEmpty()) handler.names << name;
      }
      handler.body = stmts(h.Find(PlsqlRole::Body));
      out.push_back(std::move(handler));
    }
    return out;
  }

  Param param(const PlsqlPart& n) {
    Param p;
    // A node of another kind yields a Param without a name, which params() leaves out.
    if (n.kind != PlsqlKind::Parameter && n.kind != PlsqlKind::CursorParameter) return p;
    p.name = declaredName(n.Find(PlsqlRole::Name));
    // A form other than Out counts as readable, so a parameter with no mode is IN. IN OUT sets
    // both flags, OUT only the second.
    p.in = n.form != PlsqlForm::Out;
    p.out = n.form == PlsqlForm::Out || n.form == PlsqlForm::InOut;
    p.type = source(n.Find(PlsqlRole::Type));
    p.defaultValue = expr(n.Find(PlsqlRole::Value));
    return p;
  }

  std::vector<Param> params(const PlsqlPart* list) {
    std::vector<Param> out;
    if (!list) return out;
    for (const PlsqlPart& item : list->children) {
      Param p = param(item);
      if (!p.name.isEmpty()) out.push_back(p);
    }
    return out;
  }

  // The heading of a subprogram (with its body or alone).
  std::shared_ptr<Subprogram> heading(const PlsqlPart& s, bool declared) {
    // Fills in all but the block, which subprogram() adds. A heading on its own, such as a forward
    // declaration, keeps a null block.
    auto out = std::make_shared<Subprogram>();
    const PlsqlPart* name = s.Find(PlsqlRole::Name);
    out->name = tree::LastName(source(name));
    // The name's first word is checked, as the server's grammar reads it.
    if (const WordText k(source(name)); declared && !k.Empty()) declaredName(k, 0, where(name));
    out->function = s.function;
    out->pipelined = s.pipelined;
    out->params = params(s.Find(PlsqlRole::Parameters));
    out->returnType = source(s.Find(PlsqlRole::Type));
    out->at = where(s);
    return out;
  }

  std::shared_ptr<const Subprogram> subprogram(const PlsqlPart& s) {
    // Compares addresses, not contents: the stored unit's own name is not a declaration and skips
    // the reserved word check. This works only because unit() sets FRoot first and the tree is
    // passed by reference all the way.
    auto out = heading(s, &s != FRoot);
    // An external subprogram has no PL/SQL body, so its block stays null.
    if (s.form != PlsqlForm::External) {
      auto b = std::make_shared<Block>();
      b->decls = decls(s.Find(PlsqlRole::Declarations));
      b->body = stmts(s.Find(PlsqlRole::Body));
      b->handlers = handlers(s.Find(PlsqlRole::Handlers));
      out->block = b;
    }
    return out;
  }

  void variable(const PlsqlPart& n, Decl& d) {
    d.name = declaredName(n.Find(PlsqlRole::Name));
    d.type = source(n.Find(PlsqlRole::Type));
    d.notNull = n.notNull;
    // The form the grammar read sets the kind first; the tests on the type's text after the switch
    // can still change it.
    switch (n.form) {
      case PlsqlForm::Variable: d.kind = Decl::Variable, d.value = expr(n.Find(PlsqlRole::Value)); break;
      case PlsqlForm::Constant: d.kind = Decl::Constant, d.value = expr(n.Find(PlsqlRole::Value)); break;
      case PlsqlForm::Exception: d.kind = Decl::Exception; break;
      case PlsqlForm::ExceptionInit: d.kind = Decl::ExceptionInit, d.value = expr(n.Find(PlsqlRole::Value)); break;
      // Subtypes are accepted but leave nothing behind except an Ignored entry.
      case PlsqlForm::Subtype: d.kind = Decl::Ignored; break;
      default: d.kind = Decl::Unsupported, d.what = QStringLiteral("This declaration");
    }
    // The grammar reads a constant's kind from CONSTANT after the name.
    if (d.kind == Decl::Variable && upper(d.type).startsWith(QLatin1String("CONSTANT"))) d.kind = Decl::Constant;
    // Comes last, so a type text that begins with EXCEPTION decides the kind over whatever was set
    // before.
    if (upper(d.type).startsWith(QLatin1String("EXCEPTION"))) d.kind = Decl::Exception;
  }

  Decl decl(const PlsqlPart& n) {
    Decl d;
    d.at = where(n);
    switch (n.kind) {
      case PlsqlKind::Variable: variable(n, d); return d;
      case PlsqlKind::TypeDef: typeDef(n, d); return d;
      case PlsqlKind::Cursor:
        // TYPE ... IS REF CURSOR arrives as a cursor node but declares a type, so it becomes a
        // Type declaration with a TypeDef and no query.
        if (n.form == PlsqlForm::RefCursor) {
          auto def = std::make_shared<TypeDef>();
          def->kind = TypeDef::RefCursor;
          def->name = d.name = declaredName(n.Find(PlsqlRole::Name));
          def->returnType = source(n.Find(PlsqlRole::Type));
          d.kind = Decl::Type, d.typeDef = def;
          return d;
        }
        d.kind = Decl::Cursor;
        d.name = declaredName(n.Find(PlsqlRole::Name));
        d.params = params(n.Find(PlsqlRole::Parameters));
        d.query = unwrapped(source(n.Find(PlsqlRole::Query)));
        d.queryAt = where(n.Find(PlsqlRole::Query));
        // The declaration alone is marked Unsupported; its name and parameters are kept and the
        // unit still compiles.
        if (d.query.isEmpty()) d.kind = Decl::Unsupported, d.what = QStringLiteral("A cursor declared without its query");
        return d;
      case PlsqlKind::Subprogram:
        d.kind = Decl::Subprogram;
        d.subprogram = subprogram(n);
        d.name = d.subprogram->name;
        return d;
      case PlsqlKind::Heading:
        d.kind = Decl::Subprogram;
        // A heading without a body uses the same kind as a full subprogram; the null block tells
        // them apart.
        d.subprogram = heading(n, true);
        d.name = d.subprogram->name;
        return d;
      case PlsqlKind::Pragma:
        if (upper(source(n)).contains(QLatin1String("AUTONOMOUS_TRANSACTION")))
          d.kind = Decl::Unsupported, d.what = QStringLiteral("PRAGMA AUTONOMOUS_TRANSACTION");
        else
          d.kind = Decl::Ignored;
        return d;
      default: break;
    }
    d.kind = Decl::Unsupported;
    const QString text = source(n);
    const WordText t(text);
    // The declared name is still checked for a TYPE or SUBTYPE that was not understood. A reserved
    // word there then fails the compile, which takes precedence over the Unsupported mark. The
    // position is moved from the declaration's start to its second word.
    if (t.Count() > 1 && (t.IsWord(0, "TYPE") || t.IsWord(0, "SUBTYPE"))) declaredName(t, 1, advance(d.at, text, t.Begin(1)));
    d.what = t.Empty() ? QStringLiteral("This declaration") : t.Name(0) + QStringLiteral(" declarations");
    return d;
  }

  // TYPE t IS RECORD (...) | TABLE OF ... [INDEX BY ...] | VARRAY (n) OF ...
  void typeDef(const PlsqlPart& n, Decl& d) {
    // The definition is filled in first and attached to d only at the end, so an unknown form
    // leaves d without a typeDef.
    auto def = std::make_shared<TypeDef>();
    def->name = d.name = declaredName(n.Find(PlsqlRole::Name));
    def->element = source(n.Find(PlsqlRole::Type));
    def->notNull = n.notNull;
    switch (n.form) {
      case PlsqlForm::Record:
        def->kind = TypeDef::Record;
        if (const PlsqlPart* fields = n.Find(PlsqlRole::Fields))
          for (const PlsqlPart& f : fields->children) {
            if (f.kind != PlsqlKind::Field) continue;
            def->fields.push_back({declaredName(f.Find(PlsqlRole::Name)), source(f.Find(PlsqlRole::Type)),
                                   expr(f.Find(PlsqlRole::Value)), f.notNull});
          }
        break;
      case PlsqlForm::Table:
        def->index = source(n.Find(PlsqlRole::Index));
        // INDEX BY is what separates the two: with index text the table is an associative array,
        // without it a nested table.
        def->kind = def->index.isEmpty() ? TypeDef::NestedTable : TypeDef::AssocArray;
        break;
      case PlsqlForm::Varray:
        def->kind = TypeDef::Varray;
        // A limit that is not a plain whole number converts to 0.
        def->limit = source(n.Find(PlsqlRole::Limit)).toLongLong();
        break;
      default: d.kind = Decl::Unsupported, d.what = QStringLiteral("This type declaration"); return;
    }
    d.kind = Decl::Type;
    d.typeDef = def;
  }

  std::vector<Decl> decls(const PlsqlPart* list) {
    std::vector<Decl> out;
    if (!list) return out;
    for (const PlsqlPart& item : list->children) out.push_back(decl(item));
    return out;
  }

  std::shared_ptr<Block> block(const PlsqlPart& b) {
    auto out = std::make_shared<Block>();
    const PlsqlPart* label = b.Find(PlsqlRole::Label);
    if (!label) label = b.Find(PlsqlRole::DeclareLabel);
    out->label = label ? nameOf(source(label)) : QString();
    // Declarations are walked before the body and the handlers, so a reserved name among them is
    // the one reported.
    out->decls = decls(b.Find(PlsqlRole::Declarations));
    out->body = stmts(b.Find(PlsqlRole::Body));
    out->handlers = handlers(b.Find(PlsqlRole::Handlers));
    return out;
  }

  // A SQL statement inside PL/SQL: SELECT ... INTO becomes the query and its targets.
  void sqlStatement(const PlsqlPart& n, Stmt& s) {
    const PlsqlPart* statement = n.Find(PlsqlRole::Value);
    const QString text = withoutSemicolon(source(statement));
    const WordText t(text);
    // A query may also open with a parenthesis or a WITH clause. Anything else goes on as a plain
    // SQL statement with its text whole.
    const bool query = t.IsWord(0, "SELECT") || t.IsWord(0, "WITH") || t.IsSymbol(0, "(");
    if (!query) {
      s.kind = Stmt::Sql;
      s.sql = text;
      return;
    }
    s.kind = Stmt::SelectInto;
    s.bulk = n.bulk;
    const PlsqlPart* into = n.Find(PlsqlRole::Into);
    // The usual path: the grammar has already cut the query around its INTO. "SELECT a INTO x FROM
    // t" has the head "SELECT a" and the tail "FROM t", which are joined again by a space, and x
    // becomes the target.
    if (into && n.Find(PlsqlRole::Head) && n.Find(PlsqlRole::Tail)) {
      s.targets = exprList(expr(into));
      s.sql = withoutSemicolon(source(n.Find(PlsqlRole::Head)) + u' ' + source(n.Find(PlsqlRole::Tail)));
      return;
    }
    // The query's grammar did not read it (a form newer than the grammar): INTO is
    // found at the query's top level.
    int depth = 0;
    for (int i = 0; i < t.Count(); ++i) {
      if (t.IsSymbol(i, "(")) ++depth;
      else if (t.IsSymbol(i, ")")) --depth;
      // An INTO inside parentheses belongs to something nested and is passed over.
      if (depth != 0 || !t.IsWord(i, "INTO")) continue;
      s.bulk = i >= 2 && t.IsWord(i - 1, "COLLECT") && t.IsWord(i - 2, "BULK");
      int from = i + 1;
      while (from < t.Count() && !t.IsWord(from, "FROM")) ++from;
      // The targets run up to the next FROM, or to the end of the text when there is none.
      const int end = from < t.Count() ? t.Begin(from) : int(text.size());
      const Expr targets{text.mid(t.End(i), end - t.End(i)), advance(where(statement), text, t.End(i)), {}};
      s.targets = exprList(targets);
      // With BULK COLLECT the cut is two words earlier, so those words do not stay in the query.
      // "SELECT a BULK COLLECT INTO v FROM t" has INTO as word 4; the text before word 2 and the
      // text from FROM on give "SELECT a FROM t".
      s.sql = text.left(t.Begin(s.bulk ? i - 2 : i)).trimmed() + u' ' + (from < t.Count() ? text.mid(t.Begin(from)) : QString());
      return;
    }
    // Reached when no INTO stands at the top level. The message travels in the statement, and the
    // unit itself still compiles.
    s.kind = Stmt::Unsupported;
    s.what = QStringLiteral("PLS-00428: an INTO clause is expected in this SELECT statement");
  }

  // OPEN, FETCH, CLOSE and EXECUTE IMMEDIATE into s; false for another statement.
  bool cursorStmt(const PlsqlPart& n, Stmt& s) {
    // Changes s only for the kinds it returns true for, so stmt() can go on with s untouched after
    // a false.
    switch (n.kind) {
      case PlsqlKind::Open:
        s.kind = Stmt::Open;
        s.name = upper(source(n.Find(PlsqlRole::Cursor)));
        s.args = listExprs(n.Find(PlsqlRole::Arguments));
        return true;
      case PlsqlKind::OpenFor:
        s.kind = Stmt::OpenFor;
        s.name = upper(source(n.Find(PlsqlRole::Cursor)));
        // OPEN ... FOR takes either a query written out, kept in sql, or an expression that holds
        // the query's text, kept in expr.
        s.sql = unwrapped(source(n.Find(PlsqlRole::Query)));
        s.expr = expr(n.Find(PlsqlRole::Value));
        // With neither of them, the statement's own position is used so that an error still has a
        // place to point to.
        if (s.sql.isEmpty() && s.expr.empty()) s.expr.at = s.at;
        s.args = listExprs(n.Find(PlsqlRole::Using));
        return true;
      case PlsqlKind::Fetch:
        s.kind = Stmt::Fetch;
        s.bulk = n.bulk;
        s.expr = expr(n.Find(PlsqlRole::Limit));
        s.name = upper(source(n.Find(PlsqlRole::Cursor)));
        s.targets = listExprs(n.Find(PlsqlRole::Into));
        return true;
      case PlsqlKind::Close:
        s.kind = Stmt::Close;
        s.name = upper(source(n.Find(PlsqlRole::Cursor)));
        return true;
      case PlsqlKind::ExecImmediate:
        if (n.bulk) {
          s.kind = Stmt::Unsupported, s.what = QStringLiteral("EXECUTE IMMEDIATE with BULK COLLECT or RETURNING");
          return true;
        }
        s.kind = Stmt::ExecImmediate;
        s.expr = expr(n.Find(PlsqlRole::Value));
        s.targets = listExprs(n.Find(PlsqlRole::Into));
        if (const PlsqlPart* binds = n.Find(PlsqlRole::Using))
          for (const PlsqlPart& b : binds->children) {
            // The name field, which holds the parameter's name in a call's arguments, serves here
            // as the mark of a bind that is written back.
            Expr e = expr(b.Find(PlsqlRole::Value));
            // OUT and IN OUT binds: the argument is written back.
            if (b.out) e.name = QStringLiteral("OUT");
            s.args.push_back(e);
          }
        return true;
      default: return false;
    }
  }

  // name[.name ...][(arguments)]
  void call(const PlsqlPart& n, Stmt& s) {
    const Expr call = expr(n.Find(PlsqlRole::Value));
    const WordText t(call.text);
    int k = 0;
    QString name;
    // Collects the dotted name and leaves k at the word after it. For "pkg.log('x', 2)" k ends at
    // 3, the opening parenthesis, and the text inside gives two arguments.
    while (t.IsName(k)) {
      name += t.Name(k);
      ++k;
      if (t.IsSymbol(k, ".")) name += u'.', ++k;
      else break;
    }
    // A lone NULL keeps the default kind, the same result stmt() gives for a NULL node.
    if (name == u"NULL" && t.Count() == 1) return;
    s.kind = Stmt::Call;
    s.name = name;
    if (t.IsSymbol(k, "(") && t.IsSymbol(t.Count() - 1, ")")) {
      const int open = t.Begin(k), close = t.Begin(t.Count() - 1);
      // The inner text starts one character after the parenthesis, and its position is moved by
      // the same amount so that each argument gets its own place.
      Expr inner{call.text.mid(open + 1, close - open - 1), advance(call.at, call.text, open + 1), {}};
      s.args = exprList(inner);
      // Marks all words as used, which the test below relies on.
      k = t.Count();
    }
    // Words left over mean this is no plain call: "f(1).g" does not end in a parenthesis, so k
    // stays at 1 and the statement is Unsupported.
    if (name.isEmpty() || k < t.Count()) s.kind = Stmt::Unsupported, s.what = QStringLiteral("This statement");
  }

  // IF and CASE: their arms, then the ELSE branch.
  void arms(const PlsqlPart& n, PlsqlRole armCondition, Stmt& s) {
    // The role differs by statement: an IF arm keeps its test under Condition, a CASE arm its WHEN
    // value under Value.
    if (const PlsqlPart* list = n.Find(PlsqlRole::Arms))
      for (const PlsqlPart& arm : list->children)
        s.arms.push_back({expr(arm.Find(armCondition)), stmts(arm.Find(PlsqlRole::Body))});
    // The body is set only when an ELSE was written, so a missing ELSE differs from an empty one.
    // PL/SQL raises CASE_NOT_FOUND when a CASE without ELSE matches no arm.
    if (const PlsqlPart* otherwise = n.Find(PlsqlRole::Else)) s.body = stmts(otherwise);
  }

  void loop(const PlsqlPart& n, Stmt& s) {
    s.body = stmts(n.Find(PlsqlRole::Body));
    const PlsqlPart* index = n.Find(PlsqlRole::Name);
    // Loops without an index, such as basic and WHILE loops, get an empty name.
    s.name = index ? nameOf(source(index)) : QString();
    switch (n.form) {
      case PlsqlForm::Basic: s.kind = Stmt::Loop; break;
      case PlsqlForm::While: s.kind = Stmt::While, s.expr = expr(n.Find(PlsqlRole::Condition)); break;
      case PlsqlForm::Range:
        s.kind = Stmt::ForRange;
        // The bounds stay in written order for a REVERSE loop too; only the flag tells the
        // direction.
        s.expr = expr(n.Find(PlsqlRole::Lower)), s.expr2 = expr(n.Find(PlsqlRole::Upper)), s.reverse = n.reverse;
        break;
      case PlsqlForm::Query:
        s.kind = Stmt::ForQuery;
        s.sql = unwrapped(source(n.Find(PlsqlRole::Query)));
        // Here expr carries no text, only the place of the query.
        s.expr.at = where(n.Find(PlsqlRole::Query));
        break;
      case PlsqlForm::CursorFor:
        s.kind = Stmt::ForCursor;
        s.expr = expr(n.Find(PlsqlRole::Cursor));
        s.args = listExprs(n.Find(PlsqlRole::Arguments));
        break;
      default: s.kind = Stmt::Unsupported, s.what = QStringLiteral("This loop");
    }
  }

  // FORALL i IN lo .. hi | INDICES OF c [BETWEEN lo AND hi] | VALUES OF c  statement
  void forall(const PlsqlPart& n, Stmt& s) {
    s.kind = Stmt::Forall;
    s.name = nameOf(source(n.Find(PlsqlRole::Name)));
    s.bounds = n.form == PlsqlForm::Indices ? Stmt::Indices : n.form == PlsqlForm::Values ? Stmt::Values : Stmt::Range;
    // For a FORALL, what holds the collection's name, unless the check at the end replaces it with
    // the Unsupported description.
    s.what = upper(source(n.Find(PlsqlRole::Collection)));
    s.expr = expr(n.Find(PlsqlRole::Lower)), s.expr2 = expr(n.Find(PlsqlRole::Upper));
    s.body = std::make_shared<Stmts>();
    if (const PlsqlPart* inner = n.Find(PlsqlRole::Value)) s.body->push_back(stmt(*inner));
    s.save = n.save;
    // FORALL must run a plain SQL statement or an EXECUTE IMMEDIATE. A SELECT INTO arrives as
    // another kind and is turned down, as is a missing statement.
    if (s.body->empty() || (s.body->front().kind != Stmt::Sql && s.body->front().kind != Stmt::ExecImmediate))
      s.kind = Stmt::Unsupported, s.what = QStringLiteral("This FORALL statement");
  }

  Stmt stmt(const PlsqlPart& n) {
    Stmt s;
    s.at = where(n);
    if (const PlsqlPart* label = n.Find(PlsqlRole::Label)) s.label = nameOf(source(label));
    switch (n.kind) {
      case PlsqlKind::Null: return s;
      case PlsqlKind::Block:
        s.kind = Stmt::Nested;
        s.block = block(n);
        if (s.block->label.isEmpty()) s.block->label = s.label;
        return s;
      case PlsqlKind::Assign:
        s.kind = Stmt::Assign;
        // The target keeps its written form, case and quotes included, since it can be more than a
        // simple name.
        s.name = source(n.Find(PlsqlRole::Target));
        s.expr = expr(n.Find(PlsqlRole::Value));
        return s;
      case PlsqlKind::Call: call(n, s); return s;
      case PlsqlKind::Sql: sqlStatement(n, s); return s;
      case PlsqlKind::If:
        s.kind = Stmt::If;
        // The IF's own condition becomes the first arm and the ELSIF arms follow it, so testing
        // the arms in order gives the right branch.
        s.arms.push_back({expr(n.Find(PlsqlRole::Condition)), stmts(n.Find(PlsqlRole::Body))});
        arms(n, PlsqlRole::Condition, s);
        return s;
      case PlsqlKind::Case:
        if (n.form == PlsqlForm::Other) {
          s.kind = Stmt::Unsupported, s.what = QStringLiteral("This CASE statement");
          return s;
        }
        s.kind = Stmt::Case;
        s.expr = expr(n.Find(PlsqlRole::Value));
        arms(n, PlsqlRole::Value, s);
        return s;
      case PlsqlKind::Loop: loop(n, s); return s;
      case PlsqlKind::Exit: {
        s.kind = n.form == PlsqlForm::Continue ? Stmt::Continue : Stmt::Exit;
        const PlsqlPart* label = n.Find(PlsqlRole::Name);
        s.name = label ? nameOf(source(label)) : QString();
        // EXIT or CONTINUE without WHEN has an empty condition.
        s.expr = expr(n.Find(PlsqlRole::Condition));
        return s;
      }
      case PlsqlKind::Return: s.kind = Stmt::Return, s.expr = expr(n.Find(PlsqlRole::Value)); return s;
      case PlsqlKind::Forall: forall(n, s); return s;
      case PlsqlKind::PipeRow: s.kind = Stmt::PipeRow, s.expr = expr(n.Find(PlsqlRole::Value)); return s;
      case PlsqlKind::Raise: {
        s.kind = Stmt::Raise;
        const PlsqlPart* name = n.Find(PlsqlRole::Name);
        // A bare RAISE, which raises the current exception again, is told by its empty name.
        s.name = name ? upper(source(name)) : QString();
        s.expr.at = name ? where(name) : s.at;
        return s;
      }
      default: break;
    }
    // The cursor statements are tried last, before the statement is marked Unsupported under its
    // first word.
    if (cursorStmt(n, s)) return s;
    s.kind = Stmt::Unsupported;
    const WordText t(source(n));
    s.what = t.Empty() ? QStringLiteral("This statement") : t.Name(0);
    return s;
  }

  // AUTHID CURRENT_USER; AUTHID DEFINER and no clause mean the owner's rights.
  bool invokerRights(const PlsqlPart* authid) const {
    // Without an AUTHID clause the text is empty, the loop finds nothing and the answer is false.
    const WordText t(source(authid));
    for (int k = 0; k < t.Count(); ++k)
      if (t.IsWord(k, "CURRENT_USER")) return true;
    return false;
  }

  std::shared_ptr<const Unit> unit(const PlsqlPart& root) {
    auto u = std::make_shared<Unit>();
    switch (root.kind) {
      case PlsqlKind::Block:
        u->kind = Unit::AnonymousBlock;
        u->block = block(root);
        break;
      case PlsqlKind::Subprogram:
        // Has to come before subprogram(), which compares against it to recognise the unit's own
        // name.
        FRoot = &root;
        u->subprogram = subprogram(root);
        u->kind = u->subprogram->function ? Unit::Function : Unit::Procedure;
        u->name = u->subprogram->name;
        u->invokerRights = invokerRights(root.Find(PlsqlRole::Authid));
        break;
      case PlsqlKind::Package:
        u->kind = root.body ? Unit::PackageBody : Unit::PackageSpec;
        u->name = tree::LastName(source(root.Find(PlsqlRole::Name)));
        u->decls = decls(root.Find(PlsqlRole::Declarations));
        u->invokerRights = invokerRights(root.Find(PlsqlRole::Authid));
        // Without initialization statements init stays null; with them, it is a block with no
        // declarations of its own.
        if (root.Find(PlsqlRole::Body)) {
          u->init = std::make_shared<Block>();
          u->init->body = stmts(root.Find(PlsqlRole::Body));
          u->init->handlers = handlers(root.Find(PlsqlRole::Handlers));
        }
        break;
      case PlsqlKind::Trigger:
        u->kind = Unit::Trigger;
        if (const PlsqlPart* body = root.Find(PlsqlRole::Body)) u->block = block(*body);
        else u->what = root.form == PlsqlForm::Compound ? QStringLiteral("A compound trigger") : QStringLiteral("A trigger with a CALL body");
        break;
      default: u->what = QStringLiteral("This unit");
    }
    return u;
  }

private:
  bool FStored;
  // A reference, not a copy: the string passed to the constructor has to outlive the builder.
  const QString& FSource;
  const PlsqlPart* FRoot = nullptr;  // a stored subprogram: its name is the unit's, no declaration in it
  std::optional<CompileError> FReservedName;
};

// A unit or block whose body ends "END [name]" without its ";": the server's
// grammar meets the end of the text where the ";" belongs, and says so there.
// The library's grammar lets a unit's ";" go (the formatter lays out such
// texts), so the engine looks at the last words itself. A CALL trigger's body
// and an object type's heading end otherwise and need none. nullopt when the
// text is closed.
std::optional<CompileError> unclosedBody(const QString& text) {
  // Works on the text without the added "CREATE ", so its positions need no correction.
  const WordText t(text);
  const int last = t.Count() - 1;
  if (last < 0 || !(t.IsWord(last, "END") || (t.IsName(last) && t.IsWord(last - 1, "END")))) return std::nullopt;
  CompileError e;
  const QStringView before = QStringView(text).left(t.End(last));
  e.line = int(before.count(u'\n')) + 1;
  e.column = int(before.size() - (before.lastIndexOf(u'\n') + 1)) + 1;
  e.text = QStringLiteral("PLS-00103: Encountered the symbol \"end-of-file\" when expecting one of the following:\n\n   ;");
  return e;
}

// Returns either errors or a unit, not both: each path that adds an error leaves the unit null.
std::shared_ptr<const Compiled> compile(const QString& text, bool stored) {
  auto out = std::make_shared<Compiled>();
  auto fail = [&](int line, int column, const QString& found) {
    CompileError e;
    e.line = std::max(1, line);
    // The prefix put before a stored text is seven characters long and shifts its first line only,
    // so column 10 there becomes 3 and later lines stay as they are.
    e.column = std::max(1, stored && line == 1 ? column - 7 : column);
    e.text = QStringLiteral("PLS-00103: Encountered the symbol \"%1\" when expecting one of the following:\n\n   ;").arg(found);
    out->errors.push_back(e);
  };
  const QString parsed = stored ? QStringLiteral("CREATE ") + text : text;
  const tidewell::PlsqlSyntax syntax = tidewell::ParsePlsqlUnit(parsed.toStdU16String());
  switch (syntax.outcome) {
    case tidewell::PlsqlSyntax::NotUnit: fail(1, 1, QStringLiteral("end-of-file")); return out;
    // Leaves through CompileUnit's catch, which reports it as a compile error.
    case tidewell::PlsqlSyntax::Unreadable: throw std::logic_error("a unit the view does not know");
    case tidewell::PlsqlSyntax::Rejected: {
      // A block the grammar gave up on at its end for the want of its ";": the error stands where the text ends.
      if (!syntax.errors.empty() && syntax.errors.front().token.empty())
        if (std::optional<CompileError> unclosed = unclosedBody(text)) {
          out->errors.push_back(*unclosed);
          return out;
        }
      if (syntax.errors.empty()) {
        const QStringList lines = text.split(u'\n');
        fail(int(lines.size()), int(lines.isEmpty() ? 1 : lines.back().size() + 1), QStringLiteral("end-of-file"));
      }
      for (const tidewell::PlsqlSyntaxError& e : syntax.errors) {
        QString found = QString::fromStdU16String(e.token).trimmed();
        // A token that is empty, longer than 30 characters or spread over lines is not quoted in
        // the message; end-of-file stands in for it.
        if (found.isEmpty() || found.size() > 30 || found.contains(u'\n')) found = QStringLiteral("end-of-file");
        // The server names a word it did not expect in capitals.
        else if (std::all_of(found.begin(), found.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }))
          found = found.toUpper();
        fail(e.line, e.column, found);
      }
      return out;
    }
    case tidewell::PlsqlSyntax::Accepted: break;
  }
  if (stored)
    if (std::optional<CompileError> unclosed = unclosedBody(text)) {
      // The grammar accepted the text, yet a stored unit without its closing semicolon is still
      // refused.
      out->errors.push_back(*unclosed);
      return out;
    }
  Builder builder(stored, parsed);
  std::shared_ptr<const Unit> built = builder.unit(syntax.root);
  // Can only be asked now, as the names are checked while unit() runs. The tree just built is
  // dropped when one was reserved.
  if (builder.ReservedName()) {
    out->errors.push_back(*builder.ReservedName());
    return out;
  }
  out->unit = std::move(built);
  return out;
}

}  // namespace

std::shared_ptr<const Compiled> CompileUnit(const QString& text, bool stored) {
  // Compiled units are kept per text; the compiling runs outside the lock.
  static std::mutex mutex;
  static std::map<QString, std::shared_ptr<const Compiled>> units;
  // The prefix keeps the two readings apart, since the same text compiled as a stored unit and as
  // a block can give different results.
  const QString key = (stored ? QStringLiteral("S") : QStringLiteral("B")) + text;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Callers share the cached object, which is why it is handed out as const.
    if (auto hit = units.find(key); hit != units.end()) return hit->second;
  }
  std::shared_ptr<const Compiled> compiled;
  try {
    compiled = compile(text, stored);
  } catch (const std::exception&) {  // a tree shape the copy does not know
    auto failed = std::make_shared<Compiled>();
    failed->errors.push_back({1, 1, QStringLiteral("PLS-00103: Encountered the symbol \"end-of-file\" when expecting one of the following:\n\n   ;"), 103});
    compiled = failed;
  }
  std::lock_guard<std::mutex> lock(mutex);
  // The whole cache is emptied once it holds 256 entries. Units still in use survive through their
  // shared pointers.
  if (units.size() >= 256) units.clear();
  // Two threads may compile the same text at once. emplace keeps the entry that came first, and
  // the later thread gets that one back, so both end up with the same object.
  return units.emplace(key, compiled).first->second;
}

}  // namespace oradb::plsql
