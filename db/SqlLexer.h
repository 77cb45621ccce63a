#pragma once
// The tokenizer under the SQL translator and the script splitter: Oracle
// lexical rules (quoted names, '' inside strings, q-quotes), positions are
// 0-based indexes into the text.
#include "db/TokenList.h"

#include <QString>

#include <vector>

namespace oradb {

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

// Every token, blanks and comments included.
SqlTokens TokenizeSql(const QString& text);
// Without blanks and comments.
SqlTokens SignificantTokens(const QString& text);

}  // namespace oradb
