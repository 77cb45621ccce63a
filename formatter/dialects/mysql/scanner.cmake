# MySQL dialect: scanner and keyword table, command table and classifier, splitting.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MySQLDialect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLKeywords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzLexerMySQL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLCmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySQLSplit.cpp)
