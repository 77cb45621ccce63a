#pragma once
// Where the clauses of a statement are, read from the parse tree of the
// library's Oracle grammar and given as offsets into the statement's text.
// The translation places what it rewrites by them (a ROWNUM limit, the row
// source it numbers, the table an UPDATE or DELETE writes into) rather than
// finding clause borders again with keyword lists. A text the grammar does
// not read has no outline.
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace oradb {

struct StatementOutline {
  using Span = std::pair<int, int>;  // [begin, end) in the text

  // A query block (one SELECT, not a set operation) that has a WHERE clause,
  // or the WHERE clause of the UPDATE or DELETE (no SELECT and FROM then).
  struct Block {
    int select = -1;  // the SELECT keyword
    int from = -1;    // the FROM keyword
    int where = -1;   // the WHERE keyword
    // The terms of the WHERE condition's top-level AND chain, in order, and
    // whether each is one comparison (a = b, a <= b, ..., a BETWEEN b AND c).
    std::vector<Span> conjuncts;
    std::vector<bool> comparisons;
    // The end of the block's last clause (WHERE, CONNECT BY, GROUP BY,
    // HAVING, ORDER BY): where a LIMIT of the block goes.
    int stop = -1;
    // The block removes duplicates, groups or orders: its rows are numbered before that.
    bool distinct = false, groups = false, orders = false;
    // The block is an operand of UNION, INTERSECT or MINUS (a LIMIT at its
    // end would limit the whole set operation).
    bool setOperand = false;
  };
  std::vector<Block> blocks;

  // The table an UPDATE or DELETE writes into: [schema.]table [alias].
  struct Target {
    Span name{-1, -1};
    QString schema, table;  // as the engine names them (upper case unless quoted)
    Span alias{-1, -1};     // {-1, -1} without an alias
    QString aliasName;
  };
  std::optional<Target> target;
};

// The outline of a one-statement text; nullopt when the grammar does not
// accept it. Safe to call from several sessions' threads at once.
std::optional<StatementOutline> OutlineFromTree(const QString& sql);

}  // namespace oradb
