#include "db/translate/QueryParentheses.h"

namespace oradb::translate {
namespace {

// Where the statement's query starts: 0 for a query, the token after the
// top-level AS of CREATE ... VIEW; -1 for any other statement.
int queryStart(const Toks& v) {
  if (v.empty()) return -1;
  if (!v[0].word("CREATE")) return 0;
  int k = viewName(v);
  if (k < 0) return -1;
  for (int depth = 0; k < int(v.size()); ++k) {
    if (v[k].kind == K::LParen) ++depth;
    else if (v[k].kind == K::RParen) --depth;
    else if (depth == 0 && v[k].word("AS")) return k + 1;
  }
  return -1;
}

// The tokens [a, b) of one level of a query, each operand of its set
// operations that is a bracket written as a query of its own; a bracket
// within one is read the same way, whatever its depth.
void level(const Toks& v, int a, int b, Toks& out) {
  bool operand = true;
  for (int k = a; k < b; ++k) {
    if (operand && v[k].kind == K::LParen) {
      const int close = matchForward(v, k, b);
      append(out, snippet("SELECT * FROM", v[k]));
      out.push_back(v[k]);
      level(v, k + 1, close, out);
      out.push_back(v[close]);
      k = close;
      operand = false;
      continue;
    }
    out.push_back(v[k]);
    operand = setOperator(v[k]);
    if (setOperator(v[k]) && k + 1 < b && v[k + 1].word("ALL")) out.push_back(v[++k]);
  }
}

}  // namespace

Toks QueryParentheses(const Toks& v) {
  const int start = queryStart(v);
  if (start < 0) return v;
  Toks out(v.begin(), v.begin() + start);
  level(v, start, int(v.size()), out);
  return out;
}

}  // namespace oradb::translate
