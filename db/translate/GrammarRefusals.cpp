#include "db/translate/GrammarRefusals.h"

#include "db/OraError.h"
#include "db/SqlWords.h"
#include "db/tree/DefinitionStop.h"
#include "db/tree/GrammarStop.h"
#include "tidewell/SyntaxView.h"

namespace oradb::translate {
namespace {

// CREATE [OR REPLACE] [FORCE | NOFORCE] [EDITIONABLE | NONEDITIONABLE] [EDITIONING] VIEW: the
// grammar reads every such view whole, its query included.
bool CreatesView(const Toks& v) {
  size_t k = 1;
  if (k + 1 < v.size() && v[k].word("OR") && v[k + 1].word("REPLACE")) k += 2;
  if (k < v.size() && (v[k].word("FORCE") || v[k].word("NOFORCE"))) ++k;
  if (k < v.size() && (v[k].word("EDITIONABLE") || v[k].word("NONEDITIONABLE"))) ++k;
  if (k < v.size() && v[k].word("EDITIONING")) ++k;
  return !v.empty() && v[0].word("CREATE") && k < v.size() && v[k].word("VIEW");
}

// CREATE [GLOBAL | PRIVATE TEMPORARY] TABLE: the grammar reads a table's definition whole, its clauses
// included (they decide what the table is).
bool CreatesTable(const Toks& v) {
  size_t k = 1;
  if (k + 1 < v.size() && (v[k].word("GLOBAL") || v[k].word("PRIVATE")) && v[k + 1].word("TEMPORARY")) k += 2;
  return !v.empty() && v[0].word("CREATE") && k < v.size() && v[k].word("TABLE");
}

// The token the grammar stopped at; -1 when the text ran out or no token stands there.
int StopToken(const Toks& v, const tidewell::SyntaxError& stop) {
  for (int k = 0; k < int(v.size()) && !stop.textRanOut; ++k)
    if (v[k].src == stop.at.begin) return k;
  return -1;
}

// Whether the token stands right inside an OVER ( ... ).
bool InOver(const Toks& v, int k) {
  for (int depth = 0; --k >= 0;) {
    if (v[k].kind == K::RParen) ++depth;
    if (v[k].kind != K::LParen) continue;
    if (depth-- == 0) return k > 0 && v[k - 1].word("OVER");
  }
  return false;
}

}  // namespace

void RefuseQueryDeclarations(const WordText& words) {
  // The engine runs no PL/SQL inside a query, and the grammar reads none there either. A
  // subprogram's heading goes on with its name and then "(", IS, AS or RETURN (START WITH
  // function = 1 compares a column).
  auto heading = [&](int k) {
    return words.IsName(k + 2) && (words.IsSymbol(k + 3, "(") || words.IsWord(k + 3, "IS") || words.IsWord(k + 3, "AS") ||
                                   words.IsWord(k + 3, "RETURN"));
  };
  for (int k = 0; k + 1 < words.Count(); ++k)
    if (words.IsWord(k, "WITH") && (words.IsWord(k + 1, "FUNCTION") || words.IsWord(k + 1, "PROCEDURE")) && heading(k))
      throw EOraError(3001, QStringLiteral("unimplemented feature: PL/SQL functions and procedures declared in a "
                                           "query's WITH clause in the embedded database"), words.Begin(k + 1));
}

void RefuseBareWith(const Toks& v, int textLength) {
  const int n = int(v.size());
  if (n == 0 || !v[0].word("WITH") || (n > 1 && (v[1].word("FUNCTION") || v[1].word("PROCEDURE")))) return;
  // The token after the bracket that opens at k; 0 when none closes it (the grammar's to refuse).
  const auto past = [&](int k) {
    for (int depth = 0; k < n; ++k)
      if (v[k].kind == K::LParen) ++depth;
      else if (v[k].kind == K::RParen && --depth == 0) return k + 1;
    return 0;
  };
  // Each entry: name [(columns)] AS (query), then a comma or the statement's query.
  for (int k = 1; k < n;) {
    if (v[k].kind != K::Ident && !v[k].quoted()) return;
    if (++k < n && v[k].kind == K::LParen && (k = past(k)) == 0) return;
    if (k >= n || !v[k].word("AS") || k + 1 >= n || v[k + 1].kind != K::LParen) return;
    if ((k = past(k + 1)) == 0) return;
    if (k < n && v[k].kind == K::Comma) {
      ++k;
      continue;
    }
    // SEARCH and CYCLE clauses are the grammar's to read.
    if (k < n && (v[k].word("SELECT") || v[k].kind == K::LParen || v[k].word("SEARCH") || v[k].word("CYCLE"))) return;
    throw EOraError(928, QStringLiteral("missing SELECT keyword"), k < n ? v[k].src : textLength);
  }
}

void RefuseUnreadStatement(const Toks& v, const tidewell::SyntaxError* refusal, const QString& text) {
  const int textLength = int(text.size());
  if (!refusal) return;
  size_t first = 0;
  while (first < v.size() && v[first].kind == K::LParen) ++first;
  if (first >= v.size()) return;
  const OTok& head = v[first];
  const bool query = head.word("SELECT") || head.word("WITH");
  const bool write = first == 0 && (head.word("INSERT") || head.word("UPDATE") || head.word("DELETE"));
  if (!query && !write && !CreatesView(v) && !CreatesTable(v)) return;
  // Where the grammar stops at a form the server reads but refuses: the (+) marker, which the grammar
  // takes only where an old-style join may stand, and ORDER BY in the OVER of a call that orders
  // its group itself (WITHIN GROUP), which takes a partition alone.
  const int k = StopToken(v, *refusal);
  if (k >= 0 && marker(v, k)) throw EOraError(30563, QStringLiteral("outer join operator (+) is not allowed here"), v[k].src);
  const int order = k >= 0 && v[k].kind == K::LParen && k > 0 && v[k - 1].word("OVER") ? k + 1 : k;
  if (order >= 0 && order < int(v.size()) && v[order].word("ORDER") && InOver(v, order))
    throw EOraError(30487, QStringLiteral("ORDER BY not allowed here"), v[order].src);
  if (refusal->textRanOut && !v.empty() && v.back().word("FROM"))
    throw EOraError(903, QStringLiteral("invalid table name"), textLength);
  if (CreatesTable(v)) ThrowDefinitionStop(*refusal, text);
  ThrowGrammarStop(*refusal, textLength);
}

}  // namespace oradb::translate
