# Parse nodes of the DDL on schema objects other than tables: the generic records (views,
# indexes, drops, truncate, database, sequence options), the Oracle index clauses and the roots
# and clauses of the Oracle-only object statements.
target_sources(tidewell_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ObjectDdlNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleIndexClauses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleUsingIndexClause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleConstraintState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OracleObjectStmtNodes.cpp)
