# Oracle SQL grammar: the template is filled with the token table of the Oracle keyword data
# file, then bison makes a pure push parser of it, compiled as C++.
include(${CMAKE_CURRENT_LIST_DIR}/../../model/tokgen/TokGen.cmake)

tidewell_grammar_source(_oracle_sql_y
  TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/oracle_sql.y.in
  OUTPUT oracle_sql.y
  DEFS ${CMAKE_CURRENT_LIST_DIR}/oracle_keywords.def ${CMAKE_CURRENT_LIST_DIR}/oracle_tokens.def)

tidewell_bison_parser(_oracle_sql_out
  GRAMMAR ${_oracle_sql_y}
  OUTPUT oracle_sql.cpp
  GLUE ${CMAKE_CURRENT_LIST_DIR}/OracleGrammarGlue.inc
  COMMENT "Generating the Oracle SQL parser")

target_sources(tidewell_lib PRIVATE
  ${_oracle_sql_out}
  ${CMAKE_CURRENT_LIST_DIR}/OracleSqlParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleQueryDeclarations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleGrammarActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleDmlActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OraclePivotActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleRowLimitActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleClauseRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleDdlActions.cpp)

# Table organization, LOB storage and partitioning of CREATE TABLE and ALTER TABLE.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OracleDdlTableActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleLobStorage.cpp)
