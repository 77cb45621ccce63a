# Parser base and the one grammar driver shared by every dialect.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParserDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrammarParser.cpp)
