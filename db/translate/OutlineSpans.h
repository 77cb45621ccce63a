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

}  // namespace oradb::translate
