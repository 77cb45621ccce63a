#pragma once
// The tokens that stand for a span of the statement's outline: a pass places
// its rewrite by a span only where the tokens still stand where the span says
// (the tokens an earlier pass wrote around a part count as the part's own).
// Both measure the one text this translation reads, in UTF-16 units: the
// outline is read from it, and the tokens' offsets point into it (when the
// session runs a text's literal-free form, that form is the text read, and
// its literal parameters are binds to both).
#include "db/translate/TranslateTokens.h"
#include "db/tree/StatementOutline.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace oradb::translate {

// Where the tokens that end at j and stand for span s begin; -1 when they do
// not (j does not end the span, the run does not begin where the span does,
// or its parentheses do not close within it).
int spanEndingAt(const Toks& v, int j, StatementOutline::Span s);
// Where the tokens that begin at k and stand for span s end (one past their
// last); -1 when they do not.
int spanStartingAt(const Toks& v, int k, StatementOutline::Span s);
// The same where an earlier pass may have rewritten the span's inside (an
// operator made the engine's call is written at its operator, not where the
// span begins): the tokens from k on that lie within s, their parentheses
// closed, among them the span's first and its last; -1 when they do not.
int spanRunFrom(const Toks& v, int k, StatementOutline::Span s);

// The runs of tokens that stand for outline spans wherever they stand now: a
// pass that moved a part elsewhere (a ROWNUM limit's row source into a
// subquery of its own) keeps its tokens' offsets, and one that copied it
// (a join's rows, a hierarchy's walk) leaves it standing twice.
class SpanRuns {
public:
  explicit SpanRuns(const Toks& v) : FV(v) {}
  // Each run [first, end) of the tokens standing for span s, in the order of
  // the tokens, none inside another (a conversion written around the part
  // is the run's own); none when an earlier pass rewrote the span.
  std::vector<std::pair<int, int>> Of(StatementOutline::Span s) const;

private:
  const Toks& FV;
  // The tokens by the offset they begin at, read when a span is first asked for.
  mutable std::unordered_map<int, std::vector<int>> FStarts;
  mutable bool FRead = false;
};

}  // namespace oradb::translate
