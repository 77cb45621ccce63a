# Printing: printer metrics and margins, header and footer, the print
# component and its preview control.
target_sources(quillet_editor PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InkPrintStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditPrinterInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditPrintHeaderFooter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InkEditPrintPreview.cpp)
