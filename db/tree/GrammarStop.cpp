/*
 * Picks one error from what the parser could still have accepted where it stopped; several of
 * these can hold at once, so the order of the tests decides which number is thrown.
 */
#include "db/tree/GrammarStop.h"

#include "db/OraError.h"
#include "tidewell/SyntaxView.h"

#include <algorithm>

namespace oradb {
namespace {

bool Due(const tidewell::SyntaxError& stop, const char16_t* keyword) {
  return std::find(stop.keywordsDue.begin(), stop.keywordsDue.end(), keyword) != stop.keywordsDue.end();
}

}  // namespace

void ThrowGrammarStop(const tidewell::SyntaxError& stop, int textLength) {
  // With the text run out there is no token to point at, so the position is one past the last
  // character.
  const int at = stop.textRanOut ? textLength : stop.at.begin;
  if (stop.endDue) throw EOraError(oraNotProperlyEnded, QStringLiteral("SQL command not properly ended"), at);
  if (stop.expressionDue) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), at);
  if (stop.rightParenthesisDue) throw EOraError(907, QStringLiteral("missing right parenthesis"), at);
  if (Due(stop, u"INTO")) throw EOraError(925, QStringLiteral("missing INTO keyword"), at);
  if (stop.keywordsDue.size() == 1 && Due(stop, u"BY")) throw EOraError(924, QStringLiteral("missing BY keyword"), at);
  // Only keywords could have followed, and none that goes on with an expression: one is missing.
  const bool expressionGoesOn = Due(stop, u"AND") || Due(stop, u"IS");
  if (!stop.nameDue && !expressionGoesOn && !stop.keywordsDue.empty()) throw EOraError(905, QStringLiteral("missing keyword"), at);
  // If AND was due and a 20-unit text ran out, this gives ORA-00936 at 20; stopped at a token
  // instead, ORA-00900 there.
  if (stop.textRanOut) throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), at);
  throw EOraError(oraInvalidSql, QStringLiteral("invalid SQL statement"), at);
}

}  // namespace oradb
