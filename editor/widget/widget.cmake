# The editor control widget: text drawer, data model, caret and coordinates,
# the caret and selection model,
# scrolling, painting of text rows (one step a method), gutter and minimap, input, and editing
# (selected text, commands, tabs and blocks, undo, clipboard, mouse, search).
target_sources(quillet_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InkTextDrawer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditCaret.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkRowPainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkCaretSelection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditGutter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditSelText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditTabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditUndo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditClipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditMouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditPlugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditFolding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkCollapsedHint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditShared.cpp)
