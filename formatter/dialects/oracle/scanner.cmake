# Oracle scanner and keyword table.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OracleKeywords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzLexerOracle.cpp)
