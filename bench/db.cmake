# Oracle access layer: opening a query on a large table and fetching its first block.
if(TARGET oradb)
  quillet_add_bench(db_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/DbBench.cpp LIBS oradb)
endif()
