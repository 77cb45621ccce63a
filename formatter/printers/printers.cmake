# Printers: node printers that write a node's formatted text by themselves.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrinterSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FuncCallPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExpressionPrinter.cpp

  ${CMAKE_CURRENT_LIST_DIR}/DdlObjectPrinters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DmlPrinters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JoinPrinters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TablePrinters.cpp

  ${CMAKE_CURRENT_LIST_DIR}/SqlplusCmdPrinter.cpp)
