# Oracle scanner and keyword table.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OracleKeywords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzLexerOracle.cpp)
# The Oracle dialect: its registration object, command table and classifier, tokenizing pass with
# the SQL*Plus lines, and splitter.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OracleDialect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleSqlplus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleTokenPass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleSplit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WithDeclarations.cpp)
