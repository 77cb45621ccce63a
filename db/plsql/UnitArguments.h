#pragma once
// The arguments of stored functions and procedures as ALL_ARGUMENTS and
// USER_ARGUMENTS show them: read from the units' stored text each time one of
// those views is read, so they always follow the units as they are now.
#include "db/plsql/PlsqlProgram.h"

#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace oradb::plsql {

struct ArgumentRow {
  QString objectName, packageName;  // packageName empty for a standalone unit
  QVariant overload;                // NULL unless a package names several subprograms alike
  int subprogramId = 1;
  QString argumentName;  // empty for a function's result and a procedure without arguments
  int position = 1, sequence = 1;
  QString dataType, plsType;  // empty for a procedure without arguments
  QString defaulted = QStringLiteral("N");
  QString inOut = QStringLiteral("IN");
};

// The rows of a compiled unit (a procedure, a function or a package heading).
// typeOf gives the type a %TYPE anchor ("EMP.SAL") stands for, or "".
std::vector<ArgumentRow> UnitArguments(const Unit& unit, const std::function<QString(const QString&)>& typeOf);

// The server's DATA_TYPE of a type as a unit's text writes it.
QString ArgumentDataType(const QString& written, const std::function<QString(const QString&)>& typeOf);

// Fills the session's temp."ORA$ARGS" with the arguments of every stored
// function, procedure and package heading of the server's catalogue.
void FillArguments(sqlite3* db);

}  // namespace oradb::plsql
