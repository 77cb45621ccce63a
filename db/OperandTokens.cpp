// The type pass's token road: operands found by brackets and stop words.
#include "db/OperandTokens.h"

#include "db/ReservedWords.h"

namespace oradb {
namespace {

using K = SqlToken::Kind;

bool anyWord(const SqlToken& t, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (t.isWord(w)) return true;
  return false;
}

// The words and signs before which a left side cannot reach back.
bool leftStop(const SqlToken& t) {
  // Going left, a closed parenthesis is jumped from its right end, so an opening one met here
  // encloses the operand. Arithmetic signs and || are not stops: in a + b = c the left side is all
  // of a + b.
  if (t.kind == K::Comma || t.kind == K::LParen || IsComparisonOperator(t)) return true;
  return anyWord(t, {"AND", "OR", "NOT", "WHERE", "ON", "WHEN", "HAVING", "THEN", "ELSE", "SELECT", "SET", "BY", "WITH", "IS",
                     "LIKE", "IN", "BETWEEN", "RETURN"});
}

// The words and signs where a right side ends.
bool rightStop(const SqlToken& t) {
  // An END, WHEN, THEN or ELSE met here belongs to an enclosing CASE, because rightSide jumps over
  // a CASE inside the operand.
  if (t.kind == K::Comma || t.kind == K::RParen || t.kind == K::Semicolon || IsComparisonOperator(t)) return true;
  return anyWord(t, {"AND", "OR", "THEN", "ELSE", "END", "WHEN", "ORDER", "GROUP", "HAVING", "CONNECT", "START", "UNION",
                     "INTERSECT", "MINUS", "EXCEPT", "FETCH", "OFFSET", "FOR", "RETURNING", "INTO", "WHERE", "IS", "LIKE",
                     "IN", "BETWEEN", "NOT", "ESCAPE"});
}

}  // namespace

bool IsComparisonOperator(const SqlToken& t) {
  if (t.kind != K::Op) return false;
  for (const char* o : {"=", "<>", "!=", "^=", "<", ">", "<=", ">="})
    if (t.text == QLatin1String(o)) return true;
  return false;
}

bool IsNameToken(const SqlTokens& v, int i) {
  // The range test comes first, so callers may ask about the neighbour of the first or last token.
  return i >= 0 && i < int(v.size()) && (v[i].kind == K::QuotedIdent || (v[i].kind == K::Ident && !IsReservedWord(v[i].name())));
}

int OperandTokens::caseEnd(int a) const { return a >= 0 && a < n && v[a].isWord("CASE") ? caseMatch[size_t(a)] : -1; }
// caseMatch holds partners in both directions; the word test keeps this from answering for a CASE.
int OperandTokens::caseStart(int e) const { return e >= 0 && e < n && v[e].isWord("END") ? caseMatch[size_t(e)] : -1; }

std::vector<TokenRange> OperandTokens::splitCommas(int a, int b) const {
  std::vector<TokenRange> r;
  int s = a;
  for (int k = a; k < b; ++k) {
    // Landing on the closing parenthesis lets ++k step past it, so commas inside a nested call
    // split nothing.
    if (v[k].kind == K::LParen) k = match[size_t(k)];
    else if (v[k].kind == K::Comma) r.push_back({s, k}), s = k + 1;
  }
  // The last item has no comma after it. For 1, 2 at [3, 6) the ranges are {3, 4} and {5, 6}; an
  // empty argument list gives no range at all.
  if (b > a) r.push_back({s, b});
  return r;
}

// Walks back to the nearest stop. In WHERE a + f(b) = 1 with = at 7, it jumps from ) at 6 to ( at
// 4, stops at WHERE at 0 and returns 1.
int OperandTokens::leftSide(int end) const {
  int a = end - 1;
  for (; a >= 0; --a) {
    if (v[a].kind == K::RParen) a = match[size_t(a)];
    else if (v[a].isWord("END")) a = caseStart(a);
    else if (leftStop(v[a])) break;
    // A negative index here means a jump found no partner. Testing before --a keeps that apart
    // from reaching the start of the text, which returns 0.
    if (a < 0) return -1;
  }
  return a + 1;
}

int OperandTokens::rightSide(int b) const {
  for (; b < n; ++b) {
    if (v[b].kind == K::LParen) b = match[size_t(b)];
    else if (v[b].isWord("CASE")) b = caseEnd(b);
    else if (rightStop(v[b])) break;
    if (b < 0) return -1;
  }
  return b;
}

int OperandTokens::wordOnLevel(int from, int end, const char* w) const {
  for (int k = from; k < end; ++k) {
    if (v[k].kind == K::LParen) k = match[size_t(k)];
    else if (v[k].isWord("CASE")) k = caseEnd(k);
    else if (v[k].isWord(w)) return k;
    if (k < 0) return -1;
  }
  return -1;
}

std::optional<std::array<TokenRange, 2>> OperandTokens::comparison(int k) const {
  const int a = leftSide(k);
  // ANY, SOME and ALL compare with a set, so there is no single right operand to pair with the
  // left.
  if (a < 0 || word(k + 1, "ANY") || word(k + 1, "SOME") || word(k + 1, "ALL")) return std::nullopt;
  const int b = rightSide(k + 1);
  if (b < 0) return std::nullopt;
  return std::array<TokenRange, 2>{TokenRange{a, k}, TokenRange{k + 1, b}};
}

std::optional<std::array<TokenRange, 3>> OperandTokens::between(int k) const {
  // NOT is itself a left stop; unless it is stepped over, the left side would come out empty.
  const int leftEnd = word(k - 1, "NOT") ? k - 1 : k;
  const int a = leftSide(leftEnd);
  if (a < 0 || a >= leftEnd) return std::nullopt;
  // The first AND on this level belongs to BETWEEN, the next ends the upper bound: x BETWEEN 1 AND
  // 5 AND y gives {0, 1}, {2, 3}, {4, 5}.
  const int and_ = wordOnLevel(k + 1, n, "AND");
  if (and_ < 0) return std::nullopt;
  const int e = rightSide(and_ + 1);
  if (e < 0 || and_ == k + 1 || e == and_ + 1) return std::nullopt;
  return std::array<TokenRange, 3>{TokenRange{a, leftEnd}, TokenRange{k + 1, and_}, TokenRange{and_ + 1, e}};
}

std::optional<std::vector<TokenRange>> OperandTokens::in(int k) const {
  const int leftEnd = word(k - 1, "NOT") ? k - 1 : k;
  const int a = leftSide(leftEnd);
  if (a < 0 || a >= leftEnd || k + 1 >= n || v[k + 1].kind != K::LParen || match[size_t(k + 1)] < 0) return std::nullopt;
  std::vector<TokenRange> parts{{a, leftEnd}};
  // A subquery has no listed values, so the left side is returned alone.
  if (word(k + 2, "SELECT") || word(k + 2, "WITH")) return parts;
  for (const TokenRange& r : splitCommas(k + 2, match[size_t(k + 1)])) parts.push_back(r);
  return parts;
}

std::optional<TokenRange> OperandTokens::likeOperand(int k) const {
  const int e = word(k - 1, "NOT") ? k - 1 : k;
  const int a = leftSide(e);
  if (a < 0) return std::nullopt;
  return TokenRange{a, e};
}

std::array<TokenRange, 2> OperandTokens::concatenated(int k) const {
  std::array<TokenRange, 2> sides{TokenRange{-1, -1}, TokenRange{-1, -1}};
  // Left: the atom ending at k - 1, unless a dot, *, / or a sign before it takes it into more.
  int a = k - 1;
  if (a >= 0 && v[a].kind == K::RParen) {
    a = match[size_t(a)];
    // A name before the parenthesis makes it a call, and the name belongs to the operand.
    if (IsNameToken(v, a - 1)) --a;
  } else if (IsNameToken(v, a) && v[a - 1].kind == K::Dot && IsNameToken(v, a - 2)) {
    a -= 2;
  }
  if (a >= 0 && a < k &&
      !(a > 0 && (v[a - 1].kind == K::Dot || v[a - 1].isOp("*") || v[a - 1].isOp("/") || v[a - 1].isOp("+") || v[a - 1].isOp("-"))))
    sides[0] = {a, k};
  // Right: the atom starting at k + 1, unless a dot, a parenthesis, * or / after it takes it into more.
  int e = k + 1;
  if (IsNameToken(v, e) && e + 1 < n && v[e + 1].kind == K::LParen) e = match[size_t(e + 1)] + 1;
  else if (e < n && v[e].kind == K::LParen) e = match[size_t(e)] + 1;
  else if (IsNameToken(v, e) && v[e + 1].kind == K::Dot && IsNameToken(v, e + 2)) e += 3;
  else ++e;
  // A + or - after the atom does not disqualify it: they rank with || and group from the left, so
  // a || b + 1 still joins a and b.
  const bool more = e < n && (v[e].kind == K::Dot || v[e].kind == K::LParen || v[e].isOp("*") || v[e].isOp("/") || v[e].isWord("OVER"));
  // An unmatched parenthesis leaves e at 0 and a || at the very end leaves it at n + 1; both fail
  // here and the side stays {-1, -1}.
  if (k + 1 < e && e <= n && !more) sides[1] = {k + 1, e};
  return sides;
}

std::optional<std::array<TokenRange, 2>> OperandTokens::castParts(TokenRange argument) const {
  int as = -1;  // the last AS on the argument's level
  for (int k = argument.first; k < argument.second; ++k) {
    if (v[k].kind == K::LParen) k = match[size_t(k)];
    else if (word(k, "AS")) as = k;
    if (k < 0) return std::nullopt;
  }
  // Rejects a missing AS as well as an empty value or type.
  if (as <= argument.first || as + 1 >= argument.second) return std::nullopt;
  return std::array<TokenRange, 2>{TokenRange{argument.first, as}, TokenRange{as + 1, argument.second}};
}

std::optional<std::array<TokenRange, 2>> OperandTokens::extractParts(TokenRange argument) const {
  // Needs at least three tokens, with the field being exactly one: YEAR FROM d at [4, 7) gives {4,
  // 5} and {6, 7}.
  if (argument.first + 2 >= argument.second || !word(argument.first + 1, "FROM")) return std::nullopt;
  return std::array<TokenRange, 2>{TokenRange{argument.first, argument.first + 1}, TokenRange{argument.first + 2, argument.second}};
}

TokenRange OperandTokens::trimmed(TokenRange argument) const {
  for (int k = argument.first; k < argument.second; ++k) {
    // Jumping parentheses keeps the FROM of a nested EXTRACT or subquery from being taken for
    // TRIM's own.
    if (v[k].kind == K::LParen) k = match[size_t(k)];
    else if (v[k].isWord("FROM")) return {k + 1, argument.second};
    if (k < 0) break;
  }
  // Without a FROM the whole argument is the text to trim.
  return argument;
}

}  // namespace oradb
