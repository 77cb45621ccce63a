// Comparisons that the type pass found to need the server's collation
// (CHAR blank-padding and the like) get it.
#include "db/translate/Collations.h"

#include "db/translate/Operands.h"
#include "db/translate/OutlineSpans.h"

#include <QHash>

#include <algorithm>
#include <optional>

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
  // x and the elements are placed by the outline's IN; by the tokens for a
  // text the grammar does not read or an IN whose tokens an earlier pass moved.
  Toks inListCollations(Toks v) const {
    if (FTypes.inLists.empty()) return v;
    const StatementOutline* outline = wholeOutline(v);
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
      const int opStart = v[j - 1].word("NOT") ? j - 1 : j;
      std::optional<Placed> at = outline ? placedIn(v, j, opStart, close, subquery, *outline) : std::nullopt;
      if (!at) at = Placed{sideStart(v, opStart - 1), subquery ? Ranges{{j + 1, close + 1}} : splitCommas(v, j + 2, close)};
      const auto& [s, parts] = *at;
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

private:
  using Ranges = std::vector<std::pair<int, int>>;
  // Where x starts, and the tokens of each element (of the query in its
  // parentheses for IN over a query).
  struct Placed {
    int start;
    Ranges parts;
  };

  // The IN at j by the outline: nullopt when no IN of the outline is there,
  // or its tokens do not stand where its spans say.
  static std::optional<Placed> placedIn(const Toks& v, int j, int opStart, int close, bool subquery, const StatementOutline& outline) {
    const StatementOutline::Compared* in = nullptr;
    for (const StatementOutline::Compared& c : outline.compared) {
      if (c.kind != StatementOutline::Compared::In || c.operands[0].second > v[opStart].src || v[j].src >= c.span.second ||
          (c.operands.size() > 1 && v[j].srcEnd > c.operands[1].first))
        continue;
      if (!in || c.span.second - c.span.first < in->span.second - in->span.first) in = &c;
    }
    if (!in || close < 0 || subquery != (in->operands.size() == 1)) return std::nullopt;
    Placed p{spanEndingAt(v, opStart - 1, in->operands[0]), {}};
    if (p.start < 0) return std::nullopt;
    if (subquery) {
      p.parts.push_back({j + 1, close + 1});
      return p;
    }
    int k = j + 2;
    for (size_t e = 1; e < in->operands.size(); ++e) {
      if (e > 1 && (k >= close || v[k++].kind != K::Comma)) return std::nullopt;
      const int end = spanStartingAt(v, k, in->operands[e]);
      if (end < 0 || end > close) return std::nullopt;
      p.parts.push_back({k, end});
      k = end;
    }
    if (k != close) return std::nullopt;
    return p;
  }
};

}  // namespace

Toks Collations(TranslateState& state, const Toks& v) { return CollationPass(state).collations(v); }

}  // namespace oradb::translate
