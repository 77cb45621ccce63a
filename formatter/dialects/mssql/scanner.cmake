# T-SQL scanner, keyword and system-variable tables.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MssqlKeywords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzLexerMssql.cpp)
# T-SQL tokenizing pass, command table and splitting (members of the facade and the command tables).
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MssqlCmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlTokenPass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MssqlSplit.cpp)
