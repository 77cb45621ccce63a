# Highlighting speed of the SQL highlighter over a large SQL text.
quillet_add_bench(highlight_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/HighlightBench.cpp LIBS quillet_editor)
