#pragma once
// Where the parts of an INSERT into one table, an UPDATE or a DELETE stand
// among its tokens, for the Writes pass: the target and its alias, an INSERT's
// column list, VALUES items or query, an UPDATE's SET items, the RETURNING
// clause. They are read from the statement's outline (the library's parse).
// Only a text the grammar does not read, or whose tokens an earlier pass moved
// away from where the outline places them, has them found from its tokens:
// RETURN for RETURNING (a write the grammar refuses otherwise is refused
// before the Writes pass).
#include "db/translate/TranslateTokens.h"
#include "db/tree/StatementOutline.h"

#include <QString>

#include <utility>
#include <vector>

namespace oradb::translate {

using Range = std::pair<int, int>;  // tokens [first, end)

// The table written into: [schema.]table [AS] [alias].
struct WriteTarget {
  QString schema, table;  // as the engine names them
  int end = -1;           // the token after the table's names
  int alias = -1;         // the alias's token, -1 without one
};

struct InsertParts {
  WriteTarget target;
  int next = -1;  // the token after the target and its alias
  // ( columns ): the parentheses (-1 without a list) and each column's tokens.
  int open = -1, close = -1;
  std::vector<Range> columns;
  std::vector<QString> names;  // each column's name, as the engine names it
  // VALUES ( items ): the keyword, the closing parenthesis and each value's tokens.
  int values = -1, valuesClose = -1;
  std::vector<Range> items;
  int query = -1;  // the first token of the query that gives the rows
};

struct UpdateParts {
  WriteTarget target;
  int set = -1;  // the SET keyword, -1 when it does not follow the target
  int end = -1;  // the token after the SET list
  struct Item {
    int first = -1, eq = -1, end = -1;  // eq: the "=" (end when there is none)
  };
  std::vector<Item> items;
  int returning = -1;  // RETURNING or RETURN, -1 without
};

struct DeleteParts {
  WriteTarget target;
  int returning = -1;
};

// The parts of the write starting at v[0]; false when its target is no
// [schema.]table. `outline` may be null (the grammar does not read the text).
// An INSERT's parts after its target are read by InsertSource, once the pass
// knows the table (the token road would refuse an unclosed parenthesis).
bool InsertTargetOf(const Toks& v, const StatementOutline* outline, InsertParts& p);
void InsertSource(const Toks& v, const StatementOutline* outline, InsertParts& p);
bool UpdatePartsOf(const Toks& v, const StatementOutline* outline, UpdateParts& p);
bool DeletePartsOf(const Toks& v, const StatementOutline* outline, DeleteParts& p);

}  // namespace oradb::translate
