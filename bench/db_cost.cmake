# Embedded engine: statements with literals, scans with built-in functions and
# row generators against the same work on raw SQLite.
if(TARGET oradb)
  quillet_add_bench(db_cost_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/DbCostBench.cpp LIBS oradb SQLite::SQLite3)
endif()
