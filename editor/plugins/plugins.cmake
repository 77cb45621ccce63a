# Components that attach to editors from outside: the plug-in bases and the macro recorder.
target_sources(quillet_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InkEditPlugins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkMacroRecorder.cpp)
