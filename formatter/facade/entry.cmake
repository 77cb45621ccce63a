# The exported entry (FormatSQL, FreeAString) and the formatter options reader.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LibraryEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OptionsReader.cpp)
target_link_libraries(tidewell_lib PUBLIC ${CMAKE_DL_LIBS})
