# MySQL scanner and keyword table; the command table, classifier and splitting (members of the
# command tables and the facade).
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MySQLKeywords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzLexerMySQL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLCmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLSplit.cpp)
