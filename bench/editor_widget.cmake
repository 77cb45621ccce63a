# The editor control on a million-line SQL document: a full repaint of a
# 60-row view, scrolling to the end and typing a character at the end.
quillet_add_bench(editor_widget_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorWidgetBench.cpp LIBS quillet_editor)
