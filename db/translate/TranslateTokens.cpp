// The shared toolkit of the translation passes.
#include "db/translate/TranslateTokens.h"

#include "db/ReservedWords.h"

namespace oradb::translate {

// Copies origin's offsets, so tokens made from one origin all share its src. The offset searches
// (indexAt and what builds on it) need src to stay in ascending order along the list, so pick an
// origin that fits the place the new token goes to.
OTok make(K kind, const QString& text, const OTok& origin) { return {kind, text, origin.src, origin.srcEnd}; }
OTok word(const char* w, const OTok& origin) { return make(K::Ident, QString::fromLatin1(w), origin); }

// v[i] has to be the opening parenthesis: it takes depth to 1, and the first return to 0 is its
// partner. For ( a ( b ) ) with i = 0, depth runs 1, 2, 1, 0 and the result is 5.
int matchForward(const Toks& v, int i, int end) {
  int depth = 0;
  for (int k = i; k < end; ++k) {
    if (v[k].kind == K::LParen) ++depth;
    else if (v[k].kind == K::RParen && --depth == 0) return k;
  }
  throw EOraError(907, QStringLiteral("missing right parenthesis"), v[i].src);
}

int matchBackward(const Toks& v, int i, int begin) {
  int depth = 0;
  for (int k = i; k >= begin; --k) {
    if (v[k].kind == K::RParen) ++depth;
    else if (v[k].kind == K::LParen && --depth == 0) return k;
  }
  // An unmatched parenthesis gives the same result as one opened at begin, so a caller that must
  // tell them apart has to look at v[begin].
  return begin;
}

int caseForward(const Toks& v, int i, int end) {
  int depth = 0;
  for (int k = i; k < end; ++k) {
    // word() matches unquoted identifiers, so a column named "CASE" in quotes does not change the
    // depth.
    if (v[k].word("CASE")) ++depth;
    else if (v[k].word("END") && --depth == 0) return k;
  }
  return end - 1;
}

int caseBackward(const Toks& v, int i, int begin) {
  int depth = 0;
  for (int k = i; k >= begin; --k) {
    if (v[k].word("END")) ++depth;
    else if (v[k].word("CASE") && --depth == 0) return k;
  }
  return begin;
}

bool isOperand(const OTok& t) {
  switch (t.kind) {
    case K::QuotedIdent: case K::String: case K::Number: case K::Bind: return true;
    // NULL is accepted before the reserved-word test, whatever that test says of it.
    case K::Ident: return t.text == u"NULL" || !IsReservedWord(t.text);
    default: return false;
  }
}

// Top-level (depth 0) ranges between commas in [a, b).
std::vector<std::pair<int, int>> splitCommas(const Toks& v, int a, int b) {
  std::vector<std::pair<int, int>> parts;
  int depth = 0, start = a;
  for (int k = a; k < b; ++k) {
    if (v[k].kind == K::LParen) ++depth;
    else if (v[k].kind == K::RParen) --depth;
    else if (v[k].kind == K::Comma && depth == 0) parts.push_back({start, k}), start = k + 1;
  }
  // The last range has no comma after it. An empty [a, b) therefore still gives one empty range,
  // and a trailing comma gives an empty last one; callers check b > a before reading v[b - 1].
  parts.push_back({start, b});
  return parts;
}

QString nameOf(const OTok& t) {
  return t.quoted() ? t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : t.text;
}

// replace() changes the string in place, hence the copy of s. O'Neil becomes 'O''Neil'.
QString sqlString(const QString& s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }

bool clauseEnd(const OTok& t) {
  for (const char* w : {"GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "EXCEPT", "CONNECT", "START",
                        "FOR", "RETURNING", "WINDOW", "LIMIT", "FETCH", "OFFSET"})
    if (t.word(w)) return true;
  return false;
}

bool blockEnd(const OTok& t) {
  // GROUP, ORDER and the like are absent because they end the WHERE but still belong to the block.
  for (const char* w : {"UNION", "MINUS", "INTERSECT", "EXCEPT", "FOR"})
    if (t.word(w)) return true;
  return false;
}

bool marker(const Toks& v, int k) {
  return k + 2 < int(v.size()) && v[k].kind == K::LParen && v[k + 1].op("+") && v[k + 2].kind == K::RParen;
}

Toks snippet(const char* text, const OTok& origin) {
  Toks out;
  // The text has to be in upper case because word() compares exactly.
  for (const SqlToken& t : SignificantTokens(QString::fromLatin1(text))) out.push_back(make(t.kind, t.text, origin));
  return out;
}

void append(Toks& to, const Toks& from) { to.insert(to.end(), from.begin(), from.end()); }

bool hasWordAtTop(const Toks& v, const char* w1, const char* w2) {
  for (int k = 0, d = 0; k + 1 < int(v.size()); ++k) {
    if (v[k].kind == K::LParen) ++d;
    else if (v[k].kind == K::RParen) --d;
    else if (d == 0 && v[k].word(w1) && v[k + 1].word(w2)) return true;
  }
  return false;
}

EOraError joinError(int code, const char* message, const OTok& at) {
  return EOraError(code, QString::fromLatin1(message), at.src);
}

bool setOperator(const OTok& t) { return t.word("UNION") || t.word("MINUS") || t.word("INTERSECT") || t.word("EXCEPT"); }

int viewName(const Toks& v) {
  if (v.empty() || !v[0].word("CREATE")) return -1;
  // CREATE OR REPLACE FORCE VIEW s.v has VIEW at 4 and gives 5, the token of s: with a schema, the
  // index is that of the qualifier. The limit of 8 keeps a VIEW further on in another CREATE
  // statement from matching.
  for (int k = 1; k < int(v.size()) && k < 8; ++k)
    if (v[k].word("VIEW")) return k + 1 < int(v.size()) ? k + 1 : -1;
  return -1;
}

bool comparison(const OTok& t) {
  return t.op("=") || t.op("<>") || t.op("!=") || t.op("^=") || t.op("<") || t.op(">") || t.op("<=") || t.op(">=");
}

// For LISTAGG ( x ) WITHIN GROUP ( ORDER BY y ) OVER, close is 3: the group opens at 6 and closes
// at 10, so the result is 11, the OVER. The loop accepts the parts in any order and number.
int callTail(const Toks& v, int close, int end) {
  int after = close + 1;
  for (;;) {
    if (after + 1 < end && (v[after].word("IGNORE") || v[after].word("RESPECT")) && v[after + 1].word("NULLS")) {
      after += 2;
      continue;
    }
    if (after >= end) return after;
    const bool keep = v[after].word("KEEP"), within = after + 1 < end && v[after].word("WITHIN") && v[after + 1].word("GROUP");
    const int open = keep ? after + 1 : after + 2;
    // A KEEP or WITHIN GROUP without its parenthesis is not a tail, so the index stays on that
    // word.
    if (!(keep || within) || open >= end || v[open].kind != K::LParen) return after;
    after = matchForward(v, open, end) + 1;
  }
}

bool aggregateWord(const QString& upperName) {
  for (const char* w : {"COUNT", "SUM", "AVG", "MIN", "MAX", "LISTAGG", "STDDEV", "VARIANCE", "MEDIAN", "ROW_NUMBER",
                        "RANK", "DENSE_RANK", "FIRST_VALUE", "LAST_VALUE", "LAG", "LEAD", "PERCENTILE_CONT",
                        "PERCENTILE_DISC"})
    if (upperName == QLatin1String(w)) return true;
  return false;
}

bool aggregateName(const OTok& t) { return t.kind == K::Ident && aggregateWord(t.text); }

// Gives v.size() when no token reaches the offset, so callers test the bound before reading. Among
// tokens sharing an offset it stops at the first.
int indexAt(const Toks& v, int from, int at) {
  while (from < int(v.size()) && v[from].src < at) ++from;
  return from;
}

std::optional<std::pair<int, int>> spanTokens(const Toks& v, int from, std::pair<int, int> span) {
  const int first = indexAt(v, from, span.first);
  // indexAt may land on a later token when the one at the span's start is gone; only an exact
  // offset counts as found.
  if (first >= int(v.size()) || v[first].src != span.first) return std::nullopt;
  const int end = indexAt(v, first, span.second);
  if (end <= first) return std::nullopt;
  return std::pair<int, int>{first, end};
}

std::optional<std::vector<std::pair<int, int>>> conjunctTokens(const Toks& v, int where,
                                                               const std::vector<std::pair<int, int>>& spans) {
  const int n = int(v.size());
  std::vector<std::pair<int, int>> terms;
  int k = where + 1;
  for (size_t c = 0; c < spans.size(); ++c) {
    if (c > 0) {
      if (k >= n || !v[k].word("AND")) return std::nullopt;
      ++k;
    }
    // Unlike spanTokens, this does not search ahead: the term must begin right here, so even an
    // added parenthesis gives nullopt. With WHERE at 5, a = 1 AND b = 2 gives {6, 9} and {10, 13}.
    if (k >= n || v[k].src != spans[c].first) return std::nullopt;
    const int e = indexAt(v, k, spans[c].second);
    if (e <= k) return std::nullopt;
    terms.push_back({k, e});
    k = e;
  }
  return terms;
}

bool nameTok(const OTok& t) { return t.quoted() || (t.kind == K::Ident && !IsReservedWord(t.text)); }

bool tableRef(const Toks& v, int& k, QString& schema, QString& table) {
  const int n = int(v.size());
  if (k >= n || !nameTok(v[k])) return false;
  table = nameOf(v[k]);
  // The first name moves to schema before table is overwritten. Without a qualifier schema is left
  // untouched, so the caller passes it in empty.
  if (k + 2 < n && v[k + 1].kind == K::Dot && nameTok(v[k + 2])) schema = table, table = nameOf(v[k + 2]), k += 3;
  else ++k;
  return true;
}

Toks eachQueryBlock(const Toks& w, const std::function<Toks(Toks)>& rewrite) {
  Toks out;
  const int n = int(w.size());
  int depth = 0, start = 0;
  // The extra round at i == n hands over the last block, which no set operator follows; empty
  // input thus still calls rewrite once.
  for (int i = 0; i <= n; ++i) {
    if (i < n && w[i].kind == K::LParen) ++depth;
    else if (i < n && w[i].kind == K::RParen) --depth;
    const bool setOp = i < n && depth == 0 &&
                       setOperator(w[i]);
    if (i == n || setOp) {
      append(out, rewrite(Toks(w.begin() + start, w.begin() + i)));
      if (i < n) out.push_back(w[i]);
      // The next block starts right after the operator word, so for UNION ALL the rewrite gets a
      // block whose first token is ALL.
      start = i + 1;
    }
  }
  return out;
}

Toks paren(const Toks& x, const OTok& o) {
  Toks r{make(K::LParen, QStringLiteral("("), o)};
  r.insert(r.end(), x.begin(), x.end());
  r.push_back(make(K::RParen, QStringLiteral(")"), o));
  return r;
}

}  // namespace oradb::translate
