# SQL editor: 100,000 rows of a wide table fetched and shown in the result grid, then scrolled.
if(TARGET quillet_sqleditor)
  quillet_add_bench(sqleditor_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SQLEditorBench.cpp LIBS quillet_sqleditor)
endif()
