# Embedded engine: many small commits, definitions and one-file commits.
if(TARGET oradb)
  quillet_add_bench(small_commits_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SmallCommitsBench.cpp LIBS oradb)
endif()
