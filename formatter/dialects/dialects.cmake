# The list of registered dialects (one line per dialect).
target_sources(tidewell_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Dialects.cpp)
