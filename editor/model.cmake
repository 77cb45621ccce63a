# The editor's text model: shared types, line buffer, undo, key map, options,
# folding, handler chains, word wrap and marks. Plain Qt Core/Gui, no widgets.
target_sources(quillet_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InkTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkCanvasText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditStringList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFileRead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditUndoList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkKeyCmds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkWordWrap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkKbdHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkMethodChain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkPersistent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkGlyph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkGutter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditMarks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkFoldRanges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkFoldScan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkCodeFolding.cpp
)
