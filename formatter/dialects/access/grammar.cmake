# MS Access grammar: the template is filled with the token table of the MS Access data files,
# then bison makes a pure push parser of it, compiled as C++.
include(${CMAKE_CURRENT_LIST_DIR}/../../model/tokgen/TokGen.cmake)

tidewell_grammar_source(_access_sql_y
  TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/access_sql.y.in
  OUTPUT access_sql.y
  DEFS ${CMAKE_CURRENT_LIST_DIR}/access_keywords.def ${CMAKE_CURRENT_LIST_DIR}/access_tokens.def)

tidewell_bison_parser(_access_sql_out
  GRAMMAR ${_access_sql_y}
  OUTPUT access_sql.cpp
  GLUE ${CMAKE_CURRENT_LIST_DIR}/AccessGrammarGlue.inc
  COMMENT "Generating the MS Access parser")

target_sources(tidewell_lib PRIVATE
  ${_access_sql_out}
  ${CMAKE_CURRENT_LIST_DIR}/AccessSqlParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccessGrammarActions.cpp)
