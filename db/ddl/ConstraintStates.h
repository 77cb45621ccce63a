#pragma once
// A constraint's state words, [NOT] DEFERRABLE and INITIALLY IMMEDIATE |
// DEFERRED in either order, in CREATE TABLE and ALTER TABLE. The engine's
// table text cannot say them for every kind of constraint, so they are read
// and taken out of the text here, and put on the table's model, whose text
// (TableModel::CreateSql) keeps them the engine's way.
#include "db/ddl/DdlSupport.h"
#include "db/ddl/TableRebuild.h"

namespace oradb::ddl {

// The state written after a constraint.
struct ConstraintState {
  bool deferrable = false;
  bool initiallyDeferred = false;
  bool written = false;  // any state word at all
  // Where the first state word after a key, a reference or a CHECK stands
  // (-1 for none): the state of a constraint other than a NOT NULL.
  int besideKey = -1;
};

// The state words of t[a, b), one constraint's or several's: INITIALLY
// DEFERRED with NOT DEFERRABLE is ORA-02447; a deferrable NOT NULL is
// refused here unless `notNullMayDefer` (a column added: DeferAddedNotNull),
// taken by CREATE TABLE's reading below.
// Returns the state of the last constraint that has one.
ConstraintState ReadConstraintStates(const Toks& t, size_t a, size_t b, bool notNullMayDefer = false);

// The text with the state words of t[a, b) blanked out (offsets kept), after
// ReadConstraintStates checked them; `deferrable` tells whether any
// constraint there is deferrable.
QString TakeConstraintStates(const QString& sql, const Toks& t, size_t a, size_t b, bool& deferrable);

// CREATE TABLE's text (its column list the first bracket before any AS):
// the same for the whole list.
QString TakeCreateTableStates(const QString& sql, bool& deferrable);

// Each of the model's constraints takes the state of the written one of its
// kind and name (its columns, when no name was written); a column's NOT NULL
// written deferrable becomes a constraint of the model's, the column nullable.
void ApplyConstraintStates(TableModel& m, const std::vector<ParsedConstraint>& written);

// The model's last column, added by ALTER TABLE as written in `columnText`:
// when its NOT NULL is written deferrable, the model holds that constraint
// (named as an unnamed one of the statement is) and the column is nullable.
// Returns whether it did.
bool DeferAddedNotNull(TableModel& m, const QString& columnText);

// The same for the model's column col, as ALTER TABLE ... ADD or MODIFY
// writes it in `columnText` with its NOT NULL (col.notNull set): the
// constraint the model then holds, or null when it is not deferrable.
const ParsedConstraint* DeferWrittenNotNull(TableModel& m, TableColumnDef& col, const QString& columnText);

}  // namespace oradb::ddl
