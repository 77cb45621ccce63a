# Statement classes: the SELECT statement and the WITH-clause entry.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SelectStatement.cpp)
