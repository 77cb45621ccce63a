#pragma once
// The type pass's token road: where the operands of a comparison, BETWEEN,
// IN, LIKE and || and the parts of CAST, EXTRACT and TRIM run among a
// statement's significant tokens, found by the brackets and by the words that
// end an operand. The pass reads them so for a text the grammar does not
// read, and for a part its reading does not place (ExpressionPlaces).
#include "db/SqlTokens.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace oradb {

using TokenRange = std::pair<int, int>;  // token indexes [first, end)

// Whether the token is one of the comparison operators = <> != ^= < > <= >=.
bool IsComparisonOperator(const SqlToken& t);
// Whether the token is a name: a quoted name, or a word that is not reserved.
bool IsNameToken(const SqlTokens& v, int i);

class OperandTokens {
public:
  // `match`: each parenthesis's partner; `caseMatch`: each CASE's END and each
  // END's CASE (-1 where there is none). Both outlive the reader.
  OperandTokens(const SqlTokens& v, const std::vector<int>& match, const std::vector<int>& caseMatch)
      : v(v), match(match), caseMatch(caseMatch), n(int(v.size())) {}

  int caseEnd(int a) const;
  int caseStart(int e) const;
  // The items between the commas of [a, b) on its own bracket level.
  std::vector<TokenRange> splitCommas(int a, int b) const;
  // Where the left side of an operator whose left side ends before `end`
  // begins; -1 when it is not found.
  int leftSide(int end) const;
  // Where the right side of an operator that begins at b ends; -1 when it is not found.
  int rightSide(int b) const;

  // a op b with the operator at k (nullopt for op ANY / SOME / ALL, or sides not found).
  std::optional<std::array<TokenRange, 2>> comparison(int k) const;
  // a [NOT] BETWEEN b AND c with BETWEEN at k.
  std::optional<std::array<TokenRange, 3>> between(int k) const;
  // a [NOT] IN ( ... ) with IN at k: a, then each value of the list, or the
  // ( query ) with its parentheses.
  std::optional<std::vector<TokenRange>> in(int k) const;
  // a [NOT] LIKE ... with LIKE at k: a.
  std::optional<TokenRange> likeOperand(int k) const;
  // The operands either side of the || at k that are one atom (a literal, a
  // [q.]column, a call, a parenthesis) standing alone beside it; {-1, -1}
  // for a side where there is none.
  std::array<TokenRange, 2> concatenated(int k) const;
  // The parts of a call's special form, from its one argument [a, b): CAST's
  // value and type, EXTRACT's field and value, the text TRIM trims; nullopt
  // when the form's word is not there.
  std::optional<std::array<TokenRange, 2>> castParts(TokenRange argument) const;
  std::optional<std::array<TokenRange, 2>> extractParts(TokenRange argument) const;
  TokenRange trimmed(TokenRange argument) const;

private:
  bool word(int i, const char* w) const { return i >= 0 && i < n && v[i].isWord(w); }
  // The first token at or after `from` that is the word `w` on the level of
  // `from`, before `end`; -1 when there is none.
  int wordOnLevel(int from, int end, const char* w) const;

  const SqlTokens& v;
  const std::vector<int>& match;
  const std::vector<int>& caseMatch;
  const int n;
};

}  // namespace oradb
