# Editor model: loading a large SQL text into the line buffer.
quillet_add_bench(editor_model_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorModelBench.cpp
  LIBS quillet_editor)
