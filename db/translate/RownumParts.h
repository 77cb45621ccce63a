#pragma once
// Where the parts of a query block with ROWNUM in its WHERE stand among its
// tokens, for the RownumLimits pass: the WHERE's top-level AND terms, the
// block's SELECT, FROM and end, whether it groups, orders, aggregates or is an
// operand of a set operation, its row sources' names, and the bound a term
// compares ROWNUM with. They are read from the statement's outline (the library's
// parse). Only a text the grammar does not read, or whose tokens an earlier
// pass moved away from where the outline places them, has them found from its
// tokens.
#include "db/translate/TranslateTokens.h"
#include "db/translate/ValuePlaces.h"
#include "db/tree/StatementOutline.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace oradb::translate {

struct WhereParts {
  int end = -1;                            // the index after the condition
  std::vector<std::pair<int, int>> conj;   // the terms of its top-level AND chain
  std::vector<bool> comparison;            // whether each term is one comparison (empty: not known)
  // Each term's operator and, for BETWEEN, its AND, as the outline places them (empty: not known).
  std::vector<std::pair<StatementOutline::Span, StatementOutline::Span>> operators;
  bool unsure = false;                     // an OR whose level is not known
  int select = -1, from = -1;              // the block's SELECT and FROM (-1 when not found)
  int stop = -1;                           // the index a LIMIT of the block goes before
  bool groupsOrOrders = false;             // DISTINCT, GROUP BY, HAVING or ORDER BY, or a set operation's operand
  // The block's row sources as the outline has them: known, several (or a
  // join), and the name the one source goes by (-1: none, "ORA$R" is given).
  bool sourcesKnown = false, joined = false;
  int sourceName = -1;
  // From the outline: whether the select list calls an aggregate or an
  // analytic function (-1: not known); over a join, the name each joined
  // table goes by (its alias or its table's name, as a token index), or
  // joinRefused for a row source without a row identity (a query).
  int aggregates = -1;
  std::vector<int> joinNames;
  bool joinRefused = false;
};

// The parts of the block whose WHERE is at index `where`; nullopt when the
// outline is null or no longer matches the tokens.
std::optional<WhereParts> TreeWhere(const Toks& v, int where, const StatementOutline* outline);
// The same found from the tokens.
WhereParts ScannedWhere(const Toks& v, int where);

// Whether the token is ROWNUM: where the grammar read the statement (places
// not null), the word the outline reads as the pseudo-column; else the word.
bool IsRownum(const OTok& t, const ValuePlaces* places);

// ROWNUM compared with a bound in the term [s, e): the limit's kind (LE, LT,
// EQ, GT, GE or BETWEEN) and its bounds' tokens; nullopt for any other term.
struct RownumBound {
  QString kind;
  Toks expr, high;
};
std::optional<RownumBound> BoundOf(const Toks& v, const WhereParts& w, size_t term, const ValuePlaces* places);

}  // namespace oradb::translate
