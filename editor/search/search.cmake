# Search engines of the editor control: plain, regular expression, wildcard.
target_sources(quillet_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InkEditSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditRegexSearch.cpp)
