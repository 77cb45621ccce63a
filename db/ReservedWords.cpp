#include "db/ReservedWords.h"

#include "db/OraError.h"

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

bool anyOf(const SqlToken& t, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (t.isWord(w)) return true;
  return false;
}

QSet<QString> wordSet(std::initializer_list<const char*> words) {
  QSet<QString> s;
  for (const char* w : words) s.insert(QString::fromLatin1(w));
  return s;
}

bool reserved(const SqlToken& t) { return t.kind == SqlToken::Ident && IsOracleReservedWord(t.text.toUpper()); }

// Reserved words that are operands themselves: the pseudo-columns and NULL.
bool pseudoOperand(const SqlToken& t) { return anyOf(t, {"NULL", "LEVEL", "ROWNUM", "ROWID", "SYSDATE", "USER", "UID"}); }

bool typeName(const SqlToken& t) {
  return anyOf(t, {"CHAR", "DATE", "DECIMAL", "FLOAT", "INTEGER", "LONG", "NUMBER", "RAW", "SMALLINT", "VARCHAR",
                   "VARCHAR2", "ROWID"});
}

// A token after which an operand comes: an operator, a bracket, a comma, or
// a keyword that an expression follows.
bool expectsOperand(const SqlToken& t) {
  switch (t.kind) {
    case SqlToken::LParen:
    case SqlToken::Comma: return true;
    case SqlToken::Op: return t.text != u"*";  // "SELECT *" and "COUNT(*)" are whole
    case SqlToken::Ident:
      return anyOf(t, {"SELECT", "WHERE", "AND", "OR", "HAVING", "WHEN", "THEN", "ELSE", "BY", "SET", "DISTINCT", "LIKE",
                       "BETWEEN", "PRIOR", "ON", "CASE", "RETURNING", "RETURN"});
    default: return false;
  }
}

// A token an expression or a name can end with.
bool endsOperand(const SqlToken& t) {
  switch (t.kind) {
    case SqlToken::QuotedIdent:
    case SqlToken::String:
    case SqlToken::Number:
    case SqlToken::Bind:
    case SqlToken::RParen: return true;
    case SqlToken::Ident: return reserved(t) ? pseudoOperand(t) : !anyOf(t, {"CASE", "WHEN", "RETURNING", "RETURN"});
    default: return false;
  }
}

// Reserved words that may stand where an operand is expected.
bool operandWord(const SqlTokens& t, std::ptrdiff_t i) {
  const SqlToken& w = t[i];
  if (pseudoOperand(w) || anyOf(w, {"PRIOR", "NOT", "EXISTS", "DISTINCT", "ALL", "ANY", "UNIQUE", "SELECT", "WITH",
                                    "DEFAULT", "CURRENT"}))
    return true;
  if (w.isWord("DATE")) return t[i + 1].kind == SqlToken::String;  // a date literal
  if (w.isWord("TABLE")) return t[i + 1].kind == SqlToken::LParen;  // a collection's rows
  if (w.isWord("ORDER")) return t[i - 1].kind == SqlToken::LParen;  // OVER (ORDER BY ...)
  return t[i - 1].isWord("THEN") && anyOf(w, {"UPDATE", "INSERT", "DELETE"});  // MERGE's actions
}

// Reserved words that may follow a complete operand or name.
bool continuesOperand(const SqlTokens& t, std::ptrdiff_t i) {
  const SqlToken& w = t[i];
  if (w.isWord("CHAR")) return t[i + 1].kind == SqlToken::RParen;  // VARCHAR2(10 CHAR)
  return anyOf(w, {"AND",   "OR",     "AS",   "ASC",   "DESC",  "BETWEEN",   "CONNECT", "ELSE",   "FOR",   "FROM",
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

void track(const SqlToken& w, Level& level) {
  if (w.isWord("SELECT")) level = {true, true, false};
  else if (w.isWord("DELETE")) level.query = true;
  else if (w.isWord("FROM") && level.query) level.selectList = false, level.fromClause = true;
  else if (w.isWord("INTO")) level.selectList = false;
  else if (anyOf(w, {"WHERE", "GROUP", "ORDER", "HAVING", "CONNECT", "START", "UNION", "MINUS", "INTERSECT", "ON", "FOR"}))
    level.fromClause = false;
}

// Whether the token before a word makes it a table name.
bool tablePosition(const SqlTokens& t, std::ptrdiff_t i, std::ptrdiff_t from, const Level& level) {
  const SqlToken& p = t[i - 1];
  if (p.isWord("FROM")) return level.query;
  if (p.kind == SqlToken::Comma) return level.fromClause;
  return p.isWord("INTO") || p.isWord("JOIN") || (p.isWord("UPDATE") && i - 1 == from);
}

[[noreturn]] void refuse(int code, const SqlToken& w) {
  switch (code) {
    case oraInvalidTableName: throw EOraError(code, QStringLiteral("invalid table name"), w.pos);
    case oraFromNotFound: throw EOraError(code, QStringLiteral("FROM keyword not found where expected"), w.pos);
    case oraNotProperlyEnded: throw EOraError(code, QStringLiteral("SQL command not properly ended"), w.pos);
    case oraBadColumnSpec:
      throw EOraError(code, QStringLiteral("invalid user.table.column, table.column, or column name"), w.pos);
    case oraInvalidIdentifier: throw EOraError(code, QStringLiteral("invalid identifier"), w.pos);
    case oraBadIndexName: throw EOraError(code, QStringLiteral("missing or invalid index name"), w.pos);
    case oraBadSequenceName: throw EOraError(code, QStringLiteral("invalid sequence name"), w.pos);
    case oraBadUserNames: throw EOraError(code, QStringLiteral("missing or invalid username(s)"), w.pos);
    case oraMissingUserName: throw EOraError(code, QStringLiteral("missing user or role name"), w.pos);
    case oraBadRoleName: throw EOraError(code, QStringLiteral("missing or invalid role name"), w.pos);
    default: throw EOraError(oraMissingExpression, QStringLiteral("missing expression"), w.pos);
  }
}

// The error a reserved word at t[i] of a query or DML statement deserves, or 0.
int misplaced(const SqlTokens& t, std::ptrdiff_t i, std::ptrdiff_t from, const Level& level) {
  const SqlToken& p = t[i - 1];
  const int aliasError = level.selectList ? oraFromNotFound : oraNotProperlyEnded;
  if (p.kind == SqlToken::Dot) return t[i].isWord("ROWID") ? 0 : oraBadColumnSpec;
  if (tablePosition(t, i, from, level))
    return t[i].isWord("TABLE") && t[i + 1].kind == SqlToken::LParen ? 0 : oraInvalidTableName;
  if (p.isWord("AS"))
    return anyOf(t[i], {"SELECT", "WITH", "OF"}) || typeName(t[i]) ? 0 : aliasError;
  if (i > from && expectsOperand(p)) return operandWord(t, i) ? 0 : oraMissingExpression;
  if (i > from && endsOperand(p)) return continuesOperand(t, i) ? 0 : aliasError;
  return 0;
}

// A query or DML statement from t[from] to its end.
void checkQuery(const SqlTokens& t, std::ptrdiff_t from) {
  std::vector<Level> levels(1);
  for (std::ptrdiff_t i = from; i < std::ptrdiff_t(t.size()); ++i) {
    const SqlToken& w = t[i];
    if (w.kind == SqlToken::LParen) levels.emplace_back();
    else if (w.kind == SqlToken::RParen && levels.size() > 1) levels.pop_back();
    if (!reserved(w)) continue;
    if (const int code = misplaced(t, i, from, levels.back())) refuse(code, w);
    track(w, levels.back());
  }
}

// The name of a table or column being defined at t[i]: a reserved word is no name.
void checkDefinedName(const SqlTokens& t, std::ptrdiff_t i, int code) {
  if (reserved(t[i]) && !(code == oraInvalidIdentifier && anyOf(t[i], {"UNIQUE", "CHECK"}))) refuse(code, t[i]);
}

// The first token at bracket depth 0 from t[from] that is the word, or -1.
std::ptrdiff_t topLevelWord(const SqlTokens& t, std::ptrdiff_t from, const char* word) {
  int depth = 0;
  for (std::ptrdiff_t i = from; i < std::ptrdiff_t(t.size()); ++i) {
    if (t[i].kind == SqlToken::LParen) ++depth;
    else if (t[i].kind == SqlToken::RParen) --depth;
    else if (depth == 0 && t[i].isWord(word)) return i;
  }
  return -1;
}

// The column definitions in the brackets that open at t[open]: each one's first token.
void checkColumnList(const SqlTokens& t, std::ptrdiff_t open) {
  int depth = 0;
  for (std::ptrdiff_t i = open; i < std::ptrdiff_t(t.size()); ++i) {
    if (t[i].kind == SqlToken::LParen && depth++ == 0) checkDefinedName(t, i + 1, oraInvalidIdentifier);
    else if (t[i].kind == SqlToken::RParen && --depth == 0) return;
    else if (t[i].kind == SqlToken::Comma && depth == 1) checkDefinedName(t, i + 1, oraInvalidIdentifier);
  }
}

// The index after [schema.]name at t[i].
std::ptrdiff_t afterName(const SqlTokens& t, std::ptrdiff_t i) {
  return t[i + 1].kind == SqlToken::Dot ? i + 3 : i + 1;
}

// The column names in the brackets that open at t[open] (a view's, an index's).
void checkNameList(const SqlTokens& t, std::ptrdiff_t open, int code) {
  int depth = 0;
  for (std::ptrdiff_t i = open; i < std::ptrdiff_t(t.size()); ++i) {
    if (t[i].kind == SqlToken::LParen) ++depth;
    else if (t[i].kind == SqlToken::RParen && --depth == 0) return;
    else if (depth == 1 && (t[i - 1].kind == SqlToken::LParen || t[i - 1].kind == SqlToken::Comma) && reserved(t[i]) &&
             !(code == oraMissingExpression && operandWord(t, i)))
      refuse(code, t[i]);
  }
}

// CREATE [UNIQUE | BITMAP] INDEX name ON table (columns), CREATE and DROP
// SEQUENCE, DROP INDEX and DROP VIEW: the names they define or name. The
// index's columns are expressions, where a reserved word is no operand.
bool checkOtherDdl(const SqlTokens& t, std::ptrdiff_t i) {
  if (anyOf(t[i], {"UNIQUE", "BITMAP"}) && t[0].isWord("CREATE")) ++i;
  if (t[i].isWord("INDEX")) {
    checkDefinedName(t, t[i + 2].kind == SqlToken::Dot ? i + 3 : i + 1, oraBadIndexName);
    const std::ptrdiff_t on = afterName(t, i + 1);
    if (t[0].isWord("CREATE") && t[on].isWord("ON")) {
      checkDefinedName(t, t[on + 2].kind == SqlToken::Dot ? on + 3 : on + 1, oraInvalidTableName);
      const std::ptrdiff_t open = afterName(t, on + 1);
      if (t[open].kind == SqlToken::LParen) checkNameList(t, open, oraMissingExpression);
    }
    return true;
  }
  if (t[i].isWord("SEQUENCE")) {
    checkDefinedName(t, t[i + 2].kind == SqlToken::Dot ? i + 3 : i + 1, oraBadSequenceName);
    return true;
  }
  if (t[i].isWord("VIEW") && t[0].isWord("DROP")) {
    checkDefinedName(t, t[i + 2].kind == SqlToken::Dot ? i + 3 : i + 1, oraInvalidTableName);
    return true;
  }
  return false;
}

// CREATE, ALTER and DROP USER and ROLE, CREATE and DROP [PUBLIC] SYNONYM:
// the user, role or synonym they name, and the object a synonym stands for.
bool checkAccountDdl(const SqlTokens& t, std::ptrdiff_t i) {
  if (t[i].isWord("USER") || t[i].isWord("ROLE")) {
    checkDefinedName(t, i + 1, t[i].isWord("USER") ? oraMissingUserName : oraBadRoleName);
    return true;
  }
  if (!t[i].isWord("SYNONYM")) return false;
  checkDefinedName(t, t[i + 2].kind == SqlToken::Dot ? i + 3 : i + 1, oraInvalidTableName);
  const std::ptrdiff_t target = afterName(t, i + 1);
  if (t[0].isWord("CREATE") && t[target].isWord("FOR"))
    checkDefinedName(t, t[target + 2].kind == SqlToken::Dot ? target + 3 : target + 1, oraInvalidTableName);
  return true;
}

// GRANT ... TO and REVOKE ... FROM: the users and roles named there (PUBLIC is one).
void checkGrantees(const SqlTokens& t) {
  const char* list = t[0].isWord("GRANT") ? "TO" : "FROM";
  std::ptrdiff_t i = topLevelWord(t, 1, list);
  if (i < 0) return;
  do {
    ++i;
    if (!t[i].isWord("PUBLIC")) checkDefinedName(t, i, oraBadUserNames);
    ++i;
  } while (t[i].kind == SqlToken::Comma);
}

// CREATE TABLE, CREATE VIEW, ALTER TABLE and DROP TABLE: the names they define and the query they hold.
void checkDdl(const SqlTokens& t) {
  std::ptrdiff_t i = 1;
  if (t[i].isWord("OR") && t[i + 1].isWord("REPLACE")) i += 2;
  while (anyOf(t[i], {"FORCE", "NOFORCE", "GLOBAL", "PRIVATE", "PUBLIC", "TEMPORARY", "EDITIONABLE", "NONEDITIONABLE"}))
    ++i;
  if (checkOtherDdl(t, i) || checkAccountDdl(t, i)) return;
  const bool table = t[i].isWord("TABLE");
  if (!table && !(t[0].isWord("CREATE") && t[i].isWord("VIEW"))) return;
  const std::ptrdiff_t name = t[i + 2].kind == SqlToken::Dot ? i + 3 : i + 1;
  checkDefinedName(t, name, oraInvalidTableName);
  std::ptrdiff_t k = afterName(t, i + 1);
  if (t[0].isWord("CREATE")) {
    if (table && t[k].kind == SqlToken::LParen) checkColumnList(t, k);
    else if (!table && t[k].kind == SqlToken::LParen) checkNameList(t, k, oraInvalidIdentifier);
    const std::ptrdiff_t as = topLevelWord(t, k, "AS");
    if (as >= 0 && (t[as + 1].isWord("SELECT") || t[as + 1].isWord("WITH") || t[as + 1].kind == SqlToken::LParen))
      checkQuery(t, as + 1);
  } else if (t[0].isWord("ALTER")) {
    if (anyOf(t[k], {"ADD", "MODIFY"})) {
      if (t[k + 1].kind == SqlToken::LParen) checkColumnList(t, k + 1);
      else checkDefinedName(t, k + 1, oraInvalidIdentifier);
    } else if (anyOf(t[k], {"RENAME", "DROP"}) && t[k + 1].isWord("COLUMN")) {
      checkDefinedName(t, k + 2, oraInvalidIdentifier);
      if (t[k + 3].isWord("TO")) checkDefinedName(t, k + 4, oraInvalidIdentifier);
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

void CheckReservedWords(const SqlTokens& t) {
  std::ptrdiff_t first = 0;
  while (t[first].kind == SqlToken::LParen) ++first;
  if (anyOf(t[first], {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "MERGE"})) checkQuery(t, first);
  else if (anyOf(t[0], {"CREATE", "ALTER", "DROP"})) checkDdl(t);
  else if (anyOf(t[0], {"GRANT", "REVOKE"}))
    checkGrantees(t);
}

}  // namespace oradb
