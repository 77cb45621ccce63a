#include "db/SqlLimits.h"

#include "db/OraError.h"
#include "db/SqlWords.h"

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
int literalBytes(QStringView body) {
  if (body.startsWith(u'N') || body.startsWith(u'n')) body = body.mid(1);
  if (body.startsWith(u'q') || body.startsWith(u'Q')) return int(body.mid(3, body.size() - 5).toUtf8().size());
  return int(body.mid(1, body.size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'")).toUtf8().size());
}

// The expressions of the list that opens at word open (a parenthesis after
// IN), or 0 for a subquery.
int listLength(const WordText& t, int open) {
  if (t.IsWord(open + 1, "SELECT") || t.IsWord(open + 1, "WITH")) return 0;
  int depth = 0, items = 1;
  for (int i = open; i < t.Count(); ++i) {
    if (t.IsSymbol(i, "(")) ++depth;
    else if (t.IsSymbol(i, ")") && --depth == 0) break;
    else if (t.IsSymbol(i, ",") && depth == 1) ++items;
  }
  return items;
}

}  // namespace

void CheckNesting(const WordText& t) {
  int parens = 0, cases = 0;
  for (int i = 0; i < t.Count(); ++i) {
    if (t.IsSymbol(i, "(")) ++parens;
    else if (t.IsSymbol(i, ")")) parens = std::max(0, parens - 1);
    else if (t.IsWord(i, "CASE")) ++cases;
    else if (t.IsWord(i, "END") && cases > 0) {
      --cases;
      if (t.IsWord(i + 1, "CASE")) {  // PL/SQL's END CASE closes one CASE, not two
        ++i;
        continue;
      }
    } else continue;
    if (parens + cases > kMaxNesting)
      throw EOraError(oraNestingTooDeep, QStringLiteral("unimplemented feature: expressions, subqueries or CASE nested deeper than %1 levels")
                                             .arg(kMaxNesting), t.Begin(i));
  }
}

void CheckSqlLimits(const WordText& t) {
  CheckNesting(t);
  for (int i = 0; i < t.Count(); ++i) {
    const QStringView k = t.At(i);
    switch (t.Kind(i)) {
      case WordKind::QuotedName:
        if (k.size() < 2 || !k.endsWith(u'"')) break;  // unterminated: the translator reports it
        if (k.size() == 2) throw EOraError(1741, QStringLiteral("illegal zero-length identifier"), t.Begin(i));
        // A name holds no double quote: "a""b" is no name with a quote in it.
        if (k.mid(1, k.size() - 2).contains(u"\"\""))
          throw EOraError(oraInvalidIdentifier, QStringLiteral("%1: invalid identifier").arg(k.toString()), t.Begin(i));
        [[fallthrough]];
      case WordKind::Name:
      case WordKind::Bind:
        if (NameOf(k).toUtf8().size() > kMaxIdentifierBytes + (t.Kind(i) == WordKind::Bind ? 1 : 0))
          throw EOraError(972, QStringLiteral("identifier is too long"), t.Begin(i));
        if (t.IsWord(i, "IN") && t.IsSymbol(i + 1, "(") && listLength(t, i + 1) > kMaxListExpressions)
          throw EOraError(1795, QStringLiteral("maximum number of expressions in a list is %1").arg(kMaxListExpressions), t.Begin(i + 1));
        break;
      case WordKind::String:
        if (literalBytes(k) > kMaxLiteralBytes) throw EOraError(1704, QStringLiteral("string literal too long"), t.Begin(i));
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
