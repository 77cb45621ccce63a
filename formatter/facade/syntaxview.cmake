# The public syntax view. formatter/include/tidewell/ holds the library's
# headers meant for programs outside it (the embedded engine reads SQL through
# them); a file that uses them names that folder in its include path.
target_sources(tidewell_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SyntaxView.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SyntaxView.cpp PROPERTIES
  INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/formatter/include)
