/*
 * Routes a statement to its handler by searching two tables of leading words in order.
 * RunStatement tries the single-verb table first and sends definitions on to RunDefinition, which
 * drops terminators, checks names and privileges, offers the text to the PL/SQL side and only then
 * looks for a handler. The DdlStatement built on the way carries what was read before the
 * handler's own part, so handlers start at its next token. A null result means that nothing here
 * took the statement.
 */
#include "db/ddl/DdlRegistry.h"

#include "db/ReservedWords.h"
#include "db/ddl/AlterTable.h"
#include "db/ddl/DdlContext.h"
#include "db/ddl/DdlPrivilegeCheck.h"
#include "db/ddl/ExplainPlan.h"
#include "db/ddl/GrantDdl.h"
#include "db/ddl/IndexDdl.h"
#include "db/ddl/PrivateTemporaryTables.h"
#include "db/ddl/RecycleBinDdl.h"
#include "db/ddl/SessionStatements.h"
#include "db/ddl/SynonymLinkDdl.h"
#include "db/ddl/TableDdl.h"
#include "db/ddl/UnitDdl.h"
#include "db/ddl/UserRoleDdl.h"
#include "db/ddl/ViewDdl.h"
#include "db/plsql/OraPlsql.h"

#include <QStringList>

namespace oradb::ddl {
namespace {

struct StatementEntry {
  const char* verb;
  DdlHandler handler;
};

// These handlers are called straight from RunStatement, without the reserved-word and privilege
// checks of RunDefinition. They get the caller's options, so a describe-only call is theirs to
// answer, as ExplainPlan does.
const StatementEntry kStatements[] = {
    {"EXPLAIN", ExplainPlan}, {"CALL", CallStatement}, {"LOCK", LockTable}, {"RENAME", RenameStatement},
};

// A definition's verb and the words of its object kind ("" for any).
struct DefinitionEntry {
  const char* verb;
  const char* kind;
  DdlHandler handler;
};

// The first match wins, so an entry with an empty kind must stand after the specific ones of its
// verb: TRUNCATE "" placed before TRUNCATE TABLE would take every TRUNCATE.
const DefinitionEntry kDefinitions[] = {
    {"CREATE", "VIEW", CreateView},
    {"CREATE", "SYNONYM", CreateSynonym},
    {"CREATE", "DATABASE LINK", CreateDatabaseLink},
    {"CREATE", "ROLE", CreateRole},
    {"CREATE", "USER", CreateUser},
    {"CREATE", "TABLE", CreateTable},
    {"CREATE", "GLOBAL", CreateTable},  // GLOBAL TEMPORARY TABLE
    {"CREATE", "PRIVATE", CreatePrivateTemporaryTable},
    {"CREATE", "INDEX", CreateIndex},
    {"DROP", "TABLE", DropTable},
    {"DROP", "VIEW", DropView},
    {"DROP", "INDEX", DropIndex},
    {"DROP", "SYNONYM", DropSynonym},
    {"DROP", "DATABASE LINK", DropDatabaseLink},
    {"DROP", "USER", DropUser},
    {"DROP", "ROLE", DropRole},
    {"DROP", "FUNCTION", DropUnit},
    {"DROP", "PROCEDURE", DropUnit},
    {"DROP", "PACKAGE", DropUnit},
    {"DROP", "TRIGGER", DropUnit},
    {"DROP", "TYPE", DropUnit},
    {"ALTER", "TABLE", AlterTableStatement},
    {"ALTER", "TRIGGER", AlterTrigger},
    {"ALTER", "FUNCTION", CompileUnit},
    {"ALTER", "PROCEDURE", CompileUnit},
    {"ALTER", "PACKAGE", CompileUnit},
    {"ALTER", "TYPE", CompileUnit},
    {"ALTER", "VIEW", CompileUnit},
    {"ALTER", "USER", AlterUser},
    {"FLASHBACK", "TABLE", FlashbackTable},
    {"PURGE", "", Purge},
    {"GRANT", "", GrantOrRevoke},
    {"REVOKE", "", GrantOrRevoke},
    {"ANALYZE", "TABLE", AnalyzeTable},
    {"TRUNCATE", "TABLE", TruncateTable},
    {"TRUNCATE", "", TruncateOther},
    {"COMMENT", "ON MATERIALIZED", CommentOnMaterializedView},
};

// Only the verb counts here. COMMENT ON TABLE is therefore a definition too and passes the checks
// of RunDefinition, though findDefinition has no entry for it and gives null.
bool isDefinitionVerb(const Toks& t) {
  for (const DefinitionEntry& e : kDefinitions)
    if (t.IsWord(0, e.verb)) return true;
  return false;
}

// The modifiers before the object kind: CREATE [OR REPLACE] [[NO] FORCE]
// [PUBLIC] [UNIQUE | BITMAP before INDEX], DROP [PUBLIC]. Leaves s.kindAt at
// the kind's first word.
void readModifiers(DdlStatement& s) {
  size_t i = 1;
  if (s.at(0, "CREATE")) {
    if (s.at(i, "OR") && s.at(i + 1, "REPLACE")) s.orReplace = true, i += 2;
    // force is read before i moves on, as both tests look at the same token: FORCE sets it and
    // skips one word, NO FORCE leaves it false and skips two.
    if (s.at(i, "FORCE") || (s.at(i, "NO") && s.at(i + 1, "FORCE"))) s.force = s.at(i, "FORCE"), i += s.at(i, "NO") ? 2 : 1;
    if (s.at(i, "PUBLIC")) s.isPublic = true, ++i;
    // The word is skipped only when INDEX follows directly; otherwise kindAt stays on it and no
    // CREATE entry matches.
    if ((s.at(i, "UNIQUE") || s.at(i, "BITMAP")) && s.at(i + 1, "INDEX")) s.indexPrefix = true, s.uniqueIndex = s.at(i, "UNIQUE"), ++i;
  } else if (s.at(0, "DROP")) {
    if (s.at(i, "PUBLIC")) s.isPublic = true, ++i;
  }
  s.kindAt = i;
}

// Whether the words of kind stand at t[at]; counts them into words.
bool kindAt(const DdlStatement& s, size_t at, const char* kind, size_t& words) {
  // An empty kind splits into no words at all, so it matches anything and words becomes 0.
  const QStringList parts = QString::fromLatin1(kind).split(u' ', Qt::SkipEmptyParts);
  words = size_t(parts.size());
  for (size_t k = 0; k < words; ++k)
    if (!s.at(at + k, parts[qsizetype(k)].toLatin1().constData())) return false;
  return true;
}

// The modifiers are read once, before the search, because every entry is compared at the same
// kindAt. DROP PUBLIC DATABASE LINK L gives kindAt 2 and, after the two words of the kind, next 4;
// PURGE TABLE T matches the empty kind and leaves next at 1, on TABLE.
DdlHandler findDefinition(DdlStatement& s) {
  if (s.t.empty()) return nullptr;
  readModifiers(s);
  for (const DefinitionEntry& e : kDefinitions) {
    size_t words = 0;
    if (!s.t.IsWord(0, e.verb) || !kindAt(s, s.kindAt, e.kind, words)) continue;
    s.next = s.kindAt + words;
    return e.handler;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<OraCursor> RunStatement(DdlContext& ctx, const QString& sql, std::vector<OraBind>& binds, const OraExecOptions& options) {
  DdlStatement s{sql, WordText(sql), binds, options};
  if (s.t.empty()) return nullptr;
  for (const StatementEntry& e : kStatements)
    if (s.t.IsWord(0, e.verb)) return e.handler(ctx, s);
  // A definition has no result columns to describe; it is checked when it runs
  // (describing it must neither run it nor depend on which layer carries it out).
  if (isDefinitionVerb(s.t)) return options.describeOnly ? std::make_unique<OraDoneCursor>() : RunDefinition(ctx, sql, binds);
  return nullptr;
}

// DdlStatement keeps a reference to its options, so the default ones used here are static.
// Terminators are dropped from the tokens only; sql keeps its full text, and positions in it still
// hold.
std::unique_ptr<OraCursor> RunDefinition(DdlContext& ctx, const QString& sql, std::vector<OraBind>& binds) {
  static const OraExecOptions run;
  DdlStatement s{sql, WordText(sql), binds, run};
  while (s.t.IsSymbol(s.t.Count() - 1, ";") || s.t.IsSymbol(s.t.Count() - 1, "/")) s.t.DropLast();
  // The names ALTER TABLE defines, which no translation reads.
  CheckReservedWords(s.t);
  // Comes before CreateUnit and the handlers, so a refused statement has not been partly carried
  // out. A host without privileges skips the check.
  if (const OraPrivileges* p = ctx.host().privileges) DdlPrivilegeCheck(*p, ctx.schema(), s.t, sql).Run();
  // Stored units are tried before the table, which is why kDefinitions has no CREATE entries for
  // functions, procedures, packages, triggers or types.
  if (ctx.plsql().CreateUnit(sql)) return ctx.finish();
  const DdlHandler handler = findDefinition(s);
  return handler ? handler(ctx, s) : nullptr;
}

}  // namespace oradb::ddl
