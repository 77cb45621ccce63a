#include "db/ddl/SessionStatements.h"

#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlRegistry.h"
#include "db/plsql/OraPlsql.h"

namespace oradb::ddl {
namespace {

bool isIdent(const SqlToken& k) { return k.kind == SqlToken::Ident || k.kind == SqlToken::QuotedIdent; }

}  // namespace

std::unique_ptr<OraCursor> CallStatement(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  size_t k = 1;
  while (k + 1 < t.size() && isIdent(t[k]) && t[k + 1].kind == SqlToken::Dot) k += 2;
  if (k >= t.size() || !isIdent(t[k]) || k + 1 >= t.size() || t[k + 1].kind != SqlToken::LParen || t.back().kind != SqlToken::RParen)
    throw EOraError(6576, QStringLiteral("not a valid function or procedure name"), t[0].pos);
  if (s.options.describeOnly) return std::make_unique<OraDoneCursor>();
  ctx.plsql().RunBlock(QStringLiteral("BEGIN\n") + s.sql.mid(t[1].pos, t.back().pos + 1 - t[1].pos) + QStringLiteral(";\nEND;"), s.binds);
  return std::make_unique<OraDoneCursor>();
}

std::unique_ptr<OraCursor> LockTable(DdlContext& ctx, DdlStatement& s) {
  const Toks& t = s.t;
  if (!s.at(1, "TABLE")) return nullptr;
  size_t k = 2;
  QString table;
  while (k < t.size() && isIdent(t[k])) {
    table += t[k++].text;
    if (k < t.size() && t[k].kind == SqlToken::Dot) table += u'.', ++k;
    else break;
  }
  if (table.isEmpty() || !s.at(k, "IN")) throw EOraError(969, QStringLiteral("missing ON keyword"), s.pos(k));
  size_t m = k + 1;
  while (m < t.size() && !t[m].isWord("MODE")) ++m;
  if (m == k + 1 || m >= t.size()) throw EOraError(1737, QStringLiteral("valid modes: [ROW] SHARE, [[SHARE] ROW] EXCLUSIVE, SHARE UPDATE"), t[k].pos);
  QString wait;
  if (s.at(m + 1, "NOWAIT") && m + 2 == t.size()) wait = QStringLiteral(" NOWAIT");
  else if (m + 2 < t.size() && t[m + 1].isWord("WAIT") && t[m + 2].kind == SqlToken::Number && m + 3 == t.size())
    wait = QStringLiteral(" WAIT ") + t[m + 2].text;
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
  if (t.size() != 4 || !t[2].isWord("TO") || !isIdent(t[1]) || !isIdent(t[3]))
    throw EOraError(933, QStringLiteral("SQL command not properly ended"), t[0].pos);
  if (s.options.describeOnly) return std::make_unique<OraDoneCursor>();
  return RunDefinition(ctx, QStringLiteral("ALTER TABLE ") + t[1].text + QStringLiteral(" RENAME TO ") + t[3].text, s.binds);
}

}  // namespace oradb::ddl
