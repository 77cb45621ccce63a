#include "db/SqlLimits.h"

#include "db/OraError.h"

#include <algorithm>
#include <atomic>

namespace oradb {
namespace {

std::atomic<long long> hierarchyLevels{kDefaultHierarchyLevels};

constexpr int kMaxIdentifierBytes = 128;
constexpr int kMaxLiteralBytes = 4000;
constexpr int kMaxListExpressions = 1000;

// The bytes of a string literal's value in the database character set (UTF-8):
// without its quotes (or its q-quote delimiters) and with '' as one quote.
int literalBytes(const SqlToken& t) {
  QString body = t.text;
  if (body.startsWith(u'N') || body.startsWith(u'n')) body.remove(0, 1);
  if (body.startsWith(u'q') || body.startsWith(u'Q')) return int(body.mid(3, body.size() - 5).toUtf8().size());
  return int(body.mid(1, body.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")).toUtf8().size());
}

// The expressions of the list that opens at tokens[open] (a parenthesis after
// IN), or 0 for a subquery.
int listLength(const SqlTokens& t, size_t open) {
  if (open + 1 < t.size() && (t[open + 1].isWord("SELECT") || t[open + 1].isWord("WITH"))) return 0;
  int depth = 0, items = 1;
  for (size_t i = open; i < t.size(); ++i) {
    if (t[i].kind == SqlToken::LParen) ++depth;
    else if (t[i].kind == SqlToken::RParen && --depth == 0) break;
    else if (t[i].kind == SqlToken::Comma && depth == 1) ++items;
  }
  return items;
}

}  // namespace

void CheckNesting(const SqlTokens& t) {
  int parens = 0, cases = 0;
  for (ptrdiff_t i = 0; i < ptrdiff_t(t.size()); ++i) {
    const SqlToken& k = t[i];
    if (k.kind == SqlToken::LParen) ++parens;
    else if (k.kind == SqlToken::RParen) parens = std::max(0, parens - 1);
    else if (k.isWord("CASE")) ++cases;
    else if (k.isWord("END") && cases > 0) {
      --cases;
      if (t[i + 1].isWord("CASE")) ++i;  // PL/SQL's END CASE closes one CASE, not two
    } else continue;
    if (parens + cases > kMaxNesting)
      throw EOraError(oraNestingTooDeep, QStringLiteral("unimplemented feature: expressions, subqueries or CASE nested deeper than %1 levels")
                                             .arg(kMaxNesting), k.pos);
  }
}

void CheckSqlLimits(const SqlTokens& t) {
  CheckNesting(t);
  for (size_t i = 0; i < t.size(); ++i) {
    const SqlToken& k = t[i];
    switch (k.kind) {
      case SqlToken::QuotedIdent:
        if (k.text.size() < 2 || !k.text.endsWith(u'"')) break;  // unterminated: the translator reports it
        if (k.text.size() == 2) throw EOraError(1741, QStringLiteral("illegal zero-length identifier"), k.pos);
        // A name holds no double quote: "a""b" is no name with a quote in it.
        if (i + 1 < t.size() && t[i + 1].kind == SqlToken::QuotedIdent && t[i + 1].pos == k.pos + k.len)
          throw EOraError(oraInvalidIdentifier, QStringLiteral("%1: invalid identifier").arg(k.text + t[i + 1].text), k.pos);
        [[fallthrough]];
      case SqlToken::Ident:
      case SqlToken::Bind:
        if (k.name().toUtf8().size() > kMaxIdentifierBytes + (k.kind == SqlToken::Bind ? 1 : 0))
          throw EOraError(972, QStringLiteral("identifier is too long"), k.pos);
        if (k.isWord("IN") && i + 1 < t.size() && t[i + 1].kind == SqlToken::LParen && listLength(t, i + 1) > kMaxListExpressions)
          throw EOraError(1795, QStringLiteral("maximum number of expressions in a list is %1").arg(kMaxListExpressions), t[i + 1].pos);
        break;
      case SqlToken::String:
        if (literalBytes(k) > kMaxLiteralBytes) throw EOraError(1704, QStringLiteral("string literal too long"), k.pos);
        break;
      default:
        break;
    }
  }
}

long long HierarchyLevelLimit() { return hierarchyLevels.load(std::memory_order_relaxed); }

void SetHierarchyLevelLimit(long long levels) { hierarchyLevels.store(std::max(1LL, levels), std::memory_order_relaxed); }

void CheckHierarchyLevel(long long level) {
  if (level >= HierarchyLevelLimit()) throw EOraError(30009, QStringLiteral("Not enough memory for CONNECT BY operation"));
}

}  // namespace oradb
