/*
 * Swaps the engine's refusal of a write through a view for the error the server would give, and
 * keeps the catalogue row that decides it. MarkViewReadOnly stores a view's READ ONLY mark in
 * SYS.VIEWOPT$. When a write fails, ViewWriteRefusal takes the target out of the statement, looks
 * it up there and then in SYS.VIEWTEXT$, and answers ORA-42399, ORA-01732 or the fallback it was
 * handed.
 */
#include "db/ddl/ViewWrites.h"

#include "db/SqliteUtil.h"
#include "db/ddl/DdlSupport.h"
#include "db/ddl/TableRebuild.h"
#include "db/tree/QueryTargets.h"

#include <optional>

namespace oradb::ddl {
namespace {

struct Target {
  QString owner, name;
  int at = 0;
};

// The object an INSERT, UPDATE or DELETE writes into, as written.
std::optional<Target> writeTarget(const QString& source, const QString& schema) {
  const Toks t(source);
  size_t i = 0;
  if (t.size() < 2) return std::nullopt;
  if (t.IsWord(0, "INSERT")) {
    if (!t.IsWord(1, "INTO")) return std::nullopt;
    i = 2;
  } else if (t.IsWord(0, "UPDATE")) {
    i = 1;
  } else if (t.IsWord(0, "DELETE")) {
    i = t.IsWord(1, "FROM") ? 2 : 1;
  } else {
    return std::nullopt;
  }
  if (!IsName(t, i)) return std::nullopt;
  Target out{schema, t.Name(i), t.Begin(i)};
  // For SCOTT.V the first name read is SCOTT: it must move to owner before V replaces it. The
  // position stays at SCOTT.
  if (i + 2 < t.size() && t.IsSymbol(i + 1, ".") && IsName(t, i + 2)) out.owner = out.name, out.name = t.Name(i + 2);
  return out;
}

}  // namespace

void MarkViewReadOnly(sqlite3* db, const QString& owner, const QString& view, bool readOnly, const QString& constraint) {
  // Clearing first lets a view replaced without READ ONLY lose its old mark, and keeps the plain
  // INSERT below off the primary key.
  ForgetViewOptions(db, owner, view);
  // The dictionary numbers a table's constraints from 1, so 0 is left for the view's own.
  const QString name = constraint.isEmpty() ? GeneratedConstraintName(owner, view, 0) : constraint;
  if (readOnly) Step(db, QStringLiteral("INSERT INTO SYS.VIEWOPT$ VALUES (?, ?, 'Y', ?)"), {owner, view, name});
}

void ForgetViewOptions(sqlite3* db, const QString& owner, const QString& view) {
  Step(db, QStringLiteral("DELETE FROM SYS.VIEWOPT$ WHERE OWNER = ? AND VIEW_NAME = ?"), {owner, view});
}

EOraError ViewWriteRefusal(sqlite3* db, const QString& source, const QString& view, const QString& schema,
                           const EOraError& fallback) {
  const std::optional<Target> target = writeTarget(source, schema);
  // Only the view the statement names is judged: one it reads through is the engine's limit.
  if (!target || target->name.compare(view, Qt::CaseInsensitive) != 0) return fallback;
  // READ ONLY is tested before the query's form, so it wins when both apply. A catalogue that
  // cannot be read must not hide the engine's error.
  try {
    SqliteStmt flag(db, QStringLiteral("SELECT READ_ONLY FROM SYS.VIEWOPT$ WHERE OWNER = ? AND VIEW_NAME = ?"));
    flag.Bind(1, target->owner).Bind(2, target->name);
    if (flag.Step() && flag.Text(0) == u"Y")
      return EOraError(42399, QStringLiteral("cannot perform a DML operation on a read-only view"), target->at);
    SqliteStmt text(db, QStringLiteral("SELECT TEXT FROM SYS.VIEWTEXT$ WHERE OWNER = ? AND VIEW_NAME = ?"));
    text.Bind(1, target->owner).Bind(2, target->name);
    if (text.Step() && QueryWriteNotLegal(text.Text(0)))
      return EOraError(1732, QStringLiteral("data manipulation operation not legal on this view"), target->at);
  } catch (const EOraError&) {
    return fallback;
  }
  return fallback;
}

}  // namespace oradb::ddl
