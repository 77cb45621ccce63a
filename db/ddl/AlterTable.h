#pragma once
// ALTER TABLE: ENABLE / DISABLE CONSTRAINT (a recorded status) and ALL TRIGGERS, RENAME TO,
// RENAME COLUMN, and the changes the engine makes by rebuilding the table
// (ADD columns and constraints, MODIFY, DROP CONSTRAINT / PRIMARY KEY /
// UNIQUE, RENAME CONSTRAINT, DROP COLUMN and SET UNUSED).
#include "db/ddl/ConstraintStates.h"
#include "db/ddl/DdlStatement.h"
#include "db/ddl/TableRebuild.h"
#include "db/tree/StatementOutline.h"

#include <functional>
#include <memory>
#include <optional>

namespace oradb::ddl {

class DdlContext;

std::unique_ptr<OraCursor> AlterTableStatement(DdlContext& ctx, DdlStatement& s);

// The engine's text of virtual column `name` (`before`, as TableModel keeps
// it) after MODIFY wrote `written` for it: a new expression (AS (...), its
// type kept unless one is written too) or a new type for its expression.
QString ModifiedGenerated(const QString& name, const QString& before, const QString& written);

// One ALTER TABLE action on [owner.]table, t[action] its first word.
class AlterTable {
public:
  AlterTable(DdlContext& ctx, const DdlStatement& s, size_t action, const QString& owner, const QString& table);
  void Run();

private:
  bool at(size_t k, const char* word) const { return FS.at(k, word); }
  void refuseKeysFromOtherSchemas() const;
  void renameTable();
  void renameColumn();
  void addItems(TableModel& m);
  bool addIdentity(TableModel& m, size_t a, size_t b);
  void addColumnConstraints(TableModel& m, const std::vector<ParsedConstraint>& constraints, size_t a, size_t b, bool states);
  void modifyColumns(TableModel& m);
  void refuseNullable(const TableColumnDef& col, size_t at) const;
  void refuseUsedName(const TableModel& m, const QString& name, size_t at) const { refuseUsedNameAt(m, name, t.Begin(at)); }
  void refuseUsedNameAt(const TableModel& m, const QString& name, int offset) const;
  static bool keyOverSameColumns(const TableModel& m, const ParsedConstraint& p);
  void dropConstraint(TableModel& m);
  // The names RENAME CONSTRAINT gives, the old and the new, with where each is written.
  struct Renamed {
    QString from, to;
    int fromAt = 0, toAt = 0;
  };
  Renamed renamedConstraint();
  void renameConstraint(TableModel& m, const Renamed& r);
  void modifyConstraintState(TableModel& m);
  void refuseBrokenRows(const ParsedConstraint& p, size_t at) const;
  void refuseNullRows(const ParsedConstraint& p, size_t at) const;
  void readDroppedColumns();
  void refuseDroppedParentKey() const;
  void dropColumns(TableModel& m);
  void rebuild(const std::function<void(TableModel&)>& change);
  // The statement's outline, read once when first asked for; null when the grammar refuses the text.
  const StatementOutline* placed();
  // The outline's action of a kind over the whole action's text; null for none.
  const StatementOutline::TableAction* placedAction(StatementOutline::TableAction::Kind kind);
  // The names the spans stand on, each one word of the action; nullopt when one is not.
  std::optional<QStringList> placedNames(const std::vector<StatementOutline::Span>& spans) const;
  // The constraint a DROP names: the word after DROP (CONSTRAINT, PRIMARY or
  // UNIQUE), the name, UNIQUE's columns, and by the words where they end.
  struct Dropped {
    QString what, name;
    QStringList columns;
    size_t end = 0;
  };
  std::optional<Dropped> placedDrop();
  Dropped droppedByWords() const;

  DdlContext& FCtx;
  const DdlStatement& FS;
  const Toks& t;
  const QString& sql;
  sqlite3* const db;
  const size_t i;    // the action's first word
  const size_t end;  // the statement's end
  const QString owner, table, alias;
  QStringList droppedColumns;
  std::vector<ParsedConstraint> added;  // the constraints ADD puts on the table's rows
  // The same with where each is written, to be checked on the rows once the table is made again.
  std::vector<std::pair<ParsedConstraint, size_t>> validated;
  std::optional<StatementOutline> outline;
  bool outlineRead = false;
  std::shared_ptr<const tidewell::SyntaxError> refusal;  // where the grammar stopped, when it refuses the text
};

}  // namespace oradb::ddl
