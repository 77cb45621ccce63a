#pragma once
// A column as ALTER TABLE ... ADD / MODIFY writes it:
// name [type] [DEFAULT [ON NULL] expr] [[CONSTRAINT n] [NOT] NULL] [other constraints].
#include "db/ddl/DdlSupport.h"
#include "db/ddl/TableRebuild.h"

#include <vector>

namespace oradb::ddl {

struct ColumnClause {
  QString name, type, defaultText, notNullName;
  int nullability = 0;  // 1 NOT NULL, -1 NULL, 0 unchanged
  bool onNull = false;  // DEFAULT ON NULL
  std::vector<ParsedConstraint> constraints;
};

// The column written in t[a, b).
ColumnClause ReadColumnClause(const QString& sql, const Toks& t, size_t a, size_t b);

// The default the engine keeps for DEFAULT [ON NULL] written, as the
// translation of CREATE TABLE writes it (ON NULL noted in it).
QString EngineDefault(const QString& written, bool onNull);

// An unnamed constraint gets the next name the dictionary would give it on the table.
void NameConstraint(ParsedConstraint& c, const TableModel& m);

}  // namespace oradb::ddl
