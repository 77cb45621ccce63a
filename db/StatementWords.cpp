// The first words of the statements the engine carries out.
#include "db/StatementWords.h"

#include "db/OraError.h"
#include "db/SqlWords.h"

#include <algorithm>
#include <initializer_list>

namespace oradb {
namespace {

bool anyOf(const WordText& t, int k, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return t.IsWord(k, w); });
}

// The kinds of object the server makes, alters and drops, and the words that come before a kind.
bool objectKind(const WordText& t, int k) {
  return anyOf(t, k, {"TABLE", "VIEW", "MATERIALIZED", "SYNONYM", "PUBLIC", "DATABASE", "ROLE", "USER", "INDEX",
                      "SEQUENCE", "FUNCTION", "PROCEDURE", "PACKAGE", "TRIGGER", "TYPE", "CLUSTER", "TABLESPACE",
                      "DIRECTORY", "CONTEXT", "PROFILE", "LIBRARY", "JAVA", "OPERATOR", "OUTLINE", "DIMENSION",
                      "INDEXTYPE", "DISKGROUP", "ROLLBACK", "EDITION", "FLASHBACK", "AUDIT", "LOCKDOWN", "PLUGGABLE",
                      "ANALYTIC", "ATTRIBUTE", "HIERARCHY", "DOMAIN", "PROPERTY", "JSON", "LOGICAL", "MLE",
                      "INMEMORY", "EDITIONABLE", "NONEDITIONABLE", "UNIQUE", "BITMAP", "IF", "SHARDED", "DUPLICATED",
                      "BLOCKCHAIN", "IMMUTABLE"});
}

// The words that may follow CREATE [OR REPLACE]: besides those, what only a CREATE names.
bool createsKind(const WordText& t, int k) {
  return objectKind(t, k) || anyOf(t, k, {"GLOBAL", "PRIVATE", "FORCE", "NOFORCE", "NO", "EDITIONING", "MULTIVALUE",
                                          "TEMPORARY", "BIGFILE", "SMALLFILE", "UNDO", "AND", "SCHEMA",
                                          "CONTROLFILE", "SPFILE", "PFILE", "RESTORE"});
}

// The words that may follow ALTER and DROP.
bool altersKind(const WordText& t, int k) {
  return objectKind(t, k) || anyOf(t, k, {"SESSION", "SYSTEM", "RESOURCE"});
}

}  // namespace

void RefuseUnknownStatement(const QString& sql) {
  const WordText t(sql);
  if (t.Empty()) return;
  // A query in brackets, a labelled block.
  if (t.IsSymbol(0, "(") || t.IsSymbol(0, "<<") || t.IsSymbol(0, "<")) return;
  if (anyOf(t, 0, {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "MERGE", "TRUNCATE", "RENAME", "GRANT", "REVOKE", "COMMENT",
                   "ANALYZE", "PURGE", "FLASHBACK", "LOCK", "EXPLAIN", "CALL", "COMMIT", "ROLLBACK", "SAVEPOINT", "SET", "BEGIN",
                   "DECLARE"}))
    return;
  // Statements of the server the engine does not carry out: valid SQL, so no syntax error.
  if (anyOf(t, 0, {"AUDIT", "NOAUDIT", "ASSOCIATE", "DISASSOCIATE", "ADMINISTER"}))
    throw EOraError(3001, QStringLiteral("unimplemented feature: %1 in the embedded database").arg(t.At(0).toString().toUpper()), t.Begin(0));
  const bool create = t.IsWord(0, "CREATE");
  if (create || t.IsWord(0, "ALTER") || t.IsWord(0, "DROP")) {
    const int kind = create && t.IsWord(1, "OR") && t.IsWord(2, "REPLACE") ? 3 : 1;
    if (kind >= t.Count() || (create ? createsKind(t, kind) : altersKind(t, kind))) return;
    if (create) throw EOraError(901, QStringLiteral("invalid CREATE command"), t.Begin(kind));
    if (t.IsWord(0, "ALTER")) throw EOraError(940, QStringLiteral("invalid ALTER command"), t.Begin(kind));
    throw EOraError(950, QStringLiteral("invalid DROP option"), t.Begin(kind));
  }
  throw EOraError(oraInvalidSql, QStringLiteral("invalid SQL statement"), t.Begin(0));
}

}  // namespace oradb
