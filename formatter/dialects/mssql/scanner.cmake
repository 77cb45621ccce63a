# T-SQL scanner, keyword and system-variable tables.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MssqlKeywords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzLexerMssql.cpp)
# The T-SQL dialect: its registration object, tokenizing pass, command table, classifier and splitter.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MssqlDialect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlCmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlTokenPass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlSplit.cpp)
