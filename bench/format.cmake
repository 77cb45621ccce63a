# Formatting throughput of Oracle queries through the library entry (MB/s and peak memory).
quillet_add_bench(format_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/FormatBench.cpp LIBS tidewell_lib)
