# The facade's output conversions and files.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KorvelOutput.cpp)
