# Clause nodes of queries: sort/group items, LIMIT, join qualifier, FOR UPDATE, CONNECT BY.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClauseNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExpressionLayout.cpp)
