#pragma once
// The bind variables and pseudo-columns of a statement's outline found among
// a pass's tokens: the expression pass numbers a bind and answers a
// pseudo-column where the grammar read the word as one, and reads the
// word's neighbours only where the outline places nothing.
#include "db/translate/TranslateTokens.h"
#include "db/tree/StatementOutline.h"

#include <QString>

#include <unordered_map>

namespace oradb::translate {

class ValuePlaces {
public:
  // Null places nothing: every word is read from its tokens then. `text` is
  // the text the outline was read from.
  ValuePlaces(const StatementOutline* outline, const QString& text);

  // Whether the outline reads the token as a bind variable: it is the text's
  // own word where the outline's bind stands (not one an earlier pass wrote).
  bool Bind(const OTok& t) const;
  // The pseudo-column the outline reads the token as (its name in upper
  // case), empty when it places none there.
  QString PseudoColumn(const OTok& t) const;

private:
  bool Written(const OTok& t, int end) const;

  const QString& FText;
  std::unordered_map<int, int> FBinds;                                           // begin to end
  std::unordered_map<int, const StatementOutline::PseudoColumn*> FPseudoColumns;  // by the word's offset
};

}  // namespace oradb::translate
