#include "db/ReservedWords.h"

#include "db/OraError.h"
#include "db/SqlWords.h"

#include <QSet>

#include <initializer_list>
#include <vector>

namespace oradb {
namespace {

constexpr int oraInvalidTableName = 903;
constexpr int oraFromNotFound = 923;
constexpr int oraBadColumnSpec = 1747;
constexpr int oraBadIndexName = 953;
constexpr int oraBadSequenceName = 2277;
constexpr int oraBadUserNames = 987;
constexpr int oraMissingUserName = 1935;
constexpr int oraBadRoleName = 1937;

bool anyOf(const WordText& t, int i, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (t.IsWord(i, w)) return true;
  return false;
}

bool opens(const WordText& t, int i) { return t.IsSymbol(i, "("); }
bool closes(const WordText& t, int i) { return t.IsSymbol(i, ")"); }
// The outer-join mark "(+)", which the scan reads as one word (blanks inside
// it too): an operand ends with it, as with a closing bracket.
bool outerJoinMark(const WordText& t, int i) {
  const QStringView w = t.At(i);
  return t.Kind(i) == WordKind::Symbol && w.size() > 1 && w.front() == u'(' && w.back() == u')';
}

QSet<QString> wordSet(std::initializer_list<const char*> words) {
  QSet<QString> s;
  for (const char* w : words) s.insert(QString::fromLatin1(w));
  return s;
}

bool reserved(const WordText& t, int i) { return t.Kind(i) == WordKind::Name && IsOracleReservedWord(t.At(i).toString().toUpper()); }

// Reserved words that are operands themselves: the pseudo-columns and NULL.
bool pseudoOperand(const WordText& t, int i) { return anyOf(t, i, {"NULL", "LEVEL", "ROWNUM", "ROWID", "SYSDATE", "USER", "UID"}); }

bool typeName(const WordText& t, int i) {
  return anyOf(t, i, {"CHAR", "DATE", "DECIMAL", "FLOAT", "INTEGER", "LONG", "NUMBER", "RAW", "SMALLINT", "VARCHAR",
                   "VARCHAR2", "ROWID"});
}

// A token after which an operand comes: an operator, a bracket, a comma, or
// a keyword that an expression follows.
bool expectsOperand(const WordText& t, int i) {
  if (opens(t, i) || t.IsSymbol(i, ",")) return true;
  if (t.IsOperator(i)) return !t.IsSymbol(i, "*") && !outerJoinMark(t, i);  // "SELECT *" and "COUNT(*)" are whole
  switch (t.Kind(i)) {
    case WordKind::Name:
      return anyOf(t, i, {"SELECT", "WHERE", "AND", "OR", "HAVING", "WHEN", "THEN", "ELSE", "BY", "SET", "DISTINCT", "LIKE",
                       "BETWEEN", "PRIOR", "ON", "CASE", "RETURNING", "RETURN"});
    default: return false;
  }
}

// A token an expression or a name can end with.
bool endsOperand(const WordText& t, int i) {
  switch (t.Kind(i)) {
    case WordKind::QuotedName:
    case WordKind::String:
    case WordKind::Number:
    case WordKind::Bind: return true;
    case WordKind::Name: return reserved(t, i) ? pseudoOperand(t, i) : !anyOf(t, i, {"CASE", "WHEN", "RETURNING", "RETURN"});
    case WordKind::Symbol: return closes(t, i) || outerJoinMark(t, i);
  }
  return false;
}

// Reserved words that may stand where an operand is expected.
bool operandWord(const WordText& t, int i) {
  if (pseudoOperand(t, i) || anyOf(t, i, {"PRIOR", "NOT", "EXISTS", "DISTINCT", "ALL", "ANY", "UNIQUE", "SELECT", "WITH",
                                    "DEFAULT", "CURRENT"}))
    return true;
  if (t.IsWord(i, "DATE")) return t.Kind(i + 1) == WordKind::String && i + 1 < t.Count();  // a date literal
  if (t.IsWord(i, "TABLE")) return opens(t, i + 1);  // a collection's rows
  if (t.IsWord(i, "ORDER")) return opens(t, i - 1);  // OVER (ORDER BY ...)
  return t.IsWord(i - 1, "THEN") && anyOf(t, i, {"UPDATE", "INSERT", "DELETE"});  // MERGE's actions
}

// Reserved words that may follow a complete operand or name.
bool continuesOperand(const WordText& t, int i) {
  if (t.IsWord(i, "CHAR")) return closes(t, i + 1);  // VARCHAR2(10 CHAR)
  return anyOf(t, i, {"AND",   "OR",     "AS",   "ASC",   "DESC",  "BETWEEN",   "CONNECT", "ELSE",   "FOR",   "FROM",
                   "GROUP", "HAVING", "IN",   "INTERSECT", "INTO", "IS",     "LIKE",    "MINUS",  "NOT",   "NOWAIT",
                   "ON",    "ORDER",  "SET",  "START", "THEN",  "UNION",     "VALUES",  "WHERE",  "WITH",  "ROWS",
                   "ROW",   "BY",     "SELECT", "PRIOR", "DELETE", "DEFAULT", "TO",     "OF"});
}

// What one bracket level of a query has read so far.
struct Level {
  bool query = false;       // a SELECT (or DELETE) opened here: FROM names tables
  bool selectList = false;  // between SELECT and its FROM
  bool fromClause = false;  // between FROM and the next clause
};

void track(const WordText& t, int i, Level& level) {
  if (t.IsWord(i, "SELECT")) level = {true, true, false};
  else if (t.IsWord(i, "DELETE")) level.query = true;
  else if (t.IsWord(i, "FROM") && level.query) level.selectList = false, level.fromClause = true;
  else if (t.IsWord(i, "INTO")) level.selectList = false;
  else if (anyOf(t, i, {"WHERE", "GROUP", "ORDER", "HAVING", "CONNECT", "START", "UNION", "MINUS", "INTERSECT", "ON", "FOR"}))
    level.fromClause = false;
}

// Whether the token before a word makes it a table name.
bool tablePosition(const WordText& t, int i, int from, const Level& level) {
  if (t.IsWord(i - 1, "FROM")) return level.query;
  if (t.IsSymbol(i - 1, ",")) return level.fromClause;
  return t.IsWord(i - 1, "INTO") || t.IsWord(i - 1, "JOIN") || (t.IsWord(i - 1, "UPDATE") && i - 1 == from);
}

[[noreturn]] void refuse(int code, int at) {
  switch (code) {
    case oraInvalidTableName: throw EOraError(code, QStringLiteral("invalid table name"), at);
    case oraFromNotFound: throw EOraError(code, QStringLiteral("FROM keyword not found where expected"), at);
    case oraNotProperlyEnded: throw EOraError(code, QStringLiteral("SQL command not properly ended"), at);
    case oraBadColumnSpec:
      throw EOraError(code, QStringLiteral("invalid user.table.column, table.column, or column name"), at);
    case oraInvalidIdentifier: throw EOraError(code, QStringLiteral("invalid identifier"), at);
    case oraBadIndexName: throw EOraError(code, QStringLiteral("missing or invalid index name"), at);
    case oraBadSequenceName: throw EOraError(code, QStringLiteral("invalid sequence name"), at);
    case oraBadUserNames: throw EOraError(code, QStringLiteral("missing or invalid username(s)"), at);
    case oraMissingUserName: throw EOraError(code, QStringLiteral("missing user or role name"), at);
    case oraBadRoleName: throw EOraError(code, QStringLiteral("missing or invalid role name"), at);
    default: throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), at);
  }
}

// A word a row limit's count follows: OFFSET, or FIRST or NEXT after FETCH.
// Unreserved, they read as a name an operand ends with, yet a NULL count may follow.
bool startsRowCount(const WordText& t, int i) {
  return t.IsWord(i, "OFFSET") || (anyOf(t, i, {"FIRST", "NEXT"}) && t.IsWord(i - 1, "FETCH"));
}

// The error a reserved word at t[i] of a query or DML statement deserves, or 0.
int misplaced(const WordText& t, int i, int from, const Level& level) {
  const int aliasError = level.selectList ? oraFromNotFound : oraNotProperlyEnded;
  if (t.IsSymbol(i - 1, ".")) return t.IsWord(i, "ROWID") ? 0 : oraBadColumnSpec;
  if (tablePosition(t, i, from, level))
    return t.IsWord(i, "TABLE") && opens(t, i + 1) ? 0 : oraInvalidTableName;
  if (t.IsWord(i - 1, "AS"))
    return anyOf(t, i, {"SELECT", "WITH", "OF"}) || typeName(t, i) ? 0 : aliasError;
  if (i > from && expectsOperand(t, i - 1)) return operandWord(t, i) ? 0 : oraMissingExpression;
  if (i > from && startsRowCount(t, i - 1) && t.IsWord(i, "NULL")) return 0;
  if (i > from && endsOperand(t, i - 1)) return continuesOperand(t, i) ? 0 : aliasError;
  return 0;
}

// A query or DML statement from t[from] to its end.
void checkQuery(const WordText& t, int from) {
  std::vector<Level> levels(1);
  for (int i = from; i < t.Count(); ++i) {
    if (opens(t, i)) levels.emplace_back();
    else if (closes(t, i) && levels.size() > 1) levels.pop_back();
    if (!reserved(t, i)) continue;
    if (const int code = misplaced(t, i, from, levels.back())) refuse(code, t.Begin(i));
    track(t, i, levels.back());
  }
}

// The name of a table or column being defined at t[i]: a reserved word is no name.
void checkDefinedName(const WordText& t, int i, int code) {
  if (reserved(t, i) && !(code == oraInvalidIdentifier && anyOf(t, i, {"UNIQUE", "CHECK"}))) refuse(code, t.Begin(i));
}

// The first token at bracket depth 0 from t[from] that is the word, or -1.
int topLevelWord(const WordText& t, int from, const char* word) {
  int depth = 0;
  for (int i = from; i < t.Count(); ++i) {
    if (opens(t, i)) ++depth;
    else if (closes(t, i)) --depth;
    else if (depth == 0 && t.IsWord(i, word)) return i;
  }
  return -1;
}

// The column definitions in the brackets that open at t[open]: each one's first token.
void checkColumnList(const WordText& t, int open) {
  int depth = 0;
  for (int i = open; i < t.Count(); ++i) {
    if (opens(t, i) && depth++ == 0) checkDefinedName(t, i + 1, oraInvalidIdentifier);
    else if (closes(t, i) && --depth == 0) return;
    else if (t.IsSymbol(i, ",") && depth == 1) checkDefinedName(t, i + 1, oraInvalidIdentifier);
  }
}

// The index after [schema.]name at t[i].
int afterName(const WordText& t, int i) {
  return t.IsSymbol(i + 1, ".") ? i + 3 : i + 1;
}

// The column names in the brackets that open at t[open] (a view's, an index's).
void checkNameList(const WordText& t, int open, int code) {
  int depth = 0;
  for (int i = open; i < t.Count(); ++i) {
    if (opens(t, i)) ++depth;
    else if (closes(t, i) && --depth == 0) return;
    else if (depth == 1 && (opens(t, i - 1) || t.IsSymbol(i - 1, ",")) && reserved(t, i) &&
             !(code == oraMissingExpression && operandWord(t, i)))
      refuse(code, t.Begin(i));
  }
}

// CREATE [UNIQUE | BITMAP] INDEX name ON table (columns), CREATE and DROP
// SEQUENCE, DROP INDEX and DROP VIEW: the names they define or name. The
// index's columns are expressions, where a reserved word is no operand.
bool checkOtherDdl(const WordText& t, int i) {
  if (anyOf(t, i, {"UNIQUE", "BITMAP"}) && t.IsWord(0, "CREATE")) ++i;
  if (t.IsWord(i, "INDEX")) {
    checkDefinedName(t, t.IsSymbol(i + 2, ".") ? i + 3 : i + 1, oraBadIndexName);
    const int on = afterName(t, i + 1);
    if (t.IsWord(0, "CREATE") && t.IsWord(on, "ON")) {
      checkDefinedName(t, t.IsSymbol(on + 2, ".") ? on + 3 : on + 1, oraInvalidTableName);
      const int open = afterName(t, on + 1);
      if (opens(t, open)) checkNameList(t, open, oraMissingExpression);
    }
    return true;
  }
  if (t.IsWord(i, "SEQUENCE")) {
    checkDefinedName(t, t.IsSymbol(i + 2, ".") ? i + 3 : i + 1, oraBadSequenceName);
    return true;
  }
  if (t.IsWord(i, "VIEW") && t.IsWord(0, "DROP")) {
    checkDefinedName(t, t.IsSymbol(i + 2, ".") ? i + 3 : i + 1, oraInvalidTableName);
    return true;
  }
  return false;
}

// CREATE, ALTER and DROP USER and ROLE, CREATE and DROP [PUBLIC] SYNONYM:
// the user, role or synonym they name, and the object a synonym stands for.
bool checkAccountDdl(const WordText& t, int i) {
  if (t.IsWord(i, "USER") || t.IsWord(i, "ROLE")) {
    checkDefinedName(t, i + 1, t.IsWord(i, "USER") ? oraMissingUserName : oraBadRoleName);
    return true;
  }
  if (!t.IsWord(i, "SYNONYM")) return false;
  checkDefinedName(t, t.IsSymbol(i + 2, ".") ? i + 3 : i + 1, oraInvalidTableName);
  const int target = afterName(t, i + 1);
  if (t.IsWord(0, "CREATE") && t.IsWord(target, "FOR"))
    checkDefinedName(t, t.IsSymbol(target + 2, ".") ? target + 3 : target + 1, oraInvalidTableName);
  return true;
}

// GRANT ... TO and REVOKE ... FROM: the users and roles named there (PUBLIC is one).
void checkGrantees(const WordText& t) {
  const char* list = t.IsWord(0, "GRANT") ? "TO" : "FROM";
  int i = topLevelWord(t, 1, list);
  if (i < 0) return;
  do {
    ++i;
    if (!t.IsWord(i, "PUBLIC")) checkDefinedName(t, i, oraBadUserNames);
    ++i;
  } while (t.IsSymbol(i, ","));
}

// CREATE TABLE, CREATE VIEW, ALTER TABLE and DROP TABLE: the names they define and the query they hold.
void checkDdl(const WordText& t) {
  int i = 1;
  if (t.IsWord(i, "OR") && t.IsWord(i + 1, "REPLACE")) i += 2;
  while (anyOf(t, i, {"FORCE", "NOFORCE", "GLOBAL", "PRIVATE", "PUBLIC", "TEMPORARY", "EDITIONABLE", "NONEDITIONABLE"}))
    ++i;
  if (checkOtherDdl(t, i) || checkAccountDdl(t, i)) return;
  const bool table = t.IsWord(i, "TABLE");
  if (!table && !(t.IsWord(0, "CREATE") && t.IsWord(i, "VIEW"))) return;
  const int name = t.IsSymbol(i + 2, ".") ? i + 3 : i + 1;
  checkDefinedName(t, name, oraInvalidTableName);
  int k = afterName(t, i + 1);
  if (t.IsWord(0, "CREATE")) {
    if (table && opens(t, k)) checkColumnList(t, k);
    else if (!table && opens(t, k)) checkNameList(t, k, oraInvalidIdentifier);
    const int as = topLevelWord(t, k, "AS");
    if (as >= 0 && (t.IsWord(as + 1, "SELECT") || t.IsWord(as + 1, "WITH") || opens(t, as + 1)))
      checkQuery(t, as + 1);
  } else if (t.IsWord(0, "ALTER")) {
    if (anyOf(t, k, {"ADD", "MODIFY"})) {
      if (opens(t, k + 1)) checkColumnList(t, k + 1);
      else checkDefinedName(t, k + 1, oraInvalidIdentifier);
    } else if (anyOf(t, k, {"RENAME", "DROP"}) && t.IsWord(k + 1, "COLUMN")) {
      checkDefinedName(t, k + 2, oraInvalidIdentifier);
      if (t.IsWord(k + 3, "TO")) checkDefinedName(t, k + 4, oraInvalidIdentifier);
    }
  }
}

}  // namespace

bool IsOracleReservedWord(const QString& w) {
  static const QSet<QString> words =
      wordSet({"ACCESS",     "ADD",      "ALL",        "ALTER",    "AND",        "ANY",        "AS",        "ASC",
               "AUDIT",      "BETWEEN",  "BY",         "CHAR",     "CHECK",      "CLUSTER",    "COLUMN",    "COMMENT",
               "COMPRESS",   "CONNECT",  "CREATE",     "CURRENT",  "DATE",       "DECIMAL",    "DEFAULT",   "DELETE",
               "DESC",       "DISTINCT", "DROP",       "ELSE",     "EXCLUSIVE",  "EXISTS",     "FILE",      "FLOAT",
               "FOR",        "FROM",     "GRANT",      "GROUP",    "HAVING",     "IDENTIFIED", "IMMEDIATE", "IN",
               "INCREMENT",  "INDEX",    "INITIAL",    "INSERT",   "INTEGER",    "INTERSECT",  "INTO",      "IS",
               "LEVEL",      "LIKE",     "LOCK",       "LONG",     "MAXEXTENTS", "MINUS",      "MLSLABEL",  "MODE",
               "MODIFY",     "NOAUDIT",  "NOCOMPRESS", "NOT",      "NOWAIT",     "NULL",       "NUMBER",    "OF",
               "OFFLINE",    "ON",       "ONLINE",     "OPTION",   "OR",         "ORDER",      "PCTFREE",   "PRIOR",
               "PUBLIC",     "RAW",      "RENAME",     "RESOURCE", "REVOKE",     "ROW",        "ROWID",     "ROWNUM",
               "ROWS",       "SELECT",   "SESSION",    "SET",      "SHARE",      "SIZE",       "SMALLINT",  "START",
               "SUCCESSFUL", "SYNONYM",  "SYSDATE",    "TABLE",    "THEN",       "TO",         "TRIGGER",   "UID",
               "UNION",      "UNIQUE",   "UPDATE",     "USER",     "VALIDATE",   "VALUES",     "VARCHAR",   "VARCHAR2",
               "VIEW",       "WHENEVER", "WHERE",      "WITH"});
  return words.contains(w);
}

bool IsPlsqlReservedWord(const QString& w) {
  static const QSet<QString> words = wordSet(
      {"ALL",      "ALTER",     "AND",        "ANY",     "AS",       "ASC",     "AT",         "BEGIN",     "BETWEEN",
       "BY",       "CASE",      "CHECK",      "CLUSTER", "CLUSTERS", "COLAUTH", "COLUMNS",    "COMPRESS",  "CONNECT",
       "CRASH",    "CREATE",    "CURSOR",     "DECLARE", "DEFAULT",  "DESC",    "DISTINCT",   "DROP",      "ELSE",
       "END",      "EXCEPTION", "EXCLUSIVE",  "FETCH",   "FOR",      "FROM",    "FUNCTION",   "GOTO",      "GRANT",
       "GROUP",    "HAVING",    "IDENTIFIED", "IF",      "IN",       "INDEX",   "INDEXES",    "INSERT",    "INTERSECT",
       "INTO",     "IS",        "LIKE",       "LOCK",    "MINUS",    "MODE",    "NOCOMPRESS", "NOT",       "NOWAIT",
       "NULL",     "OF",        "ON",         "OPTION",  "OR",       "ORDER",   "OVERLAPS",   "PROCEDURE", "PUBLIC",
       "RESOURCE", "REVOKE",    "SELECT",     "SHARE",   "SIZE",     "SQL",     "START",      "SUBTYPE",   "TABAUTH",
       "TABLE",    "THEN",      "TO",         "TYPE",    "UNION",    "UNIQUE",  "UPDATE",     "VALUES",    "VIEW",
       "VIEWS",    "WHEN",      "WHERE",      "WITH"});
  return words.contains(w);
}

bool IsReservedWord(const QString& w) {
  static const QSet<QString> words = wordSet(
      {"ACCESS", "ADD",       "ALL",     "ALTER",  "AND",       "ANY",     "AS",     "ASC",       "BETWEEN",  "BY",
       "CASE",   "CHECK",     "CONNECT", "CREATE", "CURRENT",   "DEFAULT", "DELETE", "DESC",      "DISTINCT", "DROP",
       "ELSE",   "END",       "ESCAPE",  "EXCEPT", "EXISTS",    "FOR",     "FROM",   "FULL",      "GRANT",    "GROUP",
       "HAVING", "IN",        "INNER",   "INSERT", "INTERSECT", "INTO",    "IS",     "JOIN",      "LEFT",     "LIKE",
       "LIMIT",  "MINUS",     "NATURAL", "NOT",    "NULL",      "OF",      "ON",     "OR",        "ORDER",    "OUTER",
       "PRIOR",  "RETURNING", "RIGHT",   "SELECT", "SET",       "START",   "THEN",   "UNION",     "UNIQUE",   "UPDATE",
       "USING",  "VALUES",    "WHEN",    "WHERE",  "WITH",      "CROSS",   "OVER",   "PARTITION", "NULLS",    "FIRST",
       "LAST",   "FETCH",     "OFFSET"});
  return words.contains(w);
}

void CheckReservedWords(const WordText& t) {
  int first = 0;
  while (opens(t, first)) ++first;
  if (anyOf(t, first, {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "MERGE"})) checkQuery(t, first);
  else if (anyOf(t, 0, {"CREATE", "ALTER", "DROP"})) checkDdl(t);
  else if (anyOf(t, 0, {"GRANT", "REVOKE"}))
    checkGrantees(t);
}

}  // namespace oradb
