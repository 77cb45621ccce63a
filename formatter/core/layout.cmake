# Layout engine, layout toolkit of the node classes and token text emitters.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LayoutEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TokenTextEmitter.cpp)
# The node-level engine drives the node classes' layout phases; it joins once the node base does.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/nodes.cmake)
  target_sources(tidewell_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LayoutNodeEngine.cpp)
endif()
