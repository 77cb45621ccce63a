#pragma once
// The shared toolkit of the translation passes: the token record a pass reads
// and writes (its engine text and the source span it stems from), the bracket,
// CASE and word helpers every pass walks with, and the building of snippets.
#include "db/OraError.h"
#include "db/SqlTokens.h"
#include "db/TokenList.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace oradb::translate {

using K = SqlToken::Kind;

// A token on its way out: its text for the engine and where it came from.
struct OTok {
  K kind;
  QString text;
  int src;     // source offset of the token it stems from
  int srcEnd;  // end of that token in the source
  bool quoted() const { return kind == K::QuotedIdent; }
  bool word(const char* w) const { return kind == K::Ident && text == QLatin1String(w); }
  bool op(const char* o) const { return kind == K::Op && text == QLatin1String(o); }
  static OTok EdgeMark(const OTok* edge, bool before) {
    const int at = !edge ? 0 : before ? edge->src : edge->srcEnd;
    return {K::Space, QString(), at, at};
  }
};

using Toks = TokenList<OTok>;

// A token made here, pointing where origin came from.
OTok make(K kind, const QString& text, const OTok& origin);
OTok word(const char* w, const OTok& origin);

// The parenthesis that closes the one at i (ORA-00907 when none does before end).
int matchForward(const Toks& v, int i, int end);
// The parenthesis that opens the one at i; begin when none does.
int matchBackward(const Toks& v, int i, int begin);
// The END of the CASE at i (end - 1 when none), and the CASE of the END at i (begin when none).
int caseForward(const Toks& v, int i, int end);
int caseBackward(const Toks& v, int i, int begin);

// A name, literal, bind or NULL: a token that is a value by itself.
bool isOperand(const OTok& t);

// Top-level (depth 0) ranges between commas in [a, b).
std::vector<std::pair<int, int>> splitCommas(const Toks& v, int a, int b);

// The name a token stands for: a quoted name's inner text, else the token's text.
QString nameOf(const OTok& t);
// s as an SQL string literal.
QString sqlString(const QString& s);
// Keywords that end a query block's WHERE (clauseEnd) or the whole block (blockEnd).
bool clauseEnd(const OTok& t);
bool blockEnd(const OTok& t);
// Whether an outer-join marker "(+)" starts at k.
bool marker(const Toks& v, int k);
// Tokens of a text written here (upper case), all pointing at origin.
Toks snippet(const char* text, const OTok& origin);
void append(Toks& to, const Toks& from);
// x in parentheses pointing at o.
Toks paren(const Toks& x, const OTok& o);
// Whether the two words follow each other outside any parentheses.
bool hasWordAtTop(const Toks& v, const char* w1, const char* w2);
// The query blocks of one level (from each SELECT to the next UNION, MINUS,
// INTERSECT or EXCEPT outside parentheses), each replaced by what rewrite
// makes of it; the set operators stay between them.
Toks eachQueryBlock(const Toks& w, const std::function<Toks(Toks)>& rewrite);
// The server's error with its code and message, at the token.
EOraError joinError(int code, const char* message, const OTok& at);
// A comparison operator (=, <>, !=, ^=, <, >, <=, >=).
bool comparison(const OTok& t);
// A set operator's word: UNION, MINUS, INTERSECT or EXCEPT.
bool setOperator(const OTok& t);
// The first words' CREATE [OR REPLACE] [[NO]FORCE] ... VIEW [schema.]name:
// the index of the view's name, or -1 for another statement.
int viewName(const Toks& v);
// The name of an aggregate or analytic function.
bool aggregateName(const OTok& t);
bool aggregateWord(const QString& upperName);
// Past the parts that follow an aggregate's or window function's closing
// parenthesis at `close`: WITHIN GROUP (...), KEEP (...), IGNORE | RESPECT
// NULLS. The index where its OVER would stand.
int callTail(const Toks& v, int close, int end);
// The first index from `from` on whose token is at or after source offset `at`.
int indexAt(const Toks& v, int from, int at);
// The tokens of a source span [first, end) from `from` on; nullopt when no
// token starts where the span does (an earlier pass rewrote it).
std::optional<std::pair<int, int>> spanTokens(const Toks& v, int from, std::pair<int, int> span);
// The tokens of a WHERE condition's top-level AND terms, placed by the terms'
// source spans in their order: each term [first, end) from the token after
// `where` on, one AND between two terms; nullopt when the tokens no longer
// stand where the spans say (an earlier pass rewrote them).
std::optional<std::vector<std::pair<int, int>>> conjunctTokens(const Toks& v, int where,
                                                               const std::vector<std::pair<int, int>>& spans);
// A quoted name, or a word that is not reserved.
bool nameTok(const OTok& t);
// [schema.]table at k: its names, k moved past them; false when there is none.
bool tableRef(const Toks& v, int& k, QString& schema, QString& table);

}  // namespace oradb::translate
