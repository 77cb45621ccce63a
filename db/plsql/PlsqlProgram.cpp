#include "db/plsql/PlsqlProgram.h"

#include "db/ReservedWords.h"
#include "db/SqlLexer.h"
#include "db/tree/OracleTree.h"
#include "db/tree/TreeText.h"

#include "tree/DottedName.h"
#include "core/SourceToken.h"
#include "core/SourceTokenList.h"
#include "dialects/oracle/OracleSqlParser.h"
#include "dialects/oracle/plsql/PlsqlBlock.h"
#include "dialects/oracle/plsql/PlsqlCase.h"
#include "dialects/oracle/plsql/PlsqlCollection.h"
#include "dialects/oracle/plsql/PlsqlControl.h"
#include "dialects/oracle/plsql/PlsqlDeclarations.h"
#include "dialects/oracle/plsql/PlsqlExecImmediate.h"
#include "dialects/oracle/plsql/PlsqlPackage.h"
#include "dialects/oracle/plsql/PlsqlParser.h"
#include "dialects/oracle/plsql/PlsqlSimpleStatements.h"
#include "dialects/oracle/plsql/PlsqlStatement.h"
#include "dialects/oracle/plsql/PlsqlSubprogram.h"
#include "dialects/oracle/plsql/PlsqlTrigger.h"
#include "facade/Korvel.h"
#include "model/StatementList.h"
#include "statements/DeleteStatement.h"
#include "statements/InsertStatement.h"
#include "statements/MergeStatement.h"
#include "statements/SelectStatement.h"
#include "statements/UpdateStatement.h"
#include "tree/DummyNode.h"
#include "tree/TypeName.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace oradb::plsql {
namespace {

// The engine links the static library: naming the statement classes SQL
// inside PL/SQL is gathered into keeps their registration linked in.
const std::type_info* const kStatementClasses[] = {&typeid(TInsertSqlStatement), &typeid(TUpdateSqlStatement),
                                                   &typeid(TDeleteSqlStatement), &typeid(TMergeSqlStatement),
                                                   &typeid(TSelectSqlStatement)};

QString upper(const QString& s) { return s.trimmed().toUpper(); }

// A name as the engine keeps it: upper case unless quoted.
QString nameOf(const QString& written) {
  const QString s = written.trimmed();
  if (s.size() >= 2 && s.startsWith(u'"') && s.endsWith(u'"')) return s.mid(1, s.size() - 2);
  return s.toUpper();
}

QString tokenText(TSourceToken* t) { return t ? QString::fromStdU16String(t->SourceCode) : QString(); }

// Tokens of the unit's parse: places in their list, neighbours, the text
// between. A token that is not where its list says throws std::logic_error.
namespace tokens {

int place(TSourceToken* t) {
  if (!t || !t->Container || t->posinlist < 0 || t->posinlist >= t->Container->Count() ||
      (*t->Container)[t->posinlist] != t)
    throw std::logic_error("token outside its list");
  return t->posinlist;
}

// The text of tokens from..to (both included) as written, trimmed.
QString slice(TSourceToken* from, TSourceToken* to) {
  const int a = place(from), b = place(to);
  if (from->Container != to->Container || b < a) throw std::logic_error("tokens out of order");
  QString s;
  for (int i = a; i <= b; ++i) s += QString::fromStdU16String((*from->Container)[i]->SourceCode);
  return s.trimmed();
}

QString nodeText(TLz_Node* node) {
  if (!node) return QString();
  if (!node->StartToken() || !node->EndToken()) throw std::logic_error("node without tokens");
  return slice(node->StartToken(), node->EndToken());
}

// The next / previous token that is no blank and no comment (nil at the ends).
TSourceToken* nextSolid(TSourceToken* t) {
  for (int i = place(t) + 1; i < t->Container->Count(); ++i)
    if (TSourceToken* n = (*t->Container)[i]; IsSolidTokenType(n->TokenType)) return n;
  return nullptr;
}

TSourceToken* prevSolid(TSourceToken* t) {
  for (int i = place(t) - 1; i >= 0; --i)
    if (TSourceToken* n = (*t->Container)[i]; IsSolidTokenType(n->TokenType)) return n;
  return nullptr;
}

bool isWord(TSourceToken* t, const char* word) {
  return t && tokenText(t).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

}  // namespace tokens

// Text without a closing ";".
QString withoutSemicolon(QString s) {
  s = s.trimmed();
  while (s.endsWith(u';')) s.chop(1), s = s.trimmed();
  return s;
}

// A query written in parentheses (a cursor FOR loop's) loses them.
QString unwrapped(QString s) {
  s = withoutSemicolon(s);
  while (s.startsWith(u'(') && s.endsWith(u')')) {
    int depth = 0;
    bool whole = true;
    const SqlTokens t = SignificantTokens(s);
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i].kind == SqlToken::LParen) ++depth;
      else if (t[i].kind == SqlToken::RParen && --depth == 0 && i + 1 < t.size()) whole = false;
    }
    if (!whole) break;
    s = s.mid(1, s.size() - 2).trimmed();
  }
  return s;
}

// The parts of "a, b(c, d), e" at the top level.
std::vector<std::pair<QString, int>> splitTop(const QString& s) {
  std::vector<std::pair<QString, int>> parts;
  int depth = 0, start = 0;
  for (const SqlToken& k : SignificantTokens(s)) {
    if (k.kind == SqlToken::LParen) ++depth;
    else if (k.kind == SqlToken::RParen) --depth;
    else if (k.kind == SqlToken::Comma && depth == 0) parts.push_back({s.mid(start, k.pos - start), start}), start = k.pos + 1;
  }
  if (!s.mid(start).trimmed().isEmpty() || !parts.empty()) parts.push_back({s.mid(start), start});
  return parts;
}

class Builder {
public:
  Builder(bool stored, const QString& source) : FStored(stored), FSource(source) {
    FLineStarts.push_back(0);
    for (int k = 0; k < source.size(); ++k)
      if (source.at(k) == u'\n') FLineStarts.push_back(k + 1);
  }

  // The source a node covers. A node whose tokens are not in one list (a
  // gathered query inside parentheses of the unit) is read from the text by
  // the places of its first and last token.
  QString source(TLz_Node* n) const {
    if (!n) return QString();
    try {
      return tokens::nodeText(n);
    } catch (const std::logic_error&) {
      TSourceToken* a = n->StartToken();
      TSourceToken* b = n->EndToken();
      auto offset = [&](TSourceToken* t) {
        if (!t || t->XPosition < 1 || t->XPosition > int(FLineStarts.size())) throw std::logic_error("token without a place");
        return FLineStarts[size_t(t->XPosition - 1)] + t->YPosition - 1;
      };
      const int from = offset(a), to = offset(b) + int(b->SourceCode.size());
      if (from < 0 || to > FSource.size() || to < from) throw std::logic_error("token outside the text");
      return FSource.mid(from, to - from).trimmed();
    }
  }

  Where where(TSourceToken* t) const {
    Where w;
    if (!t) return w;
    w.line = std::max(1, t->XPosition);
    w.column = std::max(1, t->YPosition);
    // The stored text was read with "CREATE " in front of its first line.
    if (FStored && w.line == 1) w.column = std::max(1, w.column - 7);
    return w;
  }
  Where where(TLz_Node* n) const { return n ? where(n->StartToken()) : Where(); }

  // The first reserved word the unit declares as a name, which the server's
  // grammar reads as that word, not as a name: the unit does not compile.
  const std::optional<CompileError>& ReservedName() const { return FReservedName; }

  // The name a declaration gives, written at t (unquoted: upper case).
  QString declaredName(TSourceToken* t) {
    const QString written = tokenText(t);
    const SqlTokens k = SignificantTokens(written);
    if (k.size() == 1) declaredName(k[0], where(t));
    return nameOf(written);
  }
  void declaredName(TLz_Node* n) {
    if (n) declaredName(n->StartToken());
  }
  void declaredName(const SqlToken& k, Where at) {
    if (FReservedName || k.kind != SqlToken::Ident || !IsPlsqlReservedWord(k.text.toUpper())) return;
    CompileError e;
    e.line = at.line;
    e.column = at.column;
    e.text = QStringLiteral(
                 "PLS-00103: Encountered the symbol \"%1\" when expecting one of the following:\n\n"
                 "   <an identifier> <a double-quoted delimited-identifier>")
                 .arg(k.text.toUpper());
    FReservedName = e;
  }

  // Where an offset into the text of a node lies.
  static Where advance(Where w, const QString& text, int offset) {
    for (int k = 0; k < offset && k < text.size(); ++k) {
      if (text.at(k) == u'\n') ++w.line, w.column = 1;
      else ++w.column;
    }
    return w;
  }

  Expr expr(TLz_Node* n) const {
    Expr e;
    if (!n) return e;
    e.text = source(n);
    e.at = where(n);
    return e;
  }

  // "a, b => c" as expressions (the parts of a node's text).
  std::vector<Expr> exprList(const Expr& whole) const {
    std::vector<Expr> out;
    for (const auto& [part, offset] : splitTop(whole.text)) {
      Expr e;
      int lead = 0;
      while (lead < part.size() && part.at(lead).isSpace()) ++lead;
      e.text = part.trimmed();
      e.at = advance(whole.at, whole.text, offset + lead);
      const SqlTokens t = SignificantTokens(e.text);
      if (t.size() > 2 && (t[0].kind == SqlToken::Ident || t[0].kind == SqlToken::QuotedIdent) && t[1].isOp("=>")) {
        e.name = t[0].name();
        e.text = e.text.mid(t[2].pos).trimmed();
      }
      out.push_back(e);
    }
    return out;
  }

  std::vector<Expr> listExprs(TLz_List* list) const {
    std::vector<Expr> out;
    if (!list) return out;
    for (int i = 0; i < list->Count(); ++i)
      if (TLz_Node* n = list->NodeAt(i)) {
        const std::vector<Expr> parts = exprList(expr(n));
        out.insert(out.end(), parts.begin(), parts.end());
      }
    return out;
  }

  std::shared_ptr<Stmts> stmts(TLz_List* list) {
    auto out = std::make_shared<Stmts>();
    if (!list) return out;
    for (int i = 0; i < list->Count(); ++i)
      if (TLz_Node* n = list->NodeAt(i)) out->push_back(stmt(n));
    return out;
  }

  std::vector<Handler> handlers(TLz_List* list) {
    std::vector<Handler> out;
    if (!list) return out;
    for (int i = 0; i < list->Count(); ++i) {
      auto* h = dynamic_cast<TLzPlsql_Exceptionhandler*>(list->NodeAt(i));
      if (!h) continue;
      Handler handler;
      if (h->_exceptionnametype == 1) handler.names << QStringLiteral("OTHERS");
      if (h->_ndNameExpr) {
        // a OR pkg.b OR ...
        QString name;
        for (const SqlToken& k : SignificantTokens(source(h->_ndNameExpr))) {
          if (k.isWord("OR")) handler.names << name, name.clear();
          else name += k.kind == SqlToken::Dot ? QStringLiteral(".") : k.name();
        }
        if (!name.isEmpty()) handler.names << name;
      }
      handler.body = stmts(h->_stmt_list);
      out.push_back(std::move(handler));
    }
    return out;
  }

  Param param(TLz_Node* n) {
    Param p;
    if (auto* d = dynamic_cast<TLzPlsql_ParameterDecl*>(n)) {
      p.name = declaredName(d->_parameter_name);
      p.in = d->_inouttype != 3;
      p.out = d->_inouttype == 3 || d->_inouttype == 4;
      p.type = source(static_cast<TLz_Node*>(d->_plsql_datatype));
      p.defaultValue = defaultOf(d->_opt_declaration_expr);
    } else if (auto* c = dynamic_cast<TLzPlsql_CursorParamDecl*>(n)) {
      p.name = declaredName(c->_parametername);
      p.type = source(c->_datatype);
      p.defaultValue = defaultOf(c->_declaration_expr);
    }
    return p;
  }

  Expr defaultOf(TLz_Node* n) const {
    if (auto* d = dynamic_cast<TLzPlsql_opt_declaration_expr*>(n)) return expr(d->_expr);
    return expr(n);
  }

  std::vector<Param> params(TLz_List* list) {
    std::vector<Param> out;
    if (!list) return out;
    for (int i = 0; i < list->Count(); ++i)
      if (TLz_Node* n = list->NodeAt(i)) {
        Param p = param(n);
        if (!p.name.isEmpty()) out.push_back(p);
      }
    return out;
  }

  std::shared_ptr<const Subprogram> subprogram(TLzPlsql_SubProgram* s) {
    auto out = std::make_shared<Subprogram>();
    out->name = tree::LastName(source(s->_procedure_name()));
    if (s != FRoot) declaredName(s->_procedure_name());
    out->function = s->_isFunction;
    out->params = params(s->_parameters);
    out->returnType = s->_plsql_datatype ? source(static_cast<TLz_Node*>(s->_plsql_datatype)) : QString();
    out->at = where(static_cast<TLz_Node*>(s));
    if (!s->_stUsing) {
      auto b = std::make_shared<Block>();
      b->decls = decls(s->_decl_stmts);
      b->body = stmts(s->_proc_sect);
      b->handlers = handlers(s->_opt_exception_clause);
      out->block = b;
    }
    return out;
  }

  Decl decl(TLz_Node* n) {
    Decl d;
    d.at = where(n);
    if (auto* v = dynamic_cast<TLzPlsql_VarDeclStmt*>(n)) {
      d.name = declaredName(v->_varname);
      d.type = v->_typename ? source(static_cast<TLz_Node*>(v->_typename)) : QString();
      d.notNull = v->_notnull;
      switch (v->_declType) {
        case dstVar: d.kind = Decl::Variable, d.value = defaultOf(v->_declaration_expr); break;
        case dstConst: d.kind = Decl::Constant, d.value = defaultOf(v->_declaration_expr); break;
        case dstException: d.kind = Decl::Exception; break;
        case dstExcepInit: d.kind = Decl::ExceptionInit, d.value = expr(v->_declaration_expr); break;
        case dstSubtype: d.kind = Decl::Ignored; break;
        default: d.kind = Decl::Unsupported, d.what = QStringLiteral("This declaration");
      }
      // The grammar reads a constant's kind from CONSTANT after the name.
      if (d.kind == Decl::Variable && upper(d.type).startsWith(QLatin1String("CONSTANT"))) d.kind = Decl::Constant;
      if (upper(d.type).startsWith(QLatin1String("EXCEPTION"))) d.kind = Decl::Exception;
      return d;
    }
    if (auto* c = dynamic_cast<TLzPlsql_CursorDeclStmt*>(n)) {
      if (c->_isref) {
        d.kind = Decl::Unsupported, d.what = QStringLiteral("A REF CURSOR type");
        return d;
      }
      d.kind = Decl::Cursor;
      d.name = declaredName(c->_cursorname);
      if (c->_cursor_parameters_declaration) d.params = params(c->_cursor_parameters_declaration->list1);
      d.query = c->_selectstmt ? unwrapped(source(c->_selectstmt)) : QString();
      d.queryAt = where(c->_selectstmt);
      if (d.query.isEmpty()) d.kind = Decl::Unsupported, d.what = QStringLiteral("A cursor declared without its query");
      return d;
    }
    if (auto* s = dynamic_cast<TLzPlsql_SubProgram*>(n)) {
      d.kind = Decl::Subprogram;
      d.subprogram = subprogram(s);
      d.name = d.subprogram->name;
      return d;
    }
    if (auto* h = dynamic_cast<TLzPlsql_ProcedureSpecStmt*>(n)) {
      auto heading = std::make_shared<Subprogram>();
      heading->name = tree::LastName(source(h->_procedure_name()));
      declaredName(h->_procedure_name());
      heading->function = h->_isFunction;
      heading->params = params(h->_parameters);
      heading->returnType = h->_plsql_datatype ? source(static_cast<TLz_Node*>(h->_plsql_datatype)) : QString();
      heading->at = d.at;
      d.kind = Decl::Subprogram;
      d.name = heading->name;
      d.subprogram = heading;
      return d;
    }
    if (auto* p = dynamic_cast<TLzPlsql_PragmaDeclStmt*>(n)) {
      const QString text = upper(source(p));
      if (text.contains(QLatin1String("AUTONOMOUS_TRANSACTION")))
        d.kind = Decl::Unsupported, d.what = QStringLiteral("PRAGMA AUTONOMOUS_TRANSACTION");
      else
        d.kind = Decl::Ignored;
      return d;
    }
    d.kind = Decl::Unsupported;
    const SqlTokens t = SignificantTokens(source(n));
    if (t[0].isWord("TYPE") || t[0].isWord("SUBTYPE")) declaredName(t[1], advance(d.at, source(n), t[1].pos));
    d.what = t.empty() ? QStringLiteral("This declaration") : t[0].name() + QStringLiteral(" declarations");
    return d;
  }

  std::vector<Decl> decls(TLz_List* list) {
    std::vector<Decl> out;
    if (!list) return out;
    for (int i = 0; i < list->Count(); ++i)
      if (TLz_Node* n = list->NodeAt(i)) out.push_back(decl(n));
    return out;
  }

  std::shared_ptr<Block> block(TLzPlsql_Block* b) {
    auto out = std::make_shared<Block>();
    out->label = b->_header_label_name ? nameOf(tokenText(b->_header_label_name)) : QString();
    if (auto* d = dynamic_cast<TLzPlsql_Decl*>(b->_declSect)) {
      out->decls = decls(d->_stmt_list);
      // <<label>> DECLARE ...: the grammar keeps a first block's label with its declarations.
      if (out->label.isEmpty() && d->_labelname) out->label = nameOf(tokenText(d->_labelname));
    }
    out->body = stmts(b->_procSect);
    out->handlers = handlers(b->_exception_handler);
    return out;
  }

  // A SQL statement inside PL/SQL: SELECT ... INTO becomes the query and its targets.
  void sqlStatement(TLz_Node* n, Stmt& s) {
    const QString text = withoutSemicolon(source(n));
    const SqlTokens t = SignificantTokens(text);
    const bool query = !t.empty() && (t[0].isWord("SELECT") || t[0].isWord("WITH") || t[0].kind == SqlToken::LParen);
    if (!query) {
      s.kind = Stmt::Sql;
      s.sql = text;
      return;
    }
    s.kind = Stmt::SelectInto;
    auto* select = dynamic_cast<TSelectSqlStatement*>(n);
    if (select && select->IntoClause && !select->isbulkinto) {
      try {
        TSourceToken* first = n->StartToken();
        TSourceToken* into = tokens::prevSolid(select->IntoClause->StartToken());
        TSourceToken* after = tokens::nextSolid(select->IntoClause->EndToken());
        TSourceToken* last = n->EndToken();
        if (first && into && after && last && tokens::isWord(into, "INTO") && tokens::prevSolid(into)) {
          const Expr targets{source(select->IntoClause), where(select->IntoClause->StartToken()), {}};
          s.targets = exprList(targets);
          s.sql = withoutSemicolon(tokens::slice(first, tokens::prevSolid(into)) + u' ' + tokens::slice(after, last));
          return;
        }
      } catch (const std::logic_error&) {  // tokens of another list: the scan below reads the text
      }
    }
    // The query's grammar did not read it (a form newer than the grammar): INTO is
    // found at the query's top level.
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i].kind == SqlToken::LParen) ++depth;
      else if (t[i].kind == SqlToken::RParen) --depth;
      if (depth != 0 || !t[i].isWord("INTO")) continue;
      if (i > 0 && t[i - 1].isWord("COLLECT")) {
        s.kind = Stmt::Unsupported;
        s.what = QStringLiteral("SELECT ... BULK COLLECT INTO");
        return;
      }
      size_t from = i + 1;
      while (from < t.size() && !t[from].isWord("FROM")) ++from;
      const Expr targets{text.mid(t[i].pos + t[i].len, (from < t.size() ? t[from].pos : text.size()) - t[i].pos - t[i].len),
                         advance(where(n), text, t[i].pos + t[i].len), {}};
      s.targets = exprList(targets);
      s.sql = text.left(t[i].pos).trimmed() + u' ' + (from < t.size() ? text.mid(t[from].pos) : QString());
      return;
    }
    s.kind = Stmt::Unsupported;
    s.what = QStringLiteral("PLS-00428: an INTO clause is expected in this SELECT statement");
  }

  // OPEN, FETCH, CLOSE and EXECUTE IMMEDIATE into s; false for another statement.
  bool cursorStmt(TLz_Node* n, Stmt& s) {
    if (auto* o = dynamic_cast<TLzPlsql_OpenStmt*>(n)) {
      s.kind = Stmt::Open;
      s.name = upper(source(o->_ndlabelnamenode));
      s.args = listExprs(o->_name_list);
      return true;
    }
    if (dynamic_cast<TLzPlsql_OpenforStmt*>(n)) {
      s.kind = Stmt::Unsupported, s.what = QStringLiteral("OPEN ... FOR");
      return true;
    }
    if (auto* f = dynamic_cast<TLzPlsql_FetchStmt*>(n)) {
      if (f->_stBulk) {
        s.kind = Stmt::Unsupported, s.what = QStringLiteral("FETCH ... BULK COLLECT");
        return true;
      }
      s.kind = Stmt::Fetch;
      s.name = upper(source(f->_labelnamenode));
      s.targets = listExprs(f->_name_list);
      return true;
    }
    if (auto* c = dynamic_cast<TLzPlsql_CloseStmt*>(n)) {
      s.kind = Stmt::Close;
      s.name = upper(source(c->_labelnamenode));
      return true;
    }
    if (auto* x = dynamic_cast<TLzPlsql_ExecImmeStmt*>(n)) {
      if (x->_stBulk || (x->_returnnode && x->_returnnode->list1)) {
        s.kind = Stmt::Unsupported, s.what = QStringLiteral("EXECUTE IMMEDIATE with BULK COLLECT or RETURNING");
        return true;
      }
      s.kind = Stmt::ExecImmediate;
      s.expr = expr(x->_expr);
      s.targets = listExprs(x->_into_list);
      if (x->_using_list)
        for (int k = 0; k < x->_using_list->Count(); ++k) {
          auto* b = dynamic_cast<TLz_DummyNode*>(x->_using_list->NodeAt(k));
          TLz_Node* value = b ? b->node1 : x->_using_list->NodeAt(k);
          Expr e = expr(value);
          // OUT and IN OUT binds: the argument is written back.
          if (b && b->int1 > 1) e.name = QStringLiteral("OUT");
          s.args.push_back(e);
        }
      return true;
    }
    return false;
  }

  Stmt stmt(TLz_Node* n) {
    Stmt s;
    s.at = where(n);
    if (auto* p = dynamic_cast<TLzPlsql_Stmt*>(n); p && p->_header_label_name) s.label = nameOf(tokenText(p->_header_label_name));
    if (dynamic_cast<TLzPlsql_NullStmt*>(n)) return s;
    if (auto* b = dynamic_cast<TLzPlsql_Block*>(n)) {
      s.kind = Stmt::Nested;
      s.block = block(b);
      if (s.block->label.isEmpty()) s.block->label = s.label;
      return s;
    }
    if (auto* a = dynamic_cast<TLzPlsql_AssignStmt*>(n)) {
      s.kind = Stmt::Assign;
      auto* left = dynamic_cast<TLzPlsql_ExprLeftSide*>(a->_leftside);
      s.name = left && left->_ndExpr ? source(left->_ndExpr) : source(a->_leftside);
      s.expr = expr(a->_rightside);
      return s;
    }
    if (auto* c = dynamic_cast<TLzPlsql_ProcBasicStmt*>(n)) {
      const Expr call = expr(c->_expr);
      // name[.name ...][(arguments)]
      const SqlTokens t = SignificantTokens(call.text);
      size_t k = 0;
      QString name;
      while (k < t.size() && (t[k].kind == SqlToken::Ident || t[k].kind == SqlToken::QuotedIdent)) {
        name += t[k].name();
        ++k;
        if (k < t.size() && t[k].kind == SqlToken::Dot) name += u'.', ++k;
        else break;
      }
      if (name == u"NULL" && t.size() == 1) return s;
      s.kind = Stmt::Call;
      s.name = name;
      if (k < t.size() && t[k].kind == SqlToken::LParen && t.back().kind == SqlToken::RParen) {
        const int open = t[k].pos, close = t.back().pos;
        Expr inner{call.text.mid(open + 1, close - open - 1), advance(call.at, call.text, open + 1), {}};
        s.args = exprList(inner);
        k = t.size();
      }
      if (name.isEmpty() || k < t.size()) s.kind = Stmt::Unsupported, s.what = QStringLiteral("This statement");
      return s;
    }
    if (auto* q = dynamic_cast<TLzPlsql_SqlStmt*>(n)) {
      sqlStatement(q->_sqlstmt, s);
      return s;
    }
    if (auto* i = dynamic_cast<TLzPlsql_IfStmt*>(n)) {
      s.kind = Stmt::If;
      s.arms.push_back({expr(i->_condition), stmts(i->_then_stmt_list)});
      if (i->_elsif_list)
        for (int k = 0; k < i->_elsif_list->Count(); ++k)
          if (auto* e = dynamic_cast<TLzPlsql_ElsifStmt*>(i->_elsif_list->NodeAt(k)))
            s.arms.push_back({expr(e->_condition), stmts(e->_stmt_list)});
      if (i->_else_stmt_list) s.body = stmts(i->_else_stmt_list);
      return s;
    }
    if (auto* c = dynamic_cast<TLzPlsql_CaseStmt*>(n)) {
      auto* e = dynamic_cast<TLzPlsql_CaseExpr*>(c->_expr);
      if (!e) {
        s.kind = Stmt::Unsupported, s.what = QStringLiteral("This CASE statement");
        return s;
      }
      s.kind = Stmt::Case;
      s.expr = expr(e->_case_arg);
      if (e->_when_clause_list)
        for (int k = 0; k < e->_when_clause_list->Count(); ++k)
          if (auto* w = dynamic_cast<TLzPlsql_CaseExprWhenClause*>(e->_when_clause_list->NodeAt(k)))
            s.arms.push_back({expr(w->_expr), stmts(w->_stmt_list)});
      if (e->_case_default) s.body = stmts(e->_case_default);
      return s;
    }
    if (auto* l = dynamic_cast<TLzPlsql_LoopStmt*>(n)) {
      s.body = stmts(l->_loop_stmt_list);
      s.name = l->_for_ColIdnodename ? nameOf(tokenText(l->_for_ColIdnodename)) : QString();
      switch (l->_looptype) {
        case 1: s.kind = Stmt::Loop; break;
        case 2: s.kind = Stmt::While, s.expr = expr(l->_while_condition); break;
        case 3:
        case 4:
          s.kind = Stmt::ForRange;
          s.expr = expr(l->_lowerbound), s.expr2 = expr(l->_higherbound), s.reverse = l->_isreverse;
          break;
        case 5:
          s.kind = Stmt::ForQuery;
          s.sql = unwrapped(source(l->_subquery));
          s.expr.at = where(l->_subquery);
          break;
        case 7:
        case 8:
          s.kind = Stmt::ForCursor;
          s.expr = expr(static_cast<TLz_Node*>(l->_ndCursorname));
          s.args = listExprs(l->_expr_list);
          break;
        default: s.kind = Stmt::Unsupported, s.what = QStringLiteral("This loop");
      }
      return s;
    }
    if (auto* e = dynamic_cast<TLzPlsql_ExitStmt*>(n)) {
      s.kind = upper(tokenText(PlsqlRaw(e, 0))) == u"CONTINUE" ? Stmt::Continue : Stmt::Exit;
      s.name = e->_labelnamenode ? nameOf(tokenText(e->_labelnamenode)) : QString();
      s.expr = expr(e->_expr);
      return s;
    }
    if (auto* r = dynamic_cast<TLzPlsql_ReturnStmt*>(n)) {
      s.kind = Stmt::Return;
      s.expr = expr(r->_expr);
      return s;
    }
    if (auto* r = dynamic_cast<TLzPlsql_RaiseStmt*>(n)) {
      s.kind = Stmt::Raise;
      s.name = r->_labelnamenode ? upper(source(r->_labelnamenode)) : QString();
      s.expr.at = r->_labelnamenode ? where(r->_labelnamenode) : s.at;
      return s;
    }
    if (cursorStmt(n, s)) return s;
    s.kind = Stmt::Unsupported;
    const SqlTokens t = SignificantTokens(source(n));
    s.what = t.empty() ? QStringLiteral("This statement") : t[0].name();
    return s;
  }

  // AUTHID CURRENT_USER; AUTHID DEFINER and no clause mean the owner's rights.
  bool invokerRights(TLz_Node* authid) const {
    for (const SqlToken& t : SignificantTokens(source(authid)))
      if (t.isWord("CURRENT_USER")) return true;
    return false;
  }

  std::shared_ptr<const Unit> unit(TLz_Node* root) {
    auto u = std::make_shared<Unit>();
    if (auto* b = dynamic_cast<TLzPlsql_Block*>(root)) {
      u->kind = Unit::AnonymousBlock;
      u->block = block(b);
    } else if (auto* s = dynamic_cast<TLzPlsql_SubProgram*>(root)) {
      FRoot = s;
      u->subprogram = subprogram(s);
      u->kind = u->subprogram->function ? Unit::Function : Unit::Procedure;
      u->name = u->subprogram->name;
      u->invokerRights = invokerRights(s->_opt_authid);
    } else if (auto* p = dynamic_cast<TLzPlsql_Package*>(root)) {
      u->kind = p->_isBody ? Unit::PackageBody : Unit::PackageSpec;
      u->name = tree::LastName(source(p->_package_name()));
      u->decls = decls(p->_definitions);
      u->invokerRights = invokerRights(p->_opt_authid);
      if (p->_proc_sect || p->_opt_exception_clause) {
        u->init = std::make_shared<Block>();
        u->init->body = stmts(p->_proc_sect);
        u->init->handlers = handlers(p->_opt_exception_clause);
      }
    } else if (auto* t = dynamic_cast<TLzPlsql_Trigger*>(root)) {
      u->kind = Unit::Trigger;
      if (auto* b = dynamic_cast<TLzPlsql_Block*>(t->_plsql_block)) u->block = block(b);
      else u->what = t->_ndCompoundBody ? QStringLiteral("A compound trigger") : QStringLiteral("A trigger with a CALL body");
    } else {
      u->what = QStringLiteral("This unit");
    }
    return u;
  }

private:
  bool FStored;
  const QString& FSource;
  std::vector<int> FLineStarts;
  TLzPlsql_SubProgram* FRoot = nullptr;  // a stored subprogram: its name is the unit's, no declaration in it
  std::optional<CompileError> FReservedName;
};

std::shared_ptr<const Compiled> compile(const QString& text, bool stored) {
  auto out = std::make_shared<Compiled>();
  auto fail = [&](int line, int column, const QString& found) {
    CompileError e;
    e.line = std::max(1, line);
    e.column = std::max(1, stored && line == 1 ? column - 7 : column);
    e.text = QStringLiteral("PLS-00103: Encountered the symbol \"%1\" when expecting one of the following:\n\n   ;").arg(found);
    out->errors.push_back(e);
  };
  const QString parsed = stored ? QStringLiteral("CREATE ") + text : text;
  TKorvel korvel(DbVOracle);
  // The unit's parse and the copy of its tree run in the facade's run, beside
  // parses of other sessions.
  const TLzRunScope run(korvel.RunContext());
  korvel.SetSqlTextFromString(parsed.toStdU16String());
  korvel.GetRawSqlStatements();
  TLzStatementList* list = korvel.SqlStatements();
  auto* unit = list && list->Count() > 0 ? dynamic_cast<TPlsqlStatement*>(list->GetStatement(0)) : nullptr;
  if (!unit) {
    fail(1, 1, QStringLiteral("end-of-file"));
    return out;
  }
  const int check = unit->CheckSyntax();
  if (check != 0 || unit->ErrorCount() > 0 || !unit->Root()) {
    const TLzSyntaxErrorList& errors = unit->Errors();
    if (errors.ErrorCount() == 0) {
      const QStringList lines = text.split(u'\n');
      fail(int(lines.size()), int(lines.isEmpty() ? 1 : lines.back().size() + 1), QStringLiteral("end-of-file"));
    }
    for (int i = 0; i < errors.ErrorCount() && i < kMaxSyntaxErrors; ++i) {
      const TSyntaxError& e = errors[i];
      QString found = QString::fromStdU16String(e.Token).trimmed();
      if (found.isEmpty() || found.size() > 30 || found.contains(u'\n')) found = QStringLiteral("end-of-file");
      // The server names a word it did not expect in capitals.
      else if (std::all_of(found.begin(), found.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }))
        found = found.toUpper();
      fail(e.XPosition, e.YPosition, found);
    }
    return out;
  }
  // The model pass reads the SQL statements inside the unit with their own grammar.
  try {
    unit->DoParseStatement(nullptr);
  } catch (const std::exception&) {
  }
  Builder builder(stored, parsed);
  std::shared_ptr<const Unit> built = builder.unit(unit->Root());
  if (builder.ReservedName()) {
    out->errors.push_back(*builder.ReservedName());
    return out;
  }
  out->unit = std::move(built);
  return out;
}

}  // namespace

std::shared_ptr<const Compiled> CompileUnit(const QString& text, bool stored) {
  (void)kStatementClasses;
  // Compiled units are kept per text; the compiling runs outside the lock.
  static std::mutex mutex;
  static std::map<QString, std::shared_ptr<const Compiled>> units;
  const QString key = (stored ? QStringLiteral("S") : QStringLiteral("B")) + text;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto hit = units.find(key); hit != units.end()) return hit->second;
  }
  static const bool registered = (RegisterOracleSqlGrammar(), RegisterPlsqlGrammar(), true);
  (void)registered;
  std::shared_ptr<const Compiled> compiled;
  try {
    compiled = compile(text, stored);
  } catch (const std::exception&) {  // a tree shape the copy does not know
    auto failed = std::make_shared<Compiled>();
    failed->errors.push_back({1, 1, QStringLiteral("PLS-00103: Encountered the symbol \"end-of-file\" when expecting one of the following:\n\n   ;"), 103});
    compiled = failed;
  }
  std::lock_guard<std::mutex> lock(mutex);
  if (units.size() >= 256) units.clear();
  return units.emplace(key, compiled).first->second;
}

}  // namespace oradb::plsql
