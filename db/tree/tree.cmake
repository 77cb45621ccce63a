# Statements planned from the library's Oracle grammar (MERGE, multi-table
# INSERT, grouping sets), and the outline of clauses the translation places
# its rewrites by: the one Oracle grammar of the project, read through the
# library's public syntax view (formatter/include/tidewell/).
target_sources(oradb PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OracleTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeOutline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergePlan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupingSetsPlan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueryTargets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutlineColumns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementOutline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrammarStop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefinitionStop.cpp
)
target_link_libraries(oradb PRIVATE tidewell_lib)
target_include_directories(oradb PRIVATE ${PROJECT_SOURCE_DIR}/formatter/include)
