// The edges of an operand or of one side of a comparison.
#include "db/translate/Operands.h"

#include "db/ReservedWords.h"

namespace oradb::translate {

// NULL is let through although it counts as a reserved word, because it stands as a value within a
// side; words such as AND or WHERE end one.
bool sideStop(const OTok& t) {
  return t.kind == K::Comma || t.kind == K::Semicolon || comparison(t) ||
         (t.kind == K::Ident && IsReservedWord(t.text) && !t.word("NULL"));
}

// Walks left from j, the side's last token, stepping over whole brackets and CASE expressions so
// that commas or comparisons inside them don't end it. An opening bracket met on the way encloses
// the side. In a = b + 1 with j at 4, the walk stops on the = at 1 and gives 2.
int sideStart(const Toks& v, int j) {
  int k = j;
  while (k >= 0) {
    if (v[k].kind == K::RParen) k = matchBackward(v, k, 0) - 1;
    else if (v[k].word("END")) k = caseBackward(v, k, 0) - 1;
    else if (v[k].kind == K::LParen || sideStop(v[k])) break;
    else --k;
  }
  // When v[j] itself ends a side, k has not moved and the side is empty: -1.
  return k + 1 <= j ? k + 1 : -1;
}

// The mirror of sideStart, except that the result is one past the side's last token.
int sideEnd(const Toks& v, int j) {
  const int n = int(v.size());
  int k = j;
  while (k < n) {
    if (v[k].kind == K::LParen) k = matchForward(v, k, n) + 1;
    else if (v[k].word("CASE")) k = caseForward(v, k, n) + 1;
    else if (v[k].kind == K::RParen || sideStop(v[k])) break;
    else ++k;
  }
  return k > j ? k : -1;
}

// Tokens [a, b) may be written twice only without ORA_NEXTVAL, since each call would draw another
// sequence value.
bool repeatable(const Toks& v, int a, int b) {
  for (int k = a; k < b; ++k)
    if (v[k].word("ORA_NEXTVAL")) return false;
  return true;
}

int atomStart(const Toks& v, int j) {
  if (j < 0) return -1;
  const OTok& t = v[j];
  if (t.kind == K::RParen) {
    int open = matchBackward(v, j, 0);
    // For f(x) OVER (...), open - 2 is the call's own closing bracket, so the atom starts at f.
    if (open > 0 && v[open - 1].word("OVER")) {
      const int inner = atomStart(v, open - 2);
      return inner < 0 ? open : inner;
    }
    // A reserved word before the bracket, as in IN (1, 2), is no function name and stays outside
    // the atom.
    if (open > 0 && v[open - 1].kind == K::Ident && !IsReservedWord(v[open - 1].text)) --open;
    else if (open > 0 && v[open - 1].quoted()) --open;
    return open;
  }
  if (t.word("END")) return caseBackward(v, j, 0);
  return isOperand(t) ? j : -1;
}

int atomEnd(const Toks& v, int j) {
  const int n = int(v.size());
  if (j >= n) return -1;
  const OTok& t = v[j];
  // A leading sign belongs to the atom after it.
  if ((t.op("-") || t.op("+")) && j + 1 < n) return atomEnd(v, j + 1);
  if (t.kind == K::LParen) return matchForward(v, j, n);
  if (t.word("CASE")) return caseForward(v, j, n);
  if ((t.kind == K::Ident || t.quoted()) && j + 1 < n && v[j + 1].kind == K::LParen) {
    int e = matchForward(v, j + 1, n);
    if (e + 2 < n && v[e + 1].word("OVER") && v[e + 2].kind == K::LParen) e = matchForward(v, e + 2, n);
    return e;
  }
  return isOperand(t) ? j : -1;
}

// Looks left from the operator at k, joining atoms only across a dot, * or /. In a + b * c || d
// with k at 5, it goes from c to b, stops at the + and gives 2. With no atom before k it gives k.
int operandStart(const Toks& v, int k) {
  int begin = k, j = k - 1;
  while (j >= 0) {
    const int s = atomStart(v, j);
    if (s < 0) break;
    begin = s;
    j = s - 1;
    if (j >= 0 && (v[j].kind == K::Dot || v[j].op("*") || v[j].op("/"))) {
      --j;
      continue;
    }
    break;
  }
  // A unary sign belongs to the operand.
  if (begin > 0 && (v[begin - 1].op("-") || v[begin - 1].op("+")) &&
      (begin == 1 || !(isOperand(v[begin - 2]) || v[begin - 2].kind == K::RParen)))
    --begin;
  return begin;
}

// Gives the operand's last token itself, not one past it as sideEnd does, and k when nothing
// follows.
int operandEnd(const Toks& v, int k) {
  int end = k, j = k + 1;
  const int n = int(v.size());
  while (j < n) {
    const int e = atomEnd(v, j);
    if (e < 0) break;
    end = e;
    j = e + 1;
    if (j < n && (v[j].kind == K::Dot || v[j].op("*") || v[j].op("/"))) {
      ++j;
      continue;
    }
    break;
  }
  return end;
}

}  // namespace oradb::translate
