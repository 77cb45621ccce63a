# Option files, code templates, code-language output and line numbers, and the library's file road.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CodeLanguageOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CodeTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FmtOptFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzTextFile.cpp)
