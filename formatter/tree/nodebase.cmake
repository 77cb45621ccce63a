# Parse-node base: the node and list nodes, visitors over nodes, the printer base, names, calls
# and the node-level layout engine.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeTextVisitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Printer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DottedName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FuncCall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutNodeEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NameListNodes.cpp)
