# Code-language output, line numbers and the facade's output conversions and files.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CodeLanguageOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KorvelOutput.cpp)
