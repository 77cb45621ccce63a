/*
 * Runs a one-row query in which the server formats SYSDATE; Oracle upper-cases the unquoted alias,
 * hence the lookup by TEXT.
 */
#include "connections/DateFromDual.h"

#include "db/OraDataSet.h"
#include "db/OraSession.h"

QString GetDateFromDual(oradb::TOraSession& Session, const QString& Format) {
  oradb::TOraQuery Query;
  Query.SetSession(&Session);
  Query.SetSQLText(QStringLiteral("SELECT TO_CHAR(SYSDATE, :FORMAT) text FROM DUAL"));
  Query.ParamByName(QStringLiteral("FORMAT"))->SetAsString(Format);
  Query.Open();
  return Query.FieldByName(QStringLiteral("TEXT"))->AsString();
}
