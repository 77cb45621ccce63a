// The server's column headings for a query's unnamed select items, placed
// by the outline's select items; by the tokens for a text the grammar does
// not read, or a select list whose tokens do not stand where its items do.
#include "db/translate/Headings.h"

#include "db/ReservedWords.h"
#include "db/SqlTranslator.h"
#include "db/translate/OutlineSpans.h"
#include "db/translate/ValuePlaces.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace oradb::translate {
namespace {

class HeadingPass : TranslatePass {
public:
  explicit HeadingPass(TranslateState& state) : TranslatePass(state), FValues(outline(), state.text) {}

  Toks headings(const Toks& v) {
    const int n = int(v.size());
    const StatementOutline* outline = this->outline();
    for (int i = 0; i < n; ++i) {
      if (!v[i].word("SELECT")) continue;
      int a = i + 1;
      if (a < n && (v[a].word("DISTINCT") || v[a].word("UNIQUE") || v[a].word("ALL"))) {
        if (v[a].word("UNIQUE")) distinctAt.insert(a);  // UNIQUE → DISTINCT
        ++a;
      }
      if (!(outline && placedItems(v, i, a, *outline))) scannedItems(v, a);
    }
    if (inserts.empty() && distinctAt.empty()) return v;
    Toks out;
    for (int i = 0; i <= n; ++i) {
      auto it = inserts.find(i);
      if (it != inserts.end()) {
        const OTok& o = v[i - 1];
        out.push_back(word("AS", o));
        out.push_back(make(K::QuotedIdent, u'"' + QString(it->second).replace(u'"', QStringLiteral("\"\"")) + u'"', o));
      }
      if (i < n) out.push_back(distinctAt.count(i) ? word("DISTINCT", v[i]) : v[i]);
    }
    return out;
  }

private:
  std::map<int, QString> inserts;  // insert AS "heading" before index
  std::set<int> distinctAt;        // UNIQUE → DISTINCT
  ValuePlaces FValues;             // the pseudo-columns, where the grammar read the statement

  // The heading the server gives an unnamed select item: its text without
  // blanks, upper-cased outside double quotes.
  QString headingOf(int from, int to) const { return ItemHeading(FText.mid(from, to - from)); }

  // The headings of the items of the query block whose SELECT is at i, its
  // items from the token at a on, by the outline's select items: false when
  // the outline has no such block or its items' tokens do not stand where
  // the items do.
  bool placedItems(const Toks& v, int i, int a, const StatementOutline& outline) {
    const auto q = std::find_if(outline.queries.begin(), outline.queries.end(),
                                [&](const StatementOutline::Query& b) { return b.select == v[i].src; });
    if (q == outline.queries.end() || q->items.empty()) return false;
    std::vector<std::pair<int, int>> ranges;
    int k = a;
    for (const StatementOutline::Query::Item& item : q->items) {
      if (!ranges.empty() && (k >= int(v.size()) || v[k++].kind != K::Comma)) return false;
      const int e = spanStartingAt(v, k, item.span);
      if (e < 0) return false;
      ranges.push_back({k, e});
      k = e;
    }
    if (k < int(v.size()) && v[k].kind == K::Comma) return false;
    for (size_t p = 0; p < ranges.size(); ++p)
      headItem(v, ranges[p].first, ranges[p].second, q->items[p].alias.first >= 0);
    return true;
  }

  // The same by the tokens: the items are the runs between commas outside
  // parentheses, up to FROM, INTO, a set operator or the closing parenthesis.
  void scannedItems(const Toks& v, int a) {
    const int n = int(v.size());
    int depth = 0, start = a, k = a;
    for (; k < n; ++k) {
      if (v[k].kind == K::LParen) ++depth;
      else if (v[k].kind == K::RParen) {
        if (depth == 0) break;
        --depth;
      } else if (depth == 0 && v[k].kind == K::Comma) headItem(v, start, k, std::nullopt), start = k + 1;
      else if (depth == 0 && (v[k].word("FROM") || v[k].word("INTO") || v[k].word("UNION") || v[k].word("MINUS") ||
                              v[k].word("INTERSECT") || v[k].word("EXCEPT")))
        break;
    }
    headItem(v, start, k, std::nullopt);
  }

  // The heading of the item [s, e) when it needs one: not for *, an alias or
  // a plain name (the engine heads those as the server does). `named` says
  // whether the item has an alias; nullopt: the tokens tell.
  void headItem(const Toks& v, int s, int e, std::optional<bool> named) {
    if (e <= s || named.value_or(false)) return;
    const OTok& last = v[e - 1];
    if (last.op("*")) return;
    bool plain = true;  // name(.name)*
    for (int j = s; j < e; ++j) {
      const bool nameTok = v[j].kind == K::Ident || v[j].quoted();
      if ((j - s) % 2 == 0 ? !(nameTok && (v[j].quoted() || !IsReservedWord(v[j].text))) : v[j].kind != K::Dot) {
        plain = false;
        break;
      }
    }
    // A lone pseudo-column becomes a call: it needs its heading too. The
    // outline tells the pseudo-column (a query the grammar does not read is
    // refused before this pass).
    const QString placed = FValues.PseudoColumn(last);
    static const QStringList calls = {QStringLiteral("SYSDATE"), QStringLiteral("SYSTIMESTAMP"), QStringLiteral("USER"),
                                      QStringLiteral("UID"), QStringLiteral("ROWNUM")};
    // The time zones are no pseudo-columns to the grammar; a column of their name reaches here quoted.
    // Nor are the session's clock readings.
    const bool zone = last.kind == K::Ident && (last.text == u"SESSIONTIMEZONE" || last.text == u"DBTIMEZONE" || last.text == u"CURRENT_DATE" ||
                                                last.text == u"CURRENT_TIMESTAMP" || last.text == u"LOCALTIMESTAMP");
    const bool pseudo = e - s == 1 && (zone || calls.contains(placed));
    // ROWID read from a table whose key is its row id (RowIdKey.h) would be headed by the key's name.
    // The outline tells a row source's ROWID ([[schema.]table.]ROWID) as it tells the pseudo-columns.
    const bool rowId = placed == u"ROWID";
    if (plain && (e - s) % 2 == 1 && rowId) {
      inserts[e] = QStringLiteral("ROWID");
      return;
    }
    if (plain && (e - s) % 2 == 1 && !pseudo) return;
    if (!named && e - s >= 2 && (last.quoted() || (last.kind == K::Ident && !IsReservedWord(last.text)))) {
      const OTok& prev = v[e - 2];
      if (prev.word("AS") || prev.kind == K::RParen || prev.kind == K::String || prev.kind == K::Number ||
          prev.kind == K::Bind || prev.quoted() || prev.kind == K::Ident)
        return;  // it already has an alias
    }
    inserts[e] = headingOf(v[s].src, v[e - 1].srcEnd);
  }
};

}  // namespace

Toks Headings(TranslateState& state, const Toks& v) { return HeadingPass(state).headings(v); }

}  // namespace oradb::translate
