# Oracle SQL grammar: the template is filled with the token table of the Oracle keyword data
# file, then bison makes a pure push parser of it, compiled as C++.
include(${CMAKE_CURRENT_LIST_DIR}/../../engine/tokgen/TokGen.cmake)
find_package(BISON 3.8 REQUIRED)

tidewell_grammar_source(_oracle_sql_y
  TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/oracle_sql.y.in
  OUTPUT oracle_sql.y
  DEFS ${CMAKE_CURRENT_LIST_DIR}/oracle_keywords.def ${CMAKE_CURRENT_LIST_DIR}/oracle_tokens.def)

set(_oracle_sql_out ${CMAKE_BINARY_DIR}/formatter/grammars/oracle_sql.cpp)
add_custom_command(
  OUTPUT ${_oracle_sql_out}
  COMMAND ${BISON_EXECUTABLE} -Wall -Werror=conflicts-sr -Werror=conflicts-rr -o ${_oracle_sql_out} ${_oracle_sql_y}
  DEPENDS ${_oracle_sql_y}
  COMMENT "Generating the Oracle SQL parser"
  VERBATIM)
set_source_files_properties(${_oracle_sql_out} PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/OracleGrammarGlue.inc;${CMAKE_CURRENT_LIST_DIR}/../../engine/GrammarGlue.inc")

target_sources(tidewell_lib PRIVATE
  ${_oracle_sql_out}
  ${CMAKE_CURRENT_LIST_DIR}/OracleSqlParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleGrammarActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleDmlActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleDdlActions.cpp)
