# Token layout engine, token text emitters and markup renderers.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LayoutColumnIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutLineStarts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutMarkStamps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutMisfitNotes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutWrapIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TokenTextEmitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkupRenderers.cpp)
