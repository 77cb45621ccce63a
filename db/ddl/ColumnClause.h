#pragma once
// A column as ALTER TABLE ... ADD / MODIFY writes it:
// name [type] [DEFAULT [ON NULL] expr] [[CONSTRAINT n] [NOT] NULL] [other constraints].
#include "db/ddl/DdlSupport.h"
#include "db/ddl/TableRebuild.h"

#include <vector>

namespace oradb {
struct StatementOutline;
}

namespace oradb::ddl {

struct ColumnClause {
  QString name, type, defaultText, notNullName;
  int nullability = 0;  // 1 NOT NULL, -1 NULL, 0 unchanged
  bool onNull = false;  // DEFAULT ON NULL
  std::vector<ParsedConstraint> constraints;
};

// The column written in t[a, b): its parts from the statement's outline when
// the grammar reads the statement and the outline holds every word of the
// column, each part standing on its tokens; from the words otherwise (null
// outline: the grammar refuses the text).
ColumnClause ReadColumnClause(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline* outline);

// The table's constraints written in t[a, b) ([CONSTRAINT n] PRIMARY KEY,
// UNIQUE, FOREIGN KEY or CHECK), from the outline as a column's, by the words otherwise.
std::vector<ParsedConstraint> ReadTableConstraints(const QString& sql, const Toks& t, size_t a, size_t b, const StatementOutline* outline);

// The default the engine keeps for DEFAULT [ON NULL] written on a column of
// `type` (its type as written; empty when not known), as the translation of
// CREATE TABLE writes it (ON NULL noted in it).
QString EngineDefault(const QString& written, bool onNull, const QString& type);

// The engine's text of a virtual column written `written` after its name
// ([type] [GENERATED ALWAYS] AS (expression) [VIRTUAL]), as the translation
// of CREATE TABLE writes it; empty when the text makes no such column.
QString EngineGenerated(const QString& name, const QString& written);

// The engine's text of the CHECK condition `written` on the table m (its
// columns read with their types), as the translation of CREATE TABLE writes
// it, so a CHECK added later is worked out as one the table was made with.
QString EngineCheck(const TableModel& m, const QString& written);

// An unnamed constraint gets the next name the dictionary would give it on the table.
void NameConstraint(ParsedConstraint& c, const TableModel& m);

}  // namespace oradb::ddl
