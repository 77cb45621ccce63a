#pragma once
// The token records the engine's older readers (the rewriter, the type pass,
// the limits and reserved-word checks, the PL/SQL runtime's substitution, the
// driver's own statements) walk, read from the library's Oracle word scan
// (SqlWords): the scan's words sorted into the few kinds these readers tell
// apart. Positions are 0-based indexes into the text.
#include "db/TokenList.h"

#include <QString>

namespace oradb {

class WordText;

struct SqlToken {
  enum Kind { Space, Comment, Ident, QuotedIdent, String, Number, Bind, Op, LParen, RParen, Comma, Semicolon, Dot };
  Kind kind;
  QString text;  // as in the source (for Ident: as written)
  int pos;       // 0-based index of the first character in the source
  int len;

  bool is(Kind k) const { return kind == k; }
  // Case-insensitive match of an unquoted identifier or keyword.
  bool isWord(const char* word) const;
  bool isOp(const char* op) const;
  // The upper-cased name of an unquoted identifier, the inner text of a quoted one.
  QString name() const;
  // The blank mark reads past either end of a token list see (TokenList.h).
  static SqlToken EdgeMark(const SqlToken* edge, bool before) {
    const int at = !edge ? 0 : before ? edge->pos : edge->pos + edge->len;
    return {Space, QString(), at, 0};
  }
};

// Tokens of a text; a look past either end reads a blank mark.
using SqlTokens = TokenList<SqlToken>;

// The tokens of a text without blanks and comments. A string, quoted name or
// comment left open at the end of the text runs to its end (the readers
// report it as unterminated).
SqlTokens SignificantTokens(const QString& text);
// The index of the ")" closing the "(" at open; t.size() when it does not close.
size_t ClosingParen(const SqlTokens& t, size_t open);

// Visits, left to right, the tokens of [a, b) that stand outside brackets and
// CASE ... END (the brackets and CASE's own words aside) until visit(k)
// answers true; answers whether it did.
template <class Visit>
bool AnyAtTopLevel(const SqlTokens& t, size_t a, size_t b, Visit&& visit) {
  int depth = 0, cases = 0;
  for (size_t k = a; k < b; ++k) {
    const SqlToken& x = t[k];
    if (x.kind == SqlToken::LParen) ++depth;
    else if (x.kind == SqlToken::RParen) --depth;
    if (depth > 0 || x.kind == SqlToken::RParen) continue;
    if (x.isWord("CASE")) {
      ++cases;
      continue;
    }
    if (x.isWord("END") && cases > 0) {
      --cases;
      continue;
    }
    if (cases == 0 && visit(k)) return true;
  }
  return false;
}
// The same for a text whose words were read already.
SqlTokens TokensOf(const WordText& words);

}  // namespace oradb
