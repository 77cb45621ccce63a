# T-SQL grammar: the template is filled with the token table of the T-SQL data files, then
# bison makes a pure push parser of it, compiled as C++.
include(${CMAKE_CURRENT_LIST_DIR}/../../engine/tokgen/TokGen.cmake)
find_package(BISON 3.8 REQUIRED)

tidewell_grammar_source(_mssql_sql_y
  TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/mssql_sql.y.in
  OUTPUT mssql_sql.y
  DEFS ${CMAKE_CURRENT_LIST_DIR}/mssql_keywords.def ${CMAKE_CURRENT_LIST_DIR}/mssql_tokens.def
       ${CMAKE_CURRENT_LIST_DIR}/mssql_sysvars.def)

set(_mssql_sql_out ${CMAKE_BINARY_DIR}/formatter/grammars/mssql_sql.cpp)
add_custom_command(
  OUTPUT ${_mssql_sql_out}
  COMMAND ${BISON_EXECUTABLE} -Wall -Werror=conflicts-sr -Werror=conflicts-rr -o ${_mssql_sql_out} ${_mssql_sql_y}
  DEPENDS ${_mssql_sql_y}
  COMMENT "Generating the T-SQL parser"
  VERBATIM)
set_source_files_properties(${_mssql_sql_out} PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/MssqlGrammarGlue.inc;${CMAKE_CURRENT_LIST_DIR}/../../engine/GrammarGlue.inc")

target_sources(tidewell_lib PRIVATE
  ${_mssql_sql_out}
  ${CMAKE_CURRENT_LIST_DIR}/MssqlSqlParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlGrammarActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlNodes.cpp)
