#pragma once
// CREATE TABLE t (a, b [NOT NULL] ..., [CONSTRAINT k] PRIMARY KEY (a)) AS query:
// the list names the columns the query gives (as many names as it has
// columns, ORA-01730), each name with the constraints the server allows there
// (NOT NULL, NULL, PRIMARY KEY, UNIQUE, each optionally named) but no type
// (ORA-01773). The table is made from the query alone, then takes the names
// and the constraints; rows that break them refuse the statement as the
// server's insert of them would (ORA-01400, ORA-00001).
#include "db/ddl/DdlStatement.h"
#include "db/dictionary/TableDdlParser.h"

#include <optional>
#include <vector>

namespace oradb::ddl {

class DdlContext;

struct QueryColumnList {
  size_t open = 0, close = 0;  // the list's brackets, as tokens of the statement
  int at = 0;                  // where the list opens in the text
  struct Column {
    QString name;
    int at = 0;  // where the name stands in the text
    bool notNull = false;
    QString notNullName;  // empty: the server names it
  };
  std::vector<Column> columns;
  // The keys, their columns by the list's names; `keyAt` where each is written.
  std::vector<ParsedConstraint> keys;
  std::vector<int> keyAt;
};

// The list between the table's name (its token after, `afterName`) and the
// AS of its query; nullopt when the table is made otherwise (a list of column
// definitions, or no list). Refuses what the list may not hold.
std::optional<QueryColumnList> ReadQueryColumnList(const DdlStatement& s, size_t afterName);

// The statement's text with the list blanked out (every other word keeps its place).
QString WithoutColumnList(const DdlStatement& s, const QueryColumnList& list);

// As many names as the query at s.t[queryAt] gives columns (ORA-01730 otherwise).
void CheckColumnListCount(DdlContext& ctx, const DdlStatement& s, const QueryColumnList& list, size_t queryAt);

// owner.name, just made from the query, takes the list's names and constraints.
void ApplyColumnList(DdlContext& ctx, const QString& owner, const QString& name, const QueryColumnList& list);

}  // namespace oradb::ddl
