#include "db/SqlLimits.h"

#include "db/OraError.h"
#include "db/SqlWords.h"

#include <algorithm>
#include <atomic>
#include <vector>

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

// The heights of a text's expressions, read word by word with the levels its
// brackets and CASE open: each arithmetic operator (or sign) nests a call
// around the ones before it, a run of AND or OR stands as high as it is
// written (a BETWEEN's AND counts as one of a run), and a
// closed level stands one higher than its own highest part inside the part
// it is written in. A text whose height or run of || passes the bounds is
// refused at the word that passes them.
class ExpressionHeights {
public:
  explicit ExpressionHeights(const WordText& t) : t(t) {}

  void open() { levels.push_back(Level{}); }
  void close(int i) {
    if (levels.size() < 2) return;
    const int h = levels.back().height() + 1;
    levels.pop_back();
    levels.back().inner = std::max(levels.back().inner, h);
    check(i);
  }
  // Any word but a bracket, CASE or END.
  void word(int i) {
    Level& l = levels.back();
    if (t.IsWord(i, "AND")) {
      l.endPart();
      ++l.ands;
    } else if (t.IsWord(i, "OR")) {  // AND binds tighter: the run of AND before it ends
      l.endPart();
      l.andBest = std::max(l.andBest, l.ands);
      l.ands = 0;
      ++l.ors;
    } else if (endsPart(i)) {
      l.endPart();
      if (endsCondition(i)) l.ors = l.ands = l.andBest = 0;
    } else if (t.IsSymbol(i, "||")) {
      if (!l.inRun) ++l.ops;  // a run of || is one call
      l.inRun = true;
      ++l.concats;
    } else if (t.IsSymbol(i, "+") || t.IsSymbol(i, "-") || t.IsSymbol(i, "*") || t.IsSymbol(i, "/")) {
      ++l.ops;
      l.inRun = false;
    } else {
      return;
    }
    check(i);
  }
  // Levels a text leaves open count as closed at its end.
  void finish() {
    while (levels.size() > 1) close(t.Count() - 1);
  }

private:
  // One open level (the text, a bracket or a CASE): the part of an expression
  // being read (since the last comma, comparison or clause word), its
  // operators and runs of || so far, the highest level closed within it, and
  // the highest part before it.
  // A condition's runs of OR, and of AND within them, stand on its parts.
  struct Level {
    int ops = 0, concats = 0, inner = 0, best = 0, ors = 0, ands = 0, andBest = 0;
    bool inRun = false;
    int height() const { return std::max(best, ops + inner) + LogicRunHeight(ors) + LogicRunHeight(std::max(andBest, ands)); }
    void endPart() {
      best = std::max(best, ops + inner);
      ops = concats = inner = 0;
      inRun = false;
    }
  };

  // Whether word i ends the part of an expression before it: a comma, a
  // comparison or a word that no operand holds.
  bool endsPart(int i) const {
    for (const char* s : {",", ";", "=", "<", ">", "<=", ">=", "<>", "!=", "^=", "~=", ":="})
      if (t.IsSymbol(i, s)) return true;
    for (const char* w : {"AND", "OR", "NOT", "WHEN", "THEN", "ELSE", "SELECT", "FROM", "WHERE", "HAVING", "BY", "ON", "SET",
                          "VALUES", "INTO", "UNION", "INTERSECT", "MINUS", "EXCEPT", "RETURNING", "LIKE", "BETWEEN", "IN", "IS"})
      if (t.IsWord(i, w)) return true;
    return false;
  }

  // Whether word i ends a condition, its run of AND and OR with it.
  bool endsCondition(int i) const {
    for (const char* s : {",", ";"})
      if (t.IsSymbol(i, s)) return true;
    for (const char* w : {"WHEN", "THEN", "ELSE", "SELECT", "FROM", "WHERE", "HAVING", "BY", "ON", "SET", "VALUES", "INTO", "UNION",
                          "INTERSECT", "MINUS", "EXCEPT", "RETURNING", "LOOP"})
      if (t.IsWord(i, w)) return true;
    return false;
  }

  void check(int i) const {
    if (levels.back().height() + int(levels.size()) > kMaxExpressionHeight)
      throw EOraError(oraNestingTooDeep, QStringLiteral("unimplemented feature: expressions more than %1 operators or levels high")
                                             .arg(kMaxExpressionHeight), t.Begin(i));
    if (levels.back().concats > kMaxConcatRun)
      throw EOraError(oraNestingTooDeep, QStringLiteral("unimplemented feature: more than %1 operators || in one expression")
                                             .arg(kMaxConcatRun), t.Begin(i));
  }

  const WordText& t;
  std::vector<Level> levels{Level{}};
};

}  // namespace

void CheckNesting(const WordText& t) {
  int parens = 0, cases = 0;
  ExpressionHeights heights(t);
  for (int i = 0; i < t.Count(); ++i) {
    if (t.IsSymbol(i, "(")) {
      ++parens;
      heights.open();
    } else if (t.IsSymbol(i, ")")) {
      if (parens > 0) heights.close(i);
      parens = std::max(0, parens - 1);
    } else if (t.IsWord(i, "CASE")) {
      ++cases;
      heights.open();
    } else if (t.IsWord(i, "END") && cases > 0) {
      --cases;
      heights.close(i);
      if (t.IsWord(i + 1, "CASE")) {  // PL/SQL's END CASE closes one CASE, not two
        ++i;
        continue;
      }
    } else {
      heights.word(i);
      continue;
    }
    if (parens + cases > kMaxNesting)
      throw EOraError(oraNestingTooDeep, QStringLiteral("unimplemented feature: expressions, subqueries or CASE nested deeper than %1 levels")
                                             .arg(kMaxNesting), t.Begin(i));
  }
  heights.finish();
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

int LogicRunHeight(int operators) {
  if (operators < kLongLogicRun) return operators;
  // The first and the last operator, around the bracket of the operands
  // between them; each bracket one level and its operands side by side.
  int height = 2, operands = operators - 1;
  while (operands > kLogicRunFanOut) {
    height += kLogicRunFanOut;
    operands = (operands + kLogicRunFanOut - 1) / kLogicRunFanOut;
  }
  return height + operands;
}

long long HierarchyLevelLimit() { return hierarchyLevels.load(std::memory_order_relaxed); }

void SetHierarchyLevelLimit(long long levels) { hierarchyLevels.store(std::max(1LL, levels), std::memory_order_relaxed); }

void CheckHierarchyLevel(long long level) {
  if (level >= HierarchyLevelLimit()) throw EOraError(30009, QStringLiteral("Not enough memory for CONNECT BY operation"));
}

}  // namespace oradb
