#pragma once
// The rewrite of one query block's (+) markers into LEFT JOINs, once its FROM
// items, its WHERE terms and what each term holds are known. The tree road
// (OuterJoins) and the token road (OuterJoinTokens) find those and share it.
#include "db/translate/TranslateTokens.h"

#include <set>
#include <vector>

namespace oradb::translate {

// "a.x = b.y(+)" makes b the optional side: the block's FROM list becomes its
// inner tables followed by LEFT JOINs of the optional ones, the conditions that
// carry (+) going into their ON clause.
class JoinBlockRewrite {
public:
  // A column marked (+) in a term: the index of the marker's first token, and
  // the FROM item its qualifier names (-1 when unqualified or unknown).
  struct Mark {
    int at;
    int item;
  };

  struct FromItem {
    int a, b;      // its tokens
    QString name;  // alias, else table name
  };

  // The tables of a block with (+) joins and the conditions that join them.
  struct JoinTables {
    std::vector<FromItem> items;
    std::vector<Toks> on;              // each optional table's ON condition
    std::vector<std::set<int>> needs;  // optional table → tables its ON clause reads
    std::vector<bool> optional;
    Toks rest;  // the conditions left in WHERE
    int itemOf(const QString& name) const;
  };

  // What one WHERE term holds for the join: its markers in the order of the
  // text, the FROM items its other columns read, and where an OR or IN stands
  // whose operand holds a marker (a source offset; -1 for none).
  struct Term {
    std::vector<Mark> marks;
    std::set<int> reads;
    int orIn = -1;
  };

  // The join state for the items found.
  static void startJoin(JoinTables& j);
  // One condition [ca, cb): left in WHERE, or the ON condition of the one
  // table it marks (+); ORA-01719, ORA-00904 or ORA-01468 for what the server refuses in it.
  static void joinCondition(const Toks& v, int ca, int cb, const Term& t, JoinTables& j);
  // The block [0, from] + its FROM list and WHERE rest + [whereEnd, n) of v;
  // ORA-01416 when two tables are outer-joined to each other.
  static Toks rewritten(const Toks& v, int from, int where, int whereEnd, JoinTables& j);

private:
  static void placeJoinTables(const Toks& v, JoinTables& j, Toks& out);
};

}  // namespace oradb::translate
