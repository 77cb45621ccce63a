# Oracle scanner throughput (MB/s of UTF-16 input over a generated script).
quillet_add_bench(scanner_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScannerBench.cpp LIBS tidewell_lib)
