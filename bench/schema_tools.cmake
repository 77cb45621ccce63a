# Schema tools: exporting 100,000 rows of a table and importing them back.
if(TARGET quillet_schema_tools)
  quillet_add_bench(schema_tools_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TableDataBench.cpp LIBS quillet_schema_tools)
endif()
