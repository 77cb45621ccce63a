#pragma once
// The type pass's outline road: where the operands of comparisons, BETWEEN,
// IN, LIKE ... ESCAPE and ||, the arguments of calls and the items of select
// lists run among a statement's significant tokens, as the grammar's reading
// of the statement (its outline) places them. Each part is keyed by the token
// the pass meets it at (the operator, BETWEEN, IN, LIKE, ||, a call's name,
// SELECT); a part whose spans do not begin and end on the tokens is left out,
// and the pass reads it from the tokens (OperandTokens).
#include "db/OperandTokens.h"
#include "db/SqlTokens.h"
#include "db/tree/StatementOutline.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace oradb {

struct ExpressionPlaces {
  // a op b, by the operator: a and b.
  std::unordered_map<int, std::array<TokenRange, 2>> comparisons;
  // a [NOT] BETWEEN b AND c, by BETWEEN: a, b and c.
  std::unordered_map<int, std::array<TokenRange, 3>> betweens;
  // a [NOT] IN ( ... ), by IN: a, then each value of its list (none over a query).
  std::unordered_map<int, std::vector<TokenRange>> ins;
  // a [NOT] LIKE pattern ESCAPE c, by LIKE: a.
  std::unordered_map<int, TokenRange> likes;
  // A call whose arguments stand between commas (no DISTINCT, ALL, *, AS or
  // FROM; an IGNORE | RESPECT NULLS after the first is none of them), by its
  // name's last word: each argument.
  std::unordered_map<int, std::vector<TokenRange>> arguments;
  // CAST ( x AS type ) and EXTRACT ( field FROM x ), by the name: x and the
  // type, the field and x; TRIM, by its name: the text it trims.
  std::unordered_map<int, std::array<TokenRange, 2>> casts, extracts;
  std::unordered_map<int, TokenRange> trims;
  // Each || of a chain of || + - * /, by the ||: the operand before it when
  // that operand is all the || joins on its left (the chain's first, or one
  // after another ||), and the one after it; {-1, -1} for neither.
  std::unordered_map<int, std::array<TokenRange, 2>> concatenated;
  // The select list of a query block, by its SELECT: each item, its value
  // (the item without its alias) and its alias as the engine names it (empty
  // without one).
  struct SelectItem {
    TokenRange item, value;
    QString alias;
  };
  std::unordered_map<int, std::vector<SelectItem>> selectItems;
  // An ORDER BY (of a query block, a set operation, OVER, WITHIN GROUP or
  // KEEP), by its ORDER: each key's expression and whole item, and the
  // SELECT whose items it may name (-1 for a call's), the first block of a
  // set operation when it orders one (`compound`).
  struct OrderList {
    std::vector<TokenRange> keys, items;
    int select = -1;
    bool compound = false;
  };
  std::unordered_map<int, OrderList> orders;
  // GROUP BY's items, by its GROUP.
  std::unordered_map<int, std::vector<TokenRange>> groupKeys;
  // UNION, INTERSECT or MINUS, by its word: the SELECT of the last query
  // block of its left operand and of the first of its right one.
  std::unordered_map<int, std::array<int, 2>> setOperands;
  // The row sources of a query block's FROM, joins taken apart, by its
  // SELECT: a table's name (the alias, else the table's) with its
  // [schema.]table, or a subquery's with the SELECT or WITH that begins its
  // query; any other source by its name alone.
  struct RowSource {
    QString name, schema, table;
    int query = -1;
  };
  std::unordered_map<int, std::vector<RowSource>> sources;
  // Each pseudo-column the grammar read as a value, by its token: its name in upper case.
  std::unordered_map<int, QString> pseudoColumns;
  // Each query block, by its SELECT: the token after its text and the SELECT
  // of the block whose names it also sees (-1 for none). A set operation's
  // own ORDER BY, row limit and FOR UPDATE stand at the end of its last
  // block; a WITH query sees the names of the block around its statement's
  // query, not those of that query.
  struct Bounds {
    int end = -1, parent = -1;
  };
  std::unordered_map<int, Bounds> blocks;
  // The UPDATE, DELETE or MERGE that begins the statement (-1 for none) and
  // the table it writes into, its alias or its name naming it; a MERGE's
  // source beside it.
  int written = -1;
  RowSource target;
  std::optional<RowSource> mergeSource;
  // A MERGE's source query: the blocks within it see neither the target nor the source.
  TokenRange apart{-1, -1};
  // The items of the statement's SET list (an UPDATE's, a MERGE's), each by
  // the = that assigns it: the value assigned. Unset when the outline does
  // not place them all.
  std::optional<std::unordered_map<int, TokenRange>> assignments;
  // The values a MERGE writes into its target's columns (its SET items, its
  // INSERT's values), each with the column's name as the engine names it.
  struct Written {
    QString column;
    TokenRange value;
  };
  std::vector<Written> writtenValues;
  // Each entry of a WITH at any depth, in the order of the text: its name
  // and listed columns as the engine names them, and the first word of its
  // query past the parentheses around it. Unset when the outline does not
  // place them all.
  struct WithEntry {
    QString name;
    std::vector<QString> columns;
    int query = -1;
  };
  std::optional<std::vector<WithEntry>> withEntries;
};

// The places of the outline's parts among `tokens`, the significant tokens
// of the text the outline was read from.
ExpressionPlaces PlacesFromOutline(const StatementOutline& outline, const SqlTokens& tokens);

}  // namespace oradb
