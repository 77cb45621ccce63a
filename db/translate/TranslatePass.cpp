// What the translation passes share while one statement is translated.
#include "db/translate/TranslatePass.h"

#include "tidewell/SyntaxView.h"

#include <algorithm>

namespace oradb::translate {
namespace {

// CREATE [GLOBAL | PRIVATE TEMPORARY] TABLE or ALTER TABLE: the grammar reads a
// table's definition whole, its columns' DEFAULTs, CHECK conditions and
// virtual columns as expressions and the query of CREATE TABLE ... AS as a
// query, so the outline holds all of it.
bool DefinesTable(const Toks& v) {
  size_t k = 1;
  if (k + 1 < v.size() && (v[k].word("GLOBAL") || v[k].word("PRIVATE")) && v[k + 1].word("TEMPORARY")) k += 2;
  if (v.empty() || k >= v.size() || !v[k].word("TABLE")) return false;
  return v[0].word("CREATE") || (k == 1 && v[0].word("ALTER"));
}

}  // namespace

const StatementOutline* TranslateState::Outline(bool always) const {
  if (!FOutlineRead) {
    const QString head = text.trimmed().left(6);
    if (always || text.contains(QLatin1String("ROWNUM"), Qt::CaseInsensitive) ||
        head.compare(u"UPDATE", Qt::CaseInsensitive) == 0 || head.compare(u"DELETE", Qt::CaseInsensitive) == 0) {
      FOutlineRead = true;
      std::optional<tidewell::SyntaxNode> view;
      std::optional<tidewell::SyntaxError> refusal;
      FOutline = OutlineFromTree(text, &view, &refusal);
      if (view) FView = std::make_shared<const tidewell::SyntaxNode>(std::move(*view));
      if (refusal) FRefusal = std::make_shared<const tidewell::SyntaxError>(*refusal);
    }
  }
  return FOutline ? &*FOutline : nullptr;
}

const tidewell::SyntaxNode* TranslateState::View() const {
  Outline(true);
  return FView.get();
}

const StatementOutline* TranslateState::WholeOutline(const Toks& v) const {
  const StatementOutline* o = Outline();
  int first = 0;
  while (first < int(v.size()) && v[first].kind == K::LParen) ++first;
  if (!o || first >= int(v.size())) return nullptr;
  const OTok& head = v[first];
  // A view's text is its query behind CREATE ... VIEW name [( columns )] AS.
  const bool view = first == 0 && head.word("CREATE") &&
                    std::any_of(v.begin() + 1, v.begin() + std::min<ptrdiff_t>(6, ptrdiff_t(v.size())), [](const OTok& t) { return t.word("VIEW"); });
  const bool query = head.word("SELECT") || head.word("WITH") || view;
  const bool table = first == 0 && DefinesTable(v);
  if (query ? o->queries.empty() : !table && !((head.word("INSERT") || head.word("UPDATE") || head.word("DELETE")) && o->write)) return nullptr;
  for (const OTok& t : v) {
    if (!t.word("SELECT") || t.srcEnd - t.src != 6 || text.mid(t.src, 6).compare(u"SELECT", Qt::CaseInsensitive) != 0) continue;
    if (std::none_of(o->queries.begin(), o->queries.end(), [&](const StatementOutline::Query& q) { return q.select == t.src; }))
      return nullptr;
  }
  return o;
}

}  // namespace oradb::translate
