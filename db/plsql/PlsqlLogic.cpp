// AND, OR and NOT of PL/SQL conditions, worked out as the language does:
// left to right with three values (TRUE, FALSE, NULL) and short-circuit, so
// an operand whose value cannot change the result is never read (neither its
// function runs nor its error is raised). AND stops at FALSE, OR at TRUE;
// NULL goes on, as the other operand may still decide. The operands that are
// no such combination (a comparison, IS NULL, IN, LIKE, BETWEEN, a BOOLEAN
// variable or function ...) are asked of the engine's SQL one by one. This
// costs a statement per operand read, so it is taken only when an operand
// that may be skipped could run something or fail; otherwise SQL's own AND,
// OR and NOT answer the whole condition in one statement, with the same values.
#include "db/plsql/OraPlsql.h"
#include "db/plsql/PlsqlRuntime.h"

#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/StackRoom.h"

#include <optional>

namespace oradb {

using namespace plsql;

namespace {

using Truth = std::optional<bool>;  // nullopt: NULL

// [a, b) without brackets around the whole of it (a bracketed query stays).
void Unwrap(const SqlTokens& t, size_t& a, size_t& b) {
  while (b - a >= 2 && t[a].kind == SqlToken::LParen && ClosingParen(t, a) == b - 1 && !t[a + 1].isWord("SELECT") &&
         !t[a + 1].isWord("WITH"))
    ++a, --b;
}

// The places of the word (AND or OR) joining the operands of [a, b): outside
// brackets and CASE ... END, and not the AND of a BETWEEN.
std::vector<size_t> Joins(const SqlTokens& t, size_t a, size_t b, const char* word) {
  std::vector<size_t> at;
  bool between = false;
  AnyAtTopLevel(t, a, b, [&](size_t k) {
    const SqlToken& x = t[k];
    if (x.isWord("BETWEEN")) between = true;
    else if (x.isWord("AND") && between) between = false;
    else if (x.isWord(word)) at.push_back(k);
    return false;
  });
  return at;
}

// Whether [a, b) combines conditions with AND, OR or a leading NOT.
bool Combines(const SqlTokens& t, size_t a, size_t b) {
  Unwrap(t, a, b);
  if (b - a >= 2 && t[a].isWord("NOT")) return true;
  return !Joins(t, a, b, "OR").empty() || !Joins(t, a, b, "AND").empty();
}

}  // namespace

// The value of a condition that combines others, or nothing for another expression.
std::optional<QVariant> OraPlsql::combinedTruth(const Expr& e, const SqlTokens& t, Frame& f, bool onlyTrue) {
  if (t.empty() || !Combines(t, 0, t.size())) return std::nullopt;
  const Truth v = truthOf(e, t, 0, t.size(), f, onlyTrue);
  return v ? QVariant(qlonglong(*v ? 1 : 0)) : QVariant();
}

// Whether an operand that short-circuit may leave unread could run something
// or fail: a call or an element (f(x), c(i)), a sequence, a division, a
// cursor's attribute, a function of the unit named alone or a package's item.
// Tokens before the first AND or OR belong to the first operand, read always.
bool OraPlsql::skippedMayAct(const SqlTokens& t, Frame& f) {
  size_t k = 0;
  while (k < t.size() && !t[k].isWord("AND") && !t[k].isWord("OR")) ++k;
  for (; k < t.size(); ++k) {
    const SqlToken& x = t[k];
    if (x.isOp("/") || x.isOp("%") || x.isWord("NEXTVAL")) return true;
    if (x.kind != SqlToken::Ident || (k > 0 && t[k - 1].kind == SqlToken::Dot)) continue;
    if (t[k + 1].kind == SqlToken::LParen || f.findSubprogram(x.name())) return true;
    if (t[k + 1].kind == SqlToken::Dot && !f.find(x.name())) return true;
  }
  return false;
}

// onlyTrue: whether the value is TRUE is all that is asked (NULL may read as FALSE).
std::optional<bool> OraPlsql::truthOf(const Expr& e, const SqlTokens& t, size_t a, size_t b, Frame& f, bool onlyTrue) {
  if (StackRoomLeft() < kStackReserve) throw EOraError(6550, QStringLiteral("PLS-00999: expression nested too deeply"));
  Unwrap(t, a, b);
  // The operands between the joins, read left to right: the one value that
  // decides (TRUE for OR, FALSE for AND) ends the reading; otherwise NULL if
  // any operand was NULL, else the other value. An OR's operands need no more
  // than the OR (NULL and FALSE alike go on); under AND every operand's three
  // values count, as do NOT's.
  auto joined = [&](const std::vector<size_t>& joins, bool decides, bool operandsOnlyTrue) -> Truth {
    Truth result = !decides;
    size_t from = a;
    for (size_t k = 0; k <= joins.size(); ++k) {
      const size_t to = k < joins.size() ? joins[k] : b;
      const Truth v = truthOf(e, t, from, to, f, operandsOnlyTrue);
      if (v == Truth(decides)) return decides;
      if (!v) result = std::nullopt;
      from = to + 1;
    }
    return result;
  };
  if (const std::vector<size_t> ors = Joins(t, a, b, "OR"); !ors.empty()) return joined(ors, true, onlyTrue);
  if (const std::vector<size_t> ands = Joins(t, a, b, "AND"); !ands.empty()) return joined(ands, false, false);
  if (b - a >= 2 && t[a].isWord("NOT")) {
    const Truth v = truthOf(e, t, a + 1, b, f, false);
    return v ? Truth(!*v) : v;
  }
  if (a >= b) throw EOraError(6550, QStringLiteral("PLS-00103: Encountered the symbol \"%1\"").arg(a < t.size() ? t[a].text : QString()));
  if (b - a == 1 && (t[a].isWord("TRUE") || t[a].isWord("FALSE")) && !f.find(t[a].name())) return t[a].isWord("TRUE");
  const int from = t[a].pos, to = t[b - 1].pos + t[b - 1].len;
  const Expr operand{e.text.mid(from, to - from), e.at, {}};
  // The IF's form reads the operand once, with no call run ahead.
  if (onlyTrue) return condition(operand, f);
  const QVariant v = evaluate(operand, f);
  if (v.isNull()) return std::nullopt;
  return v.toInt() == 1;
}

}  // namespace oradb
