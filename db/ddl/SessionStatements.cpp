#include "db/ddl/SessionStatements.h"

#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlRegistry.h"
#include "db/SqlWords.h"
#include "db/StandaloneWords.h"
#include "db/plsql/OraPlsql.h"

#include <QStringList>

namespace oradb::ddl {
namespace {

using tidewell::SyntaxKind;
using tidewell::SyntaxNode;

bool isIdent(const Toks& t, size_t k) { return t.IsName(k); }

[[noreturn]] void notCallable(int at) { throw EOraError(6576, QStringLiteral("not a valid function or procedure name"), at); }

// The names of a call's [schema.][package.]name as the engine names them;
// empty for any other form (a link).
QStringList calledNames(const QString& sql, const SyntaxNode& call) {
  const QString written = sql.mid(call.keyword.begin, call.keyword.end - call.keyword.begin);
  QStringList names;
  const std::vector<SyntaxWord> words = WordsOf(written);
  for (size_t k = 0; k < words.size(); ++k) {
    if (k % 2 == 0 ? !oradb::IsName(words[k]) : !oradb::IsSymbol(written, words[k], ".")) return {};
    if (k % 2 == 0) names << NameOf(TextOf(written, words[k].span));
  }
  return words.size() % 2 == 1 && names.size() <= 3 ? names : QStringList();
}

[[noreturn]] void notAllowedHere(int at) {
  throw EOraError(976, QStringLiteral("Specified pseudocolumn or operator not allowed here."), at);
}

// CALL's arguments are SQL values: a name among them reads a column, and CALL
// has none (ORA-00904), unless it is a value SQL answers itself or a stored function
// without arguments, which SQL calls without parentheses. The ends of those
// functions' names go into `calls`.
void argumentNames(DdlContext& ctx, const QString& sql, const SyntaxNode& n, std::vector<int>& calls) {
  for (const SyntaxNode& c : n.children) {
    if (c.kind == SyntaxKind::Prior || c.kind == SyntaxKind::ConnectByRoot) notAllowedHere(c.span.begin);
    if (c.kind != SyntaxKind::Column) {
      argumentNames(ctx, sql, c, calls);
      continue;
    }
    QStringList names;
    for (const SyntaxNode& w : c.children)
      if (w.kind == SyntaxKind::Name) names << NameOf(TextOf(sql, w.span));
    // A parameter's name before => is no value.
    if (names.isEmpty() || QStringView(sql).mid(c.span.end).trimmed().startsWith(u"=>")) continue;
    switch (StandaloneWordOf(TextOf(sql, c.children.back().span), names.size() > 1)) {
      // CALL has no column to read in a function's place.
      case StandaloneWord::Value:
      case StandaloneWord::Function: continue;
      // CALL reads no row: ROWNUM, LEVEL and the like have no value there, nor PRIOR's operand above
      // (a qualified ROWID names a row source CALL does not have: a column).
      case StandaloneWord::RowPseudoColumn:
        if (names.size() == 1) notAllowedHere(c.span.begin);
        break;
      case StandaloneWord::None: break;
    }
    if (!ctx.plsql().HasFunction(names.join(u'.')))
      throw EOraError(oraInvalidIdentifier, QStringLiteral("\"%1\": invalid identifier").arg(names.join(QStringLiteral("\".\""))), c.span.begin);
    calls.push_back(c.span.end);
  }
}

}  // namespace

// CALL [schema.][package.]name ( [arguments] ) [INTO :bind], read from the
// grammar's view: a procedure without INTO, a function with it, run as a
// block would run the call.
std::unique_ptr<OraCursor> CallStatement(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  const int target = t.size() > 1 ? t.Begin(1) : t.End(0);
  tidewell::SyntaxOptions options;
  options.expressions = true;
  const std::optional<SyntaxNode> view = tidewell::ParseOracleSyntax(s.sql.toStdU16String(), options);
  const SyntaxNode *call = nullptr, *into = nullptr;
  if (view)
    for (const SyntaxNode& c : view->children) {
      if (c.kind == SyntaxKind::Call) call = &c;
      if (c.kind == SyntaxKind::IntoList) into = &c;
    }
  if (!call || call->keyword.empty()) notCallable(target);
  const QStringList names = calledNames(s.sql, *call);
  if (names.isEmpty()) notCallable(call->keyword.begin);
  const QString name = names.join(u'.');
  // A function's value goes INTO a bind; a procedure has none to give.
  if (into ? !ctx.plsql().HasFunction(name) : !ctx.plsql().HasProcedure(name)) notCallable(call->keyword.begin);
  std::vector<int> calls;
  argumentNames(ctx, s.sql, *call, calls);
  if (s.options.describeOnly) return std::make_unique<OraDoneCursor>();
  QString invocation = s.sql.mid(call->span.begin, call->span.end - call->span.begin);
  for (auto at = calls.rbegin(); at != calls.rend(); ++at) invocation.insert(*at - call->span.begin, QStringLiteral("()"));
  QString block = invocation;
  if (into)
    for (const SyntaxNode& b : into->children)
      if (b.kind == SyntaxKind::Bind) block = s.sql.mid(b.span.begin, b.span.end - b.span.begin) + QStringLiteral(" := ") + invocation;
  try {
    ctx.plsql().RunBlock(QStringLiteral("BEGIN\n") + block + QStringLiteral(";\nEND;"), s.binds);
  } catch (const EOraError& e) {
    // The call's own fault (its arguments do not fit the unit) is SQL's, as the server reports it.
    const qsizetype pls = e.Message().indexOf(QLatin1String("PLS-00306: "));
    if (e.ErrorCode() != 6550 || pls < 0) throw;
    throw EOraError(6553, QStringLiteral("PLS-306: ") + e.Message().mid(pls + 11), call->keyword.begin);
  }
  return std::make_unique<OraDoneCursor>();
}

std::unique_ptr<OraCursor> LockTable(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  if (!s.at(1, "TABLE")) return nullptr;
  size_t k = 2;
  QString table;
  while (k < t.size() && isIdent(t, k)) {
    table += t.Str(k++);
    if (k < t.size() && t.IsSymbol(k, ".")) table += u'.', ++k;
    else break;
  }
  if (table.isEmpty() || !s.at(k, "IN")) throw EOraError(969, QStringLiteral("missing ON keyword"), s.pos(k));
  size_t m = k + 1;
  while (m < t.size() && !t.IsWord(m, "MODE")) ++m;
  if (m == k + 1 || m >= t.size()) throw EOraError(1737, QStringLiteral("valid modes: [ROW] SHARE, [[SHARE] ROW] EXCLUSIVE, SHARE UPDATE"), t.Begin(k));
  QString wait;
  if (s.at(m + 1, "NOWAIT") && m + 2 == t.size()) wait = QStringLiteral(" NOWAIT");
  else if (m + 2 < t.size() && t.IsWord(m + 1, "WAIT") && t.Kind(m + 2) == WordKind::Number && m + 3 == t.size())
    wait = QStringLiteral(" WAIT ") + t.Str(m + 2);
  else if (m + 1 != t.size()) s.notEnded(m + 1);
  if (s.options.describeOnly) return std::make_unique<OraDoneCursor>();
  std::vector<OraBind> none;
  auto cursor = ctx.host().run(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE 1 = 0 FOR UPDATE") + wait, none, {});
  std::vector<std::vector<QVariant>> rows;
  if (cursor) cursor->Fetch(1, rows);
  return std::make_unique<OraDoneCursor>();
}

std::unique_ptr<OraCursor> RenameStatement(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  if (t.size() != 4 || !t.IsWord(2, "TO") || !isIdent(t, 1) || !isIdent(t, 3))
    throw EOraError(933, QStringLiteral("SQL command not properly ended"), t.Begin(0));
  if (s.options.describeOnly) return std::make_unique<OraDoneCursor>();
  return RunDefinition(ctx, QStringLiteral("ALTER TABLE ") + t.Str(1) + QStringLiteral(" RENAME TO ") + t.Str(3), s.binds);
}

}  // namespace oradb::ddl
