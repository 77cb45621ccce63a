// Comparisons that the type pass found to need the server's collation
// (CHAR blank-padding and the like) get it.
#include "db/translate/Collations.h"

#include "db/translate/Operands.h"

#include <QHash>

#include <algorithm>

namespace oradb::translate {
namespace {

class CollationPass : TranslatePass {
public:
  using TranslatePass::TranslatePass;

  // Comparisons whose padding the sides' types decide: the left side gets an
  // explicit collation, which the engine prefers over a CHAR column's RTRIM.
  Toks collations(const Toks& v) const {
    QHash<int, bool> padded;
    for (const auto& c : FTypes.compares) padded.insert(c.at, c.padded);
    Toks r;
    r.reserve(v.size() + 2 * padded.size());
    for (const OTok& t : v) {
      if (t.kind == K::Op && padded.contains(t.src) &&
          (t.text == u"=" || t.text == u"<>" || t.text == u"!=" || t.text == u"^=" || t.text == u"<" || t.text == u">" ||
           t.text == u"<=" || t.text == u">=")) {
        r.push_back(word("COLLATE", t));
        r.push_back(make(K::Ident, padded.value(t.src) ? QStringLiteral("RTRIM") : QStringLiteral("BINARY"), t));
      }
      r.push_back(t);
    }
    return inListCollations(r);
  }

  // x [NOT] IN (list) whose elements decide the padding: one padding for all
  // goes on x; elements of different paddings make the list a chain of "="
  // (x evaluated once per element, so not when it takes a sequence value).
  Toks inListCollations(Toks v) const {
    if (FTypes.inLists.empty()) return v;
    QHash<int, const TypeConversions::InList*> lists;
    for (const auto& l : FTypes.inLists) lists.insert(l.at, &l);
    using P = TypeConversions::InList;
    auto collation = [](P::Padding p) { return p == P::Padded ? QStringLiteral("RTRIM") : QStringLiteral("BINARY"); };
    for (int j = int(v.size()) - 1; j > 0; --j) {
      if (!v[j].word("IN") || !lists.contains(v[j].src) || j + 1 >= int(v.size()) || v[j + 1].kind != K::LParen) continue;
      const P& list = *lists.value(v[j].src);
      const int n = int(v.size());
      const int close = matchForward(v, j + 1, n);
      const bool subquery = v[j + 2].word("SELECT") || v[j + 2].word("WITH");
      const auto parts = subquery ? std::vector<std::pair<int, int>>{{j + 1, close + 1}} : splitCommas(v, j + 2, close);
      const int opStart = v[j - 1].word("NOT") ? j - 1 : j;
      const int s = sideStart(v, opStart - 1);
      if (close < 0 || parts.size() != list.elements.size() || s < 0) continue;
      const OTok& o = v[j];
      const bool uniform = std::all_of(list.elements.begin(), list.elements.end(), [&](P::Padding p) { return p == list.elements[0]; });
      if (uniform) {
        v.insert(v.begin() + opStart, {word("COLLATE", o), make(K::Ident, collation(list.elements[0]), o)});
        continue;
      }
      if (!repeatable(v, s, opStart)) continue;
      const Toks x(v.begin() + s, v.begin() + opStart);
      Toks chain;
      if (opStart < j) chain.push_back(word("NOT", o));
      chain.push_back(make(K::LParen, QStringLiteral("("), o));
      for (size_t e = 0; e < parts.size(); ++e) {
        if (e) chain.push_back(word("OR", o));
        append(chain, x);
        if (list.elements[e] != P::Default) chain.insert(chain.end(), {word("COLLATE", o), make(K::Ident, collation(list.elements[e]), o)});
        chain.push_back(make(K::Op, QStringLiteral("="), o));
        chain.insert(chain.end(), v.begin() + parts[e].first, v.begin() + parts[e].second);
      }
      chain.push_back(make(K::RParen, QStringLiteral(")"), o));
      v.erase(v.begin() + s, v.begin() + close + 1);
      v.insert(v.begin() + s, chain.begin(), chain.end());
      j = s;
    }
    return v;
  }
};

}  // namespace

Toks Collations(TranslateState& state, const Toks& v) { return CollationPass(state).collations(v); }

}  // namespace oradb::translate
