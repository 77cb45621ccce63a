// Formatting CREATE TABLE and ALTER TABLE through the library entry: the DML test support (the
// query helpers and ParsedStatement), and the DDL statement classes named so that a test
// program linking the static library has them registered, and the PL/SQL unit class.
#pragma once

#include "DmlTestSupport.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateTableStatement.h"
#include "dialects/oracle/plsql/PlsqlStatement.h"

// Scripts hold PL/SQL units: their class is registered as the library registers it.
inline const bool kPlsqlUnitsRegistered = (RegisterPlsqlStatementClass(), true);
