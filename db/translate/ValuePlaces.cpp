// The bind variables and pseudo-columns of a statement's outline found among a pass's tokens.
#include "db/translate/ValuePlaces.h"

namespace oradb::translate {

ValuePlaces::ValuePlaces(const StatementOutline* outline, const QString& text) : FText(text) {
  if (!outline) return;
  for (const StatementOutline::Span& s : outline->binds) FBinds.emplace(s.first, s.second);
  for (const StatementOutline::PseudoColumn& p : outline->pseudoColumns) FPseudoColumns.emplace(p.span.first, &p);
}

// The token is the text's word over [t.src, end): an earlier pass keeps a
// word's offsets on the tokens it writes in its place, which read otherwise.
bool ValuePlaces::Written(const OTok& t, int end) const {
  return t.srcEnd == end && end <= FText.size() &&
         QStringView(FText).mid(t.src, end - t.src).compare(t.text, Qt::CaseInsensitive) == 0;
}

bool ValuePlaces::Bind(const OTok& t) const {
  const auto it = t.kind == K::Bind ? FBinds.find(t.src) : FBinds.end();
  return it != FBinds.end() && Written(t, it->second);
}

QString ValuePlaces::PseudoColumn(const OTok& t) const {
  const auto it = t.kind == K::Ident ? FPseudoColumns.find(t.src) : FPseudoColumns.end();
  if (it == FPseudoColumns.end() || !Written(t, it->second->span.second)) return {};
  return it->second->names.front();
}

}  // namespace oradb::translate
