# Layout engine, layout toolkit of the node classes, token text emitters and the name list nodes.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LayoutEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TokenTextEmitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarkupRenderers.cpp)
# The node-level engine drives the layout phases of the node and expression classes; it joins
# once those are part of the library.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/nodes.cmake AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/../tree/tree.cmake)
  target_sources(tidewell_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LayoutNodeEngine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NameListNodes.cpp)
endif()
