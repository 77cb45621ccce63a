# The formatter facade: the TCustomKorvel family that runs the passes of one formatting run.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Korvel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KorvelTokenize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KorvelWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KorvelMarkup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NestedRun.cpp)
