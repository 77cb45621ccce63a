# Option files, code templates and the library's file road.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CodeTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FmtOptFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LzTextFile.cpp)
