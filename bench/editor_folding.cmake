# Code folding on a million-line SQL document: keystroke, repaint with the fold
# bar (folded and not), rescan, collapse all and expand all.
quillet_add_bench(editor_folding_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EditorFoldingBench.cpp LIBS quillet_editor)
