# The editor control widget: text drawer, data model, caret and coordinates,
# scrolling, painting of text rows, gutter and minimap, input.
target_sources(quillet_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InkTextDrawer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditCaret.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditGutter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditInput.cpp)
