#pragma once
// The rows of a query as delimited text or as INSERT statements. The export
// dialog feeds it the rows a grid shows; tests and benchmarks call it directly.

#include "schema/tools/TableDataText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace oradb {
class TOraDataSet;
}

// The schema and table an SQL text selects from: the first name after a
// FROM that is not a subquery ("FROM (SELECT ... FROM t)" gives t); a
// qualified name also gives the schema. Names keep their quotes. False when
// there is none.
bool FindTableNameInSQL(const QString& SQL, QString& Schema, QString& Table);

struct TExportJob {
  oradb::TOraDataSet* DataSet = nullptr;
  QList<int> RecNos;       // the rows to export (1-based record numbers), in order
  QStringList Columns;     // field names, in order
  QString Schema, Table;   // the target of INSERT statements
  int RightMargin = 80;
  QString DateFormat = QStringLiteral("DD.MM.YYYY");
  QString TimeFormat = QStringLiteral("HH24:MI:SS");
};

// The lines (delimited format) or statements (INSERT format, with "COMMIT;"
// entries) of the job. Progress(i, count) runs before row i and answers
// false to cancel, which gives no result. Raises EDatabaseError for a column
// that is no field of the data set.
std::optional<QStringList> ExportTableRows(const TExportSettings& Settings, const TExportJob& Job,
                                           const std::function<bool(int, int)>& Progress = {});
// The whole text of an export: delimited lines each ended by CR LF; INSERT
// entries joined by CR LF, so a blank line follows every statement.
QString ExportText(const QStringList& Entries, int Format);
