#pragma once
// The function calls of a statement's outline found among a pass's tokens:
// where a call's parenthesis closes and where each argument runs, for the
// passes that rewrite calls by the grammar's reading of them.
#include "db/translate/TranslateTokens.h"
#include "db/tree/StatementOutline.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace oradb::translate {

// A call's tokens: its closing parenthesis, each argument's [first, end), and
// the word before the arguments (DISTINCT, ALL, *, TRIM's kind) and the AS or
// FROM between them (-1 where there is none).
// A clause after a call's parenthesis: IGNORE or RESPECT NULLS (first the
// IGNORE or RESPECT, close the NULLS, no open), KEEP ( ... ), WITHIN GROUP
// ( ... ) or OVER ( ... ) (first its first word, open and close its
// parentheses).
// A sort key of a clause placed by the outline: its expression's tokens
// [first, end), and the DESC and NULLS FIRST | LAST written after it.
struct PlacedKey {
  int first = -1, end = -1;
  bool descending = false;
  int nullsFirst = -1;  // -1 unwritten, 1 NULLS FIRST, 0 NULLS LAST
};

struct PlacedClause {
  enum Kind { Nulls, Keep, WithinGroup, Over };
  Kind kind = Over;
  int first = -1, open = -1, close = -1;
  // Whether the outline placed what stands inside the parentheses: then the
  // ORDER of its ORDER BY (-1 without), its keys, and the ROWS or RANGE that
  // begins OVER's frame (-1 without).
  bool outlined = false;
  int order = -1, frame = -1;
  std::vector<PlacedKey> keys;
  // Each PARTITION BY expression's tokens [first, end), where the outline placed them.
  std::vector<std::pair<int, int>> partition;
};

struct PlacedCall {
  int close = -1;
  std::vector<std::pair<int, int>> arguments;
  int prefix = -1, separator = -1;
  // The IGNORE or RESPECT of IGNORE | RESPECT NULLS written after the first
  // argument, within the parentheses (-1 where there is none).
  int nulls = -1;
  // The arguments between commas, and perhaps IGNORE | RESPECT NULLS after the first.
  bool listed() const { return prefix < 0 && separator < 0 && !arguments.empty(); }
  // No word of a special form: the arguments are all there is, between commas.
  bool plain() const { return listed() && nulls < 0; }
  // Whether the text after the parenthesis that belongs to the call stands
  // where the outline says; its clauses in the order of the text then (none
  // when the call has no analytic part). False leaves it to the tokens.
  bool analytic = false;
  std::vector<PlacedClause> clauses;
};

class CallPlaces {
public:
  // Null places nothing: every call is read from its tokens then.
  explicit CallPlaces(const StatementOutline* outline);

  // The call whose one-word name is the token at i, before b, when the outline
  // has it and its tokens stand where the outline says (an earlier pass may
  // have moved or rewritten them): its parenthesis follows the name, each
  // argument's tokens lie within the argument's text, and between the
  // arguments stand only commas and the form's own words. A token an earlier
  // pass made stems from a token of the text it stands in, so a rewritten
  // argument still lies within its text.
  std::optional<PlacedCall> Place(const Toks& v, int i, int b) const;

  // The clause whose first word is the token at k, before b, read from the
  // tokens; nullopt when none starts there. Its parenthesis left open is
  // ORA-00907 when `strict`, no clause otherwise.
  static std::optional<PlacedClause> ReadClause(const Toks& v, int k, int b, bool strict);

  // The OVER ( ... ) whose word is the token at k, before b, with what stands
  // inside it placed where the outline says; nullopt when the outline has no
  // such clause there or its inside is not that text.
  std::optional<PlacedClause> PlaceOver(const Toks& v, int k, int b) const;

private:
  std::unordered_map<int, const StatementOutline::Call*> FCalls;  // by the name's offset
  std::unordered_map<int, const StatementOutline::CallClause*> FOvers;  // by the OVER's offset
};

}  // namespace oradb::translate
