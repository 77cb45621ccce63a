// The server's column headings for a query's unnamed select items.
#include "db/translate/Headings.h"

#include "db/ReservedWords.h"
#include "db/SqlTranslator.h"

#include <map>
#include <set>

namespace oradb::translate {
namespace {

class HeadingPass : TranslatePass {
public:
  using TranslatePass::TranslatePass;

  // The heading the server gives an unnamed select item: its text without
  // blanks, upper-cased outside double quotes.
  QString headingOf(const OTok& a, const OTok& b) const { return ItemHeading(FText.mid(a.src, b.srcEnd - a.src)); }

  Toks headings(const Toks& v) {
    std::map<int, QString> inserts;  // insert AS "heading" before index
    std::set<int> distinctAt;        // UNIQUE → DISTINCT
    const int n = int(v.size());
    for (int i = 0; i < n; ++i) {
      if (!v[i].word("SELECT")) continue;
      int a = i + 1;
      if (a < n && (v[a].word("DISTINCT") || v[a].word("UNIQUE") || v[a].word("ALL"))) {
        if (v[a].word("UNIQUE")) distinctAt.insert(a);
        ++a;
      }
      int depth = 0, start = a, k = a;
      auto item = [&](int s, int e) {
        if (e <= s) return;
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
        // A lone pseudo-column becomes a call: it needs its heading too.
        const bool pseudo = e - s == 1 && (last.word("SYSDATE") || last.word("SYSTIMESTAMP") || last.word("USER") ||
                                           last.word("ROWNUM"));
        // ROWID read from a table whose key is its row id (RowIdKey.h) would be headed by the key's name.
        if (plain && (e - s) % 2 == 1 && last.word("ROWID")) {
          inserts[e] = QStringLiteral("ROWID");
          return;
        }
        if (plain && (e - s) % 2 == 1 && !pseudo) return;
        if (e - s >= 2 && (last.quoted() || (last.kind == K::Ident && !IsReservedWord(last.text)))) {
          const OTok& prev = v[e - 2];
          if (prev.word("AS") || prev.kind == K::RParen || prev.kind == K::String || prev.kind == K::Number ||
              prev.kind == K::Bind || prev.quoted() || prev.kind == K::Ident)
            return;  // it already has an alias
        }
        inserts[e] = headingOf(v[s], v[e - 1]);
      };
      for (; k < n; ++k) {
        if (v[k].kind == K::LParen) ++depth;
        else if (v[k].kind == K::RParen) {
          if (depth == 0) break;
          --depth;
        } else if (depth == 0 && v[k].kind == K::Comma) item(start, k), start = k + 1;
        else if (depth == 0 && (v[k].word("FROM") || v[k].word("INTO") || v[k].word("UNION") ||
                                v[k].word("MINUS") || v[k].word("INTERSECT") || v[k].word("EXCEPT")))
          break;
      }
      item(start, k);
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
};

}  // namespace

Toks Headings(TranslateState& state, const Toks& v) { return HeadingPass(state).headings(v); }

}  // namespace oradb::translate
