# The URI opener: clickable links of the URI highlighter.
target_sources(quillet_editor PRIVATE ${CMAKE_CURRENT_LIST_DIR}/InkURIOpener.cpp)
