# The data dictionary, DDL, PL/SQL and EXPLAIN PLAN of the embedded engine.
target_sources(oradb PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dictionary/TableDdlParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictionary/OraDictionary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dictionary/ConstraintNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ddl/OraExtension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ddl/TableRebuild.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ddl/RowIdKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plsql/OraPlsql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plsql/OraTriggers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plsql/PlsqlProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plsql/PlsqlCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plsql/PlsqlRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plsql/UnitArguments.cpp
)
