#pragma once
// The DDL texts of the create and alter table dialogs, built from plain
// values so that they can be checked without a form: one column row per
// grid row, with the flags as the grids store them ("True"/"False").

#include "schema/SchemaObjectLib.h"  // PadRight
#include <QList>
#include <QString>
#include <QStringList>

inline const QString KLB = QStringLiteral("\r\n");

struct TColumnRow {
  QString ColumnId;  // empty for a column added in the dialog
  QString ColumnName;
  QString DataType;
  QString ColumnSize;
  QString ColumnPrecision;
  QString Scale;
  QString PrimaryKey = QStringLiteral("False");
  QString Nullable = QStringLiteral("False");  // "True": the column is NOT NULL
  QString ColumnDefault;
  QString ColumnComment;
  QString Unused = QStringLiteral("False");
};

// The column's type as DDL text: VARCHAR2, NCHAR, NVARCHAR2 and RAW with
// "(size)", NUMBER with "(precision[, scale])" when it has a precision.
QString DataTypeText(const TColumnRow& Row);
// True when the flag text is "True" in any letter case.
bool IsTrue(const QString& Flag);

// CREATE TABLE with its comments and primary key, trimmed. Table and column
// names are taken as typed.
QString CreateTableSQL(const QString& Schema, const QString& Table, const QString& Comment,
                       const QList<TColumnRow>& Rows);

// What the alter dialog reads about the table besides its columns.
struct TTableConstraint {
  QString Type;  // P, U, R, C...
  QString Name;
  QStringList Columns;     // own columns in position order
  QString RefTable;        // foreign keys: the referenced table and its columns
  QStringList RefColumns;
  QString Condition;       // check constraints: the search condition
  QString DeleteRule;      // foreign keys: "NO ACTION", "CASCADE" or "SET NULL"
  QString Owner, Table;    // a key of another table that points at this one: its table
};
struct TTableIndex {  // an index of the table that no key constraint makes
  QString Name;
  bool Unique = false;
  QStringList Columns;     // in position order; an empty name stands for an expression
  QList<bool> Descending;
};
struct TTableTrigger {
  QString Name;
  QString Description;
  QString Body;
};
struct TTableGrant {
  QString Grantee;
  QString Privilege;
};

struct TAlterTableInput {
  QString Schema;
  QString Table;
  QString Comment;
  QString OriginalComment;
  QList<TColumnRow> Rows;       // the edited list, grid order
  QList<TColumnRow> Originals;  // the columns as read
  bool Recreate = false;
  bool DropUnusedColumns = true;
  QList<TTableConstraint> Constraints;  // primary key first
  QList<TTableTrigger> Triggers;
  QList<TTableGrant> Grants;
  QList<TTableIndex> Indexes;
  QList<TTableConstraint> ReferencingKeys;  // foreign keys of other tables pointing at this one
};

// The alter or recreate script, trimmed. A recreate carries every key,
// unique and check constraint, index, comment, trigger and grant to the new
// table and moves the other tables' foreign keys from the old table to it.
QString AlterTableSQL(const TAlterTableInput& In);
// What a recreate of In cannot carry over to the new table, one sentence
// each (an index on an expression, a constraint or index on a dropped
// column); empty when it carries everything. A recreate is refused then.
QStringList RecreateBlockers(const TAlterTableInput& In);
// A trigger's description as the dictionary keeps it (name, timing, events,
// ON table, ...) with the trigger's name and the table qualified by Schema
// where they stand without an owner, so that a recreate makes the trigger in
// the table's schema whatever the session's schema is.
QString QualifiedTriggerHead(const QString& Schema, const QString& Table, const QString& Trigger, const QString& Description);
// The name a renamed table, constraint or trigger gets: 26 characters and "_OLD".
QString OldName(const QString& Name);
