# Schema browser: reloading the object tree of a schema with 10,000 tables,
# and the data page of a 1,000,000-row table.
if(TARGET quillet_schema)
  quillet_add_bench(schema_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SchemaBench.cpp LIBS quillet_schema)
endif()
