#pragma once
// The parts of a MERGE as the library's grammar reads them (its detailed
// view, with the statement's tokens), as offsets into the statement's text:
// the one reading of a MERGE that its planner (MergePlan) and the type pass
// take its target, source, ON condition and arms from.
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace oradb {

struct MergeOutline {
  using Span = std::pair<int, int>;  // [begin, end) in the text; {-1, -1} for none

  // The target or the source: a [schema.]table or a ( query ), with its alias.
  struct RowSource {
    Span span{-1, -1};      // all of it, its alias included
    Span name{-1, -1};      // [schema.]table as written ({-1, -1} for a query)
    QString schema, table;  // as the engine names them (empty for a query or a link)
    Span query{-1, -1};     // ( query ), parentheses included ({-1, -1} for a table)
    Span alias{-1, -1};
    QString aliasName;
    // What the statement's conditions call it: its alias, else the table's name.
    QString Name() const { return aliasName.isEmpty() ? table : aliasName; }
  };
  // A SET item: the column as written, its last name and the one before it
  // as the engine names them, and the value.
  struct Assignment {
    Span column{-1, -1}, value{-1, -1};
    QString name, qualifier;
  };
  // WHEN MATCHED THEN UPDATE SET ... [WHERE ...] [DELETE WHERE ...].
  struct Matched {
    int when = -1;  // the WHEN
    std::vector<Assignment> assignments;
    Span where{-1, -1};  // the update's condition
    int deleteWord = -1;  // the DELETE (-1 without)
    Span deleteWhere{-1, -1};
  };
  // WHEN NOT MATCHED THEN INSERT [( columns )] VALUES ( values ) [WHERE ...].
  struct NotMatched {
    int when = -1;
    Span columnList{-1, -1}, valueList{-1, -1};  // parentheses included ({-1, -1} without a column list)
    std::vector<Span> columns, values;
    std::vector<QString> columnNames;  // each column's last name as the engine names it
    Span where{-1, -1};
  };

  bool with = false;  // a WITH in front of the MERGE
  RowSource target, source;
  Span on{-1, -1};  // the ON condition as written, its parentheses included
  std::optional<Matched> matched;
  std::optional<NotMatched> notMatched;
  // An arm is written whose action the view does not read.
  bool unread = false;
};

// The MERGE of a one-statement text; nullopt when the grammar does not read
// the text or it is no MERGE. Safe to call from several threads at once.
std::optional<MergeOutline> MergeOutlineOf(const QString& sql);

}  // namespace oradb
