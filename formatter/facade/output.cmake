# Token-list layout passes and formatted text generation with its output check.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LayoutPasses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormattedText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementWriter.cpp)
