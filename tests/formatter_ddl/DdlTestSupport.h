// Formatting CREATE TABLE and ALTER TABLE through the library entry: the DML test support (the
// query helpers and ParsedStatement), and the DDL statement classes named so that a test
// program linking the static library has them registered.
#pragma once

#include "DmlTestSupport.h"
#include "statements/AlterTableStatement.h"
#include "statements/CreateTableStatement.h"
