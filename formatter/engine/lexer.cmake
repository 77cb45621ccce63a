# Scanner run time, facade, splitting, command tables, classifier and statement list.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LzCustomLexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxError.cpp)
