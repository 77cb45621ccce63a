# DB2 grammar: the template is filled with the token table of the DB2 data files, then bison makes
# a pure push parser of it, compiled as C++.
include(${CMAKE_CURRENT_LIST_DIR}/../../model/tokgen/TokGen.cmake)

tidewell_grammar_source(_db2_sql_y
  TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/db2_sql.y.in
  OUTPUT db2_sql.y
  DEFS ${CMAKE_CURRENT_LIST_DIR}/db2_keywords.def ${CMAKE_CURRENT_LIST_DIR}/db2_tokens.def)

tidewell_bison_parser(_db2_sql_out
  GRAMMAR ${_db2_sql_y}
  OUTPUT db2_sql.cpp
  GLUE ${CMAKE_CURRENT_LIST_DIR}/Db2GrammarGlue.inc
  COMMENT "Generating the DB2 parser")

target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Db2Printers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2ControlPrinters.cpp
  ${_db2_sql_out}
  ${CMAKE_CURRENT_LIST_DIR}/Db2SqlParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2GrammarActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2NameWords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2DdlActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2TypeActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2MergeWhenClause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2TableClauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2ColumnOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2TableRefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2PlActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2PlNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2RoutineNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2PredicateNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2CaseNodes.cpp)

# The statement classes of SQL PL: routines, blocks, declarations and control statements.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Db2StmtBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2BlockStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2DeclareStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2IfCaseStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2LoopStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2SimpleStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2CatalogStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2RoutineStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Db2StatementFactory.cpp)
