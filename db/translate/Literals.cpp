// Literals read as the server reads them: strings compared with dates, and LIKE's ESCAPE.
#include "db/translate/Literals.h"

#include "db/translate/Operands.h"

#include "db/OraFormat.h"

#include <map>

namespace oradb::translate {
namespace {

class LiteralPass : TranslatePass {
public:
  using TranslatePass::TranslatePass;

  // A string literal compared with a value, written in the session's date
  // format, is read as a date when the value is a date (the server converts
  // the text to the other side's type), whatever expression yields the value:
  // a column, date arithmetic, TRUNC(...), NVL(...), the other side of
  // BETWEEN or of IN (...). 'lit' → ORA_DATE_TEXT(expression, 'lit').
  Toks dateLiterals(const Toks& v) {
    const int n = int(v.size());
    std::map<int, std::pair<int, int>> wrap;  // literal index → expression range
    auto before = [&](int j) -> std::pair<int, int> {  // the side ending at j
      const int s = j >= 0 ? sideStart(v, j) : -1;
      return s >= 0 ? std::pair{s, j + 1} : std::pair{-1, -1};
    };
    for (int i = 0; i < n; ++i) {
      if (v[i].kind != K::String) continue;
      const QString inner = v[i].text.mid(1, v[i].text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
      QDateTime dt;
      if (IsoToDateTime(inner, dt) && inner.size() >= 19) continue;  // already the engine's form
      try {
        ParseOraDate(inner, FOptions.dateFormat);
      } catch (const EOraError&) {
        continue;
      }
      // The literal must be a whole side, not an operand inside one ('01-DEC-80' + 30 is a number).
      const bool endsSide = i + 1 == n || v[i + 1].kind == K::RParen || sideStop(v[i + 1]);
      const bool startsSide = i == 0 || v[i - 1].kind == K::LParen || sideStop(v[i - 1]);
      std::pair<int, int> side{-1, -1};
      if (!endsSide || !startsSide) continue;
      if (i >= 2 && comparison(v[i - 1])) side = before(i - 2);
      else if (i + 2 < n && comparison(v[i + 1])) {
        const int e = sideEnd(v, i + 2);
        if (e >= 0) side = {i + 2, e};
      } else if (i >= 2 && v[i - 1].word("BETWEEN")) side = before(v[i - 2].word("NOT") ? i - 3 : i - 2);
      else if (i >= 4 && v[i - 1].word("AND") && v[i - 2].kind == K::String && v[i - 3].word("BETWEEN"))
        side = before(v[i - 4].word("NOT") ? i - 5 : i - 4);
      else if (i >= 1 && (v[i - 1].kind == K::LParen || v[i - 1].kind == K::Comma) && i + 1 < n &&
               (v[i + 1].kind == K::Comma || v[i + 1].kind == K::RParen)) {
        // An item of "x [NOT] IN (list)".
        int open = i - 1;
        while (open >= 0 && v[open].kind != K::LParen) {
          if (v[open].kind == K::RParen) open = matchBackward(v, open, 0);
          --open;
        }
        if (open >= 1 && v[open - 1].word("IN") && !v[open + 1].word("SELECT"))
          side = before(open >= 2 && v[open - 2].word("NOT") ? open - 3 : open - 2);
      }
      if (side.first >= 0 && repeatable(v, side.first, side.second)) wrap[i] = side;
    }
    if (wrap.empty()) return v;
    Toks out;
    for (int i = 0; i < n; ++i) {
      auto it = wrap.find(i);
      if (it == wrap.end()) {
        out.push_back(v[i]);
        continue;
      }
      const OTok& o = v[i];
      out.push_back(make(K::Ident, QStringLiteral("ORA_DATE_TEXT"), o));
      out.push_back(make(K::LParen, QStringLiteral("("), o));
      out.insert(out.end(), v.begin() + it->second.first, v.begin() + it->second.second);
      out.push_back(make(K::Comma, QStringLiteral(","), o));
      out.push_back(o);
      out.push_back(make(K::RParen, QStringLiteral(")"), o));
    }
    return out;
  }

  // x op ANY|SOME|ALL (list or subquery). Lists become OR/AND chains; a
  // subquery's one column is named ORA$V and tested with [NOT] EXISTS.
  // x LIKE pattern ESCAPE e → ... ESCAPE ORA_LIKE_ESCAPE(e, pattern): the
  // server refuses an escape that is not one character (ORA-01425) and a
  // pattern where it is followed by anything but %, _ or itself (ORA-01424);
  // the engine would take the first or match nothing.
  static Toks likeEscapes(Toks v) {
    for (int i = 1; i + 1 < int(v.size()); ++i) {
      if (!v[i].word("ESCAPE") || v[i - 1].kind == K::Dot) continue;
      int k = i - 1;
      while (k >= 0 && !v[k].word("LIKE")) {
        if (v[k].kind == K::RParen) k = matchBackward(v, k, 0) - 1;
        else if (v[k].kind == K::LParen || v[k].kind == K::Comma || (sideStop(v[k]) && !v[k].op("||"))) k = -1;
        else --k;
      }
      const int e = sideEnd(v, i + 1);
      if (k < 0 || k + 1 >= i || e < 0) continue;
      const OTok& o = v[i];
      Toks r{make(K::Ident, QStringLiteral("ORA_LIKE_ESCAPE"), o), make(K::LParen, QStringLiteral("("), o)};
      r.insert(r.end(), v.begin() + i + 1, v.begin() + e);
      r.push_back(make(K::Comma, QStringLiteral(","), o));
      r.insert(r.end(), v.begin() + k + 1, v.begin() + i);
      r.push_back(make(K::RParen, QStringLiteral(")"), o));
      v.erase(v.begin() + i + 1, v.begin() + e);
      v.insert(v.begin() + i + 1, r.begin(), r.end());
      i += int(r.size());
    }
    return v;
  }
};

}  // namespace

Toks DateLiterals(TranslateState& state, const Toks& v) { return LiteralPass(state).dateLiterals(v); }

Toks LikeEscapes(Toks v) { return LiteralPass::likeEscapes(std::move(v)); }

}  // namespace oradb::translate
