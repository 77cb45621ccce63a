# Highlighter framework and the SQL and URI highlighters.
target_sources(quillet_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InkStyleTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkIniFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkHighlighterAttributes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkHighlighter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkHighlighterRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkHashEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkSQLWords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkSQLHighlighter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkURIHighlighter.cpp)
