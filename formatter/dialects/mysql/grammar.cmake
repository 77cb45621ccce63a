# MySQL grammar: the template is filled with the token table of the MySQL data files, then bison
# makes a pure push parser of it, compiled as C++.
include(${CMAKE_CURRENT_LIST_DIR}/../../model/tokgen/TokGen.cmake)

tidewell_grammar_source(_mysql_sql_y
  TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/mysql_sql.y.in
  OUTPUT mysql_sql.y
  DEFS ${CMAKE_CURRENT_LIST_DIR}/mysql_keywords.def ${CMAKE_CURRENT_LIST_DIR}/mysql_tokens.def)

tidewell_bison_parser(_mysql_sql_out
  GRAMMAR ${_mysql_sql_y}
  OUTPUT mysql_sql.cpp
  GLUE ${CMAKE_CURRENT_LIST_DIR}/MySQLGrammarGlue.inc
  COMMENT "Generating the MySQL parser")

target_sources(tidewell_lib PRIVATE
  ${_mysql_sql_out}
  ${CMAKE_CURRENT_LIST_DIR}/MySQLSqlParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLGrammarActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLElements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLDdlActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLTypeActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLRoutineActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLRoutineNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLStmtBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLRoutineStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLBodyStatements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLAdminWords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLStmtTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLPrinters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLControlStatements.cpp)
