# The text compare frame, the SQL history file and page, and the replace and
# confirm-replace dialogs.
list(APPEND QUILLET_SQLEDITOR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SQLHistoryFile.cpp ${CMAKE_CURRENT_LIST_DIR}/SQLHistoryFile.h
  ${CMAKE_CURRENT_LIST_DIR}/HistoryEdit.cpp ${CMAKE_CURRENT_LIST_DIR}/HistoryEdit.h
  ${CMAKE_CURRENT_LIST_DIR}/SQLHistory.cpp ${CMAKE_CURRENT_LIST_DIR}/SQLHistory.h)
list(APPEND QUILLET_SQLEDITOR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CompareFrame.cpp ${CMAKE_CURRENT_LIST_DIR}/CompareFrame.h
  ${CMAKE_CURRENT_LIST_DIR}/CompareGridPainters.cpp ${CMAKE_CURRENT_LIST_DIR}/CompareGridPainters.h)
list(APPEND QUILLET_SQLEDITOR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ReplaceDialog.cpp ${CMAKE_CURRENT_LIST_DIR}/ReplaceDialog.h
  ${CMAKE_CURRENT_LIST_DIR}/ConfirmReplaceDialog.cpp ${CMAKE_CURRENT_LIST_DIR}/ConfirmReplaceDialog.h)

