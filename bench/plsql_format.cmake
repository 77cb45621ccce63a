# Formatting throughput of a large PL/SQL package body through the library entry (MB/s).
quillet_add_bench(plsql_format_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlsqlFormatBench.cpp LIBS tidewell_lib)
