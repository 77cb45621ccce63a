# Embedded engine: bound INSERTs and primary-key lookups against raw SQLite.
if(TARGET oradb)
  quillet_add_bench(db_statement_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/DbStatementBench.cpp LIBS oradb SQLite::SQLite3)
endif()
