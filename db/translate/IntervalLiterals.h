#pragma once
// INTERVAL literals for the first pass: where each one's fields are (from the
// grammar's reading, or from the tokens alone), and the engine's value of it
// with the server's checks of its text.
#include "db/SqlTokens.h"
#include "db/translate/TranslateTokens.h"
#include "db/tree/StatementOutline.h"

#include <optional>

namespace oradb::translate {

// INTERVAL '...' lead [(p [, s])] [TO trail [(s)]] with its word at token i
// and its text at i + 1: the fields' words (upper case; trail is lead when no
// TO is written), the leading precision and the index of its last token.
struct IntervalShape {
  QString lead, trail;
  int leadPrecision = 2;
  size_t last = 0;
};

// The shape the tokens alone give.
IntervalShape IntervalFromTokens(const SqlTokens& sig, size_t i);
// The shape of the grammar's literal `l` of `text`, when its word, text and
// fields stand on the tokens from i; nullopt otherwise.
std::optional<IntervalShape> IntervalFromOutline(const StatementOutline::IntervalLiteral& l, const QString& text,
                                                 const SqlTokens& sig, size_t i);
// The literal added to or taken from a date, as the engine's value appended
// to v: years and months the interval's text, days to seconds a number of
// days. An interval anywhere else is refused (ORA-03001), and a text that
// does not fit its fields gets the server's error (ORA-01867, ORA-01873, ...).
void AppendInterval(const IntervalShape& shape, const SqlTokens& sig, size_t i, Toks& v);

}  // namespace oradb::translate
