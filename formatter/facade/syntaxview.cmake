# The public syntax views. formatter/include/tidewell/ holds the library's
# headers meant for programs outside it (the embedded engine reads SQL through
# them); a file that uses them names that folder in its include path.
set(_tidewell_view_sources
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxCalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxColumns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxConditions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxLiterals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxParse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxPlaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyntaxWords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlsqlSetForms.cpp)
target_sources(tidewell_lib PRIVATE ${_tidewell_view_sources})
set_source_files_properties(${_tidewell_view_sources} PROPERTIES
  INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/formatter/include)
