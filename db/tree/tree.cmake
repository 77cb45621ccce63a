# Statements planned from the parse tree of the library's Oracle grammar
# (MERGE, multi-table INSERT, grouping sets): the one Oracle grammar of the project.
target_sources(oradb PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OracleTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergePlan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupingSetsPlan.cpp
)
target_link_libraries(oradb PRIVATE tidewell_lib)
