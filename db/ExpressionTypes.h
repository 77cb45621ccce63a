#pragma once
// What the server settles from the types of expressions before it runs a
// statement, found where the statement shows those types: literals, columns
// of the tables it names, binds and functions with a known result type.
// NVL, NVL2 and DECODE convert their other results to the type of the first
// one; COALESCE and CASE refuse results of different types (ORA-00932); a
// number compared with a text reads the text as a number and a date compared
// with a number is refused; CHAR values compare blank-padded only with other
// CHAR values (literals and binds given as CHAR are CHAR), a VARCHAR2 value
// or any other bind compares without padding, in "=" as in IN lists. The
// engine has no static types, so these become explicit conversions and
// collations; an expression whose type is not known here (a bind in NVL, a
// function of the user's) is left as written. The columns of views, WITH
// queries and subqueries and a scalar subquery's value take the types of the
// query's select items, typed the same way.
#include "db/SqlTokens.h"
#include "db/SqlTranslator.h"
#include "db/tree/StatementOutline.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace oradb {

struct TypeConversions {
  // The source text [begin, end) is read through function(...).
  struct Wrap {
    int begin, end;
    QString function;
  };
  // A comparison operator at source offset `at` compares blank-padded (RTRIM)
  // or without padding (BINARY).
  struct Compare {
    int at;
    bool padded;
  };
  // x [NOT] IN (e1, e2, ...) with the IN at source offset `at`: how x compares
  // with each element, one entry per element (Padded, Unpadded, or Default
  // when the element's type leaves the engine's own collation in force).
  struct InList {
    enum Padding { Default, Padded, Unpadded };
    int at;
    std::vector<Padding> elements;
  };
  std::vector<Wrap> wraps;
  std::vector<Compare> compares;
  std::vector<InList> inLists;
  // For a query: whether each select item is a character value, which the
  // caller shows as text whatever it looks like (a TO_CHAR result written in
  // the engine's own date form stays a text).
  std::vector<bool> textItems;
  // Character functions (by the source offset of their name) whose first
  // argument, and LIKE operators (by the offset of LIKE) whose left operand,
  // is a character value: it needs no conversion to text.
  std::vector<int> textArguments;
  // Operands of || (by the source offsets of their first and last tokens)
  // that are character values: they join as written. In order, so that each
  // operand of a long chain is looked up, not searched for.
  std::vector<std::pair<int, int>> textOperands;
};

// `tokens`: the statement's significant tokens. `outline` gives the grammar's
// reading of their text when asked (null when the grammar does not read it):
// the operands of comparisons, BETWEEN, IN, LIKE ... ESCAPE and ||, the
// arguments of calls, the select items, the keys of ORDER BY and GROUP BY,
// the blocks either side of UNION, INTERSECT and MINUS and the row sources of
// each block are taken from it where it places them, from the tokens
// otherwise; it is asked only for a statement whose types are found. A
// view's query is read through its own outline, once for the statement.
// Raises EOraError 932 for
// results or comparisons of inconsistent types, and the server's errors for
// names it does not take where they stand: a select alias in WHERE or GROUP
// BY (904), an ORDER BY name of a set operation that its first branch does
// not have (904), an ORDER BY column outside a DISTINCT select list (1791),
// a sequence value where no single row owns it (2287), EXTRACT of a time
// field from a DATE (30076).
TypeConversions FindTypeConversions(const SqlTokens& tokens, const TranslateOptions& options,
                                    const std::function<const StatementOutline*()>& outline = {});

// The server's checks of a statement's types, as FindTypeConversions makes
// them, on a text the engine runs by another road than its translation (a
// MERGE, run as steps each translated on its own): raises their errors at
// their places in the text; the conversions are left to the steps.
void CheckTypes(const QString& sql, const TranslateOptions& options);

// For each of a statement's tokens: whether it is a bare name (no qualifier,
// no call) that names a column of a row source in scope where it stands:
// the FROM tables, views and subqueries of its query block and of the
// blocks around it, and the table an UPDATE or DELETE writes; in ORDER BY
// also the query's select items by their aliases. A name there
// is the column before it is anything else (PL/SQL's variables); a source
// whose columns are not known here names none. A name in front of a dot
// (q.col) is marked when a row source of that name (an alias, or a table
// without one) is in scope there. `tokens`: the statement's significant tokens;
// `outline`: the grammar's reading of their text, which places the query
// blocks, their row sources and the table written (null: the tokens alone).
std::vector<bool> ColumnNamesInScope(const SqlTokens& tokens, const TranslateOptions& options,
                                     const StatementOutline* outline = nullptr);

// The type of each select item of a query (of its first block), named as
// ExpressionTypeName names them (empty where not known); nullopt when the
// items cannot be told here (a query of inconsistent types among them).
std::optional<std::vector<QString>> QueryItemTypeNames(const QString& query, const TranslateOptions& options);

// The type of an expression over one row of `columns` (name, declared type),
// as this pass finds it: "NUMBER", "CHAR" (blank-padded: a literal, a CHAR
// column), "VARCHAR2" (any other character value), "DATE", "TIMESTAMP",
// "INTERVAL DAY TO SECOND" or "INTERVAL YEAR TO MONTH"; empty when not known.
QString ExpressionTypeName(const QString& expression, const std::vector<std::pair<QString, QString>>& columns);

}  // namespace oradb
