#include "db/ddl/SessionStatements.h"

#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlRegistry.h"
#include "db/plsql/OraPlsql.h"

namespace oradb::ddl {
namespace {

bool isIdent(const Toks& t, size_t k) { return t.IsName(k); }

}  // namespace

std::unique_ptr<OraCursor> CallStatement(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  size_t k = 1;
  while (k + 1 < t.size() && isIdent(t, k) && t.IsSymbol(k + 1, ".")) k += 2;
  if (k >= t.size() || !isIdent(t, k) || k + 1 >= t.size() || !t.IsSymbol(k + 1, "(") || !t.IsSymbol(t.Count() - 1, ")"))
    throw EOraError(6576, QStringLiteral("not a valid function or procedure name"), t.Begin(0));
  if (s.options.describeOnly) return std::make_unique<OraDoneCursor>();
  ctx.plsql().RunBlock(QStringLiteral("BEGIN\n") + s.sql.mid(t.Begin(1), t.End(t.Count() - 1) - t.Begin(1)) + QStringLiteral(";\nEND;"), s.binds);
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
