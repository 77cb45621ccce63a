# Parse tree: the object-collecting and XML-writing visitors, and the expression text setter.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TreeVisitors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExpressionObjects.cpp)
